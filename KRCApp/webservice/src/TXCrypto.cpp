#include "TXCrypto.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "Codec.h"

namespace TX_webservice {

namespace {

constexpr size_t kKeyBytes = 32;
constexpr size_t kCbcIvBytes = 16;
constexpr size_t kGcmNonceBytes = 12;
constexpr size_t kGcmTagBytes = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char *Bytes(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }

// The contexts of one thread, one per cipher, direction and key, each keyed once and reused for every
// message under that key (a message sets only its own IV or nonce). The most recently used come first;
// past kMaxContexts the least recently used one is freed. A context that failed is freed, so the next
// message under its key starts from a fresh one.
class KeyedContexts {
public:
    enum Kind : unsigned char { kCbcDecrypt, kCbcEncrypt, kGcmDecrypt, kGcmEncrypt };

    ~KeyedContexts() {
        for (Entry &e : m_entries)
            OPENSSL_cleanse(e.id, sizeof e.id);
    }

    // The context for kind and the first kKeyBytes of key, keyed; nullptr if OpenSSL fails.
    EVP_CIPHER_CTX *For(Kind kind, const std::string &key) {
        unsigned char id[kKeyBytes + 1];
        id[0] = kind;
        std::memcpy(id + 1, key.data(), kKeyBytes);
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (std::memcmp(m_entries[i].id, id, sizeof id) == 0) {
                std::rotate(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(i),
                            m_entries.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                OPENSSL_cleanse(id, sizeof id);
                return m_entries.front().ctx.get();
            }
        Entry fresh;
        std::memcpy(fresh.id, id, sizeof id);
        OPENSSL_cleanse(id, sizeof id);
        if (!fresh.ctx || !Init(kind, fresh.ctx.get(), Bytes(key))) {
            OPENSSL_cleanse(fresh.id, sizeof fresh.id);
            return nullptr;
        }
        if (m_entries.size() >= kMaxContexts) Drop(m_entries.back().ctx.get());
        m_entries.insert(m_entries.begin(), std::move(fresh));
        return m_entries.front().ctx.get();
    }

    void Drop(EVP_CIPHER_CTX *ctx) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->ctx.get() == ctx) {
                OPENSSL_cleanse(it->id, sizeof it->id);
                m_entries.erase(it);
                return;
            }
    }

private:
    static constexpr size_t kMaxContexts = 64;
    struct Entry {
        unsigned char id[kKeyBytes + 1] = {};
        CipherCtx ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
    };

    static bool Init(Kind kind, EVP_CIPHER_CTX *ctx, const unsigned char *key) {
        switch (kind) {
        case kCbcDecrypt:
        case kCbcEncrypt:
            return EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, nullptr, kind == kCbcEncrypt ? 1 : 0) == 1;
        case kGcmDecrypt:
        case kGcmEncrypt:
            return EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, kind == kGcmEncrypt ? 1 : 0) ==
                       1 &&
                   EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kGcmNonceBytes, nullptr) == 1 &&
                   EVP_CipherInit_ex(ctx, nullptr, nullptr, key, nullptr, kind == kGcmEncrypt ? 1 : 0) == 1;
        }
        return false;
    }

    std::vector<Entry> m_entries;
};

KeyedContexts &Contexts() {
    thread_local KeyedContexts contexts;
    return contexts;
}

// Runs one message through the keyed context of kind: step gets it with the message's IV or nonce
// set. A failed step frees the context.
template <typename Step> bool WithContext(KeyedContexts::Kind kind, const std::string &key, const unsigned char *iv,
                                          Step &&step) {
    const bool encrypt = kind == KeyedContexts::kCbcEncrypt || kind == KeyedContexts::kGcmEncrypt;
    EVP_CIPHER_CTX *ctx = Contexts().For(kind, key);
    if (!ctx) return false;
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) == 1 && step(ctx)) return true;
    Contexts().Drop(ctx);
    return false;
}

