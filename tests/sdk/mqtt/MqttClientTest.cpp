// The MQTT client's bookkeeping against a recording web-service API: the test plays the module's
// results (connect, subscription acknowledgements, messages, disconnects) itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "FakeWebServiceAPI.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCMqttInfo.h"
#include "RecordingSinks.h"

using namespace KRC;
using namespace mqtttest;
using namespace krctest;

namespace {

constexpr const char *kUrl = "mqtts://broker.test:8883";

class MqttClientTest : public ::testing::Test {
protected:
    void SetUp() override { client.Initialize(&api, "THIRD_KRC"); }

    // Adds the entry and acknowledges its subscription (the broker connection being up).
    void AddRegistered(const std::string &id, RecordingMqttSink &sink) {
        const size_t before = api.channel.subscribes.size();
        ASSERT_TRUE(client.ConnectToKR(kUrl, "tok-" + id, id, "", "", &sink));
        if (!client.IsConnected()) client.OnConnect(0);
        ASSERT_EQ(api.channel.subscribes.size(), before + 1);
        client.OnSubscribe(0, static_cast<unsigned short>(api.channel.subscribes.back().first));
    }
    void Server(const std::string &json, unsigned kind = 0, const std::string &peer = "server") {
        client.OnDataIndication(peer, kind, json, "km/kr/controller/x");
    }
    void Online(const std::string &room, const std::string &controller) {
        Server(R"({"clientId":")" + room + R"(","selfClientId":")" + controller + R"(","state":1})");
    }

    // Plays the broker while the test clock runs for spanMs, 10 ms at a time: every publication not yet answered
    // is acknowledged with answer(publication) (the sink may publish more from inside).
    using Answer = std::function<unsigned(const FakeMQTTChannel::Publication &)>;
    void RunBroker(Pmx::TestClock &clock, int64_t spanMs, const Answer &answer) {
        for (int64_t t = 0;; t += 10) {
            while (answered < api.channel.publications.size()) {
                const FakeMQTTChannel::Publication p = api.channel.publications[answered++];
                client.OnPublish(answer(p), static_cast<unsigned short>(p.packetId));
            }
            if (t >= spanMs) return;
            clock.Advance(Pmx::TimeDelta::FromMilliseconds(10));
        }
    }
    std::vector<std::string> Sent(const std::string &topic) const {
        std::vector<std::string> out;
        for (const auto &p : api.channel.publications)
            if (p.topic == topic) out.push_back(p.payload);
        return out;
    }

