#pragma once
// The per-room store of the room's account-level settings and policies. A room session owns one and
// refreshes the policies from every paired-controller room info; the common service fills the
// web-side groups.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCalendarInfo.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KREncryptionInfo.h"

namespace KRC {

// Texts, lists and maps kept for the web-side settings of the room.
struct KRCRoomSettingsWebGroup {
    std::array<Pmx::CStringT<char>, 15> texts;
    std::vector<Pmx::CStringT<char>> textList;
    std::vector<std::array<Pmx::CStringT<char>, 5>> entries;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> firstMap;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> secondMap;
    int32_t value = 3;
};

struct KRCRoomSettings {
    Pmx::CStringT<char> identityText;
    Pmx::CStringT<char> roomName;
    Pmx::CStringT<char> accountText;
    Pmx::CSensitiveStringT<char> roomPasscode;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> shortName;
    int32_t shortNameForKRPDisabled = 0;
    int32_t shortNameForKRCEnabled = 0;
    Pmx::CStringT<char> PMI;
    std::array<Pmx::CStringT<char>, 3> identityTexts;
    int32_t iOSSharingDisabled = 0;
    std::array<int32_t, 4> sharingValues{};
    int32_t publicRoomEnabled = 0;
    std::vector<KRCCountryCode> calloutCountryCodeList;
    Pmx::CStringT<char> defaultCallinCountry;
    int32_t speakerVolumeControlLocked = 0;
    std::array<int32_t, 3> volumeValues{};
    int32_t forcePrivateMeeting = 0;
    int32_t extraPolicyFlag1 = 0;
    int32_t hideHostInfoForPrivateMeeting = 0;
    int32_t extraPolicyFlag2 = 0;
    std::array<int32_t, 4> privacyValues{};
    int32_t screenShareDisabledInMeeting = 0;
    std::array<int32_t, 2> shareValues{};
    int32_t isDigitalSignage = 0;
    int32_t signageValue = -1;
    std::array<int32_t, 2> signageValues{};
    std::array<Pmx::CStringT<char>, 2> signageTexts;
    int32_t thirdPartyMeetingEnabled = 0;
    int32_t thirdPartyValue = 0;
    int32_t powerLevelForAlerts = 20; // 20 until the account's options give another
    int32_t h323Enabled = 0;
    int32_t crcCalloutOnlyEnabled = 0;
    int32_t hideContactList = 0;
    Pmx::CStringT<char> customizedHDMIText;
    int32_t hdmiValue1 = 1;
    int32_t hdmiValue2 = 1;
    int32_t isPMIDisabled = 0;
    int32_t e2eEncryptionMeetingOPEnabled = 0;
    int32_t e2eEncryptionMeetingEnabled = 0;
    int32_t e2eEncryptionMeetingLocked = 0;
    std::set<Pmx::CStringT<char>> textSet;
    std::vector<Pmx::CStringT<char>> certificatesToBypass;
    int32_t isInstantMeetingMustUsePMI = 0;
    int32_t isPINCodeMustUse = 0;
    int32_t digitalSignageEnabled = 0;
    int32_t replyToMeetingChatDisabled = 0;
    KRCCalendarInfo calendarInfo;
    int32_t showMeetingChatDisabled = 0;
    int32_t hidePersonalInfoDisabled = 0;
    int32_t isOpEnableJoinPMIViaContact = 0;
    int32_t hideControllerMeetingList = 0;
    int32_t opClientOptionEnableConsolidatePresence = 0;
    int32_t opClientOptionEnableBusyPresenceStateState = 0;
    int32_t opClientOptionEnableOOOPresenceState = 0;
    int32_t isBYODConnectionPromptDisabled = 0;
    KRCRoomSettingsWebGroup webGroup;
    int32_t showNumericKeypadByDefault = 0;
    std::array<Pmx::CStringT<char>, 2> homeTexts;
    std::vector<Pmx::CStringT<char>> homeTextList;
    int32_t homeValue = 5;
    int32_t homeFlag = 1;
    int32_t danteOutputAllowed = 0; // the account allows Dante outputs
    int32_t isSupportMinOneCharVanityName = 0;
    std::vector<TX_webservice::KRInterOperabilityInfo_s> krInterOperabilityInfos;
    Pmx::CStringT<char> roomShortName;
    Pmx::CStringT<char> resourceText;
    int32_t durationMinutes = 1440;
    // The room link's session key that the web hands out with the settings (secret).
    TX_webservice::KREncryptionInfo krEncryptionInfo;

