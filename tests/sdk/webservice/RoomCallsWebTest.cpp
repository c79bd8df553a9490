// The remote-command acknowledgement and the certificate probe against the fake web, and the
// passive handshake information through a recording web-service API (it needs a signed-in
// session, which the module holds only after a sign-in).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

#include <json/json.h>

#include <pmx/TestClock.h>
#include <webservice/Callbackable.h>

#include "Common/KRCCommonService.h"
#include "KaloPresence/rooms.pb.h"
#include "WebService/KRWebService.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

TEST(RoomCallsWeb, RemoteCommandIsAcknowledgedWithTheScreenshotDetails) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    logging::ScopedLogCapture log;
    TX_webservice::KRTakeScreenshotInfo_s shot;
    shot.adminUserId = "admin-12345678";
    shot.roomUserId = "room-user";
    shot.fileIds = {"file-1", "file-2"};
    ASSERT_TRUE(env.facade()->RemoteCommandACK("notify-7", 9, 1001, shot));
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Contains("OnRemoteCommandACKDone"); }));
    EXPECT_TRUE(log.Contains("returnCode=0 ")); // the line's end: the code, then the closing blank
    EXPECT_TRUE(log.Contains(", admin:admin-1..., file_size = 2"));
    EXPECT_FALSE(log.Contains("admin-12345678"));

    const auto sent = env.web().RequestsTo(fakeweb::path::kRemoteCommandAck);
    ASSERT_EQ(sent.size(), 1u);
    us::kalo::web::kr::proto::Request request;
    ASSERT_TRUE(request.ParseFromString(sent[0].body));
    const auto &ack = request.remote_cmd_ack();
    EXPECT_EQ(ack.rc_notify_id(), "notify-7");
    EXPECT_EQ(ack.cmd_event(), 9);
    EXPECT_EQ(ack.result(), 1001);
    EXPECT_EQ(ack.take_screenshot_info().admin_user_id(), "admin-12345678");
    EXPECT_TRUE(ack.take_screenshot_info().has_device_id()); // sent even when empty
    EXPECT_EQ(ack.take_screenshot_info().file_ids_size(), 2);
}

TEST(RoomCallsWeb, CertificateProbeTellsRefusedCertificatesFromOtherOutcomes) {
    logging::ScopedLogCapture log;
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    // A second server whose certificate comes from a CA the module does not trust.
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();

    std::vector<std::pair<int, std::string>> results; // success, URL
    env.router()->AddObserver(
        KEY_OnCertWarningTestDone, &results,
        KRCWebServiceReceiver::CertWarningTestDone([&](int success, const Text &, const Text &url, const Text &) {
            results.emplace_back(success, url.str());
        }));
    struct Case {
        std::string url, host;
        int success;
    };
    const Case cases[] = {
        {env.web().Domain() + "/any/path", "", 1},                        // trusted
        {"https://localhost:" + std::to_string(untrusted.Port()), "", 0}, // certificate refused
        {"", "*.localhost:" + std::to_string(untrusted.Port()), 0},       // wildcard host name
        {env.web().Domain(), "", 1},
    };
    for (const Case &c : cases) {
        Text id;
        ASSERT_EQ(env.facade()->CertWarningTest(c.url, c.host, id), 1) << c.url << c.host;
        EXPECT_FALSE(id.empty());
        EXPECT_TRUE(log.Contains("::CertWarningTest] Emit request:" + id.str())) << "the facade's line, with its prefix";
        const size_t before = results.size();
        ASSERT_TRUE(krctest::RunUntil([&] { return results.size() > before; }));
        EXPECT_EQ(results.back().first, c.success) << c.url << c.host;
    }
    // A server that is not there is a transport failure, not a certificate warning.
    untrusted.Stop();
    Text id;
    ASSERT_EQ(env.facade()->CertWarningTest("https://localhost:" + std::to_string(untrusted.Port()), "", id), 1);
    const size_t before = results.size();
    ASSERT_TRUE(krctest::RunUntil([&] { return results.size() > before; }));
    EXPECT_EQ(results.back().first, 1);
    // Nothing usable to probe: not sent.
    id = "";
    EXPECT_EQ(env.facade()->CertWarningTest("", "ab", id), 0);
    EXPECT_TRUE(id.empty());
}

