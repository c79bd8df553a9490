// The maker calendar API's resources that the web-service module's own maker requests reach,
// under "/kcalendar/v1" (the events themselves are in FakeCalendarRoutes.cpp). All of
// calendar::kRoom, answered like the Google-shaped resources (FakeCalendarResourceRoutes.cpp):
// a GET answers {"id": <last segment>}, a request with a body answers that body, a DELETE 204.
// Besides:
//   - PUT .../events/e1, POST .../events/e1/move and .../events/e1/restore: the event e1;
//   - PATCH /kcalendar/v1/users/me/settings: the settings sent, as a settings list;
//   - GET /kcalendar/v1/groups/<calendar::kGroup>/members: three pages of members (next-page tokens
//     "members-2" and "members-3"), one member each; <calendar::kLoopGroup> hands out the same
//     next-page token on every page.
// The requests are in the fake web's log; ResultCode and Malformed as in FakeCalendarRoutes.cpp,
// HttpError, Slow and Drop as everywhere.

#include <httplib.h>
#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace calendar_resource_routes { // FakeCalendarResourceRoutes.cpp
void Answer(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx);
std::vector<std::pair<const char *, std::string>> ResourceRoutes(const std::string &base);
} // namespace calendar_resource_routes
namespace calendar_routes { // FakeCalendarRoutes.cpp
std::string Write(const Json::Value &value);
bool Switched(httplib::Response &res, const FakeWeb::Context &ctx);
Json::Value FirstEvent();
} // namespace calendar_routes

namespace kalo_calendar_old_routes {

void Resource(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (!calendar_routes::Switched(res, ctx)) calendar_resource_routes::Answer(req, res, ctx);
}

void EventAnswer(const httplib::Request &, httplib::Response &res, FakeWeb::Context &ctx) {
    if (!calendar_routes::Switched(res, ctx))
        res.set_content(calendar_routes::Write(calendar_routes::FirstEvent()), "application/json");
}

void UpdateSettings(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (calendar_routes::Switched(res, ctx)) return;
    const Json::Value sent = JsonBody(req);
    Json::Value list(Json::objectValue);
    list["kind"] = "calendar#settings";
    list["items"] = Json::Value(Json::arrayValue);
    if (sent.isObject())
        for (const std::string &name : sent.getMemberNames()) {
            Json::Value item(Json::objectValue);
            item["id"] = name;
            item["value"] = sent[name];
            list["items"].append(item);
        }
    res.set_content(calendar_routes::Write(list), "application/json");
}

Json::Value Member(const std::string &email, const std::string &name) {
    Json::Value m(Json::objectValue);
    m["email"] = email;
    m["displayName"] = name;
    m["responseStatus"] = "accepted";
    return m;
}

void GroupMembers(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (calendar_routes::Switched(res, ctx)) return;
    const std::string token = req.get_param_value("pageToken");
    Json::Value page(Json::objectValue);
    page["members"] = Json::Value(Json::arrayValue);
    if (req.path.find(calendar::kLoopGroup) != std::string::npos) {
        page["members"].append(Member("loop@corp.example", "Loop"));
        page["nextPageToken"] = "members-again";
    } else if (token.empty()) {
        page["members"].append(Member("ann@corp.example", "Ann"));
        page["nextPageToken"] = "members-2";
    } else if (token == "members-2") {
        page["members"].append(Member("bob@corp.example", "Bob"));
        page["nextPageToken"] = "members-3";
    } else {
        page["members"].append(Member("cy@corp.example", "Cy"));
    }
    res.set_content(calendar_routes::Write(page), "application/json");
}

} // namespace kalo_calendar_old_routes

void RegisterKaloCalendarOldRoutes(FakeWeb &web) {
    using namespace kalo_calendar_old_routes;
    const std::string base = "/kcalendar/v1";
    const std::string calendar = base + "/calendars/" + calendar::kRoom;
    for (const auto &[method, path] : calendar_resource_routes::ResourceRoutes(base))
        web.Route(method, path, Resource);
    web.Route("PUT", calendar + "/events/e1", EventAnswer);
    web.Route("POST", calendar + "/events/e1/move", EventAnswer);
    web.Route("POST", calendar + "/events/e1/restore", EventAnswer);
    web.Route("PATCH", base + "/users/me/settings", UpdateSettings);
    for (const char *group : {calendar::kGroup, calendar::kLoopGroup})
        web.Route("GET", base + "/groups/" + group + "/members", GroupMembers);
}

} // namespace fakeweb
