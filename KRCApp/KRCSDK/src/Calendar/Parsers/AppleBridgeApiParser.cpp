#include "Calendar/Parsers/AppleBridgeApiParser.h"
#include <pmx/JsonValue.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Providers/CalendarServiceHelpers.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace apple_parser {

using Text = AppleBridgeApiParser::Text;

constexpr int32_t kUnusable = 5002;

bool AppleRead(const Text &body, Json::Value &root, std::string &errors) {
    Json::CharReaderBuilder builder; // comments and any root value allowed
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = body.str();
    return Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors);
}

bool AppleEqualsNoCase(const Text &a, const char *b) { return a.CompareNoCase(b) == 0; }

} // namespace apple_parser

using namespace apple_parser;

int32_t AppleBridgeApiParser::ParseAppleListCalendarsResp(const Text &body, const Text &userName,
                                                          std::vector<CalendarListResource_> &calendars) const {
    const char *name = "ParseAppleListCalendarsResp";
    PMX_LOG(2) << name << ":"
               << " Start Parsing"
               << " ";
    Json::Value root;
    std::string errors;
    if (!AppleRead(body, root, errors)) {
        PMX_LOG(4) << name << ":"
                   << " Failed to parse JSON data for:" << errors << " ";
        return kUnusable;
    }
    if (!root.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid response: "
                   << "*****"
                   << " ";
        return kUnusable;
    }
    if (!root.isMember("items") || !root["items"].isArray()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid format for response items: "
                   << "*****"
                   << " ";
        return kUnusable;
    }
    int32_t result = kUnusable;
    for (const Json::Value &item : root["items"]) {
        if (!item.isObject()) {
            PMX_LOG(4) << name << ":"
                       << " Invalid format for response item: "
                       << "*****"
                       << " ";
            continue;
        }
        CalendarListResource_ calendar;
        if (ParseAppleCalendarItem(item, calendar) == 0 && calendar.accessRole == "owner")
            calendar.ownerEmail = userName;
        calendars.push_back(std::move(calendar));
        result = 0;
    }
    return result;
}

int32_t AppleBridgeApiParser::ParseAppleCalendarItem(const Json::Value &item, CalendarListResource_ &calendar) const {
    if (!item.isObject()) return kUnusable;
    if (item["id"].isString()) calendar.id = item["id"].asString();
    if (item["summary"].isString()) calendar.summary = item["summary"].asString();
    calendar.primary = 0;
    if (item["primary"].isBool()) {
        calendar.primary = item["primary"].asBool() ? 1 : 0;
        calendar.selected = calendar.primary;
        if (calendar.primary) ParseUserPrincipalId(item, calendar.principalId);
    }
    if (item["color"].isString()) calendar.backgroundColor = item["color"].asString().substr(0, 7);
    Pmx::ReadJsonText(item, "accessRole", calendar.accessRole);
    const Text &role = calendar.accessRole;
    if (role.IsEmpty() || !(AppleEqualsNoCase(role, "owner") || AppleEqualsNoCase(role, "writer") ||
                            AppleEqualsNoCase(role, "reader") || AppleEqualsNoCase(role, "freeBusyReader")))
        PMX_LOG(4) << "ParseAppleCalendarItem"
                   << ":"
                   << " Invalid accessRole: " << role << " ";
    return 0;
}

int32_t AppleBridgeApiParser::ParseUserPrincipalId(const Json::Value &item, Text &principalId) const {
    Text href;
    Pmx::ReadJsonText(item, "href", href);
    if (href.IsEmpty() || href.str()[0] != '/') return kUnusable;
    // Empty parts are kept: "/123456/principal/" gives "", "123456", "principal", "".
    const std::vector<Text> parts = Pmx::SplitString(href, Text("/"));
    if (parts.size() < 2) return kUnusable;
    principalId = parts[1];
    return 0;
}

