// The public handshake information, the pairing-side small calls and the room's reports (event,
// notify events, mode) through the room web service against the fake web: each call's result in
// one table, its refusals before sending, and the event report's body.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <webservice/Callbackable.h>

#include "KaloPresence/rooms.pb.h"
#include "WebService/KRWebService.h"
#include "WebTestEnv.h"
#include "meeting.pb.h"

using namespace KRC;
using namespace webtest;
using namespace kWebService_Biz;
using Text = Pmx::CStringT<char>;

namespace {

template <class H> struct Waiter {
    int done = 0;
    void Done(H *) { ++done; }
};

// One call: a handler bound to a waiter; the test's reference ends with the object.
template <class H> struct Call {
    Call() {
        h = new TX_webservice::Callbackable<Waiter<H>, H>();
        h->boundProtocol = &waiter;
        h->boundParser = &Waiter<H>::Done;
        h->AddRef();
    }
    ~Call() { h->Release(); }
    // Emits through op; true when emitted and completed.
    bool Run(WebEnv &env, bool (KRWebService::*op)(H *)) {
        if (!(env.roomWeb().*op)(h)) return false;
        return krctest::RunUntil([&] { return waiter.done > 0; });
    }
    Waiter<H> waiter;
    TX_webservice::Callbackable<Waiter<H>, H> *h;
};

struct Row {
    const char *what;
    const char *path;
    fakeweb::Switch sw;
    std::function<bool(WebEnv &, std::string &)> run; // emits, waits, checks; message on failure
};

} // namespace

