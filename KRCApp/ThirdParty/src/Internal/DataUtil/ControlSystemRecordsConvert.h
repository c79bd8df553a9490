#pragma once
// Conversions between the public records of DataUtil/ControlSystemRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/ControlSystemRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace KRCSDK {

ControlSystemDeviceList FromKRCControlSystemDeviceList(const KRC::KRCControlSystemDeviceList &from);
ControlSystemDevice FromKRCControlSystemDevice(const KRC::KRCControlSystemDevice &from);
ControlSystemMethod FromKRCControlSystemMethod(const KRC::KRCControlSystemDeviceMethod &from);
ControlSystemParam FromKRCControlSystemParam(const KRC::KRCControlSystemDeviceParam &from);
ControlSystemSceneInfo FromKRCControlSystemSceneInfo(const KRC::KRCControlSystemSceneInfo &from);
template <>
ControlSystemDeviceList
convert<ControlSystemDeviceList, KRC::KRCControlSystemDeviceList>(const KRC::KRCControlSystemDeviceList &from);
template <>
ControlSystemDevice convert<ControlSystemDevice, KRC::KRCControlSystemDevice>(const KRC::KRCControlSystemDevice &from);
template <>
ControlSystemMethod
convert<ControlSystemMethod, KRC::KRCControlSystemDeviceMethod>(const KRC::KRCControlSystemDeviceMethod &from);
template <>
ControlSystemParam
convert<ControlSystemParam, KRC::KRCControlSystemDeviceParam>(const KRC::KRCControlSystemDeviceParam &from);

} // namespace KRCSDK
