// The public handshake information, the pairing-side small calls, the notify events and the mode
// of the fake web, in the forms of the SDK's protocol objects. Switches: ResultCode (the reply's
// result / "code"), MissingSubMessage, Malformed; HttpError, Slow and Drop as everywhere.

#include <httplib.h>
#include <json/json.h>
#include <sstream>

#include "FakeRouteHelpers.h"
#include "FakeWeb.h"
#include "KaloPresence/rooms.pb.h"
#include "meeting.pb.h"

namespace fakeweb {

namespace {

namespace proto = us::kalo::web::kr::proto;
namespace webapp = com::tarnix::webapp::proto;


bool WithSubMessage(const FakeWeb::Context &ctx) { return ctx.sw.kind != Switch::MissingSubMessage; }

// A GET with a body: the Request must carry device_info_request (else result 400).
void PublicKey(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Request request;
    const bool asked = request.ParseFromString(req.body) && request.has_device_info_request();
    proto::Response reply;
    reply.set_result(Result(ctx, asked ? 0 : 400));
    if (asked && WithSubMessage(ctx)) {
        auto *info = reply.mutable_kr_hand_shake_public_info();
        auto *k1 = info->add_keys();
        k1->set_public_key("cHViLWtleS0x");
        k1->set_version("v1");
        info->add_keys()->set_public_key("cHViLWtleS0y"); // no version
        info->add_audiences()->set_aud("kr");
        info->add_actions()->set_action("pair");
        info->add_actions()->set_action("share");
    }
    SendMessage(res, reply, ctx);
}

void MqttServerInfo(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Response reply;
    reply.set_result(Result(ctx, req.get_param_value("deviceId").empty() ? 400 : 0));
    if (reply.result() == 0 && WithSubMessage(ctx)) {
        auto *info = reply.mutable_mqtt_connection_info();
        info->set_client_id("client-" + req.get_param_value("deviceId"));
        info->set_server_url("mqtts://127.0.0.1:8883");
        info->set_token("mqtt-token-1");
    }
    SendMessage(res, reply, ctx);
}

void PairKey(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Response reply;
    reply.set_result(Result(ctx, 0));
    if (reply.result() == 0 && WithSubMessage(ctx)) {
        auto *info = reply.mutable_pair_key_info();
        const bool refresh = req.path.find("refresh") != std::string::npos;
        info->set_key(refresh ? "PAIR-KEY-2" : "PAIR-KEY-1");
        info->set_key_number(refresh ? 2 : 1);
        info->set_pair_limit_token("limit-token");
    }
    SendMessage(res, reply, ctx);
}

void CompanionToken(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    webapp::Request request;
    webapp::Response reply;
    const bool ok = request.ParseFromString(req.body) && !request.kalopresence().skey().empty() &&
                    !request.appdeviceinfo().device_id().empty();
    reply.set_result(Result(ctx, ok ? 0 : 400));
    if (reply.result() == 0 && WithSubMessage(ctx))
        reply.set_kalotoken("kalo-token-for-" + request.appdeviceinfo().device_id());
    SendMessage(res, reply, ctx);
}

void VerifyRoomToken(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(req.body);
    const bool parsed = Json::parseFromStream(builder, in, &body, &errors);
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"code\":", "application/json");
        return;
    }
    Json::Value reply;
    if (WithSubMessage(ctx))
        reply["code"] =
            Result(ctx, parsed && body["roomToken"].isString() && !body["roomToken"].asString().empty() ? 0 : 400);
    else
        reply["code"] = true; // not an integer
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply), "application/json");
}

void NotifyEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    proto::Response reply;
    reply.set_result(Result(ctx, req.get_param_value("timeLength").empty() ? 400 : 0));
    if (reply.result() == 0 && WithSubMessage(ctx)) {
        auto *e1 = reply.add_client_notify_event();
        e1->set_time_stamp("1700000000");
        e1->set_message("{\"kind\":1}");
        reply.add_client_notify_event()->set_time_stamp("1700000060"); // no message
    }
    SendMessage(res, reply, ctx);
}

void SetMode(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    res.status = req.get_param_value("mode").empty() ? 400 : 200;
}

} // namespace

void FakeWeb::RegisterPairingRoutes(FakeWeb &web) {
    web.Route("GET", path::kHandshakePublicKey, PublicKey);
    web.Route("GET", path::kHandshakePublicKeyUnlogin, PublicKey);
    web.Route("POST", path::kMqttServerInfo, MqttServerInfo);
    web.Route("POST", path::kPairKeyGet, PairKey);
    web.Route("POST", path::kPairKeyRefresh, PairKey);
    web.Route("POST", path::kCompanionToken, CompanionToken);
    web.Route("POST", path::kVerifyRoomToken, VerifyRoomToken);
    web.Route("POST", path::kNotifyEvents, NotifyEvents);
    web.Route("POST", path::kSetMode, SetMode);
}

} // namespace fakeweb
