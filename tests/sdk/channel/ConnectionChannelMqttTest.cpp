// The channel's broker paths through the real MQTT client, the kwebservice module and a real
// mosquitto broker; the broker's "server" peer and the room are played by a second MQTT client of
// the test. The phone controller's fallback asks an HTTPS web stand-in for the MQTT connection
// info. Every call into the room session must arrive on the test's thread.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>
#include <webservice/ITXWebServiceAPI.h>

#include "ChannelTestEnv.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "Network/KRCConnectionChannel.h"
#include "Network/KRCMqttClient.h"
#include "RecordingSinks.h"
#include "ServerPeer.h"
#include "TestPeer.h"
#include "TestPki.h"

namespace connection_channel_mqtt_test {

using namespace KRC;
using namespace channeltest;
using krctest::Call;
using krctest::RoomSessionStandIn;
using namespace std::chrono_literals;

namespace {

constexpr const char *kServerTopic = "km/kr/controller/server";
constexpr const char *kInfoPath = "/nws/kr/1.0/controller/mqtt/connection/info";

Pmx::CStringT<char> Text(const std::string &s) { return Pmx::CStringT<char>(s); }

std::string Presence(const std::string &room, const std::string &controller, int state) {
    return R"({"clientId":")" + room + R"(","selfClientId":")" + controller + R"(","state":)" + std::to_string(state) +
           "}";
}

std::string Prop(const mqtttest::ServerPeer::Message &m, const std::string &name) {
    for (const auto &p : m.props)
        if (p.first == name) return p.second;
    return std::string();
}

class ChannelBrokerTest : public ::testing::Test {
protected:
    // No heartbeat comes during a test: every broker step and web answer reaches the channel through
    // the module's own request for a pump, as soon as it arrives.
    void SetUp() override {
        core = std::make_unique<CoreUp>(60000);
        ASSERT_TRUE(core->ok()) << "common service or its web-service module missing";
    }
    void TearDown() override {
        core.reset(); // the module goes first: it closes what the servers would wait for
        if (web) web->stop();
        if (webThread.joinable()) webThread.join();
        EXPECT_EQ(KRCMqttClient::SharedInstance()->GetMqttInfoCount(), 0u);
    }

    // The broker with the server peer listening to registrations and to the room's topic.
    void StartBroker() {
        KWEB_REQUIRE_MOSQUITTO();
        broker = std::make_unique<kwebtest::MosquittoBroker>();
        ASSERT_TRUE(broker->running()) << broker->error();
        peer = std::make_unique<mqtttest::ServerPeer>(broker->port());
        ASSERT_TRUE(peer->ok());
        ASSERT_TRUE(peer->Subscribe(kServerTopic));
        ASSERT_TRUE(peer->Subscribe("km/kr/controller/room-1"));
    }
    std::string BrokerUrl() const { return "mqtt://127.0.0.1:" + std::to_string(broker->port()); }

    // An HTTPS stand-in of the web that answers the MQTT-info call with the given JSON.
    void StartWeb(const std::string &reply) {
        ASSERT_TRUE(pki.ok());
        web = std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str());
        ASSERT_TRUE(web->is_valid());
        web->Post(kInfoPath, [this, reply](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                webBodies.push_back(req.body);
            }
            res.set_content(reply, "application/json");
        });
        web->set_socket_options(krctest::UseListenerOptions);
        const int port = krctest::BindOnAFreePort([&](uint16_t p) { return web->bind_to_port("127.0.0.1", p); });
        ASSERT_GT(port, 0);
        webThread = std::thread([this] { web->listen_after_bind(); });
        ASSERT_TRUE(kwebtest::WaitFor([this] { return web->is_running(); }, 5s));
        TX_webservice::ITXWebServiceAPI *api = KRCConnectionChannel::GetTXWebService();
        // Reached as "localhost", the maker's development domain of these tests: the MQTT-info
        // request carries the handshake token, which goes to the maker's hosts only.
        api->SetMakerDevelopmentDomain("localhost");
        api->SetWebDomain("https://localhost:" + std::to_string(port));
        api->SetTrustedCAFile(pki.caFile());
    }
    std::vector<std::string> WebBodies() {
        std::lock_guard<std::mutex> lock(mutex);
        return webBodies;
    }

