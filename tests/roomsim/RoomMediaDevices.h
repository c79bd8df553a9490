#pragma once
// The simulated room's microphones, speakers and cameras: selection and volumes, the audio processing
// switches, the device tests and the audio checkup, and (with the camera model, which owns the cameras)
// the multi-camera and intelligent-director choices, COM ids and display names. A request is checked
// field by field as a room checks it; a refused one is recorded as a violation, answered with a
// non-zero result and changes nothing; an accepted change pushes the room's device snapshot (or the
// test's notice). Plain data; the simulator keeps one on its I/O thread.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomCameraModel;

class RoomMediaDevices {
public:
    // Two microphones, two speakers and a camera; the first of each selected, volumes at 50.
    RoomMediaDevices();

    // False when the request is not a set-device request; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    const pb::PTSettingsDeviceInfos &Devices() const { return m_devices; }
    // The room's microphones and speakers become these (a test's own set); push SnapshotNotification to tell.
    void SetAudioDevices(const std::vector<pb::MediaDeviceInfo> &microphones,
                         const std::vector<pb::MediaDeviceInfo> &speakers);
    // The room's device snapshot notification.
    pb::PTNotificationProto SnapshotNotification() const;
    // The whole device snapshot: audio devices and their settings, then the cameras.
    void FillSnapshot(pb::PTSettingsDeviceInfos &devices) const;

    static constexpr int kRefused = 1;

    // The cameras' owner; while null the cameras are this model's own list.
    RoomCameraModel *cameras = nullptr;
    // Camera choices and the running tests, for the tests.
    std::set<std::string> multiCameras, directorCameras;
    std::map<std::string, int> comIds;                   // cameras with a serial control port
    std::map<std::string, std::string> displayNames;     // cameras the room lets rename
    bool micRecordTest = false, micVolumeTest = false, speakerTest = false;
    int audioCheckups = 0; // started and not cancelled
    int directorCameraRequests = 0;

private:
    // The audio processing switches, tests and mic-count confirmation (SetMediaDevice other than selection and
    // volume), the camera requests, and the audio checkup.
    void Setting(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    void Test(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    void Camera(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    void Checkup(const pb::PTRequestProto &request, DeviceOutcome &out);
    const pb::MediaDeviceInfo *SelectedOf(int deviceType);
    void Select(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    void Volume(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    google::protobuf::RepeatedPtrField<pb::MediaDeviceInfo> *ListOf(int deviceType);

    pb::PTSettingsDeviceInfos m_devices;
};

} // namespace roomsim
