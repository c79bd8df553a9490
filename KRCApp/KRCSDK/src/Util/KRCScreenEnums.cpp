#include "Util/KRCScreenEnums.h"

namespace KRC {

Pmx::CStringT<char> StringFromKRCScreenSequenceCalibrationAction(KRCScreenSequenceCalibrationAction value) {
    switch (value) {
    case KRCScreenSequenceCalibrationActionStart:
        return "start";
    case KRCScreenSequenceCalibrationActionIdentify:
        return "identify";
    case KRCScreenSequenceCalibrationActionConfirm:
        return "confirm";
    case KRCScreenSequenceCalibrationActionCancel:
        return "cancel";
    case KRCScreenSequenceCalibrationActionConfidenceStart:
        return "confidence start";
    case KRCScreenSequenceCalibrationActionConfidenceIdentify:
        return "confidence identify";
    }
    return "unknown";
}

} // namespace KRC
