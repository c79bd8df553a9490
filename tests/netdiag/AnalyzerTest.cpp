// Statistics of MTR, traceroute and ping runs, and the result records the engine makes of them.

#include <gtest/gtest.h>

#include "KaloPacketSnifferImp.h"
#include "NetLab.h"
#include "PacketSniffResultText.h"
#include "kMtrAnalyzer.h"

using namespace std::chrono_literals;
using kNetDiag::kMtrHopInfo;

namespace {

// Keeps the hop records in the order the analyzer reports them; the other notifications are
// accepted and dropped, so a test sees hop results alone.
struct Consumer : kNetDiag::kMtrDelegate {
    std::vector<kMtrHopInfo> hops;
    void OnStop(const std::string &, int) override {}
    void OnStatus(const std::string &, unsigned, const std::string &) override {}
    void OnHopResult(const std::string &, const kMtrHopInfo &h) override { hops.push_back(h); }
    void OnAddressInfo(const std::string &, const kHostInfo &, const kHostInfo &) override {}
    void OnNaturalExit(const std::string &) override {}
};

// Wires an analyzer to its options and a recording consumer. The analyzer is handed pointers to
// both, so they are declared before it and are destroyed after it. The tests use mode 1 for MTR, 2
// for traceroute and 3 for ping.
struct Fixture {
    NetDiagOptions options;
    Consumer consumer;
    kMtrAnalyzer analyzer;
    explicit Fixture(int mode = 1, bool quick = false) {
        options.name = "7";
        options.quickTrace = quick ? 1 : 0;
        analyzer.Reset(&options);
        analyzer.SetConsumer(&consumer);
        analyzer.SetMode(mode);
    }
    // Builds a probe that serves as a sent, answered or lost one, depending on the call it is
    // passed to. The request id 9 and the reply TTL 61 are fixed marks that the tests look for in
    // the records. For lost probes, status -2 gives a timeout and -1 an error.
    static kMtrProbe Probe(int ttl, double rtt = 0, const std::string &from = "", bool destination = false,
                           int64_t status = 0) {
        kMtrProbe p;
        p.ttl = ttl;
        p.rttMs = rtt;
        p.hop.ip = from;
        p.destination = destination;
        p.status = status;
        p.requestId = 9;
        p.replyTtl = 61;
        return p;
    }
    void Send(int ttl, int times = 1) {
        for (int i = 0; i < times; ++i)
            analyzer.AdmitProbe(Probe(ttl));
    }
};

} // namespace

// Three answers of 10, 20 and 30 ms make the figures easy to follow. The mean is 20, the squared
// deviations add up to 200, and dividing by 3 - 1 gives 100, whose root is the deviation of 10.
// Dividing by 3 would give about 8.16 and fail. Neighbouring answers differ by 10 each time, hence
// the jitter.
TEST(NetDiagAnalyzer, MtrHopFiguresFromItsAnswers) {
    Fixture f;
    f.Send(1, 3);
    for (double rtt : {10.0, 20.0, 30.0})
        f.analyzer.OnReply(Fixture::Probe(1, rtt, "192.0.2.2"));
    ASSERT_EQ(f.consumer.hops.size(), 3u);
    const kMtrHopInfo &last = f.consumer.hops.back();
    EXPECT_EQ(last.kind, 1);
    // Hops are counted from zero in MTR mode, so TTL 1 is hop 0, here and in the GetAvgRtt call
    // below.
    EXPECT_EQ(last.index, 0);
    EXPECT_EQ(last.bestRtt, 10);
    EXPECT_EQ(last.worstRtt, 30);
    EXPECT_EQ(last.rtt, 30); // the answer's own time in the report
    EXPECT_EQ(f.analyzer.GetAvgRtt(0), 20);
    EXPECT_DOUBLE_EQ(last.stdDev, 10);
    EXPECT_EQ(last.jitter, 10);
    EXPECT_EQ(last.worstJitter, 10);
    // Three answers from the same router leave its address in the list once.
    EXPECT_EQ(last.addresses, std::vector<std::string>{"192.0.2.2"});
    EXPECT_EQ(last.loss, 0);
    EXPECT_EQ(last.requestId, 9);
    // A single answer has no spread.
    EXPECT_EQ(f.consumer.hops.front().stdDev, 0);
    EXPECT_EQ(f.consumer.hops.front().jitter, 0);
}

