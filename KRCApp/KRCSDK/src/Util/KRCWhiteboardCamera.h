#pragma once
// A network whiteboard camera as the room reports it.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

struct KRCWhiteboardCamera {
    // 0 none, 1 paired, 2 sharing.
    int32_t statusType = 0;
    int32_t kmdFlag = 0;
    Pmx::OptionalField<Pmx::CStringT<char>> kmdHost;
    Pmx::OptionalField<Pmx::CStringT<char>> kmdName;
    Pmx::OptionalField<Pmx::CStringT<char>> kmdId;
    Pmx::OptionalField<Pmx::CStringT<char>> kmdVender;
};

} // namespace KRC
