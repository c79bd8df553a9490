/*
 * Turns the JSON answers of Microsoft Graph calendar requests into the program's own event,
 * calendar, sharing-rule, attachment, busy-time and profile records. Methods that take text parse
 * it through ReadAnswer and hand the tree to an InJson method, and listings and batch answers
 * repeat that step for each element. The event, calendar, rule and profile readers return 0 on
 * success and kUnusableAnswer otherwise, whereas ParseAttachmentsInJson and ParseAttachmentInJson
 * return 1 on success. Fields that are absent or of the wrong type mostly keep the value the
 * record came with. The state changed between calls is m_autoColors, which lets a calendar without
 * a colour of its own keep the one it was first given.
 */
#include "Calendar/Parsers/MicrosoftGraphApiParser.h"

#include <cstdio>
#include <map>
#include <memory>

#include <libical/ical.h>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Core/RecurrenceRuleHelper.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace graph_api_parser {

// Names are appended straight to this prefix in ParseCustomProperty, so the trailing space is part
// of the id: adding kmMeetingNum has to give the complete id text that the answer carries. The
// comparison ignores case, but spacing has to match exactly.
constexpr const char *kSet = "String {00020329-0000-0000-c000-000000000046} Name ";

// The single entry to the JSON parser for this code. It returns false on malformed text and leaves
// the parser's message in errors for the caller to log. Success says nothing about the shape: root
// may be an array, a number or null, so callers test isObject before they look up a member,
// because jsoncpp throws when a member is asked of an array or a scalar.
bool ReadAnswer(const CalText &text, Json::Value &root, std::string &errors) {
    Json::CharReaderBuilder builder;
    builder.settings_["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = text.str();
    return Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors);
}

CalText Lower(const std::string &s) {
    CalText out(s);
    out.MakeLower();
    return out;
}

// The type is tested first because asString throws on an array or object. A missing member of a
// const value reads as null, so this one test covers missing, null, wrong type and empty text.
bool NonEmptyString(const Json::Value &v) { return v.isString() && !v.asString().empty(); }

// Lets a log line show that a name or address was present, and how long it was, without printing
// it. A five-character name gives " length:5", and an empty text gives nothing at all.
CalText Length(const CalText &text) {
    return text.IsEmpty() ? CalText() : CalText(" length:" + std::to_string(text.GetLength()));
}

// A timed event's time in UTC form: the fraction dropped and "Z" appended.
CalText UtcForm(const CalText &time) {
    // Text that already ends in Z is returned untouched, fraction included, and empty text stays
    // empty, which also keeps the index of the last character valid. The clock time is never
    // shifted: "2024-05-01T09:00:00.0000000" becomes "2024-05-01T09:00:00Z". Without a dot, Find
    // gives npos and substr keeps the whole text.
    if (time.IsEmpty() || time[time.GetLength() - 1] == 'Z') return time;
    const size_t dot = time.Find('.');
    return CalText(time.str().substr(0, dot)) + "Z";
}

// Cuts at the T, so "2024-05-01T00:00:00.0000000" becomes "2024-05-01". Text without a T,
// including empty text, comes back as it is.
CalText DatePart(const CalText &time) {
    const size_t t = time.Find('T');
    return t == CalText::npos ? time : CalText(time.str().substr(0, t));
}

// A member as JSON text on one line, for a log line that shows what could not be used.
std::string JsonText(const Json::Value &v) {
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the jsoncpp writer put everything on one line.
    writer["indentation"] = "";
    return Json::writeString(writer, v);
}

// Some property values hold JSON whose quotes are still escaped, such as {\"meetingKey\":\"123\"}.
// Dropping the backslashes gives {"meetingKey":"123"}, which ReadAnswer can parse.
std::string WithoutBackslashes(const std::string &s) {
    std::string out;
    for (char c : s)
        if (c != '\\') out += c;
    return out;
}

} // namespace graph_api_parser

using TX_webservice::OutlookCalendarEvent_s;

// Gives code outside this namespace the same parse, with the same settings, that the readers here
// use.
bool MicrosoftGraphApiParser::ReadJson(const CalText &text, Json::Value &root, std::string &errors) {
    return graph_api_parser::ReadAnswer(text, root, errors);
}

namespace graph_api_parser {

// One page of a listing: "value" read element by element with readOne, "@odata.nextLink" into
// nextLink (cleared by an empty or non-text link, kept when the page has none); 0 when the page is
// empty or one element was read.
template <class Record, class ReadOne>
uint32_t ParsePage(const CalText &text, std::vector<Record> &out, CalText &nextLink, const char *logPrefix,
                   ReadOne readOne) {
    // Records are appended to out, which is never cleared here, so successive pages can be
    // gathered in one vector. The readOne callback follows the convention that 0 means the record
    // is filled and may be kept.
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << logPrefix << " Failed to parse JSON data for:" << errors;
        return MicrosoftGraphApiParser::kUnusableAnswer;
    }
    if (!root.isObject()) return MicrosoftGraphApiParser::kUnusableAnswer;
    // The link is taken before "value" is checked, so nextLink may already have changed when the
    // page is then refused.
    if (root.isMember("@odata.nextLink")) {
        const Json::Value &link = root["@odata.nextLink"];
        nextLink = NonEmptyString(link) ? CalText(link.asString()) : CalText();
    }
    if (!root.isMember("value")) return MicrosoftGraphApiParser::kUnusableAnswer;
    const Json::Value &value = root["value"];
    if (!value.isArray()) {
        PMX_LOG(4) << logPrefix << " Response don't have value property";
        return MicrosoftGraphApiParser::kUnusableAnswer;
    }
    size_t appended = 0;
    for (const Json::Value &item : value) {
        // Null elements are skipped without calling readOne, but they still make the array
        // non-empty for the result below.
        if (item.isNull()) continue;
        Record record;
        if (readOne(item, record) == 0) {
            out.push_back(std::move(record));
            ++appended;
        }
    }
    // A page with three elements of which one is unreadable yields two records and 0. A page whose
    // elements all fail yields kUnusableAnswer, which tells a broken listing from an empty one.
    return value.empty() || appended > 0 ? 0 : MicrosoftGraphApiParser::kUnusableAnswer;
}

} // namespace graph_api_parser

uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarEventInfos(const CalText &text,
                                                                 std::vector<OutlookCalendarEvent_s> &events,
                                                                 CalText &nextLink) const {
    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseOutCalendarEventInfoForListEvents] Start Parsing";
    // The lambda binds this so that each element goes through the same event reader as a single
    // event. An element without an id is refused there and left out of the page.
    return graph_api_parser::ParsePage(text, events, nextLink, "[CTXWebService::ParseOutCalendarEventInfoForListItems]",
                                       [this](const Json::Value &item, OutlookCalendarEvent_s &event) {
                                           return ParseOutlookCalendarEventInfoInJson(item, event);
                                       });
}

// Reads the answer for one event, where the event is the root object and not an element of
// "value". The shape is checked by ParseOutlookCalendarEventInfoInJson, so a root that is an array
// or a scalar is refused there.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarEventInfo(const CalText &text,
                                                                OutlookCalendarEvent_s &event) const {
    using namespace graph_api_parser;
    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseOutCalendarEventInfoForGetEvent] Start Parsing";
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseOutCalendarEventInfoForGetEvent] Failed to parse JSON data for:"
                   << errors;
        return kUnusableAnswer;
    }
    return ParseOutlookCalendarEventInfoInJson(root, event);
}

