#pragma once
// Records of the room's screen messages: the answer to a screen-sequence calibration step and
// the screens the room detected.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCScreenEnums.h"

namespace KRC {

struct KRCAdjustScreensRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID; // empty when the answer echoes no request
    int32_t currentScreen = -1;
    int32_t quantityOfScreens = -1;
    Pmx::OptionalField<KRCScreenSequenceCalibrationAction> action;
};

struct KRCScreenInfosNot {
    int32_t screenCount = 1;
    int32_t cecAdapterCount = 0;
    bool hasConfidenceMonitor = false;
    int32_t mainDisplayPosition = 0;
};

} // namespace KRC
