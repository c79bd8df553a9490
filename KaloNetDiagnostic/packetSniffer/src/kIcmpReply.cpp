#include "kIcmpReply.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/uio.h>

#include <cstring>
#include <ctime>

#include "kIcmpCommon.h"
#include "kIcmpRequest_socket.h"

namespace kIcmpReply {
namespace {

constexpr int kBufferSize = 9000;

// The kernel's arrival time of a datagram on the monotonic clock: the time it waited for the
// receiver thread is taken off. Without a timestamp, now.
int64_t arrivalNs(msghdr &msg) {
    const int64_t mono = kIcmp::monotonicNs();
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec arrived{};
        std::memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        const int64_t waited = (static_cast<int64_t>(real.tv_sec) - arrived.tv_sec) * 1000000000LL +
                               (static_cast<int64_t>(real.tv_nsec) - arrived.tv_nsec);
        // A wall-clock step in between would make the wait meaningless.
        if (waited >= 0 && waited < 1000000000LL) return mono - waited;
    }
    return mono;
}

uint16_t get16(const uint8_t *p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The request of an identifier, or for UDP probes the request whose send socket has that port.
kMtrProbe *findProbe(uint16_t seq, uint16_t ident, bool checkIdent, bool udp, uint16_t udpSourcePort) {
    if (checkIdent && ident != kIcmp::processIdent()) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
    if (udp) {
        for (auto &entry : kIcmp::registry()) {
            kIcmpRequest_socket *r = entry.second;
            if (r->socketMode() == 2 && r->udpSourcePort() == udpSourcePort) return r->takePending(seq);
        }
        return nullptr;
    }
    auto it = kIcmp::registry().find(seq >> 10);
    if (it == kIcmp::registry().end()) return nullptr;
    return it->second->takePending(seq & 1023);
}

void fillReply(kMtrProbe *p, const sockaddr_storage &source, int64_t nowNs) {
    p->hop.ip = kIcmp::sockaddrToText(source);
    p->rttMs = static_cast<double>(nowNs - p->sentAtNs) / 1e6;
}

kMtrProbe *complete(kMtrProbe *p, const sockaddr_storage &source, int64_t nowNs, bool destination, int replyTtl) {
    if (!p) return nullptr;
    p->destination = destination;
    p->replyTtl = replyTtl;
    fillReply(p, source, nowNs);
    return p;
}

} // namespace

kMtrProbe *parseIcmp4Datagram(const sockaddr_storage &source, const uint8_t *data, size_t length, int64_t nowNs) {
    // The outer IPv4 header: its own length, then at least an 8-byte ICMP header.
    if (length < 20 || (data[0] >> 4) != 4 || data[9] != 1) return nullptr;
    const size_t ihl = static_cast<size_t>(data[0] & 0x0F) * 4;
    if (ihl < 20 || length < ihl + 8) return nullptr;
    const int replyTtl = data[8];
    const uint8_t *icmp = data + ihl;
    const size_t icmpLen = length - ihl;
    const uint8_t type = icmp[0], code = icmp[1];
    if (type == 0)
        return complete(findProbe(get16(icmp + 6), get16(icmp + 4), true, false, 0), source, nowNs, true, replyTtl);
    bool fromTarget;
    if (type == 3)
        fromTarget = code == 3;
    else if (type == 11)
        fromTarget = false;
    else
        return nullptr;
    // The quoted datagram: its IPv4 header (of its own length), then 8 bytes of its payload.
    if (icmpLen < 8 + 20) return nullptr;
    const uint8_t *quoted = icmp + 8;
    const size_t quotedLen = icmpLen - 8;
    const size_t qihl = static_cast<size_t>(quoted[0] & 0x0F) * 4;
    if ((quoted[0] >> 4) != 4 || qihl < 20 || quotedLen < qihl + 8) return nullptr;
    const uint8_t *inner = quoted + qihl;
    if (quoted[9] == 17)
        return complete(findProbe(get16(inner + 2), 0, false, true, get16(inner)), source, nowNs, fromTarget, replyTtl);
    if (quoted[9] == 1 && inner[0] == 8)
        return complete(findProbe(get16(inner + 6), get16(inner + 4), true, false, 0), source, nowNs, fromTarget,
                        replyTtl);
    return nullptr;
}

kMtrProbe *parseIcmp6Datagram(const sockaddr_storage &source, const uint8_t *data, size_t length, int64_t nowNs) {
    if (length < 8) return nullptr;
    const uint8_t type = data[0], code = data[1];
    if (type == 129)
        return complete(findProbe(get16(data + 6), get16(data + 4), true, false, 0), source, nowNs, true, 0);
    bool fromTarget;
    if (type == 1 && code == 4)
        fromTarget = true;
    else if (type == 3)
        fromTarget = false;
    else
        return nullptr;
    // The quoted IPv6 header (40 bytes) and 8 bytes of what it carried.
    if (length < 8 + 40 + 8) return nullptr;
    const uint8_t *quoted = data + 8;
    const uint8_t *inner = quoted + 40;
    if (quoted[6] == 17)
        return complete(findProbe(get16(inner + 2), 0, false, true, get16(inner)), source, nowNs, fromTarget, 0);
    if (quoted[6] == 58 && inner[0] == 128)
        return complete(findProbe(get16(inner + 6), get16(inner + 4), true, false, 0), source, nowNs, fromTarget, 0);
    return nullptr;
}

Received receiveReply(int family) {
    Received out;
    const int fd = family == 0 ? kIcmp::recvSocket4() : kIcmp::recvSocket6();
    if (fd < 0) {
        poll(nullptr, 0, 100);
        return out;
    }
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, 100) <= 0 || !(pfd.revents & POLLIN)) return out;
    uint8_t buf[kBufferSize];
    sockaddr_storage source{};
    alignas(cmsghdr) char control[256];
    iovec iov{buf, sizeof buf};
    msghdr msg{};
    msg.msg_name = &source;
    msg.msg_namelen = family == 0 ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &msg, 0);
    out.bytes = static_cast<int>(n);
    if (n <= 0) return out;
    const int64_t now = arrivalNs(msg);
    out.probe = family == 0 ? parseIcmp4Datagram(source, buf, static_cast<size_t>(n), now)
                            : parseIcmp6Datagram(source, buf, static_cast<size_t>(n), now);
    return out;
}

} // namespace kIcmpReply
