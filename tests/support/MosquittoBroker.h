#pragma once
// A real mosquitto broker on a free 127.0.0.1 port, started and stopped by the test. Without the
// broker binary a test ends as RequireFixture.h says.

#include <string>

#include "RequireFixture.h"

namespace kwebtest {

class MosquittoBroker {
public:
    struct Tls {
        std::string caFile, certFile, keyFile;
    };
    // Starts plain MQTT, or MQTT over TLS with the given files.
    explicit MosquittoBroker(const Tls *tls = nullptr);
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker &) = delete;
    MosquittoBroker &operator=(const MosquittoBroker &) = delete;

    static std::string FindBinary();
    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    const std::string &error() const { return m_error; }
    void Stop();
    // Stops the broker and starts it again on the same port, as a broker restarts: its clients lose their connection,
    // sessions and subscriptions. False (with error()) when it does not come back within 5 s.
    bool Restart();
    // Freezes the broker (SIGSTOP): its sockets stay open and nothing answers. Resume() thaws it.
    void Pause();
    void Resume();

private:
    // Starts the broker on port; false when it is not listening there within 5 s (the port may be taken).
    bool Launch(int port);

    std::string m_bin;
    bool m_tls = false;
    Tls m_tlsFiles;
    int m_pid = -1;
    int m_port = 0;
    std::string m_dir;
    std::string m_error;
};

} // namespace kwebtest

// In a test body: ends the test when no broker binary exists (RequireFixture.h).
#define KWEB_REQUIRE_MOSQUITTO()                                                                                       \
    KRC_REQUIRE_FIXTURE(!::kwebtest::MosquittoBroker::FindBinary().empty(), "mosquitto broker binary not found")
