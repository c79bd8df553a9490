/*
 * Plays the breakout rooms of a simulated meeting. HandleMeeting routes requests to steps that
 * check them, change the state and queue notices in a DeviceOutcome, while other public methods
 * play the remaining participants and the passing of time. The status goes from editing to
 * started, perhaps stopping, then ended, and decides which steps are allowed. Join swaps the
 * people of one room into m_model.participants and keeps the full list in m_mainAside until Leave
 * restores it, so code that needs the whole meeting reads Main. PushSession reports the fields as
 * they stand, so the order of changes and pushes matters.
 */
#include "RoomBreakoutModel.h"

#include <algorithm>
#include <string>

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;
using Action = pb::BreakoutSessionREQ;
using Event = pb::BreakoutSessionNOT;

// Looks through every room, so that a move which calls this before adding the user leaves them in
// one room at most.
void Unassign(std::vector<RoomBreakoutModel::Room> &rooms, int userId) {
    for (RoomBreakoutModel::Room &room : rooms)
        room.members.erase(std::remove(room.members.begin(), room.members.end(), userId), room.members.end());
}

} // namespace

const RoomBreakoutModel::Room *RoomBreakoutModel::Find(const std::string &id) const {
    for (const Room &room : m_rooms)
        if (room.id == id) return &room;
    return nullptr;
}

// The pointer goes into m_rooms and is valid only until a room is added or erased or the list is
// replaced.
RoomBreakoutModel::Room *RoomBreakoutModel::Find(const std::string &id) {
    for (Room &room : m_rooms)
        if (room.id == id) return &room;
    return nullptr;
}

std::string RoomBreakoutModel::NewRoom() {
    // Removing a room does not give its number back: after bo-1 to bo-3, removing bo-2 and adding
    // a room gives bo-4, so an id is not reused within one set of rooms.
    const int number = m_nextRoom++;
    m_rooms.push_back({"bo-" + std::to_string(number), "Breakout Room " + std::to_string(number), {}});
    return m_rooms.back().id;
}

// The source switches with current, so current and m_mainAside have to change together. A
// reference or iterator taken here should not be kept across Join or Leave.
const std::map<int, pb::MeetingUserItem> &RoomBreakoutModel::Main() const {
    return current.empty() ? m_model.participants : m_mainAside;
}

const pb::MeetingUserItem *RoomBreakoutModel::ByGuid(const std::string &guid) const {
    // A participant without a GUID would otherwise match an empty search.
    if (guid.empty()) return nullptr;
    for (const auto &[id, user] : Main())
        if (user.user_guid() == guid) return &user;
    return nullptr;
}

// Reads the rights from the main session's entry, which is why HostChanged has to update the list
// kept aside. Without an entry for the room itself the answer is no.
bool RoomBreakoutModel::Manages() const {
    for (const auto &[id, user] : Main())
        if (user.is_myself()) return user.is_host() || user.is_cohost();
    return false;
}

// Works on copies of the participants, so the breakout status filled in here does not reach the
// stored main session.
std::vector<pb::MeetingUserItem> RoomBreakoutModel::BreakoutList() const {
    std::vector<pb::MeetingUserItem> list;
    for (const auto &[id, item] : Main()) {
        pb::MeetingUserItem user = item;
        pb::BreakoutRoomStatus *status = user.mutable_bo_status();
        std::string room;
        // There is no early exit: if a user is listed in several rooms, the last one counts.
        for (const Room &r : m_rooms)
            if (std::find(r.members.begin(), r.members.end(), id) != r.members.end()) room = r.id;
        // The room's own place comes from these two strings and not from the member lists, since
        // Create and Move leave it out of them.
        if (user.is_myself()) room = current.empty() ? assigned : current;
        status->set_session_id(room);
        // Other participants count as sitting in a room as soon as they are assigned. The room
        // itself counts only once it has joined, so an assignment alone gives it a session id with
        // status 1.
        const bool inRoom = user.is_myself() ? !current.empty() : !room.empty();
        status->set_status(inRoom ? 2 : 1);
        status->set_is_bo_user(true);
        status->mutable_capability()->set_support_self_choose_room(true);
        status->mutable_capability()->set_support_cohost_start_and_stop(true);
        list.push_back(std::move(user));
    }
    return list;
}