bool AppleBridgeApiParser::ParseAppleListEventsResp(const Text &body, std::vector<Event> &events) const {
    const char *name = "ParseAppleListEventsResp";
    Json::Value root;
    std::string errors;
    if (!AppleRead(body, root, errors)) {
        PMX_LOG(4) << name << ":"
                   << " Failed to parse JSON: " << errors << ", input: "
                   << "*****"
                   << " ";
        return false;
    }
    if (!root.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid root object in input: "
                   << "*****"
                   << " ";
        return false;
    }
    Text accessRole;
    Pmx::ReadJsonText(root, "accessRole", accessRole);
    const Json::Value &data = root["data"];
    if (!data.isArray()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid data object in input: "
                   << "*****"
                   << " ";
        return false;
    }
    for (const Json::Value &item : data) {
        Event event;
        if (ParseAppleCalEvent(item, event) != 1) {
            PMX_LOG(4) << name << ":"
                       << " Failed to parse item: "
                       << "*****"
                       << " ";
            continue;
        }
        if (!accessRole.IsEmpty())
            event.accessRole = accessRole;
        else if (item["creator"].isObject() && item["creator"]["self"].isBool() && item["creator"]["self"].asBool())
            event.accessRole = "owner";
        events.push_back(std::move(event));
    }
    return true;
}

int32_t AppleBridgeApiParser::ParseAppleEventResp(const Text &body, Event &event) const {
    const char *name = "ParseAppleEventResp";
    Json::Value root;
    std::string errors;
    if (!AppleRead(body, root, errors)) {
        PMX_LOG(4) << name << ":"
                   << " Failed to parse JSON: " << errors << ", input: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (!root.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid root object in input: "
                   << "*****"
                   << " ";
        return 0;
    }
    return ParseAppleCalEvent(root, event);
}