    FakeWebServiceAPI api;
    KRCMqttClient client;
    size_t answered = 0; // publications RunBroker acknowledged
};

inline Call Send(int r) { return {"send", r, {}}; }

constexpr const char *kRoomOneTopic = "km/kr/controller/room-1";
constexpr const char *kServerPeerTopic = "km/kr/controller/server";

TEST_F(MqttClientTest, EntriesAddedWhileConnectingAreSubscribedOnConnectAndRegisteredOnAcknowledgement) {
    RecordingMqttSink a, b, c;
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok-A", "ctrl-A", "grp", "Linux/6 app/1 KRCSDK/6.5.0.812", &a));
    EXPECT_EQ(api.channel.connects, std::vector<std::string>{std::string(kUrl) + "|ctrl-A|tok-A"});
    EXPECT_EQ(api.sink, &client);
    EXPECT_EQ(api.sinkClientType, "THIRD_KRC");
    EXPECT_EQ(api.sinkDescription, "Linux/6 app/1 KRCSDK/6.5.0.812");

    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok-B", "ctrl-B", "", "", &b));
    EXPECT_EQ(api.channel.connects.size(), 1u) << "one broker connection for every room";
    EXPECT_TRUE(api.channel.subscribes.empty());

    client.OnConnect(0);
    EXPECT_TRUE(client.IsConnected());
    using Subs = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(api.channel.subscribes, (Subs{{1, "km/kr/controller/ctrl-A"}, {2, "km/kr/controller/ctrl-B"}}));

    logging::ScopedLogCapture log;
    client.OnSubscribe(0, 2);
    ASSERT_EQ(api.channel.publications.size(), 1u);
    const auto &reg = api.channel.publications[0];
    EXPECT_EQ(reg.topic, "km/kr/controller/server");
    EXPECT_EQ(reg.clientId, "ctrl-B");
    EXPECT_EQ(reg.kind, 0u);
    EXPECT_EQ(reg.payload,
              R"({"clientId":"ctrl-B","clientType":"THIRD_KRC","eventType":"register","group":"","token":"tok-B"})"
              "\n");
    EXPECT_TRUE(log.Contains("regist to MQTT server, KRC client ID:" + MaskFrontHalfForLog(std::string("ctrl-B"))));
    EXPECT_FALSE(log.Contains("tok-B"));
    client.OnSubscribe(0, 2); // an acknowledgement counts once
    EXPECT_EQ(api.channel.publications.size(), 1u);

    // Already connected: subscribed at once.
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok-C", "ctrl-C", "", "", &c));
    EXPECT_EQ(api.channel.subscribes.back().second, "km/kr/controller/ctrl-C");
    EXPECT_EQ(api.channel.connects.size(), 1u);
    EXPECT_TRUE(a.calls.empty() && b.calls.empty() && c.calls.empty());
}

TEST_F(MqttClientTest, RefusedEntriesAndMissingModule) {
    RecordingMqttSink s;
    logging::ScopedLogCapture log;
    EXPECT_FALSE(client.ConnectToKR("", "tok", "ctrl-A", "", "", &s));
    EXPECT_FALSE(client.ConnectToKR(kUrl, "", "ctrl-A", "", "", &s));
    EXPECT_FALSE(client.ConnectToKR(kUrl, "tok", "", "", "", &s));
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_FALSE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_TRUE(log.Contains("controller client ID:ctrl-A already exist!"));
    EXPECT_EQ(client.GetMqttInfoCount(), 1u);

    KRCMqttClient noModule;
    noModule.Initialize(nullptr, "PHONE_KRC");
    EXPECT_FALSE(noModule.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_EQ(noModule.GetMqttInfoCount(), 0u);
    EXPECT_EQ(noModule.PublishMQTTNotification("t", "c", 0, "x"), -1);

    FakeWebServiceAPI noChannel;
    noChannel.hasChannel = false;
    KRCMqttClient client2;
    client2.Initialize(&noChannel, "PHONE_KRC");
    EXPECT_FALSE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_EQ(client2.SubscribeMQTTTopic("t"), -1);

    FakeWebServiceAPI refusing;
    refusing.channel.acceptConnect = false;
    KRCMqttClient client3;
    client3.Initialize(&refusing, "PHONE_KRC");
    EXPECT_FALSE(client3.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_EQ(client3.GetMqttInfoCount(), 0u);
    EXPECT_TRUE(s.calls.empty());
    // Nothing is left waiting for that connect: the next one goes to the broker again.
    refusing.channel.acceptConnect = true;
    EXPECT_TRUE(client3.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &s));
    EXPECT_EQ(refusing.channel.connects.size(), 2u);
}

TEST_F(MqttClientTest, PresenceNamesTheEntryBySelfClientIdOrAsTheOnlyEntry) {
    RecordingMqttSink a, b;
    AddRegistered("ctrl-A", a);
    AddRegistered("ctrl-B", b);

    Server(R"({"clientId":"room-A","state":1})"); // two entries: whose room is it?
    EXPECT_TRUE(a.calls.empty() && b.calls.empty());

    logging::ScopedLogCapture log;
    Online("room-B", "ctrl-B");
    Online("room-B", "ctrl-B");
    EXPECT_EQ(b.calls, std::vector<Call>{Connect(0)});
    // One line: the room's id, the controller's id (both half hidden) and the state.
    EXPECT_EQ(log.Count("KR client ID: " + MaskFrontHalfForLog(std::string("room-B")) +
                        "KRC client ID: " + MaskFrontHalfForLog(std::string("ctrl-B")) + "state: 1"),
              2u);
    EXPECT_FALSE(log.Contains("room-B\n") || log.Contains("ID: room-B"));
    ASSERT_NE(client.GetMqttInfoWithRoomClientID("room-B"), nullptr);
    EXPECT_EQ(client.GetMqttInfoWithRoomClientID("room-B")->m_controllerClientId, "ctrl-B");

    // Offline state while the room is offline: the id is kept, nothing is reported or sent.
    Server(R"({"clientId":"room-A","selfClientId":"ctrl-A","state":2})");
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A")->m_roomClientId, "room-A");
    EXPECT_EQ(client.GetMqttInfoWithRoomClientID("room-A"), nullptr);
    const size_t published = api.channel.publications.size();
    EXPECT_EQ(client.SendData("abc", 3, "ctrl-A"), -1);
    EXPECT_EQ(client.SendData("abc", 3, "ctrl-unknown"), -1);
    EXPECT_EQ(api.channel.publications.size(), published);

    const std::string bytes("\x00\x01\xfe", 3);
    EXPECT_GT(client.SendData(bytes.data(), 3, "ctrl-B"), 0);
    ASSERT_EQ(api.channel.publications.size(), published + 1);
    EXPECT_EQ(api.channel.publications.back().topic, "km/kr/controller/room-B");
    EXPECT_EQ(api.channel.publications.back().clientId, "ctrl-B");
    EXPECT_EQ(api.channel.publications.back().kind, 1u);
    EXPECT_EQ(api.channel.publications.back().payload, bytes);

    // Room bytes reach only the entry of the sending room; other kinds are ignored.
    client.OnDataIndication("room-B", 1, bytes, "km/kr/controller/ctrl-B");
    client.OnDataIndication("room-A", 1, "not online", "km/kr/controller/ctrl-A");
    client.OnDataIndication("room-B", 2, "other kind", "km/kr/controller/ctrl-B");
    EXPECT_EQ(b.calls, (std::vector<Call>{Connect(0), Data(bytes)}));

    // Going offline closes the entry and unsubscribes its topic.
    Server(R"({"clientId":"room-B","selfClientId":"ctrl-B","state":0})");
    EXPECT_EQ(b.calls.back(), Close(-1));
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-B"), nullptr);
    EXPECT_EQ(client.GetMqttInfoWithRoomClientID("room-B"), nullptr);
    EXPECT_EQ(api.channel.unsubscribes.back().second, "km/kr/controller/ctrl-B");
    EXPECT_EQ(api.channel.disconnects, 0) << "ctrl-A still uses the broker";
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(MqttClientTest, AnEmptyRoomIdNeverBringsARoomOnlineButAnOfflineReportStillClosesTheOnlineRoom) {
    RecordingMqttSink a;
    AddRegistered("ctrl-A", a);
    Server(R"({"clientId":"","selfClientId":"ctrl-A","state":1})");
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A")->m_roomOnline, 0);

    Online("room-A", "ctrl-A");
    Server(R"({"clientId":"","selfClientId":"ctrl-A","state":0})");
    EXPECT_EQ(a.calls, (std::vector<Call>{Connect(0), Close(-1)}));
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A"), nullptr);
}

TEST_F(MqttClientTest, ServerJsonThatIsNotUnderstoodIsLoggedAndIgnored) {
    RecordingMqttSink a;
    AddRegistered("ctrl-A", a);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string payload;
        std::string line; // the level-4 line, empty for none
    } cases[] = {
        // The server's text is logged as it came.
        {R"({"clientId":"room-A","sta)", R"(parsing MQTT json data error, data: {"clientId":"room-A","sta)"},
        {"", "parsing MQTT json data error, data: "},
        {deep, "parsing MQTT json data error, data: " + deep},
        {R"([{"clientId":"room-A","state":1}])", R"(unhandled MQTT json data: [{"clientId":"room-A","state":1}])"},
        {R"({"clientId":"room-A","state":"1"})", R"(unhandled MQTT json data: {"clientId":"room-A","state":"1"})"},
        {R"({"clientId":7,"state":1})", R"(unhandled MQTT json data: {"clientId":7,"state":1})"},
        {R"({"cmd":"kickedin"})", R"(unhandled MQTT json data: {"cmd":"kickedin"})"},
        {R"({"cmd":"kickedout","data":["room-A"]})", ""},
        {R"({"cmd":"kickedout","data":{"krClientIds":"room-A"}})", ""},
        {R"({"cmd":"kickedout","data":{"krClientIds":[1,null,{}]}})", ""},
    };
    for (const auto &c : cases) {
        logging::ScopedLogCapture log;
        Server(c.payload);
        size_t errors = 0;
        for (const auto &l : log.Lines())
            errors += l.level == 4;
        if (c.line.empty()) {
            EXPECT_EQ(errors, 0u) << c.payload.substr(0, 60);
        } else {
            EXPECT_EQ(errors, 1u) << c.payload.substr(0, 60);
            EXPECT_TRUE(log.Contains(c.line)) << c.payload.substr(0, 60);
        }
    }
    // Not from the server peer: never read as JSON.
    logging::ScopedLogCapture log;
    Server("{garbage", 0, "room-A");
    EXPECT_EQ(log.Count("json"), 0u);

    EXPECT_TRUE(a.calls.empty());
    ASSERT_NE(client.GetMqttInfoWithControllerClientID("ctrl-A"), nullptr);
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A")->m_roomOnline, 0);
    Online("room-A", "ctrl-A");
    EXPECT_EQ(a.calls, std::vector<Call>{Connect(0)});
}

TEST_F(MqttClientTest, KickedOutClosesTheNamedRoomsOnly) {
    RecordingMqttSink a, b, c;
    AddRegistered("ctrl-A", a);
    AddRegistered("ctrl-B", b);
    AddRegistered("ctrl-C", c);
    Online("room-A", "ctrl-A");
    Online("room-B", "ctrl-B");
    logging::ScopedLogCapture log;
    Server(R"({"cmd":"kickedout","data":{"krClientIds":["room-B","room-unknown","room-C"]}})");
    EXPECT_EQ(b.calls.back(), Close(-1));
    EXPECT_EQ(a.calls, std::vector<Call>{Connect(0)});
    EXPECT_TRUE(c.calls.empty()) << "room-C is not online for ctrl-C";
    EXPECT_EQ(log.Count("kickedout by KR, clientID = "), 1u);
    EXPECT_TRUE(log.Contains("kickedout by KR, clientID = " + MaskFrontHalfForLog(std::string("room-B"))));
    EXPECT_EQ(client.GetMqttInfoCount(), 2u);
}

TEST_F(MqttClientTest, BrokerFailuresReachEveryEntryAndDropThem) {
    struct Case {
        const char *what;
        unsigned result;
        Call online, offline; // what an entry hears whose room is online / not yet online
    } cases[] = {
        {"connect refused", 135, {}, Connect(135)},
        {"administrative disconnect", 152, Close(0), Connect(152)},
        {"disconnect without code", 0, Close(0), Connect(-1)},
        {"the broker silent before it answered the connect", 19, {}, Connect(19)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a, b;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b));
        if (c.online.what.empty()) {
            client2.OnConnect(c.result);
            EXPECT_EQ(a.calls, std::vector<Call>{c.offline});
        } else {
            client2.OnConnect(0);
            client2.OnSubscribe(0, 1);
            client2.OnSubscribe(0, 2);
            client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
            a.calls.clear();
            client2.OnDisconnect(c.result);
            EXPECT_EQ(a.calls, std::vector<Call>{c.online});
        }
        EXPECT_EQ(b.calls, std::vector<Call>{c.offline});
        EXPECT_EQ(client2.GetMqttInfoCount(), 0u);
        EXPECT_EQ(client2.GetMqttInfoWithRoomClientID("room-A"), nullptr);
        EXPECT_FALSE(client2.IsConnected());
        EXPECT_EQ(client2.SendData("x", 1, "ctrl-A"), -1);
        // Nothing is left waiting for a connect: the next entry connects again.
        const size_t connects = api2.channel.connects.size();
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-C", "", "", &b));
        EXPECT_EQ(api2.channel.connects.size(), connects + 1);
    }
}

TEST_F(MqttClientTest, RefusedSubscriptionFailsThatEntryAndTheLastOneDisconnects) {
    RecordingMqttSink a, b;
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b));
    client.OnConnect(0);
    client.OnSubscribe(135, 1);
    EXPECT_EQ(a.calls, std::vector<Call>{Connect(135)});
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A"), nullptr);
    EXPECT_TRUE(api.channel.unsubscribes.empty());
    EXPECT_EQ(api.channel.disconnects, 0);
    EXPECT_TRUE(api.channel.publications.empty());

