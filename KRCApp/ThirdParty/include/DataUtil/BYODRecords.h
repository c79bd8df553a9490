#pragma once
// Public records of the room's bring-your-own-device mode.

#include <cstdint>

#include "DataUtil/DeviceRecords.h"

namespace KRCSDK {

enum BYODModeStatus : int32_t {
    BYODModeStatusIdle = 0,
    BYODModeStatusPlugin = 1,
    BYODModeStatusInactive = 2,
    BYODModeStatusActive = 3,
};

// What the device in the room's bring-your-own-device mode offers.
enum BYODCapability : int32_t {
    BYODCapabilityBYOD = 0,
    BYODCapabilityHDMI = 1, // it can share the laptop's HDMI input as well
};

struct BYODInfo {
    BYODModeStatus status = BYODModeStatusIdle;
    Device device;               // the camera; a default device when the room reports none
    int32_t autoFramingOn = 0;   // 0 not reported, 1 on, 2 off
    int32_t microphoneMuted = 0; // 0 not reported, 1 muted, 2 not muted
    int32_t speakerVolume = -1;  // -1 not reported
    bool supportManuallyOperate = false;
    int32_t capability = BYODCapabilityBYOD; // BYODCapability
    bool isHDMIReady = false;
    bool supportEmergencyCall = false;
};

struct BYODModeRes {
    int32_t result = 0;
    int32_t isBYODActive = 0;  // 0 not reported, 1 yes, 2 no
    int32_t hdmiStatus = 0;    // 0 not reported, 1 HDMI agreed, 2 any other status
    int32_t manualOperate = 0; // 0 not reported, 1 enter, 2 exit or emergency call
};

} // namespace KRCSDK
