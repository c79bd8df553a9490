// The room calendar's answers: each provider's result converted into core calendar events and
// posted, typed, on "calendarRouter".

#include "Calendar/Core/KRCCalendar.h"

#include "Util/KRCCalendarKeys.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {
using EventList = std::vector<KRCCalendarEvent>;
using CalendarText = Pmx::CStringT<char>;
} // namespace

// Accepts a list answer only when it carries the id now held in m_requestId, then clears that id
// so a second answer with the same non-empty id is refused. Call it once per answer, before any
// other work, because a successful check uses the id up.
bool KRCCalendar::TakeListAnswer(const Text &requestId) {
    if (requestId != m_requestId) return false;
    m_requestId.clear();
    return true;
}

void KRCCalendar::PostList(const std::string &name, const char *callback, const Text &requestId, unsigned int result,
                           const EventList &events) {
    KRC_LOG_OBJ(2, this, callback) << "NC_PostNotification: type = " << name << " ";
    // The log line above is written even when there is no notification center, so a logged post
    // does not prove that a listener received it.
    if (!m_pNotificationCenter) return;
    const KRCCalendarListPayload payload{requestId, result, events};
    // The template arguments are spelled out so that the text and the list are passed as const
    // references instead of deduced by value. Keep them in step with what listeners of this
    // notification expect.
    m_pNotificationCenter->PostNotification<const CalendarText &, unsigned int, const EventList &>(
        name, payload.requestId, payload.result, payload.events);
}

// The single-event counterpart of PostList. The result travels beside the event, and on failure
// the converting sinks pass a default-constructed event, so listeners must check the result before
// reading it.
void KRCCalendar::PostEvent(const std::string &name, const char *callback, const Text &requestId, unsigned int result,
                            const KRCCalendarEvent &event) {
    KRC_LOG_OBJ(2, this, callback) << "NC_PostNotification: type = " << name << " ";
    if (!m_pNotificationCenter) return;
    const KRCCalendarEventPayload payload{requestId, result, event};
    m_pNotificationCenter->PostNotification<const CalendarText &, unsigned int, const KRCCalendarEvent &>(
        name, payload.requestId, payload.result, payload.event);
}

// Cancel answers carry no event, only the request id and result. Deletes and declines from all
// providers end here, and the callback name, which tells them apart, goes to the log only.
void KRCCalendar::PostCancel(const char *callback, const Text &requestId, unsigned int result) {
    KRC_LOG_OBJ(2, this, callback) << "NC_PostNotification: type = " << KEY_Sink_CancelCalendarEvent << " ";
    if (m_pNotificationCenter)
        m_pNotificationCenter->PostNotification<const CalendarText &, unsigned int>(KEY_Sink_CancelCalendarEvent,
                                                                                     requestId, result);
}

// The posted value is the constant 1. The one caller in these sinks calls it on success only, so
// the notification itself is the signal.
void KRCCalendar::PostConfig(const char *callback) {
    KRC_LOG_OBJ(2, this, callback) << "NC_PostNotification: type = " << KEY_Sink_ConfigCalendarInfo << " ";
    if (m_pNotificationCenter) m_pNotificationCenter->PostNotification<int>(KEY_Sink_ConfigCalendarInfo, 1);
}

void KRCCalendar::Sink_GA_RefreshAccessTokenEx(const Text &requestId, unsigned int result, const Text &text1,
                                               const Text &text2, const Text &text3, unsigned int validSeconds,
                                               const Pmx::Time &requestTime) {
    // Held as a signed 64-bit value because the subtraction below can go under zero: 10 seconds of
    // validity with 15 seconds elapsed gives -5, where an unsigned value would wrap to a huge
    // number.
    long long validity = validSeconds;
    // The time already spent since the request is taken off, so 3600 seconds granted on a request
    // made 5 seconds ago is posted as 3595. A null request time leaves the full value.
    if (!requestTime.is_null()) validity -= (Pmx::Time::Now() - requestTime).InSeconds();
    KRC_LOG(2) << "NC_PostNotification: type = " << KEY_Sink_RefreshGoogleAccessTokenEx << " ";
    if (m_pNotificationCenter)
        m_pNotificationCenter->PostNotification<const CalendarText &, unsigned int, const CalendarText &,
                                                const CalendarText &, const CalendarText &, long long>(
            KEY_Sink_RefreshGoogleAccessTokenEx, requestId, result, text1, text2, text3, validity);
}

