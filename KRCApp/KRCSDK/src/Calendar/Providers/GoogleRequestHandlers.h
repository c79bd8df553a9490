#pragma once
// The request handlers of the composed Google-format calendar requests: each carries a copy of its
// operation's query record (params) from the moment the request is sent to its completion. The
// maker's calendar client uses the same classes under its own request-type codes. The object that
// travels is a TX_webservice::Callbackable2<Handler>, which adds the completion.

#include <cstdint>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Providers/CalendarRequestTypes.h"

namespace kalo_calendarapp {

template <class Params, int32_t DefaultCode>
class GoogleParamsRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    explicit GoogleParamsRequestHandler(int32_t code = DefaultCode) : kCalendarAPIBaseRequestHandler(code) {}
    GoogleParamsRequestHandler(const GoogleParamsRequestHandler &) = default;
    Params params;
};

class GoogleListEventsRequestHanlder
    : public GoogleParamsRequestHandler<ListCalendarEventsQueryParam_, TX_webservice::GoogleAPI_ListCalendarEvents> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleGetEventRequestHanlder
    : public GoogleParamsRequestHandler<GetCalendarEventQueryParam_, TX_webservice::GoogleAPI_GetCalendarEvent> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleInsertEventRequestHanlder
    : public GoogleParamsRequestHandler<InsertCalendarEventQueryParam_, TX_webservice::GoogleAPI_InsertCalendarEvent> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleDeleteEventRequestHanlder
    : public GoogleParamsRequestHandler<DeleteCalendarEventQueryParam_, TX_webservice::GoogleAPI_DeleteCalendarEvent> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GooglePatchEventRequestHanlder
    : public GoogleParamsRequestHandler<PatchCalendarEventQueryParam_, TX_webservice::GoogleAPI_PatchCalendarEvent> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleListCalendarListRequestHanlder
    : public GoogleParamsRequestHandler<ListCalendarListQueryParam_, TX_webservice::GoogleAPI_ListCalendarList> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GooglePatchCalendarListRequestHandler
    : public GoogleParamsRequestHandler<PatchCalendarListQueryParam_, TX_webservice::GoogleAPI_PatchCalendarList> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleGetFreeBusyStatusRequestHandler
    : public GoogleParamsRequestHandler<GetFreeBusyStatusQueryParam_, TX_webservice::GoogleAPI_GetFreeBusyStatus> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleListEventInstancesRequestHanlder
    : public GoogleParamsRequestHandler<ListEventInstancesQueryParam_, TX_webservice::GoogleAPI_ListEventInstances> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleSendEventResponseRequestHandler
    : public GoogleParamsRequestHandler<ResponseRSVPStatusQueryParam_,
                                        TX_webservice::GoogleAPI_SendEventResponseStatus> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleBatchListEventsRequestHanlder
    : public GoogleParamsRequestHandler<BatchListCalendarEventsQueryParam_,
                                        TX_webservice::GoogleAPI_BatchListCalendarEvents> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};
class GoogleSearchEventRequestHanlder
    : public GoogleParamsRequestHandler<SearchCalendarEventQueryParam, TX_webservice::GoogleAPI_SearchCalendarEvent> {
    using GoogleParamsRequestHandler::GoogleParamsRequestHandler;
};

} // namespace kalo_calendarapp
