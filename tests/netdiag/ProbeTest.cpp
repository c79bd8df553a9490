// Ping, traceroute and MTR runs end to end: on the loopback and across a routed lab of three
// namespaces.

#include <map>

#include <gtest/gtest.h>

#include "NetLab.h"

using namespace std::chrono_literals;
using netlab::Has;
using netlab::OfKind;
using netlab::Records;
using netlab::SnifferRun;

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

TEST(NetDiagLoopbackRuns, TimeLimitIsReportedOnceAndPingingGoesOn) {
    NETLAB_REQUIRE();
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget("127.0.0.1");
    run.sniffer->SetTimeLimit(2);
    ASSERT_TRUE(run.sniffer->Start());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms);
    // Two more answers after the natural end.
    const size_t before = OfKind(run.collector.Records(), 2).size();
    ASSERT_TRUE(run.Wait([&](const Records &rs) { return OfKind(rs, 2).size() >= before + 2; }, 5s));
    run.sniffer->Stop();
    EXPECT_EQ(run.collector.Count(6), 1u);
}

TEST(NetDiagLoopbackRuns, StartWhileRunningStartsNoSecondLoop) {
    NETLAB_REQUIRE();
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget("127.0.0.1");
    run.sniffer->SetPingCount(2);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.sniffer->Start());
    // The natural end comes after two pings; a second loop, had one started, would have reported its
    // address long before.
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    // The records are delivered on the collector's runner: wait for the last one, however loaded
    // the machine is.
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 4); }));
    EXPECT_EQ(run.collector.Count(1), 1u);
    EXPECT_EQ(run.collector.Count(6), 1u);
    EXPECT_EQ(run.collector.Count(4), 1u);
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

// ---- Across the routed lab: this namespace -> r1 -> r2 -> dst ----

class NetDiagRouted : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        NETLAB_REQUIRE();
        ASSERT_TRUE(netlab::BuildRoutedLab());
    }
    bool v6() const { return GetParam() == 6; }
    std::string dst() const { return v6() ? "2001:db8:c::2" : "203.0.113.2"; }
    std::string unreachable() const { return v6() ? "2001:db8:c::66" : "203.0.113.66"; }
    std::string silent() const { return v6() ? "2001:db8:c::77" : "203.0.113.77"; }
    std::vector<std::string> hops() const {
        if (v6()) return {"2001:db8:a::2", "2001:db8:b::2", "2001:db8:c::2"};
        return {"192.0.2.2", "198.51.100.2", "203.0.113.2"};
    }
};

TEST_P(NetDiagRouted, TracerouteListsEveryHopAndEndsAtTheTarget) {
    SnifferRun run(NETDIAG_MODE_TRACEROUTE);
    run.sniffer->SetTarget(dst());
    ASSERT_TRUE(run.sniffer->Start());
    // The first answer of the target is the natural end; the run goes on until stopped.
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6) && OfKind(rs, 2).size() >= 9; }));
    run.sniffer->Stop();
    const Records rs = run.collector.Records();
    ASSERT_EQ(rs[0].kind, 1u);
    EXPECT_EQ(rs[0].localInfo.ip, v6() ? "2001:db8:a::1" : "192.0.2.1");
    auto results = OfKind(rs, 2);
    ASSERT_GE(results.size(), 9u);
    // Three probes per TTL, one at a time.
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].index, i / 3 + 1);
        EXPECT_EQ(results[i].ip, hops()[i / 3]);
        EXPECT_EQ(results[i].isDestination, i >= 6);
        EXPECT_EQ(results[i].status, 0);
        EXPECT_GT(results[i].rtt, 0.0);
    }
}

