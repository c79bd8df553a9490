#pragma once
// The result interface of the calendar provider accessors: each answer arrives under the request
// id that the provider operation returned. Every operation has an empty body, so a receiver
// overrides only the answers it wants.

#include <cstdint>
#include <vector>

#include "Calendar/CalendarRequestRecords.h"
#include "Calendar/GOOGCalendarEvent_s.h"

namespace kalo_calendarapp {

class IKMCalendarServiceSink {
public:
    virtual ~IKMCalendarServiceSink() = default;

    virtual void HandleListCalendars(uint32_t code, const CalText &requestId,
                                     const std::vector<CalendarListResource_> &calendars,
                                     const std::vector<CalendarFolder_> &folders, int32_t value1, int32_t value2) {
        (void)code, (void)requestId, (void)calendars, (void)folders, (void)value1, (void)value2;
    }
    virtual void HandleListCalendarEvents(uint32_t code, const CalText &requestId,
                                          const std::vector<GOOGCalendarEvent_s> &events,
                                          const CalText &nextSyncToken, const CalText &calendarId, int32_t number) {
        (void)code, (void)requestId, (void)events, (void)nextSyncToken, (void)calendarId, (void)number;
    }
    virtual void HandleDeleteCalendarEvent(uint32_t code, const CalText &requestId) { (void)code, (void)requestId; }
    virtual void HandleCalendarEventReqResponse(uint32_t code, const CalText &requestId,
                                                const GOOGCalendarEvent_s &event) {
        (void)code, (void)requestId, (void)event;
    }
    virtual void HandleBatchPatchEvents(uint32_t code, const CalText &requestId,
                                        const std::vector<TX_webservice::GCCalendarBatchResponse_s> &responses) {
        (void)code, (void)requestId, (void)responses;
    }
    // Called with the calendar API family number (5: the maker's calendar API) for every finished
    // request before its own completion runs.
    virtual void HandleRequestCompleted(const int32_t &family, kWebService_Biz::kCalendarAPIBaseRequestHandler *handler) {
        (void)family, (void)handler;
    }
};

} // namespace kalo_calendarapp
