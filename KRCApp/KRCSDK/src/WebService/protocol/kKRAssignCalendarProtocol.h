#pragma once
// Protocol object of the calendar assignment of a room (JSON, "nws/kr/1.0/core/krc/calendar/assign").

#include <webservice/HttpRequestEntity.h>

#include "WebService/kKRAssignCalendarRequestHandler.h"
#include "WebService/protocol/kKRBaseProtocol.h"

class kKRAssignCalendarProtocol : public kKRBaseProtocol {
public:
    // False (nothing sent) without the handler or entity, for an empty room e-mail and for an
    // action type other than 0 or 1.
    bool ConstructHttp(kWebService_Biz::kKRAssignCalendarRequestHandler *handler, HttpRequestEntity *entity);
    // The reply's "code" becomes the handler's result; for code 0 the "data" texts fill its answer.
    // A reply that cannot be read is a failure (5002), never a success.
    void ParseResponse(HttpRequestEntity *entity);
};
