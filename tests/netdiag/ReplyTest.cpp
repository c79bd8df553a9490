// Answers on the shared receive sockets matched to pending probes, with crafted and malformed
// ICMP and ICMPv6 messages.

#include <arpa/inet.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include <gtest/gtest.h>

#include "NetLab.h"
#include "kIcmpCommon.h"
#include "kIcmpReply.h"
#include "kIcmpRequest_socket.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the value high byte first, as network headers carry it: 5121 (0x1401) becomes 14 01.
// There is no bounds check, so `at + 1` must lie inside the buffer.
void Put16(Bytes &b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// An IPv4 header from the loopback to the loopback (the pending requests' target) unless told.
Bytes Ip4Header(uint8_t protocol, uint8_t ttl = 61, int ihlWords = 5, const char *source = "127.0.0.1",
                const char *destination = "127.0.0.1") {
    // Everything not set below stays zero, including the total length, the header checksum and any
    // option bytes. Six words give a 24-byte header whose first byte is 0x46.
    Bytes h(static_cast<size_t>(ihlWords) * 4, 0);
    h[0] = static_cast<uint8_t>(0x40 | ihlWords);
    h[8] = ttl;
    h[9] = protocol;
    inet_pton(AF_INET, source, &h[12]);
    inet_pton(AF_INET, destination, &h[16]);
    return h;
}

// Serves both ICMP and ICMPv6, whose echo headers share this layout. The checksum in bytes 2 and 3
// stays zero; a message that really goes through the kernel has it filled in afterwards.
Bytes Icmp(uint8_t type, uint8_t code, uint16_t ident, uint16_t seq) {
    Bytes m(8, 0);
    m[0] = type;
    m[1] = code;
    Put16(m, 4, ident);
    Put16(m, 6, seq);
    return m;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes its own copy, so the caller's bytes are untouched. A length beyond the current size would
// pad with zeros instead of cutting.
Bytes Truncate(Bytes b, size_t length) {
    b.resize(length);
    return b;
}

Bytes Udp(uint16_t sport, uint16_t dport) {
    Bytes u(8, 0);
    Put16(u, 0, sport);
    Put16(u, 2, dport);
    return u;
}

// Sets only the version, the next-header value and the destination; the payload length stays zero
// and the source stays `::`.
Bytes Ip6Header(uint8_t next, const char *destination = "::1") {
    Bytes h(40, 0);
    h[0] = 0x60;
    h[6] = next;
    inet_pton(AF_INET6, destination, &h[24]);
    return h;
}

// A colon in the text selects IPv6, anything else is read as IPv4. The port stays zero.
sockaddr_storage From(const char *text) {
    sockaddr_storage ss{};
    if (std::strchr(text, ':')) {
        auto &a = reinterpret_cast<sockaddr_in6 &>(ss);
        a.sin6_family = AF_INET6;
        inet_pton(AF_INET6, text, &a.sin6_addr);
    } else {
        auto &a = reinterpret_cast<sockaddr_in &>(ss);
        a.sin_family = AF_INET;
        inet_pton(AF_INET, text, &a.sin_addr);
    }
    return ss;
}

// A request to the loopback whose probes stay pending: the namespace does not answer echoes.
// Mode 0: its answers are read from the shared raw socket, where any host's messages arrive.
struct PendingRequest {
    kIcmpRequest_socket request;
    int id;
    int family;
    PendingRequest(int id, int family, int mode) : id(id), family(family) {
        request.setFamily(family == 6 ? 6 : 0);
        request.setTarget(family == 6 ? "::1" : "127.0.0.1");
        // Starts non-zero, so a `resolveRemote` that never writes its result fails the check
        // below.
        int error = -1;
        request.resolveRemote(&error);
        // The checks here are EXPECT because gtest's ASSERT macros return from the function with a
        // void expression, which a constructor does not allow. A failed setup is therefore
        // reported, but the test body still runs.
        EXPECT_EQ(error, 0);
        EXPECT_EQ(request.openSockets(mode, id, family), 0);
        request.resolveLocal(&error);
        EXPECT_EQ(error, 0);
    }
    // The probe is allocated here and not freed here: the tests delete the probe that kIcmpReply
    // hands back. The 60-second timeout keeps probes pending for the whole run of a table.
    void Send(int index) {
        auto *p = new kMtrProbe;
        p->requestId = id;
        p->index = index;
        p->ttl = 64;
        p->timeoutSec = 60;
        p->target.family = family;
        p->target.ip = family == 6 ? "::1" : "127.0.0.1";
        EXPECT_EQ(request.send(p), 0);
    }
};

} // namespace

class NetDiagReplies : public ::testing::Test {
protected:
    void SetUp() override {
        NETLAB_REQUIRE();
        // If the kernel answered echoes itself, its replies would compete with the crafted ones.
        // In the `receiveReply` test, for instance, a plain 28-byte reply could complete the probe
        // before the 32-byte one with options.
        ASSERT_TRUE(netlab::Sh("sysctl -qw net.ipv4.icmp_echo_ignore_all=1 net.ipv6.icmp.echo_ignore_all=1"));
    }
};

// The rows go straight to `parseDatagram`, not through the kernel. Their order matters: "second
// answer" is refused because the first row has already completed probe 1, so it must stay after
// it.
TEST_F(NetDiagReplies, Icmp4MessagesMatchTheirProbeOrNothing) {
    PendingRequest r(5, 4, 0);
    const uint16_t me = kIcmp::processIdent();
    // The sequence number packs the request id above a 10-bit index: request 5, index 1 gives
    // 5121. The "another request" row uses 6 * 1024 + 7 = 6151, which differs from probe 7 only in
    // the request part.
    const auto seq = [](int index) { return static_cast<uint16_t>(5 * 1024 + index); };
    // The start of the probe as an error message quotes it. The quoted destination must be the
    // pending target for a match. The quoted TTL is 1 while the outer one is 61, so the `replyTtl`
    // check shows which of the two headers was read.
    const auto quotedEcho = [&](int index, const char *to = "127.0.0.1") {
        return Cat({Ip4Header(1, 1, 5, "192.0.2.1", to), Icmp(8, 0, me, seq(index))});
    };
    // The sender is deliberately not the target: an error may come from a router on the way and is
    // matched by what it quotes, while an echo reply must come from the host that was asked.
    const auto error = [&](uint8_t type, uint8_t code, int index) {
        return Cat({Ip4Header(1, 61, 5, "198.51.100.2"), Icmp(type, code, 0, 0), quotedEcho(index)});
    };
    const struct {
        const char *what;
        Bytes datagram;
        int index; // -1: matches nothing
        bool destination;
        const char *endOfPath;
    } cases[] = {
        {"echo reply", Cat({Ip4Header(1), Icmp(0, 0, me, seq(1))}), 1, true, nullptr},
        {"echo reply after IP options", Cat({Ip4Header(1, 61, 6), Icmp(0, 0, me, seq(2))}), 2, true, nullptr},
        {"time exceeded", error(11, 0, 3), 3, false, nullptr},
        {"host unreachable", error(3, 1, 4), 4, false, "host unreachable"},
        {"network unreachable", error(3, 0, 8), 8, false, "network unreachable"},
        {"administratively prohibited", error(3, 13, 9), 9, false, "administratively prohibited"},
        {"port unreachable", error(3, 3, 6), 6, true, nullptr},
        {"echo reply from a host that was not asked", Cat({Ip4Header(1, 61, 5, "192.0.2.2"), Icmp(0, 0, me, seq(7))}),
         -1, false, nullptr},
        {"error about a datagram to another host", Cat({Ip4Header(1), Icmp(11, 0, 0, 0), quotedEcho(7, "203.0.113.2")}),
         -1, false, nullptr},
        {"foreign identifier", Cat({Ip4Header(1), Icmp(0, 0, static_cast<uint16_t>(me + 1), seq(7))}), -1, false,
         nullptr},
        {"another request", Cat({Ip4Header(1), Icmp(0, 0, me, static_cast<uint16_t>(6 * 1024 + 7))}), -1, false,
         nullptr},
        {"not ICMP", Cat({Ip4Header(17), Icmp(0, 0, me, seq(7))}), -1, false, nullptr},
        {"27 bytes", Truncate(Cat({Ip4Header(1), Icmp(0, 0, me, seq(7))}), 27), -1, false, nullptr},
        {"header length longer than the datagram",
         [&] {
             // Apart from the header length this is a valid answer to pending probe 7, so only the
             // length check can refuse it.
             Bytes b = Cat({Ip4Header(1), Icmp(0, 0, me, seq(7))});
             b[0] = 0x4F; // claims 60 bytes of header in a 28-byte datagram
             return b;
         }(),
         -1, false, nullptr},
        {"header length below 20",
         [&] {
             Bytes b = Cat({Ip4Header(1), Icmp(0, 0, me, seq(7))});
             // Claims 4 words, 16 bytes, which is less than the 20-byte minimum of an IPv4 header.
             b[0] = 0x44;
             return b;
         }(),
         -1, false, nullptr},
        {"error without a quoted header", Cat({Ip4Header(1), Icmp(11, 0, 0, 0), Bytes(19, 0)}), -1, false, nullptr},
        {"quoted header longer than what is quoted",
         [&] {
             Bytes q = quotedEcho(7);
             // The quote is 28 bytes long but now claims a 60-byte header, so the echo header
             // would lie past the end of the datagram.
             q[0] = 0x4F;
             return Cat({Ip4Header(1), Icmp(11, 0, 0, 0), q});
         }(),
         -1, false, nullptr},
        {"quoted UDP (read from the probes' own socket)",
         Cat({Ip4Header(1), Icmp(3, 3, 0, 0), Ip4Header(17, 1), Udp(33435, 33435)}), -1, false, nullptr},
        {"redirect", Cat({Ip4Header(1), Icmp(5, 0, 0, 0), quotedEcho(7)}), -1, false, nullptr},
        {"second answer", Cat({Ip4Header(1), Icmp(0, 0, me, seq(1))}), -1, false, nullptr},
    };
    // Probe 7 must be pending although no row completes it: the rows refused for their address,
    // identifier or length name it, and without it they would yield null for the wrong reason. No
    // row uses index 5, so it is not sent.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9})
        r.Send(i);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The source as the socket gives it: the outer header's.
        char from[16] = {};
        // The source address sits at offset 12. The shortest row has 27 bytes, so this read stays
        // in bounds even for truncated datagrams, and 16 characters hold the longest dotted
        // address with its terminator.
        inet_ntop(AF_INET, &c.datagram[12], from, sizeof from);
        kMtrProbe *p =
            kIcmpReply::parseDatagram(0, From(from), c.datagram.data(), c.datagram.size(), kIcmp::monotonicNs());
        if (c.index < 0) {
            EXPECT_EQ(p, nullptr);
            // Does nothing on the expected null; it frees the probe if a row matched against
            // expectation.
            delete p;
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->index, c.index);
        EXPECT_EQ(p->requestId, 5);
        EXPECT_EQ(p->destination, c.destination);
        // EXPECT_STREQ takes two null pointers as equal and a null as different from any string,
        // so the nullptr rows check that no reason was set.
        EXPECT_STREQ(p->endOfPath, c.endOfPath);
        EXPECT_EQ(p->replyTtl, 61);
        EXPECT_EQ(p->hop.ip, from);
        EXPECT_EQ(p->status, 0);
        EXPECT_GE(p->rttMs, 0.0);
        delete p;
    }
    // A probe that a foreign answer named is still pending for its own.
    const Bytes own = Cat({Ip4Header(1), Icmp(0, 0, me, seq(7))});
    kMtrProbe *p = kIcmpReply::parseDatagram(0, From("127.0.0.1"), own.data(), own.size(), kIcmp::monotonicNs());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->index, 7);
    delete p;
}

