#pragma once
// Camera movement actions and control states a controller sends to move a room's camera.

#include <cstdint>

namespace KRC {

enum KRCCameraControlAction : int32_t {
    KRCCameraControlActionUp = 0,
    KRCCameraControlActionDown = 1,
    KRCCameraControlActionLeft = 2,
    KRCCameraControlActionRight = 3,
    KRCCameraControlActionVavuIn = 4,
    KRCCameraControlActionVavuOut = 5,
};

// The numbers equal the room's camera control types; 4 has no meaning of its own.
enum KRCCameraControlState : int32_t {
    KRCCameraControlStateStart = 0,
    KRCCameraControlStateContinue = 1,
    KRCCameraControlStateStop = 2,
    KRCCameraControlStateRespondToRemoteRequest = 3,
    KRCCameraControlStateRequestRemoteCameraControl = 5,
    KRCCameraControlStateGiveupRemoteCameraControl = 6,
    KRCCameraControlStateOpenCtrlRemotePanel = 7,
    KRCCameraControlStateMovingSpeed = 8,
};

// Manual operations of bring-your-own-device mode.
enum KRCBYODManualOperate : int32_t {
    KRCBYODManualOperateEnter = 0,
    KRCBYODManualOperateExit = 1,
    KRCBYODManualOperateEmergencyCall = 2,
};

} // namespace KRC
