// The room session's receive path: decode the top envelope, unwrap and decrypt encrypted
// envelopes, enforce the link's encryption, frame each dispatch with the before- and after-parse
// notifications and hand the sub-message to the parser manager.

#include "KRService/KRCKaloRoomsService.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "Common/KRCCommonService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCReceivedListCut.h"
#include "Request/KRCPBStreamConverter.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "webservice/ITXWebServiceAPI.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// "decrypt gcm encrypted message" or "decrypt encrypted message", made by the logging thread.
struct DecryptLine {
    const void *session = nullptr;
    const char *method = nullptr;
    bool gcm = false;
    static void Write(std::ostream &os, const DecryptLine &l) {
        os << KRC_LOG_PREFIX_OBJ(l.session, l.method)
           << (l.gcm ? "decrypt gcm encrypted message" : "decrypt encrypted message");
    }
};

// Posts the received bytes under name; they move into the notification and back out to bytes. A name nobody
// observes (the usual case for the bytes before parsing) makes no notification at all.
void PostRawData(KRCNotificationCenter *center, const char *name, Pmx::CStringT<char> &bytes) {
    const KRCNotificationCenter::Snapshot observers = center->Observers(name);
    if (!observers) return;
    KRCValueNotification<Pmx::CStringT<char>> notification(name);
    notification.SetValue(std::move(bytes));
    center->PostNotification(&notification, observers);
    bytes = notification.TakeValue();
}

// What the thread keeps from one received message to the next, and whether a message decoded on this thread holds it
// now (one received from inside the handling of another finds it held and does without).
template <typename T> struct ThreadKept {
    T value;
    bool inUse = false;
    static ThreadKept &OfThisThread() {
        thread_local ThreadKept kept;
        return kept;
    }
};

// The message every decrypted payload is decoded into, kept from one to the next on the same thread: decoding into
// it again reuses its sub-messages and the memory of its texts, so a list of ten thousand participants is decoded
// without allocating anything once the thread has decoded one like it, and so is each page of fifty of a meeting's
// load (in a message of its own, every text of a page longer than a short string takes its own allocation). The parsers
// then copy the texts out of it rather than move them, into records made over those of the last batch (see
// KRCParserParticipant). The thread's, not a room's; a payload decoded while it is in use (received from inside the
// handling of another), or one over kMaxKeptPayloadBytes, is decoded into a message of its own, so what it keeps
// stays within what such a payload takes.
class KeptMessage {
public:
    static constexpr unsigned int kMaxKeptPayloadBytes = 2 * 1024 * 1024;

    // The thread's message for a payload of length bytes at that depth of nesting, or null (decode into one of its own).
    explicit KeptMessage(unsigned int length, int depth) {
        Kept &kept = Kept::OfThisThread();
        if (depth == 0 || length > kMaxKeptPayloadBytes || kept.inUse) return;
        kept.inUse = true;
        m_kept = &kept;
    }
    ~KeptMessage() {
        if (m_kept) m_kept->inUse = false;
    }
    KeptMessage(const KeptMessage &) = delete;
    KeptMessage &operator=(const KeptMessage &) = delete;

    pb::KaloPresenceMessage *Get() const { return m_kept ? &m_kept->value : nullptr; }

private:
    using Kept = ThreadKept<pb::KaloPresenceMessage>;

    Kept *m_kept = nullptr;
};

} // namespace

Pmx::CStringT<char> KRCKaloRoomsService::StringFromMessageType(int type) {
    switch (type) {
    case 0:
        return "PtRequest";
    case 1:
        return "MeetingRequest";
    case 2:
        return "PtResponse";
    case 3:
        return "MeetingResponse";
    case 4:
        return "PtNotification";
    case 5:
        return "MeetingNotification";
    case 6:
        return "EncryptedMessage";
    default: {
        Pmx::CStringT<char> text;
        text.Format("unknownMessageType(%d)", type);
        return text;
    }
    }
}