    logging::ScopedLogCapture log;
    client.OnSubscribe(128, 2);
    EXPECT_EQ(b.calls, std::vector<Call>{Connect(128)});
    EXPECT_EQ(api.channel.disconnects, 1);
    EXPECT_EQ(api.sink, nullptr) << "the module's MQTT sink is cleared with the last entry";
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(log.Contains("disconnect to MQTT server"));
}

// However a room's connection ends, its entry is gone before its sink hears it, so the sink may connect
// the same controller again from inside that call.
TEST_F(MqttClientTest, EveryEndingRemovesTheEntryBeforeTheSinkHearsIt) {
    struct Case {
        const char *what;
        bool online; // the room came online first
        std::function<void(KRCMqttClient &, FakeWebServiceAPI &)> end;
        Call heard;
    };
    const std::vector<Case> cases = {
        {"broker refused the connect", false, [](KRCMqttClient &c, FakeWebServiceAPI &) { c.OnConnect(135); },
         Connect(135)},
        {"subscription refused", false, [](KRCMqttClient &c, FakeWebServiceAPI &) { c.OnSubscribe(135, 1); },
         Connect(135)},
        {"subscription could not be sent", false,
         [](KRCMqttClient &c, FakeWebServiceAPI &api) {
             api.channel.acceptSubscribe = false;
             c.OnConnect(0);
         },
         Connect(-1)},
        {"a packet this side refused", true, [](KRCMqttClient &c, FakeWebServiceAPI &) { c.OnDisconnect(25); },
         Close(25)},
        {"kicked out", true,
         [](KRCMqttClient &c, FakeWebServiceAPI &) {
             c.OnDataIndication("server", 0, R"({"cmd":"kickedout","data":{"krClientIds":["room-A"]}})", "");
         },
         Close(-1)},
        {"room went offline", true,
         [](KRCMqttClient &c, FakeWebServiceAPI &) {
             c.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":0})", "");
         },
         Close(-1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        if (c.what != std::string("subscription could not be sent")) client2.OnConnect(0);
        if (c.online) {
            client2.OnSubscribe(0, 1);
            client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
            ASSERT_EQ(a.calls, std::vector<Call>{Connect(0)});
        }
        std::vector<bool> retried;
        a.hook = [&](const Call &call) {
            if (call == Connect(0)) return;
            api2.channel.acceptSubscribe = true;
            retried.push_back(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        };
        c.end(client2, api2);
        EXPECT_EQ(a.calls.back(), c.heard);
        EXPECT_EQ(retried, std::vector<bool>{true});
        ASSERT_NE(client2.GetMqttInfoWithControllerClientID("ctrl-A"), nullptr);
        EXPECT_EQ(client2.GetMqttInfoWithControllerClientID("ctrl-A")->m_roomOnline, 0);
    }
}

TEST_F(MqttClientTest, EachEntryRegistersWithItsOwnClientTypeAndANullApiReplacesNothing) {
    RecordingMqttSink a, b;
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a, "PHONE_KRC"));
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b)); // the client's type: THIRD_KRC
    // Another channel sets the client up for the other type, without a module yet.
    client.Initialize(nullptr, "PHONE_KRC");
    EXPECT_EQ(client.GetWebServiceAPI(), &api);
    client.OnConnect(0);
    client.OnSubscribe(0, 1);
    client.OnSubscribe(0, 2);
    ASSERT_EQ(api.channel.publications.size(), 2u);
    EXPECT_EQ(api.channel.publications[0].payload,
              R"({"clientId":"ctrl-A","clientType":"PHONE_KRC","eventType":"register","group":"","token":"tok"})"
              "\n");
    EXPECT_EQ(api.channel.publications[1].payload,
              R"({"clientId":"ctrl-B","clientType":"THIRD_KRC","eventType":"register","group":"","token":"tok"})"
              "\n");

    FakeWebServiceAPI other;
    client.ReleaseWebServiceAPI(&other);
    EXPECT_EQ(client.GetWebServiceAPI(), &api);
    client.ReleaseWebServiceAPI(&api);
    EXPECT_EQ(client.GetWebServiceAPI(), nullptr);
}

