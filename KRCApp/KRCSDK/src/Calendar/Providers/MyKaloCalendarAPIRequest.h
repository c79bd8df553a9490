#pragma once
// The maker calendar accessor's own module requests (webservice/KaloCalendarAPIRequests.h,
// webservice/KaloCalendarResourceRequests.h) bound to its completion members (see
// BoundModuleRequest.h), and the accessor's sending of such a request.

#include <pmx/Logging.h>
#include <webservice/KaloCalendarAPIRequests.h>
#include <webservice/KaloCalendarResourceRequests.h>

#include "Calendar/Providers/BoundModuleRequest.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"

namespace kalo_calendarapp {

template <class R> using MyKaloCalendarAPIRequest = BoundModuleRequest<KMCalendarApiAccessor, R>;

using MyKaloCalendarAPIUpdateEventRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIUpdateEventRequest>;
using MyKaloCalendarAPIRestoreEventRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIRestoreEventRequest>;
using MyKaloCalendarAPIMoveEventRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIMoveEventRequest>;
using MyKaloCalendarAPIBatchPatchEventsRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIBatchPatchEventsRequest>;
using MyKaloCalendarAPIListGroupMembersRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIListGroupMembersRequest>;
using MyKaloCalendarAPIInsertCalendarListRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIInsertCalendarListRequest>;
using MyKaloCalendarAPIDeleteCalendarListRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIDeleteCalendarListRequest>;
using MyKaloCalendarAPIGetCalendarListRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetCalendarListRequest>;
using MyKaloCalendarAPIGetCalendarRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetCalendarRequest>;
using MyKaloCalendarAPIDeleteCalendarRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIDeleteCalendarRequest>;
using MyKaloCalendarAPIInsertCalendarRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIInsertCalendarRequest>;
using MyKaloCalendarAPIPatchCalendarRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIPatchCalendarRequest>;
using MyKaloCalendarAPIListCalendarUserSettingsRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIListCalendarUserSettingsRequest>;
using MyKaloCalendarAPIUpdateUserSettingsRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIUpdateUserSettingsRequest>;
using MyKaloCalendarAPIGetColorsRequest = MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetColorsRequest>;
using MyKaloCalendarAPIListCalendarACLRulesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIListCalendarACLRulesRequest>;
using MyKaloCalendarAPIInsertCalendarACLRulesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIInsertCalendarACLRulesRequest>;
using MyKaloCalendarAPIPatchCalendarACLRulesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIPatchCalendarACLRulesRequest>;
using MyKaloCalendarAPIDeleteCalendarACLRulesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIDeleteCalendarACLRulesRequest>;
using MyKaloCalendarAPIGetCalendarACLRulesRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIGetCalendarACLRulesRequest>;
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
using MyKaloCalendarAPIStopSubScriptionRequest =
    MyKaloCalendarAPIRequest<TX_webservice::KaloCalendarAPIStopSubScriptionRequest>;

template <class R, class Fill>
int KMCalendarApiAccessor::EmitKaloModuleRequest(const char *operation, void (KMCalendarApiAccessor::*done)(const R *),
                                                 Fill fill, CalText &requestId) {
    if (!m_pWebServiceAPI) return 0;
    auto *request = new MyKaloCalendarAPIRequest<R>(this, done, m_life);
    if (!SetKaloCalendarAccessToken(request)) {
        delete request;
        return 0;
    }
    fill(*request);
    if (!m_pWebServiceAPI->EmitRequest(request, 1)) {
        delete request;
        PMX_LOG(4) << "[KMCalendarApiAccessor::" << operation << "] Failed to emit request";
        return 0;
    }
    requestId = request->requestID;
    PMX_LOG(2) << "[KMCalendarApiAccessor::" << operation << "] Emit request:" << requestId;
    return 1;
}

} // namespace kalo_calendarapp
