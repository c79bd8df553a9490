/*
 * Opens the sockets of one run, builds its echo or UDP probes byte by byte, sends them and holds
 * them until they are answered or expire. Opening also registers the run under its request id,
 * which lets a receiver find it and take the matching probe off the pending list. That list, the
 * registry and the shared receive sockets are guarded by the one registry mutex. The target
 * address has to be resolved before probes go out, because building and sending both read it. A
 * probe on the list belongs to the run; whoever takes it off owns it from then on.
 */
#include "kIcmpRequest_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/ip.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <pmx/Logging.h>

#include "kIcmpCloseSocketThread.h"
#include "kIcmpCommon.h"

namespace {

// Callers of buildPacket must supply a buffer of this size; the packets built here take 28 bytes
// at most.
constexpr int kBufferSize = 9000;

// The first form, else the second (second protocol 0: no second form).
int openSocket(int family, int type1, int proto1, int type2, int proto2) {
    int fd = socket(family, type1, proto1);
    // A type2 of 0 skips the second try. After two failures errno is that of the second, which is
    // the one callers report.
    if (fd < 0 && type2 != 0) fd = socket(family, type2, proto2);
    return fd;
}

// Resetting the caller's variable makes a second call harmless; closing the old number again could
// hit a descriptor that has since been reused.
void closeIfOpen(int &fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// A receive socket: non-blocking, with the kernel's arrival time on every datagram (the receiver
// thread may wake up late; the round trip ends when the answer arrived).
bool makeNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    const int on = 1;
    // The result is not checked: a socket without arrival timestamps is still accepted, while one
    // that cannot be made non-blocking is not.
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Selects which hint refusalText may add: the group range for Ping, the capability for Raw, none
// for Other.
enum class SocketKind { Ping, Raw, Other };

// The errno of a refused socket as its name and text, with what the process lacked for it.
std::string refusalText(int err, SocketKind kind) {
    // The name is null for a number the C library does not know, hence the numeric form. A raw
    // socket refused with EPERM reads "EPERM (Operation not permitted): raw sockets need ...".
    const char *name = strerrorname_np(err);
    std::string text = name ? name : "errno " + std::to_string(err);
    text += " (";
    text += std::strerror(err);
    text += ")";
    if (kind == SocketKind::Ping && err == EACCES)
        text += ": ICMP datagram sockets are refused to this process's group (net.ipv4.ping_group_range)";
    else if (kind == SocketKind::Raw && (err == EPERM || err == EACCES))
        text += ": raw sockets need the raw-socket capability (CAP_NET_RAW)";
    return text;
}

// Writes network byte order whatever the host's order is: 0x1234 becomes 0x12, 0x34.
void put16(uint8_t *p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

} // namespace

kIcmpRequest_socket::~kIcmpRequest_socket() {
    {
        // The run leaves the registry and frees its probes under one lock, so a receiver that
        // holds the mutex sees either the whole run or none of it.
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        if (m_requestId > 0) {
            auto it = kIcmp::registry().find(m_requestId);
            // Only our own entry: another run may have registered under the same identifier.
            if (it != kIcmp::registry().end() && it->second == this) kIcmp::registry().erase(it);
        }
        for (auto *p : m_pending)
            delete p;
        m_pending.clear();
    }
    closeAllSocket();
}

int kIcmpRequest_socket::openSockets(int mode, int requestId, int family) {
    m_requestId = requestId;
    m_socketMode = mode;
    const int r = family == 6 ? open_ip6_sockets_raw(mode) : open_ip4_sockets_raw(mode);
    {
        // The entry is written even when opening failed, and it replaces an earlier run with the
        // same id. That is why the destructor compares the pointer before erasing.
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        kIcmp::registry()[requestId] = this;
    }
    return r;
}

int kIcmpRequest_socket::openFailed(const char *operation, const char *what, int err, bool raw, int pingErrno) {
    // Codes by example: mode 0 refused with EPERM gives 8; mode 1 with the ping socket refused by
    // EACCES and then the raw one by EPERM gives 9; a failed bind, or a ping socket that failed
    // for another reason, gives 10. The result is always -1, so callers can return it directly.
    const bool rawRefused = raw && (err == EPERM || err == EACCES);
    if (!rawRefused)
        m_openFailure = 10;
    else if (pingErrno == 0)
        m_openFailure = 8;
    else
        m_openFailure = pingErrno == EACCES ? 9 : 10;
    std::string text = std::string("kIcmpRequest_socket::") + operation + ", " + what + ": ";
    if (pingErrno != 0) text += refusalText(pingErrno, SocketKind::Ping) + "; then ";
    text += refusalText(err, raw ? SocketKind::Raw : SocketKind::Other);
    kIcmp::setLastError(err, text.c_str());
    // The module-wide text may be another run's by the time the pump reports: this run keeps its own.
    m_openError = text + ", error code is " + std::to_string(err) + " ";
    return -1;
}

bool kIcmpRequest_socket::prepareOwnReceive(int fd, int family) {
    const int on = 1;
    const bool v6 = family == AF_INET6;
    if (!makeNonBlocking(fd)) return false;
    if (v6) return setsockopt(fd, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on) == 0;
    // IP_RECVERR queues ICMP errors such as "time exceeded" together with the router's address,
    // which is how hops become visible without a raw socket. IP_RECVTTL attaches the TTL of each
    // answer as control data.
    return setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0 &&
           setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on) == 0;
}

uint16_t kIcmpRequest_socket::bindOwnPort(int fd, int family) {
    // All zero apart from the family means any local address and port 0, for which the kernel
    // picks a free port. A bound port is never 0, so 0 can signal failure. The result is in host
    // byte order.
    sockaddr_storage any{};
    any.ss_family = static_cast<sa_family_t>(family);
    const socklen_t len = family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    sockaddr_storage bound{};
    socklen_t boundLen = sizeof bound;
    if (bind(fd, reinterpret_cast<sockaddr *>(&any), len) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &boundLen) != 0)
        return 0;
    return family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 &>(bound).sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in &>(bound).sin_port);
}

