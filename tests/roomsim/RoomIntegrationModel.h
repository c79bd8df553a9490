#pragma once
// The simulated room's integration meetings: meetings of another service that the room runs with its own client for
// it. Each integration request is checked as a room checks it; a refused one is recorded as a violation, answered
// with a non-zero result and changes nothing; an accepted one moves the meeting's state and yields the room's
// notices of the new state (joining, then connected; disconnected after a leave). Plain data; the simulator keeps
// one on its I/O thread.

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomIntegrationModel {
public:
    // False when the request is not an integration request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    // The notice of the room's current integration meeting, with the support flags.
    pb::KaloPresenceMessage Notice() const;

    // What the room reports supporting.
    bool supportTeams = true;
    bool supportGoogleMeet = true;
    // A join by id without this passcode asks for it (state 7); empty: none needed.
    std::string passcode;
    // A start or join lands in the waiting room instead of the meeting.
    bool waitingRoom = false;

    // State for the tests.
    int provider = 0;
    int state = pb::IntegrationMeetingInfo::STATE_NONE;
    std::string meetingId;
    bool audioMuted = false;
    bool videoMuted = false;
    bool sharing = false;
    unsigned int layout = 1;
    int requests = 0;
};

} // namespace roomsim
