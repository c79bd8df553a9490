#pragma once
// What the meeting-control helper of a room tells the public layer, after it has written the meeting context.
// Every callback has an empty default, so a sink overrides only what it handles.

#include <pmx/CStringT.h>

#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCVeritorRecords.h"

namespace KRC {

class IKRCMeetingControlHelperSink {
public:
    virtual ~IKRCMeetingControlHelperSink() = default;
    virtual void OnUpdateMeetingLockStatus(int /*isLockMeeting*/) {}
    virtual void OnUpdateIsDisplayTopBannerNotification(int /*isDisplayTopBanner*/) {}
    virtual void OnUpdateLiveStreamStatus(const KRCLiveStreamStatusNOT & /*note*/) {}
    virtual void OnHasAppSignalingChanged(int /*hasNewAppSignaling*/) {}
    virtual void OnUpdateSignalingApps(const KRCSignalingAppList & /*apps*/) {}
    virtual void OnUpdateAccessedUsers(const KRCSignalingAppAccessedUserList & /*users*/) {}
    virtual void OnUpdateAppPermissionLink(const KRCSignalingAppPermissionLink & /*link*/) {}
    virtual void OnArchivingStatusNotification(const KRCArchivingStatusNOT & /*note*/) {}
    virtual void OnUpdateFocusModeOptions(const KRCFocusModeOptions & /*options*/) {}
    virtual void OnShowShareMyPronounsConfirm(int /*show*/) {}
    virtual void OnHiFiMusicModeNotification(const KRCHiFiMusicModeInfo & /*info*/) {}
    virtual void OnSmartSummaryOn(int /*isMeetingSummaryOn*/, int /*hasSetEmail*/) {}
    virtual void OnSmartSummaryAction(KRCPrivacyAlertAction /*alertAction*/) {}
    virtual void RoDoruPhoneACRStatusNotification(const KRCKaloPhoneACRStatusNOT & /*note*/) {}
    virtual void OnSetNotificationEmailNotification(const KRCSetNotificationEmailNot & /*note*/) {}
    virtual void OnUpdateMeetingQueryBaseInfo(const KRCMeetingQueryInfo & /*info*/) {}
    virtual void OnChangeMeetingQueryPrivilegeSettingID(int /*privilegeSettingID*/) {}
    virtual void OnUpdateMeetingSummaryInfo(const KRCMeetingSummaryInfo & /*info*/) {}
    virtual void OnUpdateVeritorInfo(const KRCVeritorInfo & /*info*/) {}
    virtual void OnReceiveVeritorRequest(const KRCVeritorRequestInfo & /*request*/) {}
    virtual void OnConfirmVeritorStatus(const KRCVeritorStatusInfo & /*status*/) {}
    virtual void OnUpdateVeritorHostCohostInfo(const KRCVeritorHostCohostInfo & /*info*/) {}
    virtual void OnShowAssetsQRCode(int /*isShow*/) {}
    virtual void OnWaitingUserClaim(KRCClaimAndSaveAssetsEvent /*event*/, const Pmx::CStringT<char> & /*userName*/,
                                    const Pmx::CStringT<char> & /*userJID*/) {}
    virtual void OnNeedClaimLegacyWhiteboard(const Pmx::CStringT<char> & /*userJID*/, int /*isShow*/,
                                             const Pmx::CStringT<char> & /*userName*/) {}
    virtual void OnMeetingAssetsWillTransfer(const Pmx::CStringT<char> & /*userName*/, long long /*featureOptions*/) {}
    virtual void OnUpdateClaimAssetsBaseInfo(int /*hasClaimedAndSaved*/, long long /*unsavedAssets*/) {}
    // The share key is handed on but never logged.
    virtual void OnUpdateAssetsQRCode(const Pmx::CStringT<char> & /*qrCodeUrl*/,
                                      const Pmx::CStringT<char> & /*shareKey*/) {}
    virtual void OnShowVeritorReminder(int /*isShow*/, long long /*VRTOptions*/, int /*isRemindLocked*/) {}
};

} // namespace KRC
