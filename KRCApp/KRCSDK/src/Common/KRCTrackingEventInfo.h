#pragma once
// The value of the tracking notifications posted on "KRCAppDefaultKaloRoomService".

#include <cstdint>
#include <map>

#include <pmx/CStringT.h>

namespace KRC {

enum KRCTelemetryMapKey : int32_t {
    KRCTelemetryMapKey_None = 0,
};

struct KRCTrackingEventInfo {
    int64_t eventId = -1;
    std::map<KRCTelemetryMapKey, Pmx::CStringT<char>> attributes;
};

} // namespace KRC
