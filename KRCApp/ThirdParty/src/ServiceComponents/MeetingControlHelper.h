#pragma once
// The room's public meeting-control helper, created by the meeting service's registry with the room id and
// initialised once: a sink of the room's core meeting-control helper, whose requests it sends after the
// precondition frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingControlHelperSink.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "Util/KRCNotification.h"

namespace KRCSDK {

class CMeetingControlHelper : public IMeetingControlHelper,
                              public KRC::IKRCMeetingControlHelperSink,
                              public KRCSDKHelperBase<CMeetingControlHelper> {
public:
    CMeetingControlHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingControlHelper() override = default;

    void Initialize() override;
    void CleanupMeetingData() override;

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

    // The six change notifications of the meeting context this helper follows.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // Shared frame of the app-signaling operations that name one app.
    KRCSDKError
    RunAppOperation(const char *name, uint64_t mask, const std::string &appId, const char *notFoundText,
                    const std::function<int(KRC::IKRCMeetingControlHelper &, const Pmx::CStringT<char> &)> &call);

    std::shared_ptr<KRC::IKRCMeetingControlHelper> GetKRCMeetingControlHelper() const;

    std::vector<IMeetingControlHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
