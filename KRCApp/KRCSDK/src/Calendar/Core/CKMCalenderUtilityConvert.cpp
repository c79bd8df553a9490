// The calendar utility: provider event records to the shared record (with the meeting
// information of their texts) and back, URL encoding through the web-service module, the JSON
// member readers of the provider parsers and the date-time texts.

#include <json/json.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "Util/KRCRecordDump.h"
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

namespace calendar_convert {

using Text = CKMCalenderUtility::Text;

// A missing name yields one shared empty text that is never destroyed, so that reference stays
// valid to the end of the process. A found value is a reference into the map and lives no longer
// than its entry.
const Text &ExtendedProperty(const std::map<Text, Text> &props, const char *name) {
    static const Text *empty = new Text();
    auto it = props.find(name);
    return it == props.end() ? *empty : it->second;
}

// Matches the plain key forms alone; "&amp;pwd=" or "?pwd%3D" does not count, so a link has to be
// normalized through m_replaceSymbols before it is tested here.
bool ConvertHasPasscodeQuery(const Text &url) {
    return url.Find("?pwd=") != Text::npos || url.Find("&pwd=") != Text::npos;
}

// Text that is not a number gives 0, which the meeting fields use for "no number".
int64_t ConvertToInt64(const Text &text) {
    int64_t value = 0;
    return Pmx::StringToInt64(text, value) ? value : 0;
}

// Step 8 of the Outlook order: event directory, body, Google-wrapped links, location, the
// meeting URL and the huddle link.
void OutlookMeetingSources(const TX_webservice::OutlookCalendarEvent_s &in, GOOGCalendarEvent_s &out) {
    // An event-directory link already on the record is kept. Otherwise the description is searched
    // first, and the location only if the description yielded none.
    if (out._strEventDirectMeetingJoinUrl.IsEmpty()) {
        CKMCalenderUtility::ParseEventDirectoryFromCalendar(out._description, out);
        if (out._strEventDirectMeetingJoinUrl.IsEmpty())
            CKMCalenderUtility::ParseEventDirectoryFromCalendar(out._location, out);
    }
    // Both passes over the description run one after the other on the same record, so the second
    // sees what the first has stored.
    CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(out._description, out);
    CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(out._description, out);
    // The location is logged by length: it often carries the join link with its passcode.
    PMX_LOG(2) << "CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent subject:" << in.subject << " location"
               << KRC::TextLengthNote(in.location) << " freeBusy:" << in.freeBusyStatus << " allDay:" << in.isAllDay
               << " organizer name" << KRC::TextLengthNote(in.organizerName) << " organizer email"
               << KRC::TextLengthNote(in.organizerEmail);
    // The location is a fallback: it is parsed only when the description left the record without
    // usable meeting content, so a link there does not replace one from the description.
    if (!CKMCalenderUtility::IsParseEventContentSuccess(out))
        CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(out._location, out);
    // Set again after all the sources have run, so that it follows the final join URL, or the
    // personal link when there is no join URL.
    out._meeting_url = !out._join_url.IsEmpty() ? out._join_url : out._personal_link;
    // The two flags are raised here but not lowered; a link without a passcode leaves them as the
    // parsers set them.
    if (ConvertHasPasscodeQuery(out._meeting_url)) {
        out._url_has_password = 1;
        out._password_from_url = 1;
    }
    // A huddle link is looked for only when neither number is known. The test reads the numbers
    // and not the URL, so a meeting known by its personal link alone gets the lookup too.
    if (out._unique_meeting_num == 0 && out._meetNo == 0)
        CKMCalenderUtility::ParseHuddleUrlFromLocation(out._location, out._huddle_url);
}

} // namespace calendar_convert

using namespace calendar_convert;

// Results are appended: what the caller already has in out stays in front, which lets several
// batches be gathered in one vector.
void CKMCalenderUtility::ConvertFromOutlookCalEventsToGooGCalEvents(
    const std::vector<TX_webservice::OutlookCalendarEvent_s> &in, std::vector<GOOGCalendarEvent_s> &out,
    const EventDataFilter &filter) {
    for (const auto &event : in) {
        // A new record for each event matters because the converter leaves some fields alone and
        // reads others back; values from the previous event would otherwise leak into the next.
        GOOGCalendarEvent_s converted;
        ConvertFromOutlookCalEventToGooGCalEvent(event, converted, filter);
        out.push_back(std::move(converted));
    }
}

