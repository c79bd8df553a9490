#pragma once
// Reads the Apple calendar bridge's JSON answers (a Google-Calendar-like dialect) into the
// provider records: calendar-list entries and Google-format events with their attendees,
// reminders, attachments and extended properties. Strict about the envelope, lenient about single
// items (a malformed item is logged and skipped). Holds no state; answer bodies and event data
// never reach the log ("*****" stands in for them).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include <webservice/CalendarEventRecords.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace Json {
class Value;
}

namespace kalo_calendarapp {

class AppleBridgeApiParser {
public:
    using Text = Pmx::CStringT<char>;
    using Event = TX_webservice::GoogleCalendarEvent_s;

    // 0 when at least one entry was appended, else 5002.
    int32_t ParseAppleListCalendarsResp(const Text &body, const Text &userName,
                                        std::vector<CalendarListResource_> &calendars) const;
    int32_t ParseAppleCalendarItem(const Json::Value &item, CalendarListResource_ &calendar) const;
    int32_t ParseUserPrincipalId(const Json::Value &item, Text &principalId) const;
    // True unless the envelope is unusable.
    bool ParseAppleListEventsResp(const Text &body, std::vector<Event> &events) const;
    int32_t ParseAppleEventResp(const Text &body, Event &event) const;
    // 1 on success, 0 otherwise (the window may already be set).
    int32_t ParseAppleCalFreeBusyStatus(const Text &body, GoogleCalendarGetFreeBusyResponse_ &status) const;
    int32_t ParseAppleCalBusyPeriods(const Json::Value &calendars, GoogleCalendarGetFreeBusyResponse_ &status) const;
    // One result per answered sub-request, in answer order; false when the envelope is unusable or
    // does not answer every sub-request.
    bool ParseBatchListEventsResponse(const Text &body, const BatchListCalendarEventsQueryParam_ &batch,
                                      std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> &results) const;

    int32_t ParseAppleCalEvent(const Json::Value &item, Event &event) const;
    int32_t ParseCalStartEndTimes(const Json::Value &item, Event &event) const;
    int32_t ParseCalEventExtendedProperty(const Json::Value &properties, Event &event) const;
    int32_t ParseCalAttendees(const Json::Value &attendees, Event &event) const;
    int32_t ParseCalAttendee(const Json::Value &attendee, TX_webservice::Attendee_s &out) const;
    int32_t ParseCalReminders(const Json::Value &overrides, Event &event) const;
    int32_t ParseCalEventAttachments(const Json::Value &attachments, Event &event) const;
    int32_t ParseCalEventAttachment(const Json::Value &attachment, TX_webservice::EventAttachment_s &out) const;
};

} // namespace kalo_calendarapp
