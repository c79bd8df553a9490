// The broker side of the connection channel: the MQTT client, the web call for MQTT connection
// info of the phone controller's fallback, and the MQTT callbacks.

#include "Network/KRCConnectionChannel.h"

#include <webservice/ITXWebServiceAPI.h>

#include "Network/IKRCChannelServices.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCMqttInfo.h"
#include "Network/KRCTpClient.h"
#include "Network/MyKRGetMQTTConnectionInfoRequest.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {
constexpr int64_t kTelemetryMqttFailed = 214;
constexpr int kEmitFlag = 1;
// What this channel's broker entries register as: the phone controller's (its fallback) and the
// controller paired through the controller service.
constexpr const char *kPhoneClientType = "PHONE_KRC";
constexpr const char *kThirdClientType = "THIRD_KRC";
} // namespace

// The client is process-wide, so this only borrows a pointer and the destructor merely clears it.
// The web-service API passed here can be null when the module isn't loaded yet. That is why both
// connect paths check GetWebServiceAPI() and initialize again before they use the client.
void KRCConnectionChannel::TakeMqttClient(const char *clientType) {
    m_pMqttClient = KRCMqttClient::SharedInstance();
    m_pMqttClient->Initialize(GetTXWebService(), Pmx::CStringT<char>(clientType));
}

// Forgets the shared client without closing anything on it. CloseMqttEntry needs the pointer, so
// it has to run first, as SetupKaloRoomConnection does when it switches to a direct address.
void KRCConnectionChannel::DropMqttClient() { m_pMqttClient = nullptr; }

// The entry is looked up under the id currently in m_connectionInfo, so a caller about to replace
// that id must call this beforehand. Once the id is overwritten, the old entry can no longer be
// found from here.
void KRCConnectionChannel::CloseMqttEntry() {
    const Pmx::CStringT<char> &id = m_connectionInfo.controllerClientId;
    if (!m_pMqttClient || id.empty()) return;
    const KRCMqttInfo *entry = m_pMqttClient->GetMqttInfoWithControllerClientID(id);
    // Entries are keyed by client id in a client shared by the whole process, so finding one
    // doesn't prove it is ours. Comparing the sink with this channel tells them apart.
    if (!entry || entry->m_sink != static_cast<IKRCMqttSink *>(this)) return;
    m_pMqttClient->CloseConnection(id, true);
}

// Reached from ConnectToKR for the controller-service type when the room has no direct address.
// The server URL, session token and client id were supplied at setup, so no web request is needed.
// The client's true or false becomes 0 or -1, the convention ConnectToKR returns.
int KRCConnectionChannel::ConnectViaMqttClient() {
    const KRCRoomConnectionInfo &info = m_connectionInfo;
    if (info.mqttServerUrl.empty() || info.mqttSessionToken.empty() || info.controllerClientId.empty() ||
        !m_pMqttClient)
        return -1;
    Pmx::CStringT<char> description;
    IKRCChannelServices *services = IKRCChannelServices::Registered();
    if (!services || !services->GetMqttDescription(description)) return -1;
    // The module may have been loaded after the channel took the client.
    if (!m_pMqttClient->GetWebServiceAPI())
        m_pMqttClient->Initialize(GetTXWebService(), m_pMqttClient->GetClientType());
    return m_pMqttClient->ConnectToKR(info.mqttServerUrl, info.mqttSessionToken, info.controllerClientId,
                                      Pmx::CStringT<char>(), description, this, Pmx::CStringT<char>(kThirdClientType))
               ? 0
               : -1;
}

// Returning 0 means only that the web request is on its way. The outcome arrives later through
// OnMqttConnect; on -1 no callback follows, so OnTpConnect reports the failure to the sink itself.
int KRCConnectionChannel::ConnectToMQTTService() {
    KRC_LOG(2) << ", "
               << "sharingKey"
               << " = "
               << "*****"
               << ", "
               << "roomJid"
               << " = "
               << "*****"
               << ", "
               << "krHandShakeToken"
               << " = "
               << (m_connectionInfo.krHandShakeToken.empty()
                       ? std::string()
                       : " length:" + std::to_string(m_connectionInfo.krHandShakeToken.GetLength()));
    return RequestMQTTConnectionInfo() ? 0 : -1;
}