// Copies the provider's fields first and derives the meeting information last. Fields without an
// Outlook counterpart keep what the caller's record holds, so out should be freshly constructed.
void CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(const TX_webservice::OutlookCalendarEvent_s &in,
                                                                  GOOGCalendarEvent_s &out,
                                                                  const EventDataFilter &filter) {
    out._event_id = in.id;
    out._ical_uid = in.iCalUId;
    out._change_key = in.changeKey;
    out._create_event_type = in.createEventType;
    out._summary = in.subject;
    out._description = in.body;
    out._location = in.location;
    out._start_time = in.start;
    out._end_time = in.end;
    // An all-day event brings its own timestamps, which are taken as they are; for a timed event
    // they are computed from the start and end texts.
    if (in.isAllDay) {
        out._start_timestamp = in.startTimestamp;
        out._end_timestamp = in.endTimestamp;
    } else {
        out._start_timestamp = StringToTimeT(in.start);
        out._end_timestamp = StringToTimeT(in.end);
    }
    out._time_zone = in.startTimeZone;
    // The Outlook record names one person, the organizer, who fills both the creator and the
    // organizer fields.
    out._creator_email = in.organizerEmail;
    out._organizer_email = in.organizerEmail;
    out._creator_name = in.organizerName;
    out._organizer_name = in.organizerName;
    // Either sensitivity makes the event private, in any letter case; other texts, the empty one
    // included, do not. The provider's own code is kept separately in _visibility.
    const bool isPrivate = in.sensitivity.CompareNoCase("Private") == 0 || in.sensitivity.CompareNoCase("Confidential") == 0;
    out._is_private = isPrivate ? 1 : 0;
    out._private_flag_copy = out._is_private;
    out._visibility = in.sensitivityCode;
    out._scheduled_from = GetMeetingScheduledFromValue(in.subject, in.body);
    out._effective_rights = in.effectiveRights;
    out._check_in_status = in.checkInStatus;
    out._absent_times_for_recurring_meeting = in.absentTimesForRecurringMeeting;
    out._instance_type = in.eventType;
    out._recurring_event_id = in.seriesMasterId;
    out._free_busy_status = in.freeBusyStatus;
    out._is_busy = in.isBusy;
    out._event_type = in.showAsCode;
    out._is_all_day = in.isAllDay;
    out._has_organizer_flag = in.hasIsOrganizer;
    out._is_organizer = in.isOrganizer;
    // Written only for a non-organizer. For the organizer the field keeps the record's initial
    // value, since nothing in the Outlook record is read for it.
    if (in.isOrganizer == 0) out._guests_can_invite_others = 0;
    out._guests_can_see_other_guests = in.attendeesVisible;
    out._attendees = in.attendees;
    out._resources = in.resources;
    out._updated = in.lastModified;
    // Has to be in place before the meeting sources run, because a known number there rules out
    // the huddle lookup.
    out._unique_meeting_num = in.uniqueMeetingNumber;
    out._ews_uid = in.uid;
    out._uid = in.graphUid;
    out._allow_new_time_proposals = in.allowNewTimeProposals;
    out._response_requested = in.responseRequested;
    out._recurrence = in.recurrence;
    out._original_start_time = in.originalStart;
    out._original_start_timestamp = StringToTimeT(in.originalStart);
    out._html_link = in.webLink;
    // Without the filter's consent the list stays as it was in out, which is empty for a new
    // record.
    if (filter.includeAttachments) out._attachments = in.attachments;
    out._self_response_status = in.responseStatus;
    out._outlook_response_text = in.auxResponseText;
    out._is_cancelled = in.isCancelled;
    out._event_user_id = in.eventUserId;
    out._extended_properties = in.extendedProperties;
    // Must stay the last step: it reads the description, location and meeting number from out, not
    // from the provider's record.
    OutlookMeetingSources(in, out);
}