void KRCKaloRoomsService::OnReceivedData(const void *data, unsigned int length) {
    // The room is heard from: whatever it sent, the link is alive (OnTimerCheckSilentLink).
    m_awaitingRoom = false;
    m_watchLink = true;
    m_lastHeardFrom = Pmx::Time::Now();
    // What the link brings is checked for frames sent again (TakeNonce); the flag stays up through the nested
    // envelopes of the message.
    const bool outer = !m_fromLink;
    m_fromLink = true;
    ParseData(data, length);
    if (outer) m_fromLink = false;
}

int KRCKaloRoomsService::ParseData(const void *data, unsigned int length) {
    // A received message's lines, those of its envelopes among them, go to the logging thread together.
    logging::LineBatch lines;
    return ParseDataAtDepth(data, length, 0);
}

// depth: how many encrypted envelopes this one was nested in.
int KRCKaloRoomsService::ParseDataAtDepth(const void *data, unsigned int length, int depth,
                                          Pmx::CStringT<char> *owned) {
    // Every message is decoded on the heap, never into an arena. A decrypted payload goes into the thread's kept
    // message, which is decoded again, not made anew; any other message into one of its own.
    // A long list (a participant page, a poll report) is decoded with no more entries than its parser may read.
    KRCReceivedListCut lists;
    const KRCReceivedListCut::Verdict verdict = lists.Cut(data, length);
    const bool cut = verdict == KRCReceivedListCut::Verdict::Cut;
    const void *bytes = cut ? lists.Bytes().data() : data;
    const unsigned int size = cut ? static_cast<unsigned int>(lists.Bytes().size()) : length;
    // A message that was cut (a room's worst frame, not its routine lists) goes into one of its own: its thousands of
    // entries are let go with it, and the kept message does not go on holding them for the thread.
    const KeptMessage kept(length, cut ? 0 : depth);
    const bool reused = kept.Get() != nullptr;
    std::optional<pb::KaloPresenceMessage> own;
    pb::KaloPresenceMessage &message = reused ? *kept.Get() : own.emplace();
    // The bytes are merged into the message: the kept one is emptied of the payload it held before.
    if (reused) message.Clear();
    const bool decoded = verdict != KRCReceivedListCut::Verdict::Invalid &&
                         KRCPBStreamConverter::ProtoFromByteStream(&message, bytes, size);
    if (!decoded) {
        // Never dispatch a half-decoded envelope.
        KRC_LOG(3) << "parsing error: message does not decode, " << length << " B dropped";
        return 0;
    }
    if (cut) lists.Decoded(message);
    if (!message.has_type()) {
        KRC_LOG(3) << "parsing error: message type doesn't present in message";
        return 0;
    }
    const int type = message.type();
    if (type == pb::KaloPresenceMessage::ENCRYPTED_MESSAGE) {
        if (!message.has_encrypted_message()) {
            KRC_LOG(3) << "parsing encrypted message error: encrypted message is absent";
            return 0;
        }
        if (depth + 1 > kMaxEncryptedNesting) {
            KRC_LOG(3) << "parsing encrypted message error: nested deeper than " << kMaxEncryptedNesting
                       << " levels, dropped";
            return 0;
        }
        pb::EncryptedMessage &encrypted = *message.mutable_encrypted_message();
        const int algorithm = encrypted.has_algorithm() ? static_cast<int>(encrypted.algorithm()) : 0;
        if (algorithm != 0 && algorithm != 1) {
            KRC_LOG(3) << "parsing encrypted message error: unknown encrypt algorithm(" << algorithm << ")";
            return 0;
        }
        // The envelope is not read again: its payload moves into the text the cipher reads.
        Pmx::CStringT<char> plaintext;
        if (!DecryptData(Pmx::CStringT<char>(std::move(*encrypted.mutable_encrypted_data())), algorithm, plaintext))
            return 0;
        own.reset(); // the envelope is not read again
        return ParseDataAtDepth(plaintext.c_str(), static_cast<unsigned int>(plaintext.length()), depth + 1,
                                &plaintext);
    }
    if (depth == 0 && !IsNewTLSConnection()) {
        // Only a link that counts as TLS (see KRCConnectionChannel::IsUsingTLSConnection) may carry
        // envelopes in the clear.
        KRC_LOG(3) << "unencrypted " << StringFromMessageType(type).c_str()
                   << " on a link that needs encryption, dropped";
        return 0;
    }

    // Observers may end the session's connection or clean it up while the message is dispatched;
    // from here on only the notification centre is used.
    KRCNotificationCenter *center = GetNotificationCenter();
    // One copy of the bytes serves both notifications; bytes this receive holds already are taken over (the
    // decoded message does not refer to them).
    Pmx::CStringT<char> raw =
        owned ? std::move(*owned) : Pmx::CStringT<char>(std::string(static_cast<const char *>(data), length));
    PostRawData(center, "nnProtoDataBeforeParse", raw);
    int result = 0;
    switch (type) {
    case pb::KaloPresenceMessage::PT_REQUEST:
        if (message.has_pt_request())
            result = m_parserManager.ParsePTRequestProto(message.pt_request());
        else
            KRC_LOG(3) << "parsing pt request error: ptRequest is absent";
        break;
    case pb::KaloPresenceMessage::MEETING_REQUEST:
        if (message.has_meeting_request())
            result = m_parserManager.ParseMTRequestProto(message.meeting_request());
        else
            KRC_LOG(3) << "parsing meeting request error: meetingRequest is absent";
        break;
    case pb::KaloPresenceMessage::PT_RESPONSE:
        if (message.has_pt_response() && !TakeHandshakeAnswer(message.pt_response())) break;
        // An answer ends its request's wait whatever its domain makes of it; one that echoes no id (the echo is
        // optional) ends the oldest wait of its event. A handshake answer gets here only when it was taken.
        if (message.has_pt_response() && !m_unanswered.Empty()) {
            const pb::PTResponseProto &response = message.pt_response();
            if (response.pt_request_data().has_request_id())
                m_unanswered.Answered(response.pt_request_data().request_id());
            else if (response.has_type())
                m_unanswered.AnsweredWithoutEcho(response.type());
        }
        if (message.has_pt_response())
            result = m_parserManager.ParsePTResponseProto(message.pt_response());
        else
            KRC_LOG(3) << "parsing pt response error: ptResponse is absent";
        break;
    case pb::KaloPresenceMessage::MEETING_RESPONSE:
        if (message.has_meeting_response())
            result = m_parserManager.ParseMTResponseProto(message.meeting_response());
        else
            KRC_LOG(3) << "parsing meeting response error: meetingResponse is absent";
        break;
    case pb::KaloPresenceMessage::PT_NOTIFICATION:
        if (message.has_pt_notification())
            result = m_parserManager.ParsePTNotificationProto(message.pt_notification());
        else
            KRC_LOG(3) << "parsing pt notification error: ptNotification is absent";
        break;
    case pb::KaloPresenceMessage::MEETING_NOTIFICATION:
        if (message.has_meeting_notification())
            result = m_parserManager.ParseMTNotificationProto(message.meeting_notification());
        else
            KRC_LOG(3) << "parsing meeting notification error: meetingNotification is absent";
        break;
    default:
        KRC_LOG(3) << "unexpected message type = " << StringFromMessageType(type).c_str();
        break;
    }
    PostRawData(center, "nnProtoDataAfterParse", raw);
    return result ? 1 : 0;
}

