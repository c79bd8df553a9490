#pragma once
// Calendar, hot-desk and workspace records that pass between the web-service module's requests and
// the core: the module's web calendar event and per-room list, and the core's records built from
// them for the results on "webServiceRouter".

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCCalendarEvent.h"
#include "Util/KRCContactEnums.h"

namespace TX_webservice {

// One event of the web calendar as the module read it.
struct KaloCalendarEvent_s {
    Pmx::CStringT<char> eventId;
    Pmx::CStringT<char> etag; // the change key of the event
    Pmx::CStringT<char> topic;
    Pmx::CStringT<char> description;
    Pmx::CStringT<char> startTime;
    Pmx::CStringT<char> endTime;
    Pmx::CStringT<char> organizerEmail;
    Pmx::CStringT<char> organizerName;
    int32_t privateEvent = 0;
    int32_t allDay = 0;
    Pmx::CStringT<char> recurringEventId;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> accessRole;
    std::vector<Pmx::CStringT<char>> effectiveRights;
    Pmx::CStringT<char> checkInStatus;
    Pmx::CStringT<char> checkOutStatus;
    Pmx::CStringT<char> absentTimesForRecurringMeeting;
    Pmx::CStringT<char> conferenceNumber;   // carried, not read by the core
    Pmx::CStringT<char> conferencePassword; // carried, not read by the core
    Pmx::CStringT<char> hotDeskUserId;
    // Who booked the event: the desk's reserving user of the room web service's desk events, the web calendar's
    // "scheduledBy" of a room calendar event.
    Pmx::CStringT<char> eventUserId;
};

// The events of one room (or desk) of a batch listing.
struct KaloCalendarRoomEvents_s {
    int32_t status = 0;
    Pmx::CStringT<char> text1;
    Pmx::CStringT<char> text2;
    std::vector<KaloCalendarEvent_s> events;
};

} // namespace TX_webservice

namespace KRC {

// The events of one room (or desk) of a batch listing, as the core posts them.
struct KRCRoomCalendarEvents {
    int32_t status = 0;
    Pmx::CStringT<char> text1;
    Pmx::CStringT<char> text2;
    std::vector<KRCCalendarEvent> events;
};

// The QR code that a hot desk shows for an action.
struct KRCHotDeskQRCodeInfo {
    KRCGetQRAction action = KRCGetQRActionNone;
    Pmx::CStringT<char> hotDeskID;
    Pmx::CStringT<char> qrCodeInfo;
    int64_t qrCodeInfoTtl = 0;
};

// The workspace features of a room; the values of a failed request are the defaults.
struct KRCWorkspaceInfo {
    uint8_t featureBlock[32] = {};
    int32_t value1 = 0;
    uint32_t value2 = 1440;
    int64_t value3 = 0;
    int32_t value4 = 0;
    int32_t limitPresent = 0;
    int32_t limit = 1440;
};

// Fills event from a web calendar event (always true). The meeting number comes from the web
// description (ParseMeetingNumberFromCalendar).
bool parseKaloCalendarEvent(const TX_webservice::KaloCalendarEvent_s &web, KRCCalendarEvent &event);
// The first meeting number (9-12 digits after "/j/", else "/w/") of an http(s) link among the
// space-separated pieces of text; meetingNumber is empty when none. Always true.
bool ParseMeetingNumberFromCalendar(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &meetingNumber);

} // namespace KRC
