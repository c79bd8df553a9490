#pragma once
// Date-time texts of the room protocol and the web service's account-type code of a login type.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include "Util/KRCContactEnums.h"

namespace KRC {

// Reads "YYYY-MM-DD?hh:mm:ss" (any separator bytes), optionally ending in "Z" (then UTC, otherwise
// local time). False, with out unchanged, for a text shorter than 19 bytes. An impossible date
// leaves out at -1, as Pmx::CTime marks it.
bool getCTimeFromString(const Pmx::CStringT<char> &text, Pmx::CTime &out);

// "2024-03-05T07:08:09Z" in UTC; with withMilliseconds non-zero "2024-03-05T07:08:09.045Z".
Pmx::CStringT<char> PmxTimeToString(const Pmx::Time &time, int withMilliseconds);

// Account-type code of the web service for a room login type.
int32_t snsTypeFromLoginType(KRCLoginType loginType);

} // namespace KRC