// Mode 0 writes every IPv4 header itself on raw sockets, and its answers arrive on the shared raw
// receive socket. Mode 1 sends on an ICMP datagram socket, which an unprivileged process may open
// where net.ipv4.ping_group_range includes its group: the kernel writes the header (TTL by IP_TTL)
// and the echo identifier (the socket's port), and delivers the socket's own answers to it, hop
// errors through its error queue (IP_RECVERR). Where the group range refuses it, mode 1 falls back
// to the raw sockets of mode 0. Mode 2's UDP socket reads its errors the same way: it needs no
// privilege at all.
int kIcmpRequest_socket::open_ip4_sockets_raw(int mode) {
    PMX_LOG(2) << "open_ip4_sockets_raw"
               << " type: " << mode << " ";
    const char *op = "open_ip4_sockets_raw";
    int sendFd = -1;
    // Kept apart from errno, which the raw fallback overwrites, so that a double failure can
    // report both reasons.
    int pingErrno = 0;
    bool own = false;
    if (mode == 1) {
        sendFd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (sendFd >= 0)
            own = true;
        else
            pingErrno = errno;
    }
    if (mode == 2) {
        sendFd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        own = sendFd >= 0;
    }
    // Reached without a socket by mode 0, and by mode 1 after its ping socket was refused. In the
    // second case own stays false, so the run uses the shared receive socket.
    if (sendFd < 0 && (mode == 0 || mode == 1))
        sendFd = openSocket(AF_INET, SOCK_RAW, IPPROTO_RAW, SOCK_RAW, IPPROTO_ICMP);
    if (sendFd < 0 && (mode == 0 || mode == 1 || mode == 2)) {
        // Saved at once, because logging may change errno.
        const int err = errno;
        PMX_LOG(2) << "open_ip4_sockets_raw"
                   << (mode == 1   ? " send_socket create failed 1"
                       : mode == 0 ? " send_socket create failed 2"
                                   : " send_socket create failed 3")
                   << " ";
        // For mode 2 the refused socket was plain UDP, so the failure is not reported as a missing
        // raw-socket capability.
        return openFailed(op, "send_socket create failed", err, mode != 2, pingErrno);
    }
    uint16_t port = 0;
    int icmpFd = -1;
    if (own) {
        port = bindOwnPort(sendFd, AF_INET);
        if (port == 0 || !prepareOwnReceive(sendFd, AF_INET)) {
            const int err = errno;
            // Closing comes after errno was saved, since close can overwrite it.
            closeIfOpen(sendFd);
            PMX_LOG(2) << "open_ip4_sockets_raw"
                       << " send_socket config failed"
                       << " ";
            return openFailed(op, "send_socket config failed", err, false, 0);
        }
    } else {
        // The second raw socket does not carry probes: checkLengthOrder sends its loopback test
        // through it.
        icmpFd = mode == 0 ? openSocket(AF_INET, SOCK_RAW, IPPROTO_RAW, SOCK_RAW, IPPROTO_ICMP)
                           : socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        if (icmpFd < 0) {
            const int err = errno;
            closeIfOpen(sendFd);
            PMX_LOG(2) << "open_ip4_sockets_raw"
                       << (mode == 0 ? " icmp_socket create failed 1" : " icmp_socket create failed 2") << " ";
            return openFailed(op, "icmp_socket create failed", err, true, pingErrno);
        }
        const int on = 1;
        // buildIp4Packet writes the 20-byte IPv4 header itself; without this option the kernel
        // would put another one in front of it.
        if (setsockopt(icmpFd, IPPROTO_IP, IP_HDRINCL, &on, sizeof on) != 0) {
            const int err = errno;
            closeIfOpen(sendFd);
            closeIfOpen(icmpFd);
            PMX_LOG(2) << "open_ip4_sockets_raw"
                       << " icmp_socket config failed"
                       << " ";
            return openFailed(op, "icmp_socket config failed", err, false, 0);
        }
        // The send socket can be absent here only for a mode outside 0 to 2, as those three have
        // already returned on failure.
        if (sendFd >= 0 && setsockopt(sendFd, IPPROTO_IP, IP_HDRINCL, &on, sizeof on) != 0) {
            const int err = errno;
            closeIfOpen(sendFd);
            closeIfOpen(icmpFd);
            PMX_LOG(2) << "open_ip4_sockets_raw"
                       << " send_socket config failed"
                       << " ";
            return openFailed(op, "send_socket config failed", err, false, 0);
        }
        // Held over both the check and the creation, so that two runs opening at the same time
        // cannot each create the shared receive socket.
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        int &recv4 = kIcmp::recvSocket4();
        if (recv4 < 0 || !isSocketValid(recv4)) {
            const int fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
            if (fd < 0 || !makeNonBlocking(fd)) {
                const int err = errno;
                if (fd >= 0) close(fd);
                closeIfOpen(sendFd);
                closeIfOpen(icmpFd);
                PMX_LOG(2) << "open_ip4_sockets_raw"
                           << (mode == 0 ? " recv_socket create failed 1" : " recv_socket create failed 2") << " ";
                return openFailed(op, "recv_socket create failed", err, true, pingErrno);
            }
            // The broken socket stays open: its receiver may still be waiting on it.
            recv4 = fd;
        }
    }
    // Every failure returns before this point, so a failed open leaves the sockets of an earlier
    // one in place.
    closeIfOpen(m_send4);
    closeIfOpen(m_icmp4);
    m_send4 = sendFd;
    m_icmp4 = icmpFd;
    m_ownReceive = own;
    // The bound port has one meaning per mode. With port 40001, mode 1 on a ping socket gives
    // identifier 40001 and UDP port 0, and mode 2 the reverse. After the raw fallback both are 0.
    m_kernelIdent = own && mode == 1 ? port : 0;
    m_udpSourcePort = mode == 2 ? port : 0;
    m_openFailure = 0;
    kIcmp::setLastError(0, "kIcmpRequest_socket::open_ip4_sockets_raw, success");
    PMX_LOG(2) << "open_ip4_sockets_raw"
               << " success "
               << " ";
    return 0;
}

