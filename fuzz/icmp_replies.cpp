// The ICMP and ICMPv6 answers the network diagnostics read from the raw receive sockets: any host on
// the path (or on the network) can send them. The first byte picks the family and the source's form;
// the rest is the datagram as received (IPv4 with its IP header, IPv6 from the ICMPv6 header).
// No request of this process is pending, so no datagram may match a probe; every length and offset
// the datagram gives (the header lengths, the quoted headers) must stay within it, which the
// sanitizers see: the datagram is exactly the input's bytes.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "kIcmpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    sockaddr_storage source{};
    if (data[0] & 2) {
        auto &a = reinterpret_cast<sockaddr_in6 &>(source);
        a.sin6_family = AF_INET6;
        a.sin6_addr.s6_addr[15] = data[0];
    } else {
        auto &a = reinterpret_cast<sockaddr_in &>(source);
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(0xC6336400u | data[0]);
    }
    const uint8_t *datagram = data + 1;
    const size_t length = size - 1;
    kMtrProbe *probe = kIcmpReply::parseDatagram((data[0] & 1) ? 6 : 0, source, datagram, length, 1000000000LL);
    FUZZ_CHECK(probe == nullptr);
    delete probe;
    return 0;
}
