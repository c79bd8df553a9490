/*
 * Turns protobuf messages about a room's settings into KRC records or plain values and hands them
 * to ParseDone under an event id, the event's name and a message type. A handler first checks the
 * fields it cannot do without, then copies, logs and publishes, and returns true once ParseDone
 * has been called. Larger payloads go through ParseGenericSettings, ParseRoomProfileList and
 * ParseKaloRoomCapability, which fill a record their caller owns and publish nothing themselves.
 * The methods are const and the handlers build their records locally, so nothing carries over from
 * one message to the next.
 */
#include "Parser/KRCParserRoomSetting.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCRecordDump.h"

#include <sstream>
#include <utility>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

namespace {
// Kinds of device a room profile can name as having an issue: microphone, speaker, camera.
constexpr int kLastIssueDevice = 2;

} // namespace

// Email is the one detail this notification must carry; a report without subject, body, case id or
// log type is still published. The result and request id stay as the record starts them, since a
// notification answers no request.
bool KRCParserRoomSetting::ParseSendProblemReportNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_upload_log_notify()) KRC_ABSENT("upload_log_notify");
    const wire::UploadKaloLogsNOT &in = notification.upload_log_notify();
    if (!in.has_email()) KRC_ABSENT("email");
    KRCUploadKaloLogsInfo info;
    info.email = in.email();
    if (in.has_subject()) info.subject = Pmx::CStringT<char>(in.subject());
    if (in.has_body()) info.body = Pmx::CStringT<char>(in.body());
    if (in.has_case_id()) info.caseID = Pmx::CStringT<char>(in.case_id());
    if (in.has_log_type()) info.logType = in.log_type();
    ParseDone(KRCPtEventUploadKaloLogs, "KRCPtEventUploadKaloLogs", KRCRoomMessageTypeNotification, std::move(info));
    return true;
}

// Joins two halves of the response: the result comes from common_res, while the email and the
// other details come from the request echoed back inside it. It raises the same event as
// ParseSendProblemReportNotification, so a receiver has to tell the two apart by the message type
// and can rely on result and requestID only for the response.
bool KRCParserRoomSetting::ParseUploadKaloLogsRES(const wire::PTResponseProto &response) const {
    if (!response.has_common_res()) KRC_ABSENT("common_res");
    if (!response.common_res().has_result()) KRC_ABSENT("result");
    if (!response.has_pt_request_data()) KRC_ABSENT("request data");
    const wire::PTRequestProto &echoed = response.pt_request_data();
    if (!echoed.has_request_id()) KRC_ABSENT("request_id");
    if (!echoed.has_upload_logs()) KRC_ABSENT("upload_logs");
    const wire::UploadKaloLogsREQ &in = echoed.upload_logs();
    if (!in.has_email()) KRC_ABSENT("email");
    KRCUploadKaloLogsInfo info;
    // The result is copied whatever its value. A return of true therefore means the response was
    // complete, not that the upload succeeded.
    info.result = response.common_res().result();
    info.requestID = echoed.request_id();
    info.email = in.email();
    if (in.has_subject()) info.subject = Pmx::CStringT<char>(in.subject());
    if (in.has_body()) info.body = Pmx::CStringT<char>(in.body());
    if (in.has_case_id()) info.caseID = Pmx::CStringT<char>(in.case_id());
    if (in.has_log_type()) info.logType = in.log_type();
    ParseDone(KRCPtEventUploadKaloLogs, "KRCPtEventUploadKaloLogs", KRCRoomMessageTypeResponse, std::move(info));
    return true;
}

bool KRCParserRoomSetting::ParseGenericSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_generic_settings()) KRC_ABSENT("generic_settings");
    if (!notification.generic_settings().has_settings_info()) KRC_ABSENT("settings_info");
    KRCGenericSettings settings;
    ParseGenericSettings(notification.generic_settings().settings_info(), settings);
    ParseDone(KRCPtEventGenericSettings, "KRCPtEventGenericSettings", KRCRoomMessageTypeNotification,
              std::move(settings));
    return true;
}