bool KRCKaloRoomsService::TakeHandshakeAnswer(const pb::PTResponseProto &response) {
    // An answer without its event is an init answer when it carries the init payload (it is read, and refused, as
    // one); any other answer is not the handshake's.
    const bool init =
        response.has_type() ? response.type() == pb::PTRequestProto::PT_INIT_CONNECT : response.has_init_connect();
    const bool verify = response.has_type() && response.type() == pb::PTRequestProto::PT_VERIFY_CONNECT;
    if (!init && !verify) return true;
    Pmx::CStringT<char> echoed;
    if (response.has_pt_request_data() && response.pt_request_data().has_request_id())
        echoed = Pmx::CStringT<char>(response.pt_request_data().request_id());
    KRCAwaitedAnswer &awaited = init ? m_initAnswer : m_verifyAnswer;
    const KRCAwaitedAnswer::Verdict verdict = awaited.Take(echoed);
    if (verdict == KRCAwaitedAnswer::Verdict::Taken) return true;
    // One line of each kind a link: a room, or a broker, that repeats itself does not flood the log.
    if (awaited.FirstDrop(verdict)) {
        const char *what = init ? "init" : "verify";
        if (verdict == KRCAwaitedAnswer::Verdict::Copy)
            KRC_LOG(3) << "the " << what << " answer came again: the copy is dropped, and any further one";
        else
            KRC_LOG(3) << (init ? "an " : "a ") << what << " answer to no " << what
                       << " request awaiting one is dropped, and any further one (request id "
                       << (echoed.empty() ? "absent" : "of another request") << ")";
    }
    return false;
}