// Follows the same steps as the IPv4 version, but without a header option: a raw ICMPv6 socket
// takes only the ICMPv6 message, and the kernel writes the IPv6 header.
int kIcmpRequest_socket::open_ip6_sockets_raw(int mode) {
    const char *op = "open_ip6_sockets_raw";
    int sendFd = -1;
    int pingErrno = 0;
    bool own = false;
    if (mode == 1) {
        sendFd = socket(AF_INET6, SOCK_DGRAM, IPPROTO_ICMPV6);
        if (sendFd >= 0)
            own = true;
        else
            pingErrno = errno;
    }
    if (mode == 2) {
        sendFd = socket(AF_INET6, SOCK_DGRAM, IPPROTO_UDP);
        own = sendFd >= 0;
    }
    // Fallback for mode 1 and the normal way for mode 0; a single form is enough, since no
    // self-written header is involved.
    if (sendFd < 0 && (mode == 0 || mode == 1)) sendFd = socket(AF_INET6, SOCK_RAW, IPPROTO_ICMPV6);
    if (sendFd < 0 && (mode == 0 || mode == 1 || mode == 2)) {
        const int err = errno;
        PMX_LOG(2) << "open_ip6_sockets_raw"
                   << (mode == 1   ? " send_socket create failed 1"
                       : mode == 0 ? " send_socket create failed 2"
                                   : " send_socket create failed 3")
                   << " ";
        return openFailed(op, "send_socket create failed", err, mode != 2, pingErrno);
    }
    uint16_t port = 0;
    int icmpFd = -1;
    if (own) {
        port = bindOwnPort(sendFd, AF_INET6);
        if (port == 0 || !prepareOwnReceive(sendFd, AF_INET6)) {
            // As in the IPv4 version, errno is saved before close and logging can change it.
            const int err = errno;
            closeIfOpen(sendFd);
            PMX_LOG(2) << "open_ip6_sockets_raw"
                       << " send_socket config failed"
                       << " ";
            return openFailed(op, "send_socket config failed", err, false, 0);
        }
    } else {
        icmpFd = socket(AF_INET6, SOCK_RAW, IPPROTO_ICMPV6);
        if (icmpFd < 0) {
            const int err = errno;
            closeIfOpen(sendFd);
            PMX_LOG(2) << "open_ip6_sockets_raw"
                       << (mode == 0 ? " icmp_socket create failed 1" : " icmp_socket create failed 2") << " ";
            return openFailed(op, "icmp_socket create failed", err, true, pingErrno);
        }
        // The receive socket is shared by all runs, so it is created only when none exists, and
        // the lock keeps two runs from doing so together.
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        int &recv6 = kIcmp::recvSocket6();
        if (recv6 < 0) {
            const int fd = socket(AF_INET6, SOCK_RAW, IPPROTO_ICMPV6);
            if (fd < 0 || !makeNonBlocking(fd)) {
                const int err = errno;
                if (fd >= 0) close(fd);
                closeIfOpen(sendFd);
                closeIfOpen(icmpFd);
                PMX_LOG(2) << "open_ip6_sockets_raw"
                           << (mode == 0 ? " recv_socket create failed 1" : " recv_socket create failed 2") << " ";
                return openFailed(op, "recv_socket create failed", err, true, pingErrno);
            }
            recv6 = fd;
        }
    }
    // The old sockets are replaced only once all new ones are ready.
    closeIfOpen(m_send6);
    closeIfOpen(m_icmp6);
    m_send6 = sendFd;
    m_icmp6 = icmpFd;
    m_ownReceive = own;
    m_kernelIdent = own && mode == 1 ? port : 0;
    m_udpSourcePort = mode == 2 ? port : 0;
    m_openFailure = 0;
    return 0;
}

