#include "TXCrypto.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <pthread.h>

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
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

// The RSA key of a SubjectPublicKeyInfo of the plain form (rsaEncryption with NULL or no parameters, a BIT STRING
// holding the RSAPublicKey, nothing after), read straight from its DER. The generic decoder builds a chain of
// decoders for every key it reads, which costs far more than the encryption itself: each room's link seals its
// session key with the room's key once, and a controller reaching its rooms does that for every one of them.
// Anything else gives null, and the caller reads it with the generic decoder.
EVP_PKEY *RsaKeyOfSpki(const std::string &der) {
    const unsigned char *p = Bytes(der);
    const unsigned char *const end = p + der.size();
    long length = 0;
    int tag = 0, xclass = 0;
    // SEQUENCE { AlgorithmIdentifier, BIT STRING }, covering the whole text.
    if (ASN1_get_object(&p, &length, &tag, &xclass, static_cast<long>(der.size())) != V_ASN1_CONSTRUCTED ||
        tag != V_ASN1_SEQUENCE || xclass != V_ASN1_UNIVERSAL || length != end - p)
        return nullptr;
    std::unique_ptr<X509_ALGOR, decltype(&X509_ALGOR_free)> algorithm(d2i_X509_ALGOR(nullptr, &p, end - p),
                                                                      X509_ALGOR_free);
    if (!algorithm) return nullptr;
    const ASN1_OBJECT *oid = nullptr;
    int parameterType = 0;
    const void *parameter = nullptr;
    X509_ALGOR_get0(&oid, &parameterType, &parameter, algorithm.get());
    if (OBJ_obj2nid(oid) != NID_rsaEncryption || (parameterType != V_ASN1_NULL && parameterType != V_ASN1_UNDEF))
        return nullptr;
    std::unique_ptr<ASN1_BIT_STRING, decltype(&ASN1_BIT_STRING_free)> bits(d2i_ASN1_BIT_STRING(nullptr, &p, end - p),
                                                                           ASN1_BIT_STRING_free);
    if (!bits || p != end) return nullptr;
    if ((bits->flags & ASN1_STRING_FLAG_BITS_LEFT) != 0 && (bits->flags & 0x07) != 0) return nullptr;
    const unsigned char *inner = ASN1_STRING_get0_data(bits.get());
    const unsigned char *const innerEnd = inner + ASN1_STRING_length(bits.get());
    EVP_PKEY *key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &inner, innerEnd - inner);
    if (key && inner != innerEnd) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

// Cipher contexts, each keyed once for one cipher, direction and key and reused for every message under that key (a
// message sets only its own IV or nonce). A caller leases a context for one message and gives it back; two threads
// working under the same key each lease their own. The contexts sit in an open table by a hash of their id, one slot
// to a cache line, and stay in their slot while leased, so a controller with a thousand rooms (a key each, both
// directions), whose every message comes under a key not used for seconds, finds its context in one read and gives it
// back to the same line, instead of keying a fresh one. At most kMaxKept are kept (a context made beyond them is freed
// when given back); one idle for kIdleTime (a key no longer used: a room unpaired or given a new key) is freed as
// later ones are given back. A context that failed is freed, so the next message under its key starts from a fresh
// one.
//
// The pool is shared by all threads rather than kept per thread: this module is loaded at run time,
// so per-thread state of its own would live in dynamically allocated thread storage, which threads
// that are still ending at exit (a finishing MQTT session) tear down while the rest of the process
// inspects it.
class ContextPool {
public:
    enum Kind : unsigned char { kCbcDecrypt, kCbcEncrypt, kGcmDecrypt, kGcmEncrypt };
    static constexpr size_t kIdBytes = kKeyBytes + 1;
    static constexpr size_t kNoSlot = ~size_t(0);
    // What Take hands out beside the context, for Give: the slot it was found in (or none) and its id's hash.
    struct Lease {
        size_t slot = kNoSlot;
        size_t hash = 0;
    };

    // Lives until the process ends: a thread still ending at exit may give a context back.
    static ContextPool &Shared() {
        static ContextPool *pool = new ContextPool;
        return *pool;
    }

    // A context for kind and the first kKeyBytes of key, keyed, leased to the caller until Give;
    // nullptr if OpenSSL fails.
    EVP_CIPHER_CTX *Take(Kind kind, const std::string &key, Lease &lease) {
        unsigned char id[kIdBytes];
        MakeId(kind, key, id);
        const size_t hash = Hash(id);
        lease = Lease{kNoSlot, hash};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const size_t i = FindLocked(hash, id, nullptr);
            if (i != kNoSlot) {
                m_slots[i].leased = true;
                lease.slot = i;
                OPENSSL_cleanse(id, sizeof id);
                return m_slots[i].ctx;
            }
        }
        OPENSSL_cleanse(id, sizeof id);
        CipherCtx fresh(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
        if (!fresh || !Init(kind, fresh.get(), Bytes(key))) return nullptr;
        return fresh.release();
    }

