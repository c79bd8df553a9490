// The maker's backend calendar services of the fake web (constants in FakeBackendCalendar.h).
// Each call needs "Authorization: Bearer " and a token (401 with an error body otherwise); every
// request is in the fake web's log like any other.
//   - POST /nws/calendar/2.0/watch/start: {"code": 0, "data": {"interval": kWatchInterval,
//     "succeedCalendarIds": the ids sent but kUnableCalendar, "failCalendarIds": [],
//     "unableCalendarIds": [kUnableCalendar] when it was sent}}.
//   - PUT  /nws/calendar/1.0/user/calendar_type: {"code": 0}.
//   - GET  /bridge/group/v1/groups: two pages of one group each (the first carries the next-page
//     token kGroupsPageToken).
//   - GET  /bridge/group/v1/groups/<kGroupId>/members: one page of two members.
//   - POST /kmail/v1/users/me/import: {"id": kImportId, "status": "registered"};
//     GET .../import: {"id": kImportId, "status": "done"}; PUT .../import: {"id": kImportId,
//     "status": the "calInfo" status sent}.
//   - POST /kscheduler/v1/token/revoke: {}.
// Switches: ResultCode answers that HTTP status with the service's error body (reason
// "forbidden"), Malformed a body that is not JSON; HttpError, Slow and Drop as everywhere.

#include <httplib.h>
#include <json/json.h>

#include <string>

#include "FakeBackendCalendar.h"
#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace calendar_routes { // FakeCalendarRoutes.cpp
std::string Write(const Json::Value &value);
void SendError(httplib::Response &res, int status, const char *message, const char *reason);
bool Switched(httplib::Response &res, const FakeWeb::Context &ctx);
} // namespace calendar_routes

namespace backend_calendar_routes {

using Answer = Json::Value (*)(const httplib::Request &);

bool HasBearer(const httplib::Request &req) {
    const std::string value = req.get_header_value("Authorization");
    const std::string bearer = "Bearer ";
    return value.size() > bearer.size() && value.compare(0, bearer.size(), bearer) == 0;
}

// The common frame of every backend call: the token, the switches, then the route's answer.
template <Answer answer> void Serve(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (!HasBearer(req)) {
        calendar_routes::SendError(res, 401, "no access token", "unauthorized");
        return;
    }
    if (calendar_routes::Switched(res, ctx)) return;
    res.set_content(calendar_routes::Write(answer(req)), "application/json");
}

Json::Value WatchStart(const httplib::Request &req) {
    const Json::Value sent = JsonBody(req);
    Json::Value data(Json::objectValue);
    data["interval"] = backend::kWatchInterval;
    data["succeedCalendarIds"] = Json::Value(Json::arrayValue);
    data["failCalendarIds"] = Json::Value(Json::arrayValue);
    data["unableCalendarIds"] = Json::Value(Json::arrayValue);
    if (sent.isObject() && sent["calendarIds"].isArray())
        for (const Json::Value &id : sent["calendarIds"])
            data[id.asString() == backend::kUnableCalendar ? "unableCalendarIds" : "succeedCalendarIds"].append(id);
    Json::Value reply(Json::objectValue);
    reply["code"] = 0;
    reply["data"] = data;
    return reply;
}

Json::Value CodeZero(const httplib::Request &) {
    Json::Value reply(Json::objectValue);
    reply["code"] = 0;
    return reply;
}

Json::Value Group(const char *id, const char *email, const char *name) {
    Json::Value g(Json::objectValue);
    g["id"] = id;
    g["email"] = email;
    g["name"] = name;
    g["description"] = std::string("The ") + name + " team";
    return g;
}

Json::Value Groups(const httplib::Request &req) {
    Json::Value page(Json::objectValue);
    page["groups"] = Json::Value(Json::arrayValue);
    if (req.get_param_value("pageToken") == backend::kGroupsPageToken) {
        page["groups"].append(Group("ops", "ops@corp.example", "Operations"));
    } else {
        page["groups"].append(Group(backend::kGroupId, "sales@corp.example", "Sales"));
        page["nextPageToken"] = backend::kGroupsPageToken;
    }
    return page;
}

Json::Value Members(const httplib::Request &) {
    Json::Value page(Json::objectValue);
    for (const char *who : {"ann", "bob"}) {
        Json::Value m(Json::objectValue);
        m["email"] = std::string(who) + "@corp.example";
        m["displayName"] = who;
        page["members"].append(m);
    }
    return page;
}

Json::Value Import(const char *status) {
    Json::Value reply(Json::objectValue);
    reply["id"] = backend::kImportId;
    reply["status"] = status;
    return reply;
}

Json::Value ImportRegistered(const httplib::Request &) { return Import("registered"); }
Json::Value ImportStatus(const httplib::Request &) { return Import("done"); }
Json::Value ImportUpdated(const httplib::Request &req) {
    const Json::Value sent = JsonBody(req);
    const bool has = sent.isObject() && sent["calInfo"].isObject() && sent["calInfo"]["status"].isString();
    return Import(has ? sent["calInfo"]["status"].asCString() : "");
}

Json::Value Revoked(const httplib::Request &) { return Json::Value(Json::objectValue); }

} // namespace backend_calendar_routes

void RegisterBackendCalendarRoutes(FakeWeb &web) {
    using namespace backend_calendar_routes;
    web.Route("POST", backend::kWatchStart, Serve<WatchStart>);
    web.Route("PUT", backend::kCalendarType, Serve<CodeZero>);
    web.Route("GET", backend::kGroups, Serve<Groups>);
    web.Route("GET", std::string(backend::kGroups) + "/" + backend::kGroupId + "/members", Serve<Members>);
    web.Route("POST", backend::kImport, Serve<ImportRegistered>);
    web.Route("GET", backend::kImport, Serve<ImportStatus>);
    web.Route("PUT", backend::kImport, Serve<ImportUpdated>);
    web.Route("POST", backend::kRevoke, Serve<Revoked>);
}

} // namespace fakeweb
