/*
 * Seals encoded messages, prepares a session to receive them and opens them with plain OpenSSL
 * calls. All three paths read the same constant key, which is why a message from Sealed suits both
 * a session set up by HoldKey and an Opener. HoldKey has to run before a session is fed sealed
 * messages, while an Opener needs no session.
 */
#include "SealedLink.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "RoomCrypto.h"
#include "RoomEnvelope.h"
#include "webservice/ITXWebServiceAPI.h"

#include <openssl/evp.h>

namespace benchsealed {

namespace kp = us::kalo::kalopresence;

const std::string kKey = "0123456789abcdef0123456789ABCDEF";
const std::string kUnconnectedAddress = "tcp|pkg|rlb://127.0.0.1:9";

std::string Sealed(const std::string &encoded) {
    return roomsim::EncryptedEnvelope(encoded, kKey, std::string(), kp::EncryptedMessage::AES_GCM);
}

namespace {
// The room's public key, which the session seals its key with before its first request goes: one pair for the
// process, made (or taken from those the build made) the first time a session is set up.
const std::string &RoomPublicKey() {
    // The initialiser runs once per process, so if generation fails the empty string is kept and
    // no later call tries again.
    static const std::string key = [] {
        roomsim::RoomKeyPair pair;
        return pair.Generate(2048) ? pair.PublicKeyBase64() : std::string();
    }();
    return key;
}
} // namespace

void HoldKey(KRC::KRCKaloRoomsService &session, const std::string &address) {
    KRC::KRCRoomConnectionInfo info;
    info.krAddress = Pmx::CStringT<char>(address);
    info.krToken = "token";
    info.isSupportAESGCM = info.isRequireAESGCM = 1;
    info.krEncryptAlgorithm = "RSA256";
    // The first call in a process generates the RSA pair here, so HoldKey belongs outside a timed
    // loop.
    info.krPublicKey = Pmx::CStringT<char>(RoomPublicKey());
    TX_webservice::KREncryptionInfo encryption;
    encryption.aesKey = Pmx::CStringT<char>(kKey);
    encryption.aesIV = Pmx::CStringT<char>(kKey.substr(0, 16));
    session.SetupKaloRoomConnection(3, info, encryption);
}

Opener::Opener() : m_ctx(EVP_CIPHER_CTX_new()) {}
Opener::~Opener() { EVP_CIPHER_CTX_free(m_ctx); }

bool Opener::Open(const std::string &wire, std::string &plain) {
    kp::KaloPresenceMessage env;
    if (!env.ParseFromString(wire)) return false;
    const std::string &data = env.encrypted_message().encrypted_data();
    // 28 is the 12-byte nonce plus the 16-byte tag, so a 128-byte payload yields 100 bytes of
    // text. An envelope without an encrypted part has empty data and stops here.
    if (data.size() < 28) return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    const int cipherLength = static_cast<int>(data.size() - 28);
    plain.resize(static_cast<size_t>(cipherLength));
    int n = 0, fin = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(kKey.data());
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // The cipher is chosen first, then key and nonce. The tag must be set before the final call,
    // which checks it, so plain may hold unverified bytes when this returns false.
    return EVP_DecryptInit_ex(m_ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
           EVP_DecryptInit_ex(m_ctx, nullptr, nullptr, key, bytes) == 1 &&
           EVP_DecryptUpdate(m_ctx, out, &n, bytes + 12, cipherLength) == 1 &&
           EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_TAG, 16,
                               const_cast<unsigned char *>(bytes + 12 + cipherLength)) == 1 &&
           EVP_DecryptFinal_ex(m_ctx, out + n, &fin) == 1;
}

} // namespace benchsealed