bool kIcmpRequest_socket::isSocketValid(int fd) {
    int pending = 0;
    socklen_t len = sizeof pending;
    // Reading SO_ERROR also clears it, so a socket reported as broken once can pass the next
    // check. A descriptor that is no longer open fails the call itself.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) != 0) {
        PMX_LOG(2) << "isSocketValid"
                   << " getsockopt failed: " << std::strerror(errno) << " ";
        return false;
    }
    if (pending == 0) return true;
    PMX_LOG(2) << "isSocketValid"
               << " Socket error: " << std::strerror(pending) << " ";
    return false;
}

int kIcmpRequest_socket::packetSize(int mode, int family) {
    if (family != 4 && family != 6) {
        errno = EINVAL;
        return -1;
    }
    // UDP probes carry 24 bytes of payload, with the kernel adding the IP and UDP headers. An IPv4
    // echo takes 28, a 20-byte header and 8 bytes of ICMP; an IPv6 echo takes only the 8.
    if (mode == 2) return 24;
    return family == 4 ? 28 : 8;
}

int kIcmpRequest_socket::buildPacket(const kMtrProbe &probe, const char *localText, const char *remoteText, int,
                                     uint8_t *buf) {
    // An ICMP datagram socket takes the echo alone: the kernel writes the IPv4 header.
    const bool echoOnly = m_socketMode == 1 && m_ownReceive;
    // Only IPv4 needs the exception, 8 instead of 28, because the IPv6 size never includes a
    // header.
    const int size = echoOnly && probe.target.family == 4 ? 8 : packetSize(m_socketMode, probe.target.family);
    if (size < 0 || size > kBufferSize) {
        errno = EINVAL;
        return -1;
    }
    // The builders rely on this: they skip fields that stay zero, and a checksum has to be
    // computed while its own field is zero.
    std::memset(buf, 0, size);
    // Each request id gets a range of 1024 sequence numbers: id 3, index 5 gives 3077. An index
    // must stay below 1024 to keep out of the next range. The 16-bit value wraps, so ids 64 apart
    // share a range: id 65, index 5 gives 1029, as does id 1, index 5. UDP probes use the index
    // alone.
    const uint16_t seq = m_socketMode == 2 ? static_cast<uint16_t>(probe.index)
                                           : static_cast<uint16_t>(probe.requestId * 1024 + probe.index);
    // The builders also set options on the send socket, and for UDP the target port, so each
    // packet has to be sent before the next one is built.
    const int r = probe.target.family == 4 ? buildIp4Packet(probe, localText, remoteText, seq, size, buf)
                                           : buildIp6Packet(probe, seq, size, buf);
    return r < 0 ? -1 : size;
}

