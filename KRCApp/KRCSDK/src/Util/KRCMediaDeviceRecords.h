#pragma once
// Media and control devices of a room (cameras, microphones, speakers, serial control devices) and
// the payloads of requests that change a companion room's media devices and cameras.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCDeviceEnums.h"

namespace KRC {

struct KRCVirtualAudioDevice {
    KRCVirtualAudioDeviceType type = KRCVirtualAudioDeviceTypeUnknown;
    KRCVirtualAudioDeviceVendor vendor = 0;
    int32_t maxSelectedCount = 0;
};

// One media or control device of a room; id is its key.
struct KRCDevice {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::OptionalField<Pmx::CStringT<char>> alias; // given in the room's settings
    Pmx::OptionalField<Pmx::CStringT<char>> displayName;
    Pmx::OptionalField<Pmx::CStringT<char>> devicePid;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceVid;
    Pmx::OptionalField<Pmx::CStringT<char>> paapDeviceType;
    int32_t selected = 0;
    int32_t isCombinedDevice = 0;
    int32_t numberOfCombinedDevices = 0;
    Pmx::OptionalField<int32_t> manuallySelected;
    Pmx::OptionalField<int32_t> comID; // COM port of a serial control device
    Pmx::OptionalField<KRCVirtualAudioDevice> virtualAudioDevice;
    int32_t supportsSpeakerSwitching = 0;
    int32_t hasWhiteboardCameraControlButton = 0;
    int32_t selectedMultiDevice = 0;
    int32_t manuallySelectedMultiDevice = 0;
    // The camera's intelligent-director flags, as the room's device info carries them: it can serve the director,
    // and it is chosen to (true unless the room says otherwise).
    int32_t supportsIntelligentDirector = 0;
    int32_t isSelectedForIntelligentDirector = 1;
    int32_t isDocumentCamera = 0;
    int32_t isWhiteboardCamera = 0;
};

// A change of a companion room's media device. deviceType: 0 microphone, 1 speaker, 2 camera.
struct KRCMediaDeviceSetting {
    Pmx::CStringT<char> companionKRID;
    int32_t deviceType = 0;
    KRCMediaDeviceOperationType operationType{};
    Pmx::CStringT<char> deviceID;
    Pmx::CStringT<char> deviceName;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceAliasName;
    Pmx::OptionalField<int32_t> ptzComId; // COM port of a pan-tilt camera
    Pmx::OptionalField<Pmx::CStringT<char>> deviceDisplayName;
};

struct KRCSetMediaReq {
    KRCMediaDeviceSetting mediaDeviceSetting;
};

struct KRCMirrorSelfVideoReq {
    Pmx::CStringT<char> companionKRID;
    Pmx::CStringT<char> deviceID;
    int32_t isMirrored = 0;
    int32_t cameraControlType = 0;
};

struct KRCCompanionKREnableCameraReq {
    int32_t settingType = 0;
    int32_t isManuallySet = 0;
};

// controlType: 0 start, any other value stop.
struct KRCSwitchMultiCameraReq {
    Pmx::CStringT<char> companionKRID;
    Pmx::CStringT<char> deviceID;
    int32_t controlType = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCVirtualAudioDevice &r);
std::ostream &operator<<(std::ostream &os, const KRCDevice &r);
std::ostream &operator<<(std::ostream &os, const KRCMediaDeviceSetting &r);
std::ostream &operator<<(std::ostream &os, const KRCSetMediaReq &r);
std::ostream &operator<<(std::ostream &os, const KRCMirrorSelfVideoReq &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKREnableCameraReq &r);
std::ostream &operator<<(std::ostream &os, const KRCSwitchMultiCameraReq &r);

} // namespace KRC