void KRCCalendar::Sink_GA_ListCalendarEvents(const Text &requestId, unsigned int result,
                                             const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                             const Text &, int) {
    // An answer to a request that is no longer the current one is dropped without a post, so an
    // old listing cannot replace a newer one.
    if (!TakeListAnswer(requestId)) return;
    EventList list;
    if (result == 0)
        for (const auto &e : events) {
            KRCCalendarEvent converted;
            ParseGoogleCalendarEvent(e, converted);
            list.push_back(std::move(converted));
        }
    // Posted on failure too, with an empty list and the error code, so that a listener waiting for
    // the listing still gets its answer.
    PostList(KEY_Sink_ListCalendarEvents, "Sink_GA_ListCalendarEvents", requestId, result, list);
}

void KRCCalendar::Sink_GA_GetCalendar(const Text &, unsigned int result, const TX_webservice::GoogleCalendar_s &calendar) {
    // A failed query keeps the last known value instead of marking the calendar read-only.
    if (result != 0) return;
    // Only the roles "writer" and "owner" give 1; a role such as "reader" gives 0.
    m_googleCalendarWritable = (calendar.accessRole == "writer" || calendar.accessRole == "owner") ? 1 : 0;
}

// Single-event answers do not go through TakeListAnswer. They leave m_requestId alone, so creating
// or changing an event does not disturb a listing in progress.
void KRCCalendar::Sink_GC_Events_Insert(const Text &requestId, unsigned int result,
                                        const TX_webservice::GoogleCalendarEvent_s &event) {
    KRCCalendarEvent converted;
    if (result == 0) ParseGoogleCalendarEvent(event, converted);
    PostEvent(KEY_Sink_CreateCalendarEvent, "Sink_GC_Events_Insert", requestId, result, converted);
}

void KRCCalendar::Sink_GC_Events_Update(const Text &requestId, unsigned int result,
                                        const TX_webservice::GoogleCalendarEvent_s &event) {
    KRCCalendarEvent converted;
    if (result == 0) ParseGoogleCalendarEvent(event, converted);
    PostEvent(KEY_Sink_PatchCalendarEvent, "Sink_GC_Events_Update", requestId, result, converted);
}

// Shares its notification key with the update sink, so listeners handle both alike; the callback
// name differs in the log only.
void KRCCalendar::Sink_GC_Events_Patch(const Text &requestId, unsigned int result,
                                       const TX_webservice::GoogleCalendarEvent_s &event) {
    KRCCalendarEvent converted;
    if (result == 0) ParseGoogleCalendarEvent(event, converted);
    PostEvent(KEY_Sink_PatchCalendarEvent, "Sink_GC_Events_Patch", requestId, result, converted);
}

void KRCCalendar::Sink_GC_Events_Delete(const Text &requestId, unsigned int result) {
    PostCancel("Sink_GC_Events_Delete", requestId, result);
}

void KRCCalendar::Sink_GC_Events_Batch(const Text &requestId, unsigned int result,
                                       const std::vector<TX_webservice::GCCalendarBatchResponse_s> &items) {
    EventList list;
    for (const auto &item : items) {
        // Failed items are left out while the overall result is posted unchanged. With three items
        // of which one failed, listeners get two events, so they should compare ids to learn which
        // changes took effect.
        if (item.result != 0) continue;
        KRCCalendarEvent converted;
        ParseGoogleCalendarEvent(item.event, converted);
        list.push_back(std::move(converted));
    }
    PostList(KEY_Sink_PatchCalendarEvents, "Sink_GC_Events_Batch", requestId, result, list);
}

