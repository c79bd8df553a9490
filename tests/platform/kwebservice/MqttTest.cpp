// The module's MQTT channel against a real broker: sessions, user properties kind/from, events
// delivered only by the pump, loss of the broker, TLS with the configured CA. The cases that depend on
// what the broker does run on mosquitto and on ejabberd's MQTT service, which lets in only the clients
// it was told of.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pmx/Logging.h>

#include "CpuLoad.h"
#include "EjabberdBroker.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "TestPki.h"

using namespace TX_webservice;
using namespace std::chrono_literals;

namespace {

struct Sink : IMQTTSink {
    struct Data {
        std::string peer;
        unsigned kind;
        std::string payload, topic;
    };
    void OnConnect(unsigned r) override {
        connects.push_back(r);
        Mark();
        if (r != 0 && onFailure) onFailure();
    }
    void OnDisconnect(unsigned r) override {
        disconnects.push_back(r);
        Mark();
        if (onFailure) onFailure();
    }
    void OnPublish(unsigned r, unsigned short id) override {
        published.push_back({r, id});
        Mark();
    }
    void OnSubscribe(unsigned r, unsigned short id) override {
        subscribed.push_back({r, id});
        Mark();
    }
    void OnUnsubscribe(unsigned r, unsigned short id) override {
        unsubscribed.push_back({r, id});
        Mark();
    }
    void OnDataIndication(const Pmx::CStringT<char> &peer, unsigned kind, const Pmx::CStringT<char> &payload,
                          const Pmx::CStringT<char> &topic) override {
        data.push_back({peer.str(), kind, payload.str(), topic.str()});
        Mark();
    }
    void Mark() {
        thread = std::this_thread::get_id();
        ++calls;
    }
    std::vector<unsigned> connects, disconnects;
    std::vector<std::pair<unsigned, unsigned short>> published, subscribed, unsubscribed;
    std::vector<Data> data;
    std::thread::id thread;
    int calls = 0;
    std::function<void()> onFailure; // runs inside a failed connect or a disconnect
};

// A plain libmosquitto client standing for the server peer and for a room.
class RawClient {
public:
    struct Msg {
        std::string topic, payload;
        std::vector<std::pair<std::string, std::string>> props;
    };
    static constexpr const char *kId = "raw-peer";
    static constexpr const char *kPassword = "raw-peer-token";
    explicit RawClient(int port) {
        m = mosquitto_new(kId, true, this);
        mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(m, kId, kPassword);
        mosquitto_message_v5_callback_set(m, &OnMsg);
        mosquitto_subscribe_v5_callback_set(m,
                                            [](mosquitto *, void *o, int, int, const int *,
                                               const mosquitto_property *) { static_cast<RawClient *>(o)->subAcks++; });
        mosquitto_publish_v5_callback_set(m, [](mosquitto *, void *o, int, int, const mosquitto_property *) {
            static_cast<RawClient *>(o)->pubAcks++;
        });
        mosquitto_disconnect_v5_callback_set(
            m, [](mosquitto *, void *o, int, const mosquitto_property *) { static_cast<RawClient *>(o)->ends++; });
        ok = mosquitto_connect_bind_v5(m, "127.0.0.1", port, 30, nullptr, nullptr) == MOSQ_ERR_SUCCESS &&
             mosquitto_loop_start(m) == MOSQ_ERR_SUCCESS;
    }
    ~RawClient() {
        mosquitto_disconnect(m);
        mosquitto_loop_stop(m, true);
        mosquitto_destroy(m);
    }
    bool Subscribe(const std::string &topic) {
        const int before = subAcks;
        return mosquitto_subscribe_v5(m, nullptr, topic.c_str(), 1, 0, nullptr) == MOSQ_ERR_SUCCESS &&
               kwebtest::WaitFor([&] { return subAcks > before; }, 5s);
    }
    void Publish(const std::string &topic, const std::string &payload,
                 const std::vector<std::pair<std::string, std::string>> &props) {
        mosquitto_property *p = nullptr;
        for (const auto &[k, v] : props)
            mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, k.c_str(), v.c_str());
        mosquitto_publish_v5(m, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false, p);
        mosquitto_property_free_all(&p);
    }
    std::vector<Msg> Messages() {
        std::lock_guard<std::mutex> lock(mutex);
        return msgs;
    }
    bool ok = false;
    std::atomic<int> pubAcks{0}; // publications the broker acknowledged
    std::atomic<int> ends{0};    // connections the broker or the network ended

private:
    static void OnMsg(mosquitto *, void *o, const mosquitto_message *msg, const mosquitto_property *props) {
        auto *self = static_cast<RawClient *>(o);
        Msg m;
        m.topic = msg->topic;
        m.payload.assign(static_cast<const char *>(msg->payload), msg->payloadlen);
        char *k = nullptr, *v = nullptr;
        const mosquitto_property *p =
            mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &k, &v, false);
        while (p) {
            m.props.emplace_back(k, v);
            free(k);
            free(v);
            p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &k, &v, true);
        }
        std::lock_guard<std::mutex> lock(self->mutex);
        self->msgs.push_back(std::move(m));
    }
    mosquitto *m = nullptr;
    std::atomic<int> subAcks{0};
    std::mutex mutex;
    std::vector<Msg> msgs;
};

class KWebMqtt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.ok()) << m.error();
        m.api()->SetMQTTSink(&sink, "PHONE_KRC", "test");
        ch = m.api()->GetMQTTChannel();
    }
    void Connect(int port) {
        ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(port), "ctrl-A", "token-A", ""));
        ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); })) << "the session's connect result in 10 s";
        ASSERT_EQ(sink.connects[0], 0u);
    }
    // A broker on a free port; with a peer, the raw client on it; with connect, the session "ctrl-A" on it,
    // connected (subscribe: and subscribed to its own topic).
    struct Start {
        bool peer = false;
        bool connect = true;
        bool subscribe = false;
    };
    void StartBroker(Start start) {
        KWEB_REQUIRE_BROKER(kind);
        broker = kwebtest::TestBroker::Start(kind);
        ASSERT_TRUE(broker->running()) << broker->error();
        broker->Admit("ctrl-A", "token-A");
        broker->Admit(RawClient::kId, RawClient::kPassword);
        url = "mqtt://127.0.0.1:" + std::to_string(broker->port());
        if (start.peer) {
            peer = std::make_unique<RawClient>(broker->port());
            ASSERT_TRUE(peer->ok) << "the peer's connect to the broker";
        }
        if (start.connect) {
            ASSERT_NO_FATAL_FAILURE(Connect(broker->port()));
        }
        if (start.subscribe) {
            ASSERT_GT(ch->Subscribe(kOwnTopic), 0);
            ASSERT_TRUE(m.PumpUntil([&] { return !sink.subscribed.empty(); })) << "the subscription's ack in 10 s";
        }
    }
    static constexpr const char *kOwnTopic = "km/kr/controller/ctrl-A";

    kwebtest::BrokerKind kind = kwebtest::BrokerKind::Mosquitto;
    kwebtest::LoadedModule m;
    Sink sink;
    ITXMQTTChannel *ch = nullptr;
    std::unique_ptr<kwebtest::TestBroker> broker;
    std::unique_ptr<RawClient> peer;
    std::string url;
};

