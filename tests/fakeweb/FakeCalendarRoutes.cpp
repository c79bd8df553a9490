// The calendar services of the fake web: the maker's calendar API under "/kcalendar/v1/" and the
// Google-shaped API under "/calendar/v3/", with their batch end points. One calendar is served,
// calendar::kRoom, with two events. Every request is in the fake web's log like any other.
//   - GET  <base>/calendars/<room>/events: the first page carries one event and the next-page
//     token calendar::kPageToken; asked with that token, the second page carries the other event
//     and the next-sync token; asked with a sync token, an empty page and a new sync token; any
//     other page token is answered 400 with an error body.
//   - GET  <base>/calendars/<room>/events/e1: the event; .../events/gone: 410 "deleted".
//   - DELETE <base>/calendars/<room>/events/e1: 204.
//   - POST /batch/kcalendar/v1, /batch/calendar/v3: a multipart/mixed answer with one part per
//     part of the request ("Content-ID: response-<id>"): the working hours for a settings line,
//     the event for an event's PATCH line, the events of a calendar line; calendar::kBroken's events come in two passes (the first part
//     carries the next-page token "next"); a calendar other than these gets 404 with an error body.
//   - POST /kcalendar/v1/users/me/watch (and the other watch paths): a watch with "ttl" "3600".
//   - GET  /kcalendar/v1/users/<room>/settings/workingHours: the working-hours setting.
//   - POST <base>/freeBusy: the room busy for one hour.
//   - POST <base>/calendars/<room>/events: the event inserted (id "e3", the summary sent);
//     PATCH .../events/e1 (a patch or an answer to the invitation): the event.
//   - GET  .../events/e1/instances: two pages of one occurrence each (next-page token "inst-2").
//   - GET  <base>/users/me/calendarList: two pages of one entry each (next-page token "cal-2");
//     PATCH <base>/users/me/calendarList/<room>: the room's entry.
//   - GET  <base>/calendars/<chain>/events for three calendars that page badly: calendar::kLoop
//     hands out the same next-page token on every page, calendar::kEndless a new one on every
//     page, calendar::kBroken fails its second page with 503 and an error body.
// Switches: ResultCode answers that HTTP status with the service's error body (reason
// "forbidden"), Malformed a body that is not JSON; HttpError, Slow and Drop as everywhere.

#include <httplib.h>
#include <json/json.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace calendar_routes {

const char *const kBases[] = {"/kcalendar/v1", "/calendar/v3"};

std::string Write(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

Json::Value ErrorBody(int code, const char *message, const char *reason) {
    Json::Value error(Json::objectValue);
    error["code"] = code;
    error["message"] = message;
    Json::Value item(Json::objectValue);
    item["reason"] = reason;
    error["errors"].append(item);
    Json::Value body(Json::objectValue);
    body["error"] = error;
    return body;
}

void SendError(httplib::Response &res, int status, const char *message, const char *reason) {
    res.status = status;
    res.set_content(Write(ErrorBody(status, message, reason)), "application/json");
}

// The switch's answer, when it decides one: true when the route is done.
bool Switched(httplib::Response &res, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::ResultCode) {
        SendError(res, ctx.sw.code, "refused", "forbidden");
        return true;
    }
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"items\": [", "application/json");
        return true;
    }
    return false;
}

Json::Value Event(const char *id, const char *summary, const char *start, const char *end) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["summary"] = summary;
    e["start"]["dateTime"] = start;
    e["end"]["dateTime"] = end;
    e["description"] = "Join: https://kalo.example/j/81234567890";
    return e;
}

Json::Value FirstEvent() { return Event("e1", "Board", "2026-12-21T09:00:00+01:00", "2026-12-21T10:00:00+01:00"); }
Json::Value SecondEvent() { return Event("e2", "Review", "2026-12-21T14:00:00+01:00", "2026-12-21T15:00:00+01:00"); }

void ListEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    Json::Value page(Json::objectValue);
    page["kind"] = "calendar#events";
    page["items"] = Json::Value(Json::arrayValue);
    const std::string token = req.get_param_value("pageToken");
    if (req.has_param("syncToken")) {
        page["nextSyncToken"] = "sync-2";
    } else if (token.empty()) {
        page["items"].append(FirstEvent());
        page["nextPageToken"] = calendar::kPageToken;
    } else if (token == calendar::kPageToken) {
        page["items"].append(SecondEvent());
        page["nextSyncToken"] = "sync-1";
    } else {
        SendError(res, 400, "Invalid page token", "invalid");
        return;
    }
    res.set_content(Write(page), "application/json");
}

// "Content-ID: x" and the request line of each part of a multipart request body.
// The working-hours setting of every calendar.
Json::Value WorkingHoursSetting() {
    Json::Value body(Json::objectValue);
    body["id"] = "workingHours";
    body["value"] = R"({"daysOfWeek":[1,2,3,4,5],"start":"09:00","end":"17:00"})";
    return body;
}