// Builds the report from the current fields without changing any. While the room is in the main
// session the report names its assigned room, if that room exists, and otherwise no room at all.
pb::BreakoutSessionInfo RoomBreakoutModel::Session(int sessionStatus) const {
    pb::BreakoutSessionInfo info;
    const std::string &id = current.empty() ? assigned : current;
    if (const Room *room = Find(id)) {
        info.set_session_bid(room->id);
        info.set_session_name(room->name);
    }
    // Before any session the status field stays unset, so the snapshot carries the options alone.
    if (sessionStatus != kNoSession) info.set_session_status(sessionStatus);
    info.set_user_status(current.empty() ? 1 : 2);
    info.set_auto_join(autoJoin);
    info.set_back_to_main_session(backToMainSession);
    info.set_notify_me_when_time_is_up(notifyWhenTimeIsUp);
    info.set_let_participants_choose_room(letParticipantsChoose);
    info.set_pre_assign(preAssign);
    // The optional times are sent only when they hold a value. A timer that has run down to 0 is
    // still sent, which keeps it distinct from having no timer.
    if (scheduleTime) info.set_session_schedule_time(*scheduleTime);
    if (remainingTime) info.set_session_remaining_time(*remainingTime);
    if (autoEndTime) info.set_auto_end_time(*autoEndTime);
    if (countdownLeft) info.set_auto_end_remaining_time(*countdownLeft);
    info.set_max_room_count(kMaxRooms);
    info.set_default_session_schedule_time(1800);
    info.set_default_auto_end_time(60);
    return info;
}

// The status is passed in, but everything else comes from the members, so callers update those
// first. With withRooms the notice also lists each room and the GUIDs of its members.
void RoomBreakoutModel::PushSession(int sessionStatus, int event, bool withRooms, DeviceOutcome &out) {
    auto n = MeetingNotice(M::MT_BREAKOUT_SESSION);
    pb::BreakoutSessionNOT *session = n.mutable_breakout_session();
    session->set_event(static_cast<Event::Event>(event));
    *session->mutable_session_info() = Session(sessionStatus);
    // The snapshot gets the session info alone; the room list exists only in the notice.
    m_model.breakoutSession = session->session_info();
    if (withRooms)
        for (const Room &room : m_rooms) {
            pb::BreakoutRoomInfo *info = session->add_room_info_list();
            info->set_session_bid(room.id);
            info->set_session_name(room.name);
            // Members are stored as user ids and translated here. An id that is no longer in the
            // main session is skipped.
            for (int member : room.members)
                if (const auto it = Main().find(member); it != Main().end())
                    info->add_user_guids(it->second.user_guid());
        }
    out.pushes.push_back(Wrap(n));
}

void RoomBreakoutModel::PushEvent(int event, DeviceOutcome &out) { PushSession(status, event, true, out); }

// The two counts differ while the room sits in a breakout room: with five people in the meeting
// and two in that room, itself included, the first notice says 2 and the second 5.
void RoomBreakoutModel::PushCounts(DeviceOutcome &out) const {
    auto people = MeetingNotice(M::MT_LIST_PARTICIPANTS);
    people.mutable_list_meeting_participant()->set_user_count(static_cast<int>(m_model.participants.size()));
    out.pushes.push_back(Wrap(people));
    auto breakout = MeetingNotice(M::MT_LIST_BO_PARTICIPANTS);
    breakout.mutable_list_meeting_participant()->set_user_count(static_cast<int>(Main().size()));
    out.pushes.push_back(Wrap(breakout));
}

