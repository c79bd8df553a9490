#pragma once
// Meeting-wide settings the room reports while a meeting runs: the meeting-query feature and its
// privilege settings, switches between meeting features, who authorised the room to join, the
// meeting-time extension prompt, the notification e-mail result and forwarded event notices; with
// the conference session type, statistical type and document-privilege texts.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace KRC {

// Bit values; a combination of bits has no text of its own.
enum KRCConfSessionType : int32_t {
    KRCConfSessionTypeUnknown = 0,
    KRCConfSessionTypeNotInMeeting = 1,
    KRCConfSessionTypeWaitingRoom = 2,
    KRCConfSessionTypeNormal = 4,
    KRCConfSessionTypeBOMaster = 8,
    KRCConfSessionTypeBOInBO = 16,
    KRCConfSessionTypeWebinarMaster = 32,
    KRCConfSessionTypeWebinarBackstage = 64,
    KRCConfSessionTypeWebinarInBO = 128,
    KRCConfSessionTypeWebinarDebriefSession = 256,
    KRCConfSessionTypePSTNCallout = 512,
    KRCConfSessionTypeIntegration = 1024,
};

enum KRCStatisticalType : int32_t {
    KRCStatisticalTypeNone = -1,
    KRCStatisticalTypeDiagnostic = 1,
};

enum KRCDocsSharePrivilegeType : int32_t {
    KRCDocsSharePrivilegeTypeUnknown = 0,
    KRCDocsSharePrivilegeTypeHostGrab = 1,
    KRCDocsSharePrivilegeTypeAnyoneGrab = 2,
};

enum KRCDocsInitiatePrivilegeType : int32_t {
    KRCDocsInitiatePrivilegeTypeUnknown = 0,
    KRCDocsInitiatePrivilegeTypeHostOnly = 1,
    KRCDocsInitiatePrivilegeTypeInternalUsers = 2,
    KRCDocsInitiatePrivilegeTypeAllParticipants = 3,
};

// The words after the prefix; other values read "Unknown(<n>)" ("Unsupport(<n>)" for the
// statistical type).
std::ostream &operator<<(std::ostream &os, KRCConfSessionType value);
std::ostream &operator<<(std::ostream &os, KRCStatisticalType value);
std::ostream &operator<<(std::ostream &os, KRCDocsSharePrivilegeType value);
std::ostream &operator<<(std::ostream &os, KRCDocsInitiatePrivilegeType value);

struct KRCPrivilegeSettingItem {
    int32_t settingID = 0;
    Pmx::CStringT<char> description;
};

struct KRCMeetingQueryInfo {
    int32_t isMeetingQueryFeatureOn = 0;
    int32_t isQueryEntranceEnabled = 0;
    int32_t isMeetingQueryOn = 0;
    int32_t canDisplayPrivilegeSetting = 0;
    int32_t canChangePrivilegeSetting = 0;
    int32_t currentPrivilegeSettingID = 0;
    std::vector<KRCPrivilegeSettingItem> privilegeSettingItems;
    KRCVeritorEnableAIStrategy enableStrategy = KRCVeritorEnableAIStrategy(0);
};

struct KRCMeetingQueryNOT {
    KRCMeetingQueryType type = KRCMeetingQueryTypeUnknown;
    KRCMeetingQueryInfo queryInfo;
    int32_t privilegeSettingID = 0;
};

struct KRCMeetingFeatureInfo {
    KRCMeetingFeatureType featureType = KRCMeetingFeatureType(0);
    int32_t roomID = 0;
    Pmx::CStringT<char> roomName;
};

struct KRCMeetingFeatureSwitchNot {
    KRCMeetingFeatureInfo newFeature;
    Pmx::OptionalField<KRCMeetingFeatureInfo> oldFeature;
    int32_t isInSwitching = 0;
    KRCWebinarBOSessionError errorType = KRCWebinarBOSessionError(0);
    int32_t errorCode = 0;
};

struct KRCMeetingAuthorizerInfo {
    Pmx::CStringT<char> authorizeTokenForJoin;
    Pmx::CStringT<char> authorizerID;
    Pmx::CStringT<char> authorizerDisplayName;
    int32_t isKMCRequestJoinMeetingWithPassword = 0;
};

struct KRCExtendMeetingTimeNot {
    int32_t isShow = 0;
    uint32_t extendTime = 0;
    int32_t isFirstExtend = 0;
    Pmx::OptionalField<int32_t> isExtendSuccess;
};

struct KRCSetNotificationEmailNot {
    KRCNotificationEmailType emailType = KRCNotificationEmailTypeUnknown;
    int32_t result = 0;
};

struct KRCNRCEventNot {
    Pmx::CStringT<char> type;
    Pmx::CStringT<char> event;
};

// The item list form shared by the longer record lists: at most three "[item <i>: <dump>]; "
// pieces, then ", and other <n> items." for the rest.
template <typename T> void DumpItemList(std::ostream &os, const std::vector<T> &items) {
    const size_t shown = items.size() < 3 ? items.size() : 3;
    for (size_t i = 0; i < shown; ++i)
        os << "[item " << static_cast<int32_t>(i) << ": " << items[i] << "]; ";
    if (items.size() > 3) os << ", and other " << static_cast<uint32_t>(items.size() - 3) << " items.";
}

std::ostream &operator<<(std::ostream &os, const KRCPrivilegeSettingItem &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQueryInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQueryNOT &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingFeatureInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingFeatureSwitchNot &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingAuthorizerInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCExtendMeetingTimeNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSetNotificationEmailNot &r);
std::ostream &operator<<(std::ostream &os, const KRCNRCEventNot &r);

} // namespace KRC
