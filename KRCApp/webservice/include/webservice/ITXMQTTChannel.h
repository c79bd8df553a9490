#pragma once
// The module's one MQTT (v5) connection. Calls are made on the SDK thread; results reach the
// sink set with ITXWebServiceAPI::SetMQTTSink, through the periodic-work pump.
//
// URLs: "mqtt://host[:port]" (1883) or "mqtts://host[:port]" (8883, TLS verified against the
// system CAs or the CA file set with ITXWebServiceAPI::SetTrustedCAFile; the host name is checked).
// Messages are published with QoS 1; the kind and the sender's id travel as the MQTT v5 user
// properties "kind" (decimal) and "from".
// Transport failure codes given to OnConnect/OnDisconnect are the client library's (libmosquitto)
// error numbers, never 0; MQTT reason codes from the broker are 128 and above.

#include <pmx/CStringT.h>

namespace TX_webservice {

class ITXMQTTChannel {
public:
    // Starts connecting; false when the URL or the client id is unusable or a session is already
    // open. The outcome arrives as OnConnect. The client id is also the user name.
    virtual bool Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                         const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &reserved) = 0;
    // Closes the session; results not yet delivered are dropped.
    virtual void Disconnect() = 0;
    // Packet id (1-65535) or -1.
    virtual int Subscribe(const Pmx::CStringT<char> &topic) = 0;
    virtual int Unsubscribe(const Pmx::CStringT<char> &topic) = 0;
    virtual int Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                        const Pmx::CStringT<char> &payload) = 0;

protected:
    ~ITXMQTTChannel() = default;
};

} // namespace TX_webservice
