#include "Request/KRCNotifyCompanion.h"

#include <cstring>
#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCPBStreamConverter.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionNoticeRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// Texts go to the room up to their first NUL byte.
std::string Text(const Pmx::CStringT<char> &text) { return std::string(text.c_str()); }

} // namespace

bool KRCNotifyCompanion::NotifyKRWSharingStatus(const KRCKRWSharingStatus &status) {
    KRC_LOG(2) << "making notification - KRWSharingStatus: " << status << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingNotificationProto *notification = MakeMeetingNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::MeetingRequestProto::MT_KRW_SHARING_ACTION);
    pb::KRWSharingStatus *wire = notification->mutable_krw_sharing_status()->mutable_sharing_status();
    wire->set_is_sharing(status.isSharing != 0);
    wire->set_can_share_to_bo(status.canShareToBO != 0);
    wire->set_is_sharing_to_bo(status.isSharingToBO != 0);
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyKRWUserChange(const KRCOnKRWUserChangeNot &change) {
    KRC_LOG(2) << "making notification - KRWUserChange: " << change << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingNotificationProto *notification = MakeMeetingNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE);
    pb::OnKRWUserChangeNOT *wire = notification->mutable_on_krw_user_change();
    wire->set_userid(change.userId);
    if (static_cast<uint32_t>(change.type) <= 1u)
        wire->set_type(static_cast<pb::OnKRWUserChangeNOT::KRWUserChangeType>(change.type));
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::SetKRWPinStatusOfScreen(const KRCPinStatusOfScreen &in, pb::MeetingScreenStatusForPin *out) {
    if (!out) return false;
    if (in.screenIndex >= 1 && in.screenIndex <= 3)
        out->set_screen_index(static_cast<pb::MeetingScreen>(in.screenIndex - 1));
    out->set_can_be_pinned(in.canBePinned != 0);
    for (uint32_t id : in.pinnedUserIDs)
        out->add_pinned_user_ids(static_cast<int32_t>(id));
    out->set_screen_layout(static_cast<pb::ScreenLayout>(in.screenLayout));
    out->set_pinned_share_user_id(in.pinnedShareUserID);
    out->set_pinned_share_source_id(in.pinnedShareSourceID);
    out->set_share_source_type(static_cast<pb::MeetingScreenStatusForPin::ShareSourceType>(in.shareSourceType));
    out->set_can_pin_share(in.canPinShare != 0);
    out->set_can_not_pin_share_reason(static_cast<int32_t>(in.canNotPinShareReason));
    out->set_is_thumbnail_screen(in.isThumbnailScreen != 0);
    if (static_cast<uint32_t>(in.pinnedShareType) <= 2u)
        out->set_share_type(static_cast<pb::ShareSource::ShareType>(in.pinnedShareType));
    for (uint32_t type : in.shareTypes)
        out->add_share_types(type == 2 ? pb::ShareSource::ShareType(2)
                                       : (type == 1 ? pb::ShareSource::ShareType(1) : pb::ShareSource::ShareType(0)));
    return true;
}