void KRCParserRoomSetting::ParseGenericSettings(const wire::PTGenericSettingsInfo &in, KRCGenericSettings &out) const {
    // An absent flag reads as false.
    out.isMyVideoHidden = in.is_my_video_hidden() ? 1 : 0;
    // Two wire flags fold into one member, which is 1 when either is set: video false and audio
    // true give 1. The log line below keeps them apart, so it shows which of them was set.
    out.isMyAudioVideoMutedWhenMeetingBegins =
        in.is_my_video_muted_when_meeting_begins() || in.is_my_audio_muted_when_meeting_begins() ? 1 : 0;
    // Here the presence of the field is itself the answer. Left out, it gives optimizable 0 and
    // optimized 0; sent as false, 1 and 0; sent as true, 1 and 1. Testing the value instead would
    // lose the middle case.
    out.isVideoSharingOptimizable = in.has_is_video_sharing_optimized() ? 1 : 0;
    out.isVideoSharingOptimized = in.is_video_sharing_optimized() ? 1 : 0;
    // These two are written only when sent, so an absent field leaves what out already held,
    // unlike the flags around them, which fall back to 0.
    if (in.has_ultrasound_enabled_manually()) out.ultrasoundEnabledManually = in.ultrasound_enabled_manually() ? 1 : 0;
    if (in.has_is_conf_self_video_expanded()) out.isConfSelfVideoExpanded = in.is_conf_self_video_expanded() ? 1 : 0;
    out.isRoomPasscodeProtectionEnabled = in.is_room_passcode_protection_enabled() ? 1 : 0;
    // The text is gathered in a stream first because two of its parts are optional; the settings
    // still come out as a single log entry.
    std::ostringstream line;
    line << "isMyVideoHidden = " << DumpBoolWord(in.is_my_video_hidden())
         << ", isMyAudioMutedWhenMeetingBegins = " << DumpBoolWord(in.is_my_audio_muted_when_meeting_begins())
         << ", isMyVideoMutedWhenMeetingBegins = " << DumpBoolWord(in.is_my_video_muted_when_meeting_begins())
         << ", isVideoSharingOptimizable = " << DumpBoolWord(in.has_is_video_sharing_optimized())
         << ", isVideoSharingOptimized = " << DumpBoolWord(in.is_video_sharing_optimized());
    if (in.has_ultrasound_enabled_manually())
        line << ", ultrasoundEnabledManually = " << DumpBoolWord(in.ultrasound_enabled_manually());
    if (in.has_is_conf_self_video_expanded())
        line << ", isConfSelfVideoExpanded = " << DumpBoolWord(in.is_conf_self_video_expanded());
    line << ", isRoomPasscodeProtectionEnabled = " << DumpBoolWord(in.is_room_passcode_protection_enabled());
    KRC_LOG(2) << line.str() << " ";
}

bool KRCParserRoomSetting::ParseRoomProfileUpdateNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_room_profile_update()) KRC_ABSENT("room_profile_update");
    if (!notification.room_profile_update().has_profiles()) KRC_ABSENT("profiles");
    KRCRoomProfileList list;
    ParseRoomProfileList(notification.room_profile_update().profiles(), list);
    ParseDone(KRCPtEventRoomProfileUpdate, "KRCPtEventRoomProfileUpdate", KRCRoomMessageTypeNotification,
              std::move(list));
    return true;
}

// Profiles are added in wire order, and a missing id, name or selection mark is not refused but
// read as the field's default. Issue devices are filtered one by one: 2, 7, 0 is kept as 2, 0. The
// range test runs on the signed value before the cast, since -1 cast to uint32_t would be
// 4294967295.
void KRCParserRoomSetting::ParseRoomProfileList(const wire::RoomProfileList &in, KRCRoomProfileList &out) const {
    KRC_LOG(2) << "room profile count is: " << in.profiles_size() << " ";
    for (const wire::RoomProfileInfo &item : in.profiles()) {
        KRCRoomProfile profile;
        profile.profileID = item.profile_id();
        profile.profileName = item.profile_name();
        profile.isSelected = item.is_selected() ? 1 : 0;
        // Only the known kinds of device are kept.
        for (const int device : item.issue_devices())
            if (device >= 0 && device <= kLastIssueDevice)
                profile.issueDevices.push_back(static_cast<uint32_t>(device));
        // Logged before the push_back, because the move leaves profile in an unspecified state.
        KRC_LOG(2) << profile << " ";
        out.profiles.push_back(std::move(profile));
    }
}

