// Workspaces, hot desks, room calendars, calendar access tokens, the events lobby, the reservation
// statistics, the release notes, the update check, the messaging token and meetings of the fake web, in the forms of
// the module's web-call table (section H and the workspace calls of section B). Switches: ResultCode (the reply's
// "code" / result), MissingSubMessage (a success without "data"), Malformed; HttpError, Slow and Drop as everywhere.
// The list and batch-list replies echo what arrived (times and zone), so a test sees the values
// as the server read them.

#include <httplib.h>
#include <json/json.h>

#include <memory>
#include <sstream>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"
#include "KaloPresence/rooms.pb.h"

namespace fakeweb {

namespace {

namespace proto = us::kalo::web::kr::proto;

constexpr int kBadInput = 400;

// {"code", "message", "data"}; no data for MissingSubMessage or a nonzero code.
void Reply(httplib::Response &res, const FakeWeb::Context &ctx, int decided, const Json::Value &data) {
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"code\":0, \"data\": [", "application/json");
        return;
    }
    Json::Value reply(Json::objectValue);
    reply["code"] = Result(ctx, decided);
    reply["message"] = reply["code"].asInt() == 0 ? "ok" : "refused";
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage && !data.isNull()) reply["data"] = data;
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply), "application/json");
}

void ReplyProto(httplib::Response &res, const FakeWeb::Context &ctx, const proto::Response &reply) {
    SendMessage(res, reply, ctx);
}