// Loss is the percentage of lost probes among those lost or answered; a probe still under way
// counts as neither. In the first case 4 are sent, 1 is lost and 2 are answered, so the loss is 1
// of 3, about 33.3, and not 1 of 4. With nothing settled yet the loss is 0 instead of a division
// by zero.
TEST(NetDiagAnalyzer, MtrLossCountsOnlySettledProbes) {
    const struct {
        int sent, lost, answered;
        double loss;
    } cases[] = {{4, 1, 2, 100.0 / 3}, {2, 0, 0, 0}, {3, 3, 0, 100}, {2, 0, 2, 0}};
    for (const auto &c : cases) {
        Fixture f;
        f.Send(2, c.sent);
        for (int i = 0; i < c.answered; ++i)
            f.analyzer.OnReply(Fixture::Probe(2, 1.0, "198.51.100.2"));
        for (int i = 0; i < c.lost; ++i)
            f.analyzer.OnLost(Fixture::Probe(2, 0, "", false, -2));
        EXPECT_NEAR(f.analyzer.GetLoss(1), c.loss, 1e-9) << c.sent << "/" << c.lost << "/" << c.answered;
        EXPECT_EQ(f.analyzer.GetSent(1), c.sent);
    }
    // A fresh analyzer answers -1 for a hop it does not know, which callers can tell from a real
    // loss of 0.
    Fixture f;
    EXPECT_EQ(f.analyzer.GetLoss(0), -1.0); // no hop yet
    EXPECT_EQ(f.analyzer.GetSent(0), -1);
}

// Valid TTLs run from 1 to 30. The values just outside, 0 and 31, and a negative one must be
// refused on admission and ignored as answer or loss, since each would index outside the hops.
TEST(NetDiagAnalyzer, TtlsOutsideTheThirtyHopsChangeNothing) {
    for (int ttl : {0, 31, -1}) {
        Fixture f;
        EXPECT_FALSE(f.analyzer.AdmitProbe(Fixture::Probe(ttl)));
        f.analyzer.OnReply(Fixture::Probe(ttl, 5, "192.0.2.2"));
        f.analyzer.OnLost(Fixture::Probe(ttl, 0, "", false, -2));
        EXPECT_EQ(f.analyzer.GetHopCount(), 0) << ttl;
        EXPECT_TRUE(f.consumer.hops.empty()) << ttl;
    }
}

// A quick trace stops probing a hop once it has answered or has used up its six tries. TTL 1 shows
// the first case and TTL 2 the second, which together with an answer from the target at TTL 3
// completes the run.
TEST(NetDiagAnalyzer, QuickTraceAdmitsUntilAnsweredOrSixTriesAndThenIsComplete) {
    Fixture f(1, true);
    f.Send(1);
    f.analyzer.OnReply(Fixture::Probe(1, 1, "192.0.2.2"));
    EXPECT_FALSE(f.analyzer.AdmitProbe(Fixture::Probe(1)));
    // AdmitProbe returns a bool, so the sum counts the admitted probes: 6 of the 10 attempts at a
    // silent hop.
    int admitted = 0;
    for (int i = 0; i < 10; ++i)
        admitted += f.analyzer.AdmitProbe(Fixture::Probe(2));
    EXPECT_EQ(admitted, 6);
    EXPECT_FALSE(f.analyzer.IsComplete(3));
    f.Send(3);
    f.analyzer.OnReply(Fixture::Probe(3, 1, "203.0.113.2", true));
    EXPECT_TRUE(f.analyzer.IsComplete(3));
    Fixture plain;
    EXPECT_FALSE(plain.analyzer.IsComplete(0)); // without quick trace a run never completes
}

TEST(NetDiagAnalyzer, AnswerOfTheTargetShortensThePath) {
    // The target itself, or a router that says it cannot reach it, ends the path.
    for (bool target : {true, false}) {
        SCOPED_TRACE(target ? "target" : "unreachable");
        Fixture f;
        // Twelve hops are known before the answer arrives, so the count of 8 below proves that the
        // path was cut back.
        for (int ttl = 1; ttl <= 12; ++ttl)
            f.Send(ttl);
        kMtrProbe end = Fixture::Probe(8, 3, "203.0.113.2", target);
        if (!target) end.endOfPath = "host unreachable";
        f.analyzer.OnReply(end);
        EXPECT_EQ(f.analyzer.GetHopCount(), 8);
        ASSERT_EQ(f.consumer.hops.size(), 1u);
        EXPECT_EQ(f.consumer.hops[0].text, target ? "" : "host unreachable");
        EXPECT_EQ(f.consumer.hops[0].isDestination, target);
        // The records are cleared so that a late answer from TTL 11, beyond the new end, would
        // show up as a new one. It must neither be reported nor lengthen the path again.
        f.consumer.hops.clear();
        f.analyzer.OnReply(Fixture::Probe(11, 3, "203.0.113.9"));
        EXPECT_TRUE(f.consumer.hops.empty());
        EXPECT_EQ(f.analyzer.GetHopCount(), 8);
    }
}