// Shared by Open and OpenAsked, which fill m_rooms and the options beforehand. The opening is
// pushed before any automatic join, so a controller hears that the rooms exist before it hears
// that the room enters one.
void RoomBreakoutModel::Start(DeviceOutcome &out) {
    status = kStarted;
    current.clear();
    // Each opening starts with the full timer. Without a scheduled time this stays empty and Tick
    // counts nothing down while the rooms run.
    remainingTime = scheduleTime;
    countdownLeft.reset();
    PushSession(kStarted, Event::OPENED, true, out);
    // Controllers load the breakout list from its start.
    auto breakout = MeetingNotice(M::MT_LIST_BO_PARTICIPANTS);
    breakout.mutable_list_meeting_participant()->set_user_count(static_cast<int>(Main().size()));
    out.pushes.push_back(Wrap(breakout));
    // With automatic joining the room goes into its assigned room on its own.
    if (autoJoin && Find(assigned)) Join(assigned, out);
}

// Replaces rooms that were being prepared, and uses the options as they are set in the public
// fields.
bool RoomBreakoutModel::Open(const std::vector<Room> &rooms, DeviceOutcome &out) {
    if (!m_model.inMeeting || Running()) return false;
    m_rooms = rooms;
    // Continues the numbering after the given rooms: three rooms named bo-1 to bo-3 make the next
    // one bo-4.
    m_nextRoom = static_cast<int>(rooms.size()) + 1;
    Start(out);
    return true;
}

// Builds the same request a controller would send, so both ways share the checks in Move. Success
// is read from out.result, so the outcome passed in must not already hold a refusal.
bool RoomBreakoutModel::MoveParticipant(int userId, const std::string &roomId, DeviceOutcome &out) {
    const auto it = Main().find(userId);
    // This also lets the closing countdown through, but Move accepts no moves then, so the result
    // is still false.
    if (!Running() || it == Main().end()) return false;
    Action move;
    move.set_action(Action::MOVE);
    pb::BreakoutRoomInfo *entry = move.add_rooms();
    entry->set_session_bid(roomId);
    entry->add_user_guids(it->second.user_guid());
    Move(move, out);
    return out.result == 0;
}

// Works from kStarted alone, so a second close during the countdown returns false and does not
// restart it.
bool RoomBreakoutModel::Close(DeviceOutcome &out) {
    if (status != kStarted) return false;
    // No closing time and a closing time of 0 both end the session at once.
    if (autoEndTime && *autoEndTime > 0) {
        // The rooms stop: everyone sees the countdown and may come back before it ends.
        status = kStopping;
        countdownLeft = autoEndTime;
        PushSession(kStopping, Event::CLOSED, false, out);
        return true;
    }
    Finish(out);
    return true;
}

// Reached from Close or from the end of the countdown in Tick. The session options are kept for
// the next opening.
void RoomBreakoutModel::Finish(DeviceOutcome &out) {
    // Leaving comes first, while the status is still that of a running session, so the return to
    // the main session is reported before the end.
    if (!current.empty()) Leave(out);
    status = kEnded;
    remainingTime.reset();
    countdownLeft.reset();
    m_helpPending = false;
    waitingForHelp.clear();
    PushSession(kEnded, Event::CLOSED, false, out);
    // The rooms and the assignment are cleared after the push, so the closing notice can still
    // name the assigned room.
    m_rooms.clear();
    assigned.clear();
}

