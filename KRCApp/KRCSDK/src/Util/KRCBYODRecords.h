#pragma once
// The room's bring-your-own-device notice and its answer to a BYOD request.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCameraControlEnums.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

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
