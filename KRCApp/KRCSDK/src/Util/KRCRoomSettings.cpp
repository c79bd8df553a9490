#include "Util/KRCRoomSettings.h"

namespace KRC {

void KRCRoomSettings::UpdateFromPairedControllerInfo(const KRCRoomInfoForPairedController &info) {
    roomName = info.roomName;
    firstName = info.firstName;
    lastName = info.lastName;
    shortName = info.shortName;
    PMI = info.PMI;
    customizedHDMIText = info.customizedHDMIText;
    defaultCallinCountry = info.defaultCallinCountry;
    calloutCountryCodeList = info.calloutCountryCodeList;
    iOSSharingDisabled = info.iOSSharingDisabled;
    publicRoomEnabled = info.publicRoomEnabled;
    speakerVolumeControlLocked = info.speakerVolumeControlLocked;
    forcePrivateMeeting = info.forcePrivateMeeting;
    extraPolicyFlag1 = info.extraPolicyFlag1;
    hideHostInfoForPrivateMeeting = info.hideHostInfoForPrivateMeeting;
    extraPolicyFlag2 = info.extraPolicyFlag2;
    screenShareDisabledInMeeting = info.screenShareDisabledInMeeting;
    isDigitalSignage = info.isDigitalSignage;
    thirdPartyMeetingEnabled = info.thirdPartyMeetingEnabled;
    h323Enabled = info.h323Enabled;
    crcCalloutOnlyEnabled = info.crcCalloutOnlyEnabled;
    hideContactList = info.hideContactList;
    isPMIDisabled = info.isPMIDisabled;
    e2eEncryptionMeetingOPEnabled = info.e2eEncryptionMeetingOPEnabled;
    e2eEncryptionMeetingEnabled = info.e2eEncryptionMeetingEnabled;
    e2eEncryptionMeetingLocked = info.e2eEncryptionMeetingLocked;
    isInstantMeetingMustUsePMI = info.isInstantMeetingMustUsePMI;
    isPINCodeMustUse = info.isPINCodeMustUse;
    digitalSignageEnabled = info.digitalSignageEnabled;
    replyToMeetingChatDisabled = info.replyToMeetingChatDisabled;
    shortNameForKRPDisabled = info.shortNameForKRPDisabled;
    shortNameForKRCEnabled = info.shortNameForKRCEnabled;
    showMeetingChatDisabled = info.showMeetingChatDisabled;
    hidePersonalInfoDisabled = info.hidePersonalInfoDisabled;
    hideControllerMeetingList = info.hideControllerMeetingList;
    isOpEnableJoinPMIViaContact = info.isOpEnableJoinPMIViaContact;
    opClientOptionEnableConsolidatePresence = info.opClientOptionEnableConsolidatePresence;
    opClientOptionEnableBusyPresenceStateState = info.opClientOptionEnableBusyPresenceStateState;
    opClientOptionEnableOOOPresenceState = info.opClientOptionEnableOOOPresenceState;
    isBYODConnectionPromptDisabled = info.isBYODConnectionPromptDisabled;
    showNumericKeypadByDefault = info.showNumericKeypadByDefault;
    danteOutputAllowed = info.danteOutputAllowed;
    isSupportMinOneCharVanityName = info.isSupportMinOneCharVanityName;
    if (&krInterOperabilityInfos != &info.krInterOperabilityInfos)
        krInterOperabilityInfos = info.krInterOperabilityInfos;
}

} // namespace KRC
