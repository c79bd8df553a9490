/*
 * Wraps OpenSSL for the simulated room: an RSA key pair plus free functions for AES-256 in GCM and
 * CBC mode, RSA encryption and base64. A peer encrypts with RsaEncrypt under the text from
 * PublicKeyBase64, and RoomKeyPair::Decrypt reverses it, which works because both sides set the
 * same padding through SetOaep. Functions with an output string build the result in a local buffer
 * and swap it in at the end, so a failure returns false and leaves the caller's string as it was.
 */
#include "RoomCrypto.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace roomsim {

namespace {
// Key and IV lengths are minimums: shorter input is refused, and of longer input the cipher reads
// just the first 32 or 16 bytes.
constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 16;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// Views the string's bytes without copying, so the pointer is valid until the string is resized or
// destroyed.
const unsigned char *U(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }
unsigned char *U(std::string &s) { return reinterpret_cast<unsigned char *>(s.data()); }

// Call it after the encrypt or decrypt init, as the settings belong to that operation. The padding
// mode comes first because the digest settings apply to OAEP. Both sides need the same digests or
// decryption fails.
bool SetOaep(EVP_PKEY_CTX *ctx) {
    return EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()) == 1 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()) == 1;
}

// The next of the 2048-bit keys made when the build was configured (room-keys/ beside the program),
// taken in turn, or null without them.
EVP_PKEY *TakeMadeKey(int bits) {
    constexpr int kMadeKeyBits = 2048;
    // One counter for the whole process, atomic so that threads can draw numbers at once. The
    // numbers run from 1 to KRC_ROOMSIM_KEYS and then start over, so key pairs beyond that count
    // share keys.
    static std::atomic<unsigned> taken{0};
    // Tested before the counter moves, so requests for other sizes do not use up a number.
    if (bits != kMadeKeyBits) return nullptr;
    const unsigned number = taken.fetch_add(1) % KRC_ROOMSIM_KEYS + 1;
    // With an error code, a failed link lookup returns null instead of throwing, and Generate then
    // makes a key itself.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return nullptr;
    const std::filesystem::path path = program.parent_path() / "room-keys" / ("room-key-" + std::to_string(number) + ".pem");
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) return nullptr;
    EVP_PKEY *pkey = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    // A readable file is not enough: a key of another kind or size is freed and treated as absent.
    // On success the caller owns the key.
    if (pkey && (EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA || EVP_PKEY_get_bits(pkey) != bits)) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    return pkey;
}

// Shared by both directions; enc selects which. OpenSSL's default block padding stays on, so 16
// bytes of plain text become 32 of cipher text, and decrypting fails if the padding does not check
// out.
bool Cbc(const std::string &in, const std::string &key, const std::string &iv, std::string &out, bool enc) {
    if (key.size() < kKeyBytes || iv.size() < kIvBytes) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, U(key), U(iv), enc ? 1 : 0) != 1) return false;
    // The cipher may write up to a block more than it reads, so the buffer has room to spare and
    // is cut to the true length afterwards.
    std::string buf(in.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), U(buf), &n1, U(in), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), U(buf) + n1, &n2) != 1)
        return false;
    buf.resize(static_cast<size_t>(n1 + n2));
    out.swap(buf);
    return true;
}
} // namespace

// Owns the OpenSSL key and frees it with the pair. Freeing null is harmless, so a pair without a
// generated key needs no special case.
struct RoomKeyPair::Key {
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

RoomKeyPair::RoomKeyPair() : m_key(std::make_unique<Key>()) {}
// Defaulted here, where Key is a complete type, so that the owning pointer can destroy it.
RoomKeyPair::~RoomKeyPair() = default;

// Prefers a ready-made key and falls back to generating one, which is far slower. The old key is
// freed once its replacement exists, so a failed call keeps the previous key usable.
bool RoomKeyPair::Generate(int bits) {
    if (EVP_PKEY *made = TakeMadeKey(bits)) {
        EVP_PKEY_free(m_key->pkey);
        m_key->pkey = made;
        return true;
    }
    PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY *pkey = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1 ||
        EVP_PKEY_keygen(ctx.get(), &pkey) != 1)
        return false;
    EVP_PKEY_free(m_key->pkey);
    m_key->pkey = pkey;
    return true;
}

std::string RoomKeyPair::PublicKeyBase64() const {
    if (!m_key->pkey) return {};
    // Starting from null makes i2d_PUBKEY allocate the buffer, which must then go back through
    // OPENSSL_free. The result is the DER public key structure that RsaEncrypt parses.
    unsigned char *der = nullptr;
    const int len = i2d_PUBKEY(m_key->pkey, &der);
    if (len <= 0) return {};
    std::string bytes(reinterpret_cast<char *>(der), static_cast<size_t>(len));
    OPENSSL_free(der);
    return crypto::Base64Encode(bytes);
}

