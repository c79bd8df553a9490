#pragma once
// A minimal asio echo server of the transport's framing (4-byte big-endian length, then the
// message) on 127.0.0.1, plain TCP or TLS with a certificate made at start; its own thread.

#include <cstdint>
#include <memory>
#include <string>

class EchoServer {
public:
    explicit EchoServer(bool tls);
    ~EchoServer();
    uint16_t port() const;
    std::string url() const;
    const std::string &fingerprint() const { return m_fingerprint; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_fingerprint;
};
