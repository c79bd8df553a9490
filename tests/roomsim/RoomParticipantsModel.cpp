/*
 * Plays the people side of a meeting directly on the records in RoomModel, which this class edits
 * but does not own. Requests come in through HandleMeeting; the other calls act out what people in
 * the meeting do. Both follow one pattern: find the record, change it, then copy the changed
 * record into a notification appended to out.pushes, so the order of pushes is the order a
 * controller sees. Change is the way in and out of the meeting, and the join index it hands out is
 * what Oldest sorts by.
 */
#include "RoomParticipantsModel.h"

#include <algorithm>
#include <string>

namespace roomsim {

namespace {

using Action = pb::OnUserChangedNOT;

} // namespace

// The pointer leads into the participants map, so callers edit the live record. It holds until
// that participant is erased; adding or removing others does not disturb it.
pb::MeetingUserItem *RoomParticipantsModel::Find(int userId) {
    const auto it = m_model.participants.find(userId);
    return it == m_model.participants.end() ? nullptr : &it->second;
}

pb::KaloPresenceMessage
RoomParticipantsModel::Batch(const std::vector<std::pair<int, pb::MeetingUserItem>> &changes) const {
    return Wrap(m_model.Batch(changes));
}

bool RoomParticipantsModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out,
                                          pb::KaloPresenceMessage &answer) {
    using M = pb::MeetingRequestProto;
    const int type = request.type();
    if (type == M::MT_RENAME_PARTICIPANT) {
        const auto &r = request.rename_participant();
        // Not being in a meeting, a room that does not rename and an unknown id all end in null,
        // and so in the same result 1.
        pb::MeetingUserItem *user = m_model.inMeeting && m_model.renamesParticipants ? Find(r.user_id()) : nullptr;
        if (!user) {
            out.result = 1;
        } else {
            user->set_user_name(r.user_name());
            out.pushes.push_back(Batch({{Action::USER_INFO_UPDATED, *user}}));
        }
        answer.mutable_meeting_response()->mutable_common_res()->set_result(out.result);
        return true;
    }
    if (type != M::MT_LIST_PARTICIPANTS) return false;
    if (!m_model.inMeeting) {
        out.result = 1;
    } else {
        // A request without index and count asks for the whole list.
        const auto &r = request.list_meeting_participant();
        const bool left = r.for_left_participants();
        // Both fields must be there to page. A start index of 50 without a count still gets the
        // whole list, since 0 and 0 mean everything from the start.
        const bool paged = r.has_user_start_index() && r.has_user_count();
        auto *res = answer.mutable_meeting_response()->mutable_list_meeting_participant();
        *res->mutable_list() =
            m_model.ParticipantsPage(paged ? r.user_start_index() : 0, paged ? r.user_count() : 0, left);
        res->set_for_left_participants(left);
    }
    answer.mutable_meeting_response()->mutable_common_res()->set_result(out.result);
    return true;
}

std::vector<int> RoomParticipantsModel::Change(int count, const std::vector<int> &leaving, DeviceOutcome &out) {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    std::vector<int> joined;
    for (int id : leaving)
        Leave(id, changes);
    // Counted after the leaves, so places freed in this call can be filled at once. With 10000
    // present, 3 leaving and a count of 5, room is 3 and 3 join. A zero or negative count joins
    // nobody.
    const int room = kMaxParticipants - static_cast<int>(m_model.participants.size());
    for (int i = 0; i < std::min(count, room); ++i) {
        const int id = m_model.NewUserId();
        auto user = RoomModel::MakeUser(id, "Participant " + std::to_string(RoomModel::Person(id)));
        user.set_user_guid("SIM-USER-" + std::to_string(RoomModel::Person(id)));
        user.set_unique_join_index(m_nextJoinIndex++);
        // Setting the lowered hand explicitly gives the record a hand status, so a later request
        // to lower it counts as no change in Hands.
        user.mutable_hand_status()->set_raised(false);
        // The record is stored before the next NewUserId call, which must see this person number
        // as taken, and before the move below empties user.
        m_model.participants[id] = user;
        changes.emplace_back(Action::JOINED_MEETING, std::move(user));
        joined.push_back(id);
    }
    // Leaves were collected first, so they also go out first. 2500 changes make notices of 1000,
    // 1000 and 500; no changes make none.
    for (size_t from = 0; from < changes.size(); from += kMaxChangesPerNotice) {
        const auto first = changes.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = changes.begin() + static_cast<std::ptrdiff_t>(std::min(changes.size(), from + kMaxChangesPerNotice));
        out.pushes.push_back(Batch({first, last}));
    }
    return joined;
}

// An id listed twice is skipped the second time, as the first pass has erased it. Left records are
// matched by person, not by full id, because ChangeUserId can alter the stream bits between two
// leaves. The erase comes last since the record is read through the iterator until then.
void RoomParticipantsModel::Leave(int userId, std::vector<std::pair<int, pb::MeetingUserItem>> &changes) {
    const auto it = m_model.participants.find(userId);
    if (it == m_model.participants.end()) return;
    auto &left = m_model.leftParticipants;
    // One left record per person: the latest leave.
    left.erase(std::remove_if(left.begin(), left.end(),
                              [&](const pb::MeetingUserItem &u) {
                                  return RoomModel::Person(u.user_id()) == RoomModel::Person(userId);
                              }),
               left.end());
    left.push_back(it->second);
    changes.emplace_back(Action::LEFT_MEETING, it->second);
    m_model.participants.erase(it);
}

