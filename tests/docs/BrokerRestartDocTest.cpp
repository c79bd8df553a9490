// The broker restarts of the room maker's document (docs/room-protocol.md, "MQTT 5"), read out of the document and
// played against the controller's MQTT client, the web module and a real broker: the broker says it shuts down, or is
// killed without a word, is down while the client's connects are refused, and is back on the same port within the
// window; and the pauses between the connects, counted on the test clock from each refusal.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Common/KRCModuleSettings.h"
#include "DocExamples.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "Network/KRCMqttClient.h"
#include "RecordingSinks.h"
#include "RequireFixture.h"
#include "ServerPeer.h"
#include "SessionTestEnv.h"
#include "webservice/ITXWebServiceAPI.h"

using namespace sessiontest;
using namespace docexamples;
using Text = Pmx::CStringT<char>;

namespace {

// The broker's address as its clients know it: a front that passes the bytes on to the broker and, told to, does what
// a broker that shuts down does (an MQTT 5 DISCONNECT with reason 0x8B to each client, then the connection closed)
// and stops listening until it is told to listen again, on the same port.
class ShuttingDownFront {
public:
    explicit ShuttingDownFront(int brokerPort) : m_brokerPort(brokerPort), m_port(krctest::FreeLoopbackPort()) {
        m_listening = Listen();
        m_thread = std::thread([this] { Serve(); });
    }
    ~ShuttingDownFront() {
        m_stop = true;
        m_thread.join();
        for (const Pair &p : m_pairs) {
            ::close(p.client);
            ::close(p.broker);
        }
        if (m_listen >= 0) ::close(m_listen);
    }
    bool ok() const { return m_listening; }
    int port() const { return m_port; }
    void ShutDown() { m_command = Command::ShutDown; }
    void ListenAgain() { m_command = Command::Listen; }
    // Whether the last command has been carried out.
    bool Done() const { return m_command == Command::None; }

private:
    enum class Command { None, ShutDown, Listen };
    struct Pair {
        int client, broker;
    };
    bool Listen() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(m_port));
        return ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_listen, 8) == 0;
    }
    int ConnectBroker() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(m_brokerPort));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) return fd;
        ::close(fd);
        return -1;
    }
    static bool SendAll(int fd, const char *data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }
    void CloseAll(bool disconnect) {
        // DISCONNECT, reason 0x8B (server shutting down), no properties.
        static const char kShuttingDown[] = {char(0xE0), 0x02, char(0x8B), 0x00};
        for (const Pair &p : m_pairs) {
            ::close(p.broker);
            if (disconnect && SendAll(p.client, kShuttingDown, sizeof kShuttingDown)) {
                // As a broker ends a connection: its side closed, what the client still sends read and dropped until
                // the client closes too (for at most a second), so that the DISCONNECT is not lost to a reset.
                ::shutdown(p.client, SHUT_WR);
                char drop[4096];
                for (pollfd c{p.client, POLLIN, 0}; ::poll(&c, 1, 1000) > 0;)
                    if (::recv(p.client, drop, sizeof drop, 0) <= 0) break;
            }
            ::close(p.client);
        }
        m_pairs.clear();
    }
    void Serve() {
        std::vector<char> buf(64 * 1024);
        while (!m_stop) {
            if (m_command == Command::ShutDown) {
                CloseAll(true);
                ::close(m_listen);
                m_listen = -1;
                m_command = Command::None;
            } else if (m_command == Command::Listen) {
                if (m_listen < 0) m_listening = Listen();
                m_command = Command::None;
            }
            std::vector<pollfd> fds;
            if (m_listen >= 0) fds.push_back({m_listen, POLLIN, 0});
            for (const Pair &p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.broker, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0) continue;
            size_t at = 0;
            if (m_listen >= 0 && (fds[at++].revents & POLLIN)) {
                const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                const int broker = client >= 0 ? ConnectBroker() : -1;
                if (broker >= 0)
                    m_pairs.push_back({client, broker});
                else if (client >= 0)
                    ::close(client);
            }
            for (size_t i = 0; i < m_pairs.size() && at + 1 < fds.size(); ++i, at += 2) {
                bool closed = false;
                for (int side = 0; side < 2 && !closed; ++side) {
                    if (!(fds[at + size_t(side)].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                    const int from = side == 0 ? m_pairs[i].client : m_pairs[i].broker;
                    const int to = side == 0 ? m_pairs[i].broker : m_pairs[i].client;
                    const ssize_t n = ::recv(from, buf.data(), buf.size(), MSG_DONTWAIT);
                    closed = n == 0 || (n < 0 && errno != EAGAIN) || (n > 0 && !SendAll(to, buf.data(), size_t(n)));
                }
                if (!closed) continue;
                ::close(m_pairs[i].client);
                ::close(m_pairs[i].broker);
                m_pairs.erase(m_pairs.begin() + long(i));
                break; // the poll set no longer matches the pairs: poll again
            }
        }
    }

    const int m_brokerPort;
    const int m_port;
    int m_listen = -1;
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_stop{false};
    std::atomic<Command> m_command{Command::None};
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};

} // namespace

