#pragma once
// One room of the Open-API room listing: its id, name and location.

#include <pmx/CStringT.h>

#include "WebService/OpenAPIRequests.h"

namespace KRC {

struct KRCOpenAPIRoomInfo {
    Pmx::CStringT<char> roomId;
    Pmx::CStringT<char> roomName;
    Pmx::CStringT<char> location;
};

// The core record from the module's: first text from the first, second from the third, third from
// the second. Always true.
inline bool parseOpenAPIKaloRoomInfo(const TX_webservice::OpenAPIKaloRoomInfo_s &source, KRCOpenAPIRoomInfo &target) {
    target.roomId = source.roomId;
    target.roomName = source.roomName;
    target.location = source.location;
    return true;
}

} // namespace KRC
