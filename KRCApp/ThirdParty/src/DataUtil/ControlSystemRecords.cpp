/*
 * Copies the control system's device tree from core records into public ones.
 * FromKRCControlSystemDeviceList is the top: it converts its devices, each device its methods, and
 * each method its params. Type, status and error codes are limited to known ranges on the way,
 * while scenes are converted on their own, outside that tree.
 */
#include "Internal/DataUtil/ControlSystemRecordsConvert.h"

namespace KRCSDK {


ControlSystemParam FromKRCControlSystemParam(const KRC::KRCControlSystemDeviceParam &from) {
    ControlSystemParam to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    to.value = ToText(from.value);
    to.icon = ToText(from.icon);
    return to;
}

ControlSystemMethod FromKRCControlSystemMethod(const KRC::KRCControlSystemDeviceMethod &from) {
    ControlSystemMethod to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    to.command = ToText(from.command);
    to.icon = ToText(from.icon);
    // 0 is outside the accepted range 1 to 4, so it marks an unknown type: 3 stays 3, 9 becomes 0.
    to.methodType = InRangeOr(from.type, 1, 4, 0);
    to.params = ConvertAll<ControlSystemParam, KRC::KRCControlSystemDeviceParam>(from.params);
    to.isMain = from.isMain != 0;
    to.isHidden = from.isHidden != 0;
    return to;
}

ControlSystemDevice FromKRCControlSystemDevice(const KRC::KRCControlSystemDevice &from) {
    ControlSystemDevice to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    to.icon = ToText(from.icon);
    // The fallback is also a valid status here, so an unknown 5 reads the same as a real 0.
    to.status = InRangeOr(from.status, 0, 2, 0);
    to.methods = ConvertAll<ControlSystemMethod, KRC::KRCControlSystemDeviceMethod>(from.methods);
    return to;
}

ControlSystemSceneInfo FromKRCControlSystemSceneInfo(const KRC::KRCControlSystemSceneInfo &from) {
    ControlSystemSceneInfo to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    to.icon = ToText(from.icon);
    return to;
}

ControlSystemDeviceList FromKRCControlSystemDeviceList(const KRC::KRCControlSystemDeviceList &from) {
    ControlSystemDeviceList to;
    // 0 is an accepted code, so unknown ones become -1 to stay apart from it: 11 gives -1. The
    // devices are converted whatever the code is.
    to.errorCode = InRangeOr(from.errorCode, 0, 10, -1);
    to.devices = ConvertAll<ControlSystemDevice, KRC::KRCControlSystemDevice>(from.devices);
    return to;
}

template <>
ControlSystemDeviceList
convert<ControlSystemDeviceList, KRC::KRCControlSystemDeviceList>(const KRC::KRCControlSystemDeviceList &from) {
    return FromKRCControlSystemDeviceList(from);
}
template <>
ControlSystemDevice convert<ControlSystemDevice, KRC::KRCControlSystemDevice>(const KRC::KRCControlSystemDevice &from) {
    return FromKRCControlSystemDevice(from);
}
template <>
ControlSystemMethod
convert<ControlSystemMethod, KRC::KRCControlSystemDeviceMethod>(const KRC::KRCControlSystemDeviceMethod &from) {
    return FromKRCControlSystemMethod(from);
}
template <>
ControlSystemParam
convert<ControlSystemParam, KRC::KRCControlSystemDeviceParam>(const KRC::KRCControlSystemDeviceParam &from) {
    return FromKRCControlSystemParam(from);
}

} // namespace KRCSDK
