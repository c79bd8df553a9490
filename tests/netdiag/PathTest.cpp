// Whose answers count, where a path ends and what a run without privilege does, across the routed
// lab and beside the system's ping, traceroute and mtr on the same paths.

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NetLab.h"
#include "kIcmpCommon.h"
#include "kIcmpRequest_socket.h"

using namespace std::chrono_literals;
using netlab::Has;
using netlab::OfKind;
using netlab::Records;
using netlab::SnifferRun;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A neighbour on the path that answers, from its own address, every echo request it sees pass
// toward one target: echo replies with the right identifier and sequence that nobody asked it for.
class EchoForger {
public:
    EchoForger(const std::string &ns, const std::string &iface, const std::string &target, bool v6) : m_v6(v6) {
        inet_pton(v6 ? AF_INET6 : AF_INET, target.c_str(), m_target);
        // Sockets belong to the network namespace they were made in; a thread enters the
        // neighbour's for that.
        std::thread([&] {
            const int nsFd = open(("/run/netns/" + ns).c_str(), O_RDONLY);
            if (nsFd < 0 || setns(nsFd, CLONE_NEWNET) != 0) return;
            close(nsFd);
            const uint16_t proto = htons(v6 ? ETH_P_IPV6 : ETH_P_IP);
            m_capture = socket(AF_PACKET, SOCK_DGRAM, proto);
            sockaddr_ll at{};
            at.sll_family = AF_PACKET;
            at.sll_protocol = proto;
            at.sll_ifindex = static_cast<int>(if_nametoindex(iface.c_str()));
            if (m_capture >= 0 && bind(m_capture, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0) {
                close(m_capture);
                m_capture = -1;
            }
            m_send = v6 ? socket(AF_INET6, SOCK_RAW, IPPROTO_ICMPV6) : socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        }).join();
        if (ok()) m_thread = std::thread([this] { Loop(); });
    }
    ~EchoForger() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_capture >= 0) close(m_capture);
        if (m_send >= 0) close(m_send);
    }
    bool ok() const { return m_capture >= 0 && m_send >= 0; }
    int forged() const { return m_forged.load(); }

private:
    void Loop() {
        uint8_t buf[2048];
        while (!m_stop) {
            pollfd pfd{m_capture, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            sockaddr_ll from{};
            socklen_t len = sizeof from;
            const ssize_t n = recvfrom(m_capture, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &len);
            if (n <= 0 || from.sll_pkttype == PACKET_OUTGOING) continue;
            m_v6 ? Forge6(buf, static_cast<size_t>(n)) : Forge4(buf, static_cast<size_t>(n));
        }
    }
    void Forge4(uint8_t *ip, size_t n) {
        const size_t ihl = static_cast<size_t>(ip[0] & 0x0F) * 4;
        if (n < ihl + 8 || ip[9] != 1 || std::memcmp(ip + 16, m_target, 4) != 0 || ip[ihl] != 8) return;
        uint8_t *icmp = ip + ihl;
        const size_t icmpLen = n - ihl;
        icmp[0] = 0;
        icmp[2] = icmp[3] = 0;
        const uint16_t sum = kIcmp::internetChecksum(icmp, icmpLen);
        icmp[2] = static_cast<uint8_t>(sum >> 8);
        icmp[3] = static_cast<uint8_t>(sum);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        std::memcpy(&to.sin_addr, ip + 12, 4);
        if (sendto(m_send, icmp, icmpLen, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) > 0) ++m_forged;
    }
    void Forge6(uint8_t *ip, size_t n) {
        if (n < 48 || ip[6] != 58 || std::memcmp(ip + 24, m_target, 16) != 0 || ip[40] != 128) return;
        uint8_t *icmp = ip + 40;
        icmp[0] = 129;
        icmp[2] = icmp[3] = 0; // the kernel computes the checksum of an ICMPv6 raw socket
        sockaddr_in6 to{};
        to.sin6_family = AF_INET6;
        std::memcpy(&to.sin6_addr, ip + 8, 16);
        if (sendto(m_send, icmp, n - 40, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) > 0) ++m_forged;
    }

    bool m_v6;
    uint8_t m_target[16] = {};
    int m_capture = -1;
    int m_send = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_forged{0};
    std::thread m_thread;
};

