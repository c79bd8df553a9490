/*
 * Sends the room calendar's list, create, delete, patch and batch requests through the calendar
 * accessor, and keeps the request map and event cache that the answer handlers work on. Init comes
 * first: it sets up the accessor and either has a calendar id already or starts a listing to find
 * one; until that id is known, event requests return 0. A request that was sent gives a nonzero
 * result and is stored under its id with its operation and event, where the answer handlers find
 * and remove it. Cleanup cancels what is still stored and drops the calendar id, the cache and the
 * sink.
 */
#include "Calendar/Core/KRKaloCalendarHelper.h"

#include <pmx/Logging.h>

#include "Calendar/Core/KRCalendarUtilityHelper.h"
#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Util/KRCRecordDump.h"

using kalo_calendarapp::CalendarServiceConfigDataHelper;
using kalo_calendarapp::KaloCalendarTimeUtil;
using Text = KRKaloCalendarHelper::Text;

namespace {

// Configuration type to service type; 0 when none.
int32_t HelperServiceType(int32_t type) {
    // Types 2 and 3 share service type 2, while 4 gives 3 and 7 gives 5, so the two numberings
    // must not be mixed. An unlisted type such as 5 gives 0, on which Init gives up.
    switch (type) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
        return 3;
    case 7:
        return 5;
    default:
        return 0;
    }
}

} // namespace

KRKaloCalendarHelper::KRKaloCalendarHelper() { PMX_LOG(2) << "KRKaloCalendarHelper::KRKaloCalendarHelper()"; }

KRKaloCalendarHelper::~KRKaloCalendarHelper() {
    PMX_LOG(2) << "KRKaloCalendarHelper::~KRKaloCalendarHelper()";
    Cleanup();
}

void KRKaloCalendarHelper::Init(TX_webservice::ITXWebServiceAPI *webService, KMCalendarInfo info,
                                IKRKaloCalendarHelperSink *sink) {
    PMX_LOG(2) << "KRKaloCalendarHelper::Init()";
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    const int32_t serviceType = HelperServiceType(info.type);
    // No member has been changed yet, so a refused call leaves an earlier setup as it was and the
    // sink hears nothing.
    if (!webService || !sink || !config || serviceType == 0) return;
    m_calendarInfo = std::move(info);
    m_calendarAccessor.Init(serviceType, webService, this, 0);
    config->SetKaloCalendarServiceDomain(webService->GetDomain(0));
    m_pSink = sink;
    m_pWebService = webService;
    // With a calendar id given, the sink is told from inside this call; otherwise OnListCalendars
    // tells it once a calendar is found. The accessor, sink and calendar info are set first
    // because these two branches use them.
    if (!m_calendarInfo.resourceEmail.IsEmpty()) m_pSink->SinkGetCalendarConfig(0);
    else ListCalendarList();
    PMX_LOG(2) << "KRKaloCalendarHelper::Init() resourceEmail:" << KRC::TextLengthNote(m_calendarInfo.resourceEmail);
}

int KRKaloCalendarHelper::ListCalendarList() {
    PMX_LOG(2) << "KRKaloCalendarHelper::ListCalendars()";
    if (!m_calendarInfo.resourceEmail.IsEmpty()) return 0;
    kalo_calendarapp::IKMCalendarService *service = m_calendarAccessor.GetCalendarService();
    Text requestId;
    const int result = service ? service->ListCalendarList(kalo_calendarapp::ListCalendarListQueryParam_(), requestId) : 0;
    PMX_LOG(2) << "KRKaloCalendarHelper::ListCalendars() reqID: " << requestId << ", result = " << result;
    if (result) {
        AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_List, GOOGCalendarEvent_s());
        m_pendingCalendarListId = requestId;
    }
    return result;
}

int KRKaloCalendarHelper::ListCalendarEvents(Text &requestId) {
    const Text &room = m_calendarInfo.resourceEmail;
    PMX_LOG(2) << "KRKaloCalendarHelper::ListCalendarEvents() m_roomResourceId: " << room.GetLength();
    if (room.IsEmpty()) return 0;
    kalo_calendarapp::ListCalendarEventsQueryParam_ query;
    Text zone;
    if (!KRCalendarUtilityHelper::GetTodayTimeAndTimeZone(query.timeMin, query.timeMax, zone)) return 0;
    query.calendarId = room;
    query.timeZone = zone;
    // The serial goes up for each attempt, sent or not, and Cleanup doesn't reset it, so listings
    // before and after a Cleanup get different tracking ids: room-listing-1, then room-listing-2.
    const Text trackingId = "room-listing-" + std::to_string(++m_eventListingSerial);
    const int result = m_calendarAccessor.ListCalendarEvents(query, trackingId, requestId);
    PMX_LOG(2) << "KRKaloCalendarHelper::ListCalendarEvents() reqID: " << requestId << ", result = " << result;
    if (result) {
        AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_List, GOOGCalendarEvent_s());
        // The newest listing becomes the pending one while older ones stay in m_eventListings.
        // With room-listing-1 and room-listing-2 both out, the pending id is the second's, and the
        // answer to the first is still found by its tracking id.
        m_pendingEventListId = requestId;
        m_eventListings[trackingId] = requestId;
    }
    return result;
}

