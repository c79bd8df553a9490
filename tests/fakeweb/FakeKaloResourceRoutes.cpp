// The maker calendar service's resources in the fake web (FakeKaloResources.h), under
// "/kcalendar/v1" and on calendar::kRoom unless named otherwise:
//   GET    /calendars/<desk>/events                 one working location, a next-page token
//   POST   /calendars/<desk>/events                 the working location inserted ("wl2")
//   PATCH  /calendars/<desk>/events/wl1             the working location with the sent properties
//   POST   /workingLocation                         each asked calendar with one period
//   GET    /calendars?q=                            two calendars
//   GET    /resources?resourceName=                 one room
//   GET    /users/me/calendarList/folders/<folder>  the folder
//   GET    /resources/calendars[?query][&pageToken] the room pages; .../resources/calendars/<id>: one room
//   GET    /users/me/profile, /users/me/mailProfile a profile
//   POST   /calendars/<room>/events/<e1|bare>/attachments, GET and DELETE .../e1/attachments/att-1
//   POST   /calendars/<room>/import, GET /calendars/<room>/export
// Every request is in the fake web's log. Switches: ResultCode answers that HTTP status with the
// service's error body, Malformed a body that is not JSON; HttpError, Slow and Drop as everywhere.

#include <httplib.h>
#include <json/json.h>

#include <string>

#include "FakeKaloResources.h"
#include "FakeRouteHelpers.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace kalo_resource_routes {

using namespace kalo_resources;

const std::string kBase = "/kcalendar/v1";

std::string Write(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

void SendError(httplib::Response &res, int status, const char *message, const char *reason) {
    Json::Value item(Json::objectValue);
    item["reason"] = reason;
    Json::Value body(Json::objectValue);
    body["error"]["code"] = status;
    body["error"]["message"] = message;
    body["error"]["errors"].append(item);
    res.status = status;
    res.set_content(Write(body), "application/json");
}

using Answer = std::function<Json::Value(const httplib::Request &)>;

// A route that sends what `answer` makes of the request, unless a switch decides.
FakeWeb::Handler Json200(Answer answer) {
    return [answer](const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
        if (ctx.sw.kind == Switch::ResultCode) {
            SendError(res, ctx.sw.code, "refused", "forbidden");
            return;
        }
        if (ctx.sw.kind == Switch::Malformed) {
            res.set_content("BEGIN:VCALENDAR {\"data\":", "text/calendar");
            return;
        }
        res.set_content(Write(answer(req)), "application/json");
    };
}

Json::Value WorkingLocation(const char *id) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["eventType"] = "workingLocation";
    e["start"]["date"] = "2026-12-21";
    e["end"]["date"] = "2026-12-22";
    e["workingLocationProperties"]["type"] = "officeLocation";
    e["workingLocationProperties"]["officeLocation"]["label"] = "HQ";
    return e;
}

Json::Value ListWorkingLocations(const httplib::Request &req) {
    Json::Value page(Json::objectValue);
    page["items"].append(WorkingLocation(kWorkingLocation));
    page["nextPageToken"] = "wl-page-2";
    if (req.path.find(kDeskOff) != std::string::npos)
        page["workingLocationEnabled"] = "true";
    else
        page["workingLocationEnabled"] = true;
    return page;
}

Json::Value Room(const std::string &id) {
    Json::Value room(Json::objectValue);
    room["resourceId"] = id;
    room["resourceName"] = "Room " + id;
    room["resourceEmail"] = id + "@rooms.corp.example";
    room["capacity"] = 8;
    return room;
}

void RoomPages(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::ResultCode) {
        SendError(res, ctx.sw.code, "refused", "forbidden");
        return;
    }
    const std::string query = req.get_param_value("query");
    const std::string token = req.get_param_value("pageToken");
    Json::Value page(Json::objectValue);
    page["items"] = Json::Value(Json::arrayValue);
    if (query == kLoop) {
        page["items"].append(Room("loop-" + token));
        page["nextPageToken"] = "again";
    } else if (token.empty()) {
        page["items"].append(Room("r1"));
        page["items"].append(Room("r2"));
        page["nextPageToken"] = kRoomsPage2;
    } else if (token == kRoomsPage2 && query == kFailSecond) {
        SendError(res, 503, "Backend Error", "backendError");
        return;
    } else if (token == kRoomsPage2) {
        page["items"].append(Room("r3"));
        page["nextPageToken"] = "rooms-3";
    } else if (token == "rooms-3") {
        page["items"].append(Room("r4"));
    } else {
        SendError(res, 400, "Invalid page token", "invalid");
        return;
    }
    res.set_content(Write(page), "application/json");
}

} // namespace kalo_resource_routes

