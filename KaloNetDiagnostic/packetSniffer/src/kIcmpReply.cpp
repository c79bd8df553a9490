#include "kIcmpReply.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/uio.h>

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

uint16_t get16(const uint8_t *p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The address that an answer must carry to belong to a probe: the source of an echo reply, or
// the destination of the datagram that an error message quotes. Either is the probe's target.
struct Addressed {
    const uint8_t *address;
    size_t length; // 4 or 16
};

// The pending probe of a request that an answer names, when the answer is about its target.
kMtrProbe *takeIfTarget(kIcmpRequest_socket &r, int index, const Addressed &to) {
    if (!r.isTarget(to.address, to.length)) return nullptr;
    return r.takePending(index);
}

// The request of an echo's sequence (its top 6 bits), when the identifier is this process's and
// the request's answers come on the shared raw socket.
kMtrProbe *findProbe(uint16_t seq, uint16_t ident, const Addressed &to) {
    if (ident != kIcmp::processIdent()) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
    auto it = kIcmp::registry().find(seq >> 10);
    // A request that reads its own socket gets its answers there, and UDP probes (whose errors
    // their own socket reads) are not echoes.
    if (it == kIcmp::registry().end() || it->second->ownReceiveSocket() >= 0) return nullptr;
    return takeIfTarget(*it->second, seq & 1023, to);
}

void fillReply(kMtrProbe *p, const sockaddr_storage &source, int64_t nowNs) {
    p->hop.ip = kIcmp::sockaddrToText(source);
    p->rttMs = static_cast<double>(nowNs - p->sentAtNs) / 1e6;
}

kMtrProbe *complete(kMtrProbe *p, const sockaddr_storage &source, int64_t nowNs, bool destination, int replyTtl,
                    const char *endOfPath = nullptr) {
    if (!p) return nullptr;
    p->destination = destination;
    p->replyTtl = replyTtl;
    p->endOfPath = endOfPath;
    fillReply(p, source, nowNs);
    return p;
}

const uint8_t *addressBytes(const sockaddr_storage &ss) {
    if (ss.ss_family == AF_INET6) return reinterpret_cast<const sockaddr_in6 &>(ss).sin6_addr.s6_addr;
    return reinterpret_cast<const uint8_t *>(&reinterpret_cast<const sockaddr_in &>(ss).sin_addr);
}

// How an ICMP or ICMPv6 message answers a probe.
enum class Answer { None, FromTarget, FromHop, EndOfPath };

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
        return complete(findProbe(get16(icmp + 6), get16(icmp + 4), {data + 12, 4}), source, nowNs, true, replyTtl);
    const Answer answer = classify4(type, code);
    if (answer == Answer::None) return nullptr;
    // The quoted datagram: its IPv4 header (of its own length), then 8 bytes of its payload.
    if (icmpLen < 8 + 20) return nullptr;
    const uint8_t *quoted = icmp + 8;
    const size_t quotedLen = icmpLen - 8;
    const size_t qihl = static_cast<size_t>(quoted[0] & 0x0F) * 4;
    if ((quoted[0] >> 4) != 4 || qihl < 20 || quotedLen < qihl + 8) return nullptr;
    const uint8_t *inner = quoted + qihl;
    const Addressed quotedTo{quoted + 16, 4};
    const bool fromTarget = answer == Answer::FromTarget;
    const char *end = answer == Answer::EndOfPath ? unreachableReason(4, code) : nullptr;
    // Errors about UDP probes are read from the probes' own socket.
    if (quoted[9] == 1 && inner[0] == 8)
        return complete(findProbe(get16(inner + 6), get16(inner + 4), quotedTo), source, nowNs, fromTarget, replyTtl,
                        end);
    return nullptr;
}

kMtrProbe *parseIcmp6Datagram(const sockaddr_storage &source, const uint8_t *data, size_t length, int64_t nowNs) {
    if (length < 8) return nullptr;
    const uint8_t type = data[0], code = data[1];
    if (type == 129) {
        if (source.ss_family != AF_INET6) return nullptr;
        return complete(findProbe(get16(data + 6), get16(data + 4), {addressBytes(source), 16}), source, nowNs, true,
                        0);
    }
    const Answer answer = classify6(type, code);
    if (answer == Answer::None) return nullptr;
    // The quoted IPv6 header (40 bytes) and 8 bytes of what it carried.
    if (length < 8 + 40 + 8) return nullptr;
    const uint8_t *quoted = data + 8;
    const uint8_t *inner = quoted + 40;
    const Addressed quotedTo{quoted + 24, 16};
    const bool fromTarget = answer == Answer::FromTarget;
    const char *end = answer == Answer::EndOfPath ? unreachableReason(6, code) : nullptr;
    if (quoted[6] == 58 && inner[0] == 128)
        return complete(findProbe(get16(inner + 6), get16(inner + 4), quotedTo), source, nowNs, fromTarget, 0, end);
    return nullptr;
}

Received readDatagram(int fd, int family) {
    Received out;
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
    const ssize_t n = recvmsg(fd, &msg, MSG_DONTWAIT);
    out.bytes = static_cast<int>(n);
    if (n <= 0) return out;
    const int64_t now = arrivalNs(msg);
    out.probe = family == 0 ? parseIcmp4Datagram(source, buf, static_cast<size_t>(n), now)
                            : parseIcmp6Datagram(source, buf, static_cast<size_t>(n), now);
    return out;
}

Received readOwnSocket(kIcmpRequest_socket &request) {
    Received out;
    const int fd = request.ownReceiveSocket();
    if (fd < 0) return out;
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
    const size_t addressLength = v6 ? 16 : 4;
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
    if (error) {
        // What the kernel gives back of the probe: its destination as the peer, its bytes as data.
        if (!ee || (ee->ee_origin != SO_EE_ORIGIN_ICMP && ee->ee_origin != SO_EE_ORIGIN_ICMP6)) return out;
        if (offender.ss_family != AF_INET && offender.ss_family != AF_INET6) return out;
        const Answer answer = ee->ee_origin == SO_EE_ORIGIN_ICMP6 ? classify6(ee->ee_type, ee->ee_code)
                                                                  : classify4(ee->ee_type, ee->ee_code);
        if (answer == Answer::None) return out;
        const char *end = answer == Answer::EndOfPath
                              ? unreachableReason(ee->ee_origin == SO_EE_ORIGIN_ICMP6 ? 6 : 4, ee->ee_code)
                              : nullptr;
        int index;
        if (udp) {
            index = v6 ? ntohs(reinterpret_cast<const sockaddr_in6 &>(peer).sin6_port)
                       : ntohs(reinterpret_cast<const sockaddr_in &>(peer).sin_port);
        } else {
            if (n < 8 || (buf[0] != 8 && buf[0] != 128)) return out;
            const uint16_t seq = get16(buf + 6);
            if ((seq >> 10) != request.requestId()) return out;
            index = seq & 1023;
        }
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        out.probe = complete(takeIfTarget(request, index, {addressBytes(peer), addressLength}), offender, now,
                             answer == Answer::FromTarget, replyTtl, end);
        return out;
    }
    // An echo reply of an ICMP datagram socket (its ICMP header on); anything else is dropped.
    if (udp || n < 8 || buf[0] != (v6 ? 129 : 0)) return out;
    const uint16_t seq = get16(buf + 6);
    if ((seq >> 10) != request.requestId()) return out;
    std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
    out.probe =
        complete(takeIfTarget(request, seq & 1023, {addressBytes(peer), addressLength}), peer, now, true, replyTtl);
    return out;
}

} // namespace kIcmpReply