bool KRCNotifyCompanion::NotifyKRWScreenStatueForPin(const KRCMTUpdateScreenStatueForPinNot &status) {
    KRC_LOG(2) << "making notification - MTUpdateScreenStatueForPin: " << status << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingNotificationProto *notification = MakeMeetingNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN);
    pb::MeetingScreenStatusForPinNOT *wire = notification->mutable_krw_meeting_screen_status_for_pin();
    for (const KRCPinStatusOfScreen &screen : status.pinStatusList) {
        if (!SetKRWPinStatusOfScreen(screen, wire->add_pin_status_list()))
            KRC_LOG(3) << "Fail to set KRWPinStatusOfScreen";
    }
    if (status.warningType.has_value()) wire->set_warning_type(static_cast<int32_t>(status.warningType.Get()));
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyKRWOwnerChange(const KRCKRWOwnerChangeNot &change) {
    KRC_LOG(2) << "making notification - KRWChangeWhiteboardOwnerNOT:" << change << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingNotificationProto *notification = MakeMeetingNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::MeetingRequestProto::MT_KRW_CHANGE_WHITEBOARD_OWNER);
    pb::KRWChangeWhiteboardOwnerNOT *wire = notification->mutable_krw_change_whiteboard_owner();
    if (!SetKMCClaimAssetsOwnershipNOT(change.kmcChangeWhiteboardOwnerNot,
                                       wire->mutable_kmc_claim_assets_ownership())) {
        KRC_LOG(3) << "Fail to set kmc_claim_assets_ownership";
        return false;
    }
    if (change.kmcUserId.empty()) {
        KRC_LOG(3) << "kmc_user_id is absent";
        return false;
    }
    wire->set_kmc_user_id(Text(change.kmcUserId));
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::SetMediaDeviceInfo(const KRCDevice &in, pb::MediaDeviceInfo *out) {
    if (!out) return false;
    if (!in.id.empty()) out->set_device_id(Text(in.id));
    if (!in.name.empty()) out->set_device_name(Text(in.name));
    if (in.alias.has_value()) out->set_device_alias_name(Text(in.alias.Get()));
    if (in.displayName.has_value()) out->set_device_display_name(Text(in.displayName.Get()));
    out->set_selected(in.selected != 0);
    out->set_manually_selected(in.manuallySelected.Get() != 0);
    out->set_supports_speaker_switching(in.supportsSpeakerSwitching != 0);
    out->set_selected_multi_device(in.selectedMultiDevice != 0);
    out->set_manually_selected_multi_device(in.manuallySelectedMultiDevice != 0);
    return true;
}

bool KRCNotifyCompanion::SetCameraPresetInfo(const KRCCameraPresetInfo &in, pb::CameraPresetUpdateInfo *out) {
    if (!out) return false;
    out->set_supported_preset_count(in.supportedPresetCount);
    if (in.defaultIndex.has_value()) out->set_default_index(in.defaultIndex.Get());
    for (const auto &[index, name] : in.namedPresets) { // the map walks in ascending index order
        pb::CameraPresetContentItem *item = out->add_named_presets();
        item->set_index(index);
        item->set_name(Text(name));
    }
    return true;
}

bool KRCNotifyCompanion::SetMultiCameraInfo(const KRCCameraControlInfo &in, pb::MultiCameraInfo *out) {
    if (!out) return false;
    out->set_device_id(Text(in.deviceID));
    out->set_can_control_camera(in.canCurrentCameraBeControlled != 0);
    out->set_is_self_video_mirrored(in.ownVideoMirrored != 0);
    if (in.cameraPresetInfo.has_value() &&
        !SetCameraPresetInfo(in.cameraPresetInfo.Get(), out->mutable_camera_preset())) {
        KRC_LOG(3) << "failed to set camera_preset";
        return false;
    }
    if (in.panTiltSpeedPercentage.has_value()) out->set_pan_tilt_speed_percentage(in.panTiltSpeedPercentage.Get());
    out->set_smart_camera_capability(static_cast<uint32_t>(in.smartCameraCapability));
    pb::SmartCameraMode *mode = out->mutable_smart_camera_mode();
    mode->set_mode(static_cast<uint32_t>(in.smartCameraMode.mode));
    mode->set_is_enable(in.smartCameraMode.isEnable != 0);
    return true;
}