TEST_P(NetDiagRouted, MtrQuickTraceEndsByItselfWithEveryHop) {
    SnifferRun run(NETDIAG_MODE_MTR);
    run.sniffer->SetTarget(dst());
    run.sniffer->SetQuickTrace(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }, 30s));
    run.collector.Flush();
    const Records rs = run.collector.Records();
    ASSERT_GE(rs.size(), 2u);
    EXPECT_EQ(rs[rs.size() - 2].kind, 0u); // ended by itself, then the natural end
    EXPECT_EQ(rs.back().kind, 6u);
    std::map<uint32_t, PacketSniffResult> lastOfHop;
    for (const auto &r : OfKind(rs, 2))
        lastOfHop[r.index] = r;
    ASSERT_EQ(lastOfHop.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PacketSniffResult &h = lastOfHop[i];
        ASSERT_TRUE(h.hasIpList);
        EXPECT_EQ(h.ipList, std::vector<std::string>{hops()[i]});
        EXPECT_EQ(h.isDestination, i == 2);
        EXPECT_EQ(h.sentPackets, 1u);
        EXPECT_EQ(h.packetLoss, 0.0);
        EXPECT_GT(h.bestRtt, 0.0);
        EXPECT_LE(h.bestRtt, h.worstRtt);
    }
    run.sniffer->Stop();
}

TEST_P(NetDiagRouted, MtrKeepsStatisticsPerHopUntilStopped) {
    SnifferRun run(NETDIAG_MODE_MTR);
    run.sniffer->SetTarget(dst());
    ASSERT_TRUE(run.sniffer->Start());
    // Two rounds over the three hops.
    ASSERT_TRUE(run.Wait([](const Records &rs) {
        for (const auto &r : rs)
            if (r.kind == 2 && r.index == 2 && r.sentPackets >= 2) return true;
        return false;
    }));
    run.sniffer->Stop();
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 4); }, 5s));
    const Records rs = run.collector.Records();
    EXPECT_FALSE(Has(rs, 6));
    for (const auto &r : OfKind(rs, 2)) {
        ASSERT_LT(r.index, 3u);
        EXPECT_EQ(r.ipList, std::vector<std::string>{hops()[r.index]});
        EXPECT_EQ(r.packetLoss, 0.0);
        EXPECT_EQ(r.status, 0);
    }
}

TEST_P(NetDiagRouted, PingOfAnUnreachableHostCountsEveryPingLost) {
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget(unreachable());
    run.sniffer->SetPingCount(2);
    run.sniffer->SetProbeTimeout(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    const auto pings = OfKind(run.collector.Records(), 2);
    ASSERT_EQ(pings.size(), 1u);
    // The router's "unreachable" (ICMPv6: "no route") ends each ping at once, before its time-out.
    EXPECT_EQ(pings[0].text, "ping error");
    EXPECT_EQ(pings[0].status, -1);
    EXPECT_FALSE(pings[0].isDestination);
    EXPECT_EQ(pings[0].rtt, -1.0);
    EXPECT_EQ(pings[0].sentPackets, 2u);
    EXPECT_EQ(pings[0].receivedPackets, 0u);
    EXPECT_EQ(pings[0].packetLoss, 1.0);
}

TEST_P(NetDiagRouted, PingOfASilentHostTimesOut) {
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget(silent());
    run.sniffer->SetProbeTimeout(1);
    run.sniffer->SetPingCount(0);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return OfKind(rs, 2).size() >= 2; }));
    run.sniffer->Stop();
    const auto pings = OfKind(run.collector.Records(), 2);
    EXPECT_EQ(pings[0].text, "ping timeout");
    EXPECT_EQ(pings[0].status, -2);
    EXPECT_EQ(pings[1].sentPackets, 2u);
    EXPECT_EQ(pings[1].packetLoss, 1.0);
    // Nothing answered: the series keeps its starting extremes, which the public header names.
    EXPECT_EQ(pings[1].receivedPackets, 0u);
    EXPECT_EQ(pings[1].minRtt, kNetDiagNoAnswerMinRtt);
    EXPECT_EQ(pings[1].maxRtt, kNetDiagNoAnswerMaxRtt);
    EXPECT_EQ(pings[1].minRtt, 1.7976931348623157e308);
    EXPECT_EQ(pings[1].maxRtt, 2.2250738585072014e-308);
    EXPECT_EQ(pings[1].avgRtt, 0.0);
}

