#pragma once
// The one way a room session's protocol bytes leave and reach the process. The channel picks the
// transport from the connection type and the room's connection info: a direct connection through
// the transport client (TLS for "ssl|pkg|rlb://" addresses, plain TCP otherwise) or the maker's
// MQTT broker through the MQTT client. Direct connections try the room's addresses one after
// another; a phone controller whose direct addresses all fail asks the web for MQTT connection
// info and goes through the broker. The room session sees only IKRCConnectionSink.
//
// Threads: every call and every callback happens on the heartbeat thread; the channel calls its
// sink synchronously from inside the transports' callbacks. The sink is not owned and must outlive
// the channel. What the channel needs of the common service (web-service API, Base64, telemetry,
// device description) it finds through the registered IKRCChannelServices, on every use.

#include <vector>

#include <pmx/CStringT.h>

#include "Network/IKRCConnectionSink.h"
#include "Network/IKRCMqttSink.h"
#include "Network/IKRCTpSink.h"
#include "Network/KRCConnectionType.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "Network/KRHandShakePassiveInfo_s.h"

namespace TX_webservice {
class ITXWebServiceAPI;
class KRGetMQTTConnectionInfoRequest;
} // namespace TX_webservice

namespace KRC {

class KRCTpClient;
class KRCMqttClient;

class KRCConnectionChannel : public IKRCTpSink, public IKRCMqttSink {
public:
    explicit KRCConnectionChannel(IKRCConnectionSink *sink);
    ~KRCConnectionChannel() override;
    KRCConnectionChannel(const KRCConnectionChannel &) = delete;
    KRCConnectionChannel &operator=(const KRCConnectionChannel &) = delete;

    // Chooses the transports for the type, keeps a copy of the info and builds the address
    // candidates. Nothing connects yet.
    void SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info);
    // Starts (or continues with the next candidate) connecting. 0 when an attempt was started; -1
    // when nothing could be started; otherwise the transport's refusal.
    int ConnectToKR();
    // Takes over the handshake token, number, certificate fingerprint and TLS addresses, then
    // rebuilds the candidates.
    void UpdateHandShakeInfo(const TX_webservice::KRHandShakePassiveInfo_s &info);
    void CloseConnection();
    // True when a transport accepted the message; false when it was not sent (the session then does
    // not count the message as handed to the room).
    bool SendData(const void *data, unsigned int length);
    // True only for a direct TLS connection pinned to the room's certificate fingerprint while a
    // handshake token is held; every other link needs the protocol's own encryption.
    bool IsUsingTLSConnection() const;
    bool IsUsingMQTTConnection() const;
    // Over the broker: its connection is up and it has acknowledged all that was published over it, to every room,
    // so what this channel sent reached its room's subscription. False otherwise (an unanswered request then says
    // nothing of the room: the broker's own watch tells of a broker that went silent).
    bool IsMqttDeliveryConfirmed() const;
    // On a direct link: a message of the room has begun and has not all arrived.
    bool IsReceivingMessage() const;

    static bool IsSSLAddress(const Pmx::CStringT<char> &address);
    // The host between the scheme and the port: "ssl|pkg|rlb://[fe80::1]:443" -> "[fe80::1]".
    static Pmx::CStringT<char> ExtractIPAddress(const Pmx::CStringT<char> &address);
    static bool IsIPv6Address(const Pmx::CStringT<char> &address);
    // The web-service API of the common service, or null when that service or its module is missing.
    static TX_webservice::ITXWebServiceAPI *GetTXWebService();

    int ConnectToMQTTService();
    // 1 when the request was emitted, 0 otherwise.
    int RequestMQTTConnectionInfo();
    void OnRequestMQTTConnectionInfoFinished(TX_webservice::KRGetMQTTConnectionInfoRequest *request);

    // For inspection.

    const Pmx::CStringT<char> &GetCurrentAddress() const { return m_currentAddress; }
    // The room's connection as the channel was last set up with it.
    const KRCRoomConnectionInfo &GetConnectionInfo() const { return m_connectionInfo; }
    KRCConnectionType GetConnectionType() const { return m_connectionType; }
    bool HasTpClient() const { return m_pTpClient != nullptr; }
    bool HasMqttClient() const { return m_pMqttClient != nullptr; }

    // IKRCTpSink
    void OnTpConnect(int result) override;
    void OnTpReceivedData(const void *data, unsigned int length) override;
    void OnTpSendWithReason(int result) override;
    void OnTpCloseWithReason(int result) override;
    // IKRCMqttSink
    void OnMqttConnect(int result) override;
    void OnMqttReceivedData(const void *data, unsigned int length) override;
    void OnMqttSendWithReason(int result) override;
    void OnMqttCloseWithReason(int result) override;
    void OnMqttRoomBack() override;

private:
    void PrepareKRAddressCandidates(const KRCRoomConnectionInfo &info);
    // The next attempt after a failure; an attempt that cannot even start is that attempt's failure.
    void RetryConnect();
    void CreateTpClientIfNeeded();
    void DeleteTpClient();
    void TakeMqttClient(const char *clientType);
    // Closes the broker entry under the info's controller client id when this channel opened it
    // (never another channel's entry of the same id). Called before that id changes, so that no entry
    // of this channel is left behind to call it.
    void CloseMqttEntry();
    void DropMqttClient();
    // A web request still waiting for its answer is cancelled: its answer must not reach a
    // channel that no longer waits for it (or no longer exists).
    void CancelPendingRequest();
    int ConnectViaMqttClient();

    IKRCConnectionSink *m_pSink = nullptr;  // not owned
    KRCTpClient *m_pTpClient = nullptr;     // owned
    KRCMqttClient *m_pMqttClient = nullptr; // the process-wide client, not owned
    std::vector<Pmx::CStringT<char>> m_candidates;
    Pmx::CStringT<char> m_currentAddress;
    KRCConnectionType m_connectionType = kKRCConnectionNone;
    KRCRoomConnectionInfo m_connectionInfo;
    // The direct attempt in progress (or made) was pinned to the room's certificate fingerprint. A
    // fingerprint that arrives later does not pin a link made without one: such a link accepted any
    // certificate and must not count as TLS.
    bool m_currentPinned = false;
    // Id of the MQTT-info request waiting for its answer, empty when none: it is cancelled when the
    // channel closes, so that its answer never reaches a channel that is gone.
    Pmx::CStringT<char> m_pendingRequestId;
};

} // namespace KRC
