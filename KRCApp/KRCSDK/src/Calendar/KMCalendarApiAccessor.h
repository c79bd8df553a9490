#pragma once
// The accessor of the maker's calendar API (a Google-format service). This is its frame; the
// request factory, reply parser and operations belong to the maker calendar client, which fills
// in the request operations, the change subscriptions and the raw HTTP request.

#include "Calendar/GoogleApiAccessor.h"

namespace kalo_calendarapp {

class KMCalendarApiAccessor : public GoogleApiAccessor {
public:
    KMCalendarApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : GoogleApiAccessor(webService, sink) {}

    void HandleLogout() override { GoogleApiAccessor::HandleLogout(); }

    // Maker calendar client: composes and emits the request (not built yet: nothing is sent).
    virtual int CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
};

} // namespace kalo_calendarapp