// Appends like the Outlook batch, so out is not emptied first.
void CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents(
    const std::vector<TX_webservice::GoogleCalendarEvent_s> &in, std::vector<GOOGCalendarEvent_s> &out,
    const EventDataFilter &filter) {
    PMX_LOG(2) << "CKMCalenderUtility::ConvertFromTXGoogleEventsToGooGCalEvents count:" << in.size();
    for (const auto &event : in) {
        GOOGCalendarEvent_s converted;
        ConvertFromTXGoogleEventToGooGCalEvent(event, converted, filter);
        out.push_back(std::move(converted));
    }
}

// Same plan as the Outlook converter, with one more source of meeting information: Google's
// structured conference data, which is tried before the texts.
void CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(const TX_webservice::GoogleCalendarEvent_s &in,
                                                                GOOGCalendarEvent_s &out,
                                                                const EventDataFilter &filter) {
    out._event_id = in.id;
    out._ical_uid = in.iCalUID;
    out._create_event_type = in.createEventType;
    out._summary = in.summary;
    out._description = in.description;
    out._location = in.location;
    out._start_time = in.startTime;
    out._end_time = in.endTime;
    out._time_zone = in.timeZone;
    // As for Outlook, an all-day event keeps the provider's timestamps and a timed one has them
    // computed from its texts.
    if (in.isAllDay) {
        out._start_timestamp = in.startTimestamp;
        out._end_timestamp = in.endTimestamp;
    } else {
        out._start_timestamp = StringToTimeT(in.startTime);
        out._end_timestamp = StringToTimeT(in.endTime);
    }
    out._creator_email = in.creatorEmail;
    out._creator_name = in.creatorDisplayName;
    out._organizer_email = in.organizerEmail;
    out._organizer_name = in.organizerDisplayName;
    out._is_organizer = in.organizerSelf;
    out._is_private = in.isPrivate;
    out._private_flag_copy = in.isPrivate;
    out._scheduled_from = GetMeetingScheduledFromValue(in.summary, in.description);
    out._access_role = in.accessRole;
    out._check_in_status = in.checkInStatus;
    out._absent_times_for_recurring_meeting = in.absentTimesForRecurringMeeting;
    out._recurring_event_id = in.recurringEventId;
    out._is_all_day = in.isAllDay;
    out._updated = in.updated;
    out._created = in.created;
    out._status = in.status;
    out._color_id = in.colorId;
    out._html_link = in.htmlLink;
    out._unique_meeting_num = in.uniqueMeetingNumber;
    out._resources = in.resources;
    out._recurrence = in.recurrence;
    out._guests_can_invite_others = in.guestsCanInviteOthers;
    out._guests_can_modify = in.guestsCanModify;
    out._guests_can_see_other_guests = in.guestsCanSeeOtherGuests;
    out._visibility = in.visibility;
    out._original_start_time = in.originalStartTime;
    out._original_start_timestamp = StringToTimeT(in.originalStartTime);
    out._original_start_time_zone = in.originalStartTimeZone;
    out._reminders_use_default = in.remindersUseDefault;
    out._reminder_overrides = in.reminderOverrides;
    out._is_busy = in.isBusy;
    out._guest_local_change = in.guestLocalChange;
    if (filter.includeAttachments) out._attachments = in.attachments;
    out._instance_type = in.instanceType;
    out._event_type = in.eventType;
    out._attendees_omitted = in.attendeesOmitted;
    out._self_response_status = in.selfResponseStatus;
    out._working_location = in.workingLocation;
    out._ooo_auto_decline_mode = in.oooAutoDeclineMode;
    out._ooo_decline_message = in.oooDeclineMessage;
    out._ooo_status = in.oooStatus;
    out._focus_auto_decline_mode = in.focusAutoDeclineMode;
    out._focus_decline_message = in.focusDeclineMessage;
    out._focus_chat_status = in.focusChatStatus;
    out._event_user_id = in.eventUserId;
    out._extended_properties = in.extendedProperties;
    // The list is rebuilt one by one so that each attendee can be logged; clearing first keeps a
    // reused record from holding attendees twice.
    out._attendees.clear();
    for (const auto &attendee : in.attendees) {
        PMX_LOG(2) << "CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent attendee email"
                   << KRC::TextLengthNote(attendee.email) << " name" << KRC::TextLengthNote(attendee.displayName)
                   << " response" << KRC::TextLengthNote(attendee.responseStatus);
        out._attendees.push_back(attendee);
    }

    // Meeting sources in the Google order.
    out._meetNo = ConvertToInt64(in.conferenceNumber);
    // Together with the conference number this is the starting value; it stays on the record if
    // the conference data is refused and no link in the texts replaces it.
    out._password = in.conferencePassword;
    // Work copies, since the call below takes them by reference. The record takes their values
    // only on success, so a refused parse cannot leave half a result on the event.
    int64_t number = out._meetNo;
    Text passcode = out._password;
    if (ParseEventAsConferenceData(in.conferenceId, in.conferenceSolutionName, in.phoneEntryUri,
                                   in.conferencePassword, in.sipEntryUri, in.videoEntryUri, number, passcode)) {
        out._meetNo = number;
        out._password = passcode;
        // The video link becomes the meeting URL as it came, with no rewriting of encoded query
        // keys.
        out._meeting_url = in.videoEntryUri;
        out._from_conference_data = 1;
        if (ConvertHasPasscodeQuery(out._meeting_url)) out._url_has_password = 1;
        // A passcode delivered as its own conference field did not come from the link, so this
        // flag is lowered even if the link carries a passcode as well.
        if (!in.conferencePassword.IsEmpty()) out._password_from_url = 0;
    } else {
        // Without usable conference data the texts are read, the location again only if the
        // description gave nothing.
        ParseMeetingInfoFromDescOrLocation(out._description, out);
        if (!IsParseEventContentSuccess(out)) ParseMeetingInfoFromDescOrLocation(out._location, out);
        // If no link supplied a number, the provider's unique number is dropped too. The test
        // below then sees two zeros and goes on to look for a huddle link.
        if (out._meetNo == 0) out._unique_meeting_num = 0;
    }
    if (out._unique_meeting_num == 0 && out._meetNo == 0) ParseHuddleUrlFromLocation(out._location, out._huddle_url);
    // Comes after every reading of the location, because it edits that text in place.
    CutRoomsNameInLocation(out._location, out._resources);
}

