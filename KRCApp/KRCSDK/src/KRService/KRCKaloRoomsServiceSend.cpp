// The room session's send path: every envelope to the room is wrapped in an encrypted message
// unless the link is pinned TLS with a handshake token; without a usable key nothing is sent.

#include "KRService/KRCKaloRoomsService.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Network/KRCConnectionChannel.h"
#include "Request/KRCPBStreamConverter.h"
#include "Util/KRCLog.h"
#include "webservice/ITXWebServiceAPI.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

Pmx::CStringT<char> KRCKaloRoomsService::StringFromEncryptAlgorithm(KRCEncryptAlgorithm algorithm) {
    if (algorithm == KRCEncryptAlgorithmCBC) return "cbc";
    if (algorithm == KRCEncryptAlgorithmGCM) return "gcm";
    Pmx::CStringT<char> text;
    text.Format("unknown(%d)", static_cast<int>(algorithm));
    return text;
}

int KRCKaloRoomsService::OnSendData(const void *data, unsigned int length) {
    if (!IsConnectedToKaloPresence()) return 0;
    std::unique_ptr<KRCEncryptedMessage> message(Try2EncryptData(data, length));
    bool sent = false;
    if (message) {
        sent = MakeEncryptionRequest(message.get());
    } else {
        KRC_LOG(1) << "sending " << length << " B encoded message";
        // What the channel did with it: no channel, or a channel that could not take it, is not a send.
        sent = m_pChannel && m_pChannel->SendData(data, length);
    }
    return sent ? 1 : 0;
}

void KRCKaloRoomsService::OnAwaitingAnswer(const std::string &requestId, int event) {
    // The session's own probes have waits of their own, and nobody to tell of an answer that did not come.
    if (!IsUsingMQTTConnection() || m_sendingProbe) return;
    m_unanswered.Await(requestId, event, Pmx::Time::Now());
}

void KRCKaloRoomsService::OnTimerCheckUnanswered(Pmx::Time now) {
    const std::vector<std::string> due = m_unanswered.TakeDue(now);
    for (const std::string &id : due) {
        KRC_LOG(3) << "room data not received, no answer in " << KRCUnansweredRequests::kAnswerSeconds
                   << " seconds, request id = " << MaskFrontHalfForLog(id).c_str();
        if (PreMeetingService())
            CallPreMeetingSinks("OnKRConnectionSendWithReason(kReasonNotAnswered)", [](IKRCPreMeetingHelperSink &s) {
                s.OnKRConnectionSendWithReason(kReasonNotAnswered);
            });
    }
}

KRCEncryptedMessage *KRCKaloRoomsService::Try2EncryptData(const void *data, unsigned int length) {
    // With a handshake token, a link pinned to the room's certificate and the broker's link carry
    // envelopes in the clear; every other link (plain TCP, unpinned TLS, any link without a token)
    // gets the protocol's encryption.
    if (IsNewTLSConnection()) return nullptr;
    auto *message = new KRCEncryptedMessage();
    // The session's own key and IV, not copies: nothing below changes them before they are last read.
    static const Pmx::CStringT<char> kNone;
    const Pmx::CStringT<char> &key = m_encryptionInfo.aesKey.has_value() ? m_encryptionInfo.aesKey.value() : kNone;
    const Pmx::CStringT<char> &iv = m_encryptionInfo.aesIV.has_value() ? m_encryptionInfo.aesIV.value() : kNone;
    if (key.length() < 32 || iv.length() < 16) {
        // Also without any key: a message that cannot be encrypted is not sent in the clear.
        KRC_LOG(2) << "failed to encrypt data, because encryption info is invalid.";
        return message;
    }
    if (m_connectionInfo.isRequireAESGCM && !m_connectionInfo.isSupportAESGCM) {
        KickOut(KPKickedOutByKaloPresenceNotSupportGCM,
                "OnKRKickedOutByReason(KPKickedOutByKaloPresenceNotSupportGCM)");
        return message;
    }
    // The ciphers are the common service's; without it nothing is encrypted and the message is dropped.
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    const Pmx::CStringT<char> plaintext(std::string(static_cast<const char *>(data), length));
    if (m_connectionInfo.isSupportAESGCM || m_connectionInfo.isRequireAESGCM) {
        message->algorithm = KRCEncryptAlgorithmGCM;
        if (common) common->aesGCMEncryptData(plaintext, key, message->data);
    } else {
        message->algorithm = KRCEncryptAlgorithmCBC;
        if (common) common->aes256EncryptData(plaintext, key, iv, message->data, 0);
    }
    if (m_connectionType == kKRCConnectionControllerService) {
        if (m_connectionInfo.krEncryptAlgorithm != Pmx::CStringT<char>("RSA256")) {
            KRC_LOG(4) << "Try2EncryptData, KR's TLS encrypt algorithm is not supported, algorithm:"
                       << m_connectionInfo.krEncryptAlgorithm.c_str();
            KickOut(KPKickedOutByKRCSDKNeedUpgrade, "OnKRKickedOutByReason(KPKickedOutByKRCSDKNeedUpgrade)");
            // The link is closed by now: the message is not sent, and the send is not a success.
            message->data = Pmx::CStringT<char>();
            return message;
        }
        TX_webservice::ITXWebServiceAPI *api = common ? common->GetTXWebService() : nullptr;
        TX_webservice::ITXCrypto *crypto = api ? api->GetCrypto() : nullptr;
        if (!m_encryptedSessionKey.has_value() && crypto) {
            Pmx::CStringT<char> sealed;
            Pmx::CStringT<char> text;
            if (crypto->RSAEncrypt(key, m_connectionInfo.krPublicKey, TX_webservice::kRSAOAEPSHA256, sealed) &&
                common->Base64Encoding(sealed, text))
                m_encryptedSessionKey = text;
        }
        if (!m_encryptedSessionKey.has_value()) {
            // The room cannot open a message without the session key: nothing is sent, and the next
            // message tries to seal the key again.
            KRC_LOG(4) << "failed to seal the session key for the room, message not sent";
            message->data = Pmx::CStringT<char>();
            return message;
        }
        message->encryptedKey = m_encryptedSessionKey.value();
    }
    return message;
}

