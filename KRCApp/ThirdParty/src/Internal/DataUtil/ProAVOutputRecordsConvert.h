#pragma once
// Conversions between the public records of DataUtil/ProAVOutputRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/ProAVOutputRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCHWIORecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCNetworkAudioRecords.h"

namespace KRCSDK {

NDIUsageInfo FromKRCNDIUsageInfo(const KRC::KRCNDIUsageInfo &from);
NetworkAudioError FromKRCNetworkAudioError(const KRC::KRCNetworkAudioError &from);
// The bounded copies handed on to the application.
KRC::KRCNDIUsageInfo BoundNDIUsageInfo(const KRC::KRCNDIUsageInfo &from);
KRC::KRCNDIUsageSettings BoundNDIUsageSettings(const KRC::KRCNDIUsageSettings &from);
std::vector<KRC::KRCNDISource> BoundNDISources(const std::vector<KRC::KRCNDISource> &from);
KRC::KRCHWIODeviceInfo BoundHWIODeviceInfo(const KRC::KRCHWIODeviceInfo &from);
KRC::KRCHWIOInfo BoundHWIOInfo(const KRC::KRCHWIOInfo &from);
KRC::KRCLocalNetworkAudioDeviceInfo BoundLocalNetworkAudioDeviceInfo(const KRC::KRCLocalNetworkAudioDeviceInfo &from);
std::vector<KRC::KRCLocalNetworkAudioChannelInfo>
BoundNetworkAudioChannels(const std::vector<KRC::KRCLocalNetworkAudioChannelInfo> &from);
std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo>
BoundNetworkAudioConnections(const std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo> &from);

} // namespace KRCSDK