// The cases whose outcome the broker decides, on each broker.
class KWebMqttOnBroker : public KWebMqtt, public ::testing::WithParamInterface<kwebtest::BrokerKind> {
protected:
    void SetUp() override {
        kind = GetParam();
        KWebMqtt::SetUp();
    }
};

std::string BrokerName(const ::testing::TestParamInfo<kwebtest::BrokerKind> &info) {
    return info.param == kwebtest::BrokerKind::Ejabberd ? "Ejabberd" : "Mosquitto";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Brokers, KWebMqttOnBroker,
                         ::testing::Values(kwebtest::BrokerKind::Mosquitto, kwebtest::BrokerKind::Ejabberd),
                         BrokerName);

// ejabberd lets in only a client whose user name and password it was told of, as the service's broker checks its
// clients' session tokens: an unknown client and a wrong password are refused as not authorised (135), which the
// channel reports as a failed connect. The admission outlives a restart of the broker.
TEST_F(KWebMqtt, EjabberdLetsInOnlyTheAdmittedClientsAlsoAfterARestart) {
    kind = kwebtest::BrokerKind::Ejabberd;
    const auto began = std::chrono::steady_clock::now();
    KRC_START_FIXTURE(StartBroker({.connect = false}));
    std::printf("ejabberd up in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    const struct {
        const char *id, *password;
        unsigned result;
    } cases[] = {
        {"ctrl-B", "token-A", MQTT_RC_NOT_AUTHORIZED}, // not admitted
        {"ctrl-A", "token-B", MQTT_RC_NOT_AUTHORIZED}, // the wrong password
        {"ctrl-A", "token-A", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id + std::string(" / ") + c.password);
        sink.connects.clear();
        // A refused session ends on its own just after it reports the refusal; then the next may open.
        ASSERT_TRUE(m.PumpUntil([&] { return ch->Connect(url, c.id, c.password, ""); }));
        ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); })) << "the connect result in 10 s";
        EXPECT_EQ(sink.connects[0], c.result);
    }
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(broker->Restart()) << broker->error();
    std::printf("ejabberd restarted in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count());
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.disconnects.empty(); })) << "the restart ends the session";
    sink.connects.clear();
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "token-A", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); }));
    EXPECT_EQ(sink.connects[0], 0u);
}

TEST_P(KWebMqttOnBroker, KindAndPeerTravelAsUserPropertiesBothWays) {
    KRC_START_FIXTURE(StartBroker({.peer = true}));
    ASSERT_TRUE(peer->Subscribe("km/kr/controller/server"));

    const int sub = ch->Subscribe(kOwnTopic);
    ASSERT_GT(sub, 0);
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.subscribed.empty(); }));
    EXPECT_EQ(sink.subscribed[0], std::make_pair(0u, static_cast<unsigned short>(sub)));

    // Outgoing: the registration to the server peer.
    const std::string json = R"({"clientId":"ctrl-A","eventType":"register"})";
    const int pub = ch->Publish("km/kr/controller/server", "ctrl-A", 0, json);
    ASSERT_GT(pub, 0);
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.published.empty(); }));
    EXPECT_EQ(sink.published[0].second, static_cast<unsigned short>(pub));
    ASSERT_TRUE(kwebtest::WaitFor([&] { return !peer->Messages().empty(); }, 5s)) << "the registration at the peer";
    const auto out = peer->Messages()[0];
    EXPECT_EQ(out.payload, json);
    using Props = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(out.props, (Props{{"kind", "0"}, {"from", "ctrl-A"}}));

    // Incoming: a presence report from "server" (kind 0) and room bytes with a NUL (kind 1).
    const std::string bytes("\x00\x01room\xff", 7);
    peer->Publish(kOwnTopic, "{\"state\":1}", {{"kind", "0"}, {"from", "server"}});
    peer->Publish(kOwnTopic, bytes, {{"from", "room-7"}, {"kind", "1"}});
    // Not one of ours: no kind, or a kind that is not a number. Dropped, length logged.
    logging::ScopedLogCapture capture;
    peer->Publish(kOwnTopic, "secret-ish", {{"from", "x"}});
    peer->Publish(kOwnTopic, "secret-ish", {{"from", "x"}, {"kind", "-1"}});
    peer->Publish(kOwnTopic, "last", {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(m.PumpUntil([&] { return sink.data.size() == 3; }));
    EXPECT_EQ(sink.data[0].peer, "server");
    EXPECT_EQ(sink.data[0].kind, 0u);
    EXPECT_EQ(sink.data[0].payload, "{\"state\":1}");
    EXPECT_EQ(sink.data[0].topic, kOwnTopic);
    EXPECT_EQ(sink.data[1].peer, "room-7");
    EXPECT_EQ(sink.data[1].kind, 1u);
    EXPECT_EQ(sink.data[1].payload, bytes);
    EXPECT_EQ(sink.data[2].payload, "last");
    EXPECT_EQ(capture.Count("mqtt message without kind/from dropped, length 10"), 2u);
    EXPECT_FALSE(capture.Contains("secret-ish"));
    EXPECT_EQ(sink.thread, std::this_thread::get_id());

    const int unsub = ch->Unsubscribe(kOwnTopic);
    ASSERT_GT(unsub, 0);
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.unsubscribed.empty(); }));
    EXPECT_EQ(sink.unsubscribed[0], std::make_pair(0u, static_cast<unsigned short>(unsub)));
}

