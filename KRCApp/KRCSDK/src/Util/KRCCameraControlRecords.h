#pragma once
// Camera control of a room: the enumerations the camera commands take, the boundary adjustment of
// the calibration wizard, and the room's answers and notifications about its cameras.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCameraControlEnums.h"
#include "Util/KRCCameraControlStatus.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

// Whose camera a command is for: 0 a room (or companion-room) camera, 1 the shared camera,
// 2 a participant's camera, 3 the calibration wizard's camera, 4 the boundary wizard's camera.
enum KRCCameraControlType : int32_t {
    KRCCameraControlTypeLocal = 0,
    KRCCameraControlTypeShare = 1,
    KRCCameraControlTypeRemote = 2,
    KRCCameraControlTypeCalibration = 3,
    KRCCameraControlTypeBoundary = 4,
};

enum KRCSmartCameraMask : int32_t {
    KRCSmartCameraMaskManual = 1,
    KRCSmartCameraMaskSingleFocus = 2,
    KRCSmartCameraMaskGroupFocus = 4,
    KRCSmartCameraMaskMultiFocus = 8,
    KRCSmartCameraMaskMultiStream = 16,
    KRCSmartCameraMaskDirector = 32,
    KRCSmartCameraMaskPresenterFocus = 64,
};

// 0 to 9, the steps of the boundary wizard as the room numbers them.
using KRCCameraBoundaryAction = int32_t;
// -1 none, 0 left, 1 right, 2 depth.
using KRCCameraBoundaryAdjustField = int32_t;
// 0 to 18, the steps of the director calibration.
using KRCCalibrationAction = int32_t;

// The boundary adjustment of one camera during a calibration.
struct KRCIDCameraBoundaryAdjustInfo {
    Pmx::CStringT<char> deviceID;
    KRCCameraBoundaryAdjustField adjustField = -1;
    int32_t adjustValue = 0;
};

// The room's answer to a mirror request.
struct KRCMirrorSelfVideoRes {
    int32_t result = 0;
    Pmx::OptionalField<int32_t> isMirrored;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceID;
    Pmx::CStringT<char> companionKRID;
};

struct KRCCameraControlResult {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t controlType = 0;
    int32_t accept = 0;
    Pmx::CStringT<char> companionKRID;
};

struct KRCCameraPanTiltResult {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t panTiltSpeedPercentage = 0;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceID;
    Pmx::CStringT<char> companionKRID;
};

// The room's answer to a camera control command: a control result, a speed result, both or none.
struct KRCCameraControlRes {
    Pmx::OptionalField<KRCCameraControlResult> krcCameraControlResult;
    Pmx::OptionalField<KRCCameraPanTiltResult> krcCameraPanTiltResult;
};

// type 3: a participant asks to control the room's camera; 5: the room's request to a participant.
struct KRCFarEndCameraControlNot {
    int32_t type = 0;
    int32_t userId = 0;
    Pmx::CStringT<char> userName;
    int32_t remoteResponse = 0;
    Pmx::OptionalField<KRCCameraControlStatus> cameraControlStatus;
};

struct KRCFarEndCameraControlStatusNot {
    int32_t userId = 0;
    KRCCameraControlStatus cameraControlStatus;
};

struct KRCCameraIntelligentVavuNot {
    bool isIntelligentVavuOn = false;
    bool canControlCamera = false;
    KRCSmartCameraMode smartCameraMode{1, 0};
    Pmx::OptionalField<Pmx::CStringT<char>> deviceID;
    Pmx::OptionalField<KRCCameraPresetInfo> presetInfo;
};

struct KRCTreatedCameraControlRequestNot {
    int32_t accepted = 0;
    int32_t userId = 0;
};

struct KRCSpeakerSwitchingSettingNot {
    bool enabledOnWeb = false;
    bool enabledOnKR = false;
    int32_t presetStartIndex = 0;
};

struct KRCSpeakerSwitchingRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t enable = 0; // 1: speaker switching was turned on, 0: off
};

struct KRCUpdateBoundaryNot {
    KRCSmartCameraMode smartCameraMode{1, 0};
    Pmx::CStringT<char> deviceID;
    Pmx::OptionalField<int32_t> cameraBoundaryEnableStatus;
};

// Log words of the enumerations; empty for a value without one.
const char *StringFromKRCCameraControlType(int32_t type);
const char *StringFromKRCCameraControlAction(int32_t action);
const char *StringFromKRCCameraControlState(int32_t state);
const char *StringFromKRCSmartCameraMask(int32_t mask);

} // namespace KRC
