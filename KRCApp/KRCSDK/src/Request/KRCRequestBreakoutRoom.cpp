#include "Request/KRCRequestBreakoutRoom.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using Session = pb::BreakoutSessionREQ;

namespace {

// One room entry: its ID and name when not empty, then its users in order.
void FillRoom(pb::BreakoutRoomInfo &out, const KRCBreakoutRoomInfo &room) {
    if (!room.breakoutID.empty()) out.set_session_bid(room.breakoutID.str());
    if (!room.breakoutName.empty()) out.set_session_name(room.breakoutName.str());
    for (const auto &guid : room.userGuids)
        out.add_user_guids(guid.str());
}

const char *AssignText(int assignType) {
    switch (assignType) {
    case 0:
        return ", assign participants automatically";
    case 1:
        return ", assign participants manually";
    case 2:
        return ", let participants choose room";
    default:
        return "";
    }
}

} // namespace

bool KRCRequestBreakoutRoom::RequestBreakoutRoom(Session::Action action, const Pmx::CStringT<char> *breakoutID,
                                                 const std::vector<KRCBreakoutRoomInfo> &rooms,
                                                 const KRCBreakoutSessionInfo *setting) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BREAKOUT_SESSION);
    Session *session = meeting->mutable_breakout_session();
    session->set_action(action);
    if (breakoutID && !breakoutID->empty()) session->set_session_bid(breakoutID->str());
    for (const KRCBreakoutRoomInfo &room : rooms)
        FillRoom(*session->add_rooms(), room);
    if (setting) {
        pb::BreakoutSessionInfo *info = session->mutable_setting_info();
        info->set_auto_join(setting->autoJoin);
        info->set_back_to_main_session(setting->backToMainSession);
        info->set_notify_me_when_time_is_up(setting->notifyWhenTimeIsUp);
        info->set_let_participants_choose_room(setting->letParticipantsChooseRoom);
        if (setting->sessionScheduleTime)
            info->set_session_schedule_time(static_cast<uint64_t>(setting->sessionScheduleTime.Get()));
        if (setting->autoEndTime) info->set_auto_end_time(static_cast<uint64_t>(setting->autoEndTime.Get()));
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestBreakoutRoom::JoinBreakoutRoom(const Pmx::CStringT<char> &breakoutID) {
    KRC_LOG(2) << "making request - join breakout room, breakout ID is " << breakoutID << " ";
    return RequestBreakoutRoom(Session::JOIN, &breakoutID, {}, nullptr);
}

bool KRCRequestBreakoutRoom::LeaveBreakoutRoom(const Pmx::CStringT<char> &breakoutID) {
    KRC_LOG(2) << "making request - leave breakout room, breakout ID is " << breakoutID << " ";
    return RequestBreakoutRoom(Session::LEAVE, &breakoutID, {}, nullptr);
}

bool KRCRequestBreakoutRoom::AskHostForHelpInBreakoutRoom() {
    KRC_LOG(2) << "making request - ask for help ";
    return RequestBreakoutRoom(Session::ASK_FOR_HELP, nullptr, {}, nullptr);
}

bool KRCRequestBreakoutRoom::CloseBreakoutRooms() {
    KRC_LOG(2) << "making request - close breakout rooms ";
    return RequestBreakoutRoom(Session::CLOSE, nullptr, {}, nullptr);
}

bool KRCRequestBreakoutRoom::OpenBreakoutRooms(const KRCBreakoutSessionInfo &setting) {
    KRC_LOG(2) << "making request - open breakout rooms, settingInfo = [" << setting << "] ";
    return RequestBreakoutRoom(Session::OPEN, nullptr, {}, &setting);
}

bool KRCRequestBreakoutRoom::AddBreakoutRoom() {
    KRC_LOG(2) << "making request - add breakout rooms ";
    return RequestBreakoutRoom(Session::ADD, nullptr, {}, nullptr);
}

bool KRCRequestBreakoutRoom::DeleteBreakoutRoom(const KRCBreakoutRoomInfo &room) {
    KRC_LOG(2) << "making request - delete breakout rooms, roomInfo = [" << room << "] ";
    return RequestBreakoutRoom(Session::REMOVE, nullptr, {room}, nullptr);
}

bool KRCRequestBreakoutRoom::RenameBreakoutRoom(const KRCBreakoutRoomInfo &room) {
    KRC_LOG(2) << "making request - rename breakout rooms, roomInfo = [" << room << "] ";
    return RequestBreakoutRoom(Session::RENAME, nullptr, {room}, nullptr);
}

bool KRCRequestBreakoutRoom::MoveToBreakoutRoom(const std::vector<KRCBreakoutRoomInfo> &rooms) {
    KRC_LOG(2) << "making request - move breakout rooms, roomInfos = [ ";
    for (const KRCBreakoutRoomInfo &room : rooms)
        KRC_LOG(2) << room << " ";
    KRC_LOG(2) << "] ";
    return RequestBreakoutRoom(Session::MOVE, nullptr, rooms, nullptr);
}

bool KRCRequestBreakoutRoom::RecoverBreakoutRooms() {
    KRC_LOG(2) << "making request - recover breakout rooms ";
    return RequestBreakoutRoom(Session::RECOVER_TO_PRE_ASSIGN, nullptr, {}, nullptr);
}

bool KRCRequestBreakoutRoom::CreateBreakoutRooms(int total, int assignType) {
    KRC_LOG(2) << "making request - create breakout rooms, total = " << total << AssignText(assignType) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BREAKOUT_SESSION);
    Session *session = meeting->mutable_breakout_session();
    session->set_action(Session::CREATE);
    session->set_room_count(total);
    session->set_assign_type(assignType);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestBreakoutRoom::HelpAttendee(const KRCBreakoutRoomInfo &room, int accept) {
    KRC_LOG(2) << "making request - " << (accept ? "accept to" : "later for") << " help attendee [" << room << "] ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BREAKOUT_SESSION);
    Session *session = meeting->mutable_breakout_session();
    session->set_action(Session::RESPOND_TO_HELP);
    FillRoom(*session->add_rooms(), room);
    session->set_help_response(accept ? 0 : 2);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestBreakoutRoom::BroadcastMessageToBreakoutRooms(const Pmx::CStringT<char> &message) {
    KRC_LOG(2) << "making request - broadcast message length = " << message.str().size() << " ";
    pb::KaloPresenceMessage envelope;
    MR *meeting = MakeMeetingRequestFromMessage(envelope);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BREAKOUT_SESSION);
    Session *session = meeting->mutable_breakout_session();
    session->set_action(Session::BROADCAST);
    session->set_broadcast_message(message.str());
    return EncodeAndPassMessage(envelope) != 0;
}

bool KRCRequestBreakoutRoom::CloseBreakoutRoomsEditView() {
    KRC_LOG(2) << "making request - close breakout rooms edit ui ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BREAKOUT_SESSION);
    meeting->mutable_breakout_session()->set_action(Session::CLOSE_EDIT_DLG);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestBreakoutRoom::ListBreakoutRoomParticipants(int index, int count) {
    KRC_LOG(2) << "making request - list breakout room participants, index = " << index << ", count = " << count << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LIST_BO_PARTICIPANTS);
    pb::ListMeetingParticipantREQ *list = meeting->mutable_list_meeting_participant();
    list->set_user_start_index(index);
    list->set_user_count(count);
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
