#pragma once
// The Google Calendar client: each operation copies its record into a request handler, the Google
// request factory composes the request on the configured Google Calendar API host, and the
// web-service module sends it with the Google access token. The completion judges the outcome
// into an error record, tells the sink that a Google request finished, parses the answer and
// makes one sink call. Paged listings (events, instances, batch lists, the calendar list) are
// chains keyed by the original request id: each page asks for the next itself and the chain
// reports once, after the last page, the first failure, a page token seen before or the page
// limit. The maker calendar accessor derives from this class and reuses its completions.
// Used on the SDK thread only.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <pmx/Logging.h>
#include <webservice/GoogleCalendarAttachmentRequests.h>

#include "Calendar/Core/CalendarPageChains.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "Calendar/Core/IKMCalendarService.h"
#include "Calendar/Parsers/GoogleApiParser.h"
#include "Calendar/Providers/GoogleRequestHandlers.h"
#include "Calendar/Providers/GoogleWebAPIRequestFactory.h"
#include "Calendar/Providers/MyGoogleAPIRequest.h"
#include "Common/KRCCalendarApiConstants.h"

namespace kalo_calendarapp {

// The outcome of a finished Google request as an error record: kind 1 transport, 2 HTTP status,
// 3 the service's error body; the handler's result code ends as the record's code (0 only for a
// success, 5035 for an event already deleted). Every stage is filed with the error collector
// under the request's original request id.
void ParseGoogleApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler,
                               KMCalendarAPIErrorInfo_s &info);
// Reads Google's error object ("error" with an unsigned "code", "status" or "message", and the
// first "errors" item's "reason"); false when the body is not one.
bool ParseGoogleCalendarServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info);

class GoogleApiAccessor : public IKMCalendarService {
public:
    static constexpr int32_t kGoogleFamily = 1;
    // A chain that could not read on: its next page was not sent (a token seen before, the page
    // limit, or a refused send); what was gathered is reported with it.
    static constexpr uint32_t kUnreadPage = 5002;
    static constexpr uint32_t kEventDeleted = 5035;
    // Pages one listing follows at most.
    static constexpr size_t kMaxPages = CalendarPageChains::kMaxPages;

    GoogleApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink);
    GoogleApiAccessor(const GoogleApiAccessor &) = delete;
    GoogleApiAccessor &operator=(const GoogleApiAccessor &) = delete;
    virtual ~GoogleApiAccessor();

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override;
    void HandleLogout() override;
    void ClearCalendarEvents() override { m_mapCachedEvents.clear(); }
    // 1 when the listing's gathered events were dropped, 0 when it had none.
    int ClearCachedEvents(const CalText &originalId);
    // The classic colour of a modern Google colour (compared in upper case); the colour itself
    // when it has none.
    void GoogleNewColorMatchOldColors(const CalText &color, CalText &classic) const;

    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &originalId,
                           CalText &requestId) override;
    int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, const CalText &originalId,
                                CalText &requestId) override;
    int SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) override;
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) override;
    int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) override;
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &unused, const CalText &originalId,
                           CalText &requestId) override;
    int SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) override;
    // The operations below go through the web-service module's own Google requests: the module
    // composes each call from the request's fields.
    int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) override;
    int MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) override;
    int BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarList(const CalText &calendarId, CalText &requestId) override;
    int GetCalendarList(const CalText &calendarId, CalText &requestId) override;
    int GetCalendar(const CalText &calendarId, CalText &requestId) override;
    int DeleteCalendar(const CalText &calendarId, CalText &requestId) override;
    int InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) override;
    int PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) override;
    int ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;
    int GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;
    int GetUserProfile(CalText &requestId) override;
    int ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) override;
    int GetColors(CalText &requestId) override;
    // An event's attachments are Drive files: these work on the file by its id (the event and
    // calendar ids of the records are not sent). GoogleApiAttachments.cpp.
    int UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                        CalText &requestId) override;
    int DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId) override;

    // Puts the configured access token into the request as a bearer token; false without a
    // request or a token.
    static bool SetGoogleAccessToken(TX_webservice::CalendarAPIBaseRequest *request);

    // Completions (the maker calendar accessor calls them for its own handlers too).
    void OnListCalendarEventsDone(const GoogleListEventsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnBatchListCalendarEventsRequestDone(const GoogleBatchListEventsRequestHanlder *h,
                                              const KMCalendarAPIErrorInfo_s &e);
    void OnSearchCalendarEventRequestDone(const GoogleSearchEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnGetCalendarEventDone(const GoogleGetEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnInsertCalendarEventDone(const GoogleInsertEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalendarEventDone(const GooglePatchEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnDeleteCalendarEventDone(const GoogleDeleteEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListEventInstancesDone(const GoogleListEventInstancesRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnGetFreeBusyStatusDone(const GoogleGetFreeBusyStatusRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnSendEventResponseStatusDone(const GoogleSendEventResponseRequestHandler *h,
                                       const KMCalendarAPIErrorInfo_s &e);
    void OnListCalendarListDone(const GoogleListCalendarListRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalendarListDone(const GooglePatchCalendarListRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);

    // Completions of the module's requests: each reports and frees a request of its own type (a
    // request of another type stays with whoever passed it in).
    void OnUpdateCalendarEventDone(const TX_webservice::GoogleAPIUpdateEventRequest *r);
    void OnMoveCalendarEventDone(const TX_webservice::GoogleAPIMoveEventRequest *r);
    void OnBatchPatchCalendarEventsDone(const TX_webservice::GoogleAPIBatchPatchEventsRequest *r);
    void HandleBatchPatchEvents(const CalText &requestId, uint32_t result,
                                const std::vector<TX_webservice::GCCalendarBatchResponse_s> &results);
    void OnInsertCalendarListDone(const TX_webservice::GoogleAPIInsertCalendarListRequest *r);
    void OnDeleteCalendarListDone(const TX_webservice::GoogleAPIDeleteCalendarListRequest *r);
    void OnGetCalendarListDone(const TX_webservice::GoogleAPIGetCalendarListRequest *r);
    void OnGetCalendarDone(const TX_webservice::GoogleAPIGetCalendarRequest *r);
    void OnDeleteCalendarDone(const TX_webservice::GoogleAPIDeleteCalendarRequest *r);
    void OnInsertCalendarDone(const TX_webservice::GoogleAPIInsertCalendarRequest *r);
    void OnPatchCalendarDone(const TX_webservice::GoogleAPIPatchCalendarRequest *r);
    void OnListCalendarACLRulesDone(const TX_webservice::GoogleAPIListCalendarACLRulesRequest *r);
    void OnInsertCalendarACLRulesDone(const TX_webservice::GoogleAPIInsertCalendarACLRulesRequest *r);
    void OnPatchCalendarACLRulesDone(const TX_webservice::GoogleAPIPatchCalendarACLRulesRequest *r);
    void OnDeleteCalendarACLRulesDone(const TX_webservice::GoogleAPIDeleteCalendarACLRulesRequest *r);
    void OnGetCalendarACLRulesDone(const TX_webservice::GoogleAPIGetCalendarACLRulesRequest *r);
    void OnGetUserProfileDone(const TX_webservice::GoogleAPIGetUserProfileRequest *r);
    void OnListCalendarUserSettingsDone(const TX_webservice::GoogleAPIListCalendarUserSettingsRequest *r);
    void OnGetColorsDone(const TX_webservice::GoogleAPIGetColorsRequest *r);
    // The attachment completions free every request they are given.
    void OnUploadCalendarEventAttachmentDone(const TX_webservice::GoogleAPIUploadAttachmentRequest *r);
    void OnDownloadCalendarEventAttachmentDone(const TX_webservice::GoogleAPIDownloadAttachmentRequest *r);
    void OnDeleteCalendarEventAttachmentDone(const TX_webservice::GoogleAPIDeleteAttachmentRequest *r);
    void OnGetCalendarEventAttachmentDone(const TX_webservice::GoogleAPIGetAttachmentRequest *r);
    void ReportCalendar(uint32_t code, const CalText &requestId, const CalText &body);
    void ReportRule(uint32_t code, const CalText &requestId, const CalText &calendarId, const CalText &body);

    void HandleEventResponse(const CalText &requestId, uint32_t result, const CalText &body,
                             const EventDataFilter &filter);

protected:
    template <class H, class P>
    int SendRequest(const P &params, int32_t code,
                    void (GoogleApiAccessor::*done)(const H *, const KMCalendarAPIErrorInfo_s &),
                    const CalText &originalId, CalText &requestId);

    // Sends a module request of class R bound to the completion `done`; `fill` copies the
    // operation's arguments into it. The operation's name goes into the failure line.
    template <class R, class Fill>
    int EmitGoogleModuleRequest(const char *operation, void (GoogleApiAccessor::*done)(const R *), Fill fill,
                                CalText &requestId);

    void HandleListEvents(const GoogleListEventsRequestHanlder *h, const CalText &nextPageToken,
                          const CalText &nextSyncToken, uint32_t result,
                          const std::vector<TX_webservice::GoogleCalendarEvent_s> &events);
    void HandleListEventsInstances(const GoogleListEventInstancesRequestHanlder *h, const CalText &nextPageToken,
                                   uint32_t result, const std::vector<TX_webservice::GoogleCalendarEvent_s> &events);
    void HandleListCalendarList(const CalText &originalId, uint32_t result, const CalText &nextPageToken,
                                int32_t value1, int32_t value2);
    // Whether a chain may ask for the page of this token: not one of its tokens already followed
    // and not beyond the page limit (the refusal is logged). Records the token when it may.
    bool MayFollowPage(const CalText &originalId, const CalText &token);
    void EndChain(const CalText &originalId) { m_pageChains.End(originalId); }

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI; // not owned
    IKMCalendarServiceSink *m_pCalendarSink;           // not owned
    std::map<CalText, std::vector<CalendarListResource_>> m_mapCalendarLists;
    std::map<CalText, std::vector<CalendarFolder_>> m_mapCalendarFolders;
    std::map<CalText, std::vector<GOOGCalendarEvent_s>> m_mapCachedEvents;
    std::map<CalText, std::map<CalText, CalendarEventsBatchResult>> m_mapBatchResults;
    std::map<CalText, CalText> m_mapGoogleNewToOldColor;
    GoogleApiParser m_googleParser;
    GoogleWebAPIRequestFactory m_requestFactory;
    std::map<CalText, CalText> m_mapSyncTokens;
    // The page tokens each chain has followed.
    CalendarPageChains m_pageChains;

private:
    // Completions hold it weakly: once the accessor is gone none of them runs.
    std::shared_ptr<GoogleApiAccessor *> m_googleLife = std::make_shared<GoogleApiAccessor *>(this);
};

// Defined here for the accessor's sources that send module requests.
template <class R, class Fill>
inline int GoogleApiAccessor::EmitGoogleModuleRequest(const char *operation, void (GoogleApiAccessor::*done)(const R *),
                                                      Fill fill, CalText &requestId) {
    auto *r = new MyGoogleAPIRequest<R>(this, done, m_googleLife);
    if (!SetGoogleAccessToken(r)) {
        delete r;
        return 0;
    }
    fill(*r);
    r->domain = CalText(KRC::CalendarApi::GoogleCalendarApiDomain());
    if (!m_pWebServiceAPI || !m_pWebServiceAPI->EmitRequest(r, 1)) {
        delete r;
        PMX_LOG(4) << "[GoogleApiAccessor::" << operation << "] Failed to emit request ";
        return 0;
    }
    requestId = r->requestID;
    PMX_LOG(2) << "[GoogleApiAccessor::" << operation << "] Emit request:" << requestId << ' ';
    return 1;
}

} // namespace kalo_calendarapp
