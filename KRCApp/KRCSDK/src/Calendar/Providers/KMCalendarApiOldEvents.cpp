// The maker calendar accessor's event operations that the web-service module composes itself:
// update, restore, move and the batch patch. The answers come in the Google format: update, move
// and batch patch are reported by the Google completions, the restore here.

#include <pmx/Logging.h>

#include "Calendar/Providers/GoogleModuleRequestFills.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/MyKaloCalendarAPIRequest.h"

namespace kalo_calendarapp {

// Calendar id, event id, the whole event and three texts kept with the request; the seventh text,
// when given, names whom to notify.
int KMCalendarApiAccessor::UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIUpdateEventRequest>(
        "UpdateCalendarEvent", &KMCalendarApiAccessor::OnUpdateCalendarEventDone,
        [&](TX_webservice::KaloCalendarAPIUpdateEventRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int KMCalendarApiAccessor::RestoreCalendarEvent(const RestoreCalendarEventQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIRestoreEventRequest>(
        "RestoreCalendarEvent", &KMCalendarApiAccessor::OnRestoreCalendarEventDone,
        [&](TX_webservice::KaloCalendarAPIRestoreEventRequest &r) {
            r.calendarId = query.calendarId;
            r.eventId = query.eventId;
            r.thirdText = query.aux;
        },
        requestId);
}

int KMCalendarApiAccessor::MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIMoveEventRequest>(
        "MoveCalendarEvent", &KMCalendarApiAccessor::OnMoveCalendarEventDone,
        [&](TX_webservice::KaloCalendarAPIMoveEventRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int KMCalendarApiAccessor::BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query,
                                                    CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIBatchPatchEventsRequest>(
        "BatchPatchCalendarEvents", &KMCalendarApiAccessor::OnBatchPatchCalendarEventsDone,
        [&](TX_webservice::KaloCalendarAPIBatchPatchEventsRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

// The Google completions report these (and leave a request of the maker's type alone).
void KMCalendarApiAccessor::OnUpdateCalendarEventDone(const TX_webservice::KaloCalendarAPIUpdateEventRequest *r) {
    GoogleApiAccessor::OnUpdateCalendarEventDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnMoveCalendarEventDone(const TX_webservice::KaloCalendarAPIMoveEventRequest *r) {
    GoogleApiAccessor::OnMoveCalendarEventDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnBatchPatchCalendarEventsDone(
    const TX_webservice::KaloCalendarAPIBatchPatchEventsRequest *r) {
    GoogleApiAccessor::OnBatchPatchCalendarEventsDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnRestoreCalendarEventDone(const TX_webservice::KaloCalendarAPIRestoreEventRequest *r) {
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnRestoreCalendarEventDone]";
    if (!r) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnRestoreCalendarEventDone] return code : " << r->resultCode;
    HandleEventResponse(r->replyId, static_cast<uint32_t>(r->resultCode), r->responseBody, EventDataFilter{1});
    delete r;
}

} // namespace kalo_calendarapp