namespace {

// Records the entities it is given instead of sending them.
class RecordingAPI final : public TX_webservice::ITXWebServiceAPI {
public:
    void HeartBeat() override {}
    void SetWebDomain(const Text &d) override { domain = d; }
    Text GetWebDomain(bool, bool) const override { return domain; }
    void SetTrustedCAFile(const Text &) override {}
    Text GetKaloSessionID() const override { return session; }
    Text GetNwsAccessToken() const override { return nws; }
    int EmitRequest(TX_webservice::BaseRequest *, int) override { return 0; }
    bool CancelRequest(const Text &) override { return false; }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *, const Text &, const Text &) override {}
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *entity) override {
        auto *e = dynamic_cast<HttpRequestEntity *>(entity);
        if (!e) return false;
        e->AddRef();
        e->requestID = "REC-1";
        emitted = e;
        return true;
    }
    bool IsRequestCurrent(const HttpRequestEntity *e) const override { return e && current; }
    bool current = true;
    void SetMakerDevelopmentDomain(const Text &) override {}
    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Text &) override { return false; }
    std::vector<Text> GetBrandingDomains() const override { return brandingDomains; }
    std::vector<Text> brandingDomains;
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Text &) override { return false; }
    // Completes the recorded entity the way the module does.
    void Complete(int success, const std::string &reply) {
        emitted->success = success;
        emitted->returnCode = success ? 0 : 7;
        emitted->SetReply(reply);
        emitted->Invoke();
        emitted->handler->Invoke();
        emitted->Release();
        emitted = nullptr;
    }

    Text domain = "https://eu.kalo.us";
    Text session = "session-abc";
    Text nws = "nws-abc";
    HttpRequestEntity *emitted = nullptr;
};

struct PassiveResult {
    unsigned code;
    int isApply;
    TX_webservice::KRHandShakePassiveInfo_s info;
};

} // namespace

TEST(RoomCallsWeb, PassiveHandshakeInfoIsSentOnlyWithASessionToTheMakerAndParsed) {
    RecordingAPI api;
    KRWebService room;
    room.Init(&api);
    KRCNotificationCenter center("webServiceRouter");
    KRCWebServiceReceiver receiver;
    receiver.SetCenter(&center);
    std::optional<PassiveResult> posted;
    center.AddObserver(KEY_OnRequestKRHandShakePassiveInfoDone, &posted,
                       KRCWebServiceReceiver::PassiveInfoDone(
                           [&](unsigned code, int isApply, const TX_webservice::KRHandShakePassiveInfo_s &info) {
                               posted = PassiveResult{code, isApply, info};
                           }));
    auto call = [&](int tokenChoice) {
        using H = kWebService_Biz::kKRGetHandShakePassiveInfoRequestHandler;
        auto *h = new TX_webservice::Callbackable<KRCWebServiceReceiver, H>();
        h->boundProtocol = &receiver;
        h->boundParser = &KRCWebServiceReceiver::OnRequestKRHandShakePassiveInfoDone;
        h->AddRef();
        h->deviceID = "device-1";
        h->appType = 3;
        h->isApply = 1;
        h->tokenChoice = tokenChoice;
        const bool ok = room.GetHandShakePassiveInfo(h);
        h->Release();
        return ok;
    };

    logging::ScopedLogCapture log;
    // No session, or a web domain that is not the maker's: nothing is sent.
    api.session = "";
    EXPECT_FALSE(call(0));
    api.session = "session-abc";
    api.domain = "http://rooms.example.com";
    EXPECT_FALSE(call(0));
    EXPECT_EQ(api.emitted, nullptr);

    api.domain = "http://eu.kalo.us"; // the scheme is replaced, not prefixed
    ASSERT_TRUE(call(1));
    ASSERT_NE(api.emitted, nullptr);
    EXPECT_EQ(api.emitted->url.str(), "https://eu.kalo.us/nws/kr/2.0/core/handshake");
    EXPECT_EQ(api.emitted->sessionToken.str(), "nws-abc");
    us::kalo::web::kr::proto::Request sent;
    ASSERT_TRUE(sent.ParseFromArray(api.emitted->body, api.emitted->bodyLength));
    EXPECT_EQ(sent.device_info_request().device_info().device_id(), "device-1");
    EXPECT_EQ(sent.device_info_request().device_info().app_type(), 3);
    EXPECT_TRUE(sent.hand_shake_request().is_apply());

    us::kalo::web::kr::proto::Response reply;
    reply.set_result(0);
    auto *info = reply.mutable_kr_hand_shake_passive_info();
    info->set_kr_hand_shake_token("hs-token");
    for (const char *ip : {"10.0.0.1:443", "10.0.0.2:443", "10.0.0.3:443"})
        info->mutable_tls()->add_ip_list(ip);
    api.Complete(1, reply.SerializeAsString());
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->code, 0u);
    EXPECT_EQ(posted->isApply, 1);
    EXPECT_EQ(posted->info.token.str(), "hs-token");
    EXPECT_TRUE(posted->info.tlsInfo.krFingerPrint.empty()); // not in the reply
    EXPECT_EQ(posted->info.tlsInfo.ipList.size(), 3u);
    // Secrets by length only; an empty one prints nothing.
    EXPECT_TRUE(log.Contains("ConstructHttp, appType = 3, deviceID =  length:8, isApply = 1"));
    EXPECT_TRUE(log.Contains("ParseResponse, r.result() = 0, token =  length:8, krFingerPrint = , "
                             "handler_->response_.handShakePassiveInfo.tlsInfo.ipList.size() = 3"));

    // A failed exchange and an unreadable reply are never posted as success.
    const std::pair<int, std::string> failures[] = {{0, ""}, {1, std::string("\x0a\xff\xff", 3)}};
    for (const auto &[success, body] : failures) {
        posted.reset();
        ASSERT_TRUE(call(0));
        api.Complete(success, body);
        ASSERT_TRUE(posted.has_value());
        EXPECT_NE(posted->code, 0u);
    }
    EXPECT_EQ(posted->code, 100u);
}

