#pragma once
// Public records of the room's media and control devices.

#include <cstdint>
#include <string>

#include "DataUtil/EnumRecords.h"

namespace KRCSDK {

struct VirtualAudioDevice {
    int32_t type = -1; // VirtualAudioDeviceType: -1 unknown, 0 microphone, 1 speaker
    int32_t vendor = 0;
    int32_t maxSelectedCount = 0;
};

struct Device {
    std::string id;
    std::string name;
    std::string alias;
    std::string displayName;
    bool isSelected = false;
    bool isManuallySelected = false;
    bool isCombinedDevice = false;
    int32_t numberOfCombinedDevices = 0;
    int32_t comID = -1; // -1: not a serial control device
    bool isSelectedMultiDevice = false;
    bool extendedFlag = false;
    bool extendedFlagCopy = false;
    VirtualAudioDevice virtualAudioDevice;
};

// The conference instance a share or an NDI source comes from.
enum ConfInstType : int32_t {
    ConfInstTypeUnknown = -1,
    ConfInstTypeCurrentConference = 0,
    ConfInstTypeMasterConference = 1,
    ConfInstTypeBackstage = 2,
    ConfInstTypeNewBreakout = 3,
};

// One source of a share.
struct ShareSource {
    int32_t userID = 0;
    int32_t sourceID = 0;
    int32_t shareType = -1; // ShareSourceType
    bool isSharingAudio = false;
    bool isAudioMuted = false;
    int32_t fromType = -1; // ConfInstType
};

} // namespace KRCSDK
