// The maker calendar accessor's working locations, calendar and room searches, calendar folders,
// room resources and profiles. Working locations, searches and folders are composed by the maker
// factory; room resources and the two profiles are the module's own requests.

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/KaloCalendarSendFrame.h"
#include "Calendar/Providers/MyKaloCalendarAPIRequest.h"

namespace kalo_calendarapp {

template <class H, class P>
int KMCalendarApiAccessor::SendOwnKaloRequest(const P &query,
                                              void (KMCalendarApiAccessor::*done)(const H *,
                                                                                  const KMCalendarAPIErrorInfo_s &),
                                              const CalText &trackingId, CalText &requestId) {
    auto completion = [this, done](const H *h, const KMCalendarAPIErrorInfo_s &e) { (this->*done)(h, e); };
    return kalo_calendarapp::SendRequest<H>(query, completion, m_pWebServiceAPI, m_kaloFactory, m_pCalendarSink,
                                            requestId, trackingId, m_life)
               ? 1
               : 0;
}

// ---- working locations

int KMCalendarApiAccessor::ListWorkingLocations(const ListWorkingLocationsQueryParam_ &query, const CalText &trackingId,
                                                CalText &requestId) {
    return SendOwnKaloRequest<KaloListWorkingLocationsRequestHandler>(
        query, &KMCalendarApiAccessor::OnListWorkingLocationsDone, trackingId, requestId);
}

int KMCalendarApiAccessor::InsertWorkingLocation(const InsertWorkingLocationQueryParam_ &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloInsertWorkingLocationRequestHandler>(
        query, &KMCalendarApiAccessor::OnInsertWorkingLocationDone, CalText(), requestId);
}

int KMCalendarApiAccessor::PatchWorkingLocation(const PatchWorkingLocationQueryParam_ &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloPatchWorkingLocationRequestHandler>(
        query, &KMCalendarApiAccessor::OnPatchWorkingLocationDone, CalText(), requestId);
}

int KMCalendarApiAccessor::GetWorkingLocations(const GetWorkingLocationsQueryParam_ &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloGetWorkingLocationsRequestHandler>(
        query, &KMCalendarApiAccessor::OnGetWorkingLocationsDone, CalText(), requestId);
}

// Only the page answered: its tokens are not followed.
void KMCalendarApiAccessor::OnListWorkingLocationsDone(const KaloListWorkingLocationsRequestHandler *h,
                                                       const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnListWorkingLocationsDone"
               << " return code: " << e.errorCode;
    if (!h) return;
    std::vector<TX_webservice::GoogleCalendarEvent_s> found;
    std::vector<GOOGCalendarEvent_s> events;
    int enabled = 0;
    if (e.errorCode == 0) {
        CalText nextPageToken, nextSyncToken;
        m_googleParser.ParseWorkingLocationsData(h->responseBody, nextPageToken, nextSyncToken, found, enabled);
        CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(found, events, EventDataFilter{1});
    }
    if (m_pCalendarSink) m_pCalendarSink->HandleListWorkingLocations(e.errorCode, h->requestID, events, enabled);
}

namespace km_resources {

// An inserted or patched working location as the sink gets it (a default event on failure).
template <class H>
GOOGCalendarEvent_s WorkingLocationOf(GoogleApiParser &parser, const H &h, const KMCalendarAPIErrorInfo_s &e) {
    GOOGCalendarEvent_s event;
    if (e.errorCode == 0) {
        TX_webservice::GoogleCalendarEvent_s found;
        parser.ParseGoogleCalendarEvent(h.responseBody, found);
        CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(found, event, EventDataFilter{1});
    }
    return event;
}

} // namespace km_resources

void KMCalendarApiAccessor::OnInsertWorkingLocationDone(const KaloInsertWorkingLocationRequestHandler *h,
                                                        const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnInsertWorkingLocationDone"
               << " return code: " << e.errorCode;
    if (!h) return;
    const GOOGCalendarEvent_s event = km_resources::WorkingLocationOf(m_googleParser, *h, e);
    if (m_pCalendarSink) m_pCalendarSink->HandleWorkingLocationReqResponse(e.errorCode, h->requestID, event);
}

void KMCalendarApiAccessor::OnPatchWorkingLocationDone(const KaloPatchWorkingLocationRequestHandler *h,
                                                       const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnPatchWorkingLocationDone"
               << " return code: " << e.errorCode;
    if (!h) return;
    const GOOGCalendarEvent_s event = km_resources::WorkingLocationOf(m_googleParser, *h, e);
    if (m_pCalendarSink) m_pCalendarSink->HandleWorkingLocationReqResponse(e.errorCode, h->requestID, event);
}

void KMCalendarApiAccessor::OnGetWorkingLocationsDone(const KaloGetWorkingLocationsRequestHandler *h,
                                                      const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetWorkingLocationsDone"
               << " return code: " << e.errorCode;
    if (!h) return;
    GoogleCalendarGetFreeBusyResponse_ locations;
    if (e.errorCode == 0) GoogleApiParser::ParseGoogleCalendarBusyStatus(h->responseBody, locations);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetWorkingLocations(e.errorCode, h->requestID, locations);
}

// ---- searches and folders

int KMCalendarApiAccessor::SearchCalendars(const SearchCalendarsQueryParam &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloSearchCalendarsHandler>(query, &KMCalendarApiAccessor::OnSearchCalendarsDone,
                                                          CalText(), requestId);
}

int KMCalendarApiAccessor::SearchRooms(const SearchRoomsQueryParam &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloSearchRoomsHandler>(query, &KMCalendarApiAccessor::OnSearchRoomsDone, CalText(),
                                                      requestId);
}

int KMCalendarApiAccessor::GetCalendarFolder(const GetCalendarFolderQueryParam_ &query, CalText &requestId) {
    return SendOwnKaloRequest<KaloGetCalendarFolderRequestHandler>(
        query, &KMCalendarApiAccessor::OnGetCalendarFolderDone, CalText(), requestId);
}

void KMCalendarApiAccessor::OnSearchCalendarsDone(const KaloSearchCalendarsHandler *h,
                                                  const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_pCalendarSink) {
        PMX_LOG(4) << "OnSearchCalendarsDone"
                   << " handler or m_pCalendarSink is nullptr";
        return;
    }
    std::vector<CalendarResource_> calendars;
    if (e.errorCode == 0) {
        KaloCalendarApiParser::ParseSearchCalendars(h->responseBody, calendars);
        PMX_LOG(2) << "OnSearchCalendarsDone"
                   << " reqId = " << h->requestID << ", count = " << calendars.size();
    }
    m_pCalendarSink->HandleSearchCalendars(h->requestID, e.errorCode, calendars);
}

