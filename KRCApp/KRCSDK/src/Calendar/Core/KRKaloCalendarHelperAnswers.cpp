// The maker-calendar helper's answers: result codes mapped, answers matched with their pending
// requests, the local cache of today's events kept, and the room calendar told.

#include <pmx/Logging.h>

#include "Calendar/Core/KRCalendarUtilityHelper.h"
#include "Calendar/Core/KRKaloCalendarHelper.h"
#include "Util/KRCRecordDump.h"

using Text = KRKaloCalendarHelper::Text;

// A filled answer id is used as it stands and clears the pending one only when they are equal. An
// empty id takes the pending id and uses it up: with "r7" pending, the first empty answer is
// matched to r7 and the next gets an empty id, which DeleteCalendarRequestFromMap ignores.
Text KRKaloCalendarHelper::ListAnswerId(const Text &answerId, Text &pendingId) {
    if (!answerId.IsEmpty()) {
        if (answerId == pendingId) pendingId.clear();
        return answerId;
    }
    Text id = pendingId;
    pendingId.clear();
    return id;
}

Text KRKaloCalendarHelper::EventListAnswerId(const Text &answerId) {
    auto listing = m_eventListings.find(answerId);
    // An id that isn't a tracking id in flight, an empty one included, is matched against the
    // pending listing instead.
    if (listing == m_eventListings.end()) return ListAnswerId(answerId, m_pendingEventListId);
    // A copy and not a reference, because the erase below destroys the map's text.
    const Text requestId = listing->second;
    m_eventListings.erase(listing);
    // The answer of an earlier listing keeps its own id: the room calendar waits for another.
    if (requestId == m_pendingEventListId) m_pendingEventListId.clear();
    return requestId;
}

void KRKaloCalendarHelper::HandleListCalendars(uint32_t code, const Text &requestId,
                                               const std::vector<kalo_calendarapp::CalendarListResource_> &calendars,
                                               const std::vector<kalo_calendarapp::CalendarFolder_> &, int32_t,
                                               int32_t) {
    PMX_LOG(2) << "KRKaloCalendarHelper::" << "HandleListCalendars" << "() result: " << code << ", reqId: " << requestId;
    OnListCalendars(TransferErrorCode(code), ListAnswerId(requestId, m_pendingCalendarListId), calendars);
}

void KRKaloCalendarHelper::HandleListCalendarEvents(uint32_t code, const Text &requestId,
                                                    const std::vector<GOOGCalendarEvent_s> &events, const Text &,
                                                    const Text &, int32_t) {
    PMX_LOG(2) << "KRKaloCalendarHelper::" << "HandleListCalendarEvents" << "() result: " << code
               << ", reqId: " << requestId;
    OnListCalendarEvents(TransferErrorCode(code), EventListAnswerId(requestId), events);
}

void KRKaloCalendarHelper::HandleDeleteCalendarEvent(uint32_t code, const Text &requestId) {
    PMX_LOG(2) << "KRKaloCalendarHelper::" << "HandleDeleteCalendarEvent" << "() result: " << code
               << ", reqId: " << requestId;
    OnDeleteCalendarEvent(requestId, TransferErrorCode(code));
}

void KRKaloCalendarHelper::HandleBatchPatchEvents(uint32_t code, const Text &requestId,
                                                  const std::vector<TX_webservice::GCCalendarBatchResponse_s> &) {
    PMX_LOG(2) << "KRKaloCalendarHelper::" << "HandleBatchPatchEvents" << "() result: " << code
               << ", reqId: " << requestId;
    OnBatchPatchCalendarEvents(TransferErrorCode(code), requestId);
}

// Creates and patches are both answered through this method, and only the operation stored with
// the request tells them apart. An id not in the map, such as one already answered or cancelled,
// is logged and dropped without telling the sink.
void KRKaloCalendarHelper::HandleCalendarEventReqResponse(uint32_t code, const Text &requestId,
                                                          const GOOGCalendarEvent_s &event) {
    KRKaloCalendarOperationType operation = KRKaloCalendarOperation_None;
    GOOGCalendarEvent_s stored;
    const bool inCache = GetCalendarRequestFromMap(operation, stored, requestId);
    PMX_LOG(2) << "KRKaloCalendarHelper::" << "HandleCalendarEventReqResponse" << "() result: " << code
               << ", reqId: " << requestId << ", bInCache: " << (inCache ? 1 : 0);
    code = TransferErrorCode(code);
    if (!inCache) return;
    // A copy that can be changed, because OnCreateCalendarEvent may put the stored event in its
    // place.
    GOOGCalendarEvent_s answer = event;
    if (operation == KRKaloCalendarOperation_Patch) OnPatchCalendarEvent(code, requestId, answer);
    else if (operation == KRKaloCalendarOperation_Create) OnCreateCalendarEvent(code, requestId, answer);
}

void KRKaloCalendarHelper::OnListCalendars(uint32_t code, const Text &requestId,
                                           const std::vector<kalo_calendarapp::CalendarListResource_> &calendars) {
    PMX_LOG(2) << "KRKaloCalendarHelper::HandleListCalendars() reqID: " << requestId << ", result: " << code
               << ", calendar size: " << calendars.size();
    const kalo_calendarapp::CalendarListResource_ *chosen = nullptr;
    for (const auto &calendar : calendars)
        if ((m_calendarInfo.selectPrimaryCalendar == 0) == (calendar.primary == 0)) {
            chosen = &calendar;
            break;
        }
    DeleteCalendarRequestFromMap(requestId);
    if (!chosen) return;
    // From here on event requests are accepted and ListCalendarList returns 0. Set before the sink
    // is told, as the sink may ask for events from inside that call.
    m_calendarInfo.resourceEmail = chosen->id;
    PMX_LOG(2) << "KRKaloCalendarHelper::HandleListCalendars() m_roomResourceId: "
               << m_calendarInfo.resourceEmail.GetLength();
    if (m_pSink) m_pSink->SinkGetCalendarConfig(0);
}