int kIcmpRequest_socket::buildIp4Packet(const kMtrProbe &probe, const char *localText, const char *remoteText,
                                        uint16_t seq, int size, uint8_t *buf) {
    const uint16_t ident = kIcmp::processIdent();
    const in_addr localAddr = reinterpret_cast<const sockaddr_in &>(m_localAddr).sin_addr;
    const in_addr remoteAddr = reinterpret_cast<const sockaddr_in &>(m_remoteAddr).sin_addr;
    if (m_socketMode == 2) {
        put16(buf, ident);
        put16(buf + 2, seq);
        put16(buf + 4, static_cast<uint16_t>(size));
        // The UDP pseudo header: source, destination, a zero byte, protocol 17 and the length. It
        // is summed as big-endian words, so the last two add 0x0011 and, for 24 bytes, 0x0018, and
        // the sum seeds the checksum.
        uint8_t pseudo[12];
        std::memcpy(pseudo, &localAddr, 4);
        std::memcpy(pseudo + 4, &remoteAddr, 4);
        pseudo[8] = 0;
        pseudo[9] = 17;
        put16(pseudo + 10, static_cast<uint16_t>(size));
        uint32_t partial = 0;
        for (int i = 0; i < 12; i += 2)
            partial += (static_cast<uint32_t>(pseudo[i]) << 8) | pseudo[i + 1];
        put16(buf + 6, kIcmp::internetChecksum(buf, size, partial));
        kIcmp::setPort(m_localAddr, ident);
        // The probe number travels as the destination port: index 7 goes to port 7. send_packet
        // reads this same address, so the port is in effect for the send that follows.
        kIcmp::setPort(m_remoteAddr, seq);
        const int tos = 0;
        const int ttl = probe.ttl & 0xFF;
        if (setsockopt(m_send4, IPPROTO_IP, IP_TOS, &tos, sizeof tos) != 0) return -1;
        // The TTL belongs to the socket, not to the packet, so it is set anew for each probe.
        // IP_TTL accepts 1 to 255; a ttl of 0 fails here and the probe is not sent.
        if (setsockopt(m_send4, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) return -1;
        return 0;
    }
    if (m_ownReceive) {
        // The kernel puts its own identifier (the socket's port) in the echo and computes the
        // checksum; the TTL is the socket's.
        buf[0] = 8;
        put16(buf + 4, m_kernelIdent);
        put16(buf + 6, seq);
        const int tos = 0;
        const int ttl = probe.ttl & 0xFF;
        if (setsockopt(m_send4, IPPROTO_IP, IP_TOS, &tos, sizeof tos) != 0) return -1;
        if (setsockopt(m_send4, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) return -1;
        return 0;
    }
    // Version 4 and a header length of 5 words of 4 bytes, which is 20 bytes.
    buf[0] = 0x45;
    buf[1] = 0;
    const uint16_t total = static_cast<uint16_t>(size);
    // A length of 28 is written as 00 1C in network order; on a little-endian host the other
    // branch gives 1C 00. checkLengthOrder finds out which form this system accepts.
    if (m_lengthHostOrder)
        std::memcpy(buf + 2, &total, 2);
    else
        put16(buf + 2, total);
    put16(buf + 4, ident);
    // The header checksum in bytes 10 and 11 stays zero, because the kernel fills it in for raw
    // IPv4 sockets.
    buf[8] = static_cast<uint8_t>(probe.ttl & 0xFF);
    buf[9] = 1;
    // The resolved addresses are the default, and non-empty texts replace them. The loopback test
    // passes texts; send_data passes empty ones. A text that does not parse leaves the default.
    in_addr src = localAddr, dst = remoteAddr;
    if (localText && *localText) inet_pton(AF_INET, localText, &src);
    if (remoteText && *remoteText) inet_pton(AF_INET, remoteText, &dst);
    std::memcpy(buf + 12, &src, 4);
    std::memcpy(buf + 16, &dst, 4);
    uint8_t *icmp = buf + 20;
    icmp[0] = 8;
    icmp[1] = 0;
    put16(icmp + 4, ident);
    put16(icmp + 6, seq);
    // Comes last because it covers the identifier and sequence number written above.
    put16(icmp + 2, kIcmp::internetChecksum(icmp, 8));
    return 0;
}

int kIcmpRequest_socket::buildIp6Packet(const kMtrProbe &probe, uint16_t seq, int size, uint8_t *buf) {
    const uint16_t ident = kIcmp::processIdent();
    if (m_socketMode == 2) {
        put16(buf, ident);
        put16(buf + 2, seq);
        put16(buf + 4, static_cast<uint16_t>(size));
        kIcmp::setPort(m_localAddr, ident);
        kIcmp::setPort(m_remoteAddr, seq);
    } else {
        // Type 128 is the ICMPv6 echo request. Its checksum stays zero here, since the kernel
        // computes it for ICMPv6 sockets, including the pseudo header with the source address it
        // chose.
        buf[0] = 128;
        buf[1] = 0;
        put16(buf + 4, m_ownReceive ? m_kernelIdent : ident);
        put16(buf + 6, seq);
    }
    const int tclass = 0;
    const int hops = probe.ttl & 0xFF;
    if (setsockopt(m_send6, IPPROTO_IPV6, IPV6_TCLASS, &tclass, sizeof tclass) != 0) return -1;
    // As with IPv4, the hop limit is a socket option and has to be set before each send.
    if (setsockopt(m_send6, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &hops, sizeof hops) != 0) return -1;
    return 0;
}

int kIcmpRequest_socket::send_packet(int fd, const uint8_t *packet, int length, const char *addressText, int family) {
    // Without a text the packet goes to the resolved target, including any port the builder put
    // there. A text is accepted for IPv4 only.
    if (!addressText || !*addressText) {
        const socklen_t len = family == 6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        return static_cast<int>(sendto(fd, packet, length, 0, reinterpret_cast<sockaddr *>(&m_remoteAddr), len));
    }
    if (family != 4) return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, addressText, &to.sin_addr) != 1) {
        errno = EINVAL;
        kIcmp::setLastError(errno, "kIcmpRequest_socket::send_packet inet_pton error");
        PMX_LOG(2) << "send_packet"
                   << " inet_pton error: " << errno << " ";
        // Differs from the -1 of sendto, so that send_data can tell that the last error is already
        // recorded and leaves it alone.
        return -100;
    }
    return static_cast<int>(sendto(fd, packet, length, 0, reinterpret_cast<sockaddr *>(&to), sizeof to));
}

