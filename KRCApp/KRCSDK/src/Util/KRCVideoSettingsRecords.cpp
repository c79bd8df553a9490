/*
 * Writes the camera and own-video settings as "name = value" log text on one line. Flags stored as
 * int32_t mostly pass through DumpBoolWord, while counts, strengths and levels are printed as
 * plain numbers. The operators only read the record and return the stream, so they can be chained
 * inside a longer log line.
 */
#include "Util/KRCVideoSettingsRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, KRCPreviewVideoType value) {
    switch (value) {
    case KRCPreviewVideoTypeCameraSettings:
        return os << "CameraSettings";
    case KRCPreviewVideoTypeVirtualBackground:
        return os << "VirtualBackground";
    case KRCPreviewVideoTypeMeetingAlert:
        return os << "MeetingAlert";
    }
    // A number with no enumerator ends up here, so 3 gives "Unknown(3)"; the cast picks the
    // integer output instead of this same operator.
    return os << "Unknown(" << static_cast<int32_t>(value) << ")";
}

std::ostream &operator<<(std::ostream &os, const KRCSmartCameraMode &r) {
    // isEnable is printed as the raw number, unlike the flags of the two records below.
    return os << "mode = " << r.mode << ", isEnable = " << r.isEnable;
}

std::ostream &operator<<(std::ostream &os, const KRCIntelligentDirectorInfo &r) {
    // This record brings its own name and braces, so a caller adds neither; the other two write
    // bare fields. An untouched record prints supportedCameraNumber = 3, its default.
    return os << "KRCIntelligentDirectorInfo = { supportsDirectorMode = " << DumpBoolWord(r.supportsDirectorMode)
              << ", isCalibrationConfigured = " << DumpBoolWord(r.isCalibrationConfigured)
              << ", allowDirectorAndMultiCameraParallel = " << DumpBoolWord(r.allowDirectorAndMultiCameraParallel)
              << ", isRegionLimited = " << DumpBoolWord(r.isRegionLimited)
              << ", supportedCameraNumber = " << r.supportedCameraNumber
              << ", multiCameraParallelNumInDirector = " << r.multiCameraParallelNumInDirector
              << ", supportSavePresetImage = " << DumpBoolWord(r.supportSavePresetImage)
              << ", isDirectorConfiguredOnKR = " << DumpBoolWord(r.isDirectorConfiguredOnKR) << " }";
}

std::ostream &operator<<(std::ostream &os, const KRCMyVideoSettings &r) {
    // Strength and low-light value are written even when their feature is off, so the line shows
    // the stored numbers, not what is in effect.
    return os << "isFaceBeautyEnabled = " << DumpBoolWord(r.isFaceBeautyEnabled)
              << ", faceBeautyStrength = " << r.faceBeautyStrength
              << ", isAdjustLowLightEnabled = " << DumpBoolWord(r.isAdjustLowLightEnabled)
              << ", isAutoAdjustLowLight = " << DumpBoolWord(r.isAutoAdjustLowLight)
              << ", adjustLowLightValue = " << r.adjustLowLightValue
              << ", allowUserEnhanceAppearance = " << DumpBoolWord(r.allowUserEnhanceAppearance)
              << ", showInMeetingAlert = " << DumpBoolWord(r.showInMeetingAlert)
              << ", isLocked = " << DumpBoolWord(r.isLocked);
}

} // namespace KRC