bool CbcCrypt(const std::string &data, const std::string &key, const std::string &iv, std::string &out, bool encrypt) {
    if (key.size() < kKeyBytes || iv.size() < kCbcIvBytes) return false;
    std::string buf(data.size() + 32, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    int n1 = 0, n2 = 0;
    const bool ok = WithContext(encrypt ? KeyedContexts::kCbcEncrypt : KeyedContexts::kCbcDecrypt, key, Bytes(iv),
                                [&](EVP_CIPHER_CTX *ctx) {
                                    return EVP_CipherUpdate(ctx, o, &n1, Bytes(data), static_cast<int>(data.size())) ==
                                               1 &&
                                           EVP_CipherFinal_ex(ctx, o + n1, &n2) == 1;
                                });
    if (!ok) {
        OPENSSL_cleanse(buf.data(), buf.size());
        return false;
    }
    buf.resize(static_cast<size_t>(n1 + n2));
    out.swap(buf);
    return true;
}

bool GcmEncrypt(const std::string &data, const std::string &key, const std::string &aad, std::string &out) {
    if (key.size() < kKeyBytes) return false;
    std::string buf(kGcmNonceBytes + data.size() + kGcmTagBytes, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    if (RAND_bytes(o, kGcmNonceBytes) != 1) return false;
    const bool ok = WithContext(KeyedContexts::kGcmEncrypt, key, o, [&](EVP_CIPHER_CTX *ctx) {
        int n = 0, fin = 0;
        if (!aad.empty() && EVP_EncryptUpdate(ctx, nullptr, &n, Bytes(aad), static_cast<int>(aad.size())) != 1)
            return false;
        return EVP_EncryptUpdate(ctx, o + kGcmNonceBytes, &n, Bytes(data), static_cast<int>(data.size())) == 1 &&
               EVP_EncryptFinal_ex(ctx, o + kGcmNonceBytes + n, &fin) == 1 &&
               EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kGcmTagBytes, o + kGcmNonceBytes + data.size()) == 1;
    });
    if (!ok) return false;
    out.swap(buf);
    return true;
}

bool GcmDecrypt(const std::string &data, const std::string &key, const std::string &aad, std::string &out) {
    if (key.size() < kKeyBytes || data.size() < kGcmNonceBytes + kGcmTagBytes) return false;
    const size_t ctLen = data.size() - kGcmNonceBytes - kGcmTagBytes;
    const unsigned char *in = Bytes(data);
    std::string buf(ctLen + 16, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    int n = 0, fin = 0;
    const bool ok = WithContext(KeyedContexts::kGcmDecrypt, key, in, [&](EVP_CIPHER_CTX *ctx) {
        if (!aad.empty() && EVP_DecryptUpdate(ctx, nullptr, &n, Bytes(aad), static_cast<int>(aad.size())) != 1)
            return false;
        return EVP_DecryptUpdate(ctx, o, &n, in + kGcmNonceBytes, static_cast<int>(ctLen)) == 1 &&
               EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kGcmTagBytes,
                                   const_cast<unsigned char *>(in + kGcmNonceBytes + ctLen)) == 1 &&
               EVP_DecryptFinal_ex(ctx, o + n, &fin) == 1;
    });
    if (!ok) {
        OPENSSL_cleanse(buf.data(), buf.size());
        return false; // wrong key, altered data or tag
    }
    buf.resize(static_cast<size_t>(n + fin));
    out.swap(buf);
    return true;
}

// The result moves into out (empty on failure): a large message is not copied again on its way out.
void GiveResult(bool ok, std::string &result, Pmx::CStringT<char> &out) {
    if (!ok) result.clear();
    out.str().swap(result);
}

} // namespace

bool TXCrypto::SymmetricEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) {
    std::string result;
    bool ok = false;
    if (algorithm == kCryptoAES256CBC && (mode == 0 || mode == 1))
        ok = CbcCrypt(data.str(), key.str(), iv.str(), result, true);
    else if (algorithm == kCryptoAES256GCM)
        ok = GcmEncrypt(data.str(), key.str(), std::string(), result);
    GiveResult(ok, result, out);
    return ok;
}

bool TXCrypto::SymmetricDecrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) {
    std::string result;
    bool ok = false;
    if (algorithm == kCryptoAES256CBC && (mode == 0 || mode == 1))
        ok = CbcCrypt(data.str(), key.str(), iv.str(), result, false);
    else if (algorithm == kCryptoAES256GCM)
        ok = GcmDecrypt(data.str(), key.str(), std::string(), result);
    GiveResult(ok, result, out);
    return ok;
}

bool TXCrypto::AuthenticatedEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                    Pmx::CStringT<char> &out, const Pmx::CStringT<char> &aad, int mode, int algorithm) {
    (void)mode;
    std::string result;
    const bool ok = algorithm == kCryptoAES256GCM && GcmEncrypt(data.str(), key.str(), aad.str(), result);
    GiveResult(ok, result, out);
    return ok;
}

bool TXCrypto::SHA256(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.str().data(), data.length(), md, &len, EVP_sha256(), nullptr) != 1) return false;
    out = std::string(reinterpret_cast<char *>(md), len);
    return true;
}

bool TXCrypto::Hex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    out = codec::HexEncode(data.str());
    return true;
}

bool TXCrypto::HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    std::string bin;
    if (!codec::HexDecode(data.str(), bin)) return false;
    out = bin;
    return true;
}

bool TXCrypto::RSAEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &publicKey, int padding,
                          Pmx::CStringT<char> &out) {
    if (padding != kRSAOAEPSHA256 || data.empty()) return false;
    std::string der;
    if (!codec::Base64Decode(Bytes(publicKey.str()), publicKey.length(), der) || der.empty()) return false;
    const unsigned char *p = Bytes(der);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())),
                                                            EVP_PKEY_free);
    if (!key || p != Bytes(der) + der.size() || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return false;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    EVP_PKEY_CTX_free);
    size_t len = 0;
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &len, Bytes(data.str()), data.length()) != 1)
        return false;
    std::string buf(len, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(buf.data()), &len, Bytes(data.str()),
                         data.length()) != 1)
        return false;
    buf.resize(len);
    out = buf;
    return true;
}

bool TXCrypto::GenerateAES256Key(Pmx::CStringT<char> &out) {
    std::string key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), static_cast<int>(kKeyBytes)) != 1) return false;
    out = key;
    OPENSSL_cleanse(key.data(), key.size());
    return true;
}

} // namespace TX_webservice