TEST_F(KWebMqtt, EventsWaitForThePumpAndBrokerLossReportsDisconnect) {
    KRC_START_FIXTURE(StartBroker({.connect = false}));
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "token-A", ""));
    EXPECT_FALSE(ch->Connect(url, "ctrl-B", "t", "")) << "one session at a time";
    // The connect result waits in the module, which asks the host for a pump; only the pump delivers it.
    ASSERT_TRUE(m.WaitForWake(0));
    EXPECT_EQ(sink.calls, 0);
    m.api()->HeartBeat();
    ASSERT_EQ(sink.connects, std::vector<unsigned>{0u});

    // A new session opened from inside the disconnect callback is accepted: the session that reported
    // its loss has ended by then.
    std::vector<bool> retried;
    sink.onFailure = [&] { retried.push_back(ch->Connect(url, "ctrl-A", "token-A", "")); };
    const int wakes = m.wakes();
    broker->Stop();
    ASSERT_TRUE(m.WaitForWake(wakes));
    EXPECT_TRUE(sink.disconnects.empty());
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.disconnects.empty(); }));
    EXPECT_NE(sink.disconnects[0], 0u);
    ASSERT_EQ(retried, std::vector<bool>{true});

    // The retry finds no broker: its failed connect ends that session too, and the next retry is
    // accepted again.
    ASSERT_TRUE(m.PumpUntil([&] { return sink.connects.size() == 2; }));
    EXPECT_NE(sink.connects[1], 0u);
    EXPECT_EQ(retried, (std::vector<bool>{true, true}));
    EXPECT_EQ(sink.disconnects.size(), 1u);
    sink.onFailure = nullptr;
    ch->Disconnect();
    EXPECT_EQ(ch->Publish("t", "ctrl-A", 1, "x"), -1);
}

// The acknowledgement of a publication carries the broker's reason as the broker gave it: handed on (0), taken
// but matched by no subscriber (16, nobody received it), refused by the broker's access list or over its size
// limit (128 and above). Only the first reaches anyone.
TEST_F(KWebMqtt, EachPublicationIsAcknowledgedWithTheBrokersOwnReason) {
    KWEB_REQUIRE_MOSQUITTO();
    kwebtest::MosquittoBroker::Limits limits;
    for (const char *topic : {kOwnTopic, "km/kr/controller/room-here", "km/kr/controller/room-gone"})
        limits.acl += std::string("pattern readwrite ") + topic + "\n"; // room-refused is not open
    limits.messageSizeLimit = 1024;
    broker = std::make_unique<kwebtest::MosquittoBroker>(nullptr, limits);
    ASSERT_TRUE(broker->running()) << broker->error();
    peer = std::make_unique<RawClient>(broker->port());
    ASSERT_TRUE(peer->ok);
    ASSERT_TRUE(peer->Subscribe("km/kr/controller/room-here"));
    ASSERT_NO_FATAL_FAILURE(Connect(broker->port()));
    const struct {
        const char *what, *room;
        size_t size;
        unsigned reason;
    } cases[] = {
        {"a subscriber", "room-here", 16, 0},
        {"no subscriber", "room-gone", 16, MQTT_RC_NO_MATCHING_SUBSCRIBERS},
        {"a topic the broker refuses", "room-refused", 16, MQTT_RC_NOT_AUTHORIZED},
        {"over the broker's size limit", "room-here", 2048, MQTT_RC_PACKET_TOO_LARGE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sink.published.clear();
        const int id = ch->Publish(std::string("km/kr/controller/") + c.room, "ctrl-A", 1, std::string(c.size, 'p'));
        ASSERT_GT(id, 0);
        ASSERT_TRUE(m.PumpUntil([&] { return !sink.published.empty(); })) << "the acknowledgement in 10 s";
        EXPECT_EQ(sink.published, (std::vector<std::pair<unsigned, unsigned short>>{
                                      {c.reason, static_cast<unsigned short>(id)}}));
    }
    ASSERT_TRUE(kwebtest::WaitFor([&] { return !peer->Messages().empty(); }, 5s));
    EXPECT_EQ(peer->Messages().size(), 1u) << "only the publication with a subscriber was handed on";
}

TEST_P(KWebMqttOnBroker, AFrozenBrokerIsNoticedWithinTwentySecondsAndANewSessionRecovers) {
    KRC_START_FIXTURE(StartBroker({}));
    broker->Pause(); // the link stays up; nothing answers
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.disconnects.empty(); }, 20s)) << "silence not noticed in 20 s";
    EXPECT_EQ(sink.disconnects[0], static_cast<unsigned>(MOSQ_ERR_KEEPALIVE));
    broker->Resume();
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "token-A", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return sink.connects.size() == 2; }));
    EXPECT_EQ(sink.connects[1], 0u);
}

namespace {
// A broker that takes the connection, accepts it with a CONNACK announcing its own keepalive of 60 s
// (the MQTT 5 "server keep alive", which the client must then use instead of its own) and then
// answers nothing, pings included.
class SilentBroker {
public:
    SilentBroker() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(krctest::FreeLoopbackPort());
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 4) != 0) return;
        socklen_t length = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &length);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~SilentBroker() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    int port() const { return m_port; }

private:
    void Serve() {
        int conn = -1;
        bool acked = false;
        while (!m_stop) {
            pollfd p{conn >= 0 ? conn : m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            if (conn < 0) {
                conn = ::accept(m_listen, nullptr, nullptr);
                continue;
            }
            char buf[4096];
            if (::read(conn, buf, sizeof buf) <= 0) break;
            if (!acked) { // CONNACK: no session, success, properties: server keep alive 60
                const unsigned char connack[] = {0x20, 0x06, 0x00, 0x00, 0x03, 0x13, 0x00, 0x3C};
                acked = ::write(conn, connack, sizeof connack) == sizeof connack;
            }
        }
        if (conn >= 0) ::close(conn);
    }
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

// A broker may lengthen the keepalive in its CONNACK; the link is dropped within 20 s of the broker's
// silence all the same.
TEST(KWebMqttSilentBroker, ALongerKeepaliveOfTheBrokerStillEndsASilentLinkWithinTwentySeconds) {
    kwebtest::LoadedModule m;
    ASSERT_TRUE(m.ok()) << m.error();
    Sink sink;
    m.api()->SetMQTTSink(&sink, "PHONE_KRC", "test");
    SilentBroker broker;
    ASSERT_GT(broker.port(), 0);
    ITXMQTTChannel *ch = m.api()->GetMQTTChannel();
    ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(broker.port()), "ctrl-A", "token-A", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); }));
    ASSERT_EQ(sink.connects[0], 0u);
    const auto connected = std::chrono::steady_clock::now();
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.disconnects.empty(); }, 20s)) << "silence not noticed in 20 s";
    EXPECT_EQ(sink.disconnects[0], static_cast<unsigned>(MOSQ_ERR_KEEPALIVE));
    EXPECT_GE(std::chrono::steady_clock::now() - connected, 16s)
        << "a broker is given two of the module's 8 s keepalives";
}

