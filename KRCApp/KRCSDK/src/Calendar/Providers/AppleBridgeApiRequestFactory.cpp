#include "Calendar/Providers/AppleBridgeApiRequestFactory.h"

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace apple_factory {

using Handler = AppleBridgeApiRequestFactory::Handler;

constexpr const char *kRoot = "/applebridge/v1/";
constexpr uint32_t kMaxReminderMinutes = 40320; // 28 days

// Files a parameter error (code 5001 with the message, or the untouched -1 without one).
void AppleReport(const CalText &callId, const char *message) {
    KMCalendarAPIErrorInfo_s info;
    info.errorType = 8;
    info.errorCode = 4294967295u;
    if (message) {
        info.errorCode = 5001;
        info.errorMsg = message;
    }
    KMCalendarErrorCollector::GetInstance()->AddErrorByJSCallID(callId, info);
}

bool AppleEncode(const CalText &text, CalText &out) {
    out = CalText();
    return CKMCalenderUtility::URLEncode(text, out) && !out.IsEmpty();
}

// The path for the log: the segments that carry an id cut to their front half.
std::string AppleLogPath(const std::string &path, const std::vector<CalText> &ids) {
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        for (const CalText &id : ids)
            if (!id.IsEmpty() && segment == id.str()) segment = MaskBackHalfForLog(segment);
        out += segment;
        if (end < path.size()) out += '/';
        start = end + 1;
    }
    return out;
}

// Appends path, the credentials query and the further query text to the host already in the URL;
// logs the path and query with the credentials masked and the ids (the encoded calendar and event
// ids in the path) cut. False when a credential cannot be encoded.
bool AppleSetUrl(Handler *h, const char *name, const std::string &path, const std::string &query,
                 const std::vector<CalText> &ids = {}) {
    kWebService_Biz::kCalendarAPIRequest_s &r = h->request;
    CalText user, password, principal;
    if (!AppleEncode(r.userName, user) || !AppleEncode(r.password, password) ||
        (!h->extraText.IsEmpty() && !AppleEncode(h->extraText, principal))) {
        PMX_LOG(4) << name << ": "
                   << "credentials cannot be encoded"
                   << " ";
        return false;
    }
    std::string credentials = "?username=" + user.str() + "&password=" + password.str();
    std::string masked = "?username=*****&password=*****";
    if (!principal.IsEmpty()) {
        credentials += "&principalId=" + principal.str();
        masked += "&principalId=" + MaskBackHalfForLog(principal.str());
    }
    r.url = r.url + (path + credentials + query).c_str();
    PMX_LOG(2) << name << ": "
               << "url: " << AppleLogPath(path, ids) << masked << query << " ";
    return true;
}

std::string AppleWrite(const Json::Value &v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

void AppleSetBody(Handler *h, const Json::Value &v) {
    h->request.body = AppleWrite(v).c_str();
    h->request.bodyType = 2;
}

bool AppleParseJson(const CalText &text, Json::Value &out, std::string &errors) {
    Json::CharReaderBuilder builder; // comments and any root value allowed
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = text.str();
    return Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &out, &errors);
}

Json::Value AppleAttendeeJson(const TX_webservice::Attendee_s &a) {
    Json::Value v(Json::objectValue);
    v["email"] = a.email.str();
    if (!a.displayName.IsEmpty()) v["displayName"] = a.displayName.str();
    v["optional"] = a.optional != 0;
    v["resource"] = a.resource != 0;
    if (!a.responseStatus.IsEmpty()) v["responseStatus"] = a.responseStatus.str();
    return v;
}

// "start"/"end" of an event: a date for an all-day event, else a date-time in a zone.
Json::Value AppleWhen(const CalText &time, int allDay, const CalText &zone) {
    Json::Value v(Json::objectValue);
    if (allDay) {
        v["date"] = time.str();
    } else {
        v["dateTime"] = time.str();
        v["timeZone"] = zone.str();
    }
    return v;
}

const CalText &AppleLookup(const std::map<CalText, CalText> &map, const char *key) {
    static const CalText kEmpty;
    auto it = map.find(key);
    return it == map.end() ? kEmpty : it->second;
}

} // namespace apple_factory

using namespace apple_factory;

AppleBridgeApiRequestFactory::AppleBridgeApiRequestFactory() { RegisterComposeFunction(); }