int KRCConnectionChannel::RequestMQTTConnectionInfo() {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return 0;
    // At most one request is tracked, because m_pendingRequestId holds a single id. An earlier one
    // is cancelled before its id is overwritten, or CloseConnection could no longer cancel it.
    CancelPendingRequest();
    auto *request =
        new MyKRGetMQTTConnectionInfoRequest(this, &KRCConnectionChannel::OnRequestMQTTConnectionInfoFinished);
    // The handshake token takes precedence. The sharing key and room JID are sent only when no
    // token is held, and each only if it is not empty.
    if (!m_connectionInfo.krHandShakeToken.empty()) {
        request->krHandShakeToken = m_connectionInfo.krHandShakeToken;
    } else {
        if (!m_connectionInfo.sharingKey.empty()) request->sharingKey = m_connectionInfo.sharingKey;
        if (!m_connectionInfo.roomJid.empty()) request->roomJid = m_connectionInfo.roomJid;
    }
    if (api->EmitRequest(request, kEmitFlag)) {
        m_pendingRequestId = request->requestID;
        KRC_LOG(2) << "Emit request:" << request->Description().str();
        return 1;
    }
    KRC_LOG(4) << "Failed to emit request";
    // A request that was not emitted gets no callback, so it is freed here. An emitted one is
    // freed by OnRequestMQTTConnectionInfoFinished.
    delete request;
    return 0;
}

void KRCConnectionChannel::CancelPendingRequest() {
    if (m_pendingRequestId.empty()) return;
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->CancelRequest(m_pendingRequestId);
    // The id is cleared even if the API is gone, so a second call does nothing.
    m_pendingRequestId = Pmx::CStringT<char>();
}

void KRCConnectionChannel::OnRequestMQTTConnectionInfoFinished(TX_webservice::KRGetMQTTConnectionInfoRequest *request) {
    if (!request) return;
    // Only the tracked request clears the id; the answer to a different one leaves the newer
    // request cancellable.
    if (request->requestID == m_pendingRequestId) m_pendingRequestId = Pmx::CStringT<char>();
    if (request->result != 0) {
        KRC_LOG(2) << ", "
                   << "result"
                   << " = " << request->result << ", "
                   << "errorMessage"
                   << " = " << request->errorMessage.str();
        // The result is copied out because the request is deleted before the callback that uses
        // it.
        const int result = request->result;
        delete request;
        OnMqttConnect(result);
        return;
    }
    KRC_LOG(2) << "success"
               << ", "
               << "serverUrl"
               << " = " << request->serverUrl.str() << ", "
               << "sessionToken"
               << " = "
               << " length:" << request->sessionToken.GetLength() << ", "
               << "groupID"
               << " = " << request->groupID.str() << ", "
               << "clientID"
               << " = " << request->clientID.str();
    // An entry opened under the id held so far goes before the reply's id replaces it.
    if (request->clientID != m_connectionInfo.controllerClientId) CloseMqttEntry();
    m_connectionInfo.mqttServerUrl = request->serverUrl;
    m_connectionInfo.mqttSessionToken = request->sessionToken;
    m_connectionInfo.controllerClientId = request->clientID;
    // The group is not kept in m_connectionInfo, so it needs its own copy to outlive the request.
    const Pmx::CStringT<char> group = request->groupID;
    delete request;
    bool accepted = false;
    if (m_pMqttClient) {
        if (!m_pMqttClient->GetWebServiceAPI())
            m_pMqttClient->Initialize(GetTXWebService(), m_pMqttClient->GetClientType());
        accepted = m_pMqttClient->ConnectToKR(m_connectionInfo.mqttServerUrl, m_connectionInfo.mqttSessionToken,
                                              m_connectionInfo.controllerClientId, group, Pmx::CStringT<char>(), this,
                                              Pmx::CStringT<char>(kPhoneClientType));
    }
    // The room session waits for this outcome: a broker connection that cannot even start is a
    // failed connect, not silence.
    if (!accepted) OnMqttConnect(-1);
}

void KRCConnectionChannel::OnMqttConnect(int result) {
    if (result != 0 || !m_pMqttClient) {
        if (IKRCChannelServices *services = IKRCChannelServices::Registered())
            services->ForceTrackingControllerEvent(kTelemetryMqttFailed);
    } else
        KRC_LOG(2) << "Success connect with MQTT";
    // The code is passed on unchanged, so the session may see a web request's error, the client's
    // failure, or the -1 used when the broker connection could not start.
    if (m_pSink) m_pSink->OnConnect(result);
}

void KRCConnectionChannel::OnMqttReceivedData(const void *data, unsigned int length) {
    if (m_pSink) m_pSink->OnReceivedData(data, length);
}

void KRCConnectionChannel::OnMqttSendWithReason(int result) {
    if (m_pSink) m_pSink->OnSendWithReason(result);
}

void KRCConnectionChannel::OnMqttCloseWithReason(int result) {
    if (m_pSink) m_pSink->OnCloseWithReason(result);
}

bool KRCConnectionChannel::IsMqttDeliveryConfirmed() const {
    // The count covers the whole shared client. If one message for another room is still
    // unacknowledged, this returns false even when everything this channel sent has arrived.
    return m_pMqttClient && m_pMqttClient->IsConnected() && m_pMqttClient->GetKeptPublicationCount() == 0;
}

void KRCConnectionChannel::OnMqttRoomBack() {
    // Reported separately from OnConnect, so the session does not take a resumed link for a newly
    // made connection.
    if (m_pSink) m_pSink->OnLinkTakenUp();
}

} // namespace KRC