// Returns 0 when the probe was handed over to the pending list or has already been taken by a
// receiver. On a negative result the probe is not on the list and still belongs to the caller.
int kIcmpRequest_socket::send_data(kMtrProbe *probe) {
    uint8_t packet[kBufferSize];
    const int length = buildPacket(*probe, "", "", m_socketMode == 2 ? 17 : 1, packet);
    if (length < 1) {
        kIcmp::setLastError(length, "kIcmpRequest_socket::send_data packetsize error");
        PMX_LOG(2) << "send_data"
                   << " packetsize error: " << length << " ";
        return -2;
    }
    // Pending before it leaves: an answer can come back before sendto returns.
    {
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        // Both the round trip and the expiry in icmpSend2 count from this moment, so it is taken
        // after building and right before the send.
        probe->sentAtNs = kIcmp::monotonicNs();
        m_pending.push_back(probe);
    }
    int r;
    if (probe->target.family == 6) {
        // Works on a copy, because clearing the port in m_remoteAddr would change the stored
        // target.
        sockaddr_in6 to{};
        std::memcpy(&to, &m_remoteAddr, sizeof to);
        // A raw ICMPv6 socket takes a port only as the protocol number (a resolver's port would
        // make the send fail), and an ICMPv6 datagram socket none.
        if (m_socketMode != 2) to.sin6_port = 0;
        // Setting errno by hand gives the shared failure path below a reason to report, as no
        // system call has run.
        r = m_send6 < 0
                ? (errno = EBADF, -1)
                : static_cast<int>(sendto(m_send6, packet, length, 0, reinterpret_cast<sockaddr *>(&to), sizeof to));
    } else {
        if (m_send4 < 0) {
            errno = EBADF;
            r = -1;
        } else if (m_ownReceive && m_socketMode == 1) {
            sockaddr_in to{};
            std::memcpy(&to, &m_remoteAddr, sizeof to);
            to.sin_port = 0; // an ICMP datagram socket's destination has no port
            r = static_cast<int>(sendto(m_send4, packet, length, 0, reinterpret_cast<sockaddr *>(&to), sizeof to));
        } else {
            r = send_packet(m_send4, packet, length, "", 4);
        }
    }
    if (r > 0) return 0;
    // Saved before the lock and the search, which may change errno.
    const int err = errno;
    {
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        auto it = std::find(m_pending.begin(), m_pending.end(), probe);
        // Taken by an answer meanwhile (an earlier probe's duplicate): it belongs to the receiver.
        if (it == m_pending.end()) return 0;
        m_pending.erase(it);
    }
    if (r == -100) return -1;
    kIcmp::setLastError(err, "kIcmpRequest_socket::send_data senddata error");
    PMX_LOG(2) << "send_data"
               << " senddata error: " << err << " ";
    return -1;
}

