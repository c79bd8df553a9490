#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

namespace KRCSDK {


LocalNetworkAudioChannelInfo FromKRCLocalNetworkAudioChannelInfo(const KRC::KRCLocalNetworkAudioChannelInfo &from) {
    LocalNetworkAudioChannelInfo to;
    to.channelName = ToText(from.channelName);
    to.channelID = from.channelID;
    to.channelType = InRangeOr(from.channelType, 0, 1, -1);
    to.networkDeviceName = ToText(from.networkDeviceName);
    return to;
}

KRC::KRCLocalNetworkAudioChannelInfo ToKRCLocalNetworkAudioChannelInfo(const LocalNetworkAudioChannelInfo &from) {
    using ChannelType = KRC::KRCLocalNetworkAudioChannelInfo::ChannelType;
    KRC::KRCLocalNetworkAudioChannelInfo to;
    to.channelName = convert<Pmx::CStringT<char>, std::string>(from.channelName);
    to.channelID = from.channelID;
    to.channelType = static_cast<ChannelType>(InRangeOr(from.channelType, -1, 1, -1));
    to.networkDeviceName = convert<Pmx::CStringT<char>, std::string>(from.networkDeviceName);
    return to;
}

LocalNetworkAudioDeviceInfo FromKRCLocalNetworkAudioDeviceInfo(const KRC::KRCLocalNetworkAudioDeviceInfo &from) {
    using Channel = KRC::KRCLocalNetworkAudioChannelInfo;
    LocalNetworkAudioDeviceInfo to;
    to.networkDeviceName = ToText(from.networkDeviceName);
    to.rxChannels = ConvertAll<LocalNetworkAudioChannelInfo, Channel>(from.rxChannels);
    to.txChannels = ConvertAll<LocalNetworkAudioChannelInfo, Channel>(from.txChannels);
    to.identifiable = from.identifiable != 0;
    return to;
}

NetworkAudioBroadcastConnectionInfo
FromKRCNetworkAudioBroadcastConnectionInfo(const KRC::KRCNetworkAudioBroadcastConnectionInfo &from) {
    NetworkAudioBroadcastConnectionInfo to;
    to.userID = from.userID;
    to.resourceType = InRangeOr(from.resourceType, 0, 2, 0);
    to.signalType = InRangeOr(from.signalType, 0, 2, 0);
    to.channel = FromKRCLocalNetworkAudioChannelInfo(from.channelInfo);
    to.state = InRangeOr(from.state, 0, 1, 0);
    return to;
}

template <>
LocalNetworkAudioChannelInfo convert<LocalNetworkAudioChannelInfo, KRC::KRCLocalNetworkAudioChannelInfo>(
    const KRC::KRCLocalNetworkAudioChannelInfo &from) {
    return FromKRCLocalNetworkAudioChannelInfo(from);
}
template <>
LocalNetworkAudioDeviceInfo convert<LocalNetworkAudioDeviceInfo, KRC::KRCLocalNetworkAudioDeviceInfo>(
    const KRC::KRCLocalNetworkAudioDeviceInfo &from) {
    return FromKRCLocalNetworkAudioDeviceInfo(from);
}
template <>
NetworkAudioBroadcastConnectionInfo
convert<NetworkAudioBroadcastConnectionInfo, KRC::KRCNetworkAudioBroadcastConnectionInfo>(
    const KRC::KRCNetworkAudioBroadcastConnectionInfo &from) {
    return FromKRCNetworkAudioBroadcastConnectionInfo(from);
}

} // namespace KRCSDK
