#pragma once
// A real MQTT broker on a free 127.0.0.1 port, started and stopped by the test: what the broker fixtures share (the
// broker's process, its port, a restart on the same port, a freeze), and one way to start either of them. Without
// the broker's binaries a test ends as RequireFixture.h says.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

#include "RequireFixture.h"

namespace kwebtest {

// mosquitto lets every client in; ejabberd's MQTT service (a node that can run in a cluster) authenticates each
// client by its user name and password.
enum class BrokerKind { Mosquitto, Ejabberd };

class TestBroker {
public:
    virtual ~TestBroker() = default;
    TestBroker(const TestBroker &) = delete;
    TestBroker &operator=(const TestBroker &) = delete;

    // A started broker of the kind (running() false and error() set when it did not start).
    static std::unique_ptr<TestBroker> Start(BrokerKind kind);
    // Whether the machine has the kind's binaries.
    static bool Installed(BrokerKind kind);
    static const char *Name(BrokerKind kind);
    // "mosquitto broker binary not found" and the like: what a test that needs the kind reports as missing.
    static std::string MissingText(BrokerKind kind);

    virtual BrokerKind kind() const = 0;
    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    const std::string &error() const { return m_error; }
    // The broker's process (for a test that watches it), -1 when stopped.
    pid_t pid() const { return m_pid; }
    // Kills the broker and the programs it started (its process group).
    void Stop();
    // Asks the broker to end (SIGTERM), as a service manager stops a service, and waits up to 20 s for it; what is
    // left of its process group is killed then.
    void StopCleanly();
    // Resident memory of the broker and the programs it started, 0 when stopped.
    size_t ResidentBytes() const;
    // Stops the broker (when it runs) and starts it again on the same port, as a broker restarts: its clients lose
    // their connection, sessions and subscriptions. False (with error()) when it does not come back.
    bool Restart();
    // Starts a stopped broker again on the port it had (as Restart, after a stop of the test's own); false (with
    // error()) when it does not come back, or when it runs.
    bool StartAgain();
    // Freezes the broker (SIGSTOP): its sockets stay open and nothing answers. Resume() thaws it.
    void Pause();
    void Resume();
    // Lets a client in with this user name and password from now on, the restarts included. A broker that lets
    // every client in has nothing to do.
    virtual void Admit(const std::string &user, const std::string &password) {
        (void)user;
        (void)password;
    }

protected:
    TestBroker() = default;
    // Starts the broker on port; false when it is not listening there in time (the port may be taken).
    virtual bool Launch(int port) = 0;
    // Launches on free ports, five tries: another port when the broker ended (its port was taken) and, unless
    // m_retryAfterTimeout is false, when it did not come up in time. error() says why none came up.
    void LaunchOnAFreePort();
    // Runs argv (with env added to the environment, output to /dev/null) and waits, for at most m_launchWithinMs,
    // until that process listens on 127.0.0.1:port. The process's id, or -1: it ended, or it took too long
    // (m_launchTimedOut) and was killed.
    pid_t SpawnListening(const std::vector<std::string> &argv, const std::vector<std::string> &env, int port);
    // The end of the broker's own log, for an error that says why it did not come up (empty when it keeps none).
    virtual std::string LogTail() const { return std::string(); }

    int m_pid = -1;
    int m_port = 0;
    std::string m_error;
    int m_launchWithinMs = 5000;
    bool m_launchTimedOut = false;
    bool m_retryAfterTimeout = true;
};

// A test run on each broker names it by the broker's name.
inline void PrintTo(BrokerKind kind, std::ostream *os) {
    *os << (kind == BrokerKind::Ejabberd ? "ejabberd" : "mosquitto");
}

} // namespace kwebtest

// In a test body: ends the test when the kind's binaries are missing (RequireFixture.h).
#define KWEB_REQUIRE_BROKER(kind)                                                                                      \
    KRC_REQUIRE_FIXTURE(::kwebtest::TestBroker::Installed(kind), ::kwebtest::TestBroker::MissingText(kind))
