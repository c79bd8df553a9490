#pragma once
// One personal room of the signed-in user as the core posts it ("OnListPersonalKaloRoomsFinished").

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCRoomInfo {
    Pmx::CStringT<char> text1; // the room's id
    Pmx::CStringT<char> text2; // its name
    Pmx::CStringT<char> text3; // its e-mail address
    int32_t number = 0;        // its type
    Pmx::CStringT<char> text4; // its location
    Pmx::CStringT<char> text5; // its meeting number
    Pmx::CStringT<char> text6; // not filled by the web
    Pmx::CStringT<char> text7; // not filled by the web
};

} // namespace KRC