// Fills one event from its JSON object; it serves listings, single events, batch parts and search
// hits. Only a non-object or an empty id fails it, and other unusable members are passed over. The
// steps build on each other: times and zone are read first, then normalised according to isAllDay,
// and the recurrence rule is converted last from the normalised values.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarEventInfoInJson(const Json::Value &json,
                                                                      OutlookCalendarEvent_s &e) const {
    using namespace graph_api_parser;
    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseOutCalendarEventInfo] Start Parsing";
    if (!json.isObject()) return kUnusableAnswer;
    // Copies a member only when it is text, so an absent or null member leaves the field as the
    // caller set it. An empty text does overwrite the field.
    auto text = [&json](const char *key, CalText &out) {
        if (json[key].isString()) out = json[key].asString();
    };
    // The search reader sets e.id from the hit before calling here, so an event whose JSON has no
    // id still passes the test below. An id in the JSON replaces that preset one.
    text("id", e.id);
    if (e.id.IsEmpty()) {
        PMX_LOG(4) << "ParseOutlookCalendarEventInfoInJson"
                   << ":"
                   << " empty id, not a event";
        return kUnusableAnswer;
    }
    text("iCalUId", e.iCalUId);
    text("changeKey", e.changeKey);
    text("subject", e.subject);
    const Json::Value &body = json["body"];
    // Content is taken only when its contentType is present as text too. The type itself is not
    // stored, and line breaks are removed from the content.
    if (body.isObject() && body["contentType"].isString() && body["content"].isString()) {
        e.body = body["content"].asString();
        e.body.Remove('\r');
        e.body.Remove('\n');
    }
    const Json::Value &location = json["location"];
    if (location.isObject() && NonEmptyString(location["displayName"])) e.location = location["displayName"].asString();
    if (NonEmptyString(json["webLink"])) e.webLink = json["webLink"].asString();
    // The zone the event was created in has priority; the zone of the start time is the fallback,
    // applied below once start has been read.
    text("originalStartTimeZone", e.timeZone);
    const Json::Value &start = json["start"];
    if (start.isObject()) {
        if (NonEmptyString(start["dateTime"])) e.start = start["dateTime"].asString();
        if (NonEmptyString(start["timeZone"])) e.startTimeZone = start["timeZone"].asString();
        if (e.timeZone.IsEmpty()) e.timeZone = e.startTimeZone;
    }
    const Json::Value &end = json["end"];
    if (end.isObject()) {
        if (NonEmptyString(end["dateTime"])) e.end = end["dateTime"].asString();
        if (NonEmptyString(end["timeZone"])) e.endTimeZone = end["timeZone"].asString();
    }
    if (json["originalStart"].isString()) e.originalStart = json["originalStart"].asString();
    const Json::Value &organizer = json["organizer"];
    if (organizer.isObject() && organizer.isMember("emailAddress"))
        ParseOutlookEmailInJson(organizer["emailAddress"], e.organizerName, e.organizerEmail);
    if (json["sensitivity"].isString()) {
        e.sensitivity = json["sensitivity"].asString();
        // The text is kept as sent and also mapped to a code: personal and normal give 1, private
        // 2, confidential 3. Any other word leaves the code unchanged. ParseGetScheduleResponse
        // uses the same 1 and 2 for its isPrivate flag.
        if (e.sensitivity.Compare("personal") == 0 || e.sensitivity.Compare("normal") == 0)
            e.sensitivityCode = 1;
        else if (e.sensitivity.Compare("private") == 0)
            e.sensitivityCode = 2;
        else if (e.sensitivity.Compare("confidential") == 0)
            e.sensitivityCode = 3;
    }
    if (NonEmptyString(json["type"])) {
        // Two spellings are accepted for single events and for series masters. The codes do not
        // follow the order of the tests: a series master is 2, an occurrence 3 and an exception 4.
        // An unknown type leaves eventType as it was.
        const CalText type = json["type"].asString();
        if (type.Compare("singleInstance") == 0 || type.Compare("single") == 0)
            e.eventType = 1;
        else if (type.Compare("occurrence") == 0)
            e.eventType = 3;
        else if (type.Compare("exception") == 0)
            e.eventType = 4;
        else if (type.CompareNoCase("seriesMaster") == 0 || type.CompareNoCase("recurringmaster") == 0)
            e.eventType = 2;
    }
    if (json["isOrganizer"].isBool()) {
        e.isOrganizer = json["isOrganizer"].asBool() ? 1 : 0;
        // Records that the answer really carried the flag, so that an isOrganizer of 0 can be told
        // from a flag that was absent.
        e.hasIsOrganizer = 1;
    }
    if (json["allowNewTimeProposals"].isBool())
        e.allowNewTimeProposals = json["allowNewTimeProposals"].asBool() ? 1 : 0;
    if (json["responseRequested"].isBool()) e.responseRequested = json["responseRequested"].asBool() ? 1 : 0;
    // The result is ignored on purpose of the flow here: an event without an attendee array is
    // still a usable event, and its lists simply gain nothing.
    ParseEventAttendees(json["attendees"], e);
    if (json["hideAttendees"].isBool() && json["hideAttendees"].asBool()) e.attendeesVisible = 0;
    ParseCustomProperty(json["singleValueExtendedProperties"], e);
    // An event without showAs counts as busy. When showAs is present, Free and WorkingElsewhere
    // clear isBusy and Busy sets it, while OOF sets only showAsCode. A word such as tentative
    // changes neither field and survives only in freeBusyStatus.
    if (!json.isMember("showAs")) {
        e.isBusy = 1;
    } else {
        if (json["showAs"].isString()) e.freeBusyStatus = json["showAs"].asString();
        if (e.freeBusyStatus.CompareNoCase("Free") == 0 || e.freeBusyStatus.CompareNoCase("WorkingElsewhere") == 0)
            e.isBusy = 0;
        else if (e.freeBusyStatus.CompareNoCase("Busy") == 0)
            e.isBusy = 1;
        else if (e.freeBusyStatus.CompareNoCase("OOF") == 0)
            e.showAsCode = 2;
    }
    const Json::Value &response = json["responseStatus"];
    // The answer stays empty when responseStatus is missing or malformed and then falls through to
    // needsAction, as does any word not listed. The organizer counts as having accepted, so
    // responseStatus is always given one of four values.
    CalText answer;
    if (response.isObject() && response["response"].isString()) answer = response["response"].asString();
    if (answer.Compare("accepted") == 0 || answer.Compare("organizer") == 0)
        e.responseStatus = "accepted";
    else if (answer.Compare("declined") == 0)
        e.responseStatus = "declined";
    else if (answer.Compare("tentativelyAccepted") == 0)
        e.responseStatus = "tentative";
    else
        e.responseStatus = "needsAction";
    if (json["isAllDay"].isBool()) e.isAllDay = json["isAllDay"].asBool() ? 1 : 0;
    // This has to follow the reading of start, end and the zones, since it rewrites them in place.
    // An all-day event keeps bare dates, so no zone conversion can move it to another day, and it
    // takes the local zone; its start and end zones stay as they were sent.
    if (e.isAllDay) {
        e.start = DatePart(e.start);
        e.end = DatePart(e.end);
        e.timeZone = KaloCalendarTimeUtil::GetLocalTimeZone();
    } else {
        // UtcForm only marks the time as UTC and does not convert it, so the clock time in the
        // answer is taken to be UTC already. The zones are kept beside it, translated from Windows
        // names.
        e.start = UtcForm(e.start);
        e.end = UtcForm(e.end);
        e.timeZone = KaloCalendarTimeUtil::WindowsTimeZoneToKALO(e.timeZone);
        e.startTimeZone = KaloCalendarTimeUtil::WindowsTimeZoneToKALO(e.startTimeZone);
        e.endTimeZone = KaloCalendarTimeUtil::WindowsTimeZoneToKALO(e.endTimeZone);
    }
    // The iCalUId is stored twice, in iCalUId and in uid. The member that Graph itself calls uid
    // goes to graphUid instead.
    text("iCalUId", e.uid);
    text("uid", e.graphUid);
    text("seriesMasterId", e.seriesMasterId);
    if (json["lastModifiedDateTime"].isString()) {
        const std::string modified = json["lastModifiedDateTime"].asString();
        e.lastModified = modified.substr(0, modified.find('.')) + "Z";
    }
    // The recurrence object is written back to text because the converter takes text. It also
    // needs e.start and e.timeZone in their final form, so this has to stay below the isAllDay
    // branch. If the conversion fails, e.recurrence is left alone and the event is still accepted.
    if (!json["recurrence"].isNull()) {
        Json::StreamWriterBuilder writer;
        const CalText graphRule = Json::writeString(writer, json["recurrence"]);
        CalText rule;
        if (RecurrenceRuleHelper::GetInstance()->ConvertGraphRRuleToRFCRRule(graphRule, e.start, e.timeZone, rule))
            e.recurrence = rule;
    }
    if (!json["attachments"].isNull()) ParseAttachmentsInJson(json["attachments"], e.attachments);
    if (json["isCancelled"].isBool()) e.isCancelled = json["isCancelled"].asBool() ? 1 : 0;
    // Ids, subject and location are logged half masked, and the organizer's name and address only
    // by length. A field added to this line needs the same thought about what it would reveal.
    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseOutCalendarEventInfo] id: " << MaskFrontHalfForLog(e.id)
               << " changeKey: " << MaskFrontHalfForLog(e.changeKey) << " subject: " << MaskFrontHalfForLog(e.subject)
               << " location: " << MaskFrontHalfForLog(e.location)
               << " masterId: " << MaskFrontHalfForLog(e.seriesMasterId) << " start: " << e.start << " end: " << e.end
               << " meetingNum: " << e.uniqueMeetingNumber << " organizer name" << Length(e.organizerName)
               << " organizer email" << Length(e.organizerEmail) << " showAs: " << e.freeBusyStatus
               << " type: " << e.eventType << " allDay: " << e.isAllDay << " uid: " << MaskBackHalfForLog(e.uid)
               << " lastModified: " << e.lastModified << " recurrence: " << e.recurrence;
    return 0;
}

