#pragma once
// The recording requests of the room's meeting: a participant's right to record, the cloud recording (start, stop,
// pause, resume, storage, its disclaimer and errors), the recording's notification address and the steps of the
// recording-permission exchange. Each returns what the room session answered when it took the request (non-zero),
// or 0 when nothing was handed over. Addresses are never logged.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCRecordingNoticeRecords.h"

namespace KRC {

class KRCRequestRecording : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    int AllowUserRecording(int allow, int userID);
    int StartMeetingCloudRecording(int start, const Pmx::CStringT<char> &notificationEmail);
    int PauseMeetingCloudRecording(int pause);
    int PromptStartRecordingDisclaimer();
    int AgreeStartRecordingDisclaimer(int agree);
    int QueryMeetingRecordingStorage();
    int ConfirmRecordingError();
    int SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &meetingID,
                                             const Pmx::CStringT<char> &meetingNumber);
    int CheckCanRequestCloudRecording();
    int RequestToStartCloudRecording();
    int ChangeRecordingPermission(KRCRecordingPermissionType type, int enable);
    int ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                   KRCRequestRecordingType recordingType, KRCRequestRecordingResponseType resType,
                                   int isPersist);
    // The permission-exchange request of req's message type (1, 2, 3 or 5); any other type sends the request empty.
    int MakeRecordingRequest(const KRCRequestRecordingReq &req);
};

} // namespace KRC
