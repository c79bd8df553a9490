#pragma once
// An MQTT proxy on loopback between a client and its broker, for a link that carries some packets and not others:
// it listens on a free port of 127.0.0.1 and joins every connection it takes to one of its own to the broker. What
// the broker sends passes as it comes; what the client sends is cut into MQTT packets by their fixed headers, and
// while publications are dropped, each PUBLISH of the client's is read and thrown away (its PUBACK never comes),
// while PINGREQ, SUBSCRIBE, the acknowledgements of what the broker delivered and the rest pass: the broker goes on
// answering the client's pings, as on a path that loses large packets or past a broker whose routing hangs.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace krctest {

class PublishDropProxy {
public:
    explicit PublishDropProxy(int brokerPort);
    ~PublishDropProxy();
    PublishDropProxy(const PublishDropProxy &) = delete;
    PublishDropProxy &operator=(const PublishDropProxy &) = delete;

    // 0 when it does not listen.
    int port() const { return m_port; }
    std::string url() const { return "mqtt://127.0.0.1:" + std::to_string(m_port); }
    void DropPublications(bool drop) { m_drop = drop; }
    // Of the client's packets: PUBLISH thrown away, PUBLISH and PINGREQ passed on; connections taken.
    uint64_t publicationsDropped() const { return m_dropped; }
    uint64_t publicationsPassed() const { return m_published; }
    uint64_t pingsPassed() const { return m_pings; }
    uint64_t connections() const { return m_connections; }

private:
    void Run();

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    int m_brokerPort = 0;
    std::atomic<bool> m_drop{false};
    std::atomic<bool> m_done{false};
    std::atomic<uint64_t> m_dropped{0}, m_published{0}, m_pings{0}, m_connections{0};
    std::thread m_thread;
};

} // namespace krctest
