/*
 * Settles the outcome of a finished request in up to three layers: transport, HTTP status, then
 * the service's error body. The later two run only when the first gives 0. One info record passes
 * through the layers and is filed after each, and the handler's return code is copied back into it
 * at the end, so both finish with the same code.
 */
#include "Calendar/Providers/KaloCalendarSendFrame.h"

#include "Calendar/Parsers/KaloCalendarApiParser.h"

#include <json/json.h>
#include <pmx/StringNumber.h>

#include <string>

#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/CalendarRequestTypes.h"

namespace kalo_calendarapp {

namespace kalo_send_frame {

// A 204 answer is success for the requests that delete.
bool NoContentIsSuccess(const kWebService_Biz::kCalendarAPIBaseRequestHandler &h) {
    switch (h.type) {
    case TX_webservice::KaloCalendarAPI_DeleteCalendarEvent:
    case 9613: // calendar-list entry
    case 9623: // calendar
    case 9630: // access rule
    case 9639: // event attachment
    case TX_webservice::GoogleAPI_DeleteCalendarEvent:
    case TX_webservice::GoogleAPI_DeleteCalendarList:
    case TX_webservice::GoogleAPI_DeleteCalendar:
    case TX_webservice::GoogleAPI_DeleteCalendarACLRules:
    case TX_webservice::GoogleAPI_DeleteCalendarEventAttachment:
        return true;
    case TX_webservice::KaloCalendarAPI_SendHttpReq:
        // The type of a raw request does not tell what it does, so its method decides.
        return h.request.method == 3; // "DELETE"
    default:
        return false;
    }
}

void FileError(const kWebService_Biz::kCalendarAPIBaseRequestHandler &h, const KMCalendarAPIErrorInfo_s &info) {
    KMCalendarErrorCollector::GetInstance()->AddErrorByReqID(h.request.errorCollectorRequestId, info);
}

} // namespace kalo_send_frame

void ParseKaloApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *h, KMCalendarAPIErrorInfo_s &info) {
    using namespace kalo_send_frame;
    // The info stays as the caller set it; SendRequest presets its code to 4294967295, which does
    // not read as success.
    if (!h) return;
    Pmx::CStringT<char> type;
    Pmx::Int64ToString(h->type, type);
    info.errorExtInfo = "Kalo calendar request, ExternalRequestType: " + type;
    info.errorType = 1;
    info.errorCode = static_cast<uint32_t>(h->transportCode);
    // A return code of 5003 counts as a transport failure even when the transport code is 0, so
    // the status and body are not judged.
    if (h->returnCode == 5003) info.errorCode = 5003;
    FileError(*h, info);
    if (info.errorCode == 0) {
        info.errorType = 2;
        const int32_t status = h->httpResponseCode;
        info.errorCode = static_cast<uint32_t>(status);
        // A 204 to a get request, for example, keeps 204 as its error code.
        if (status == 200 || (status == 204 && NoContentIsSuccess(*h))) info.errorCode = 0;
        FileError(*h, info);
        // The parser may change info, so the error code is read afresh below.
        if (ParseKaloCalendarServiceErrorInfo(h->responseBody, info)) {
            info.errorType = 4;
            FileError(*h, info);
            if (info.errorCode == 410 && info.errorReason == "deleted")
                h->returnCode = 5035;
            else if (info.errorCode == 0)
                h->returnCode = 0;
        } else if (info.errorCode == 0) {
            h->returnCode = 0;
        }
        // An HTTP or service error is never reported as success, also when the module left its own
        // result code at 0 (it does for every exchange that took place).
        if (info.errorCode != 0 && h->returnCode == 0) h->returnCode = static_cast<int32_t>(info.errorCode);
    }
    // With status 404, no error body and a return code of 0, both codes end as 404; for an event
    // already deleted both end as 5035.
    info.errorCode = static_cast<uint32_t>(h->returnCode);
    PMX_LOG(2) << "ParseKaloApiBaseRequest"
               << " curl ret: " << h->returnCode << " http ret: " << h->httpResponseCode;
}

} // namespace kalo_calendarapp
