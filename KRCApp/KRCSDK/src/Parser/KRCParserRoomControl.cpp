#include "Parser/KRCParserRoomControl.h"
#include "Util/KRCRecordDump.h"

#include <cstdio>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {


} // namespace

int32_t KRCParserRoomControl::ControlSystemErrorCode(int32_t wire, Pmx::CStringT<char> &text) {
    static const char *const kTexts[] = {
        "success",        "profile is empty",           "json file syntax error", "json file configuration error",
        "ip error",       "public ip forbid",           "device id error",        "method id error",
        "param id error", "serial port settings error", "undefined device"};
    if (wire >= 0 && wire <= 10) {
        text = kTexts[wire];
        return wire;
    }
    if (wire == -1) {
        text = "unknown";
        return -1;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "unknownErrorCode(%d)", wire);
    text = buffer;
    return -1;
}

bool KRCParserRoomControl::ParseKRCSDeviceListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_krcs_device_list()) {
        KRC_LOG(3) << "krcs_device_list notification is absent ";
        return false;
    }
    KRCControlSystemDeviceNot out;
    const auto &in = notification.krcs_device_list();
    if (in.has_device_list())
        ParseKRCSDeviceList(in.device_list(), out);
    else
        KRC_LOG(2) << "control system device list is none ";
    // A notice without a usable list still goes out: its defaults reset the room's list.
    ParseDone(KRCPtEventControlSystemDeviceList, "KRCPtEventControlSystemDeviceList", 3, std::move(out));
    return true;
}

bool KRCParserRoomControl::ParseKRCSDeviceList(const pb::KRCSDeviceList &in, KRCControlSystemDeviceNot &out) const {
    if (!in.has_action_type()) {
        KRC_LOG(3) << "control system device list is none ";
        return false;
    }
    if (!in.has_error_code()) {
        KRC_LOG(3) << "error_code is absent ";
        return false;
    }
    const int wireAction = static_cast<int>(in.action_type());
    const int32_t actionType = wireAction == 1 || wireAction == 2 ? wireAction : 0;
    KRC_LOG(2) << "parse KRCSDeviceList, actionType = " << StringFromKRCControlSystemDeviceActionType(in.action_type())
               << " ";

    std::vector<KRCControlSystemDevice> devices;
    for (const pb::KRCSDeviceInfo &info : in.devices()) {
        if (!info.has_id()) {
            KRC_LOG(3) << "device id is absent ";
            continue;
        }
        KRCControlSystemDevice device;
        device.id = Pmx::CStringT<char>(info.id());
        if (info.has_name()) device.name = Pmx::CStringT<char>(info.name());
        if (info.has_icon()) device.icon = Pmx::CStringT<char>(info.icon());
        if (info.has_status()) {
            const int wireStatus = static_cast<int>(info.status());
            device.status = wireStatus == 1 || wireStatus == 2 ? wireStatus : 0;
            KRC_LOG(2) << "parse KRCControlSystemDeviceInfo, status = " << StringFromKRCSDeviceInfoStatus(info.status())
                       << " ";
        }
        KRC_LOG(2) << "KRCSDevice, id = " << device.id << ", name = " << device.name << ", icon = " << device.icon
                   << " ";
        ParseKRCSMethod(info, device.methods);
        devices.push_back(std::move(device));
    }

    Pmx::CStringT<char> errorText;
    const int32_t wireError = in.error_code();
    if (wireError < -1 || wireError > 10) KRC_LOG(3) << "unknown error code: " << wireError << " ";
    const int32_t errorCode = ControlSystemErrorCode(wireError, errorText);
    KRC_LOG(2) << "parse KRCSDeviceList, error code = " << errorText << " ";

    const bool homeScreen = in.has_is_home_screen() && in.is_home_screen();
    KRC_LOG(2) << "parse KRCSDeviceList, isHomeScreen = " << DumpBoolWord(homeScreen) << " ";
    const bool eventOnly = in.has_is_event_only() && in.is_event_only();
    KRC_LOG(2) << "parse KRCSDeviceList, isEventOnly = " << DumpBoolWord(eventOnly) << " ";

    out.deviceList.errorCode = errorCode;
    out.deviceList.devices = std::move(devices);
    out.deviceList.isHomeScreen = homeScreen ? 1 : 0;
    out.deviceList.isEventOnly = eventOnly ? 1 : 0;
    out.actionType = actionType;
    out.isKRCSEnabled = true;
    return true;
}

