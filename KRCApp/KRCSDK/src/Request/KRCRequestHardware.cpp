#include "Request/KRCRequestHardware.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestHardware::UpgradeDeviceRom(KRCUpgradeEventType eventType, const Pmx::CStringT<char> &url) {
    KRC_LOG(2) << "making request - Upgrade Device Rom " << StringFromKRCUpgradeEventType(eventType) << " url length "
               << url.length() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_UPGRADE_DEVICE_ROM);
    pb::UpgradeDeviceROMREQ *req = request->mutable_device_rom_upgrade();
    if (eventType == KRCUpgradeEventTypeFirmwareUpgrade || eventType == KRCUpgradeEventTypeAppUpgrade)
        req->set_event_type(static_cast<pb::UpgradeDeviceROMREQ::EventType>(eventType));
    if (!url.empty()) req->set_kalo_cloud_url(url.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestHardware::SendMotionSensorEvent(const Pmx::CStringT<char> &deviceId) {
    KRC_LOG(2) << "making request - Send Motion Sensor Event" << MaskBackHalfForLog(deviceId) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_MOTION_SENSOR_EVENT);
    request->mutable_motion_sensor_event()->set_krc_device_id(deviceId.str());
    return EncodeAndPassMessage(message);
}

} // namespace KRC
