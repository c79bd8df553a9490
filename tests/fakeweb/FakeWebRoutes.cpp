// The built-in routes of the fake web: one handler per web call, in the forms of the web-service
// module's web-call table.

#include <memory>

#include <httplib.h>
#include <json/json.h>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"
#include "KaloPresence/rooms.pb.h"
#include "meeting.pb.h"

namespace fakeweb {

std::string Cookie(const httplib::Request &req, const std::string &name) {
    const std::string header = req.get_header_value("Cookie");
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(';', start);
        std::string part = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!part.empty() && part.front() == ' ')
            part.erase(0, 1);
        const size_t eq = part.find('=');
        if (eq != std::string::npos && part.substr(0, eq) == name) return part.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::string();
}

int Result(const FakeWeb::Context &ctx, int decided) {
    return ctx.sw.kind == Switch::ResultCode ? ctx.sw.code : decided;
}

std::string Param(const httplib::Request &req, const char *name) { return req.get_param_value(name); }

Json::Value JsonBody(const httplib::Request &req) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(req.body);
    if (!Json::parseFromStream(builder, in, &body, &errors)) return Json::Value();
    return body;
}

void SendProtoReply(httplib::Response &res, const std::string &serialized, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content(std::string("\x0a\xff\xff\xff", 4), "application/x-protobuf");
        return;
    }
    res.set_content(serialized, "application/x-protobuf");
}

void SendJson(httplib::Response &res, const Json::Value &reply, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"code\":0, \"data\": {", "application/json");
        return;
    }
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply), "application/json");
}

namespace {

namespace proto = us::kalo::web::kr::proto;

// Web result codes.
constexpr int kTokenInvalid = 30021149;
constexpr int kRefreshTokenExpired = 30055017;
constexpr int kBadActivationCode = 30021101;

void SendProto(httplib::Response &res, const proto::Response &reply, const FakeWeb::Context &ctx) {
    SendMessage(res, reply, ctx);
}

void AddTokens(proto::Response &reply, FakeWeb &web, bool refresh, bool access, const FakeWeb::Context &ctx) {
    if (ctx.sw.kind == Switch::MissingSubMessage) {
        refresh = false;
        access = false;
    }
    if (refresh) {
        auto *r = reply.mutable_nws_refresh_token_response();
        r->set_nws_refresh_token(web.IssueToken("refresh", web.RefreshTokenLifetime()));
        r->set_nws_sec_fgp_key("fgp_rfs");
        r->set_nws_sec_fgp(web.IssueToken("fgp", web.RefreshTokenLifetime()));
    }
    if (access) {
        auto *a = reply.mutable_nws_access_token_response();
        a->set_nws_access_token(web.IssueToken("access", web.AccessTokenLifetime()));
        a->set_nws_sec_fgp_key("fgp_kak");
        a->set_nws_sec_fgp(web.IssueToken("fgp", web.AccessTokenLifetime()));
    }
}

void TokenExchange(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    const bool parsed = request.ParseFromString(req.body) && request.has_krc_sdk_request();
    const std::string code = req.get_header_value("activationCode");
    const bool ok = parsed && code == ctx.web->ActivationCode() &&
                    request.krc_sdk_request().activation_code() == code &&
                    !request.krc_sdk_request().krc_sdk_device_info().device_id().empty();
    reply.set_result(Result(ctx, ok ? 0 : kBadActivationCode));
    if (reply.result() == 0) AddTokens(reply, *ctx.web, true, true, ctx);
    SendProto(res, reply, ctx);
}

void TokenRefresh(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Response reply;
    const bool ok = ctx.web->IsIssued(req.get_header_value("rfs-kak"));
    reply.set_result(Result(ctx, ok ? 0 : kRefreshTokenExpired));
    if (reply.result() == 0) AddTokens(reply, *ctx.web, true, true, ctx);
    SendProto(res, reply, ctx);
}

void AccessRefresh(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Response reply;
    const bool ok = ctx.web->IsIssued(req.get_header_value("rfs-kak"));
    reply.set_result(Result(ctx, ok ? 0 : kTokenInvalid));
    if (reply.result() == 0) AddTokens(reply, *ctx.web, false, true, ctx);
    SendProto(res, reply, ctx);
}

void ConnectionInfo(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    const bool ok = ctx.web->IsIssued(Cookie(req, "kak"));
    reply["code"] = Result(ctx, ok ? 0 : kTokenInvalid);
    const auto list = ctx.web->RoomList();
    const std::vector<FakeRoom> &rooms = *list;
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage && !rooms.empty()) {
        const FakeRoom &room = rooms.front();
        Json::Value data;
        data["roomAddress"] = room.address;
        data["publicKey"] = room.publicKey;
        data["encryptionInfo"] = room.encryptionInfo;
        data["roomToken"] = room.roomToken;
        data["roomSupportThirdPartyController"] = room.supportsThirdParty;
        reply["data"] = data;
    }
    SendJson(res, reply, ctx);
}

