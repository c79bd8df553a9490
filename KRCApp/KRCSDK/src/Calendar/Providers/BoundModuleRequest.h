#pragma once
// A request of the web-service module's own calendar requests bound to a completion member of the
// calendar accessor that sent it. The binding holds the accessor's life token weakly: once the
// accessor is gone the completion does not run and the request frees itself (the module leaves a
// completed request to its completion).

#include <memory>

#include <webservice/HandleCallback.h>

namespace kalo_calendarapp {

template <class Receiver, class R>
class BoundModuleRequest final : public R, public TX_webservice::HandleCallback<Receiver, const R> {
public:
    using Binding = TX_webservice::HandleCallback<Receiver, const R>;

    BoundModuleRequest(Receiver *receiver, typename Binding::Handler handler, std::weak_ptr<const void> life)
        : Binding(receiver, handler), m_life(std::move(life)) {}

    void OnCalendarRequestDone() override {
        std::shared_ptr<const void> alive = m_life.lock();
        // The member called takes the request over; otherwise nobody else frees it.
        if (!alive || !Binding::CallHandler(this)) delete this;
    }

private:
    std::weak_ptr<const void> m_life;
};

} // namespace kalo_calendarapp
