#include "Network/KRCConnectionChannel.h"

#include <algorithm>
#include <atomic>

#include "Network/IKRCChannelServices.h"
#include "Network/KRCConnectionCandidates.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCTpClient.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {
constexpr const char *kSSLSchema = "ssl|pkg|rlb://";
// Controller telemetry events of a connection that ended before the room verified it.
constexpr int64_t kTelemetryTLSAddressesFailed = 210;
constexpr int64_t kTelemetryDirectFailed = 212;

bool IsDirectType(KRCConnectionType type) { return type == 1 || type == 2 || type == 4 || type == 5; }

std::atomic<IKRCChannelServices *> g_channelServices{nullptr};

void TrackControllerEvent(int64_t eventId) {
    if (IKRCChannelServices *services = IKRCChannelServices::Registered())
        services->ForceTrackingControllerEvent(eventId);
}
} // namespace

IKRCChannelServices *IKRCChannelServices::Registered() { return g_channelServices.load(); }

void IKRCChannelServices::Register(IKRCChannelServices *services) { g_channelServices.store(services); }

KRCConnectionChannel::KRCConnectionChannel(IKRCConnectionSink *sink) : m_pSink(sink) {
    KRC_LOG(2) << "sink = " << static_cast<const void *>(sink);
}

TX_webservice::ITXWebServiceAPI *KRCConnectionChannel::GetTXWebService() {
    IKRCChannelServices *services = IKRCChannelServices::Registered();
    return services ? services->GetTXWebService() : nullptr;
}

KRCConnectionChannel::~KRCConnectionChannel() {
    KRC_LOG(2) << "[LifeCycle]";
    CloseConnection();
    DeleteTpClient();
    m_pMqttClient = nullptr;
}

void KRCConnectionChannel::SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info) {
    // The entry opened under the id held so far would stay behind, calling this channel.
    if (info.controllerClientId != m_connectionInfo.controllerClientId) CloseMqttEntry();
    if (type == 2) {
        CreateTpClientIfNeeded();
        if (!m_pMqttClient) TakeMqttClient("PHONE_KRC");
    } else if (type == 3) {
        if (!info.krAddress.empty()) {
            CreateTpClientIfNeeded();
            if (m_pMqttClient) {
                CloseMqttEntry();
                DropMqttClient();
            }
        } else if (!info.mqttServerUrl.empty() && !info.mqttSessionToken.empty() && !info.controllerClientId.empty()) {
            if (!m_pMqttClient) TakeMqttClient("THIRD_KRC");
            if (m_pTpClient) {
                m_pTpClient->CloseConnection();
                DeleteTpClient();
            }
        }
    } else if (type == 1 || type == 4 || type == 5) {
        CreateTpClientIfNeeded();
    }
    m_connectionType = type;
    PrepareKRAddressCandidates(info);
}

void KRCConnectionChannel::PrepareKRAddressCandidates(const KRCRoomConnectionInfo &info) {
    m_candidates.clear();
    if (&info != &m_connectionInfo) m_connectionInfo = info;

    Pmx::CStringT<char> fingerprint;
    IKRCChannelServices *services = IKRCChannelServices::Registered();
    if (!services || !services->DecodeBase64(m_connectionInfo.krCertFgp, fingerprint)) {
        KRC_LOG(3) << "failed to decode kr finger print!";
        // Never pin to the undecoded text: without a pin, TLS is verified against the system CAs.
        m_connectionInfo.krCertFgp = Pmx::CStringT<char>();
        m_candidates.push_back(m_connectionInfo.krAddress);
        return;
    }
    KRC_LOG(2) << "succeed to decode kr finger print, size:" << fingerprint.GetLength();
    m_connectionInfo.krCertFgp = fingerprint;

    m_candidates = detail::OrderKRAddressCandidates(m_connectionInfo.krAddress, m_connectionInfo.krTLSAddressList);

    KRC_LOG(2) << "kr candidates address size:" << m_candidates.size();
    for (size_t i = 0; i < m_candidates.size(); ++i)
        KRC_LOG(2) << "kr candidates address:"
                   << "*****";
}

