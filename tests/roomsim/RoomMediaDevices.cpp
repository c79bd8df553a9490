#include "RoomMediaDevices.h"

namespace roomsim {

namespace {

pb::MediaDeviceInfo Device(const std::string &id, const std::string &name, bool selected) {
    pb::MediaDeviceInfo d;
    d.set_device_id(id);
    d.set_device_name(name);
    d.set_selected(selected);
    return d;
}

} // namespace

RoomMediaDevices::RoomMediaDevices() {
    *m_devices.add_microphones() = Device("mic-1", "Room Microphone", true);
    *m_devices.add_microphones() = Device("mic-2", "Table Microphone", false);
    *m_devices.add_speakers() = Device("spk-1", "Room Speaker", true);
    *m_devices.add_speakers() = Device("spk-2", "Ceiling Speaker", false);
    *m_devices.add_cameras() = Device("cam-1", "Room Camera", true);
    m_devices.set_mic_volume(50);
    m_devices.set_speaker_volume(50);
}

pb::PTNotificationProto RoomMediaDevices::SnapshotNotification() const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_GET_DEVICE_INFO);
    *n.mutable_device_update()->mutable_infos() = m_devices;
    return n;
}

google::protobuf::RepeatedPtrField<pb::MediaDeviceInfo> *RoomMediaDevices::ListOf(int deviceType) {
    switch (deviceType) {
    case pb::MediaDeviceSetting::MICROPHONE:
        return m_devices.mutable_microphones();
    case pb::MediaDeviceSetting::SPEAKER:
        return m_devices.mutable_speakers();
    case pb::MediaDeviceSetting::CAMERA:
        return m_devices.mutable_cameras();
    default:
        return nullptr;
    }
}

bool RoomMediaDevices::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::PTRequestProto::PT_SET_DEVICE) return false;
    if (!request.has_set_media() || !request.set_media().has_setting()) {
        out.Refuse("set device: no setting");
        return true;
    }
    const pb::MediaDeviceSetting &setting = request.set_media().setting();
    if (!setting.has_device_type() || !setting.has_operation_type()) {
        out.Refuse("set device: no device or operation type");
        return true;
    }
    switch (setting.operation_type()) {
    case pb::MediaDeviceSetting::SELECT_DEVICE:
        Select(setting, out);
        break;
    case pb::MediaDeviceSetting::SET_VOLUME:
        Volume(setting, out);
        break;
    default:
        break; // the other device operations are taken and change nothing here
    }
    return true;
}

void RoomMediaDevices::Select(const pb::MediaDeviceSetting &setting, DeviceOutcome &out) {
    auto *list = ListOf(setting.device_type());
    const bool microphone = setting.device_type() == pb::MediaDeviceSetting::MICROPHONE;
    if (!list) return out.Refuse("select device: unknown device type");
    if (!setting.has_device_id() || !setting.has_device_name())
        return out.Refuse("select device: no device id or name");
    if (microphone != setting.has_persistent())
        return out.Refuse("select device: the persistent flag belongs to a microphone selection alone");
    if (setting.has_volume()) return out.Refuse("select device: carries a volume");
    pb::MediaDeviceInfo *target = nullptr;
    for (auto &device : *list)
        if (device.device_id() == setting.device_id()) target = &device;
    if (!target) return out.Refuse("select device: no device " + setting.device_id());
    if (target->device_name() != setting.device_name()) return out.Refuse("select device: name does not match");
    if (setting.has_device_alias_name() && setting.device_alias_name() != target->device_alias_name())
        return out.Refuse("select device: alias does not match");
    for (auto &device : *list)
        device.set_selected(&device == target);
    out.pushes.push_back(Wrap(SnapshotNotification()));
}

void RoomMediaDevices::Volume(const pb::MediaDeviceSetting &setting, DeviceOutcome &out) {
    const int type = setting.device_type();
    if (type != pb::MediaDeviceSetting::MICROPHONE && type != pb::MediaDeviceSetting::SPEAKER)
        return out.Refuse("set volume: not an audio device");
    if (!setting.has_volume()) return out.Refuse("set volume: no volume");
    if (setting.volume() < 0 || setting.volume() > 100) return out.Refuse("set volume: volume out of 0-100");
    if ((type == pb::MediaDeviceSetting::SPEAKER) != setting.has_persistent())
        return out.Refuse("set volume: the persistent flag belongs to a speaker volume alone");
    const pb::MediaDeviceInfo *selected = nullptr;
    for (const auto &device : *ListOf(type))
        if (device.selected()) selected = &device;
    if (!selected || selected->device_id() != setting.device_id())
        return out.Refuse("set volume: not the selected device");
    if (type == pb::MediaDeviceSetting::MICROPHONE)
        m_devices.set_mic_volume(static_cast<float>(setting.volume()));
    else
        m_devices.set_speaker_volume(static_cast<float>(setting.volume()));
    out.pushes.push_back(Wrap(SnapshotNotification()));
}

} // namespace roomsim