TEST(PairingSideWeb, EachCallEndsInTheResultTheWebGave) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    ASSERT_NE(env.facade()->GetTXWebService(), nullptr);
    using S = fakeweb::Switch;
    const Row rows[] = {
        {"public info, signed in",
         fakeweb::path::kHandshakePublicKey,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetHandShakePublicInfoRequestHandler> c;
             c.h->isLogin = 1;
             TX_webservice::KRNewDeviceInfo_s device;
             device.device_id = Text("dev-1");
             device.app_type = 4;
             c.h->request.present = 1;
             c.h->request.opType = TX_webservice::KRNewDeviceInfoOpType_Update;
             c.h->request.info = device;
             if (!c.Run(e, &KRWebService::GetHandShakePublicInfo)) return why = "not completed", false;
             // A GET that carries the Request as its body.
             const auto sent = e.web().RequestsTo(fakeweb::path::kHandshakePublicKey);
             us::kalo::web::kr::proto::Request r;
             if (sent.size() != 1 || sent[0].method != "GET" || !r.ParseFromString(sent[0].body) ||
                 r.device_info_request().device_info().device_id() != "dev-1" ||
                 r.device_info_request().device_info().app_type() != 4 ||
                 r.device_info_request().value_1() != TX_webservice::KRNewDeviceInfoOpType_Update)
                 return why = "request body", false;
             const auto &p = c.h->publicInfo;
             why = "keys " + std::to_string(p.keys.size());
             return c.h->returnCode == 0 && p.keys.size() == 2 && p.keys[1].version.empty() &&
                    p.keys[0].version == "v1" && p.audiences.size() == 1 && p.actions.size() == 2 &&
                    p.actions[1] == "share";
         }},
        {"public info, signed out",
         fakeweb::path::kHandshakePublicKeyUnlogin,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetHandShakePublicInfoRequestHandler> c;
             if (!c.Run(e, &KRWebService::GetHandShakePublicInfo)) return why = "not completed", false;
             // No device record: the body's device_info_request has no device_info.
             const auto sent = e.web().RequestsTo(fakeweb::path::kHandshakePublicKeyUnlogin);
             us::kalo::web::kr::proto::Request r;
             if (sent.size() != 1 || sent[0].method != "GET" || !r.ParseFromString(sent[0].body) ||
                 !r.has_device_info_request() || r.device_info_request().has_device_info() ||
                 r.device_info_request().has_value_1())
                 return why = "request body", false;
             return c.h->returnCode == 0 && c.h->publicInfo.keys.size() == 2;
         }},
        {"public info, undecodable",
         fakeweb::path::kHandshakePublicKey,
         {S::Malformed},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetHandShakePublicInfoRequestHandler> c;
             c.h->isLogin = 1;
             if (!c.Run(e, &KRWebService::GetHandShakePublicInfo)) return why = "not completed", false;
             return c.h->returnCode == 100 && c.h->success == 0 && c.h->publicInfo.keys.empty();
         }},
        {"MQTT info",
         fakeweb::path::kMqttServerInfo,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetMQTTServerRequestHandler> c;
             c.h->deviceId = "dev-9";
             if (!c.Run(e, &KRWebService::GetMQTTServerInfo)) return why = "not completed", false;
             return c.h->returnCode == 0 && c.h->clientId == "client-dev-9" &&
                    c.h->serverUrl == "mqtts://127.0.0.1:8883" && c.h->token.str() == "mqtt-token-1";
         }},
        {"MQTT info without its message",
         fakeweb::path::kMqttServerInfo,
         {S::MissingSubMessage},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetMQTTServerRequestHandler> c;
             c.h->deviceId = "dev-9";
             c.h->clientId = "kept";
             if (!c.Run(e, &KRWebService::GetMQTTServerInfo)) return why = "not completed", false;
             return c.h->returnCode == 5002 && c.h->clientId == "kept" && c.h->token.empty();
         }},
        {"MQTT info, HTTP error",
         fakeweb::path::kMqttServerInfo,
         {S::HttpError, 502},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetMQTTServerRequestHandler> c;
             c.h->deviceId = "dev-9";
             if (!c.Run(e, &KRWebService::GetMQTTServerInfo)) return why = "not completed", false;
             return c.h->returnCode == 502 && c.h->success == 0;
         }},
        {"pair key, get",
         fakeweb::path::kPairKeyGet,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetPairCodeForKaloClientRequestHandler> c;
             if (!c.Run(e, &KRWebService::GetPairCodeForKaloClient)) return why = "not completed", false;
             return c.h->returnCode == 0 && c.h->pairKey.str() == "PAIR-KEY-1" && c.h->keyNumber == 1 &&
                    c.h->pairLimitToken.str() == "limit-token";
         }},
        {"pair key, refresh, web refuses",
         fakeweb::path::kPairKeyRefresh,
         {S::ResultCode, 30021149},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetPairCodeForKaloClientRequestHandler> c;
             c.h->isRefresh = 1;
             if (!c.Run(e, &KRWebService::GetPairCodeForKaloClient)) return why = "not completed", false;
             return c.h->returnCode == 30021149 && c.h->pairKey.empty();
         }},
        {"pair key, undecodable",
         fakeweb::path::kPairKeyGet,
         {S::Malformed},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetPairCodeForKaloClientRequestHandler> c;
             if (!c.Run(e, &KRWebService::GetPairCodeForKaloClient)) return why = "not completed", false;
             return c.h->returnCode == 5002;
         }},
        {"companion token",
         fakeweb::path::kCompanionToken,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRCompanionPairMainKRRequestHandler> c;
             c.h->sharingKey = Pmx::CSensitiveStringT<char>("share-key-secret");
             c.h->deviceId = "dev-2";
             if (!c.Run(e, &KRWebService::CKRPairMainKR)) return why = "not completed", false;
             return c.h->returnCode == 0 && c.h->kaloToken.str() == "kalo-token-for-dev-2";
         }},
        {"companion token, web refuses",
         fakeweb::path::kCompanionToken,
         {S::ResultCode, 30055017},
         [](WebEnv &e, std::string &why) {
             Call<kKRCompanionPairMainKRRequestHandler> c;
             c.h->sharingKey = Pmx::CSensitiveStringT<char>("k");
             c.h->deviceId = "dev-2";
             if (!c.Run(e, &KRWebService::CKRPairMainKR)) return why = "not completed", false;
             return c.h->returnCode == 30055017 && c.h->kaloToken.empty();
         }},
        {"room token check",
         fakeweb::path::kVerifyRoomToken,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRVerifyThirdPartyKRCTokenRequestHandler> c;
             c.h->roomToken = Pmx::CSensitiveStringT<char>("room-token-1");
             if (!c.Run(e, &KRWebService::VerifyThirdPartyKRCToken)) return why = "not completed", false;
             return c.h->returnCode == 0;
         }},
        {"room token check, code not an integer",
         fakeweb::path::kVerifyRoomToken,
         {S::MissingSubMessage},
         [](WebEnv &e, std::string &why) {
             Call<kKRVerifyThirdPartyKRCTokenRequestHandler> c;
             c.h->roomToken = Pmx::CSensitiveStringT<char>("room-token-1");
             if (!c.Run(e, &KRWebService::VerifyThirdPartyKRCToken)) return why = "not completed", false;
             return c.h->returnCode == 5002;
         }},
        {"room token check, not JSON",
         fakeweb::path::kVerifyRoomToken,
         {S::Malformed},
         [](WebEnv &e, std::string &why) {
             Call<kKRVerifyThirdPartyKRCTokenRequestHandler> c;
             c.h->roomToken = Pmx::CSensitiveStringT<char>("room-token-1");
             if (!c.Run(e, &KRWebService::VerifyThirdPartyKRCToken)) return why = "not completed", false;
             return c.h->returnCode == 5002;
         }},
        {"notify events",
         fakeweb::path::kNotifyEvents,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetNotifyEventRequestHandler> c;
             c.h->request.timeLength = "3600";
             if (!c.Run(e, &KRWebService::GetNotifyEvent)) return why = "not completed", false;
             const auto &ev = c.h->response.events;
             return c.h->returnCode == 0 && ev.size() == 2 && ev[0].message == "{\"kind\":1}" &&
                    ev[1].timeStamp == "1700000060" && ev[1].message.empty();
         }},
        {"notify events, connection dropped",
         fakeweb::path::kNotifyEvents,
         {S::Drop},
         [](WebEnv &e, std::string &why) {
             Call<kKRGetNotifyEventRequestHandler> c;
             c.h->request.timeLength = "3600";
             if (!c.Run(e, &KRWebService::GetNotifyEvent)) return why = "not completed", false;
             return c.h->returnCode != 0 && c.h->success == 0 && c.h->response.events.empty();
         }},
        {"mode",
         fakeweb::path::kSetMode,
         {},
         [](WebEnv &e, std::string &why) {
             Call<kKRSetModeRequestHandler> c;
             c.h->request.mode = "kiosk";
             if (!c.Run(e, &KRWebService::SetKRMode)) return why = "not completed", false;
             return c.h->returnCode == 0 && c.h->success == 1;
         }},
        {"mode, HTTP error",
         fakeweb::path::kSetMode,
         {S::HttpError, 500},
         [](WebEnv &e, std::string &why) {
             Call<kKRSetModeRequestHandler> c;
             c.h->request.mode = "kiosk";
             if (!c.Run(e, &KRWebService::SetKRMode)) return why = "not completed", false;
             return c.h->returnCode == 500 && c.h->success == 0;
         }},
    };
    for (const Row &row : rows) {
        env.web().ClearSwitches();
        env.web().ClearRequests();
        if (row.sw.kind != fakeweb::Switch::None) env.web().SetSwitch(row.path, row.sw);
        std::string why;
        EXPECT_TRUE(row.run(env, why)) << row.what << ": " << why;
        EXPECT_EQ(env.web().RequestsTo(row.path).size(), 1u) << row.what;
    }
}

