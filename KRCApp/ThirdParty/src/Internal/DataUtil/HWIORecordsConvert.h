#pragma once
// Conversions between the public records of DataUtil/HWIORecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/HWIORecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCHWIORecords.h"

namespace KRCSDK {

HWIOVideoSettings FromKRCHWIOVideoSettings(const KRC::KRCHWIOVideoSettings &from);
HWIOAudioSettings FromKRCHWIOAudioSettings(const KRC::KRCHWIOAudioSettings &from);
HWIOConfiguration FromKRCHWIOConfiguration(const KRC::KRCHWIOConfiguration &from);
HWIOVideoAssignment FromKRCHWIOVideoAssignment(const KRC::KRCHWIOVideoAssignment &from);
HWIOAudioAssignment FromKRCHWIOAudioAssignment(const KRC::KRCHWIOAudioAssignment &from);
HWIOAssignmentStatus FromKRCHWIOAssignmentStatus(const KRC::KRCHWIOAssignmentStatus &from);
HWIOChannelInfo FromKRCHWIOChannelInfo(const KRC::KRCHWIOChannelInfo &from);
HWIODeviceInfo FromKRCHWIODeviceInfo(const KRC::KRCHWIODeviceInfo &from);
HWIOInfo FromKRCHWIOInfo(const KRC::KRCHWIOInfo &from);
HWIODeviceUpdate FromKRCHWIODeviceUpdate(const KRC::KRCHWIODeviceUpdate &from);
HWIODeviceConfiguration FromKRCHWIODeviceConfiguration(const KRC::KRCHWIODeviceConfiguration &from);
HWIOAssignDeviceInfo FromKRCHWIOAssignDeviceInfo(const KRC::KRCHWIOAssignDeviceInfo &from);
HWIOVideoConvertPreference FromKRCHWIOVideoConvertPreference(const KRC::KRCHWIOVideoConvertPreference &from);
KRC::KRCHWIOVideoSettings ToKRCHWIOVideoSettings(const HWIOVideoSettings &from);
KRC::KRCHWIOAudioSettings ToKRCHWIOAudioSettings(const HWIOAudioSettings &from);
KRC::KRCHWIOConfiguration ToKRCHWIOConfiguration(const HWIOConfiguration &from);
KRC::KRCHWIODeviceConfiguration ToKRCHWIODeviceConfiguration(const HWIODeviceConfiguration &from);
KRC::KRCHWIOVideoAssignment ToKRCHWIOVideoAssignment(const HWIOVideoAssignment &from);
KRC::KRCHWIOAudioAssignment ToKRCHWIOAudioAssignment(const HWIOAudioAssignment &from);
KRC::KRCHWIOAssignmentStatus ToKRCHWIOAssignmentStatus(const HWIOAssignmentStatus &from);
KRC::KRCHWIOAssignDeviceInfo ToKRCHWIOAssignDeviceInfo(const HWIOAssignDeviceInfo &from);
KRC::KRCHWIOVideoConvertPreference ToKRCHWIOVideoConvertPreference(const HWIOVideoConvertPreference &from);
template <> HWIOVideoSettings convert<HWIOVideoSettings, KRC::KRCHWIOVideoSettings>(const KRC::KRCHWIOVideoSettings &);
template <> HWIOAudioSettings convert<HWIOAudioSettings, KRC::KRCHWIOAudioSettings>(const KRC::KRCHWIOAudioSettings &);
template <> HWIOChannelInfo convert<HWIOChannelInfo, KRC::KRCHWIOChannelInfo>(const KRC::KRCHWIOChannelInfo &);
template <> HWIODeviceInfo convert<HWIODeviceInfo, KRC::KRCHWIODeviceInfo>(const KRC::KRCHWIODeviceInfo &);

} // namespace KRCSDK