// A sink may close its own or another room's connection from inside a callback; an entry closed
// that way hears nothing more.
TEST_F(MqttClientTest, SinksThatCloseConnectionsInsideCallbacks) {
    {
        RecordingMqttSink a, b;
        ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b));
        a.hook = [&](const Call &) {
            client.CloseConnection("ctrl-A", true);
            client.CloseConnection("ctrl-B", true);
        };
        client.OnConnect(5);
        EXPECT_EQ(a.calls, std::vector<Call>{Connect(5)});
        EXPECT_TRUE(b.calls.empty());
        EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    }
    {
        RecordingMqttSink a, b;
        AddRegistered("ctrl-A", a);
        AddRegistered("ctrl-B", b);
        Online("room-A", "ctrl-A");
        Online("room-B", "ctrl-B");
        for (auto *s : {&a, &b})
            s->hook = [&](const Call &c) {
                if (c.what == "close") client.CloseConnection("ctrl-A", true), client.CloseConnection("ctrl-B", true);
            };
        Server(R"({"cmd":"kickedout","data":{"krClientIds":["room-A","room-B"]}})");
        EXPECT_EQ(a.calls.back(), Close(-1));
        EXPECT_EQ(b.calls.back(), Connect(0)) << "closed by A's owner before its turn";
        EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    }
    {
        RecordingMqttSink a;
        AddRegistered("ctrl-A", a);
        Online("room-A", "ctrl-A");
        a.hook = [&](const Call &) { client.CloseConnection("ctrl-A", true); };
        client.OnDisconnect(25);
        EXPECT_EQ(a.calls.back(), Close(25));
        EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    }
}

TEST_F(MqttClientTest, ClosingWhileTheBrokerConnectionIsMadeForgetsTheEntry) {
    RecordingMqttSink a;
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
    client.CloseConnection("ctrl-A", true);
    EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    EXPECT_TRUE(api.channel.unsubscribes.empty()) << "nothing was subscribed yet";
    EXPECT_EQ(api.channel.disconnects, 1);
    client.OnConnect(0); // late: nothing is left to subscribe or to tell
    EXPECT_TRUE(api.channel.subscribes.empty());
    EXPECT_TRUE(a.calls.empty());
    // The next entry makes a connection of its own.
    ASSERT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
    EXPECT_EQ(api.channel.connects.size(), 2u);
}

TEST_F(MqttClientTest, ConnectWhileConnectedKeepsNoEntryWhenTheSubscriptionCannotBeSent) {
    RecordingMqttSink a, b;
    AddRegistered("ctrl-A", a);
    api.channel.acceptSubscribe = false;
    EXPECT_FALSE(client.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b));
    EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-B"), nullptr);
    api.channel.acceptSubscribe = true;
    EXPECT_TRUE(client.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b)) << "a retry is not refused as a duplicate";
}