// Fifty freezes with every core kept busy: each frozen broker is reported as a lost connection within
// 20 s of its freeze. Twenty-five sessions, each on a broker of its own and in a module of its own,
// are frozen together, twice.
TEST(KWebMqttFrozenBroker, EveryFreezeIsNoticedWithinTwentySecondsWhileTheMachineIsLoaded) {
    KWEB_REQUIRE_MOSQUITTO();
    constexpr int kSessions = 25, kRounds = 2;
    struct Session {
        kwebtest::LoadedModule m;
        Sink sink;
        ITXMQTTChannel *ch = nullptr;
        std::unique_ptr<kwebtest::MosquittoBroker> broker;
    };
    std::vector<std::unique_ptr<Session>> sessions;
    for (int i = 0; i < kSessions; ++i) {
        sessions.push_back(std::make_unique<Session>());
        Session &s = *sessions.back();
        ASSERT_TRUE(s.m.ok()) << s.m.error();
        s.m.api()->SetMQTTSink(&s.sink, "PHONE_KRC", "test");
        s.ch = s.m.api()->GetMQTTChannel();
    }
    std::vector<kwebtest::LoadedModule *> modules;
    for (auto &s : sessions)
        modules.push_back(&s->m);
    // Pumps every module until pred holds for all of them or the time passes.
    const auto pumpAll = [&](const std::function<bool(Session &)> &pred, std::chrono::milliseconds timeout) {
        return kwebtest::PumpEachUntil(
            modules,
            [&] {
                bool all = true;
                for (auto &s : sessions)
                    all = pred(*s) && all;
                return all;
            },
            timeout);
    };
    const krctest::CpuLoad load;
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int round = 0; round < kRounds; ++round) {
        const size_t n = size_t(round + 1);
        for (int i = 0; i < kSessions; ++i) {
            Session &s = *sessions[size_t(i)];
            s.broker = std::make_unique<kwebtest::MosquittoBroker>();
            ASSERT_TRUE(s.broker->running()) << s.broker->error();
            ASSERT_TRUE(s.ch->Connect("mqtt://127.0.0.1:" + std::to_string(s.broker->port()),
                                      "ctrl-" + std::to_string(i), "token", ""));
        }
        ASSERT_TRUE(pumpAll([&](Session &s) { return s.sink.connects.size() == n; }, 20s));
        for (auto &s : sessions)
            ASSERT_EQ(s->sink.connects.back(), 0u);
        for (auto &s : sessions)
            s->broker->Pause(); // the links stay up; nothing answers
        const auto frozen = std::chrono::steady_clock::now();
        std::map<const Session *, std::chrono::steady_clock::duration> noticedAfter;
        pumpAll(
            [&](Session &s) {
                if (s.sink.disconnects.size() < n) return false;
                noticedAfter.emplace(&s, std::chrono::steady_clock::now() - frozen);
                return true;
            },
            20s);
        for (int i = 0; i < kSessions; ++i) {
            Session &s = *sessions[size_t(i)];
            EXPECT_EQ(s.sink.disconnects.size(), n)
                << "session " << i << ", round " << round << ": not noticed in 20 s";
            s.broker->Resume();
            s.broker.reset();
        }
        for (const auto &[session, after] : noticedAfter)
            slowest = std::max(slowest, after);
    }
    std::printf("%d freezes under the load of %zu threads, the last noticed after %.1f s\n", kSessions * kRounds,
                load.threads(), std::chrono::duration<double>(slowest).count());
}

TEST_P(KWebMqttOnBroker, InputIsBoundedLikeTheRoomLink) {
    KRC_START_FIXTURE(StartBroker({.peer = true, .subscribe = true}));

    // Over the room frame limit: dropped unread. The message after it arrives.
    constexpr size_t kMaxPayload = 524288; // the room frame limit
    logging::ScopedLogCapture capture;
    peer->Publish(kOwnTopic, std::string(kMaxPayload + 1, 'x'), {{"kind", "1"}, {"from", "room-7"}});
    peer->Publish(kOwnTopic, std::string(kMaxPayload, 'y'), {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(m.PumpUntil([&] { return sink.data.size() == 1; }));
    EXPECT_EQ(sink.data[0].payload.size(), kMaxPayload);
    EXPECT_EQ(sink.data[0].payload[0], 'y');
    EXPECT_EQ(capture.Count("mqtt message over 524288 bytes dropped, length 524289"), 1u);

    // A pump that falls behind holds the broker back: at most the bound waits in the module.
    const int wakes = m.ArmWake();
    const uint64_t pauses = m.Probe().mqttReadPauses;
    for (int i = 0; i < 600; ++i)
        peer->Publish(kOwnTopic, "m" + std::to_string(i), {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(m.WaitForWake(wakes));
    // The session reads until the inbox is full, then stops.
    ASSERT_TRUE(kwebtest::WaitFor([&] { return m.Probe().mqttReadPauses > pauses; }, 10s))
        << "the session did not stop reading within 10 s";
    sink.data.clear();
    m.api()->HeartBeat();
    EXPECT_LT(sink.data.size(), 600u) << "the session read on while nobody took its events";
    // Nothing is lost: the rest follows as the pump takes them, in order.
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.data.empty() && sink.data.back().payload == "m599"; }));
    EXPECT_EQ(sink.data.front().payload, "m0");

    // Over the packet size the CONNECT asks for: mosquitto keeps it from us and acknowledges it to its publisher;
    // ejabberd, which does not heed that size when it sends, refuses it at its listener (the fixture bounds the
    // listener's payloads, as a service's broker must) and ends its publisher's session. Either way it never reaches
    // the channel: the channel's own message sent once the broker has dealt with it comes back alone.
    constexpr size_t kOverPacketSize = 600000; // MqttChannel::kMaxPacketSize is 589824
    const int acks = peer->pubAcks, ends = peer->ends;
    peer->Publish(kOwnTopic, std::string(kOverPacketSize, 'z'), {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(kwebtest::WaitFor([&] { return peer->pubAcks > acks || peer->ends > ends; }, 10s));
    EXPECT_EQ(peer->ends > ends, kind == kwebtest::BrokerKind::Ejabberd);
    sink.data.clear();
    ASSERT_GT(ch->Publish(kOwnTopic, "ctrl-A", 1, "after"), 0);
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.data.empty(); }));
    EXPECT_EQ(sink.data.size(), 1u);
    EXPECT_EQ(sink.data.back().payload, "after");
    EXPECT_EQ(capture.Count("mqtt message over 524288 bytes dropped, length 600000"), 0u);
}

