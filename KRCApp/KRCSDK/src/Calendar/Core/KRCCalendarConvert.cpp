// The room calendar's conversions of provider events into core calendar events: the meeting
// number found in an event's links, how the event was scheduled, and the all-day events of other
// days removed from Exchange listings.

#include "Calendar/Core/KRCCalendar.h"

#include <algorithm>

#include "Calendar/Core/KRCalendarUtilityHelper.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// The organizer's name, or the part of the organizer's address before "@", in place of the
// creator's name.
void ConvertCreatorName(const Pmx::CStringT<char> &organizerName, const Pmx::CStringT<char> &organizerEmail,
                        Pmx::CStringT<char> &creatorName) {
    // The organizer's name wins whenever it is set. Both callers load creatorName with the
    // creator's own name first, so that name survives when the organizer has neither a name nor a
    // usable address.
    if (!organizerName.IsEmpty()) {
        creatorName = organizerName;
        return;
    }
    const size_t at = organizerEmail.Find("@");
    // An address without "@", or with "@" as its first character, changes nothing, so the name is
    // never replaced by an empty string here. With "@" at index 4, the first four characters
    // become the name.
    if (at != Pmx::CStringT<char>::npos && at > 0) creatorName = organizerEmail.str().substr(0, at);
}

} // namespace

// The title must match exactly, case included, and is tested first, so an instant meeting gives 2
// even when its description holds the phrase that gives 1. Everything else gives 0.
int KRCCalendar::GetMeetingScheduledFromValue(const Text &title, const Text &description) {
    if (title == "Instant Meeting") return 2;
    return description.Find("Powered by Kalo") != Text::npos ? 1 : 0;
}

// Returns 1 whether or not a number was found, so callers must look at number itself. It is
// cleared first, which means empty stands for "no number" and no earlier value can remain.
int KRCCalendar::ParseMeetingNumberFromCalendar(const Text &text, Text &number) {
    number.clear();
    // The split is on spaces only, so a link followed by a line break stays joined to the text
    // after it. The digit scan below copes with that by stopping at the first character that is
    // not a digit.
    for (const Text &piece : Pmx::SplitString(text, " ")) {
        if (piece.IsEmpty()) continue;
        if (piece.Find("http://") == Text::npos && piece.Find("https://") == Text::npos) continue;
        // "/j/" takes precedence over "/w/" within one piece, wherever each stands in it. Both
        // markers are three characters long, which is why the substring below starts at marker +
        // 3.
        size_t marker = piece.Find("/j/");
        if (marker == Text::npos) marker = piece.Find("/w/");
        if (marker == Text::npos) continue;
        const std::string rest = piece.str().substr(marker + 3);
        // For "/j/123456789?pwd=1" the rest is "123456789?pwd=1", end is 9 and digits is
        // "123456789". When nothing follows the digits, end is npos and the whole rest is taken.
        const size_t end = rest.find_first_not_of("0123456789");
        const std::string digits = end == std::string::npos ? rest : rest.substr(0, end);
        // Runs of 9 to 12 digits are accepted. A shorter or longer run does not end the search, so
        // a later link in the same text can still supply the number; the first accepted one wins.
        if (digits.size() >= 9 && digits.size() <= 12) {
            number = digits;
            break;
        }
    }
    return 1;
}

int KRCCalendar::ParseKaloCalendarEvent(const GOOGCalendarEvent_s &in, KRCCalendarEvent &out) const {
    // A declined event returns 0 before out is touched. The list sink relies on this value to
    // leave such events out of the room's list.
    if (in._self_response_status == "declined") return 0;
    out.creatorName = in._creator_name;
    // Must follow the assignment above, since ConvertCreatorName overwrites the creator's name
    // only when the organizer offers something better.
    ConvertCreatorName(in._organizer_name, in._organizer_email, out.creatorName);
    out.eventID = in._event_id;
    out.meetingName = in._summary;
    out.startTime = in._start_time;
    out.endTime = in._end_time;
    out.creatorEmail = in._creator_email;
    out.organizerEmail = in._organizer_email;
    out.isPrivate = in._is_private;
    out.isAllDayEvent = in._is_all_day;
    out.checkInStatus = in._check_in_status;
    out.accessRole = in._access_role;
    out.location = in._location;
    out.recurringEventID = in._recurring_event_id;
    out.absentTimesForRecurringMeeting = in._absent_times_for_recurring_meeting;
    out.scheduledBy = in._event_user_id;
    out.scheduledFrom = GetMeetingScheduledFromValue(in._summary, in._description);
    ParseMeetingNumberFromCalendar(in._description, out.meetingNumber);
    return 1;
}

