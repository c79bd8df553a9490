#pragma once
// The breakout rooms of the simulated room's meeting, played as a room plays them: the host opens rooms and
// participants of the main session are assigned to them; the room lists the breakout participants (everyone of the
// main session with the room each sits in) page by page; the room itself joins a breakout room and leaves it again,
// each answered with the session change, and then sees only the people of the session it is in; closing the rooms
// ends the session and brings the room back. Plain data on the simulator's I/O thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomBreakoutModel {
public:
    explicit RoomBreakoutModel(RoomModel &model) : m_model(model) {}

    struct Room {
        std::string id;
        std::string name;
        std::vector<int> members; // user ids of the main session's participants assigned to the room
    };

    // False when the request is not a breakout request. answer comes in as the room's generic answer (result 0) and
    // leaves with the result and, for a list request, the page.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);

    // The host opens rooms named as given ("bo-1", "bo-2", ... in order), each with the given participants of the
    // main session; false (nothing pushed) outside a meeting or while rooms are open.
    bool Open(const std::vector<Room> &rooms, DeviceOutcome &out);
    // The host closes the rooms: the room comes back to the main session first; false when none are open.
    bool Close(DeviceOutcome &out);
    // Forgets everything (the meeting ended).
    void Reset();

    // State for the tests.
    bool open = false;
    bool letParticipantsChoose = true; // participants may choose their room
    bool backToMainSession = true;     // participants may return at any time
    std::string assigned;              // the room the simulated room is assigned to
    std::string current;               // the room it sits in; empty: the main session
    const std::vector<Room> &Rooms() const { return m_rooms; }

private:
    void Join(const std::string &id, DeviceOutcome &out);
    void Leave(DeviceOutcome &out);
    // The main session's participants: those of the model while the room is in it, else the ones kept aside.
    const std::map<int, pb::MeetingUserItem> &Main() const;
    // Everyone of the main session with the breakout room each sits in (the room itself in the one it joined).
    std::vector<pb::MeetingUserItem> BreakoutList() const;
    pb::BreakoutSessionInfo Session(int status) const;
    void PushSession(int status, int event, bool withRooms, DeviceOutcome &out) const;
    // The counts that make a controller reload its current list and its breakout list.
    void PushCounts(DeviceOutcome &out) const;
    const Room *Find(const std::string &id) const;

    RoomModel &m_model;
    std::vector<Room> m_rooms;
    std::map<int, pb::MeetingUserItem> m_mainAside; // the main session while the room sits in a breakout room
};

} // namespace roomsim