std::vector<Pmx::CStringT<char>> detail::OrderKRAddressCandidates(const Pmx::CStringT<char> &primary,
                                                                  std::vector<Pmx::CStringT<char>> alternates) {
    std::vector<Pmx::CStringT<char>> candidates;
    const Pmx::CStringT<char> primaryHost = KRCConnectionChannel::ExtractIPAddress(primary);
    const bool primaryIsIPv4 = primaryHost.Find(':') == Pmx::CStringT<char>::npos; // a host not found counts as IPv4

    if (!primaryHost.empty()) {
        const auto same = std::find_if(alternates.begin(), alternates.end(), [&](const Pmx::CStringT<char> &a) {
            return KRCConnectionChannel::ExtractIPAddress(a) == primaryHost;
        });
        if (same != alternates.end()) {
            KRC_LOG_OBJ(2, nullptr, "OrderKRAddressCandidates") << "found same ip address with ssl schema:"
                                                                << "*****";
            candidates.push_back(*same);
            alternates.erase(same);
        }
    }
    std::stable_sort(alternates.begin(), alternates.end(), [&](const auto &a, const auto &b) {
        const bool aSame = KRCConnectionChannel::IsIPv6Address(a) != primaryIsIPv4;
        const bool bSame = KRCConnectionChannel::IsIPv6Address(b) != primaryIsIPv4;
        return aSame && !bSame;
    });
    candidates.insert(candidates.end(), alternates.begin(), alternates.end());
    candidates.push_back(primary);
    return candidates;
}

int KRCConnectionChannel::ConnectToKR() {
    if (IsDirectType(m_connectionType)) {
        if (!m_pTpClient) return -1;
        if (!m_candidates.empty()) {
            m_currentAddress = m_candidates.front();
            m_candidates.erase(m_candidates.begin());
        }
        if (IsSSLAddress(m_currentAddress)) {
            KRC_LOG(2) << "New SSL schema connection with address:"
                       << "*****"
                       << ", "
                       << "krCertFgp"
                       << " = " << m_connectionInfo.krCertFgp.GetLength();
            m_currentPinned = !m_connectionInfo.krCertFgp.empty();
            return static_cast<int>(m_pTpClient->ConnectToAddress(m_currentAddress, m_connectionInfo.krCertFgp));
        }
        KRC_LOG(2) << "Old TCP schema connection with address:"
                   << "*****";
        m_currentPinned = false;
        return static_cast<int>(m_pTpClient->ConnectToAddress(m_currentAddress, Pmx::CStringT<char>()));
    }
    if (m_connectionType != kKRCConnectionControllerService) return -1;
    if (!m_connectionInfo.krAddress.empty()) {
        if (!m_pTpClient) return -1;
        m_currentAddress = m_connectionInfo.krAddress;
        m_currentPinned = false;
        return static_cast<int>(m_pTpClient->ConnectToAddress(m_connectionInfo.krAddress, Pmx::CStringT<char>()));
    }
    return ConnectViaMqttClient();
}

void KRCConnectionChannel::UpdateHandShakeInfo(const TX_webservice::KRHandShakePassiveInfo_s &info) {
    KRCRoomConnectionInfo updated = m_connectionInfo;
    updated.krHandShakeToken = info.token;
    updated.krHandShakeNumber = info.number;
    updated.krCertFgp = info.tlsInfo.krFingerPrint;
    updated.krTLSAddressList = info.tlsInfo.ipList;
    PrepareKRAddressCandidates(updated);
}

void KRCConnectionChannel::CloseConnection() {
    CancelPendingRequest();
    if (m_pTpClient) m_pTpClient->CloseConnection();
    if (m_pMqttClient) CloseMqttEntry();
}

bool KRCConnectionChannel::SendData(const void *data, unsigned int length) {
    if (m_pTpClient && m_pTpClient->IsUsingTp()) return m_pTpClient->SendData(data, length);
    if (m_pMqttClient) return m_pMqttClient->SendData(data, length, m_connectionInfo.controllerClientId) >= 0;
    KRC_LOG(4) << "failed to send data";
    return false;
}

bool KRCConnectionChannel::IsUsingTLSConnection() const {
    if (m_connectionInfo.krHandShakeToken.empty()) return false;
    // Over the broker the room speaks in the clear, so the link counts as TLS whatever its scheme: the room cannot
    // see ours, and encrypting here would drop every answer it sends. What guards the broker link is the link
    // itself: mqtts:// verifies the broker's certificate and host, the broker admits the controller only with the
    // session token, and only publications marked with their kind and the registered room's client id are handed on.
    if (!m_pTpClient || !m_pTpClient->IsUsingTp()) return m_pMqttClient != nullptr;
    // A direct link counts only when pinned to the room's certificate.
    return IsSSLAddress(m_currentAddress) && m_currentPinned;
}

bool KRCConnectionChannel::IsUsingMQTTConnection() const {
    return (!m_pTpClient || !m_pTpClient->IsUsingTp()) && m_pMqttClient != nullptr;
}