// A raw ICMPv6 socket delivers the message without its IPv6 header. The rows therefore start at
// the ICMPv6 type and name their sender separately, and no hop limit can be read from the bytes.
TEST_F(NetDiagReplies, Icmp6MessagesMatchTheirProbeOrNothing) {
    PendingRequest r(9, 6, 0);
    const uint16_t me = kIcmp::processIdent();
    const auto seq = [](int index) { return static_cast<uint16_t>(9 * 1024 + index); };
    // The quote is 40 + 8 = 48 bytes, so a full error is 56 bytes. The "short error" row cuts it
    // to 55, one byte short of the whole quoted echo header.
    const auto quoted = [&](int index, const char *to = "::1") {
        return Cat({Ip6Header(58, to), Icmp(128, 0, me, seq(index))});
    };
    const struct {
        const char *what;
        Bytes datagram;
        const char *from;
        int index;
        bool destination;
        const char *endOfPath;
    } cases[] = {
        {"echo reply", Icmp(129, 0, me, seq(1)), "::1", 1, true, nullptr},
        {"time exceeded", Cat({Icmp(3, 0, 0, 0), quoted(2)}), "2001:db8:b::2", 2, false, nullptr},
        {"port unreachable", Cat({Icmp(1, 4, 0, 0), quoted(3)}), "2001:db8:b::2", 3, true, nullptr},
        {"no route", Cat({Icmp(1, 0, 0, 0), quoted(4)}), "2001:db8:b::2", 4, false, "network unreachable (no route)"},
        {"address unreachable", Cat({Icmp(1, 3, 0, 0), quoted(5)}), "2001:db8:b::2", 5, false,
         "host unreachable (address unreachable)"},
        {"administratively prohibited", Cat({Icmp(1, 1, 0, 0), quoted(6)}), "2001:db8:b::2", 6, false,
         "administratively prohibited"},
        {"echo reply from a host that was not asked", Icmp(129, 0, me, seq(7)), "2001:db8:a::2", -1, false, nullptr},
        {"error about a datagram to another host", Cat({Icmp(3, 0, 0, 0), quoted(7, "2001:db8:c::2")}), "2001:db8:b::2",
         -1, false, nullptr},
        {"short error", Truncate(Cat({Icmp(3, 0, 0, 0), quoted(7)}), 55), "2001:db8:b::2", -1, false, nullptr},
        {"quoted TCP", Cat({Icmp(3, 0, 0, 0), Ip6Header(6), Icmp(128, 0, me, seq(7))}), "2001:db8:b::2", -1, false,
         nullptr},
        {"shorter than a header", Bytes{129, 0, 0, 0, 0}, "::1", -1, false, nullptr},
        {"foreign identifier", Icmp(129, 0, static_cast<uint16_t>(me ^ 0xFFFF), seq(7)), "::1", -1, false, nullptr},
    };
    for (int i : {1, 2, 3, 4, 5, 6, 7})
        r.Send(i);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        kMtrProbe *p =
            kIcmpReply::parseIcmp6Reply(From(c.from), c.datagram.data(), c.datagram.size(), kIcmp::monotonicNs());
        if (c.index < 0) {
            EXPECT_EQ(p, nullptr);
            delete p;
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->index, c.index);
        EXPECT_EQ(p->destination, c.destination);
        EXPECT_STREQ(p->endOfPath, c.endOfPath);
        // Zero stands for an unknown TTL here, since the parser is given no IP header to take one
        // from.
        EXPECT_EQ(p->replyTtl, 0);
        EXPECT_EQ(p->hop.ip, c.from);
        delete p;
    }
}

