/*
 * Relays MQTT between local clients and a broker on one background thread that polls a wake pipe,
 * the listener and both sockets of each pair. Broker bytes are forwarded as read, while client
 * bytes gather in the pair's buffer until a whole packet can be counted and then passed or
 * dropped. The constructor binds the listener before starting the thread, and the destructor wakes
 * and joins it before closing the shared descriptors. Other threads reach the running loop only
 * through atomics and the pipe, so the pairs need no lock.
 */
#include "PublishDropProxy.h"

#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FreePort.h"

namespace krctest {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a closed peer into a false
// return instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const unsigned char *data, size_t n) {
    while (n > 0) {
        const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        n -= size_t(sent);
    }
    return true;
}

// The length of the whole packet at the front of data (fixed header and body), 0 while its header is incomplete,
// -1 when the header is not MQTT's.
long PacketLength(const std::vector<unsigned char> &data) {
    // The length comes seven bits a byte, lowest first, the top bit meaning more follow. For 30 C1
    // 02: 65 + (2 << 7) = 321, and with three header bytes the packet is 324 long.
    size_t remaining = 0;
    for (size_t i = 1; i < data.size() && i <= 4; ++i) {
        remaining |= size_t(data[i] & 0x7F) << (7 * (i - 1));
        if (!(data[i] & 0x80)) return long(1 + i + remaining);
    }
    return data.size() > 4 ? -1 : 0;
}

} // namespace

PublishDropProxy::PublishDropProxy(int brokerPort) : m_brokerPort(brokerPort) {
    // Non-blocking, so that the draining read in Run stops at an empty pipe instead of hanging the
    // loop.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    const uint16_t port = BindOnAFreePort([&](uint16_t candidate) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        UseListenerOptions(fd);
        const sockaddr_in a = Loopback(candidate);
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
            ::close(fd);
            return false;
        }
        m_listener = fd;
        return true;
    });
    if (!port) return;
    m_port = port;
    // Started last: Run reads the listener and the broker's port without a lock.
    m_thread = std::thread([this] { Run(); });
}

PublishDropProxy::~PublishDropProxy() {
    // Set before the wake-up byte, so that the loop woken by it sees the flag and leaves.
    m_done = true;
    if (m_wake[1] >= 0) (void)!::write(m_wake[1], "x", 1);
    if (m_thread.joinable()) m_thread.join();
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0) ::close(fd);
}

void PublishDropProxy::Run() {
    struct Pair {
        int client = -1, broker = -1;
        std::vector<unsigned char> pending; // of the client's, not yet a whole packet
    };
    std::vector<Pair> pairs;
    std::vector<unsigned char> buffer(64 * 1024);
    const auto end = [](Pair &p) {
        for (int *fd : {&p.client, &p.broker})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    };
    while (!m_done) {
        // Ended pairs go only here, before fds is built, so pairs[i] keeps matching fds[2 + 2 * i]
        // and fds[3 + 2 * i] for the whole round.
        std::erase_if(pairs, [](const Pair &p) { return p.client < 0; });
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.broker, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 500) <= 0) continue;
        if (fds[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair &p = pairs[i];
            if (fds[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.broker, buffer.data(), buffer.size(), 0);
                if (n <= 0 || !SendAll(p.client, buffer.data(), size_t(n))) {
                    end(p);
                    continue;
                }
            }
            if (!(fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::recv(p.client, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                end(p);
                continue;
            }
            p.pending.insert(p.pending.end(), buffer.begin(), buffer.begin() + n);
            // One read may hold several packets or end inside one; the unfinished rest waits in
            // pending for the next read.
            for (;;) {
                const long length = PacketLength(p.pending);
                if (length < 0) {
                    end(p);
                    break;
                }
                if (length == 0 || size_t(length) > p.pending.size()) break;
                const unsigned type = p.pending[0] >> 4;
                bool pass = true;
                if (type == 3) { // PUBLISH
                    // Read once per packet, so that the counter and the forwarding agree even if
                    // the switch changes meanwhile.
                    pass = !m_drop;
                    ++(pass ? m_published : m_dropped);
                } else if (type == 12) { // PINGREQ
                    ++m_pings;
                }
                if (pass && !SendAll(p.broker, p.pending.data(), size_t(length))) {
                    end(p);
                    break;
                }
                p.pending.erase(p.pending.begin(), p.pending.begin() + length);
            }
        }
        // Taken after the pairs are served, since a new pair has no entries in this round's fds.
        if (fds[1].revents & POLLIN) {
            const int taken = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (taken < 0) continue;
            const int one = 1;
            ::setsockopt(taken, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Pair p;
            p.client = taken;
            p.broker = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = Loopback(m_brokerPort);
            // Without a broker the client is closed at once and not counted as a connection.
            if (p.broker < 0 || ::connect(p.broker, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
                end(p);
                continue;
            }
            ::setsockopt(p.broker, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ++m_connections;
            pairs.push_back(std::move(p));
        }
    }
    for (Pair &p : pairs)
        end(p);
}

} // namespace krctest
