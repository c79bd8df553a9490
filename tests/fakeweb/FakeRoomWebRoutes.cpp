// The room web service's remaining calls of the fake web, in the forms of the module's web-call
// table (section K): hot-desk data and events, address update and public-key upload, the
// device-management token refresh, bio gallery, feature geofence, Plexaro token check, and the
// cloud-whiteboard service's document id and owner changes. Switches: ResultCode (the reply's
// result / "code" / "errorCode"), MissingSubMessage (a success without its data), Malformed; HttpError,
// Slow and Drop as everywhere. Each route answers 400 (or 401 for a missing credential) for a request
// that lacks what the call must carry.

#include <httplib.h>
#include <json/json.h>

#include <sstream>

#include "FakeWeb.h"
#include "meeting.pb.h"

namespace fakeweb {

namespace fake_room_web_routes {

namespace webapp = com::tarnix::webapp::proto;

bool WithData(const FakeWeb::Context &ctx) { return ctx.sw.kind != Switch::MissingSubMessage; }

void SendJsonReply(httplib::Response &res, const FakeWeb::Context &ctx, const Json::Value &reply) {
    if (ctx.sw.kind == Switch::Malformed) {
        res.set_content("{\"code\":0, \"data\": [", "application/json");
        return;
    }
    res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply), "application/json");
}

// {"code", "message", "data"}: data only for a success.
void SendCoded(httplib::Response &res, const FakeWeb::Context &ctx, int decided, const Json::Value &data) {
    Json::Value reply(Json::objectValue);
    reply["code"] = Result(ctx, decided);
    reply["message"] = reply["code"].asInt() == 0 ? "ok" : "refused";
    if (reply["code"].asInt() == 0 && WithData(ctx) && !data.isNull()) reply["data"] = data;
    SendJsonReply(res, ctx, reply);
}

void SendWebResponse(httplib::Response &res, const FakeWeb::Context &ctx, const webapp::Response &reply) {
    SendMessage(res, reply, ctx);
}

// The desk of the asking device: its name tells the device id as read.
void HotDeskData(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const Json::Value body = JsonBody(req);
    Json::Value data;
    data["roomName"] = "desk-of-" + body["deviceId"].asString();
    data["capName"] = body["deskFeatureKeys"].isArray() ? std::to_string(body["deskFeatureKeys"].size()) : "0";
    data["checkInInfoTtl"] = 60;
    data["hasCalendar"] = true;
    data["maxReserveDuration"] = 120;
    data["enableReservationRequestApproval"] = true;
    data["reserveInfo"] = 5; // not a text: not taken
    Json::Value feature;
    feature["status"] = true;
    feature["timeForPriorCheckIn"] = 10;
    feature["enableAutoRelease"] = false;
    feature["countForReleaseRecurringMeetings"] = "3"; // not a number: not taken
    data["checkInOutFeature"] = feature;
    SendCoded(res, ctx, body.isObject() ? 0 : 400, data);
}

// Three items: a full one (its times the window as read), one without an id, a bare one.
void HotDeskEvents(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const bool asked = req.get_param_value("limit") == "100" && req.get_param_value("timeZone") == "UTC" &&
                       !req.get_param_value("startTime").empty() && !req.get_param_value("endTime").empty();
    Json::Value list(Json::arrayValue);
    Json::Value a;
    a["eventId"] = "desk-ev-1";
    a["etag"] = "tag-1";
    a["topic"] = "Focus";
    a["startTime"] = req.get_param_value("startTime");
    a["endTime"] = req.get_param_value("endTime");
    a["organizerEmail"] = "ann@localhost";
    a["privateEvent"] = true;
    a["allDay"] = 1; // not a JSON true
    a["customProperties"]["EffectiveRights"] = "[read, write ,]";
    a["customProperties"]["EVENT-USER-ID"] = "user-7";
    a["customProperties"]["KALO_CheckInStatus"] = "1";
    list.append(a);
    Json::Value b;
    b["topic"] = "no id";
    list.append(b);
    Json::Value c;
    c["eventId"] = "desk-ev-3";
    c["customProperties"]["EffectiveRights"] = "read";
    list.append(c);
    SendCoded(res, ctx, asked ? 0 : 400, list);
}

