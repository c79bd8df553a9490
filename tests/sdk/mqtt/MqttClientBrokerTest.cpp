// The MQTT client through the real kwebservice module and a real mosquitto broker, with the
// broker's "server" peer and the rooms played by a second MQTT client of the test. Every call of
// a connection's sink must arrive on the test thread (the thread that pumps the module).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>
#include <pmx/RunLoop.h>

#include "CpuLoad.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "Network/KRCMqttClient.h"
#include "RecordingSinks.h"
#include "ServerPeer.h"

using namespace KRC;
using namespace mqtttest;
using namespace krctest;
using namespace std::chrono_literals;

namespace {

constexpr const char *kServerTopic = "km/kr/controller/server";

class MqttClientBrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.ok()) << module.error();
        client.Initialize(module.api(), "PHONE_KRC");
    }
    void TearDown() override { client.DisconnectToMQTTServer(); }

    // A broker with the server peer listening to registrations.
    void StartBroker() {
        KWEB_REQUIRE_MOSQUITTO();
        broker = std::make_unique<kwebtest::MosquittoBroker>();
        ASSERT_TRUE(broker->running()) << broker->error();
        peer = std::make_unique<ServerPeer>(broker->port());
        ASSERT_TRUE(peer->ok());
        ASSERT_TRUE(peer->Subscribe(kServerTopic));
    }
    std::string Url() const { return "mqtt://127.0.0.1:" + std::to_string(broker->port()); }
    bool Pump(const std::function<bool()> &pred) { return module.PumpUntil(pred, 10s); }
    bool Registrations(size_t n) {
        return Pump([&] { return peer->Messages(kServerTopic).size() >= n; });
    }
    // Brings the room online for the controller; false when its sink did not hear OnMqttConnect(0).
    bool Online(const std::string &room, const std::string &controller, RecordingMqttSink &sink) {
        const size_t before = sink.calls.size();
        return peer->PublishFromServer(controller, R"({"clientId":")" + room + R"(","selfClientId":")" + controller +
                                                       R"(","state":1})") &&
               Pump([&] { return sink.calls.size() > before; }) && sink.calls.back() == Connect(0);
    }

    // As the heartbeat drives them: the client's timers on the run loop and the module's pump.
    bool PumpWithTimers(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Pmx::RunLoop::Current().RunPending();
            module.api()->HeartBeat();
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    kwebtest::LoadedModule module;
    KRCMqttClient client;
    std::unique_ptr<kwebtest::MosquittoBroker> broker;
    std::unique_ptr<ServerPeer> peer;
    const std::thread::id testThread = std::this_thread::get_id();
};

TEST_F(MqttClientBrokerTest, RoomComesOnlineExchangesBytesAndGoesOffline) {
    KRC_START_FIXTURE(StartBroker());
    logging::ScopedLogCapture log;
    RecordingMqttSink sink;
    ASSERT_TRUE(
        client.ConnectToKR(Url(), "tok-secret-A", "ctrl-A", "grp-1", "Linux/6 avdesk/1 KRCSDK/6.5.0.812", &sink));
    ASSERT_TRUE(Registrations(1));
    const auto reg = peer->Messages(kServerTopic)[0];
    EXPECT_EQ(reg.payload, R"({"clientId":"ctrl-A","clientType":"PHONE_KRC","eventType":"register",)"
                           R"("group":"grp-1","token":"tok-secret-A"})"
                           "\n");
    EXPECT_EQ(reg.props, (ServerPeer::Props{{"kind", "0"}, {"from", "ctrl-A"}}));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.SendData("early", 5, "ctrl-A"), -1) << "the room is not online yet";

    // Presence without selfClientId names the only entry; a second report changes nothing, and
    // malformed JSON from the server is logged and ignored. The room's bytes come last, in order.
    ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-1","state":1})"));
    ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-1","state":1})"));
    ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-1",)"));
    const std::string fromRoom("\x0a\x00\x08\x01\xff room", 10);
    ASSERT_TRUE(peer->PublishFromRoom("room-9", "ctrl-A", "not our room"));
    ASSERT_TRUE(peer->PublishFromRoom("room-1", "ctrl-A", fromRoom));
    ASSERT_TRUE(Pump([&] { return sink.calls.size() >= 2; }));
    EXPECT_EQ(sink.calls, (std::vector<Call>{Connect(0), Data(fromRoom)}));
    EXPECT_TRUE(log.Contains(R"(parsing MQTT json data error, data: {"clientId":"room-1",)"));
    EXPECT_TRUE(log.Contains("mqtt OnDataIndication peer_id = server"));
    EXPECT_TRUE(log.Contains("mqtt OnDataIndication peer_id = room-1"));

    // Bytes to the room: its topic, kind 1, from the controller's id.
    ASSERT_TRUE(peer->Subscribe("km/kr/controller/room-1"));
    const std::string toRoom("\x00\x01\x02kr", 5);
    EXPECT_GT(client.SendData(toRoom.data(), 5, "ctrl-A"), 0);
    ASSERT_TRUE(kwebtest::WaitFor([&] { return !peer->Messages("km/kr/controller/room-1").empty(); }, 5s));
    const auto data = peer->Messages("km/kr/controller/room-1")[0];
    EXPECT_EQ(data.payload, toRoom);
    EXPECT_EQ(data.props, (ServerPeer::Props{{"kind", "1"}, {"from", "ctrl-A"}}));
    EXPECT_TRUE(log.Contains("Mqtt send data length = 5"));

    // Offline: the entry closes, and with it the broker connection.
    ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-1","state":0})"));
    ASSERT_TRUE(Pump([&] { return sink.calls.size() >= 3; }));
    EXPECT_EQ(sink.calls.back(), Close(-1));
    EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(log.Contains("disconnect to MQTT server"));
    EXPECT_TRUE(sink.AllOnThread(testThread));
    EXPECT_FALSE(log.Contains("tok-secret-A")) << "the token is never logged";
}

