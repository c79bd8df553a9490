#pragma once
// The accessor of the maker's calendar API (a Google-format service). This is its frame; the
// reply parser and the request operations of the interface belong to the maker calendar client.
// Built here: the change subscriptions and the raw HTTP request, composed by the maker calendar
// factory and sent through the sending frame (CalendarService/KaloCalendarSendFrame.h).

#include <memory>

#include "Calendar/GoogleApiAccessor.h"
#include "CalendarService/KaloCalendarAPIRequestFactory.h"
#include "CalendarService/KaloCalendarRequestHandlers.h"

namespace TX_webservice {
class CalendarAPIBaseRequest;
class KaloCalendarAPIStopSubScriptionRequest;
} // namespace TX_webservice

namespace kalo_calendarapp {

class KMCalendarApiAccessor : public GoogleApiAccessor {
public:
    KMCalendarApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : GoogleApiAccessor(webService, sink) {}
    ~KMCalendarApiAccessor() override;

    void HandleLogout() override { GoogleApiAccessor::HandleLogout(); }

    // Asks the service to push the changes of the kind to the address; 1 when emitted (the request
    // id in requestId), else 0. The answer: HandleCreateSubScription (code, time to live).
    virtual int CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId);
    // Ends the subscription the two texts identify; 1 when emitted (the request id in requestId),
    // else 0. The outcome is only logged.
    virtual int StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId);
    // A request of the caller's path (under the service domain, never another host), method and
    // body with this accessor's authentication; the answer: HandleSendHttpRequest (code, request
    // id, body as received).
    virtual int SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId);

    void OnCreateSubScriptionDone(const KaloCreateSubScriptionRequestHandler *handler,
                                  const KMCalendarAPIErrorInfo_s &error);
    void OnSendHttpRequestDone(const KaloSendHttpReqRequestHanlder *handler, const KMCalendarAPIErrorInfo_s &error);
    // Logs the stop's result code and destroys the request.
    void OnStopSubScriptionDone(TX_webservice::KaloCalendarAPIStopSubScriptionRequest *request);

    // Puts the service domain, the web-service key and the capability into a request the module
    // builds itself; 0 (nothing set) without a module or a usable key.
    int SetKaloCalendarAccessToken(TX_webservice::CalendarAPIBaseRequest *request);

protected:
    KaloCalendarAPIRequestFactory m_kaloFactory;
    // Completions hold it weakly: once the accessor is gone none of them runs.
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

} // namespace kalo_calendarapp
