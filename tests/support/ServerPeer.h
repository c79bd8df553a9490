#pragma once
// A plain libmosquitto (MQTT v5) client on the test's broker that plays the broker's "server"
// peer and the rooms: it receives registrations, reports presence, kicks controllers out and
// exchanges room bytes, with the user properties "kind" and "from" set as it is told.

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct mosquitto;

namespace mqtttest {

struct ServerPeerAccess;

class ServerPeer {
public:
    using Props = std::vector<std::pair<std::string, std::string>>;
    struct Message {
        std::string topic, payload;
        Props props;
    };

    explicit ServerPeer(int port);
    ~ServerPeer();
    ServerPeer(const ServerPeer &) = delete;
    ServerPeer &operator=(const ServerPeer &) = delete;

    bool ok() const { return m_ok; }
    // Subscribes and waits for the broker's acknowledgement.
    bool Subscribe(const std::string &topic);
    // Publishes with QoS 1 and waits until the broker has it.
    bool Publish(const std::string &topic, const std::string &payload, const Props &props);
    // A JSON message of the server peer (kind 0, from "server") to a controller's topic.
    bool PublishFromServer(const std::string &controllerClientId, const std::string &json);
    // Room bytes (kind 1) from the room's client id to a controller's topic.
    bool PublishFromRoom(const std::string &roomClientId, const std::string &controllerClientId,
                         const std::string &bytes);

    std::vector<Message> Messages(const std::string &topic) const;

private:
    friend struct ServerPeerAccess;

    mosquitto *m_mosq = nullptr;
    bool m_ok = false;
    std::atomic<int> m_subAcks{0};
    std::atomic<int> m_pubAcks{0};
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

} // namespace mqtttest