// Traceroute and ping report a record for each lost probe as well as for each answer. The probes
// here are never admitted first, so these modes must not depend on a preceding AdmitProbe.
TEST(NetDiagAnalyzer, TracerouteAndPingRecords) {
    Fixture tr(2);
    tr.analyzer.OnReply(Fixture::Probe(4, 2.5, "198.51.100.2"));
    tr.analyzer.OnLost(Fixture::Probe(5, 0, "", false, -2));
    tr.analyzer.OnLost(Fixture::Probe(6, 0, "", false, -1));
    ASSERT_EQ(tr.consumer.hops.size(), 3u);
    // Traceroute reports the TTL itself, where MTR would give the zero-based hop 3.
    EXPECT_EQ(tr.consumer.hops[0].index, 4);
    EXPECT_EQ(tr.consumer.hops[0].addresses, std::vector<std::string>{"198.51.100.2"});
    EXPECT_EQ(tr.consumer.hops[0].kind, 2);
    EXPECT_EQ(tr.consumer.hops[1].text, "traceroute timeout");
    EXPECT_EQ(tr.consumer.hops[1].rtt, -1.0);
    EXPECT_EQ(tr.consumer.hops[2].text, "traceroute error");

    Fixture ping(3);
    ping.analyzer.OnLost(Fixture::Probe(64, 0, "", false, -2));
    ping.analyzer.OnReply(Fixture::Probe(64, 5.0000001, "127.0.0.1"));
    ping.analyzer.OnReply(Fixture::Probe(64, 5.0000002, "127.0.0.1"));
    ASSERT_EQ(ping.consumer.hops.size(), 3u);
    const kMtrHopInfo &lost = ping.consumer.hops[0];
    EXPECT_EQ(lost.text, "ping timeout");
    // Before the first answer the minimum still holds a huge start value and the maximum a tiny
    // positive one, which real times then replace.
    EXPECT_EQ(lost.minRtt, 1.7976931348623157e308);
    EXPECT_EQ(lost.maxRtt, 2.2250738585072014e-308);
    EXPECT_EQ(lost.avgRtt, 0);
    const kMtrHopInfo &last = ping.consumer.hops[2];
    // The second answer is longer by 0.0000001 ms, yet the maximum stays at the first. Differences
    // that small count as equal, and an exact comparison in the analyzer would fail here.
    EXPECT_EQ(last.maxRtt, 5.0000001);
    EXPECT_EQ(last.minRtt, 5.0000001);
    EXPECT_EQ(last.sentCount, 3u);
    EXPECT_EQ(last.receivedCount, 2u);
    // Ping gives the loss as a fraction of the sent probes, 1 of 3, and not as a percentage like
    // the MTR loss.
    EXPECT_NEAR(last.lossRatio, 1.0 / 3, 1e-12);
    EXPECT_EQ(last.index, 61); // the answer's TTL
    EXPECT_TRUE(last.isDestination);
}

// ---- Records the engine delivers ----

TEST(NetDiagEngineResults, StatusReportsAndTheirFollowUp) {
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_MTR);
    kNetDiag::kMtr_Impl *e = static_cast<kNetDiag::KaloPacketSnifferImp *>(s)->engine();
    // Types 3, 4, 7 and 8 replace the text by the DNS failure and bring a second record of kind 5.
    // Types 5 and 6 replace the text without a second record, while 1 and -1 pass their text
    // through.
    const struct {
        int type;
        const char *text;
        const char *delivered;
        bool followUp;
    } cases[] = {{3, "dns failed", "kMtr_dns_fail", true},
                 {4, "cares fail", "kMtr_dns_fail", true},
                 {7, "x", "kMtr_dns_fail", true},
                 {8, "x", "kMtr_dns_fail", true},
                 {5, "x", "kMtr_ping_fail", false},
                 {6, "x", "kMtr_timeout", false},
                 {1, "local address get failed", "local address get failed", false},
                 {-1, "socket text", "socket text", false}};
    for (const auto &k : cases) {
        c.Clear();
        e->OnStatus("1", static_cast<unsigned>(k.type), k.text);
        ASSERT_TRUE(c.WaitFor([&](const auto &rs) { return rs.size() >= (k.followUp ? 2u : 1u); }, 2s)) << k.type;
        c.Flush(); // the status's records were posted inside OnStatus: all of them have arrived now
        const auto rs = c.Records();
        // The wait above is content with enough records; this exact count also catches a surplus
        // one.
        ASSERT_EQ(rs.size(), k.followUp ? 2u : 1u) << k.type;
        EXPECT_EQ(rs[0].kind, 3u);
        EXPECT_EQ(rs[0].errorType, static_cast<uint32_t>(k.type));
        EXPECT_EQ(rs[0].text, k.delivered);
        if (k.followUp) {
            EXPECT_EQ(rs[1].kind, 5u);
            EXPECT_EQ(rs[1].errorType, static_cast<uint32_t>(k.type));
        }
    }
    s->Release();
}