// The probes' clock, stepped by the test (kIcmp::setMonotonicClockForTesting).
static std::atomic<int64_t> g_fakeNs{1'000'000'000};
// The fake time carries over from one test to the next and is only ever advanced, so tests must
// rely on differences and not on absolute values.
static int64_t FakeNs() { return g_fakeNs.load(); }

TEST_F(NetDiagReplies, ExpiredProbesAreCollectedWithStatusMinusTwo) {
    kIcmp::setMonotonicClockForTesting(&FakeNs);
    // Restores the real clock even when an ASSERT leaves the test early. It is declared before the
    // request and so destroyed after it, which keeps the fake clock in place while the request is
    // torn down.
    struct RealClockAgain {
        ~RealClockAgain() { kIcmp::setMonotonicClockForTesting(nullptr); }
    } realClockAgain;
    PendingRequest r(13, 4, 0);
    auto *p = new kMtrProbe;
    p->requestId = 13;
    p->index = 1;
    p->ttl = 64;
    p->timeoutSec = 1;
    p->target.family = 4;
    std::vector<kMtrProbe *> expired;
    // Sends the probe and collects expired ones in the same call; the later calls pass a null
    // probe and only collect.
    ASSERT_EQ(r.request.icmpSend2(p, &expired), 0);
    EXPECT_TRUE(expired.empty());
    g_fakeNs += 999'000'000;
    r.request.icmpSend2(nullptr, &expired);
    EXPECT_TRUE(expired.empty()); // whole seconds are not rounded down
    // 999 ms plus 1 ms makes exactly the 1-second timeout, so a probe expires on reaching its
    // limit, not only after passing it.
    g_fakeNs += 1'000'000;
    r.request.icmpSend2(nullptr, &expired);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0]->status, -2);
    // Collected probes belong to the caller, which has to delete them.
    delete expired[0];
}

