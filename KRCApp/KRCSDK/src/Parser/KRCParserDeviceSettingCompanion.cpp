// Companion-room half of the device-setting parser: the companion rooms' devices (also converted for
// the room's init snapshot), a companion room's common notice and the user's own video settings in
// a meeting.

#include "Parser/KRCRoomMessage.h"
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParserDeviceSetting::ParseCompanionKRDeviceInfo(const wire::CompanionKRDeviceInfos &in,
                                                        KRCCompanionKRDeviceInfo &out) const {
    if (!KRC_REQUIRE(in, companion_kr_id, out.companionKRID,
                     "Parsing CompanionKRDeviceInfo, companion_kr_id is absent!"))
        return false;
    for (const wire::MediaDeviceInfo &item : in.camera_list()) {
        KRCDevice camera;
        ParseMediaDeviceInfo(item, camera);
        out.cameraList.push_back(std::move(camera));
    }
    KRC_LOG(2) << "Parsing CompanionKRDeviceInfos cameras, count = " << out.cameraList.size() << " ";
    if (in.has_main_camera_info()) {
        KRCCameraControlInfo main;
        if (ParseMultiCameraInfo(in.main_camera_info(), main)) out.mainCameraInfo = main;
    }
    if (in.has_can_switch_camera_for_video()) {
        out.canSwitchCameraForVideo = in.can_switch_camera_for_video();
        KRC_LOG(2) << "camera can " << (in.can_switch_camera_for_video() ? "be switched" : "not be switched") << " ";
    }
    for (const wire::MediaDeviceInfo &item : in.switch_camera_list()) {
        KRCDevice device;
        ParseMediaDeviceInfo(item, device);
        if (device.id.empty() && device.name.empty()) {
            KRC_LOG(2) << "ignore switchable camera: device id and name is nil. ";
            continue;
        }
        out.switchableCameras.push_back(std::move(device));
    }
    if (out.switchableCameras.empty()) KRC_LOG(2) << "switchable camera list is empty ";
    if (in.has_com_device_list()) {
        for (const wire::ComDeviceItem &item : in.com_device_list().com_devices()) {
            KRCDevice device;
            if (ParseComDevice(item, device)) out.comDeviceList.push_back(std::move(device));
        }
        KRC_LOG(2) << "com_device_list, count = " << out.comDeviceList.size() << " ";
    }
    for (const wire::MultiCameraInfo &item : in.multi_camera_info()) {
        KRCCameraControlInfo camera;
        if (ParseMultiCameraInfo(item, camera)) out.multiCameraInfo.push_back(std::move(camera));
    }
    KRC_LOG(2) << " multi_camera_info, count = " << out.multiCameraInfo.size() << " ";
    if (in.has_allow_smart_gallery_and_multi_camera_parallel()) {
        out.allowSmartGalleryAndMultiCameraParallel = in.allow_smart_gallery_and_multi_camera_parallel();
        KRC_LOG(2) << (in.allow_smart_gallery_and_multi_camera_parallel() ? "allow" : "not allow")
                   << " smart gallery and multi camera parallel ";
    }
    if (in.has_max_multi_camera_count()) {
        KRC_LOG(2) << "multi camera max count = " << in.max_multi_camera_count() << " ";
        out.maxMultiCameraCount = in.max_multi_camera_count();
    }
    if (!KRC_REQUIRE(in, is_camera_enable, out.isCameraEnable, "is_camera_enable is absent")) return false;
    KRC_LOG(2) << "isCameraEnable = " << (in.is_camera_enable() ? "true" : "false") << " ";
    if (in.has_companion_kr_name()) out.companionKRName = in.companion_kr_name();
    KRC_LOG(2) << "companionKRName = ***** ";
    return true;
}

