/*
 * Checks how core network audio records become public ones: a device with its channels, and
 * broadcast connections that each hold one channel. Core records are built with CoreChannel,
 * converted, and compared field by field. The central rule is the fallback for unknown kinds,
 * which is -1 for a channel type but 0 for a connection's resource, signal and state.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

using namespace KRCSDK;

namespace {

// The type arrives as a plain number and is cast, so callers can also build channels with values
// such as 2 or -1 that the conversion has to reject.
KRC::KRCLocalNetworkAudioChannelInfo CoreChannel(const char *name, int32_t id, int32_t type) {
    KRC::KRCLocalNetworkAudioChannelInfo c;
    c.channelName = name;
    c.channelID = id;
    c.channelType = static_cast<KRC::KRCLocalNetworkAudioChannelInfo::ChannelType>(type);
    c.networkDeviceName = "room-dante";
    return c;
}

TEST(NetworkAudioRecords, LocalDeviceChannelsInOrder) {
    KRC::KRCLocalNetworkAudioDeviceInfo core;
    core.networkDeviceName = "room-dante";
    core.rxChannels = {CoreChannel("in 1", 1, 0), CoreChannel("in 2", 2, 1), CoreChannel("in 3", 3, 2)};
    core.identifiable = 1;
    const LocalNetworkAudioDeviceInfo info =
        convert<LocalNetworkAudioDeviceInfo, KRC::KRCLocalNetworkAudioDeviceInfo>(core);
    EXPECT_EQ(info.networkDeviceName, "room-dante");
    EXPECT_TRUE(info.identifiable);
    EXPECT_TRUE(info.txChannels.empty());
    ASSERT_EQ(info.rxChannels.size(), 3u);
    // Expected public types for the core types 0, 1 and 2: the first two are kept, the third is
    // unknown and becomes -1. The channel itself stays in the list at its position.
    const int32_t types[] = {0, 1, -1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(info.rxChannels[i].channelName, "in " + std::to_string(i + 1));
        EXPECT_EQ(info.rxChannels[i].channelID, int32_t(i + 1));
        EXPECT_EQ(info.rxChannels[i].channelType, types[i]);
        EXPECT_EQ(info.rxChannels[i].networkDeviceName, "room-dante");
    }
    EXPECT_FALSE(FromKRCLocalNetworkAudioDeviceInfo(KRC::KRCLocalNetworkAudioDeviceInfo{}).identifiable);
    // An unknown type below the range gives -1 as well, so both ends are covered together with the
    // 2 above.
    EXPECT_EQ(FromKRCLocalNetworkAudioChannelInfo(CoreChannel("x", 0, -1)).channelType, -1);
}

TEST(NetworkAudioRecords, BroadcastConnectionsGuardTheirKinds) {
    // Each row holds three core values, then the three expected public ones. Row two has the
    // highest values that are kept (2, 2, 1); row three goes past each limit (5, 3, 2) and row
    // four below it, and both give zeros.
    const struct {
        int32_t resource, signal, state, publicResource, publicSignal, publicState;
    } cases[] = {
        {0, 0, 0, 0, 0, 0}, {2, 2, 1, 2, 2, 1}, {5, 3, 2, 0, 0, 0}, {-1, -1, -1, 0, 0, 0}, {1, 1, 1, 1, 1, 1},
    };
    for (const auto &c : cases) {
        KRC::KRCNetworkAudioBroadcastConnectionInfo core;
        core.userID = 16778240;
        core.resourceType = static_cast<KRC::KRCNetworkAudioBroadcastConnectionInfo::AudioResourceType>(c.resource);
        core.signalType = static_cast<KRC::KRCNetworkAudioBroadcastConnectionInfo::AudioSignalType>(c.signal);
        core.state = c.state;
        // The nested channel stays the same in each row, so an unknown connection kind must not
        // disturb it.
        core.channelInfo = CoreChannel("out 4", 4, 1);
        const NetworkAudioBroadcastConnectionInfo info = FromKRCNetworkAudioBroadcastConnectionInfo(core);
        EXPECT_EQ(info.userID, 16778240);
        EXPECT_EQ(info.resourceType, c.publicResource) << c.resource;
        EXPECT_EQ(info.signalType, c.publicSignal) << c.signal;
        EXPECT_EQ(info.state, c.publicState) << c.state;
        EXPECT_EQ(info.channel.channelName, "out 4");
        EXPECT_EQ(info.channel.channelType, 1);
    }
}

} // namespace
