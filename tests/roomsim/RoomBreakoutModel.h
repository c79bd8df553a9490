#pragma once
// The breakout rooms of the simulated room's meeting, played as a room plays them. The host (the room itself, or
// another participant whose steps the tests play) creates rooms, adds, removes and renames them and assigns the
// participants of the main session to them; opens them with the session's options (timer, closing countdown,
// returning, choosing, automatic joining); moves participants between the running rooms and back; answers help
// requests and broadcasts to the rooms; closes them, at once or after the closing countdown. The room lists the
// breakout participants (everyone of the main session with the room each sits in) page by page; the room itself joins
// a breakout room and leaves it again, each answered with the session change, and then sees only the people of the
// session it is in. Every breakout request is checked field by field; what the room would refuse is recorded as a
// violation and changes nothing. Plain data on the simulator's I/O thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomBreakoutModel {
public:
    // The meeting's snapshot carries the breakout session's options from the start.
    explicit RoomBreakoutModel(RoomModel &model) : m_model(model) { Reset(); }

    struct Room {
        std::string id;
        std::string name;
        std::vector<int> members; // user ids of the main session's participants assigned to the room
    };

    // The session's state as the room reports it.
    enum Status { kNoSession = 0, kEditing = 1, kStarted = 2, kStopping = 3, kEnded = 4 };
    static constexpr int kMaxRooms = 50;

    // False when the request is not a breakout request. answer comes in as the room's generic answer (result 0) and
    // leaves with the result and, for a list request, the page.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);

    // The host opens rooms named as given ("bo-1", "bo-2", ... in order), each with the given participants of the
    // main session; false (nothing pushed) outside a meeting or while rooms are open.
    bool Open(const std::vector<Room> &rooms, DeviceOutcome &out);
    // The host moves a participant of the main session into the open room roomId, or back to the main session
    // (roomId empty); false (with the reason in out) when no rooms are open or the room or participant is unknown.
    bool MoveParticipant(int userId, const std::string &roomId, DeviceOutcome &out);
    // The host closes the rooms: with a closing countdown set they stop first and close once it has run out (Tick),
    // else at once; the room comes back to the main session before they close. False when none are open.
    bool Close(DeviceOutcome &out);
    // Time passes: the session timer counts down (each step reported; at zero the time is up, and unless the host
    // asked to be told the rooms close), and so does a running closing countdown (at zero the rooms close).
    void Tick(uint64_t seconds, DeviceOutcome &out);
    // A participant sitting in a breakout room asks the host for help; false when it sits in none.
    bool AskRoomForHelp(int userId, DeviceOutcome &out);
    // The host answers the room's request for help (0 accept, 1 busy, 2 ignore, 3 not sent); false when none waits.
    bool AnswerHelp(int result, DeviceOutcome &out);
    // The meeting's host changed: the main session kept aside follows, and while the rooms run the breakout list
    // hears of it as a change of its own.
    void HostChanged(int userId, DeviceOutcome &out);
    // Forgets everything (the meeting ended).
    void Reset();

    // State for the tests.
    int status = kNoSession;
    bool letParticipantsChoose = true; // participants may choose their room
    bool backToMainSession = true;     // participants may return at any time
    bool autoJoin = false;             // assigned participants are moved into their rooms when they open
    bool notifyWhenTimeIsUp = false;   // at the end of the timer the host is told instead of the rooms closing
    std::optional<uint64_t> scheduleTime, remainingTime; // the session timer and what is left of it
    std::optional<uint64_t> autoEndTime, countdownLeft;  // the closing countdown and what is left of it
    bool preAssign = false;                              // rooms were assigned on the web before the meeting
    std::vector<Room> preAssigned;                       // those rooms, to recover
    std::string assigned;                                // the room the simulated room is assigned to
    std::string current;                                 // the room it sits in; empty: the main session
    // The host's answer to the room's request for help: from 0 to 3 it answers at once, else the tests answer.
    int helpAnswer = -1;
    int helpRequests = 0;                                   // the room's requests for help
    std::vector<std::string> waitingForHelp;                // participants (GUIDs) waiting for the room's help
    std::vector<std::pair<std::string, int>> helpResponses; // the room's answers to them: GUID and result
    std::vector<std::string> broadcasts;                    // messages the room broadcast to the rooms
    int editViewsClosed = 0;
    const std::vector<Room> &Rooms() const { return m_rooms; }
    bool Running() const { return status == kStarted || status == kStopping; }

private:
    void Join(const std::string &id, DeviceOutcome &out);
    void Leave(DeviceOutcome &out);
    // The rooms go: the room comes back, the session ends.
    void Finish(DeviceOutcome &out);
    void Start(DeviceOutcome &out);
    // The host's steps; a refused one changes nothing.
    void Create(const pb::BreakoutSessionREQ &req, DeviceOutcome &out);
    void Edit(const pb::BreakoutSessionREQ &req, DeviceOutcome &out);
    void Move(const pb::BreakoutSessionREQ &req, DeviceOutcome &out);
    void OpenAsked(const pb::BreakoutSessionREQ &req, DeviceOutcome &out);
    void RespondToHelp(const pb::BreakoutSessionREQ &req, DeviceOutcome &out);
    // The room may manage breakout rooms: it is host or co-host.
    bool Manages() const;
    // The main session's participants: those of the model while the room is in it, else the ones kept aside.
    const std::map<int, pb::MeetingUserItem> &Main() const;
    // The main session's participant of the GUID, null when none.
    const pb::MeetingUserItem *ByGuid(const std::string &guid) const;
    // Everyone of the main session with the breakout room each sits in (the room itself in the one it joined).
    std::vector<pb::MeetingUserItem> BreakoutList() const;
    pb::BreakoutSessionInfo Session(int sessionStatus) const;
    // Also what the meeting snapshot carries from then on.
    void PushSession(int sessionStatus, int event, bool withRooms, DeviceOutcome &out);
    void PushEvent(int event, DeviceOutcome &out); // the session as it is, with the rooms
    // The counts that make a controller reload its current list and its breakout list.
    void PushCounts(DeviceOutcome &out) const;
    const Room *Find(const std::string &id) const;
    Room *Find(const std::string &id);
    std::string NewRoom(); // appends a room with the next free number, returns its id

    RoomModel &m_model;
    std::vector<Room> m_rooms;
    int m_nextRoom = 1;
    bool m_helpPending = false;
    std::map<int, pb::MeetingUserItem> m_mainAside; // the main session while the room sits in a breakout room
};

} // namespace roomsim