TEST(RoomCallsWeb, MqttServerInfoCarriesItsDeviceAndTheWaitOfARepeatedAttempt) {
    RecordingAPI api;
    KRWebService room;
    room.Init(&api);
    using H = kWebService_Biz::kKRGetMQTTServerRequestHandler;
    auto *h = new TX_webservice::Callbackable<RecordingAPI, H>();
    h->AddRef();
    h->requestOption = 2;
    h->retryWaitMs = 3000;
    EXPECT_FALSE(room.GetMQTTServerInfo(h)); // no device id: not sent
    EXPECT_EQ(api.emitted, nullptr);
    h->deviceId = "dev-9";
    ASSERT_TRUE(room.GetMQTTServerInfo(h));
    ASSERT_NE(api.emitted, nullptr);
    EXPECT_EQ(api.emitted->url.str(), "https://eu.kalo.us/nws/kr/1.0/core/room/ce/connection/info");
    EXPECT_EQ(api.emitted->formParams.at("deviceId").str(), "dev-9");
    EXPECT_EQ(api.emitted->requestCategory, 2);
    EXPECT_EQ(api.emitted->timeValueMs, 3000);
    EXPECT_EQ(api.emitted->requestFlag, 1);

    // The reply of a call the module no longer counts as current is dropped unread and unlogged.
    us::kalo::web::kr::proto::Response reply;
    reply.mutable_mqtt_connection_info()->set_client_id("client-dev-9");
    reply.mutable_mqtt_connection_info()->set_token("mqtt-token-1");
    api.emitted->success = 1;
    api.emitted->returnCode = 0;
    api.emitted->SetReply(reply.SerializeAsString());
    {
        logging::ScopedLogCapture log;
        api.current = false;
        api.emitted->Invoke();
        EXPECT_TRUE(h->clientId.empty());
        EXPECT_TRUE(h->token.empty());
        EXPECT_FALSE(log.Contains("ParseResponse"));
    }
    api.current = true;
    api.emitted->Invoke();
    EXPECT_EQ(h->clientId, "client-dev-9");
    EXPECT_EQ(h->token.str(), "mqtt-token-1");
    api.emitted->Release();
    api.emitted = nullptr;
    h->Release();
}