// Reads a name and address pair, used for organizers, attendees, calendar owners and sharing
// rules. The address is lower-cased so that later comparisons need not care about case, while the
// name keeps its spelling. Each output is written only when its member is text, so callers that
// need a definite result pass in empty strings.
uint32_t MicrosoftGraphApiParser::ParseOutlookEmailInJson(const Json::Value &json, CalText &name,
                                                          CalText &address) const {
    using namespace graph_api_parser;
    if (!json.isObject()) {
        PMX_LOG(4) << "ParseOutlookEmailInJson"
                   << " item is not object";
        return kUnusableAnswer;
    }
    if (json["name"].isString()) name = json["name"].asString();
    if (json["address"].isString()) address = Lower(json["address"].asString());
    return 0;
}

// Sorts the attendees into people and resources. Entries are appended to the two lists of the
// event, which are not cleared first, and a missing or non-array list is reported as unusable
// without touching them.
uint32_t MicrosoftGraphApiParser::ParseEventAttendees(const Json::Value &json, OutlookCalendarEvent_s &event) const {
    using namespace graph_api_parser;
    if (!json.isArray()) return kUnusableAnswer;
    for (const Json::Value &item : json) {
        // An entry needs both a status object and an emailAddress object. The tests also protect
        // the member lookups below, which would throw on a scalar.
        if (!item.isObject() || !item["status"].isObject() || !item["emailAddress"].isObject()) continue;
        TX_webservice::Attendee_s a;
        const Json::Value &status = item["status"]["response"];
        // A missing or unknown answer ends as needsAction. The organizer value, which the event's
        // own responseStatus maps to accepted, has no case here and also gives needsAction.
        const CalText response = status.isString() ? CalText(status.asString()) : CalText();
        if (response.Compare("accepted") == 0)
            a.responseStatus = "accepted";
        else if (response.Compare("declined") == 0)
            a.responseStatus = "declined";
        else if (response.Compare("tentativelyAccepted") == 0)
            a.responseStatus = "tentative";
        else
            a.responseStatus = "needsAction";
        // The proposed time is copied as sent, without UtcForm or zone translation. The one zone
        // kept is that of the start, and it is read only if the start has a dateTime member.
        const Json::Value &proposal = item["proposedNewTime"];
        if (proposal.isObject()) {
            const Json::Value &start = proposal["start"];
            if (start.isObject() && start.isMember("dateTime")) {
                if (NonEmptyString(start["dateTime"])) a.proposedStart = start["dateTime"].asString();
                if (NonEmptyString(start["timeZone"])) a.proposedTimeZone = start["timeZone"].asString();
            }
            const Json::Value &end = proposal["end"];
            if (end.isObject() && NonEmptyString(end["dateTime"])) a.proposedEnd = end["dateTime"].asString();
        }
        ParseOutlookEmailInJson(item["emailAddress"], a.displayName, a.email);
        if (item["type"].isString()) {
            // An attendee marked neither optional nor resource keeps the defaults of Attendee_s.
            // The resource flag set here decides which list the entry is moved into, so the type
            // has to be read before the push.
            const CalText type = item["type"].asString();
            if (type.CompareNoCase("optional") == 0) a.optional = 1;
            if (type.CompareNoCase("resource") == 0) a.resource = 1;
        }
        (a.resource ? event.resources : event.attendees).push_back(std::move(a));
    }
    return 0;
}

