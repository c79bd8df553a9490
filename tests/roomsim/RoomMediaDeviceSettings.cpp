// The simulated room's audio processing switches, device tests, audio checkup and camera choices (see
// RoomMediaDevices.h).

#include <functional>

#include "RoomCameraModel.h"
#include "RoomMediaDevices.h"

namespace roomsim {

namespace {
using MediaSetting = pb::MediaDeviceSetting;

// Sets the type, lets the callback fill in the payload, then wraps the result as a message. The
// callback runs before this returns, so callers can capture their locals by reference.
pb::KaloPresenceMessage Notice(pb::PTRequestProto::PtEvent type,
                               const std::function<void(pb::PTNotificationProto &)> &fill) {
    pb::PTNotificationProto n;
    n.set_type(type);
    fill(n);
    return Wrap(n);
}
} // namespace

// Null means either an unknown device type or a list with nothing selected, and callers treat both
// the same way. The pointer leads into m_devices, so it must not be kept across a call that
// replaces the lists.
const pb::MediaDeviceInfo *RoomMediaDevices::SelectedOf(int deviceType) {
    const auto *list = ListOf(deviceType);
    if (!list) return nullptr;
    for (const auto &device : *list)
        if (device.selected()) return &device;
    return nullptr;
}

// Starts from a copy of m_devices. With a camera model attached, that model fills in its cameras,
// and the choices held here are then laid over them by device id.
void RoomMediaDevices::FillSnapshot(pb::PTSettingsDeviceInfos &devices) const {
    devices = m_devices;
    // Without a camera model the copied camera list stands as it is, and none of the choices below
    // are applied.
    if (!cameras) return;
    cameras->FillSnapshot(devices);
    for (auto &camera : *devices.mutable_cameras()) {
        const std::string &id = camera.device_id();
        // This flag is written for every camera, so one that has left the set reports false. The
        // director flag, COM id and display name are written just for cameras that have an entry.
        camera.set_selected_multi_device(multiCameras.count(id) != 0);
        if (directorCameras.count(id)) camera.set_device_flag_19(true);
        if (auto com = comIds.find(id); com != comIds.end()) camera.set_com_id(com->second);
        if (auto name = displayNames.find(id); name != displayNames.end()) camera.set_device_display_name(name->second);
    }
}

// Each case checks its whole request before it writes, so a refusal leaves m_devices untouched. A
// case that ends in break reaches the shared snapshot push at the bottom; one that returns skips
// it.
void RoomMediaDevices::Setting(const MediaSetting &setting, DeviceOutcome &out) {
    const bool microphone = setting.device_type() == MediaSetting::MICROPHONE;
    switch (setting.operation_type()) {
    // The flag is negative: true turns echo cancellation off.
    case MediaSetting::DISABLE_AEC:
        if (!microphone || !setting.has_disable_aec()) return out.Refuse("echo cancellation: no microphone flag");
        m_devices.set_disable_aec(setting.disable_aec());
        break;
    case MediaSetting::ADVANCED_NOISE_SUPPRESSION:
        // Presence is tested apart from the value because an absent mode would read as 0, which is
        // a valid mode.
        if (!microphone || !setting.has_advanced_noise_suppression_mode())
            return out.Refuse("noise suppression: no microphone mode");
        // Both ends are included: 0 and 2 pass, -1 and 3 are refused.
        if (setting.advanced_noise_suppression_mode() < 0 || setting.advanced_noise_suppression_mode() > 2)
            return out.Refuse("noise suppression: mode out of 0-2");
        if (m_devices.disable_noise_suppression_operation())
            return out.Refuse("noise suppression: the room forbids changing it");
        m_devices.set_noise_suppression_mode(setting.advanced_noise_suppression_mode());
        break;
    case MediaSetting::ENABLE_HARDWARE_TROUBLESHOOTING:
        if (!microphone || !setting.has_enable_hardware_troubleshooting())
            return out.Refuse("troubleshooting: no microphone flag");
        m_devices.set_enable_hardware_troubleshooting(setting.enable_hardware_troubleshooting());
        break;
    case MediaSetting::ENABLE_AUDIO_FRAMING:
        if (!microphone || !setting.has_enable_audio_framing()) return out.Refuse("audio framing: no microphone flag");
        // Whether the field is present tells if the room offers audio framing; its value tells if
        // framing is on. A field present with false means offered but off.
        if (!m_devices.has_is_audio_framing_on()) return out.Refuse("audio framing: not offered");
        m_devices.set_is_audio_framing_on(setting.enable_audio_framing());
        break;
    case MediaSetting::SET_DIRECTIONAL_AUDIO:
        if (setting.device_type() != MediaSetting::SPEAKER || !setting.directional_audio().has_is_on())
            return out.Refuse("directional audio: no speaker flag");
        // This has to come before the mutable call below, which would create the message and so
        // make the feature look offered.
        if (!m_devices.has_directional_audio()) return out.Refuse("directional audio: not offered");
        m_devices.mutable_directional_audio()->set_is_on(setting.directional_audio().is_on());
        break;
    case MediaSetting::CONFIRM_MIC_COUNT: {
        const pb::MediaDeviceInfo *current = SelectedOf(MediaSetting::MICROPHONE);
        if (!microphone || !setting.has_mic_count()) return out.Refuse("mic count: no microphone count");
        // With the default devices a count for "mic-1" is accepted, since it is selected and
        // combined. Once "mic-2" is selected, a count for either microphone is refused.
        if (!current || !current->is_combined_device() || setting.device_id() != current->device_id())
            return out.Refuse("mic count: not the selected combined microphone");
        m_devices.set_confirmed_mic_count(setting.mic_count());
        break;
    }
    // Tests return directly because they push their own notices in place of the device snapshot.
    case MediaSetting::TEST_RECORD_START:
    case MediaSetting::TEST_RECORD_END:
    case MediaSetting::START_TEST_DEVICE:
    case MediaSetting::STOP_TEST_DEVICE:
        return Test(setting, out);
    default:
        return; // taken, changes nothing here
    }
    out.pushes.push_back(Wrap(SnapshotNotification()));
}

// Runs a test on the selected microphone or speaker. The four operations reduce to a kind,
// recording or plain device test, and a start or stop. The state lives in three flags, one each
// for recording, microphone volume and speaker.
void RoomMediaDevices::Test(const MediaSetting &setting, DeviceOutcome &out) {
    const int type = setting.device_type();
    if (type != MediaSetting::MICROPHONE && type != MediaSetting::SPEAKER)
        return out.Refuse("device test: not an audio device");
    const pb::MediaDeviceInfo *current = SelectedOf(type);
    if (!current || setting.device_id() != current->device_id())
        return out.Refuse("device test: not the selected device");
    const int op = setting.operation_type();
    const bool start = op == MediaSetting::TEST_RECORD_START || op == MediaSetting::START_TEST_DEVICE;
    if (op == MediaSetting::TEST_RECORD_START || op == MediaSetting::TEST_RECORD_END) {
        if (type != MediaSetting::MICROPHONE) return out.Refuse("recording test: not a microphone");
        micRecordTest = start;
        out.pushes.push_back(Notice(pb::PTRequestProto::PT_TEST_MIC_RECORDING, [&](pb::PTNotificationProto &n) {
            n.mutable_test_mic()->set_status(start ? pb::PTTestMicNOT::MIC_RECORD_TEST_STATUS_RECORDING
                                                   : pb::PTTestMicNOT::MIC_RECORD_TEST_STATUS_NONE);
        }));
        return;
    }
    if (type == MediaSetting::MICROPHONE) {
        micVolumeTest = start;
        // A start answers with one fixed volume reading of 42. A stop clears the flag and pushes
        // nothing, unlike the recording and speaker tests, which push a notice both ways.
        if (start)
            out.pushes.push_back(Notice(pb::PTRequestProto::PT_TEST_MICROPHONE,
                                        [](pb::PTNotificationProto &n) { n.mutable_test_mic_vol()->set_volume(42); }));
        return;
    }
    speakerTest = start;
    // A start reports volume 30 and not ended; a stop reports volume 0 and ended.
    out.pushes.push_back(Notice(pb::PTRequestProto::PT_TEST_SPEAKER, [&](pb::PTNotificationProto &n) {
        n.mutable_test_spk()->set_volume(start ? 30 : 0);
        n.mutable_test_spk()->set_is_ended(!start);
    }));
}

void RoomMediaDevices::Checkup(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_audio_checkup() || !request.audio_checkup().has_command())
        return out.Refuse("audio checkup: no command");
    const auto command = request.audio_checkup().command();
    // Any command other than start or cancel is refused here, so below this point "not start"
    // means cancel.
    if (command != pb::AudioCheckupREQ::AUDIO_CHECKUP_COMMAND_START &&
        command != pb::AudioCheckupREQ::AUDIO_CHECKUP_COMMAND_CANCEL)
        return out.Refuse("audio checkup: not a start or a cancel");
    const bool start = command == pb::AudioCheckupREQ::AUDIO_CHECKUP_COMMAND_START;
    // The value is set, not counted: two starts in a row leave 1, and a cancel with nothing
    // running leaves 0 and still pushes the idle status.
    audioCheckups = start ? 1 : 0;
    out.pushes.push_back(Notice(pb::PTRequestProto::PT_AUDIO_CHECKUP, [&](pb::PTNotificationProto &n) {
        auto *status = n.mutable_audio_checkup_status();
        status->set_status(start ? pb::AudioCheckupNOT::AUDIO_CHECKUP_STATUS_RUNNING
                                 : pb::AudioCheckupNOT::AUDIO_CHECKUP_STATUS_IDLE);
        status->set_progress(start ? 10 : 0);
    }));
}