// Starts a run without CAP_NET_RAW; false when the capability could not be dropped.
bool StartWithoutRawCapability(KaloNetDiagPacketSniffer *sniffer) {
    bool started = false;
    return netlab::WithoutRawCapability([&] { started = sniffer->Start(); }) && started;
}

// A command of the system's tools run without CAP_NET_RAW (a copy of the tool that keeps no file
// capability: with them, it could not be started at all).
std::string WithoutRawCapabilityCommand(const std::string &command) {
    return "capsh --drop=cap_net_raw -- -c '" + command + "'";
}

} // namespace

class NetDiagPaths : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        NETLAB_REQUIRE();
        ASSERT_TRUE(netlab::BuildRoutedLab());
    }
    bool v6() const { return GetParam() == 6; }
    const char *six() const { return v6() ? "-6 " : ""; }
    std::string dst() const { return v6() ? "2001:db8:c::2" : "203.0.113.2"; }
    std::string silent() const { return v6() ? "2001:db8:c::77" : "203.0.113.77"; }
    std::string r2() const { return v6() ? "2001:db8:b::2" : "198.51.100.2"; }
    std::vector<std::string> hops() const {
        if (v6()) return {"2001:db8:a::2", "2001:db8:b::2", "2001:db8:c::2"};
        return {"192.0.2.2", "198.51.100.2", "203.0.113.2"};
    }
    std::string Run(const std::string &command) {
        std::string out;
        netlab::Sh(command, &out);
        return out;
    }
};

TEST_P(NetDiagPaths, EchoRepliesForgedByANeighbourAreNotCounted) {
    EchoForger forger("r1", "r1a", silent(), v6());
    ASSERT_TRUE(forger.ok());
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget(silent());
    run.sniffer->SetPingCount(4);
    run.sniffer->SetProbeTimeout(1);
    ASSERT_TRUE(run.sniffer->Start());
    // The system's ping on the same path counts what the neighbour sends, but marks every such
    // answer as from a "DIFFERENT ADDRESS!" than the one it pinged.
    const std::string out = Run(std::string("ping -c 4 -W 1 ") + six() + silent());
    size_t marked = 0;
    for (size_t at = out.find("DIFFERENT ADDRESS!"); at != std::string::npos;
         at = out.find("DIFFERENT ADDRESS!", at + 1))
        ++marked;
    EXPECT_EQ(marked, 4u) << out;
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }, 30s));
    run.sniffer->Stop();
    const Records pings = OfKind(run.collector.Records(), 2);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_GE(forger.forged(), 4); // every ping was answered by the neighbour
    EXPECT_EQ(pings[0].sentPackets, 4u);
    EXPECT_EQ(pings[0].receivedPackets, 0u);
    EXPECT_EQ(pings[0].packetLoss, 1.0);
    EXPECT_EQ(pings[0].minRtt, kNetDiagNoAnswerMinRtt);
    EXPECT_EQ(pings[0].maxRtt, kNetDiagNoAnswerMaxRtt);
}

TEST_P(NetDiagPaths, TwoHostsWithTheSameProcessIdKeepTheirAnswersApart) {
    // Two host processes, each the first of a PID namespace of its own, on this one network: one
    // pings a target that answers, the other one that never does, at the same time; the system's
    // ping goes beside them.
    const std::string host = NETDIAG_PING_HOST;
    const std::string out =
        Run("unshare -p -f " + host + " " + dst() + " 4 > /run/netns/.answered & " + "unshare -p -f " + host + " " +
            silent() + " 4 > /run/netns/.silent & " + "ping " + six() + "-c 4 -W 1 " + silent() +
            " > /run/netns/.ping; wait; " + "cat /run/netns/.answered /run/netns/.silent /run/netns/.ping");
    EXPECT_THAT(out, HasSubstr("sent=4 received=4\nsent=4 received=0\n"));
    const netlab::PingCounts system = netlab::ParsePing(out);
    EXPECT_EQ(system.transmitted, 4) << out;
    EXPECT_EQ(system.received, 0) << out;
}