// What the broker answers a room's bytes is what their owner hears: nothing once someone took them; when nobody did
// (the room moving between broker nodes), the same bytes again after a pause until someone does, or a failed send
// once the window has passed without; a refusal fails at once, without sending again.
TEST_F(MqttClientTest, WhatTheBrokerAnswersRoomBytesIsWhatTheirOwnerHears) {
    struct Case {
        const char *what;
        std::vector<unsigned> answers; // to the room's sendings in turn, the last one repeated
        size_t sendings;               // 0: as many as the window and the bound on tries allow
        std::vector<Call> heard;
    };
    const Case cases[] = {
        {"taken", {0}, 1, {}},
        {"taken on the third sending", {16, 16, 0}, 3, {}},
        {"taken by nobody within the window", {16}, 0, {Send(16)}},
        {"refused by the broker's access list", {135}, 1, {Send(135)}},
        {"over the broker's size limit", {149}, 1, {Send(149)}},
        {"an unspecified refusal after nobody took it", {16, 128}, 2, {Send(128)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Pmx::TestClock clock;
        RecordingMqttSink sink;
        ASSERT_NO_FATAL_FAILURE(AddRegistered("ctrl-A", sink));
        Online("room-1", "ctrl-A");
        sink.calls.clear();
        const size_t before = Sent(kRoomOneTopic).size();
        Pmx::Time heardAt;
        sink.hook = [&](const Call &) { heardAt = clock.Now(); };
        const Pmx::Time sentAt = clock.Now();
        ASSERT_GT(client.SendData("req", 3, "ctrl-A"), 0);
        size_t sendings = 0;
        RunBroker(clock, 12000, [&](const FakeMQTTChannel::Publication &p) {
            if (p.topic != kRoomOneTopic) return 0u;
            return c.answers[std::min(sendings++, c.answers.size() - 1)];
        });
        std::vector<std::string> sent = Sent(kRoomOneTopic);
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(sent, std::vector<std::string>(sent.size(), "req")) << "the same bytes each time";
        if (c.sendings) {
            EXPECT_EQ(sent.size(), c.sendings);
        } else {
            EXPECT_GE(sent.size(), 5u);
            EXPECT_LE(sent.size(), static_cast<size_t>(KRCMqttClient::kMaxTries));
            const int64_t after = (heardAt - sentAt).InMilliseconds();
            EXPECT_GE(after, KRCMqttClient::kUnmatchedWindowMs);
            EXPECT_LE(after, KRCMqttClient::kUnmatchedWindowMs + KRCMqttClient::kRetryTickMs + 10);
        }
        EXPECT_EQ(sink.calls, c.heard);
        EXPECT_EQ(client.GetKeptPublicationCount(), 0u);
        EXPECT_NE(client.GetMqttInfoWithControllerClientID("ctrl-A"), nullptr) << "a failed send closes nothing";
        client.CloseConnection("ctrl-A", false);
    }
}

// Bytes sent while earlier ones wait for their room go out after those, in the order they were sent (also those
// sent before an earlier one's answer came), and each reaches the room once.
TEST_F(MqttClientTest, BytesSentWhileEarlierOnesWaitForTheRoomFollowThemInOrder) {
    Pmx::TestClock clock;
    RecordingMqttSink sink;
    AddRegistered("ctrl-A", sink);
    Online("room-1", "ctrl-A");
    client.OnPublish(0, static_cast<unsigned short>(api.channel.publications.back().packetId)); // the registration
    answered = api.channel.publications.size();
    sink.calls.clear();
    ASSERT_GT(client.SendData("A", 1, "ctrl-A"), 0);
    ASSERT_GT(client.SendData("B", 1, "ctrl-A"), 0);
    const auto &pubs = api.channel.publications;
    client.OnPublish(16, static_cast<unsigned short>(pubs[pubs.size() - 2].packetId)); // A: nobody
    EXPECT_EQ(client.SendData("C", 1, "ctrl-A"), 0) << "waits behind A";
    client.OnPublish(16, static_cast<unsigned short>(pubs.back().packetId)); // B: nobody either
    answered = pubs.size();
    EXPECT_EQ(Sent(kRoomOneTopic), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(client.GetKeptPublicationCount(), 3u);

    // The room is back for the next round: all three once, in their order, and nothing more.
    RunBroker(clock, 3000, [](const FakeMQTTChannel::Publication &) { return 0u; });
    EXPECT_EQ(Sent(kRoomOneTopic), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(client.GetKeptPublicationCount(), 0u);
    EXPECT_GT(client.SendData("D", 1, "ctrl-A"), 0) << "nothing waits any more: sent at once";
}

// A registration the server peer did not take goes out again in the same way; not taken in the end, or refused,
// the room can never come online: its connect fails with the broker's reason and the entry goes.
TEST_F(MqttClientTest, ARegistrationNobodyTookIsSentAgainAndFailsTheConnectInTheEnd) {
    struct Case {
        const char *what;
        std::vector<unsigned> answers;
        std::vector<Call> heard;
    };
    const Case cases[] = {
        {"taken on the second sending", {16, 0}, {}},
        {"taken by nobody within the window", {16}, {Connect(16)}},
        {"refused", {135}, {Connect(135)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Pmx::TestClock clock;
        RecordingMqttSink sink;
        const size_t before = Sent(kServerPeerTopic).size();
        ASSERT_NO_FATAL_FAILURE(AddRegistered("ctrl-A", sink));
        size_t sendings = 0;
        RunBroker(clock, 12000, [&](const FakeMQTTChannel::Publication &) {
            return c.answers[std::min(sendings++, c.answers.size() - 1)];
        });
        std::vector<std::string> sent = Sent(kServerPeerTopic);
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent, std::vector<std::string>(sent.size(), sent[0]));
        EXPECT_EQ(sink.calls, c.heard);
        EXPECT_EQ(client.GetMqttInfoWithControllerClientID("ctrl-A") != nullptr, c.heard.empty());
        if (!c.heard.empty()) {
            EXPECT_EQ(api.channel.unsubscribes.back().second, "km/kr/controller/ctrl-A");
            EXPECT_EQ(api.channel.disconnects, 1) << "it was the last entry";
        }
        client.CloseConnection("ctrl-A", false);
        api.channel.disconnects = 0;
    }
}

// What is kept for sending again is bounded, and goes with its entry or the broker session: a late answer then
// reaches nobody.
TEST_F(MqttClientTest, KeptPublicationsAreBoundedAndGoWithTheirEntry) {
    RecordingMqttSink a, b;
    AddRegistered("ctrl-A", a);
    AddRegistered("ctrl-B", b);
    Online("room-1", "ctrl-A");
    Online("room-2", "ctrl-B");
    const size_t kept = client.GetKeptPublicationCount(); // the two registrations
    logging::ScopedLogCapture log;
    for (size_t i = kept; i < KRCMqttClient::kMaxKeptPublications; ++i)
        ASSERT_GT(client.SendData("x", 1, "ctrl-A"), 0) << i;
    EXPECT_EQ(client.SendData("x", 1, "ctrl-B"), -1) << "over the bound: not sent";
    EXPECT_TRUE(log.Contains("too much sent to the broker and not yet acknowledged, data not sent, length = 1"));
    const std::string big(KRCMqttClient::kMaxKeptBytes + 1, 'b');
    client.CloseConnection("ctrl-A", false);
    EXPECT_EQ(client.GetKeptPublicationCount(), 1u) << "ctrl-B's registration";
    EXPECT_EQ(client.SendData(big.data(), static_cast<unsigned>(big.size()), "ctrl-B"), -1);
    const int last = client.SendData("y", 1, "ctrl-B");
    ASSERT_GT(last, 0);
    for (int id = 1; id < last; ++id)
        client.OnPublish(135, static_cast<unsigned short>(id)); // ctrl-A's are forgotten
    EXPECT_EQ(a.calls, (std::vector<Call>{Connect(0)}));
    EXPECT_EQ(b.calls, (std::vector<Call>{Connect(0)})) << "a refused registration of a room online changes nothing";
    client.OnDisconnect(25);
    EXPECT_EQ(client.GetKeptPublicationCount(), 0u);
    client.OnPublish(135, static_cast<unsigned short>(last));
    EXPECT_EQ(b.calls, (std::vector<Call>{Connect(0), Send(25), Close(25)})) << "\"y\" was never acknowledged";
}

// A room's link that ends otherwise than by its owner: the room data the broker never acknowledged, what no
// subscriber took yet and what waits behind it (or for the room to be back) is heard as not received, each once and
// before the end itself; the owner's own close tells nothing; an owner that closes its link on the first report hears
// no more.
TEST_F(MqttClientTest, RoomDataNotAcknowledgedWhenTheLinkEndsIsHeardAsNotReceived) {
    struct Case {
        const char *what;
        std::function<void(KRCMqttClient &, FakeWebServiceAPI &, Pmx::TestClock &)> end;
        std::vector<Call> heard;
        bool closeOnFirst = false; // the owner closes its link on the first report
    };
    // The session ended with this result (by the broker, or lost without its word), the connects again refused until
    // the window is over.
    const auto notTakenUpAgain = [](unsigned int ended) {
        return [ended](KRCMqttClient &c, FakeWebServiceAPI &, Pmx::TestClock &clock) {
            c.OnDisconnect(ended);
            c.OnConnect(14);
            clock.Advance(
                Pmx::TimeDelta::FromMilliseconds(KRCMqttClient::kResumeWindowMs + KRCMqttClient::kResumeTryMs));
        };
    };
    const std::vector<Case> cases = {
        {"the broker gone silent and not back within the window",
         notTakenUpAgain(19),
         {Send(19), Send(19), Send(19), Close(19)}},
        {"the connection lost and not taken up again", notTakenUpAgain(7), {Send(7), Send(7), Send(7), Close(7)}},
        {"the room offline",
         [](KRCMqttClient &c, FakeWebServiceAPI &, Pmx::TestClock &) {
             c.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":0})", "");
         },
         {Send(-1), Send(-1), Send(-1), Close(-1)}},
        {"the room kicked out",
         [](KRCMqttClient &c, FakeWebServiceAPI &, Pmx::TestClock &) {
             c.OnDataIndication("server", 0, R"({"cmd":"kickedout","data":{"krClientIds":["room-A"]}})", "");
         },
         {Send(-1), Send(-1), Send(-1), Close(-1)}},
        {"the session the broker ended not taken up again",
         notTakenUpAgain(131),
         {Send(131), Send(131), Send(131), Close(131)}},
        {"the room not back on the session taken up again",
         [](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnDisconnect(131);
             c.OnConnect(0);
             for (const auto &sub : std::vector<std::pair<int, std::string>>(api.channel.subscribes))
                 c.OnSubscribe(0, static_cast<unsigned short>(sub.first));
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(KRCMqttClient::kResumeWindowMs));
         },
         {Send(131), Send(131), Send(131), Close(131)}},
        {"the owner's own close",
         [](KRCMqttClient &c, FakeWebServiceAPI &, Pmx::TestClock &) { c.CloseConnection("ctrl-A", true); },
         {}},
        {"the owner closing on the first report", notTakenUpAgain(19), {Send(19)}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Pmx::TestClock clock;
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        client2.OnConnect(0);
        client2.OnSubscribe(0, 1);
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        client2.OnPublish(0, static_cast<unsigned short>(api2.channel.publications.back().packetId));
        // One not yet acknowledged, one taken by nobody yet, one waiting behind that.
        ASSERT_GT(client2.SendData("0", 1, "ctrl-A"), 0);
        ASSERT_GT(client2.SendData("1", 1, "ctrl-A"), 0);
        client2.OnPublish(16, static_cast<unsigned short>(api2.channel.publications.back().packetId));
        EXPECT_EQ(client2.SendData("2", 1, "ctrl-A"), 0);
        ASSERT_EQ(client2.GetKeptPublicationCount(), 3u);
        a.calls.clear();
        if (c.closeOnFirst) a.hook = [&](const Call &) { client2.CloseConnection("ctrl-A", true); };
        c.end(client2, api2, clock);
        EXPECT_EQ(a.calls, c.heard);
        if (c.closeOnFirst) a.hook = nullptr;
        EXPECT_EQ(client2.GetKeptPublicationCount(), 0u);
        EXPECT_EQ(client2.GetMqttInfoCount(), 0u);
    }
}

// A DISCONNECT of the broker's own (the broker is reachable: a node of a cluster that failed the session, one shutting
// down behind a front) is taken up again at once, and so is a connection closed or reset without the broker's word (a
// broker stopped or killed, a front's node gone) or given up because the broker went silent (a frozen node, a pulled
// cable); a session another client took over, an administrative action or a link ended for a packet this side
// refused ends every entry as before.
TEST_F(MqttClientTest, TheBrokersOwnDisconnectAndALostConnectionAreTakenUpAgain) {
    const struct {
        unsigned result;
        bool again;
    } cases[] = {{131, true},  {128, true}, {139, true}, {141, true}, {7, true},   {14, true}, {142, false},
                 {152, false}, {19, true},  {0, false},  {21, false}, {25, false}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok-A", "ctrl-A", "", "desc", &a));
        client2.OnConnect(0);
        client2.OnSubscribe(0, 1);
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        a.calls.clear();
        client2.OnDisconnect(c.result);
        if (c.again) {
            EXPECT_TRUE(a.calls.empty());
            EXPECT_EQ(api2.channel.connects, std::vector<std::string>(2, std::string(kUrl) + "|ctrl-A|tok-A"))
                << "connected again at once, as the first time";
            EXPECT_EQ(api2.sinkDescription, "desc");
        } else {
            EXPECT_EQ(a.calls.size(), 1u);
            EXPECT_EQ(api2.channel.connects.size(), 1u);
            EXPECT_EQ(client2.GetMqttInfoCount(), 0u);
        }
    }
}

// After the broker ended the session, the client connects again, subscribes and registers every entry again; an
// entry whose room was online is back, its owner having heard nothing, when the room is reported online again. Room
// data the ended session had not had acknowledged, and what is sent meanwhile, then goes out in its order.
TEST_F(MqttClientTest, TheBrokersOwnDisconnectResumesEveryEntryAndItsData) {
    Pmx::TestClock clock;
    RecordingMqttSink a, b;
    AddRegistered("ctrl-A", a);
    AddRegistered("ctrl-B", b);
    Online("room-1", "ctrl-A");
    for (const auto &p : api.channel.publications)
        client.OnPublish(0, static_cast<unsigned short>(p.packetId)); // the registrations
    ASSERT_GT(client.SendData("1", 1, "ctrl-A"), 0);
    client.OnPublish(0, static_cast<unsigned short>(api.channel.publications.back().packetId));
    ASSERT_GT(client.SendData("2", 1, "ctrl-A"), 0); // not acknowledged when the session ends
    a.calls.clear();

    logging::ScopedLogCapture log;
    client.OnDisconnect(131);
    EXPECT_EQ(client.SendData("3", 1, "ctrl-A"), 0) << "waits for the room";
    EXPECT_EQ(client.SendData("x", 1, "ctrl-B"), -1) << "room-2 was not online";
    const size_t published = api.channel.publications.size();
    api.channel.subscribes.clear();
    client.OnConnect(0);
    using Subs = std::vector<std::pair<int, std::string>>;
    ASSERT_EQ(api.channel.subscribes.size(), 2u);
    EXPECT_EQ(api.channel.subscribes[0].second, "km/kr/controller/ctrl-A");
    EXPECT_EQ(api.channel.subscribes[1].second, "km/kr/controller/ctrl-B");
    for (const auto &sub : Subs(api.channel.subscribes))
        client.OnSubscribe(0, static_cast<unsigned short>(sub.first));
    EXPECT_EQ(Sent(kServerPeerTopic).size(), 4u) << "both registered again";
    EXPECT_EQ(api.channel.publications.size(), published + 2) << "no room data before the room is back";
    EXPECT_EQ(client.SendData("4", 1, "ctrl-A"), 0);

    clock.Advance(Pmx::TimeDelta::FromMilliseconds(300));
    Online("room-1", "ctrl-A");
    Online("room-2", "ctrl-B");
    EXPECT_TRUE(log.Contains("broker session taken up again in 300 ms, tries = 1"));
    EXPECT_EQ(Sent(kRoomOneTopic), (std::vector<std::string>{"1", "2", "2", "3", "4"}));
    EXPECT_TRUE(a.calls.empty()) << "the room's owner heard nothing";
    EXPECT_EQ(b.calls, std::vector<Call>{Connect(0)});
    EXPECT_GT(client.SendData("5", 1, "ctrl-A"), 0) << "sent at once again";
    client.OnPublish(0, static_cast<unsigned short>(api.channel.publications.back().packetId));
    EXPECT_EQ(Sent(kRoomOneTopic).back(), "5");
}

// Once the session is made again, a room not back yet is registered again every second (the first registration may
// have gone to a subscription of the service's that was leaving with its node), and no more once it is back.
TEST_F(MqttClientTest, ARoomNotBackIsRegisteredAgainEverySecondUntilItIs) {
    Pmx::TestClock clock;
    RecordingMqttSink a;
    AddRegistered("ctrl-A", a);
    Online("room-1", "ctrl-A");
    client.OnDisconnect(7);
    client.OnConnect(0);
    client.OnSubscribe(0, static_cast<unsigned short>(api.channel.subscribes.back().first));
    const size_t registered = Sent(kServerPeerTopic).size();
    std::vector<size_t> counts;
    for (int second = 0; second < 3; ++second) {
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(999));
        counts.push_back(Sent(kServerPeerTopic).size() - registered);
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
        counts.push_back(Sent(kServerPeerTopic).size() - registered);
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
    Online("room-1", "ctrl-A");
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(3000));
    EXPECT_EQ(Sent(kServerPeerTopic).size() - registered, 3u) << "none once the room is back";
    EXPECT_EQ(a.calls, std::vector<Call>{Connect(0)});
}

// Taking the session up again is bounded: a broker that keeps refusing, or that the network refuses while it restarts,
// gets tries with growing pauses, each counted from the refusal of the try before, up to the window's end; a room not
// reported back within the window is closed, and a session made again and then gone silent is taken up once more.
// Whatever fails is heard as a lost broker connection, with the broker's reason or the result the connection was lost
// with.
TEST_F(MqttClientTest, TakingTheSessionUpAgainFailsAsALostConnection) {
    struct Case {
        const char *what;
        unsigned ended; // how the session ended
        std::function<void(KRCMqttClient &, FakeWebServiceAPI &, Pmx::TestClock &)> play;
        Call online, offline;   // what the entry whose room was online and the one that waited for its room hear
        std::vector<int> tries; // ms after the end of the session at which the client connected again
    };
    // Every connect the client makes is refused with this result, 7 ms after it (the refusal's way back), past the
    // window.
    constexpr int kRefusalMs = 7;
    std::vector<int> keptRefusing{0, kRefusalMs + 100, 2 * kRefusalMs + 300}; // then 250 ms after each refusal
    while (keptRefusing.size() < size_t(KRCMqttClient::kMaxResumeTries) &&
           keptRefusing.back() + kRefusalMs + 250 < KRCMqttClient::kResumeWindowMs)
        keptRefusing.push_back(keptRefusing.back() + kRefusalMs + 250);
    const auto refusing = [](unsigned int result) {
        return [result](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
            size_t answered = 1; // the session's own
            Pmx::Time refuseAt;
            bool waiting = false;
            for (int i = 0; i < int(KRCMqttClient::kResumeWindowMs) + 1000; ++i) {
                if (!waiting && api.channel.connects.size() > answered) {
                    answered = api.channel.connects.size();
                    refuseAt = clock.Now() + Pmx::TimeDelta::FromMilliseconds(kRefusalMs);
                    waiting = true;
                }
                if (waiting && clock.Now() >= refuseAt) {
                    waiting = false;
                    c.OnConnect(result);
                }
                clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
            }
        };
    };
    const auto upAgain = [](KRCMqttClient &c, FakeWebServiceAPI &api) {
        c.OnConnect(0);
        for (const auto &sub : std::vector<std::pair<int, std::string>>(api.channel.subscribes))
            c.OnSubscribe(0, static_cast<unsigned short>(sub.first));
        c.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
    };
    const std::vector<Case> cases = {
        {"refused by the network while the broker restarts", 131, refusing(14), Close(131), Connect(131), keptRefusing},
        {"the broker keeps refusing", 131, refusing(136), Close(131), Connect(131), keptRefusing},
        {"lost without a word, the broker away past the window", 7, refusing(14), Close(7), Connect(7), keptRefusing},
        {"the room not reported back",
         131,
         [](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnConnect(0);
             for (const auto &sub : std::vector<std::pair<int, std::string>>(api.channel.subscribes))
                 c.OnSubscribe(0, static_cast<unsigned short>(sub.first));
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(KRCMqttClient::kResumeWindowMs));
         },
         Close(131),
         {},
         {0}},
        {"the session gone silent again, then taken up",
         131,
         [&](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnConnect(0);
             c.OnDisconnect(19);
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(100));
             upAgain(c, api);
         },
         {},
         {},
         {0, 100}},
        {"lost without a word, the broker back after two refusals",
         7,
         [&](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnConnect(14);
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(100));
             c.OnConnect(14);
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(200));
             upAgain(c, api);
         },
         {},
         {},
         {0, 100, 300}},
        {"the session ended again by the broker, then taken up",
         131,
         [&](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnConnect(0);
             c.OnDisconnect(131);
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(100));
             upAgain(c, api);
         },
         {},
         {},
         {0, 100}},
        {"the session lost again without a word, then taken up",
         131,
         [&](KRCMqttClient &c, FakeWebServiceAPI &api, Pmx::TestClock &clock) {
             c.OnConnect(0);
             c.OnDisconnect(7);
             clock.Advance(Pmx::TimeDelta::FromMilliseconds(100));
             upAgain(c, api);
         },
         {},
         {},
         {0, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Pmx::TestClock clock;
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a, b;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-B", "", "", &b));
        client2.OnConnect(0);
        client2.OnSubscribe(0, 1);
        client2.OnSubscribe(0, 2);
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        a.calls.clear();
        const Pmx::Time ended = clock.Now();
        client2.OnDisconnect(c.ended);
        c.play(client2, api2, clock);
        std::vector<int> tries;
        for (size_t i = 1; i < api2.channel.connectTimes.size(); ++i)
            tries.push_back(static_cast<int>((api2.channel.connectTimes[i] - ended).InMilliseconds()));
        EXPECT_EQ(tries, c.tries);
        EXPECT_EQ(a.calls, c.online.what.empty() ? std::vector<Call>{} : std::vector<Call>{c.online});
        EXPECT_EQ(b.calls, c.offline.what.empty() ? std::vector<Call>{} : std::vector<Call>{c.offline});
        EXPECT_EQ(client2.GetMqttInfoWithControllerClientID("ctrl-A") != nullptr, c.online.what.empty());
        if (c.online.what.empty())
            EXPECT_GT(client2.SendData("x", 1, "ctrl-A"), 0) << "the session is up: sent at once";
    }
}

} // namespace

