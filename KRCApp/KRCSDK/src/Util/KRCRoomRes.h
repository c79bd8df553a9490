#pragma once
// The room's generic acknowledgement of a request of this controller.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCRoomRes {
    int32_t result = 0;  // the room's result code; 0 accepted
    int32_t command = 0; // the SDK event (room-level or meeting) of the answered request
    Pmx::CStringT<char> requestId;
    bool operator==(const KRCRoomRes &o) const {
        return result == o.result && command == o.command && requestId == o.requestId;
    }
};

} // namespace KRC
