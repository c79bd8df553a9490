#pragma once
// The room's check-in settings as the web service's interface carries them.

#include <cstdint>

#include <pmx/OptionalField.h>

namespace TX_webservice {

struct CheckInInfo {
    Pmx::OptionalField<bool> status; // check-in and check-out are on
    Pmx::OptionalField<int32_t> timeForPriorCheckIn;
    Pmx::OptionalField<int32_t> timeForNoCheckInRelease;
    Pmx::OptionalField<bool> enableNotification;
    Pmx::OptionalField<int32_t> countForReleaseRecurringMeetings;
    Pmx::OptionalField<bool> flag6;
    Pmx::OptionalField<bool> enableAutoRelease;
};

} // namespace TX_webservice
