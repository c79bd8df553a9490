#pragma once
// The room's public helper for the recording of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It forwards the application's recording operations, after their checks, to the room's
// core recording helper, and reports the room's recording state, prompts, errors, results and participants' requests
// to the application's sinks. It keeps the recording's notification address (passed with every start and stop) and
// the last participant's request to record that the room showed.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCRecordingHelper.h"
#include "KRService/IKRCRecordingHelperSink.h"
#include "ServiceComponents/IRecordingHelper.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CRecordingHelper : public IRecordingHelper,
                         public KRC::IKRCRecordingHelperSink,
                         public KRCSDKHelperBase<CRecordingHelper> {
public:
    CRecordingHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CRecordingHelper() override = default;

    KRCSDKError RegisterSink(IRecordingHelperSink *sink) override;
    KRCSDKError DeregisterSink(IRecordingHelperSink *sink) override;
    KRCSDKError ConfirmRecordingError() override;
    KRCSDKError IsNeedPromptStartRecordingDisclaimer(bool &need) override;
    KRCSDKError PromptStartRecordingDisclaimer() override;
    KRCSDKError IsMeetingCMRNoStorage(bool &noStorage) override;
    KRCSDKError QueryMeetingRecordingStorage() override;
    KRCSDKError SetMeetingRecordingNotificationEmail(const std::string &email) override;
    KRCSDKError StartMeetingCloudRecording() override;
    KRCSDKError StopMeetingCloudRecording() override;
    KRCSDKError PauseMeetingCloudRecording() override;
    KRCSDKError ResumeMeetingCloudRecording() override;
    KRCSDKError AllowUserRecording(int userID, bool allow) override;
    KRCSDKError ResponseToRecordingRequest(bool agree, bool isPersist) override;
    KRCSDKError ChangeRecordingPermission(RecordingPermissionType type, bool enable) override;
    KRCSDKError GetRecoringPemissionInfo(std::vector<RecordPermissionInfo> &permissions) override;

    void Initialize() override;

    // KRC::IKRCRecordingHelperSink
    void OnMeetingCloudRecordingErrorNotification(int isRecordingError, const Pmx::OptionalField<int> &error,
                                                  int hasCMREditRight, unsigned long long gracePeriodDate) override;
    void OnQueryMeetingCloudRecordingNotification(const Pmx::OptionalField<int> &error, int hasCMREditRight) override;
    void OnAllowRecordingNotification(const KRC::KRCOnAllowRecordingNOT &note) override;
    void OnSetRecordingNotificationEmailNotification(int result) override;
    void OnSetMeetingRecordingResult(const KRC::KRCConfRecordingRes &res) override;
    void OnReceiveRecordingRequest(const KRC::KRCRecordingRequestInfo &info) override;
    void OnCheckCanRequestCloudRecordingResult(int result, const Pmx::CStringT<char> &reason) override;
    void OnRequestToStartCloudRecordingResult(int result, const Pmx::CStringT<char> &reason) override;
    void OnReceiveResponseOfRecordingResult(KRC::KRCRequestRecordingType recordingType, int isDecline,
                                            int isTimeout) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The frame of an operation: the core helper (2 when gone), then the checks; the recording must be available.
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, Check &&check, Call &&call);
    // The room lets participants ask the host to record.
    bool RequestSupport() const;

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IRecordingHelperSink *sink);
    void RemoveSink(IRecordingHelperSink *sink);
    std::vector<IRecordingHelperSink *>::iterator FindSink(IRecordingHelperSink *sink);

    std::vector<IRecordingHelperSink *> m_sinks; // not owned
    Pmx::CStringT<char> m_notificationEmail;
    Pmx::OptionalField<KRC::KRCRecordingRequestInfo> m_pendingRequest;
    bool m_requestShown = false;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::shared_ptr<KRC::IKRCRecordingHelper> GetKRCRecordingHelper() const;
};

} // namespace KRCSDK
