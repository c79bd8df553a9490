#pragma once
// Whether the room broadcasts the meeting's audio to the network audio devices.

#include <cstdint>

namespace KRC {

struct KRCNetworkAudioBroadcastNOT {
    int32_t isBroadcasting = 0;
};

} // namespace KRC
