#pragma once
// Receives the results and the messages of the module's MQTT channel. Every call is made on the
// SDK thread, from inside ITXWebServiceAPI::HeartBeat (the module's periodic-work pump).

#include <pmx/CStringT.h>

namespace TX_webservice {

class IMQTTSink {
public:
    // 0 when the broker accepted the session; otherwise the broker's CONNACK reason code (>= 128)
    // or a transport failure code (see ITXMQTTChannel).
    virtual void OnConnect(unsigned int result) = 0;
    // The session ended without being asked to: the broker's DISCONNECT reason code, or a
    // transport code when the connection was lost. A Disconnect() of the channel reports nothing.
    virtual void OnDisconnect(unsigned int result) = 0;
    // The broker's answer to a publication: 0 taken and handed on, 16 taken but matched by no
    // subscriber, 128 and above refused (the broker's reason code).
    virtual void OnPublish(unsigned int result, unsigned short packetId) = 0;
    // result 0 when the subscription was granted, otherwise the broker's reason code.
    virtual void OnSubscribe(unsigned int result, unsigned short packetId) = 0;
    virtual void OnUnsubscribe(unsigned int result, unsigned short packetId) = 0;
    // A message on a subscribed topic: the sender's id (user property "from"), its kind (user
    // property "kind"), the payload bytes and the topic it arrived on.
    virtual void OnDataIndication(const Pmx::CStringT<char> &peerId, unsigned int kind,
                                  const Pmx::CStringT<char> &payload, const Pmx::CStringT<char> &topic) = 0;

protected:
    ~IMQTTSink() = default;
};

} // namespace TX_webservice