// The room's address as the query gave it, with its tokens and one handshake key.
void UpdateAddress(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    webapp::Request request;
    const bool asked = request.ParseFromString(req.body) && request.kalopresence().flag_13() &&
                       request.kalopresence().has_kr_tls() && !req.get_param_value("addr").empty() &&
                       !req.get_param_value("cv").empty();
    webapp::Response reply;
    reply.set_result(Result(ctx, asked ? 0 : 400));
    if (reply.result() == 0 && WithData(ctx)) {
        webapp::UserProfile *p = reply.mutable_profile();
        p->set_roomaddr(req.get_param_value("addr"));
        p->set_roomtoken(ctx.web->IssueToken("room", 3600));
        p->set_roomlimitedtoken(ctx.web->IssueToken("limited", 3600));
        auto *key = p->mutable_kr_hand_shake_public_info()->add_krhandshakepublickey_1();
        key->set_public_key("cHViLWtleS0x");
        key->set_version("v1");
        p->mutable_kr_hand_shake_public_info()->add_krhandshakeaudience_2()->set_aud(
            std::to_string(request.kalopresence().kr_tls().ip_list_size()));
    }
    SendWebResponse(res, ctx, reply);
}

void UploadPublicKey(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const Json::Value body = JsonBody(req);
    Json::Value reply(Json::objectValue);
    reply["code"] = Result(ctx, body["publicKey"].isString() && !body["publicKey"].asString().empty() &&
                                         body["encryptInfo"].isString()
                                     ? 0
                                     : 400);
    SendJsonReply(res, ctx, reply);
}

// A new session token and two options (the first's value running past a NUL, the second without a value).
void KdmRefreshToken(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const bool asked = !req.get_param_value("kdmToken").empty() && !req.get_param_value("kaloToken").empty();
    webapp::Response reply;
    reply.set_result(Result(ctx, asked ? 0 : 400));
    if (reply.result() == 0 && WithData(ctx)) {
        reply.set_kalotoken(ctx.web->IssueToken("kalo", 3600));
        webapp::KeyValOption *o = reply.add_keyvaloptions();
        o->set_key("region");
        o->set_val(std::string("eu\0tail", 7)); // the reader stops at the NUL
        reply.add_keyvaloptions()->set_key("flag");
    }
    SendWebResponse(res, ctx, reply);
}

// The gallery echoes the asked parameters and one item per verify entry.
void BioGallery(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    webapp::Request request;
    const bool asked = request.ParseFromString(req.body) && request.has_krbiogalleryreq();
    webapp::Response reply;
    reply.set_result(Result(ctx, asked ? 0 : 400));
    if (reply.result() == 0 && WithData(ctx)) {
        const webapp::KRBioGalleryRequest &in = request.krbiogalleryreq();
        webapp::KRBioGalleryResponse *g = reply.mutable_krbiogalleryresponse();
        if (in.params().has_type()) g->mutable_params()->set_type(in.params().type());
        g->mutable_params()->set_version(in.params().version());
        g->mutable_params()->set_resevent(webapp::KRBioGalleryParams::RES_VERIFY);
        g->set_meeting_invitee_amount(in.krbiogalleryverifyinfo_9_size() + 1);
        g->set_can_download_feature_code(true);
        for (const auto &v : in.krbiogalleryverifyinfo_9()) {
            webapp::KRBioGalleryItem *item = g->add_gallery_items();
            item->set_feature_code_id(v.feature_code_id());
            *item->mutable_values_2() = v.values_2();
        }
    }
    SendWebResponse(res, ctx, reply);
}

