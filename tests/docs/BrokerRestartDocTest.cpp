// The broker restart of the room maker's document (docs/room-protocol.md, "MQTT 5"), read out of the document and
// played against the controller's MQTT client, the web module and a real broker: the broker says it shuts down, is
// down while the client's connects are refused, and is back on the same port within the window.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pmx/Logging.h>

#include "DocExamples.h"
#include "Common/KRCModuleSettings.h"
#include "FreePort.h"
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

// The broker shuts down (its DISCONNECT says so), stays down while the controller's client is refused again and again,
// and is started on the same port: the client takes the session up again within the window, registers again, the
// service reports the room online, and the room goes on. Its owner heard nothing, and what it sent while the broker
// was down reaches the room.
TEST(RoomProtocolDoc, ABrokerRestartWithinTheWindowLosesNoRoom) {
    KWEB_REQUIRE_MOSQUITTO();
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    TX_webservice::ITXWebServiceAPI *api = KRC::GetLoadedWebServiceAPI();
    ASSERT_NE(api, nullptr);
    auto example = ReadExample("broker restart");
    for (const char *label :
         {"disconnect reason", "broker down", "connects", "most connects", "window", "the room", "logged"})
        ASSERT_EQ(example.count(label), 1u) << "the broker restart example has no " << label;
    using Client = KRC::KRCMqttClient;
    EXPECT_EQ(std::stoul(example["disconnect reason"]), 0x8Bu);
    EXPECT_EQ(std::stoi(example["most connects"]), Client::kMaxResumeTries);
    EXPECT_EQ(std::stoll(example["window"]) * 1000, Client::kResumeWindowMs);
    EXPECT_EQ(example["connects"], "at once, then " + std::to_string(Client::kFirstResumePauseMs) + " ms, " +
                                       std::to_string(2 * Client::kFirstResumePauseMs) + " ms and " +
                                       std::to_string(Client::kLongestResumePauseMs) + " ms after each refusal");
    const int downMs = std::stoi(example["broker down"]) * 1000;

    kwebtest::MosquittoBroker broker;
    ASSERT_TRUE(broker.running()) << broker.error();
    ShuttingDownFront front(broker.port());
    ASSERT_TRUE(front.ok());
    const std::string controller = "ctrl-restart", room = "room-restart";
    const std::string registrationTopic = "km/kr/controller/server", roomTopic = "km/kr/controller/" + room;
    const std::string presence = R"({"clientId":")" + room + R"(","selfClientId":")" + controller + R"(","state":1})";
    // The module's events are applied in its pump, which the heartbeat turns; the test turns it too.
    const auto pump = [&](const std::function<bool()> &pred) {
        return RunUntil(
            [&] {
                api->HeartBeat();
                return pred();
            },
            std::chrono::seconds(10));
    };
    // The service peer (and the room) on each run of the broker.
    auto peer = std::make_unique<mqtttest::ServerPeer>(broker.port());
    ASSERT_TRUE(peer->ok());
    ASSERT_TRUE(peer->Subscribe(registrationTopic));
    Client client;
    client.Initialize(api, "THIRD_KRC");
    krctest::RecordingMqttSink sink;
    ASSERT_TRUE(client.ConnectToKR(Text("mqtt://127.0.0.1:" + std::to_string(front.port())), Text("restart-token"),
                                   Text(controller), Text(), Text("doc"), &sink));
    ASSERT_TRUE(pump([&] { return !peer->Messages(registrationTopic).empty(); }));
    ASSERT_TRUE(peer->PublishFromServer(controller, presence));
    ASSERT_TRUE(pump([&] { return !sink.calls.empty(); }));
    ASSERT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)});

    logging::ScopedLogCapture log;
    peer.reset();
    // The broker's clients hear it shut down before it goes.
    front.ShutDown();
    ASSERT_TRUE(RunUntil([&] { return front.Done(); }));
    broker.StopCleanly();
    ASSERT_TRUE(pump([&] { return log.Contains("the broker ended the session, reason = 139"); })) << LogTail(log);
    EXPECT_EQ(client.SendData("meanwhile", 9, Text(controller)), 0) << "held for the room";
    // Down while the connects of the document's first seconds are refused: at once, 100 ms and 200 ms after the first
    // two refusals, then 250 ms after each.
    const int refusals = 3 + (downMs - 300) / int(Client::kLongestResumePauseMs);
    ASSERT_TRUE(pump([&] { return log.Count("connect to MQTT server again failed") >= size_t(refusals); }))
        << LogTail(log);
    ASSERT_FALSE(log.Contains("could not be taken up again")) << LogTail(log);
    ASSERT_TRUE(broker.StartAgain()) << broker.error();
    peer = std::make_unique<mqtttest::ServerPeer>(broker.port());
    ASSERT_TRUE(peer->ok());
    ASSERT_TRUE(peer->Subscribe(registrationTopic));
    ASSERT_TRUE(peer->Subscribe(roomTopic));
    front.ListenAgain();
    ASSERT_TRUE(pump([&] { return !peer->Messages(registrationTopic).empty(); })) << LogTail(log);
    ASSERT_TRUE(peer->PublishFromServer(controller, presence));
    ASSERT_TRUE(pump([&] { return log.Contains(example["logged"]); })) << LogTail(log);
    ASSERT_TRUE(pump([&] { return !peer->Messages(roomTopic).empty(); }));
    EXPECT_EQ(peer->Messages(roomTopic)[0].payload, "meanwhile");
    EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)}) << "the room's owner heard nothing";
    EXPECT_FALSE(log.Contains("could not be taken up again"));
    client.DisconnectToMQTTServer();
}
