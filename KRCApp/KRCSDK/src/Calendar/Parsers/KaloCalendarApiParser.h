#pragma once
// Reads the answers of the maker's calendar service that have no Google counterpart: attendees
// and group members, groups, attachment upload and download, room resources, ICS export data,
// the validity of a change subscription, calendar and room searches and one calendar folder; beside
// it, the service's error body. The answers it shares with Google Calendar are read by the Google
// parser it derives from. Stateless: every operation is class-level, returns 1 for success and
// 0 for failure, and appends to the lists it is given.

#include <cstdint>
#include <vector>

#include <webservice/CalendarEventRecords.h>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Parsers/KaloNWSApiParser.h"
#include "Calendar/Parsers/GoogleApiParser.h"

namespace kalo_calendarapp {

class KaloCalendarApiParser : public GoogleApiParser {
public:
    static int ParseKaloCalendarAttendee(const Text &text, GoogleCalendarAttendee_ &attendee);
    static int ParseKaloCalendarAttendeeInJson(const Json::Value &value, GoogleCalendarAttendee_ &attendee);
    static int ParseKaloListGroups(const Text &text, std::vector<KaloGroupInfo_> &groups);
    static int ParseKaloListGroupMembers(const Text &text, std::vector<GoogleCalendarAttendee_> &members,
                                         Text &nextPageToken);
    static int ParseKaloUploadAttachmentsResponse(const Text &text, Text &fileId);
    static int ParseKaloDownloadAttachment(const Text &text, Text &content);
    static int ParseKaloRoomResources(const Text &text, std::vector<TX_webservice::KaloRoomResource_s> &resources,
                                      Text &nextPageToken);
    static int ParseKaloRoomResourceInJson(const Json::Value &value, TX_webservice::KaloRoomResource_s &resource);
    static int ParseKaloRoomResource(const Text &text, TX_webservice::KaloRoomResource_s &resource);
    static int ParseKaloExportIcsFileData(const Text &text, Text &data);
    static int ParseKaloSubscriptionTimeValidityInterval(const Text &text, int32_t &ttl);
    static int ParseSearchCalendars(const Text &text, std::vector<CalendarResource_> &calendars);
    static int ParseSearchRooms(const Text &text, std::vector<RoomResource_> &rooms);
    static int ParseRoomResource(const Json::Value &value, RoomResource_ &room);
    static int ParseCalendarFolder(const Text &text, CalendarFolder_ &folder);
};

// The service's error body {"error": {"code": <integer>, "message": <text>, "errors": [{"reason":
// <text>}, ...]}}: true, with code, message and the first reason in the record, when the body is
// one; false, the record unchanged, otherwise. The message is logged by its length only.
bool ParseKaloCalendarServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info);

} // namespace kalo_calendarapp