using Client = KRC::KRCMqttClient;

// The pauses the document's "connects" names, in ms, in its order: after the first refusal, the second, and each one
// after that.
std::vector<int64_t> PausesOf(const std::string &connects) {
    std::vector<int64_t> pauses;
    const std::regex ms("([0-9]+) ms");
    for (auto it = std::sregex_iterator(connects.begin(), connects.end(), ms); it != std::sregex_iterator(); ++it)
        pauses.push_back(std::stoll((*it)[1]));
    return pauses;
}

// A controller's client paired with a room over a real broker, reached directly or through a front at frontPort, the
// broker's service peer played by the test, as the document's broker restarts begin; then the broker is away, and
// back.
class RoomProtocolDoc : public ::testing::Test {
protected:
    void SetUp() override {
        KWEB_REQUIRE_MOSQUITTO();
        ASSERT_TRUE(broker.running()) << broker.error();
    }
    void TearDown() override { client.DisconnectToMQTTServer(); }
    // The client through the core's module, as the SDK runs it.
    void UseTheCore() {
        core = std::make_unique<CoreUp>();
        ASSERT_TRUE(core->ok()) << "the web-service module did not load";
        api = KRC::GetLoadedWebServiceAPI();
        ASSERT_NE(api, nullptr);
        client.Initialize(api, "THIRD_KRC");
    }

