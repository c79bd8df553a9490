#pragma once
// The simulated room as a companion device's peer: meeting clients connected to the room (a kick-out
// request removes one and yields the update of the connections), the rename of a companion room
// (which yields the room's companion device notice), and the notices a room whiteboard device sends
// (sharing status, user changes), each checked field by field as a room checks it; a
// notice or request the room would reject is recorded as a violation and changes nothing. Plain
// data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomCompanionModel {
public:
    RoomCompanionModel();

    // False when the request is not a companion request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    // False when the notice is not one a companion device sends; violations go to out.
    bool HandleMeetingNotice(const pb::MeetingNotificationProto &notice, DeviceOutcome &out);
    // The same for room-level notices (a companion room's devices).
    bool HandlePtNotice(const pb::PTNotificationProto &notice, DeviceOutcome &out);

    // The room's connected meeting clients and the notice that lists them.
    std::vector<pb::KMCInfo> kmcs;
    pb::KaloPresenceMessage ConnectionsNotice() const;

    // What the whiteboard device last reported.
    int krwSharingNotices = 0;
    pb::KRWSharingStatus krwSharing;
    std::vector<std::pair<int, int>> krwUserChanges; // (type, user id)
    // The companion rooms' devices as last reported.
    int deviceNotices = 0;
    pb::CompanionKRDeviceUpdateNOT companionDevices;

private:
    void Rename(const pb::PTRequestProto &request, DeviceOutcome &out);
};

} // namespace roomsim
