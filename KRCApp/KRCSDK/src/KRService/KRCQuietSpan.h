#pragma once
// The times at which a room session's tick would do nothing, so that a heartbeat may pass the session by: none of
// its waits for the room is due, the silent-link watch has nothing to report or to end, no participant list has
// changed and no helper has a tick of its own. The span is open at both ends: a clock set back far enough makes a
// wait due too. The controller keeps one for each of its sessions side by side, so that a heartbeat of many idle
// rooms reads none of the sessions; a session writes its own after every tick and whenever something makes it
// shorter (KRCKaloRoomsService::UpdateQuietSpan).

#include <cstdint>

namespace KRC {

struct KRCQuietSpan {
    int64_t after = 0;          // microseconds since the epoch: quiet strictly after this...
    int64_t before = 0;         // ...and strictly before this
    uint64_t lastHeartbeat = 0; // the controller's heartbeat that last ticked the session
    bool Holds(int64_t nowUs) const { return after < nowUs && nowUs < before; }
};

} // namespace KRC