void RoomBreakoutModel::Tick(uint64_t seconds, DeviceOutcome &out) {
    // The test for more than 0 makes the time-up notice come once; later ticks with 0 left skip
    // this branch.
    if (status == kStarted && remainingTime && *remainingTime > 0) {
        // The times are unsigned, so the subtraction is guarded against wrapping: 30 left and a
        // step of 45 gives 0.
        remainingTime = *remainingTime > seconds ? *remainingTime - seconds : 0;
        if (*remainingTime > 0) return PushSession(kStarted, Event::NONE, false, out);
        PushSession(kStarted, Event::TIME_IS_UP, false, out);
        // Close may start the countdown here. The return below keeps the surplus seconds of this
        // step out of it, so the countdown begins at its full length.
        if (!notifyWhenTimeIsUp) Close(out);
        return;
    }
    if (status == kStopping && countdownLeft) {
        // With 60 left, a step of 25 reports 35, and a further step of 40 reaches 0 and finishes
        // the session.
        countdownLeft = *countdownLeft > seconds ? *countdownLeft - seconds : 0;
        if (*countdownLeft > 0) return PushSession(kStopping, Event::NONE, false, out);
        Finish(out);
    }
}

// Help can be asked for while the rooms run, but not during the closing countdown.
bool RoomBreakoutModel::AskRoomForHelp(int userId, DeviceOutcome &out) {
    if (status != kStarted) return false;
    const auto user = Main().find(userId);
    if (user == Main().end()) return false;
    for (const Room &room : m_rooms) {
        if (std::find(room.members.begin(), room.members.end(), userId) == room.members.end()) continue;
        // Each call adds an entry, so a participant who asks twice needs two answers from
        // RespondToHelp.
        waitingForHelp.push_back(user->second.user_guid());
        auto n = MeetingNotice(M::MT_BREAKOUT_SESSION);
        pb::BreakoutSessionNOT *session = n.mutable_breakout_session();
        session->set_event(Event::HELP_ATTENDEES);
        pb::BreakoutRoomInfo *info = session->add_room_info_list();
        info->set_session_bid(room.id);
        info->set_session_name(room.name);
        info->add_user_guids(user->second.user_guid());
        session->mutable_operator_user()->set_user_guid(user->second.user_guid());
        session->mutable_operator_user()->set_user_name(user->second.user_name());
        out.pushes.push_back(Wrap(n));
        return true;
    }
    return false;
}

// The flag is cleared with the answer, so one request gets one answer. Requests made before an
// answer arrives share the same flag.
bool RoomBreakoutModel::AnswerHelp(int result, DeviceOutcome &out) {
    if (!m_helpPending) return false;
    m_helpPending = false;
    auto n = MeetingNotice(M::MT_BREAKOUT_SESSION);
    n.mutable_breakout_session()->set_event(Event::HELP_RESPONDED);
    n.mutable_breakout_session()->set_help_result(result);
    out.pushes.push_back(Wrap(n));
    return true;
}

void RoomBreakoutModel::HostChanged(int userId, DeviceOutcome &out) {
    // Leave puts this list back as the main session, so an unchanged copy would bring the old host
    // back. Every entry is set, which also takes the role from the previous host.
    if (!current.empty())
        for (auto &[id, user] : m_mainAside)
            user.set_is_host(id == userId);
    if (!Running()) return;
    // The list is built after the change above, so the entry that is sent already carries the new
    // host flag.
    for (pb::MeetingUserItem &user : BreakoutList())
        if (user.user_id() == userId) {
            pb::MeetingNotificationProto batch = m_model.Batch({{pb::OnUserChangedNOT::HOST_CHANGED, std::move(user)}});
            batch.set_type(M::MT_BO_USER_CHANGED);
            out.pushes.push_back(Wrap(batch));
        }
}

// Also runs from the constructor. It pushes nothing and leaves the options, the web assignment and
// the records for the tests as they are.
void RoomBreakoutModel::Reset() {
    status = kNoSession;
    m_rooms.clear();
    m_nextRoom = 1;
    assigned.clear();
    current.clear();
    m_mainAside.clear();
    remainingTime.reset();
    countdownLeft.reset();
    m_helpPending = false;
    waitingForHelp.clear();
    // Comes last, so the snapshot is built from the cleared state and keeps only the options.
    m_model.breakoutSession = Session(kNoSession);
}

