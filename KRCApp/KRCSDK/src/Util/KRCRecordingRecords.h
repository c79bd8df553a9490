#pragma once
// Meeting recording as the room sees it: the meeting's recording settings, the local-recording
// permission, and the steps of the recording-request exchange.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// The stream texts of these enumerations are the words after the prefix; any other value reads
// "Unknown(<n>)".
enum KRCRequestRecordingType : int32_t {
    KRCRequestRecordingTypeUnknown = -1,
    KRCRequestRecordingTypeLocal = 0,
    KRCRequestRecordingTypeCloud = 1,
};

enum KRCRequestRecordingResponseType : int32_t {
    KRCRequestRecordingResponseTypeUnknown = -1,
    KRCRequestRecordingResponseTypeApprove = 0,
    KRCRequestRecordingResponseTypeDeny = 1,
    KRCRequestRecordingResponseTypeIgnore = 2,
};

enum KRCRecordingPermissionType : int32_t {
    KRCRecordingPermissionTypeUnknown = -1,
    KRCRecordingPermissionTypeLocal = 0,
    KRCRecordingPermissionTypeRequestLocal = 1,
    KRCRecordingPermissionTypeCloud = 2,
};

enum KRCLocalRecordingPermission : int32_t {
    KRCLocalRecordingPermissionUnknown = -1,
    KRCLocalRecordingPermissionNone = 0,
    KRCLocalRecordingPermissionDenyAll = 1,
    KRCLocalRecordingPermissionAllowAll = 2,
};

enum KRCRequestRecordingMessageType : int32_t {
    KRCRequestRecordingMessageTypeUnknown = -1,
    KRCRequestRecordingMessageTypePermissionInfo = 0,
    KRCRequestRecordingMessageTypeCheckCanRequestCloudRecording = 1,
    KRCRequestRecordingMessageTypeRequestToStartCloudRecording = 2,
    KRCRequestRecordingMessageTypeChangePermission = 3,
    KRCRequestRecordingMessageTypeReceiveRecordingRequest = 4,
    KRCRequestRecordingMessageTypeResponseRequestRecording = 5,
    KRCRequestRecordingMessageTypeReceiveCMRResponse = 6,
};

std::ostream &operator<<(std::ostream &os, KRCRequestRecordingType value);
std::ostream &operator<<(std::ostream &os, KRCRequestRecordingResponseType value);
std::ostream &operator<<(std::ostream &os, KRCRecordingPermissionType value);
std::ostream &operator<<(std::ostream &os, KRCLocalRecordingPermission value);
std::ostream &operator<<(std::ostream &os, KRCRequestRecordingMessageType value);

struct KRCRecordPermissionInfo {
    KRCLocalRecordingPermission permission = KRCLocalRecordingPermissionNone;
    int32_t isAllowRequestHostStartCMR = 0;
};

struct KRCConfRecordingSettingsInfo {
    int32_t isLocalRecordTandemSwitchOn = 0;
    int32_t isMeetingSupportCMR = 0;
    int32_t isAllowParticipantLocalRecordLocked = 0;
    int32_t isAllowRequestHostStartCMRLocked = 0;
    int32_t needShowDesignedLocalRecordTip = 0;
    KRCRecordPermissionInfo recordPermissionInfo;
};

// One step of the recording-request exchange.
struct KRCRequestRecordingNot {
    KRCRequestRecordingMessageType messageType = KRCRequestRecordingMessageTypeUnknown;
    Pmx::OptionalField<KRCRecordPermissionInfo> permissionInfo;
    Pmx::OptionalField<int32_t> result;
    Pmx::OptionalField<Pmx::CStringT<char>> reason;
    Pmx::OptionalField<KRCRequestRecordingType> recordingType;
    Pmx::OptionalField<Pmx::CStringT<char>> reqID;
    Pmx::OptionalField<int32_t> senderID;
    Pmx::CStringT<char> senderName;
    Pmx::OptionalField<int32_t> isSDKUser;
    Pmx::OptionalField<int32_t> isShow;
    Pmx::OptionalField<int32_t> isDecline;
    Pmx::OptionalField<int32_t> isTimeout;
};

// A participant's request that the room record, as the recording helper hands it on from the request step of
// the exchange (absent parts of the step read as empty or 0).
struct KRCRecordingRequestInfo {
    KRCRequestRecordingType recordingType = KRCRequestRecordingTypeLocal;
    Pmx::CStringT<char> reqID;
    int32_t senderID = 0;
    Pmx::CStringT<char> senderName;
    int32_t isSDKUser = 0;
    int32_t isShow = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCRecordPermissionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCConfRecordingSettingsInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCRequestRecordingNot &r);

} // namespace KRC
