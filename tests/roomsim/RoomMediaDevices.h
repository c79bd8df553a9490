#pragma once
// The simulated room's microphones, speakers and cameras: selection and volumes. A set-device request
// is checked field by field as a room checks it; a refused one is recorded as a violation, answered
// with a non-zero result and changes nothing; an accepted selection or volume changes the model and
// pushes the room's device snapshot. Plain data; the simulator keeps one on its I/O thread.

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomMediaDevices {
public:
    // Two microphones, two speakers and a camera; the first of each selected, volumes at 50.
    RoomMediaDevices();

    // False when the request is not a set-device request; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    const pb::PTSettingsDeviceInfos &Devices() const { return m_devices; }
    // The room's device snapshot notification.
    pb::PTNotificationProto SnapshotNotification() const;

    static constexpr int kRefused = 1;

private:
    void Select(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    void Volume(const pb::MediaDeviceSetting &setting, DeviceOutcome &out);
    google::protobuf::RepeatedPtrField<pb::MediaDeviceInfo> *ListOf(int deviceType);

    pb::PTSettingsDeviceInfos m_devices;
};

} // namespace roomsim
