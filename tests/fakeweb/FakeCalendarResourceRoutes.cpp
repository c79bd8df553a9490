// The calendar resources of the Google-shaped API that the fake web serves besides the events
// (FakeCalendarRoutes.cpp): calendar-list entries, calendars, access rules, settings, colours, the
// user's profile, the update and move of an event, and the maker's profile and subscription stop.
// All of calendar::kRoom; the one access rule is kAclRule. A GET answers {"id": <last segment>},
// a request with a body answers that body, a DELETE and the subscription stop answer 204. The
// requests are in the fake web's log like any other; HttpError, Slow and Drop work as everywhere.

#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeWeb.h"

namespace fakeweb {

namespace calendar_resource_routes {

void Answer(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    if (req.method == "DELETE") {
        res.status = 204;
        return;
    }
    if (!req.body.empty()) {
        res.set_content(req.body, "application/json");
        return;
    }
    const std::string id = req.path.substr(req.path.rfind('/') + 1);
    res.set_content("{\"id\":\"" + id + "\"}", "application/json");
}

// Method and path of the calendar-list entry, the calendar, its access rules, the settings and the
// colours under an API root.
std::vector<std::pair<const char *, std::string>> ResourceRoutes(const std::string &base) {
    const std::string list = base + "/users/me/calendarList";
    const std::string calendar = base + "/calendars/" + calendar::kRoom;
    const std::string rule = calendar + "/acl/" + calendar::kAclRule;
    return {
        {"POST", list},
        {"GET", list + "/" + calendar::kRoom},
        {"DELETE", list + "/" + calendar::kRoom},
        {"POST", base + "/calendars"},
        {"GET", calendar},
        {"PATCH", calendar},
        {"DELETE", calendar},
        {"GET", base + "/users/me/settings"},
        {"GET", base + "/colors"},
        {"GET", calendar + "/acl"},
        {"POST", calendar + "/acl"},
        {"GET", rule},
        {"PATCH", rule},
        {"DELETE", rule},
    };
}

} // namespace calendar_resource_routes

void RegisterCalendarResourceRoutes(FakeWeb &web) {
    using calendar_resource_routes::Answer;
    const std::string base = "/calendar/v3";
    const std::string calendar = base + "/calendars/" + calendar::kRoom;
    auto routes = calendar_resource_routes::ResourceRoutes(base);
    routes.insert(routes.end(), {{"GET", "/oauth2/v2/userinfo"},
                                 {"PUT", calendar + "/events/e1"},
                                 {"POST", calendar + "/events/e1/move"},
                                 {"GET", "/kcalendar/v1/users/me/profile"}});
    for (const auto &[method, path] : routes)
        web.Route(method, path, Answer);
    web.Route("POST", "/kcalendar/v1/channels/stop",
              [](const httplib::Request &, httplib::Response &res, FakeWeb::Context &) { res.status = 204; });
}

} // namespace fakeweb
