#pragma once
// Certificate pinning: the peer is accepted when the SHA-256 of its leaf certificate (DER)
// equals the pinned 32 bytes; the chain is not looked at.

#include <string>

typedef struct x509_st X509;
typedef struct x509_store_ctx_st X509_STORE_CTX;

namespace tnx {

// Constant-time comparison; false for a pin that is not 32 bytes.
bool LeafMatchesPin(X509 *leaf, const std::string &pin);

// For SSL_CTX_set_cert_verify_callback; arg is the std::string pin.
int PinnedCertVerify(X509_STORE_CTX *store, void *arg);

} // namespace tnx