TEST_P(NetDiagPaths, TracerouteEndsAtARouterThatCannotReachTheTarget) {
    const auto &routers = netlab::UnreachableRouters();
    std::vector<std::unique_ptr<SnifferRun>> runs;
    for (const auto &router : routers) {
        runs.push_back(std::make_unique<SnifferRun>(NETDIAG_MODE_TRACEROUTE));
        runs.back()->sniffer->SetTarget(v6() ? router.v6 : router.v4);
        // The time limit's natural end comes long after the path's: a run that kept probing
        // would have sent more by then.
        runs.back()->sniffer->SetTimeLimit(2);
        ASSERT_TRUE(runs.back()->sniffer->Start());
    }
    for (size_t i = 0; i < routers.size(); ++i) {
        SCOPED_TRACE(routers[i].what);
        SnifferRun &run = *runs[i];
        ASSERT_TRUE(run.Wait([](const Records &rs) { return OfKind(rs, 6).size() >= 2; }, 20s));
        run.sniffer->Stop();
        run.collector.Flush();
        const Records results = OfKind(run.collector.Records(), 2);
        // Three answers of each of the first two hops; then r2, whose filter rejects what it would
        // forward (its TTL left), says "unreachable", once.
        ASSERT_EQ(results.size(), 7u);
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(results[k].ip, hops()[k / 3]);
            EXPECT_FALSE(results[k].hasText);
        }
        const PacketSniffResult &end = results[6];
        EXPECT_EQ(end.index, 3u);
        EXPECT_EQ(end.ip, r2());
        EXPECT_THAT(end.text, StartsWith(routers[i].what));
        EXPECT_FALSE(end.isDestination);
        EXPECT_EQ(end.status, 0);
        EXPECT_GT(end.rtt, 0.0);

        const std::string target = v6() ? routers[i].v6 : routers[i].v4;
        const std::string out = Run(std::string("traceroute -n -q 1 -w 1 ") + six() + target);
        EXPECT_EQ(netlab::ParseTraceroute(out),
                  (std::vector<std::string>{hops()[0], r2(), r2() + " " + routers[i].mark}))
            << out;
    }
}

TEST_P(NetDiagPaths, MtrProbesNoHopBeyondARouterThatCannotReachTheTarget) {
    const auto &routers = netlab::UnreachableRouters();
    std::vector<std::unique_ptr<SnifferRun>> runs;
    for (const auto &router : routers) {
        runs.push_back(std::make_unique<SnifferRun>(NETDIAG_MODE_MTR));
        runs.back()->sniffer->SetTarget(v6() ? router.v6 : router.v4);
        runs.back()->sniffer->SetTimeLimit(2);
        ASSERT_TRUE(runs.back()->sniffer->Start());
    }
    for (size_t i = 0; i < routers.size(); ++i) {
        SCOPED_TRACE(routers[i].what);
        SnifferRun &run = *runs[i];
        ASSERT_TRUE(run.Wait(
            [](const Records &rs) {
                for (const auto &r : rs)
                    if (r.kind == 2 && r.index == 2 && r.sentPackets >= 2) return Has(rs, 6);
                return false;
            },
            20s));
        run.sniffer->Stop();
        run.collector.Flush();
        // The path ends at the third hop, r2 again, which rejects what it would forward.
        for (const auto &r : OfKind(run.collector.Records(), 2)) {
            ASSERT_LE(r.index, 2u);
            EXPECT_EQ(r.ipList, std::vector<std::string>{r.index == 2 ? r2() : hops()[r.index]});
            EXPECT_FALSE(r.isDestination);
            if (r.index == 2)
                EXPECT_THAT(r.text, StartsWith(routers[i].what));
            else
                EXPECT_FALSE(r.hasText);
        }
        const std::string target = v6() ? routers[i].v6 : routers[i].v4;
        const std::string out = Run(std::string("mtr -r -n -c 2 -i 0.2 --gracetime 1 ") + six() + target);
        EXPECT_EQ(netlab::ParseMtrReport(out), (std::vector<std::string>{hops()[0], r2(), r2()})) << out;
    }
}

