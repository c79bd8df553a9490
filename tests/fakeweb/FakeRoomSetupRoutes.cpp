// Room set-up by code, room set-up and the room directory of the fake web (FakeRoomSetup.h).

#include <functional>
#include <map>
#include <mutex>
#include <sstream>

#include <httplib.h>

#include "FakeRoomSetup.h"
#include "FakeRouteHelpers.h"

namespace fakeweb {

namespace {

std::mutex g_optionsMutex;
std::map<const FakeWeb *, std::vector<FakeOption>> g_options;

Json::Value Rules() {
    Json::Value rules(Json::arrayValue);
    Json::Value rule;
    rule["rule"] = "digits";
    rule["value"] = 6;
    rules.append(rule);
    return rules;
}

Json::Value Handshake() {
    Json::Value h;
    h["token"] = "hs-token-1";
    h["number"] = 7;
    h["fingerprint"] = "ZmluZ2VycHJpbnQ=";
    h["ips"].append("127.0.0.1:9443");
    return h;
}

// A location node with children nested depth levels further.
Json::Value Location(const std::string &id, int level, int depth) {
    Json::Value node;
    node["id"] = id;
    node["level"] = level;
    node["name"] = "Location " + id;
    node["roomCount"] = depth + 1;
    node["timezone"] = "Europe/Berlin";
    node["tags"].append("tag-" + id);
    node["scalars"].append(level);
    node["values"].append(42);
    node["children"] = Json::Value(Json::arrayValue);
    if (depth > 0) {
        Json::Value child = Location(id + ".1", level + 1, depth - 1);
        child["parentId"] = id;
        node["children"].append(child);
    }
    return node;
}

// Fills data and answers the web's code for the request.
using Builder = std::function<int(const httplib::Request &, FakeWeb &, Json::Value &data)>;

// A call answered {"code", "data"}; withSession: only with a session cookie this server issued.
void DataRoute(FakeWeb &web, const char *path, bool withSession, Builder build) {
    web.Route("POST", path,
              [withSession, build](const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
                  Json::Value reply;
                  Json::Value data(Json::objectValue);
                  int code = withSession && !ctx.web->IsIssued(Cookie(req, "kak")) ? 401 : build(req, *ctx.web, data);
                  if (ctx.sw.kind == Switch::ResultCode) code = ctx.sw.code;
                  reply["code"] = code;
                  if (code == 0 && ctx.sw.kind != Switch::MissingSubMessage) reply["data"] = data;
                  SendJson(res, reply, ctx);
              });
}

void RegisterCodeRoutes(FakeWeb &web) {
    DataRoute(web, path::kSetupPairingQuery, false, [](const httplib::Request &req, FakeWeb &w, Json::Value &data) {
        if (Param(req, "code") != kFakePairingCode) return 404;
        data["roomId"] = "room-1";
        data["roomName"] = "Board room";
        data["number1"] = 2;
        data["number2"] = 3;
        data["options"] = Json::Value(Json::arrayValue);
        std::lock_guard<std::mutex> lock(g_optionsMutex);
        for (const FakeOption &o : g_options[&w]) {
            Json::Value option(Json::objectValue);
            if (o.first) option["key"] = *o.first;
            if (o.second) option["value"] = *o.second;
            data["options"].append(option);
        }
        data["handshake"] = Handshake();
        return 0;
    });
    DataRoute(web, path::kSetupBindingQuery, false, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        if (Param(req, "device.text1").empty()) return 400;
        data["bindingCode"] = kFakeBindingCode;
        data["expiresIn"] = 600;
        data["interval"] = 5;
        data["status"] = 1;
        data["url"] = "https://localhost/bind";
        data["roomId"] = "room-1";
        data["extra"] = Param(req, "device.option.supportRoomTypeOption");
        return 0;
    });
    DataRoute(web, path::kSetupBindingStatus, false, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        if (Param(req, "bindingCode") != kFakeBindingCode) return 404;
        data["status"] = "bound";
        data["userId"] = "u-1";
        data["roomId"] = "room-1";
        data["result"] = "bound:" + Param(req, "deviceId");
        return 0;
    });
}

