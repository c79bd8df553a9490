#pragma once
// The room's bring-your-own-device notice and its answer to a BYOD request.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCameraControlEnums.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

// What the room reported of its BYOD mode beyond the state record: whether it reported the mode at all, the BYOD
// camera, which of the auto framing, microphone and volume values it reported, and emergency-call support.
struct KRCBYODReport {
    bool isPresent = false;
    Pmx::OptionalField<KRCDevice> cameraInfo;
    bool hasAutoFramingOn = false;
    bool hasMicrophoneMuted = false;
    bool hasSpeakerVolume = false;
    bool supportEmergencyCall = false;
};

// The report of a BYOD state the room sent (converted into info).
inline KRCBYODReport BYODReportOf(const KRCBYODInfo &info) {
    KRCBYODReport report;
    report.isPresent = true;
    report.cameraInfo = info.cameraInfo;
    report.hasAutoFramingOn = info.autoFramingOn.has_value();
    report.hasMicrophoneMuted = info.microphoneMuted.has_value();
    report.hasSpeakerVolume = info.speakerVolume.has_value();
    report.supportEmergencyCall = info.supportEmergencyCall;
    return report;
}

struct KRCBYODModeNot {
    KRCBYODInfo info;
    bool isFromEmergencyCall = false;
};

struct KRCBYODModeRes {
    int32_t result = 0;
    KRCPtEvent event = KRCPtEventBYODMode; // the answered request's event
    Pmx::CStringT<char> requestID;
    Pmx::OptionalField<bool> isBYODActive;
    Pmx::OptionalField<bool> agreeToHDMI;
    Pmx::OptionalField<KRCBYODManualOperate> manualOperate;
};

} // namespace KRC