TEST(RoomCallsWeb, ARepeatedEventReportWaitsAMinuteForItsExchange) {
    RecordingAPI api;
    KRWebService room;
    room.Init(&api);
    using H = kWebService_Biz::kReportEventHandler;
    for (const auto &[retries, wait] : {std::pair{0, 0}, std::pair{1, 60000}, std::pair{4, 60000}}) {
        auto *h = new TX_webservice::Callbackable<RecordingAPI, H>();
        h->AddRef();
        h->request.retryTimes = retries;
        h->request.eventInfo.type = TX_webservice::ITXWebServiceRoomAPI::KPEvent_Leave;
        h->request.eventInfo.userId = "user-1";
        h->request.eventInfo.count = 3;
        ASSERT_TRUE(room.ReportEvent(h));
        ASSERT_NE(api.emitted, nullptr);
        EXPECT_EQ(api.emitted->timeValueMs, wait) << retries;
        api.emitted->Release();
        api.emitted = nullptr;
        h->Release();
    }
}

// The report's option and its wait come from the handler's request; the attempt count is not sent.
TEST(RoomCallsWeb, AStatisticsReportCarriesItsOptionAndTheWaitOfARepeatedAttempt) {
    RecordingAPI api;
    KRWebService room;
    room.Init(&api);
    using H = kWebService_Biz::kKRStatisticalReportHandler;
    for (const auto &[retries, wait] : {std::pair{0, 0}, std::pair{3, 5000}}) {
        auto *h = new TX_webservice::Callbackable<RecordingAPI, H>();
        h->AddRef();
        h->request.option = 5;
        h->request.reservation = kWebService_Biz::KRStatisticalReservationData{};
        h->request.retryCount = retries;
        h->request.retryWaitMs = wait;
        ASSERT_TRUE(room.StatisticalReport(h));
        ASSERT_NE(api.emitted, nullptr);
        EXPECT_EQ(api.emitted->url.str(), "https://eu.kalo.us/nws/kr/1.0/core/statistical/data/report");
        EXPECT_EQ(api.emitted->requestCategory, 5) << retries;
        EXPECT_EQ(api.emitted->timeValueMs, wait) << retries;
        EXPECT_EQ(api.emitted->requestFlag, 1);
        api.emitted->Release();
        api.emitted = nullptr;
        h->Release();
    }
}

TEST(RoomCallsWeb, DeviceStatusEventsLeaveInOneReportAtMostEveryTwoSeconds) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    logging::ScopedLogCapture log;
    // The heartbeat runs the report, each run after a 2000 ms window starting the next. The clock
    // moves only where the test moves it, from now on; a run with nothing cached starts a window.
    // The time of the last run is the process's: a run now either starts a window, continues one
    // of an earlier core, or restarts one a later clock left; 2000 ms on, a run starts it here.
    const Pmx::Time start = Pmx::Time::Now();
    Pmx::TestClock clock;
    clock.SetNow(start + Pmx::TimeDelta::FromSeconds(2));
    env.facade()->ReportCachedEvent();
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(2000));
    EXPECT_FALSE(env.facade()->ReportCachedEvent()); // a window passed, nothing cached
    EXPECT_TRUE(env.facade()->ReportDeviceStatus("a1", "c1", "d1", "camera", 4, 1, 2, "lost"));
    EXPECT_TRUE(env.facade()->ReportDeviceStatus("a2", "c2", "d2", "mic \"1\"", 5, 3, 4, "back"));
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1999));
    EXPECT_TRUE(env.facade()->ReportCachedEvent()); // inside the window: nothing sent
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kDeviceStatus).empty());
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo(fakeweb::path::kDeviceStatus).empty(); },
                                  std::chrono::seconds(5)));
    EXPECT_TRUE(log.Contains(", size = 2, reqID = TXWS-"));
    EXPECT_TRUE(log.Contains(", result = 1 ")); // the module took it; the line's closing blank

    Json::Value body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = env.web().RequestsTo(fakeweb::path::kDeviceStatus).at(0).body;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &body, nullptr));
    EXPECT_EQ(body["kind"].asInt(), 3);
    EXPECT_EQ(body["a"].asString(), "a2"); // the texts of the latest call
    EXPECT_EQ(body["d"].asString(), "d2");
    ASSERT_EQ(body["events"].size(), 2u);
    EXPECT_EQ(body["events"][1]["device"].asString(), "mic \"1\"");
    EXPECT_EQ(body["events"][0]["alert"].asInt(), 4);

    // Nothing cached: later windows send nothing.
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(2300));
    EXPECT_FALSE(env.facade()->ReportCachedEvent());
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kDeviceStatus).size(), 1u);

    // A clock set back an hour starts the window again from there; the events go 2000 ms later.
    clock.SetNow(clock.Now() - Pmx::TimeDelta::FromSeconds(3600));
    EXPECT_TRUE(env.facade()->ReportDeviceStatus("a3", "c3", "d3", "camera", 4, 0, 0, ""));
    EXPECT_TRUE(env.facade()->ReportCachedEvent());
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1999));
    EXPECT_TRUE(env.facade()->ReportCachedEvent());
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kDeviceStatus).size(), 1u);
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
    EXPECT_TRUE(env.facade()->ReportCachedEvent());
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kDeviceStatus).size() == 2u; },
                                  std::chrono::seconds(5)));
    const std::string second = env.web().RequestsTo(fakeweb::path::kDeviceStatus).at(1).body;
    ASSERT_TRUE(reader->parse(second.data(), second.data() + second.size(), &body, nullptr));
    ASSERT_EQ(body["events"].size(), 1u) << "the first report's events went with it";
    EXPECT_EQ(body["a"].asString(), "a3");
}