int32_t AppleBridgeApiParser::ParseAppleCalEvent(const Json::Value &item, Event &event) const {
    const char *name = "ParseAppleCalEvent";
    if (!item.isObject()) return 0;
    if (!item.isMember("id")) {
        PMX_LOG(3) << name << ":"
                   << " id is missing in item: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (item["id"].isString()) event.id = item["id"].asString();
    if (event.id.IsEmpty()) {
        PMX_LOG(3) << name << ":"
                   << " Invalid event id in item: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (!item.isMember("icalUID")) {
        PMX_LOG(3) << name << ":"
                   << " iCalUID is missing in item"
                   << " ";
    } else {
        if (item["icalUID"].isString()) event.iCalUID = item["icalUID"].asString();
        if (event.iCalUID.IsEmpty())
            PMX_LOG(3) << name << ":"
                       << " Invalid iCalUID in item: "
                       << "*****"
                       << " ";
    }
    Pmx::ReadJsonText(item, "summary", event.summary);
    Pmx::ReadJsonText(item, "description", event.description);
    if (item.isMember("creator")) {
        Pmx::ReadJsonText(item["creator"], "email", event.creatorEmail);
        Pmx::ReadJsonText(item["creator"], "displayName", event.creatorDisplayName);
    }
    if (item.isMember("organizer")) {
        Pmx::ReadJsonText(item["organizer"], "email", event.organizerEmail);
        Pmx::ReadJsonText(item["organizer"], "displayName", event.organizerDisplayName);
        Pmx::ReadJsonBool(item["organizer"], "self", event.organizerSelf);
    }
    ParseCalStartEndTimes(item, event);
    Pmx::ReadJsonText(item, "recurringEventId", event.recurringEventId);
    if (item["originalStartTime"].isObject()) {
        Pmx::ReadJsonText(item["originalStartTime"], "dateTime", event.originalStartTime);
        Pmx::ReadJsonText(item["originalStartTime"], "timeZone", event.originalStartTimeZone);
    }
    if (item["extendedProperties"].isObject()) {
        ParseCalEventExtendedProperty(item["extendedProperties"]["shared"], event);
        ParseCalEventExtendedProperty(item["extendedProperties"]["private"], event);
    }
    if (item.isMember("attendees")) ParseCalAttendees(item["attendees"], event);
    Pmx::ReadJsonText(item, "location", event.location);
    Pmx::ReadJsonText(item, "status", event.status);
    if (item["recurrence"].isArray()) {
        std::string text = Json::writeString(Json::StreamWriterBuilder(), item["recurrence"]);
        std::string oneLine;
        for (char c : text)
            if (c != '\n' && c != '\t') oneLine += c;
        event.recurrence = oneLine;
    }
    Pmx::ReadJsonText(item, "colorId", event.colorId);
    Text visibility;
    Pmx::ReadJsonText(item, "visibility", visibility);
    if (visibility.IsEmpty()) visibility = "default";
    if (visibility == "default") {
        event.visibility = 0, event.isPrivate = 0;
    } else if (visibility == "public") {
        event.visibility = 1, event.isPrivate = 0;
    } else if (visibility == "private") {
        event.visibility = 2, event.isPrivate = 1;
    } else if (visibility == "confidential") {
        event.visibility = 3, event.isPrivate = 1;
    }
    if (item["reminders"].isObject()) {
        Pmx::ReadJsonBool(item["reminders"], "useDefault", event.remindersUseDefault);
        if (item["reminders"].isMember("overrides")) ParseCalReminders(item["reminders"]["overrides"], event);
    }
    Text transparency;
    Pmx::ReadJsonText(item, "transparency", transparency);
    if (transparency.IsEmpty() || transparency == "opaque")
        event.isBusy = 1;
    else if (transparency == "transparent")
        event.isBusy = 0;
    if (item.isMember("attachments")) ParseCalEventAttachments(item["attachments"], event);
    Pmx::ReadJsonText(item, "created", event.created);
    Pmx::ReadJsonText(item, "updated", event.updated);
    Pmx::ReadJsonText(item, "htmlLink", event.htmlLink);
    Text eventType;
    Pmx::ReadJsonText(item, "eventType", eventType);
    if (!TX_webservice::SetGoogleEventTypeFromString(event, eventType))
        PMX_LOG(4) << name << ":"
                   << " Unknown event type: " << eventType << " ";
    if (event.recurringEventId.IsEmpty())
        event.instanceType = event.recurrence.IsEmpty() ? 1 : 2;
    else if (event.recurrence.IsEmpty())
        event.instanceType = 3;
    return 1;
}

int32_t AppleBridgeApiParser::ParseCalStartEndTimes(const Json::Value &item, Event &event) const {
    if (!item.isObject()) {
        PMX_LOG(4) << "ParseCalStartEndTimes"
                   << ":"
                   << " Calendar start/end times should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    const Json::Value &start = item["start"];
    const Json::Value &end = item["end"];
    if (!start.isObject() || !end.isObject()) return 1;
    const bool noDateTime = start["dateTime"].isNull() && end["dateTime"].isNull();
    event.isAllDay = noDateTime && !start["date"].isNull() && !end["date"].isNull() ? 1 : 0;
    if (start["dateTime"].isString()) event.startTime = start["dateTime"].asString();
    if (end["dateTime"].isString()) event.endTime = end["dateTime"].asString();
    event.startTimestamp = CKMCalenderUtility::StringToTimeT(event.startTime);
    event.endTimestamp = CKMCalenderUtility::StringToTimeT(event.endTime);
    return 1;
}

int32_t AppleBridgeApiParser::ParseCalEventExtendedProperty(const Json::Value &properties, Event &event) const {
    if (!properties.isObject()) {
        PMX_LOG(4) << "ParseCalEventExtendedProperty"
                   << ":"
                   << " Calendar ExtendedProperty should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    for (const std::string &key : properties.getMemberNames()) {
        const Json::Value &v = properties[key];
        if (key.empty() || !v.isString()) continue;
        const Text value(v.asString());
        if (key == "KALO_CheckInStatus")
            event.checkInStatus = value;
        else if (key == "KALO_AbsentTimesForRecurringMeeting")
            event.absentTimesForRecurringMeeting = value;
        else if (key == "KALO_ConferenceNumber")
            event.conferenceNumber = value;
        else if (key == "KALO_ConferencePassword")
            event.conferencePassword = value;
        else if (key == "kmMeetingNum")
            Pmx::StringToInt64(value, event.uniqueMeetingNumber);
        else if (key == "kmCreateEventType")
            event.createEventType = value;
        else if (key == "EVENT-USER-ID") {
            event.eventUserId = value;
            event.extendedProperties.emplace(Text(key), value);
        } else if (key == "KALO_ResourceAddressMapping")
            event.extendedProperties.emplace(Text(key), value);
    }
    return 0;
}

int32_t AppleBridgeApiParser::ParseCalAttendees(const Json::Value &attendees, Event &event) const {
    if (!attendees.isArray()) {
        PMX_LOG(4) << "ParseCalAttendees"
                   << ":"
                   << " Calendar attendees should be an array: "
                   << "*****"
                   << " ";
        return 0;
    }
    bool any = false, self = false;
    for (const Json::Value &item : attendees) {
        if (item.isNull()) continue;
        TX_webservice::Attendee_s a;
        if (ParseCalAttendee(item, a) != 1) continue;
        any = true;
        if (a.self) {
            self = true;
            event.selfResponseStatus = a.responseStatus;
        }
        if (a.resource) event.resources.push_back(a);
        if (a.organizer)
            event.attendees.insert(event.attendees.begin(), a);
        else if (!a.resource)
            event.attendees.push_back(a);
    }
    if (!self) event.selfResponseStatus = "unknown";
    return any ? 1 : 0;
}

int32_t AppleBridgeApiParser::ParseCalAttendee(const Json::Value &attendee, TX_webservice::Attendee_s &out) const {
    const char *name = "ParseCalAttendee";
    if (!attendee.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Calendar attendee should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    Pmx::ReadJsonText(attendee, "email", out.email);
    if (out.email.IsEmpty()) {
        PMX_LOG(4) << name << ":"
                   << " Invalid email in item: "
                   << "*****"
                   << " ";
        return 0;
    }
    Pmx::ReadJsonText(attendee, "displayName", out.displayName);
    if (out.displayName.IsEmpty())
        PMX_LOG(3) << name << ":"
                   << " Invalid displayName in item: "
                   << "*****"
                   << " ";
    Pmx::ReadJsonBool(attendee, "isGroup", out.group);
    Pmx::ReadJsonBool(attendee, "optional", out.optional);
    Pmx::ReadJsonBool(attendee, "resource", out.resource);
    Pmx::ReadJsonBool(attendee, "self", out.self);
    Pmx::ReadJsonBool(attendee, "organizer", out.organizer);
    Pmx::ReadJsonText(attendee, "responseStatus", out.responseStatus);
    Pmx::ReadJsonText(attendee, "comment", out.comment);
    uint32_t guests = 0;
    if (Pmx::ReadJsonUInt(attendee, "additionalGuests", guests)) out.additionalGuests = static_cast<int32_t>(guests);
    const Json::Value &proposal = attendee["timeProposal"];
    if (proposal.isObject()) {
        Pmx::ReadJsonText(proposal["start"], "dateTime", out.proposedStart);
        Pmx::ReadJsonText(proposal["start"], "timeZone", out.proposedTimeZone);
        Pmx::ReadJsonText(proposal["end"], "dateTime", out.proposedEnd);
    }
    return 1;
}

int32_t AppleBridgeApiParser::ParseCalReminders(const Json::Value &overrides, Event &event) const {
    if (!overrides.isArray()) {
        PMX_LOG(4) << "ParseCalReminders"
                   << ":"
                   << " Calendar reminders should be an array: "
                   << "*****"
                   << " ";
        return 0;
    }
    for (const Json::Value &item : overrides) {
        if (!item.isObject()) {
            PMX_LOG(4) << "ParseCalReminders"
                       << ":"
                       << " Calendar reminder should be an object: "
                       << "*****"
                       << " ";
            continue;
        }
        const Json::Value &method = item["method"];
        if (!method.isString() || (method.asString() != "popup" && method.asString() != "email")) continue;
        if (!item["minutes"].isInt()) continue;
        TX_webservice::CalendarReminder_ reminder;
        reminder.method = method.asString() == "email" ? 1 : 0;
        reminder.minutes = item["minutes"].asInt();
        event.reminderOverrides.push_back(reminder);
    }
    return 1;
}

int32_t AppleBridgeApiParser::ParseCalEventAttachments(const Json::Value &attachments, Event &event) const {
    if (!attachments.isArray()) {
        PMX_LOG(4) << "ParseCalEventAttachments"
                   << ":"
                   << " Calendar event attachments should be an array: "
                   << "*****"
                   << " ";
        return 0;
    }
    bool any = false;
    for (const Json::Value &item : attachments) {
        if (!item.isObject()) continue;
        TX_webservice::EventAttachment_s attachment;
        ParseCalEventAttachment(item, attachment);
        event.attachments.push_back(std::move(attachment));
        any = true;
    }
    return any ? 1 : 0;
}

int32_t AppleBridgeApiParser::ParseCalEventAttachment(const Json::Value &attachment,
                                                      TX_webservice::EventAttachment_s &out) const {
    if (!attachment.isObject()) {
        PMX_LOG(4) << "ParseCalEventAttachment"
                   << ":"
                   << " Calendar event attachment should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    Pmx::ReadJsonText(attachment, "fileId", out.fileId);
    Pmx::ReadJsonText(attachment, "title", out.title);
    Pmx::ReadJsonText(attachment, "fileUrl", out.fileUrl);
    Pmx::ReadJsonText(attachment, "iconLink", out.iconLink);
    Pmx::ReadJsonText(attachment, "mimeType", out.mimeType);
    out.attachmentKind = 2;
    return 1;
}

namespace apple_parser {

// A bridge time text in RFC 3339 form (one already in that form stays as it is).
Text AppleRfcTime(const Text &text) {
    Text rfc = text;
    CKMCalenderUtility::TimeIso8601ToRfc3339(text, rfc);
    return rfc;
}

// Epoch seconds of a busy period's start or end.
int64_t AppleBusyTime(const Text &text) { return KaloCalendarTimeUtil::StringToTimeT(AppleRfcTime(text)); }

// Epoch seconds of the window's start or end: a compact local date-time of 15 characters is read
// in the reply's zone.
int64_t AppleWindowTime(const Text &text, const Text &zone) {
    if (text.GetLength() != 15) return AppleBusyTime(text);
    Text gmt;
    KaloCalendarTimeUtil::ConvertLocalTime2GMT(AppleRfcTime(text), zone, gmt);
    return KaloCalendarTimeUtil::StringToTimeT(gmt);
}

std::string AppleStyled(const Json::Value &v) { return v.toStyledString(); }

} // namespace apple_parser

int32_t AppleBridgeApiParser::ParseAppleCalFreeBusyStatus(const Text &body,
                                                          GoogleCalendarGetFreeBusyResponse_ &status) const {
    const char *name = "ParseAppleCalFreeBusyStatus";
    Json::Value root;
    std::string errors;
    if (!AppleRead(body, root, errors)) {
        PMX_LOG(4) << name << ":"
                   << " Failed to parse JSON: " << errors << ", input: "
                   << "*****"
                   << " ";
        return 0;
    }
    PMX_LOG(2) << name << ":"
               << " input: "
               << "*****"
               << " ";
    if (!root.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Calendar FreeBusyStatus should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (!root.isMember("timeMin") || !root.isMember("timeMax")) {
        PMX_LOG(4) << name << ":"
                   << " timeMin or timeMax is missing in FreeBusyStatus: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (!root["timeMin"].isString() || !root["timeMax"].isString()) {
        PMX_LOG(4) << name << ":"
                   << " FreeBusyStatus timeMin/timeMax should be a string. "
                   << " timeMin: " << AppleStyled(root["timeMin"]) << ", timeMax: " << AppleStyled(root["timeMax"])
                   << " ";
        return 0;
    }
    const Text timeMin(root["timeMin"].asString()), timeMax(root["timeMax"].asString());
    if (timeMin.IsEmpty() || timeMax.IsEmpty()) {
        PMX_LOG(4) << name << ":"
                   << " FreeBusyStatus timeMin/timeMax should be non-empty. "
                   << " timeMin: " << timeMin << ", timeMax: " << timeMax << " ";
        return 0;
    }
    Text zone;
    Pmx::ReadJsonText(root, "timeZone", zone);
    status.timeMin = AppleWindowTime(timeMin, zone);
    status.timeMax = AppleWindowTime(timeMax, zone);
    if (!root.isMember("calendars")) {
        PMX_LOG(4) << name << ":"
                   << " calendars is missing in FreeBusyStatus: "
                   << "*****"
                   << " ";
        return 0;
    }
    if (!root["calendars"].isObject()) {
        PMX_LOG(4) << name << ":"
                   << " calendars should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    return ParseAppleCalBusyPeriods(root["calendars"], status);
}

int32_t AppleBridgeApiParser::ParseAppleCalBusyPeriods(const Json::Value &calendars,
                                                       GoogleCalendarGetFreeBusyResponse_ &status) const {
    const char *name = "ParseAppleCalBusyPeriods";
    if (!calendars.isObject()) {
        PMX_LOG(4) << name << ":"
                   << " Input should be an object: "
                   << "*****"
                   << " ";
        return 0;
    }
    for (const std::string &calendarId : calendars.getMemberNames()) {
        const Json::Value &calendar = calendars[calendarId];
        if (!calendar.isObject()) {
            PMX_LOG(3) << name << ":"
                       << " Invalid value: " << AppleStyled(calendar) << " ";
            continue;
        }
        if (!calendar["busy"].isArray()) continue;
        GoogleCalendarBusyCalendar_ entry;
        entry.calendarId = calendarId;
        for (const Json::Value &period : calendar["busy"]) {
            if (!period.isObject()) continue;
            if (!period["start"].isString() || !period["end"].isString()) {
                PMX_LOG(3) << name << ":"
                           << " Invalid start or end in item: " << AppleStyled(period) << " ";
                continue;
            }
            const Text start(period["start"].asString()), end(period["end"].asString());
            if (start.IsEmpty() || end.IsEmpty()) {
                PMX_LOG(3) << name << ":"
                           << " Empty start or end in item: " << AppleStyled(period) << " ";
                continue;
            }
            GoogleCalendarBusyPeriod_ busy;
            busy.start = AppleBusyTime(start);
            busy.end = AppleBusyTime(end);
            entry.busy.push_back(busy);
        }
        if (!entry.busy.empty()) status.calendars.push_back(std::move(entry));
    }
    return 1;
}

bool AppleBridgeApiParser::ParseBatchListEventsResponse(
    const Text &body, const BatchListCalendarEventsQueryParam_ &batch,
    std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> &results) const {
    const char *name = "ParseBatchListEventsResponse";
    Json::Value root;
    std::string errors;
    if (!AppleRead(body, root, errors)) {
        PMX_LOG(4) << name << ":"
                   << " Failed to parse JSON: " << errors << ", input: "
                   << "*****"
                   << " ";
        return false;
    }
    PMX_LOG(2) << name << ":"
               << " input: "
               << "*****"
               << " ";
    if (!root.isArray()) {
        PMX_LOG(4) << name << ":"
                   << " BatchListEventsResponse should be an array: "
                   << "*****"
                   << " ";
        return false;
    }
    if (root.size() != batch.calendars.size()) {
        PMX_LOG(4) << name << ":"
                   << " Response size " << root.size() << " doesn't match request size " << batch.calendars.size()
                   << " ";
        return false;
    }
    for (const Json::Value &item : root) {
        if (!item.isObject()) {
            PMX_LOG(4) << name << ":"
                       << " Invalid response item. Json object is expected: "
                       << "*****"
                       << " ";
            continue;
        }
        const Json::Value &batchId = item["batchId"];
        if (!batchId.isString()) {
            PMX_LOG(4) << name << ":"
                       << " Invalid batchId. Json string is expected: " << AppleStyled(batchId) << " ";
            continue;
        }
        if (batchId.asString().empty()) {
            PMX_LOG(4) << name << ":"
                       << " batchId shouldn't be empty."
                       << " ";
            continue;
        }
        auto sub = batch.calendars.find(Text(batchId.asString()));
        if (sub == batch.calendars.end()) {
            PMX_LOG(4) << name << ":"
                       << " Unknown batchId: " << batchId.asString() << " ";
            continue;
        }
        TX_webservice::GCCalendarBatchListEventsResponse_s result;
        result.calendarId = sub->second.calendarId;
        result.auxText = sub->second.trackingId; // the sub-request's original id
        uint32_t code = 0;
        if (Pmx::ReadJsonUInt(item, "code", code)) result.statusCode = static_cast<int32_t>(code);
        if (result.statusCode == 200) {
            const Json::Value &response = item["response"];
            if (!response.isObject()) {
                PMX_LOG(4) << name << ":"
                           << " Invalid response. Json object is expected: "
                           << "*****"
                           << " ";
            } else if (!response["data"].isArray()) {
                PMX_LOG(4) << name << ":"
                           << " Invalid data object. Array is expected: "
                           << "*****"
                           << " ";
            } else {
                for (const Json::Value &e : response["data"]) {
                    Event event;
                    if (ParseAppleCalEvent(e, event) == 1)
                        result.events.push_back(std::move(event));
                    else
                        PMX_LOG(4) << name << ":"
                                   << " Failed to parse item: "
                                   << "*****"
                                   << " ";
                }
            }
        } else {
            Text message;
            Pmx::ReadJsonText(item, "message", message);
            PMX_LOG(4) << name << ":"
                       << " Request failed. statusCode: " << result.statusCode << ", errMsg: " << message << " ";
        }
        results.push_back(std::move(result));
    }
    return true;
}

} // namespace kalo_calendarapp