    // The module's events are applied in its pump, which the heartbeat turns; the test turns it too.
    bool Pump(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return RunUntil(
            [&] {
                api->HeartBeat();
                return pred();
            },
            timeout);
    }
    // The service peer (and the room) on this run of the broker.
    void PeerUp() {
        peer = std::make_unique<mqtttest::ServerPeer>(broker.port());
        ASSERT_TRUE(peer->ok());
        ASSERT_TRUE(peer->Subscribe(kRegistrationTopic));
        ASSERT_TRUE(peer->Subscribe(kRoomTopic));
    }
    void Pair(int port) {
        ASSERT_NO_FATAL_FAILURE(PeerUp());
        ASSERT_TRUE(client.ConnectToKR(Text("mqtt://127.0.0.1:" + std::to_string(port)), Text("restart-token"),
                                       Text(kController), Text(), Text("doc"), &sink));
        ASSERT_TRUE(Pump([&] { return !peer->Messages(kRegistrationTopic).empty(); }));
        firstRegistration = peer->Messages(kRegistrationTopic)[0].payload;
        ASSERT_TRUE(peer->PublishFromServer(kController, kPresence));
        ASSERT_TRUE(Pump([&] { return !sink.calls.empty(); }));
        ASSERT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)});
    }
    // While the broker is away the controller sends, and its connects are refused for downMs: at once, then after
    // each refusal the document's pauses.
    void WhileAway(const std::string &connects, int downMs, const logging::ScopedLogCapture &log) {
        EXPECT_EQ(client.SendData("meanwhile", 9, Text(kController)), 0) << "held for the room";
        const std::vector<int64_t> pauses = PausesOf(connects);
        ASSERT_EQ(pauses.size(), 3u) << connects;
        int refusals = 1;
        for (int64_t at = 0; at + pauses[size_t(std::min(refusals - 1, 2))] <= downMs; ++refusals)
            at += pauses[size_t(std::min(refusals - 1, 2))];
        // The connects as the pump sees them come, for the figures: their gaps on the real clock.
        std::vector<std::chrono::steady_clock::time_point> tries;
        ASSERT_TRUE(Pump([&] {
            while (log.Count("connect to MQTT server again, try = ") > tries.size())
                tries.push_back(std::chrono::steady_clock::now());
            return log.Count("connect to MQTT server again failed") >= size_t(refusals);
        })) << LogTail(log);
        ASSERT_FALSE(log.Contains("could not be taken up again")) << LogTail(log);
        std::string gaps;
        for (size_t i = 1; i < tries.size(); ++i)
            gaps += " " + std::to_string(
                              std::chrono::duration_cast<std::chrono::milliseconds>(tries[i] - tries[i - 1]).count());
        std::printf("broker away: %zu connects, ms between them:%s\n", tries.size(), gaps.c_str());
    }
    // The broker is back (the service peer with it): the client takes the session up again, registers again, the
    // service reports the room online, and the room goes on. Its owner heard nothing, and what it sent while the
    // broker was away reaches the room.
    void Back(const logging::ScopedLogCapture &log) {
        ASSERT_NO_FATAL_FAILURE(PeerUp());
        ASSERT_TRUE(Pump([&] { return !peer->Messages(kRegistrationTopic).empty(); })) << LogTail(log);
        // The registration again, the very same: the service peer answers it as it answered the first.
        EXPECT_EQ(peer->Messages(kRegistrationTopic)[0].payload, firstRegistration);
        ASSERT_TRUE(peer->PublishFromServer(kController, kPresence));
        ASSERT_TRUE(Pump([&] { return log.Contains("broker session taken up again in"); })) << LogTail(log);
        ASSERT_TRUE(Pump([&] { return !peer->Messages(kRoomTopic).empty(); }));
        EXPECT_EQ(peer->Messages(kRoomTopic)[0].payload, "meanwhile");
        EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)}) << "the room's owner heard nothing";
        EXPECT_FALSE(log.Contains("could not be taken up again"));
    }

    static constexpr const char *kController = "ctrl-restart";
    static constexpr const char *kRegistrationTopic = "km/kr/controller/server";
    static constexpr const char *kRoomTopic = "km/kr/controller/room-restart";
    static constexpr const char *kPresence = R"({"clientId":"room-restart","selfClientId":"ctrl-restart","state":1})";

    std::string firstRegistration;
    std::unique_ptr<CoreUp> core;
    TX_webservice::ITXWebServiceAPI *api = nullptr;
    kwebtest::MosquittoBroker broker;
    std::unique_ptr<mqtttest::ServerPeer> peer;
    Client client;
    krctest::RecordingMqttSink sink;
};

