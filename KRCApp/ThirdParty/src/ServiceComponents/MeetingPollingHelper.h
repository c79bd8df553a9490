#pragma once
// The room's public helper for the polls of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. Requests go to the room's core polling helper; the poll state is read from the
// room's meeting context, which the core helper keeps; every report comes from the core helper's callbacks. Question
// images are downloaded through the common service, and only the downloads this helper started are reported.

#include "Internal/CoreCommand.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCPollingHelperSink.h"
#include "ServiceComponents/IMeetingPollingHelper.h"

namespace KRC {
class IKRCPollingHelper;
class IKRCMeetingContext;
} // namespace KRC

namespace KRCSDK {

class CMeetingPollingHelper : public IMeetingPollingHelper,
                              public KRC::IKRCPollingHelperSink,
                              public KRCSDKHelperBase<CMeetingPollingHelper> {
public:
    CMeetingPollingHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingPollingHelper() override = default;

    void Initialize() override;
    void CleanupMeetingData() override;
    // A finished download of the SDK: reported to the sinks when this helper issued it.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    KRCSDKError RegisterSink(IMeetingPollingHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingPollingHelperSink *sink) override;
    KRCSDKError GetPollingDetail(const std::string &pollingID) override;
    KRCSDKError OperatePolling(PollingActionType actionType, const std::string &pollingID) override;
    KRCSDKError SyncAnswer(const PollingQuestionInfo &question) override;
    KRCSDKError UpdatePollingOption(const PollingOption &option) override;
    KRCSDKError TakeInChargePolling() override;
    KRCSDKError IsSelfInChargePolling(bool &isSelfInCharge) override;
    KRCSDKError GetMyPollingRoleType(PollingRoleType &roleType) override;
    KRCSDKError UpdateDisplayOnKRInfo(const PollingDisplayOnKRInfo &info) override;
    KRCSDKError EnableShowPollOverlay(bool enable, const std::string &pollingID, const std::string &questionID,
                                      int questionIndex) override;
    KRCSDKError ShowPollOverlay(bool show, const std::string &pollingID, const std::string &questionID,
                                int questionIndex) override;
    KRCSDKError DownloadQuestionImage(const std::string &imageUrl, const std::string &localFilePath) override;

    // 0 when the attendee's answer to the question may be sent, else the code that says what is wrong with it.
    int CheckAnswerValid(const PollingQuestionInfo &question);

    // KRC::IKRCPollingHelperSink
    void OnUpdatePollingBasicInfo(const KRC::KRCPollingNOT &info) override;
    void OnUpdateDetailPollingInfo(const KRC::KRCPollingInfo &poll) override;
    void OnPollingStatusChange(const KRC::KRCPollingInfo &poll, KRC::KRCPollingRoleType roleType,
                               const Pmx::CStringT<char> &inchargeDeviceID) override;
    void OnPollingDocReceived(const Pmx::OptionalField<KRC::KRCPollingInfo> &detailPollingInfo,
                              const std::vector<KRC::KRCPollingInfo> &pollingInfos,
                              int isPollingButtonVisible) override;
    void OnPollingResultUpdated(const KRC::KRCPollingInfo &poll) override;
    void OnPollingActionNotification(const KRC::KRCPollingUserAction &pollingAction) override;
    void OnTakeInChargeNotification(const Pmx::CStringT<char> &inchargeDeviceID) override;
    void OnPollingDisplayOnKRNotification(int isShowOnKrOption) override;
    void OnPollingIsShowPollOverlay(int isShowPollOverlay) override;
    void OnPollingRoleChanged(KRC::KRCPollingRoleType roleType, int isPollingButtonVisible) override;
    void OnPollingSessionInactiveNotification(int isPollSessionInactive) override;
    void OnPollingOptionsUpdated(const std::vector<KRC::KRCPollingOption> &pollingOptions) override;
    void OnPollingAnswerUpdated(const KRC::KRCPollingQuestionInfo &syncQuestion) override;

private:
    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingPollingHelperSink *sink);
    void RemoveSink(IMeetingPollingHelperSink *sink);
    std::vector<IMeetingPollingHelperSink *>::iterator FindSink(IMeetingPollingHelperSink *sink);

    std::shared_ptr<KRC::IKRCMeetingContext> Context() const;
    // The in-charge test of the operations: false when it cannot answer.
    bool SelfInCharge();
    template <typename Call> void Broadcast(const char *name, Call &&call);
    // The overlay operations' checks through the frame, then the call.
    template <typename Business, typename Call>
    KRCSDKError RunOverlay(const char *api, Business &&business, Call &&call);

    std::vector<IMeetingPollingHelperSink *> m_sinks; // not owned
    std::unordered_set<Pmx::CStringT<char>> m_pendingDownloads;
    int m_overlayEnabled = 0;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCPollingHelper> GetKRCPollingHelper() const;
};

} // namespace KRCSDK
