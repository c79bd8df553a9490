#include "TXCrypto.h"

#include <memory>
#include <string>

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

bool CbcCrypt(const std::string &data, const std::string &key, const std::string &iv, std::string &out, bool encrypt) {
    if (key.size() < kKeyBytes || iv.size() < kCbcIvBytes) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
        return false;
    std::string buf(data.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, Bytes(data), static_cast<int>(data.size())) != 1) return false;
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return false;
    buf.resize(static_cast<size_t>(n1 + n2));
    out.swap(buf);
    return true;
}

bool GcmEncrypt(const std::string &data, const std::string &key, const std::string &aad, std::string &out) {
    if (key.size() < kKeyBytes) return false;
    std::string buf(kGcmNonceBytes + data.size() + kGcmTagBytes, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    if (RAND_bytes(o, kGcmNonceBytes) != 1) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kGcmNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), o) != 1)
        return false;
    if (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(aad), static_cast<int>(aad.size())) != 1)
        return false;
    if (EVP_EncryptUpdate(ctx.get(), o + kGcmNonceBytes, &n, Bytes(data), static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + kGcmNonceBytes + n, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagBytes, o + kGcmNonceBytes + data.size()) != 1)
        return false;
    out.swap(buf);
    return true;
}

bool GcmDecrypt(const std::string &data, const std::string &key, const std::string &aad, std::string &out) {
    if (key.size() < kKeyBytes || data.size() < kGcmNonceBytes + kGcmTagBytes) return false;
    const size_t ctLen = data.size() - kGcmNonceBytes - kGcmTagBytes;
    const unsigned char *in = Bytes(data);
    std::string buf(ctLen + 16, '\0');
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    std::string tag = data.substr(kGcmNonceBytes + ctLen);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kGcmNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), in) != 1)
        return false;
    if (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(aad), static_cast<int>(aad.size())) != 1)
        return false;
    if (EVP_DecryptUpdate(ctx.get(), o, &n, in + kGcmNonceBytes, static_cast<int>(ctLen)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), o + n, &fin) != 1)
        return false; // wrong key, altered data or tag
    buf.resize(static_cast<size_t>(n + fin));
    out.swap(buf);
    return true;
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
    out = ok ? result : std::string();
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
    out = ok ? result : std::string();
    return ok;
}

bool TXCrypto::AuthenticatedEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                    Pmx::CStringT<char> &out, const Pmx::CStringT<char> &aad, int mode, int algorithm) {
    (void)mode;
    std::string result;
    const bool ok = algorithm == kCryptoAES256GCM && GcmEncrypt(data.str(), key.str(), aad.str(), result);
    out = ok ? result : std::string();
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
