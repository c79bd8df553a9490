#include "Util/KRCCameraControlRecords.h"

namespace KRC {

const char *StringFromKRCCameraControlType(int32_t type) {
    switch (type) {
    case 0:
        return "local";
    case 1:
        return "share";
    case 2:
        return "remote";
    case 3:
        return "calibration";
    case 4:
        return "boundary";
    default:
        return "";
    }
}

const char *StringFromKRCCameraControlAction(int32_t action) {
    switch (action) {
    case 0:
        return "Up";
    case 1:
        return "Down";
    case 2:
        return "Left";
    case 3:
        return "Right";
    case 4:
        return "VavuIn";
    case 5:
        return "VavuOut";
    default:
        return "";
    }
}

const char *StringFromKRCCameraControlState(int32_t state) {
    switch (state) {
    case 0:
        return "Start";
    case 1:
        return "Continue";
    case 2:
        return "Stop";
    case 3:
        return "RespondToRemoteRequest";
    case 5:
        return "RequestRemoteCameraControl";
    case 6:
        return "GiveupRemoteCameraControl";
    case 7:
        return "OpenCtrlRemotePanel";
    default:
        return "";
    }
}

const char *StringFromKRCSmartCameraMask(int32_t mask) {
    switch (mask) {
    case 1:
        return "manual";
    case 2:
        return "single focus";
    case 4:
        return "group focus";
    case 8:
        return "multiple focus";
    case 16:
        return "multiple stream";
    case 32:
        return "intelligent director";
    case 64:
        return "presenter focus";
    default:
        return "";
    }
}

} // namespace KRC
