#pragma once
// The meeting's audio trouble-shooting (test recording) as the room reports it; the durations in the
// room's own units.

#include <cstdint>

namespace KRCSDK {

struct AudioTroubleShootingStatus {
    bool isRecording = false;
    int32_t totalDuration = 0;
    int32_t timeLeft = 0;
};

} // namespace KRCSDK
