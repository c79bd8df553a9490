#pragma once
// The room's answers and updates about the broadcast of meeting audio to the transmit channels of
// its local network audio device.

#include <cstdint>
#include <vector>

#include "Util/KRCNetworkAudioRecords.h"

namespace KRC {

struct KRCNetworkAudioBroadcastNOT {
    // The broadcast operation answered (its wire number; 6 is an unsolicited update); -1 until set.
    int32_t type = -1;
    int32_t result = 0;
    std::vector<KRCNetworkAudioBroadcastConnectionInfo> connections;
    std::vector<KRCLocalNetworkAudioChannelInfo> txChannels;
};

} // namespace KRC