bool KRCConnectionChannel::IsReceivingMessage() const {
    return m_pTpClient && m_pTpClient->IsUsingTp() && m_pTpClient->IsReceivingMessage();
}

bool KRCConnectionChannel::IsSSLAddress(const Pmx::CStringT<char> &address) {
    return !address.empty() && address.Find(kSSLSchema) != Pmx::CStringT<char>::npos;
}

Pmx::CStringT<char> KRCConnectionChannel::ExtractIPAddress(const Pmx::CStringT<char> &address) {
    if (address.empty()) return Pmx::CStringT<char>();
    // The host of "://(.+):\d+$" searched in the address, found in one pass whatever its length (the address comes
    // from a web reply): the text ends in a colon and a run of digits; the host runs from the first "://" after
    // the last line break (which "." does not match) up to that colon, and holds at least one character.
    const std::string &s = address.str();
    const size_t digits = s.find_last_not_of("0123456789") + 1; // 0 when the text is all digits
    if (digits < s.size() && digits > 0 && s[digits - 1] == ':') {
        const size_t colon = digits - 1;
        const size_t lineBreak = s.find_last_of("\r\n", colon);
        const size_t scheme = s.find("://", lineBreak == std::string::npos ? 0 : lineBreak + 1);
        if (scheme != std::string::npos && scheme + 3 < colon)
            return Pmx::CStringT<char>(s.substr(scheme + 3, colon - scheme - 3));
    }
    KRC_LOG_OBJ(2, nullptr, "ExtractIPAddress") << "No IP found in: "
                                                << "*****";
    return Pmx::CStringT<char>();
}

bool KRCConnectionChannel::IsIPv6Address(const Pmx::CStringT<char> &address) {
    return ExtractIPAddress(address).Find(':') != Pmx::CStringT<char>::npos;
}

void KRCConnectionChannel::CreateTpClientIfNeeded() {
    if (!m_pTpClient) m_pTpClient = new KRCTpClient(this);
}

void KRCConnectionChannel::DeleteTpClient() {
    delete m_pTpClient;
    m_pTpClient = nullptr;
}

// Direct transport callbacks.

void KRCConnectionChannel::OnTpConnect(int result) {
    if (!m_pSink) return;
    if (result == 0) {
        if (m_pTpClient && m_pTpClient->IsUsingTp())
            KRC_LOG(2) << "Success connect with TP address:"
                       << "*****"
                       << ", isNewTLS:" << (IsSSLAddress(m_currentAddress) ? 1 : 0);
        else
            KRC_LOG(2) << "Error OnConnect success but empty client!";
        m_candidates.clear();
        m_pSink->OnConnect(0);
        return;
    }
    // A third-party controller dials its primary address every time: each failure uses up one
    // candidate all the same, so that the attempts end and the failure is reported.
    if (!IsDirectType(m_connectionType) && !m_candidates.empty()) m_candidates.erase(m_candidates.begin());
    if (!m_candidates.empty()) {
        KRC_LOG(2) << "fail with vx address, can still retry";
        RetryConnect();
        return;
    }
    KRC_LOG(2) << "fail with all vx address";
    if (!m_connectionInfo.krTLSAddressList.empty()) TrackControllerEvent(kTelemetryTLSAddressesFailed);
    TrackControllerEvent(kTelemetryDirectFailed);
    // Only the phone controller falls back to the broker; every other type hears the failure.
    if (!m_pMqttClient || m_connectionType != kKRCConnectionPhone) {
        m_pSink->OnConnect(result);
        return;
    }
    if (m_pTpClient) m_pTpClient->CloseConnection();
    if (ConnectToMQTTService() != 0) m_pSink->OnConnect(-1);
}

void KRCConnectionChannel::RetryConnect() {
    const int started = ConnectToKR();
    // An attempt that could not even start counts as that candidate's failure.
    if (started != 0) OnTpConnect(started);
}

void KRCConnectionChannel::OnTpReceivedData(const void *data, unsigned int length) {
    if (m_pSink) m_pSink->OnReceivedData(data, length);
}

void KRCConnectionChannel::OnTpSendWithReason(int result) {
    if (m_pSink) m_pSink->OnSendWithReason(result);
}

void KRCConnectionChannel::OnTpCloseWithReason(int result) {
    if (m_pTpClient) m_pTpClient->CloseConnection();
    if (m_pSink) m_pSink->OnCloseWithReason(result);
}

} // namespace KRC
