#pragma once
// The far-end camera-control state of one participant. No dump: the parsers log what they need.

#include <cstdint>

namespace KRC {

struct KRCCameraControlStatus {
    bool canIRequestControl = false;
    int32_t amIControlling = 0;
    bool canSwitchCamera = false;
    bool canMoveCamera = false;
    bool canVavuCamera = false;
};

} // namespace KRC
