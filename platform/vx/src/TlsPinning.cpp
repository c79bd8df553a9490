/*
 * Hashes the DER form of a peer's leaf certificate and compares it with the pinned digest, and the
 * verify callback turns the answer into the 1 or 0 OpenSSL expects.
 */
#include "TlsPinning.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace tnx {

bool LeafMatchesPin(X509 *leaf, const std::string &pin) {
    if (!leaf || pin.size() != SHA256_DIGEST_LENGTH) return false;
    unsigned char *der = nullptr;
    // Starting from a null der, i2d_X509 allocates the buffer itself, hence OPENSSL_free below.
    const int len = i2d_X509(leaf, &der);
    if (len <= 0) return false;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(der, static_cast<size_t>(len), digest);
    OPENSSL_free(der);
    return CRYPTO_memcmp(digest, pin.data(), SHA256_DIGEST_LENGTH) == 0;
}

int PinnedCertVerify(X509_STORE_CTX *store, void *arg) {
    const auto *pin = static_cast<const std::string *>(arg);
    if (pin && LeafMatchesPin(X509_STORE_CTX_get0_cert(store), *pin)) return 1;
    X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
    return 0;
}

} // namespace tnx