// Looks for a meeting number and a few further values in the extended properties of an event.
// Several properties can carry the number, and each readable one overwrites the previous, so the
// last one in array order decides.
uint32_t MicrosoftGraphApiParser::ParseCustomProperty(const Json::Value &json, OutlookCalendarEvent_s &e) const {
    using namespace graph_api_parser;
    // A property that cannot be used is passed over: nothing here fails the event.
    if (!json.isArray() || json.empty()) return 0;
    // Builds the full id from prefix and name and compares without regard to case, because the
    // hexadecimal letters of a GUID may come in either case.
    auto is = [](const CalText &id, const char *set, const char *name) {
        return id.CompareNoCase((std::string(set) + name).c_str()) == 0;
    };
    for (const Json::Value &item : json) {
        if (item.isNull()) continue;
        // An element that is not an object, or that lacks id or value, ends the walk, so
        // properties after it are not read. A null or non-text id or value skips just that one
        // element.
        if (!item.isObject() || !item.isMember("id") || !item.isMember("value")) break;
        if (item["id"].isNull() || item["value"].isNull() || !item["id"].isString() || !item["value"].isString())
            continue;
        const CalText id = item["id"].asString();
        const std::string value = item["value"].asString();
        int64_t number = 0;
        if (is(id, kSet, "mapi_kaloMeetingKey") || is(id, kSet, "kmMeetingNum") ||
            is(id, "String {9CDAEBF3-308E-44fa-8EED-F03CF3B60B98} Name ", "kmMeetingNum")) {
            // The number is stored only after a successful conversion, so unreadable text keeps a
            // number found in an earlier property.
            if (Pmx::StringToInt64(value, number)) {
                e.uniqueMeetingNumber = number;
                PMX_LOG(2)
                    << "[MicrosoftGraphApiParser::ParseCustomProperty] Windows plugin or MAPI event unique_meeting_num:"
                    << number;
            }
        } else if (is(id, kSet, "UCInband")) {
            // The value here is itself a JSON document, with its quotes escaped. The key has to be
            // text within it: {"meetingKey":"123"} gives 123, whereas an unquoted 123 is ignored.
            Json::Value inband;
            std::string errors;
            if (!ReadAnswer(WithoutBackslashes(value), inband, errors)) {
                PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseCustomProperty] Failed to parse mac plugin data for:"
                           << errors;
            } else if (inband.isObject() && inband["meetingKey"].isString() &&
                       Pmx::StringToInt64(inband["meetingKey"].asString(), number)) {
                e.uniqueMeetingNumber = number;
                PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseCustomProperty] Mac plugin event unique_meeting_num:"
                           << number;
            }
        } else if (is(id, kSet, "cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5") ||
                   is(id, kSet, "cecp-67ca6c74-33fb-43a4-a3e4-981078f0eff3")) {
            CalText addIn = value;
            // For these two ids the number has to be extracted from the add-in's own text, which
            // CKMCalenderUtility does. A failure is logged and the walk goes on.
            if (CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn(addIn, number)) {
                e.uniqueMeetingNumber = number;
                PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseCustomProperty] 365 addin event unique_meeting_num:"
                           << number;
            } else {
                PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseCustomProperty] Failed to parse 365 addin event in "
                              "[CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn]";
            }
        } else if (is(id, kSet, "kmMeetingInfoEx")) {
            Json::Value info;
            std::string errors;
            // The value is again escaped JSON, this time with the data one level down in "shared".
            // The event type and the meeting number are read independently, so either may be
            // missing without losing the other.
            if (ReadAnswer(WithoutBackslashes(value), info, errors) && info.isObject() && info["shared"].isObject()) {
                const Json::Value &shared = info["shared"];
                if (shared["kmCreateEventType"].isString()) {
                    e.createEventType = shared["kmCreateEventType"].asString();
                    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseCustomProperty] event type:" << e.createEventType;
                }
                if (shared["kmMeetingNum"].isString() &&
                    Pmx::StringToInt64(shared["kmMeetingNum"].asString(), number)) {
                    e.uniqueMeetingNumber = number;
                    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseCustomProperty] unique_meeting_num" << number;
                }
            }
        } else if (is(id, kSet, "KALO_ResourceAddressMapping")) {
            e.extendedProperties.emplace("KALO_ResourceAddressMapping", value);
        } else if (is(id, kSet, "EVENT-USER-ID")) {
            e.extendedProperties.emplace("EVENT-USER-ID", value);
        }
    }
    return 0;
}

// Returns 1 once an array has been walked, even if no element could be used, and 0 when there is
// no array. This is the reverse of the readers that return 0 on success; the event reader ignores
// the result.
uint32_t MicrosoftGraphApiParser::ParseAttachmentsInJson(const Json::Value &json,
                                                         std::vector<TX_webservice::EventAttachment_s> &out) const {
    using namespace graph_api_parser;
    PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseUploadAttachmentsInJson] start";
    if (!json.isArray()) {
        PMX_LOG(2) << "[MicrosoftGraphApiParser::ParseUploadAttachmentsInJson] attachments don't exit";
        return 0;
    }
    for (const Json::Value &item : json) {
        if (item.isNull()) continue;
        TX_webservice::EventAttachment_s attachment;
        // Here 1 means a filled attachment, so a nonzero result is what lets it into the list.
        // Attachments without an id or name are dropped one by one.
        if (ParseAttachmentInJson(item, attachment)) out.push_back(std::move(attachment));
    }
    return 1;
}

// Fills one attachment and returns 1, or 0 when the id or the name is missing or empty. The id is
// stored before the name is checked, so after a 0 the output may be partly filled and should not
// be used. The content type is optional. Both callers depend on this reversed result.
uint32_t MicrosoftGraphApiParser::ParseAttachmentInJson(const Json::Value &json,
                                                        TX_webservice::EventAttachment_s &out) const {
    using namespace graph_api_parser;
    if (!json.isObject() || !json.isMember("id")) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseUploadAttachmentInJson] The object is null";
        return 0;
    }
    if (!NonEmptyString(json["id"])) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseUploadAttachmentInJson] There isn't fileId";
        return 0;
    }
    out.fileId = json["id"].asString();
    if (!json.isMember("name")) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseUploadAttachmentInJson] There isn't fileName";
        return 0;
    }
    if (!NonEmptyString(json["name"])) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseUploadAttachmentInJson] The fileName is incorrect";
        return 0;
    }
    out.title = json["name"].asString();
    if (NonEmptyString(json["contentType"])) out.mimeType = json["contentType"].asString();
    out.attachmentKind = 2; // a file attachment
    return 1;
}

// Unlike the event listing this method is not const, because choosing colours for calendars marked
// auto adds entries to m_autoColors. The order of the calendars in the answer therefore influences
// which palette colour each one gets.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarInfos(const CalText &text,
                                                            std::vector<CalendarListResource_> &calendars,
                                                            CalText &nextLink) {
    return graph_api_parser::ParsePage(text, calendars, nextLink, "[CTXWebService::ParseOutlookCalendarInfos]",
                                       [this](const Json::Value &item, CalendarListResource_ &calendar) {
                                           return ParseOutlookCalendarInfoInJson(item, calendar);
                                       });
}

// Reads one calendar into the list record, including its colours. The overload that takes a
// CalendarResource_ reads just id and name and leaves the colour state alone.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarInfo(const CalText &text, CalendarListResource_ &calendar) {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "ParseOutlookCalendarInfo"
                   << ":"
                   << " Failed to parse JSON for: "
                   << "*****"
                   << ". Error: " << errors;
        return kUnusableAnswer;
    }
    return ParseOutlookCalendarInfoInJson(root, calendar);
}

namespace graph_api_parser {

// Used for a default calendar marked auto and for any colour name that NamedColors does not know.
// The constructor's table maps it to id 14.
constexpr const char *kDefaultCalendarColor = "#0078d4";

const std::map<std::string, std::string> &NamedColors() {
    // The table is built once, on first use, and never deleted, so it stays valid even for code
    // that runs while static objects are being destroyed. Its keys are compared with exact case.
    // Every value also occurs in m_colorIds, so a named colour always ends up with a colour id.
    static const auto *table = new std::map<std::string, std::string>{
        {"lightRed", "#a4262c"},   {"lightOrange", "#f7630c"}, {"lightYellow", "#fde300"},
        {"lightBrown", "#8e562e"}, {"lightGreen", "#00cc6a"},  {"lightTeal", "#038387"},
        {"lightBlue", "#0078d4"},  {"lightPink", "#bf0077"},   {"lightGray", "#69797e"}};
    return *table;
}

} // namespace graph_api_parser

