#pragma once
// Answers to the probes: one datagram of a shared receive socket, or one message of a request's
// own socket, is read, parsed and matched to the pending probe it answers. An answer counts only
// for its probe's target: an echo reply from it, or an error about a datagram to it.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>

#include "kMtrProbe.h"

namespace kIcmpReply {

struct Received {
    int bytes = 0;
    kMtrProbe *probe = nullptr; // taken off its request's pending list; the caller owns it
};

// One bounded wait (100 ms) on the receive sockets of the family (0 IPv4, other values IPv6) and
// the reading and parsing of at most one datagram. The receiver thread of the family is the only
// caller. The sockets waited on: the shared receive socket, and the own socket of each registered
// request of the family that gets its answers there (an ICMP datagram socket, or the UDP socket
// of UDP probes, whose error queue holds the routers' errors).
Received receiveReply(int family);

// What receiveReply does with a datagram of the shared receive socket (IPv4: with its IP header;
// IPv6: from the ICMPv6 header), received at timeNs on the monotonic clock.
kMtrProbe *parseDatagram(int family, const sockaddr_storage &source, const uint8_t *data, size_t length,
                         int64_t timeNs);

// One ICMP message (from its ICMP header on) with the TTL of the IP header that carried it.
kMtrProbe *parseIcmp4Reply(const sockaddr_storage &source, const uint8_t *icmp, size_t length, int64_t timeNs,
                           int replyTtl);
// One ICMPv6 message.
kMtrProbe *parseIcmp6Reply(const sockaddr_storage &source, const uint8_t *icmp6, size_t length, int64_t timeNs);

// What the code of a destination-unreachable message (other than "port unreachable") says.
const char *unreachableReason(int family, int code);

} // namespace kIcmpReply