// With a ping count of 4, the fourth result is the one delivered: 3 received of 4 sent, a loss of
// 0.25. Results 1 to 3 and the fifth must stay silent, so the summary and the end record of kind 6
// make two in all.
TEST(NetDiagEngineResults, PingModeDeliversOnlyTheSummaryOfTheCount) {
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_PING);
    kNetDiag::kMtr_Impl *e = static_cast<kNetDiag::KaloPacketSnifferImp *>(s)->engine();
    s->SetPingCount(4);
    kMtrHopInfo hop;
    hop.kind = 3;
    hop.addresses = {"127.0.0.1"};
    for (uint64_t sent = 1; sent <= 5; ++sent) {
        hop.sentCount = sent;
        hop.receivedCount = sent - 1;
        hop.lossRatio = 1.0 / static_cast<double>(sent);
        e->OnHopResult("1", hop);
    }
    e->OnNaturalExit("1");
    ASSERT_TRUE(c.WaitFor([](const auto &rs) { return !rs.empty() && rs.back().kind == 6; }, 2s));
    auto rs = c.Records();
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].sentPackets, 4u);
    EXPECT_EQ(rs[0].receivedPackets, 3u);
    EXPECT_EQ(rs[0].packetLoss, 0.25);
    EXPECT_EQ(rs[0].ip, "127.0.0.1");

    // Count 0: every ping result; one lost of three is 0.33.
    c.Clear();
    s->SetPingCount(0);
    hop.sentCount = 3;
    hop.receivedCount = 2;
    hop.lossRatio = 1.0 / 3;
    e->OnHopResult("1", hop);
    e->OnHopResult("1", hop);
    ASSERT_TRUE(c.WaitFor([](const auto &rs) { return rs.size() == 2; }, 2s));
    // The delivered loss is rounded to two decimals, so 1/3 compares equal to 0.33 exactly.
    EXPECT_EQ(c.Records()[1].packetLoss, 0.33);
    s->Release();
}

TEST(NetDiagEngineResults, TextForms) {
    PacketSniffResult end;
    end.kind = 6;
    EXPECT_EQ(
        PacketSniffResultText(end),
        "is destination: 0, round trip time(average round trip time for MTR): 0, status: 0, index(rtt for ping): 0");
    // Optional parts are printed when their flag is set. The text follows the round trip time
    // without a separator, hence "1.5x", and 33.3333333 is cut to six significant digits.
    PacketSniffResult hop;
    hop.isDestination = true;
    hop.rtt = 1.5;
    hop.hasText = true;
    hop.text = "x";
    hop.index = 2;
    hop.hasBestRtt = true;
    hop.bestRtt = 1.25;
    hop.hasIpList = true;
    hop.ipList = {"192.0.2.2", "192.0.2.3"};
    hop.hasSentPackets = true;
    hop.sentPackets = 3;
    hop.hasPacketLoss = true;
    hop.packetLoss = 33.3333333;
    EXPECT_EQ(PacketSniffResultText(hop),
              "is destination: 1, round trip time(average round trip time for MTR): 1.5x, status: 0, index(rtt for "
              "ping): 2, best round trip time: 1.25, IP address lists: [192.0.2.2 192.0.2.3 ], total sent packets: 3, "
              "packet loss: 33.3333");
    PacketSniffResult addr;
    addr.kind = 1;
    // In each address the flag before a name decides whether it is printed: the local side shows
    // its device name, the remote side its domain.
    addr.localInfo = {"192.0.2.1", 4, true, "vm", false, ""};
    addr.remoteInfo = {"203.0.113.2", 4, false, "", true, "t.example"};
    EXPECT_EQ(PacketSniffResultText(addr),
              " local address information:  ip: 192.0.2.1, ip type: 4 , device name: vm, remote address information: "
              " ip: 203.0.113.2, ip type: 4 , domain: t.example, is destination: 0, round trip time(average round "
              "trip time for MTR): 0, status: 0, index(rtt for ping): 0");
}
