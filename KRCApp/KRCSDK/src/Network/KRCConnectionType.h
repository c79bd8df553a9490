#pragma once

#include <cstdint>

namespace KRC {

// How a controller is connected to its room: 1 full-access controller, 2 phone controller,
// 3 controller paired through the controller service, 4 and 5 further direct kinds (5 companion
// device). Other values connect nothing.
using KRCConnectionType = int32_t;

} // namespace KRC
