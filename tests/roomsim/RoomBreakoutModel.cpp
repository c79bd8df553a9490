#include "RoomBreakoutModel.h"

#include <algorithm>
#include <string>

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;
using Action = pb::BreakoutSessionREQ;

} // namespace

const RoomBreakoutModel::Room *RoomBreakoutModel::Find(const std::string &id) const {
    for (const Room &room : m_rooms)
        if (room.id == id) return &room;
    return nullptr;
}

const std::map<int, pb::MeetingUserItem> &RoomBreakoutModel::Main() const {
    return current.empty() ? m_model.participants : m_mainAside;
}

std::vector<pb::MeetingUserItem> RoomBreakoutModel::BreakoutList() const {
    std::vector<pb::MeetingUserItem> list;
    for (const auto &[id, item] : Main()) {
        pb::MeetingUserItem user = item;
        pb::BreakoutRoomStatus *status = user.mutable_bo_status();
        std::string room;
        for (const Room &r : m_rooms)
            if (std::find(r.members.begin(), r.members.end(), id) != r.members.end()) room = r.id;
        if (user.is_myself()) room = current.empty() ? assigned : current;
        status->set_session_id(room);
        const bool inRoom = user.is_myself() ? !current.empty() : !room.empty();
        status->set_status(inRoom ? 2 : 1);
        status->set_is_bo_user(true);
        status->mutable_capability()->set_support_self_choose_room(true);
        status->mutable_capability()->set_support_cohost_start_and_stop(true);
        list.push_back(std::move(user));
    }
    return list;
}

pb::BreakoutSessionInfo RoomBreakoutModel::Session(int status) const {
    pb::BreakoutSessionInfo info;
    const std::string &id = current.empty() ? assigned : current;
    if (const Room *room = Find(id)) {
        info.set_session_bid(room->id);
        info.set_session_name(room->name);
    }
    info.set_session_status(status);
    info.set_user_status(current.empty() ? 1 : 2);
    info.set_back_to_main_session(backToMainSession);
    info.set_let_participants_choose_room(letParticipantsChoose);
    info.set_max_room_count(50);
    info.set_default_session_schedule_time(1800);
    info.set_default_auto_end_time(60);
    return info;
}

void RoomBreakoutModel::PushSession(int status, int event, bool withRooms, DeviceOutcome &out) const {
    auto n = MeetingNotice(M::MT_BREAKOUT_SESSION);
    pb::BreakoutSessionNOT *session = n.mutable_breakout_session();
    session->set_event(static_cast<pb::BreakoutSessionNOT::Event>(event));
    *session->mutable_session_info() = Session(status);
    if (withRooms)
        for (const Room &room : m_rooms) {
            pb::BreakoutRoomInfo *info = session->add_room_info_list();
            info->set_session_bid(room.id);
            info->set_session_name(room.name);
            for (int member : room.members)
                if (const auto it = Main().find(member); it != Main().end()) info->add_user_guids(it->second.user_guid());
        }
    out.pushes.push_back(Wrap(n));
}

void RoomBreakoutModel::PushCounts(DeviceOutcome &out) const {
    auto people = MeetingNotice(M::MT_LIST_PARTICIPANTS);
    people.mutable_list_meeting_participant()->set_user_count(static_cast<int>(m_model.participants.size()));
    out.pushes.push_back(Wrap(people));
    auto breakout = MeetingNotice(M::MT_LIST_BO_PARTICIPANTS);
    breakout.mutable_list_meeting_participant()->set_user_count(static_cast<int>(Main().size()));
    out.pushes.push_back(Wrap(breakout));
}

bool RoomBreakoutModel::Open(const std::vector<Room> &rooms, DeviceOutcome &out) {
    if (!m_model.inMeeting || open) return false;
    m_rooms = rooms;
    open = true;
    current.clear();
    PushSession(2, pb::BreakoutSessionNOT::OPENED, true, out);
    // Controllers load the breakout list from its start.
    auto breakout = MeetingNotice(M::MT_LIST_BO_PARTICIPANTS);
    breakout.mutable_list_meeting_participant()->set_user_count(static_cast<int>(Main().size()));
    out.pushes.push_back(Wrap(breakout));
    return true;
}

bool RoomBreakoutModel::Close(DeviceOutcome &out) {
    if (!open) return false;
    if (!current.empty()) Leave(out);
    open = false;
    PushSession(4, pb::BreakoutSessionNOT::CLOSED, false, out);
    m_rooms.clear();
    assigned.clear();
    return true;
}

void RoomBreakoutModel::Reset() {
    open = false;
    m_rooms.clear();
    assigned.clear();
    current.clear();
    m_mainAside.clear();
}

void RoomBreakoutModel::Join(const std::string &id, DeviceOutcome &out) {
    const Room *room = Find(id);
    m_mainAside = m_model.participants;
    std::map<int, pb::MeetingUserItem> people;
    for (const auto &[userId, user] : m_mainAside)
        if (user.is_myself() || std::find(room->members.begin(), room->members.end(), userId) != room->members.end())
            people[userId] = user;
    m_model.participants = std::move(people);
    current = id;
    PushSession(2, pb::BreakoutSessionNOT::START_JOIN, false, out);
    PushCounts(out);
}

void RoomBreakoutModel::Leave(DeviceOutcome &out) {
    m_model.participants = std::move(m_mainAside);
    m_mainAside.clear();
    current.clear();
    PushSession(2, pb::BreakoutSessionNOT::NONE, false, out);
    PushCounts(out);
}

bool RoomBreakoutModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out,
                                      pb::KaloPresenceMessage &answer) {
    const int type = request.type();
    if (type == M::MT_LIST_BO_PARTICIPANTS) {
        {
            // A page asked for while the rooms close (the request was on its way) is answered empty, as the room does.
            const auto &r = request.list_meeting_participant();
            const std::vector<pb::MeetingUserItem> list = open ? BreakoutList() : std::vector<pb::MeetingUserItem>{};
            const int total = static_cast<int>(list.size());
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
        switch (session.action()) {
        case Action::JOIN:
            if (!open || !current.empty() || !Find(session.session_bid()))
                out.Refuse("breakout join: no open room " + session.session_bid() + " to join from the main session");
            else
                Join(session.session_bid(), out);
            break;
        case Action::LEAVE:
            if (current.empty())
                out.Refuse("breakout leave: the room is in the main session");
            else
                Leave(out);
            break;
        case Action::CLOSE:
            if (!Close(out)) out.Refuse("breakout close: no breakout rooms are open");
            break;
        default:
            out.Refuse("breakout action " + std::to_string(session.action()) + " is not played");
            break;
        }
    } else {
        return false;
    }
    answer.mutable_meeting_response()->mutable_common_res()->set_result(out.result);
    return true;
}

} // namespace roomsim