// Callers must make sure that the id exists, because the room is used without a check. They must
// also call this from the main session: a second join would save the reduced list as the main one.
void RoomBreakoutModel::Join(const std::string &id, DeviceOutcome &out) {
    const Room *room = Find(id);
    m_mainAside = m_model.participants;
    std::map<int, pb::MeetingUserItem> people;
    // The room itself is kept although it is in no member list. With people 1 to 4, itself being
    // 1, and members 2 and 4, the new list is 1, 2 and 4.
    for (const auto &[userId, user] : m_mainAside)
        if (user.is_myself() || std::find(room->members.begin(), room->members.end(), userId) != room->members.end())
            people[userId] = user;
    m_model.participants = std::move(people);
    // From here Main reads the list kept aside, so that list has to be filled already. The pushes
    // follow, so they report the joined room.
    current = id;
    PushSession(status, Event::START_JOIN, false, out);
    PushCounts(out);
}

// The saved list replaces the current one entirely, so a change to the main session during the
// stay lasts only if it was made in m_mainAside too.
void RoomBreakoutModel::Leave(DeviceOutcome &out) {
    m_model.participants = std::move(m_mainAside);
    m_mainAside.clear();
    current.clear();
    PushSession(status, Event::NONE, false, out);
    PushCounts(out);
}

// All checks come before the first change, so a refused request leaves earlier prepared rooms
// intact.
void RoomBreakoutModel::Create(const Action &req, DeviceOutcome &out) {
    if (Running()) return out.Refuse("breakout create: rooms are open");
    if (!req.has_room_count() || req.room_count() < 1 || req.room_count() > kMaxRooms)
        return out.Refuse("breakout create: room count " + std::to_string(req.room_count()) + " out of 1 to " +
                          std::to_string(kMaxRooms));
    if (!req.has_assign_type() || req.assign_type() < 0 || req.assign_type() > 2)
        return out.Refuse("breakout create: assignment type " + std::to_string(req.assign_type()));
    if (req.rooms_size() > 0 || req.has_session_bid()) return out.Refuse("breakout create: names rooms");
    m_rooms.clear();
    m_nextRoom = 1;
    // The ids start again at bo-1, so an old assignment would otherwise point to a new room of the
    // same id.
    assigned.clear();
    for (int i = 0; i < req.room_count(); ++i)
        NewRoom();
    // 0: the room spreads the main session's participants (not the host, not itself) over the rooms in turn;
    // 1: the host assigns them; 2: they choose.
    if (req.assign_type() == 0) {
        size_t next = 0;
        // Goes in order of user id: guests 2 to 6 over two rooms give 2, 4 and 6 to the first and
        // 3 and 5 to the second.
        for (const auto &[id, user] : Main())
            if (!user.is_myself() && !user.is_host()) m_rooms[next++ % m_rooms.size()].members.push_back(id);
    }
    letParticipantsChoose = req.assign_type() == 2;
    status = kEditing;
    PushEvent(Event::CREATED, out);
}