// The palette holds 14 colours to hand out in turn, and the id table holds those same 14 plus the
// default blue. A colour added to the palette needs an entry in the id table too, otherwise
// calendars that receive it end up with an empty colorId.
MicrosoftGraphApiParser::MicrosoftGraphApiParser()
    : m_autoPalette{"#00cc6a", "#f7630c", "#69797e", "#fde300", "#038387", "#bf0077", "#8e562e",
                    "#d13438", "#a4262c", "#107c10", "#0099bc", "#0027b4", "#5c2e91", "#b146c2"},
      m_colorIds{{"#bf0077", "1"},  {"#a4262c", "2"},  {"#8e562e", "4"},  {"#d13438", "5"},  {"#f7630c", "7"},
                 {"#fde300", "9"},  {"#038387", "10"}, {"#107c10", "11"}, {"#00cc6a", "12"}, {"#0027b4", "13"},
                 {"#0078d4", "14"}, {"#0099bc", "15"}, {"#b146c2", "16"}, {"#5c2e91", "18"}, {"#69797e", "19"}} {}

// Fills one calendar list record. The id and the primary flag have to be set before the colour
// steps, which use them to remember the calendar and to pick the default colour.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarInfoInJson(const Json::Value &json, CalendarListResource_ &c) {
    using namespace graph_api_parser;
    if (!json.isObject() || !NonEmptyString(json["id"])) return kUnusableAnswer;
    c.id = json["id"].asString();
    if (NonEmptyString(json["name"])) c.summary = json["name"].asString();
    if (json["isDefaultCalendar"].isBool()) c.primary = json["isDefaultCalendar"].asBool() ? 1 : 0;
    if (NonEmptyString(json["color"])) c.colorId = json["color"].asString();
    if (NonEmptyString(json["hexColor"])) c.backgroundColor = json["hexColor"].asString();
    // Both flags must be present as booleans, otherwise accessRole is left alone. Edit and share
    // together give owner, edit alone gives writer, and without edit the role is reader even if
    // sharing is allowed.
    if (json["canEdit"].isBool() && json["canShare"].isBool()) {
        const bool edit = json["canEdit"].asBool();
        c.accessRole = edit && json["canShare"].asBool() ? "owner" : edit ? "writer" : "reader";
    }
    if (c.primary) c.selected = 1;
    if (json["canViewPrivateItems"].isBool()) c.canViewPrivateItems = json["canViewPrivateItems"].asBool() ? 1 : 0;
    if (json.isMember("owner")) {
        // Fresh strings are used so that a malformed owner clears both owner fields and leaves no
        // old values behind.
        CalText name, address;
        ParseOutlookEmailInJson(json["owner"], name, address);
        c.ownerName = name;
        c.ownerEmail = address; // lower-cased by the reader
    }
    // The order matters: the first call settles backgroundColor from the service's colour name,
    // and the second replaces colorId with the id belonging to that colour. For example lightGreen
    // becomes "#00cc6a" and then id 12. Swapped, the name would be overwritten before it was used.
    ColorIdToBkColor(c);
    BkColorToKaloColorId(c);
    return 0;
}

void MicrosoftGraphApiParser::ColorIdToBkColor(CalendarListResource_ &c) {
    using namespace graph_api_parser;
    // A hexColor sent by the service wins over the colour name. colorId still holds the name at
    // this point and is replaced by BkColorToKaloColorId.
    if (!c.backgroundColor.IsEmpty()) return;
    if (c.colorId.CompareNoCase("Auto") == 0) {
        AutoColorToBkColor(c);
        return;
    }
    auto it = NamedColors().find(c.colorId.str());
    // A missing or unknown name gives the default colour, so backgroundColor is never empty after
    // this method.
    c.backgroundColor = it == NamedColors().end() ? kDefaultCalendarColor : it->second.c_str();
    c.colorId.clear();
}

// Gives a calendar without a colour of its own a stable one. The choice is remembered under the
// calendar id, so parsing the same listing again with this parser yields the same colours, and a
// remembered colour is used even if the primary flag has changed since.
void MicrosoftGraphApiParser::AutoColorToBkColor(CalendarListResource_ &c) {
    using namespace graph_api_parser;
    auto known = m_autoColors.find(c.id);
    if (known != m_autoColors.end()) {
        c.colorId.clear();
        c.backgroundColor = known->second;
        return;
    }
    if (c.colorId.CompareNoCase("Auto") != 0) return;
    c.colorId.clear();
    // The number of calendars remembered so far picks the next palette entry, wrapping after 14.
    // The default calendar takes the fixed blue but still counts: if it comes first, the next
    // calendar gets entry 1, "#f7630c", and entry 0 is used again only at size 14. The colour has
    // to be chosen before the emplace, which changes the size.
    c.backgroundColor = c.primary ? kDefaultCalendarColor : m_autoPalette[m_autoColors.size() % m_autoPalette.size()];
    m_autoColors.emplace(c.id, c.backgroundColor);
}

// Replaces colorId in every case. Colours chosen by this parser all have an id, so an empty
// colorId can arise only from a hexColor that the table does not list.
void MicrosoftGraphApiParser::BkColorToKaloColorId(CalendarListResource_ &c) const {
    using namespace graph_api_parser;
    auto it = m_colorIds.find(c.backgroundColor);
    c.colorId = it == m_colorIds.end() ? CalText() : it->second;
}

// Reads a single calendar into the smaller record, which has no colours to settle, so the method
// can be const.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarInfo(const CalText &text, CalendarResource_ &calendar) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "ParseOutlookCalendarInfo"
                   << ":"
                   << " Failed to parse JSON for: "
                   << "*****"
                   << ". Error: " << errors;
        return kUnusableAnswer;
    }
    return ParseOutlookCalendarInfoInJson(root, calendar);
}

uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarInfoInJson(const Json::Value &json,
                                                                 CalendarResource_ &calendar) const {
    using namespace graph_api_parser;
    if (!json.isObject()) {
        PMX_LOG(4) << "ParseOutlookCalendarInfoInJson"
                   << ":"
                   << " Invalid Json: "
                   << "*****";
        return kUnusableAnswer;
    }
    if (!NonEmptyString(json["id"])) {
        PMX_LOG(4) << "ParseOutlookCalendarInfoInJson"
                   << ":"
                   << " Invalid calendar id: " << JsonText(json["id"]);
        return kUnusableAnswer;
    }
    calendar.id = json["id"].asString();
    // A calendar without a usable name is still accepted, with a warning that shows what was sent.
    // Only a missing id refuses it.
    if (NonEmptyString(json["name"]))
        calendar.summary = json["name"].asString();
    else
        PMX_LOG(3) << "ParseOutlookCalendarInfoInJson"
                   << ":"
                   << " Invalid calendar name: " << JsonText(json["name"]);
    return 0;
}