    std::unique_ptr<CoreUp> core;
    std::unique_ptr<kwebtest::MosquittoBroker> broker;
    std::unique_ptr<mqtttest::ServerPeer> peer;
    kwebtest::TestPki pki;
    std::unique_ptr<httplib::SSLServer> web;
    std::thread webThread;
    std::mutex mutex;
    std::vector<std::string> webBodies;
};

} // namespace

TEST_F(ChannelBrokerTest, ThirdPartyControllerOpensUsesAndLosesTheRoomOverTheBroker) {
    KRC_START_FIXTURE(StartBroker());
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.mqttServerUrl = Text(BrokerUrl());
    info.mqttSessionToken = Text("broker-secret");
    info.controllerClientId = Text("krc-ctrl-1");
    info.krHandShakeToken = Text("handshake-secret");
    channel.SetupKaloRoomConnection(3, info);
    EXPECT_FALSE(channel.HasTpClient());
    ASSERT_TRUE(channel.HasMqttClient());
    EXPECT_EQ(KRCMqttClient::SharedInstance()->GetClientType().str(), "THIRD_KRC");

    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 1; }));
    EXPECT_NE(peer->Messages(kServerTopic)[0].payload.find(R"("clientType":"THIRD_KRC")"), std::string::npos);
    EXPECT_FALSE(channel.SendData("early", 5)); // the room is not online yet: nothing is sent
    EXPECT_TRUE(session.calls.empty());

    ASSERT_TRUE(peer->PublishFromServer("krc-ctrl-1", Presence("room-1", "krc-ctrl-1", 1)));
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0});
    EXPECT_EQ(LevelOf(log, "Success connect with MQTT"), 2);
    EXPECT_TRUE(channel.IsUsingMQTTConnection());
    // The broker link counts as TLS while a handshake token is held: the room speaks in the clear over it.
    EXPECT_TRUE(channel.IsUsingTLSConnection());
    TX_webservice::KRHandShakePassiveInfo_s handshake;
    channel.UpdateHandShakeInfo(handshake);
    EXPECT_FALSE(channel.IsUsingTLSConnection());
    handshake.token = Text("handshake-secret-2");
    channel.UpdateHandShakeInfo(handshake);
    EXPECT_TRUE(channel.IsUsingTLSConnection());

    EXPECT_TRUE(channel.SendData("hello\0room", 10));
    ASSERT_TRUE(RunUntil([&] { return peer->Messages("km/kr/controller/room-1").size() == 1; }));
    const auto sent = peer->Messages("km/kr/controller/room-1")[0];
    EXPECT_EQ(sent.payload, std::string("hello\0room", 10));
    EXPECT_EQ(Prop(sent, "kind"), "1");
    EXPECT_EQ(Prop(sent, "from"), "krc-ctrl-1");

    ASSERT_TRUE(peer->PublishFromRoom("room-1", "krc-ctrl-1", "answer"));
    ASSERT_TRUE(RunUntil([&] { return session.Count("data") == 1; }));
    EXPECT_EQ(session.Data(), std::vector<std::string>{"answer"});

    ASSERT_TRUE(peer->PublishFromServer("krc-ctrl-1", R"({"cmd":"kickedout","data":{"krClientIds":["room-1"]}})"));
    ASSERT_TRUE(RunUntil([&] { return session.Count("close") == 1; }));
    EXPECT_EQ(session.Results("close"), std::vector<int>{-1});
    EXPECT_FALSE(channel.SendData("late", 4));
    EXPECT_EQ(session.offThreadCalls, 0);
    EXPECT_EQ(session.Count("send"), 0u); // only direct connections report sends
    for (const auto &l : log.Lines()) {
        EXPECT_EQ(l.text.find("broker-secret"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("handshake-secret"), std::string::npos) << l.text;
    }
    EXPECT_TRUE(core->telemetry().empty());
}

