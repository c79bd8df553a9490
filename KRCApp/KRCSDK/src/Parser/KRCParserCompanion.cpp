#include "Parser/KRCParserCompanion.h"
#include "Parser/KRCRoomMessage.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

bool KRCParserCompanion::ParseAskToShowDialogOnKRWNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_ask_to_show_dialog_on_krw()) {
        KRC_LOG(3) << "ask_to_show_dialog_on_krw is absent ";
        return false;
    }
    const auto &in = notification.ask_to_show_dialog_on_krw();
    if (!in.has_dialog_action_type()) {
        KRC_LOG(3) << "dialog_action_type is absent ";
        return false;
    }
    KRCAskToShowDialogOnKRWNot out;
    out.dialogActionType = KRCDialogActionTypeUnknown;
    if (in.dialog_action_type() == 0)
        out.dialogActionType = KRCDialogActionTypeCheckIn;
    else
        KRC_LOG(3) << "unknown dialog_action_type = " << static_cast<int>(in.dialog_action_type()) << " ";
    if (in.has_dialog_title()) out.dialogTitle = in.dialog_title();
    if (in.has_dialog_sub_title()) out.dialogSubTitle = in.dialog_sub_title();
    if (in.has_dialog_duration()) out.dialogDuration = in.dialog_duration();
    if (in.has_show()) out.show = in.show() ? 1 : 0;
    if (in.has_meeting_list_item()) ParsePTMeetingItem(in.meeting_list_item(), out.meetingListItem);
    KRC_LOG(2) << "Parse AskToShowDialogOnKRW Done, AskToShowDialogOnKRWNot = " << out << " ";
    ParseDone(KRCPtEventAskToShowDialogOnKRW, "KRCPtEventAskToShowDialogOnKRW", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseCompanionKRPromptNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_companion_kr_prompt()) {
        KRC_LOG(3) << "companion_kr_prompt is absent! ";
        return false;
    }
    const auto &in = notification.companion_kr_prompt();
    if (!in.has_notify_type()) {
        KRC_LOG(3) << "notify_type is absent! ";
        return false;
    }
    KRCCompanionKRPromptNot out;
    const int type = in.notify_type();
    if (type == 0 || type == 1) {
        out.notifyType = type;
    } else {
        KRC_LOG(3) << "unknown notifyType = " << type << " ";
        out.notifyType = 0;
    }
    KRC_LOG(2) << "Parse CompanionKRPrompt Done, notifyType = " << StringFromCompanionKRPromptNotifyType(type).c_str()
               << " ";
    ParseDone(KRCPtEventCompanionKRPrompt, "KRCPtEventCompanionKRPrompt", KRCRoomMessageTypeNotification, out);
    return true;
}

