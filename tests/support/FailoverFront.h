#pragma once
// A TCP front before the nodes of a service, as the service's load balancer stands before them: it listens on a free
// 127.0.0.1 port and joins each connection it takes to the first node, in the order given, that takes a connection
// of its own, then carries the bytes both ways until either end closes or fails, and closes the other end then. A
// client whose node is lost so loses its connection, and when it connects again to the same address it reaches the
// next node that is up. The front runs on a thread of its own.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace krctest {

class FailoverFront {
public:
    // The nodes' ports on 127.0.0.1, in the order they are tried.
    explicit FailoverFront(std::vector<int> nodePorts);
    ~FailoverFront();
    FailoverFront(const FailoverFront &) = delete;
    FailoverFront &operator=(const FailoverFront &) = delete;

    bool running() const { return m_listener >= 0; }
    int port() const { return m_port; }
    // The connections joined to the node at index (of the ports given) so far.
    int ConnectionsTo(size_t node) const;
    // The connections taken that no node took (each closed at once).
    int Refused() const { return m_refused; }

private:
    struct Pair;
    void Run();
    void Accept();

    std::vector<int> m_nodePorts;
    std::unique_ptr<std::atomic<int>[]> m_joined;
    std::atomic<int> m_refused{0};
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::vector<std::unique_ptr<Pair>> m_pairs; // the front's thread's own
    std::thread m_thread;
};

} // namespace krctest
