#pragma once
// One room's connection over the broker: an entry of the MQTT client, keyed by the controller's
// client id.

#include <pmx/CStringT.h>

namespace KRC {

class IKRCMqttSink;

class KRCMqttInfo {
public:
    KRCMqttInfo(const Pmx::CStringT<char> &serverUrl, const Pmx::CStringT<char> &controllerClientId,
                const Pmx::CStringT<char> &group, const Pmx::CStringT<char> &token, IKRCMqttSink *sink);
    ~KRCMqttInfo();
    KRCMqttInfo(const KRCMqttInfo &) = delete;
    KRCMqttInfo &operator=(const KRCMqttInfo &) = delete;

    Pmx::CStringT<char> m_serverUrl;
    // The entry's key and the client id used on the broker.
    Pmx::CStringT<char> m_controllerClientId;
    Pmx::CStringT<char> m_group;
    // Broker password and registration token; never logged.
    Pmx::CStringT<char> m_token;
    // The controller topic is (being) subscribed.
    int m_subscribed = 0;
    // The room's client id on the broker, as the server peer reported it.
    Pmx::CStringT<char> m_roomClientId;
    int m_roomOnline = 0;
    IKRCMqttSink *m_sink = nullptr; // not owned
    // The client type sent in this entry's registration ("PHONE_KRC" or "THIRD_KRC").
    Pmx::CStringT<char> m_clientType;
};

} // namespace KRC