std::vector<std::string> Split(const std::string &joined) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < joined.size()) {
        size_t end = joined.find(',', start);
        if (end == std::string::npos) end = joined.size();
        out.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A form or query value; for a JSON body (the room web service's desk calls) the member's text.
std::string DeskParam(const httplib::Request &req, const char *name) {
    if (req.get_header_value("Content-Type").rfind("application/json", 0) == 0) {
        const Json::Value v = JsonBody(req)[name];
        return v.isString() ? v.asString() : std::string();
    }
    return req.get_param_value(name);
}

// Two events of a room or desk: a single one with a meeting link, and an occurrence of a series.
Json::Value Events(const std::string &owner, const std::string &start, const std::string &end) {
    Json::Value list(Json::arrayValue);
    Json::Value a;
    a["eventId"] = owner + "-ev-1";
    a["topic"] = "Planning";
    a["description"] = "Join: https://localhost/j/123456789?pwd=x";
    a["startTime"] = start;
    a["endTime"] = end;
    a["creatorEmail"] = "ann@localhost";
    a["isPrivate"] = 1;
    a["effectiveRights"].append("read");
    a["effectiveRights"].append("write");
    list.append(a);
    Json::Value b;
    b["eventId"] = owner + "-ev-2";
    b["recurringEventId"] = "series-9";
    b["checkInStatus"] = "1";
    list.append(b);
    return list;
}

void WorkspaceFeatures(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    std::string block;
    for (int i = 0; i < 32; ++i) {
        static const char hex[] = "0123456789abcdef";
        block += hex[i >> 4];
        block += hex[i & 15];
    }
    data["block"] = block;
    data["value1"] = 7;
    data["value2"] = "30";
    data["value3"] = Json::Int64(1700000000000LL);
    data["value4"] = 3;
    data["limit"] = 90;
    Reply(res, ctx, DeskParam(req, "workspace").empty() ? kBadInput : 0, data);
}

void ReservationVerify(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["result"] = "verified-" + DeskParam(req, "second");
    Reply(res, ctx, DeskParam(req, "second").empty() ? kBadInput : 0, data);
}

void NeedsParam(const char *name, const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Reply(res, ctx, DeskParam(req, name).empty() ? kBadInput : 0, Json::Value());
}

void DeletionVerify(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const Json::Value body = JsonBody(req);
    Json::Value data;
    data["actUserId"] = "user-of-" + body["actUserEmail"].asString();
    Reply(res, ctx, body["calEventId"].asString().empty() ? kBadInput : 0, data);
}

void Unbind(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Reply(res, ctx, JsonBody(req)["calEventId"].asString().empty() ? kBadInput : 0, Json::Value());
}

void Occupancy(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    const bool ok = request.ParseFromString(req.body) && request.occupancy_request().room_ids_size() > 0;
    reply.set_result(Result(ctx, ok ? 0 : kBadInput));
    if (reply.result() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
        int i = 0;
        for (const auto &id : request.occupancy_request().room_ids()) {
            auto *s = reply.mutable_occupancy_response()->add_occupancy_status();
            s->set_room_id(id);
            s->set_is_people_detected(i % 2 == 0);
            s->set_is_in_meeting(i++ % 2 == 1);
        }
    }
    ReplyProto(res, ctx, reply);
}

void WorkMode(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    // The body is the list of room identifiers itself.
    const Json::Value body = JsonBody(req);
    Json::Value data(Json::objectValue);
    bool ok = body.isArray() && !body.empty();
    int mode = 1;
    for (const auto &id : ok ? body : Json::Value(Json::arrayValue)) {
        if (!id.isString()) ok = false;
        else data[id.asString()] = mode++;
    }
    Reply(res, ctx, ok ? 0 : kBadInput, ok ? data : Json::Value(Json::objectValue));
}

void StatisticalReport(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    reply.set_result(Result(ctx, request.ParseFromString(req.body) && request.has_analysis_data() ? 0 : kBadInput));
    ReplyProto(res, ctx, reply);
}

void DeskMyEvents(const httplib::Request &, httplib::Response &res, FakeWeb::Context &ctx) {
    Reply(res, ctx, 0, Events("desk", "2026-12-18T09:00:00+01:00", "2026-12-18T10:00:00+01:00"));
}

// The batch lists of desks and rooms: one entry per id, its texts the times and zone as read.
void BatchEvents(const char *idsName, const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data(Json::arrayValue);
    for (const auto &id : Split(DeskParam(req, idsName))) {
        Json::Value room;
        room["status"] = 0;
        room["text1"] = id;
        room["text2"] = DeskParam(req, "startTime") + "|" + DeskParam(req, "endTime") + "|" + DeskParam(req, "timeZone");
        room["events"] = Events(id, DeskParam(req, "startTime"), DeskParam(req, "endTime"));
        data.append(room);
    }
    Reply(res, ctx, data.empty() ? kBadInput : 0, data);
}

void Reserve(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value e;
    e["eventId"] = "desk-reservation-1";
    e["startTime"] = DeskParam(req, "startTime");
    e["endTime"] = DeskParam(req, "endTime");
    e["hotDeskUserId"] = req.has_param("user") ? DeskParam(req, "user") : "me";
    e["location"] = DeskParam(req, "customProperties");
    Reply(res, ctx, DeskParam(req, "startTime").empty() ? kBadInput : 0, e);
}

void QRCode(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["qrCode"] = "qr-" + DeskParam(req, "action") + "-" + DeskParam(req, "hotDeskId") + "-" + DeskParam(req, "eventId");
    data["ttl"] = 300;
    Reply(res, ctx, 0, data);
}

void Users(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data(Json::arrayValue);
    for (const auto &id : Split(DeskParam(req, "userIds"))) {
        Json::Value u;
        u["userId"] = id;
        u["userName"] = "Name " + id;
        u["avatarUrl"] = "https://localhost/avatar/" + id;
        data.append(u);
    }
    Reply(res, ctx, data.empty() ? kBadInput : 0, data);
}

void CalendarEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Reply(res, ctx, DeskParam(req, "roomId").empty() ? kBadInput : 0,
          Events(DeskParam(req, "roomId"), DeskParam(req, "startTime"), DeskParam(req, "endTime")));
}

void CalendarCreate(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value e;
    e["eventId"] = "created-1";
    e["topic"] = DeskParam(req, "topic");
    e["description"] = DeskParam(req, "description");
    e["startTime"] = DeskParam(req, "startTime");
    e["endTime"] = DeskParam(req, "endTime");
    e["location"] = DeskParam(req, "location");
    e["accessRole"] = "owner";
    e["recurringEventId"] = DeskParam(req, "attendees");
    Reply(res, ctx, DeskParam(req, "roomId").empty() ? kBadInput : 0, e);
}

void CalendarDelete(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["text"] = "deleted-" + DeskParam(req, "eventId");
    Reply(res, ctx, DeskParam(req, "eventId").empty() ? kBadInput : 0, data);
}

void Token(bool graph, const httplib::Request &, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["accessToken"] = ctx.web->IssueToken(graph ? "graph" : "ews", 3600);
    data["expiresIn"] = graph ? 50000 : 3600;
    if (graph) {
        data["domain"] = "graph.localhost";
        data["calendarId"] = "cal-1";
    }
    Reply(res, ctx, 0, data);
}

void Lobby(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const std::string id = DeskParam(req, "eventId");
    Json::Value data;
    data["lobbyUrl"] = "https://localhost/lobby/" + id;
    data["eventId"] = id;
    data["meetingId"] = "m-" + id;
    data["displayName"] = "Event " + id;
    Reply(res, ctx, id.empty() ? kBadInput : 0, data);
}

void ReleaseNotes(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    Json::Value note(Json::arrayValue);
    for (const char *t : {"9.1", "2026-12-01", "Fixes", "https://localhost/notes/9.1"})
        note.append(t);
    data["releaseNotes"].append(note);
    data["certificatesToBypass"].append("bypass.localhost");
    data["accountText"] = "count " + DeskParam(req, "count");
    Reply(res, ctx, DeskParam(req, "count").empty() ? kBadInput : 0, data);
}

void UpdateCheck(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["updateType"] = DeskParam(req, "appVersion") < "9.2" ? 1 : 0;
    data["version"] = "9.2";
    data["downloadUrl"] = "https://localhost/download/9.2";
    Reply(res, ctx, DeskParam(req, "appVersion").empty() ? kBadInput : 0, data);
}

void XmppToken(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["token"] = ctx.web->IssueToken("xmpp", 3600);
    Reply(res, ctx, DeskParam(req, "text").empty() ? kBadInput : 0, data);
}

void GoogleToken(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value data;
    data["accessToken"] = ctx.web->IssueToken("google", 3600);
    data["expiresIn"] = 3599;
    Reply(res, ctx, DeskParam(req, "credential").empty() ? kBadInput : 0, data);
}

void ScheduleMeeting(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const Json::Value body = JsonBody(req);
    Json::Value data;
    data["meetingNumber"] = Json::Int64(123456789012LL);
    data["joinUrl"] = "https://localhost/j/123456789012";
    data["topic"] = body["topic"];
    Reply(res, ctx, body["topic"].isString() && body["duration"].isInt() ? 0 : kBadInput, data);
}

} // namespace