void DeviceCall(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    const bool ok = ctx.web->IsIssued(Cookie(req, "kak")) && request.ParseFromString(req.body) &&
                    !request.krc_sdk_request().krc_sdk_device_info().device_id().empty();
    reply.set_result(Result(ctx, ok ? 0 : kTokenInvalid));
    SendProto(res, reply, ctx);
}

void Handshake(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    const bool ok = request.ParseFromString(req.body) && request.has_hand_shake_request();
    reply.set_result(Result(ctx, ok ? 0 : kTokenInvalid));
    if (reply.result() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
        auto *info = reply.mutable_kr_hand_shake_passive_info();
        info->set_kr_hand_shake_token("handshake-token-1");
        info->mutable_tls()->set_kr_finger_print("ZmluZ2VycHJpbnQ=");
        info->mutable_tls()->add_ip_list("127.0.0.1:9443");
    }
    SendProto(res, reply, ctx);
}

void RemoteCommandAck(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    const bool ok = request.ParseFromString(req.body) && request.has_remote_cmd_ack();
    Json::Value reply;
    reply["responseCode"] = Result(ctx, ok ? 0 : 400);
    SendJson(res, reply, ctx);
}

void EventReport(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    proto::Response reply;
    reply.set_result(Result(ctx, request.ParseFromString(req.body) ? 0 : 400));
    SendProto(res, reply, ctx);
}

bool Bearer(const httplib::Request &req, FakeWeb &web) {
    const std::string auth = req.get_header_value("Authorization");
    return auth.rfind("Bearer ", 0) == 0 && web.IsIssued(auth.substr(7));
}

void OpenApiRooms(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, Bearer(req, *ctx.web) ? 0 : kTokenInvalid);
    if (reply["code"].asInt() == 0) {
        const auto shared = ctx.web->RoomList();
        const std::vector<FakeRoom> &rooms = *shared;
        const int size = std::max(1, std::atoi(req.get_param_value("page_size").c_str()));
        const int start = std::atoi(req.get_param_value("page_token").c_str());
        Json::Value list(Json::arrayValue);
        for (int i = start; i < static_cast<int>(rooms.size()) && i < start + size; ++i) {
            Json::Value r;
            r["id"] = rooms[static_cast<size_t>(i)].id;
            r["name"] = rooms[static_cast<size_t>(i)].name;
            r["location"] = rooms[static_cast<size_t>(i)].location;
            list.append(r);
        }
        reply["rooms"] = list;
        reply["next_page_token"] =
            start + size < static_cast<int>(rooms.size()) ? std::to_string(start + size) : std::string();
    }
    SendJson(res, reply, ctx);
}

void OpenApiConnection(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, Bearer(req, *ctx.web) ? 0 : kTokenInvalid);
    const std::string id = req.get_param_value("room_id");
    const auto rooms = ctx.web->RoomList();
    for (const FakeRoom &room : *rooms) {
        if (room.id != id || reply["code"].asInt() != 0 || ctx.sw.kind == Switch::MissingSubMessage) continue;
        Json::Value data;
        data["roomAddress"] = room.address;
        data["roomToken"] = room.roomToken;
        data["publicKey"] = room.publicKey;
        data["encryptionInfo"] = room.encryptionInfo;
        data["wanRelayAddress"] = room.wanRelayAddress;
        data["wanRelayToken"] = room.wanRelayToken;
        data["roomSupportThirdPartyController"] = room.supportsThirdParty;
        reply["data"] = data;
    }
    SendJson(res, reply, ctx);
}

void DeviceStatus(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const bool ok = reader->parse(req.body.data(), req.body.data() + req.body.size(), &body, &errors);
    Json::Value reply;
    reply["code"] = Result(ctx, ok && body["events"].isArray() ? 0 : 400);
    SendJson(res, reply, ctx);
}

void DeviceInfo(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value info;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = req.get_param_value("device_info");
    std::string errors;
    const bool ok = reader->parse(text.data(), text.data() + text.size(), &info, &errors) && info["text1"].isString();
    Json::Value reply;
    reply["code"] = Result(ctx, ok ? 0 : 400);
    SendJson(res, reply, ctx);
}