    // Profile flags (field.bit of the account profile's option words, 0 or 1) that the common
    // service reads: 4.4 and 6.16 switch the calendar integration on, 4.6 governs taking over the
    // room passcode at sign-in.
    int32_t profileFlag4_4 = 0;
    int32_t profileFlag4_6 = 0;
    int32_t profileFlag4_15 = 0; // report the device's ASAM status
    int32_t profileFlag4_50 = 0; // personal room
    int32_t profileFlag4_51 = 0; // personal room
    int32_t profileFlag6_16 = 0;
    // Every other mirrored profile flag f.b (release note and amendments), keyed f * 64 + b; 0 when
    // not set. ProfileFlag() reaches the named ones above too.
    std::map<int32_t, int32_t> otherProfileFlags;
    int32_t &ProfileFlag(int32_t field, int32_t bit);
    int32_t ProfileFlagValue(int32_t field, int32_t bit) const;
    // The release notes (four texts from the web, a fifth kept empty), the account's key-value
    // options and the room options of the settings result.
    std::vector<std::array<Pmx::CStringT<char>, 5>> releaseNotes;
    int32_t reserveOtherInLocation = 0;
    int32_t digitalSignageSettingsValid = 0;
    Pmx::CStringT<char> profileNumberText;
    // The account values of the release-note response, its two numbers and the profile's account
    // number.
    std::array<int32_t, 5> accountValues{};
    std::array<int32_t, 2> releaseNoteNumbers{};
    int32_t accountNumber = 0;
    // The account's option blocks, reservation settings and further texts (release note and
    // amendments), and the bits of the three option words without a field number.
    std::array<int32_t, 8> firstOptionBlock{};
    std::array<int32_t, 8> secondOptionBlock{};
    int32_t reservationFirstEnabled = 0;
    Pmx::CStringT<char> reservationFirstText;
    int32_t reservationSecondEnabled = 0;
    Pmx::CStringT<char> reservationSecondText;
    std::array<Pmx::CStringT<char>, 5> furtherProfileTexts;
    int32_t profileWordA36 = 0;
    int32_t profileWordA37 = 0;
    int32_t profileWordB16 = 0;
    int32_t profileWordC40 = 0;
    int32_t profileWordC49 = 0;
    int32_t profileWordC56 = 0;
    Pmx::CStringT<char> commonResourceDomain;
    Pmx::CStringT<char> commonResourceLibPath;

    // What the room may do, kept in step with the web's features record. Feature flag w.b (bit b of
    // option word w, 0 or 1) is featureFlags<w>[b]. 1.17 forces the numeric keypad on, 1.63 off.
    std::array<int32_t, 64> featureFlags1{};
    std::array<int32_t, 64> featureFlags2{};
    int32_t showNumericKeypad = 0;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> passwordRules;
    bool themeAppearancePresent = false;
    int32_t themeIsLocked = 0;
    int32_t themeMode = 0; // 0 default, 1 light, 2 dark
    int32_t themeType = 0; // KRCThemeType
    int32_t themeUseNewUI = 0;
    int32_t roomCapacity = 0;
    int32_t roomCapacityIsDisplayOnKrp = 0;
    int32_t homeScreenTheme = 0; // 0 standard, 1 compact
    Pmx::CStringT<char> homeScreenQRCodeContent;
    Pmx::CStringT<char> homeScreenQRCodeDescription;
    std::vector<KRCHomeMenuType> homeMenusOrder; // from the "kr_customize_home_screen" setting
    Pmx::CStringT<char> deskAssignedUserId;
    uint32_t schedulingIncrementMins = 0;
    uint32_t schedulingDisplayInactivityTimerMins = 0;
    Pmx::CStringT<char> noCalendarSourceWording;
    int32_t deskMaxDurationEnabled = 0;
    int32_t deskMaxDurationMins = 0;
    int32_t roomWorkMode = 0; // KRCRoomWorkMode
    std::array<int64_t, 7> checkInInfo{};
    int32_t homeScreenInfoFontSize = 0; // 0 large, 1 medium, 2 small
    Pmx::OptionalField<bool> reservationMaxDurationIsEnabled;
    Pmx::OptionalField<int32_t> reservationMaxDurationMins;
    uint8_t hybridFlag = 0;
    Pmx::CStringT<char> hybridText;

    // Copies the policies that a paired-controller room info carries; every other member is kept.
    void UpdateFromPairedControllerInfo(const KRCRoomInfoForPairedController &info);
};

} // namespace KRC