// The broker shuts down (its DISCONNECT says so), stays down while the controller's client is refused again and again,
// and is started on the same port: the room goes on.
TEST_F(RoomProtocolDoc, ABrokerRestartWithinTheWindowLosesNoRoom) {
    auto example = ReadExample("broker restart");
    for (const char *label : {"disconnect reason", "broker down", "connects", "pauses counted", "most connects",
                              "window", "the room", "logged"})
        ASSERT_EQ(example.count(label), 1u) << "the broker restart example has no " << label;
    EXPECT_EQ(std::stoul(example["disconnect reason"]), 0x8Bu);
    EXPECT_EQ(std::stoi(example["most connects"]), Client::kMaxResumeTries);
    EXPECT_EQ(std::stoll(example["window"]) * 1000, Client::kResumeWindowMs);
    EXPECT_EQ(example["connects"], "at once, then " + std::to_string(Client::kFirstResumePauseMs) + " ms, " +
                                       std::to_string(2 * Client::kFirstResumePauseMs) + " ms and " +
                                       std::to_string(Client::kLongestResumePauseMs) + " ms after each refusal");
    EXPECT_EQ(example["logged"], "broker session taken up again in");

    ASSERT_NO_FATAL_FAILURE(UseTheCore());
    ShuttingDownFront front(broker.port());
    ASSERT_TRUE(front.ok());
    ASSERT_NO_FATAL_FAILURE(Pair(front.port()));
    logging::ScopedLogCapture log;
    peer.reset();
    // The broker's clients hear it shut down before it goes.
    front.ShutDown();
    ASSERT_TRUE(RunUntil([&] { return front.Done(); }));
    broker.StopCleanly();
    ASSERT_TRUE(Pump([&] { return log.Contains("the broker ended the session, reason = 139"); })) << LogTail(log);
    ASSERT_NO_FATAL_FAILURE(WhileAway(example["connects"], std::stoi(example["broker down"]) * 1000, log));
    ASSERT_TRUE(broker.StartAgain()) << broker.error();
    front.ListenAgain();
    ASSERT_NO_FATAL_FAILURE(Back(log));
}

// The broker is killed: no DISCONNECT, its connections closed under it. The client takes the session up as after the
// broker's own DISCONNECT, and the broker started again on its port within the window loses no room.
TEST_F(RoomProtocolDoc, ABrokerKilledAndStartedAgainWithinTheWindowLosesNoRoom) {
    auto example = ReadExample("broker killed");
    for (const char *label : {"disconnect reason", "broker down", "window", "the room", "logged"})
        ASSERT_EQ(example.count(label), 1u) << "the broker killed example has no " << label;
    EXPECT_EQ(example["disconnect reason"], "none");
    EXPECT_EQ(example["window"], std::to_string(Client::kResumeWindowMs / 1000) + " s, from the connection's end");
    EXPECT_EQ(example["the room"], ReadExample("broker restart")["the room"]);

    ASSERT_NO_FATAL_FAILURE(UseTheCore());
    ASSERT_NO_FATAL_FAILURE(Pair(broker.port()));
    logging::ScopedLogCapture log;
    peer.reset();
    broker.Stop(); // SIGKILL
    ASSERT_TRUE(Pump([&] { return log.Contains(example["logged"]); })) << LogTail(log);
    ASSERT_NO_FATAL_FAILURE(
        WhileAway(ReadExample("broker restart")["connects"], std::stoi(example["broker down"]) * 1000, log));
    ASSERT_TRUE(broker.StartAgain()) << broker.error();
    ASSERT_NO_FATAL_FAILURE(Back(log));
}

