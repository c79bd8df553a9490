#pragma once
// The room's HWIO report: which request it answers, the result, and whichever parts it carries.

#include <pmx/OptionalField.h>

#include "Util/KRCHWIORecords.h"
#include "Util/KRCProAVEnums.h"

namespace KRC {

struct KRCHWIODeviceNOT {
    KRCHWIODeviceEventType type = KRCHWIODeviceEventTypeListDevices; // the request type answered
    KRCHWIODeviceResult result = KRCHWIODeviceResult(255);
    Pmx::OptionalField<KRCHWIOInfo> listDevices;
    Pmx::OptionalField<KRCHWIODeviceConfiguration> configureDevice;
    Pmx::OptionalField<KRCHWIOAssignDeviceInfo> assignDevice;
    Pmx::OptionalField<KRCHWIODeviceUpdate> deviceUpdate;
    Pmx::OptionalField<KRCHWIOInfo> serviceStatus;
    Pmx::OptionalField<KRCHWIOVideoConvertPreference> preference;
};

} // namespace KRC
