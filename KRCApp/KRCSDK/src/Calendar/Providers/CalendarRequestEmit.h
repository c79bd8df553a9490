#pragma once
// Handing a composed calendar request to the web-service module: through its calendar request
// service, which takes its own reference and completes the handler later. On success the module's
// request id is written to requestId.

#include <pmx/Logging.h>
#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

inline bool EmitComposedCalendarRequest(TX_webservice::ITXWebServiceAPI *webService,
                                        kWebService_Biz::kCalendarAPIBaseRequestHandler *handler, CalText &requestId) {
    TX_webservice::ITXCalendarRequestService *service = webService ? webService->GetWebServicePT() : nullptr;
    if (!service) {
        PMX_LOG(4) << "SendRequest"
                   << "pWebServicePT is nullptr";
        return false;
    }
    if (!service->EmitCalendarRequest(handler)) {
        PMX_LOG(4) << "SendRequest"
                   << " Failed to emit request, req type: " << handler->type;
        return false;
    }
    PMX_LOG(2) << "SendRequest"
               << " Emit request:" << handler->requestID;
    requestId = handler->requestID;
    return true;
}

} // namespace kalo_calendarapp