void KRCCalendar::Sink_EWS_GetAuthenticationMethods(const Text &requestId, unsigned int result, unsigned int methods) {
    bool ntlm = false;
    if (result != 0) {
        // A failure here is posted as a list answer, because on success this step would have gone
        // on to list the events.
        PostList(KEY_Sink_ListCalendarEvents, "Sink_EWS_GetAuthenticationMethods", requestId, result, EventList());
    } else {
        // Either of the bits worth 2 and 4 selects method 2: methods 4 gives 4 & 6 = 4 and so
        // NTLM, while methods 1 gives 0 and so method 1.
        ntlm = (methods & 6u) != 0;
        // The method has to be set before the listing starts, so that the listing runs with the
        // method just chosen.
        SetEWSAuthenticationMethod(ntlm ? 2 : 1);
        ListCalendarEvents();
    }
    KRC_LOG(2) << "get exchange authentication result = " << result << (ntlm ? ", using NTLM" : "") << " ";
}

// First half of the two-step Exchange listing. This answer supplies ids and change keys only; the
// full items are then requested and arrive in Sink_EWS_GetItems, which posts the list.
void KRCCalendar::Sink_EWS_FindItem(const Text &requestId, unsigned int result,
                                    const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) {
    if (!TakeListAnswer(requestId)) return;
    if (result == 5037) {
        // Puts the method back to 0, which is neither of the values the authentication sink sets,
        // and still tells listeners about the failure.
        m_ewsAuthenticationMethod = 0;
        PostList(KEY_Sink_ListCalendarEvents, "Sink_EWS_FindItem", requestId, result, EventList());
        return;
    }
    // For this result nothing is posted. The events are listed again and the folder's properties
    // are requested, so listeners hear from the new listing instead.
    if (result == 5030) {
        ListCalendarEvents();
        EWSGetFolderProperties(m_calendarInfo.resourceEmail, ImpersonatedUser());
        return;
    }
    // An empty successful answer ends here as well: there are no ids to fetch, so the empty list
    // is posted at once with result 0.
    if (result != 0 || items.empty()) {
        PostList(KEY_Sink_ListCalendarEvents, "Sink_EWS_FindItem", requestId, result, EventList());
        return;
    }
    EventList found, occurrences;
    for (const auto &item : items) {
        KRCCalendarEvent e;
        e.eventID = item.id;
        e.eventChangeKey = item.changeKey;
        // Types 3 and 4 are the "Occurrence" and "Exception" of ParseOutlookCalendarEvent. They go
        // into both lists, and the copy has to be made before the move below empties e. Items of
        // types 1, 3 and 4 give three entries in found and two in occurrences.
        if (item.eventType == 3 || item.eventType == 4) occurrences.push_back(e);
        found.push_back(std::move(e));
    }
    // TakeListAnswer has cleared m_requestId by now. The answer to this second step is accepted
    // only if its id equals the member again when it arrives.
    EWSGetItems(found, occurrences, m_calendarInfo.resourceEmail, ImpersonatedUser(), m_requestId);
}

void KRCCalendar::Sink_EWS_GetItems(const Text &requestId, unsigned int result,
                                    const std::vector<TX_webservice::OutlookCalendarEvent_s> &items,
                                    const std::vector<TX_webservice::OutlookCalendarEvent_s> &masters) {
    if (!TakeListAnswer(requestId)) return;
    // The method is reset, but the answer still goes on to the post at the end, with an empty
    // list.
    if (result == 5037) m_ewsAuthenticationMethod = 0;
    EventList list;
    if (result == 0) {
        for (const auto &item : items) {
            KRCCalendarEvent converted;
            ParseOutlookCalendarEvent(item, converted, 0);
            // An occurrence is tied to its series by the shared uid. The first master that matches
            // supplies the series id, replacing the one set by the conversion, and also the change
            // key, which the conversion does not fill. Without a match the converted values stay.
            for (const auto &master : masters)
                if (master.uid == item.uid) {
                    converted.recurringEventID = master.id;
                    converted.recurringEventChangekey = master.changeKey;
                    break;
                }
            list.push_back(std::move(converted));
        }
        // Runs after all items are converted, since it edits the finished list. Rule 0 belongs to
        // the EWS listing and rule 1 to the Graph listing.
        RemoveInvalidAllDayEvent(list, 0);
    }
    PostList(KEY_Sink_ListCalendarEvents, "Sink_EWS_GetItems", requestId, result, list);
}