bool KRCParserCompanion::ParseSharingKeyUpdateNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sharing_key()) {
        KRC_LOG(3) << "sharing_key is absent! ";
        return false;
    }
    KRCSharingKeyUpdateNot out;
    out.sharingKey = notification.sharing_key().sharing_key();
    KRC_LOG(2) << "Parse SharingKeyUpdate Done ";
    ParseDone(KRCPtEventSharingKeyUpdate, "KRCPtEventSharingKeyUpdate", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserCompanion::ParseControllerDeviceInfo(const wire::ControllerDeviceInfo &in,
                                                   KRCControllerDeviceInfo &out) const {
    if (!KRC_REQUIRE(in, platform, out.platform, "platform is absent")) return false;
    if (!KRC_REQUIRE(in, os_version, out.OSVersion, "os_version is absent")) return false;
    if (!KRC_REQUIRE(in, model, out.model, "model is absent")) return false;
    if (!KRC_REQUIRE(in, ipaddress, out.ipAddress, "ipaddress is absent")) return false;
    if (in.has_companion_device_info()) out.companionDeviceInfo = ParseCompanionDeviceInfo(in.companion_device_info());
    return true;
}

bool KRCParserCompanion::ParseKMCInfo(const wire::KMCInfo &in, KRCKMCInfo &out) const {
    if (!KRC_REQUIRE(in, user_jid, out.userJID, "user_jid is absent")) return false;
    if (!in.has_controller_device_info()) {
        KRC_LOG(3) << "controller_device_info is absent ";
        return false;
    }
    KRCControllerDeviceInfo device;
    if (!ParseControllerDeviceInfo(in.controller_device_info(), device)) {
        KRC_LOG(3) << "fail to parse controller_device_info ";
        return false;
    }
    out.controllerDeviceInfo = device;
    if (!KRC_REQUIRE(in, udid, out.UUID, "udid is absent")) return false;
    if (in.has_socket_id()) out.socketID = in.socket_id();
    if (in.has_kmc_feature_list()) out.kmcFeatureListInfo = ParseKMCFeatureListInfo(in.kmc_feature_list());
    return true;
}

bool KRCParserCompanion::ParseKMCConnectionsUpdateNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_kmc_connection()) {
        KRC_LOG(3) << "kmc_connection is absent! ";
        return false;
    }
    KRCKMCConnectionsUpdateNot out;
    for (const auto &item : notification.kmc_connection().kmc_infos()) {
        KRCKMCInfo info;
        if (!ParseKMCInfo(item, info)) continue;
        KRC_LOG(2) << "parsing kmc_info, KMCInfo = " << info << " ";
        out.kmcInfos.push_back(std::move(info));
    }
    KRC_LOG(2) << "Parse KMCConnectionsUpdate Done, KMCInfos's count = : " << out.kmcInfos.size() << " ";
    ParseDone(KRCPtEventKMCConnectionsUpdate, "KRCPtEventKMCConnectionsUpdate", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseOpenKMCCloudWhiteBoardNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_open_kmc_cloud_whiteboard()) {
        KRC_LOG(3) << "open_kmc_cloud_whiteboard is absent! ";
        return false;
    }
    const auto &in = notification.open_kmc_cloud_whiteboard();
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent! ";
        return false;
    }
    KRCOpenKMCCloudWhiteboardInfo out;
    out.action = KRCOpenKMCCloudWhiteboardActionUnknown;
    if (in.action() == 0 || in.action() == 1)
        out.action = static_cast<KRCOpenKMCCloudWhiteboardAction>(in.action());
    else
        KRC_LOG(3) << "unknown action = " << static_cast<int>(in.action()) << " ";
    struct Text {
        bool present;
        const std::string &value;
        Pmx::CStringT<char> &target;
        const char *missing;
    };
    const Text texts[] = {
        {in.has_auth_code(), in.auth_code(), out.authCode, "auth_code is absent!"},
        {in.has_doc_id(), in.doc_id(), out.docID, "doc_id is absent!"},
        {in.has_doc_name(), in.doc_name(), out.docName, "doc_name is absent!"},
        {in.has_room_user_id(), in.room_user_id(), out.roomUserID, "room_user_id is absent!"},
        {in.has_kmc_user_id(), in.kmc_user_id(), out.kmcUserID, "kmc_user_id is absent!"},
        {in.has_kmc_user_name(), in.kmc_user_name(), out.kmcUserName, "kmc_user_name is absent!"},
        {in.has_open_url(), in.open_url(), out.openUrl, "open_url is absent!"},
    };
    for (const Text &text : texts) {
        if (!text.present) {
            KRC_LOG(3) << text.missing << " ";
            return false;
        }
        text.target = text.value;
    }
    KRC_LOG(2) << out << " ";
    ParseDone(KRCPtEventOpenKMCCloudWhiteBoard, "KRCPtEventOpenKMCCloudWhiteBoard", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseDigitalSignageStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_digital_signage_status()) {
        KRC_LOG(3) << "digital_signage_status is absent ";
        return false;
    }
    const auto &in = notification.digital_signage_status();
    if (!in.has_is_playing_digital_signage()) {
        KRC_LOG(3) << "is_playing_digital_signage is absent ";
        return false;
    }
    const int32_t playing = in.is_playing_digital_signage() ? 1 : 0;
    KRC_LOG(2) << "Parse DigitalSignageStatus Done, isPlayingDigitalSignage = " << DumpBoolWord(playing) << " ";
    ParseDone(KRCPtEventDigitalSignageStatus, "KRCPtEventDigitalSignageStatus", KRCRoomMessageTypeNotification,
              playing);
    return true;
}

