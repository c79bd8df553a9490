#pragma once
// The room's camera and own-video settings: smart camera mode, intelligent director and the video
// appearance settings, with the preview-video type the video request names.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

enum KRCPreviewVideoType : int32_t {
    KRCPreviewVideoTypeCameraSettings = 0,
    KRCPreviewVideoTypeVirtualBackground = 1,
    KRCPreviewVideoTypeMeetingAlert = 2,
};
// "CameraSettings", "VirtualBackground", "MeetingAlert"; "Unknown(<n>)" otherwise.
std::ostream &operator<<(std::ostream &os, KRCPreviewVideoType value);

// A smart camera mode and whether it is on.
struct KRCSmartCameraMode {
    int32_t mode = 0;
    int32_t isEnable = 0;
};

// Automatic camera direction across several cameras; it frames with at most 3 of them.
struct KRCIntelligentDirectorInfo {
    int32_t supportsDirectorMode = 0;
    int32_t isCalibrationConfigured = 0;
    int32_t allowDirectorAndMultiCameraParallel = 0;
    int32_t isRegionLimited = 0;
    int32_t supportedCameraNumber = 3;
    int32_t multiCameraParallelNumInDirector = 0;
    int32_t supportSavePresetImage = 0;
    int32_t isDirectorConfiguredOnKR = 0;
};

// The room's own video appearance.
struct KRCMyVideoSettings {
    int32_t isFaceBeautyEnabled = 0;
    int32_t faceBeautyStrength = 0;
    int32_t isAdjustLowLightEnabled = 0;
    int32_t isAutoAdjustLowLight = 0;
    int32_t adjustLowLightValue = 0;
    int32_t allowUserEnhanceAppearance = 0;
    int32_t showInMeetingAlert = 0;
    int32_t isLocked = 0;
};

// Whether the room's directional (spatial) audio is on.
struct KRCDirectionalAudio {
    bool isOn = false;
};

// What the room's current microphone cannot do.
struct KRCMicrophoneFeatureList {
    bool isNotSupportEchoCancellation = false;
    bool isNotSupportNoiseSuppression = false;
};

std::ostream &operator<<(std::ostream &os, const KRCSmartCameraMode &r);
std::ostream &operator<<(std::ostream &os, const KRCIntelligentDirectorInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCMyVideoSettings &r);

} // namespace KRC
