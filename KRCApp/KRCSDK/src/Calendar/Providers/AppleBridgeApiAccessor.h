#pragma once
// The calendar provider of the Apple calendar bridge: lists calendars, events and the occurrences
// of a series, reads, creates, changes and deletes events. Each request is a handler filled from
// the query and the bridge's configured host and account, composed by the request factory and
// sent through the web-service module; its completion checks the reply, reads it and reports to
// the sink. The account's credentials go only to an https host; completions of a freed accessor do
// nothing. Runs on the SDK thread.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "Calendar/Core/IKMCalendarService.h"
#include "Calendar/Parsers/AppleBridgeApiParser.h"
#include "Calendar/Providers/AppleBridgeApiRequestFactory.h"
#include "Calendar/Providers/AppleBridgeRequestRecords.h"

namespace kalo_calendarapp {

// Fills the error record of a finished bridge request; the handler's result code ends as the code
// the completions report (0 for a 2xx reply that arrived).
void ParseAppleBridgeApiBaseResponse(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler,
                                     KMCalendarAPIErrorInfo_s &record);
// Reads the bridge's error body {"error": {"code": "...", "message": "..."}}: true when the body is
// a JSON object without "error" or with a usable one (then reason and message are filled).
bool ParseAppleBridgeServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &record);

class AppleBridgeApiAccessor final : public IKMCalendarService {
public:
    // The provider number of the bridge in HandleRequestCompleted.
    static constexpr int32_t kProvider = 4;

    AppleBridgeApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink);
    AppleBridgeApiAccessor(const AppleBridgeApiAccessor &) = delete;
    AppleBridgeApiAccessor &operator=(const AppleBridgeApiAccessor &) = delete;
    // Drops the pending requests of the calendar, so that no completion reaches a freed accessor. Not virtual: the
    // interface has no virtual destructor, and the facade frees the accessor by its own type.
    ~AppleBridgeApiAccessor();

    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override {
        m_pWebServiceAPI = webService;
        m_pCalendarSink = sink;
    }
    // Drops the pending requests, forgets the module and the sink, clears the caches.
    void HandleLogout() override;
    void ClearCalendarEvents() override { m_eventCache.clear(); }
    void ClearCachedEvents(const CalText &originalRequestId) { m_eventCache.erase(originalRequestId); }

    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &originalRequestId,
                           CalText &requestId) override;
    int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, const CalText &originalRequestId,
                                CalText &requestId) override;
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) override;
    int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) override;
    int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) override;
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &pageToken,
                           const CalText &originalRequestId, CalText &requestId) override;
    int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) override;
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

    void OnListCalendarListDone(const AppleBridgeListCalendarsRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListCalendarEventsDone(const AppleBridgeListEventsRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnInsertCalEventDone(const AppleBridgeInsertEventRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnGetCalEventDone(const AppleBridgeGetEventRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnDeleteCalEventDone(const AppleBridgeDeleteEventRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnPatchCalEventDone(const AppleBridgePatchEventRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnGetFreeBusyStatusDone(const AppleBridgeGetFreeBusyStatusRequestHandler *h,
                                 const KMCalendarAPIErrorInfo_s &e);
    void OnBatchListCalEventsDone(const AppleBridgeBatchListEventsRequestHandler *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListEventInstancesDone(const AppleBridgeListEventInstancesRequestHandler *h,
                                  const KMCalendarAPIErrorInfo_s &e);

private:
    template <class Handler>
    int SendRequest(const typename Handler::ParamType &query,
                    void (AppleBridgeApiAccessor::*completion)(const Handler *, const KMCalendarAPIErrorInfo_s &),
                    CalText &requestId, const CalText &originalRequestId);
    // The delivery steps of the completions: each reports what its completion parsed to the sink and
    // erases the cache entry it used, also without a sink.
    void HandleListCalendarList(uint32_t result, const CalText &originalRequestId,
                                const ListCalendarListQueryParam_ &query);
    void HandleListEvents(uint32_t result, const CalText &originalRequestId,
                          const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                          const ListCalendarEventsQueryParam_ &query);
    void HandleListEventsInstances(uint32_t result, const CalText &originalRequestId,
                                   const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                   const ListEventInstancesQueryParam_ &query);
    void HandleEventResponse(const CalText &requestId, uint32_t result, const CalText &body,
                             const EventDataFilter &filter);
    void HandleFreeBusyStatusResponse(const CalText &requestId, uint32_t result, const CalText &body,
                                      const GetFreeBusyStatusQueryParam_ &query);
    void HandleBatchListCalEvents(const KMCalendarAPIErrorInfo_s &e, const CalText &originalRequestId,
                                  const CalText &body, const BatchListCalendarEventsQueryParam_ &query);

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI; // not owned
    IKMCalendarServiceSink *m_pCalendarSink;           // not owned
    AppleBridgeApiParser m_parser;
    AppleBridgeApiRequestFactory m_factory;
    std::map<CalText, std::vector<GOOGCalendarEvent_s>> m_eventCache;
    std::map<CalText, std::vector<CalendarListResource_>> m_calendarListCache;
    std::map<CalText, std::map<CalText, GOOGCalendarBatchListEventsResponse_s>> m_batchCache;
    // Completions hold it weakly: once the accessor is gone they do nothing.
    std::shared_ptr<AppleBridgeApiAccessor *> m_life = std::make_shared<AppleBridgeApiAccessor *>(this);
};

} // namespace kalo_calendarapp