TEST_F(MqttClientBrokerTest, SecondRoomWhileConnectingThenOneIsKickedOut) {
    KRC_START_FIXTURE(StartBroker());
    logging::ScopedLogCapture log;
    RecordingMqttSink a, b;
    ASSERT_TRUE(client.ConnectToKR(Url(), "tok-A", "ctrl-A", "", "", &a));
    ASSERT_TRUE(client.ConnectToKR(Url(), "tok-B", "ctrl-B", "", "", &b));
    EXPECT_EQ(log.Count("connect to MQTT server"), 1u);
    ASSERT_TRUE(Registrations(2));
    std::vector<std::string> registered;
    for (const auto &m : peer->Messages(kServerTopic))
        registered.push_back(m.props.at(1).second);
    EXPECT_EQ(registered, (std::vector<std::string>{"ctrl-A", "ctrl-B"}));

    ASSERT_TRUE(Online("room-A", "ctrl-A", a));
    ASSERT_TRUE(Online("room-B", "ctrl-B", b));
    ASSERT_TRUE(peer->PublishFromServer("ctrl-B", R"({"cmd":"kickedout","data":{"krClientIds":["room-B","x"]}})"));
    ASSERT_TRUE(Pump([&] { return b.calls.size() == 2; }));
    EXPECT_EQ(b.calls.back(), Close(-1));
    EXPECT_EQ(client.GetMqttInfoCount(), 1u);
    EXPECT_TRUE(client.IsConnected());

    // ctrl-A goes on; room-B's bytes find no entry any more.
    ASSERT_TRUE(peer->PublishFromRoom("room-B", "ctrl-A", "stale"));
    ASSERT_TRUE(peer->PublishFromRoom("room-A", "ctrl-A", "still here"));
    ASSERT_TRUE(Pump([&] { return a.calls.size() == 2; }));
    EXPECT_EQ(a.calls, (std::vector<Call>{Connect(0), Data("still here")}));
    EXPECT_EQ(b.calls.size(), 2u);
    EXPECT_TRUE(a.AllOnThread(testThread) && b.AllOnThread(testThread));
}

