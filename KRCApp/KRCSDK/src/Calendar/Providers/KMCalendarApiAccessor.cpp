// The maker calendar accessor's frame (set-up, logout, caches) and its event operations. The
// service answers in the Google format, so every answer is reported by the Google accessor's
// completion of the same operation; what differs is the host, the web-service key, the capability
// header and the colour table, all put in by the maker factory and the sending frame.

#include <pmx/Logging.h>

#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/KaloCalendarSendFrame.h"

namespace kalo_calendarapp {

// Sets the inherited module and sink directly and does not call the base Init. InsertCalendarEvent
// and PatchCalendarEvent translate colours through the table built here in the inherited
// m_googleParser, so Init has to run before either of them.
void KMCalendarApiAccessor::Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) {
    m_pWebServiceAPI = webService;
    m_pCalendarSink = sink;
    m_googleParser.InitKaloCalColorId2EventColorIdMap("3");
}

// The order matters: the cancel by tag needs m_pWebServiceAPI, which the base logout forgets.
// m_life is not renewed here, so logout alone does not expire completions already bound; those
// defined below therefore test m_pCalendarSink before they report.
void KMCalendarApiAccessor::HandleLogout() {
    if (m_pWebServiceAPI) m_pWebServiceAPI->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
    GoogleApiAccessor::HandleLogout(); // cancels again, forgets module and sink
    ClearCacheData();
}

// Drops listings that are only partly gathered, so pages collected before a logout cannot be
// merged into a listing started after it.
void KMCalendarApiAccessor::ClearCacheData() {
    m_mapPendingGroupMembers.clear();
    m_mapPendingRoomResources.clear();
}

// Callers name only H, the maker handler to build; P and GoogleHandler are deduced from the
// arguments. A pointer to H must convert implicitly to the GoogleHandler pointer that `done`
// takes, otherwise the instantiation does not compile. Because the body stands in this source
// file, other source files cannot instantiate the template implicitly.
template <class H, class P, class GoogleHandler>
int KMCalendarApiAccessor::SendKaloRequest(const P &query,
                                           void (GoogleApiAccessor::*done)(const GoogleHandler *,
                                                                           const KMCalendarAPIErrorInfo_s &),
                                           const CalText &trackingId, CalText &requestId) {
    // The lambda captures a bare `this`, which does not keep the accessor alive. That is why
    // m_life is passed along with it below: the completion must not run once the accessor is gone.
    auto completion = [this, done](const H *h, const KMCalendarAPIErrorInfo_s &e) { (this->*done)(h, e); };
    // requestId comes before trackingId in this call, the reverse of this method's own parameters.
    // The result is narrowed to the 1 or 0 that the accessor's operations return.
    return kalo_calendarapp::SendRequest<H>(query, completion, m_pWebServiceAPI, m_kaloFactory, m_pCalendarSink,
                                            requestId, trackingId, m_life)
               ? 1
               : 0;
}

// The record goes out as given: a stored sync token is never filled in by this service's listing.
int KMCalendarApiAccessor::ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &trackingId,
                                              CalText &requestId) {
    return SendKaloRequest<KaloListEventsRequestHanlder>(query, &GoogleApiAccessor::OnListCalendarEventsDone,
                                                         trackingId, requestId);
}

int KMCalendarApiAccessor::BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query,
                                                   const CalText &trackingId, CalText &requestId) {
    return SendKaloRequest<KaloBatchListEventsRequestHanlder>(
        query, &GoogleApiAccessor::OnBatchListCalendarEventsRequestDone, trackingId, requestId);
}

int KMCalendarApiAccessor::GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
    // This operation has no tracking id in its signature, so an empty one is passed; the caller
    // can match the answer only by requestId.
    return SendKaloRequest<KaloGetEventRequestHanlder>(query, &GoogleApiAccessor::OnGetCalendarEventDone, CalText(),
                                                       requestId);
}

int KMCalendarApiAccessor::DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
    return SendKaloRequest<KaloDeleteEventRequestHanlder>(query, &GoogleApiAccessor::OnDeleteCalendarEventDone,
                                                          CalText(), requestId);
}

int KMCalendarApiAccessor::InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
    // The caller's record is const, and the colour id is rewritten before sending, so the
    // translation works on a local copy.
    InsertCalendarEventQueryParam_ copy = query;
    // The same string is both source and destination, so the caller's colour id is replaced by the
    // translated one before the request is composed.
    m_googleParser.MapKaloCalColorIdAndEventColorId(copy.colorId, copy.colorId, 1);
    return SendKaloRequest<KaloInsertEventRequestHanlder>(copy, &GoogleApiAccessor::OnInsertCalendarEventDone,
                                                          CalText(), requestId);
}

int KMCalendarApiAccessor::PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
    PatchCalendarEventQueryParam_ copy = query;
    auto color = copy.changes.find("colorId");
    // Uses find rather than operator[], which would insert an empty "colorId" and send a colour
    // change nobody asked for. A patch holding only "summary", for example, still goes out with
    // that single key.
    if (color != copy.changes.end()) m_googleParser.MapKaloCalColorIdAndEventColorId(color->second, color->second, 1);
    return SendKaloRequest<KaloPatchEventRequestHanlder>(copy, &GoogleApiAccessor::OnPatchCalendarEventDone, CalText(),
                                                         requestId);
}

int KMCalendarApiAccessor::GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
    return SendKaloRequest<KaloGetFreeBusyStatusRequestHandler>(query, &GoogleApiAccessor::OnGetFreeBusyStatusDone,
                                                                CalText(), requestId);
}