void AppleBridgeApiRequestFactory::RegisterComposeFunction() {
    using F = AppleBridgeApiRequestFactory;
    const std::pair<int32_t, int (F::*)(Handler *)> table[] = {
        {AppleBridge_ListCalendars, &F::ComposeAppleBridgeListCalendarsRequest},
        {AppleBridge_ListEvents, &F::ComposeAppleBridgeListEventsRequest},
        {AppleBridge_InsertEvent, &F::ComposeAppleBridgeInsertEventRequest},
        {AppleBridge_GetEvent, &F::ComposeAppleBridgeGetEventRequest},
        {AppleBridge_DeleteEvent, &F::ComposeAppleBridgeDeleteEventRequest},
        {AppleBridge_PatchEvent, &F::ComposeAppleBridgePatchEventRequest},
        {AppleBridge_ListEventInstances, &F::ComposeAppleBridgeListEventInstancesRequest},
        {AppleBridge_GetFreeBusyStatus, &F::ComposeAppleBridgeGetFreeBusyStatusRequest},
        {AppleBridge_BatchListEvents, &F::ComposeAppleBridgeBatchListEventsRequest},
    };
    for (const auto &[code, fn] : table)
        m_composers.emplace(code, [this, fn = fn](Handler *h) { return (this->*fn)(h); });
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeApiRequest(Handler *handler) {
    if (!handler) {
        PMX_LOG(4) << "ComposeAppleBridgeApiRequest"
                   << ": "
                   << "handler is nullptr"
                   << " ";
        return 0;
    }
    auto it = m_composers.find(handler->type);
    if (it == m_composers.end()) {
        PMX_LOG(4) << "ComposeAppleBridgeApiRequest"
                   << ": "
                   << "no composer for req type: " << handler->type << " ";
        return 0;
    }
    return it->second(handler);
}

CalText AppleBridgeApiRequestFactory::RecurrenceRule(const CalText &recurrence) {
    Json::Value v;
    std::string errors;
    if (!AppleParseJson(recurrence, v, errors)) {
        PMX_LOG(4) << "RecurrenceRule"
                   << ": "
                   << "Failed to parse recurrence rule: " << recurrence << ", error: " << errors << " ";
        return CalText();
    }
    if (!v.isArray() || v.empty() || !v[0].isString()) return CalText();
    const std::string line = v[0].asString();
    if (line.size() <= 6) return CalText();
    const CalText rule(line.substr(6));
    PMX_LOG(2) << "RecurrenceRule"
               << ": "
               << "rrule: " << rule << " ";
    return rule;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListCalendarsRequest(Handler *handler) {
    if (!handler) {
        PMX_LOG(4) << "ComposeAppleBridgeListCalendarsRequest"
                   << ": "
                   << "Failed to cast AppleBridgeListCalendarsRequestHandler"
                   << " ";
        return 0;
    }
    handler->request.method = 0;
    return AppleSetUrl(handler, "ComposeAppleBridgeListCalendarsRequest", std::string(kRoot) + "calendarList", "") ? 1
                                                                                                                   : 0;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListEventsRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeListEventsRequest";
    auto *h = static_cast<AppleBridgeListEventsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgeListEventsRequestHandler"
                   << " ";
        return 0;
    }
    const ListCalendarEventsQueryParam_ &p = h->params;
    const char *error = p.timeMin.IsEmpty()      ? "Start Time is Empty"
                        : p.timeMax.IsEmpty()    ? "End Time is Empty"
                        : p.calendarId.IsEmpty() ? "Calendar ID is Empty"
                                                 : nullptr;
    if (error) {
        AppleReport(AppleBridgeCallId(p), error);
        return 0;
    }
    CalText calendar, start, end;
    AppleEncode(p.calendarId, calendar);
    AppleEncode(p.timeMin, start);
    AppleEncode(p.timeMax, end);
    h->request.method = 0;
    return AppleSetUrl(h, name, std::string(kRoot) + "calendars/" + calendar.str() + "/events",
                       "&singleEvents=true&timeMax=" + end.str() + "&timeMin=" + start.str(), {calendar})
               ? 1
               : 0;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeInsertEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeInsertEventRequest";
    auto *h = static_cast<AppleBridgeInsertEventRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgeInsertEventRequestHandler"
                   << " ";
        return 0;
    }
    const InsertCalendarEventQueryParam_ &p = h->params;
    const char *error = p.start.IsEmpty()        ? "Start Time is Empty"
                        : p.end.IsEmpty()        ? "End Time is Empty"
                        : p.calendarId.IsEmpty() ? "Calendar ID is Empty"
                                                 : nullptr;
    if (error) {
        AppleReport(AppleBridgeCallId(p), error);
        return 0;
    }
    Json::Value body(Json::objectValue);
    if (!p.id.IsEmpty()) body["id"] = p.id.str();
    body["start"] = AppleWhen(p.start, p.isAllDay, p.timeZone);
    body["end"] = AppleWhen(p.end, p.isAllDay, p.timeZone);
    if (!p.summary.IsEmpty()) body["summary"] = p.summary.str();
    if (!p.recurrence.IsEmpty()) {
        const CalText rule = RecurrenceRule(p.recurrence);
        if (!rule.IsEmpty()) body["rrule"] = rule.str();
    }
    if (!p.attendees.empty() || !p.rooms.empty()) {
        Json::Value list(Json::arrayValue);
        for (const auto *group : {&p.attendees, &p.rooms})
            for (const TX_webservice::Attendee_s &a : *group)
                if (!a.email.IsEmpty()) list.append(AppleAttendeeJson(a));
        body["attendees"] = list;
    }
    if (!p.description.IsEmpty()) body["description"] = p.description.str();
    if (!p.location.IsEmpty()) body["location"] = p.location.str();
    Json::Value reminders(Json::objectValue);
    Json::Value overrides(Json::arrayValue);
    const bool useDefault = p.remindersUseDefault != 0 || p.reminderOverrides.empty();
    if (!useDefault)
        for (const TX_webservice::CalendarReminder_ &r : p.reminderOverrides) {
            Json::Value o(Json::objectValue);
            if (r.method == 1) o["method"] = "email";
            if (r.method == 0) o["method"] = "popup";
            const uint32_t minutes = r.minutes < 0 ? 0u : static_cast<uint32_t>(r.minutes);
            o["minutes"] = Json::UInt(minutes > kMaxReminderMinutes ? kMaxReminderMinutes : minutes);
            overrides.append(o);
        }
    reminders["useDefault"] = useDefault;
    reminders["overrides"] = overrides;
    body["reminders"] = reminders;

    CalText calendar;
    AppleEncode(p.calendarId, calendar);
    h->request.method = 1;
    if (!AppleSetUrl(h, name, std::string(kRoot) + "calendars/" + calendar.str() + "/events",
                     p.attachments.empty() ? "" : "&supportsAttachments=true", {calendar}))
        return 0;
    AppleSetBody(h, body);
    PMX_LOG(2) << name << ": "
               << "request body: "
               << "*****"
               << " ";
    return 1;
}

