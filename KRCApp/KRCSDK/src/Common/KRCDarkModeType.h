#pragma once

#include <cstdint>

namespace KRC {

// The user's appearance choice, sent to the web as the feature "kp_appearance". Other values send an
// empty value.
using KRCDarkModeType = int32_t;

inline constexpr KRCDarkModeType kKRCDarkModeDefault = 0;
inline constexpr KRCDarkModeType kKRCDarkModeLight = 1;
inline constexpr KRCDarkModeType kKRCDarkModeDark = 2;

} // namespace KRC