void RegisterKaloResourceRoutes(FakeWeb &web) {
    using namespace kalo_resource_routes;
    const std::string desk = kBase + "/calendars/" + kDesk + "/events";
    const std::string deskOff = kBase + "/calendars/" + kDeskOff + "/events";
    web.Route("GET", desk, Json200(ListWorkingLocations));
    web.Route("GET", deskOff, Json200(ListWorkingLocations));
    web.Route("POST", desk, Json200([](const httplib::Request &req) {
                  Json::Value e = JsonBody(req);
                  e["id"] = "wl2";
                  return e;
              }));
    web.Route("PATCH", desk + "/" + kWorkingLocation, Json200([](const httplib::Request &req) {
                  Json::Value e = WorkingLocation(kWorkingLocation);
                  const Json::Value sent = JsonBody(req);
                  if (sent.isMember("workingLocationProperties"))
                      e["workingLocationProperties"] = sent["workingLocationProperties"];
                  return e;
              }));
    web.Route("POST", kBase + "/workingLocation", Json200([](const httplib::Request &req) {
                  const Json::Value query = JsonBody(req);
                  Json::Value body(Json::objectValue);
                  body["timeMin"] = query["timeMin"];
                  body["timeMax"] = query["timeMax"];
                  Json::Value period(Json::objectValue);
                  period["start"] = "2026-12-21T09:00:00+01:00";
                  period["end"] = "2026-12-21T17:00:00+01:00";
                  for (const Json::Value &item : query["items"])
                      body["calendars"][item["id"].asString()]["busy"].append(period);
                  return body;
              }));
    web.Route("GET", kBase + "/calendars", Json200([](const httplib::Request &) {
                  Json::Value body(Json::objectValue);
                  for (const char *id : {"team@corp.example", "sales@corp.example"}) {
                      Json::Value c(Json::objectValue);
                      c["id"] = id;
                      c["summary"] = "Shared";
                      body["items"].append(c);
                  }
                  return body;
              }));
    web.Route("GET", kBase + "/resources", Json200([](const httplib::Request &) {
                  Json::Value body(Json::objectValue);
                  body["items"].append(Room("r1"));
                  return body;
              }));
    web.Route("GET", kBase + "/users/me/calendarList/folders/" + kFolder, Json200([](const httplib::Request &) {
                  Json::Value folder(Json::objectValue);
                  folder["id"] = kFolder;
                  folder["name"] = "Rooms";
                  folder["items"].append(Json::Value(Json::objectValue))["id"] = calendar::kRoom;
                  return folder;
              }));
    web.Route("GET", kBase + "/resources/calendars", RoomPages);
    web.Route("GET", kBase + "/resources/calendars/r2", Json200([](const httplib::Request &) { return Room("r2"); }));
    web.Route("GET", kBase + "/users/me/mailProfile", Json200([](const httplib::Request &) {
                  Json::Value profile(Json::objectValue);
                  profile["email"] = "room.owner@corp.example";
                  return profile;
              }));
    const std::string events = kBase + "/calendars/" + calendar::kRoom + "/events/";
    web.Route("POST", events + "e1/attachments", Json200([](const httplib::Request &) {
                  Json::Value body(Json::objectValue);
                  body["fileId"] = kFileId;
                  return body;
              }));
    web.Route("POST", events + kBareEvent + "/attachments",
              Json200([](const httplib::Request &) { return Json::Value(Json::objectValue); }));
    const std::string attachment = events + "e1/attachments/" + kAttachment;
    web.Route("GET", attachment, Json200([](const httplib::Request &) {
                  Json::Value body(Json::objectValue);
                  body["data"] = kAttachmentData;
                  return body;
              }));
    web.Route("DELETE", attachment,
              [](const httplib::Request &, httplib::Response &res, FakeWeb::Context &) { res.status = 204; });
    const std::string room = kBase + "/calendars/" + calendar::kRoom;
    web.Route("POST", room + "/import",
              Json200([](const httplib::Request &) { return Json::Value(Json::objectValue); }));
    web.Route("GET", room + "/export", Json200([](const httplib::Request &) {
                  Json::Value body(Json::objectValue);
                  body["data"] = kIcs;
                  return body;
              }));
}

} // namespace fakeweb
