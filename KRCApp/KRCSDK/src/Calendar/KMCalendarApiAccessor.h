#pragma once
// The accessor of the maker's calendar API (a Google-format service). This is its frame; the
// reply parser and the request operations of the interface belong to the maker calendar client.
// Built here: the change subscriptions and the raw HTTP request, composed by the maker calendar
// factory and sent through the sending frame (CalendarService/KaloCalendarSendFrame.h).

#include <map>
#include <memory>
#include <vector>

#include "Calendar/GoogleApiAccessor.h"
#include "CalendarService/KaloCalendarAPIRequestFactory.h"
#include "CalendarService/KaloCalendarApiParser.h"
#include "CalendarService/KaloCalendarRequestHandlers.h"

namespace TX_webservice {
class CalendarAPIBaseRequest;
class KaloCalendarAPIStopSubScriptionRequest;
} // namespace TX_webservice

namespace kalo_calendarapp {

class KMCalendarApiAccessor : public GoogleApiAccessor {
public:
    KMCalendarApiAccessor(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink)
        : GoogleApiAccessor(webService, sink) {
        ClearCacheData();
    }
    ~KMCalendarApiAccessor() override;

    // Takes the module and the sink; builds only the maker's event colour table (the Google colour
    // tables stay empty for this service).
    void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) override;
    // Drops the pending requests, forgets module and sink and empties every cache.
    void HandleLogout() override;
    // Empties the pending group-member and room-resource lists.
    void ClearCacheData();

    // Event operations: composed by the maker factory, answered in the Google format and reported
    // by the Google completions. Follow-up pages of a listing come back through these overrides.
    int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &trackingId,
                           CalText &requestId) override;
    int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, const CalText &trackingId,
                                CalText &requestId) override;
    int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) override;
    // The event's colour id goes out translated by the maker's colour table.
    int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) override;
    // A "colorId" among the changes goes out translated by the maker's colour table.
    int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) override;
    int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) override;
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &unused,
                           const CalText &trackingId, CalText &requestId) override;
    int SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) override;
    int SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) override;
    // The calendar list, paged under the record's script call id, and one of its entries.
    int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) override;
    // The working hours of one calendar; failures are filed under the tracking id.
    int GetCalendarUserSettings(const GetCalendarUserSettingsQueryParam_ &query, const CalText &trackingId,
                                CalText &requestId) override;
    // The working hours of several calendars in one batch (the map's keys are not sent).
    int BatchGetCalendarUserSettings(const BatchGetCalendarUserSettingsQueryParam_ &query, const CalText &unused,
                                     CalText &requestId) override;
    // TODO(module request sender): UpdateCalendarEvent, RestoreCalendarEvent, MoveCalendarEvent and
    // BatchPatchCalendarEvents go through the module's own maker requests, which are not in yet;
    // until then they keep the interface's default (nothing sent, 0).

    // Asks the service to push the changes of the kind to the address; 1 when emitted (the request
    // id in requestId), else 0. The answer: HandleCreateSubScription (code, time to live).
    virtual int CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId);
    // Ends the subscription the two texts identify; 1 when emitted (the request id in requestId),
    // else 0. The outcome is only logged.
    virtual int StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId);
    // A request of the caller's path (under the service domain, never another host), method and
    // body with this accessor's authentication; the answer: HandleSendHttpRequest (code, request
    // id, body as received).
    virtual int SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId);

    void OnCreateSubScriptionDone(const KaloCreateSubScriptionRequestHandler *handler,
                                  const KMCalendarAPIErrorInfo_s &error);
    void OnGetCalendarUserSettingsDone(const KaloGetCalendarUserSettingsRequestHanlder *handler,
                                       const KMCalendarAPIErrorInfo_s &error);
    void OnBatchGetCalendarUserSettingsDone(const KaloBatchGetCalendarUserSettingsRequestHanlder *handler,
                                            const KMCalendarAPIErrorInfo_s &error);
    void OnSendHttpRequestDone(const KaloSendHttpReqRequestHanlder *handler, const KMCalendarAPIErrorInfo_s &error);
    // Logs the stop's result code and destroys the request.
    void OnStopSubScriptionDone(TX_webservice::KaloCalendarAPIStopSubScriptionRequest *request);

    // Puts the service domain, the web-service key and the capability into a request the module
    // builds itself; 0 (nothing set) without a module or a usable key.
    int SetKaloCalendarAccessToken(TX_webservice::CalendarAPIBaseRequest *request);

protected:
    // Sends a composed request whose answer one of the Google completions reports.
    template <class H, class P, class GoogleHandler>
    int SendKaloRequest(const P &query,
                        void (GoogleApiAccessor::*done)(const GoogleHandler *, const KMCalendarAPIErrorInfo_s &),
                        const CalText &trackingId, CalText &requestId);

    KaloCalendarApiParser m_kaloParser;
    // Group members gathered so far, by group key.
    std::map<CalText, std::vector<GoogleCalendarAttendee_>> m_mapPendingGroupMembers;
    // Room resources gathered so far, by chain id.
    std::map<CalText, std::vector<TX_webservice::KaloRoomResource_s>> m_mapPendingRoomResources;
    KaloCalendarAPIRequestFactory m_kaloFactory;
    // Completions hold it weakly: once the accessor is gone none of them runs.
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
};

} // namespace kalo_calendarapp
