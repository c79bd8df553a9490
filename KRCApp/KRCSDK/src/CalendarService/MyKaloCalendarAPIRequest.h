#pragma once
// A request of the web-service module's own maker calendar requests (webservice/KaloCalendarAPIRequests.h)
// bound to a completion member of the maker calendar accessor, and the accessor's sending of one.
// The binding holds the accessor's life token weakly: once the accessor is gone the completion does
// not run and the request frees itself (the module leaves a completed request to its completion).

#include <memory>

#include <pmx/Logging.h>
#include <webservice/HandleCallback.h>
#include <webservice/KaloCalendarAPIRequests.h>

#include "Calendar/KMCalendarApiAccessor.h"

namespace kalo_calendarapp {

template <class R>
class MyKaloCalendarAPIRequest final : public R, public TX_webservice::HandleCallback<KMCalendarApiAccessor, R> {
public:
    using Binding = TX_webservice::HandleCallback<KMCalendarApiAccessor, R>;

    MyKaloCalendarAPIRequest(KMCalendarApiAccessor *receiver, typename Binding::Handler handler,
                             std::weak_ptr<const void> life)
        : Binding(receiver, handler), m_life(std::move(life)) {}

    void OnCalendarRequestDone() override {
        std::shared_ptr<const void> alive = m_life.lock();
        // The member called takes the request over; otherwise nobody else frees it.
        if (!alive || !Binding::CallHandler(this)) delete this;
    }

private:
    std::weak_ptr<const void> m_life;
};

using MyKaloCalendarAPIUpdateEventRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIUpdateEventRequest>;
using MyKaloCalendarAPIRestoreEventRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIRestoreEventRequest>;
using MyKaloCalendarAPIMoveEventRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIMoveEventRequest>;
using MyKaloCalendarAPIBatchPatchEventsRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIBatchPatchEventsRequest>;
using MyKaloCalendarAPIListGroupMembersRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIListGroupMembersRequest>;

template <class R, class Fill>
int KMCalendarApiAccessor::EmitKaloModuleRequest(const char *operation, void (KMCalendarApiAccessor::*done)(R *),
                                                 Fill fill, CalText &requestId) {
    auto *r = new MyKaloCalendarAPIRequest<R>(this, done, m_life);
    if (!SetKaloCalendarAccessToken(r)) { // logs why
        delete r;
        return 0;
    }
    fill(*r);
    if (!m_pWebService || !m_pWebService->EmitRequest(r, 1)) {
        delete r;
        PMX_LOG(4) << "[KMCalendarApiAccessor::" << operation << "] Failed to emit request";
        return 0;
    }
    requestId = r->requestID;
    PMX_LOG(2) << "[KMCalendarApiAccessor::" << operation << "] Emit request:" << requestId;
    return 1;
}

} // namespace kalo_calendarapp