// Answers each asked feature key with "true".
void Features(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, 0);
    const std::string keys = req.get_param_value("keys");
    size_t start = 0;
    while (start < keys.size()) {
        const size_t comma = keys.find(',', start);
        reply["features"][keys.substr(start, comma == std::string::npos ? std::string::npos : comma - start)] = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    SendJson(res, reply, ctx);
}

// Uploads to the file server: the bytes in the body (none for an empty file), the file name in
// the query. Answers the file reference "file-<size>-<name>".
void FileUpload(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const bool ok = req.get_header_value("Content-Type") == "application/octet-stream";
    Json::Value reply;
    reply["code"] = Result(ctx, ok ? 0 : 400);
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage)
        reply["file_id"] = "file-" + std::to_string(req.body.size()) + "-" + req.get_param_value("file_name");
    SendJson(res, reply, ctx);
}

// Feature values of the account: a JSON object with an "items" array.
void FeatureData(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const bool ok = reader->parse(req.body.data(), req.body.data() + req.body.size(), &body, &errors) &&
                    body.isObject() && body["items"].isArray();
    Json::Value reply;
    reply["code"] = Result(ctx, ok ? 0 : 400);
    SendJson(res, reply, ctx);
}

void CertProbe(const httplib::Request &, httplib::Response &res, FakeWeb::Context &) {
    res.set_content("ok", "text/plain");
}

// ---- Room settings, profile, mails, reports and logs ----

namespace webapp = com::tarnix::webapp::proto;

// The PIN and address the fake account answers with.
constexpr const char *kFakePin = "4711";
constexpr const char *kFakeTerminateUrl = "https://localhost/account/terminate";

void SendWebResponse(httplib::Response &res, const webapp::Response &reply, const FakeWeb::Context &ctx) {
    SendMessage(res, reply, ctx);
}

void FillProfile(webapp::UserProfile &p) {
    p.set_id("user-1");
    p.set_name("Room Nine");
    p.set_roomshortname("R9");
    p.set_pkrpincode(kFakePin);
    auto *issue = p.mutable_roomissueconfiguration()->add_roomissueitem_1();
    issue->set_value_1(11);
    issue->set_name("Display broken");
    p.mutable_roomissueconfiguration()->add_roomissueitem_1()->set_value_1(12); // without a name
    auto *option = p.add_keyvaloption_67();
    option->set_key("kr_common_resource_domain");
    option->set_val("res.localhost");
}

void Settings(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    webapp::Response reply;
    reply.set_result(Result(ctx, req.get_param_value("key").empty() ? 400 : 0));
    if (reply.result() == 0 && ctx.sw.kind != Switch::MissingSubMessage) FillProfile(*reply.mutable_profile());
    SendWebResponse(res, reply, ctx);
}

void ProfileAmendment(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value fields;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = req.get_param_value("fields");
    std::string errors;
    const bool ok = reader->parse(text.data(), text.data() + text.size(), &fields, &errors) && fields.isArray();
    webapp::Response reply;
    reply.set_result(Result(ctx, ok ? 0 : 400));
    if (reply.result() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
        auto *a = reply.mutable_pamendment();
        a->set_amendmentid("amend-" + std::to_string(fields.size()));
        for (Json::ArrayIndex i = 0; i < fields.size(); ++i) { // one changed bit per asked field
            auto *bit = a->add_changedbits();
            bit->set_value_1(1);
            bit->set_value_2(int64_t{1} << i);
            bit->set_flag_3(true);
        }
        FillProfile(*a->mutable_userprofile());
    }
    SendWebResponse(res, reply, ctx);
}

void ProfileOptions(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, req.get_param_value("keys").empty() ? 400 : 0);
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage)
        reply["options"]["terminate_account_url"] = kFakeTerminateUrl;
    SendJson(res, reply, ctx);
}

// Accepts an upload with at least one non-empty file part named by a base name.
void ClientLogs(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    bool ok = req.has_file("file");
    for (const auto &[name, file] : req.files)
        if (name == "file") ok = ok && !file.content.empty() && file.filename.find('/') == std::string::npos;
    Json::Value reply;
    reply["code"] = Result(ctx, ok ? 0 : 400);
    SendJson(res, reply, ctx);
}

// A form call (feedback, key-value binding): accepted when the named field is present.
void FormCall(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx, const char *required) {
    Json::Value reply;
    reply["code"] = Result(ctx, req.has_param(required) ? 0 : 400);
    SendJson(res, reply, ctx);
}