void CKMCalenderUtility::ConvertFromGooGCalEventsToOutlookCalEvents(
    const std::vector<GOOGCalendarEvent_s> &in, std::vector<TX_webservice::OutlookCalendarEvent_s> &out) {
    // Unlike the two forward conversions, this one replaces the content of out.
    out.clear();
    for (const GOOGCalendarEvent_s &e : in) {
        // A narrower record than the forward conversion reads: the description, attachments,
        // recurrence and numeric timestamps are not carried back and stay at their defaults. A
        // round trip therefore does not restore the event in full.
        TX_webservice::OutlookCalendarEvent_s o;
        o.id = e._event_id;
        o.changeKey = e._change_key;
        o.subject = e._summary;
        o.location = e._location;
        o.start = e._start_time;
        o.end = e._end_time;
        o.startTimeZone = e._time_zone;
        o.organizerEmail = e._creator_email;
        o.organizerEmail = e._organizer_email;
        o.organizerName = e._creator_name;
        o.organizerName = e._organizer_name;
        o.checkInStatus = e._check_in_status;
        o.absentTimesForRecurringMeeting = e._absent_times_for_recurring_meeting;
        o.effectiveRights = e._effective_rights;
        o.eventType = e._instance_type;
        o.freeBusyStatus = e._free_busy_status;
        o.isAllDay = e._is_all_day;
        o.attendees = e._attendees;
        o.webLink = e._html_link;
        o.eventUserId = e._event_user_id;
        out.push_back(std::move(o));
    }
}

void CKMCalenderUtility::CutRoomsNameInLocation(Text &location, const std::vector<TX_webservice::Attendee_s> &rooms) {
    // Nothing can be cut from an empty location, so the rooms need not be visited.
    if (location.IsEmpty()) return;
    for (const auto &room : rooms) {
        // The name is tried with the separator before it, so that "HQ, Room A" becomes "HQ" and
        // not "HQ, ". A room that stands alone has no separator and is removed by its bare name.
        const Text withSeparator = ", " + room.displayName;
        if (location.Find(withSeparator) != Text::npos) location.Replace(withSeparator.c_str(), "");
        else location.Replace(room.displayName.c_str(), "");
    }
}

