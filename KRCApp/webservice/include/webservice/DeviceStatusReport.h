#pragma once
// The device-status report of the module's status-report operation
// (ITXWebServiceAPI::ReportDeviceStatus): the events cached since the last report. Header-only.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

// Names of the alerts a device-status event reports (the callers give the values).
using KaloAlertName = int32_t;

struct KaloDeviceStatusEvent_s {
    KaloAlertName alertName = 0;
    int32_t present = 0;
    int32_t value1 = 0;
    Pmx::CStringT<char> text1;
    int32_t value2 = 0;
    Pmx::CStringT<char> deviceText;
    Pmx::CStringT<char> text3;
    Pmx::CStringT<char> detail;
};

struct KaloDeviceStatusReport_s {
    int32_t kind = 2; // 3 once an event was cached
    int32_t reserved1 = 0;
    Pmx::CStringT<char> textA;
    Pmx::CStringT<char> textB;
    Pmx::CStringT<char> textC;
    Pmx::CStringT<char> textD;
    int32_t reserved2 = 0;
    std::vector<KaloDeviceStatusEvent_s> events;
};

// Operations on a calendar event that can be reported (the SDK sends 1 and 2).
enum CalendarEventOperationType : int32_t {};

struct KaloCalendarEventOperation_s {
    Pmx::OptionalField<CalendarEventOperationType> operation;
    Pmx::OptionalField<Pmx::CStringT<char>> text1, text2, text3, text4;
};

// The status-report record of ReportCalendarEventOperation: only the calendar-event operation is
// carried.
struct KaloStatusReport_s {
    Pmx::OptionalField<KaloCalendarEventOperation_s> calendarEventOperation;
};

} // namespace TX_webservice
