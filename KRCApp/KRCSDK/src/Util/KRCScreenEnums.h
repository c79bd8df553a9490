#pragma once
// Screen-sequence calibration steps and their log texts.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

// The numbers equal the room's calibration steps.
enum KRCScreenSequenceCalibrationAction : int32_t {
    KRCScreenSequenceCalibrationActionStart = 0,
    KRCScreenSequenceCalibrationActionIdentify = 1,
    KRCScreenSequenceCalibrationActionConfirm = 2,
    KRCScreenSequenceCalibrationActionCancel = 3,
    KRCScreenSequenceCalibrationActionConfidenceStart = 4,
    KRCScreenSequenceCalibrationActionConfidenceIdentify = 5,
};
// "start", "identify", "confirm", "cancel", "confidence start", "confidence identify"; else "unknown".
Pmx::CStringT<char> StringFromKRCScreenSequenceCalibrationAction(KRCScreenSequenceCalibrationAction value);

} // namespace KRC
