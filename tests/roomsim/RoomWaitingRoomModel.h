#pragma once
// The simulated room's waiting room (silent mode on the wire). As the host it holds participants that join into the
// waiting room, admits them, sends participants back and switches the waiting room on entry; each request is checked
// field by field, one the room would refuse is recorded as a violation, answered with a non-zero result and changes
// nothing, and an accepted one pushes the participants' changes or the setting's notice. It also makes the notices of
// the room's own silent mode, for a room that waits in another host's waiting room until it is admitted.

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomWaitingRoomModel {
public:
    explicit RoomWaitingRoomModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a waiting-room request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // count participants join straight into the waiting room; returns their ids.
    std::vector<int> Wait(int count, DeviceOutcome &out);
    // The ids of the participants waiting now.
    std::vector<int> Waiting() const;

    // Participants go to the waiting room when they join.
    bool onEntry = false;
    pb::MeetingNotificationProto OnEntryNotice() const;

    // The room's own silent mode: waiting (no snapshot), or admitted with the meeting's snapshot.
    static pb::MeetingNotificationProto InSilentMode(bool waiting, const pb::MeetingInitInfos *snapshot);

private:
    void Action(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AdmitAll(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void OnEntry(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    // The participants' new records in one batch of updates.
    void PushUpdated(const std::vector<int> &userIds, DeviceOutcome &out) const;

    RoomModel &m_model;
};

} // namespace roomsim
