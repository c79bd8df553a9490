#pragma once
// A request of the web-service module's own Google calendar requests (webservice/CalendarAPIRequests.h)
// bound to a completion member of the Google accessor. The binding holds the accessor's life token
// weakly: once the accessor is gone the completion does not run and the request frees itself (the
// module leaves a completed request to its completion).

#include <memory>

#include <webservice/CalendarAPIRequests.h>
#include <webservice/HandleCallback.h>

namespace kalo_calendarapp {

class GoogleApiAccessor;

template <class R>
class MyGoogleAPIRequest final : public R, public TX_webservice::HandleCallback<GoogleApiAccessor, R> {
public:
    using Binding = TX_webservice::HandleCallback<GoogleApiAccessor, R>;

    MyGoogleAPIRequest(GoogleApiAccessor *receiver, typename Binding::Handler handler,
                       std::weak_ptr<GoogleApiAccessor *> life)
        : Binding(receiver, handler), m_life(std::move(life)) {}

    void OnCalendarRequestDone() override {
        std::shared_ptr<GoogleApiAccessor *> alive = m_life.lock();
        // The member called takes the request over; otherwise nobody else frees it.
        if (!alive || !Binding::CallHandler(this)) delete this;
    }

private:
    std::weak_ptr<GoogleApiAccessor *> m_life;
};

} // namespace kalo_calendarapp
