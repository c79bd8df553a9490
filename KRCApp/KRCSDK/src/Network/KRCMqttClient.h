#pragma once
// The process's one MQTT client. It keeps a single broker connection, made through the MQTT
// channel of the web-service module, and carries the connections of up to 16 rooms over it. Each
// room's connection is an entry (KRCMqttInfo) keyed by the controller's client id: the client
// subscribes the controller's topic, registers it with the broker's "server" peer, learns from
// that peer when the room's side is online, then exchanges the protocol's bytes with the room.
//
// Threads: every call is made on the heartbeat thread, and the module delivers its MQTT results
// from its periodic-work pump on that same thread, so the entries' sinks are called there.
// A sink may close its own or any other connection from inside a callback. An entry is removed
// before its sink hears that it failed or closed, so the sink may connect again at once.

#include <functional>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <webservice/IMQTTSink.h>
#include <webservice/ITXWebServiceAPI.h>

namespace KRC {

class IKRCMqttSink;
class KRCMqttInfo;

class KRCMqttClient final : public TX_webservice::IMQTTSink {
public:
    static constexpr size_t kMaxMqttConnections = 16;

    // The process-wide client, created on first use and destroyed at process exit.
    static KRCMqttClient *SharedInstance();

    KRCMqttClient();
    // Frees the entries; makes no call into the module (it may be gone by then).
    ~KRCMqttClient();
    KRCMqttClient(const KRCMqttClient &) = delete;
    KRCMqttClient &operator=(const KRCMqttClient &) = delete;

    // The module's API and the client type that entries added without one register with
    // ("PHONE_KRC" or "THIRD_KRC"). A null API never replaces one already held (without any, every
    // operation that needs it fails). Always true.
    bool Initialize(TX_webservice::ITXWebServiceAPI *api, const Pmx::CStringT<char> &clientType);
    // The module that offers api is going away: the client lets go of it when it holds that one.
    void ReleaseWebServiceAPI(TX_webservice::ITXWebServiceAPI *api);

    // Adds the room's entry and connects to the broker, or subscribes at once when already
    // connected. False when the entry cannot be added (limit, duplicate id, empty URL, id or
    // token) or the broker connection cannot be started; the sink hears nothing then.
    // clientType: what the entry registers as; empty: the type given to Initialize.
    bool ConnectToKR(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                     const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                     const Pmx::CStringT<char> &description, IKRCMqttSink *sink,
                     const Pmx::CStringT<char> &clientType = Pmx::CStringT<char>());
    // Publishes the bytes to the room once its side is online: the packet id, or -1 when nothing
    // was sent.
    int SendData(const void *data, unsigned int length, const Pmx::CStringT<char> &controllerClientId);
    // Removes the entry (unsubscribing its topic when asked); the last one disconnects the broker.
    // The entry's sink hears nothing.
    void CloseConnection(const Pmx::CStringT<char> &controllerClientId, bool unsubscribe);

    KRCMqttInfo *GetMqttInfoWithControllerClientID(const Pmx::CStringT<char> &controllerClientId) const;
    // Only entries whose room is online.
    KRCMqttInfo *GetMqttInfoWithRoomClientID(const Pmx::CStringT<char> &roomClientId) const;

    bool AddMqttInfo(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &token,
                     const Pmx::CStringT<char> &controllerClientId, const Pmx::CStringT<char> &group,
                     IKRCMqttSink *sink, const Pmx::CStringT<char> &clientType = Pmx::CStringT<char>());
    bool RemoveMqttInfo(const Pmx::CStringT<char> &controllerClientId);

    bool SubscribeController(const Pmx::CStringT<char> &controllerClientId);
    bool UnsubscribeController(const Pmx::CStringT<char> &controllerClientId);
    // Packet id or -1.
    int SubscribeMQTTTopic(const Pmx::CStringT<char> &topic);
    int UnsubscribeMQTTTopic(const Pmx::CStringT<char> &topic);
    int PublishMQTTNotification(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId,
                                unsigned int kind, const Pmx::CStringT<char> &payload);

    bool ConnectToMQTTServer(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                             const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &description);
    void DisconnectToMQTTServer();

    TX_webservice::ITXWebServiceAPI *GetWebServiceAPI() const { return m_pWebServiceAPI; }
    const Pmx::CStringT<char> &GetClientType() const { return m_clientType; }
    bool IsConnected() const { return m_connected != 0; }
    bool IsConnecting() const { return m_connecting != 0; }
    size_t GetMqttInfoCount() const { return m_mqttInfos.size(); }

    // TX_webservice::IMQTTSink
    void OnConnect(unsigned int result) override;
    void OnDisconnect(unsigned int result) override;
    void OnPublish(unsigned int result, unsigned short packetId) override;
    void OnSubscribe(unsigned int result, unsigned short packetId) override;
    void OnUnsubscribe(unsigned int result, unsigned short packetId) override;
    void OnDataIndication(const Pmx::CStringT<char> &peerId, unsigned int kind, const Pmx::CStringT<char> &payload,
                          const Pmx::CStringT<char> &topic) override;

private:
    void OnServerMessage(const Pmx::CStringT<char> &payload);
    void OnPresence(const Pmx::CStringT<char> &roomClientId, const Pmx::CStringT<char> &controllerClientId, int state);
    void PublishRegistration(const KRCMqttInfo &info);
    // Removes the entry, then tells its (former) sink through tell (with whether the entry's room
    // was online); false when there was no entry.
    // call: the sink's operation, for the log line of an entry without a sink.
    bool RemoveThenTell(const Pmx::CStringT<char> &controllerClientId, const char *call,
                        const std::function<void(IKRCMqttSink &sink, bool roomOnline)> &tell);
    std::vector<Pmx::CStringT<char>> ControllerClientIDs() const;
    void ClearAll();

    TX_webservice::ITXWebServiceAPI *m_pWebServiceAPI = nullptr;
    Pmx::CStringT<char> m_clientType;
    int m_connected = 0;
    int m_connecting = 0;
    std::map<Pmx::CStringT<char>, KRCMqttInfo *> m_mqttInfos;           // owned, by controller client id
    std::map<Pmx::CStringT<char>, KRCMqttInfo *> m_roomMqttInfos;       // by room client id, rooms online
    std::map<unsigned int, Pmx::CStringT<char>> m_pendingSubscriptions; // packet id -> controller id
};

} // namespace KRC
