#include "Util/KRCRecordingRecords.h"

#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
std::ostream &Unknown(std::ostream &os, int32_t value) { return os << "Unknown(" << value << ")"; }
} // namespace

std::ostream &operator<<(std::ostream &os, KRCRequestRecordingType value) {
    switch (value) {
    case KRCRequestRecordingTypeUnknown:
        return os << "Unknown";
    case KRCRequestRecordingTypeLocal:
        return os << "Local";
    case KRCRequestRecordingTypeCloud:
        return os << "Cloud";
    }
    return Unknown(os, value);
}

std::ostream &operator<<(std::ostream &os, KRCRequestRecordingResponseType value) {
    switch (value) {
    case KRCRequestRecordingResponseTypeUnknown:
        return os << "Unknown";
    case KRCRequestRecordingResponseTypeApprove:
        return os << "Approve";
    case KRCRequestRecordingResponseTypeDeny:
        return os << "Deny";
    case KRCRequestRecordingResponseTypeIgnore:
        return os << "Ignore";
    }
    return Unknown(os, value);
}

std::ostream &operator<<(std::ostream &os, KRCRecordingPermissionType value) {
    switch (value) {
    case KRCRecordingPermissionTypeUnknown:
        return os << "Unknown";
    case KRCRecordingPermissionTypeLocal:
        return os << "Local";
    case KRCRecordingPermissionTypeRequestLocal:
        return os << "RequestLocal";
    case KRCRecordingPermissionTypeCloud:
        return os << "Cloud";
    }
    return Unknown(os, value);
}

std::ostream &operator<<(std::ostream &os, KRCLocalRecordingPermission value) {
    switch (value) {
    case KRCLocalRecordingPermissionUnknown:
        return os << "Unknown";
    case KRCLocalRecordingPermissionNone:
        return os << "None";
    case KRCLocalRecordingPermissionDenyAll:
        return os << "DenyAll";
    case KRCLocalRecordingPermissionAllowAll:
        return os << "AllowAll";
    }
    return Unknown(os, value);
}

std::ostream &operator<<(std::ostream &os, KRCRequestRecordingMessageType value) {
    switch (value) {
    case KRCRequestRecordingMessageTypeUnknown:
        return os << "Unknown";
    case KRCRequestRecordingMessageTypePermissionInfo:
        return os << "PermissionInfo";
    case KRCRequestRecordingMessageTypeCheckCanRequestCloudRecording:
        return os << "CheckCanRequestCloudRecording";
    case KRCRequestRecordingMessageTypeRequestToStartCloudRecording:
        return os << "RequestToStartCloudRecording";
    case KRCRequestRecordingMessageTypeChangePermission:
        return os << "ChangePermission";
    case KRCRequestRecordingMessageTypeReceiveRecordingRequest:
        return os << "ReceiveRecordingRequest";
    case KRCRequestRecordingMessageTypeResponseRequestRecording:
        return os << "ResponseRequestRecording";
    case KRCRequestRecordingMessageTypeReceiveCMRResponse:
        return os << "ReceiveCMRResponse";
    }
    return Unknown(os, value);
}

std::ostream &operator<<(std::ostream &os, const KRCRecordPermissionInfo &r) {
    return os << "permission = " << r.permission << ", isAllowRequestHostStartCMR = " << r.isAllowRequestHostStartCMR;
}

std::ostream &operator<<(std::ostream &os, const KRCConfRecordingSettingsInfo &r) {
    return os << "isLocalRecordTandemSwitchOn = " << DumpBoolWord(r.isLocalRecordTandemSwitchOn)
              << ", isMeetingSupportCMR = " << DumpBoolWord(r.isMeetingSupportCMR)
              << ", isAllowParticipantLocalRecordLocked = " << DumpBoolWord(r.isAllowParticipantLocalRecordLocked)
              << ", isAllowRequestHostStartCMRLocked = " << DumpBoolWord(r.isAllowRequestHostStartCMRLocked)
              << ", needShowDesignedLocalRecordTip = " << DumpBoolWord(r.needShowDesignedLocalRecordTip)
              << ", recordPermissionInfo: " << r.recordPermissionInfo;
}

std::ostream &operator<<(std::ostream &os, const KRCRequestRecordingNot &r) {
    return os << "messageType = " << r.messageType << ", permissionInfo = " << DumpBraced(r.permissionInfo)
              << ", result = " << DumpBraced(r.result) << ", reason = " << DumpBraced(r.reason)
              << ", recordingType = " << DumpBraced(r.recordingType) << ", reqID = " << DumpBraced(r.reqID)
              << ", senderID = " << DumpBraced(r.senderID) << ", senderName = " << kDumpMask
              << ", isSDKUser = " << DumpBraced(r.isSDKUser) << ", isShow = " << DumpBraced(r.isShow)
              << ", isDecline = " << DumpBraced(r.isDecline) << ", isTimeout = " << DumpBraced(r.isTimeout);
}

} // namespace KRC
