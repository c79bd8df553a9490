#include "LoopbackRelay.h"

#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krctest {

namespace {

bool Address(const std::string &ip, int port, sockaddr_in &out) {
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    return ::inet_pton(AF_INET, ip.c_str(), &out.sin_addr) == 1;
}

// Everything of n bytes, or false when the peer is gone.
bool SendAll(int fd, const char *data, size_t n) {
    while (n > 0) {
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        n -= size_t(sent);
    }
    return true;
}

} // namespace

LoopbackRelay::LoopbackRelay(const std::string &listenAddress, const std::string &targetAddress, int port)
    : m_target(targetAddress), m_port(port) {
    sockaddr_in a{};
    if (!Address(listenAddress, port, a) || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_thread = std::thread([this] { Run(); });
}

LoopbackRelay::~LoopbackRelay() {
    m_done = true;
    if (m_wake[1] >= 0) (void)!::write(m_wake[1], "x", 1);
    if (m_thread.joinable()) m_thread.join();
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0) ::close(fd);
}

void LoopbackRelay::Cut() {
    m_cut = true;
    (void)!::write(m_wake[1], "x", 1);
}

void LoopbackRelay::DropFlows() {
    m_dropFlows = true;
    (void)!::write(m_wake[1], "x", 1);
}

void LoopbackRelay::Heal() {
    m_healed = true;
    m_cut = false;
    (void)!::write(m_wake[1], "x", 1);
}

void LoopbackRelay::Run() {
    struct Pair {
        int down = -1, up = -1; // the connection taken, the relay's own to the target (-1 while held in a cut)
        bool held = false;      // open through a cut: closed when it heals
    };
    std::vector<Pair> pairs;
    const auto close = [](int &fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    };
    std::vector<char> buffer(64 * 1024);
    while (!m_done) {
        const bool cut = m_cut.load();
        if (m_healed.exchange(false))
            for (Pair &p : pairs)
                if (p.held) {
                    close(p.down);
                    close(p.up);
                }
        if (m_dropFlows.exchange(false) || cut)
            for (Pair &p : pairs)
                p.held = true;
        std::erase_if(pairs, [](const Pair &p) { return p.down < 0 && p.up < 0; });
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.down, POLLIN, 0}); // a negative fd is not polled
            fds.push_back({p.up, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 1000) <= 0) continue;
        if (fds[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        // What came on each connection. An end seen through a cut closes only that side: the other learns of it by
        // its own time-out, as across a lost network.
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair &p = pairs[i];
            for (int side = 0; side < 2; ++side) {
                int &from = side == 0 ? p.down : p.up;
                int &to = side == 0 ? p.up : p.down;
                if (from < 0 || !(fds[2 + 2 * i + size_t(side)].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
                if (n <= 0) {
                    close(from);
                    if (!p.held) close(to);
                    continue;
                }
                if (m_cut.load() || p.held || to < 0) continue; // lost on the way
                if (!SendAll(to, buffer.data(), size_t(n))) {
                    close(from);
                    close(to);
                }
            }
        }
        if (fds[1].revents & POLLIN) {
            const int taken = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (taken < 0) continue;
            const int one = 1;
            ::setsockopt(taken, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Pair p;
            p.down = taken;
            if (m_cut.load()) {
                p.held = true;
            } else {
                sockaddr_in target{};
                Address(m_target, m_port, target);
                p.up = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (p.up >= 0) ::setsockopt(p.up, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                if (p.up < 0 || ::connect(p.up, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
                    close(p.down);
                    close(p.up);
                    continue;
                }
            }
            pairs.push_back(p);
        }
    }
    for (Pair &p : pairs) {
        close(p.down);
        close(p.up);
    }
}

} // namespace krctest
