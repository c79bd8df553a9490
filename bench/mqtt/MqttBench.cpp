// Messages per second and round-trip latency of 1 KiB messages through the web-service module's MQTT
// channel over a real mosquitto broker on loopback, next to a plain libmosquitto client doing the same
// round trip against the same broker and echo peer. The ratios, from the medians of the repetitions, are
// printed after the table. The broker and the peers run on cores of their own (BenchCores.h).
//
// The channel leaves libmosquitto's socket options at their defaults (Nagle on), and so does the broker
// started for the run; the baseline runs once with the same defaults and once with TCP_NODELAY on its
// socket, which shows what the delayed-ACK stalls cost. The echo peer always has TCP_NODELAY, so that
// its own writes add no stall to either path.
//
// Two paths go through our code. "module": the module's channel, its pump called without pause while
// the client waits. "sdk": the product's path: the SDK's MQTT client (registration, the room's
// presence, room bytes of kind 1) over the module that the common service loaded, with the service
// manager's 150 ms heartbeat on this thread's GLib loop and the module's early pump when a result
// arrives; the client waits by running that loop, as the application's event loop would. Every
// client publishes with QoS 1 and the user properties "kind" and "from".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <unistd.h>

#include <pmx/RunLoop.h>
#include <webservice/IMQTTSink.h>
#include <webservice/ITXMQTTChannel.h>
#include <webservice/ITXWebServiceAPI.h>

#include "BenchCores.h"
#include "Common/IKRCServiceManager.h"
#include "Common/KRCServiceManager.h"
#include "MedianRatioReporter.h"
#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "Network/IKRCMqttSink.h"
#include "Network/KRCConnectionChannel.h"
#include "Network/KRCMqttClient.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kMessageBytes = 1024;
constexpr int kBatch = 64; // messages in flight per throughput step
constexpr auto kReplyTimeout = 10s;
const char *const kEchoTopic = "bench/echo";

std::string ReplyTopic(const std::string &clientId) { return "bench/reply/" + clientId; }

std::string NextClientId(const char *prefix) {
    static int count = 0;
    return std::string(prefix) + "-" + std::to_string(++count);
}

// The user properties the channel puts on every message.
mosquitto_property *KindAndFrom(const std::string &from, const char *kind = "1") {
    mosquitto_property *props = nullptr;
    mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, "kind", kind);
    mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, "from", from.c_str());
    return props;
}

// A plain libmosquitto client on its own loop thread, MQTT v5, subscribed to one topic.
class PlainClient {
public:
    using OnMessage = void (*)(PlainClient &self, const mosquitto_message *msg, const mosquitto_property *props);

