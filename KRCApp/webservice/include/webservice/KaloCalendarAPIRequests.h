#pragma once
// The maker calendar API's requests that the module builds itself (see CalendarAPIRequests.h for
// how a request is filled, emitted and completed). The maker's service speaks Google's resource
// model under "/kcalendar/v1", so most of these classes are the Google request of the same
// operation under the maker's type code; src/KaloCalendarOldRequests.cpp holds their forms.
// Header-only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "webservice/CalendarAPIRequests.h"

namespace TX_webservice {

enum KaloCalendarOldRequestType : int32_t {
    kCalendarOldKaloUpdateEvent = 9606,
    kCalendarOldKaloBatchPatchEvents = 9609,
    kCalendarOldKaloInsertCalendarList = 9611,
    kCalendarOldKaloDeleteCalendarList = 9613,
    kCalendarOldKaloGetCalendarList = 9614,
    kCalendarOldKaloGetCalendar = 9620,
    kCalendarOldKaloInsertCalendar = 9621,
    kCalendarOldKaloDeleteCalendar = 9623,
    kCalendarOldKaloPatchCalendar = 9624,
    kCalendarOldKaloListCalendarUserSettings = 9627,
    kCalendarOldKaloUpdateUserSettings = 9628,
    kCalendarOldKaloListCalendarACLRules = 9629,
    kCalendarOldKaloDeleteCalendarACLRules = 9630,
    kCalendarOldKaloPatchCalendarACLRules = 9631,
    kCalendarOldKaloInsertCalendarACLRules = 9632,
    kCalendarOldKaloGetCalendarACLRules = 9633,
    kCalendarOldKaloGetColors = 9635,
    kCalendarOldKaloRestoreEvent = 9636,
    kCalendarOldKaloMoveEvent = 9640,
    kCalendarOldKaloListGroupMembers = 9724,
};

// A Google request class carrying the maker's type code: same fields, same form, the maker's root.
template <class GoogleRequest, int32_t Type> class KaloCalendarAPIRequestOf : public GoogleRequest {
public:
    KaloCalendarAPIRequestOf() { this->requestType = Type; }
};

// Events.
using KaloCalendarAPIUpdateEventRequest =
    KaloCalendarAPIRequestOf<GoogleAPIUpdateEventRequest, kCalendarOldKaloUpdateEvent>;
using KaloCalendarAPIMoveEventRequest = KaloCalendarAPIRequestOf<GoogleAPIMoveEventRequest, kCalendarOldKaloMoveEvent>;
using KaloCalendarAPIBatchPatchEventsRequest =
    KaloCalendarAPIRequestOf<GoogleAPIBatchPatchEventsRequest, kCalendarOldKaloBatchPatchEvents>;
// Brings a deleted event back.
class KaloCalendarAPIRestoreEventRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIRestoreEventRequest() : CalendarAPIBaseRequest(kCalendarOldKaloRestoreEvent) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
    }
    Text calendarId, eventId;
    Text thirdText; // the caller's third text: kept with the request, not sent
};

// Calendar-list entries and calendars.
using KaloCalendarAPIInsertCalendarListRequest =
    KaloCalendarAPIRequestOf<GoogleAPIInsertCalendarListRequest, kCalendarOldKaloInsertCalendarList>;
using KaloCalendarAPIDeleteCalendarListRequest =
    KaloCalendarAPIRequestOf<GoogleAPIDeleteCalendarListRequest, kCalendarOldKaloDeleteCalendarList>;
using KaloCalendarAPIGetCalendarListRequest =
    KaloCalendarAPIRequestOf<GoogleAPIGetCalendarListRequest, kCalendarOldKaloGetCalendarList>;
using KaloCalendarAPIGetCalendarRequest =
    KaloCalendarAPIRequestOf<GoogleAPIGetCalendarRequest, kCalendarOldKaloGetCalendar>;
using KaloCalendarAPIDeleteCalendarRequest =
    KaloCalendarAPIRequestOf<GoogleAPIDeleteCalendarRequest, kCalendarOldKaloDeleteCalendar>;
using KaloCalendarAPIInsertCalendarRequest =
    KaloCalendarAPIRequestOf<GoogleAPIInsertCalendarRequest, kCalendarOldKaloInsertCalendar>;
using KaloCalendarAPIPatchCalendarRequest =
    KaloCalendarAPIRequestOf<GoogleAPIPatchCalendarRequest, kCalendarOldKaloPatchCalendar>;

// The user's settings and the colour tables.
using KaloCalendarAPIListCalendarUserSettingsRequest =
    KaloCalendarAPIRequestOf<GoogleAPIListCalendarUserSettingsRequest, kCalendarOldKaloListCalendarUserSettings>;
using KaloCalendarAPIGetColorsRequest = KaloCalendarAPIRequestOf<GoogleAPIGetColorsRequest, kCalendarOldKaloGetColors>;
// Changes the user's settings: each name to its new text value.
class KaloCalendarAPIUpdateUserSettingsRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIUpdateUserSettingsRequest() : CalendarAPIBaseRequest(kCalendarOldKaloUpdateUserSettings) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        for (const auto &[name, value] : settings)
            f.parts.emplace_back(name.str(), value.str());
    }
    std::map<Text, Text> settings;
};

// One page of the members of a group invited to an event. The group key names the group; the two
// texts before it, when given, name the calendar and the event the group was invited to. The
// group request id is the caller's: the id the whole listing is reported under (not sent).
class KaloCalendarAPIListGroupMembersRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIListGroupMembersRequest() : CalendarAPIBaseRequest(kCalendarOldKaloListGroupMembers) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", text1);
        f.Text("eventId", text2);
        f.Text("groupKey", groupKey);
        f.Text("pageToken", pageToken);
    }
    Text text1, text2, groupKey, pageToken;
    Text groupRequestId;
};

// Access rules of a calendar.
using KaloCalendarAPIListCalendarACLRulesRequest =
    KaloCalendarAPIRequestOf<GoogleAPIListCalendarACLRulesRequest, kCalendarOldKaloListCalendarACLRules>;
using KaloCalendarAPIInsertCalendarACLRulesRequest =
    KaloCalendarAPIRequestOf<GoogleAPIInsertCalendarACLRulesRequest, kCalendarOldKaloInsertCalendarACLRules>;
using KaloCalendarAPIPatchCalendarACLRulesRequest =
    KaloCalendarAPIRequestOf<GoogleAPIPatchCalendarACLRulesRequest, kCalendarOldKaloPatchCalendarACLRules>;
using KaloCalendarAPIDeleteCalendarACLRulesRequest =
    KaloCalendarAPIRequestOf<GoogleAPIDeleteCalendarACLRulesRequest, kCalendarOldKaloDeleteCalendarACLRules>;
using KaloCalendarAPIGetCalendarACLRulesRequest =
    KaloCalendarAPIRequestOf<GoogleAPIGetCalendarACLRulesRequest, kCalendarOldKaloGetCalendarACLRules>;

} // namespace TX_webservice
