#pragma once
// The room's public meeting-control helper, created by the meeting service's registry with the room id and
// initialised once: a sink of the room's core meeting-control helper, whose requests it sends after the
// precondition frame.

#include "Internal/CoreCommand.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingControlHelperSink.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "Util/KRCNotification.h"
#include "Utils.h"

namespace KRCSDK {

class CMeetingControlHelper : public IMeetingControlHelper,
                              public KRC::IKRCMeetingControlHelperSink,
                              public KRCSDKHelperBase<CMeetingControlHelper> {
public:
    CMeetingControlHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingControlHelper() override = default;

    KRCSDKError RegisterSink(IMeetingControlHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingControlHelperSink *sink) override;
    KRCSDKError ShowTopBanner(bool show) override;
    KRCSDKError LockMeeting(bool lock) override;
    KRCSDKError StartFocusMode(bool start) override;
    KRCSDKError EnableHiFiMusicMode(bool enable) override;
    KRCSDKError HasNewAppSignaling(bool &has) override;
    KRCSDKError ListSignalingApps() override;
    KRCSDKError ListSignalingAppAccessedUsers(const std::string &appId) override;
    KRCSDKError GetSignalingAppPermissionLink(const std::string &appId) override;
    KRCSDKError StartMeetingSummary(bool start) override;
    KRCSDKError StartMeetingQuery(bool start) override;
    KRCSDKError ChangeMeetingQueryPrivilegeSetting(int privilegeSettingID) override;
    KRCSDKError SetMeetingSummaryNotificationEmail(const std::string &email) override;
    KRCSDKError TurnOnVeritor(int64_t VRTFeatures) override;
    KRCSDKError TurnOffVeritor(int64_t VRTFeatures, bool deleteAssets) override;
    KRCSDKError RespondToTurnOnVeritor(bool agree) override;
    KRCSDKError RespondToTurnOffVeritor(bool agree, bool deleteAssets) override;
    KRCSDKError AskHostToTurnOnVeritor(int64_t VRTFeatures) override;
    KRCSDKError AskHostToTurnOffAllVeritor() override;
    KRCSDKError ConfirmVeritorStatusWhenJoin(bool agree) override;
    KRCSDKError AskToEnableVeritor(VeritorOption option) override;

    void Initialize() override;
    void CleanupMeetingData() override;

    // KRC::IKRCMeetingControlHelperSink; the lock, banner, focus-mode, hi-fi and query states arrive as
    // change notifications of the meeting context instead.
    void OnUpdateLiveStreamStatus(const KRC::KRCLiveStreamStatusNOT &note) override;
    void OnHasAppSignalingChanged(int hasNewAppSignaling) override;
    void OnUpdateSignalingApps(const KRC::KRCSignalingAppList &apps) override;
    void OnUpdateAccessedUsers(const KRC::KRCSignalingAppAccessedUserList &users) override;
    void OnUpdateAppPermissionLink(const KRC::KRCSignalingAppPermissionLink &link) override;
    void OnArchivingStatusNotification(const KRC::KRCArchivingStatusNOT &note) override;
    void OnSmartSummaryOn(int isMeetingSummaryOn, int hasSetEmail) override;
    void RoDoruPhoneACRStatusNotification(const KRC::KRCKaloPhoneACRStatusNOT &) override {}
    void OnSetNotificationEmailNotification(const KRC::KRCSetNotificationEmailNot &note) override;
    void OnChangeMeetingQueryPrivilegeSettingID(int privilegeSettingID) override;
    void OnReceiveVeritorRequest(const KRC::KRCVeritorRequestInfo &info) override;
    void OnConfirmVeritorStatus(const KRC::KRCVeritorStatusInfo &info) override;

    // The six change notifications of the meeting context this helper follows.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The sink list: no null entry, no sink twice, registration order kept.
    void AddSink(IMeetingControlHelperSink *sink);
    void RemoveSink(IMeetingControlHelperSink *sink);
    std::vector<IMeetingControlHelperSink *>::iterator FindSink(IMeetingControlHelperSink *sink);
    // Shared frame of the app-signaling operations that name one app.
    KRCSDKError
    RunAppOperation(const char *name, uint64_t mask, const std::string &appId, const char *notFoundText,
                    const std::function<int(KRC::IKRCMeetingControlHelper &, const Pmx::CStringT<char> &)> &call);

    // The room's core helpers, looked up afresh on each call and locked only for it; empty while the room has none.
    std::weak_ptr<KRC::IKRCMeetingControlHelper> GetKRCMeetingControlHelper() const;
    std::weak_ptr<KRC::IKRCRecordingHelper> GetKRCRecordingHelper() const;

    // The frame of the assistant operations: the core helpers and contexts, then the checks, then the core call.
    struct VeritorState;
    using VeritorCheck = std::function<KRCSDKError(APICheckType, const VeritorState &)>;
    using VeritorCall = std::function<int(KRC::IKRCMeetingControlHelper &)>;
    KRCSDKError RunVeritorOperation(const char *name, bool needsRecording, bool needsMeetingContext,
                                    const VeritorCheck &check, const VeritorCall &call);

    struct PendingVeritorRequest {
        int64_t option = 0;
        bool isShow = false;
    };

    std::vector<IMeetingControlHelperSink *> m_sinks; // not owned
    // The last status confirmation the room asked for while shown; 0 when withdrawn or cleaned.
    int64_t m_confirmStatusOption = 0;
    // By switch action (1 turn off, 2 turn on): the room's last switch request and whether it is still shown.
    std::map<int, PendingVeritorRequest> m_pendingVeritorRequests;
};

} // namespace KRCSDK
