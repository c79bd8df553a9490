#pragma once
// A throw-away PKI made at run time: a CA and a server certificate for 127.0.0.1/localhost
// signed by it, written as PEM files into a fresh temporary directory (removed afterwards).

#include <string>

namespace kwebtest {

class TestPki {
public:
    TestPki();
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

// A fresh empty temporary directory (removed with its files by RemoveTree).
std::string MakeTempDir();
void RemoveTree(const std::string &dir);

} // namespace kwebtest