int KRKaloCalendarHelper::CreateCalendarEvent(const GOOGCalendarEvent_s &event, Text &requestId) {
    PMX_LOG(2) << "KRKaloCalendarHelper::CreateCalendarEvent()";
    if (m_calendarInfo.resourceEmail.IsEmpty()) return 0;
    kalo_calendarapp::InsertCalendarEventQueryParam_ query;
    const Text zone = KaloCalendarTimeUtil::GetLocalTimeZone();
    query.calendarId = m_calendarInfo.resourceEmail;
    query.description = event._description;
    query.start = event._start_time;
    query.end = event._end_time;
    query.timeZone = zone;
    query.endTimeZone = zone;
    query.summary = event._summary;
    query.location = event._location;
    query.eventUserId = event._event_user_id;
    // The event holds the check-in status as text and the query as a number: "1" gives 1, an empty
    // or different text gives 0.
    query.checkInStatus = event._check_in_status.CompareNoCase("1") == 0 ? 1 : 0;
    query.attendees = event._attendees;
    kalo_calendarapp::IKMCalendarService *service = m_calendarAccessor.GetCalendarService();
    const int result = service ? service->InsertCalendarEvent(query, requestId) : 0;
    PMX_LOG(2) << "KRKaloCalendarHelper::CreateCalendarEvent() reqID: " << requestId << ", result: " << result
               << ", currTimeZone: " << zone;
    if (result) AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_Create, event);
    return result;
}

int KRKaloCalendarHelper::DeleteCalendarEvent(const GOOGCalendarEvent_s &event, Text &requestId) {
    PMX_LOG(2) << "KRKaloCalendarHelper::DeleteCalendarEvent()";
    if (m_calendarInfo.resourceEmail.IsEmpty()) return 0;
    kalo_calendarapp::DeleteCalendarEventQueryParam_ query;
    query.calendarId = m_calendarInfo.resourceEmail;
    query.eventId = event._event_id;
    query.changeKey = event._change_key;
    kalo_calendarapp::IKMCalendarService *service = m_calendarAccessor.GetCalendarService();
    const int result = service ? service->DeleteCalendarEvent(query, requestId) : 0;
    PMX_LOG(2) << "KRKaloCalendarHelper::DeleteCalendarEvent() reqID: " << requestId << ", result: " << result;
    if (result) {
        GOOGCalendarEvent_s stored;
        // The answer to a delete brings only a code and the request id, so the event is kept here
        // for the cache removal and the sink. The cached copy is preferred; the caller's is used
        // when the id isn't cached.
        if (!GetEventFromLocalEvents(stored, event._event_id)) stored = event;
        AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_Delete, std::move(stored));
    }
    return result;
}

// Sends the event's times, all-day flag and check-in properties as named text changes; other
// fields, such as the summary, are not sent. The operation only decides whether the check-out
// status is set. The request is stored as a patch in either case, which is what
// HandleCalendarEventReqResponse tests for.
int KRKaloCalendarHelper::PatchCalendarEvent(const GOOGCalendarEvent_s &event, KRKaloCalendarOperationType operation,
                                             Text &requestId) {
    if (m_calendarInfo.resourceEmail.IsEmpty()) return 0;
    // The cache takes the check-in status before the request goes out, so a listing answered in
    // the meantime doesn't undo a check-in: UpdateRemoteEventsByLocalCachedEvents keeps a cached
    // "1" over the listed value.
    UpdateEventInLocalEvents(event);
    kalo_calendarapp::PatchCalendarEventQueryParam_ query;
    query.changes["calendarId"] = m_calendarInfo.resourceEmail;
    query.changes["eventId"] = event._event_id;
    query.changes["isAllDayEvent"] = event._is_all_day ? "true" : "false";
    query.changes["timeZone"] = KaloCalendarTimeUtil::GetLocalTimeZone();
    query.changes["tmStart"] = event._start_time;
    query.changes["tmEnd"] = event._end_time;
    const Text checkOut = operation == KRKaloCalendarOperation_CheckOut ? "1" : "";
    const Text properties = GetExtendedProperty(event._check_in_status, checkOut, event._event_user_id,
                                                event._absent_times_for_recurring_meeting);
    if (!properties.IsEmpty()) query.changes["extendedProperties"] = properties;
    kalo_calendarapp::IKMCalendarService *service = m_calendarAccessor.GetCalendarService();
    const int result = service ? service->PatchCalendarEvent(query, requestId) : 0;
    PMX_LOG(2) << "KRKaloCalendarHelper::PatchCalendarEvent() ret: " << result << ", reqID: " << requestId;
    if (result) AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_Patch, event);
    return result;
}