void KMCalendarApiAccessor::OnSearchRoomsDone(const KaloSearchRoomsHandler *h, const KMCalendarAPIErrorInfo_s &e) {
    if (!h || !m_pCalendarSink) {
        PMX_LOG(4) << "OnSearchRoomsDone"
                   << " handler or m_pCalendarSink is nullptr";
        return;
    }
    std::vector<RoomResource_> rooms;
    if (e.errorCode == 0) {
        KaloCalendarApiParser::ParseSearchRooms(h->responseBody, rooms);
        PMX_LOG(2) << "OnSearchRoomsDone"
                   << " reqId = " << h->requestID << ", count = " << rooms.size();
    }
    m_pCalendarSink->HandleSearchRooms(h->requestID, e.errorCode, rooms);
}

void KMCalendarApiAccessor::OnGetCalendarFolderDone(const KaloGetCalendarFolderRequestHandler *h,
                                                    const KMCalendarAPIErrorInfo_s &e) {
    PMX_LOG(2) << "OnGetCalendarFolderDone"
               << " return code: " << e.errorCode;
    if (!h) return;
    CalendarFolder_ folder;
    if (e.errorCode == 0) KaloCalendarApiParser::ParseCalendarFolder(h->responseBody, folder);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetCalendarFolder(e, h->requestID, folder);
}

// ---- room resources

int KMCalendarApiAccessor::ListRoomResources(const ListKaloRoomResourcesQueryParam_ &query, const CalText &pageToken,
                                             const CalText &chainId, CalText &requestId) {
    TX_webservice::KaloCalendarAPIListResourcesRequest *sent = nullptr;
    CalText newId;
    if (!EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIListResourcesRequest>(
            "ListRoomResources", &KMCalendarApiAccessor::OnListRoomResourcesDone,
            [&](TX_webservice::KaloCalendarAPIListResourcesRequest &r) {
                r.query = query.text;
                r.pageToken = pageToken;
                sent = &r;
            },
            newId))
        return 0;
    // Completions arrive on this thread later, so the request is still ours to finish here.
    sent->chainId = chainId.IsEmpty() ? newId : chainId;
    if (pageToken.IsEmpty()) m_mapPendingRoomResources.emplace(newId, std::vector<TX_webservice::KaloRoomResource_s>());
    requestId = newId;
    return 1;
}