void FakeWeb::RegisterDeskRoutes(FakeWeb &web) {
    using namespace path;
    using R = const httplib::Request &;
    using S = httplib::Response &;
    using C = FakeWeb::Context &;
    web.Route("POST", kWorkspaceFeatures, WorkspaceFeatures);
    web.Route("POST", kWorkspaceReservationVerify, ReservationVerify);
    web.Route("POST", kWorkspaceEventBind, [](R q, S s, C c) { NeedsParam("eventId", q, s, c); });
    web.Route("POST", kWorkspaceDeletionVerify, DeletionVerify);
    web.Route("POST", kWorkspaceEventUnbind, Unbind);
    web.Route("POST", kOccupancy, Occupancy);
    web.Route("POST", kRoomsWorkMode, WorkMode);
    web.Route("POST", kStatisticalReport, StatisticalReport);
    web.Route("GET", kHotDeskMyEvents, DeskMyEvents);
    web.Route("GET", kHotDeskBatchEvents, [](R q, S s, C c) { BatchEvents("ids", q, s, c); });
    web.Route("POST", kHotDeskReserve, Reserve);
    web.Route("POST", kHotDeskReserveOther, Reserve);
    web.Route("POST", kHotDeskQRCode, QRCode);
    web.Route("POST", kHotDeskUsers, Users);
    web.Route("POST", kHotDeskUpdate, [](R q, S s, C c) { NeedsParam("action", q, s, c); });
    web.Route("POST", kHotDeskDelete, [](R q, S s, C c) { NeedsParam("eventId", q, s, c); });
    web.Route("GET", kCalendarEvents, CalendarEvents);
    web.Route("GET", kCalendarBatchEvents, [](R q, S s, C c) { BatchEvents("roomIds", q, s, c); });
    web.Route("POST", kCalendarCreate, CalendarCreate);
    web.Route("POST", kCalendarDelete, CalendarDelete);
    web.Route("POST", kEwsToken, [](R q, S s, C c) { Token(false, q, s, c); });
    web.Route("POST", kGraphToken, [](R q, S s, C c) { Token(true, q, s, c); });
    web.Route("POST", kEventLobby, Lobby);
    web.Route("POST", kXAuthInvalidate, [](R q, S s, C c) { NeedsParam("token", q, s, c); });
    web.Route("GET", kReleaseNotes, ReleaseNotes);
    web.Route("POST", kUpdateCheck, UpdateCheck);
    web.Route("POST", kXmppToken, XmppToken);
    web.Route("POST", kGoogleToken, GoogleToken);
    web.Route("POST", kMeetingSchedule, ScheduleMeeting);
    web.Route("POST", kMeetingDelete, [](R q, S s, C c) { NeedsParam("meetingNumber", q, s, c); });
}

} // namespace fakeweb