TEST_P(NetDiagPaths, WithPingSocketsAllowedEveryModeRunsWithoutTheRawCapability) {
    netlab::PingGroupRange allowed(true);
    ASSERT_TRUE(allowed.ok());
    const std::string ping = netlab::ToolWithoutFileCapabilities("ping");
    const std::string mtrPacket = netlab::ToolWithoutFileCapabilities("mtr-packet");
    ASSERT_FALSE(ping.empty());
    ASSERT_FALSE(mtrPacket.empty());

    SnifferRun pinging(NETDIAG_MODE_PING);
    pinging.sniffer->SetTarget(dst());
    pinging.sniffer->SetPingCount(3);
    ASSERT_TRUE(StartWithoutRawCapability(pinging.sniffer));
    SnifferRun tracing(NETDIAG_MODE_TRACEROUTE);
    tracing.sniffer->SetTarget(dst());
    ASSERT_TRUE(StartWithoutRawCapability(tracing.sniffer));
    SnifferRun mtr(NETDIAG_MODE_MTR);
    mtr.sniffer->SetTarget(dst());
    mtr.sniffer->SetQuickTrace(1);
    ASSERT_TRUE(StartWithoutRawCapability(mtr.sniffer));

    ASSERT_TRUE(pinging.Wait([](const Records &rs) { return Has(rs, 6); }));
    const Records pings = OfKind(pinging.collector.Records(), 2);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].ip, dst());
    EXPECT_EQ(pings[0].receivedPackets, 3u);
    EXPECT_EQ(pings[0].index, v6() ? 0u : 62u); // the answer's TTL: 64 less two routers
    std::string out = Run(WithoutRawCapabilityCommand(ping + " " + six() + "-c 3 -W 1 " + dst()));
    EXPECT_EQ(netlab::ParsePing(out).received, 3) << out;

    ASSERT_TRUE(tracing.Wait([](const Records &rs) { return Has(rs, 6) && OfKind(rs, 2).size() >= 9; }));
    const Records traced = OfKind(tracing.collector.Records(), 2);
    std::vector<std::string> ours;
    for (size_t i = 0; i < 9; i += 3)
        ours.push_back(traced[i].ip);
    EXPECT_EQ(ours, hops());
    EXPECT_TRUE(traced[6].isDestination);
    out = Run(WithoutRawCapabilityCommand(std::string("traceroute -n -q 1 -w 1 ") + six() + dst()));
    EXPECT_EQ(netlab::ParseTraceroute(out), hops()) << out;

    ASSERT_TRUE(mtr.Wait([](const Records &rs) { return Has(rs, 6); }, 30s));
    std::map<uint32_t, std::vector<std::string>> mtrHops;
    for (const auto &r : OfKind(mtr.collector.Records(), 2))
        mtrHops[r.index] = r.ipList;
    ASSERT_EQ(mtrHops.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(mtrHops[i], std::vector<std::string>{hops()[i]});
    out = Run(WithoutRawCapabilityCommand("MTR_PACKET=" + mtrPacket + " mtr -r -n -c 1 " + six() + dst()));
    EXPECT_EQ(netlab::ParseMtrReport(out), hops()) << out;
}