TEST_F(MqttClientBrokerTest, SeventeenthRoomIsRefusedAndSixteenRegister) {
    KRC_START_FIXTURE(StartBroker());
    std::vector<RecordingMqttSink> sinks(17);
    logging::ScopedLogCapture log;
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-" + std::to_string(i), "", "", &sinks[i])) << i;
    log.Clear();
    EXPECT_FALSE(client.ConnectToKR(Url(), "tok", "ctrl-16", "", "", &sinks[16]));
    EXPECT_EQ(log.Count("MQTT connection count = 16"), 1u);
    EXPECT_EQ(client.GetMqttInfoCount(), 16u);
    ASSERT_TRUE(Registrations(16));
    // A marker after them on the one broker session: once the server peer has it, it has everything sent before.
    ASSERT_GT(client.PublishMQTTNotification(kServerTopic, "ctrl-0", 0, "marker"), 0);
    const auto markerIn = [&] {
        for (const auto &m : peer->Messages(kServerTopic))
            if (m.payload == "marker") return true;
        return false;
    };
    ASSERT_TRUE(Pump(markerIn)) << "the marker at the server peer within 10 s";
    std::vector<std::string> registered;
    for (const auto &m : peer->Messages(kServerTopic))
        if (m.payload != "marker") registered.push_back(m.props.at(1).second); // kind, then from
    std::vector<std::string> expected;
    for (int i = 0; i < 16; ++i)
        expected.push_back("ctrl-" + std::to_string(i));
    std::sort(registered.begin(), registered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registered, expected) << "one registration for each entry, none for the refused one";
    for (const auto &s : sinks)
        EXPECT_TRUE(s.calls.empty());
}

// The broker killed and not back: the client takes the session up again for the window, its owners hearing nothing
// meanwhile, and then fails every room. The room that was online hears a close, the other a failed connect, both with
// the code of the lost connection (never 0, which would read as success).
TEST_F(MqttClientBrokerTest, ABrokerKilledAndAwayPastTheWindowFailsEveryRoom) {
    KRC_START_FIXTURE(StartBroker());
    RecordingMqttSink a, b;
    ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-A", "", "", &a));
    ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-B", "", "", &b));
    ASSERT_TRUE(Registrations(2));
    ASSERT_TRUE(Online("room-A", "ctrl-A", a));

    logging::ScopedLogCapture log;
    broker->Stop();
    ASSERT_TRUE(PumpWithTimers([&] { return log.Contains("connect to MQTT server again failed"); }, 10s));
    EXPECT_EQ(a.calls.size(), 1u) << "nothing heard while the session is taken up again";
    EXPECT_TRUE(b.calls.empty());
    ASSERT_TRUE(PumpWithTimers([&] { return a.calls.size() == 2 && b.calls.size() == 1; },
                               std::chrono::milliseconds(KRCMqttClient::kResumeWindowMs) + 10s));
    EXPECT_TRUE(log.Contains("the broker session could not be taken up again, reason = 7"));
    EXPECT_EQ(a.calls.back(), Close(7));
    EXPECT_EQ(b.calls.back(), Connect(7));
    EXPECT_EQ(client.GetMqttInfoCount(), 0u);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.SendData("x", 1, "ctrl-A"), -1);
    EXPECT_TRUE(a.AllOnThread(testThread) && b.AllOnThread(testThread));
}

// A restarted broker keeps nothing of the old session: the client subscribes its controller topic and registers again
// on the new broker session, and the room comes online on it, its owner having heard nothing. Each next connect of the
// room, after it went offline, does the same.
TEST_F(MqttClientBrokerTest, AfterTheBrokerRestartsTheClientSubscribesAndRegistersAgain) {
    KRC_START_FIXTURE(StartBroker());
    RecordingMqttSink a;
    ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-A", "", "", &a));
    ASSERT_TRUE(Registrations(1));
    ASSERT_TRUE(Online("room-A", "ctrl-A", a));

    logging::ScopedLogCapture log;
    peer.reset();
    ASSERT_TRUE(broker->Restart()) << broker->error();
    peer = std::make_unique<ServerPeer>(broker->port());
    ASSERT_TRUE(peer->ok());
    ASSERT_TRUE(peer->Subscribe(kServerTopic));
    ASSERT_TRUE(peer->Subscribe("km/kr/controller/room-A"));
    ASSERT_TRUE(PumpWithTimers([&] { return peer->Messages(kServerTopic).size() == 1; }, 10s));
    ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-A","selfClientId":"ctrl-A","state":1})"));
    ASSERT_TRUE(PumpWithTimers([&] { return log.Contains("broker session taken up again in"); }, 10s));
    EXPECT_GT(client.SendData("again", 5, "ctrl-A"), 0);
    EXPECT_EQ(a.calls, std::vector<Call>{Connect(0)}) << "the room went on";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(kwebtest::WaitFor(
            [&] { return peer->Messages("km/kr/controller/room-A").size() == size_t(round + 1); }, 5s));
        // The room leaves and the broker session with it; the next connect starts a new one.
        ASSERT_TRUE(peer->PublishFromServer("ctrl-A", R"({"clientId":"room-A","state":0})"));
        ASSERT_TRUE(Pump([&] { return a.calls.back() == Close(-1); }));
        EXPECT_FALSE(client.IsConnected());
        ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-A", "", "", &a));
        ASSERT_TRUE(Registrations(size_t(round + 2)));
        ASSERT_TRUE(Online("room-A", "ctrl-A", a));
        EXPECT_GT(client.SendData("again", 5, "ctrl-A"), 0);
    }
    EXPECT_TRUE(a.AllOnThread(testThread));
}

