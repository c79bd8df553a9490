#pragma once
// What the room answers and reports about its device volumes and device tests.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

// The room's answer to a volume change. deviceType: 0 microphone, 1 speaker.
struct KRCSetDeviceRes {
    int32_t result = 0;
    int32_t eventType = 9;
    Pmx::CStringT<char> requestID;
    int32_t deviceType = 0;
    Pmx::CStringT<char> deviceID;
    Pmx::CStringT<char> companionKRID;
    float volume = 0;
};

struct KRCTestSpeakerRes {
    int32_t result = 0;
    int32_t eventType = 0;
    Pmx::CStringT<char> requestID;
    float duration = 0;
    bool stopped = false;
};

struct KRCTestSpeakerNot {
    int32_t volume = 0;
    bool isEnded = false;
};

struct KRCUpdateDeviceVolumeNot {
    int32_t deviceType = 0;
    float volume = 0;
};

} // namespace KRC