    // Ends a lease: a context that served its message is kept for the next one under its key, one that failed is
    // freed.
    void Give(EVP_CIPHER_CTX *ctx, Lease lease, Kind kind, const std::string &key, bool ok) {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        std::vector<CipherCtx> dropped; // freed once the lock is let go
        size_t at = lease.slot;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The sweep looks at two slots a return: a context idle too long is freed.
        for (int n = 0; n < 2 && !m_slots.empty(); ++n) {
            m_sweep = (m_sweep + 1) & (m_slots.size() - 1);
            Slot &slot = m_slots[m_sweep];
            if (slot.ctx && !slot.leased && now - slot.returned > kIdleSeconds) {
                dropped.emplace_back(slot.ctx, EVP_CIPHER_CTX_free);
                EraseAt(m_sweep);
            }
        }
        // A kept context is found where Take found it, unless the table was rearranged meanwhile.
        if (at != kNoSlot && (at >= m_slots.size() || m_slots[at].ctx != ctx)) {
            unsigned char id[kIdBytes];
            MakeId(kind, key, id);
            at = FindLocked(lease.hash, id, ctx);
            OPENSSL_cleanse(id, sizeof id);
        }
        if (at != kNoSlot) {
            if (ok) {
                m_slots[at].leased = false;
                m_slots[at].returned = now;
            } else {
                dropped.emplace_back(ctx, EVP_CIPHER_CTX_free);
                EraseAt(at);
            }
            return;
        }
        CipherCtx owned(ctx, EVP_CIPHER_CTX_free);
        if (!ok || m_count >= kMaxKept) return; // owned frees it
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        Slot entry;
        MakeId(kind, key, entry.id);
        entry.hash = lease.hash;
        entry.ctx = owned.release();
        entry.returned = now;
        Place(entry);
        OPENSSL_cleanse(entry.id, sizeof entry.id);
    }

private:
    // Two contexts (both directions) for each of two thousand keys.
    static constexpr size_t kMaxKept = 4096;
    static constexpr int64_t kIdleSeconds = 60;
    struct alignas(64) Slot {
        size_t hash = 0;
        EVP_CIPHER_CTX *ctx = nullptr; // null: a free slot
        int64_t returned = 0;          // steady clock, s
        bool leased = false;           // out with a caller, who gives it back here
        unsigned char id[kIdBytes] = {};
    };

    static void MakeId(Kind kind, const std::string &key, unsigned char *id) {
        id[0] = kind;
        std::memcpy(id + 1, key.data(), kKeyBytes);
    }
    static size_t Hash(const unsigned char *id) {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char *>(id), kIdBytes));
    }

    // The slot of a context for id: an idle one (ctx null), or that very context (leased); kNoSlot if there is none.
    size_t FindLocked(size_t hash, const unsigned char *id, const EVP_CIPHER_CTX *ctx) const {
        if (m_slots.empty()) return kNoSlot;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask; m_slots[i].ctx; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.hash != hash || std::memcmp(slot.id, id, kIdBytes) != 0) continue;
            if (ctx ? slot.ctx == ctx : !slot.leased) return i;
        }
        return kNoSlot;
    }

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

    // Into the first free slot from its hash on (the table has one).
    void Place(const Slot &entry) {
        const size_t mask = m_slots.size() - 1;
        size_t i = entry.hash & mask;
        while (m_slots[i].ctx)
            i = (i + 1) & mask;
        m_slots[i] = entry;
        ++m_count;
    }
    // Frees slot i (its context is the caller's) and moves later slots of the same run back, so that
    // every context stays reachable from its hash's slot.
    void EraseAt(size_t i) {
        const size_t mask = m_slots.size() - 1;
        Clear(m_slots[i]);
        --m_count;
        for (size_t j = (i + 1) & mask; m_slots[j].ctx; j = (j + 1) & mask) {
            const size_t home = m_slots[j].hash & mask;
            // Stays when its home lies cyclically within (i, j].
            if (i <= j ? (i < home && home <= j) : (i < home || home <= j)) continue;
            m_slots[i] = m_slots[j];
            Clear(m_slots[j]);
            i = j;
        }
    }
    static void Clear(Slot &slot) {
        OPENSSL_cleanse(slot.id, sizeof slot.id);
        slot.ctx = nullptr;
        slot.hash = 0;
        slot.leased = false;
    }
    void Grow() {
        std::vector<Slot> old(m_slots.empty() ? 64 : m_slots.size() * 2);
        old.swap(m_slots);
        m_count = 0;
        for (Slot &slot : old)
            if (slot.ctx) {
                Place(slot);
                Clear(slot);
            }
    }

    std::mutex m_mutex;
    std::vector<Slot> m_slots; // a power of two, at most half full
    size_t m_count = 0;
    size_t m_sweep = 0;
};

