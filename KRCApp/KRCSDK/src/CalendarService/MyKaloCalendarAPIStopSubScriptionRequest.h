#pragma once
// The stop of a change subscription bound to the maker calendar accessor that sent it: the
// module's completion hands the request to KMCalendarApiAccessor::OnStopSubScriptionDone, which
// destroys it.

#include <webservice/CalendarAPIRequests.h>
#include <webservice/HandleCallback.h>

namespace kalo_calendarapp {

class KMCalendarApiAccessor;

class MyKaloCalendarAPIStopSubScriptionRequest
    : public TX_webservice::KaloCalendarAPIStopSubScriptionRequest,
      public TX_webservice::HandleCallback<KMCalendarApiAccessor, TX_webservice::KaloCalendarAPIStopSubScriptionRequest> {
public:
    MyKaloCalendarAPIStopSubScriptionRequest(KMCalendarApiAccessor *receiver, Handler handler)
        : HandleCallback(receiver, handler) {}

    void OnCalendarRequestDone() override { CallHandler(this); }
};

} // namespace kalo_calendarapp