bool CKMCalenderUtility::URLEncode(const Text &text, Text &out) {
    // The module is absent until Init has been called; up to then encoding fails and out is not
    // touched.
    if (!s_pWebService) {
        PMX_LOG(3) << "CKMCalenderUtility::URLEncode no web service";
        return false;
    }
    // The result is collected in a local, so out keeps its value on failure and the caller may
    // pass the same object for text and out.
    Text encoded;
    // An empty result counts as failure even when the module reports success.
    if (!s_pWebService->URLEncode(text, encoded) || encoded.IsEmpty()) {
        PMX_LOG(3) << "CKMCalenderUtility::URLEncode failed" << KRC::TextLengthNote(text);
        return false;
    }
    out = encoded;
    return true;
}

// Follows the same contract as URLEncode: false without a module or with an empty result, and out
// written on success alone. The option goes to the module unchanged.
bool CKMCalenderUtility::URLDecode(const Text &text, Text &out, int option) {
    if (!s_pWebService) {
        PMX_LOG(3) << "CKMCalenderUtility::URLDecode no web service";
        return false;
    }
    Text decoded;
    if (!s_pWebService->URLDecode(text, decoded, option) || decoded.IsEmpty()) {
        PMX_LOG(3) << "CKMCalenderUtility::URLDecode failed" << KRC::TextLengthNote(text);
        return false;
    }
    out = decoded;
    return true;
}

int64_t CKMCalenderUtility::StringToTimeT(const Text &text) { return kalo_calendarapp::KaloCalendarTimeUtil::StringToTimeT(text); }

bool CKMCalenderUtility::Str2Time(const Text &text, int64_t &time, int local) {
    // Nineteen characters is the length of "2024-01-02T03:04:05"; shorter text is refused before
    // any scanning and time stays as it was.
    if (text.GetLength() < 19) return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offHour = 0, offMinute = 0;
    char sign = 0, separator = 0;
    // The zone is optional. For "+05:30" the scan yields sign '+', hour 5, separator ':' and
    // minute 30; for "Z" it yields the sign 'Z' and the offsets stay 0.
    int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d%c%2d", &year, &month, &day, &hour, &minute,
                           &second, &sign, &offHour, &separator, &offMinute);
    if (read == EOF) {
        PMX_LOG(3) << "Str2Time sscanf_s return Warning, strTime: " << text;
        return false;
    }
    // A digit in the separator's place means the offset was written without a colon. For "+0530"
    // the first scan took '3' as the separator and 0 as the minutes, so the text is scanned again
    // in the form that expects none.
    if (std::isdigit(static_cast<unsigned char>(separator))) {
        // Dropped so that the minutes can come only from the second scan.
        offMinute = 0;
        read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d%2d", &year, &month, &day, &hour, &minute,
                           &second, &sign, &offHour, &offMinute);
        if (read == EOF) {
            PMX_LOG(3) << "Str2Time sscanf_s return Warning, strTime: " << text;
            return false;
        }
    }
    int64_t t = Pmx::CTime(year, month, day, hour, minute, second, local ? 1 : 0).GetTime();
    // In seconds: "+05:30" gives 5 * 3600 + 30 * 60 = 19800.
    const int64_t offset = static_cast<int64_t>(offHour) * 3600 + static_cast<int64_t>(offMinute) * 60;
    // A zone ahead of UTC is taken off and one behind is added, so "+05:30" subtracts 19800 and
    // "-08:00" adds 28800. With another sign character, such as 'Z' or the '.' of fractional
    // seconds, the scanned offset is ignored.
    if (sign == '-') t += offset;
    else if (sign == '+') t -= offset;
    time = t;
    return true;
}