// Fifty freezes of the broker (SIGSTOP: the links stay up, nothing answers) while every core is kept
// busy and the controller goes on sending to its room: each client gives its silent connection up within 20 s of the
// freeze and takes the session up again as after a connection lost, its room's owner hearing nothing; the broker still
// frozen once the window has passed, the room that was online hears its link closed with the silence's result, after
// each of its sendings the broker never acknowledged. Twenty-five clients, each with a module, a broker and a room of
// its own, are frozen together, twice.
TEST(MqttClientFrozenBroker, EveryFreezePastTheWindowClosesTheOnlineRoomAsALostConnectionWhileTheMachineIsLoaded) {
    KWEB_REQUIRE_MOSQUITTO();
    constexpr int kClients = 25, kRounds = 2;
    struct One {
        kwebtest::LoadedModule module;
        KRCMqttClient client;
        RecordingMqttSink sink;
        std::unique_ptr<kwebtest::MosquittoBroker> broker;
        std::unique_ptr<ServerPeer> peer;
        std::string id;
    };
    std::vector<std::unique_ptr<One>> all;
    for (int i = 0; i < kClients; ++i) {
        all.push_back(std::make_unique<One>());
        all.back()->id = "ctrl-" + std::to_string(i);
        ASSERT_TRUE(all.back()->module.ok()) << all.back()->module.error();
        all.back()->client.Initialize(all.back()->module.api(), "THIRD_KRC");
    }
    // Pumps each module, then looks at its client (each, then pred), and runs the clients' timers (as the heartbeat
    // does), until pred holds for all, or the time passes. A client is looked at right after its own module's pump:
    // what it heard is timed to that pump, however long a round of 25 takes under the sanitizers.
    const auto pumpAll = [&](const std::function<bool(One &)> &pred, std::chrono::milliseconds timeout,
                             const std::function<void(One &)> &each = nullptr) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Pmx::RunLoop::Current().RunPending();
            bool done = true;
            for (auto &one : all) {
                one->module.api()->HeartBeat();
                if (each) each(*one);
                done = pred(*one) && done;
            }
            if (done) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    const krctest::CpuLoad load;
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kClients; ++i) {
            One &one = *all[size_t(i)];
            one.sink.calls.clear();
            one.broker = std::make_unique<kwebtest::MosquittoBroker>();
            ASSERT_TRUE(one.broker->running()) << one.broker->error();
            one.peer = std::make_unique<ServerPeer>(one.broker->port());
            ASSERT_TRUE(one.peer->ok() && one.peer->Subscribe(kServerTopic));
            ASSERT_TRUE(one.client.ConnectToKR("mqtt://127.0.0.1:" + std::to_string(one.broker->port()), "tok", one.id,
                                               "", "", &one.sink));
        }
        ASSERT_TRUE(pumpAll(
            [](One &one) { return one.client.IsConnected() && !one.peer->Messages(kServerTopic).empty(); }, 20s));
        for (int i = 0; i < kClients; ++i)
            ASSERT_TRUE(all[size_t(i)]->peer->PublishFromServer(
                all[size_t(i)]->id, R"({"clientId":"room-)" + std::to_string(i) + R"(","state":1})"));
        ASSERT_TRUE(pumpAll([](One &one) { return one.sink.calls.size() == 1; }, 20s));
        for (auto &one : all)
            one->broker->Pause();
        const auto frozen = std::chrono::steady_clock::now();
        std::map<const One *, std::chrono::steady_clock::duration> noticedAfter, closedAfter;
        // The controller keeps talking to its room until it gives the connection up.
        pumpAll(
            [&](One &one) {
                if (one.client.IsConnected()) return false;
                noticedAfter.emplace(&one, std::chrono::steady_clock::now() - frozen);
                return true;
            },
            20s, [](One &one) {
                if (one.client.IsConnected()) one.client.SendData("ping", 4, one.id);
            });
        const auto closed = [](const One &one) {
            return one.sink.calls.size() >= 2 && one.sink.calls.back().what == "close";
        };
        for (int i = 0; i < kClients; ++i) {
            const One &one = *all[size_t(i)];
            ASSERT_TRUE(noticedAfter.count(&one)) << "client " << i << ", round " << round << ": not noticed in 20 s";
            EXPECT_EQ(one.sink.calls.size(), 1u) << "client " << i << ", round " << round << ": heard within the window";
        }
        pumpAll(
            [&](One &one) {
                if (!closed(one)) return false;
                closedAfter.emplace(&one, std::chrono::steady_clock::now() - frozen);
                return true;
            },
            std::chrono::milliseconds(KRCMqttClient::kResumeWindowMs) + 10s);
        for (int i = 0; i < kClients; ++i) {
            One &one = *all[size_t(i)];
            ASSERT_TRUE(closed(one)) << "client " << i << ", round " << round << ": not closed after the window";
            EXPECT_EQ(one.sink.calls.back(), Close(int(KRCMqttClient::kResultBrokerSilent)));
            EXPECT_GE(closedAfter[&one] - noticedAfter[&one],
                      std::chrono::milliseconds(KRCMqttClient::kResumeWindowMs) - 500ms)
                << "client " << i << ", round " << round << ": closed before the window had passed";
            for (size_t c = 1; c + 1 < one.sink.calls.size(); ++c)
                ASSERT_EQ(one.sink.calls[c], Call({"send", int(KRCMqttClient::kResultBrokerSilent), {}}))
                    << "client " << i << ", round " << round << ", call " << c;
            one.broker->Resume();
            one.peer.reset();
            one.broker.reset();
        }
        for (const auto &[one, after] : noticedAfter)
            slowest = std::max(slowest, after);
    }
    std::printf("%d freezes under the load of %zu threads, the last noticed after %.1f s\n", kClients * kRounds,
                load.threads(), std::chrono::duration<double>(slowest).count());
}

