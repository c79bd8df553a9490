#pragma once
// Builds the URL, method and JSON body of an event insert on the Google Calendar API or the
// maker's calendar API from an insert query record. One class per event kind (ordinary, focus
// time, out of office, working location); the kinds differ only in the members the body gets.
// A builder carries no data: one is made per request and used once.

#include <json/value.h>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Providers/CalendarRequestTypes.h"

namespace kalo_calendarapp {

// One attendee as an "attendees" element; false (logged) when it has no e-mail address.
bool ConvertAttendee2JS(const TX_webservice::Attendee_s &attendee, Json::Value &out);

class GoogInsertEventRequestBuilder {
public:
    using Param = InsertCalendarEventQueryParam_;
    using Request = kWebService_Biz::kCalendarAPIRequest_s;

    // The composer deletes a builder of any kind through this class.
    virtual ~GoogInsertEventRequestBuilder() = default;

    // 1 with the request's URL and method set (error code 0); 0 with error code 5001 and a message.
    int ComposeUrlAndMethod(const Param &p, TX_webservice::ExternalRequestType code, Request &request,
                            KMCalendarAPIErrorInfo_s &error) const;
    // The body (JSON, body kind 2); always 1.
    int BuildRequest(const Param &p, TX_webservice::ExternalRequestType code, Request &request,
                     KMCalendarAPIErrorInfo_s &error);

    GoogInsertEventRequestBuilder &InsertEventIdAndSummary(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventDateTime(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventRecurrence(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventVisibility(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventAttendeesAndRooms(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventDescription(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventExtendedProperties(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventLocation(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventColorId(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventTransparency(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventAttachments(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventGuestProperties(const Param &p, Json::Value &body);
    GoogInsertEventRequestBuilder &InsertEventReminders(const Param &p, Json::Value &body);

protected:
    // The members of the event kind.
    virtual void InsertEventTypeSpecificProperties(const Param &p, TX_webservice::ExternalRequestType code,
                                                   Json::Value &body);
};

class GoogInsertFocusTimeEventRequestBuilder : public GoogInsertEventRequestBuilder {
public:
    GoogInsertFocusTimeEventRequestBuilder &InsertEventFocusTimeProperties(const Param &p, Json::Value &body);

protected:
    void InsertEventTypeSpecificProperties(const Param &p, TX_webservice::ExternalRequestType code,
                                           Json::Value &body) override;
};

class GoogInsertOOOEventRequestBuilder : public GoogInsertEventRequestBuilder {
public:
    GoogInsertOOOEventRequestBuilder &InsertEventOOOProperties(TX_webservice::ExternalRequestType code, const Param &p,
                                                               Json::Value &body);

protected:
    void InsertEventTypeSpecificProperties(const Param &p, TX_webservice::ExternalRequestType code,
                                           Json::Value &body) override;
};

class GoogInsertWorkLocEventRequestBuilder : public GoogInsertEventRequestBuilder {
public:
    GoogInsertWorkLocEventRequestBuilder &InsertEventWorkLocProperties(const Param &p, Json::Value &body);

protected:
    void InsertEventTypeSpecificProperties(const Param &p, TX_webservice::ExternalRequestType code,
                                           Json::Value &body) override;
};

} // namespace kalo_calendarapp