// The unnamed text is ignored and only the last const text serves as tracking id. Both have the
// same type, so swapping them at a call compiles and loses the tracking id.
int KMCalendarApiAccessor::ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &,
                                              const CalText &trackingId, CalText &requestId) {
    return SendKaloRequest<KaloListEventInstancesRequestHanlder>(query, &GoogleApiAccessor::OnListEventInstancesDone,
                                                                 trackingId, requestId);
}

int KMCalendarApiAccessor::SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
    return SendKaloRequest<KaloSendEventResponseRequestHandler>(
        query, &GoogleApiAccessor::OnSendEventResponseStatusDone, CalText(), requestId);
}

int KMCalendarApiAccessor::SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) {
    return SendKaloRequest<KaloSearchEventRequestHanlder>(query, &GoogleApiAccessor::OnSearchCalendarEventRequestDone,
                                                          CalText(), requestId);
}

int KMCalendarApiAccessor::ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
    // The record's jsCallId takes the tracking id's place, since the signature has no separate
    // parameter for one.
    return SendKaloRequest<KaloListCalendarListRequestHanlder>(query, &GoogleApiAccessor::OnListCalendarListDone,
                                                               query.jsCallId, requestId);
}

// The changes go out as given: the maker's calendar-list colours need no translation.
int KMCalendarApiAccessor::PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) {
    return SendKaloRequest<KaloPatchCalendarListRequestHandler>(query, &GoogleApiAccessor::OnPatchCalendarListDone,
                                                                CalText(), requestId);
}

int KMCalendarApiAccessor::GetCalendarUserSettings(const GetCalendarUserSettingsQueryParam_ &query,
                                                   const CalText &trackingId, CalText &requestId) {
    // SendKaloRequest accepts only completions that are members of GoogleApiAccessor. This one
    // belongs to the present class, so the lambda is written out and SendRequest is called
    // directly, with m_life passed in the same way.
    auto done = [this](const KaloGetCalendarUserSettingsRequestHandler *h, const KMCalendarAPIErrorInfo_s &e) {
        OnGetCalendarUserSettingsDone(h, e);
    };
    return kalo_calendarapp::SendRequest<KaloGetCalendarUserSettingsRequestHandler>(
               query, done, m_pWebServiceAPI, m_kaloFactory, m_pCalendarSink, requestId, trackingId, m_life)
               ? 1
               : 0;
}

// The unnamed text is ignored and an empty tracking id is sent, unlike GetCalendarUserSettings,
// which forwards the one it is given.
int KMCalendarApiAccessor::BatchGetCalendarUserSettings(const BatchGetCalendarUserSettingsQueryParam_ &query,
                                                        const CalText &, CalText &requestId) {
    auto done = [this](const KaloBatchGetCalendarUserSettingsRequestHandler *h, const KMCalendarAPIErrorInfo_s &e) {
        OnBatchGetCalendarUserSettingsDone(h, e);
    };
    return kalo_calendarapp::SendRequest<KaloBatchGetCalendarUserSettingsRequestHandler>(
               query, done, m_pWebServiceAPI, m_kaloFactory, m_pCalendarSink, requestId, CalText(), m_life)
               ? 1
               : 0;
}

void KMCalendarApiAccessor::OnGetCalendarUserSettingsDone(const KaloGetCalendarUserSettingsRequestHandler *h,
                                                          const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetCalendarUserSettingsDone"
               << " return code: " << e.errorCode;
    // Without a handler there is neither a body to parse nor a request id to report under, so the
    // sink is not called.
    if (!h) return;
    CalText workingHours;
    // The body is parsed only on code 0. On a failure such as 404 the sink still gets its call,
    // with 404, the request id and empty working hours, so the requester learns the outcome.
    if (e.errorCode == 0) GoogleApiParser::ParseGoogleCalendarWorkingHours(h->responseBody, workingHours);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetCalendarUserSettings(e.errorCode, h->requestID, workingHours);
}

void KMCalendarApiAccessor::OnBatchGetCalendarUserSettingsDone(const KaloBatchGetCalendarUserSettingsRequestHandler *h,
                                                               const KMCalendarAPIErrorInfo_s &e) {
    if (!h) {
        PMX_LOG(4) << "OnBatchGetCalendarUserSettingsDone"
                   << " handler is nullptr";
        return;
    }
    PMX_LOG(2) << "OnBatchGetCalendarUserSettingsDone"
               << " return code : " << e.errorCode << " error msg: " << e.errorMsg;
    // Stays empty when the batch as a whole failed; the sink is then told through e alone.
    std::vector<GCCalendarBatchGetUserSettingsResponse_s> answers;
    if (e.errorCode == 0) {
        // HTTP header names are case-insensitive, so the lookup must be too. The parser needs the
        // value because a multipart reply names its part boundary there.
        const CalText contentType = GetHeaderValueNoCase(h->responseHeaders, "Content-Type");
        GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(h->responseBody, contentType, answers);
        // Each answer's own status replaces whatever error code it held. An answer with statusCode
        // 200 therefore carries errorCode 200, not the 0 that marks success in e, and receivers
        // must not test both the same way.
        for (auto &answer : answers)
            answer.errorInfo.errorCode = static_cast<uint32_t>(answer.statusCode);
    }
    // A failed part does not change e: the batch can report code 0 while single answers carry
    // failures, so both levels have to be checked.
    if (m_pCalendarSink) m_pCalendarSink->HandleBatchGetCalendarUserSettings(e, h->requestID, answers);
}

} // namespace kalo_calendarapp