// A path that drops every packet leaves a connect waiting for the system's retransmissions of its first packet, far
// past the window. Each try is given up when the broker has not answered it within its bound, and the next one made
// after a pause: within the window a try starts at least every bound and a pause, so one is made soon after the path
// is back, and the room is kept. A try under way at the window's end runs to its bound; a path that never comes back
// closes the room with the result the session was lost with.
TEST_F(MqttClientTest, EachTryToTakeTheSessionUpAgainIsBoundedSoOneIsMadeAfterThePathIsBack) {
    constexpr int64_t kLongestGapMs = KRCMqttClient::kResumeTryMs + KRCMqttClient::kLongestResumePauseMs;
    struct Case {
        const char *what;
        int64_t backAtMs; // when the path is back, from the session's end; -1 never
    };
    for (const Case &c : {Case{"back 400 ms before the window ends", KRCMqttClient::kResumeWindowMs - 400},
                          Case{"back 3 s into the window", 3000}, Case{"never back", -1}}) {
        SCOPED_TRACE(c.what);
        Pmx::TestClock clock;
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        client2.OnConnect(0);
        client2.OnSubscribe(0, 1);
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        a.calls.clear();
        const Pmx::Time ended = clock.Now();
        size_t seen = api2.channel.connects.size();
        const int disconnects = api2.channel.disconnects;
        client2.OnDisconnect(KRCMqttClient::kResultBrokerSilent);
        std::vector<int64_t> tries; // ms after the end
        bool answered = false;
        for (int64_t t = 0; t <= KRCMqttClient::kResumeWindowMs + 2 * KRCMqttClient::kResumeTryMs; t += 10) {
            if (api2.channel.connects.size() > seen) {
                seen = api2.channel.connects.size();
                tries.push_back((clock.Now() - ended).InMilliseconds());
                EXPECT_FALSE(answered) << "a try after the session was made again";
                // Over a path that is back, the broker answers a new connect at once.
                if (c.backAtMs >= 0 && tries.back() >= c.backAtMs && !answered) {
                    client2.OnConnect(0);
                    client2.OnSubscribe(0, static_cast<unsigned short>(api2.channel.subscribes.back().first));
                    client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})",
                                             "");
                    answered = true;
                }
            }
            clock.Advance(Pmx::TimeDelta::FromMilliseconds(10));
        }
        ASSERT_GE(tries.size(), 2u) << "one try only";
        EXPECT_EQ(tries.front(), 0);
        for (size_t i = 1; i < tries.size(); ++i)
            EXPECT_LE(tries[i] - tries[i - 1], kLongestGapMs) << "try " << i + 1;
        // And the broker connection once given up.
        EXPECT_EQ(api2.channel.disconnects - disconnects, int(tries.size()) - (answered ? 1 : 0) + (answered ? 0 : 1))
            << "each try left without an answer is closed";
        if (c.backAtMs >= 0) {
            EXPECT_TRUE(answered);
            EXPECT_LE(tries.back() - c.backAtMs, kLongestGapMs);
            EXPECT_EQ(a.calls, std::vector<Call>{}) << "the room kept, its owner told nothing";
            EXPECT_EQ(client2.GetMqttInfoCount(), 1u);
        } else {
            EXPECT_LE(tries.back(), KRCMqttClient::kResumeWindowMs + 10) << "the last try at the window's end";
            EXPECT_EQ(a.calls, std::vector<Call>{Close(int(KRCMqttClient::kResultBrokerSilent))});
            EXPECT_EQ(client2.GetMqttInfoCount(), 0u);
        }
    }
}