bool KRCKaloRoomsService::MakeEncryptionRequest(KRCEncryptedMessage *message) {
    if (!message) return false;
    KRC_LOG(2) << "making request - makeEncryptionRequest using "
               << StringFromEncryptAlgorithm(message->algorithm).c_str();
    if (message->data.empty()) return false;
    pb::KaloPresenceMessage envelope;
    envelope.set_type(pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
    pb::EncryptedMessage *encrypted = envelope.mutable_encrypted_message();
    if (message->algorithm == KRCEncryptAlgorithmCBC)
        encrypted->set_algorithm(pb::EncryptedMessage::AES);
    else if (message->algorithm == KRCEncryptAlgorithmGCM)
        encrypted->set_algorithm(pb::EncryptedMessage::AES_GCM);
    if (m_connectionType == kKRCConnectionControllerService) {
        encrypted->set_encrypted_key(message->encryptedKey.str());
        encrypted->set_key_type(pb::EncryptedMessage::THIRD_RANDOM_KEY);
    } else if (!m_connectionInfo.krToken.empty()) {
        encrypted->set_key_type(pb::EncryptedMessage::DEFAULT_KEY);
    } else if (!m_connectionInfo.sharingKey.empty()) {
        encrypted->set_key_type(pb::EncryptedMessage::SHARING_KEY);
    }
    // The ciphertext moves into the envelope: the message is not read again.
    encrypted->set_encrypted_data(std::move(message->data.str()));
    void *bytes = nullptr;
    unsigned int size = 0;
    if (!KRCPBStreamConverter::ProtoToByteStream(envelope, &bytes, &size)) {
        KRC_LOG(4) << "convert failed!";
        return false;
    }
    KRC_LOG(1) << "sending " << size << " B encrypted message";
    // As for a message in the clear: the channel's answer, not a success it did not have.
    const bool sent = m_pChannel && m_pChannel->SendData(bytes, size);
    KRCPBStreamConverter::FreeProtoByteStream(bytes, size);
    return sent;
}

void KRCKaloRoomsService::OnSendWithReason(int reason) {
    // The broker client tells what it gave up oldest first, also as its link ends: a request is told once, and one
    // it held for longer than its answer's time was told then.
    const bool toldAlready =
        reason != 0 && m_unanswered.ToldByBrokerClient(Pmx::Time::Now()) == KRCUnansweredRequests::kGivenUpAlready;
    if (toldAlready)
        KRC_LOG(2) << "room data given up by the broker client, reason = " << reason
                   << ", was told as not received when its answer did not come";
    else if (PreMeetingService())
        CallPreMeetingSinks("OnKRConnectionSendWithReason(reason)",
                            [&](IKRCPreMeetingHelperSink &s) { s.OnKRConnectionSendWithReason(reason); });
    // Over the broker only what the room did not receive is reported: no subscriber took it within the broker
    // client's window, or the broker refused it. A request waiting for its answer will not get one; it ends now as
    // its wait running out would end it, not some seconds later as if the room had been silent.
    KRCPtEvent waited = KRCPtEventUnknown;
    int64_t seconds = 0;
    if (reason == 0 || !IsUsingMQTTConnection() ||
        !KRCPendingResponses::First(m_pendingResponses, Pmx::Time::Now(), waited, seconds))
        return;
    KRC_LOG(2) << "the room did not receive a request, reason = " << reason << ", waiting "
               << StringFromKRCPtEvent(waited).c_str() << " for " << seconds << " seconds.";
    EndUnansweredWait(waited, __func__);
}

// Closes through the pre-meeting service and tells its sinks kicked out, then disconnected; then the
// companion sinks kicked out.
void KRCKaloRoomsService::KickOut(KPKickedOutReason reason, const char *callText, const char *method) {
    if (KRCPreMeetingService *service = PreMeetingService()) {
        service->CloseConnectionWithKaloPresence();
        CallPreMeetingSinks(
            callText, [&](IKRCPreMeetingHelperSink &s) { s.OnKRKickedOutByReason(reason); }, method);
        CallPreMeetingSinks(
            "OnNotifyDisconnected()", [](IKRCPreMeetingHelperSink &s) { s.OnNotifyDisconnected(); }, method);
    }
    // A companion device hears the kick-out whether or not the pre-meeting service is there.
    CallCompanionSinks(
        callText, [&](IKRCCompanionServiceSink &s) { s.OnKRKickedOutByReason(reason); }, method);
}

} // namespace KRC