TEST_F(KWebMqtt, DisconnectDropsUndeliveredEventsAndReportsNothing) {
    KRC_START_FIXTURE(StartBroker({}));
    // One still pending from the connect would swallow the next wake-up.
    int wakes = m.ArmWake();
    ASSERT_GT(ch->Subscribe(kOwnTopic), 0);
    ASSERT_TRUE(m.WaitForWake(wakes)); // the acknowledgement waits in the module
    ch->Disconnect();
    m.api()->HeartBeat();
    EXPECT_TRUE(sink.subscribed.empty());
    EXPECT_TRUE(sink.disconnects.empty());
    EXPECT_EQ(ch->Subscribe("x"), -1);

    // A cleared sink receives nothing: the pump delivers the new session's connect, to nobody.
    wakes = m.wakes();
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "token-A", ""));
    m.api()->SetMQTTSink(nullptr, "", "");
    ASSERT_TRUE(m.WaitForWake(wakes));
    logging::ScopedLogCapture capture;
    m.api()->HeartBeat();
    EXPECT_EQ(capture.Count("kwebservice: mqtt connect result 0"), 1u);
    EXPECT_EQ(sink.connects.size(), 1u);
}

TEST_F(KWebMqtt, SinkThatDisconnectsGetsNothingMoreOfThatSession) {
    KRC_START_FIXTURE(StartBroker({.peer = true, .subscribe = true}));
    struct ClosingSink : Sink {
        void OnDataIndication(const Pmx::CStringT<char> &p, unsigned k, const Pmx::CStringT<char> &d,
                              const Pmx::CStringT<char> &t) override {
            Sink::OnDataIndication(p, k, d, t);
            channel->Disconnect();
        }
        ITXMQTTChannel *channel = nullptr;
    } closing;
    closing.channel = ch;
    m.api()->SetMQTTSink(&closing, "PHONE_KRC", "test");
    for (const char *text : {"one", "two", "three"})
        peer->Publish(kOwnTopic, text, {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(kwebtest::WaitFor([&] { return m.Probe().mqttEventsWaiting == 3; }, 10s))
        << "all three waiting in the module within 10 s";
    m.api()->HeartBeat();
    ASSERT_EQ(closing.data.size(), 1u);
    EXPECT_EQ(closing.data[0].payload, "one");
    m.api()->HeartBeat();
    EXPECT_EQ(closing.calls, 1);
}

// The room's messages come one a pump, in their order, and while more wait the pump asks the host for the next one at
// once (the host's loop turns between them): a change the room sends as many messages never holds the loop for all.
// Nothing is lost or doubled, and a pump with nothing left asks for none.
TEST_F(KWebMqtt, TheRoomsMessagesComeOneAPumpInOrderAndEachAsksForTheNextPump) {
    KRC_START_FIXTURE(StartBroker({.peer = true, .subscribe = true}));
    constexpr int kMessages = 20;
    for (int i = 0; i < kMessages; ++i)
        peer->Publish(kOwnTopic, "m" + std::to_string(i), {{"kind", "1"}, {"from", "room-7"}});
    ASSERT_TRUE(kwebtest::WaitFor([&] { return m.Probe().mqttEventsWaiting == size_t(kMessages); }, 10s))
        << "all waiting in the module within 10 s";
    sink.data.clear();
    for (int i = 0; i < kMessages; ++i) {
        SCOPED_TRACE(i);
        const int wakes = m.wakes();
        m.api()->HeartBeat();
        ASSERT_EQ(sink.data.size(), size_t(i + 1)) << "one message a pump";
        EXPECT_EQ(sink.data.back().payload, "m" + std::to_string(i));
        EXPECT_EQ(m.Probe().mqttEventsWaiting, size_t(kMessages - i - 1));
        EXPECT_EQ(m.wakes(), wakes + (i + 1 < kMessages ? 1 : 0)) << "the next pump asked for while more wait";
    }
    const int wakes = m.wakes();
    m.api()->HeartBeat();
    EXPECT_EQ(sink.data.size(), size_t(kMessages)) << "nothing doubled";
    EXPECT_EQ(m.wakes(), wakes);
}

TEST_F(KWebMqtt, UnusableUrlsAreRefusedAndUnreachableBrokerFailsTheConnect) {
    for (const char *url : {"", "tcp://127.0.0.1:1883", "mqtt://", "mqtt://127.0.0.1:0", "mqtt://127.0.0.1:99999",
                            "mqtt://127.0.0.1:18x3", "mqtt://user@127.0.0.1", "mqtt://127.0.0.1/topic"})
        EXPECT_FALSE(ch->Connect(url, "ctrl-A", "t", "")) << url;
    EXPECT_FALSE(ch->Connect("mqtt://127.0.0.1:1883", "", "t", ""));

    const int port = krctest::FreeLoopbackPort(); // nothing listens there
    ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(port), "ctrl-A", "t", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); }));
    EXPECT_NE(sink.connects[0], 0u);
    EXPECT_TRUE(sink.disconnects.empty());
}