// AES-GCM nonces, drawn from the random generator a block at a time: a nonce must never repeat under a key, not be
// secret, and one draw of a block of them costs about what a draw of a single one did. Every nonce of a block is
// handed out once. A process forked from this one starts on a fresh block, so parent and child never send the same
// nonce (the block is held across the fork, so no thread is drawing from it at that moment).
class NonceSource {
public:
    // Lives until the process ends, as the context pool does.
    static NonceSource &Shared() {
        static NonceSource *source = new NonceSource;
        return *source;
    }

    bool Draw(unsigned char *nonce) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_next == sizeof m_block) {
            if (RAND_bytes(m_block, sizeof m_block) != 1) return false;
            m_next = 0;
        }
        std::memcpy(nonce, m_block + m_next, kGcmNonceBytes);
        m_next += kGcmNonceBytes;
        return true;
    }

private:
    NonceSource() {
        pthread_atfork([] { Shared().m_mutex.lock(); }, [] { Shared().m_mutex.unlock(); },
                       [] {
                           NonceSource &source = Shared();
                           source.m_next = sizeof source.m_block;
                           source.m_mutex.unlock();
                       });
    }

    std::mutex m_mutex;
    unsigned char m_block[256 * kGcmNonceBytes];
    size_t m_next = sizeof m_block; // the first nonce not yet handed out; the block's end: none left
};

// Runs one message through a keyed context of kind: step gets it with the message's IV or nonce set.
// A failed step frees the context.
template <typename Step> bool WithContext(ContextPool::Kind kind, const std::string &key, const unsigned char *iv,
                                          Step &&step) {
    const bool encrypt = kind == ContextPool::kCbcEncrypt || kind == ContextPool::kGcmEncrypt;
    ContextPool &pool = ContextPool::Shared();
    ContextPool::Lease lease;
    EVP_CIPHER_CTX *ctx = pool.Take(kind, key, lease);
    if (!ctx) return false;
    const bool ok = EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, encrypt ? 1 : 0) == 1 && step(ctx);
    pool.Give(ctx, lease, kind, key, ok);
    return ok;
}

bool CbcCrypt(const std::string &data, const std::string &key, const std::string &iv, std::string &out, bool encrypt) {
    if (key.size() < kKeyBytes || iv.size() < kCbcIvBytes) return false;
    std::string buf(data.size() + 32, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    int n1 = 0, n2 = 0;
    const bool ok = WithContext(encrypt ? ContextPool::kCbcEncrypt : ContextPool::kCbcDecrypt, key, Bytes(iv),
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
    if (!NonceSource::Shared().Draw(o)) return false;
    const bool ok = WithContext(ContextPool::kGcmEncrypt, key, o, [&](EVP_CIPHER_CTX *ctx) {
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
    const bool ok = WithContext(ContextPool::kGcmDecrypt, key, in, [&](EVP_CIPHER_CTX *ctx) {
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
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(RsaKeyOfSpki(der), EVP_PKEY_free);
    if (!key) {
        const unsigned char *p = Bytes(der);
        key.reset(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
        if (key && p != Bytes(der) + der.size()) key.reset();
    }
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return false;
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

bool DecryptDownloadedFile(TXCrypto &crypto, int32_t algorithm, const std::string &key1, const std::string &key2,
                           const std::string &body, Pmx::CStringT<char> &plain) {
    switch (algorithm) {
    case 1:
        return crypto.SymmetricDecrypt(body, key1, key2, plain, 1, kCryptoAES256CBC);
    case 2:
        return crypto.SymmetricDecrypt(body, key1, Pmx::CStringT<char>(), plain, 0, kCryptoAES256GCM);
    case 3:
        return body.size() > 16 &&
               crypto.SymmetricDecrypt(body.substr(16), key1, body.substr(0, 16), plain, 1, kCryptoAES256CBC);
    default:
        plain = body;
        return true;
    }
}

} // namespace TX_webservice
