#pragma once
// The public helper for the recording of the room's meeting: the cloud recording (start, stop, pause, resume, its
// storage, disclaimer and errors), the recording's notification address, a participant's right to record locally,
// the room's recording permissions and the answer to a participant's request to record.

#include <string>
#include <vector>

#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// 0 local recording, 1 requesting local recording, 2 cloud recording.
enum RecordingPermissionType : int32_t {
    RecordingPermissionTypeLocal = 0,
    RecordingPermissionTypeRequestLocal = 1,
    RecordingPermissionTypeCloud = 2,
};

struct RecordPermissionInfo {
    RecordingPermissionType type = RecordingPermissionTypeLocal;
    bool isEnabled = false;
    bool isLocked = false;
};

// 0 no error code, 1 any other error code, 2 storage full, 3 encryption key not ready.
enum MeetingRecordingError : int32_t {
    MeetingRecordingErrorNone = 0,
    MeetingRecordingErrorUnknown = 1,
    MeetingRecordingErrorStorageFull = 2,
    MeetingRecordingErrorKeyNotReady = 3,
};

// What a recording result answers: 0 start, 1 stop, 2 pause, 3 resume, -1 anything else.
enum RecordingRequestType : int32_t {
    RecordingRequestTypeUnknown = -1,
    RecordingRequestTypeStart = 0,
    RecordingRequestTypeStop = 1,
    RecordingRequestTypePause = 2,
    RecordingRequestTypeResume = 3,
};

// Every callback has an empty default, so an application overrides only what it needs.
class IRecordingHelperSink {
public:
    virtual ~IRecordingHelperSink() = default;
    virtual void OnUpdateMeetingRecordingInfo(const MeetingRecordingInfo & /*info*/) {}
    virtual void OnMeetingCloudRecordingErrorNotification(bool /*isRecordingError*/, MeetingRecordingError /*error*/,
                                                          bool /*hasCMREditRight*/,
                                                          unsigned long long /*gracePeriodDate*/) {}
    // The outcome of asking the host to start the cloud recording: approved, or why not.
    virtual void OnMeetingCloudRecordingErrorNotification(bool /*approved*/, const std::string & /*reason*/) {}
    virtual void OnNeedPromptStartRecordingDisclaimerUpdate(bool /*need*/) {}
    virtual void OnQueryMeetingCloudRecordingNotification(MeetingRecordingError /*error*/, bool /*hasCMREditRight*/) {}
    virtual void OnUpdateMeetingUserRecordingStatus(int /*userID*/, bool /*canRecord*/, bool /*isRecording*/,
                                                    bool /*recordingDisabled*/) {}
    virtual void OnSetRecordingNotificationEmailNotification(int /*result*/) {}
    virtual void OnSetMeetingRecordingResult(int /*result*/, const std::string & /*notificationEmail*/,
                                             RecordingRequestType /*type*/) {}
    virtual void OnUpdateRecordingPermission(const std::vector<RecordPermissionInfo> & /*permissions*/) {}
    virtual void OnReceiveRecordingRequest(const RecordingRequestInfo & /*info*/) {}
};

class IRecordingHelper {
public:
    virtual ~IRecordingHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IRecordingHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IRecordingHelperSink *sink) = 0;
    virtual KRCSDKError ConfirmRecordingError() = 0;
    virtual KRCSDKError IsNeedPromptStartRecordingDisclaimer(bool &need) = 0;
    virtual KRCSDKError PromptStartRecordingDisclaimer() = 0;
    virtual KRCSDKError IsMeetingCMRNoStorage(bool &noStorage) = 0;
    virtual KRCSDKError QueryMeetingRecordingStorage() = 0;
    // The address is never logged.
    virtual KRCSDKError SetMeetingRecordingNotificationEmail(const std::string &email) = 0;
    // Not the host, in a room that lets participants ask: asks the host to start it.
    virtual KRCSDKError StartMeetingCloudRecording() = 0;
    virtual KRCSDKError StopMeetingCloudRecording() = 0;
    virtual KRCSDKError PauseMeetingCloudRecording() = 0;
    virtual KRCSDKError ResumeMeetingCloudRecording() = 0;
    virtual KRCSDKError AllowUserRecording(int userID, bool allow) = 0;
    // Answers the last participant's request to record that the room showed.
    virtual KRCSDKError ResponseToRecordingRequest(bool agree, bool isPersist) = 0;
    virtual KRCSDKError ChangeRecordingPermission(RecordingPermissionType type, bool enable) = 0;
    // Exactly three entries, of types 0, 1 and 2.
    virtual KRCSDKError GetRecoringPemissionInfo(std::vector<RecordPermissionInfo> &permissions) = 0;
};

} // namespace KRCSDK