TEST_F(KWebMqtt, MqttsVerifiesTheBrokerAgainstTheConfiguredCa) {
    KWEB_REQUIRE_MOSQUITTO();
    kwebtest::TestPki pki;
    ASSERT_TRUE(pki.ok());
    kwebtest::MosquittoBroker::Tls tls{pki.caFile(), pki.certFile(), pki.keyFile()};
    kwebtest::MosquittoBroker broker(&tls);
    ASSERT_TRUE(broker.running()) << broker.error();
    const std::string url = "mqtts://127.0.0.1:" + std::to_string(broker.port());

    // Without the CA (system store only) the handshake fails.
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "t", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); }));
    EXPECT_NE(sink.connects[0], 0u);

    m.api()->SetTrustedCAFile(pki.caFile());
    ASSERT_TRUE(ch->Connect(url, "ctrl-A", "t", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return sink.connects.size() == 2; }));
    EXPECT_EQ(sink.connects[1], 0u);

    // A certificate from a trusted CA for another name than the URL's address is refused as well.
    kwebtest::TestPki elsewhere("DNS:elsewhere.test");
    ASSERT_TRUE(elsewhere.ok());
    kwebtest::MosquittoBroker::Tls otherTls{elsewhere.caFile(), elsewhere.certFile(), elsewhere.keyFile()};
    kwebtest::MosquittoBroker other(&otherTls);
    ASSERT_TRUE(other.running()) << other.error();
    ch->Disconnect();
    m.api()->SetTrustedCAFile(elsewhere.caFile());
    ASSERT_TRUE(ch->Connect("mqtts://127.0.0.1:" + std::to_string(other.port()), "ctrl-A", "t", ""));
    ASSERT_TRUE(m.PumpUntil([&] { return sink.connects.size() == 3; }));
    EXPECT_EQ(sink.connects[2], static_cast<unsigned>(MOSQ_ERR_TLS));
}

// A broker certificate the module refuses is named in the log with why and for which host, as a web server's is.
TEST_F(KWebMqtt, ARefusedBrokerCertificateIsToldWithWhyAndForWhichHost) {
    KWEB_REQUIRE_MOSQUITTO();
    logging::ScopedLogCapture capture;
    kwebtest::TestPki trusted, unknown;
    kwebtest::TestPki elsewhere("DNS:elsewhere.test");
    kwebtest::TestPki expired("IP:127.0.0.1,DNS:localhost", kwebtest::TestPki::Validity::Expired);
    for (const kwebtest::TestPki *pki : {&trusted, &unknown, &elsewhere, &expired})
        ASSERT_TRUE(pki->ok());
    struct Case {
        const char *what;
        const kwebtest::TestPki &broker; // whose server certificate the broker shows
        std::string trustedCa;
        const char *host;
        const char *line;
    } cases[] = {
        {"a name the certificate does not carry", elsewhere, elsewhere.caFile(), "127.0.0.1",
         "certificate refused, host 127.0.0.1, name or address mismatch"},
        {"a CA the module does not trust", unknown, trusted.caFile(), "127.0.0.1",
         "certificate refused, host 127.0.0.1, unknown authority"},
        {"an expired certificate", expired, expired.caFile(), "localhost",
         "certificate refused, host localhost, expired"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        kwebtest::MosquittoBroker::Tls tls{c.broker.caFile(), c.broker.certFile(), c.broker.keyFile()};
        kwebtest::MosquittoBroker broker(&tls);
        ASSERT_TRUE(broker.running()) << broker.error();
        m.api()->SetTrustedCAFile(c.trustedCa);
        sink.connects.clear();
        ASSERT_TRUE(
            ch->Connect(std::string("mqtts://") + c.host + ":" + std::to_string(broker.port()), "ctrl-A", "t", ""));
        ASSERT_TRUE(m.PumpUntil([&] { return !sink.connects.empty(); }));
        EXPECT_EQ(sink.connects[0], static_cast<unsigned>(MOSQ_ERR_TLS));
        EXPECT_TRUE(capture.Contains(c.line)) << c.line;
        ch->Disconnect();
    }
    EXPECT_FALSE(capture.Contains("certificate refused, host 127.0.0.1, expired")) << "each refusal says its own";
}

namespace {

// A loopback port where a connect never completes: a listener with a backlog of 0 that never
// accepts, its queue filled by connections of the test's own, so that the kernel drops every
// further SYN (the client keeps retrying for about two minutes).
class StalledListener {
public:
    StalledListener() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1; // as every fixture listener binds (FreePort.h)
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(krctest::FreeLoopbackPort());
        socklen_t len = sizeof addr;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), len) != 0 ||
            ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        for (int i = 0; i < 8 && !m_stalled; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0) return;
            m_fillers.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr *>(&addr), len);
            pollfd p{fd, POLLOUT, 0};
            m_stalled = ::poll(&p, 1, 300) == 0; // not connected in 300 ms: the queue is full
        }
    }
    ~StalledListener() {
        for (int fd : m_fillers)
            ::close(fd);
        if (m_listener >= 0) ::close(m_listener);
    }
    bool ok() const { return m_stalled; }
    int port() const { return m_port; }
    // Connects to the port still waiting for the listener's answer (SYN sent), the test's own fillers
    // among them: one more than before once a client has started its connect.
    int Dialling() const {
        const std::string wanted = krctest::LoopbackTableAddress(m_port);
        int count = 0;
        for (const krctest::TcpSocketEntry &e : krctest::TcpSockets())
            count += e.remote == wanted && e.state == "02";
        return count;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    bool m_stalled = false;
    std::vector<int> m_fillers;
};

} // namespace

TEST_F(KWebMqtt, ClosingWhileTheConnectHangsDoesNotWaitForIt) {
    StalledListener stalled;
    ASSERT_TRUE(stalled.ok()) << "the listener's queue did not fill";
    using Clock = std::chrono::steady_clock;
    // A call that waited for the hung connect would take its time-out (many seconds); one that does not returns at
    // once, within a second however loaded the machine.
    constexpr auto kNoWait = 1s;
    const int dialling = stalled.Dialling();
    const auto started = Clock::now();
    ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(stalled.port()), "ctrl-A", "t", ""));
    EXPECT_LT(Clock::now() - started, kNoWait);
    ASSERT_TRUE(kwebtest::WaitFor([&] { return stalled.Dialling() > dialling; }, 5s))
        << "the session's connect under way (its SYN sent, unanswered) within 5 s";

    const auto closing = Clock::now();
    ch->Disconnect();
    EXPECT_LT(Clock::now() - closing, kNoWait);
    // A new session may start at once; the closed one reports nothing.
    ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(stalled.port()), "ctrl-B", "t", ""));
    m.api()->HeartBeat();
    EXPECT_EQ(sink.calls, 0);
    const auto releasing = Clock::now();
    ch->Disconnect();
    EXPECT_LT(Clock::now() - releasing, kNoWait);
}

