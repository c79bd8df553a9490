#include "Calendar/Providers/AppleBridgeApiRequestFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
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
        (!r.principalId.IsEmpty() && !AppleEncode(r.principalId, principal))) {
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
    const CalText host = r.url;
    r.url = r.url + (path + credentials + query).c_str();
    PMX_LOG(2) << name << ": "
               << "url: " << host << AppleLogPath(path, ids) << masked << query << " ";
    return true;
}

std::string AppleWrite(const Json::Value &v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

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

// Sets the method, appends path and query (AppleSetUrl) and, when there is one, the JSON body, logged
// masked under its label ("request body: " or "body: "): 1 when composed.
int AppleCompose(Handler *h, const char *name, int32_t method, const std::string &path, const std::string &query,
                 const std::vector<CalText> &ids, const Json::Value *body = nullptr,
                 const char *bodyLabel = "request body: ") {
    h->request.method = method;
    if (!AppleSetUrl(h, name, path, query, ids)) return 0;
    if (!body) return 1;
    h->request.body = AppleWrite(*body).c_str();
    h->request.bodyType = 2;
    PMX_LOG(2) << name << ": " << bodyLabel << "*****"
               << " ";
    return 1;
}

// The composer's own handler class; a null handler is logged under the composer's name.
template <class H> H *AppleHandlerOf(Handler *handler, const char *name, const char *handlerClass) {
    if (!handler)
        PMX_LOG(4) << name << ": "
                   << "Failed to cast " << handlerClass << " ";
    return static_cast<H *>(handler);
}

// The first refusal of the checks, tested in order, filed under the call id: true when one refused.
bool AppleRefused(const CalText &callId, std::initializer_list<std::pair<bool, const char *>> checks) {
    for (const auto &[failed, message] : checks)
        if (failed) {
            AppleReport(callId, message);
            return true;
        }
    return false;
}

// A handler of another request type than the composer's: logged and filed with the untouched code.
bool AppleWrongType(Handler *h, int32_t expected, const char *name, const CalText &callId) {
    if (h->type == expected) return false;
    PMX_LOG(4) << name << ": "
               << "Wrong request type: " << h->type << " ";
    AppleReport(callId, nullptr);
    return true;
}

// "calendars/<calendar>" and, with an event id, "/events/<event>", each id URL-encoded; the encoded
// ids go into ids (for the log).
std::string AppleCalendarPath(const CalText &calendarId, const CalText *eventId, std::vector<CalText> &ids) {
    CalText calendar, event;
    AppleEncode(calendarId, calendar);
    ids.push_back(calendar);
    std::string path = std::string(kRoot) + "calendars/" + calendar.str();
    if (!eventId) return path + "/events";
    AppleEncode(*eventId, event);
    ids.push_back(event);
    return path + "/events/" + event.str();
}

// A JSON text of the patch map put into the body unchanged; one that does not read is only logged,
// its text hidden when it may hold people's addresses (the attendees).
void ApplePatchJson(const CalText &text, const char *key, const char *name, Json::Value &body, bool hideText) {
    Json::Value parsed;
    std::string errors;
    if (AppleParseJson(text, parsed, errors))
        body[key] = parsed;
    else
        PMX_LOG(4) << name << ": "
                   << "Failed to parse param " << key << ": " << (hideText ? CalText("*****") : text)
                   << ", error: " << errors << " ";
}

// The rule of a recurrence text (a JSON array whose first element is "RRULE:..."): that element without its first
// six characters, empty when it has no more; none when the text has no such element or it is shorter than that.
// Logged under the composer's name.
std::optional<CalText> AppleRecurrenceRule(const CalText &recurrence, const char *name) {
    Json::Value v;
    std::string errors;
    if (!AppleParseJson(recurrence, v, errors)) {
        PMX_LOG(4) << name << ": "
                   << "Failed to parse recurrence rule: " << recurrence << ", error: " << errors << " ";
        return std::nullopt;
    }
    if (!v.isArray() || v.empty() || !v[0].isString()) return std::nullopt;
    const std::string line = v[0].asString();
    if (line.size() < 6) return std::nullopt;
    const CalText rule(line.substr(6));
    PMX_LOG(2) << name << ": "
               << "rrule: " << rule << " ";
    return rule;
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

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListCalendarsRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeListCalendarsRequest";
    if (!AppleHandlerOf<AppleBridgeListCalendarsRequestHandler>(handler, name,
                                                                "AppleBridgeListCalendarsRequestHandler"))
        return 0;
    return AppleCompose(handler, name, 0, std::string(kRoot) + "calendarList", "", {});
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListEventsRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeListEventsRequest";
    auto *h = AppleHandlerOf<AppleBridgeListEventsRequestHandler>(handler, name, "AppleBridgeListEventsRequestHandler");
    if (!h) return 0;
    const ListCalendarEventsQueryParam_ &p = h->params;
    if (AppleRefused(AppleBridgeCallId(p), {{p.timeMin.IsEmpty(), "Start Time is Empty"},
                                            {p.timeMax.IsEmpty(), "End Time is Empty"},
                                            {p.calendarId.IsEmpty(), "Calendar ID is Empty"}}))
        return 0;
    CalText start, end;
    AppleEncode(p.timeMin, start);
    AppleEncode(p.timeMax, end);
    std::vector<CalText> ids;
    const std::string path = AppleCalendarPath(p.calendarId, nullptr, ids);
    return AppleCompose(h, name, 0, path, "&singleEvents=true&timeMax=" + end.str() + "&timeMin=" + start.str(), ids);
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeInsertEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeInsertEventRequest";
    auto *h =
        AppleHandlerOf<AppleBridgeInsertEventRequestHandler>(handler, name, "AppleBridgeInsertEventRequestHandler");
    if (!h) return 0;
    const InsertCalendarEventQueryParam_ &p = h->params;
    if (AppleRefused(AppleBridgeCallId(p), {{p.start.IsEmpty(), "Start Time is Empty"},
                                            {p.end.IsEmpty(), "End Time is Empty"},
                                            {p.calendarId.IsEmpty(), "Calendar ID is Empty"}}))
        return 0;
    Json::Value body(Json::objectValue);
    if (!p.id.IsEmpty()) body["id"] = p.id.str();
    body["start"] = AppleWhen(p.start, p.isAllDay, p.timeZone);
    body["end"] = AppleWhen(p.end, p.isAllDay, p.timeZone);
    if (!p.summary.IsEmpty()) body["summary"] = p.summary.str();
    if (!p.recurrence.IsEmpty()) {
        if (const std::optional<CalText> rule = AppleRecurrenceRule(p.recurrence, name)) body["rrule"] = rule->str();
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
    std::vector<CalText> ids;
    const std::string path = AppleCalendarPath(p.calendarId, nullptr, ids);
    return AppleCompose(h, name, 1, path, p.attachments.empty() ? "" : "&supportsAttachments=true", ids, &body);
}

namespace apple_factory {

// Get and delete: one event by calendar id and event id.
template <class P> int AppleComposeOneEvent(Handler *handler, const P &p, int32_t method, const char *name) {
    if (AppleRefused(AppleBridgeCallId(p),
                     {{p.calendarId.IsEmpty(), "Invalid Calendar ID"}, {p.eventId.IsEmpty(), "Invalid Event ID"}}))
        return 0;
    std::vector<CalText> ids;
    const std::string path = AppleCalendarPath(p.calendarId, &p.eventId, ids);
    return AppleCompose(handler, name, method, path, "", ids);
}

} // namespace apple_factory

int AppleBridgeApiRequestFactory::ComposeAppleBridgeGetEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeGetEventRequest";
    auto *h = AppleHandlerOf<AppleBridgeGetEventRequestHandler>(handler, name, "AppleBridgeGetEventRequestHandler");
    return h ? AppleComposeOneEvent(h, h->params, 0, name) : 0;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeDeleteEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeDeleteEventRequest";
    auto *h =
        AppleHandlerOf<AppleBridgeDeleteEventRequestHandler>(handler, name, "AppleBridgeDeleteEventRequestHandler");
    return h ? AppleComposeOneEvent(h, h->params, 3, name) : 0;
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgePatchEventRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgePatchEventRequest";
    auto *h = AppleHandlerOf<AppleBridgePatchEventRequestHandler>(handler, name, "AppleBridgePatchEventRequestHandler");
    if (!h) return 0;
    const std::map<CalText, CalText> &m = h->params.changes;
    const CalText &callId = AppleBridgeCallId(h->params);
    if (m.empty()) {
        PMX_LOG(2) << name << ": "
                   << "Empty list of params."
                   << " ";
        AppleReport(callId, nullptr);
        return 0;
    }
    if (AppleWrongType(h, AppleBridge_PatchEvent, name, callId)) return 0;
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
        if (const std::optional<CalText> rule = AppleRecurrenceRule(recurrence, name)) body["rrule"] = rule->str();
    }
    const CalText &attendees = AppleLookup(m, "attendees");
    if (attendees.IsEmpty())
        body["attendees"] = Json::Value(Json::arrayValue);
    else
        ApplePatchJson(attendees, "attendees", name, body, true);
    const CalText &reminders = AppleLookup(m, "reminders");
    if (!reminders.IsEmpty()) ApplePatchJson(reminders, "reminders", name, body, false);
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
    std::vector<CalText> ids;
    const std::string path = AppleCalendarPath(calendarId, &eventId, ids);
    return AppleCompose(h, name, 4, path, "", ids, &body, "body: ");
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeListEventInstancesRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeListEventInstancesRequest";
    auto *h = AppleHandlerOf<AppleBridgeListEventInstancesRequestHandler>(
        handler, name, "AppleBridgeListEventInstancesRequestHandler");
    if (!h) return 0;
    const ListEventInstancesQueryParam_ &p = h->params;
    if (AppleRefused(AppleBridgeCallId(p),
                     {{p.calendarId.IsEmpty(), "Invalid Calendar ID"}, {p.eventId.IsEmpty(), "Invalid Event ID"}}) ||
        AppleWrongType(h, AppleBridge_ListEventInstances, name, AppleBridgeCallId(p)))
        return 0;
    CalText start, end;
    std::string query;
    if (!p.timeMin.IsEmpty() && AppleEncode(p.timeMin, start)) query += "&timeMin=" + start.str();
    if (!p.timeMax.IsEmpty() && AppleEncode(p.timeMax, end)) query += "&timeMax=" + end.str();
    std::vector<CalText> ids;
    const std::string path = AppleCalendarPath(p.calendarId, &p.eventId, ids) + "/instances";
    return AppleCompose(h, name, 0, path, query, ids);
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeGetFreeBusyStatusRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeGetFreeBusyStatusRequest";
    auto *h = AppleHandlerOf<AppleBridgeGetFreeBusyStatusRequestHandler>(handler, name,
                                                                         "AppleBridgeGetFreeBusyStatusRequestHandler");
    if (!h) return 0;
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
    return AppleCompose(h, name, 1, std::string(kRoot) + "calendars/freebusy", "", {}, &body);
}

int AppleBridgeApiRequestFactory::ComposeAppleBridgeBatchListEventsRequest(Handler *handler) {
    const char *name = "ComposeAppleBridgeBatchListEventsRequest";
    auto *h = AppleHandlerOf<AppleBridgeBatchListEventsRequestHandler>(handler, name,
                                                                       "AppleBridgeBatchListEventsRequestHandler");
    if (!h) return 0;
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
    return AppleCompose(h, name, 1, std::string(kRoot) + "batch/listEvents", "", {}, &body);
}

} // namespace kalo_calendarapp
