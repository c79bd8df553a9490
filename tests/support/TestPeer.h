#pragma once
// The far end of a transport connection (4-byte big-endian length, then the message) for tests
// and benchmarks: listens on 127.0.0.1 (plain TCP or TLS with a self-signed certificate made at
// run time) and, on its own thread, either runs a script of blocking steps, each giving up after
// a time-out instead of hanging the test, or echoes every frame of any number of connections.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace vxtest {

class TestPeer {
public:
    enum class Mode { Tcp, Tls };
    explicit TestPeer(Mode mode);
    ~TestPeer();
    TestPeer(const TestPeer &) = delete;
    TestPeer &operator=(const TestPeer &) = delete;

    uint16_t port() const;
    // "tcp|pkg|rlb://127.0.0.1:<port>" or "ssl|pkg|rlb://127.0.0.1:<port>".
    std::string url() const;
    // SHA-256 of the certificate's DER (32 bytes); empty for TCP.
    const std::string &fingerprint() const { return m_fingerprint; }

    // Runs the script on the peer's thread; Join() waits for it.
    void Run(std::function<void(TestPeer &)> script);
    void Join();
    // Instead of a script: accepts connections and writes every frame back, the whole frames of
    // what has come in one write, until the peer is destroyed (frames over 512 KiB end their
    // connection).
    void Echo();

    // Script steps (peer thread). False on error or time-out.
    bool Accept(bool handshake = true);
    bool ReadFrame(std::string &payload);
    bool WriteRaw(const std::string &bytes);
    bool WriteFrame(const std::string &payload);
    // Reads until the other end closes; true when it did (false on time-out or data).
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Closes the accepted connection (TLS: close_notify first).
    void Close();

    static std::string Frame(const std::string &payload);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_fingerprint;
    std::thread m_thread;
};

} // namespace vxtest
