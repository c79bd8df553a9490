#pragma once
// What the recording helper tells the public layer: a participant's right to record, the cloud recording's answers,
// state, errors and disclaimer prompts, the notification address's result and the steps of the recording-permission
// exchange.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCRecordingNoticeRecords.h"

namespace KRC {

class IKRCRecordingHelperSink {
public:
    virtual ~IKRCRecordingHelperSink() = default;
    virtual void OnAllowRecordingNotification(const KRCOnAllowRecordingNOT & /*note*/) {}
    virtual void OnSetMeetingRecordingResult(const KRCConfRecordingRes & /*res*/) {}
    virtual void OnQueryMeetingCloudRecordingNotification(const Pmx::OptionalField<int> & /*errorCode*/,
                                                          int /*hasCMREdit*/) {}
    virtual void OnMeetingCloudRecordingErrorNotification(int /*showRecordingError*/,
                                                          const Pmx::OptionalField<int> & /*errorCode*/,
                                                          int /*hasCMREdit*/, unsigned long long /*gracePeriodDate*/) {}
    virtual void OnUpdateMeetingRecordingInfo(const KRCMeetingRecordingInfo & /*recordingInfo*/) {}
    virtual void OnUpdateNeedPromptStartRecordingDisclaimer(int /*need*/) {}
    virtual void OnUpdateShowRecordingDisclaimer(int /*isShow*/) {}
    virtual void OnSetRecordingNotificationEmailNotification(int /*result*/) {}
    virtual void OnUpdateRecordingPermission(const KRCRecordPermissionInfo & /*permissionInfo*/) {}
    virtual void OnReceiveRecordingRequest(const KRCRecordingRequestInfo & /*info*/) {}
    virtual void OnCheckCanRequestCloudRecordingResult(int /*result*/, const Pmx::CStringT<char> & /*reason*/) {}
    virtual void OnRequestToStartCloudRecordingResult(int /*result*/, const Pmx::CStringT<char> & /*reason*/) {}
    virtual void OnReceiveResponseOfRecordingResult(KRCRequestRecordingType /*recordingType*/, int /*isDecline*/,
                                                    int /*isTimeout*/) {}
};

} // namespace KRC
