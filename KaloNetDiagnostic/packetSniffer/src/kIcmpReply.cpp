#include "kIcmpReply.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/uio.h>

#include <atomic>
#include <cerrno>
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

// A field of a message as it stands there, in network byte order.
uint16_t raw16(const uint8_t *p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The address that an answer must carry to belong to a probe: the source of an echo reply, or
// the destination of the datagram that an error message quotes. Either must be the probe's
// target, or any host that sees a probe pass could answer for the target or for a router.
struct Addressed {
    const uint8_t *address;
    size_t length; // 4 or 16
};

const uint8_t *addressBytes(const sockaddr_storage &ss) {
    if (ss.ss_family == AF_INET6) return reinterpret_cast<const sockaddr_in6 &>(ss).sin6_addr.s6_addr;
    return reinterpret_cast<const uint8_t *>(&reinterpret_cast<const sockaddr_in &>(ss).sin_addr);
}

Addressed sourceOf(const sockaddr_storage &ss) { return {addressBytes(ss), ss.ss_family == AF_INET6 ? 16u : 4u}; }

// The pending probe that a sequence names (network order, as the message carries it), taken off
// its request's pending list. With the check, the identifier must be this process's; a forced
// request (UDP probes, whose sequence is their destination port) is the request to look in.
kMtrProbe *findProbe(uint16_t sequence, uint16_t identifier, bool checkIdentifier, int forcedRequest,
                     const Addressed &about) {
    if (checkIdentifier && ntohs(identifier) != kIcmp::processIdent()) return nullptr;
    const int seq = ntohs(sequence);
    const int request = forcedRequest ? forcedRequest : seq >> 10;
    const int index = forcedRequest ? seq : seq & 1023;
    std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
    auto it = kIcmp::registry().find(request);
    if (it == kIcmp::registry().end() || !it->second->isTarget(about.address, about.length)) return nullptr;
    return it->second->takePending(index);
}

// The round trip ends at the datagram's arrival on the monotonic clock, where the probe's send
// time is taken too: the wall clock may be stepped between the two, and a round trip taken from
// it would then be negative or hours long.
void fillReply(kMtrProbe *p, const sockaddr_storage &source, int64_t timeNs) {
    p->hop.ip = kIcmp::sockaddrToText(source);
    const int64_t elapsedUs = timeNs > p->sentAtNs ? (timeNs - p->sentAtNs) / 1000 : 0;
    p->rttMs = static_cast<float>(elapsedUs) / 1000.0f;
}

// How an ICMP or ICMPv6 message answers a probe.
enum class Answer { None, FromTarget, FromHop, EndOfPath };

// A router that cannot reach the target (an unreachable message other than "port unreachable")
// ends the path there: the target never answers beyond it. Counted as a hop on the way, its
// answer would make a ping to an unreachable host look answered and fill every later hop of a
// path with the same router.
Answer classify4(uint8_t type, uint8_t code) {
    if (type == 11) return Answer::FromHop;
    if (type == 3) return code == 3 ? Answer::FromTarget : Answer::EndOfPath;
    return Answer::None;
}

Answer classify6(uint8_t type, uint8_t code) {
    if (type == 3) return Answer::FromHop;
    if (type == 1) return code == 4 ? Answer::FromTarget : Answer::EndOfPath;
    return Answer::None;
}

kMtrProbe *complete(kMtrProbe *p, const sockaddr_storage &source, int64_t timeNs, Answer answer, int family, int code,
                    int replyTtl) {
    if (!p) return nullptr;
    p->destination = answer == Answer::FromTarget;
    p->replyTtl = replyTtl;
    p->endOfPath = answer == Answer::EndOfPath ? unreachableReason(family, code) : nullptr;
    fillReply(p, source, timeNs);
    return p;
}

// An error about a UDP probe: its quoted destination port is the probe's index, in the request
// that sent it.
kMtrProbe *matchQuotedUdp(uint16_t destinationPort, int request, const Addressed &about, const sockaddr_storage &source,
                          int64_t timeNs, Answer answer, int family, int code, int replyTtl) {
    return complete(findProbe(destinationPort, 0, false, request, about), source, timeNs, answer, family, code,
                    replyTtl);
}

// One message of a request's own socket, under the registry mutex (the request stays registered
// and its socket open meanwhile): an error from its error queue, or an echo reply of an ICMP
// datagram socket. The kernel hands the socket only what concerns it: the echoes that carry its
// identifier, and the errors about its own datagrams (their origin, type, code and the router
// that sent them, with the datagram's destination as the peer and what was quoted of its data).
Received readOwnSocket(kIcmpRequest_socket &request, int fd) {
    Received out;
    uint8_t buf[512];
    sockaddr_storage peer{};
    alignas(cmsghdr) char control[512];
    iovec iov{buf, sizeof buf};
    msghdr msg{};
    msg.msg_name = &peer;
    msg.msg_namelen = sizeof peer;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    // Errors first: a socket with a waiting error is readable for it alone.
    bool error = true;
    ssize_t n = recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0) {
        error = false;
        msg.msg_namelen = sizeof peer;
        msg.msg_controllen = sizeof control;
        n = recvmsg(fd, &msg, MSG_DONTWAIT);
    }
    out.bytes = static_cast<int>(n);
    if (n < 0 || (peer.ss_family != AF_INET && peer.ss_family != AF_INET6)) return out;
    const int64_t now = arrivalNs(msg);
    const bool udp = request.socketMode() == 2;
    const bool v6 = peer.ss_family == AF_INET6;
    int replyTtl = 0;
    const sock_extended_err *ee = nullptr;
    sockaddr_storage offender{};
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL && c->cmsg_len >= CMSG_LEN(sizeof(int))) {
            std::memcpy(&replyTtl, CMSG_DATA(c), sizeof(int));
        } else if ((c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR) ||
                   (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_RECVERR)) {
            ee = reinterpret_cast<const sock_extended_err *>(CMSG_DATA(c));
            const auto *from = reinterpret_cast<const sockaddr *>(SO_EE_OFFENDER(ee));
            const size_t fromLength = from->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
            const size_t room =
                c->cmsg_len - (reinterpret_cast<const uint8_t *>(from) - reinterpret_cast<uint8_t *>(c));
            if ((from->sa_family == AF_INET || from->sa_family == AF_INET6) && room >= fromLength)
                std::memcpy(&offender, from, fromLength);
        }
    }
    if (v6) replyTtl = 0;
    const Addressed peerAddress = sourceOf(peer);
    if (error) {
        if (!ee || (ee->ee_origin != SO_EE_ORIGIN_ICMP && ee->ee_origin != SO_EE_ORIGIN_ICMP6)) return out;
        if (offender.ss_family != AF_INET && offender.ss_family != AF_INET6) return out;
        const int family = ee->ee_origin == SO_EE_ORIGIN_ICMP6 ? 6 : 4;
        const Answer answer = family == 6 ? classify6(ee->ee_type, ee->ee_code) : classify4(ee->ee_type, ee->ee_code);
        if (answer == Answer::None) return out;
        if (udp) {
            const uint16_t port = v6 ? reinterpret_cast<const sockaddr_in6 &>(peer).sin6_port
                                     : reinterpret_cast<const sockaddr_in &>(peer).sin_port;
            out.probe = matchQuotedUdp(port, request.requestId(), peerAddress, offender, now, answer, family,
                                       ee->ee_code, replyTtl);
            return out;
        }
        // The echo request that the error quotes, from its ICMP header on.
        if (n < 8 || (ntohs(raw16(buf + 6)) >> 10) != request.requestId()) return out;
        out.probe = complete(findProbe(raw16(buf + 6), raw16(buf + 4), false, 0, peerAddress), offender, now, answer,
                             family, ee->ee_code, replyTtl);
        return out;
    }
    // An echo reply of an ICMP datagram socket (its ICMP header on); anything else is dropped.
    if (udp || n < 8 || buf[0] != (v6 ? 129 : 0) || (ntohs(raw16(buf + 6)) >> 10) != request.requestId()) return out;
    out.probe = complete(findProbe(raw16(buf + 6), raw16(buf + 4), false, 0, peerAddress), peer, now,
                         Answer::FromTarget, v6 ? 6 : 4, 0, replyTtl);
    return out;
}

} // namespace

