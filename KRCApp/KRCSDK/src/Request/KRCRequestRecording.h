#pragma once
// The recording requests of the room's meeting: a participant's right to record, the cloud recording (start, stop,
// pause, resume, storage, its disclaimer and errors), the recording's notification address and the steps of the
// recording-permission exchange. True when the room session took the request. Addresses are never logged.

#include "Request/KRCMeetingRequestBuilder.h"
#include "Util/KRCRecordingNoticeRecords.h"

namespace KRC {

class KRCRequestRecording : public KRCMeetingRequestBuilder {
public:
    using KRCMeetingRequestBuilder::KRCMeetingRequestBuilder;

    bool AllowUserRecording(int allow, int userID);
    bool StartMeetingCloudRecording(int start, const Pmx::CStringT<char> &notificationEmail);
    bool PauseMeetingCloudRecording(int pause);
    bool PromptStartRecordingDisclaimer();
    bool AgreeStartRecordingDisclaimer(int agree);
    bool QueryMeetingRecordingStorage();
    bool ConfirmRecordingError();
    bool SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &meetingID,
                                              const Pmx::CStringT<char> &meetingNumber);
    bool CheckCanRequestCloudRecording();
    bool RequestToStartCloudRecording();
    bool ChangeRecordingPermission(KRCRecordingPermissionType type, int enable);
    bool ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                    KRCRequestRecordingType recordingType, KRCRequestRecordingResponseType resType,
                                    int isPersist);
    // The permission-exchange request of req's message type (1, 2, 3 or 5); any other type sends the request empty.
    bool MakeRecordingRequest(const KRCRequestRecordingReq &req);
};

} // namespace KRC
