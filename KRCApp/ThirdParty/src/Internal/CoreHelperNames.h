#pragma once
// The names the room's core helpers are registered under, by which the public layer finds them, and the name of
// each core helper interface (kCoreHelperName<KRC::IKRCMeetingHelper> is "KRCMeeting").

namespace KRC {
class IKRCAudioHelper;
class IKRCBYODHelper;
class IKRCBreakoutRoomHelper;
class IKRCCameraControlHelper;
class IKRCClosedCaptionHelper;
class IKRCContactHelper;
class IKRCDeviceSettingHelper;
class IKRCHWIOHelper;
class IKRCHardwareHelper;
class IKRCInviteHelper;
class IKRCMeetingChatService;
class IKRCMeetingControlHelper;
class IKRCMeetingHelper;
class IKRCMeetingListHelper;
class IKRCMeetingReminderHelper;
class IKRCNDIHelper;
class IKRCParticipantHelper;
class IKRCPhoneCallService;
class IKRCPollingHelper;
class IKRCPreMeetingHelper;
class IKRCQAHelper;
class IKRCReactionEmojiHelper;
class IKRCRecordingHelper;
class IKRCRoomControlHelper;
class IKRCRoomSettingHelper;
class IKRCScreenOperationHelper;
class IKRCShareHelper;
class IKRCSmartTagHelper;
class IKRCVideoHelper;
class IKRCViewLayoutHelper;
class IKRCVirtualBackgroundHelper;
class IKRCWaitingRoomHelper;
class IKRCWebinarBOHelper;
class IKRCWebinarHelper;
class IKRCWhiteboardHelper;
} // namespace KRC

namespace KRCSDK {

inline constexpr const char *kBreakoutRoomHelperName = "KRCBreakoutRoom";
inline constexpr const char *kContactHelperName = "KRCContact";
inline constexpr const char *kDeviceSettingHelperName = "KRCDeviceSetting";
inline constexpr const char *kHWIOHelperName = "KRCHWIO";
inline constexpr const char *kInviteHelperName = "KRCInvite";
inline constexpr const char *kMeetingHelperName = "KRCMeeting";
inline constexpr const char *kMeetingListHelperName = "KRCMeetingList";
inline constexpr const char *kMeetingReminderHelperName = "KRCMeetingReminder";
inline constexpr const char *kNDIHelperName = "KRCNDI";
inline constexpr const char *kParticipantHelperName = "KRCParticipants";
inline constexpr const char *kPhoneCallServiceName = "KRCPhoneCallService";
inline constexpr const char *kPreMeetingHelperName = "KRCPreMeetingHelper";
inline constexpr const char *kRoomSettingHelperName = "KRCRoomSetting";
inline constexpr const char *kScreenOperationHelperName = "KRCScreenOperation";
inline constexpr const char *kVideoHelperName = "KRCVideo";

// Only the interfaces named below have a name.
template <typename H> inline constexpr const char *kCoreHelperName = nullptr;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCAudioHelper> = "KRCAudio";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCBYODHelper> = "KRCBYOD";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCBreakoutRoomHelper> = kBreakoutRoomHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCCameraControlHelper> = "KRCCameraControl";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCClosedCaptionHelper> = "KRCClosedCaption";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCContactHelper> = kContactHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCDeviceSettingHelper> = kDeviceSettingHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCHWIOHelper> = kHWIOHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCHardwareHelper> = "KRCHardware";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCInviteHelper> = kInviteHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCMeetingChatService> = "KRCMeetingChatService";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCMeetingControlHelper> = "KRCMeetingControl";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCMeetingHelper> = kMeetingHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCMeetingListHelper> = kMeetingListHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCMeetingReminderHelper> = kMeetingReminderHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCNDIHelper> = kNDIHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCParticipantHelper> = kParticipantHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCPhoneCallService> = kPhoneCallServiceName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCPollingHelper> = "KRCPolling";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCPreMeetingHelper> = kPreMeetingHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCQAHelper> = "KRCQA";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCReactionEmojiHelper> = "KRCReactionEmoji";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCRecordingHelper> = "KRCRecording";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCRoomControlHelper> = "KRCRoomControl";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCRoomSettingHelper> = kRoomSettingHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCScreenOperationHelper> = kScreenOperationHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCShareHelper> = "KRCShare";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCSmartTagHelper> = "KRCSmartTag";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCVideoHelper> = kVideoHelperName;
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCViewLayoutHelper> = "KRCViewLayout";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCVirtualBackgroundHelper> = "KRCVirtualBackground";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCWaitingRoomHelper> = "KRCWaitingRoom";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCWebinarBOHelper> = "KRCWebinarBO";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCWebinarHelper> = "KRCWebinar";
template <> inline constexpr const char *kCoreHelperName<KRC::IKRCWhiteboardHelper> = "KRCWhiteboard";

} // namespace KRCSDK