int KRKaloCalendarHelper::BatchPatchCalendarEvents(const std::vector<GOOGCalendarEvent_s> &events, Text &requestId) {
    if (m_calendarInfo.resourceEmail.IsEmpty()) return 0;
    if (!events.empty()) UpdateEventInLocalEvents(events.front());
    kalo_calendarapp::BatchPatchCalendarEventsQueryParam_ query;
    query.calendarId = m_calendarInfo.resourceEmail;
    for (const GOOGCalendarEvent_s &e : events) {
        TX_webservice::GoogleCalendarEvent_s item;
        item.id = e._event_id;
        item.recurringEventId = e._recurring_event_id;
        item.checkInStatus = e._check_in_status;
        item.absentTimesForRecurringMeeting = e._absent_times_for_recurring_meeting;
        item.startTimestamp = e._start_timestamp;
        item.endTimestamp = e._end_timestamp;
        query.events.push_back(std::move(item));
    }
    kalo_calendarapp::IKMCalendarService *service = m_calendarAccessor.GetCalendarService();
    const int result = service ? service->BatchPatchCalendarEvents(query, requestId) : 0;
    PMX_LOG(2) << "KRKaloCalendarHelper::BatchPatchCalendarEvents() ret: " << result << ", reqID: " << requestId;
    // Stored as a list operation with an empty event, since OnBatchPatchCalendarEvents reads
    // nothing back from the entry. The entry still lets CancelSentRequest cancel the batch.
    if (result) AddCalendarRequestToMap(requestId, KRKaloCalendarOperation_List, GOOGCalendarEvent_s());
    return result;
}

bool KRKaloCalendarHelper::GetCalendarEvents(std::vector<GOOGCalendarEvent_s> &events) {
    events = m_localEvents;
    return true;
}

Text KRKaloCalendarHelper::GetExtendedProperty(const Text &checkIn, const Text &checkOut, const Text &eventUserId,
                                               const Text &absentTimes) const {
    // Past this check at least one entry is written, and each ends in a comma, so the character
    // removed below is the last entry's comma.
    if (checkIn.IsEmpty() && checkOut.IsEmpty() && eventUserId.IsEmpty() && absentTimes.IsEmpty()) return Text();
    std::string out = "{\"private\": {";
    auto lineEntry = [&out](const char *key, const Text &value) {
        if (!value.IsEmpty()) out += std::string("\r\n\"") + key + "\":\"" + value.str() + "\",";
    };
    lineEntry("KALO_CheckInStatus", checkIn);
    lineEntry("KALO_CheckOutStatus", checkOut);
    if (!eventUserId.IsEmpty()) out += "\"EVENT-USER-ID\": \"" + eventUserId.str() + "\",";
    lineEntry("KALO_AbsentTimesForRecurringMeeting", absentTimes);
    if (!out.empty() && out.back() == ',') out.pop_back();
    // Closes the inner and the outer object and adds a comma, so the result is a fragment and not
    // a document of its own. A check-in of "1" alone gives {"private": { then a line break, then
    // "KALO_CheckInStatus":"1"}}, with that final comma.
    out += "}},";
    PMX_LOG(2) << "KRKaloCalendarHelper::GetExtendedProperties() extendedProperty: " << out;
    return out;
}

void KRKaloCalendarHelper::AddCalendarRequestToMap(const Text &requestId, KRKaloCalendarOperationType operation,
                                                   GOOGCalendarEvent_s event) {
    if (operation == KRKaloCalendarOperation_None || requestId.IsEmpty()) return;
    KRKaloCalendarRequestEntry &entry = m_requestMap[requestId];
    entry.operationType = operation;
    entry.event = std::move(event);
}

// Copies the entry out and leaves it in the map; the answer handlers remove it themselves. On a
// miss both outputs keep the caller's values.
bool KRKaloCalendarHelper::GetCalendarRequestFromMap(KRKaloCalendarOperationType &operation,
                                                     GOOGCalendarEvent_s &event, const Text &requestId) const {
    if (requestId.IsEmpty()) return false;
    auto it = m_requestMap.find(requestId);
    if (it == m_requestMap.end()) return false;
    operation = it->second.operationType;
    event = it->second.event;
    return true;
}

