/*
 * Turns the paired-room record and its per-service entries into log text. The room operator writes
 * its fields in one fixed chain and then hands each entry to the operator for
 * KRInterOperabilityInfo_s, which names the meeting service and adds the flags that are present.
 * Personal texts are replaced before they reach the stream: names by a fixed mask, the PMI by its
 * back half and the messaging identifier by its length.
 */
#include "Util/KRCPairedRoomInfoRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

Pmx::CStringT<char> StringFromRemoteControlMeetingType(TX_webservice::RemoteControlMeetingType value) {
    using namespace TX_webservice;
    // There is no default case, so a compiler that checks switches can point out an enumerator
    // added later without a word.
    switch (value) {
    case RemoteControlMeetingTypeUnknown:
        return "Unknown";
    case RemoteControlMeetingTypeWebex:
        return "Webex";
    case RemoteControlMeetingTypeSkype:
        return "Skype";
    case RemoteControlMeetingTypeGotomeeting:
        return "Gotomeeting";
    case RemoteControlMeetingTypeTeams:
        return "Teams";
    case RemoteControlMeetingTypeBluejeans:
        return "Bluejeans";
    case RemoteControlMeetingTypeGoogleMeet:
        return "Google meet";
    case RemoteControlMeetingTypeFuze:
        return "Fuze";
    case RemoteControlMeetingTypeKalo:
        return "Kalo";
    }
    // Reached for a number that matches no case: a 42 from outside the enum would give
    // "unknownRemoteControlMeetingType(42)".
    Pmx::CStringT<char> text;
    text.Format("unknownRemoteControlMeetingType(%d)", static_cast<int>(value));
    return text;
}

namespace {
// The label goes out only with the value, so an absent flag leaves no trace in the log and cannot
// be mistaken for a false one. Each label brings its own leading comma.
void OptionalWord(std::ostream &os, const char *label, const Pmx::OptionalField<bool> &value) {
    if (value) os << label << DumpBoolWord(value.Get());
}
} // namespace

// The record's type belongs to TX_webservice, so argument-dependent lookup does not find this
// operator; code outside namespace KRC has to make it visible, for example with a
// using-declaration.
std::ostream &operator<<(std::ostream &os, const TX_webservice::KRInterOperabilityInfo_s &r) {
    os << "parsing KRInterOperabilityInfo, meetingType = " << StringFromRemoteControlMeetingType(r.meetingType.Get());
    OptionalWord(os, ", supportJoinMeeting = ", r.supportJoinMeeting);
    OptionalWord(os, ", supportJoinWebClient = ", r.supportJoinWebClient);
    OptionalWord(os, ", supportSipJoin = ", r.supportSipJoin);
    OptionalWord(os, ", supportPhoneJoin = ", r.supportPhoneJoin);
    os << ", joinMethod = ";
    // Each number is followed by its own comma, so {1, 3} gives "joinMethod = 1, 3, " and an empty
    // list leaves the label bare.
    for (int32_t method : r.joinMethod)
        os << method << ", ";
    OptionalWord(os, ", showOnHomeScreen = ", r.showOnHomeScreen);
    OptionalWord(os, ", enablePexip = ", r.enablePexip);
    return os;
}

