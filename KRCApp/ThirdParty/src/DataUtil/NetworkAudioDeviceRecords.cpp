#include "Internal/DataUtil/NetworkAudioDeviceRecordsConvert.h"

namespace KRCSDK {


NetworkAudioChannelInfo FromKRCNetworkAudioChannelInfo(const KRC::KRCNetworkAudioChannelInfo &from) {
    NetworkAudioChannelInfo to;
    to.channelType = InRangeOr(from.state, 1, 6, 0);
    to.signalType = InRangeOr(from.signalType, -1, 2, -1);
    to.networkChannelName = ToText(from.channelName);
    to.networkDeviceID = ToText(from.networkDeviceID);
    return to;
}

KRC::KRCNetworkAudioChannelInfo ToKRCNetworkAudioChannelInfo(const NetworkAudioChannelInfo &from) {
    KRC::KRCNetworkAudioChannelInfo to;
    to.state = static_cast<KRCNetworkAudioDeviceState>(InRangeOr(from.channelType, 0, 6, 0));
    to.signalType = InRangeOr(from.signalType, -1, 2, -1);
    to.networkDeviceID = convert<Pmx::CStringT<char>, std::string>(from.networkDeviceID);
    to.channelName = convert<Pmx::CStringT<char>, std::string>(from.networkChannelName);
    return to;
}

NetworkAudioDevice FromKRCNetworkAudioDevice(const KRC::KRCNetworkAudioDevice &from) {
    NetworkAudioDevice to;
    to.state = InRangeOr(from.state, 1, 6, 0);
    to.channels = ConvertAll<NetworkAudioChannelInfo, KRC::KRCNetworkAudioChannelInfo>(from.channels);
    to.networkDeviceID = ToText(from.networkDeviceID);
    to.networkDeviceName = ToText(from.networkDeviceName);
    to.deviceFlag = from.identifiable;
    return to;
}

template <>
NetworkAudioChannelInfo
convert<NetworkAudioChannelInfo, KRC::KRCNetworkAudioChannelInfo>(const KRC::KRCNetworkAudioChannelInfo &from) {
    return FromKRCNetworkAudioChannelInfo(from);
}
template <>
NetworkAudioDevice convert<NetworkAudioDevice, KRC::KRCNetworkAudioDevice>(const KRC::KRCNetworkAudioDevice &from) {
    return FromKRCNetworkAudioDevice(from);
}

} // namespace KRCSDK