// The session may set the channel up again with another controller id while the first broker
// entry is open: that entry calls this channel, so it has to go with the channel, not stay behind
// calling a channel that is gone.
TEST_F(ChannelBrokerTest, ASecondSetUpUnderAnotherIdStillClosesTheFirstBrokerEntry) {
    KRC_START_FIXTURE(StartBroker());
    RoomSessionStandIn session;
    auto channel = std::make_unique<KRCConnectionChannel>(&session);
    KRCRoomConnectionInfo info;
    info.mqttServerUrl = Text(BrokerUrl());
    info.mqttSessionToken = Text("broker-secret");
    info.controllerClientId = Text("krc-ctrl-1");
    channel->SetupKaloRoomConnection(3, info);
    ASSERT_EQ(channel->ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 1; }));
    ASSERT_TRUE(peer->PublishFromServer("krc-ctrl-1", Presence("room-1", "krc-ctrl-1", 1)));
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));

    KRCMqttClient *client = KRCMqttClient::SharedInstance();
    info.controllerClientId = Text("krc-ctrl-2");
    channel->SetupKaloRoomConnection(3, info);
    channel.reset();
    EXPECT_EQ(client->GetMqttInfoCount(), 0u);

    // Connecting again under the new id replaces the first entry instead of keeping both.
    channel = std::make_unique<KRCConnectionChannel>(&session);
    info.controllerClientId = Text("krc-ctrl-1");
    channel->SetupKaloRoomConnection(3, info);
    ASSERT_EQ(channel->ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 2; }));
    info.controllerClientId = Text("krc-ctrl-2");
    channel->SetupKaloRoomConnection(3, info);
    ASSERT_EQ(channel->ConnectToKR(), 0);
    EXPECT_EQ(client->GetMqttInfoWithControllerClientID(Text("krc-ctrl-1")), nullptr);
    EXPECT_NE(client->GetMqttInfoWithControllerClientID(Text("krc-ctrl-2")), nullptr);
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 3; }));
    channel.reset();
    EXPECT_EQ(client->GetMqttInfoCount(), 0u);
    EXPECT_EQ(session.Count("connect"), 1u);
    EXPECT_EQ(session.offThreadCalls, 0);
}

TEST_F(ChannelBrokerTest, PhoneControllerFallsBackToTheBrokerWhenEveryDirectAddressFails) {
    KRC_START_FIXTURE(StartBroker());
    ASSERT_NO_FATAL_FAILURE(StartWeb(R"({"result":0,"errorMessage":"","serverUrl":")" + BrokerUrl() +
                                     R"(","sessionToken":"broker-secret","groupID":"g1","clientID":"krc-phone-1"})"));
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    auto channel = std::make_unique<KRCConnectionChannel>(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text("tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
    info.krHandShakeToken = Text("handshake-secret");
    channel->SetupKaloRoomConnection(2, info);
    ASSERT_TRUE(channel->HasTpClient());
    ASSERT_TRUE(channel->HasMqttClient());
    EXPECT_EQ(KRCMqttClient::SharedInstance()->GetClientType().str(), "PHONE_KRC");

    ASSERT_EQ(channel->ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 1; }));
    EXPECT_EQ(WebBodies(), std::vector<std::string>{"krHandShakeToken=handshake-secret"});
    EXPECT_TRUE(session.calls.empty()); // the refused direct address was not reported
    EXPECT_EQ(LevelOf(log, "fail with all vx address"), 2);
    EXPECT_EQ(LevelOf(log, ", sharingKey = *****, roomJid = *****, krHandShakeToken =  length:16"), 2);
    EXPECT_EQ(LevelOf(log, "Emit request:"), 2);
    EXPECT_EQ(LevelOf(log, "success, serverUrl = " + BrokerUrl() +
                               ", sessionToken =  length:13, groupID = g1, clientID = krc-phone-1"),
              2);
    const auto registration = peer->Messages(kServerTopic)[0].payload;
    EXPECT_NE(registration.find(R"("clientId":"krc-phone-1")"), std::string::npos);
    EXPECT_NE(registration.find(R"("group":"g1")"), std::string::npos);

    ASSERT_TRUE(peer->PublishFromServer("krc-phone-1", Presence("room-1", "krc-phone-1", 1)));
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0});
    EXPECT_TRUE(channel->IsUsingMQTTConnection());
    EXPECT_TRUE(channel->SendData("over the broker", 15));
    ASSERT_TRUE(RunUntil([&] { return peer->Messages("km/kr/controller/room-1").size() == 1; }));
    EXPECT_EQ(core->telemetry(), std::vector<int64_t>{212});

    // The session ends: the channel leaves the broker; the room hears nothing more from it.
    channel.reset();
    EXPECT_EQ(KRCMqttClient::SharedInstance()->GetMqttInfoCount(), 0u);
    EXPECT_EQ(session.offThreadCalls, 0);
    for (const auto &l : log.Lines()) {
        EXPECT_EQ(l.text.find("broker-secret"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("handshake-secret"), std::string::npos) << l.text;
    }
}

