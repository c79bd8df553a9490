#pragma once
// Commands about the room's screens and operating system: wake up, screen-sequence calibration,
// restart or shut down, HDMI-CEC power and the screen lock.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCScreenEnums.h"

namespace KRC {

class KRCRequestScreenOperation : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool WakeKaloPresenceUp();
    bool CalibrateScreenSequence(KRCScreenSequenceCalibrationAction action, int currentScreen,
                                 int positionOfCurrentScreen, int quantityOfScreens);
    bool RestartOperatingSystem(int restart);
    bool TurnScreensOn(int on);
    bool RestartOrShutdownKaloRoomOS(int restart);
    bool RestartKaloRoomOS() { return RestartOrShutdownKaloRoomOS(1); }
    bool ShutdownKaloRoomOS() { return RestartOrShutdownKaloRoomOS(0); }
    // A null pointer leaves its value out; an empty PIN is not sent.
    bool SetScreenLockStatus(const int *screenLockOn, const int *lockNow, Pmx::CStringT<char> newPinCode,
                             const uint64_t *lockTimeoutSeconds, const int *digitalScreensaverOn,
                             const int *skipPinSetup, const int *cancelIncomingSharing);
};

} // namespace KRC
