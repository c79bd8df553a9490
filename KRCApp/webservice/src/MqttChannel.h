#pragma once
// The module's MQTT v5 connection over libmosquitto. The session runs on a thread of its own;
// everything it learns becomes an MqttEvent that the module's pump hands to the MQTT sink on the
// SDK thread. Events of a session that was closed are never delivered.
//
// Nothing here waits on the network on the caller's thread: the connect is made by the session
// thread (the loop then watches for the stop), and closing a
// session only tells its thread to end; the thread is detached, owns the session and frees it when
// it ends on its own.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "webservice/ITXMQTTChannel.h"

#include "PumpWaker.h"

struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;

namespace TX_webservice {

struct MqttEvent {
    // Dropped: a message that is not one of ours (no kind or from), or one over kMaxPayload.
    enum Kind { Connect, Disconnect, Publish, Subscribe, Unsubscribe, Data, Dropped };
    Kind kind = Connect;
    uint64_t session = 0;
    unsigned int result = 0;
    unsigned short packetId = 0;
    unsigned int messageKind = 0;
    std::string peerId;
    std::string payload;
    std::string topic;
    size_t length = 0;   // of the payload received (a dropped one is not kept); of a Disconnect: the packet refused
    std::string refusal; // of a Connect or Disconnect: what was wrong with the broker's malformed packet
    // Of a Connect on an mqtts:// link: why the broker's certificate was refused (MqttGate), and the name or address
    // it was to carry.
    std::string certificateRefusal;
    std::string brokerHost;
};

class MqttChannel final : public ITXMQTTChannel {
public:
    // Input from the broker is bounded as on the room's direct link: the CONNECT asks the broker
    // for packets of at most kMaxPacketSize, and a packet whose header says more ends the session
    // before its body is read (MqttGate: the library would read it whole, whatever was asked); a
    // payload over kMaxPayload (the room frame limit) is
    // dropped unread, and while the events waiting for the pump pass kMaxWaitingEvents or
    // kMaxWaitingBytes the session stops reading its socket (TCP holds the broker back) until the
    // pump takes them.
    static constexpr uint32_t kMaxPayload = 524288;
    static constexpr uint32_t kMaxPacketSize = kMaxPayload + 65536; // room for topic and properties
    static constexpr size_t kMaxWaitingEvents = 256;
    static constexpr size_t kMaxWaitingBytes = 4u << 20;
    // The silence bound. The library pings the broker once the link has been quiet for the keepalive
    // of the CONNECT and gives the broker up when that ping has had no answer for another keepalive;
    // the session also gives it up once it has sent nothing at all for kSilenceLimitMs (a second more
    // than two keepalives, for the library's whole-second clock), whatever the library's keepalive
    // (a broker may lengthen it in its CONNACK). So a broker that falls silent is given up one to two
    // keepalives after its last word, depending on where in the ping's round it fell silent, and at
    // the latest after kSilenceLimitMs, well inside the 20 s in which a silent link is noticed. Either
    // way the session ends with MOSQ_ERR_KEEPALIVE ("the broker went silent"), which its owner takes
    // as a connection lost. A connect the broker takes and never answers is given up a keepalive after
    // it was made.
    static constexpr int kKeepAliveSeconds = 8;
    static constexpr int64_t kSilenceLimitMs = 2 * kKeepAliveSeconds * 1000 + 1000;
    // The acknowledgement bound. While a publication waits and nothing has been acknowledged for kProbeAfterMs,
    // the session pings the broker itself each kProbeAfterMs (MqttGate::Probe). A broker that answers (or sends
    // anything else) a second or more after that wait began, and still acknowledges nothing after kAckLimitMs, is
    // on a link that loses what this side sends: a path that passes small packets and not large ones, a broker whose
    // routing hangs. The library resends nothing within a session, and once the lost publications fill the
    // broker's receive maximum (20 on mosquitto) it sends no publication at all, however long the link lives. The
    // session then ends with MOSQ_ERR_TIMEOUT ("the broker acknowledged no publication in time"), which its owner
    // takes as a connection lost: a new session sends again. A broker that answers nothing is left to the silence
    // bound.
    static constexpr int64_t kProbeAfterMs = 1000;
    static constexpr int64_t kAckLimitMs = 5000;

    explicit MqttChannel(std::shared_ptr<PumpWaker> waker = nullptr);
    ~MqttChannel();
    MqttChannel(const MqttChannel &) = delete;
    MqttChannel &operator=(const MqttChannel &) = delete;

    void SetCAFile(const std::string &path) { m_caFile = path; }

    bool Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                 const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &reserved) override;
    void Disconnect() override;
    int Subscribe(const Pmx::CStringT<char> &topic) override;
    int Unsubscribe(const Pmx::CStringT<char> &topic) override;
    // QoS 1. The broker's acknowledgement becomes a Publish event with the broker's reason code as
    // it came: 0 handed on, 16 no matching subscribers (nobody received it), 128 and above refused.
    int Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                const Pmx::CStringT<char> &payload) override;

    // Events of the current session, oldest first.
    std::vector<MqttEvent> TakeEvents();
    // For the module's test probe: events waiting for TakeEvents, and the loop turns a session has
    // spent not reading because the inbox was full.
    size_t EventsWaiting() const;
    uint64_t ReadPauses() const;
    // False once the event's session was closed (for example by a sink call before it).
    bool IsCurrent(const MqttEvent &e);
    // A connect or disconnect result in words: the broker's reason code (128 and above) or the library's
    // error.
    static std::string ResultText(unsigned result);

    // Splits "mqtt[s]://host[:port][/]"; false when it is not such a URL.
    static bool ParseUrl(const std::string &url, std::string &host, int &port, bool &tls);
    // The event a message the broker delivered makes (props: its properties): Data with its topic,
    // payload, kind and sender, or Dropped (over kMaxPayload, or no kind or from user property).
    static MqttEvent MessageEvent(const mosquitto_message &msg, const mqtt5__property *props);

    struct Session;
    // Where a session thread leaves its events; shared with the threads, which may outlive the
    // channel.
    struct Inbox {
        std::mutex mutex;
        std::condition_variable drained; // the pump took the events
        std::vector<MqttEvent> events;
        size_t bytes = 0;        // payload bytes of events
        uint64_t session = 0;    // the current session; events of any other are dropped
        bool ended = false;      // the current session's thread has ended (its last event is queued)
        uint64_t readPauses = 0; // loop turns spent not reading while full
        std::shared_ptr<PumpWaker> waker;
    };
    // Queues an event of session s (called on the session's thread).
    static void Post(Inbox &inbox, const Session &s, MqttEvent e);

private:
    // With last, the session is also marked ended, in the same step.
    static void Queue(Inbox &inbox, const Session &s, std::optional<MqttEvent> e, bool last);
    static void Run(std::shared_ptr<Session> s);
    // Waits (at most a loop turn) while the inbox is over its bounds; true when it was.
    static bool WaitWhileFull(Inbox &inbox);
    void Close();

    std::string m_caFile;
    std::shared_ptr<Inbox> m_inbox;
    std::shared_ptr<Session> m_open; // the current session, SDK thread only
};

} // namespace TX_webservice