std::vector<int> RoomParticipantsModel::Oldest(int count) const {
    std::vector<const pb::MeetingUserItem *> candidates;
    for (const auto &[id, user] : m_model.participants)
        if (!user.is_myself() && !user.is_host()) candidates.push_back(&user);
    // Ties keep the map's order, which is ascending user id, so the result is repeatable.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto *a, const auto *b) { return a->unique_join_index() < b->unique_join_index(); });
    std::vector<int> ids;
    for (size_t i = 0; i < candidates.size() && static_cast<int>(i) < count; ++i)
        ids.push_back(candidates[i]->user_id());
    return ids;
}

bool RoomParticipantsModel::ChangeHost(int userId, DeviceOutcome &out) {
    pb::MeetingUserItem *next = Find(userId);
    if (!next) return false;
    // One pass both clears the old host and sets the new one, leaving exactly one host. It only
    // edits records, so next stays valid for the notice.
    for (auto &[id, user] : m_model.participants)
        user.set_is_host(id == userId);
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_CHANGE_HOST);
    n.mutable_on_host_changed()->set_host_id(userId);
    n.mutable_on_host_changed()->set_am_i_host(next->is_myself());
    out.pushes.push_back(Wrap(n));
    return true;
}

bool RoomParticipantsModel::SetMuted(int userId, bool muted, DeviceOutcome &out) {
    pb::MeetingUserItem *user = Find(userId);
    if (!user) return false;
    user->mutable_audio_status()->set_audio_state(muted ? pb::MeetingAudioStatus::AUDIO_MUTED
                                                        : pb::MeetingAudioStatus::AUDIO_UNMUTED);
    // The mute notice, then the participant's new record.
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_MUTE_USER_AUDIO);
    n.mutable_mute_user_audio()->set_user_id(userId);
    *n.mutable_mute_user_audio()->mutable_status() = user->audio_status();
    out.pushes.push_back(Wrap(n));
    out.pushes.push_back(Batch({{Action::USER_INFO_UPDATED, *user}}));
    return true;
}

void RoomParticipantsModel::Hands(const std::vector<int> &userIds, bool raised, DeviceOutcome &out) {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (int id : userIds) {
        pb::MeetingUserItem *user = Find(id);
        // A record without any hand status counts as changed even when the hand is being lowered.
        if (!user || (user->has_hand_status() && user->hand_status().raised() == raised)) continue;
        user->mutable_hand_status()->set_raised(raised);
        // The first raise is stamped 1700000000001 and each later one is 1 higher, which gives
        // raised hands an order. Lowering resets the stamp to 0.
        user->mutable_hand_status()->set_timestamp(raised ? ++m_handClock : 0);
        changes.emplace_back(Action::USER_INFO_UPDATED, *user);
    }
    if (!changes.empty()) out.pushes.push_back(Batch(changes));
}

bool RoomParticipantsModel::SetHandRaised(int userId, bool raised, DeviceOutcome &out) {
    // True means the participant is present, not that something was pushed: a hand already in the
    // wanted state yields no notice.
    if (!Find(userId)) return false;
    Hands({userId}, raised, out);
    return true;
}

int RoomParticipantsModel::ChangeUserId(int userId, DeviceOutcome &out) {
    const auto it = m_model.participants.find(userId);
    if (it == m_model.participants.end()) return 0;
    constexpr int kStreams = (1 << RoomModel::kStreamBits) - 1;
    const int stream = userId & kStreams;
    // Streams cycle through 1 to 1023: 1 becomes 2, 1022 becomes 1023, and 1023 wraps to 1 because
    // 1023 % 1023 is 0. The new id therefore differs from the old one and its stream is not 0.
    const int newId = RoomModel::UserId(RoomModel::Person(userId), stream % kStreams + 1);
    pb::MeetingUserItem user = it->second;
    user.set_user_id(newId);
    // The id is the map key, so the record has to be copied out, erased and stored again under the
    // new key.
    m_model.participants.erase(it);
    m_model.participants[newId] = user;
    out.pushes.push_back(Batch({{Action::USER_INFO_UPDATED, user}}));
    return newId;
}

bool RoomParticipantsModel::Update(int userId, const std::function<void(pb::MeetingUserItem &)> &change,
                                   DeviceOutcome &out) {
    pb::MeetingUserItem *user = Find(userId);
    if (!user) return false;
    change(*user);
    // Puts the id back in case change overwrote it; the record's id must match its map key. change
    // must not remove the participant, as the pointer is used after it.
    user->set_user_id(userId);
    out.pushes.push_back(Batch({{Action::USER_INFO_UPDATED, *user}}));
    return true;
}

void RoomParticipantsModel::NotifyCount(DeviceOutcome &out) const {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS);
    // This is the real number present, not RoomModel::statedCount.
    n.mutable_list_meeting_participant()->set_user_count(static_cast<int>(m_model.participants.size()));
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