// The broker is frozen (SIGSTOP: its connections stay open, nothing answers). The client gives the connection up
// within the document's bounds, takes the session up as after a connection lost without a word, and the broker
// answering again within the window loses no room; frozen past the window, the room is closed with the silence's
// result, as a room whose broker connection was lost.
TEST_F(RoomProtocolDoc, ABrokerFrozenPastTheSilenceBoundAndAnsweringAgainWithinTheWindowLosesNoRoom) {
    auto example = ReadExample("broker silent");
    for (const char *label :
         {"given up", "logged", "window", "answering again", "each connect", "the room", "past the window"})
        ASSERT_EQ(example.count(label), 1u) << "the broker silent example has no " << label;
    // The keep-alive of the controller's session (its block sits inside a list item, indented).
    int keepAlive = 0;
    {
        std::ifstream doc(KRC_ROOM_PROTOCOL_DOC);
        const std::regex line(" *keep-alive: +([0-9]+)");
        std::smatch m;
        for (std::string text; keepAlive == 0 && std::getline(doc, text);)
            if (std::regex_match(text, m, line)) keepAlive = std::stoi(m[1]);
    }
    ASSERT_GT(keepAlive, 0) << "the document's mqtt session has no keep-alive";
    const std::regex bounds("([0-9]+) to ([0-9]+) s after the broker's last word");
    std::smatch given;
    ASSERT_TRUE(std::regex_match(example["given up"], given, bounds)) << example["given up"];
    const int soonest = std::stoi(given[1]), latest = std::stoi(given[2]);
    EXPECT_EQ(soonest, keepAlive) << "a ping unanswered for a keep-alive";
    EXPECT_EQ(latest, 2 * keepAlive + 1) << "two keep-alives, and a second for the whole-second clock";
    EXPECT_EQ(example["window"], std::to_string(Client::kResumeWindowMs / 1000) + " s, from the connection given up");
    EXPECT_EQ(example["the room"], ReadExample("broker restart")["the room"]);
    EXPECT_EQ(example["past the window"], "the room closed with reason " + std::to_string(Client::kResultBrokerSilent));
    const int answeringAgainS = std::stoi(example["answering again"]);
    const std::regex connectBound("given up ([0-9]+) s after it was made when it has no answer");
    std::smatch bound;
    ASSERT_TRUE(std::regex_match(example["each connect"], bound, connectBound)) << example["each connect"];
    const int connectS = std::stoi(bound[1]);
    EXPECT_EQ(connectS * 1000, Client::kResumeTryMs);

    ASSERT_NO_FATAL_FAILURE(UseTheCore());
    for (const bool pastTheWindow : {false, true}) {
        SCOPED_TRACE(pastTheWindow ? "frozen past the window" : "answering again within the window");
        if (pastTheWindow) { // the room of the first round goes, and with it the broker session
            client.CloseConnection(Text(kController), true);
            sink.calls.clear();
        }
        ASSERT_NO_FATAL_FAILURE(Pair(broker.port()));
        logging::ScopedLogCapture log;
        peer.reset(); // the service peer is heard again once the broker answers
        const auto frozen = std::chrono::steady_clock::now();
        broker.Pause();
        const std::unique_ptr<kwebtest::TestBroker, void (*)(kwebtest::TestBroker *)> thaw(
            &broker, [](kwebtest::TestBroker *b) { b->Resume(); });
        ASSERT_TRUE(Pump([&] { return log.Contains(example["logged"]); }, std::chrono::seconds(latest + 5)))
            << LogTail(log);
        const auto givenUp = std::chrono::steady_clock::now();
        const double after = std::chrono::duration<double>(givenUp - frozen).count();
        std::printf("broker frozen: the connection given up %.3f s after the freeze\n", after);
        // The library's clock counts whole seconds: a ping may be sent up to a second early.
        EXPECT_GE(after, soonest - 1.0);
        EXPECT_LE(after, latest + 1.0);
        EXPECT_FALSE(log.Contains("could not be taken up again"));
        EXPECT_EQ(client.SendData("meanwhile", 9, Text(kController)), 0) << "held for the room";
        if (!pastTheWindow) {
            ASSERT_FALSE(Pump([] { return false; }, std::chrono::seconds(answeringAgainS)));
            broker.Resume();
            ASSERT_NO_FATAL_FAILURE(Back(log));
            continue;
        }
        // Each connect the frozen broker takes (its kernel still accepts) and never answers is given up the document's
        // bound after it was made (the last, made at the window's end in place of one under way, may cut that one
        // short); the first is made as the connection is given up.
        std::vector<std::chrono::steady_clock::time_point> made{givenUp}, refused;
        ASSERT_TRUE(Pump(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                while (log.Count("connect to MQTT server again, try = ") > made.size())
                    made.push_back(now);
                while (log.Count("connect to MQTT server again had no answer in ") > refused.size())
                    refused.push_back(now);
                return sink.calls.size() >= 3;
            },
            std::chrono::milliseconds(Client::kResumeWindowMs) + std::chrono::seconds(10)))
            << LogTail(log);
        const double closedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - givenUp).count();
        std::string gaps;
        ASSERT_FALSE(refused.empty()) << LogTail(log);
        for (size_t i = 0; i < refused.size() && i < made.size(); ++i) {
            const double gap = std::chrono::duration<double>(refused[i] - made[i]).count();
            gaps += " " + std::to_string(gap);
            if (i + 2 < refused.size()) EXPECT_GE(gap, connectS - 0.2) << "connect " << i + 1;
            EXPECT_LE(gap, connectS + 0.5) << "connect " << i + 1;
        }
        EXPECT_GE(made.size(), size_t(Client::kResumeWindowMs / Client::kResumeTryMs)) << "a connect each bound";
        std::printf("broker frozen: the room closed %.3f s after the connection was given up; s from each connect to "
                    "its end:%s\n",
                    closedAfter, gaps.c_str());
        EXPECT_GE(closedAfter, Client::kResumeWindowMs / 1000.0 - 0.5);
        EXPECT_LE(closedAfter, Client::kResumeWindowMs / 1000.0 + connectS + 1.0) << "the last connect's bound";
        EXPECT_EQ(sink.calls, (std::vector<krctest::Call>{krctest::Connect(0), {"send", 19, {}}, krctest::Close(19)}))
            << "what was held reported not received, then the room closed";
        EXPECT_TRUE(log.Contains("the broker session could not be taken up again, reason = 19"));
    }
}