// Adding takes no room entry, while removing and renaming take exactly one. Each accepted change
// is pushed with the full room list.
void RoomBreakoutModel::Edit(const Action &req, DeviceOutcome &out) {
    const std::string what = req.action() == Action::ADD      ? "breakout add"
                             : req.action() == Action::REMOVE ? "breakout remove"
                                                              : "breakout rename";
    if (status != kEditing) return out.Refuse(what + ": no rooms are being prepared");
    if (req.action() == Action::ADD) {
        if (req.rooms_size() > 0) return out.Refuse(what + ": names rooms");
        if (m_rooms.size() >= kMaxRooms) return out.Refuse(what + ": the rooms are at their limit");
        NewRoom();
        return PushEvent(Event::EDITED, out);
    }
    if (req.rooms_size() != 1) return out.Refuse(what + ": " + std::to_string(req.rooms_size()) + " rooms named");
    const pb::BreakoutRoomInfo &named = req.rooms(0);
    Room *room = Find(named.session_bid());
    if (!room) return out.Refuse(what + ": no room " + named.session_bid());
    if (req.action() == Action::REMOVE) {
        // The name is optional in a removal, but if given it must match the id's room.
        if (named.has_session_name() && named.session_name() != room->name)
            return out.Refuse(what + ": room " + room->id + " is not named " + named.session_name());
        // Has to happen before the erase, after which the pointer no longer refers to this room.
        // The members need no step of their own, as their assignment exists only in the room.
        if (assigned == room->id) assigned.clear();
        m_rooms.erase(m_rooms.begin() + (room - m_rooms.data()));
    } else {
        if (named.session_name().empty()) return out.Refuse(what + ": no new name");
        if (named.user_guids_size() > 0) return out.Refuse(what + ": names participants");
        // The id stays the same, so assignments survive a rename.
        room->name = named.session_name();
    }
    PushEvent(Event::EDITED, out);
}

// Takes any number of entries, each naming a target room and the GUIDs to move there; an empty
// room id stands for the main session. The first loop only checks, which lets the second use its
// lookups without testing for null.
void RoomBreakoutModel::Move(const Action &req, DeviceOutcome &out) {
    if (status != kEditing && status != kStarted) return out.Refuse("breakout move: no rooms to move participants to");
    if (req.rooms_size() == 0) return out.Refuse("breakout move: no room named");
    // All entries are checked before anything moves.
    for (const pb::BreakoutRoomInfo &entry : req.rooms()) {
        if (!entry.session_bid().empty() && !Find(entry.session_bid()))
            return out.Refuse("breakout move: no room " + entry.session_bid());
        if (entry.session_bid().empty() && status != kStarted)
            return out.Refuse("breakout move: to the main session before the rooms open");
        if (entry.user_guids_size() == 0) return out.Refuse("breakout move: nobody to move");
        for (const std::string &guid : entry.user_guids())
            if (!ByGuid(guid)) return out.Refuse("breakout move: no participant " + guid + " in the main session");
    }
    std::vector<int> moved;
    int selfTo = -1; // the room's own entry when it is moved
    for (int i = 0; i < req.rooms_size(); ++i) {
        const pb::BreakoutRoomInfo &entry = req.rooms(i);
        for (const std::string &guid : entry.user_guids()) {
            const pb::MeetingUserItem &user = *ByGuid(guid);
            // The room is not entered as a member. Its entry is remembered and handled at the end;
            // if several entries name it, the last one counts.
            if (user.is_myself()) {
                selfTo = i;
                continue;
            }
            Unassign(m_rooms, user.user_id());
            // For the main session no room is found, so the user simply stays unassigned. Someone
            // named in two entries ends in the later one.
            if (Room *room = Find(entry.session_bid())) room->members.push_back(user.user_id());
            moved.push_back(user.user_id());
        }
    }
    PushEvent(Event::EDITED, out);
    if (status == kStarted && !moved.empty()) {
        // Their new places in the breakout list.
        std::vector<std::pair<int, pb::MeetingUserItem>> changes;
        // Going through the breakout list sends each moved person once, even if the request named
        // them twice.
        for (pb::MeetingUserItem &user : BreakoutList())
            if (std::find(moved.begin(), moved.end(), user.user_id()) != moved.end())
                changes.emplace_back(pb::OnUserChangedNOT::USER_INFO_UPDATED, std::move(user));
        pb::MeetingNotificationProto batch = m_model.Batch(changes);
        batch.set_type(M::MT_BO_USER_CHANGED);
        out.pushes.push_back(Wrap(batch));
    }
    if (selfTo < 0) return;
    const pb::BreakoutRoomInfo &entry = req.rooms(selfTo);
    // Before the opening it is enough to note the room; Start joins it later if automatic joining
    // is on.
    if (status != kStarted) {
        assigned = entry.session_bid();
        return;
    }
    // The host moves the room while the rooms run: it is asked into that room, or back to the main session.
    assigned = entry.session_bid();
    auto n = MeetingNotice(M::MT_BREAKOUT_SESSION);
    n.mutable_breakout_session()->set_event(Event::SWITCHED);
    // For a return to the main session the notice lists no room. The model does not change current
    // here: the room moves when a join or leave request follows.
    if (const Room *room = Find(entry.session_bid())) {
        pb::BreakoutRoomInfo *info = n.mutable_breakout_session()->add_room_info_list();
        info->set_session_bid(room->id);
        info->set_session_name(room->name);
    }
    out.pushes.push_back(Wrap(n));
}

