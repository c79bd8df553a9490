/*
 * Keeps the waiting room as a flag on each participant's record in the shared room model, so
 * admitting or sending back means flipping that flag and pushing the changed records.
 * HandleMeeting picks a handler by request type, applies the checks common to them and then runs
 * it. Wait puts new participants in, and Waiting finds them again by reading the flags. Only the
 * on-entry setting is stored in this class.
 */
#include "RoomWaitingRoomModel.h"

#include <set>
#include <string>

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;

bool IsWaiting(const pb::MeetingUserItem &user) { return user.is_in_silent_mode(); }

} // namespace

bool RoomWaitingRoomModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    // The handler is chosen before it runs so that the meeting and waiting-room checks below stand
    // once for every type handled. An unrelated type returns false before these checks and so is
    // never refused here.
    void (RoomWaitingRoomModel::*handler)(const pb::MeetingRequestProto &, DeviceOutcome &) = nullptr;
    switch (request.type()) {
    case M::MT_SILENT_MODE_ACTION:
        handler = &RoomWaitingRoomModel::Action;
        break;
    case M::MT_SILENT_MODE_ADMIT_ALL:
        handler = &RoomWaitingRoomModel::AdmitAll;
        break;
    case M::MT_ENABLE_WAITINGROOM_ON_ENTRY:
        handler = &RoomWaitingRoomModel::OnEntry;
        break;
    default:
        return false;
    }
    if (!m_model.inMeeting)
        out.Refuse("waiting-room request outside a meeting");
    else if (!m_model.waitingRoomMeeting)
        out.Refuse("waiting-room request in a meeting without a waiting room");
    else
        (this->*handler)(request, out);
    return true;
}

// Outside a meeting, or with a count of zero or less, nobody joins, nothing is pushed and the
// result is empty. Names are numbered within one call, so a second call starts again at "Waiting
// 1" with new ids.
std::vector<int> RoomWaitingRoomModel::Wait(int count, DeviceOutcome &out) {
    std::vector<int> ids;
    std::vector<pb::MeetingUserItem> users;
    for (int i = 0; i < count && m_model.inMeeting; ++i) {
        const int id = m_model.NewUserId();
        pb::MeetingUserItem user = RoomModel::MakeUser(id, "Waiting " + std::to_string(ids.size() + 1));
        user.set_is_support_silent_mode(true);
        user.set_is_in_silent_mode(true);
        m_model.participants[id] = user;
        ids.push_back(id);
        users.push_back(user);
    }
    // The joins go out as one batch, and none is sent when nobody joined.
    if (!users.empty()) out.pushes.push_back(Wrap(m_model.BatchJoined(users)));
    return ids;
}

std::vector<int> RoomWaitingRoomModel::Waiting() const {
    std::vector<int> ids;
    for (const auto &[id, user] : m_model.participants)
        if (IsWaiting(user)) ids.push_back(id);
    return ids;
}

// Copies the records as they stand now, so callers must change the flags first. Each id must still
// be a participant, because at() throws for an unknown one.
void RoomWaitingRoomModel::PushUpdated(const std::vector<int> &userIds, DeviceOutcome &out) const {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (int id : userIds)
        changes.emplace_back(pb::OnUserChangedNOT::USER_INFO_UPDATED, m_model.participants.at(id));
    out.pushes.push_back(Wrap(m_model.Batch(changes)));
}

// Every id must be movable, or nothing moves; an empty list moves nobody.
void RoomWaitingRoomModel::Action(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_silentmode_action() || !request.silentmode_action().has_admit())
        return out.Refuse("waiting-room action without its direction");
    const pb::SilentModeActionREQ &req = request.silentmode_action();
    const bool admit = req.admit();
    std::set<int> seen;
    // This pass only checks; the flags change in a later loop. If user 5 can be admitted but user
    // 9 is not in the meeting, a request for both leaves 5 waiting too.
    for (int id : req.user_ids()) {
        const auto it = m_model.participants.find(id);
        if (it == m_model.participants.end()) return out.Refuse("waiting-room action for a user not in the meeting");
        if (!seen.insert(id).second) return out.Refuse("waiting-room action naming a user twice");
        const pb::MeetingUserItem &user = it->second;
        if (admit && !IsWaiting(user)) return out.Refuse("admitting a user who is not waiting");
        // The host, co-hosts, the room itself, users already waiting and users without
        // waiting-room support cannot be sent there.
        if (!admit && (IsWaiting(user) || user.is_host() || user.is_cohost() || user.is_myself() ||
                       !user.is_support_silent_mode()))
            return out.Refuse("sending to the waiting room a user who cannot go there");
    }
    // An empty list is accepted, and returning here avoids pushing an empty batch.
    if (req.user_ids().empty()) return;
    std::vector<int> moved(req.user_ids().begin(), req.user_ids().end());
    for (int id : moved)
        m_model.participants.at(id).set_is_in_silent_mode(!admit);
    PushUpdated(moved, out);
}

void RoomWaitingRoomModel::AdmitAll(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_silentmode_admit_all()) return out.Refuse("admit-all without its request");
    // The ids are collected before the flags are cleared; afterwards Waiting would no longer find
    // these users, and PushUpdated needs them. Unlike an action with an empty list, admitting all
    // while nobody waits is refused.
    const std::vector<int> waiting = Waiting();
    if (waiting.empty()) return out.Refuse("admit-all while nobody waits");
    for (int id : waiting)
        m_model.participants.at(id).set_is_in_silent_mode(false);
    PushUpdated(waiting, out);
}

void RoomWaitingRoomModel::OnEntry(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_enable_waitingroom_on_entry() || !request.enable_waitingroom_on_entry().has_enable())
        return out.Refuse("waiting room on entry without enable");
    // A lock refuses the request whatever value it asks for, even the one already set.
    if (m_model.waitingRoomLocked) return out.Refuse("waiting room on entry while the waiting room is locked");
    if (request.enable_waitingroom_on_entry().enable() == onEntry)
        return out.Refuse("waiting room on entry already in that state");
    // Set before the notice is made, since OnEntryNotice reads it. Participants already in the
    // meeting or waiting are not moved by the switch.
    onEntry = request.enable_waitingroom_on_entry().enable();
    out.pushes.push_back(Wrap(OnEntryNotice()));
}

pb::MeetingNotificationProto RoomWaitingRoomModel::OnEntryNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_ENABLE_WAITINGROOM_ON_ENTRY);
    n.mutable_enable_waitingroom_on_entry()->set_is_enable(onEntry);
    return n;
}

// Needs no model state. The snapshot is copied into the notice, so the caller keeps its own; null
// leaves the field absent. The waiting flag and the snapshot are not checked against each other,
// so the caller has to pair them correctly.
pb::MeetingNotificationProto RoomWaitingRoomModel::InSilentMode(bool waiting, const pb::MeetingInitInfos *snapshot) {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_IN_SILENT_MODE);
    pb::InSilentModeNOT *s = n.mutable_in_silent_mode();
    s->set_is_in_silent_mode(waiting);
    s->set_silent_mode_for_no_host(false);
    s->set_is_put_in_by_manual(false);
    if (snapshot) *s->mutable_meeting_init_info() = *snapshot;
    return n;
}

} // namespace roomsim
