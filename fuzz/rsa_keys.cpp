// The room's public key as the controller's link reads it to seal its session key (RSA-OAEP with SHA-256): the key
// comes with the room's connection information as base64 text of a SubjectPublicKeyInfo. The module reads the plain
// rsaEncryption form straight from its DER and anything else through OpenSSL's generic decoder; whichever way, a key
// seals exactly when the generic decoder takes the whole text as an RSA key and OAEP can seal the data under it, and
// what is sealed is one block of that key's size. The input's text is also tried as the key's text itself.
//
// Input: byte 0 the length of the data to seal (0 to 255: 0 is refused), then the key's DER.

#include <cstdint>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "Codec.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "TXCrypto.h"

namespace {

using Text = Pmx::CStringT<char>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

const unsigned char *Bytes(const std::string &s) { return reinterpret_cast<const unsigned char *>(s.data()); }

// The key as the generic decoder reads the whole DER, when it is an RSA key.
Key GenericRsaKey(const std::string &der) {
    const unsigned char *p = Bytes(der);
    Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())), EVP_PKEY_free);
    if (!key || p != Bytes(der) + der.size() || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) key.reset();
    return key;
}

// Whether OAEP with SHA-256 seals the data under the key: the reference the module's answer is held against.
bool Seals(EVP_PKEY *key, const std::string &data) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    size_t len = 0;
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &len, Bytes(data), data.size()) != 1)
        return false;
    std::string out(len, '\0');
    return EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &len, Bytes(data), data.size()) ==
           1;
}

void Check(TX_webservice::TXCrypto &crypto, const std::string &data, const Text &keyText, const std::string &der) {
    Text sealed = "unchanged";
    const bool ok = crypto.RSAEncrypt(data, keyText, TX_webservice::kRSAOAEPSHA256, sealed);
    const Key reference = der.empty() ? Key(nullptr, EVP_PKEY_free) : GenericRsaKey(der);
    const bool expected = reference && !data.empty() && Seals(reference.get(), data);
    FUZZ_CHECK(ok == expected);
    if (ok) {
        FUZZ_CHECK(sealed.length() == static_cast<size_t>(EVP_PKEY_get_size(reference.get())));
    } else {
        FUZZ_CHECK(sealed.str() == "unchanged");
    }
    // Only OAEP with SHA-256 is offered.
    Text other = "unchanged";
    FUZZ_CHECK(!crypto.RSAEncrypt(data, keyText, TX_webservice::kRSAOAEPSHA256 + 1, other));
    FUZZ_CHECK(other.str() == "unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 1) return 0;
    const std::string plain(data[0], 'k');
    const std::string der(reinterpret_cast<const char *>(data) + 1, size - 1);
    TX_webservice::TXCrypto crypto;
    Check(crypto, plain, TX_webservice::codec::Base64Encode(Bytes(der), der.size()), der);
    // The bytes as the key's text: what base64 reads of them, if anything, is the key.
    std::string decoded;
    if (!TX_webservice::codec::Base64Decode(Bytes(der), der.size(), decoded)) decoded.clear();
    Check(crypto, plain, der, decoded);
    return 0;
}