bool RoomKeyPair::Decrypt(const std::string &cipher, std::string &plain) const {
    if (!m_key->pkey || cipher.empty()) return false;
    PkeyCtx ctx(EVP_PKEY_CTX_new(m_key->pkey, nullptr), EVP_PKEY_CTX_free);
    // The first decrypt call, with a null output, gives an upper bound for the size; the second
    // sets the real length, hence the resize. A 2048-bit key has 256-byte blocks, while this
    // padding with SHA-256 leaves at most 190 bytes of plain text.
    size_t len = 0;
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 || !SetOaep(ctx.get()) ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &len, U(cipher), cipher.size()) != 1)
        return false;
    std::string buf(len, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), U(buf), &len, U(cipher), cipher.size()) != 1) return false;
    buf.resize(len);
    plain.swap(buf);
    return true;
}

namespace crypto {

bool GcmEncrypt(const std::string &plain, const std::string &key, std::string &out) {
    if (key.size() < kKeyBytes) return false;
    // The output is laid out as nonce, cipher text, tag. Ten bytes of plain text give 12 + 10 + 16
    // = 38, and GcmDecrypt relies on this order.
    std::string buf(kNonceBytes + plain.size() + kTagBytes, '\0');
    unsigned char *o = U(buf);
    // A fresh random nonce for each message, since repeating one under the same key breaks GCM.
    // Without random bytes nothing is encrypted.
    if (RAND_bytes(o, kNonceBytes) != 1) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    // The order is fixed: choose the cipher, set the nonce length, then give key and nonce. The
    // tag exists after the final step, so it is fetched last.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(key), o) != 1 ||
        EVP_EncryptUpdate(ctx.get(), o + kNonceBytes, &n, U(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + kNonceBytes + n, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, o + kNonceBytes + plain.size()) != 1)
        return false;
    out.swap(buf);
    return true;
}

bool GcmDecrypt(const std::string &data, const std::string &key, std::string &out) {
    if (key.size() < kKeyBytes || data.size() < kNonceBytes + kTagBytes) return false;
    // The size check above keeps this from wrapping below zero. For 38 bytes the cipher text is 10
    // long and the tag starts at 22; exactly 28 bytes mean an empty message.
    const size_t ctLen = data.size() - kNonceBytes - kTagBytes;
    std::string tag = data.substr(kNonceBytes + ctLen);
    std::string buf(ctLen + 16, '\0');
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(key), U(data)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U(buf), &n, U(data) + kNonceBytes, static_cast<int>(ctLen)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U(buf) + n, &fin) != 1)
        return false;
    buf.resize(static_cast<size_t>(n + fin));
    out.swap(buf);
    return true;
}

bool CbcEncrypt(const std::string &plain, const std::string &key, const std::string &iv, std::string &out) {
    return Cbc(plain, key, iv, out, true);
}

bool CbcDecrypt(const std::string &data, const std::string &key, const std::string &iv, std::string &out) {
    return Cbc(data, key, iv, out, false);
}

bool RsaEncrypt(const std::string &plain, const std::string &publicKeyBase64, std::string &out) {
    std::string der;
    // Empty text decodes successfully to no bytes, so emptiness is checked separately.
    if (!Base64Decode(publicKeyBase64, der) || der.empty()) return false;
    // d2i_PUBKEY advances the pointer it is given, so it gets a separate variable.
    const unsigned char *p = U(der);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())),
                                                            EVP_PKEY_free);
    if (!key) return false;
    PkeyCtx ctx(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    size_t len = 0;
    // Sizes the output first and then encrypts, as in Decrypt. Plain text too long for the key and
    // padding makes the call fail.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 || !SetOaep(ctx.get()) ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &len, U(plain), plain.size()) != 1)
        return false;
    std::string buf(len, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), U(buf), &len, U(plain), plain.size()) != 1) return false;
    buf.resize(len);
    out.swap(buf);
    return true;
}

std::string Base64Encode(const std::string &bytes) {
    // Each started group of three bytes becomes four characters, plus one for the terminating zero
    // that EVP_EncodeBlock writes. Five bytes need 4 * 2 + 1 = 9, and the resize drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(U(out), U(bytes), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

bool Base64Decode(const std::string &text, std::string &bytes) {
    std::string in = text;
    // Accepts the URL-safe alphabet as well as the standard one, and the loop below restores
    // padding that was left off.
    for (char &c : in) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    while (in.size() % 4)
        in.push_back('=');
    std::string out(in.size() / 4 * 3 + 1, '\0');
    const int n = EVP_DecodeBlock(U(out), U(in), static_cast<int>(in.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here: "TQ=="
    // reports 3 bytes and has two padding signs, which leaves 1.
    size_t pad = 0;
    for (size_t i = in.size(); i > 0 && in[i - 1] == '=' && pad < 2; --i)
        ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    bytes.swap(out);
    return true;
}

std::string RandomBytes(size_t n) {
    std::string out(n, '\0');
    RAND_bytes(U(out), static_cast<int>(n));
    return out;
}

} // namespace crypto
} // namespace roomsim
