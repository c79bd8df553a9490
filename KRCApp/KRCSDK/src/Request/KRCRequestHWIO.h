#pragma once
// HWIO commands: list the room's capture/playout devices, configure, assign and set a channel's
// video-conversion preference, all through one builder.

#include <cstdint>

#include "Request/KRCRequest.h"
#include "Util/KRCHWIORecords.h"

namespace KRC {

class KRCRequestHWIO : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool HWIOListDevices();
    bool HWIOConfigureDevice(const KRCHWIODeviceConfiguration &configuration);
    bool HWIOAssignDevice(const KRCHWIOAssignDeviceInfo &assignment);
    bool HWIOSetVideoConvertPreference(const KRCHWIOVideoConvertPreference &preference);
    // Builds and sends one HWIO request; each record pointer may be null.
    bool HWIODeviceRequest(KRCHWIODeviceEventType event, const KRCHWIODeviceConfiguration *configuration,
                           const KRCHWIOAssignDeviceInfo *assignment, const KRCHWIOVideoConvertPreference *preference);
};

} // namespace KRC
