#pragma once
// Public records of the room's media and control devices and their converters from the core records.

#include <cstdint>
#include <string>

#include "DataUtil/ConvertHelper.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCSharingRecords.h"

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

// One source of a share.
struct ShareSource {
    int32_t userID = 0;
    int32_t sourceID = 0;
    int32_t shareType = -1; // ShareSourceType
    bool isSharingAudio = false;
    bool isAudioMuted = false;
    int32_t fromType = -1; // ConfInstType
};

Device FromKRCDevice(const KRC::KRCDevice &from);
KRC::KRCVirtualAudioDevice ToKRCVirtualAudioDevice(const VirtualAudioDevice &from);
ShareSource FromKRCShareSource(const KRC::KRCShareSource &from);
KRC::KRCShareSource ToKRCShareSource(const ShareSource &from);

template <> Device convert<Device, KRC::KRCDevice>(const KRC::KRCDevice &from);
template <> ShareSource convert<ShareSource, KRC::KRCShareSource>(const KRC::KRCShareSource &from);

} // namespace KRCSDK
