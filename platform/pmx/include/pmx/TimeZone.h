#pragma once
// The device's current time zone.

#include "pmx/CStringT.h"

namespace Pmx {

// Its IANA name (TZ, else the zone /etc/localtime links to), or "UTC" when neither names one.
CStringT<char> GetCurrentTimeZone();

} // namespace Pmx