bool KRCParserDeviceSetting::ParseCompanionKRDeviceUpdateNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_companion_kr_device_info()) {
        KRC_LOG(3) << "companion_kr_device_info is absent! ";
        return false;
    }
    KRCCompanionKRDeviceUpdateNot out;
    for (const wire::CompanionKRDeviceInfos &item :
         notification.companion_kr_device_info().companion_kr_device_infos()) {
        KRCCompanionKRDeviceInfo info;
        if (!ParseCompanionKRDeviceInfo(item, info)) continue;
        KRC_LOG(2) << "Parsing companion_kr_device_info, companionKRDeviceInfo = " << info << " ";
        out.companionKRDeviceInfos.push_back(std::move(info));
    }
    KRC_LOG(2) << "Parse CompanionKRDeviceUpdateNotification done, companionKRDeviceInfo's count = "
               << out.companionKRDeviceInfos.size() << " ";
    ParseDone(KRCPtEventCompanionKRDeviceUpdate, "KRCPtEventCompanionKRDeviceUpdate", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserDeviceSetting::ParseCompanionKRDisconnectInfo(const wire::CompanionKRDisconnectInfo &in,
                                                            KRCCompanionKRDisconnectInfo &out) const {
    if (!in.has_disconnect_reason()) {
        KRC_LOG(3) << "disconnect_reason is absent ";
        return false;
    }
    const int reason = in.disconnect_reason();
    if (reason == 0 || reason == 1)
        out.reason = static_cast<KRCCompanionKRDisconnectReason>(reason);
    else
        KRC_LOG(2) << "unknown reason = " << reason << " ";
    if (in.has_disconnect_message()) out.disconnectMessage = in.disconnect_message();
    return true;
}

bool KRCParserDeviceSetting::ParseCompanionKRCommonNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_companion_kr_common_notify()) {
        KRC_LOG(3) << "companion_kr_common_notify is absent ";
        return false;
    }
    const wire::CompanionKRCommonNOT &in = notification.companion_kr_common_notify();
    KRCCompanionKRCommonNot out;
    out.type = KRCCompanionKRCommonNotifyTypeUnknown;
    if (!in.has_notify_type()) {
        KRC_LOG(3) << "notify_type is absent ";
        return false;
    }
    if (in.notify_type() == 0)
        out.type = KRCCompanionKRCommonNotifyTypeDisconnect;
    else
        KRC_LOG(2) << "unsupport type = " << static_cast<int>(in.notify_type()) << " ";
    if (in.has_disconnect_info()) {
        KRCCompanionKRDisconnectInfo info;
        if (!ParseCompanionKRDisconnectInfo(in.disconnect_info(), info)) return false;
        out.disconnectInfo = info;
    }
    KRC_LOG(2) << "Parse CompanionCommonNot Done, noti : " << out << " ";
    ParseDone(KRCPtEventCompanionKRCommonNotify, "KRCPtEventCompanionKRCommonNotify", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserDeviceSetting::ParseMeetingVideoSettingsNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_meeting_video_settings()) {
        KRC_LOG(3) << "meeting_video_settings is absent ";
        return false;
    }
    const wire::MeetingVideoSettingsNOT &in = notification.meeting_video_settings();
    if (!in.has_my_video_settings()) {
        KRC_LOG(3) << "my_video_settings is absent ";
        return false;
    }
    if (!in.has_event_id()) {
        KRC_LOG(3) << "event_id is absent ";
        return false;
    }
    KRCMeetingVideoSettingsNot out;
    // Settings that lack a required field stay all zero (the converter writes nothing then); the notice
    // still names its meeting.
    (void)ParseMyVideoSettings(in.my_video_settings(), out.myVideoSettings);
    out.eventID = in.event_id();
    KRC_LOG(2) << "Parse MeetingVideoSettingsNotification Done, noti = { myVideoSettings = {" << out.myVideoSettings
               << "}, eventID = " << out.eventID << "} ";
    ParseDone(KRCPtEventMeetingVideoSettings, "KRCPtEventMeetingVideoSettings", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

} // namespace KRC
