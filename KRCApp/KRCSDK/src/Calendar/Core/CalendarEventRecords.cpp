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

CalText GetHeaderValueNoCase(const std::map<CalText, CalText> &headers, const CalText &name) {
    for (const auto &kv : headers)
        if (kv.first.CompareNoCase(name.c_str()) == 0) return kv.second;
    return CalText();
}

} // namespace kalo_calendarapp