// A JSON call (e-mail, problem report): accepted when the body is a JSON object.
void JsonCall(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const bool ok =
        reader->parse(req.body.data(), req.body.data() + req.body.size(), &body, &errors) && body.isObject();
    Json::Value reply;
    reply["code"] = Result(ctx, ok ? 0 : 400);
    SendJson(res, reply, ctx);
}

// Answers a report with a device id with a fresh NWS access token.
void NewDeviceInfo(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, req.get_param_value("device.device_id").empty() ? 400 : 0);
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
        reply["auth"]["access_token"] = ctx.web->IssueToken("nws", 3600);
        reply["auth"]["expires_in"] = 3600;
    }
    SendJson(res, reply, ctx);
}

// A new NWS access token for one this server issued (cookie "kak"); 401 for any other.
void NwsTokenRefresh(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, ctx.web->IsIssued(Cookie(req, "kak")) ? 0 : 401);
    if (reply["code"].asInt() == 0 && ctx.sw.kind != Switch::MissingSubMessage) {
        reply["auth"]["access_token"] = ctx.web->IssueToken("nws", 3600);
        reply["auth"]["expires_in"] = 3600;
    }
    SendJson(res, reply, ctx);
}

void RoomApps(const httplib::Request &, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value reply;
    reply["code"] = Result(ctx, 0);
    if (ctx.sw.kind != Switch::MissingSubMessage) reply["apps"].append("whiteboard");
    SendJson(res, reply, ctx);
}

} // namespace

void FakeWeb::RegisterBuiltInRoutes(FakeWeb &web) {
    web.Route("POST", path::kTokenExchange, TokenExchange);
    web.Route("POST", path::kTokenRefresh, TokenRefresh);
    web.Route("POST", path::kAccessRefresh, AccessRefresh);
    web.Route("POST", path::kConnectionInfo, ConnectionInfo);
    web.Route("POST", path::kDeviceUpdate, DeviceCall);
    web.Route("POST", path::kDeviceRemove, DeviceCall);
    web.Route("POST", path::kHandshake, Handshake);
    web.Route("POST", path::kRemoteCommandAck, RemoteCommandAck);
    web.Route("POST", path::kEventReport, EventReport);
    web.Route("POST", path::kEventAlert, EventReport);
    web.Route("GET", path::kOpenApiRooms, OpenApiRooms);
    web.Route("GET", path::kOpenApiConnection, OpenApiConnection);
    web.Route("POST", path::kDeviceStatus, DeviceStatus);
    web.Route("POST", path::kDeviceInfo, DeviceInfo);
    web.Route("POST", path::kFeatures, Features);
    web.Route("GET", path::kCertProbe, CertProbe);
    // Room settings, profile, mails, reports and logs.
    web.Route("POST", path::kSettings, Settings);
    web.Route("POST", path::kProfileAmendment, ProfileAmendment);
    web.Route("POST", path::kProfileOptions, ProfileOptions);
    web.Route("POST", path::kClientLogs, ClientLogs);
    web.Route("POST", path::kFeedback,
              [](const httplib::Request &q, httplib::Response &r, Context &c) { FormCall(q, r, c, "text"); });
    web.Route("POST", path::kKeyValueBind,
              [](const httplib::Request &q, httplib::Response &r, Context &c) { FormCall(q, r, c, "key"); });
    web.Route("POST", path::kEmail, JsonCall);
    web.Route("POST", path::kReport, JsonCall);
    web.Route("POST", path::kNewDeviceInfo, NewDeviceInfo);
    web.Route("POST", path::kRoomApps, RoomApps);
    web.Route("POST", path::kNwsTokenRefresh, NwsTokenRefresh);
    web.Route("POST", path::kFeatureData, FeatureData);
    web.Route("POST", path::kCalendarEventOp, JsonCall);
    web.Route("GET", path::kFileDownload, [](const httplib::Request &, httplib::Response &res, Context &) {
        res.set_content("file-bytes-0123", "application/octet-stream");
    });
    web.Route("POST", path::kFileUpload, FileUpload);
    RegisterFileRoutes(web);
    RegisterPairingRoutes(web);
    RegisterSignInRoutes(web);
    RegisterRoomSetupRoutes(web);
    RegisterDeskRoutes(web);
    RegisterRoomWebRoutes(web);
    RegisterEwsRoutes(web);
    RegisterAppleBridgeRoutes(web);
    RegisterCalendarRoutes(web);
    RegisterGraphCalendarRoutes(web);
}

} // namespace fakeweb
