#include "Internal/DataUtil/BYODRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"

namespace KRCSDK {

namespace {
int32_t Tri(bool reported, bool value) { return reported ? (value ? 1 : 2) : 0; }
} // namespace

BYODInfo FromKRCBYODInfo(const KRC::KRCBYODInfo &from) {
    BYODInfo to;
    to.status = static_cast<BYODModeStatus>(FromKRCBYODModeStatus(from.status));
    if (from.cameraInfo.has_value()) to.device = FromKRCDevice(from.cameraInfo.value());
    to.autoFramingOn = Tri(from.autoFramingOn.has_value(), from.autoFramingOn.value_or(false));
    to.microphoneMuted = Tri(from.microphoneMuted.has_value(), from.microphoneMuted.value_or(false));
    to.speakerVolume = from.speakerVolume.value_or(-1);
    to.supportManuallyOperate = from.supportManuallyOperate != 0;
    to.capability = from.capability;
    to.isHDMIReady = from.isHDMIReady != 0;
    to.supportEmergencyCall = from.supportEmergencyCall != 0;
    return to;
}

BYODModeRes FromKRCBYODModeRes(const KRC::KRCBYODModeRes &from) {
    BYODModeRes to;
    to.result = from.result;
    if (from.isBYODActive.has_value()) to.isBYODActive = from.isBYODActive.value() ? 1 : 2;
    if (from.agreeToHDMI.has_value()) to.hdmiStatus = from.agreeToHDMI.value() ? 1 : 2;
    // The room's value 0 asks to enter; exit and the emergency call both leave the manual mode.
    if (from.manualOperate.has_value()) to.manualOperate = from.manualOperate.value() == 0 ? 1 : 2;
    return to;
}

} // namespace KRCSDK
