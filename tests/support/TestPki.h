#pragma once
// Certificates made at run time for tests: a throw-away PKI (a CA and a server certificate for
// 127.0.0.1/localhost, or for the names given, signed by it, written as PEM files into a fresh
// temporary directory that is removed afterwards), and a self-signed server certificate held in
// memory for peers pinned by fingerprint.

#include <string>

namespace kwebtest {

class TestPki {
public:
    enum class Validity { Current, Expired };
    // serverNames: the server certificate's subject alternative names, in OpenSSL's form. An expired server
    // certificate was valid from two days ago until yesterday (the CA is current).
    explicit TestPki(const std::string &serverNames = "IP:127.0.0.1,DNS:localhost",
                     Validity validity = Validity::Current);
    ~TestPki();
    TestPki(const TestPki &) = delete;
    TestPki &operator=(const TestPki &) = delete;

    bool ok() const { return m_ok; }
    const std::string &dir() const { return m_dir; }
    std::string caFile() const { return m_dir + "/ca.pem"; }
    std::string certFile() const { return m_dir + "/server.pem"; }
    std::string keyFile() const { return m_dir + "/server.key"; }

private:
    bool m_ok = false;
    std::string m_dir;
};

// A certificate and its private key as PEM text.
struct TestCert {
    std::string certPem;
    std::string keyPem;
    std::string fingerprint; // SHA-256 of the certificate's DER: 32 bytes
    bool ok() const { return !certPem.empty() && !keyPem.empty() && fingerprint.size() == 32; }
};

// A self-signed P-256 server certificate for 127.0.0.1/localhost, valid for a day.
TestCert MakeSelfSignedCert();

// SHA-256 of the DER form of a PEM certificate (32 bytes); empty when the text holds none.
std::string CertFingerprint(const std::string &certPem);

// A fresh empty temporary directory (removed with its files by RemoveTree).
std::string MakeTempDir();
void RemoveTree(const std::string &dir);

} // namespace kwebtest
