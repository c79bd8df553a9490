#pragma once
// A TCP relay on loopback that a test can cut and heal: it listens at one address and port and joins every
// connection it takes to a connection of its own to the target. Cut, it passes nothing on: what either side sends is
// read and dropped, and a new connection is taken and held silent, as a network that loses every packet would (the
// peers find out by their own time-outs). Healed, the connections held through the cut are closed (a real link's
// would have ended by then) and new ones are relayed again.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace krctest {

class LoopbackRelay {
public:
    // Listens at listenAddress:port (IPv4, loopback) and relays to targetAddress:port. running() says whether it
    // listens.
    LoopbackRelay(const std::string &listenAddress, const std::string &targetAddress, int port);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay &) = delete;
    LoopbackRelay &operator=(const LoopbackRelay &) = delete;

    bool running() const { return m_listener >= 0; }
    void Cut();
    void Heal();
    // The connections relayed now go silent both ways and stay open, as flows a NAT dropped; new connections are
    // relayed. Heal closes them.
    void DropFlows();
    bool cut() const { return m_cut.load(); }

private:
    void Run();

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::string m_target;
    int m_port = 0;
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_healed{false}; // the loop closes what it held through the cut
    std::atomic<bool> m_dropFlows{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace krctest