// Takes over the probe in every case: after a failed send it is deleted here, so the caller must
// not touch it again. A null probe only sweeps. A failed send returns before the sweep, and
// expired probes then wait for the next call.
int kIcmpRequest_socket::icmpSend2(kMtrProbe *probe, std::vector<kMtrProbe *> *expired) {
    if (probe) {
        const int r = send_data(probe);
        if (r < 0) {
            delete probe;
            return r;
        }
    }
    // Expired probes are moved out under the lock and handled after it. Once off the list no
    // receiver can take them, and the mutex is not held while they are deleted.
    std::vector<kMtrProbe *> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(kIcmp::registryMutex());
        const int64_t now = kIcmp::monotonicNs();
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            // Nanoseconds to seconds: sent at 1000000000 and swept at 4000000000 gives 3.0, which
            // expires a probe with a timeout of 3, as reaching the limit is enough.
            const double waited = static_cast<double>(now - (*it)->sentAtNs) / 1e9;
            if (waited >= (*it)->timeoutSec) {
                removed.push_back(*it);
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto *p : removed) {
        if (expired) {
            // Tells an expired probe from an answered one, which takePending marks with 0.
            p->status = -2;
            expired->push_back(p);
        } else {
            delete p;
        }
    }
    kIcmp::setLastError(0, "kIcmpRequest_socket::icmpSend2 success");
    return 0;
}

