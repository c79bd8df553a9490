#pragma once
// The people in the simulated room's meeting, played as a room plays them: list requests are
// answered page by page (present participants, then those who left), participants join and leave
// in batches, the host changes, participants are muted and raise their hands, and a participant's
// user id changes its stream number (a reconnect). Every change yields the notifications a room
// pushes for it. The participants themselves live in the room model; plain data, the simulator
// keeps one on its I/O thread.

#include <functional>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomParticipantsModel {
public:
    explicit RoomParticipantsModel(RoomModel &model) : m_model(model) {}

    // The most participants the room holds (itself included); joins past it are not made.
    static constexpr int kMaxParticipants = 10000;
    // The most changes one notification carries: a larger batch goes in several, each well below the frame bound.
    static constexpr size_t kMaxChangesPerNotice = 1000;

    // False when the request is neither the list request nor a rename. answer comes in as the room's
    // generic answer to req (result 0) and leaves with the result and the page asked for. A rename of
    // a present participant, in a room that renames (RoomModel::renamesParticipants), changes the name
    // and pushes the participant's update; any other is refused. (Host, mute and hand requests get the
    // generic answer; their changes are played through the calls below.)
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);

    // A batch of changes in one notification: count participants join (ids given by the room) and the
    // present participants of leaving leave. Returns the ids that joined. Unknown ids are skipped.
    std::vector<int> Change(int count, const std::vector<int> &leaving, DeviceOutcome &out);
    // The count oldest present participants other than the room itself and the host.
    std::vector<int> Oldest(int count) const;
    // Each false (with nothing pushed) when userId is not present.
    bool ChangeHost(int userId, DeviceOutcome &out);
    bool SetMuted(int userId, bool muted, DeviceOutcome &out);
    bool SetHandRaised(int userId, bool raised, DeviceOutcome &out);
    // The participant comes back on another stream: same person, another low 10 bits. Returns the new
    // user id, 0 when userId is not present.
    int ChangeUserId(int userId, DeviceOutcome &out);
    // The participant's record changes (its id stays) and the room pushes the update; false when userId is not present.
    bool Update(int userId, const std::function<void(pb::MeetingUserItem &)> &change, DeviceOutcome &out);
    // The room tells controllers how many participants there are; they reload the list from its start.
    void NotifyCount(DeviceOutcome &out) const;

private:
    pb::MeetingUserItem *Find(int userId);
    // The batch notification of users, each with its action.
    pb::KaloPresenceMessage Batch(const std::vector<std::pair<int, pb::MeetingUserItem>> &changes) const;
    // Raises or lowers the hands of the ids; one update batch for those whose hand changed.
    void Hands(const std::vector<int> &userIds, bool raised, DeviceOutcome &out);
    void Leave(int userId, std::vector<std::pair<int, pb::MeetingUserItem>> &changes);

    RoomModel &m_model;
    int m_nextJoinIndex = 1;
    uint64_t m_handClock = 1700000000000ULL; // milliseconds; each raised hand a tick later than the last
};

} // namespace roomsim