namespace apple_factory {

// Get and delete: one event by calendar id and event id.
int AppleComposeOneEvent(Handler *handler, const GetCalendarEventQueryParam_ *get,
                         const DeleteCalendarEventQueryParam_ *del, int32_t method, const char *name) {
    const CalText &calendarId = get ? get->calendarId : del->calendarId;
    const CalText &eventId = get ? get->eventId : del->eventId;
    const CalText &callId = get ? AppleBridgeCallId(*get) : AppleBridgeCallId(*del);
    if (calendarId.IsEmpty() || eventId.IsEmpty()) {
        AppleReport(callId, calendarId.IsEmpty() ? "Invalid Calendar ID" : "Invalid Event ID");
        return 0;
    }
    CalText calendar, event;
    AppleEncode(calendarId, calendar);
    AppleEncode(eventId, event);
    handler->request.method = method;
    return AppleSetUrl(handler, name, std::string(kRoot) + "calendars/" + calendar.str() + "/events/" + event.str(), "",
                       {calendar, event})
               ? 1
               : 0;
}

} // namespace apple_factory

int AppleBridgeApiRequestFactory::ComposeAppleBridgeGetEventRequest(Handler *handler) {
    auto *h = static_cast<AppleBridgeGetEventRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeAppleBridgeGetEventRequest"
                   << ": "
                   << "Failed to cast AppleBridgeGetEventRequestHandler"
                   << " ";
        return 0;
    }
    return AppleComposeOneEvent(h, &h->params, nullptr, 0, "ComposeAppleBridgeGetEventRequest");
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeDeleteEventRequest(Handler *handler) {
    auto *h = static_cast<AppleBridgeDeleteEventRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeAppleBridgeDeleteEventRequest"
                   << ": "
                   << "Failed to cast AppleBridgeDeleteEventRequestHandler"
                   << " ";
        return 0;
    }
    return AppleComposeOneEvent(h, nullptr, &h->params, 3, "ComposeAppleBridgeDeleteEventRequest");
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgePatchEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgePatchEventRequest";
    auto *h = static_cast<AppleBridgePatchEventRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgePatchEventRequestHandler"
                   << " ";
        return 0;
    }
    const std::map<CalText, CalText> &m = h->params.changes;
    const CalText &callId = AppleBridgeCallId(h->params);
    if (m.empty()) {
        PMX_LOG(2) << name << ": "
                   << "Empty list of params."
                   << " ";
        AppleReport(callId, nullptr);
        return 0;
    }
    if (h->type != AppleBridge_PatchEvent) {
        PMX_LOG(4) << name << ": "
                   << "Wrong request type: " << h->type << " ";
        AppleReport(callId, nullptr);
        return 0;
    }
    const CalText &calendarId = AppleLookup(m, "calendarId");
    const CalText &eventId = AppleLookup(m, "eventId");
    if (calendarId.IsEmpty() || eventId.IsEmpty()) {
        PMX_LOG(4) << name << ": "
                   << "Empty calendarId or eventId."
                   << " ";
        AppleReport(callId, !eventId.IsEmpty() ? "Calendar ID is Empty" : "Event ID is Empty");
        return 0;
    }
    const CalText &allDayText = AppleLookup(m, "isAllDayEvent");
    if (allDayText.CompareNoCase("true") != 0 && allDayText.CompareNoCase("false") != 0) {
        PMX_LOG(4) << name << ": "
                   << "Invalid param isAllDayEvent."
                   << " ";
        AppleReport(callId, "Invalid isAllDayEvent");
        return 0;
    }
    const bool allDay = allDayText.CompareNoCase("true") == 0;
    Json::Value body(Json::objectValue);
    for (const auto &[key, member] : {std::make_pair("tmStart", "start"), std::make_pair("tmEnd", "end")}) {
        const CalText &value = AppleLookup(m, key);
        if (value.IsEmpty()) continue;
        Json::Value when(Json::objectValue);
        if (allDay) {
            when["date"] = value.str();
            when["dateTime"] = Json::Value();
            when["timeZone"] = Json::Value();
        } else {
            when["dateTime"] = value.str();
            when["timeZone"] = AppleLookup(m, "timeZone").str();
            when["date"] = Json::Value();
        }
        body[member] = when;
    }
    for (const char *key : {"summary", "description", "location"}) {
        const CalText &value = AppleLookup(m, key);
        body[key] = value.IsEmpty() ? Json::Value() : Json::Value(value.str());
    }
    const CalText &recurrence = AppleLookup(m, "recurrence");
    if (!recurrence.IsEmpty()) {
        const CalText rule = RecurrenceRule(recurrence);
        if (!rule.IsEmpty()) body["rrule"] = rule.str();
    }
    const CalText &attendees = AppleLookup(m, "attendees");
    if (attendees.IsEmpty()) {
        body["attendees"] = Json::Value(Json::arrayValue);
    } else {
        Json::Value parsed;
        std::string errors;
        if (AppleParseJson(attendees, parsed, errors))
            body["attendees"] = parsed;
        else
            PMX_LOG(4) << name << ": "
                       << "Failed to parse param attendees: "
                       << "*****"
                       << ", error: " << errors << " ";
    }
    const CalText &reminders = AppleLookup(m, "reminders");
    if (!reminders.IsEmpty()) {
        Json::Value parsed;
        std::string errors;
        if (AppleParseJson(reminders, parsed, errors))
            body["reminders"] = parsed;
        else
            PMX_LOG(4) << name << ": "
                       << "Failed to parse param reminders: "
                       << "*****"
                       << ", error: " << errors << " ";
    }
    for (const char *key :
         {"visibility", "rooms", "extendedProperties", "colorId", "transparency", "attachments", "attendeesOmitted"})
        if (m.count(key))
            PMX_LOG(3) << name << ": "
                       << "Unsupported param: " << key << "."
                       << " ";
    if (!AppleLookup(m, "guestsCanInviteOthers").IsEmpty() || !AppleLookup(m, "guestsCanModify").IsEmpty() ||
        !AppleLookup(m, "guestsCanSeeOtherGuests").IsEmpty())
        PMX_LOG(3) << name << ": "
                   << "Unsupported param: guest permissions."
                   << " ";

    CalText calendar, event;
    AppleEncode(calendarId, calendar);
    AppleEncode(eventId, event);
    h->request.method = 4;
    if (!AppleSetUrl(h, name, std::string(kRoot) + "calendars/" + calendar.str() + "/events/" + event.str(), "",
                     {calendar, event}))
        return 0;
    AppleSetBody(h, body);
    PMX_LOG(2) << name << ": "
               << "body: "
               << "*****"
               << " ";
    return 1;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListEventInstancesRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeListEventInstancesRequest";
    auto *h = static_cast<AppleBridgeListEventInstancesRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgeListEventInstancesRequestHandler"
                   << " ";
        return 0;
    }
    const ListEventInstancesQueryParam_ &p = h->params;
    if (p.calendarId.IsEmpty() || p.eventId.IsEmpty()) {
        AppleReport(AppleBridgeCallId(p), p.calendarId.IsEmpty() ? "Invalid Calendar ID" : "Invalid Event ID");
        return 0;
    }
    if (h->type != AppleBridge_ListEventInstances) {
        PMX_LOG(4) << name << ": "
                   << "Wrong request type: " << h->type << " ";
        AppleReport(AppleBridgeCallId(p), nullptr);
        return 0;
    }
    CalText calendar, event, start, end;
    AppleEncode(p.calendarId, calendar);
    AppleEncode(p.eventId, event);
    std::string query;
    if (!p.timeMin.IsEmpty() && AppleEncode(p.timeMin, start)) query += "&timeMin=" + start.str();
    if (!p.timeMax.IsEmpty() && AppleEncode(p.timeMax, end)) query += "&timeMax=" + end.str();
    h->request.method = 0;
    return AppleSetUrl(h, name,
                       std::string(kRoot) + "calendars/" + calendar.str() + "/events/" + event.str() + "/instances",
                       query, {calendar, event})
               ? 1
               : 0;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeGetFreeBusyStatusRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeGetFreeBusyStatusRequest";
    auto *h = static_cast<AppleBridgeGetFreeBusyStatusRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgeGetFreeBusyStatusRequestHandler"
                   << " ";
        return 0;
    }
    const GetFreeBusyStatusQueryParam_ &p = h->params;
    if (p.calendarIds.empty()) return 0;
    Json::Value body(Json::objectValue);
    body["timeMin"] = p.timeMin.str();
    body["timeMax"] = p.timeMax.str();
    body["timeZone"] = p.timeZone.str();
    Json::Value items(Json::arrayValue);
    for (const CalText &id : p.calendarIds) {
        Json::Value item(Json::objectValue);
        item["id"] = id.str();
        items.append(item);
    }
    body["items"] = items;
    h->request.method = 1;
    if (!AppleSetUrl(h, name, std::string(kRoot) + "calendars/freebusy", "")) return 0;
    AppleSetBody(h, body);
    PMX_LOG(2) << name << ": "
               << "request body: "
               << "*****"
               << " ";
    return 1;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeBatchListEventsRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeBatchListEventsRequest";
    auto *h = static_cast<AppleBridgeBatchListEventsRequestHandler *>(handler);
    if (!h) {
        PMX_LOG(4) << name << ": "
                   << "Failed to cast AppleBridgeBatchListEventsRequestHandler"
                   << " ";
        return 0;
    }
    Json::Value body(Json::arrayValue);
    for (const auto &[batchId, query] : h->params.calendars) {
        Json::Value entry(Json::objectValue);
        entry["batchId"] = batchId.str();
        entry["calendarId"] = query.calendarId.str();
        if (!query.timeMin.IsEmpty() || !query.timeMax.IsEmpty()) {
            CalText start, end;
            AppleEncode(query.timeMin, start);
            AppleEncode(query.timeMax, end);
            entry["singleEvents"] = true;
            entry["timeMin"] = start.str();
            entry["timeMax"] = end.str();
        }
        body.append(entry);
    }
    h->request.method = 1;
    if (!AppleSetUrl(h, name, std::string(kRoot) + "batch/listEvents", "")) return 0;
    AppleSetBody(h, body);
    PMX_LOG(2) << name << ": "
               << "request body: "
               << "*****"
               << " ";
    return 1;
}

} // namespace kalo_calendarapp
