#pragma once
// Protocol object of the room web service's hot-desk calls: desk data (JSON), the desk's calendar
// events of the next 24 hours (GET with the window in the query), reservation and deletion (JSON).
// Every reply is JSON {"code", "message", "data"}.

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRHotDeskHandlers.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRHotDeskProtocol : public kKRBaseProtocol {
public:
    bool ConstructHttp(kWebService_Biz::kKRGetHotDeskDataHandler *handler, HttpRequestEntity *entity);
    bool ConstructHttp(kWebService_Biz::kKRGetHotDeskCalendarEventsHandler *handler, HttpRequestEntity *entity);
    bool ConstructHttp(kWebService_Biz::kKRReserveHotDeskEventHandler *handler, HttpRequestEntity *entity);
    bool ConstructHttp(kWebService_Biz::kKRDeleteHotDeskEventHandler *handler, HttpRequestEntity *entity);

    // A reply that cannot be read (not JSON, or no integer "code") is a failure: 5002.
    void ParseGetHotDeskDataResponse(HttpRequestEntity *entity);
    void ParseGetHotDeskCalendarEventsResponse(HttpRequestEntity *entity);
    void ParseReserveHotDeskEventResponse(HttpRequestEntity *entity);
    void ParseDeleteHotDeskEventResponse(HttpRequestEntity *entity);

    // The query values of the events window: now and 24 hours later as "%FT%TZ" (UTC) and "UTC",
    // each percent-encoded for the query.
    void GetTimeInfo(Pmx::CStringT<char> &start, Pmx::CStringT<char> &end, Pmx::CStringT<char> &timeZone);
};
