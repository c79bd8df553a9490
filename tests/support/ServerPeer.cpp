#include "ServerPeer.h"

#include <cstdlib>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include "ModuleFixture.h"

using namespace std::chrono_literals;

namespace mqtttest {

struct ServerPeerAccess {
    static void Record(ServerPeer *peer, ServerPeer::Message m) {
        std::lock_guard<std::mutex> lock(peer->m_mutex);
        peer->m_messages.push_back(std::move(m));
    }
};

namespace {

void MessageCb(mosquitto *, void *obj, const mosquitto_message *msg, const mosquitto_property *props) {
    ServerPeer::Message m;
    m.topic = msg->topic ? msg->topic : "";
    if (msg->payload && msg->payloadlen > 0) m.payload.assign(static_cast<const char *>(msg->payload), msg->payloadlen);
    char *name = nullptr;
    char *value = nullptr;
    const mosquitto_property *p =
        mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
    while (p) {
        m.props.emplace_back(name ? name : "", value ? value : "");
        std::free(name);
        std::free(value);
        name = value = nullptr;
        p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
    }
    ServerPeerAccess::Record(static_cast<ServerPeer *>(obj), std::move(m));
}

} // namespace

ServerPeer::ServerPeer(int port) {
    m_mosq = mosquitto_new("test-server-peer", true, this);
    if (!m_mosq) return;
    mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_message_v5_callback_set(m_mosq, &MessageCb);
    mosquitto_subscribe_v5_callback_set(m_mosq,
                                        [](mosquitto *, void *o, int, int, const int *, const mosquitto_property *) {
                                            static_cast<ServerPeer *>(o)->m_subAcks++;
                                        });
    mosquitto_publish_v5_callback_set(m_mosq, [](mosquitto *, void *o, int, int, const mosquitto_property *) {
        static_cast<ServerPeer *>(o)->m_pubAcks++;
    });
    m_ok = mosquitto_connect_bind_v5(m_mosq, "127.0.0.1", port, 30, nullptr, nullptr) == MOSQ_ERR_SUCCESS &&
           mosquitto_loop_start(m_mosq) == MOSQ_ERR_SUCCESS;
}

ServerPeer::~ServerPeer() {
    if (!m_mosq) return;
    mosquitto_disconnect(m_mosq);
    mosquitto_loop_stop(m_mosq, true);
    mosquitto_destroy(m_mosq);
}

bool ServerPeer::Subscribe(const std::string &topic) {
    const int before = m_subAcks;
    return mosquitto_subscribe_v5(m_mosq, nullptr, topic.c_str(), 1, 0, nullptr) == MOSQ_ERR_SUCCESS &&
           kwebtest::WaitFor([&] { return m_subAcks > before; }, 5s);
}

bool ServerPeer::Publish(const std::string &topic, const std::string &payload, const Props &props) {
    mosquitto_property *p = nullptr;
    for (const auto &[k, v] : props)
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, k.c_str(), v.c_str());
    const int before = m_pubAcks;
    const bool sent = mosquitto_publish_v5(m_mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                           payload.data(), 1, false, p) == MOSQ_ERR_SUCCESS;
    mosquitto_property_free_all(&p);
    return sent && kwebtest::WaitFor([&] { return m_pubAcks > before; }, 5s);
}

bool ServerPeer::PublishFromServer(const std::string &controllerClientId, const std::string &json) {
    return Publish("km/kr/controller/" + controllerClientId, json, {{"kind", "0"}, {"from", "server"}});
}

bool ServerPeer::PublishFromRoom(const std::string &roomClientId, const std::string &controllerClientId,
                                 const std::string &bytes) {
    return Publish("km/kr/controller/" + controllerClientId, bytes, {{"kind", "1"}, {"from", roomClientId}});
}

std::vector<ServerPeer::Message> ServerPeer::Messages(const std::string &topic) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Message> out;
    for (const auto &m : m_messages)
        if (m.topic == topic) out.push_back(m);
    return out;
}

} // namespace mqtttest