// The time of the last report run belongs to the process, not to one facade: a core started
// after another one waits out the window the first one's run began.
TEST(RoomCallsWeb, TheReportWindowOutlivesTheFacadeThatStartedIt) {
    Pmx::TestClock clock;
    clock.SetNow(Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(7200));
    {
        WebEnv first;
        ASSERT_TRUE(first.ok()) << first.error();
        first.facade()->ReportCachedEvent();
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(2000));
        first.facade()->ReportCachedEvent(); // a run: the window starts here
    }
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1500));
    WebEnv second;
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_TRUE(second.facade()->ReportDeviceStatus("a1", "c1", "d1", "camera", 4, 0, 0, ""));
    EXPECT_TRUE(second.facade()->ReportCachedEvent()); // 1500 ms into the first core's window
    ASSERT_TRUE(second.Barrier());
    EXPECT_TRUE(second.web().RequestsTo(fakeweb::path::kDeviceStatus).empty());
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(500));
    EXPECT_TRUE(second.facade()->ReportCachedEvent());
    EXPECT_TRUE(krctest::RunUntil([&] { return !second.web().RequestsTo(fakeweb::path::kDeviceStatus).empty(); }));
}

TEST(RoomCallsWeb, DeviceStatusEventsWaitUntilTheModuleTakesThemInABoundedCache) {
    WebEnv env;
    ASSERT_TRUE(env.ok());
    const Pmx::Time real = Pmx::Time::Now();
    Pmx::TestClock clock; // the heartbeat keeps its real timer; the report window follows this clock
    clock.SetNow(real + Pmx::TimeDelta::FromSeconds(1));
    KRCWebService &web = *env.facade();
    auto nextWindow = [&] { clock.Advance(Pmx::TimeDelta::FromMilliseconds(2100)); };
    web.ReportCachedEvent();
    nextWindow();
    web.ReportCachedEvent(); // a window that starts empty

    // The module refuses the report (no web domain): the events stay for the next one.
    env.api()->SetWebDomain("");
    EXPECT_TRUE(env.common()->ReportDeviceStatus("a1", "c1", "d1", "camera", 4, 1, 2, "lost"));
    nextWindow();
    EXPECT_FALSE(web.ReportCachedEvent());

    // The cache is bounded (the refused event still in it), and a refused event is reported as such.
    for (size_t held = 1; held < kMaxCachedDeviceEvents; ++held)
        ASSERT_TRUE(web.ReportDeviceStatus("a1", "c1", "d1", "mic", 5, 0, 0, "")) << held;
    EXPECT_FALSE(web.ReportDeviceStatus("a1", "c1", "d1", "mic", 5, 0, 0, ""));
    EXPECT_FALSE(env.common()->ReportDeviceStatus("a1", "c1", "d1", "mic", 5, 0, 0, ""));

    env.api()->SetWebDomain(env.web().Domain());
    nextWindow();
    EXPECT_TRUE(web.ReportCachedEvent());
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo(fakeweb::path::kDeviceStatus).empty(); }));
    Json::Value body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = env.web().RequestsTo(fakeweb::path::kDeviceStatus).at(0).body;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &body, nullptr));
    ASSERT_EQ(body["events"].size(), kMaxCachedDeviceEvents);
    EXPECT_EQ(body["events"][0]["device"].asString(), "camera"); // the first event was kept
}

