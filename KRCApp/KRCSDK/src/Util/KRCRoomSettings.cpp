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
    extraPolicyFlag1 = info.roomOptionField53;
    hideHostInfoForPrivateMeeting = info.hideHostInfoForPrivateMeeting;
    extraPolicyFlag2 = info.roomOptionField54;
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

namespace KRC {

int32_t &KRCRoomSettings::ProfileFlag(int32_t field, int32_t bit) {
    if (field == 4 && bit == 4) return profileFlag4_4;
    if (field == 4 && bit == 6) return profileFlag4_6;
    if (field == 4 && bit == 15) return profileFlag4_15;
    if (field == 4 && bit == 50) return profileFlag4_50;
    if (field == 4 && bit == 51) return profileFlag4_51;
    if (field == 6 && bit == 16) return profileFlag6_16;
    if (field == 5 && bit == 8) return calendarInfo.ewsImpersonation;
    if (field == 6 && bit == 13) return calendarInfo.graphImpersonation;
    return otherProfileFlags[field * 64 + bit];
}

int32_t KRCRoomSettings::ProfileFlagValue(int32_t field, int32_t bit) const {
    return const_cast<KRCRoomSettings *>(this)->ProfileFlag(field, bit);
}

} // namespace KRC
