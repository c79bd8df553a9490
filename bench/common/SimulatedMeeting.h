#pragma once
// A meeting as the simulated room plays it, for benchmarks: `participants` people (the room itself
// included) with ids as a room gives them, and the messages the room sends a controller about them,
// encoded as they arrive after decryption: the meeting-ready notice (the snapshot with the first page
// of 50), the answers to the controller's list requests page by page, and batches of changes. The
// room's own models make the messages, so a benchmark feeds the core what the room would send.

#include <string>
#include <vector>

#include "RoomModel.h"
#include "RoomParticipantsModel.h"

namespace benchmeeting {

namespace pb = us::kalo::kalopresence;

class SimulatedMeeting {
public:
    explicit SimulatedMeeting(int participants);

    // MT_ON_CONF_READY with the meeting's snapshot (its first page of participants).
    std::string ConfReady() const;
    // The answer to the list request for the page from index on (present or left participants).
    std::string ListPage(int index, bool left) const;
    // Every message of a full load in the order a controller gets them: the notice, then one answer per
    // further page of present participants, then the first page of those who left.
    std::vector<std::string> FullLoad() const;
    // A batch of n updates of the participants from the first on, alternating a raised and a lowered hand.
    std::string HandsBatch(int n, bool raised) const;
    // A batch in which n present participants leave (leaving true) or the same n come back, with n
    // updates of others beside them: run in turns, the meeting stays the same size.
    std::string LeaveOrReturnBatch(int n, bool leaving) const;

    int Count() const { return static_cast<int>(m_room.participants.size()); }
    const roomsim::RoomModel &room() const { return m_room; }

private:
    std::vector<pb::MeetingUserItem> Others(int from, int n) const;

    roomsim::RoomModel m_room;
    roomsim::RoomParticipantsModel m_people{m_room};
};

} // namespace benchmeeting
