#include "WebService/KRCCalendarWebRecords.h"

namespace KRC {

bool parseKaloCalendarEvent(const TX_webservice::KaloCalendarEvent_s &web, KRCCalendarEvent &event) {
    event.eventID = web.eventId;
    event.eventChangeKey = web.etag;
    event.meetingName = web.topic;
    event.startTime = web.startTime;
    event.endTime = web.endTime;
    event.creatorName = web.organizerName;
    event.creatorEmail = web.organizerEmail;
    event.isPrivate = web.privateEvent;
    event.isAllDayEvent = web.allDay;
    event.checkInStatus = web.checkInStatus;
    event.checkOutStatus = web.checkOutStatus;
    event.location = web.location;
    event.accessRole = web.accessRole;
    event.absentTimesForRecurringMeeting = web.absentTimesForRecurringMeeting;
    event.effectiveRights = web.effectiveRights;
    event.hotDeskUserID = web.hotDeskUserId;
    event.scheduledBy = web.eventUserId;
    if (!web.accessRole.empty())
        event.recurringEventID = web.recurringEventId;
    else
        event.itemType = web.recurringEventId.empty() ? "Single" : "Occurrence";
    Pmx::CStringT<char> number;
    ParseMeetingNumberFromCalendar(web.description, number);
    event.meetingNumber = number;
    return true;
}

bool ParseMeetingNumberFromCalendar(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &meetingNumber) {
    meetingNumber.clear();
    const std::string &s = text.str();
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        const std::string piece = s.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        if (piece.find("http://") == std::string::npos && piece.find("https://") == std::string::npos) continue;
        size_t marker = piece.find("/j/");
        if (marker == std::string::npos) marker = piece.find("/w/");
        if (marker == std::string::npos) continue;
        const size_t digits = marker + 3;
        size_t stop = piece.find_first_not_of("0123456789", digits);
        if (stop == std::string::npos) stop = piece.size();
        const size_t count = stop - digits;
        if (count >= 9 && count <= 12) {
            meetingNumber = piece.substr(digits, count);
            return true;
        }
    }
    return true;
}

} // namespace KRC