// The pauses between the connects count from each refusal as the client has it, not from the connect refused nor on
// a coarser tick: on the test clock, the refusals of a broker killed (nothing listens on its port) each taking 7 ms to
// come, every next connect is made the document's pause after the refusal, to the millisecond.
TEST_F(RoomProtocolDoc, EachPauseBetweenTheConnectsCountsFromTheRefusal) {
    auto example = ReadExample("broker restart");
    ASSERT_EQ(example["pauses counted"], "from each refusal as the controller has it");
    const std::vector<int64_t> pauses = PausesOf(example["connects"]);
    ASSERT_EQ(pauses.size(), 3u) << example["connects"];

    Pmx::TestClock clock; // before the client's timers start
    kwebtest::LoadedModule module;
    ASSERT_TRUE(module.ok()) << module.error();
    ASSERT_NO_FATAL_FAILURE(PeerUp());
    Client tried; // its timers on the test clock
    tried.Initialize(module.api(), "THIRD_KRC");
    ASSERT_TRUE(tried.ConnectToKR(Text("mqtt://127.0.0.1:" + std::to_string(broker.port())), Text("restart-token"),
                                  Text(kController), Text(), Text("doc"), &sink));
    ASSERT_TRUE(module.PumpUntil([&] { return !peer->Messages(kRegistrationTopic).empty(); }));
    ASSERT_TRUE(peer->PublishFromServer(kController, kPresence));
    ASSERT_TRUE(module.PumpUntil([&] { return !sink.calls.empty(); }));

    logging::ScopedLogCapture log;
    broker.Stop();
    ASSERT_TRUE(module.PumpUntil([&] { return log.Contains("connect to MQTT server again, try = 1"); }))
        << LogTail(log);
    constexpr int64_t kRefusalMs = 7;
    std::vector<int64_t> heard;
    const std::vector<int64_t> expected{pauses[0], pauses[1], pauses[2], pauses[2]};
    for (size_t refusal = 1; refusal <= expected.size(); ++refusal) {
        // The refusal waits for the pump while the clock moves on by the time it takes to come.
        ASSERT_TRUE(kwebtest::WaitFor([&] { return module.Probe().mqttEventsWaiting > 0; }, std::chrono::seconds(10)));
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(kRefusalMs));
        const std::string failed =
            "connect to MQTT server again failed, result = 14, tries = " + std::to_string(refusal);
        ASSERT_TRUE(module.PumpUntil([&] { return log.Contains(failed); })) << LogTail(log);
        const Pmx::Time refused = clock.Now();
        const std::string next = "connect to MQTT server again, try = " + std::to_string(refusal + 1);
        for (int ms = 0; ms < 1000 && !log.Contains(next); ++ms)
            clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
        ASSERT_TRUE(log.Contains(next)) << LogTail(log);
        heard.push_back((clock.Now() - refused).InMilliseconds());
    }
    EXPECT_EQ(heard, expected) << "ms from each refusal to the next connect";
    EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)}) << "within the window: nothing heard";
    tried.DisconnectToMQTTServer();
}