TEST_P(NetDiagRouted, TracerouteToASilentHostReportsTheHopsThenTimeouts) {
    SnifferRun run(NETDIAG_MODE_TRACEROUTE);
    run.sniffer->SetTarget(silent());
    run.sniffer->SetProbeTimeout(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return OfKind(rs, 2).size() >= 7; }, 20s));
    run.sniffer->Stop();
    const auto results = OfKind(run.collector.Records(), 2);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(results[i].ip, hops()[i / 3]) << i;
    EXPECT_EQ(results[6].index, 3u);
    EXPECT_EQ(results[6].text, "traceroute timeout");
    EXPECT_EQ(results[6].status, -2);
    EXPECT_EQ(results[6].rtt, -1.0);
}

TEST_P(NetDiagRouted, TwoTraceroutesAtOnceEachGetTheirOwnAnswers) {
    SnifferRun a(NETDIAG_MODE_TRACEROUTE), b(NETDIAG_MODE_TRACEROUTE);
    a.sniffer->SetTarget(dst());
    b.sniffer->SetTarget(dst());
    ASSERT_TRUE(a.sniffer->Start());
    ASSERT_TRUE(b.sniffer->Start());
    ASSERT_TRUE(a.Wait([](const Records &rs) { return OfKind(rs, 2).size() >= 9; }));
    ASSERT_TRUE(b.Wait([](const Records &rs) { return OfKind(rs, 2).size() >= 9; }));
    a.sniffer->Stop();
    b.sniffer->Stop();
    for (auto *run : {&a, &b}) {
        const auto results = OfKind(run->collector.Records(), 2);
        ASSERT_GE(results.size(), 9u);
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(results[i].ip, hops()[i / 3]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, NetDiagRouted, ::testing::Values(4, 6),
                         [](const ::testing::TestParamInfo<int> &i) { return "IPv" + std::to_string(i.param); });

// ---- Name resolution through a DNS responder inside the namespace ----

class NetDiagNames : public ::testing::TestWithParam<bool> {}; // c-ares or the system resolver

TEST_P(NetDiagNames, ANameOfTheResponderIsPinged) {
    NETLAB_REQUIRE();
    netlab::DnsResponder dns({std::make_pair(std::string("diag-target.example"), std::string("127.0.0.1"))});
    ASSERT_TRUE(dns.ok());
    SnifferRun run(NETDIAG_MODE_PING);
    run.sniffer->SetTarget("diag-target.example");
    run.sniffer->SetUseCares(GetParam() ? 1 : 0);
    run.sniffer->SetPingCount(1);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 6); }));
    run.sniffer->Stop();
    const Records rs = run.collector.Records();
    ASSERT_EQ(rs[0].kind, 1u);
    EXPECT_EQ(rs[0].remoteInfo.ip, GetParam() ? "127.0.0.1(cares)" : "127.0.0.1");
    EXPECT_EQ(rs[0].remoteInfo.domain, "diag-target.example");
    const auto pings = OfKind(rs, 2);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].receivedPackets, 1u);
    EXPECT_GE(dns.queries(), 1);
}

TEST_P(NetDiagNames, ANameThatDoesNotResolveEndsWithTheDnsError) {
    NETLAB_REQUIRE();
    netlab::DnsResponder dns({std::make_pair(std::string("diag-target.example"), std::string("127.0.0.1"))});
    ASSERT_TRUE(dns.ok());
    SnifferRun run(NETDIAG_MODE_MTR);
    run.sniffer->SetTarget("nowhere.example");
    run.sniffer->SetUseCares(GetParam() ? 1 : 0);
    ASSERT_TRUE(run.sniffer->Start());
    ASSERT_TRUE(run.Wait([](const Records &rs) { return Has(rs, 5); }, 40s));
    run.collector.Flush();
    const Records rs = run.collector.Records();
    ASSERT_EQ(rs.size(), 2u); // no addresses, no probes, no stop report
    EXPECT_EQ(rs[0].kind, 3u);
    EXPECT_EQ(rs[0].text, "kMtr_dns_fail");
    EXPECT_EQ(rs[0].errorType, 4u); // c-ares failed, alone or as the fallback
    EXPECT_EQ(rs[1].kind, 5u);
    EXPECT_EQ(rs[1].errorType, 4u);
    EXPECT_GE(dns.queries(), 1);
}

INSTANTIATE_TEST_SUITE_P(Resolvers, NetDiagNames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Cares" : "System"; });