// One option per asked feature, "on"; the last feature is answered twice, "off" the second time (both texts
// with a tail after a NUL).
void FeatureGeofence(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const std::string ids = req.get_param_value("featureIds");
    webapp::Response reply;
    reply.set_result(Result(ctx, ids.empty() ? 400 : 0));
    if (reply.result() == 0 && WithData(ctx)) {
        webapp::UserProfile *p = reply.mutable_profile();
        std::string last;
        size_t start = 0;
        while (start <= ids.size()) {
            size_t end = ids.find(',', start);
            if (end == std::string::npos) end = ids.size();
            last = ids.substr(start, end - start);
            webapp::KeyValOption *o = p->add_keyvaloption_67();
            o->set_key(last);
            o->set_val("on");
            start = end + 1;
        }
        webapp::KeyValOption *again = p->add_keyvaloption_67();
        // Texts run past a NUL: the reader takes each up to it, so this still names the last feature.
        again->set_key(last + std::string("\0x", 2));
        again->set_val(std::string("off\0on", 6));
        p->add_keyvaloption_67()->set_val("no key");
    }
    SendWebResponse(res, ctx, reply);
}

void PlexaroVerify(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    webapp::Response reply;
    reply.set_result(Result(ctx, req.get_param_value("token").empty() ? 400 : 0));
    if (reply.result() != 0) reply.set_errormessage("token refused");
    if (ctx.sw.kind == Switch::MissingSubMessage) reply.clear_result();
    SendWebResponse(res, ctx, reply);
}

bool HasWhiteBoardCredential(const httplib::Request &req) {
    return !req.get_header_value("wbk").empty() || !req.get_header_value("km_wb_client_kak").empty();
}

void WhiteBoardDocId(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (req.get_header_value("km_wb_client_kak").empty() || req.get_param_value("constraint") != "true") {
        res.status = 401;
        return;
    }
    Json::Value reply(Json::objectValue);
    reply["errorCode"] = Result(ctx, 0);
    if (reply["errorCode"].asInt() == 0 && WithData(ctx)) reply["result"]["docId"] = path::kWhiteBoardDocId;
    SendJsonReply(res, ctx, reply);
}

void WhiteBoardSend(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    if (!HasWhiteBoardCredential(req)) {
        res.status = 401;
        return;
    }
    const Json::Value body = JsonBody(req);
    Json::Value reply(Json::objectValue);
    reply["errorCode"] = Result(ctx, body["claimUserJid"].asString().empty() ? 400 : 0);
    SendJsonReply(res, ctx, reply);
}

void WhiteBoardOwner(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &ctx) {
    const Json::Value body = JsonBody(req);
    Json::Value reply(Json::objectValue);
    reply["errorCode"] = Result(ctx, body["meetingId"].asString().empty() ? 400 : 0);
    reply["status"] = reply["errorCode"].asInt() == 0;
    if (WithData(ctx)) reply["message"] = reply["errorCode"].asInt() == 0 ? "owner changed" : "refused";
    SendJsonReply(res, ctx, reply);
}

} // namespace fake_room_web_routes

void FakeWeb::RegisterRoomWebRoutes(FakeWeb &web) {
    using namespace path;
    using namespace fake_room_web_routes;
    web.Route("POST", kHotDeskData, HotDeskData);
    web.Route("GET", kHotDeskEvents, HotDeskEvents);
    web.Route("POST", kUpdateAddress, UpdateAddress);
    web.Route("POST", kUploadPublicKey, UploadPublicKey);
    web.Route("POST", kKdmRefreshToken, KdmRefreshToken);
    web.Route("POST", kBioGallery, BioGallery);
    web.Route("POST", kFeatureGeofence, FeatureGeofence);
    web.Route("POST", kPlexaroVerify, PlexaroVerify);
    web.Route("POST", kWhiteBoardLicenseDocuments, WhiteBoardDocId);
    web.Route("POST", kWhiteBoardSend, WhiteBoardSend);
    web.Route("PATCH", kWhiteBoardOwner, WhiteBoardOwner);
}

} // namespace fakeweb