namespace graph_api_parser {

// The position in the table is the number stored in the rule: freeBusyRead is 1, write is 4.
// Inserting or reordering names would therefore change the numbers already in use, and the loop
// bound has to match the table. An unknown role gives 0, the same as none.
int32_t RoleNumber(const std::string &role) {
    using namespace graph_api_parser;
    static const char *const kRoles[] = {"none",
                                         "freeBusyRead",
                                         "limitedRead",
                                         "read",
                                         "write",
                                         "delegateWithoutPrivateEventAccess",
                                         "delegateWithPrivateEventAccess"};
    for (int32_t i = 0; i < 7; ++i)
        if (CalText(role).CompareNoCase(kRoles[i]) == 0) return i;
    return 0;
}

// Seconds since 1970 of a local date and time ("YYYY-MM-DDTHH:MM:SS", a fraction ignored) in an
// IANA zone; false for a text or zone that cannot be read.
bool LocalTimeToSeconds(const CalText &dateTime, const CalText &zone, int64_t &seconds) {
    // sscanf reports how many fields it filled: 6 when the text ends after the seconds, 7 when
    // another character follows. That character tells a fraction or a Z from something unexpected.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int read =
        std::sscanf(dateTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    // Text shorter than full seconds is refused, and so is a numeric offset such as +02:00, which
    // would otherwise be dropped silently. "2024-05-01T09:00:00.0000000" passes with a dot as
    // tail.
    if (read < 6 || (read == 7 && tail != '.' && tail != 'Z')) return false;
    // A trailing Z overrides the zone argument, and an empty zone means UTC. Otherwise libical
    // looks the zone up by its IANA name and returns null for one it does not know, so Windows
    // names have to be translated before the call.
    icaltimezone *tz = zone.IsEmpty() || zone.CompareNoCase("UTC") == 0 || tail == 'Z'
                           ? icaltimezone_get_utc_timezone()
                           : icaltimezone_get_builtin_timezone(zone.c_str());
    if (!tz) return false;
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    if (!icaltime_is_valid_time(t)) return false;
    // For example, "1970-01-01T01:00:00" in UTC gives 3600. In another zone libical applies the
    // offset valid on that date, daylight saving included.
    seconds = static_cast<int64_t>(icaltime_as_timet_with_zone(t, tz));
    return true;
}
} // namespace graph_api_parser

// Reads a page of sharing rules, appending to rules. Unlike ParsePage it returns 0 even when none
// of the elements could be read; each failure is just logged, and a null element counts as one.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarACLRules(const CalText &text,
                                                               std::vector<CalendarACLRule_> &rules,
                                                               CalText &nextLink) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors) || !root.isObject()) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRules"
                   << " Failed to parse JSON input for:" << errors;
        return kUnusableAnswer;
    }
    if (root.isMember("@odata.nextLink")) {
        const Json::Value &link = root["@odata.nextLink"];
        nextLink = NonEmptyString(link) ? CalText(link.asString()) : CalText();
    }
    if (!root["value"].isArray()) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRules"
                   << " Response don't have correct value property";
        return kUnusableAnswer;
    }
    for (const Json::Value &item : root["value"]) {
        CalendarACLRule_ rule;
        if (ParseOutlookCalendarACLRuleInJson(item, rule) == 0)
            rules.push_back(std::move(rule));
        else
            PMX_LOG(4) << "ParseOutlookCalendarACLRules"
                       << ":"
                       << " Failed to parse ACL rule: "
                       << "*****";
    }
    return 0;
}

uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarACLRule(const CalText &text, CalendarACLRule_ &rule) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRule"
                   << " Failed to parse JSON input for:" << errors;
        return kUnusableAnswer;
    }
    return ParseOutlookCalendarACLRuleInJson(root, rule);
}

// Reads one sharing rule. Every required member is checked before the first write, so a refused
// rule is left as it came in. The id has to be text but may be empty.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarACLRuleInJson(const Json::Value &json,
                                                                    CalendarACLRule_ &rule) const {
    using namespace graph_api_parser;
    if (!json.isObject()) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRuleInJson"
                   << " item is not object";
        return kUnusableAnswer;
    }
    if (!json["id"].isString()) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRuleInJson"
                   << " item don't have id";
        return kUnusableAnswer;
    }
    if (!json["role"].isString()) return kUnusableAnswer;
    if (!json["allowedRoles"].isArray()) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRuleInJson"
                   << " item don't have allowedRoles";
        return kUnusableAnswer;
    }
    if (!json.isMember("emailAddress")) {
        PMX_LOG(4) << "ParseOutlookCalendarACLRuleInJson"
                   << " item don't have emailAddress";
        return kUnusableAnswer;
    }
    rule.id = json["id"].asString();
    rule.role = RoleNumber(json["role"].asString());
    // Elements that are not text are left out, while an unknown role name is kept as 0, so the
    // list can be shorter than the one in the answer.
    for (const Json::Value &allowed : json["allowedRoles"])
        if (allowed.isString()) rule.allowedRoles.push_back(RoleNumber(allowed.asString()));
    CalText name, address;
    ParseOutlookEmailInJson(json["emailAddress"], name, address);
    // The rule for the whole organisation is recognised by its display name alone, since it is the
    // scope that gets no address: type 3, with scopeValue untouched. Any other entry is type 1
    // with the lower-cased address, which is empty if emailAddress was malformed.
    if (name.CompareNoCase("My organization") == 0) {
        rule.scopeType = 3;
    } else {
        rule.scopeType = 1;
        rule.scopeValue = address;
    }
    if (json["isRemovable"].isBool()) rule.isRemovable = json["isRemovable"].asBool() ? 1 : 0;
    return 0;
}

uint32_t MicrosoftGraphApiParser::ParseUploadAttachmentResponse(const CalText &text,
                                                                TX_webservice::EventAttachment_s &attachment) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseUploadAttachmentResponse] Failed to parse JSON data for:"
                   << errors;
        return kUnusableAnswer;
    }
    // The result is inverted here, from 0 for failure to kUnusableAnswer. This check has to
    // precede the lookup below, because it also proves that root is an object, and jsoncpp throws
    // on a member of anything but an object or null.
    if (!ParseAttachmentInJson(root, attachment)) return kUnusableAnswer;
    if (root["lastModifiedDateTime"].isString())
        attachment.lastModified = KaloCalendarTimeUtil::StringToTimeT(root["lastModifiedDateTime"].asString());
    return 0;
}

uint32_t MicrosoftGraphApiParser::ParseDownloadAttachmentInJson(const Json::Value &json,
                                                                Attachment_ &attachment) const {
    using namespace graph_api_parser;
    if (!json.isObject()) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseDwonloadAttachmentInJson] The object is null";
        return kUnusableAnswer;
    }
    if (!json.isMember("contentBytes")) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseDwonloadAttachmentInJson] There isn't contentBytes";
        return kUnusableAnswer;
    }
    // Empty content is refused like missing content. The bytes are stored as the text that was
    // sent, without decoding, and the name is optional.
    if (!NonEmptyString(json["contentBytes"])) return kUnusableAnswer;
    attachment.contentBytes = json["contentBytes"].asString();
    if (NonEmptyString(json["name"])) attachment.name = json["name"].asString();
    return 0;
}

uint32_t MicrosoftGraphApiParser::ParseDownAttachmentResponse(const CalText &text, Attachment_ &attachment) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseDownloadAttachmentResponse] Failed to parse JSON input for:"
                   << errors;
        return kUnusableAnswer;
    }
    return ParseDownloadAttachmentInJson(root, attachment);
}

// Checks the envelope of a schedule answer and passes the array inside it to
// ParseOutlookCalendarBusyPeriods, which relies on having got an array.
uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarBusyStatus(const CalText &text,
                                                                 GoogleCalendarGetFreeBusyResponse_ &response) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors) || !root.isObject()) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseOutlookCalendarBusyStatus] Failed to parse JSON input for:"
                   << errors;
        return kUnusableAnswer;
    }
    if (!root["value"].isArray()) {
        PMX_LOG(4)
            << "[MicrosoftGraphApiParser::ParseOutlookCalendarBusyStatus]: Response don't have correct value property";
        return kUnusableAnswer;
    }
    return ParseOutlookCalendarBusyPeriods(root["value"], response);
}