namespace {

// A broker that accepts the CONNECT and then sends what the test gives it: a packet header claiming more
// than the client asked for, and as much of its body as the client takes, until the link is closed. With a
// PKI it speaks TLS with the PKI's server certificate.
class HostileBroker {
public:
    HostileBroker(std::string afterConnack, size_t bodyBytes, const kwebtest::TestPki *pki)
        : m_header(std::move(afterConnack)), m_bodyBytes(bodyBytes) {
        if (pki) {
            m_ctx = SSL_CTX_new(TLS_server_method());
            if (SSL_CTX_use_certificate_chain_file(m_ctx, pki->certFile().c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(m_ctx, pki->keyFile().c_str(), SSL_FILETYPE_PEM) != 1)
                return;
        }
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(krctest::FreeLoopbackPort());
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 4) != 0) return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~HostileBroker() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
        if (m_ctx) SSL_CTX_free(m_ctx);
    }
    int port() const { return m_port; }
    // Body bytes the client's side took before it closed the link; whether it closed it.
    size_t sent() const { return m_sent; }
    bool closedByClient() const { return m_closed; }
    // What the client sent first: its CONNECT (one read; a CONNECT is far smaller than the read).
    std::string connect() const {
        std::lock_guard<std::mutex> lock(m_connectLock);
        return m_connect;
    }

private:
    void Serve() {
        pollfd p{m_listen, POLLIN, 0};
        while (!m_stop && ::poll(&p, 1, 50) <= 0) {
        }
        if (m_stop) return;
        const int conn = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) return;
        // Blocking, with a time-out: the client either reads on or closes the link.
        const timeval wait{0, 200000};
        ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(conn, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        SSL *ssl = m_ctx ? SSL_new(m_ctx) : nullptr;
        if (ssl) SSL_set_fd(ssl, conn);
        auto read = [&](char *data, int size) {
            for (int tries = 0; !m_stop && tries < 50; ++tries) {
                const int n = ssl ? SSL_read(ssl, data, size) : int(::recv(conn, data, size_t(size), 0));
                if (n > 0 || (!ssl && n == 0) ||
                    (ssl && SSL_get_error(ssl, n) != SSL_ERROR_WANT_READ && errno != EAGAIN))
                    return n;
            }
            return -1;
        };
        // -1 when it would wait; 0 once the client closed the link.
        auto write = [&](const char *data, size_t size) -> long {
            const long n = ssl ? SSL_write(ssl, data, int(size)) : ::send(conn, data, size, MSG_NOSIGNAL);
            if (n > 0) return n;
            return errno == EAGAIN ? -1 : 0;
        };
        char buf[4096];
        // CONNACK (no session, success, no properties), then the header.
        const std::string start = std::string("\x20\x03\x00\x00\x00", 5) + m_header;
        bool ready = !ssl;
        for (int tries = 0; ssl && !ready && !m_stop && tries < 50; ++tries)
            ready = SSL_accept(ssl) == 1;
        const int first = ready ? read(buf, sizeof buf) : -1;
        if (first > 0) {
            std::lock_guard<std::mutex> lock(m_connectLock);
            m_connect.assign(buf, size_t(first));
        }
        if (first > 0 && write(start.data(), start.size()) > 0) {
            const std::string chunk(64 * 1024, 'x');
            while (!m_stop && m_sent < m_bodyBytes) {
                errno = 0;
                const long n = write(chunk.data(), std::min(chunk.size(), m_bodyBytes - m_sent));
                if (n == 0) {
                    m_closed = true;
                    break;
                }
                if (n > 0) m_sent += size_t(n);
            }
        }
        if (ssl) SSL_free(ssl);
        ::close(conn);
    }
    SSL_CTX *m_ctx = nullptr;
    std::string m_header;
    size_t m_bodyBytes;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_sent{0};
    std::atomic<bool> m_closed{false};
    mutable std::mutex m_connectLock;
    std::string m_connect;
    std::thread m_thread;
};

long ResidentKiB() {
    FILE *status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    if (status) std::fclose(status);
    return kib;
}

} // namespace

