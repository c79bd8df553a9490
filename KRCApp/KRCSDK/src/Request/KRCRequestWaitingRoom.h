#pragma once
// The waiting room of the room's meeting (silent mode on the wire): admitting chosen participants or sending them to
// the waiting room, admitting everyone and switching the waiting room on entry. Each operation is one meeting
// request; true when the room session took it.

#include <vector>

#include "Request/KRCRequest.h"

namespace KRC {

class KRCRequestWaitingRoom : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // admit non-zero: out of the waiting room into the meeting; zero: into the waiting room. The ids go in order,
    // an empty list included.
    bool PutUsers(std::vector<int> userIds, int admit);
    bool PutAllUsersIntoMeeting();
    bool EnableWaitingRoomOnEntry(int enable);
};

} // namespace KRC