// Room data that waited for its room while the broker session was away, and whose time ran out before the room was
// back, is heard as not received with the result the session was lost with: no broker said that no subscriber took
// it. What was sent later goes out once the room is back.
TEST_F(MqttClientTest, RoomDataThatOutlivedTheLinksAbsenceIsToldTheResultTheLinkWasLostWith) {
    for (const unsigned ended : {KRCMqttClient::kResultConnectionLost, KRCMqttClient::kResultBrokerSilent,
                                 KRCMqttClient::kResultNotAcknowledged, 131u}) {
        SCOPED_TRACE(ended);
        Pmx::TestClock clock;
        FakeWebServiceAPI api2;
        KRCMqttClient client2;
        client2.Initialize(&api2, "PHONE_KRC");
        RecordingMqttSink a;
        ASSERT_TRUE(client2.ConnectToKR(kUrl, "tok", "ctrl-A", "", "", &a));
        client2.OnConnect(0);
        client2.OnSubscribe(0, 1);
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        a.calls.clear();
        ASSERT_GT(client2.SendData("before", 6, "ctrl-A"), 0); // never acknowledged
        client2.OnDisconnect(ended);
        EXPECT_EQ(client2.SendData("during", 6, "ctrl-A"), 0);
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(KRCMqttClient::kUnmatchedWindowMs + 500));
        EXPECT_EQ(client2.SendData("late", 4, "ctrl-A"), 0);
        // The session made again by the try under way, and the room back on it.
        client2.OnConnect(0);
        client2.OnSubscribe(0, static_cast<unsigned short>(api2.channel.subscribes.back().first));
        client2.OnDataIndication("server", 0, R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})", "");
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(100));
        EXPECT_EQ(a.calls, (std::vector<Call>{Send(int(ended)), Send(int(ended))}));
        std::vector<std::string> toRoom;
        for (const auto &p : api2.channel.publications)
            if (p.topic == "km/kr/controller/room-A") toRoom.push_back(p.payload);
        EXPECT_EQ(std::count(toRoom.begin(), toRoom.end(), "late"), 1);
        EXPECT_EQ(std::count(toRoom.begin(), toRoom.end(), "during"), 0);
    }
}