// receiveReply on the shared raw socket, with the kernel delivering the answer: an echo reply
// sent to the loopback with IP options (a 24-byte header) completes its probe, and its round trip
// is taken on the probes' clock, which the test steps by 250 ms while the wall clock barely moves.
TEST_F(NetDiagReplies, ReceiveReplyTimesTheAnswerOnTheProbesClock) {
    kIcmp::setMonotonicClockForTesting(&FakeNs);
    struct RealClockAgain {
        ~RealClockAgain() { kIcmp::setMonotonicClockForTesting(nullptr); }
    } realClockAgain;
    PendingRequest r(17, 4, 0);
    r.Send(3);
    // The step must come after the send, so that the probe's start time is taken before it.
    g_fakeNs += 250'000'000;

    const int answerer = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    ASSERT_GE(answerer, 0) << std::strerror(errno);
    // Three no-operation options and an end-of-list byte fill one 32-bit word, which makes the
    // header 20 + 4 = 24 bytes.
    const uint8_t nops[4] = {1, 1, 1, 0};
    ASSERT_EQ(setsockopt(answerer, IPPROTO_IP, IP_OPTIONS, nops, sizeof nops), 0) << std::strerror(errno);
    Bytes reply = Icmp(0, 0, kIcmp::processIdent(), static_cast<uint16_t>(17 * 1024 + 3));
    // The sum is taken while the checksum field is still zero and then stored there; the kernel
    // does not fill it in for a raw IPv4 ICMP socket.
    Put16(reply, 2, kIcmp::internetChecksum(reply.data(), reply.size()));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(sendto(answerer, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to),
              static_cast<ssize_t>(reply.size()));
    close(answerer);

    // The probe's own echo request arrives on the raw socket too, and matches nothing.
    kIcmpReply::Received got;
    // Unmatched messages return no probe, so reading goes on until one matches; the bound stops a
    // stream of them from looping forever.
    for (int i = 0; i < 20 && !got.probe; ++i)
        got = kIcmpReply::receiveReply(0);
    ASSERT_NE(got.probe, nullptr);
    // The count includes the IP header with its options as well as the 8-byte ICMP message.
    EXPECT_EQ(got.bytes, 24 + 8);
    EXPECT_EQ(got.probe->requestId, 17);
    EXPECT_EQ(got.probe->index, 3);
    EXPECT_TRUE(got.probe->destination);
    EXPECT_EQ(got.probe->hop.ip, "127.0.0.1");
    EXPECT_EQ(got.probe->replyTtl, 64);
    EXPECT_GT(got.probe->rttMs, 200.0);
    // The fake clock moves no further after the 250 ms step, so the round trip cannot exceed it.
    EXPECT_LE(got.probe->rttMs, 250.0);
    delete got.probe;
}

