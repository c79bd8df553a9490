#pragma once
// The simulated room's control system: two devices it drives (a projector with power and input methods, a light with
// a level method that takes any value) and two scenes. Each request is checked field by field as a room checks it; a
// refused one is recorded as a violation, answered with a non-zero result and changes nothing; an accepted one changes
// the model and yields the notice of the new state. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomControlModel {
public:
    RoomControlModel();

    // False when the request is not a control-system request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    // The notices the room sends when a controller connects: the whole device list, then the scene list.
    pb::PTNotificationProto DeviceListNotification(int actionType,
                                                   const std::vector<pb::KRCSDeviceInfo> &devices) const;
    pb::PTNotificationProto SceneListNotification() const;

    // State for the tests.
    std::vector<pb::KRCSDeviceInfo> devices;
    std::vector<pb::KRCSSceneInfo> scenes;
    std::vector<pb::KRCSDeviceOperationREQ> operations; // accepted device operations, in order
    std::vector<std::string> executedScenes;
    int roomControlsOpen = -1; // -1 never asked, 0 closed, 1 open

private:
    pb::KRCSDeviceInfo *FindDevice(const std::string &id);
    void DeviceOperation(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Command(const pb::PTRequestProto &request, DeviceOutcome &out);
};

} // namespace roomsim
