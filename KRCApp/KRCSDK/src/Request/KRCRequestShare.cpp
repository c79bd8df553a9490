#include "Request/KRCRequestShare.h"

#include <cstdint>

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

const char *ShareTrueFalse(int flag) { return flag ? "true" : "false"; }

// Enumerated values are sent only inside the range their field accepts; the test is unsigned, so negative values
// fall outside.
bool ShareInRange(int32_t value, uint32_t last) { return static_cast<uint32_t>(value) <= last; }

// Screens a share may be pinned to by number; every other index goes to the first screen.
int32_t PinScreenIndex(int screenIndex) {
    return (screenIndex == 1 || screenIndex == 2 || screenIndex == 100) ? screenIndex : 0;
}

} // namespace

int KRCRequestShare::StopSharing() {
    KRC_LOG(2) << "making request - stopSharing ";
    return StopSharing(0);
}

int KRCRequestShare::StopKRWSharing() {
    KRC_LOG(2) << "making request - stop KRW sharing ";
    return StopSharing(1);
}

int KRCRequestShare::StopSharing(int onKRW) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    if (onKRW) {
        meeting->set_type(MR::MT_KRW_SHARING_ACTION);
        meeting->mutable_krw_sharing_action()->set_issending(false);
    } else {
        meeting->set_type(MR::MT_SHARING_ACTION);
        meeting->mutable_sharing_action()->set_issending(false);
    }
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ShareBlackMagic(int start, int viewLocally) {
    KRC_LOG(2) << "making request - " << (start ? "Start " : "Stop ") << "BlackMagic sharing"
               << (viewLocally ? ", view locally" : "") << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SHARE_BLACKMAGIC);
    pb::ShareBlackMagicRequest *req = meeting->mutable_share_blackmagic();
    req->set_is_start(start != 0);
    req->set_view_locally(viewLocally != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ShowSharingInstruction(int show, KRCSharingInstructionDisplayState state, int switchToMeeting) {
    KRC_LOG(2) << "making request - showSharingInstruction, show = " << ShareTrueFalse(show)
               << ", instructionState = " << StringFromKRCSharingInstructionDisplayState(state).c_str()
               << ", switchToMeeting = " << ShareTrueFalse(switchToMeeting) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_TOGGLE_SHARE_INSTRUCTION);
    pb::ToggleShareInstructionReq *req = meeting->mutable_toggle_share_instruction();
    req->set_is_show_instruction(show != 0);
    req->set_is_laptop_instruction(state == KRCSharingInstructionDisplayState(1));
    req->set_switch_to_normal_meeting(switchToMeeting != 0);
    if (ShareInRange(state, 3))
        req->set_instruction_type(static_cast<pb::ToggleShareInstructionReq::ShareInstructionDisplayState>(state));
    req->set_controller_flag_5(true);
    req->set_controller_flag_6(true);
    req->set_controller_flag_7(true);
    req->set_controller_flag_8(true);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::EnableMultiShare(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " multi share ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SET_SHARE_SETTING);
    meeting->mutable_set_meeting_share_setting()->mutable_meeting_share_setting()->set_is_multi_share(enable != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::SetMeetingShareSetting(KRCMeetingSharePrivilegeType type) {
    KRC_LOG(2) << "making request - set meeting share setting = "
               << StringFromKRCMeetingSharePrivilegeType(type).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SET_SHARE_SETTING);
    pb::MeetingShareSetting *setting = meeting->mutable_set_meeting_share_setting()->mutable_meeting_share_setting();
    if (ShareInRange(type, 3))
        setting->set_meeting_share_setting_type(static_cast<pb::MeetingShareSetting::MeetingShareSettingType>(type));
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::SetMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege privilege) {
    KRC_LOG(2) << "making request - set meeting share view privilege "
               << StringFromKRCMeetingShareViewPrivilege(privilege).c_str() << " in focus mode status ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SET_SHARE_SETTING);
    pb::MeetingShareSetting *setting = meeting->mutable_set_meeting_share_setting()->mutable_meeting_share_setting();
    if (ShareInRange(privilege, 2))
        setting->set_meeting_share_focus_mode(static_cast<pb::MeetingShareSetting::MeetingShareFocusMode>(privilege));
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ShowPinShareInstruction(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " pin share instruction ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_PIN_SHARE_SOURCE_ON_SCREEN);
    pb::PinShareSourceOnScreenREQ *req = meeting->mutable_pin_share_source_on_screen();
    req->set_action(pb::PinShareSourceOnScreenREQ::PIN_SHARE_SOURCE_ACTION_INSTRUCTION);
    req->set_show_instruction(show != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::PinShare(const KRCShareSource &source, int screenIndex, int confirmed) {
    KRC_LOG(2) << "making request - pin share, shareSource = " << source << ", screenIndex = " << screenIndex
               << ", confirmed = " << ShareTrueFalse(confirmed) << " ";
    return PinShare(0, source, screenIndex, confirmed);
}

int KRCRequestShare::PinKRWShare(const KRCShareSource &source, int screenIndex) {
    KRC_LOG(2) << "making request - pin KRW share, shareSource = " << source << ", screenIndex = " << screenIndex
               << " ";
    return PinShare(1, source, screenIndex, 0);
}

int KRCRequestShare::PinShare(int onKRW, const KRCShareSource &source, int screenIndex, int confirmed) {
    auto fill = [&](pb::PinShareSourceOnScreenREQ *req) {
        req->set_action(pb::PinShareSourceOnScreenREQ::PIN_SHARE_SOURCE_ACTION_PIN);
        req->set_user_id(source.userID);
        req->set_source_id(source.sourceID);
        req->set_screen_index(static_cast<pb::MeetingScreen>(PinScreenIndex(screenIndex)));
        req->set_pin_after_double_confirm(confirmed != 0);
        if (ShareInRange(source.fromType, 3)) req->set_conf_inst_type(source.fromType);
        if (ShareInRange(source.shareType, 2)) req->set_share_type(source.shareType);
    };
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    if (onKRW) {
        meeting->set_type(MR::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN);
        fill(meeting->mutable_krw_pin_share_source_on_screen());
    } else {
        meeting->set_type(MR::MT_PIN_SHARE_SOURCE_ON_SCREEN);
        fill(meeting->mutable_pin_share_source_on_screen());
    }
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::MuteShareAudio(const KRCShareSource &source, int mute) {
    KRC_LOG(2) << "making request - muteShareAudio, mute = " << ShareTrueFalse(mute) << ", share source = " << source
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_MUTE_SHARE_AUDIO);
    pb::MuteShareAudioREQ *req = meeting->mutable_mute_share_audio();
    req->set_user_id(source.userID);
    req->set_is_mute(mute != 0);
    if (ShareInRange(source.fromType, 3)) req->set_conf_inst_type(source.fromType);
    if (ShareInRange(source.shareType, 2)) req->set_share_type(source.shareType);
    req->set_source_id(source.sourceID);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::EnableHDMI60FPSShare(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " hdmi 60 fps share ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_HDMI_60_FPS_SHARE);
    meeting->mutable_hdmi_60_fps_share()->set_is_enabled(enable != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::EnableHDMIShareAudioPlayback(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " HDMI share audio playback ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_HDMI_SHARE_AUDIO_PLAYBACK);
    meeting->mutable_hdmi_share_audio_playback()->set_is_enabled(enable != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ShareCamera(int start, Pmx::CStringT<char> deviceId) {
    KRC_LOG(2) << "making request - share camera: isStart = " << start << ", deviceId = " << deviceId.c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SHARE_CAMERA);
    pb::ShareCameraREQ *req = meeting->mutable_share_camera();
    req->set_is_start(start != 0);
    // The text ends at its first NUL, as the room reads it.
    if (!deviceId.empty()) req->set_device_id(deviceId.c_str());
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ShareToBreakoutRooms(int start) {
    KRC_LOG(2) << "making request - " << (start ? "start" : "stop") << " sharing to breakout rooms ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SHARE_TO_BO);
    meeting->mutable_share_to_bo()->set_start_share(start != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::PinIncomingMeetingShare(const KRCShareSource &source, int pin) {
    KRC_LOG(2) << "making request - " << (pin ? "pin" : "unpin") << " incoming meeting share, share source :" << source
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_INCOMMING_MEETING_SHARE);
    pb::InComingMeetingShareREQ *req = meeting->mutable_incoming_meeting_share();
    req->set_user_id(source.userID);
    if (ShareInRange(source.fromType, 3)) req->set_conf_inst_type(source.fromType);
    req->set_is_pin(pin != 0);
    if (ShareInRange(source.shareType, 2)) req->set_share_type(source.shareType);
    req->set_source_id(source.sourceID);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ControlSlide(int userID, int shareSourceID, KRCSlideOperationType operation) {
    KRC_LOG(2) << "making request - slide control with userID:" << userID << ", shareSourceID: " << shareSourceID
               << ", operation type:" << (operation == KRCSlideOperationType(0) ? "left operation" : "right operation")
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_SLIDE_CONTROL);
    pb::SlideControlREQ *req = meeting->mutable_slide_control();
    req->set_user_id(userID);
    if (ShareInRange(operation, 1))
        req->set_operation_type(static_cast<pb::SlideControlREQ::SlideOperationType>(operation));
    req->set_share_source_id(shareSourceID);
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::AllowParticipantsShareDocs(int allow) {
    KRC_LOG(2) << "making request - allow participants share docs, allow = " << ShareTrueFalse(allow) << " ";
    return MakeChangeDocsShareSettingsRequest(&allow, nullptr, nullptr);
}

int KRCRequestShare::ChangeDocsSharePrivilege(KRCDocsSharePrivilegeType type) {
    KRC_LOG(2) << "making request - change docs share privilege, type = " << type << " ";
    return MakeChangeDocsShareSettingsRequest(nullptr, &type, nullptr);
}

int KRCRequestShare::ChangeDocsInitiatePrivilege(KRCDocsInitiatePrivilegeType type) {
    KRC_LOG(2) << "making request - change docs initiate privilege, type = " << type << " ";
    return MakeChangeDocsShareSettingsRequest(nullptr, nullptr, &type);
}

int KRCRequestShare::MakeChangeDocsShareSettingsRequest(int *allow, KRCDocsSharePrivilegeType *sharePrivilege,
                                                        KRCDocsInitiatePrivilegeType *initiatePrivilege) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_DOCS_SHARE_SETTINGS);
    pb::DocsShareSettingsInfo *info = meeting->mutable_docs_share_settings()->mutable_docs_share_settings_info();
    if (allow) info->set_allow_participants_share_docs(*allow != 0);
    if (sharePrivilege) {
        if (*sharePrivilege == KRCDocsSharePrivilegeTypeHostGrab)
            info->set_share_privilege(pb::DocsShareSettingsInfo::HOST_GRAB);
        else if (*sharePrivilege == KRCDocsSharePrivilegeTypeAnyoneGrab)
            info->set_share_privilege(pb::DocsShareSettingsInfo::ANYONE_GRAB);
        else
            KRC_LOG_OBJ(3, this, "MakeChangeDocsShareSettingsRequest")
                << "unknown share privilege, sharePrivilege = " << *sharePrivilege << " ";
    }
    if (initiatePrivilege) {
        switch (*initiatePrivilege) {
        case KRCDocsInitiatePrivilegeTypeHostOnly:
            info->set_initiate_privilege(pb::DocsShareSettingsInfo::HOST_ONLY);
            break;
        case KRCDocsInitiatePrivilegeTypeInternalUsers:
            info->set_initiate_privilege(pb::DocsShareSettingsInfo::INTERNAL_USERS);
            break;
        case KRCDocsInitiatePrivilegeTypeAllParticipants:
            info->set_initiate_privilege(pb::DocsShareSettingsInfo::ALL_PARTICIPANTS);
            break;
        default:
            KRC_LOG_OBJ(3, this, "MakeChangeDocsShareSettingsRequest")
                << "unknown initiate privilege, initiatePrivilege = " << *initiatePrivilege << " ";
            break;
        }
    }
    return EncodeAndPassMessage(message);
}

int KRCRequestShare::ConfirmSwitchToIncomingShare(const KRCShareSource &source, int confirm,
                                                  KRCCurrentShareType currentShareType) {
    KRC_LOG(2) << "making request - switch incoming share, currentShareType : "
               << StringFromKRCCurrentShareType(currentShareType).c_str() << (confirm ? "pin" : "unpin")
               << " incoming share source: " << source << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_INCOMING_SHARE_ALERT);
    pb::IncomingShareAlertREQ *req = meeting->mutable_incoming_share_alert();
    pb::ShareSource *wire = req->mutable_share_source();
    wire->set_user_id(source.userID);
    wire->set_source_id(source.sourceID);
    if (ShareInRange(source.fromType, 3))
        wire->set_conf_inst_type(static_cast<pb::ShareSource::ConfInstType>(source.fromType));
    if (ShareInRange(source.shareType, 2))
        wire->set_share_type(static_cast<pb::ShareSource::ShareType>(source.shareType));
    req->set_is_pin(confirm != 0);
    if (ShareInRange(currentShareType, 5))
        req->set_self_share_type(static_cast<pb::IncomingShareAlertREQ::SelfShareType>(currentShareType));
    return EncodeAndPassMessage(message);
}

} // namespace KRC
