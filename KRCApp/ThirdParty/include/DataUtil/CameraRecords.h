#pragma once
// Public records of the room's NDI outputs, camera controls, companion room and virtual backgrounds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/StatusRecords.h"

namespace KRCSDK {

// What an NDI output carries.
enum NDISourceType : int32_t {
    NDISourceTypeNone = 0,
    NDISourceTypeActiveSpeaker = 1,
    NDISourceTypeUser = 2,
    NDISourceTypeShare = 3,
    NDISourceTypePinGroup = 4, // sourceTypeIndex: the group, from 1
    NDISourceTypeSpotlightGroup = 5,
    NDISourceTypeGallery = 6, // sourceTypeIndex: the gallery page, from 1
};

// The smart-camera modes: a camera's capability is a set of them, its mode one of them.
enum SmartCameraMask : int32_t {
    SmartCameraMaskManual = 1, // every camera has it
    SmartCameraMaskSingleFocus = 2,
    SmartCameraMaskGroupFocus = 4,
    SmartCameraMaskMultiFocus = 8,
    SmartCameraMaskMultiStream = 16,
    SmartCameraMaskCameraDirector = 32,
    SmartCameraMaskPresenterFocus = 64,
};

struct NDISource {
    NDISourceType type = NDISourceTypeNone;
    int32_t sourceID = 0;
    ConfInstType fromType = ConfInstTypeUnknown;
    int32_t sourceTypeIndex = 0;
    int32_t shareSourceID = 0;
    int32_t galleryMaxRows = 0;
    int32_t galleryMaxColumns = 0;
};

struct NDIPinnedSource : NDISource {
    int32_t ndiIndex = 0; // the room's NDI output
};

struct CameraPresetInfo {
    int32_t defaultIndex = 0;
    int32_t supportedPresetCount = 0;
    std::map<int32_t, std::string> namedPresets; // preset index -> name
};

struct CameraControlInfo {
    std::string deviceID;
    bool canCurrentCameraBeControlled = false;
    bool ownVideoMirrored = false;
    int32_t panTiltSpeedPercentage = -1; // -1: the camera gives none
    CameraPresetInfo presetInfo;
    int32_t smartCameraCapability = SmartCameraMaskManual; // SmartCameraMask bits; SmartCameraMaskManual always set
    int32_t smartCameraMode = SmartCameraMaskManual;       // one SmartCameraMask value
};

// The room's answer to a pan/tilt speed change; deviceId is empty when the room named no camera.
struct CameraPanTiltResult {
    int32_t result = 0;
    std::string deviceId;
    int32_t panTiltSpeedPercentage = 0;
};

// The phase or kind of a camera control command; 4 has no meaning of its own.
enum CameraControlType : int32_t {
    CameraControlTypeStart = 0,
    CameraControlTypeContinue = 1,
    CameraControlTypeStop = 2,
    CameraControlTypeRespondRemoteControl = 3,
    CameraControlTypeRequestRemoteControl = 5,
    CameraControlTypeGiveUpRemoteControl = 6,
    CameraControlTypeOpenRemoteControlPanel = 7,
    CameraControlTypePanTiltSpeed = 8,
};

// A far-end camera control event: type 3 a participant asks to control the room's camera, 5 the
// room's request to control a participant's camera.
struct FarEndCameraControlInfo {
    CameraControlType type = CameraControlTypeStart;
    int32_t userId = 0;
    std::string userName;
    bool remoteResponse = false;
    CameraControlStatus status;
};

struct MirrorVideoResult {
    int32_t result = 0;
    bool isMirrored = false;
    std::string deviceId;
    std::string companionKRID;
};

struct SpeakerSwitchingSetting {
    bool enabledOnWeb = false;
    bool enabledOnKR = false;
    int32_t presetStartIndex = 0;
};

// deviceId is empty for the main camera.
struct CameraIntelligentVavuInfo {
    std::string deviceId;
    int32_t smartCameraMode = 1;
    bool canControlCamera = false;
    CameraPresetInfo presetInfo;
};

// What the room offers for virtual backgrounds; isFeatureOn from the room's first list until it withdraws it.
struct VirtualBackgroundOptions {
    bool isFeatureOn = false;
    bool isSupportSmart = false;
    bool isSupportGreenScreen = false;
    bool isSupportBlur = false;
    bool isSettingLockedOnWeb = false;
    bool isForceEnabledOnWeb = false;
};

struct VirtualBackgroundItem {
    std::string id;
    std::string name;
    std::string bigImageURL;
    std::string smallImageURL;
    bool isDownloadedOnKR = false;
    int32_t resourceType = 0;
    std::string downloadFileId;
};

struct CompanionKRDeviceInfo {
    std::string companionKRID;
    std::vector<Device> cameraList;
    CameraControlInfo mainCameraInfo;
    bool canSwitchCameraForVideo = false;
    std::vector<Device> switchableCameras;
    std::vector<Device> comDeviceList;
    std::vector<CameraControlInfo> multiCameraInfo;
    bool allowSmartGalleryAndMultiCameraParallel = false;
    int32_t maxMultiCameraCount = 2;
    bool isCameraEnable = false;
    std::string companionKRName;
    bool hasCompanionKRName = false;
};

} // namespace KRCSDK