bool KRCParserRoomSetting::ParseScreenResolutionStatusNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_screen_resolution_status()) KRC_ABSENT("screen_resolution_status");
    const int status = notification.screen_resolution_status().status();
    // The log text and the published value treat an unknown status differently: 0 gives
    // "optimizable" and 1 "optimized", while 5 logs an empty text and is published as
    // KRCScreenResolutionStatusOptimizable.
    const char *text = status == 0 ? "optimizable" : status == 1 ? "optimized" : "";
    const KRCScreenResolutionStatus value =
        status == 1 ? KRCScreenResolutionStatusOptimized : KRCScreenResolutionStatusOptimizable;
    KRC_LOG(2) << "screen resolution changed to " << text << " ";
    ParseDone(KRCPtEventScreenResolutionStatus, "KRCPtEventScreenResolutionStatus", KRCRoomMessageTypeNotification,
              value);
    return true;
}

bool KRCParserRoomSetting::ParseChangeWindowsPasswordNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_change_windows_password_result()) KRC_ABSENT("change_windows_password_result");
    if (!notification.change_windows_password_result().has_result()) KRC_ABSENT("result");
    // The code is passed on as received, so the event goes out and true is returned whatever the
    // code says.
    const int result = notification.change_windows_password_result().result();
    KRC_LOG(2) << "ParseChangeWindowsPasswordNotification: result = " << result << " ";
    ParseDone(KRCPtEventChangeWindowsPassword, "KRCPtEventChangeWindowsPassword", KRCRoomMessageTypeNotification,
              result);
    return true;
}

bool KRCParserRoomSetting::ParseAdjustUltrasoundVolumeNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_adjust_ultrasound_volume()) KRC_ABSENT("adjust_ultrasound_volume");
    // Presence is tested rather than the value, so a volume of 0 is published like any other.
    if (!notification.adjust_ultrasound_volume().has_volume()) KRC_ABSENT("volume");
    const int volume = notification.adjust_ultrasound_volume().volume();
    KRC_LOG(2) << "ParseAdjustUltrasoundVolumeNotification: volume = " << volume << " ";
    ParseDone(KRCPtEventAdjustUltrasoundVolume, "KRCPtEventAdjustUltrasoundVolume", KRCRoomMessageTypeNotification,
              volume);
    return true;
}

bool KRCParserRoomSetting::ParseKaloRoomCapabilityNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_kr_capability()) KRC_ABSENT("kr_capability notification");
    if (!notification.kr_capability().has_kr_capability()) KRC_ABSENT("kr_capability");
    KRCRoomCapability capability;
    ParseKaloRoomCapability(notification.kr_capability().kr_capability(), capability);
    ParseDone(KRCPtEventKaloRoomCapability, "KRCPtEventKaloRoomCapability", KRCRoomMessageTypeNotification,
              std::move(capability));
    return true;
}

// The two notSupport members run the other way round from the rest: true means the room lacks the
// ability. The log line prints the whole record after the copy, so with a record that was already
// filled it can show values that did not come from this message.
void KRCParserRoomSetting::ParseKaloRoomCapability(const wire::KaloRoomCapability &in, KRCRoomCapability &out) const {
    if (in.has_os_auto_login()) out.osAutoLogin = in.os_auto_login();
    if (in.has_shutdown_os()) out.shutdownOS = in.shutdown_os();
    if (in.has_restart_os()) out.restartOS = in.restart_os();
    if (in.has_not_support_digital_signage()) out.notSupportDigitalSignage = in.not_support_digital_signage();
    if (in.has_not_support_mic_advanced_option())
        out.notSupportMicAdvancedOption = in.not_support_mic_advanced_option();
    KRC_LOG(2) << "parsing KaloRoomCapability, " << out << " ";
}

bool KRCParserRoomSetting::ParseUltrasoundPlayerCandidateNotification(
    const wire::PTNotificationProto &notification) const {
    // Both lines of this notice are informational: a room without a candidate is not a fault.
    if (!notification.has_ultrasound_player_candidate()) {
        KRC_LOG(2) << "ultrasound_player_candidate is absent ";
        return false;
    }
    const wire::UltrasoundPlayerCandidateNOT &in = notification.ultrasound_player_candidate();
    if (!in.has_device_id()) {
        KRC_LOG(2) << "device_id is absent ";
        return false;
    }
    KRCUltrasoundPlayerCandidate candidate;
    candidate.deviceID = in.device_id();
    // The device id is the one required field. These three are read without a presence check, so
    // the receiver cannot tell an absent one from one sent with its default.
    candidate.value2 = in.flag_2() ? 1 : 0;
    candidate.value3 = in.flag_3() ? 1 : 0;
    candidate.value4 = in.value_4();
    ParseDone(KRCPtEventUltrasoundPlayerCandidate, "KRCPtEventUltrasoundPlayerCandidate",
              KRCRoomMessageTypeNotification, std::move(candidate));
    return true;
}

