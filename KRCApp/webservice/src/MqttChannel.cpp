#include "MqttChannel.h"

#include "MqttGate.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <malloc.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace TX_webservice {

struct MqttChannel::Session {
    std::shared_ptr<Inbox> inbox;
    uint64_t id = 0;
    mosquitto *mosq = nullptr;
    std::string host;
    int port = 0;
    bool tls = false;
    std::atomic<bool> stop{false};
    // Session-thread state.
    bool connectReported = false;
    bool accepted = false;
    int disconnectRc = 0;
    std::string caFile; // of an mqtts:// link; empty: the system's store
    // The publications the broker has not acknowledged yet, by packet id, with when each was handed to the
    // library; and the acknowledgements that came before their Publish call had noted its packet id.
    std::mutex publishedMutex;
    std::map<int, std::chrono::steady_clock::time_point> unacknowledged;
    std::set<int> acknowledgedEarly;
    std::chrono::steady_clock::time_point lastAcknowledged;
    // Between the broker and the library once the TCP connect is made.
    std::unique_ptr<MqttGate> gate;

    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    // By whoever lets go of it last: the session thread once it ended, or the channel.
    ~Session() {
        gate.reset(); // before the library closes its end
        if (mosq) mosquitto_destroy(mosq);
    }
};

namespace {

MqttChannel::Session *SessionOf(void *obj) { return static_cast<MqttChannel::Session *>(obj); }

void OnConnectCb(mosquitto *, void *obj, int rc, int, const mosquitto_property *) {
    auto *s = SessionOf(obj);
    s->connectReported = true;
    s->accepted = rc == 0;
    MqttEvent e;
    e.kind = MqttEvent::Connect;
    e.result = static_cast<unsigned>(rc);
    MqttChannel::Post(*s->inbox, *s, std::move(e));
}

void OnDisconnectCb(mosquitto *, void *obj, int rc, const mosquitto_property *) {
    auto *s = SessionOf(obj);
    if (rc != 0 && s->disconnectRc == 0) s->disconnectRc = rc;
}

void OnPublishCb(mosquitto *, void *obj, int mid, int rc, const mosquitto_property *) {
    auto *s = SessionOf(obj);
    {
        std::lock_guard<std::mutex> lock(s->publishedMutex);
        if (!s->unacknowledged.erase(mid)) s->acknowledgedEarly.insert(mid);
        s->lastAcknowledged = std::chrono::steady_clock::now();
    }
    MqttEvent e;
    e.kind = MqttEvent::Publish;
    e.packetId = static_cast<unsigned short>(mid);
    // The broker's reason as it gave it: 0 handed on, 16 taken but matched by no subscriber (nobody
    // got it), 128 and above refused. Only the owner can tell whether nobody is worth waiting for.
    e.result = rc > 0 ? static_cast<unsigned>(rc) : 0u;
    MqttChannel::Post(*s->inbox, *s, std::move(e));
}

void OnSubscribeCb(mosquitto *, void *obj, int mid, int count, const int *granted, const mosquitto_property *) {
    auto *s = SessionOf(obj);
    MqttEvent e;
    e.kind = MqttEvent::Subscribe;
    e.packetId = static_cast<unsigned short>(mid);
    e.result = (count > 0 && granted && granted[0] >= 128) ? static_cast<unsigned>(granted[0]) : 0u;
    MqttChannel::Post(*s->inbox, *s, std::move(e));
}

void OnUnsubscribeCb(mosquitto *, void *obj, int mid, const mosquitto_property *) {
    auto *s = SessionOf(obj);
    MqttEvent e;
    e.kind = MqttEvent::Unsubscribe;
    e.packetId = static_cast<unsigned short>(mid);
    MqttChannel::Post(*s->inbox, *s, std::move(e));
}

bool ParseKind(const char *text, unsigned &kind) {
    if (!text || !*text) return false;
    char *end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (*end || v > 0xFFFFFFFFul || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    kind = static_cast<unsigned>(v);
    return true;
}

void OnMessageCb(mosquitto *, void *obj, const mosquitto_message *msg, const mosquitto_property *props) {
    auto *s = SessionOf(obj);
    MqttChannel::Post(*s->inbox, *s, MqttChannel::MessageEvent(*msg, props));
}

// Milliseconds since the broker's side of the link last brought any bytes (the kernel's count);
// -1 when it cannot be told.
int64_t BrokerQuietMs(int fd) {
    if (fd < 0) return -1;
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return -1;
    return static_cast<int64_t>(info.tcpi_last_data_recv);
}

// How long publications have waited for an acknowledgement with none coming: since the oldest that waits was handed
// to the library, or since the last acknowledgement when one came after that (a burst larger than the broker's
// receive maximum waits its turn in the library while the broker acknowledges what it has); -1 when none waits.
int64_t UnacknowledgedForMs(MqttChannel::Session &s, std::chrono::steady_clock::time_point now) {
    std::lock_guard<std::mutex> lock(s.publishedMutex);
    if (s.unacknowledged.empty()) return -1;
    auto since = s.unacknowledged.begin()->second;
    for (const auto &entry : s.unacknowledged)
        since = std::min(since, entry.second);
    since = std::max(since, s.lastAcknowledged);
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
}

// Whether the broker has acknowledged nothing for kAckLimitMs while a publication waited and it went on speaking
// (answering the gate's pings, or anything else) a second or more after that wait began. A broker that fell silent
// is the silence bound's.
bool AcknowledgementsLost(int64_t unacknowledgedMs, int brokerSocket) {
    if (unacknowledgedMs < MqttChannel::kAckLimitMs) return false;
    const int64_t quiet = BrokerQuietMs(brokerSocket);
    return quiet >= 0 && quiet + 1000 <= unacknowledgedMs;
}

} // namespace

MqttChannel::MqttChannel(std::shared_ptr<PumpWaker> waker) : m_inbox(std::make_shared<Inbox>()) {
    // Once per process and never undone: a session thread that is still ending may use the library
    // after the channel (or the whole module object) is gone.
    static const int libraryReady = mosquitto_lib_init();
    (void)libraryReady;
    m_inbox->waker = std::move(waker);
}

MqttChannel::~MqttChannel() { Close(); }

bool MqttChannel::ParseUrl(const std::string &url, std::string &host, int &port, bool &tls) {
    std::string rest;
    if (url.rfind("mqtt://", 0) == 0) {
        tls = false;
        rest = url.substr(7);
    } else if (url.rfind("mqtts://", 0) == 0) {
        tls = true;
        rest = url.substr(8);
    } else {
        return false;
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.find('/') != std::string::npos || rest.find('@') != std::string::npos) return false;
    std::string portText;
    if (rest[0] == '[') { // [v6 address]:port
        const size_t close = rest.find(']');
        if (close == std::string::npos) return false;
        host = rest.substr(1, close - 1);
        const std::string tail = rest.substr(close + 1);
        if (!tail.empty()) {
            if (tail[0] != ':') return false;
            portText = tail.substr(1);
        }
    } else {
        const size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        if (colon != std::string::npos) portText = rest.substr(colon + 1);
    }
    if (host.empty()) return false;
    port = tls ? 8883 : 1883;
    if (!portText.empty()) {
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
        port = std::atoi(portText.c_str());
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

MqttEvent MqttChannel::MessageEvent(const mosquitto_message &msg, const mqtt5__property *props) {
    MqttEvent e;
    e.kind = MqttEvent::Data;
    e.length = msg.payloadlen > 0 ? static_cast<size_t>(msg.payloadlen) : 0;
    if (e.length > kMaxPayload) { // over the room frame limit: never handed on
        e.kind = MqttEvent::Dropped;
        return e;
    }
    e.topic = msg.topic ? msg.topic : "";
    if (msg.payload && msg.payloadlen > 0) e.payload.assign(static_cast<const char *>(msg.payload), msg.payloadlen);
    bool haveKind = false, haveFrom = false;
    char *name = nullptr;
    char *value = nullptr;
    const mosquitto_property *p =
        mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
    while (p) {
        if (name && value) {
            if (!haveKind && std::string(name) == "kind")
                haveKind = ParseKind(value, e.messageKind);
            else if (!haveFrom && std::string(name) == "from") {
                e.peerId = value;
                haveFrom = true;
            }
        }
        std::free(name);
        std::free(value);
        name = value = nullptr;
        p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
    }
    if (!haveKind || !haveFrom) {
        e.kind = MqttEvent::Dropped; // not one of ours: the pump logs its length and drops it
        e.peerId.clear();
        e.payload.clear();
    }
    return e;
}

bool MqttChannel::Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                          const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &reserved) {
    (void)reserved;
    // A session that ended on its own may be replaced; an open one may not.
    if (m_open) {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        if (!m_inbox->ended) return false;
    }
    Close();
    std::string host;
    int port = 0;
    bool tls = false;
    if (clientId.empty() || !ParseUrl(url.str(), host, port, tls)) return false;

    auto s = std::make_shared<Session>();
    s->inbox = m_inbox;
    s->host = host;
    s->port = port;
    s->tls = tls;
    s->mosq = mosquitto_new(clientId.c_str(), true, s.get());
    if (!s->mosq) return false;
    mosquitto_int_option(s->mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // Room commands are small and interactive: do not hold them back for coalescing.
    mosquitto_int_option(s->mosq, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_threaded_set(s->mosq, true);
    mosquitto_username_pw_set(s->mosq, clientId.c_str(), password.empty() ? nullptr : password.c_str());
    // An mqtts:// link's TLS is the session's gate's: the library speaks plain MQTT to it.
    if (tls) s->caFile = m_caFile;
    mosquitto_connect_v5_callback_set(s->mosq, &OnConnectCb);
    mosquitto_disconnect_v5_callback_set(s->mosq, &OnDisconnectCb);
    mosquitto_publish_v5_callback_set(s->mosq, &OnPublishCb);
    mosquitto_subscribe_v5_callback_set(s->mosq, &OnSubscribeCb);
    mosquitto_unsubscribe_v5_callback_set(s->mosq, &OnUnsubscribeCb);
    mosquitto_message_v5_callback_set(s->mosq, &OnMessageCb);
    {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        s->id = ++m_inbox->session;
        m_inbox->events.clear();
        m_inbox->bytes = 0;
        m_inbox->ended = false;
    }
    try {
        std::thread(&MqttChannel::Run, s).detach();
    } catch (const std::exception &) {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        ++m_inbox->session;
        return false;
    }
    m_open = std::move(s);
    return true;
}

void MqttChannel::Run(std::shared_ptr<Session> s) {
    // The CONNECT carries the largest packet this side takes; the broker drops bigger ones. The
    // library sends CONNECT properties only from its connect that waits for the TCP connect: this
    // thread waits, nobody else (a closed session's thread ends when the connect returns). After
    // it, the loop looks at the stop request at least every 100 ms.
    mosquitto_property *props = nullptr;
    int rc = mosquitto_property_add_int32(&props, MQTT_PROP_MAXIMUM_PACKET_SIZE, kMaxPacketSize);
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_connect_bind_v5(s->mosq, s->host.c_str(), s->port, kKeepAliveSeconds, nullptr, props);
    mosquitto_property_free_all(&props);
    if (rc == MOSQ_ERR_SUCCESS) {
        std::optional<MqttGate::Tls> tls;
        if (s->tls) tls = MqttGate::Tls{s->host, s->caFile};
        s->gate = MqttGate::Start(mosquitto_socket(s->mosq), kMaxPacketSize, tls);
        if (!s->gate) rc = s->tls ? MOSQ_ERR_TLS : MOSQ_ERR_ERRNO;
    }
    const int brokerSocket = s->gate ? s->gate->brokerSocket() : -1;
    // The library's keepalive pings a broker that has said nothing for a keepalive and drops it when
    // the answer does not come within the next: a live broker speaks at least that often. The
    // session also watches the silence itself, so a broker that stops answering is dropped within
    // kSilenceLimitMs whatever state the library's keepalive is in.
    using Clock = std::chrono::steady_clock;
    auto nextSilenceCheck = Clock::now();
    auto heldBackUntil = Clock::time_point();
    auto nextProbe = Clock::time_point();
    while (rc == MOSQ_ERR_SUCCESS && !s->stop) {
        if (WaitWhileFull(*s->inbox)) {
            // Nothing is read while the pump is behind; keepalive and queued sends go on.
            rc = mosquitto_loop_misc(s->mosq);
            if (rc == MOSQ_ERR_SUCCESS && mosquitto_want_write(s->mosq)) rc = mosquitto_loop_write(s->mosq, 1);
            // The broker is held back by this side meanwhile, not silent.
            heldBackUntil = Clock::now() + std::chrono::milliseconds(kSilenceLimitMs);
            continue;
        }
        rc = mosquitto_loop(s->mosq, 100, 1);
        const auto now = Clock::now();
        if (rc != MOSQ_ERR_SUCCESS || now < nextSilenceCheck) continue;
        nextSilenceCheck = now + std::chrono::milliseconds(500);
        const int64_t unacknowledgedMs = UnacknowledgedForMs(*s, now);
        // Does the broker still answer? The library would not ask before its keepalive.
        if (s->gate && unacknowledgedMs >= kProbeAfterMs && now >= nextProbe) {
            s->gate->Probe();
            nextProbe = now + std::chrono::milliseconds(kProbeAfterMs);
        }
        if (now >= heldBackUntil && BrokerQuietMs(brokerSocket) >= kSilenceLimitMs) {
            s->disconnectRc = MOSQ_ERR_KEEPALIVE;
            rc = MOSQ_ERR_KEEPALIVE;
        } else if (AcknowledgementsLost(unacknowledgedMs, brokerSocket)) {
            // In this session the library never sends a publication again: those lost on the way hold its
            // window of publications in flight (the broker's receive maximum) until the session ends.
            s->disconnectRc = MOSQ_ERR_TIMEOUT;
            rc = MOSQ_ERR_TIMEOUT;
        }
    }
    uint64_t refusedLength = 0;
    std::string refusal, certificateRefusal;
    if (s->gate) {
        s->gate->Stop();
        // What the gate ended the link for, unless the library had ended it before for a packet of its own
        // (the gate's end reaches the library as a lost link or an error on its socket).
        const int libraryRc = s->disconnectRc ? s->disconnectRc : rc;
        if (!s->stop &&
            (libraryRc == MOSQ_ERR_SUCCESS || libraryRc == MOSQ_ERR_CONN_LOST || libraryRc == MOSQ_ERR_ERRNO)) {
            if (s->gate->tlsFailed()) {
                s->disconnectRc = MOSQ_ERR_TLS;
                certificateRefusal = s->gate->certificateRefusal();
            }
            if (s->gate->refusedMalformed()) s->disconnectRc = MOSQ_ERR_MALFORMED_PACKET;
            refusal = s->gate->refusal();
            refusedLength = s->gate->refusedLength();
            if (refusedLength) s->disconnectRc = MOSQ_ERR_OVERSIZE_PACKET;
        }
        s->gate.reset();
    }
    if (!s->stop) {                 // a session closed by the channel reports nothing more
        std::optional<MqttEvent> e; // none after a refusal: that was the session's last word
        if (!s->connectReported || s->accepted) {
            e.emplace();
            e->kind = s->connectReported ? MqttEvent::Disconnect : MqttEvent::Connect;
            e->result = static_cast<unsigned>(s->disconnectRc ? s->disconnectRc : (rc ? rc : MOSQ_ERR_CONN_LOST));
            e->length = refusedLength;
            e->refusal = std::move(refusal);
            if (!certificateRefusal.empty()) {
                e->certificateRefusal = std::move(certificateRefusal);
                e->brokerHost = s->host;
            }
        }
        Queue(*s->inbox, *s, std::move(e), true);
    }
    // What the session's packets took is given back to the system, not kept by the allocator for a next one.
    s.reset();
    malloc_trim(0);
}

bool MqttChannel::WaitWhileFull(Inbox &inbox) {
    std::unique_lock<std::mutex> lock(inbox.mutex);
    auto full = [&] { return inbox.events.size() >= kMaxWaitingEvents || inbox.bytes >= kMaxWaitingBytes; };
    if (!full()) return false;
    ++inbox.readPauses;
    inbox.drained.wait_for(lock, std::chrono::milliseconds(100), [&] { return !full(); });
    return true;
}

void MqttChannel::Post(Inbox &inbox, const Session &s, MqttEvent e) { Queue(inbox, s, std::move(e), false); }

void MqttChannel::Queue(Inbox &inbox, const Session &s, std::optional<MqttEvent> e, bool last) {
    std::lock_guard<std::mutex> lock(inbox.mutex);
    if (s.id != inbox.session) return;
    // The last event and the end of the session in one step: whoever takes that event may at
    // once open the next session.
    if (last) inbox.ended = true;
    if (e) {
        e->session = s.id;
        inbox.bytes += e->payload.size();
        inbox.events.push_back(std::move(*e));
    }
    // Under the lock: once the channel closed the session, no wake of it reaches the host.
    if (inbox.waker) inbox.waker->Wake();
}

std::vector<MqttEvent> MqttChannel::TakeEvents() {
    std::vector<MqttEvent> out;
    {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        out.swap(m_inbox->events);
        m_inbox->bytes = 0;
    }
    m_inbox->drained.notify_all();
    return out;
}

size_t MqttChannel::EventsWaiting() const {
    std::lock_guard<std::mutex> lock(m_inbox->mutex);
    return m_inbox->events.size();
}

uint64_t MqttChannel::ReadPauses() const {
    std::lock_guard<std::mutex> lock(m_inbox->mutex);
    return m_inbox->readPauses;
}

std::string MqttChannel::ResultText(unsigned result) {
    // The library's own texts leave several of its codes "Unknown error." and say of an oversized packet
    // from the broker that the server does not support it: these are ours.
    static const struct {
        int code;
        const char *text;
    } kTexts[] = {
        {MOSQ_ERR_PROTOCOL, "protocol error: a packet the broker may not send, or not in that form"},
        {MOSQ_ERR_CONN_LOST, "connection lost"},
        {MOSQ_ERR_ERRNO, "system error on the socket"},
        {MOSQ_ERR_KEEPALIVE, "the broker went silent"},
        {MOSQ_ERR_MALFORMED_PACKET, "malformed packet: a length or field that does not fit the packet"},
        {MOSQ_ERR_OVERSIZE_PACKET, "packet over the size this side asked for"},
        {MOSQ_ERR_TIMEOUT, "the broker acknowledged no publication in time, though it answered"},
        {MOSQ_ERR_TOPIC_ALIAS_INVALID, "invalid topic alias"},
    };
    if (result >= 128) {
        const char *reason = mosquitto_reason_string(int(result));
        return reason ? reason : "unknown reason";
    }
    for (const auto &t : kTexts)
        if (t.code == int(result)) return t.text;
    const char *text = mosquitto_strerror(int(result));
    return text ? text : "unknown";
}

bool MqttChannel::IsCurrent(const MqttEvent &e) {
    std::lock_guard<std::mutex> lock(m_inbox->mutex);
    return e.session == m_inbox->session;
}

void MqttChannel::Close() {
    if (!m_open) return;
    {
        std::lock_guard<std::mutex> lock(m_inbox->mutex);
        ++m_inbox->session; // nothing of the closed session is delivered any more
        m_inbox->events.clear();
        m_inbox->bytes = 0;
        m_inbox->ended = false;
    }
    // The thread sees the stop within one turn of its loop and ends on its own; nobody waits.
    m_open->stop = true;
    mosquitto_disconnect_v5(m_open->mosq, 0, nullptr);
    m_open.reset();
}

void MqttChannel::Disconnect() { Close(); }

int MqttChannel::Subscribe(const Pmx::CStringT<char> &topic) {
    if (!m_open || topic.empty()) return -1;
    int mid = 0;
    if (mosquitto_subscribe_v5(m_open->mosq, &mid, topic.c_str(), 1, 0, nullptr) != MOSQ_ERR_SUCCESS) return -1;
    return mid;
}

int MqttChannel::Unsubscribe(const Pmx::CStringT<char> &topic) {
    if (!m_open || topic.empty()) return -1;
    int mid = 0;
    if (mosquitto_unsubscribe_v5(m_open->mosq, &mid, topic.c_str(), nullptr) != MOSQ_ERR_SUCCESS) return -1;
    return mid;
}

int MqttChannel::Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                         const Pmx::CStringT<char> &payload) {
    if (!m_open || topic.empty()) return -1;
    mosquitto_property *props = nullptr;
    const std::string kindText = std::to_string(kind);
    int mid = -1;
    if (mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, "kind", kindText.c_str()) ==
            MOSQ_ERR_SUCCESS &&
        mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, "from", clientId.c_str()) ==
            MOSQ_ERR_SUCCESS) {
        int m = 0;
        const auto handed = std::chrono::steady_clock::now();
        if (mosquitto_publish_v5(m_open->mosq, &m, topic.c_str(), static_cast<int>(payload.length()),
                                 payload.str().data(), 1, false, props) == MOSQ_ERR_SUCCESS) {
            mid = m;
            std::lock_guard<std::mutex> lock(m_open->publishedMutex);
            if (!m_open->acknowledgedEarly.erase(m)) m_open->unacknowledged[m] = handed;
        }
    }
    mosquitto_property_free_all(&props);
    return mid;
}

} // namespace TX_webservice
