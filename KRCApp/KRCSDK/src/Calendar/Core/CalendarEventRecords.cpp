// The small operations of the calendar records.

#include <pmx/CStringT.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace TX_webservice {

bool SetGoogleEventTypeFromString(GoogleCalendarEvent_s &event, const Pmx::CStringT<char> &value) {
    static const char *const names[] = {"default", "focusTime", "outOfOffice", "workingLocation"};
    for (int32_t i = 0; i < 4; ++i)
        if (value.CompareNoCase(names[i]) == 0) {
            event.eventType = i;
            return true;
        }
    event.eventType = 0;
    return false;
}

} // namespace TX_webservice

namespace kalo_calendarapp {

CalText GetHeaderValueNoCase(const kWebService_Biz::ResponseHeaderMap &headers, const CalText &name) {
    // The map is ordered without regard to case: the first of the names equal to this one is its lower bound.
    const auto it = headers.lower_bound(name);
    return it != headers.end() && it->first.CompareNoCase(name.c_str()) == 0 ? it->second : CalText();
}

} // namespace kalo_calendarapp