const char *unreachableReason(int family, int code) {
    if (family == 6) {
        switch (code) {
        case 0:
            return "network unreachable (no route)";
        case 1:
            return "administratively prohibited";
        case 2:
            return "beyond the scope of the source address";
        case 3:
            return "host unreachable (address unreachable)";
        case 5:
            return "source address failed the ingress/egress policy";
        case 6:
            return "reject route to the destination";
        default:
            return "destination unreachable";
        }
    }
    switch (code) {
    case 0:
        return "network unreachable";
    case 1:
        return "host unreachable";
    case 2:
        return "protocol unreachable";
    case 4:
        return "fragmentation needed";
    case 5:
        return "source route failed";
    case 6:
        return "destination network unknown";
    case 7:
        return "destination host unknown";
    case 8:
        return "source host isolated";
    case 9:
        return "network administratively prohibited";
    case 10:
        return "host administratively prohibited";
    case 11:
        return "network unreachable for the type of service";
    case 12:
        return "host unreachable for the type of service";
    case 13:
        return "administratively prohibited";
    case 14:
        return "host precedence violation";
    case 15:
        return "precedence cut-off in effect";
    default:
        return "destination unreachable";
    }
}

kMtrProbe *parseIcmp4Reply(const sockaddr_storage &source, const uint8_t *icmp, size_t length, int64_t timeNs,
                           int replyTtl) {
    if (length < 8) return nullptr;
    const uint8_t type = icmp[0], code = icmp[1];
    if (type == 0)
        return complete(findProbe(raw16(icmp + 6), raw16(icmp + 4), true, 0, sourceOf(source)), source, timeNs,
                        Answer::FromTarget, 4, 0, replyTtl);
    if (length < 28) return nullptr;
    const Answer answer = classify4(type, code);
    if (answer == Answer::None) return nullptr;
    // The quoted datagram: its IPv4 header, of the length that header gives (a router quotes the
    // datagram as it received it), then at least 8 bytes of its payload.
    const uint8_t *quoted = icmp + 8;
    const size_t quotedLen = length - 8;
    const size_t qihl = static_cast<size_t>(quoted[0] & 0x0F) * 4;
    if ((quoted[0] >> 4) != 4 || qihl < 20 || quotedLen < qihl + 8) return nullptr;
    const uint8_t *inner = quoted + qihl;
    // UDP probes get their errors from their own socket (see readOwnSocket), where the kernel
    // hands over those about their datagrams alone, with or without a raw socket.
    if (quoted[9] == 1)
        return complete(findProbe(raw16(inner + 6), raw16(inner + 4), true, 0, {quoted + 16, 4}), source, timeNs,
                        answer, 4, code, replyTtl);
    return nullptr;
}