uint32_t MicrosoftGraphApiParser::ParseOutlookCalendarBusyPeriods(const Json::Value &json,
                                                                  GoogleCalendarGetFreeBusyResponse_ &response) const {
    using namespace graph_api_parser;
    if (json.isNull()) {
        PMX_LOG(4) << "[MicrosoftGraphApiParser::ParseOutlookCalendarBusyPeriods] The Value is null";
        return kUnusableAnswer;
    }
    for (const Json::Value &schedule : json) {
        // A schedule without an id or without items adds nothing to the response, so the caller
        // cannot tell it from a calendar that has no busy time.
        if (!schedule.isObject() || !NonEmptyString(schedule["scheduleId"]) || !schedule["scheduleItems"].isArray() ||
            schedule["scheduleItems"].empty())
            continue;
        GoogleCalendarBusyCalendar_ calendar;
        calendar.calendarId = schedule["scheduleId"].asString();
        for (const Json::Value &item : schedule["scheduleItems"]) {
            // Just the exact word busy counts. Items marked free, tentative or oof are left out of
            // the busy periods.
            if (!item.isObject() || !item["status"].isString() || item["status"].asString() != "busy") continue;
            const Json::Value &start = item["start"], &end = item["end"];
            if (!start.isObject() || !end.isObject() || !NonEmptyString(start["dateTime"]) ||
                !NonEmptyString(end["dateTime"]) || !NonEmptyString(start["timeZone"]))
                continue;
            // The zone of the start is used for the end as well; the end's own zone is not
            // consulted. It is translated first because LocalTimeToSeconds expects an IANA name.
            const CalText zone = KaloCalendarTimeUtil::WindowsTimeZoneToKALO(start["timeZone"].asString());
            GoogleCalendarBusyPeriod_ period;
            // Both times have to convert, otherwise the period is dropped with a warning and the
            // remaining items are still read. The zone is logged because an untranslated name is a
            // likely cause.
            if (!LocalTimeToSeconds(start["dateTime"].asString(), zone, period.start) ||
                !LocalTimeToSeconds(end["dateTime"].asString(), zone, period.end)) {
                PMX_LOG(3) << "[MicrosoftGraphApiParser::ParseOutlookCalendarBusyPeriods] unreadable time or zone: "
                           << zone;
                continue;
            }
            calendar.busy.push_back(period);
        }
        // A calendar whose items were all skipped is left out altogether.
        if (!calendar.busy.empty()) response.calendars.push_back(std::move(calendar));
    }
    return 0;
}

// Fills the profile with whatever text members exist, then decides by the address. Without one the
// result is kUnusableAnswer, although serviceType and the names may already have been written. An
// address that was in the profile before the call survives a null "mail" and counts.
uint32_t MicrosoftGraphApiParser::ParseUserProfile(const CalText &text, KMCalendarUserProfileNameInfo &profile) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors) || !root.isObject()) {
        PMX_LOG(4) << "ParseUserProfile"
                   << ":"
                   << " get json object failed, response: "
                   << "*****";
        return kUnusableAnswer;
    }
    profile.serviceType = 3;
    auto text2 = [&root](const char *key, CalText &out) {
        if (root[key].isString()) out = root[key].asString();
    };
    text2("mail", profile.email);
    text2("givenName", profile.firstName);
    text2("surname", profile.lastName);
    text2("displayName", profile.displayName);
    PMX_LOG(2) << "ParseUserProfile"
               << ":"
               << " email: "
               << "*****"
               << ", firstName: "
               << "*****"
               << ", lastName: "
               << "*****"
               << ", displayName: "
               << "*****";
    return profile.email.IsEmpty() ? kUnusableAnswer : 0;
}

// Narrows a failed request's code: an answer whose error code is ErrorItemNotFound becomes
// kEventGone, so callers can treat a vanished event apart from other failures. If the body is not
// JSON, or carries another error, the code passed in is returned unchanged.
uint32_t MicrosoftGraphApiParser::HandErrorCodeForGetEventRequest(const CalText &text, uint32_t code) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    uint32_t result = code;
    if (ReadAnswer(text, root, errors) && root.isObject()) {
        const Json::Value &error = root["error"];
        if (error.isObject() && error["code"].isString() && error["code"].asString() == "ErrorItemNotFound")
            result = kEventGone;
    }
    PMX_LOG(2) << "[MicrosoftGraphApiParser::HandErrorCodeForGetEventRequest], errorCode = " << result;
    return result;
}

// Reads a search answer, where the events sit in value[0].hitsContainers[0].hits; further values
// or containers are not visited. A broken envelope is kUnusableAnswer, but a missing level below
// "value" counts as a search without hits and returns 0.
uint32_t
MicrosoftGraphApiParser::ParseOutlookCalendarEventSearchResults(const CalText &text,
                                                                std::vector<OutlookCalendarEvent_s> &events) const {
    using namespace graph_api_parser;
    PMX_LOG(2) << "ParseOutlookCalendarEventSearchResults"
               << ":"
               << " start parsing";
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "ParseOutlookCalendarEventSearchResults"
                   << ":"
                   << " failed to parse JSON data for: " << errors;
        return kUnusableAnswer;
    }
    if (!root.isObject()) {
        PMX_LOG(4) << "ParseOutlookCalendarEventSearchResults"
                   << ":"
                   << " root is not object";
        return kUnusableAnswer;
    }
    if (!root.isMember("value")) {
        PMX_LOG(4) << "ParseOutlookCalendarEventSearchResults"
                   << ":"
                   << " has no value member";
        return kUnusableAnswer;
    }
    const Json::Value &value = root["value"];
    if (!value.isArray()) {
        PMX_LOG(4) << "ParseOutlookCalendarEventSearchResults"
                   << ":"
                   << " response don't have value property";
        return kUnusableAnswer;
    }
    if (value.empty() || !value[0].isObject()) return 0;
    const Json::Value &containers = value[0]["hitsContainers"];
    if (!containers.isArray() || containers.empty() || !containers[0].isObject()) return 0;
    const Json::Value &hits = containers[0]["hits"];
    if (!hits.isArray()) return 0;
    for (const Json::Value &hit : hits) {
        if (!hit.isObject() || !hit["hitId"].isString()) continue;
        OutlookCalendarEvent_s event;
        // The hit's own id is set beforehand, so the event is accepted even if its resource has
        // none. Slashes are replaced by dashes, so "AB/cd" becomes "AB-cd". A missing resource
        // reads as null and is refused by the event reader.
        event.id = hit["hitId"].asString();
        event.id.Replace("/", "-");
        if (ParseOutlookCalendarEventInfoInJson(hit["resource"], event) == 0) events.push_back(std::move(event));
    }
    return 0;
}

namespace graph_api_parser {

// The parts of a batch answer; false (logged under name) when there are none to walk.
const Json::Value *BatchParts(const CalText &text, Json::Value &root, const char *name) {
    // The returned pointer points into the caller's root, so root has to outlive its use and must
    // not be changed meanwhile.
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << name << " parse response failed";
        return nullptr;
    }
    if (!root.isObject() || !root.isMember("responses")) {
        PMX_LOG(4) << name << " has no responses";
        return nullptr;
    }
    if (!root["responses"].isArray()) {
        PMX_LOG(4) << name << " responses are not array";
        return nullptr;
    }
    return &root["responses"];
}

// Turns an HTTP status into the record's status: 200 and 204 become 0, while others stay as they
// are, so 404 remains 404. A missing or non-numeric status gives -1.
int32_t PartStatus(const Json::Value &part) {
    using namespace graph_api_parser;
    // A part that is not an object has no status (and the reader throws on a member of it).
    if (!part.isObject() || !part["status"].isUInt()) return -1;
    const uint32_t status = part["status"].asUInt();
    return status == 200 || status == 204 ? 0 : static_cast<int32_t>(status);
}

