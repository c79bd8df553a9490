#pragma once
// Account-level information and policies a room sends when a controller pairs with it, with the
// call-out countries and, per other vendor's meeting service, how the room joins its meetings.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include <webservice/InterOperabilityInfo_s.h>

#include "Util/KRCHomeScreenRecords.h"

namespace KRC {

Pmx::CStringT<char> StringFromRemoteControlMeetingType(TX_webservice::RemoteControlMeetingType value);

// One country the room can call out to. code is "+" followed by number.
struct KRCCountryCode {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> number;
    Pmx::CStringT<char> displayNumber; // left empty by the room-protocol parser
    Pmx::CStringT<char> code;
};

struct KRCRoomInfoForPairedController {
    Pmx::CStringT<char> roomName;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> shortName;
    Pmx::CStringT<char> PMI; // the room's personal meeting identifier
    Pmx::CStringT<char> customizedHDMIText;
    Pmx::CStringT<char> defaultCallinCountry;
    std::vector<KRCCountryCode> calloutCountryCodeList;
    int32_t iOSSharingDisabled = 0;
    int32_t publicRoomEnabled = 0;
    int32_t speakerVolumeControlLocked = 0;
    int32_t forcePrivateMeeting = 0;
    int32_t roomOptionField53 = 0; // copied into the room settings; not read by name
    int32_t hideHostInfoForPrivateMeeting = 0;
    int32_t roomOptionField54 = 0; // copied into the room settings; not read by name
    int32_t screenShareDisabledInMeeting = 0;
    int32_t isDigitalSignage = 0;
    int32_t thirdPartyMeetingEnabled = 0;
    int32_t h323Enabled = 0;
    int32_t crcCalloutOnlyEnabled = 0;
    int32_t hideContactList = 0;
    int32_t isPMIDisabled = 0;
    int32_t isInstantMeetingMustUsePMI = 0;
    int32_t e2eEncryptionMeetingOPEnabled = 0;
    int32_t e2eEncryptionMeetingEnabled = 0;
    int32_t e2eEncryptionMeetingLocked = 0;
    int32_t isPINCodeMustUse = 0;
    int32_t digitalSignageEnabled = 0;
    int32_t replyToMeetingChatDisabled = 0;
    int32_t shortNameForKRPDisabled = 0;
    int32_t shortNameForKRCEnabled = 0;
    int32_t showMeetingChatDisabled = 0;
    int32_t hidePersonalInfoDisabled = 0;
    int32_t hideControllerMeetingList = 0;
    int32_t isOpEnableJoinPMIViaContact = 0;
    int32_t opClientOptionEnableConsolidatePresence = 0;
    int32_t opClientOptionEnableBusyPresenceStateState = 0;
    int32_t opClientOptionEnableOOOPresenceState = 0;
    int32_t userType = 5;
    int32_t isBYODConnectionPromptDisabled = 0;
    int32_t showNumericKeypadByDefault = 0;
    std::vector<KRCHomeMenuType> homeMenusOrder; // from the room's "kr_customize_home_screen" setting
    int32_t danteOutputAllowed = 0;              // the account allows Dante outputs
    Pmx::CStringT<char> kaloJid;                 // the room's messaging identifier
    int32_t isSupportMinOneCharVanityName = 0;
    int32_t hidePresenceInternalContacts = 0;
    std::vector<TX_webservice::KRInterOperabilityInfo_s> krInterOperabilityInfos;
};

std::ostream &operator<<(std::ostream &os, const KRCRoomInfoForPairedController &r);
std::ostream &operator<<(std::ostream &os, const TX_webservice::KRInterOperabilityInfo_s &r);

} // namespace KRC
