#pragma once
// Conversions between the public records of DataUtil/NetworkAudioDeviceRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/NetworkAudioDeviceRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace KRCSDK {

NetworkAudioChannelInfo FromKRCNetworkAudioChannelInfo(const KRC::KRCNetworkAudioChannelInfo &from);
KRC::KRCNetworkAudioChannelInfo ToKRCNetworkAudioChannelInfo(const NetworkAudioChannelInfo &from);
NetworkAudioDevice FromKRCNetworkAudioDevice(const KRC::KRCNetworkAudioDevice &from);
template <>
NetworkAudioChannelInfo
convert<NetworkAudioChannelInfo, KRC::KRCNetworkAudioChannelInfo>(const KRC::KRCNetworkAudioChannelInfo &from);
template <>
NetworkAudioDevice convert<NetworkAudioDevice, KRC::KRCNetworkAudioDevice>(const KRC::KRCNetworkAudioDevice &from);

} // namespace KRCSDK
