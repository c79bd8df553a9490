#pragma once
// Public records of the network audio devices the room sees and their channels, with their converters.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ConvertHelper.h"
#include "Util/KRCPreMeetingStateRecords.h"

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

NetworkAudioChannelInfo FromKRCNetworkAudioChannelInfo(const KRC::KRCNetworkAudioChannelInfo &from);
KRC::KRCNetworkAudioChannelInfo ToKRCNetworkAudioChannelInfo(const NetworkAudioChannelInfo &from);
NetworkAudioDevice FromKRCNetworkAudioDevice(const KRC::KRCNetworkAudioDevice &from);

template <>
NetworkAudioChannelInfo
convert<NetworkAudioChannelInfo, KRC::KRCNetworkAudioChannelInfo>(const KRC::KRCNetworkAudioChannelInfo &from);
template <>
NetworkAudioDevice convert<NetworkAudioDevice, KRC::KRCNetworkAudioDevice>(const KRC::KRCNetworkAudioDevice &from);

} // namespace KRCSDK