bool KRCParserCompanion::ParseWhiteboardSynchronizationNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_whiteboard_synchronization()) {
        KRC_LOG(3) << "whiteboard_synchronization is absent ";
        return false;
    }
    const auto &in = notification.whiteboard_synchronization();
    if (!in.has_synchronization_info()) {
        KRC_LOG(3) << "synchronization_info is absent ";
        return false;
    }
    KRCWhiteboardSynchronizationNot out;
    out.synchronizationInfo = ParseWhiteboardSynchronizationInfo(in.synchronization_info());
    KRC_LOG(2) << "parse WhiteboardSynchronizationNot Done, WhiteboardSynchronizationNot = "
               << "synchronizationInfo: " << out.synchronizationInfo << " ";
    ParseDone(KRCPtEventWhiteboardSynchronization, "KRCPtEventWhiteboardSynchronization",
              KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserCompanion::ParseCompanionKRConsentNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_companion_kr_consent()) {
        KRC_LOG(3) << "companion_kr_consent is absent! ";
        return false;
    }
    const auto &in = notification.companion_kr_consent();
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent! ";
        return false;
    }
    // The wire numbers its consents in another order than the core does.
    static const KRCCompanionKRConsentType kFromWire[] = {
        KRCCompanionKRConsentTypeRecordAttendee, KRCCompanionKRConsentTypeArchiving,
        KRCCompanionKRConsentTypeLiveStreaming,  KRCCompanionKRConsentTypeMeetingSummary,
        KRCCompanionKRConsentTypeMeetingQuery,   KRCCompanionKRConsentTypeVeritorPlus,
    };
    KRCCompanionKRConsentNot out;
    const int type = in.type();
    if (static_cast<unsigned>(type) < std::size(kFromWire)) {
        out.consentType = kFromWire[type];
    } else {
        KRC_LOG(3) << "unknown type = " << type << " ";
        out.consentType = KRCCompanionKRConsentTypeUnknown;
    }
    if (!KRC_REQUIRE(in, is_agreed, out.isAgreed, "is_agreed is absent!")) return false;
    KRC_LOG(2) << "Parse CompanionKRConsent Done, type = " << StringFromCompanionKRConsentType(type).c_str()
               << ", isAgreed = " << DumpBoolWord(out.isAgreed) << " ";
    ParseDone(KRCMeetingEventCompanionKRConsent, "KRCMeetingEventCompanionKRConsent", KRCRoomMessageTypeNotification,
              out);
    return true;
}