void KRKaloCalendarHelper::OnListCalendarEvents(uint32_t code, const Text &requestId,
                                                const std::vector<GOOGCalendarEvent_s> &events) {
    PMX_LOG(2) << "KRKaloCalendarHelper::HandleListCalendarEvents() result: " << code << ", count: " << events.size();
    std::vector<GOOGCalendarEvent_s> reported = events;
    KRCalendarUtilityHelper::SortCalendarEventsByTime(reported);
    // The sink gets the sorted listing as it came; the cache gets this second copy, filtered,
    // merged and clamped to today. The merge reads the old m_localEvents, so it must finish before
    // the cache is replaced. The sink is told last, so that GetCalendarEvents already gives the
    // new events.
    std::vector<GOOGCalendarEvent_s> prepared = reported;
    UpdateRemoteEventsByLocalCachedEvents(prepared);
    m_localEvents = std::move(prepared);
    if (m_pSink) m_pSink->SinkListCalendarEvents(code, reported, requestId);
    DeleteCalendarRequestFromMap(requestId);
}

void KRKaloCalendarHelper::UpdateRemoteEventsByLocalCachedEvents(std::vector<GOOGCalendarEvent_s> &events) const {
    for (auto it = events.begin(); it != events.end();) {
        if (it->_self_response_status == "declined" || it->_status == "cancelled") {
            // erase returns the element after the removed one, so the loop goes on without
            // stepping; another step would skip an event.
            it = events.erase(it);
            continue;
        }
        for (const GOOGCalendarEvent_s &cached : m_localEvents)
            if (cached._event_id == it->_event_id) {
                // Only a cached "1" wins over the listing, which may have been made before the
                // check-in arrived; a different cached value gives way to the listed one.
                if (cached._check_in_status == "1") it->_check_in_status = cached._check_in_status;
                break;
            }
        KRCalendarUtilityHelper::ChangeEventBeginAndEndTimeToToday(*it);
        if (!it->_organizer_name.IsEmpty()) {
            it->_creator_name = it->_organizer_name;
        } else if (!it->_organizer_email.IsEmpty()) {
            const size_t at = it->_organizer_email.Find("@");
            // Takes the part of the address before the @: an @ at index 5 gives characters 0 to 4.
            // Without an @, or with one at index 0, the creator's name stays as it was.
            if (at != Text::npos && at > 0) it->_creator_name = it->_organizer_email.str().substr(0, at);
        }
        ++it;
    }
    PMX_LOG(2) << "KRKaloCalendarHelper::UpdateLocalCachedEvents() events size: " << events.size();
}

void KRKaloCalendarHelper::OnCreateCalendarEvent(uint32_t code, const Text &requestId, GOOGCalendarEvent_s &event) {
    PMX_LOG(2) << "KRKaloCalendarHelper::HandleCreateCalendarEvent() reqID: " << requestId << ", result: " << code
               << ", " << "event._summary" << " = " << KRC::TextLengthNote(event._summary);
    if (requestId.IsEmpty()) return;
    if (code != 0) {
        KRKaloCalendarOperationType operation = KRKaloCalendarOperation_None;
        GOOGCalendarEvent_s stored;
        // After a failure the sink gets the event that was asked for instead of the answer's. The
        // request's entry must still be there for this, so it is deleted last.
        if (GetCalendarRequestFromMap(operation, stored, requestId)) event = stored;
    } else {
        AddEventToLocalEvents(event);
        KRCalendarUtilityHelper::SortCalendarEventsByTime(m_localEvents);
    }
    if (m_pSink) m_pSink->SinkCreateCalendarEvent(code, event, requestId);
    DeleteCalendarRequestFromMap(requestId);
}

void KRKaloCalendarHelper::OnPatchCalendarEvent(uint32_t code, const Text &requestId, GOOGCalendarEvent_s &event) {
    PMX_LOG(2) << "KRKaloCalendarHelper::OnPatchCalendarEvent() result: " << code << ", reqID: " << requestId;
    if (code == 0) ReplaceEventInLocalEvents(event);
    if (m_pSink) m_pSink->SinkPatchCalendarEvent(code, event, requestId);
    DeleteCalendarRequestFromMap(requestId);
}

void KRKaloCalendarHelper::OnDeleteCalendarEvent(const Text &requestId, uint32_t code) {
    PMX_LOG(2) << "KRKaloCalendarHelper::HandleDeleteCalendarEvent() reqID: " << requestId << ", result: " << code;
    if (requestId.IsEmpty()) return;
    GOOGCalendarEvent_s event;
    KRKaloCalendarOperationType operation = KRKaloCalendarOperation_None;
    // The answer carries no event, so the one DeleteCalendarEvent stored says which id leaves the
    // cache and what the sink is given. For an unknown request id the sink gets an empty event.
    if (GetCalendarRequestFromMap(operation, event, requestId)) DeleteEventFromLocalEvents(event._event_id);
    if (m_pSink) m_pSink->SinkDeleteCalendarEvent(code, event, requestId);
    DeleteCalendarRequestFromMap(requestId);
}

// The sink gets the overall code alone, and the cache isn't touched here.
void KRKaloCalendarHelper::OnBatchPatchCalendarEvents(uint32_t code, const Text &requestId) {
    if (m_pSink) m_pSink->SinkBatchPatchCalendarEvents(code, requestId);
    DeleteCalendarRequestFromMap(requestId);
}
