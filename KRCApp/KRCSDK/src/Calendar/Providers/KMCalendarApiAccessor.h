#pragma once
// The accessor of the maker's calendar API (a Google-format service). This is its frame; the
// reply parser and the request operations of the interface belong to the maker calendar client.
// Built here: the change subscriptions and the raw HTTP request, composed by the maker calendar
// factory and sent through the sending frame (Calendar/Providers/KaloCalendarSendFrame.h), and the
// operations that go through the web-service module's own maker requests.

#include <map>
#include <memory>
#include <vector>

#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "Calendar/Providers/KaloCalendarAPIRequestFactory.h"
#include "Calendar/Providers/KaloCalendarRequestHandlers.h"
#include <webservice/KaloCalendarResourceRequests.h>

#include <webservice/KaloCalendarAPIRequests.h>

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
    int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &unused, const CalText &trackingId,
                           CalText &requestId) override;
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

    // Operations through the web-service module's own maker requests (webservice/KaloCalendarAPIRequests.h):
    // the module composes each call from the request's fields (KMCalendarApiOldEvents.cpp and
    // KMCalendarApiCalendars.cpp). Each returns 1 with the request id when emitted, else 0 and
    // no sink call. Most answers are reported by the Google completion of the same operation.
    // The seventh text, when given, names whom the service notifies.
    int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) override;
    int RestoreCalendarEvent(const RestoreCalendarEventQueryParam_ &query, CalText &requestId) override;
    int MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) override;
    int BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarList(const CalText &calendarId, CalText &requestId) override;
    int GetCalendarList(const CalText &calendarId, CalText &requestId) override;
    int GetCalendar(const CalText &calendarId, CalText &requestId) override;
    int DeleteCalendar(const CalText &calendarId, CalText &requestId) override;
    int InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) override;
    // 0, nothing sent, when the changes do not name the calendar under "calendarID".
    int PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) override;
    int ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) override;
    int UpdateCalendarUserSettings(const UpdateCalendarUserSettingsQueryParam_ &query, CalText &requestId) override;
    // The members of a group, page after page, merged under the group key (the record's third
    // text) and reported once under the group request id: the caller's when given, else the id
    // of the first page's request.
    int ListEventGroupMembers(const ListEventGroupMembersQueryParam_ &query, const CalText &pageToken,
                              const CalText &groupRequestId, CalText &requestId) override;
    int GetColors(CalText &requestId) override;
    int ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) override;
    int DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;
    int GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) override;

    // Their completions: each reports and destroys the request.
    void OnUpdateCalendarEventDone(const TX_webservice::KaloCalendarAPIUpdateEventRequest *r);
    void OnRestoreCalendarEventDone(const TX_webservice::KaloCalendarAPIRestoreEventRequest *r);
    void OnMoveCalendarEventDone(const TX_webservice::KaloCalendarAPIMoveEventRequest *r);
    void OnBatchPatchCalendarEventsDone(const TX_webservice::KaloCalendarAPIBatchPatchEventsRequest *r);
    void OnInsertCalendarListDone(const TX_webservice::KaloCalendarAPIInsertCalendarListRequest *r);
    void OnDeleteCalendarListDone(const TX_webservice::KaloCalendarAPIDeleteCalendarListRequest *r);
    void OnGetCalendarListDone(const TX_webservice::KaloCalendarAPIGetCalendarListRequest *r);
    void OnGetCalendarDone(const TX_webservice::KaloCalendarAPIGetCalendarRequest *r);
    void OnDeleteCalendarDone(const TX_webservice::KaloCalendarAPIDeleteCalendarRequest *r);
    void OnInsertCalendarDone(const TX_webservice::KaloCalendarAPIInsertCalendarRequest *r);
    void OnPatchCalendarDone(const TX_webservice::KaloCalendarAPIPatchCalendarRequest *r);
    void OnListCalendarUserSettingsDone(const TX_webservice::KaloCalendarAPIListCalendarUserSettingsRequest *r);
    void OnUpdateCalendarUserSettingsDone(const TX_webservice::KaloCalendarAPIUpdateUserSettingsRequest *r);
    void OnListEventGroupMembersDone(const TX_webservice::KaloCalendarAPIListGroupMembersRequest *r);
    // Asks for the next page, or reports the listing once and forgets its members.
    void HandleListEventGroupMembers(const TX_webservice::KaloCalendarAPIListGroupMembersRequest *r,
                                     const CalText &nextPageToken, const KMCalendarAPIErrorInfo_s &error);
    void OnGetColorsDone(const TX_webservice::KaloCalendarAPIGetColorsRequest *r);
    void OnListCalendarACLRulesDone(const TX_webservice::KaloCalendarAPIListCalendarACLRulesRequest *r);
    void OnInsertCalendarACLRulesDone(const TX_webservice::KaloCalendarAPIInsertCalendarACLRulesRequest *r);
    void OnPatchCalendarACLRulesDone(const TX_webservice::KaloCalendarAPIPatchCalendarACLRulesRequest *r);
    void OnDeleteCalendarACLRulesDone(const TX_webservice::KaloCalendarAPIDeleteCalendarACLRulesRequest *r);
    void OnGetCalendarACLRulesDone(const TX_webservice::KaloCalendarAPIGetCalendarACLRulesRequest *r);

    // Asks the service to push the changes of the kind to the address; 1 when emitted (the request
    // id in requestId), else 0. The answer: HandleCreateSubScription (code, time to live).
    int CreateSubScription(const CreateSubScriptionQueryParam_ &query, CalText &requestId);
    // Ends the subscription the two texts identify; 1 when emitted (the request id in requestId),
    // else 0. The outcome is only logged.
    int StopSubScription(const StopSubScriptionQueryParam_ &query, CalText &requestId);
    // A request of the caller's path (under the service domain, never another host), method and
    // body with this accessor's authentication; the answer: HandleSendHttpRequest (code, request
    // id, body as received).
    int SendHttpRequest(const CalendarSendHttpReqParam &query, CalText &requestId);

    // ---- Working locations, searches, calendar folders, room resources and profiles
    // (KMCalendarApiResources.cpp); event attachments and ICS files (KMCalendarApiAttachments.cpp).
    // Working locations: failures of the listing are filed under the tracking id.
    int ListWorkingLocations(const ListWorkingLocationsQueryParam_ &query, const CalText &trackingId,
                             CalText &requestId) override;
    int InsertWorkingLocation(const InsertWorkingLocationQueryParam_ &query, CalText &requestId) override;
    int PatchWorkingLocation(const PatchWorkingLocationQueryParam_ &query, CalText &requestId) override;
    int GetWorkingLocations(const GetWorkingLocationsQueryParam_ &query, CalText &requestId) override;
    // Room resources, every page: an empty page token starts a listing, whose pages go under the
    // chain id (empty: the first page's request id); reported once, after the last page.
    int ListRoomResources(const ListKaloRoomResourcesQueryParam_ &query, const CalText &pageToken,
                          const CalText &chainId, CalText &requestId) override;
    int GetRoomResource(const GetKaloRoomResourcesQueryParam_ &query, CalText &requestId) override;
    int ImportCalendarIcsFile(const ImportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) override;
    int ExportCalendarIcsFile(const ExportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) override;
    // The mail profile on the maker's web (its domain and the web-service key); only logged.
    int GetMailUserProfile(CalText &requestId) override;
    int SearchCalendars(const SearchCalendarsQueryParam &query, CalText &requestId) override;
    int SearchRooms(const SearchRoomsQueryParam &query, CalText &requestId) override;
    // The maker's profile; only logged.
    int GetUserProfile(CalText &requestId) override;
    int GetCalendarFolder(const GetCalendarFolderQueryParam_ &query, CalText &requestId) override;
    int UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId) override;
    int DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query,
                                        CalText &requestId) override;
    int DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId) override;

    void OnListWorkingLocationsDone(const KaloListWorkingLocationsRequestHandler *handler,
                                    const KMCalendarAPIErrorInfo_s &error);
    void OnInsertWorkingLocationDone(const KaloInsertWorkingLocationRequestHandler *handler,
                                     const KMCalendarAPIErrorInfo_s &error);
    void OnPatchWorkingLocationDone(const KaloPatchWorkingLocationRequestHandler *handler,
                                    const KMCalendarAPIErrorInfo_s &error);
    void OnGetWorkingLocationsDone(const KaloGetWorkingLocationsRequestHandler *handler,
                                   const KMCalendarAPIErrorInfo_s &error);
    void OnSearchCalendarsDone(const KaloSearchCalendarsHandler *handler, const KMCalendarAPIErrorInfo_s &error);
    void OnSearchRoomsDone(const KaloSearchRoomsHandler *handler, const KMCalendarAPIErrorInfo_s &error);
    void OnGetCalendarFolderDone(const KaloGetCalendarFolderRequestHandler *handler,
                                 const KMCalendarAPIErrorInfo_s &error);
    // The old-style completions destroy their request.
    void OnListRoomResourcesDone(const TX_webservice::KaloCalendarAPIListResourcesRequest *request);
    // Asks for the next page, or ends the listing and reports it.
    void HandleListRoomResources(const TX_webservice::KaloCalendarAPIListResourcesRequest *request,
                                 const CalText &nextPageToken, uint32_t code);
    void OnGetRoomResourceDone(const TX_webservice::KaloCalendarAPIGetResourceRequest *request);
    void OnGetUserProfileDone(const TX_webservice::KaloCalendarAPIGetUserProfileRequest *request);
    void OnGetMailUserProfile(const TX_webservice::AsyncUserProfileRequest *request);
    void OnUploadCalendarEventAttachmentDone(const TX_webservice::KaloCalendarAPIUploadAttachmentRequest *request);
    void OnDownloadCalendarEventAttachmentDone(const TX_webservice::KaloCalendarAPIDownloadAttachmentRequest *request);
    void OnDeleteCalendarEventAttachmentDone(const TX_webservice::KaloCalendarAPIDeleteAttachmentRequest *request);
    void OnImportCalendarIcsFileDone(const TX_webservice::KaloCalendarAPIImportIcsFileRequest *request);
    void OnExportCalendarIcsFileDone(const TX_webservice::KaloCalendarAPIExportIcsFileRequest *request);

    // Sends a composed request whose answer the completion `done` of this class reports
    // (KMCalendarApiResources.cpp).
    template <class H, class P>
    int SendOwnKaloRequest(const P &query,
                           void (KMCalendarApiAccessor::*done)(const H *, const KMCalendarAPIErrorInfo_s &),
                           const CalText &trackingId, CalText &requestId);
    // ---- end of working locations, searches, folders, rooms, profiles, attachments and ICS files

    void OnCreateSubScriptionDone(const KaloCreateSubScriptionRequestHandler *handler,
                                  const KMCalendarAPIErrorInfo_s &error);
    void OnGetCalendarUserSettingsDone(const KaloGetCalendarUserSettingsRequestHandler *handler,
                                       const KMCalendarAPIErrorInfo_s &error);
    void OnBatchGetCalendarUserSettingsDone(const KaloBatchGetCalendarUserSettingsRequestHandler *handler,
                                            const KMCalendarAPIErrorInfo_s &error);
    void OnSendHttpRequestDone(const KaloSendHttpReqRequestHanlder *handler, const KMCalendarAPIErrorInfo_s &error);
    // Logs the stop's result code and destroys the request.
    void OnStopSubScriptionDone(const TX_webservice::KaloCalendarAPIStopSubScriptionRequest *request);

    // Puts the service domain, the web-service key and the capability into a request the module
    // builds itself; 0 (nothing set) without a module or a usable key.
    int SetKaloCalendarAccessToken(TX_webservice::CalendarAPIBaseRequest *request);

protected:
    // Sends a module request of class R bound to the completion `done` (held weakly through the
    // life token); `fill` copies the operation's arguments into it. The operation's name goes into
    // the log lines. Defined in Calendar/Providers/MyKaloCalendarAPIRequest.h.
    template <class R, class Fill>
    int EmitKaloModuleRequest(const char *operation, void (KMCalendarApiAccessor::*done)(const R *), Fill fill,
                              CalText &requestId);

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