void RoomBreakoutModel::OpenAsked(const Action &req, DeviceOutcome &out) {
    if (status != kEditing) return out.Refuse("breakout open: no rooms are prepared");
    if (m_rooms.empty()) return out.Refuse("breakout open: every room was removed");
    if (!req.has_setting_info()) return out.Refuse("breakout open: no options");
    const pb::BreakoutSessionInfo &options = req.setting_info();
    // A timer of 0 would never be reported as up, since Tick counts only from values above 0.
    // Leaving the field out means no timer.
    if (options.has_session_schedule_time() && options.session_schedule_time() == 0)
        return out.Refuse("breakout open: a timer of no time");
    // An option missing from the request takes the message's default, not the value the model held
    // before.
    autoJoin = options.auto_join();
    backToMainSession = options.back_to_main_session();
    notifyWhenTimeIsUp = options.notify_me_when_time_is_up();
    letParticipantsChoose = options.let_participants_choose_room();
    scheduleTime =
        options.has_session_schedule_time() ? std::optional<uint64_t>(options.session_schedule_time()) : std::nullopt;
    autoEndTime = options.has_auto_end_time() ? std::optional<uint64_t>(options.auto_end_time()) : std::nullopt;
    Start(out);
}

void RoomBreakoutModel::RespondToHelp(const Action &req, DeviceOutcome &out) {
    if (!Running()) return out.Refuse("breakout help answer: no rooms are open");
    if (req.rooms_size() != 1 || req.rooms(0).user_guids_size() != 1)
        return out.Refuse("breakout help answer: not one participant named");
    // Refers to the request and not to the waiting list, so it is still valid after the erase
    // below.
    const std::string &guid = req.rooms(0).user_guids(0);
    const auto waiting = std::find(waitingForHelp.begin(), waitingForHelp.end(), guid);
    if (waiting == waitingForHelp.end()) return out.Refuse("breakout help answer: " + guid + " asked for no help");
    // Only 0 and 2 are accepted from the room, fewer results than AnswerHelp can carry the other
    // way.
    if (!req.has_help_response() || (req.help_response() != 0 && req.help_response() != 2))
        return out.Refuse("breakout help answer: result " + std::to_string(req.help_response()));
    waitingForHelp.erase(waiting);
    helpResponses.emplace_back(guid, req.help_response());
}