// This answer brings only the new item's id and change key, so the event is put together by hand
// and has no title or times. Listeners needing those must take them from their own request or from
// a later listing.
void KRCCalendar::Sink_EWS_CreateItem(const Text &requestId, unsigned int result, const Text &itemId,
                                      const Text &changeKey) {
    KRCCalendarEvent event;
    event.eventID = itemId;
    event.eventChangeKey = changeKey;
    event.ewsIsOrganizer = 1;
    // With impersonation or full access to the folder the room's own mailbox is named as creator;
    // otherwise it is the account that signed in.
    event.creatorEmail = (m_calendarInfo.ewsImpersonation || m_ewsFolderFullAccess) ? m_calendarInfo.resourceEmail
                                                                                     : m_calendarInfo.account;
    PostEvent(KEY_Sink_CreateCalendarEvent, "Sink_EWS_CreateItem", requestId, result, event);
}

// Only the id and the new change key are posted; the other fields keep their defaults and must not
// be read as the event's current contents.
void KRCCalendar::Sink_EWS_UpdateItem(const Text &requestId, unsigned int result, const Text &itemId,
                                      const Text &changeKey) {
    KRCCalendarEvent event;
    event.eventID = itemId;
    event.eventChangeKey = changeKey;
    PostEvent(KEY_Sink_PatchCalendarEvent, "Sink_EWS_UpdateItem", requestId, result, event);
}

void KRCCalendar::Sink_EWS_UpdateItems(const Text &requestId, unsigned int result,
                                       const std::vector<TX_webservice::OutlookCalendarBatchResponse_s> &items) {
    EventList list;
    for (const auto &item : items) {
        // As in the Google batch, failed items are skipped and the overall result is passed on
        // unchanged.
        if (item.result != 0) continue;
        KRCCalendarEvent e;
        e.eventID = item.itemId;
        e.eventChangeKey = item.changeKey;
        list.push_back(std::move(e));
    }
    PostList(KEY_Sink_PatchCalendarEvents, "Sink_EWS_UpdateItems", requestId, result, list);
}

void KRCCalendar::Sink_EWS_DeleteItem(const Text &requestId, unsigned int result) {
    PostCancel("Sink_EWS_DeleteItem", requestId, result);
}

// Declining is reported under the same key as deleting, so for listeners both mean that the event
// is cancelled for this room.
void KRCCalendar::Sink_EWS_DeclineItem(const Text &requestId, unsigned int result) {
    PostCancel("Sink_EWS_DeclineItem", requestId, result);
}

void KRCCalendar::Sink_EWS_GetFolderProperties(const Text &, unsigned int result, int fullAccess) {
    KRC_LOG(2) << "get folder properties result = " << result << "isFullAccess = " << fullAccess << " ";
    // The value is kept for later use by Sink_EWS_CreateItem when it picks the creator's address.
    // A failed query leaves the previous value in place.
    if (result == 0) m_ewsFolderFullAccess = fullAccess;
}

void KRCCalendar::Sink_Graph_ListItems(const Text &requestId, unsigned int result,
                                       const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) {
    if (!TakeListAnswer(requestId)) return;
    EventList list;
    if (result == 0) {
        for (const auto &item : items) {
            KRCCalendarEvent converted;
            // The 1 selects the lower-case sensitivity words; the EWS sink passes 0 for the same
            // conversion.
            ParseOutlookCalendarEvent(item, converted, 1);
            list.push_back(std::move(converted));
        }
        RemoveInvalidAllDayEvent(list, 1);
    }
    PostList(KEY_Sink_ListCalendarEvents, "Sink_Graph_ListItems", requestId, result, list);
}

