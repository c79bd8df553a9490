#pragma once
// Recording of the room's meeting as the public layer uses it: the recording requests (1 when the room session took
// one, else 0), what the meeting allows and the recording state kept in the meeting context.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRecordingHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCRecordingHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCRecordingHelperSink> sink) = 0;
    virtual int AllowUserRecording(int allow, int userId) = 0;
    virtual int SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email) = 0;
    virtual int StartMeetingCloudRecording(int start, const Pmx::CStringT<char> &text) = 0;
    virtual int PauseMeetingCloudRecording(int pause) = 0;
    virtual int PromptStartRecordingDisclaimer() = 0;
    virtual int AgreeStartRecordingDisclaimer(int agree) = 0;
    virtual int ConfirmRecordingError() = 0;
    virtual int ChangeRecordingPermission(KRCRecordingPermissionType type, int enable) = 0;
    // 0 without sending for a recording type other than local or cloud.
    virtual int ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                           KRCRequestRecordingType recordingType,
                                           KRCRequestRecordingResponseType resType, int isPersist) = 0;
    virtual int CheckCanRequestCloudRecording() = 0;
    virtual int RequestToStartCloudRecording() = 0;
    virtual int IsMeetingCMRNoStorage() = 0;
    virtual int QueryMeetingRecordingStorage() = 0;
    virtual int IsRecordingAvailable() = 0;
    virtual const KRCMeetingRecordingInfo &GetMeetingRecordingInfo() = 0;
};

} // namespace KRC
