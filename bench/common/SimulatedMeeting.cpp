/*
 * Builds one meeting in a room model, then encodes room messages from it. The constructor does the
 * populating; the batch methods edit copies of participants and never write them back. Batches can
 * therefore be built in any order, and Count() and the list pages do not reflect them.
 */
#include "SimulatedMeeting.h"

#include "RoomDeviceModels.h"

namespace benchmeeting {

namespace {

std::string Encode(const pb::KaloPresenceMessage &env) { return env.SerializeAsString(); }

} // namespace

SimulatedMeeting::SimulatedMeeting(int participants) {
    m_room.inMeeting = true;
    m_room.meetingId = "987654321";
    m_room.meetingName = "Benchmark meeting";
    m_room.JoinSelf();
    roomsim::DeviceOutcome ignored;
    // JoinSelf has already taken one place, so a meeting of 200 asks for 199 more.
    m_people.Change(participants - 1, {}, ignored);
}

std::string SimulatedMeeting::ConfReady() const { return Encode(roomsim::Wrap(m_room.ConfReadyNotification())); }

std::string SimulatedMeeting::ListPage(int index, bool left) const {
    pb::KaloPresenceMessage env = roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS,
                                                        m_room.ParticipantsPage(index, roomsim::RoomModel::kPageSize, left));
    env.mutable_meeting_response()->mutable_list_meeting_participant()->set_for_left_participants(left);
    return Encode(env);
}

std::vector<std::string> SimulatedMeeting::FullLoad() const {
    std::vector<std::string> messages{ConfReady()};
    // Starts at the second page because the notice already carries the first. With pages of 50,
    // 120 participants give answers from 50 and 100, and 50 or fewer give none.
    for (int index = roomsim::RoomModel::kPageSize; index < Count(); index += roomsim::RoomModel::kPageSize)
        messages.push_back(ListPage(index, false));
    messages.push_back(ListPage(0, true));
    return messages;
}

// Returns copies in the map's order, leaving out the room itself. Equal arguments pick the same
// people on each call, which lets a return batch name those who left. The result is shorter than n
// when the map runs out.
std::vector<pb::MeetingUserItem> SimulatedMeeting::Others(int from, int n) const {
    std::vector<pb::MeetingUserItem> users;
    for (auto it = m_room.participants.begin(); it != m_room.participants.end() && static_cast<int>(users.size()) < n;
         ++it)
        if (from-- <= 0 && !it->second.is_myself()) users.push_back(it->second);
    return users;
}

std::string SimulatedMeeting::HandsBatch(int n, bool raised) const {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (auto user : Others(0, n)) {
        user.mutable_hand_status()->set_raised(raised);
        changes.emplace_back(pb::OnUserChangedNOT::USER_INFO_UPDATED, std::move(user));
    }
    return Encode(roomsim::Wrap(m_room.Batch(changes)));
}

std::string SimulatedMeeting::LeaveOrReturnBatch(int n, bool leaving) const {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (const auto &user : Others(0, n))
        changes.emplace_back(leaving ? pb::OnUserChangedNOT::LEFT_MEETING : pb::OnUserChangedNOT::JOINED_MEETING, user);
    for (auto user : Others(n, n)) {
        // The state differs between the leaving and the returning batch, so batches run in turns
        // carry a changed value each time instead of repeating the last one. With n at 10, a batch
        // holds at most 10 leave or join entries followed by at most 10 updates.
        user.mutable_audio_status()->set_audio_state(leaving ? pb::MeetingAudioStatus::AUDIO_UNMUTED
                                                             : pb::MeetingAudioStatus::AUDIO_MUTED);
        changes.emplace_back(pb::OnUserChangedNOT::USER_INFO_UPDATED, std::move(user));
    }
    return Encode(roomsim::Wrap(m_room.Batch(changes)));
}

} // namespace benchmeeting