void RegisterSetupRoutes(FakeWeb &web) {
    DataRoute(web, path::kSetupCalendarList, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        Json::Value service;
        service["id"] = "svc-1";
        service["name"] = "Calendar " + Param(req, "query");
        service["type"] = "ews";
        service["account"] = "cal@example.test";
        Json::Value resource;
        resource["id"] = "res-1";
        resource["name"] = "Board room";
        resource["email"] = "board@example.test";
        service["resources"].append(resource);
        data["services"].append(service);
        return 0;
    });
    DataRoute(web, path::kSetupLocationList, true, [](const httplib::Request &, FakeWeb &, Json::Value &data) {
        data["tree"] = Location("loc-1", 1, 2);
        return 0;
    });
    DataRoute(web, path::kSetupCalendarAssign, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["resourceName"] = "Resource " + Param(req, "resourceId");
        return Param(req, "room").empty() ? 400 : 0;
    });
    DataRoute(web, path::kSetupLocationAssign, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["roomPasscode"] = "pc-secret-1";
        data["passcodeRules"] = Rules();
        return Param(req, "room").empty() ? 400 : 0;
    });
    DataRoute(web, path::kSetupLocationParent, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["locationId"] = Param(req, "room").empty() ? "" : "loc-2";
        data["locationName"] = "Floor 1";
        return 0;
    });
    DataRoute(web, path::kSetupLocationInfo, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["name"] = "Floor 1";
        data["location"] = Location(Param(req, "location"), 2, 1);
        return 0;
    });
}

void RegisterDirectoryRoutes(FakeWeb &web) {
    DataRoute(web, path::kSetupRoomAdd, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["roomId"] = "room-9";
        data["roomPasscode"] = "pc-new-1";
        data["number"] = 1;
        data["roomType"] = 99; // not the type asked for: the SDK posts the one it asked for
        data["passcodeRules"] = Rules();
        return Param(req, "name").empty() ? 400 : 0;
    });
    DataRoute(web, path::kSetupRoomUpdate, true, [](const httplib::Request &req, FakeWeb &, Json::Value &data) {
        data["passcodeRules"] = Rules();
        return Param(req, "room").empty() ? 400 : 0;
    });
    DataRoute(web, path::kSetupRoomAll, true, [](const httplib::Request &, FakeWeb &, Json::Value &data) {
        for (const char *id : {"room-1", "room-2"}) {
            Json::Value room;
            room["id"] = id;
            room["name"] = std::string("Room ") + id;
            room["email"] = std::string(id) + "@example.test";
            room["locationId"] = "loc-1";
            room["scalars"].append(1);
            room["scalars"].append(2);
            room["state"] = "online";
            room["tags"].append("video");
            data["rooms"].append(room);
        }
        data["next"] = "page-2";
        return 0;
    });
    DataRoute(web, path::kSetupRoomPersonal, true, [](const httplib::Request &, FakeWeb &, Json::Value &data) {
        Json::Value room;
        room["id"] = "pr-1";
        room["name"] = "My room";
        room["email"] = "me@example.test";
        room["roomType"] = 2;
        room["locationId"] = "loc-1";
        room["meetingNumber"] = "123456789";
        room["extra"] = "not posted";
        data["rooms"].append(room);
        return 0;
    });
    DataRoute(web, path::kSetupRoomInfo, true, [](const httplib::Request &, FakeWeb &, Json::Value &data) {
        for (int i = 1; i <= 17; ++i)
            data["texts"].append("t" + std::to_string(i));
        data["number1"] = 10;
        data["number2"] = 11;
        data["number64"] = Json::Int64(1234567890123);
        data["number8"] = 8;
        data["number3"] = 3;
        data["handshake"] = Handshake();
        return 0;
    });
}

} // namespace

void SetPairingCodeOptions(FakeWeb &web, std::vector<FakeOption> options) {
    std::lock_guard<std::mutex> lock(g_optionsMutex);
    g_options[&web] = std::move(options);
}

void FakeWeb::RegisterRoomSetupRoutes(FakeWeb &web) {
    SetPairingCodeOptions(web, {{"enable_deploy_code", "1"}});
    RegisterCodeRoutes(web);
    RegisterSetupRoutes(web);
    RegisterDirectoryRoutes(web);
    // The calendar assignment of the room web service: a JSON body, a JSON answer.
    web.Route("POST", path::kCalendarAssign, [](const httplib::Request &req, httplib::Response &res, Context &ctx) {
        Json::Value body;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(req.body);
        const bool parsed = Json::parseFromStream(builder, in, &body, &errors) && body.isObject();
        Json::Value reply;
        int code = !ctx.web->IsIssued(Cookie(req, "kak")) ? 401 : parsed && body["roomEmail"].isString() ? 0 : 400;
        if (ctx.sw.kind == Switch::ResultCode) code = ctx.sw.code;
        reply["code"] = code;
        if (code != 0) reply["message"] = "refused";
        if (code == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
            reply["data"]["resourceId"] = body.get("resourceId", "res-new").asString();
            reply["data"]["resourceName"] = "Board room";
            reply["data"]["resourceEmail"] = body.get("resourceEmail", "").asString();
            reply["data"]["serviceId"] = body.get("serviceId", "").asString();
        }
        SendJson(res, reply, ctx);
    });
}

} // namespace fakeweb