// A broker that sends more than the CONNECT asked for, a length that is not one, or a packet the library
// would abort on, over a plain or a TLS link: the link is closed at the header, before the body is held (or
// the packet whole), and the log says why in words. The broker
// streams a body of 256 MiB at most; the client's side takes no more than the kernel's buffers hold before the
// close.
TEST(KWebMqttHostileBroker, APacketOverWhatWasAskedIsRefusedAtItsHeader) {
    const struct {
        const char *name;
        std::string header;
        unsigned result;
        const char *line;
    } cases[] = {
        {"a PUBLISH claiming 268 MB", std::string("\x30\xFF\xFF\xFF\x7F", 5), MOSQ_ERR_OVERSIZE_PACKET,
         "mqtt packet of 268435460 bytes from the broker refused, over the 589824 bytes asked for; link closed"},
        {"one byte over the bound", std::string("\x30\xFD\xFF\x23", 4), MOSQ_ERR_OVERSIZE_PACKET,
         "mqtt packet of 589825 bytes from the broker refused"},
        {"a length of five bytes", std::string("\x30\xFF\xFF\xFF\xFF\x01", 6), MOSQ_ERR_MALFORMED_PACKET,
         "mqtt packet from the broker refused, a remaining length of more than four bytes; link closed"},
        // A property identifier libmosquitto does not know makes it abort the process: topic "t", then one.
        {"an unknown property", std::string("\x30\x06\x00\x01t\x02\x78\x00", 8), MOSQ_ERR_MALFORMED_PACKET,
         "mqtt packet from the broker refused, property identifier 120 of a packet of type 3, which the library "
         "cannot read; link closed"},
        // The same after a user property longer than the properties' length: the library's count of what is
        // left wraps and it reads on.
        {"an unknown property past the properties' length",
         std::string("\x30\x0D\x00\x01t\x01\x26\x00\x01\x61\x00\x01\x62\x78\x00", 15), MOSQ_ERR_MALFORMED_PACKET,
         "property identifier 120 of a packet of type 3"},
        {"a reserved packet type", std::string("\x00\x00", 2), MOSQ_ERR_PROTOCOL,
         "mqtt disconnected, result 2 (protocol error: a packet the broker may not send, or not in that form)"},
    };
    kwebtest::TestPki pki;
    ASSERT_TRUE(pki.ok());
    const size_t count = std::size(cases);
    for (size_t round = 0; round < 2 * count; ++round) { // each case on a plain link, then over TLS
        const bool tls = round >= count;
        const auto &c = cases[round % count];
        SCOPED_TRACE(std::string(c.name) + (tls ? " over TLS" : ""));
        kwebtest::LoadedModule m;
        ASSERT_TRUE(m.ok()) << m.error();
        Sink sink;
        m.api()->SetMQTTSink(&sink, "PHONE_KRC", "test");
        if (tls) m.api()->SetTrustedCAFile(pki.caFile());
        const long before = ResidentKiB();
        HostileBroker broker(c.header, size_t(256) << 20, tls ? &pki : nullptr);
        ASSERT_GT(broker.port(), 0);
        logging::ScopedLogCapture capture;
        ITXMQTTChannel *ch = m.api()->GetMQTTChannel();
        const std::string url = std::string(tls ? "mqtts" : "mqtt") + "://127.0.0.1:" + std::to_string(broker.port());
        ASSERT_TRUE(ch->Connect(url, "ctrl-A", "token-A", ""));
        ASSERT_TRUE(m.PumpUntil([&] { return !sink.disconnects.empty(); })) << "the link was not closed";
        EXPECT_EQ(sink.disconnects[0], c.result);
        EXPECT_TRUE(capture.Contains(c.line)) << c.line;
        EXPECT_LT(ResidentKiB() - before, 64 * 1024) << "the body was held";
        ASSERT_TRUE(kwebtest::WaitFor([&] { return broker.closedByClient(); }, 10s))
            << "the broker could still send after " << broker.sent() << " bytes";
        EXPECT_LT(broker.sent(), size_t(32) << 20) << "taken before the close";
    }
}

// The session the controller's client asks for in its CONNECT is the one the room maker's document states: MQTT 5,
// its keep-alive, a clean start, no will, no session expiry, and its largest packet.
TEST(KWebMqttHostileBroker, TheConnectAsksForTheSessionTheRoomDocumentGives) {
    std::map<std::string, uint32_t> stated;
    {
        std::ifstream doc(KRC_ROOM_PROTOCOL_DOC);
        ASSERT_TRUE(doc) << KRC_ROOM_PROTOCOL_DOC;
        bool in = false;
        for (std::string line; std::getline(doc, line);) {
            line.erase(0, line.find_first_not_of(' ')); // a block inside a list item is indented
            if (line.rfind("```", 0) == 0) {
                in = line == "```example mqtt session";
                continue;
            }
            const size_t colon = line.find(':');
            if (in && colon != std::string::npos)
                stated[line.substr(0, colon)] = uint32_t(std::stoul(line.substr(colon + 1)));
        }
    }
    ASSERT_EQ(stated.size(), 5u) << "the document's example mqtt session";
    kwebtest::LoadedModule m;
    ASSERT_TRUE(m.ok()) << m.error();
    Sink sink;
    m.api()->SetMQTTSink(&sink, "PHONE_KRC", "test");
    HostileBroker broker("", 0, nullptr);
    ASSERT_GT(broker.port(), 0);
    ITXMQTTChannel *ch = m.api()->GetMQTTChannel();
    ASSERT_TRUE(ch->Connect("mqtt://127.0.0.1:" + std::to_string(broker.port()), "ctrl-A", "token-A", ""));
    ASSERT_TRUE(kwebtest::WaitFor([&] { return !broker.connect().empty(); }, 10s));
    const std::string c = broker.connect();
    size_t at = 1;
    const auto varint = [&] {
        uint32_t value = 0;
        for (int shift = 0; at < c.size() && shift < 28; shift += 7) {
            const auto byte = uint8_t(c[at++]);
            value |= uint32_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) break;
        }
        return value;
    };
    const auto u16 = [&] { return at + 2 <= c.size() ? uint32_t(uint8_t(c[at]) << 8 | uint8_t(c[at + 1])) : 0; };
    ASSERT_EQ(uint8_t(c[0]), 0x10) << "a CONNECT";
    varint();
    ASSERT_EQ(c.substr(at, 7), std::string("\x00\x04MQTT\x05", 7)) << "MQTT 5";
    at += 7;
    const auto flags = uint8_t(c[at++]);
    EXPECT_EQ((flags & 0x02) ? 1u : 0u, stated["clean start"]);
    EXPECT_EQ((flags & 0x04) ? 1u : 0u, stated["will"]);
    EXPECT_EQ(u16(), stated["keep-alive"]);
    at += 2;
    const size_t end = varint() + at;
    std::map<uint8_t, uint32_t> properties; // the numeric ones, by identifier
    const auto number = [&](size_t bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes && at < c.size(); ++i)
            value = value << 8 | uint8_t(c[at++]);
        return value;
    };
    while (at < end && at < c.size()) {
        const auto id = uint8_t(c[at++]);
        switch (id) {
        case 0x17: case 0x19: properties[id] = number(1); break;            // request problem / response information
        case 0x21: case 0x22: properties[id] = number(2); break;            // receive / topic alias maximum
        case 0x11: case 0x27: properties[id] = number(4); break;            // session expiry, maximum packet size
        case 0x15: case 0x16: at += 2 + u16(); break;                       // authentication method and data
        case 0x26: at += 2 + u16(); at += 2 + u16(); break;                 // a user property
        default: FAIL() << "a property of a CONNECT the test does not know: " << int(id);
        }
    }
    EXPECT_EQ(properties.count(0x11) ? properties[0x11] : 0u, stated["session expiry"]);
    EXPECT_EQ(properties[0x27], stated["maximum packet size"]);
    ch->Disconnect();
}
