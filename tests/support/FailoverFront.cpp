#include "FailoverFront.h"

#include <algorithm>
#include <cerrno>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krctest {

namespace {

constexpr size_t kChunk = 64 * 1024; // the most a direction holds unwritten

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

void NonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A connection to the node on port, or -1 when nothing takes it. On loopback a refusal comes at once.
int ConnectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in a = Loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    NonBlocking(fd);
    return fd;
}

} // namespace

// A client's connection and its node's: what each sent and the other has not taken yet.
struct FailoverFront::Pair {
    int fd[2] = {-1, -1};   // the client's, the node's
    std::string pending[2]; // towards fd[0], towards fd[1]
    bool open = true;

    ~Pair() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    // Reads what side sent into the other side's pending bytes; false when side closed or failed.
    bool Read(int side) {
        const size_t room = kChunk - std::min(kChunk, pending[1 - side].size());
        if (room == 0) return true; // read once the other side has taken some
        char buffer[kChunk];
        const ssize_t n = ::read(fd[side], buffer, room);
        if (n > 0) {
            pending[1 - side].append(buffer, size_t(n));
            return Write(1 - side);
        }
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
    // Writes what waits for side; false when it failed.
    bool Write(int side) {
        while (!pending[side].empty()) {
            const ssize_t n = ::send(fd[side], pending[side].data(), pending[side].size(), MSG_NOSIGNAL);
            if (n < 0) return errno == EAGAIN || errno == EINTR;
            pending[side].erase(0, size_t(n));
        }
        return true;
    }
};

FailoverFront::FailoverFront(std::vector<int> nodePorts)
    : m_nodePorts(std::move(nodePorts)), m_joined(new std::atomic<int>[m_nodePorts.size()]) {
    for (size_t i = 0; i < m_nodePorts.size(); ++i)
        m_joined[i] = 0;
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    m_listener = fd;
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Run(); });
}

FailoverFront::~FailoverFront() {
    if (m_thread.joinable()) {
        const char stop = 0;
        (void)!::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    m_pairs.clear();
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0) ::close(fd);
}

int FailoverFront::ConnectionsTo(size_t node) const { return node < m_nodePorts.size() ? m_joined[node].load() : 0; }

void FailoverFront::Accept() {
    for (;;) {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        NonBlocking(client);
        int node = -1;
        size_t index = 0;
        for (; index < m_nodePorts.size() && node < 0; ++index)
            node = ConnectTo(m_nodePorts[index]);
        if (node < 0) {
            ++m_refused;
            ::close(client);
            continue;
        }
        ++m_joined[index - 1];
        auto pair = std::make_unique<Pair>();
        pair->fd[0] = client;
        pair->fd[1] = node;
        m_pairs.push_back(std::move(pair));
    }
}

void FailoverFront::Run() {
    std::vector<pollfd> polled;
    for (;;) {
        polled.assign({{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}});
        for (const auto &p : m_pairs)
            for (int side = 0; side < 2; ++side) {
                short events = p->pending[side].empty() ? 0 : POLLOUT;
                // A side is read only while the other has room for what it sends.
                if (p->pending[1 - side].size() < kChunk) events |= POLLIN;
                polled.push_back({p->fd[side], events, 0});
            }
        if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) return;
        if (polled[0].revents) return;
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            Pair &p = *m_pairs[i];
            for (int side = 0; side < 2 && p.open; ++side) {
                const short got = polled[2 + 2 * i + size_t(side)].revents;
                if ((got & POLLOUT) && !p.Write(side)) p.open = false;
                if ((got & (POLLIN | POLLHUP | POLLERR)) && !p.Read(side)) {
                    // What the closing end sent before it closed still goes to the other.
                    p.Write(1 - side);
                    p.open = false;
                }
            }
        }
        m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), [](const auto &p) { return !p->open; }),
                      m_pairs.end());
        if (polled[1].revents) Accept();
    }
}

} // namespace krctest
