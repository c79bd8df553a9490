#pragma once
// The names the room's core helpers are registered under, by which the public layer finds them.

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

} // namespace KRCSDK
