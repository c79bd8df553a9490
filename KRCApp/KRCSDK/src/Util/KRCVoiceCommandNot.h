#pragma once
// The outcome of a voice command on the room: the device it selected and the indicator it finished,
// each only when the room said.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

struct KRCVoiceCommandNot {
    Pmx::OptionalField<Pmx::CStringT<char>> selectedDeviceID;
    Pmx::OptionalField<int32_t> finishIndicateID;
};

} // namespace KRC