bool KRCKaloRoomsService::DecryptData(const void *data, unsigned int length, int algorithm,
                                      Pmx::CStringT<char> &plaintext) {
    return DecryptData(Pmx::CStringT<char>(std::string(static_cast<const char *>(data), length)), algorithm, plaintext);
}

bool KRCKaloRoomsService::DecryptData(Pmx::CStringT<char> &&payload, int algorithm, Pmx::CStringT<char> &plaintext) {
    const bool gcm = algorithm == 1;
    if (!gcm && (m_connectionInfo.isSupportAESGCM || m_connectionInfo.isRequireAESGCM)) {
        KRC_LOG(3) << "KR should encrypt message with gcm, close connection";
        KickOut(KPKickedOutByKaloPresenceNotSupportGCM,
                "OnKRKickedOutByReason(KPKickedOutByKaloPresenceNotSupportGCM)");
        return false;
    }
    const char *method = __func__;
    PMX_LOG_RECORD(2, DecryptLine, [&](DecryptLine &l) {
        l.session = this;
        l.method = method;
        l.gcm = gcm;
    });
    plaintext = Pmx::CStringT<char>();
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    static const Pmx::CStringT<char> kNone;
    const Pmx::CStringT<char> &key = m_encryptionInfo.aesKey.has_value() ? m_encryptionInfo.aesKey.value() : kNone;
    if (common && !key.empty()) {
        if (gcm) {
            common->aesGCMDecryptData(payload, key, plaintext);
        } else {
            const Pmx::CStringT<char> &iv = m_encryptionInfo.aesIV.has_value() ? m_encryptionInfo.aesIV.value() : kNone;
            common->aes256DecryptData(payload, key, iv, plaintext, 0);
        }
    }
    if (plaintext.empty()) {
        // Neither the key nor the payload is told: they are the session's secret and the room's message.
        KRC_LOG(2) << "decrypt data failed";
        return false;
    }
    // An AES-GCM payload begins with its nonce; only a payload whose tag verified reaches here, so a nonce is
    // taken only from the key's holder.
    return !gcm || !m_fromLink || TakeNonce(payload, plaintext);
}

bool KRCKaloRoomsService::TakeNonce(const Pmx::CStringT<char> &payload, Pmx::CStringT<char> &plaintext) {
    const std::string_view nonce(payload.str().data(), std::min(payload.str().size(), KRCNonceGuard::kNonceBytes));
    const KRCNonceGuard::Verdict verdict = m_nonceGuard.Take(nonce);
    if (verdict == KRCNonceGuard::Verdict::Fresh) return true;
    plaintext = Pmx::CStringT<char>();
    if (verdict == KRCNonceGuard::Verdict::Replayed) {
        // One line a link: a replaying peer does not flood the log.
        if (m_nonceGuard.TakeFirstWarning())
            KRC_LOG(3) << "replayed encrypted message dropped: its nonce was taken before under this link's key";
        return false;
    }
    // The key has opened as many frames as a key may (some 2^32, beyond any link's life in practice): a new link
    // gets a new key.
    if (m_nonceGuard.TakeFirstWarning())
        KRC_LOG(3) << "the link's key has opened " << m_nonceGuard.KeyLife()
                   << " messages, the most it may: the link is closed for a new key";
    // Once: the frames still in the link's buffer find it closed.
    if (m_stateMachine.GetState() != Authenticated) {
        CloseConnectionWithKaloPresence();
        OnCloseWithReason(-1);
    }
    return false;
}

} // namespace KRC
