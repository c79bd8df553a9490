#pragma once
// Public records of the room's own network audio device, its channels and broadcast connections.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

// What a Dante channel carries; the application's table also uses -1 for a channel with nothing bound.
enum AudioResourceType : int32_t {
    AudioResourceTypeIndividualUserAudio = 0,
    AudioResourceTypeMixedAudio = 1,
    AudioResourceTypeShareContentAudio = 2,
};

struct LocalNetworkAudioChannelInfo {
    std::string channelName;
    int32_t channelID = 0;
    int32_t channelType = -1; // 0 receive, 1 transmit, -1 unknown
    std::string networkDeviceName;
};

struct LocalNetworkAudioDeviceInfo {
    std::string networkDeviceName;
    std::vector<LocalNetworkAudioChannelInfo> rxChannels;
    std::vector<LocalNetworkAudioChannelInfo> txChannels;
    bool identifiable = false;
};

struct NetworkAudioBroadcastConnectionInfo {
    int32_t userID = 0;
    int32_t resourceType = 0; // AudioResourceType
    int32_t signalType = 0;   // AudioSignalType
    LocalNetworkAudioChannelInfo channel;
    int32_t state = 0;
};

} // namespace KRCSDK
