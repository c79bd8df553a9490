#pragma once
// Conversions between the public records of DataUtil/NetworkAudioRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/NetworkAudioRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCNetworkAudioRecords.h"

namespace KRCSDK {

LocalNetworkAudioChannelInfo FromKRCLocalNetworkAudioChannelInfo(const KRC::KRCLocalNetworkAudioChannelInfo &from);
KRC::KRCLocalNetworkAudioChannelInfo ToKRCLocalNetworkAudioChannelInfo(const LocalNetworkAudioChannelInfo &from);
LocalNetworkAudioDeviceInfo FromKRCLocalNetworkAudioDeviceInfo(const KRC::KRCLocalNetworkAudioDeviceInfo &from);
NetworkAudioBroadcastConnectionInfo
FromKRCNetworkAudioBroadcastConnectionInfo(const KRC::KRCNetworkAudioBroadcastConnectionInfo &from);
template <>
LocalNetworkAudioChannelInfo convert<LocalNetworkAudioChannelInfo, KRC::KRCLocalNetworkAudioChannelInfo>(
    const KRC::KRCLocalNetworkAudioChannelInfo &);
template <>
LocalNetworkAudioDeviceInfo
convert<LocalNetworkAudioDeviceInfo, KRC::KRCLocalNetworkAudioDeviceInfo>(const KRC::KRCLocalNetworkAudioDeviceInfo &);
template <>
NetworkAudioBroadcastConnectionInfo
convert<NetworkAudioBroadcastConnectionInfo, KRC::KRCNetworkAudioBroadcastConnectionInfo>(
    const KRC::KRCNetworkAudioBroadcastConnectionInfo &);

} // namespace KRCSDK
