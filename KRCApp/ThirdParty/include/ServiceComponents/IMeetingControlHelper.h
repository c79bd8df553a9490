#pragma once
// The public meeting-control helper of one room: the meeting-wide controls (top banner, lock, focus mode, hi-fi
// music mode, in-meeting app signaling, meeting summary and query). Each operation returns 0 when the request was
// handed to the room.

#include <cstdint>
#include <string>

#include "DataUtil/MeetingRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

struct LiveStreamStatusInfo {
    bool isInProgress = false;
    std::string liveChannelName;
};

struct LiveStreamStatus {
    bool isUnencrypted = false; // the meeting's live stream is not encrypted
    LiveStreamStatusInfo statusInfo;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingControlHelperSink {
public:
    virtual ~IMeetingControlHelperSink() = default;
    virtual void OnUpdateIsDisplayTopBannerNotification(bool /*isDisplayTopBanner*/) {}
    virtual void OnUpdateMeetingLockStatus(bool /*isLockMeeting*/) {}
    // focusModeStatus: 0 off, 1 ending, 2 on.
    virtual void OnUpdateFocusModeOptions(bool /*isFocusModeEnabled*/, int /*focusModeStatus*/) {}
    virtual void OnUpdateLiveStreamStatus(const LiveStreamStatus & /*status*/) {}
    virtual void OnHiFiMusicModeNotification(bool /*allowHiFiMusicMode*/, bool /*isHiFiMusicModeEnabled*/) {}
    virtual void OnHasAppSignalingChanged(bool /*hasNewAppSignaling*/) {}
    virtual void OnUpdateSignalingApps(const SignalingAppList & /*apps*/) {}
    virtual void OnUpdateAccessedUsers(const SignalingAppAccessedUserList & /*users*/) {}
    virtual void OnUpdateAppPermissionLink(const SignalingAppPermissionLink & /*link*/) {}
    virtual void OnUpdateArchivingStatus(bool /*isInProgress*/) {}
    virtual void OnShowArchivingFail(bool /*show*/) {}
    virtual void OnUpdateKaloPhoneACRArchivingStatus(bool /*isInProgress*/) {}
    virtual void OnSmartSummaryOn(bool /*isMeetingSummaryOn*/, bool /*hasSetEmail*/) {}
    // result: the room's result code for the meeting-summary e-mail.
    virtual void OnSetNotificationEmailNotification(int /*result*/) {}
    virtual void OnUpdateMeetingQueryInfo(const MeetingQueryInfo & /*info*/) {}
    virtual void OnChangeMeetingQueryPrivilegeSettingID(int /*privilegeSettingID*/) {}
    // A participant asks to switch assistant features; RespondToTurnOnVeritor or RespondToTurnOffVeritor answers.
    virtual void OnReceiveVeritorRequest(const VeritorRequestInfo & /*request*/) {}
    // The room asks to confirm the assistant's status on joining; ConfirmVeritorStatusWhenJoin answers.
    virtual void OnConfirmVeritorStatus(const VeritorStatusInfo & /*status*/) {}
};

// Feature bits of the meeting assistant.
enum VeritorOption : int32_t {
    VeritorOptionSmartSummary = 0x20,
    VeritorOptionQuery = 0x40,
    VeritorOptionSmartRecording = 0x100,
};

class IMeetingControlHelper {
public:
    virtual ~IMeetingControlHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingControlHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingControlHelperSink *sink) = 0;
    virtual KRCSDKError ShowTopBanner(bool show) = 0;
    // Only the host or a co-host, in a meeting.
    virtual KRCSDKError LockMeeting(bool lock) = 0;
    // Only the host or a co-host, in a normal meeting or a breakout master, where the meeting supports focus mode.
    virtual KRCSDKError StartFocusMode(bool start) = 0;
    // Where the meeting allows it; asking for the mode it is already in gives KRCSDKErrorNoChange.
    virtual KRCSDKError EnableHiFiMusicMode(bool enable) = 0;
    // Reads the meeting's state; has is left as it was on failure.
    virtual KRCSDKError HasNewAppSignaling(bool &has) = 0;
    virtual KRCSDKError ListSignalingApps() = 0;
    // appId: one of the apps last listed (exact match).
    virtual KRCSDKError ListSignalingAppAccessedUsers(const std::string &appId) = 0;
    virtual KRCSDKError GetSignalingAppPermissionLink(const std::string &appId) = 0;
    virtual KRCSDKError StartMeetingSummary(bool start) = 0;
    virtual KRCSDKError StartMeetingQuery(bool start) = 0;
    virtual KRCSDKError ChangeMeetingQueryPrivilegeSetting(int privilegeSettingID) = 0;
    // Only the first address found in email is sent; addresses are never logged.
    virtual KRCSDKError SetMeetingSummaryNotificationEmail(const std::string &email) = 0;
    // The meeting assistant's features (VeritorOption bits). Turning on takes the summary and query bits only;
    // turning off also takes smart recording. The host and co-hosts switch them and answer requests; other rooms
    // ask the host.
    virtual KRCSDKError TurnOnVeritor(int64_t VRTFeatures) = 0;
    virtual KRCSDKError TurnOffVeritor(int64_t VRTFeatures, bool deleteAssets) = 0;
    virtual KRCSDKError RespondToTurnOnVeritor(bool agree) = 0;
    virtual KRCSDKError RespondToTurnOffVeritor(bool agree, bool deleteAssets) = 0;
    virtual KRCSDKError AskHostToTurnOnVeritor(int64_t VRTFeatures) = 0;
    virtual KRCSDKError AskHostToTurnOffAllVeritor() = 0;
    virtual KRCSDKError ConfirmVeritorStatusWhenJoin(bool agree) = 0;
    virtual KRCSDKError AskToEnableVeritor(VeritorOption option) = 0;
};

} // namespace KRCSDK
