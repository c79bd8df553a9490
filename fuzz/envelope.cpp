// A received room-link buffer on its way in: the envelope decoded, an encrypted envelope opened
// with the session key (AES-256-GCM through the web-service module's crypto) and its plaintext
// handled again, at most four levels deep. Checked: what decodes re-encodes to a stable form;
// sealing any buffer and opening it gives back exactly what the buffer gives on its own, one level
// deeper; a sealed envelope altered anywhere in its ciphertext is dropped.

#include <cstdint>
#include <string>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>

#include "FuzzCheck.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "TXCrypto.h"

namespace {

namespace kp = us::kalo::kalopresence;

// The session key of the fuzzed link (a test value).
const std::string kSessionKey = "fuzz-session-key-0123456789abcde";
constexpr int kMaxEncryptedLevels = 4;

std::string Encode(const google::protobuf::MessageLite &m) {
    std::string out;
    {
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        FUZZ_CHECK(m.SerializeToCodedStream(&coded));
    }
    return out;
}

struct Opened {
    std::string bytes; // the envelope that is dispatched (decrypted, when it came encrypted)
    int levels = 0;    // how many encrypted envelopes were opened to reach it
    kp::KaloPresenceMessage message;
};

// The room session's reading of one buffer: false when it is dropped. Only AES-GCM is opened: a
// session whose room supports it refuses AES-CBC envelopes.
bool Open(TX_webservice::TXCrypto &crypto, const std::string &wire, int levels, Opened &out) {
    kp::KaloPresenceMessage msg;
    if (!msg.ParseFromString(wire) || !msg.has_type()) return false;
    if (msg.type() != kp::KaloPresenceMessage::ENCRYPTED_MESSAGE) {
        out.bytes = wire;
        out.levels = levels;
        out.message.Swap(&msg);
        return true;
    }
    if (levels >= kMaxEncryptedLevels || !msg.has_encrypted_message()) return false;
    const kp::EncryptedMessage &em = msg.encrypted_message();
    if (!em.has_algorithm() || em.algorithm() != kp::EncryptedMessage::AES_GCM) return false;
    Pmx::CStringT<char> plain;
    if (!crypto.SymmetricDecrypt(em.encrypted_data(), kSessionKey, "", plain, 0, TX_webservice::kCryptoAES256GCM))
        return false;
    return Open(crypto, plain.str(), levels + 1, out);
}

// What the sending session makes of an encoded envelope on an encrypted link.
std::string Seal(TX_webservice::TXCrypto &crypto, const std::string &plain, uint32_t alterBit, bool alter) {
    Pmx::CStringT<char> sealed;
    FUZZ_CHECK(crypto.SymmetricEncrypt(plain, kSessionKey, "", sealed, 0, TX_webservice::kCryptoAES256GCM));
    std::string data = sealed.str();
    if (alter) {
        const size_t bit = alterBit % (data.size() * 8);
        data[bit / 8] = static_cast<char>(data[bit / 8] ^ (1 << (bit % 8)));
    }
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::ENCRYPTED_MESSAGE);
    kp::EncryptedMessage *em = env.mutable_encrypted_message();
    em->set_algorithm(kp::EncryptedMessage::AES_GCM);
    em->set_key_type(kp::EncryptedMessage::THIRD_RANDOM_KEY);
    em->set_encrypted_key("");
    em->set_encrypted_data(data);
    return Encode(env);
}

void Dispatch(const Opened &opened) {
    // The parser manager takes the opened envelope here once it lands (the room session hands it
    // the payload that `type` names). Until then: the dispatched bytes are the envelope's own.
    kp::KaloPresenceMessage again;
    FUZZ_CHECK(again.ParseFromString(opened.bytes));
    FUZZ_CHECK(Encode(again) == Encode(opened.message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Parse failures (invalid UTF-8 in a string) are logged by the runtime; not needed here.
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char *, int, const std::string &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string wire(reinterpret_cast<const char *>(data), size);
    TX_webservice::TXCrypto crypto;

    // What decodes encodes to a form that decodes to itself.
    kp::KaloPresenceMessage msg;
    if (msg.ParseFromString(wire)) {
        const std::string encoded = Encode(msg);
        kp::KaloPresenceMessage again;
        FUZZ_CHECK(again.ParseFromString(encoded));
        FUZZ_CHECK(Encode(again) == encoded);
    }

    Opened plain;
    const bool plainOk = Open(crypto, wire, 0, plain);
    if (plainOk) Dispatch(plain);

    // Sealed, the same buffer opens to the same envelope one level deeper (within the bound).
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    Opened sealed;
    const bool sealedOk = Open(crypto, Seal(crypto, wire, hash, false), 0, sealed);
    FUZZ_CHECK(sealedOk == (plainOk && plain.levels < kMaxEncryptedLevels));
    if (sealedOk) {
        FUZZ_CHECK(sealed.levels == plain.levels + 1);
        FUZZ_CHECK(sealed.bytes == plain.bytes);
        Dispatch(sealed);
    }

    // Altered anywhere in the nonce, ciphertext or tag: dropped.
    Opened altered;
    FUZZ_CHECK(!Open(crypto, Seal(crypto, wire, hash, true), 0, altered));
    return 0;
}
