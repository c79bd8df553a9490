// The fake Apple calendar bridge (see FakeAppleBridgeService.h).

#include <httplib.h>

#include <mutex>

#include "FakeAppleBridgeService.h"
#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace fake_apple_routes {

std::mutex g_mutex;
FakeAppleBridgeSettings g_settings;

void SendError(httplib::Response &res, int status, const char *code, const char *message) {
    Json::Value body(Json::objectValue);
    body["error"]["code"] = code;
    body["error"]["message"] = message;
    res.status = status;
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), body), "application/json");
}

bool SignedIn(const httplib::Request &req, httplib::Response &res) {
    const FakeAppleBridgeSettings s = FakeAppleBridge();
    if (req.get_param_value("username") == s.user && req.get_param_value("password") == s.password) return true;
    SendError(res, 401, "unauthorized", "the account was not recognised");
    return false;
}

void Send(httplib::Response &res, const Json::Value &body, int status = 200) {
    res.status = status;
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), body), "application/json");
}

Json::Value Find(const std::string &id) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Json::Value &e : g_settings.events)
        if (e["id"].asString() == id) return e;
    return Json::Value();
}

void CalendarList(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    Json::Value home(Json::objectValue);
    home["id"] = kAppleCalendar;
    home["summary"] = "Home";
    home["primary"] = true;
    home["accessRole"] = "owner";
    home["color"] = "#1BADF8FF";
    home["href"] = "/123456/principal/";
    Json::Value shared(Json::objectValue);
    shared["id"] = "shared";
    shared["summary"] = "Team";
    shared["accessRole"] = "reader";
    Json::Value body(Json::objectValue);
    body["items"].append(home);
    body["items"].append(shared);
    Send(res, body);
}

void ListEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    Json::Value body(Json::objectValue);
    body["data"] = Json::Value(Json::arrayValue);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Json::Value &e : g_settings.events)
        body["data"].append(e);
    Send(res, body);
}

void InsertEvent(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    Json::Value event = JsonBody(req);
    if (!event.isObject()) {
        SendError(res, 400, "badRequest", "not an event");
        return;
    }
    event["id"] = kAppleNewEvent;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_settings.lastEventBody = req.body;
        g_settings.events.push_back(event);
    }
    Send(res, event);
}

void OneEvent(const std::string &id, const httplib::Request &req, httplib::Response &res) {
    if (!SignedIn(req, res)) return;
    if (req.method == "GET") {
        const Json::Value e = Find(id);
        if (e.isNull())
            SendError(res, 404, "notFound", "no such event");
        else
            Send(res, e);
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    auto &events = g_settings.events;
    for (auto it = events.begin(); it != events.end(); ++it) {
        if ((*it)["id"].asString() != id) continue;
        if (req.method == "DELETE") {
            events.erase(it);
            res.status = 204;
            return;
        }
        Json::Value replaced = JsonBody(req);
        g_settings.lastEventBody = req.body;
        replaced["id"] = id;
        *it = replaced;
        Send(res, replaced);
        return;
    }
    SendError(res, 404, "notFound", "no such event");
}

void Instances(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    Json::Value body(Json::objectValue);
    body["data"] = Json::Value(Json::arrayValue);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Json::Value &e : g_settings.instances)
        body["data"].append(e);
    Send(res, body);
}

// Busy from 09:00 to 10:00 on the window's first day for kAppleCalendar; other calendars free.
void FreeBusy(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    const Json::Value query = JsonBody(req);
    Json::Value body(Json::objectValue);
    body["timeMin"] = query["timeMin"];
    body["timeMax"] = query["timeMax"];
    body["calendars"] = Json::Value(Json::objectValue);
    for (const Json::Value &item : query["items"]) {
        const std::string id = item["id"].asString();
        Json::Value busy(Json::arrayValue);
        if (id == kAppleCalendar) {
            Json::Value period(Json::objectValue);
            period["start"] = "2024-05-06T09:00:00Z";
            period["end"] = "2024-05-06T10:00:00Z";
            busy.append(period);
        }
        body["calendars"][id]["busy"] = busy;
    }
    Send(res, body);
}

// Every sub-request answered: kAppleCalendar with its events, any other calendar with 404.
void BatchList(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (!SignedIn(req, res)) return;
    Json::Value body(Json::arrayValue);
    for (const Json::Value &sub : JsonBody(req)) {
        Json::Value answer(Json::objectValue);
        answer["batchId"] = sub["batchId"];
        if (sub["calendarId"].asString() == kAppleCalendar) {
            answer["code"] = 200;
            answer["response"]["data"] = Json::Value(Json::arrayValue);
            std::lock_guard<std::mutex> lock(g_mutex);
            for (const Json::Value &e : g_settings.events)
                answer["response"]["data"].append(e);
        } else {
            answer["code"] = 404;
            answer["message"] = "no such calendar";
        }
        body.append(answer);
    }
    Send(res, body);
}

} // namespace fake_apple_routes

void ResetFakeAppleBridge() {
    std::lock_guard<std::mutex> lock(fake_apple_routes::g_mutex);
    fake_apple_routes::g_settings = FakeAppleBridgeSettings();
}

void SetFakeAppleBridge(const FakeAppleBridgeSettings &settings) {
    std::lock_guard<std::mutex> lock(fake_apple_routes::g_mutex);
    fake_apple_routes::g_settings = settings;
}

FakeAppleBridgeSettings FakeAppleBridge() {
    std::lock_guard<std::mutex> lock(fake_apple_routes::g_mutex);
    return fake_apple_routes::g_settings;
}

void FakeWeb::RegisterAppleBridgeRoutes(FakeWeb &web) {
    web.Route("GET", path::kAppleCalendarList, fake_apple_routes::CalendarList);
    web.Route("GET", path::kAppleEventsOfHome, fake_apple_routes::ListEvents);
    web.Route("POST", path::kAppleEventsOfHome, fake_apple_routes::InsertEvent);
    web.Route("POST", "/applebridge/v1/calendars/freebusy", fake_apple_routes::FreeBusy);
    web.Route("POST", "/applebridge/v1/batch/listEvents", fake_apple_routes::BatchList);
    for (const char *id : kAppleEvents) {
        const std::string eventPath = std::string(path::kAppleEventsOfHome) + "/" + id;
        for (const char *method : {"GET", "PUT", "DELETE"})
            web.Route(method, eventPath, [id](const httplib::Request &req, httplib::Response &res, Context &) {
                fake_apple_routes::OneEvent(id, req, res);
            });
        web.Route("GET", eventPath + "/instances", fake_apple_routes::Instances);
    }
}

} // namespace fakeweb
