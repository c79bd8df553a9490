#pragma once
// HWIO commands: list the room's capture/playout devices, configure, assign and set a channel's
// video-conversion preference, all through one builder.

#include <cstdint>

#include "Request/KRCRequest.h"
#include "Util/KRCHWIORecords.h"

namespace KRC {

// The request types of an HWIO device request (the wire numbers).
enum KRCHWIODeviceEventType : int32_t {
    KRCHWIODeviceEventTypeListDevices = 0,
    KRCHWIODeviceEventTypeConfigureDevice = 1,
    KRCHWIODeviceEventTypeAssignDevice = 2,
    KRCHWIODeviceEventTypeDeviceUpdate = 3,
    KRCHWIODeviceEventTypeServiceStatus = 4,
    KRCHWIODeviceEventTypeVideoConvertPreference = 5,
};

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
