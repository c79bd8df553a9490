#pragma once
// The module's MQTT v5 connection over libmosquitto. The session runs on a thread of its own;
// everything it learns becomes an MqttEvent that the module's pump hands to the MQTT sink on the
// SDK thread. Events of a session that was closed are never delivered.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "webservice/ITXMQTTChannel.h"

struct mosquitto;

namespace TX_webservice {

struct MqttEvent {
    enum Kind { Connect, Disconnect, Publish, Subscribe, Unsubscribe, Data, Dropped };
    Kind kind = Connect;
    uint64_t session = 0;
    unsigned int result = 0;
    unsigned short packetId = 0;
    unsigned int messageKind = 0;
    std::string peerId;
    std::string payload;
    std::string topic;
};

class MqttChannel final : public ITXMQTTChannel {
public:
    MqttChannel();
    ~MqttChannel();
    MqttChannel(const MqttChannel &) = delete;
    MqttChannel &operator=(const MqttChannel &) = delete;

    void SetCAFile(const std::string &path) { m_caFile = path; }

    bool Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                 const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &reserved) override;
    void Disconnect() override;
    int Subscribe(const Pmx::CStringT<char> &topic) override;
    int Unsubscribe(const Pmx::CStringT<char> &topic) override;
    int Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                const Pmx::CStringT<char> &payload) override;

    // Events of the current session, oldest first.
    std::vector<MqttEvent> TakeEvents();
    // False once the event's session was closed (for example by a sink call before it).
    bool IsCurrent(const MqttEvent &e);

    // Splits "mqtt[s]://host[:port][/]"; false when it is not such a URL.
    static bool ParseUrl(const std::string &url, std::string &host, int &port, bool &tls);

private:
public:
    struct Session;
    // Queues an event of session s (called on the session's thread).
    void Post(const Session &s, MqttEvent e);

private:
    void Run(Session *s);
    void Close();

    std::string m_caFile;
    std::mutex m_mutex;
    std::vector<MqttEvent> m_events;
    uint64_t m_session = 0;       // guarded by m_mutex
    Session *m_current = nullptr; // the session whose thread still runs (guarded by m_mutex)
    Session *m_open = nullptr;    // the session object, owned; SDK thread only
    std::thread m_thread;
};

} // namespace TX_webservice
