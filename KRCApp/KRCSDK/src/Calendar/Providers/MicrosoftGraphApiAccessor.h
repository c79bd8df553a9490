#pragma once
// The Microsoft Graph calendar client, directly or through the maker's impersonation proxy: each
// operation copies its record into a request handler, the factory composes the Graph request on
// the base URL of the mode, and the web-service module sends it with the Graph access token
// (direct) or the maker's access-key token (proxy). A throttled answer (429) is sent again at
// most twice; the proxy's error bodies are rewritten into Graph's; the outcome becomes an error
// record; the completion parses the answer and makes one sink call. Paged listings and finds
// follow their next links, only to the origin of the request's base, and report once.

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Calendar/Core/CalendarPageChains.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "Calendar/Core/IKMCalendarService.h"
#include "Calendar/Parsers/MicrosoftGraphApiParser.h"
#include "Calendar/Providers/MicrosoftGraphAPIRequestFactory.h"

namespace kalo_calendarapp {

// The outcome of a finished Graph request as an error record; the handler's result code ends as
// the record's code (0 only for a success).
void ParseMicrosoftGraphApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler,
                                       KMCalendarAPIErrorInfo_s &info);
// Reads Graph's error object ("error" with string "code" and "message").
bool ParseMicrosoftGraphServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info);
// Rewrites the impersonation proxy's error body ("code", "message", "data") into Graph's error form
// with the HTTP status its code stands for.
void TransferImpersonationModeError2GraphError(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
// The HTTP status of a proxy error code (500 for a code not known).
int32_t ImpersonationErrorToHttpStatus(uint32_t code);
// True when a finished request is to be sent again (HTTP 429, at most two retries); the delay of
// "Retry-After" is put on the handler.
bool NeedRetry(MicrosoftGraphRequestHandlerBase *handler);

class MicrosoftGraphApiAccessor final : public IKMCalendarService {
public:
    static constexpr uint32_t kFindNoMatch = 30007;
    static constexpr int32_t kMaxRetries = 2;

    MicrosoftGraphApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink);
    MicrosoftGraphApiAccessor(const MicrosoftGraphApiAccessor &) = delete;
    MicrosoftGraphApiAccessor &operator=(const MicrosoftGraphApiAccessor &) = delete;
    // Drops the requests still pending (so that none completes into a freed accessor) and frees the rest.
    ~MicrosoftGraphApiAccessor();

    // Non-zero: requests go through the impersonation proxy instead of direct Graph calls.
    void SetIsImpersonationMode(int on) { m_isImpersonationMode = on; }
    int ClearCachedEvents(const CalText &unused); // 1, whatever the id

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override;
    void HandleLogout() override;
    void ClearCalendarEvents() override { m_mapCachedEvents.clear(); }

    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &originalId,
                           CalText &requestId) override;
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) override;
    int FindCalendarEvent(const FindCalendarEventQueryParam_ &query, const CalText &originalId,
                          CalText &requestId) override;
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) override;
    // Graph has no whole-event replacement: 0, nothing sent, the request id untouched.
    int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) override;
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &unused, const CalText &originalId,
                           CalText &requestId) override;
    int AcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int DeclineInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int TentativeAcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int CancelEvent(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) override;
    int GetCalendarList(const CalText &calendarId, CalText &requestId) override;
    // A calendar is read as a calendar-list entry (GetCalendarList): 0, nothing sent, the request id untouched.
    int GetCalendar(const CalText &calendarId, CalText &requestId) override;
    int DeleteCalendar(const CalText &calendarId, CalText &requestId) override;
    int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, const CalText &originalId,
                                CalText &requestId) override;
    int SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) override;
    // The search's second stage: the events found, read in one batch under the search's id.
    int BatchGetCalendarEvents(const BatchGetCalendarEventsQueryParam &query, CalText &requestId) override;
    int BatchGetCalendarEvents(const BatchGetCalendarEventsQueryParam &query, const CalText &originalId,
                               CalText &requestId);
    int GetSchedule(const GetScheduleQueryParam &query, CalText &requestId) override;
    int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) override;
    int InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) override;
    int PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) override;
    int ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;
    int GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;
    int UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                        CalText &requestId) override;
    int DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int GetColors(CalText &requestId) override;
    int GetUserProfile(CalText &requestId) override;

    // Puts the token of the mode into the handler and hands it to the module.
    static int SendCalendarAPIRequest(MicrosoftGraphRequestHandlerBase *handler,
                                      TX_webservice::ITXWebServiceAPI *module, int impersonation, CalText &requestId);