void KRCCalendar::Sink_Graph_DeleteItem(const Text &requestId, unsigned int result, const Text &) {
    PostCancel("Sink_Graph_DeleteItem", requestId, result);
}

void KRCCalendar::Sink_Graph_CreateItem(const Text &requestId, unsigned int result,
                                        const TX_webservice::OutlookCalendarEvent_s &item) {
    KRCCalendarEvent converted;
    if (result == 0) ParseOutlookCalendarEvent(item, converted, 1);
    PostEvent(KEY_Sink_CreateCalendarEvent, "Sink_Graph_CreateItem", requestId, result, converted);
}

void KRCCalendar::Sink_Graph_UpdateItem(const Text &requestId, unsigned int result,
                                        const TX_webservice::OutlookCalendarEvent_s &item) {
    KRCCalendarEvent converted;
    if (result == 0) ParseOutlookCalendarEvent(item, converted, 1);
    PostEvent(KEY_Sink_PatchCalendarEvent, "Sink_Graph_UpdateItem", requestId, result, converted);
}

void KRCCalendar::Sink_Graph_DeclineItem(const Text &requestId, unsigned int result, const Text &) {
    PostCancel("Sink_Graph_DeclineItem", requestId, result);
}

// These items carry no result of their own that is checked here, so each one received is converted
// and posted, whatever the overall result.
void KRCCalendar::Sink_Graph_KR_UpdateItems(const Text &requestId, unsigned int result,
                                            const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) {
    EventList list;
    for (const auto &item : items) {
        KRCCalendarEvent converted;
        ParseOutlookCalendarEvent(item, converted, 1);
        list.push_back(std::move(converted));
    }
    PostList(KEY_Sink_PatchCalendarEvents, "Sink_Graph_KR_UpdateItems", requestId, result, list);
}

void KRCCalendar::SinkListCalendarEvents(uint32_t result, const std::vector<GOOGCalendarEvent_s> &events,
                                         const Text &requestId) {
    if (!TakeListAnswer(requestId)) return;
    EventList list;
    if (result == 0)
        for (const auto &e : events) {
            KRCCalendarEvent converted;
            // Declined events return 0 and are left out, so the posted list can be shorter than
            // the one received.
            if (ParseKaloCalendarEvent(e, converted)) list.push_back(std::move(converted));
        }
    PostList(KEY_Sink_ListCalendarEvents, "SinkListCalendarEvents", Text(), result, list);
}

void KRCCalendar::SinkCreateCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event, const Text &requestId) {
    KRCCalendarEvent converted;
    if (result == 0) ParseKaloCalendarEvent(event, converted);
    PostEvent(KEY_Sink_CreateCalendarEvent, "SinkCreateCalendarEvent", requestId, result, converted);
}

void KRCCalendar::SinkDeleteCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &, const Text &requestId) {
    PostCancel("SinkDeleteCalendarEvent", requestId, result);
}

void KRCCalendar::SinkPatchCalendarEvent(uint32_t result, const GOOGCalendarEvent_s &event, const Text &requestId) {
    KRCCalendarEvent converted;
    if (result == 0) ParseKaloCalendarEvent(event, converted);
    PostEvent(KEY_Sink_PatchCalendarEvent, "SinkPatchCalendarEvent", requestId, result, converted);
}

// The answer names no events, so the posted list is empty on success as well. Listeners have to go
// by the result and the request id.
void KRCCalendar::SinkBatchPatchCalendarEvents(uint32_t result, const Text &requestId) {
    PostList(KEY_Sink_PatchCalendarEvents, "SinkBatchPatchCalendarEvents", requestId, result, EventList());
}

void KRCCalendar::SinkGetCalendarConfig(uint32_t result) {
    // A failure is silent: no notification is posted, so a listener cannot wait for one to learn
    // that the configuration was not obtained.
    if (result == 0) PostConfig("SinkGetCalendarConfig");
}

} // namespace KRC