bool KRCNotifyCompanion::SetCompanionKRDeviceInfo(const KRCCompanionKRDeviceInfo &in, pb::CompanionKRDeviceInfos *out) {
    if (!out) return false;
    out->set_companion_kr_id(Text(in.companionKRID));
    for (const KRCDevice &camera : in.cameraList) {
        if (!SetMediaDeviceInfo(camera, out->add_camera_list())) KRC_LOG(3) << "failed to set camera";
    }
    if (in.mainCameraInfo.has_value() &&
        !SetMultiCameraInfo(in.mainCameraInfo.Get(), out->mutable_main_camera_info())) {
        KRC_LOG(3) << "failed to set main_camera_info";
        return false;
    }
    out->set_can_switch_camera_for_video(in.canSwitchCameraForVideo != 0);
    for (const KRCDevice &camera : in.switchableCameras) {
        if (!SetMediaDeviceInfo(camera, out->add_switch_camera_list()))
            KRC_LOG(3) << "failed to set switch_camera_list";
    }
    out->set_allow_smart_gallery_and_multi_camera_parallel(in.allowSmartGalleryAndMultiCameraParallel != 0);
    out->set_is_camera_enable(in.isCameraEnable != 0);
    out->set_companion_flag_12(false); // the record keeps no such flag: sent as not set
    out->set_companion_kr_name(Text(in.companionKRName));
    return true;
}

bool KRCNotifyCompanion::NotifyCompanionKRDeviceUpdate(const std::vector<KRCCompanionKRDeviceInfo> &infos,
                                                       int isReportWeb) {
    {
        std::ostringstream dump;
        for (const KRCCompanionKRDeviceInfo &info : infos)
            dump << info << "\n";
        KRC_LOG(2) << "making notification - CompanionKRDeviceUpdateNOT, companionKRInfos = : " << dump.str()
                   << ", isReportWeb = " << (isReportWeb ? "true" : "false") << " ";
    }
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO);
    pb::CompanionKRDeviceUpdateNOT *wire = notification->mutable_companion_kr_device_info();
    for (const KRCCompanionKRDeviceInfo &info : infos) {
        if (!SetCompanionKRDeviceInfo(info, wire->add_companion_kr_device_infos()))
            KRC_LOG(3) << "failed to set companionKRInfo, companionKRID = "
                       << "*****";
    }
    wire->set_is_report_web(isReportWeb != 0);
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::SetKMCInfo(const KRCKMCInfo &in, pb::KMCInfo *out) {
    if (!out) return false;
    out->set_user_jid(Text(in.userJID));
    out->set_udid(Text(in.UUID));
    pb::ControllerDeviceInfo *device = out->mutable_controller_device_info();
    if (!device) return false;
    device->set_platform(Text(in.controllerDeviceInfo.platform));
    device->set_os_version(Text(in.controllerDeviceInfo.OSVersion));
    device->set_model(Text(in.controllerDeviceInfo.model));
    device->set_ipaddress(Text(in.controllerDeviceInfo.ipAddress));
    return true;
}