TEST(NetDiagRequests, IdentifiersSequencesAndLastError) {
    std::vector<int> ids;
    // Ids run from 1 to 63, so 130 in a row wrap at least twice wherever the counter stood before.
    // Each id is compared with its predecessor, so the starting value does not matter.
    for (int i = 0; i < 130; ++i)
        ids.push_back(kIcmp::nextRequestId());
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_GE(ids[i], 1);
        EXPECT_LE(ids[i], 63);
        EXPECT_EQ(ids[i], ids[i - 1] == 63 ? 1 : ids[i - 1] + 1);
    }
    kIcmp::setLastError(0, nullptr);
    // A value that neither check expects, which shows that `getLastError` writes the code.
    int code = -5;
    EXPECT_EQ(kIcmp::getLastError(&code), "error code is 0 ");
    EXPECT_EQ(code, 0);
    kIcmp::setLastError(-1, "kIcmpRequest_socket::open_ip4_sockets_raw, send_socket create failed");
    EXPECT_EQ(kIcmp::getLastError(&code),
              "kIcmpRequest_socket::open_ip4_sockets_raw, send_socket create failed, error code is -1 ");
    EXPECT_EQ(code, -1);

    kIcmpRequest_socket r;
    const struct {
        int requestId, index;
        // The first row is the upper limit: 63 * 1024 + 1023 = 65535 just fits 16 bits, which is
        // why ids stop at 63. The last is 2 * 1024 + 5 = 2053.
        uint16_t seq;
    } seqs[] = {{63, 1023, 65535}, {1, 0, 1024}, {2, 5, 2053}};
    for (const auto &s : seqs) {
        kMtrProbe p;
        p.requestId = s.requestId;
        p.index = s.index;
        p.ttl = 7;
        p.target.family = 4;
        uint8_t buf[9000];
        // The result is the packet length: a 20-byte IPv4 header and 8 bytes of ICMP. The ICMP
        // type is thus at offset 20 and the sequence number at 26.
        ASSERT_EQ(r.buildPacket(p, "192.0.2.1", "203.0.113.2", 1, buf), 28);
        EXPECT_EQ(buf[0], 0x45);
        EXPECT_EQ(buf[8], 7);
        EXPECT_EQ(buf[20], 8);
        EXPECT_EQ((buf[26] << 8) | buf[27], s.seq);
        EXPECT_EQ(kIcmp::internetChecksum(buf + 20, 8), 0); // a valid checksum sums to zero
    }
    kMtrProbe bad;
    // Neither 4 nor 6, so `buildPacket` must refuse it with -1 instead of returning a length.
    bad.target.family = 5;
    uint8_t buf[9000];
    EXPECT_EQ(r.buildPacket(bad, "", "", 1, buf), -1);
}
