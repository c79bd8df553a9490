#pragma once
// What the room reports about recording (a participant's right to record, the cloud recording's state and the answers
// to its requests) and the input of the recording-permission requests.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRecordingRecords.h"

namespace KRC {

struct KRCOnAllowRecordingNOT {
    int32_t userId = 0;
    int32_t canRecord = 0;
    int32_t isRecording = 0;
    int32_t recordingDisabled = 0;
};

// The answer to a cloud-recording request. recordingRequestType: -1 none, 0 start, 1 stop, 2 pause, 3 resume.
struct KRCConfRecordingRes {
    int32_t result = 0;
    int32_t meetingEvent = 106;
    Pmx::CStringT<char> requestID;
    Pmx::CStringT<char> recordingNotificationEmail;
    int32_t recordingRequestType = -1;
};

struct KRCConfRecordingNot {
    Pmx::OptionalField<KRCMeetingRecordingInfo> recordingInfo;
    Pmx::OptionalField<int32_t> errorCode;
    Pmx::OptionalField<int32_t> isQueryResult;
    Pmx::OptionalField<int32_t> needPromptStartRecordingDisclaimer;
    Pmx::OptionalField<int32_t> isShowStartRecordingDisclaimer;
    int32_t hasCMREdit = 0;
    uint64_t gracePeriodDate = 0;
    Pmx::OptionalField<int32_t> showRecordingError;
};

// One request of the recording-permission exchange; what each message type reads is in KRCRequestRecording.
struct KRCRequestRecordingReq {
    KRCRequestRecordingMessageType messageType = KRCRequestRecordingMessageTypeUnknown;
    KRCRecordingPermissionType permissionType = KRCRecordingPermissionTypeUnknown;
    int32_t enable = 0;
    KRCRequestRecordingType recordingType = KRCRequestRecordingTypeUnknown;
    Pmx::CStringT<char> reqID;
    int senderID = 0;
    KRCRequestRecordingResponseType resType = KRCRequestRecordingResponseTypeUnknown;
    int32_t isPersist = 0;
};

} // namespace KRC
