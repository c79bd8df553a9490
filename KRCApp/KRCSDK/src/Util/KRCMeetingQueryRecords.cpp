/*
 * Writes the meeting-query records and their enums as log text. Larger records stream their parts
 * through the smaller records' operators, so changing one operator changes each text that nests
 * it. Enums with an operator here show as words, and a value without a word keeps its number.
 * Secrets and personal names are masked, and absent optional parts are handled apart from reported
 * ones.
 */
#include "Util/KRCMeetingQueryRecords.h"

#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

// Matches whole values, not single bits: 4 reads "Normal", but 12, which is 4 and 8 together,
// reads "Unknown(12)". A plain "Unknown" without a number means exactly 0.
std::ostream &operator<<(std::ostream &os, KRCConfSessionType value) {
    switch (value) {
    case KRCConfSessionTypeUnknown:
        return os << "Unknown";
    case KRCConfSessionTypeNotInMeeting:
        return os << "NotInMeeting";
    case KRCConfSessionTypeWaitingRoom:
        return os << "WaitingRoom";
    case KRCConfSessionTypeNormal:
        return os << "Normal";
    case KRCConfSessionTypeBOMaster:
        return os << "BOMaster";
    case KRCConfSessionTypeBOInBO:
        return os << "BOInBO";
    case KRCConfSessionTypeWebinarMaster:
        return os << "WebinarMaster";
    case KRCConfSessionTypeWebinarBackstage:
        return os << "WebinarBackstage";
    case KRCConfSessionTypeWebinarInBO:
        return os << "WebinarInBO";
    case KRCConfSessionTypeWebinarDebriefSession:
        return os << "WebinarDebriefSession";
    case KRCConfSessionTypePSTNCallout:
        return os << "PSTNCallout";
    case KRCConfSessionTypeIntegration:
        return os << "Integration";
    }
    // The cast is essential: streaming the enum itself would call this operator again without end.
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

// None is -1 here, so a zero value is not None and reads "Unsupport(0)".
std::ostream &operator<<(std::ostream &os, KRCStatisticalType value) {
    switch (value) {
    case KRCStatisticalTypeDiagnostic:
        return os << "Diagnostic";
    case KRCStatisticalTypeNone:
        return os << "None";
    }
    return os << "Unsupport(" << static_cast<int32_t>(value) << ")";
}

// Numbers are not shared with the initiate privilege below: 3 reads "Unknown(3)" here but
// "AllParticipants" there.
std::ostream &operator<<(std::ostream &os, KRCDocsSharePrivilegeType value) {
    switch (value) {
    case KRCDocsSharePrivilegeTypeUnknown:
        return os << "Unknown";
    case KRCDocsSharePrivilegeTypeHostGrab:
        return os << "HostGrab";
    case KRCDocsSharePrivilegeTypeAnyoneGrab:
        return os << "AnyoneGrab";
    }
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

std::ostream &operator<<(std::ostream &os, KRCDocsInitiatePrivilegeType value) {
    switch (value) {
    case KRCDocsInitiatePrivilegeTypeUnknown:
        return os << "Unknown";
    case KRCDocsInitiatePrivilegeTypeHostOnly:
        return os << "HostOnly";
    case KRCDocsInitiatePrivilegeTypeInternalUsers:
        return os << "InternalUsers";
    case KRCDocsInitiatePrivilegeTypeAllParticipants:
        return os << "AllParticipants";
    }
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

// DumpItemList needs this operator to write the entries of privilegeSettingItems.
std::ostream &operator<<(std::ostream &os, const KRCPrivilegeSettingItem &r) {
    return os << "settingID = " << r.settingID << ", description = " << r.description;
}

std::ostream &operator<<(std::ostream &os, const KRCMeetingQueryInfo &r) {
    os << "isMeetingQueryFeatureOn = " << DumpBoolWord(r.isMeetingQueryFeatureOn)
       << ", isQueryEntranceEnabled = " << DumpBoolWord(r.isQueryEntranceEnabled)
       << ", isMeetingQueryOn = " << DumpBoolWord(r.isMeetingQueryOn)
       << ", canDisplayPrivilegeSetting = " << DumpBoolWord(r.canDisplayPrivilegeSetting)
       << ", canChangePrivilegeSetting = " << DumpBoolWord(r.canChangePrivilegeSetting)
       << ", currentPrivilegeSettingID = " << r.currentPrivilegeSettingID << ", enableStrategy = " << r.enableStrategy
       << ", privilegeSettingItems: ";
    // Stands as its own statement because DumpItemList returns nothing to chain on. With five
    // items it writes items 0 to 2 and then ", and other 2 items."; with none, the text ends after
    // the label.
    DumpItemList(os, r.privilegeSettingItems);
    return os;
}

// The nested info is not braced, so the final privilegeSettingID belongs to the notice, while
// currentPrivilegeSettingID comes from the info.
std::ostream &operator<<(std::ostream &os, const KRCMeetingQueryNOT &r) {
    return os << "type = " << StringFromKRCMeetingQueryType(r.type) << ", queryInfo: " << r.queryInfo
              << ", privilegeSettingID = " << r.privilegeSettingID;
}

// The room name is masked; the numeric ID still tells rooms apart.
std::ostream &operator<<(std::ostream &os, const KRCMeetingFeatureInfo &r) {
    return os << "featureType = " << r.featureType << ", roomID = " << r.roomID << ", roomName = " << kDumpMask;
}

// Both features use the same field names, so only the labels show which is which. The old one is
// optional and therefore goes through DumpBraced instead of being streamed directly.
std::ostream &operator<<(std::ostream &os, const KRCMeetingFeatureSwitchNot &r) {
    return os << "newFeature: " << r.newFeature << ", oldFeature: " << DumpBraced(r.oldFeature)
              << ", isInSwitching = " << DumpBoolWord(r.isInSwitching) << ", errorType = " << r.errorType
              << ", errorCode = " << r.errorCode;
}

// The join token and the authorizer's identity are masked; only the password flag is readable,
// written as a number.
std::ostream &operator<<(std::ostream &os, const KRCMeetingAuthorizerInfo &r) {
    return os << "authorizeTokenForJoin = " << kDumpMask << ", authorizerID = " << kDumpMask
              << ", authorizerDisplayName = " << kDumpMask
              << ", isKMCRequestJoinMeetingWithPassword = " << r.isKMCRequestJoinMeetingWithPassword;
}

std::ostream &operator<<(std::ostream &os, const KRCExtendMeetingTimeNot &r) {
    os << "isShow = " << DumpBoolWord(r.isShow) << ", extendTime = " << r.extendTime
       << ", isFirstExtend = " << DumpBoolWord(r.isFirstExtend);
    // Tests presence, not success: a present 0 is still written, and an absent result adds
    // nothing. Get() is reached only once a value is known to exist.
    if (r.isExtendSuccess) os << ", isExtendSuccess = " << DumpBoolWord(r.isExtendSuccess.Get());
    return os;
}

// The result is written as its raw number, so no outcome is interpreted here.
std::ostream &operator<<(std::ostream &os, const KRCSetNotificationEmailNot &r) {
    return os << "emailType = " << StringFromNotificationEmailType(r.emailType) << ", result = " << r.result;
}

// Both members are strings rather than enums, so they appear just as the record holds them.
std::ostream &operator<<(std::ostream &os, const KRCNRCEventNot &r) {
    return os << "type = " << r.type << ", event = " << r.event;
}

} // namespace KRC
