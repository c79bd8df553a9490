// The small operations of the calendar records.

#include <pmx/CStringT.h>

#include "Calendar/CalendarRequestRecords.h"

namespace TX_webservice {

// The stored number is the name's index in the table, matched without regard to case: "FocusTime"
// gives 1 and "workinglocation" gives 3. Unknown text stores 0, the same number as "default", so
// the return value alone tells the two apart.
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

namespace kWebService_Biz {

// A copy starts with a zero reference count, an empty request id and no transport code; the
// request, result and response fields are carried over.
kCalendarAPIBaseRequestHandler::kCalendarAPIBaseRequestHandler(const kCalendarAPIBaseRequestHandler &other)
    : refCount(0), requestId(), spare(other.spare), type(other.type), result(other.result), category(other.category),
      tag(other.tag), host(other.host), httpStatus(other.httpStatus), extraText(other.extraText), transportCode(0),
      request(other.request), aux1(other.aux1), aux2(other.aux2), responseHeaders(other.responseHeaders),
      responseBody(other.responseBody) {}

} // namespace kWebService_Biz

namespace kalo_calendarapp {

CalText GetHeaderValueNoCase(const std::map<CalText, CalText> &headers, const CalText &name) {
    // The map is walked instead of looked up by key so that "content-type" finds "Content-Type";
    // the first match in map order wins.
    for (const auto &kv : headers)
        if (kv.first.CompareNoCase(name.c_str()) == 0) return kv.second;
    // A missing header and a header with an empty value look the same to the caller.
    return CalText();
}

} // namespace kalo_calendarapp
