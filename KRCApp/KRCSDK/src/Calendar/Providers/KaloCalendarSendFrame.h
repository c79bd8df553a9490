#pragma once
// The sending frame of the maker calendar API's composed requests: makes the handler, gives it the
// service domain, the web-service key and the capability header, has the factory compose it and
// hands it to the web-service module; the completion judges the answer (transport, HTTP status,
// the service's error body) before the operation's own completion runs. No completion runs once
// the owner's life token is gone. Used on the SDK thread.

#include <functional>
#include <memory>

#include <pmx/Logging.h>
#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"
#include "Calendar/Parsers/KaloCalendarApiParser.h" // ParseKaloCalendarServiceErrorInfo
#include "Calendar/Providers/CalendarRequestEmit.h"
#include "Calendar/Providers/KaloCalendarAPIRequestFactory.h"

namespace kalo_calendarapp {

// Judges a finished request: the handler's result code ends as the code its completion reports
// (0 success, 5035 an event already deleted, else the transport's, the HTTP status or the
// service's code); every step is filed under the handler's error-collector request id.
void ParseKaloApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler, KMCalendarAPIErrorInfo_s &info);

template <class Handler, class Param>
bool SendRequest(const Param &param, std::function<void(const Handler *, const KMCalendarAPIErrorInfo_s &)> completion,
                 TX_webservice::ITXWebServiceAPI *webService, KaloCalendarAPIRequestFactory &factory,
                 IKMCalendarServiceSink *sink, CalText &requestId, const CalText &trackingId,
                 std::weak_ptr<const void> life) {
    auto *handler = new TX_webservice::Callbackable2<Handler>();
    handler->callback = [completion, sink, life](Handler *h) {
        if (life.expired()) return; // the owner is gone
        KMCalendarAPIErrorInfo_s info;
        info.errorCode = 4294967295u;
        ParseKaloApiBaseRequest(h, info);
        if (sink) sink->HandleRequestCompleted(5, h);
        if (completion) completion(h, info);
    };
    handler->AddRef();
    bool sent = false;
    do {
        if (!webService) {
            PMX_LOG(4) << "SendRequest"
                       << " pWebService is nullptr";
            break;
        }
        int expired = 1;
        const CalText key = webService->GetCalendarAPIKey(expired);
        if (key.IsEmpty() || expired != 0) {
            PMX_LOG(4) << "SendRequest"
                       << " eak is Empty or expired. eak length : " << key.GetLength()
                       << " , isEakExpired : " << expired;
            break;
        }
        handler->tag = "CALENDAR_API_REQUEST";
        handler->params = param;
        kWebService_Biz::kCalendarAPIRequest_s &request = handler->request;
        request.url = CalendarServiceConfigDataHelper::GetInstance()->GetKaloCalendarServiceDomain();
        request.accessToken = key;
        request.errorCollectorRequestId = trackingId;
        request.tokenKind = 1;
        request.headers.emplace("KCAL-CAP", GetKaloCalendarCapabilityStr());
        if (!factory.ComposeKaloCalendarAPIRequest(handler)) {
            PMX_LOG(4) << "SendRequest"
                       << "compose calendar API type : " << handler->type << " request fails";
            break;
        }
        sent = EmitComposedCalendarRequest(webService, handler, requestId);
    } while (false);
    handler->Release();
    return sent;
}

} // namespace kalo_calendarapp