TEST(PairingSideWeb, CallsWithoutTheirInputAreNotSentAndSecretsAreNotLogged) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    ASSERT_NE(env.facade()->GetTXWebService(), nullptr);
    logging::ScopedLogCapture log;
    {
        Call<kKRGetMQTTServerRequestHandler> c; // no device id
        EXPECT_FALSE(env.roomWeb().GetMQTTServerInfo(c.h));
    }
    {
        Call<kKRGetNotifyEventRequestHandler> c; // no time length
        EXPECT_FALSE(env.roomWeb().GetNotifyEvent(c.h));
    }
    {
        Call<kKRSetModeRequestHandler> c; // no mode
        EXPECT_FALSE(env.roomWeb().SetKRMode(c.h));
    }
    {
        Call<kReportEventHandler> c; // an old event type without a count or meeting
        c.h->request.eventInfo.type = TX_webservice::ITXWebServiceRoomAPI::KPEvent_Leave;
        c.h->request.eventInfo.userId = "user-1";
        c.h->request.eventInfo.meetingId = "m-1";
        EXPECT_FALSE(env.roomWeb().ReportEvent(c.h));
        EXPECT_TRUE(log.Contains("[kReportEventProtocol::ConstructHttp] Failed because parameter incorrect."));
    }
    EXPECT_TRUE(env.web().Requests().empty());

    Call<kKRCompanionPairMainKRRequestHandler> companion;
    companion.h->sharingKey = Pmx::CSensitiveStringT<char>("share-key-secret");
    companion.h->deviceId = "dev-2";
    ASSERT_TRUE(companion.Run(env, &KRWebService::CKRPairMainKR));
    Call<kKRVerifyThirdPartyKRCTokenRequestHandler> check;
    check.h->roomToken = Pmx::CSensitiveStringT<char>("room-token-secret");
    ASSERT_TRUE(check.Run(env, &KRWebService::VerifyThirdPartyKRCToken));
    EXPECT_TRUE(log.Contains("sharingKey length:16"));
    EXPECT_TRUE(log.Contains("roomToken length:17"));
    for (const char *secret : {"share-key-secret", "room-token-secret", "kalo-token-for-dev-2"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST(PairingSideWeb, EventReportCarriesThePresenceRecord) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    ASSERT_NE(env.facade()->GetTXWebService(), nullptr);
    namespace webapp = com::tarnix::webapp::proto;

    Call<kReportEventHandler> old;
    old.h->request.eventInfo.type = TX_webservice::ITXWebServiceRoomAPI::KPEvent_Leave;
    old.h->request.eventInfo.userId = "user-1";
    old.h->request.eventInfo.count = 3;
    ASSERT_TRUE(old.Run(env, &KRWebService::ReportEvent));
    ASSERT_TRUE(old.h->response.result);
    EXPECT_EQ(*old.h->response.result, 0);

    Call<kReportEventHandler> alert;
    auto &e = alert.h->request.eventInfo;
    e.type = static_cast<TX_webservice::ITXWebServiceRoomAPI::KPEvent>(7); // no wire kind: left out
    e.isAlert = true;
    kKaloPresenceAlertItem_s a;
    a.alertName = 46;
    a.valueKind = 3;
    a.intValue = 5;
    a.strValue = "s";
    a.micQuality[1] = 59;
    e.alerts.push_back(a);
    a.alertName = 54;
    a.valueKind = 1;
    a.micQuality[0] = 1;
    a.micQuality[1] = 60;
    a.micQuality[2] = 3;
    a.hasOccupancy = true;
    a.occupancyState = 2;
    a.occupancyFirst = 10;
    e.alerts.push_back(a);
    e.hasPosition = true;
    e.positionValue = 4;
    e.positionNumber = 44;
    ASSERT_TRUE(alert.Run(env, &KRWebService::ReportEvent));

    const auto sent = env.web().RequestsTo(fakeweb::path::kEventAlert);
    ASSERT_EQ(sent.size(), 1u);
    webapp::Request request;
    ASSERT_TRUE(request.ParseFromString(sent[0].body));
    const auto &p = request.kalopresence();
    EXPECT_FALSE(p.has_event()); // types above 5 are left out
    ASSERT_EQ(p.alerts_size(), 2);
    EXPECT_FALSE(p.alerts(0).has_alertname()); // 46 is no alert name
    EXPECT_FALSE(p.alerts(0).has_valuetype()); // kind 3: both values, no type
    EXPECT_EQ(p.alerts(0).intvalue(), 5);
    EXPECT_EQ(p.alerts(0).strvalue(), "s");
    EXPECT_TRUE(p.alerts(0).has_micquality());
    EXPECT_FALSE(p.alerts(0).micquality().has_value_2()); // below 60: empty
    EXPECT_EQ(p.alerts(1).alertname(), 54);
    EXPECT_EQ(p.alerts(1).micquality().value_2(), 60);
    EXPECT_EQ(p.alerts(1).occupancy().occupancytype(), 2);
    EXPECT_EQ(p.alerts(1).occupancy().value_2(), 10);
    EXPECT_EQ(p.humanpositioninfo().value_2(), 44);
}

TEST(PairingSideWeb, EventReportsOfNewTypesGoToTheEventReportDomain) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    ASSERT_NE(env.facade()->GetTXWebService(), nullptr);
    TX_webservice::ITXEventReportSettings *settings = env.api()->GetEventReportSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetEventReportDomain().str(), env.web().Domain()); // until set: the web domain
    fakeweb::FakeWeb reports(env.pki().certFile(), env.pki().keyFile());   // a second maker host
    ASSERT_TRUE(reports.Start()) << reports.StartError();
    settings->SetEventReportDomain("localhost:" + std::to_string(reports.Port()));
    EXPECT_EQ(settings->GetEventReportDomain().str(), reports.Domain());

    auto report = [&](int32_t type, bool isAlert) {
        Call<kReportEventHandler> c;
        c.h->request.eventInfo.type = static_cast<TX_webservice::ITXWebServiceRoomAPI::KPEvent>(type);
        c.h->request.eventInfo.userId = "user-1";
        c.h->request.eventInfo.count = 1;
        c.h->request.eventInfo.isAlert = isAlert;
        return c.Run(env, &KRWebService::ReportEvent);
    };
    ASSERT_TRUE(report(3, false)); // a new type: the event-report domain
    EXPECT_EQ(reports.RequestsTo(fakeweb::path::kEventReport).size(), 1u);
    ASSERT_TRUE(report(1, false)); // an old type and an alert: the web domain
    ASSERT_TRUE(report(4, true));
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kEventReport).size(), 1u);
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kEventAlert).size(), 1u);
    EXPECT_EQ(reports.Requests().size(), 1u);

    // Event reports turned off: a new type is not sent; the others still are.
    settings->SetEventReportDomain("");
    logging::ScopedLogCapture log;
    EXPECT_FALSE(report(5, false));
    EXPECT_TRUE(log.Contains("[kReportEventProtocol::ConstructHttp] Failed, please enable alert at backend at first"));
    EXPECT_EQ(reports.Requests().size(), 1u);
    EXPECT_TRUE(report(2, false));
    reports.Stop();
}