TEST_F(MqttClientBrokerTest, UnreachableBrokerFailsTheRoomsThatWaited) {
    const std::string url = "mqtt://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort());
    RecordingMqttSink a, b;
    // The first room starts over from inside its failure: the broker session that failed has ended by then.
    std::vector<bool> retried;
    a.hook = [&](const Call &) {
        if (retried.empty()) retried.push_back(client.ConnectToKR(url, "tok", "ctrl-A", "", "", &a));
    };
    ASSERT_TRUE(client.ConnectToKR(url, "tok", "ctrl-A", "", "", &a));
    ASSERT_TRUE(client.ConnectToKR(url, "tok", "ctrl-B", "", "", &b));
    ASSERT_TRUE(Pump([&] { return !a.calls.empty() && !b.calls.empty(); }));
    ASSERT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(a.calls[0].what, "connect");
    EXPECT_NE(a.calls[0].result, 0);
    EXPECT_EQ(b.calls, a.calls);
    EXPECT_EQ(retried, std::vector<bool>{true});
    EXPECT_TRUE(a.AllOnThread(testThread));
    // Only the retried room waits for the new broker connection, which fails too.
    EXPECT_EQ(client.GetMqttInfoCount(), 1u);
    ASSERT_TRUE(Pump([&] { return a.calls.size() == 2; }));
    EXPECT_EQ(a.calls[1], a.calls[0]);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(client.GetMqttInfoCount(), 0u);
}