TEST_P(NetDiagPaths, WithoutAnyIcmpSocketARunEndsAtOnceAndSaysWhy) {
    netlab::PingGroupRange refused(false);
    ASSERT_TRUE(refused.ok());
    for (int mode : {NETDIAG_MODE_PING, NETDIAG_MODE_MTR}) {
        SCOPED_TRACE(mode);
        SnifferRun run(mode);
        run.sniffer->SetTarget(dst());
        ASSERT_TRUE(StartWithoutRawCapability(run.sniffer));
        ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 0); }, 10s));
        run.sniffer->Stop();
        run.collector.Flush();
        const Records rs = run.collector.Records();
        ASSERT_EQ(rs.size(), 2u); // the error, then the end of the run: no addresses, no probes
        EXPECT_EQ(rs[0].kind, 3u);
        EXPECT_EQ(rs[0].errorType, 0xFFFFFFFFu);
        for (const char *part : {"send_socket create failed", "EACCES", "net.ipv4.ping_group_range", "EPERM",
                                 "raw-socket capability (CAP_NET_RAW)"})
            EXPECT_THAT(rs[0].text, HasSubstr(part));
        EXPECT_EQ(rs[1].kind, 0u);
        EXPECT_EQ(run.sniffer->GetLastError(), 9);
        EXPECT_THAT(NetDiagGetStrErrno(9), HasSubstr("net.ipv4.ping_group_range"));
    }
    const std::string ping = netlab::ToolWithoutFileCapabilities("ping");
    ASSERT_FALSE(ping.empty());
    std::string out;
    EXPECT_FALSE(netlab::Sh(WithoutRawCapabilityCommand(ping + " " + six() + "-c 1 -W 1 " + dst()), &out));
    EXPECT_THAT(out, HasSubstr("Operation not permitted"));

    // UDP probes need no privilege at all: a traceroute still runs.
    SnifferRun tracing(NETDIAG_MODE_TRACEROUTE);
    tracing.sniffer->SetTarget(dst());
    ASSERT_TRUE(StartWithoutRawCapability(tracing.sniffer));
    ASSERT_TRUE(tracing.Wait([](const Records &rs) { return Has(rs, 6); }));
    const Records traced = OfKind(tracing.collector.Records(), 2);
    ASSERT_GE(traced.size(), 7u);
    EXPECT_EQ(traced[0].ip, hops()[0]);
    EXPECT_EQ(traced[6].ip, dst());
}

INSTANTIATE_TEST_SUITE_P(Families, NetDiagPaths, ::testing::Values(4, 6),
                         [](const ::testing::TestParamInfo<int> &i) { return "IPv" + std::to_string(i.param); });

// The sockets a request opens without the raw-socket capability, by socket mode and by what the
// ping group range allows.
TEST(NetDiagSockets, WithoutTheRawCapabilityEachModeOpensWhatTheHostAllows) {
    NETLAB_REQUIRE();
    const struct {
        int mode;
        bool pingAllowed;
        int failure; // 0: opens, reading its answers from its own socket
        std::vector<const char *> says;
    } cases[] = {
        {0, true, 8, {"EPERM", "raw-socket capability (CAP_NET_RAW)"}},
        {1, false, 9, {"EACCES", "net.ipv4.ping_group_range", "EPERM", "CAP_NET_RAW"}},
        {1, true, 0, {}},
        {2, false, 0, {}},
    };
    for (int family : {4, 6})
        for (const auto &c : cases) {
            SCOPED_TRACE("IPv" + std::to_string(family) + " mode " + std::to_string(c.mode) +
                         (c.pingAllowed ? " ping sockets allowed" : " ping sockets refused"));
            netlab::PingGroupRange range(c.pingAllowed);
            ASSERT_TRUE(range.ok());
            ASSERT_TRUE(netlab::WithoutRawCapability([&] {
                kIcmpRequest_socket r;
                r.setFamily(family == 6 ? 6 : 0);
                r.setTarget(family == 6 ? "::1" : "127.0.0.1");
                int error = -1;
                r.resolveRemote(&error);
                ASSERT_EQ(error, 0);
                const int rc = r.openSockets(c.mode, 50, family);
                EXPECT_EQ(r.openFailure(), c.failure);
                if (c.failure != 0) {
                    EXPECT_EQ(rc, -1);
                    EXPECT_EQ(r.ownReceiveSocket(), -1);
                    for (const char *part : c.says)
                        EXPECT_THAT(r.openError(), HasSubstr(part));
                    EXPECT_EQ(kIcmp::getLastError(nullptr), r.openError());
                    return;
                }
                EXPECT_EQ(rc, 0);
                EXPECT_GE(r.ownReceiveSocket(), 0);
                if (c.mode == 1) EXPECT_NE(r.kernelIdent(), 0);
                if (c.mode == 2) EXPECT_NE(r.udpSourcePort(), 0);
            }));
        }
}
