#pragma once
// The simulated room's screens and hardware: wake-up, screen-sequence calibration, restart and
// shutdown, HDMI-CEC power, the screen lock, device-ROM upgrades and motion-sensor reports. Each
// request is checked field by field as a room checks it; a request the room would refuse is
// recorded as a violation, answered with a non-zero result and changes nothing; an accepted one
// changes the model and yields the notification that reports the change. Plain data; the
// simulator keeps one on its I/O thread.

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomScreenHardwareModels {
public:
    // False when the request is not one of these models'. answer comes in as the room's generic
    // answer to req (result 0) and leaves with the result and any answer body.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);

    // The room's screen report.
    pb::PTNotificationProto ScreenInfosNotification() const;
    // State for the tests.
    int screenCount = 2;
    int cecScreenCount = 1;
    bool confidenceMonitor = false;
    int mainDisplayPosition = 1;
    bool screenSaverRunning = true;
    bool screensOn = true;
    int restarts = 0;
    int shutdowns = 0;
    int motionReports = 0;
    pb::ScreenLockStatus screenLock; // never holds the pass code
    std::string passCode;            // the room's PIN, kept apart
    std::string deviceId = "room-device-1";

private:
    void Wake(DeviceOutcome &out);
    void Calibrate(const pb::PTRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);
    void Restart(const pb::PTRequestProto &request, DeviceOutcome &out);
    void HdmiCec(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Shutdown(const pb::PTRequestProto &request, DeviceOutcome &out);
    void ScreenLock(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Upgrade(const pb::PTRequestProto &request, DeviceOutcome &out);
    void MotionSensor(const pb::PTRequestProto &request, DeviceOutcome &out);
};

} // namespace roomsim