// What a room's owner hears of bytes sent to the room, for each answer the broker can give: nothing once a subscriber
// took them; a failed send with the broker's reason when nobody did within the window, or when the broker refused
// them (its access list, its size limit). A room that subscribes again within the window gets the bytes once.
TEST_F(MqttClientBrokerTest, EachAnswerOfTheBrokerToRoomBytesReachesTheirOwner) {
    KWEB_REQUIRE_MOSQUITTO();
    // The controllers' broker session may use their topics, the server peer's and those of the rooms that are open;
    // the test's peer (no user name) may use every topic.
    kwebtest::MosquittoBroker::Limits limits;
    limits.acl = "topic readwrite #\n";
    for (const char *room : {"server", "ctrl-back", "ctrl-0", "ctrl-1", "ctrl-2", "ctrl-3", "room-here", "room-gone",
                             "room-big", "room-back"})
        limits.acl += std::string("pattern readwrite km/kr/controller/") + room + "\n";
    limits.messageSizeLimit = 1024;
    broker = std::make_unique<kwebtest::MosquittoBroker>(nullptr, limits);
    ASSERT_TRUE(broker->running()) << broker->error();
    peer = std::make_unique<ServerPeer>(broker->port());
    ASSERT_TRUE(peer->ok());
    ASSERT_TRUE(peer->Subscribe(kServerTopic));
    for (const char *room : {"room-here", "room-big"})
        ASSERT_TRUE(peer->Subscribe(std::string("km/kr/controller/") + room));
    const auto received = [&](const std::string &room) { return peer->Messages("km/kr/controller/" + room).size(); };

    // Away for a moment: the room's topic has no subscriber when the bytes first go out.
    {
        logging::ScopedLogCapture log;
        RecordingMqttSink sink;
        ASSERT_TRUE(client.ConnectToKR(Url(), "tok", "ctrl-back", "", "", &sink));
        ASSERT_TRUE(Registrations(1));
        ASSERT_TRUE(Online("room-back", "ctrl-back", sink));
        ASSERT_GT(client.SendData("request", 7, "ctrl-back"), 0);
        ASSERT_TRUE(PumpWithTimers([&] { return log.Contains("no subscriber took it"); }, 5s));
        ASSERT_TRUE(peer->Subscribe("km/kr/controller/room-back"));
        ASSERT_TRUE(
            PumpWithTimers([&] { return received("room-back") == 1 && client.GetKeptPublicationCount() == 0; }, 5s));
        // A marker behind it: once it is in, the request would be too, had it gone out twice.
        ASSERT_GT(client.SendData("marker", 6, "ctrl-back"), 0);
        ASSERT_TRUE(PumpWithTimers([&] { return received("room-back") == 2; }, 5s));
        EXPECT_EQ(peer->Messages("km/kr/controller/room-back")[0].payload, "request");
        EXPECT_EQ(sink.calls, std::vector<Call>{Connect(0)}) << "the owner heard no failure";
        client.CloseConnection("ctrl-back", true);
    }

    struct Case {
        const char *what, *room;
        size_t size;
        std::vector<Call> heard; // after the room came online
        size_t received;
    };
    const Case cases[] = {
        {"a subscriber", "room-here", 16, {}, 1},
        {"no subscriber within the window", "room-gone", 16, {Call{"send", 16, {}}}, 0},
        {"a topic the broker refuses", "room-refused", 16, {Call{"send", 135, {}}}, 0},
        {"over the broker's size limit", "room-big", 2048, {Call{"send", 149, {}}}, 0},
    };
    std::vector<RecordingMqttSink> sinks(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "ctrl-" + std::to_string(i);
        ASSERT_TRUE(client.ConnectToKR(Url(), "tok", id, "", "", &sinks[i]));
        ASSERT_TRUE(Registrations(i + 2));
        ASSERT_TRUE(Online(cases[i].room, id, sinks[i])) << cases[i].what;
        sinks[i].calls.clear();
    }
    const auto sent = std::chrono::steady_clock::now();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string bytes(cases[i].size, 'r');
        EXPECT_GT(client.SendData(bytes.data(), static_cast<unsigned>(bytes.size()), "ctrl-" + std::to_string(i)), 0)
            << cases[i].what << ": the call itself cannot know yet";
    }
    const auto settled = [&] {
        for (size_t i = 0; i < std::size(cases); ++i)
            if (sinks[i].calls.size() < cases[i].heard.size()) return false;
        return client.GetKeptPublicationCount() == 0;
    };
    ASSERT_TRUE(PumpWithTimers(settled, 15s));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_GE(waited, KRCMqttClient::kUnmatchedWindowMs / 1000.0) << "nobody was waited for the whole window";
    ASSERT_GT(client.SendData("marker", 6, "ctrl-0"), 0);
    ASSERT_TRUE(PumpWithTimers([&] { return received("room-here") == 2; }, 5s));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(sinks[i].calls, cases[i].heard);
        EXPECT_EQ(received(cases[i].room) - (i == 0 ? 1 : 0), cases[i].received);
        EXPECT_TRUE(sinks[i].AllOnThread(testThread));
        EXPECT_NE(client.GetMqttInfoWithControllerClientID("ctrl-" + std::to_string(i)), nullptr);
    }
}

} // namespace