bool kIcmpRequest_socket::isTarget(const void *address, size_t length) const {
    // The length is tested before the bytes, so an address of the other family is no match and a
    // 4-byte one is never read as 16.
    if (m_remoteAddr.ss_family == AF_INET6)
        return length == 16 &&
               std::memcmp(address, &reinterpret_cast<const sockaddr_in6 &>(m_remoteAddr).sin6_addr, 16) == 0;
    return length == 4 && std::memcmp(address, &reinterpret_cast<const sockaddr_in &>(m_remoteAddr).sin_addr, 4) == 0;
}

// The caller becomes the owner of the returned probe. New probes are appended, so with equal
// indexes the oldest goes first. A second answer to the same probe finds nothing and gets null.
kMtrProbe *kIcmpRequest_socket::takePending(int index) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if ((*it)->index == index) {
            kMtrProbe *p = *it;
            m_pending.erase(it);
            p->status = 0;
            return p;
        }
    return nullptr;
}

// Sends one echo to loopback with the length in network order and takes a refusal as the sign that
// this system expects host order. The test probe never enters m_pending, so nothing waits for its
// answer.
void kIcmpRequest_socket::checkLengthOrder() {
    // Only self-written IPv4 headers contain this length. On ping and UDP sockets the kernel
    // writes it, and a run opened only for IPv6 has no m_icmp4.
    if (m_socketMode == 2 || m_icmp4 < 0) return;
    // buildPacket reads this flag, so it has to be reset before the first test and set before the
    // second.
    m_lengthHostOrder = false;
    kMtrProbe test;
    test.ttl = 255;
    test.target.family = 4;
    test.timeoutSec = 3;
    uint8_t packet[kBufferSize];
    int length = buildPacket(test, "127.0.0.1", "127.0.0.1", 1, packet);
    if (length < 1 || send_packet(m_icmp4, packet, length, "127.0.0.1", 4) < 1) {
        m_lengthHostOrder = true;
        length = buildPacket(test, "127.0.0.1", "127.0.0.1", 1, packet);
        if (length > 0) send_packet(m_icmp4, packet, length, "127.0.0.1", 4);
    }
}

void kIcmpRequest_socket::closeAllSocket() {
    PMX_LOG(2) << "closeAllSocket"
               << " ";
    auto *worker = new kIcmpCloseSocketThread;
    // Each member becomes -1 before the worker starts, so a later send fails with EBADF and does
    // not use a closed number. The shared receive sockets are left out, because other runs still
    // read from them.
    for (int *fd : {&m_send4, &m_icmp4, &m_send6, &m_icmp6})
        if (*fd >= 0) {
            worker->push(*fd);
            *fd = -1;
        }
    worker->startDetached();
}

// The copy starts with no sockets and is not in the registry, so it needs its own openSockets
// before it can send. It carries the same request id, yet destroying it leaves the original's
// entry alone, because the destructor compares pointers. The localhost list is not copied either:
// each object frees its own.
kIcmpRequest *kIcmpRequest_socket::clone() const {
    auto *c = new kIcmpRequest_socket;
    c->m_preferredFamily = m_preferredFamily;
    c->m_requestId = m_requestId;
    c->m_resolvedFamily = m_resolvedFamily;
    c->m_remote = m_remote;
    c->m_local = m_local;
    c->m_target4 = m_target4;
    c->m_target6 = m_target6;
    c->m_targetText = m_targetText;
    c->m_useCares = m_useCares;
    c->m_localAddr = m_localAddr;
    c->m_remoteAddr = m_remoteAddr;
    // Has to be copied along: with a cached local address, resolveLocal returns early and does not
    // run the test again.
    c->m_lengthHostOrder = m_lengthHostOrder;
    return c;
}