// Unlike the Kalo conversion, this one has no declined check and returns 1 for every event, so
// callers ignore the result.
int KRCCalendar::ParseGoogleCalendarEvent(const TX_webservice::GoogleCalendarEvent_s &in, KRCCalendarEvent &out) const {
    out.creatorName = in.creatorDisplayName;
    ConvertCreatorName(in.organizerDisplayName, in.organizerEmail, out.creatorName);
    out.eventID = in.id;
    out.meetingName = in.summary;
    out.startTime = in.startTime;
    out.endTime = in.endTime;
    out.creatorEmail = in.creatorEmail;
    out.organizerEmail = in.organizerEmail;
    out.isPrivate = in.isPrivate;
    out.isAllDayEvent = in.isAllDay;
    out.checkInStatus = in.checkInStatus; // the extended properties of the room

    out.accessRole = in.accessRole;
    out.location = in.location;
    out.recurringEventID = in.recurringEventId;
    out.absentTimesForRecurringMeeting = in.absentTimesForRecurringMeeting;
    out.scheduledBy = in.eventUserId;
    out.scheduledFrom = GetMeetingScheduledFromValue(in.summary, in.description);
    ParseMeetingNumberFromCalendar(in.description, out.meetingNumber);
    return 1;
}

int KRCCalendar::ParseOutlookCalendarEvent(const TX_webservice::OutlookCalendarEvent_s &in, KRCCalendarEvent &out,
                                           int32_t lowerCaseSensitivity) const {
    out.eventID = in.id;
    out.eventChangeKey = in.changeKey;
    out.meetingName = in.subject;
    out.startTime = in.start;
    out.endTime = in.end;
    // The creator's name and address are both filled from the organizer here, so
    // ConvertCreatorName is not needed.
    out.creatorName = in.organizerName;
    out.creatorEmail = in.organizerEmail;
    out.isAllDayEvent = in.isAllDay;
    out.ewsUniqueID = in.uid;
    out.checkInStatus = in.checkInStatus;
    out.location = in.location;
    out.recurringEventID = in.seriesMasterId;
    out.absentTimesForRecurringMeeting = in.absentTimesForRecurringMeeting;
    out.scheduledBy = in.eventUserId;
    // The comparison is case-sensitive, so the caller must say which spelling its provider uses:
    // the EWS sink passes 0 for the capitalised words, the Graph sinks pass 1 for the lower-case
    // ones.
    const char *privateWord = lowerCaseSensitivity ? "private" : "Private";
    const char *confidentialWord = lowerCaseSensitivity ? "confidential" : "Confidential";
    out.isPrivate = (in.sensitivity == privateWord || in.sensitivity == confidentialWord) ? 1 : 0;
    out.scheduledFrom = GetMeetingScheduledFromValue(in.subject, in.body);
    // The provider's own flag is used when it was supplied. Otherwise the room counts as organizer
    // when the organizer's address equals the room's resource address, ignoring case.
    if (in.hasIsOrganizer == 1) out.ewsIsOrganizer = in.isOrganizer;
    else out.ewsIsOrganizer = in.organizerEmail.CompareNoCase(m_calendarInfo.resourceEmail.c_str()) == 0 ? 1 : 0;
    // The empty entry at index 0 lines the names up with the event type, so type 3 gives
    // "Occurrence". Types outside 1 to 4 leave itemType as it was.
    static const char *const itemTypes[] = {"", "Single", "RecurringMaster", "Occurrence", "Exception"};
    if (in.eventType >= 1 && in.eventType <= 4) out.itemType = itemTypes[in.eventType];
    // Rights are appended, not replaced, so out should be a freshly constructed event, as it is in
    // the sinks.
    for (const Text &right : in.effectiveRights) out.effectiveRights.push_back(right);
    ParseMeetingNumberFromCalendar(in.body, out.meetingNumber);
    return 1;
}

// If today's window cannot be obtained, the list stays as it is under either rule, although only
// rule 0 compares against that window.
void KRCCalendar::RemoveInvalidAllDayEvent(std::vector<KRCCalendarEvent> &events, int32_t rule) const {
    Text startText, endText, zone;
    if (!KRCalendarUtilityHelper::GetTodayTimeAndTimeZone(startText, endText, zone)) return;
    const Pmx::Time S = Pmx::Time::FromStringT(startText);
    const Pmx::Time E = Pmx::Time::FromStringT(endText);
    Pmx::Time::Exploded today;
    Pmx::Time::Now().Explode(true, &today);
    today.hour = today.minute = today.second = today.millisecond = 0;
    KRC_LOG(2) << "Today local date: " << today.year << "-" << today.month << "-" << today.day_of_month << " ";
    // The year, month and day are read in local time but turned back into a time as UTC. M is
    // therefore UTC midnight of the local date, which rule 1 uses as the start of an all-day event
    // dated today.
    const Pmx::Time M = Pmx::Time::FromExploded(false, today);
    const Pmx::Time nextM = M + Pmx::TimeDelta::FromMicroseconds(86400000000LL);
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&](const KRCCalendarEvent &e) {
                                    if (!e.isAllDayEvent || e.startTime.IsEmpty() || e.endTime.IsEmpty()) return false;
                                    const Pmx::Time start = e.GetStartClockTime();
                                    const Pmx::Time end = e.GetEndClockTime();
                                    // Rule 0 drops an event that ends exactly when today starts or
                                    // starts exactly when today ends, that is, the neighbouring
                                    // days that merely touch the window.
                                    if (rule == 0) return end == S || start == E;
                                    // Rule 1 keeps events that cover the whole of today.
                                    // Yesterday's event ends at M, before nextM, and goes;
                                    // tomorrow's starts at nextM, after M, and goes; one running
                                    // from yesterday to the day after tomorrow stays.
                                    return start > M || end < nextM;
                                }),
                 events.end());
}

} // namespace KRC