bool KRCParserRoomSetting::ParseSilenceRingerNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_silence_ringer()) KRC_ABSENT("silence_ringer notification");
    // Left unassigned when enabled is absent, and the event goes out all the same. The receiver
    // thus sees three cases: no value, 0 for disabled and 1 for enabled.
    Pmx::OptionalField<int> silenceRinger;
    if (notification.silence_ringer().has_enabled()) {
        const bool enabled = notification.silence_ringer().enabled();
        silenceRinger = enabled ? 1 : 0;
        KRC_LOG(2) << "parse SilenceRingerNOT, silence ringer is " << (enabled ? "enabled" : "disabled") << " ";
    }
    ParseDone(KRCPtEventSilenceRinger, "KRCPtEventSilenceRinger", KRCRoomMessageTypeNotification, silenceRinger);
    return true;
}

bool KRCParserRoomSetting::ParseWorkspaceManagementNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_workspace_management()) KRC_ABSENT("workspace management");
    if (!notification.workspace_management().has_active_workspace()) KRC_ABSENT("active_workspace");
    // The url is not checked for presence, so an active workspace without one gives an empty
    // domain. The log line below notes the switch but masks the domain; keep the real value out of
    // it.
    Pmx::CStringT<char> domain(notification.workspace_management().active_workspace().url());
    KRC_LOG(2) << "parsing workspace management notifcation, new domain: ***** ";
    ParseDone(KRCPtEventWorkspaceManagement, "KRCPtEventWorkspaceManagement", KRCRoomMessageTypeNotification,
              std::move(domain));
    return true;
}

bool KRCParserRoomSetting::ParseAudioSystemFailureNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_audio_issue()) KRC_ABSENT("audio_issue");
    // An audio_issue without is_dismiss is published as 0. The same event covers a failure and its
    // dismissal, told apart by this value.
    const int dismiss = notification.audio_issue().is_dismiss() ? 1 : 0;
    KRC_LOG(2) << "ParseAudioSystemFailureNotification, dismiss = " << DumpBoolWord(dismiss) << " ";
    ParseDone(KRCPtEventAudioSystemFailure, "KRCPtEventAudioSystemFailure", KRCRoomMessageTypeNotification, dismiss);
    return true;
}

bool KRCParserRoomSetting::ParseSupportHelpButtonNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_support_help_button()) KRC_ABSENT("support_help_button");
    // The flag must be sent here; an absent one would otherwise read as false and be taken for a
    // request to turn the button off.
    if (!notification.support_help_button().has_enable()) KRC_ABSENT("enable");
    const int enable = notification.support_help_button().enable() ? 1 : 0;
    KRC_LOG(2) << "ParseSupportHelpButtonNotification, isEnable = " << DumpBoolWord(enable) << " ";
    ParseDone(KRCPtEventSupportHelpButton, "KRCPtEventSupportHelpButton", KRCRoomMessageTypeNotification, enable);
    return true;
}

bool KRCParserRoomSetting::ParseUpdateRoomPasscodeSuccessNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_update_room_passcode_success()) KRC_ABSENT("update_room_passcode_success");
    // A message without the flag ends here with no event. A flag sent as false is a different
    // case: it is published as 0.
    if (!notification.update_room_passcode_success().has_success()) return false;
    const int success = notification.update_room_passcode_success().success() ? 1 : 0;
    KRC_LOG(2) << "ParseUpdateRoomPasscodeSuccessNotification, success = " << DumpBoolWord(success) << " ";
    ParseDone(KRCPtEventUpdateRoomPasscodeSuccess, "KRCPtEventUpdateRoomPasscodeSuccess",
              KRCRoomMessageTypeNotification, success);
    return true;
}


} // namespace KRC
