#pragma once
// The far-end camera-control state of one participant. No dump: the parsers log what they need.

#include <cstdint>

namespace KRC {

struct KRCCameraControlStatus {
    int32_t canIRequestControl = 0;
    int32_t amIControlling = 0;
    int32_t canSwitchCamera = 0;
    int32_t canMoveCamera = 0;
    int32_t canVavuCamera = 0;
};

} // namespace KRC
