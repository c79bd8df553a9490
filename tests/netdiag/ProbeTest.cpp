// Ping, traceroute and MTR runs end to end: on the loopback and across a routed lab of three
// namespaces.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "NetLab.h"

using namespace std::chrono_literals;
using Records = std::vector<PacketSniffResult>;

namespace {

bool Has(const Records &rs, uint32_t kind) {
    for (const auto &r : rs)
        if (r.kind == kind) return true;
    return false;
}

std::vector<PacketSniffResult> OfKind(const Records &rs, uint32_t kind) {
    std::vector<PacketSniffResult> out;
    for (const auto &r : rs)
        if (r.kind == kind) out.push_back(r);
    return out;
}

struct SnifferRun {
    netlab::Collector collector;
    KaloNetDiagPacketSniffer *sniffer = nullptr;
    explicit SnifferRun(int mode) { sniffer = collector.NewSniffer(mode); }
    ~SnifferRun() {
        if (sniffer) sniffer->Release();
    }
    bool Wait(const std::function<bool(const Records &)> &pred, std::chrono::milliseconds t = 15s) {
        return collector.WaitFor(pred, t);
    }
};

} // namespace

class NetDiagLoopback : public ::testing::TestWithParam<const char *> {};

TEST_P(NetDiagLoopback, PingCountGivesAddressesThenTheSummaryThenNaturalEnd) {
    NETLAB_REQUIRE();
    const std::string target = GetParam();
    const bool v6 = target == "::1";
    SnifferRun run(NETDIAG_MODE_PING);
    ASSERT_NE(run.sniffer, nullptr);
    run.sniffer->SetTarget(target);
    run.sniffer->SetPingCount(3);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); })) << "no natural end";
    run.sniffer->Stop();
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 4); }, 5s));

    const Records rs = run.collector.Records();
    ASSERT_GE(rs.size(), 4u);
    EXPECT_EQ(rs[0].kind, 1u);
    EXPECT_EQ(rs[0].localInfo.ip, target);
    EXPECT_EQ(rs[0].localInfo.ipType, v6 ? 6 : 4);
    EXPECT_EQ(rs[0].remoteInfo.ip, target);
    EXPECT_EQ(rs[0].remoteInfo.domain, target);
    // Only the summary after the third ping reaches the host.
    const auto pings = OfKind(rs, 2);
    ASSERT_EQ(pings.size(), 1u);
    const PacketSniffResult &p = pings[0];
    EXPECT_TRUE(p.isDestination);
    EXPECT_EQ(p.ip, target);
    EXPECT_EQ(p.sentPackets, 3u);
    EXPECT_EQ(p.receivedPackets, 3u);
    EXPECT_EQ(p.packetLoss, 0.0);
    EXPECT_EQ(p.status, 0);
    EXPECT_GT(p.rtt, 0.0);
    EXPECT_LT(p.maxRtt, 100.0);
    EXPECT_LE(p.minRtt, p.avgRtt);
    EXPECT_LE(p.avgRtt, p.maxRtt);
    EXPECT_EQ(p.index, v6 ? 0u : 64u); // the TTL of the answer (IPv4 only)
    EXPECT_EQ(OfKind(rs, 6).size(), 1u);
    EXPECT_EQ(rs.back().kind, 4u);
}

INSTANTIATE_TEST_SUITE_P(Families, NetDiagLoopback, ::testing::Values("127.0.0.1", "::1"));

TEST(NetDiagLoopbackRuns, RestartedPingSnifferPingsAgainWithFreshOptions) {
    NETLAB_REQUIRE();
    SnifferRun run(NETDIAG_MODE_PING);
    ASSERT_NE(run.sniffer, nullptr);
    run.sniffer->SetTarget("127.0.0.1");
    run.sniffer->SetPingCount(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    run.collector.Clear();

    run.sniffer->SetTarget("::1");
    run.sniffer->SetPingCount(2);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    const Records rs = run.collector.Records();
    const auto pings = OfKind(rs, 2);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_TRUE(pings[0].hasMinRtt); // a ping record, not an MTR hop
    EXPECT_EQ(pings[0].ip, "::1");
    EXPECT_EQ(pings[0].sentPackets, 2u);
}

TEST(NetDiagLoopbackRuns, CaresResolvesTheTargetFromTheHostsFile) {
    NETLAB_REQUIRE();
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget("localhost");
    run.sniffer->SetIpVersion(4);
    run.sniffer->SetUseCares(1);
    run.sniffer->SetPingCount(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    const Records rs = run.collector.Records();
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs[0].kind, 1u);
    EXPECT_EQ(rs[0].remoteInfo.ip, "127.0.0.1(cares)");
    EXPECT_EQ(rs[0].remoteInfo.domain, "localhost");
    const auto pings = OfKind(rs, 2);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].receivedPackets, 1u);
}

TEST(NetDiagLoopbackRuns, WithoutRawSocketRightsTheSocketErrorIsReported) {
    NETLAB_REQUIRE();
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget("127.0.0.1");
    bool started = false;
    // Capabilities belong to a thread and pass to the threads it makes: the run's thread starts
    // without CAP_NET_RAW.
    std::thread([&] {
        __user_cap_header_struct hdr{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        ASSERT_EQ(syscall(SYS_capget, &hdr, data), 0);
        data[0].effective &= ~(1u << CAP_NET_RAW);
        data[0].permitted &= ~(1u << CAP_NET_RAW);
        data[0].inheritable &= ~(1u << CAP_NET_RAW);
        ASSERT_EQ(syscall(SYS_capset, &hdr, data), 0);
        started = run.sniffer->Start();
    }).join();
    ASSERT_TRUE(started);
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 3); }, 10s));
    std::this_thread::sleep_for(300ms);
    const Records rs = run.collector.Records();
    ASSERT_EQ(rs.size(), 1u); // set-up ends with the report: no addresses, no probes
    EXPECT_EQ(rs[0].errorType, 0xFFFFFFFFu);
    EXPECT_EQ(rs[0].text, "kIcmpRequest_socket::open_ip4_sockets_raw, send_socket create failed, error code is -1 ");
}
