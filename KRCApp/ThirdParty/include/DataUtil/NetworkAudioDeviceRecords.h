#pragma once
// Public records of the network audio devices the room sees and their channels.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct NetworkAudioChannelInfo {
    int32_t channelType = 0;
    int32_t signalType = -1;
    std::string networkChannelName;
    std::string networkDeviceID;
};

struct NetworkAudioDevice {
    int32_t state = 0;
    std::vector<NetworkAudioChannelInfo> channels;
    std::string networkDeviceID;
    std::string networkDeviceName;
    bool deviceFlag = false;
};

} // namespace KRCSDK