private:
    // An operation's completion bound to this accessor, as the sending frame calls it.
    template <class H>
    std::function<void(const H *, const KMCalendarAPIErrorInfo_s &)>
    Bind(void (MicrosoftGraphApiAccessor::*done)(const H *, const KMCalendarAPIErrorInfo_s &)) {
        return [this, done](const H *h, const KMCalendarAPIErrorInfo_s &e) { (this->*done)(h, e); };
    }
    // Asks for the next page (send, given the query with the link as its page token) when the answer
    // is good and has a link: true when it went out. A link the chain may not follow (another host, a
    // link it followed before, the page limit), or a page not sent, makes the result kUnusableAnswer,
    // so that what was gathered is reported. When no page goes out the chain is over.
    template <class H, class Send>
    bool FollowNextPage(const H *h, const CalText &nextLink, uint32_t &result, Send send);
    // The same for a chain of pages reported under the original id, which each page's query carries
    // in originalField; list sends the page. Logs the chain's state under name, the line closed by end.
    template <class H>
    bool FollowChain(const char *name, const char *end, const H *h, const CalText &nextLink, uint32_t &result,
                     CalText H::ParamType::*originalField,
                     int (MicrosoftGraphApiAccessor::*list)(const typename H::ParamType &, CalText &));
    // The events a listing gathered under its original id, taken out of the cache.
    std::vector<GOOGCalendarEvent_s> TakeCachedEvents(const CalText &originalId);
    // One event of an answer (none: a default event), converted with the filter and reported under the
    // original id.
    void ReportEvent(const kWebService_Biz::kCalendarAPIBaseRequestHandler *h, uint32_t result,
                     const TX_webservice::OutlookCalendarEvent_s *event, const EventDataFilter &filter);
    // A next link the chain may follow: same origin as the request's base.
    bool FollowableLink(const MicrosoftGraphRequestHandlerBase *h, const CalText &nextLink) const;

    void OnListCalendarEventsDone(const MicrosoftGraphListEventsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void HandleListEvents(const MicrosoftGraphListEventsRequestHanlder *h, uint32_t result,
                          const std::vector<TX_webservice::OutlookCalendarEvent_s> &events, const CalText &nextLink);
    void OnGetCalendarEventDone(const MicrosoftGraphGetEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    // The event of a get, delivered whatever the result (a failed get carries the id asked for).
    void HandleGetEvent(const CalText &requestId, uint32_t result, const TX_webservice::OutlookCalendarEvent_s &event,
                        const EventDataFilter &filter, const CalText &requestSource);
    void HandleDeleteEvent(const CalText &requestId, uint32_t result);
    void OnFindCalendarEventDone(const MicrosoftGraphFindEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void HandleFindEvent(const MicrosoftGraphFindEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e,
                         const std::vector<TX_webservice::OutlookCalendarEvent_s> &events, const CalText &nextLink);
    void OnDeleteCalendarEventDone(const MicrosoftGraphDeleteEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnInsertCalendarEventDone(const MicrosoftGraphInsertEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalendarEventDone(const MicrosoftGraphPatchEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListEventInstancesDone(const MicrosoftGraphListEventInstancesRequestHanlder *h,
                                  const KMCalendarAPIErrorInfo_s &e);
    void HandleListEventsInstances(const MicrosoftGraphListEventInstancesRequestHanlder *h, const CalText &nextLink,
                                   uint32_t result, const std::vector<TX_webservice::OutlookCalendarEvent_s> &events);
    // The three answers to an invitation, logged under name.
    void OnInvitationAnswered(const char *name, const MicrosoftGraphRSVPRequestHanlder *h,
                              const KMCalendarAPIErrorInfo_s &e);
    void OnAcceptInvitationDone(const MicrosoftGraphAcceptInvitationRequestHanlder *h,
                                const KMCalendarAPIErrorInfo_s &e);
    void OnDeclineInvitationDone(const MicrosoftGraphDeclineInvitationRequestHanlder *h,
                                 const KMCalendarAPIErrorInfo_s &e);
    void OnTentativeAcceptInvitationDone(const MicrosoftGraphTentativeAcceptInvitationRequestHanlder *h,
                                         const KMCalendarAPIErrorInfo_s &e);
    void OnCancelEventDone(const MicrosoftGraphCancelEventRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void HandleEventRSVPSatus(const CalText &requestId, uint32_t result, const ResponseRSVPStatusQueryParam_ &query);
    void OnListCalendarListDone(const MicrosoftGraphListCalendarsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void HandleListCalendarList(const MicrosoftGraphListCalendarsRequestHanlder *h, uint32_t result,
                                const CalText &nextLink);
    void OnGetCalendarListDone(const MicrosoftGraphGetCalendarRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnDeleteCalendarDone(const MicrosoftGraphDeleteCalendarRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnBatchListCalendarEventsRequestDone(const MicrosoftGraphBatchListEventsRequestHanlder *h,
                                              const KMCalendarAPIErrorInfo_s &e);
    void OnSearchCalendarEventRequestDone(const MicrosoftGraphSearchEventRequestHanlder *h,
                                          const KMCalendarAPIErrorInfo_s &e);
    void OnBatchGetCalendarEventsRequestDone(const MicrosoftGraphBatchGetEventsRequestHanlder *h,
                                             const KMCalendarAPIErrorInfo_s &e);
    void OnGetScheduleDone(const MicrosoftGraphGetScheduleRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    // Insert and patch of a calendar: the calendar in the answer, reported under the original id.
    void OnCalendarWriteDone(const char *name, const kWebService_Biz::kCalendarAPIBaseRequestHandler *h,
                             const KMCalendarAPIErrorInfo_s &e);
    void OnInsertCalendarDone(const MicrosoftGraphInsertCalendarRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalendarDone(const MicrosoftGraphPatchCalendarRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListCalendarACLRulesDone(const MicrosoftGraphListCalendarACLRulesRequestHanlder *h,
                                    const KMCalendarAPIErrorInfo_s &e);
    void HandleListCalendarACLRules(const MicrosoftGraphListCalendarACLRulesRequestHanlder *h, uint32_t result,
                                    const CalText &nextLink);
    template <class H> void OnCalendarACLRuleDone(const char *name, const H *h, const KMCalendarAPIErrorInfo_s &e);
    void OnInsertCalendarACLRulesDone(const MicrosoftGraphInsertCalendarACLRulesRequestHanlder *h,
                                      const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalendarACLRulesDone(const MicrosoftGraphPatchCalendarACLRulesRequestHanlder *h,
                                     const KMCalendarAPIErrorInfo_s &e);
    void OnGetCalendarACLRulesDone(const MicrosoftGraphGetCalendarACLRulesRequestHanlder *h,
                                   const KMCalendarAPIErrorInfo_s &e);
    void OnDeleteCalendarACLRulesDone(const MicrosoftGraphDeleteCalendarACLRulesRequestHanlder *h,
                                      const KMCalendarAPIErrorInfo_s &e);
    void OnUploadCalendarEventAttachmentDone(const MicrosoftGraphUploadCalendarEventAttachmentRequestHanlder *h,
                                             const KMCalendarAPIErrorInfo_s &e);
    void OnDownloadCalendarEventAttachmentDone(const MicrosoftGraphDownloadCalendarEventAttachmentRequestHanlder *h,
                                               const KMCalendarAPIErrorInfo_s &e);
    void OnDeleteCalendarEventAttachmentDone(const MicrosoftGraphDeleteCalendarEventAttachmentRequestHanlder *h,
                                             const KMCalendarAPIErrorInfo_s &e);
    void OnGetCalendarEventAttachmentDone(const MicrosoftGraphGetAttachmentRequestHanlder *h,
                                          const KMCalendarAPIErrorInfo_s &e);
    void OnGetFreeBusyStatusDone(const MicrosoftGraphGetFreeBusyStatusRequestHanlder *h,
                                 const KMCalendarAPIErrorInfo_s &e);
    void OnGetUserProfile(const MicrosoftGraphGetUserProfileRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI; // not owned
    IKMCalendarServiceSink *m_pCalendarSink;           // not owned
    std::shared_ptr<MicrosoftGraphApiParser> m_GraphParser;
    std::shared_ptr<MicrosoftGraphAPIRequestFactory> m_GraphRequestFactory;
    std::map<CalText, std::vector<GOOGCalendarEvent_s>> m_mapCachedEvents;
    std::map<CalText, std::vector<CalendarListResource_>> m_mapCalendarLists;
    // Schedule and search results, by original request id and then schedule or calendar id; an entry
    // lives only during the completion that reports it.
    std::map<CalText, std::map<CalText, CalendarEventsBatchResult>> m_mapSearchEventResults;
    std::unordered_map<CalText, std::vector<CalendarACLRule_>> m_mapCalendarACLRules;
    // Batch listings gathered across passes, by original request id and batch part.
    std::map<CalText, std::map<CalText, GOOGCalendarBatchListEventsResponse_s>> m_mapBatchEvents;
    int m_isImpersonationMode = 0;

    // The next links each listing has followed: a service's links are not trusted to end.
    CalendarPageChains m_pageChains;
    // Completions hold it weakly: once the accessor is gone, or has logged out (which renews it), they do nothing.
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

} // namespace kalo_calendarapp