bool KRCParserRoomControl::ParseKRCSMethod(const pb::KRCSDeviceInfo &in,
                                           std::vector<KRCControlSystemDeviceMethod> &out) const {
    for (const pb::KRCSMethod &wireMethod : in.methods()) {
        if (!wireMethod.has_id()) {
            KRC_LOG(3) << "method id is absent ";
            continue;
        }
        KRCControlSystemDeviceMethod method;
        method.id = Pmx::CStringT<char>(wireMethod.id());
        if (wireMethod.has_name()) method.name = Pmx::CStringT<char>(wireMethod.name());
        if (wireMethod.has_command()) method.command = Pmx::CStringT<char>(wireMethod.command());
        if (wireMethod.has_icon()) method.icon = Pmx::CStringT<char>(wireMethod.icon());
        if (wireMethod.has_type()) {
            const int wireType = static_cast<int>(wireMethod.type());
            method.type = wireType >= 1 && wireType <= 4 ? wireType : 0;
            KRC_LOG(2) << "method type: " << StringFromKRCSMethodType(wireMethod.type()) << " ";
        }
        method.isMain = wireMethod.has_is_main() && wireMethod.is_main() ? 1 : 0;
        method.isHidden = wireMethod.has_is_hidden() && wireMethod.is_hidden() ? 1 : 0;
        KRC_LOG(2) << "KRCSMethod, id = " << method.id << ", name = " << method.name << ", command = " << method.command
                   << ", isMain = " << DumpBoolWord(method.isMain) << ", isHidden = " << DumpBoolWord(method.isHidden)
                   << ", icon = " << method.icon << " ";
        for (const pb::KRCSParam &wireParam : wireMethod.params()) {
            if (!wireParam.has_id()) {
                KRC_LOG(3) << "param id is absent ";
                continue;
            }
            KRCControlSystemDeviceParam param;
            param.id = Pmx::CStringT<char>(wireParam.id());
            if (wireParam.has_name()) param.name = Pmx::CStringT<char>(wireParam.name());
            if (wireParam.has_value()) param.value = Pmx::CStringT<char>(wireParam.value());
            if (wireParam.has_icon()) param.icon = Pmx::CStringT<char>(wireParam.icon());
            KRC_LOG(2) << "KRCSParam, id = " << param.id << ", name = " << param.name << ", value = " << param.value
                       << ", icon " << param.icon << " ";
            method.params.push_back(std::move(param));
        }
        out.push_back(std::move(method));
    }
    return true;
}

bool KRCParserRoomControl::ParseKRCSCommandNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_krcs_command()) {
        KRC_LOG(3) << "has_krcs_command notification is absent ";
        return false;
    }
    const auto &in = notification.krcs_command();
    if (!in.has_command_type() || in.command_type() != 0) {
        KRC_LOG(2) << "control system scene list is none ";
        return false;
    }
    std::vector<KRCControlSystemSceneInfo> scenes;
    for (const pb::KRCSSceneInfo &wireScene : in.scene_infos()) {
        if (!wireScene.has_id()) {
            KRC_LOG(3) << "info id is absent ";
            continue;
        }
        KRCControlSystemSceneInfo scene;
        scene.id = Pmx::CStringT<char>(wireScene.id());
        if (wireScene.has_name()) scene.name = Pmx::CStringT<char>(wireScene.name());
        if (wireScene.has_icon()) scene.icon = Pmx::CStringT<char>(wireScene.icon());
        KRC_LOG(2) << "sceneInfo, id = " << scene.id << ", name = " << scene.name << ", icon " << scene.icon << " ";
        scenes.push_back(std::move(scene));
    }
    ParseDone(KRCPtEventControlSystemSceneList, "KRCPtEventControlSystemSceneList", 3, std::move(scenes));
    return true;
}

bool KRCParserRoomControl::ParseNRCEventNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_nrc_event()) {
        KRC_LOG(3) << "nrc_event notification is absent ";
        return false;
    }
    const auto &in = notification.nrc_event();
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return false;
    }
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return false;
    }
    KRCNRCEventNot out;
    out.type = Pmx::CStringT<char>(in.type());
    out.event = Pmx::CStringT<char>(in.event());
    KRC_LOG(2) << "parse NRCEvent, noti: " << out << " ";
    ParseDone(KRCPtEventNRCEvent, "KRCPtEventNRCEvent", 3, std::move(out));
    return true;
}

} // namespace KRC