kMtrProbe *parseIcmp6Reply(const sockaddr_storage &source, const uint8_t *icmp6, size_t length, int64_t timeNs) {
    if (length < 8) return nullptr;
    const uint8_t type = icmp6[0], code = icmp6[1];
    if (type == 129) {
        if (source.ss_family != AF_INET6) return nullptr;
        return complete(findProbe(raw16(icmp6 + 6), raw16(icmp6 + 4), true, 0, sourceOf(source)), source, timeNs,
                        Answer::FromTarget, 6, 0, 0);
    }
    if (length < 48) return nullptr;
    const Answer answer = classify6(type, code);
    if (answer == Answer::None) return nullptr;
    // The quoted IPv6 header (40 bytes) and at least 8 bytes of what it carried.
    const uint8_t *quoted = icmp6 + 8;
    const uint8_t *inner = quoted + 40;
    if (quoted[6] == 58 && length - 8 > 47)
        return complete(findProbe(raw16(inner + 6), raw16(inner + 4), true, 0, {quoted + 24, 16}), source, timeNs,
                        answer, 6, code, 0);
    return nullptr;
}

kMtrProbe *parseDatagram(int family, const sockaddr_storage &source, const uint8_t *data, size_t length,
                         int64_t timeNs) {
    if (family != 0) return parseIcmp6Reply(source, data, length, timeNs);
    // The IPv4 header is as long as its header-length field says: a datagram with IP options
    // carries its ICMP message further on.
    if (length < 20 || (data[0] >> 4) != 4 || data[9] != 1) return nullptr;
    const size_t ihl = static_cast<size_t>(data[0] & 0x0F) * 4;
    if (ihl < 20 || length < ihl + 8) return nullptr;
    return parseIcmp4Reply(source, data + ihl, length - ihl, timeNs, data[8]);
}

Received receiveReply(int family) {
    Received out;
    const bool v6 = family != 0;
    // The shared socket first, then the own sockets of the family's requests (identifiers 1 to
    // 63; a replaced registry entry leaves no more).
    constexpr size_t kMaxSockets = 66;
    pollfd fds[kMaxSockets];
    int ids[kMaxSockets]; // 0: the shared receive socket
    size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        const int shared = v6 ? kIcmp::recvSocket6() : kIcmp::recvSocket4();
        if (shared >= 0) {
            fds[count] = {shared, POLLIN, 0};
            ids[count++] = 0;
        }
        for (const auto &entry : kIcmp::registry()) {
            const int fd = entry.second->ownReceiveSocket();
            if (count == kMaxSockets || fd < 0 || (entry.second->getResolvedFamily() == 6) != v6) continue;
            fds[count] = {fd, POLLIN, 0};
            ids[count++] = entry.first;
        }
    }
    if (count == 0) {
        poll(nullptr, 0, 100);
        return out;
    }
    if (poll(fds, count, 100) <= 0) return out;
    // One datagram, from the ready socket after the one read last time: a busy socket (the shared
    // one sees every ICMP message of the host) keeps no other waiting.
    static std::atomic<unsigned> turn[2];
    const unsigned first = turn[v6 ? 1 : 0]++;
    size_t i = count;
    for (size_t k = 0; k < count; ++k) {
        const size_t at = (first + k) % count;
        if (fds[at].revents != 0 && (ids[at] != 0 || (fds[at].revents & POLLIN))) {
            i = at;
            break;
        }
    }
    if (i == count) return out;
    if (ids[i] != 0) {
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        auto it = kIcmp::registry().find(ids[i]);
        // A request destroyed meanwhile has handed its descriptor to be closed.
        if (it == kIcmp::registry().end() || it->second->ownReceiveSocket() != fds[i].fd) return out;
        return readOwnSocket(*it->second, fds[i].fd);
    }
    uint8_t buf[kBufferSize];
    sockaddr_storage source{};
    alignas(cmsghdr) char control[256];
    iovec iov{buf, sizeof buf};
    msghdr msg{};
    msg.msg_name = &source;
    msg.msg_namelen = v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fds[i].fd, &msg, MSG_DONTWAIT);
    out.bytes = static_cast<int>(n);
    if (n <= 0) return out;
    out.probe = parseDatagram(family, source, buf, static_cast<size_t>(n), arrivalNs(msg));
    return out;
}

} // namespace kIcmpReply
