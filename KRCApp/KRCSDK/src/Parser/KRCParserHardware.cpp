#include "Parser/KRCParserHardware.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCUpgradeDeviceRomRecords.h"

namespace KRC {

bool KRCParserHardware::ParseUpgradeDeviceRomRES(const wire::PTResponseProto &response) const {
    int32_t result = 0;
    const wire::PTRequestProto *echoed = nullptr;
    if (!ReadAnswer(__func__, response, result, echoed, {.requestData = "request data"})) return false;
    const auto &request = *echoed;
    if (!request.has_device_rom_upgrade()) {
        KRC_LOG(3) << "device_rom_upgrade is absent ";
        return false;
    }
    KRCUpgradeDeviceRomRes out;
    out.result = result;
    out.requestEvent = KRCPtEventUpgradeDeviceRom;
    out.requestID = request.request_id();
    const auto &upgrade = request.device_rom_upgrade();
    if (upgrade.has_event_type()) {
        const int type = upgrade.event_type();
        if (type >= 0 && type <= 2)
            out.eventType = static_cast<KRCUpgradeEventType>(type);
        else
            KRC_LOG(3) << "unknown event type = " << type << " ";
    }
    if (upgrade.has_kalo_cloud_url()) out.cloudUrl = Pmx::CStringT<char>(upgrade.kalo_cloud_url());
    ParseDone(KRCPtEventUpgradeDeviceRom, "KRCPtEventUpgradeDeviceRom", 2, std::move(out));
    return true;
}

bool KRCParserHardware::ParseUpgradeDeviceRomNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_device_rom_upgrade()) {
        KRC_LOG(3) << "device_rom_upgrade notification is absent ";
        return false;
    }
    const auto &in = notification.device_rom_upgrade();
    KRCUpgradeDeviceRomNot out;
    if (in.has_kalo_cloud_url()) out.cloudUrl = Pmx::CStringT<char>(in.kalo_cloud_url());
    if (in.has_device_id()) out.deviceID = Pmx::CStringT<char>(in.device_id());
    if (in.has_event_type()) {
        const int type = in.event_type();
        if (type >= 0 && type <= 2)
            out.eventType = static_cast<KRCUpgradeEventType>(type);
        else
            KRC_LOG(3) << "unknown event type = " << type << " ";
    }
    if (in.has_new_version()) out.newVersion = Pmx::CStringT<char>(in.new_version());
    if (in.has_new_display_version()) out.newDisplayVersion = Pmx::CStringT<char>(in.new_display_version());
    if (in.has_release_notes()) out.releaseNotes = Pmx::CStringT<char>(in.release_notes());
    if (in.has_event_value()) out.extraNumber = in.event_value();
    ParseDone(KRCPtEventUpgradeDeviceRom, "KRCPtEventUpgradeDeviceRom", 3, std::move(out));
    return true;
}

bool KRCParserHardware::ParseSensorDataNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_hw_sensor_data()) {
        KRC_LOG(3) << "hw_sensor_data is absent ";
        return false;
    }
    const auto &in = notification.hw_sensor_data();
    KRCSensorData out;
    if (in.has_people_count()) out.peopleCount = in.people_count();
    if (in.has_carbon_dioxide()) out.carbonDioxide = in.carbon_dioxide();
    if (in.has_temperature()) out.temperature = in.temperature();
    if (in.has_humidity()) out.humidity = in.humidity();
    if (in.has_vocs()) out.vocs = in.vocs();
    KRC_LOG(2) << "parse sensor data : " << out << " ";
    ParseDone(KRCPtEventSensorData, "KRCPtEventSensorData", 3, std::move(out));
    return true;
}

bool KRCParserHardware::ParseHardwareStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_hardware_status()) {
        KRC_LOG(3) << "hardware status is absent ";
        return false;
    }
    const auto &in = notification.hardware_status();
    KRCHardwareStatus out;
    out.isMicDisabled = in.has_is_mic_disabled() && in.is_mic_disabled() ? 1 : 0;
    out.isCameraDisabled = in.has_is_camera_disabled() && in.is_camera_disabled() ? 1 : 0;
    KRC_LOG(2) << "parsing hardware status notification: isMicDisabled = " << out.isMicDisabled
               << ", isCameraDisabled = " << out.isCameraDisabled << " ";
    ParseDone(KRCPtEventHardwareStatus, "KRCPtEventHardwareStatus", 3, out);
    return true;
}

bool KRCParserHardware::ParseRoomOccupancyNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_room_occupancy()) {
        KRC_LOG(3) << "room occupancy is absent ";
        return false;
    }
    const auto &in = notification.room_occupancy();
    KRCRoomOccupancyStatus out;
    if (in.has_is_people_detected()) {
        out.isPeopleDetected = in.is_people_detected() ? 1 : 0;
        KRC_LOG(2) << "parsing room occupancy status notification: occupancy people detected = " << out.isPeopleDetected
                   << " ";
    } else {
        KRC_LOG(2) << "parsing room occupancy status notification: occupancy people detected is absent ";
    }
    if (in.has_is_in_meeting()) {
        out.isInMeeting = in.is_in_meeting() ? 1 : 0;
        KRC_LOG(2) << "parsing room occupancy status notification: in meeting = " << out.isInMeeting << " ";
    } else {
        KRC_LOG(2) << "parsing room occupancy status notification: in meeting is absent ";
    }
    ParseDone(KRCPtEventRoomOccupancy, "KRCPtEventRoomOccupancy", 3, std::move(out));
    return true;
}

} // namespace KRC