// The chain is kept by hand: a field added to the record is not logged until it is added here.
// roomOptionField53, roomOptionField54, homeMenusOrder and danteOutputAllowed are not written, and
// the country list shows only its size.
std::ostream &operator<<(std::ostream &os, const KRCRoomInfoForPairedController &r) {
    // The fixed mask looks the same for an empty name as for a long one. The PMI keeps its back
    // half, which still lets log lines be matched: "1234567890" becomes "...67890".
    os << "roomName = " << kDumpMask << ", firstName = " << kDumpMask << ", lastName = " << kDumpMask
       << ", shortName = " << kDumpMask << ", PMI = " << MaskFrontHalfForLog(r.PMI)
       << ", customizedHDMIText = " << kDumpMask << ", defaultCallinCountry = " << r.defaultCallinCountry
       << ", calloutCountryCodeList size = " << r.calloutCountryCodeList.size()
       << ", iOSSharingDisabled = " << DumpBoolWord(r.iOSSharingDisabled)
       << ", publicRoomEnabled = " << DumpBoolWord(r.publicRoomEnabled)
       << ", speakerVolumeControlLocked = " << DumpBoolWord(r.speakerVolumeControlLocked)
       << ", forcePrivateMeeting = " << DumpBoolWord(r.forcePrivateMeeting)
       << ", hideHostInfoForPrivateMeeting = " << DumpBoolWord(r.hideHostInfoForPrivateMeeting)
       << ", screenShareDisabledInMeeting = " << DumpBoolWord(r.screenShareDisabledInMeeting)
       << ", isDigitalSignage = " << DumpBoolWord(r.isDigitalSignage)
       << ", thirdPartyMeetingEnabled = " << DumpBoolWord(r.thirdPartyMeetingEnabled)
       << ", h323Enabled = " << DumpBoolWord(r.h323Enabled)
       << ", crcCalloutOnlyEnabled = " << DumpBoolWord(r.crcCalloutOnlyEnabled)
       << ", hideContactList = " << DumpBoolWord(r.hideContactList)
       << ", isPMIDisabled = " << DumpBoolWord(r.isPMIDisabled)
       << ", isInstantMeetingMustUsePMI = " << DumpBoolWord(r.isInstantMeetingMustUsePMI)
       << ", e2eEncryptionMeetingOPEnabled = " << DumpBoolWord(r.e2eEncryptionMeetingOPEnabled)
       << ", e2eEncryptionMeetingEnabled = " << DumpBoolWord(r.e2eEncryptionMeetingEnabled)
       << ", e2eEncryptionMeetingLocked = " << DumpBoolWord(r.e2eEncryptionMeetingLocked)
       << ", isPINCodeMustUse = " << DumpBoolWord(r.isPINCodeMustUse)
       << ", digitalSignageEnabled = " << DumpBoolWord(r.digitalSignageEnabled)
       << ", replyToMeetingChatDisabled = " << DumpBoolWord(r.replyToMeetingChatDisabled)
       << ", shortNameForKRPDisabled = " << DumpBoolWord(r.shortNameForKRPDisabled)
       << ", shortNameForKRCEnabled = " << DumpBoolWord(r.shortNameForKRCEnabled)
       << ", showMeetingChatDisabled = " << DumpBoolWord(r.showMeetingChatDisabled)
       << ", hidePersonalInfoDisabled = " << DumpBoolWord(r.hidePersonalInfoDisabled)
       << ", hideControllerMeetingList = " << DumpBoolWord(r.hideControllerMeetingList)
       << ", isOpEnableJoinPMIViaContact = " << DumpBoolWord(r.isOpEnableJoinPMIViaContact)
       << ", opClientOptionEnableConsolidatePresence = " << DumpBoolWord(r.opClientOptionEnableConsolidatePresence)
       << ", opClientOptionEnableBusyPresenceStateState = "
       << DumpBoolWord(r.opClientOptionEnableBusyPresenceStateState)
       << ", opClientOptionEnableOOOPresenceState = " << DumpBoolWord(r.opClientOptionEnableOOOPresenceState)
       << ", userType = " << r.userType
       << ", isBYODConnectionPromptDisabled = " << DumpBoolWord(r.isBYODConnectionPromptDisabled)
       << ", showNumericKeypadByDefault = " << DumpBoolWord(r.showNumericKeypadByDefault)
       << ", kaloJid.length = " << r.kaloJid.GetLength()
       << ", isSupportMinOneCharVanityName = " << DumpBoolWord(r.isSupportMinOneCharVanityName)
       << ", hidePresenceInternalContacts = " << DumpBoolWord(r.hidePresenceInternalContacts);
    os << ", krInterOperabilityInfos : \n";
    // One line per entry; with no entries only the heading is left.
    for (const auto &info : r.krInterOperabilityInfos)
        os << "[ " << info << " ] \n";
    return os;
}

} // namespace KRC
