/*
 * Builds throw-away X.509 certificates with OpenSSL and hands them out in two ways: as PEM files
 * in a temporary directory, or as PEM text in memory with a SHA-256 fingerprint. Both ways go
 * through MakeCert, which fills in, extends and signs one certificate. For the file form the CA
 * has to exist first, because the server certificate takes its issuer name, key identifier and
 * signature from it. Failures are not thrown but come back as null handles, empty strings or an
 * unset ok flag.
 */
#include "TestPki.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace kwebtest {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

Key NewKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

// The context gives OpenSSL the certificates behind symbolic values: "hash" is computed from the
// subject's public key and "keyid" is looked up in the issuer. So the public key must already be
// set on cert. X509_add_ext stores a copy, which is why ext is freed whether or not adding worked.
bool AddExt(X509 *cert, X509 *issuer, int nid, const char *value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// expired: valid from two days ago until yesterday; else from an hour ago for a day.
Cert MakeCert(EVP_PKEY *key, const char *cn, X509 *issuer, EVP_PKEY *issuerKey, bool ca, long serial,
              const std::string &names = "IP:127.0.0.1,DNS:localhost", bool expired = false) {
    Cert cert(X509_new(), X509_free);
    // The field counts from zero, so 2 means X.509 v3, the version that permits extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), expired ? -2 * 86400 : -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), expired ? -86400 : 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    // The name is copied, so the CN has to be in place before a self-signed certificate takes its
    // own subject as issuer.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509 *iss = issuer ? issuer : cert.get();
    bool ok = true;
    if (ca) {
        ok = AddExt(cert.get(), iss, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExt(cert.get(), iss, NID_key_usage, "critical,keyCertSign,cRLSign") &&
             AddExt(cert.get(), iss, NID_subject_key_identifier, "hash");
    } else {
        // The authority key identifier is added only under a separate issuer, and comes from the
        // subject key identifier that the CA branch sets.
        ok = AddExt(cert.get(), iss, NID_basic_constraints, "CA:FALSE") &&
             AddExt(cert.get(), iss, NID_subject_alt_name, names.c_str()) &&
             AddExt(cert.get(), iss, NID_ext_key_usage, "serverAuth") &&
             (!issuer || AddExt(cert.get(), iss, NID_authority_key_identifier, "keyid"));
    }
    // Signing comes last because the signature covers every field and extension set above. Without
    // an issuer key the certificate is signed with its own.
    if (!ok || !X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256())) return Cert(nullptr, X509_free);
    return cert;
}

bool WriteCert(const std::string &path, X509 *cert) {
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
    return ok;
}

std::string BioText(BIO *bio) {
    char *data = nullptr;
    // data points into the BIO's own buffer, so the text is copied out before the caller frees the
    // BIO.
    const long len = BIO_get_mem_data(bio, &data);
    return len > 0 ? std::string(data, static_cast<size_t>(len)) : std::string();
}

std::string CertPem(X509 *cert) {
    Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    return bio && PEM_write_bio_X509(bio.get(), cert) == 1 ? BioText(bio.get()) : std::string();
}

std::string KeyPem(EVP_PKEY *key) {
    Bio bio(BIO_new(BIO_s_mem()), BIO_free);
    return bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1
               ? BioText(bio.get())
               : std::string();
}

std::string Fingerprint(X509 *cert) {
    unsigned char *der = nullptr;
    // With der null, i2d_X509 allocates the buffer itself, and it must be released with
    // OPENSSL_free.
    const int len = i2d_X509(cert, &der);
    if (len <= 0) return {};
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(der, static_cast<size_t>(len), digest);
    OPENSSL_free(der);
    return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
}

bool WriteKey(const std::string &path, EVP_PKEY *key) {
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    return ok;
}

} // namespace

TestCert MakeSelfSignedCert() {
    Key key = NewKey();
    if (!key) return {};
    Cert cert = MakeCert(key.get(), "127.0.0.1", nullptr, nullptr, false, 1);
    if (!cert) return {};
    return TestCert{CertPem(cert.get()), KeyPem(key.get()), Fingerprint(cert.get())};
}

std::string CertFingerprint(const std::string &certPem) {
    Bio bio(BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size())), BIO_free);
    Cert cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
    return cert ? Fingerprint(cert.get()) : std::string();
}

std::string MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kwebtest.XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so tmpl then holds the real directory
    // name.
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

void RemoveTree(const std::string &dir) {
    std::error_code ec;
    // The error_code overload reports failures without throwing them, which matters because the
    // TestPki destructor calls this.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// An early return leaves m_ok false but keeps m_dir, so the destructor still removes the
// directory. The CA's private key is never written to disk.
TestPki::TestPki(const std::string &serverNames, Validity validity) : m_dir(MakeTempDir()) {
    if (m_dir.empty()) return;
    Key caKey = NewKey(), serverKey = NewKey();
    if (!caKey || !serverKey) return;
    Cert ca = MakeCert(caKey.get(), "kweb test CA", nullptr, nullptr, true, 1);
    if (!ca) return;
    Cert server = MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, 2, serverNames,
                           validity == Validity::Expired);
    if (!server) return;
    m_ok = WriteCert(caFile(), ca.get()) && WriteCert(certFile(), server.get()) && WriteKey(keyFile(), serverKey.get());
}

TestPki::~TestPki() { RemoveTree(m_dir); }

} // namespace kwebtest
