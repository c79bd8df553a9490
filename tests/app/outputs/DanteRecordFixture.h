#pragma once
// The room's Dante device and connection records as the Dante sink delegate hands them to the application.

#include <string>

#include "DataUtil/NetworkAudioRecords.h"

// A device with `channels` transmit channels, ids from 1, named "Tx <id>".
inline KRCSDK::LocalNetworkAudioDeviceInfo danteDevice(int channels, const std::string &name = "room-dante") {
    KRCSDK::LocalNetworkAudioDeviceInfo info;
    info.networkDeviceName = name;
    info.rxChannels.resize(2);
    for (int i = 1; i <= channels; ++i) {
        KRCSDK::LocalNetworkAudioChannelInfo c;
        c.channelID = i;
        c.channelName = "Tx " + std::to_string(i);
        c.channelType = 1;
        info.txChannels.push_back(c);
    }
    return info;
}

inline KRCSDK::NetworkAudioBroadcastConnectionInfo danteConnection(int channel, int resource, int user,
                                                                   int signal = 0, int state = 1) {
    KRCSDK::NetworkAudioBroadcastConnectionInfo c;
    c.channel.channelID = channel;
    c.resourceType = resource;
    c.userID = user;
    c.signalType = signal;
    c.state = state;
    return c;
}
