#pragma once
// A request of the web-service module's own maker calendar requests (webservice/KaloCalendarAPIRequests.h,
// webservice/KaloCalendarResourceRequests.h) bound to a completion member
// of the maker calendar accessor, and the accessor's sending of such a request. The binding holds
// the accessor's life token weakly: once the accessor is gone the completion does not run and the
// request frees itself (the module leaves a completed request to its completion).

#include <memory>

#include <pmx/Logging.h>
#include <webservice/HandleCallback.h>
#include <webservice/KaloCalendarAPIRequests.h>
#include <webservice/KaloCalendarResourceRequests.h>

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
using MyKaloCalendarAPIListResourcesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIListResourcesRequest>;
using MyKaloCalendarAPIGetResourceRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetResourceRequest>;
using MyKaloCalendarAPIGetUserProfileRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetUserProfileRequest>;
using MyAsyncUserProfileRequest = MyKaloCalendarAPIRequest<TX_webservice::AsyncUserProfileRequest>;
using MyKaloCalendarAPIUploadAttachmentRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIUploadAttachmentRequest>;
using MyKaloCalendarAPIDownloadAttachmentRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIDownloadAttachmentRequest>;
using MyKaloCalendarAPIDeleteAttachmentRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIDeleteAttachmentRequest>;
using MyKaloCalendarAPIImportIcsFileRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIImportIcsFileRequest>;
using MyKaloCalendarAPIExportIcsFileRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIExportIcsFileRequest>;

template <class R, class Fill>
int KMCalendarApiAccessor::EmitKaloModuleRequest(const char *operation, void (KMCalendarApiAccessor::*done)(R *),
                                                 Fill fill, CalText &requestId) {
    if (!m_pWebService) return 0;
    auto *request = new MyKaloCalendarAPIRequest<R>(this, done, m_life);
    if (!SetKaloCalendarAccessToken(request)) {
        delete request;
        return 0;
    }
    fill(*request);
    if (!m_pWebService->EmitRequest(request, 1)) {
        delete request;
        PMX_LOG(4) << "[KMCalendarApiAccessor::" << operation << "] Failed to emit request";
        return 0;
    }
    requestId = request->requestID;
    PMX_LOG(2) << "[KMCalendarApiAccessor::" << operation << "] Emit request:" << requestId;
    return 1;
}

} // namespace kalo_calendarapp