// A refusal still returns true, because the request was recognised; the refusal itself travels in
// the result. For other types the answer is left untouched.
bool RoomBreakoutModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out,
                                      pb::KaloPresenceMessage &answer) {
    const int type = request.type();
    if (type == M::MT_LIST_BO_PARTICIPANTS) {
        {
            // A page asked for while the rooms close (the request was on its way) is answered empty, as the room does.
            const auto &r = request.list_meeting_participant();
            const std::vector<pb::MeetingUserItem> list =
                Running() ? BreakoutList() : std::vector<pb::MeetingUserItem>{};
            const int total = static_cast<int>(list.size());
            // A start beyond the end gives an empty page that still states the total. Of 7 people,
            // start 5 with count 5 gives the last two, and a count of 0 gives everything from the
            // start on.
            const int index = std::clamp(r.user_start_index(), 0, total);
            const int end = r.user_count() > 0 ? std::min(total, index + r.user_count()) : total;
            pb::MeetingParticipants *page =
                answer.mutable_meeting_response()->mutable_list_meeting_participant()->mutable_list();
            page->set_total_user_count(total);
            page->set_start_index(index);
            for (int i = index; i < end; ++i)
                *page->add_participants() = list[static_cast<size_t>(i)];
        }
    } else if (type == M::MT_BREAKOUT_SESSION) {
        const Action &session = request.breakout_session();
        // The host's steps need a meeting and the room as host or co-host.
        const bool hostStep = session.action() >= Action::CLOSE;
        if (hostStep && !m_model.inMeeting) {
            out.Refuse("breakout action " + std::to_string(session.action()) + " outside a meeting");
        } else if (hostStep && !Manages()) {
            out.Refuse("breakout action " + std::to_string(session.action()) + ": the room is not host or co-host");
        } else {
            switch (session.action()) {
            case Action::JOIN:
                // Joining is not possible during the countdown or from another breakout room. The
                // lookup also protects Join, which expects an existing room.
                if (status != kStarted || !current.empty() || !Find(session.session_bid()))
                    out.Refuse("breakout join: no open room " + session.session_bid() +
                               " to join from the main session");
                else
                    Join(session.session_bid(), out);
                break;
            case Action::LEAVE:
                // The status is not tested, so the room can still go back during the closing
                // countdown.
                if (current.empty())
                    out.Refuse("breakout leave: the room is in the main session");
                else
                    Leave(out);
                break;
            case Action::ASK_FOR_HELP:
                if (status != kStarted || current.empty()) {
                    out.Refuse("breakout ask for help: the room sits in no open breakout room");
                    break;
                }
                ++helpRequests;
                // Must be set before the immediate answer, because AnswerHelp does nothing without
                // a waiting request.
                m_helpPending = true;
                if (helpAnswer >= 0 && helpAnswer <= 3) AnswerHelp(helpAnswer, out);
                break;
            case Action::CLOSE:
                if (!Close(out)) out.Refuse("breakout close: no breakout rooms are open");
                break;
            case Action::OPEN:
                OpenAsked(session, out);
                break;
            case Action::CREATE:
                Create(session, out);
                break;
            case Action::ADD:
            case Action::REMOVE:
            case Action::RENAME:
                Edit(session, out);
                break;
            case Action::MOVE:
                Move(session, out);
                break;
            case Action::RESPOND_TO_HELP:
                RespondToHelp(session, out);
                break;
            case Action::BROADCAST:
                // Messages are still accepted during the countdown; they are recorded and cause no
                // push.
                if (!Running())
                    out.Refuse("breakout broadcast: no rooms are open");
                else if (session.broadcast_message().empty())
                    out.Refuse("breakout broadcast: no message");
                else
                    broadcasts.push_back(session.broadcast_message());
                break;
            case Action::RECOVER_TO_PRE_ASSIGN:
                if (Running() || !preAssign || preAssigned.empty()) {
                    out.Refuse("breakout recover: no assignment from the web to go back to");
                    break;
                }
                // Copies the web assignment, so it can be recovered again after further edits.
                m_rooms = preAssigned;
                m_nextRoom = static_cast<int>(m_rooms.size()) + 1;
                status = kEditing;
                PushEvent(Event::EDITED, out);
                break;
            case Action::CLOSE_EDIT_DLG:
                ++editViewsClosed;
                break;
            default:
                out.Refuse("breakout action " + std::to_string(session.action()) + " is not played");
                break;
            }
        }
    } else {
        return false;
    }
    // Set after all branches, so it includes a refusal made in any of the steps.
    answer.mutable_meeting_response()->mutable_common_res()->set_result(out.result);
    return true;
}

} // namespace roomsim