TEST(RoomCallsWeb, DeviceRecordIsReportedAndRemoved) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    std::vector<std::pair<unsigned, unsigned>> done; // request type, result
    env.router()->AddObserver(KEY_OnUpdateDeviceInfoRequestDone, &done,
                              KRCWebServiceReceiver::UpdateDeviceInfoDone(
                                  [&](unsigned type, unsigned result) { done.emplace_back(type, result); }));
    TX_webservice::KRDeviceInfo_s info;
    info.deviceId() = Text("controller-0042");
    info.texts[1] = Text("Lobby desk");
    info.numbers[0] = 3;
    ASSERT_TRUE(env.facade()->UpdateDeviceInfo(info, "mdm-1"));
    ASSERT_TRUE(krctest::RunUntil([&] { return done.size() == 1; }));
    ASSERT_TRUE(env.facade()->DeleteDevice("controller-0042", 2));
    ASSERT_TRUE(krctest::RunUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done[0], std::make_pair(4u, 0u));
    EXPECT_EQ(done[1], std::make_pair(5u, 0u));
    const auto sent = env.web().RequestsTo(fakeweb::path::kDeviceInfo);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].body.find("kind=1"), std::string::npos);
    EXPECT_NE(sent[0].body.find("extra=mdm-1"), std::string::npos);
    EXPECT_NE(sent[1].body.find("kind=2"), std::string::npos);

    // Failures end as failure codes; a device record without its id is refused by the web.
    const std::pair<fakeweb::Switch, unsigned> failures[] = {{{fakeweb::Switch::Malformed}, 5002},
                                                             {{fakeweb::Switch::HttpError, 500}, 500}};
    for (const auto &[sw, code] : failures) {
        env.web().SetSwitch(fakeweb::path::kDeviceInfo, sw);
        ASSERT_TRUE(env.facade()->UpdateDeviceInfo(info, ""));
        const size_t before = done.size();
        ASSERT_TRUE(krctest::RunUntil([&] { return done.size() > before; }));
        EXPECT_EQ(done.back().second, code);
    }
    env.web().ClearSwitches();
    ASSERT_TRUE(env.facade()->UpdateDeviceInfo(TX_webservice::KRDeviceInfo_s(), ""));
    const size_t before = done.size();
    ASSERT_TRUE(krctest::RunUntil([&] { return done.size() > before; }));
    EXPECT_EQ(done.back().second, 400u);
}

TEST(RoomCallsWeb, FeatureValuesArriveThroughTheRegisteredResultFace) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    std::vector<std::tuple<std::string, unsigned, std::string>> answers;
    env.router()->AddObserver(KEY_OnGetKRFeatures, &answers,
                              KRCWebServiceReceiver::FeaturesDone([&](const Text &id, unsigned r, const Text &p) {
                                  answers.emplace_back(id.str(), r, p.str());
                              }));
    TX_webservice::KRNewDeviceInfo_s info;
    info.device_id = Text("controller-0042");
    info.app_type = 3;
    // The common service's own query: its four keys and the number 1.
    ASSERT_TRUE(env.common()->GetKRFeatures(info));
    ASSERT_TRUE(krctest::RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(std::get<1>(answers[0]), 0u);
    EXPECT_NE(std::get<2>(answers[0]).find("\"skr_allow_phone_krc\""), std::string::npos);
    const auto sent = env.web().RequestsTo(fakeweb::path::kFeatures).at(0);
    EXPECT_NE(sent.body.find("device.device_id=controller-0042"), std::string::npos);
    EXPECT_NE(sent.body.find("device.app_type=3"), std::string::npos);
    EXPECT_NE(sent.body.find("number=1"), std::string::npos);

    env.web().SetSwitch(fakeweb::path::kFeatures, {fakeweb::Switch::HttpError, 503});
    ASSERT_TRUE(env.facade()->GetKRFeatures({"a"}, info, 1));
    ASSERT_TRUE(krctest::RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(std::get<1>(answers[1]), 503u);
}