void KMCalendarApiAccessor::OnListRoomResourcesDone(const TX_webservice::KaloCalendarAPIListResourcesRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnListRoomResourcesDone] return code : " << code;
    CalText nextPageToken;
    auto entry = m_mapPendingRoomResources.find(r->chainId);
    if (entry != m_mapPendingRoomResources.end() && code == 0)
        KaloCalendarApiParser::ParseKaloRoomResources(r->responseBody, entry->second, nextPageToken);
    HandleListRoomResources(r, nextPageToken, code);
    delete r;
}

void KMCalendarApiAccessor::HandleListRoomResources(const TX_webservice::KaloCalendarAPIListResourcesRequest *r,
                                                    const CalText &nextPageToken, uint32_t code) {
    const CalText chain = r->chainId;
    if (code == 0 && !nextPageToken.IsEmpty()) {
        // A token seen before or the page limit (the service's tokens are not trusted to end) and a
        // refused send end the listing with what it has: reported with 5002 rather than dropped, so
        // the caller that holds the listing's id is answered and the rooms gathered are not lost.
        if (MayFollowPage(chain, nextPageToken)) {
            ListKaloRoomResourcesQueryParam_ next;
            next.text = r->query;
            CalText unused;
            if (ListRoomResources(next, nextPageToken, chain, unused)) return;
        }
        code = kUnreadPage;
    }
    EndChain(chain);
    auto entry = m_mapPendingRoomResources.find(chain);
    if (entry == m_mapPendingRoomResources.end()) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::HandleListRoomResources] code : " << code
               << ", rooms : " << entry->second.size();
    if (m_pCalendarSink) m_pCalendarSink->HandleRoomResources(code, r->requestID, entry->second);
    m_mapPendingRoomResources.erase(chain);
}

int KMCalendarApiAccessor::GetRoomResource(const GetKaloRoomResourcesQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetResourceRequest>(
        "GetRoomResource", &KMCalendarApiAccessor::OnGetRoomResourceDone,
        [&](TX_webservice::KaloCalendarAPIGetResourceRequest &r) { r.resourceId = query.text; }, requestId);
}

void KMCalendarApiAccessor::OnGetRoomResourceDone(const TX_webservice::KaloCalendarAPIGetResourceRequest *r) {
    if (!r) return;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnGetRoomResourceDone] return code : " << code;
    TX_webservice::KaloRoomResource_s room;
    if (code == 0) KaloCalendarApiParser::ParseKaloRoomResource(r->responseBody, room);
    if (m_pCalendarSink) m_pCalendarSink->HandleGetRoomResource(code, r->requestID, room);
    delete r;
}

// ---- profiles

int KMCalendarApiAccessor::GetUserProfile(CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetUserProfileRequest>(
        "GetUserProfile", &KMCalendarApiAccessor::OnGetUserProfileDone,
        [](TX_webservice::KaloCalendarAPIGetUserProfileRequest &) {}, requestId);
}

// The Google profile completion logs it and leaves a request of this type alone.
void KMCalendarApiAccessor::OnGetUserProfileDone(const TX_webservice::KaloCalendarAPIGetUserProfileRequest *r) {
    if (!r) return;
    GoogleApiAccessor::OnGetUserProfileDone(r);
    delete r;
}

int KMCalendarApiAccessor::GetMailUserProfile(CalText &requestId) {
    if (!m_pWebServiceAPI) return 0;
    int expired = 1;
    const CalText key = m_pWebServiceAPI->GetCalendarAPIKey(expired);
    if (key.IsEmpty() || expired != 0) return 0;
    auto *request = new MyAsyncUserProfileRequest(this, &KMCalendarApiAccessor::OnGetMailUserProfile, m_life);
    request->accessToken = key;
    request->domain = m_pWebServiceAPI->GetDomain(0);
    if (!m_pWebServiceAPI->EmitRequest(request, 1)) {
        delete request;
        PMX_LOG(4) << "[KMCalendarApiAccessor::ListMailUserProfile] Failed to emit request";
        return 0;
    }
    requestId = request->requestID;
    PMX_LOG(2) << "[KMCalendarApiAccessor::ListMailUserProfile] Emit request:" << requestId;
    return 1;
}

void KMCalendarApiAccessor::OnGetMailUserProfile(const TX_webservice::AsyncUserProfileRequest *r) {
    if (!r) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnGetMailUserProfile] return code : " << r->resultCode;
    delete r;
}

} // namespace kalo_calendarapp
