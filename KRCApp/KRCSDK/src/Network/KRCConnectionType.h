#pragma once

#include <cstdint>

namespace KRC {

// How a controller is connected to its room: 1 full-access controller, 2 phone controller,
// 3 controller paired through the controller service, 4 and 5 further direct kinds (5 companion
// device). Other values connect nothing.
using KRCConnectionType = int32_t;

inline constexpr KRCConnectionType kKRCConnectionNone = 0;
inline constexpr KRCConnectionType kKRCConnectionFullAccess = 1;
inline constexpr KRCConnectionType kKRCConnectionPhone = 2;
inline constexpr KRCConnectionType kKRCConnectionControllerService = 3;
inline constexpr KRCConnectionType kKRCConnectionDirect = 4;
inline constexpr KRCConnectionType kKRCConnectionCompanion = 5;

} // namespace KRC