// Needs a camera model, since it writes through the cameras pointer; HandlePt calls it just when
// one is attached.
void RoomMediaDevices::Camera(const MediaSetting &setting, DeviceOutcome &out) {
    const std::string &id = setting.device_id();
    if (!setting.has_device_id()) return out.Refuse("camera: no device id");
    if (setting.has_companion_kr_id()) return out.Refuse("camera: a companion room's camera is not this room's");
    // The request is checked against a fresh snapshot, so it sees the same selection, names and
    // limits that the room reports. The camera pointer leads into this local copy, which keeps the
    // state from before the change.
    pb::PTSettingsDeviceInfos now;
    FillSnapshot(now);
    const pb::MediaDeviceInfo *camera = nullptr;
    for (const auto &c : now.cameras())
        if (c.device_id() == id) camera = &c;
    if (!camera) return out.Refuse("camera: no camera " + id);
    switch (setting.operation_type()) {
    case MediaSetting::SELECT_DEVICE:
        if (setting.device_name() != camera->device_name()) return out.Refuse("camera: name does not match");
        cameras->currentCamera = id;
        // The selected camera counts as in the multi-camera view already, so it must not also hold
        // an entry in the set. Erasing an id that is not there does nothing.
        multiCameras.erase(id);
        break;
    case MediaSetting::START_MULTI_CAMERA:
    case MediaSetting::STOP_MULTI_CAMERA: {
        if (camera->selected()) return out.Refuse("multi camera: the selected camera is always in");
        const bool start = setting.operation_type() == MediaSetting::START_MULTI_CAMERA;
        // The size is compared before the insert: with a maximum of 2, two starts succeed and a
        // third is refused. A stop is not limited.
        if (start && static_cast<int>(multiCameras.size()) >= now.max_multi_camera_count())
            return out.Refuse("multi camera: at the room's maximum");
        if (start)
            multiCameras.insert(id);
        else
            multiCameras.erase(id);
        break;
    }
    case MediaSetting::START_DIRCTOR_CAMERA:
    case MediaSetting::STOP_DIRCTOR_CAMERA:
        if (camera->selected()) return out.Refuse("director camera: the selected camera");
        // Counts accepted starts and stops alike, even those that leave the set as it was.
        ++directorCameraRequests;
        if (setting.operation_type() == MediaSetting::START_DIRCTOR_CAMERA)
            directorCameras.insert(id);
        else
            directorCameras.erase(id);
        break;
    case MediaSetting::SET_PTZ_COM_ID:
        if (!setting.has_ptz_com_id()) return out.Refuse("COM id: no id");
        // The map's keys double as the list of cameras with a port. Checking first matters because
        // the assignment below would add a missing key and so give the camera one.
        if (!comIds.count(id)) return out.Refuse("COM id: the camera has no serial port");
        if (setting.device_name() != camera->device_name()) return out.Refuse("COM id: name does not match");
        comIds[id] = setting.ptz_com_id();
        break;
    case MediaSetting::SET_DEVICE_DISPLAY_NAME:
        // An empty name is refused just like a missing one, so a rename cannot blank the display
        // name.
        if (!setting.has_device_display_name() || setting.device_display_name().empty())
            return out.Refuse("display name: no name");
        if (!displayNames.count(id)) return out.Refuse("display name: the camera cannot be renamed");
        // The match is against the device name, which a rename leaves alone. A second rename
        // therefore still quotes the original device name, not the display name set by the first.
        if (setting.device_name() != camera->device_name()) return out.Refuse("display name: name does not match");
        displayNames[id] = setting.device_display_name();
        break;
    default:
        return; // taken, changes nothing here
    }
    // Builds a new snapshot, because the one taken at the top predates the change.
    out.pushes.push_back(Wrap(SnapshotNotification()));
}

} // namespace roomsim
