/*
 * Holds the simulated room's audio devices and settings in one protobuf message, and routes
 * set-device and audio checkup requests to the handler for each. Selection and volume are handled
 * here, while processing switches, tests, the checkup and model-owned cameras go to the class's
 * other methods. Handlers check a request before changing anything, then push a notification built
 * from the updated state. Device selection lives in each entry's selected flag, which the volume
 * and test handlers look up to decide which device a request may address.
 */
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

// The order of the adds matters: the code below sets up entry 0 of each audio list as the virtual
// device.
RoomMediaDevices::RoomMediaDevices() {
    *m_devices.add_microphones() = Device("mic-1", "Room Microphone", true);
    *m_devices.add_microphones() = Device("mic-2", "Table Microphone", false);
    *m_devices.add_speakers() = Device("spk-1", "Room Speaker", true);
    *m_devices.add_speakers() = Device("spk-2", "Ceiling Speaker", false);
    *m_devices.add_cameras() = Device("cam-1", "Room Camera", true);
    m_devices.set_mic_volume(50);
    m_devices.set_speaker_volume(50);
    // The room microphone and speaker are virtual devices that network audio devices can back, and the
    // room microphone combines two.
    for (auto *device : {m_devices.mutable_microphones(0), m_devices.mutable_speakers(0)}) {
        auto *desc = device->mutable_virtual_device_desc();
        // The loop handles both kinds, so the entry's address tells the microphone from the
        // speaker.
        desc->set_device_type(device == m_devices.mutable_microphones(0) ? pb::VirtualAudioDeviceDesc::MICROPHONE
                                                                          : pb::VirtualAudioDeviceDesc::SPEAKER);
        desc->set_device_vendor(pb::VirtualAudioDeviceDesc::DANTE);
        desc->set_max_selected_count(2);
    }
    m_devices.mutable_microphones(0)->set_is_combined_device(true);
    m_devices.mutable_microphones(0)->set_number_of_combined_devices(2);
    // Echo cancellation on, noise suppression on Auto, audio framing and directional audio offered and off.
    m_devices.set_disable_aec(false);
    m_devices.set_noise_suppression_mode(0);
    m_devices.set_enable_hardware_troubleshooting(false);
    // Writing false here is not redundant: it makes the field present, which is how Setting knows
    // that audio framing is offered. The directional audio line below does the same for its
    // message.
    m_devices.set_is_audio_framing_on(false);
    m_devices.mutable_directional_audio()->set_is_on(false);
    m_devices.set_confirmed_mic_count(0);
    // The wide camera has a serial control port and a name of its own.
    comIds["cam-2"] = 3;
    // Both entries use an id that the list above does not contain, so they show up in a snapshot
    // just when an attached camera model reports a camera "cam-2".
    displayNames["cam-2"] = "Wide";
}

// Every accepted change sends this same full snapshot under the device info type, so a receiver
// can replace its state and need not merge.
pb::PTNotificationProto RoomMediaDevices::SnapshotNotification() const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_GET_DEVICE_INFO);
    FillSnapshot(*n.mutable_device_update()->mutable_infos());
    return n;
}

// Replaces both lists outright but keeps volumes, switches and cameras. Selection comes from the
// flags on the given entries: if no microphone is marked selected, microphone volume and test
// requests are refused until a selection is made.
void RoomMediaDevices::SetAudioDevices(const std::vector<pb::MediaDeviceInfo> &microphones,
                                       const std::vector<pb::MediaDeviceInfo> &speakers) {
    m_devices.clear_microphones();
    for (const auto &device : microphones)
        *m_devices.add_microphones() = device;
    m_devices.clear_speakers();
    for (const auto &device : speakers)
        *m_devices.add_speakers() = device;
}

// Returns the live list inside m_devices, so edits through it change the room. The camera list
// here is the model's own, not that of an attached camera model.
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

// True means the request was dealt with, which includes being refused; the outcome carries the
// difference.
bool RoomMediaDevices::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() == pb::PTRequestProto::PT_AUDIO_CHECKUP) {
        Checkup(request, out);
        return true;
    }
    if (request.type() != pb::PTRequestProto::PT_SET_DEVICE) return false;
    if (!request.has_set_media() || !request.set_media().has_setting()) {
        out.Refuse("set device: no setting");
        return true;
    }
    const pb::MediaDeviceSetting &setting = request.set_media().setting();
    // An unset enum field would read as its default value and could pass for a real choice, so
    // presence is checked before either is used.
    if (!setting.has_device_type() || !setting.has_operation_type()) {
        out.Refuse("set device: no device or operation type");
        return true;
    }
    // With no camera model attached, a camera request falls through to the audio handlers: a
    // selection works on the own list, and a volume is refused.
    if (setting.device_type() == pb::MediaDeviceSetting::CAMERA && cameras) {
        Camera(setting, out);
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
        Setting(setting, out);
        break;
    }
    return true;
}

void RoomMediaDevices::Select(const pb::MediaDeviceSetting &setting, DeviceOutcome &out) {
    auto *list = ListOf(setting.device_type());
    const bool microphone = setting.device_type() == pb::MediaDeviceSetting::MICROPHONE;
    if (!list) return out.Refuse("select device: unknown device type");
    if (!setting.has_device_id() || !setting.has_device_name())
        return out.Refuse("select device: no device id or name");
    // Compares two booleans, so it refuses both mistakes: a microphone without the flag, and a
    // speaker or camera with it. Just the flag's presence matters; its value is not read.
    if (microphone != setting.has_persistent())
        return out.Refuse("select device: the persistent flag belongs to a microphone selection alone");
    if (setting.has_volume()) return out.Refuse("select device: carries a volume");
    pb::MediaDeviceInfo *target = nullptr;
    for (auto &device : *list)
        if (device.device_id() == setting.device_id()) target = &device;
    if (!target) return out.Refuse("select device: no device " + setting.device_id());
    if (target->device_name() != setting.device_name()) return out.Refuse("select device: name does not match");
    // The alias is optional, but once sent it must match.
    if (setting.has_device_alias_name() && setting.device_alias_name() != target->device_alias_name())
        return out.Refuse("select device: alias does not match");
    // Comparing addresses leaves exactly one entry selected and clears the former one in the same
    // pass. Selecting the current device again is accepted and pushes another snapshot.
    for (auto &device : *list)
        device.set_selected(&device == target);
    out.pushes.push_back(Wrap(SnapshotNotification()));
}

// The room keeps one volume for microphones and one for speakers, not one per device. The request
// must still name the selected device, so a volume meant for a device that has since been
// deselected is refused.
void RoomMediaDevices::Volume(const pb::MediaDeviceSetting &setting, DeviceOutcome &out) {
    const int type = setting.device_type();
    if (type != pb::MediaDeviceSetting::MICROPHONE && type != pb::MediaDeviceSetting::SPEAKER)
        return out.Refuse("set volume: not an audio device");
    if (!setting.has_volume()) return out.Refuse("set volume: no volume");
    // Both ends are allowed: 0 and 100 pass, 101 is refused.
    if (setting.volume() < 0 || setting.volume() > 100) return out.Refuse("set volume: volume out of 0-100");
    // The reverse of the rule in Select: here the speaker must carry the flag and the microphone
    // must not.
    if ((type == pb::MediaDeviceSetting::SPEAKER) != setting.has_persistent())
        return out.Refuse("set volume: the persistent flag belongs to a speaker volume alone");
    const pb::MediaDeviceInfo *selected = nullptr;
    // ListOf cannot return null here, because the type check above lets through just microphones
    // and speakers.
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