// Walks the parts of a batch answer: null parts and parts without a body are logged under name and
// skipped; onStatus sees the status of every part that is not null, onBody the body of the others.
template <class OnStatus, class OnBody>
void ForEachBatchPart(const Json::Value &parts, const char *name, OnStatus onStatus, OnBody onBody) {
    for (const Json::Value &part : parts) {
        if (part.isNull()) {
            PMX_LOG(4) << name << " item is null";
            continue;
        }
        // The status is reported before the body is looked for, so a part with a status but no
        // body is still seen by onStatus. A part that is not an object reports -1.
        onStatus(PartStatus(part));
        // isObject comes first because isMember throws on a scalar or an array. A body that is
        // present but null passes this test, and onBody has to cope with it.
        if (!part.isObject() || !part.isMember("body")) {
            PMX_LOG(4) << name << " item has no body";
            continue;
        }
        onBody(part);
    }
}

} // namespace graph_api_parser

// Adds one record for each part with a body, each with its own id, events and nextLink. The id
// matters because Graph may return the parts in another order than the requests. True means that
// the envelope was readable, not that the parts succeeded.
bool MicrosoftGraphApiParser::ParseBatchListEventsResponse(
    const CalText &text, std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const {
    using namespace graph_api_parser;
    Json::Value root;
    const Json::Value *parts = BatchParts(text, root, "ParseBatchListEventsResponse");
    if (!parts) return false;
    Json::StreamWriterBuilder writer;
    ForEachBatchPart(
        *parts, "ParseBatchListEventsResponse", [](int32_t) {},
        [&](const Json::Value &part) {
            TX_webservice::OutlookCalendarBatchListEventsResponse record;
            record.status = PartStatus(part);
            if (part["id"].isString()) record.id = part["id"].asString();
            // The body is written back to text because the listing parser takes text. Its result
            // is ignored: a part that carries an error instead of a page is still added, with its
            // status and no events.
            ParseOutlookCalendarEventInfos(Json::writeString(writer, part["body"]), record.events, record.nextLink);
            out.push_back(std::move(record));
        });
    return true;
}

// Unlike the listing variant, this gathers the hits of all parts into one record, which is added
// even if there were no parts. Its status is that of the last part that is not null, and its id is
// not filled.
bool MicrosoftGraphApiParser::ParseBatchSearchEventsResponse(
    const CalText &text, std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const {
    using namespace graph_api_parser;
    Json::Value root;
    const Json::Value *parts = BatchParts(text, root, "ParseBatchSearchEventsResponse");
    if (!parts) return false;
    TX_webservice::OutlookCalendarBatchListEventsResponse record;
    Json::StreamWriterBuilder writer;
    ForEachBatchPart(
        *parts, "ParseBatchSearchEventsResponse", [&record](int32_t status) { record.status = status; },
        [&](const Json::Value &part) {
            ParseOutlookCalendarEventSearchResults(Json::writeString(writer, part["body"]), record.events);
        });
    out.push_back(std::move(record));
    return true;
}

// Adds one record for each part with a body. Parts without one leave no record, so out cannot be
// matched to the requests by position.
bool MicrosoftGraphApiParser::ParseBatchGetEventsResponse(
    const CalText &text, std::vector<TX_webservice::OutlookCalendarBatchGetEventsResponse> &out) const {
    using namespace graph_api_parser;
    Json::Value root;
    const Json::Value *parts = BatchParts(text, root, "ParseBatchGetEventsResponse");
    if (!parts) return false;
    ForEachBatchPart(
        *parts, "ParseBatchGetEventsResponse", [](int32_t) {},
        [&](const Json::Value &part) {
            TX_webservice::OutlookCalendarBatchGetEventsResponse record;
            record.status = PartStatus(part);
            // The result is ignored: a part whose body is an error gives a record with the failing
            // status and an event that has no id.
            ParseOutlookCalendarEventInfoInJson(part["body"], record.event);
            out.push_back(std::move(record));
        });
    return true;
}

// Reads a schedule answer into the same records as a batch listing, one for each schedule, with
// the schedule id as the record id. The events are built from the schedule items and so have no
// event id.
bool MicrosoftGraphApiParser::ParseGetScheduleResponse(
    const CalText &text, std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const {
    using namespace graph_api_parser;
    Json::Value root;
    std::string errors;
    if (!ReadAnswer(text, root, errors)) {
        PMX_LOG(4) << "ParseGetScheduleResponse"
                   << " parse response failed";
        return false;
    }
    if (!root.isObject() || !root.isMember("value")) {
        PMX_LOG(4) << "ParseGetScheduleResponse"
                   << " has no responses";
        return false;
    }
    const Json::Value &value = root["value"];
    if (!value.isArray()) {
        PMX_LOG(4) << "ParseGetScheduleResponse"
                   << " value is null or not array";
        return false;
    }
    for (const Json::Value &schedule : value) {
        if (!schedule.isObject() || !NonEmptyString(schedule["scheduleId"])) continue;
        TX_webservice::OutlookCalendarBatchListEventsResponse record;
        record.id = schedule["scheduleId"].asString();
        if (schedule["error"].isObject()) {
            // A schedule that failed is still reported, with its responseCode as status, so "5009"
            // gives 5009. The value -1 is set first and stays if the code is missing or
            // unreadable.
            record.status = -1;
            int64_t code = 0;
            const Json::Value &response = schedule["error"]["responseCode"];
            if (NonEmptyString(response) && Pmx::StringToInt64(response.asString(), code))
                record.status = static_cast<int32_t>(code);
            out.push_back(std::move(record));
            continue;
        }
        const Json::Value &items = schedule["scheduleItems"];
        // A schedule without items adds no record, whereas one whose items are all skipped below
        // adds a record with status 0 and no events.
        if (!items.isArray() || items.empty()) continue;
        for (const Json::Value &item : items) {
            if (!item.isObject() || !item["start"].isObject() || !item["end"].isObject()) continue;
            const Json::Value &start = item["start"], &end = item["end"];
            if (!NonEmptyString(start["dateTime"]) || !NonEmptyString(end["dateTime"]) ||
                !NonEmptyString(start["timeZone"]))
                continue;
            OutlookCalendarEvent_s event;
            event.start = UtcForm(start["dateTime"].asString());
            event.end = UtcForm(end["dateTime"].asString());
            event.timeZone = KaloCalendarTimeUtil::WindowsTimeZoneToKALO(start["timeZone"].asString());
            if (item["status"].isString()) {
                // The words are compared with exact case here, unlike showAs in the event reader,
                // but the resulting fields are the same: oof sets showAsCode and leaves isBusy
                // alone.
                event.freeBusyStatus = item["status"].asString();
                if (event.freeBusyStatus.Compare("busy") == 0)
                    event.isBusy = 1;
                else if (event.freeBusyStatus.Compare("free") == 0)
                    event.isBusy = 0;
                else if (event.freeBusyStatus.Compare("oof") == 0)
                    event.showAsCode = 2;
            }
            // Uses the event reader's sensitivity codes, 2 for private and 1 for normal. Without
            // the flag the code keeps its default.
            if (item["isPrivate"].isBool()) event.sensitivityCode = item["isPrivate"].asBool() ? 2 : 1;
            if (item["subject"].isString()) event.subject = item["subject"].asString();
            if (item["location"].isString()) event.location = item["location"].asString();
            record.events.push_back(std::move(event));
        }
        record.status = 0;
        out.push_back(std::move(record));
    }
    return true;
}

} // namespace kalo_calendarapp
