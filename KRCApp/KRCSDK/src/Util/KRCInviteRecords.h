#pragma once
// What the room says about inviting others: its room systems in pieces, that a room system joined,
// and the progress of calling one by hand.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCContactRecords.h"

namespace KRC {

// One piece of the room systems the room can call; the observer joins the pieces from the first to
// the last.
struct KRCH323RoomDeviceNOT {
    int32_t isFirst = 0; // each 1 or 0
    int32_t isLast = 0;
    int32_t isSelfRooms = 0;
    std::vector<KRCH323RoomDeviceItem> roomList;
};

struct KRCH323RoomJoinedNot {
    Pmx::CStringT<char> userName; // never logged
    int32_t userId = 0;
};

// 3 stands for every status outside the named ones.
enum KRCRoomSystemCallingStatus : int32_t {
    KRCRoomSystemCallingStatusAccepted = 0,
    KRCRoomSystemCallingStatusRinging = 1,
    KRCRoomSystemCallingStatusTimeOut = 2,
    KRCRoomSystemCallingStatusOther = 3,
    KRCRoomSystemCallingStatus102 = 102,
    KRCRoomSystemCallingStatusExceededFreePorts = 114,
};

} // namespace KRC