// Both kinds of controller share the process's broker client, whose own client type is the last
// one given to it: each channel's entry still registers as its own kind.
TEST_F(ChannelBrokerTest, PhoneAndThirdPartyChannelsRegisterAsTheirOwnKindOverTheSharedClient) {
    KRC_START_FIXTURE(StartBroker());
    ASSERT_NO_FATAL_FAILURE(StartWeb(R"({"result":0,"errorMessage":"","serverUrl":")" + BrokerUrl() +
                                     R"(","sessionToken":"broker-secret","groupID":"g1","clientID":"krc-phone-1"})"));
    RoomSessionStandIn phoneSession, thirdSession;
    auto phone = std::make_unique<KRCConnectionChannel>(&phoneSession);
    KRCRoomConnectionInfo phoneInfo;
    phoneInfo.krAddress = Text("tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
    phoneInfo.sharingKey = Text("k");
    phone->SetupKaloRoomConnection(2, phoneInfo);
    auto third = std::make_unique<KRCConnectionChannel>(&thirdSession);
    KRCRoomConnectionInfo thirdInfo;
    thirdInfo.mqttServerUrl = Text(BrokerUrl());
    thirdInfo.mqttSessionToken = Text("broker-secret");
    thirdInfo.controllerClientId = Text("krc-ctrl-1");
    third->SetupKaloRoomConnection(3, thirdInfo);
    ASSERT_EQ(KRCMqttClient::SharedInstance()->GetClientType().str(), "THIRD_KRC");

    ASSERT_EQ(third->ConnectToKR(), 0);
    ASSERT_EQ(phone->ConnectToKR(), 0); // its direct address is refused: it falls back to the broker
    ASSERT_TRUE(RunUntil([&] { return peer->Messages(kServerTopic).size() == 2; }));
    std::map<std::string, std::string> kindOf;
    for (const auto &m : peer->Messages(kServerTopic)) {
        for (const char *id : {"krc-phone-1", "krc-ctrl-1"})
            if (m.payload.find(R"("clientId":")" + std::string(id) + '"') != std::string::npos)
                kindOf[id] = m.payload.find(R"("clientType":"PHONE_KRC")") != std::string::npos   ? "PHONE_KRC"
                             : m.payload.find(R"("clientType":"THIRD_KRC")") != std::string::npos ? "THIRD_KRC"
                                                                                                  : "?";
    }
    EXPECT_EQ(kindOf, (std::map<std::string, std::string>{{"krc-ctrl-1", "THIRD_KRC"}, {"krc-phone-1", "PHONE_KRC"}}));
    phone.reset();
    third.reset();
    EXPECT_EQ(KRCMqttClient::SharedInstance()->GetMqttInfoCount(), 0u);
    EXPECT_TRUE(phoneSession.calls.empty());
    EXPECT_TRUE(thirdSession.calls.empty());
}

TEST_F(ChannelBrokerTest, PhoneControllerFallbackFailuresReachTheSessionOnce) {
    struct Case {
        const char *name;
        std::string reply;
        std::string sharingKey, roomJid;
        std::string expectedBody;
        int expected;
    };
    const std::vector<Case> cases = {
        {"web refuses", R"({"result":5,"errorMessage":"no room"})", "share-key", "room@kalo",
         "roomJid=room%40kalo&sharingKey=share-key", 5},
        {"answer the broker client cannot use", R"({"result":0,"clientID":"krc-phone-2"})", "share-key", "",
         "sharingKey=share-key", -1},
        {"garbage answer", "<html>", "", "room@kalo", "roomJid=room%40kalo", -1},
    };
    ASSERT_NO_FATAL_FAILURE(StartWeb(""));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core.reset();
        if (web) web->stop();
        if (webThread.joinable()) webThread.join();
        {
            std::lock_guard<std::mutex> lock(mutex);
            webBodies.clear();
        }
        core = std::make_unique<CoreUp>();
        ASSERT_TRUE(core->ok());
        ASSERT_NO_FATAL_FAILURE(StartWeb(c.reply));
        logging::ScopedLogCapture log;
        RoomSessionStandIn session;
        KRCConnectionChannel channel(&session);
        KRCRoomConnectionInfo info;
        info.krAddress = Text("tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
        info.sharingKey = Text(c.sharingKey);
        info.roomJid = Text(c.roomJid);
        channel.SetupKaloRoomConnection(2, info);
        ASSERT_EQ(channel.ConnectToKR(), 0);
        ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
        // Nothing more is under way in the transport or waits in the web module for a pump.
        ASSERT_TRUE(DrainTransport());
        ASSERT_TRUE(RunUntil([&] {
            const auto probe = core->webProbe();
            return probe.httpResultsWaiting == 0 && probe.mqttEventsWaiting == 0;
        }));
        RunPending();
        EXPECT_EQ(session.Results("connect"), std::vector<int>{c.expected});
        EXPECT_EQ(session.calls.size(), 1u);
        EXPECT_EQ(WebBodies(), std::vector<std::string>{c.expectedBody});
        EXPECT_EQ(core->telemetry(), (std::vector<int64_t>{212, 214}));
        EXPECT_FALSE(log.Contains("share-key"));
        EXPECT_EQ(session.offThreadCalls, 0);
    }
}

TEST_F(ChannelBrokerTest, PhoneControllerWithoutAWebDomainReportsTheFallbackAsFailed) {
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text("tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
    KRCConnectionChannel::GetTXWebService()->SetWebDomain("");
    logging::ScopedLogCapture log;
    channel.SetupKaloRoomConnection(2, info);
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{-1});
    EXPECT_EQ(LevelOf(log, "Failed to emit request"), 4);
    EXPECT_EQ(core->telemetry(), std::vector<int64_t>{212});
}

TEST_F(ChannelBrokerTest, ClosingWhileTheMqttInfoIsAskedForCancelsTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartWeb(R"({"result":7})"));
    RoomSessionStandIn session;
    auto channel = std::make_unique<KRCConnectionChannel>(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text("tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
    info.sharingKey = Text("k");
    channel->SetupKaloRoomConnection(2, info);
    ASSERT_EQ(channel->ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return WebBodies().size() == 1; }));
    channel.reset(); // the answer is on its way and must not reach a channel that is gone
    // A second channel asks the same: its answer comes through the same module and pump after the
    // first one's would have.
    RoomSessionStandIn marker;
    KRCConnectionChannel second(&marker);
    second.SetupKaloRoomConnection(2, info);
    ASSERT_EQ(second.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return marker.Count("connect") == 1; }));
    EXPECT_EQ(WebBodies().size(), 2u);
    EXPECT_TRUE(session.calls.empty());
}

} // namespace connection_channel_mqtt_test