bool KRCNotifyCompanion::NotifyKRWAskKMCChangeWhiteBoardOwner(const KRCKRWAskKMCToChangeWhiteboardOwnerNot &ask) {
    KRC_LOG(2) << "making notification - KRWAskKMCChangeWhiteBoardOwner : " << ask << " ";
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_ASK_KMC_TO_CHANGE_WHITEBOARD_OWNER);
    pb::KRWAskKMCToChangeWhiteboardOwnerNOT *wire = notification->mutable_krw_ask_kmc_to_change_wb_owner();
    pb::AskKMCClaimAssetsOwnershipNOT *claim = wire->mutable_ask_kmc_claim_assets_ownership();
    claim->set_doc_id(Text(ask.askKMCToChangeWhiteboardOwner.docID));
    const auto action = static_cast<uint32_t>(ask.askKMCToChangeWhiteboardOwner.action);
    if (action <= 1u) claim->set_action(static_cast<pb::AskKMCClaimAssetsOwnershipNOT::Action>(action));
    if (!SetKMCInfo(ask.KMCInfo, wire->mutable_kmc_info())) {
        KRC_LOG(3) << "failed to set KMCInfo";
        return false;
    }
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyKRWChangeWhiteBoardOwner(const KRCKRWChangeWhiteboardOwnerToKMCNot &change) {
    KRC_LOG(2) << "making notification - KRWChangeWhiteBoardOwner : " << change << " ";
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_KMC_CHANGE_WHITEBOARD_OWNER);
    pb::KRWChangeWhiteboardOwnerToKMCNOT *wire = notification->mutable_krw_change_whiteboard_owner();
    if (!SetKMCClaimAssetsOwnershipNOT(change.krwChangeWhiteboardOwner, wire->mutable_kmc_claim_assets_ownership())) {
        KRC_LOG(3) << "failed to set krwChangeWhiteboardOwner";
        return false;
    }
    if (!SetKMCInfo(change.KMCInfo, wire->mutable_kmc_info())) {
        KRC_LOG(3) << "failed to set KMCInfo";
        return false;
    }
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyCloudWhiteboardStatus(const KRCCloudWhiteboardNot &status) {
    KRC_LOG(2) << "making notification - CloudWhiteboardStatus : " << status.status << " ";
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_CLOUD_WHITEBOARD);
    pb::CloudWhiteboardStatus *wire = notification->mutable_cloud_whiteboard()->mutable_status();
    wire->set_is_whiteboard_open(status.status.isWhiteboardOpen != 0);
    wire->set_should_prompt_status(status.status.shouldPromptStatus != 0);
    wire->set_doc_id(Text(status.status.docID));
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyKRWOpenKMCCloudWhiteboard(const KRCOpenKMCCloudWhiteboardInfo &info) {
    KRC_LOG(2) << "making notification - krwOpenKMCCloudWhiteboard : " << info << " ";
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_KRW_OPEN_KMC_CLOUD_WHITEBOARD);
    pb::OpenKMCCloudWhiteboardInfo *wire = notification->mutable_krw_open_kmc_cloud_whiteboard();
    if (static_cast<uint32_t>(info.action) <= 1u)
        wire->set_action(static_cast<pb::OpenKMCCloudWhiteboardInfo::Action>(info.action));
    wire->set_auth_code(Text(info.authCode));
    wire->set_doc_id(Text(info.docID));
    wire->set_doc_name(Text(info.docName));
    wire->set_room_user_id(Text(info.roomUserID));
    wire->set_kmc_user_id(Text(info.kmcUserID));
    wire->set_kmc_user_name(Text(info.kmcUserName));
    wire->set_open_url(Text(info.openUrl));
    return EncodeAndPassMessage(message);
}

bool KRCNotifyCompanion::NotifyWhiteboardSynchronization(const KRCWhiteboardSynchronizationNot &sync) {
    KRC_LOG(2) << "making notification - Whiteboard synchronization : "
               << "synchronizationInfo: " << sync.synchronizationInfo << " ";
    pb::KaloPresenceMessage message;
    pb::PTNotificationProto *notification = MakePtNotifyFromMessage(message);
    if (!notification) return false;
    notification->set_type(pb::PTRequestProto::PT_WHITEBOARD_SYNCHRONIZATION);
    pb::WhiteboardSynchronizationInfo *wire =
        notification->mutable_whiteboard_synchronization()->mutable_synchronization_info();
    const auto type = static_cast<uint32_t>(sync.synchronizationInfo.type);
    if (type <= 2u) wire->set_type(static_cast<pb::WhiteboardSynchronizationInfo::SynchronizationType>(type));
    wire->set_doc_id(Text(sync.synchronizationInfo.docID));
    wire->set_auth_code(Text(sync.synchronizationInfo.authCode));
    wire->set_doc_url(Text(sync.synchronizationInfo.docURL));
    return EncodeAndPassMessage(message);
}

int KRCNotifyCompanion::SendProtoToKR(const Pmx::CStringT<char> &bytes) {
    KRC_LOG(2) << "ckr send proto, size = " << bytes.length() << " ";
    pb::KaloPresenceMessage message;
    if (!KRCPBStreamConverter::ProtoFromByteStream(&message, bytes.str().data(),
                                                   static_cast<unsigned int>(bytes.length()))) {
        KRC_LOG(3) << "ckr send proto, bytes do not decode";
        return 0;
    }
    return EncodeAndPassMessage(message);
}

} // namespace KRC
