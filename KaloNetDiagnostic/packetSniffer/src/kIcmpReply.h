#pragma once
// Answers to the probes: one datagram of a shared raw receive socket, or one message of a
// request's own socket, is read, parsed and matched to the pending probe it answers. An answer
// counts only for its probe's target: an echo reply from it, or an error about a datagram to it.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>

#include "kMtrProbe.h"

class kIcmpRequest_socket;

namespace kIcmpReply {

struct Received {
    int bytes = 0;
    kMtrProbe *probe = nullptr; // taken off its request; the caller owns it
};

// Reads at most one datagram of a shared raw receive socket (family 0 IPv4, else IPv6) without
// waiting, and parses it. The receivers wait on the sockets themselves (at most 100 ms at a time).
Received readDatagram(int fd, int family);

// Reads at most one message of a request's own socket (ICMP datagram or UDP) without waiting: an
// error from its error queue, or an echo reply. The caller keeps the request alive meanwhile.
Received readOwnSocket(kIcmpRequest_socket &request);

// What the code of a destination-unreachable message (other than "port unreachable") says.
const char *unreachableReason(int family, int code);

// Parsing of one datagram as received (IPv4: with its IP header; IPv6: from the ICMPv6 header).
kMtrProbe *parseIcmp4Datagram(const sockaddr_storage &source, const uint8_t *data, size_t length, int64_t nowNs);
kMtrProbe *parseIcmp6Datagram(const sockaddr_storage &source, const uint8_t *data, size_t length, int64_t nowNs);

} // namespace kIcmpReply
