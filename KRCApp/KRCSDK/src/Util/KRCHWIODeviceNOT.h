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
    // Absent until the report carries one; the value then held says "unknown" (-1), which is what a reader of
    // the absent field gets.
    Pmx::OptionalField<KRCHWIOVideoConvertPreference> preference = [] {
        Pmx::OptionalField<KRCHWIOVideoConvertPreference> absent;
        absent.Get().preferenceType = KRCHWIOVideoConvertPreferenceType(-1);
        return absent;
    }();
};

} // namespace KRC
