#pragma once
// Conversions between the public records of DataUtil/DeviceRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/DeviceRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRCSDK {

Device FromKRCDevice(const KRC::KRCDevice &from);
KRC::KRCVirtualAudioDevice ToKRCVirtualAudioDevice(const VirtualAudioDevice &from);
ShareSource FromKRCShareSource(const KRC::KRCShareSource &from);
KRC::KRCShareSource ToKRCShareSource(const ShareSource &from);
template <> Device convert<Device, KRC::KRCDevice>(const KRC::KRCDevice &from);
template <> ShareSource convert<ShareSource, KRC::KRCShareSource>(const KRC::KRCShareSource &from);

} // namespace KRCSDK
