#pragma once
// The simulated room's network whiteboard cameras: two on its network, one of them paired to another
// room. A search lists them; pairing takes a free one (with account and an enciphered password),
// seizing takes the other one's; sharing needs the camera paired here. Each request is checked field by
// field; a refused one is recorded as a violation, answered with a non-zero result and changes nothing;
// an accepted one yields the room's notice. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomWhiteboardCameraModel {
public:
    RoomWhiteboardCameraModel();

    // False when the request is not a whiteboard-camera request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    // State for the tests.
    std::vector<pb::KMDeviceItem> cameras;
    std::string pairedElsewhere;            // id of the camera another room holds
    std::string clearPassword = "wbc-pass"; // what an operator types; never expected on the wire
    std::vector<pb::KMDeviceREQ> accepted;  // accepted requests, in order
    bool searching = false;

private:
    pb::KMDeviceItem *Find(const std::string &host, const std::string &id);
    void Update(DeviceOutcome &out, const pb::KMDeviceItem *camera, int reason) const;
};

} // namespace roomsim