bool CKMCalenderUtility::TimeIso8601ToRfc3339(const Text &in, Text &out) {
    const std::string &s = in.str();
    // The compact form has 15 characters, or 16 with the zone mark. The length is the whole check,
    // so the caller must already know that the text is a compact date-time.
    if (s.size() != 15 && s.size() != 16) return false;
    // Position 8 holds the 'T' and is skipped: "20240102T030405Z" becomes "2024-01-02T03:04:05Z".
    std::string r = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + "T" + s.substr(9, 2) + ":" +
                    s.substr(11, 2) + ":" + s.substr(13, 2);
    if (s.size() == 16) r += "Z";
    out = r;
    return true;
}

bool CKMCalenderUtility::GetJsonObject(const Text &text, Json::Value &value) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Parsed into a local so that the caller's value changes only after both checks have passed.
    Json::Value parsed;
    std::string errors;
    const std::string &s = text.str();
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &parsed, &errors)) {
        PMX_LOG(4) << "GetJsonObject" << " parse response failed";
        return false;
    }
    // A valid document may also be an array or a bare value; those are refused because the
    // provider parsers read members by name.
    if (!parsed.isObject()) {
        PMX_LOG(4) << "GetJsonObject" << " not an object";
        return false;
    }
    value = std::move(parsed);
    return true;
}

// The order of the tests matters: JsonCpp allows a member lookup on an object but not on, say, an
// array or a string. A member that is null or of another kind is treated like a missing one.
bool CKMCalenderUtility::ParseOptionalStringChild(const Json::Value &value, const char *key, Text &out) {
    if (!value.isObject() || !value.isMember(key) || !value[key].isString()) return false;
    out = value[key].asString();
    return true;
}

bool CKMCalenderUtility::ParseOptionalBoolChild(const Json::Value &value, const char *key, int &out) {
    if (!value.isObject() || !value.isMember(key) || !value[key].isBool()) return false;
    // Stored as 1 or 0 in an int, so a caller can preset another number and recognize a missing
    // member by it. The number 1 and the string "true" are not accepted.
    out = value[key].asBool() ? 1 : 0;
    return true;
}

bool CKMCalenderUtility::ParseOptionalUIntChild(const Json::Value &value, const char *key, uint32_t &out) {
    // JsonCpp's isUInt checks the range as well as the kind, so -1 and 4294967296 are refused
    // instead of being wrapped.
    if (!value.isObject() || !value.isMember(key) || !value[key].isUInt()) return false;
    out = value[key].asUInt();
    return true;
}

bool CKMCalenderUtility::ParseRect(const Text &text, int &x, int &y, int &width, int &height) {
    if (text.IsEmpty()) return false;
    // Expects a form such as "(10,20,300,200)". A number the scan does not reach keeps the
    // caller's value, so the four should be preset.
    return std::sscanf(text.c_str(), "(%d,%d,%d,%d)", &x, &y, &width, &height) != EOF;
}

void CKMCalenderUtility::GetEventBodyWithoutKaloMeetingInviation(const Text &body, Text &out) {
    if (body.IsEmpty()) {
        out = body;
        PMX_LOG(2) << "CKMCalenderUtility::GetEventBodyWithoutKaloMeetingInviation empty body";
        return;
    }
    const std::string &s = body.str();
    const size_t sentence = s.find("is inviting you to a scheduled Kalo meeting.");
    // Without the invitation sentence out is not written; a caller that wants the plain body in
    // that case has to put it there beforehand.
    if (sentence == std::string::npos) return;
    const std::string before = s.substr(0, sentence);
    // The sentence starts with the host's name, so the cut goes back to the line break before it:
    // "Agenda\r\nSomeone is inviting you to a scheduled Kalo meeting." leaves "Agenda". An HTML
    // body is cut at the last "<br>" if no CR LF comes before the sentence.
    size_t cut = before.rfind("\r\n");
    if (cut == std::string::npos) cut = before.rfind("<br>");
    // With no line break before the sentence there is no place to cut, and the whole body is kept.
    std::string result = cut == std::string::npos ? s : s.substr(0, cut);
    Text t(result);
    // Aims at the four visible characters backslash, r, backslash, n that escaped text carries;
    // real CR LF pairs are left alone.
    t.Replace("\\r\\n", "\n");
    out = t;
}
