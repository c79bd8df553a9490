#pragma once
// The room's answers about its calendar that the meeting-list parser posts besides the list itself:
// the answer to an upcoming-meeting alert request and the auto-release alert of a booking.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

struct KRCUpcomingMeetingAlertRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    KRCUpcomingMeetingAlertPhase phase = KRCUpcomingMeetingAlertPhaseClose;
    KRCMeetingItem meetingItem;
};

struct KRCAutoReleaseMeetingNot {
    int32_t isShow = 0;
    Pmx::OptionalField<KRCMeetingItem> meetingItem;
};

} // namespace KRC
