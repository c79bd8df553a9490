#include "Request/KRCRequestRoomSetting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCAnnouncedWorkMode.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// Texts reach the wire up to their first NUL byte.
std::string WireText(const Pmx::CStringT<char> &text) {
    const std::string &s = text.str();
    return s.substr(0, s.find('\0'));
}

// The controller's device id from the common service; empty when there is none.
std::string ControllerDeviceID() {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance(); // none: no device id
    if (!manager) return std::string();
    const std::shared_ptr<KRCCommonService> common =
        std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)));
    if (!common) return std::string();
    return WireText(common->GetDeviceID());
}

} // namespace

int32_t KRCRequestRoomSetting::LogTypeMask(int32_t logType) {
    int32_t mask = 0;
    if (logType & 1)
        mask = 0xFFFF;
    else if (logType & 2)
        mask = 0x1FFFF;
    else if (logType & 4)
        mask = 0x2FFFF;
    if (logType & 8) mask += 0x40000;
    return mask;
}

bool KRCRequestRoomSetting::SendKaloRoomsProblemReport(const Text &email, const Text &subject, const Text &body,
                                                       const Text &caseID, int32_t logType,
                                                       const int32_t *sendLogsToMSFT) {
    const std::string msftNote = sendLogsToMSFT ? ", sendLogsToMSFT = " + std::to_string(*sendLogsToMSFT) : "";
    KRC_LOG(2) << "making request - sendKaloRoomsProblemReportTo " << kDumpMask << ", subject = " << kDumpMask
               << ", body size = " << body.str().size() << ", logType = " << logType << msftNote << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_UPLOAD_KALO_LOGS);
    pb::UploadKaloLogsREQ *req = pt->mutable_upload_logs();
    if (!req) return false;
    if (email.empty()) {
        KRC_LOG(3) << "email is nil";
        return false;
    }
    req->set_email(WireText(email));
    if (!subject.empty()) req->set_subject(WireText(subject));
    if (!body.empty()) req->set_body(WireText(body));
    if (!caseID.empty()) req->set_case_id(WireText(caseID));
    if (sendLogsToMSFT) req->set_send_logs_to_msft(*sendLogsToMSFT != 0);
    const int32_t mask = LogTypeMask(logType);
    if (mask != 0) req->set_log_type(mask);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::SetMyVideoHidden(int32_t hidden) {
    KRC_LOG(2) << "making request - setMyVideoHidden = " << DumpBoolWord(hidden) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    pb::PTGenericSettingREQ *req = pt->mutable_pt_settings();
    if (!req) return false;
    req->set_is_my_video_hidden(hidden != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::MuteMyAudioVideoWhenMeetingBegins(int32_t mute) {
    KRC_LOG(2) << "making request - muteMyAudioVideoWhenMeetingBegins = " << DumpBoolWord(mute) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    pb::PTGenericSettingREQ *req = pt->mutable_pt_settings();
    if (!req) return false;
    // Audio and video, as the setting says; whether the room's own video is hidden is a setting of its own.
    req->set_is_my_audio_muted_when_meeting_begins(mute != 0);
    req->set_is_my_video_muted_when_meeting_begins(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::OptimizeVideoSharing(int32_t optimize) {
    KRC_LOG(2) << "making request - optimizeVideoSharing = " << DumpBoolWord(optimize) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    pb::PTGenericSettingREQ *req = pt->mutable_pt_settings();
    if (!req) return false;
    req->set_is_video_sharing_optimized(optimize != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::EnableUltrasoundManually(int32_t enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " utrasound manually ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    pb::PTGenericSettingREQ *req = pt->mutable_pt_settings();
    if (!req) return false;
    req->set_ultrasound_enabled_manually(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::ExpandConfSelfVideo(int32_t expand) {
    KRC_LOG(2) << "making request - " << (expand ? "expand" : "collapse") << " self video ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    pb::PTGenericSettingREQ *req = pt->mutable_pt_settings();
    if (!req) return false;
    req->set_is_conf_self_video_expanded(expand != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::NotifySwitchToTab(KRCTabType tab, int32_t isManually) {
    KRC_LOG(2) << "making request - switchTabTo " << StringFromKRCTabType(tab)
               << ", isManually = " << DumpBoolWord(isManually) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SWITCH_CONTROLLER_TAB);
    pb::SwitchControllerTabREQ *req = pt->mutable_switch_tab();
    if (!req) return false;
    req->set_tab(static_cast<pb::SwitchControllerTabREQ::ControllerUITab>(tab));
    req->set_is_manually(isManually != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::ReportControllerBatteryLevel(float level, int32_t charging, int32_t connectionType) {
    KRC_LOG(2) << "reporting" << (charging ? "" : " not") << " charging and " << level << " battery level to KP ";
    // A level that is no number has no percent to send.
    if (std::isnan(level)) return false;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_CONTROLLER_INFO);
    pb::ControllerInfoREQ *req = pt->mutable_controller_info();
    if (!req) return false;
    // The room reads a percent: a level outside 0 to 1 is sent as the nearest end.
    req->set_battery_level(static_cast<int32_t>(std::clamp(level * 100.0f, 0.0f, 100.0f)));
    req->set_is_charging(charging != 0);
    if (static_cast<uint32_t>(connectionType) <= 2u) req->set_connection_type(connectionType);
    req->set_udid(ControllerDeviceID());
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::ReportPasscodeAttempt(int32_t isWrongPasscode, KRCWorkMode workMode) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_CONTROLLER_INFO);
    pb::ControllerInfoREQ *req = pt->mutable_controller_info();
    if (!req) return false;
    req->set_is_wrong_passcode(isWrongPasscode != 0);
    req->set_udid(ControllerDeviceID());
    if (IsAnnouncedWorkMode(workMode)) req->set_connection_type(workMode);
    KRC_LOG(2) << "making request - controllerInfo connectionType = " << workMode
               << ", isWrongPasscode = " << isWrongPasscode << " ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::SelectRoomProfile(const Text &profileID, const Text &profileName) {
    (void)profileName;
    KRC_LOG(2) << "making request - select room profile, id:" << ::MaskFrontHalfForLog(profileID)
               << ", name:" << kDumpMask << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE);
    pb::UpdateRoomProfileREQ *req = pt->mutable_update_room_profile();
    if (!req) return false;
    pb::RoomProfileInfo *profile = req->mutable_selected_profile();
    if (!profile) return false;
    if (!profileID.empty()) profile->set_profile_id(WireText(profileID));
    if (!profileName.empty()) profile->set_profile_name(WireText(profileName));
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::AdjustScreenResolution(KRCScreenResolutionAdjustmentCommand command) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_KR_SCREEN_RESOLUTION);
    pb::AdjustScreenResolutionREQ *req = pt->mutable_adjust_screen_resolution();
    if (!req) return false;
    const char *word = "";
    if (command == KRCScreenResolutionAdjustmentCommandOptimize) {
        word = "optimize";
        req->set_command(pb::AdjustScreenResolutionREQ::OPTIMIZE_RESOLUTION);
    } else if (command == KRCScreenResolutionAdjustmentCommandRevert) {
        word = "revert";
        req->set_command(pb::AdjustScreenResolutionREQ::REVERT_RESOLUTION);
    }
    KRC_LOG(2) << "making request - " << word << " screen resolution ";
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::RequestChangeWindowsPassword(const Text &oldPassword, const Text &newPassword) {
    KRC_LOG(2) << "making request - RequestChangeWindowsPassword oldPassword = " << TextLengthNote(oldPassword)
               << ", newPassword = " << TextLengthNote(newPassword) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_CHANGE_WINDOWS_PASSWORD);
    pb::ChangeWindowsPasswordREQ *req = pt->mutable_change_windows_password();
    if (!req) return false;
    req->set_old_password(WireText(oldPassword));
    req->set_new_password(WireText(newPassword));
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::ReportMicrophoneAccessStatus(const KRCDeviceCapability &capability) {
    KRC_LOG(2) << "making request - controller microphone access status: "
               << StringFromKRCMicrophoneAccessStatus(
                      static_cast<KRCMicrophoneAccessStatus>(capability.microphoneAccessStatus))
               << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_CONTROLLER_DEVICE_CAPABLITIY);
    pb::ControllerDeviceCapabilityREQ *req = pt->mutable_controller_device_capability();
    if (!req) return false;
    pb::ControllerDeviceCapability *wire = req->mutable_device_capability();
    if (!wire) return false;
    wire->set_ultrasound_capability(capability.ultrasoundCapability != 0);
    wire->set_has_microphone(capability.hasMicrophone != 0);
    wire->set_microphone_access_status(capability.microphoneAccessStatus);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::EnableSilenceRinger(int32_t enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " slience ringer ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SILENCE_RINGER);
    pb::SilenceRingerREQ *req = pt->mutable_silence_ringer();
    if (!req) return false;
    req->set_enable(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::NotifyKRSwitchWorkspace(const Text &workspaceURL) {
    KRC_LOG(3) << "making request - notify kr switch workspace to " << kDumpMask << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_WORKSPACE_MANAGEMENT);
    pb::WorkspaceManagementREQ *req = pt->mutable_workspace_management();
    if (!req) return false;
    req->set_operation_type(pb::WorkspaceManagementREQ::SELECT_WORKSPACE);
    pb::WorkspaceInfo *workspace = req->mutable_selected_workspace();
    if (!workspaceURL.empty()) workspace->set_url(WireText(workspaceURL));
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::AdjustUltrasoundVolume(int32_t volume) {
    KRC_LOG(2) << "making request - adjust ultrasound volume: " << volume << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_ADJUST_ULTRASOUND_VOLUME);
    pb::AdjustUltrasoundVolumeREQ *req = pt->mutable_adjust_ultrasound_volume();
    if (!req) return false;
    req->set_volume(volume);
    return EncodeAndPassMessage(message);
}

bool KRCRequestRoomSetting::NotifyKRVerifyRoomPasscodeSuccess() {
    KRC_LOG(2) << "making request - notify kr verify room passcode success ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_UPDATE_ROOM_PASSCODE_SUCCESS);
    pb::UpdateRoomPasscodeSuccessREQ *req = pt->mutable_update_room_passcode_success();
    if (!req) return false;
    req->set_success(true);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