struct BatchRequestPart {
    std::string id, line;
};

std::vector<BatchRequestPart> SplitBatchRequest(const std::string &body, const std::string &boundary) {
    std::vector<BatchRequestPart> parts;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        const size_t next = body.find(delimiter, at + delimiter.size());
        const std::string part = body.substr(at, next == std::string::npos ? std::string::npos : next - at);
        BatchRequestPart p;
        const size_t id = part.find("Content-ID: ");
        if (id != std::string::npos) p.id = part.substr(id + 12, part.find("\r\n", id) - id - 12);
        const size_t get = part.find("\r\n\r\n");
        if (get != std::string::npos) p.line = part.substr(get + 4, part.find("\r\n", get + 4) - get - 4);
        if (!p.id.empty()) parts.push_back(p);
        at = next;
    }
    return parts;
}

void Batch(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    const std::string type = req.get_header_value("Content-Type");
    const size_t b = type.find("boundary=");
    if (type.rfind("multipart/mixed", 0) != 0 || b == std::string::npos) {
        SendError(res, 400, "Not a batch", "invalid");
        return;
    }
    std::string answer;
    for (const BatchRequestPart &p : SplitBatchRequest(req.body, type.substr(b + 9))) {
        int status = 200;
        Json::Value body(Json::objectValue);
        if (p.line.find("/settings/workingHours") != std::string::npos) {
            body = WorkingHoursSetting();
        } else if (p.line.rfind("PATCH ", 0) == 0 && p.line.find("/events/") != std::string::npos) {
            body = FirstEvent(); // a patched event of a batch
            body["id"] = p.id;
        } else if (p.id == calendar::kRoom) { // the first event with an attachment
            body["items"].append(FirstEvent());
            body["items"].append(SecondEvent());
            body["items"][0]["attachments"][0]["title"] = "agenda.pdf";
        } else if (p.id == calendar::kBroken) { // two passes: the first part carries a next-page token
            const bool first = p.line.find("pageToken=") == std::string::npos;
            body["items"].append(first ? FirstEvent() : SecondEvent());
            if (first) body["nextPageToken"] = "next";
        } else {
            status = 404;
            body = ErrorBody(404, "Not Found", "notFound");
        }
        answer += "--batch_answer\r\nContent-Type: application/http\r\nContent-ID: response-" + p.id + "\r\n\r\n";
        answer += std::string("HTTP/1.1 ") + (status == 200 ? "200 OK" : "404 Not Found") + "\r\n";
        answer += "Content-Type: application/json; charset=UTF-8\r\n\r\n" + Write(body) + "\r\n";
    }
    answer += "--batch_answer--\r\n";
    res.set_content(answer, "multipart/mixed; boundary=batch_answer");
}

void Watch(const httplib::Request &, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    Json::Value watch(Json::objectValue);
    watch["id"] = "watch-1";
    watch["params"]["ttl"] = "3600";
    Json::Value body(Json::objectValue);
    body["watches"].append(watch);
    res.set_content(Write(body), "application/json");
}

void FreeBusy(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    const Json::Value query = JsonBody(req);
    Json::Value body(Json::objectValue);
    body["timeMin"] = query["timeMin"];
    body["timeMax"] = query["timeMax"];
    Json::Value busy(Json::objectValue);
    busy["start"] = "2026-12-21T09:00:00+01:00";
    busy["end"] = "2026-12-21T10:00:00+01:00";
    body["calendars"][calendar::kRoom]["busy"].append(busy);
    res.set_content(Write(body), "application/json");
}

Json::Value Entry(const char *id, const char *summary) {
    Json::Value e(Json::objectValue);
    e["kind"] = "calendar#calendarListEntry";
    e["id"] = id;
    e["summary"] = summary;
    e["backgroundColor"] = "#9fc6e7";
    e["accessRole"] = "owner";
    return e;
}

void InsertEvent(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    const Json::Value sent = JsonBody(req);
    Json::Value e = Event("e3", "", "2026-12-22T09:00:00+01:00", "2026-12-22T10:00:00+01:00");
    e["summary"] = sent["summary"];
    res.set_content(Write(e), "application/json");
}

void ListInstances(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    Json::Value page(Json::objectValue);
    const bool second = req.get_param_value("pageToken") == "inst-2";
    Json::Value e = second ? SecondEvent() : FirstEvent();
    e["recurringEventId"] = "e1";
    page["items"].append(e);
    if (!second) page["nextPageToken"] = "inst-2";
    res.set_content(Write(page), "application/json");
}

void ListCalendarList(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    Json::Value page(Json::objectValue);
    page["kind"] = "calendar#calendarList";
    if (req.get_param_value("pageToken") == "cal-2") {
        page["items"].append(Entry("other@corp.example", "Other"));
    } else {
        page["items"].append(Entry(calendar::kRoom, "Room"));
        page["nextPageToken"] = "cal-2";
    }
    res.set_content(Write(page), "application/json");
}

void ChainEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (Switched(res, ctx)) return;
    const std::string token = req.get_param_value("pageToken");
    Json::Value page(Json::objectValue);
    page["items"].append(FirstEvent());
    if (req.path.find(calendar::kLoop) != std::string::npos) {
        page["nextPageToken"] = "again";
    } else if (req.path.find(calendar::kEndless) != std::string::npos) {
        page["nextPageToken"] = "p" + std::to_string(std::atoi(token.empty() ? "0" : token.c_str() + 1) + 1);
    } else if (token.empty()) {
        page["nextPageToken"] = "next";
    } else {
        SendError(res, 503, "Backend Error", "backendError");
        return;
    }
    res.set_content(Write(page), "application/json");
}

} // namespace calendar_routes

void RegisterCalendarResourceRoutes(FakeWeb &web); // FakeCalendarResourceRoutes.cpp
void RegisterGoogleAttachmentRoutes(FakeWeb &web);  // FakeGoogleAttachmentRoutes.cpp
void RegisterKaloResourceRoutes(FakeWeb &web);       // FakeKaloResourceRoutes.cpp
void RegisterRoomAgendaRoutes(FakeWeb &web);         // FakeRoomAgendaRoutes.cpp
void RegisterKaloCalendarOldRoutes(FakeWeb &web);    // FakeKaloCalendarOldRoutes.cpp
void RegisterBackendCalendarRoutes(FakeWeb &web);    // FakeBackendCalendarRoutes.cpp

void FakeWeb::RegisterCalendarRoutes(FakeWeb &web) {
    RegisterCalendarResourceRoutes(web);
    RegisterGoogleAttachmentRoutes(web);
    RegisterKaloResourceRoutes(web);
    RegisterRoomAgendaRoutes(web);
    RegisterKaloCalendarOldRoutes(web);
    RegisterBackendCalendarRoutes(web);
    for (const std::string base : calendar_routes::kBases) {
        const std::string events = base + "/calendars/" + calendar::kRoom + "/events";
        web.Route("GET", events, calendar_routes::ListEvents);
        web.Route("GET", events + "/e1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
            if (!calendar_routes::Switched(res, ctx))
                res.set_content(calendar_routes::Write(calendar_routes::FirstEvent()), "application/json");
        });
        web.Route("GET", events + "/gone", [](const httplib::Request &, httplib::Response &res, Context &) {
            calendar_routes::SendError(res, 410, "Resource has been deleted", "deleted");
        });
        web.Route("DELETE", events + "/e1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
            if (!calendar_routes::Switched(res, ctx)) res.status = 204;
        });
        web.Route("POST", base + "/freeBusy", calendar_routes::FreeBusy);
        web.Route("POST", events, calendar_routes::InsertEvent);
        web.Route("PATCH", events + "/e1", [](const httplib::Request &, httplib::Response &res, Context &ctx) {
            if (!calendar_routes::Switched(res, ctx))
                res.set_content(calendar_routes::Write(calendar_routes::FirstEvent()), "application/json");
        });
        web.Route("GET", events + "/e1/instances", calendar_routes::ListInstances);
        web.Route("GET", base + "/users/me/calendarList", calendar_routes::ListCalendarList);
        web.Route("PATCH", base + "/users/me/calendarList/" + calendar::kRoom,
                  [](const httplib::Request &, httplib::Response &res, Context &ctx) {
                      if (!calendar_routes::Switched(res, ctx))
                          res.set_content(calendar_routes::Write(calendar_routes::Entry(calendar::kRoom, "Room")),
                                          "application/json");
                  });
        for (const char *chain : {calendar::kLoop, calendar::kEndless, calendar::kBroken})
            web.Route("GET", base + "/calendars/" + chain + "/events", calendar_routes::ChainEvents);
    }
    web.Route("POST", "/batch/kcalendar/v1", calendar_routes::Batch);
    web.Route("POST", "/batch/calendar/v3", calendar_routes::Batch);
    for (const char *watch : {"/kcalendar/v1/users/me/watch", "/kcalendar/v1/users/me/calendarList/watch",
                              "/kcalendar/v1/users/me/settings/watch"})
        web.Route("POST", watch, calendar_routes::Watch);
    web.Route("POST", std::string("/kcalendar/v1/calendars/") + calendar::kRoom + "/events/watch",
              calendar_routes::Watch);
    web.Route("GET", std::string("/kcalendar/v1/users/") + calendar::kRoom + "/settings/workingHours",
              [](const httplib::Request &, httplib::Response &res, Context &ctx) {
                  if (!calendar_routes::Switched(res, ctx))
                      res.set_content(calendar_routes::Write(calendar_routes::WorkingHoursSetting()),
                                      "application/json");
              });
}

} // namespace fakeweb