void KRKaloCalendarHelper::DeleteCalendarRequestFromMap(const Text &requestId) {
    if (!requestId.IsEmpty()) m_requestMap.erase(requestId);
}

void KRKaloCalendarHelper::CancelSentRequest() {
    PMX_LOG(2) << "KRKaloCalendarHelper::CancelSentRequest() req size = " << m_requestMap.size();
    // Without a web service nothing is cancelled and the map stays as it is, so Cleanup clears it
    // again itself.
    if (!m_pWebService || m_requestMap.empty()) return;
    for (const auto &kv : m_requestMap) {
        if (kv.first.IsEmpty()) continue;
        m_pWebService->CancelRequest(kv.first);
        PMX_LOG(2) << "KRKaloCalendarHelper::CancelSentRequest() reqID = " << kv.first;
    }
    m_requestMap.clear();
}

void KRKaloCalendarHelper::Cleanup() {
    PMX_LOG(2) << "KRKaloCalendarHelper::Cleanup()";
    // Must come first: cancelling needs m_pWebService and the ids in m_requestMap, and both are
    // cleared below.
    CancelSentRequest();
    m_calendarInfo = KMCalendarInfo();
    m_localEvents.clear();
    m_requestMap.clear();
    m_pendingEventListId.clear();
    m_eventListings.clear();
    m_pendingCalendarListId.clear();
    m_calendarAccessor.Cleanup();
    m_pWebService = nullptr;
    m_pSink = nullptr;
}

uint32_t KRKaloCalendarHelper::TransferErrorCode(uint32_t code) {
    // 100000401 is 401 plus 100000000, so both forms of the two HTTP refusals give one code. Other
    // codes pass unchanged: 404 stays 404, and 0 stays 0, which the handlers test for success.
    if (code == 401 || code == 403 || code == 100000401u || code == 100000403u) return 5031;
    return code;
}

// ---- the local cache

void KRKaloCalendarHelper::AddEventToLocalEvents(const GOOGCalendarEvent_s &event) {
    // A known id leaves the cached event as it is instead of replacing it. An event without an id
    // skips the search, as empty ids would all look alike, and is added each time.
    if (!event._event_id.IsEmpty())
        for (const GOOGCalendarEvent_s &cached : m_localEvents)
            if (cached._event_id == event._event_id) return;
    m_localEvents.push_back(event);
    KRCalendarUtilityHelper::SortCalendarEventsByTime(m_localEvents);
}

void KRKaloCalendarHelper::ReplaceEventInLocalEvents(const GOOGCalendarEvent_s &event) {
    if (event._event_id.IsEmpty()) return;
    for (GOOGCalendarEvent_s &cached : m_localEvents)
        if (cached._event_id == event._event_id) {
            cached = event;
            return;
        }
}

// Unlike ReplaceEventInLocalEvents, this takes over the check-in status alone, so the times
// clamped to today and the creator name worked out for the cached copy survive.
void KRKaloCalendarHelper::UpdateEventInLocalEvents(const GOOGCalendarEvent_s &event) {
    if (event._event_id.IsEmpty()) return;
    for (GOOGCalendarEvent_s &cached : m_localEvents)
        if (cached._event_id == event._event_id) {
            cached._check_in_status = event._check_in_status;
            return;
        }
}

void KRKaloCalendarHelper::DeleteEventFromLocalEvents(const Text &eventId) {
    if (eventId.IsEmpty()) return;
    for (auto it = m_localEvents.begin(); it != m_localEvents.end(); ++it)
        if (it->_event_id == eventId) {
            m_localEvents.erase(it);
            return;
        }
}

// Writes to out only on a match, so a caller can test the result and fill the event itself, as
// DeleteCalendarEvent does.
bool KRKaloCalendarHelper::GetEventFromLocalEvents(GOOGCalendarEvent_s &out, const Text &eventId) const {
    PMX_LOG(2) << "KRKaloCalendarHelper::GetEventFromLocalEventsByEventId() events size: " << m_localEvents.size();
    if (eventId.IsEmpty()) return false;
    for (const GOOGCalendarEvent_s &cached : m_localEvents) {
        PMX_LOG(2) << "KRKaloCalendarHelper::GetEventFromLocalEventsByEventId() iter->_event_id: " << cached._event_id
                   << ", eventId: " << eventId;
        if (cached._event_id == eventId) {
            out = cached;
            return true;
        }
    }
    return false;
}
