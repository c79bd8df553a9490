#pragma once
// What the HWIO helper tells the public layer: each HWIO answer or update of the room.

#include "Util/KRCHWIORecords.h"

namespace KRC {

class IKRCHWIOHelperSink {
public:
    virtual ~IKRCHWIOHelperSink() = default;
    virtual void OnHWIOListDevicesResult(int /*result*/, const KRCHWIOInfo & /*info*/) {}
    virtual void OnHWIOConfigureDeviceResult(int /*result*/, const KRCHWIODeviceConfiguration & /*configuration*/) {}
    virtual void OnHWIOAssignDeviceResult(int /*result*/, const KRCHWIOAssignDeviceInfo & /*info*/) {}
    virtual void OnHWIODeviceUpdated(const KRCHWIODeviceUpdate & /*update*/) {}
    virtual void OnHWIOServiceStatusUpdated(int /*isServiceAvailable*/) {}
    virtual void OnHWIOSetVideoConvertPreferenceResult(int /*result*/,
                                                       const KRCHWIOVideoConvertPreference & /*preference*/) {}
};

} // namespace KRC
