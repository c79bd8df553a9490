#pragma once
// What an operation's arguments put into the web-service module's own Google-format requests. The
// maker's requests of the same operations are these classes under the maker's type codes, so the
// Google and the maker calendar accessors fill them alike (definitions in GoogleApiAccessor.cpp).

#include <string>

#include <webservice/CalendarAPIRequests.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp::google_module_fills {

// sendUpdates as the module's request takes it: -1 when the text names none of the three.
int32_t SendUpdatesNumber(const CalText &text);
// The members of a Google event that a patch of it carries: those that are set.
std::string PatchOfEvent(const TX_webservice::GoogleCalendarEvent_s &event);

// Calendar id, event id and the whole event; the seventh text, when given, names whom to notify.
void Fill(TX_webservice::GoogleAPIUpdateEventRequest &r, const UpdateCalendarEventQueryParam_ &query);
void Fill(TX_webservice::GoogleAPIMoveEventRequest &r, const MoveCalendarEventQueryParam_ &query);
void Fill(TX_webservice::GoogleAPIBatchPatchEventsRequest &r, const BatchPatchCalendarEventsQueryParam_ &query);
void Fill(TX_webservice::GoogleAPIInsertCalendarRequest &r, const InsertCalendarQueryParam_ &query);
// The change "calendarID" names the calendar; the others are sent as members.
void Fill(TX_webservice::GoogleAPIPatchCalendarRequest &r, const PatchCalendarQueryParam_ &query);
void Fill(TX_webservice::GoogleAPIInsertCalendarACLRulesRequest &r, const InsertCalendarACLRulesQueryParam_ &query);
void Fill(TX_webservice::GoogleAPIPatchCalendarACLRulesRequest &r, const PatchCalendarACLRulesQueryParam_ &query);

} // namespace kalo_calendarapp::google_module_fills
