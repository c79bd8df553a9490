#pragma once
// What the controller tells the room about itself in the handshake requests. The device records
// are the core's (KRCControllerDeviceInfo, KRCDeviceCapability); the feature list is here.

#include <array>
#include <cstdint>

#include "Util/KRCCompanionRecords.h"
#include "Util/KRCRoomInfoRecords.h"

namespace KRC {

// The announced role of this controller; the values of the verify request's connection type.
using KRCWorkMode = int32_t;

// One entry per field of the feature list the controller announces, in record order (see
// KRCRequestPreMeeting::FeatureFieldNumbers for the field of each entry).
struct KRCControllerFeatureList {
    static constexpr size_t kCount = 120;
    std::array<int32_t, kCount> entries{};
};

} // namespace KRC