    PlainClient(const std::string &id, int port, const std::string &topic, OnMessage onMessage, bool noDelay)
        : m_id(id), m_onMessage(onMessage) {
        m_mosq = mosquitto_new(id.c_str(), true, this);
        if (!m_mosq) return;
        mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        if (noDelay) mosquitto_int_option(m_mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_connect_v5_callback_set(m_mosq, [](mosquitto *, void *o, int rc, int, const mosquitto_property *) {
            static_cast<PlainClient *>(o)->m_connect = rc == 0 ? 1 : 2;
        });
        mosquitto_subscribe_v5_callback_set(
            m_mosq, [](mosquitto *, void *o, int, int count, const int *granted, const mosquitto_property *) {
                static_cast<PlainClient *>(o)->m_subscribe = (count > 0 && granted[0] < 128) ? 1 : 2;
            });
        mosquitto_message_v5_callback_set(
            m_mosq, [](mosquitto *, void *o, const mosquitto_message *msg, const mosquitto_property *props) {
                auto *self = static_cast<PlainClient *>(o);
                self->m_onMessage(*self, msg, props);
            });
        if (mosquitto_connect_bind_v5(m_mosq, "127.0.0.1", port, 30, nullptr, nullptr) != MOSQ_ERR_SUCCESS ||
            mosquitto_loop_start(m_mosq) != MOSQ_ERR_SUCCESS)
            return;
        m_looping = true;
        if (!kwebtest::WaitFor([this] { return m_connect != 0; }, 5s) || m_connect != 1) return;
        if (mosquitto_subscribe_v5(m_mosq, nullptr, topic.c_str(), 1, 0, nullptr) != MOSQ_ERR_SUCCESS) return;
        m_ok = kwebtest::WaitFor([this] { return m_subscribe != 0; }, 5s) && m_subscribe == 1;
    }
    ~PlainClient() {
        if (!m_mosq) return;
        mosquitto_disconnect_v5(m_mosq, 0, nullptr);
        if (m_looping) mosquitto_loop_stop(m_mosq, false);
        mosquitto_destroy(m_mosq);
    }
    PlainClient(const PlainClient &) = delete;
    PlainClient &operator=(const PlainClient &) = delete;

    bool ok() const { return m_ok; }
    const std::string &id() const { return m_id; }
    std::atomic<uint64_t> received{0}; // counted by the baseline's message handler

    bool SubscribeMore(const std::string &topic) {
        m_subscribe = 0;
        return mosquitto_subscribe_v5(m_mosq, nullptr, topic.c_str(), 1, 0, nullptr) == MOSQ_ERR_SUCCESS &&
               kwebtest::WaitFor([this] { return m_subscribe != 0; }, 5s) && m_subscribe == 1;
    }

    // QoS 1 with "kind" and "from", built per message as the channel does.
    void Publish(const std::string &topic, const void *data, int length, const char *kind = "1") {
        mosquitto_property *props = KindAndFrom(m_id, kind);
        PublishWith(topic, data, length, props);
        mosquitto_property_free_all(&props);
    }
    void PublishWith(const std::string &topic, const void *data, int length, const mosquitto_property *props) {
        mosquitto_publish_v5(m_mosq, nullptr, topic.c_str(), length, data, 1, false, props);
    }

private:
    mosquitto *m_mosq = nullptr;
    std::string m_id;
    OnMessage m_onMessage;
    bool m_looping = false;
    bool m_ok = false;
    std::atomic<int> m_connect{0}, m_subscribe{0};
};

// The echo peer: republishes every message on the echo topic to the reply topic of its sender ("from").
void Echo(PlainClient &self, const mosquitto_message *msg, const mosquitto_property *props) {
    char *name = nullptr;
    char *value = nullptr;
    std::string from;
    const mosquitto_property *p =
        mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
    while (p) {
        if (from.empty() && name && value && std::string(name) == "from") from = value;
        std::free(name);
        std::free(value);
        name = value = nullptr;
        p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
    }
    if (!from.empty()) self.Publish(ReplyTopic(from), msg->payload, msg->payloadlen);
}

// The broker's "server" peer and the room in one client (the room's client id is its own): it answers
// a controller's registration with the room's presence and sends the room bytes of that controller
// back to it.
constexpr const char *kServerTopic = "km/kr/controller/server";
const char *const kRoomId = "bench-room";
std::string ControllerTopic(const std::string &id) { return std::string("km/kr/controller/") + id; }

void ServeRoom(PlainClient &self, const mosquitto_message *msg, const mosquitto_property *props) {
    std::string from;
    char *name = nullptr;
    char *value = nullptr;
    const mosquitto_property *p =
        mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
    while (p) {
        if (from.empty() && name && value && std::string(name) == "from") from = value;
        std::free(name);
        std::free(value);
        name = value = nullptr;
        p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
    }
    if (from.empty()) return;
    if (std::string(msg->topic) == kServerTopic) {
        const std::string presence =
            std::string(R"({"clientId":")") + kRoomId + R"(","selfClientId":")" + from + R"(","state":1})";
        mosquitto_property *server = nullptr;
        mosquitto_property_add_string_pair(&server, MQTT_PROP_USER_PROPERTY, "kind", "0");
        mosquitto_property_add_string_pair(&server, MQTT_PROP_USER_PROPERTY, "from", "server");
        self.PublishWith(ControllerTopic(from), presence.data(), int(presence.size()), server);
        mosquitto_property_free_all(&server);
        return;
    }
    self.Publish(ControllerTopic(from), msg->payload, msg->payloadlen);
}

// One broker on a free 127.0.0.1 port, the echo peer and the room, for the whole run.
struct BrokerAndEcho {
    kwebtest::MosquittoBroker broker;
    std::unique_ptr<PlainClient> echo;
    std::unique_ptr<PlainClient> room;
    std::string error;
    BrokerAndEcho() {
        if (!broker.running()) {
            error = broker.error();
            return;
        }
        echo = std::make_unique<PlainClient>("bench-echo", broker.port(), kEchoTopic, &Echo, true);
        if (!echo->ok()) error = "echo peer did not connect";
        room = std::make_unique<PlainClient>(kRoomId, broker.port(), kServerTopic, &ServeRoom, true);
        if (!room->ok() || !room->SubscribeMore(ControllerTopic(kRoomId))) error = "room peer did not connect";
    }
};

// The broker's port, or 0 with the reason in error.
int BrokerPort(std::string &error) {
    if (kwebtest::MosquittoBroker::FindBinary().empty()) {
        error = "mosquitto broker binary not found";
        return 0;
    }
    // The broker process and the peers' loop threads inherit the peers' cores.
    static const std::unique_ptr<BrokerAndEcho> setup = [] {
        benchcores::PeerScope peerCores;
        return std::make_unique<BrokerAndEcho>();
    }();
    error = setup->error;
    return error.empty() ? setup->broker.port() : 0;
}

bool BeforeDeadline(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::steady_clock::now() < deadline;
}

// Our path: the kwebservice module loaded as the SDK loads it, its channel, its pump on this thread.
class ModuleClient final : public TX_webservice::IMQTTSink {
public:
    explicit ModuleClient(int port) : m_id(NextClientId("bench-module")) {
        if (!m_module.ok()) {
            m_error = "module not loaded: " + m_module.error();
            return;
        }
        m_api = m_module.api();
        m_api->SetMQTTSink(this, "PHONE_KRC", "bench");
        m_channel = m_api->GetMQTTChannel();
        if (!m_channel->Connect("mqtt://127.0.0.1:" + std::to_string(port), m_id, "bench-token", "")) {
            m_error = "channel refused to connect";
            return;
        }
        if (!m_module.PumpUntil([this] { return m_connect >= 0; }, 5s) || m_connect != 0) {
            m_error = "channel did not connect";
            return;
        }
        if (m_channel->Subscribe(ReplyTopic(m_id)) < 0 ||
            !m_module.PumpUntil([this] { return m_subscribe >= 0; }, 5s) || m_subscribe != 0) {
            m_error = "channel did not subscribe";
            return;
        }
    }
    ~ModuleClient() {
        if (!m_api) return;
        m_channel->Disconnect();
        m_api->SetMQTTSink(nullptr, "", "");
    }
    const std::string &error() const { return m_error; }

    void Send(const Pmx::CStringT<char> &payload) { m_channel->Publish(kEchoTopic, m_id, 1, payload); }
    bool WaitReceived(uint64_t n) {
        const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
        while (m_received < n && !m_lost && BeforeDeadline(deadline))
            m_api->HeartBeat();
        return m_received >= n;
    }
    static Pmx::CStringT<char> Payload(char fill) { return Pmx::CStringT<char>(std::string(kMessageBytes, fill)); }

    void OnConnect(unsigned int result) override { m_connect = int(result); }
    void OnDisconnect(unsigned int) override { m_lost = true; }
    void OnPublish(unsigned int, unsigned short) override {}
    void OnSubscribe(unsigned int result, unsigned short) override { m_subscribe = int(result); }
    void OnUnsubscribe(unsigned int, unsigned short) override {}
    void OnDataIndication(const Pmx::CStringT<char> &, unsigned int, const Pmx::CStringT<char> &payload,
                          const Pmx::CStringT<char> &) override {
        benchmark::DoNotOptimize(payload.str().data());
        if (payload.length() == kMessageBytes) ++m_received;
    }

private:
    kwebtest::LoadedModule m_module;
    std::string m_id;
    TX_webservice::ITXWebServiceAPI *m_api = nullptr;
    TX_webservice::ITXMQTTChannel *m_channel = nullptr;
    std::string m_error;
    int m_connect = -1;
    int m_subscribe = -1;
    bool m_lost = false;
    uint64_t m_received = 0;
};

// The product's path: the SDK's MQTT client over the module loaded by the common service, the service
// manager's heartbeat and the module's wake-ups on this thread's run loop.
class SdkClient : public KRC::IKRCMqttSink {
public:
    explicit SdkClient(int port) : m_id(NextClientId("bench-sdk")) {
        KRC::KRCServiceManager::SharedInstance(); // the common service loads the module; the heartbeat starts
        TX_webservice::ITXWebServiceAPI *api = KRC::KRCConnectionChannel::GetTXWebService();
        if (!api) {
            m_error = "common service or its web-service module missing";
            return;
        }
        m_client = KRC::KRCMqttClient::SharedInstance();
        m_client->Initialize(api, "PHONE_KRC");
        if (!m_client->ConnectToKR("mqtt://127.0.0.1:" + std::to_string(port), "bench-token", m_id, "", "bench",
                                   this)) {
            m_error = "SDK client refused to connect";
            return;
        }
        if (!RunUntil([this] { return m_connect != kNone; }, 10s) || m_connect != 0) m_error = "room did not come online";
    }
    ~SdkClient() {
        if (m_client) m_client->CloseConnection(m_id, true);
        RunUntil([] { return false; }, 50ms);
        KRC::IKRCServiceManager::DestroyInstance();
    }
    const std::string &error() const { return m_error; }

    void Send(const std::string &payload) {
        m_client->SendData(payload.data(), static_cast<unsigned>(payload.size()), m_id);
    }
    bool WaitReceived(uint64_t n) {
        return RunUntil([&] { return m_received >= n || m_lost; }, kReplyTimeout) && m_received >= n;
    }
    static std::string Payload(char fill) { return std::string(kMessageBytes, fill); }

    void OnMqttConnect(int result) override { m_connect = result; }
    void OnMqttReceivedData(const void *data, unsigned int length) override {
        benchmark::DoNotOptimize(data);
        if (length == kMessageBytes) ++m_received;
    }
    void OnMqttSendWithReason(int) override {}
    void OnMqttCloseWithReason(int) override { m_lost = true; }

private:
    static constexpr int kNone = 1 << 30;
    static bool RunUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
        return Pmx::RunLoop::Current().RunUntil(pred, Pmx::TimeDelta::FromMilliseconds(timeout.count()));
    }
    std::string m_id;
    KRC::KRCMqttClient *m_client = nullptr;
    std::string m_error;
    int m_connect = kNone;
    bool m_lost = false;
    uint64_t m_received = 0;
};

// The baseline: a plain libmosquitto client, same broker, same echo peer, same QoS and properties. With
// the library's defaults as the channel uses them, and with TCP_NODELAY on its socket.
template <bool NoDelay> class MosquittoClient {
public:
    explicit MosquittoClient(int port) : MosquittoClient(port, NextClientId("bench-plain")) {}
    const std::string &error() const { return m_error; }

    void Send(const std::string &payload) { m_client.Publish(kEchoTopic, payload.data(), int(payload.size())); }
    bool WaitReceived(uint64_t n) {
        const auto deadline = std::chrono::steady_clock::now() + kReplyTimeout;
        while (m_client.received.load(std::memory_order_acquire) < n && BeforeDeadline(deadline)) {
        }
        return m_client.received.load(std::memory_order_acquire) >= n;
    }
    static std::string Payload(char fill) { return std::string(kMessageBytes, fill); }

private:
    MosquittoClient(int port, const std::string &id) : m_client(id, port, ReplyTopic(id), &Count, NoDelay) {
        if (!m_client.ok()) m_error = "plain client did not connect";
    }
    static void Count(PlainClient &self, const mosquitto_message *msg, const mosquitto_property *) {
        benchmark::DoNotOptimize(msg->payload);
        if (size_t(msg->payloadlen) == kMessageBytes) self.received.fetch_add(1, std::memory_order_release);
    }
    PlainClient m_client;
    std::string m_error;
};

// The broker and a connected client, or null after the run was marked skipped with the reason.
template <typename Client> std::unique_ptr<Client> OpenClient(benchmark::State &state) {
    std::string error;
    const int port = BrokerPort(error);
    if (!port) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto client = std::make_unique<Client>(port);
    if (!client->error().empty()) {
        state.SkipWithError(client->error().c_str());
        return nullptr;
    }
    return client;
}

template <typename Client> void BM_RoundTrip(benchmark::State &state) {
    std::unique_ptr<Client> opened = OpenClient<Client>(state);
    if (!opened) return;
    Client &client = *opened;
    const auto payload = Client::Payload('p');
    uint64_t sent = 0;
    for (auto _ : state) {
        client.Send(payload);
        if (!client.WaitReceived(++sent)) {
            state.SkipWithError("reply timed out");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <typename Client> void BM_Throughput(benchmark::State &state) {
    std::unique_ptr<Client> opened = OpenClient<Client>(state);
    if (!opened) return;
    Client &client = *opened;
    const auto payload = Client::Payload('t');
    uint64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            client.Send(payload);
        sent += kBatch;
        if (!client.WaitReceived(sent)) {
            state.SkipWithError("reply timed out");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
    state.SetBytesProcessed(int64_t(state.iterations()) * kBatch * int64_t(kMessageBytes));
}

void BM_RoundTrip_sdk(benchmark::State &s) { BM_RoundTrip<SdkClient>(s); }
void BM_RoundTrip_module(benchmark::State &s) { BM_RoundTrip<ModuleClient>(s); }
void BM_RoundTrip_mosquitto(benchmark::State &s) { BM_RoundTrip<MosquittoClient<false>>(s); }
void BM_RoundTrip_mosquitto_nodelay(benchmark::State &s) { BM_RoundTrip<MosquittoClient<true>>(s); }
void BM_Throughput_module(benchmark::State &s) { BM_Throughput<ModuleClient>(s); }
void BM_Throughput_mosquitto(benchmark::State &s) { BM_Throughput<MosquittoClient<false>>(s); }
void BM_Throughput_mosquitto_nodelay(benchmark::State &s) { BM_Throughput<MosquittoClient<true>>(s); }
BENCHMARK(BM_RoundTrip_sdk)->UseRealTime();
BENCHMARK(BM_RoundTrip_module)->UseRealTime();
BENCHMARK(BM_RoundTrip_mosquitto)->UseRealTime();
BENCHMARK(BM_RoundTrip_mosquitto_nodelay)->UseRealTime();
BENCHMARK(BM_Throughput_module)->UseRealTime();
BENCHMARK(BM_Throughput_mosquitto)->UseRealTime();
BENCHMARK(BM_Throughput_mosquitto_nodelay)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    mosquitto_lib_init();
    benchmark::Initialize(&argc, argv);
    benchcores::PinCodeUnderTest();
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nour path / plain libmosquitto (round trips or messages per second; the round-trip time is the"
                " inverse, so a ratio r means r times the rate, 1/r times the time):\n");
    for (const char *bench : {"BM_RoundTrip", "BM_Throughput"})
        for (const char *ours : {"sdk", "module"})
            for (const char *plainKind : {"mosquitto", "mosquitto_nodelay"}) {
                const std::string our = std::string(bench) + "_" + ours + "/real_time";
                const std::string plain = std::string(bench) + "_" + plainKind + "/real_time";
                double m = 0, p = 0;
                if (reporter.Median(our, m) && reporter.Median(plain, p))
                    std::printf("  %-14s %-7s vs %-18s %.1f vs %.1f = %.2f\n", bench, ours, plainKind, m, p, m / p);
            }
    benchmark::Shutdown();
    return 0;
}