bool KRCParserCompanion::ParseKMCChangeWBOwnerReq(const wire::PTRequestProto &request) const {
    if (!request.has_kmc_claim_assets_ownership()) {
        KRC_LOG(3) << "kmc_claim_assets_ownership is absent ";
        return false;
    }
    const auto &in = request.kmc_claim_assets_ownership();
    KRCKMCChangeWhiteboardOwnerReq out;
    out.action = KRCKMCChangeWhiteboardOwnerActionUnknown;
    if (!KRC_REQUIRE(in, doc_id, out.docID, "doc_id is absent")) return false;
    if (!in.has_setting_type()) {
        KRC_LOG(3) << "setting_type is absent ";
        return false;
    }
    if (static_cast<unsigned>(in.setting_type()) <= 2u)
        out.action = static_cast<KRCKMCChangeWhiteboardOwnerAction>(in.setting_type());
    else
        KRC_LOG(3) << "unknown action = " << static_cast<int>(in.setting_type()) << " ";
    if (!in.has_owner()) {
        KRC_LOG(3) << "owner is absent ";
        return false;
    }
    if (!ParseWhiteboardOwner(in.owner(), out.owner)) {
        KRC_LOG(3) << "fail to parse owner ";
        return false;
    }
    if (!KRC_REQUIRE(in, auth_code, out.authCode, "auth_code is absent")) return false;
    KRC_LOG(2) << "parse KMCChangeWBOwnerReq Done, KMCChangeWhiteboardOwnerReq = " << out << " ";
    ParseDone(KRCPtEventKMCChangeWhiteboardOwner, "KRCPtEventKMCChangeWhiteboardOwner", KRCRoomMessageTypeRequest,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseSwitchMultiCameraReq(const wire::MeetingRequestProto &request) const {
    if (!request.has_switch_multi_camera()) {
        KRC_LOG(3) << "switch_multi_camera is absent ";
        return false;
    }
    const auto &in = request.switch_multi_camera();
    if (!in.has_companion_kr_id()) {
        KRC_LOG(3) << "companion_kr_id is absent ";
        return false;
    }
    if (!in.has_control_type()) {
        KRC_LOG(3) << "control_type is absent ";
        return false;
    }
    KRCSwitchMultiCameraReq out;
    out.companionKRID = in.companion_kr_id();
    out.controlType = -1;
    if (in.control_type() == 0 || in.control_type() == 1)
        out.controlType = in.control_type();
    else
        KRC_LOG(3) << "Unknown controlType: " << static_cast<int>(in.control_type()) << " ";
    out.deviceID = in.has_device_id() ? in.device_id() : std::string();
    KRC_LOG(2) << "parse SwitchMultiCameraReq Done, SwitchMultiCameraReq = " << out << " ";
    ParseDone(KRCMeetingEventSwitchMultiCamera, "KRCMeetingEventSwitchMultiCamera", KRCRoomMessageTypeRequest,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseCompanionKRCameraEnableReq(const wire::PTRequestProto &request) const {
    if (!request.has_companion_kr_enable_camera()) {
        KRC_LOG(3) << "companion_kr_enable_camera is absent ";
        return false;
    }
    const auto &in = request.companion_kr_enable_camera();
    if (!in.has_companion_kr_id()) {
        KRC_LOG(3) << "companion_kr_id is absent ";
        return false;
    }
    // The request record keeps no companion room id: the room's own id is required, then dropped.
    KRCCompanionKREnableCameraReq out;
    if (!in.has_setting_type()) {
        KRC_LOG(3) << "setting_type is absent ";
        return false;
    }
    out.settingType = in.setting_type() == 0 ? 1 : 0;
    if (!KRC_REQUIRE(in, is_manually_set, out.isManuallySet, "is_manually_set is absent")) return false;
    KRC_LOG(2) << "parse CompanionKRCameraEnableReq Done, CompanionKRCameraEnableReq = " << out << " ";
    ParseDone(KRCPtEventCompanionKRCameraEnable, "KRCPtEventCompanionKRCameraEnable", KRCRoomMessageTypeRequest,
              std::move(out));
    return true;
}

bool KRCParserCompanion::ParseOperatePairedDeviceReq(const wire::PTRequestProto &request) const {
    if (!request.has_phone_krc()) {
        KRC_LOG(3) << "phone_krc is absent ";
        return false;
    }
    const auto &in = request.phone_krc();
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent ";
        return false;
    }
    KRCOperatePairedDeviceReq out;
    out.action = -1;
    if (in.action() == 0)
        out.action = 0;
    else
        KRC_LOG(3) << "Unknown action: " << static_cast<int>(in.action()) << " ";
    if (!KRC_REQUIRE(in, socket_id, out.socketID, "socket_id is absent")) return false;
    if (!KRC_REQUIRE(in, user_jid, out.deviceID, "user_jid is absent")) return false;
    KRC_LOG(2) << "parse PhoneKRCREQ Done, req = " << out << " ";
    ParseDone(KRCPtEventOperatePairedDevice, "KRCPtEventOperatePairedDevice", KRCRoomMessageTypeRequest,
              std::move(out));
    return true;
}

} // namespace KRC
