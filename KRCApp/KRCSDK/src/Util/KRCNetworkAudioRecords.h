#pragma once
// The room's local network audio device and the broadcast connections into its channels, the room's
// network adapters and the high-fidelity music mode.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCProAVEnums.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace KRC {

// One channel of the network audio device.
struct KRCLocalNetworkAudioChannelInfo {
    using ChannelType = KRCNetworkAudioChannelType;

    Pmx::CStringT<char> channelName;
    int32_t channelID = 0;
    ChannelType channelType = ChannelType(0);
    Pmx::CStringT<char> networkDeviceName;
};

struct KRCLocalNetworkAudioDeviceInfo {
    Pmx::CStringT<char> networkDeviceName;
    std::vector<KRCLocalNetworkAudioChannelInfo> rxChannels;
    std::vector<KRCLocalNetworkAudioChannelInfo> txChannels;
    int32_t identifiable = 0;
};

// One broadcast connection into a channel of the device.
struct KRCNetworkAudioBroadcastConnectionInfo {
    using AudioResourceType = KRCNetworkAudioResourceType;
    using AudioSignalType = KRCNetworkAudioSignalType;
    using BroadcastConnectionState = KRCNetworkAudioBroadcastConnectionState;

    int32_t userID = 0;
    AudioResourceType resourceType = AudioResourceType(0);
    AudioSignalType signalType = AudioSignalType(0);
    KRCLocalNetworkAudioChannelInfo channelInfo;
    int32_t state = 0;
};

// A network adapter of the room that appeared, changed or went away.
struct KRCNetworkAdapterInfo {
    KRCNetworkAdapterUpdateType updateType = KRCNetworkAdapterUpdateTypeNone;
    Pmx::CStringT<char> adapter;
    Pmx::CStringT<char> ip;
};

// What the room reports when its network audio device fails.
struct KRCNetworkAudioError {
    int32_t errorCode = 0;
    Pmx::CStringT<char> errorName;
};

// The room's report on its local network audio device: created (0), destroyed (1) or failing (2).
struct KRCLocalNetworkAudioDeviceNOT {
    int32_t type = 0;
    int32_t result = 0;
    Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> localDevice;
    Pmx::OptionalField<KRCNetworkAudioError> error;
};

struct KRCNetworkAdapterNot {
    std::vector<KRCNetworkAdapterInfo> networkAdapterInfos;
};

struct KRCHiFiMusicModeInfo {
    int32_t allowHiFiMusicMode = 0;
    int32_t isHiFiMusicModeEnabled = 0;
    int32_t isShowDescription = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCLocalNetworkAudioChannelInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCLocalNetworkAudioDeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCNetworkAudioBroadcastConnectionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCNetworkAdapterInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCHiFiMusicModeInfo &r);

} // namespace KRC
