// Certificates of web endpoints that failed verification: one issue per host, the
// "UNTRUSTED_CERTIFICATE" alert to the fake web, the account's bypass list (exact host and
// fingerprint, with expiry) and the hourly probe of the failing hosts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>
#include <pmx/TestClock.h>

#include "Common/KRCCommonService.h"
#include "StoreCommonServiceSink.h"
#include "TestPki.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;
using TX_webservice::VerifyCertEvent_s;

namespace {

const std::string kFp1(64, 'a');
const std::string kFp2(64, 'b');

struct CertSink : krctest::StoreCommonServiceSink {
    int failures = 0;
    std::vector<std::pair<std::string, std::string>> probesOk;
    bool OnNotifyCertItemVerifyFailed(const VerifyCertEvent_s &) override {
        ++failures;
        return true;
    }
    void OnCertWarningTestSuccess(const Text &url, const Text &host) override {
        probesOk.emplace_back(url.str(), host.str());
    }
    Text OnGetClientGUID() override { return Text("guid-9"); }
    int GetDeviceWorkMode() override { return 1; }
};

// url: where the hourly probe goes (the heartbeat probes at once); always a loopback server.
VerifyCertEvent_s Item(const std::string &host, const std::string &fingerprint, const std::string &url) {
    VerifyCertEvent_s e;
    e.hostName() = host;
    e.fingerprint() = fingerprint;
    e.issuer() = "CN=Issuer of " + host;
    e.errorCode() = "20";
    e.url() = url;
    return e;
}

std::string Bypass(const std::string &host, const std::string &fingerprint, int64_t expires) {
    return R"({"host":")" + host + R"(","fingerprint":")" + fingerprint + R"(","expires":)" + std::to_string(expires) +
           "}";
}

int64_t Now() { return Pmx::Time::Now().ToMicrosecondsSinceEpoch() / 1000000; }

// The events of the device-status reports sent so far.
std::vector<Json::Value> ReportedEvents(WebEnv &env) {
    std::vector<Json::Value> events;
    for (const auto &r : env.web().RequestsTo(fakeweb::path::kDeviceStatus)) {
        Json::Value body;
        Json::Reader().parse(r.body, body);
        for (const Json::Value &e : body["events"])
            events.push_back(e);
    }
    return events;
}

// The hosts named by the latest "UNTRUSTED_CERTIFICATE" alert the web received; empty when it was
// cleared, "(none)" before any.
std::vector<std::string> AlertedHosts(WebEnv &env) {
    std::vector<std::string> hosts{"(none)"};
    for (const Json::Value &e : ReportedEvents(env)) {
        if (e["alert"].asInt() != 42) continue;
        hosts.clear();
        Json::Value detail;
        if (e["value1"].asInt() == 1 && Json::Reader().parse(e["detail"].asString(), detail))
            for (const Json::Value &item : detail)
                hosts.push_back(item["hostName"].asString());
    }
    return hosts;
}

} // namespace

TEST(CertificateIssuesWeb, IssuesAreKeptPerHostReportedAndClearedByTheBypassList) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    // The heartbeat probes the failing hosts: they are played by a server whose certificate the
    // module refuses, so every probe fails and the issues stay.
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
    const std::string url = untrusted.Domain() + "/";
    auto Item = [&](const std::string &host, const std::string &fp) { return ::Item(host, fp, url); };
    auto sink = std::make_shared<CertSink>();
    KRCCommonService &common = *env.common();
    common.RegisterSink(sink);

    EXPECT_TRUE(common.OnNotifyCertItemVerifyFailed(Item("one.example", kFp1)));
    EXPECT_TRUE(common.OnNotifyCertItemVerifyFailed(Item("one.example", kFp1)));
    EXPECT_TRUE(common.OnNotifyCertItemVerifyFailed(Item("two.example", kFp2)));
    EXPECT_EQ(sink->failures, 3);

    ASSERT_TRUE(krctest::RunUntil([&] { return ReportedEvents(env).size() >= 2; }));
    std::vector<Json::Value> events = ReportedEvents(env);
    EXPECT_EQ(events.size(), 2u) << "one report per new host";
    EXPECT_EQ(events[1]["alert"].asInt(), 42);
    EXPECT_EQ(events[1]["value1"].asInt(), 1);
    EXPECT_EQ(events[1]["device"].asString(), "guid-9");
    Json::Value detail;
    ASSERT_TRUE(Json::Reader().parse(events[1]["detail"].asString(), detail));
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0]["hostName"].asString(), "one.example");
    EXPECT_EQ(detail[0]["issuer"].asString(), "CN=Issuer of one.example");
    EXPECT_EQ(detail[0]["errorCode"].asString(), "20");
    EXPECT_EQ(detail[1]["hostName"].asString(), "two.example");

    // Only an unexpired item naming the host and the fingerprint covers an issue: host case and
    // ":" separators do not matter; another fingerprint, an expired item or a malformed one do
    // not cover.
    std::string fp1Colons;
    for (size_t i = 0; i < kFp1.size(); i += 2)
        fp1Colons += (i ? ":" : "") + std::string("AA");
    common.VTLS_UpdateBypassingCertItems(
        {Bypass("ONE.example", fp1Colons, Now() + 3600), Bypass("two.example", kFp1, Now() + 3600),
         Bypass("two.example", kFp2, Now() - 1), R"({"host":"two.example"})", "not json"});
    EXPECT_TRUE(krctest::RunUntil([&] { return AlertedHosts(env) == std::vector<std::string>{"two.example"}; }))
        << AlertedHosts(env).size();

    struct Case {
        const char *host;
        const std::string &fp;
        bool covered;
    };
    for (const Case &c :
         {Case{"one.example", kFp1, true}, Case{"sub.one.example", kFp1, false}, Case{"one.example.evil", kFp1, false},
          Case{"one.example", kFp2, false}, Case{"", kFp1, false}}) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(common.VTLS_VerifyBypassingCert(Item(c.host, c.fp)), c.covered);
    }

    // The user accepts the remaining certificate: covered from now on, for exactly that host.
    common.VTLS_ConfirmAcceptCertItem(Item("two.example", kFp2), 0, 1);
    EXPECT_FALSE(common.VTLS_VerifyBypassingCert(Item("two.example", kFp2)));
    common.VTLS_ConfirmAcceptCertItem(Item("two.example", kFp2), 1, 1);
    EXPECT_TRUE(common.VTLS_VerifyBypassingCert(Item("two.example", kFp2)));
    EXPECT_FALSE(common.VTLS_VerifyBypassingCert(Item("three.example", kFp2)));

    // An update that covers every issue empties the list and clears the alert (value 0, no detail).
    common.VTLS_UpdateBypassingCertItems({Bypass("two.example", kFp2, Now() + 60)});
    ASSERT_TRUE(krctest::RunUntil([&] {
        events = ReportedEvents(env);
        return !events.empty() && events.back()["value1"].asInt() == 0;
    }));
    EXPECT_EQ(events.back()["alert"].asInt(), 42);
    EXPECT_EQ(events.back()["detail"].asString(), "");
}

TEST(CertificateIssuesWeb, FailingHostsAreProbedHourlyAndDroppedWhenTheProbeSucceeds) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    // A second server whose certificate comes from a CA the module does not trust.
    kwebtest::TestPki otherPki;
    ASSERT_TRUE(otherPki.ok());
    fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
    ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
    auto sink = std::make_shared<CertSink>();
    KRCCommonService &common = *env.common();
    common.RegisterSink(sink);
    logging::ScopedLogCapture log;
    Pmx::TestClock clock;
    auto probeResults = [&] {
        size_t n = 0;
        for (const auto &line : log.Lines())
            if (line.text.find(", curlCode = ") != std::string::npos) ++n; // one line per probe result
        return n;
    };

    const std::string goodUrl = env.web().Domain() + "/";
    common.OnNotifyCertItemVerifyFailed(Item("localhost", kFp1, goodUrl));
    common.OnNotifyCertItemVerifyFailed(Item("untrusted.test", kFp2, untrusted.Domain() + "/"));

    common.CertWarningTest(); // the first probe runs at once
    ASSERT_TRUE(krctest::RunUntil([&] { return probeResults() == 2; }));
    ASSERT_EQ(sink->probesOk.size(), 1u);
    EXPECT_EQ(sink->probesOk[0], std::make_pair(goodUrl, std::string("localhost")));
    // The host that answered is dropped; the report window follows the clock.
    clock.Advance(Pmx::TimeDelta::FromSeconds(2));
    EXPECT_TRUE(krctest::RunUntil([&] { return AlertedHosts(env) == std::vector<std::string>{"untrusted.test"}; }));

    clock.Advance(Pmx::TimeDelta::FromSeconds(3597));
    common.CertWarningTest();
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(probeResults(), 2u);
    clock.Advance(Pmx::TimeDelta::FromSeconds(1));
    common.CertWarningTest();
    ASSERT_TRUE(krctest::RunUntil([&] { return probeResults() == 3; })); // the one host left
    EXPECT_EQ(sink->probesOk.size(), 1u);

    // Only a successful result for the host drops it: the next hour probes it again, then nothing.
    common.OnCertWarningTestDone(0, "", goodUrl, "untrusted.test");
    clock.Advance(Pmx::TimeDelta::FromSeconds(3600));
    common.CertWarningTest();
    ASSERT_TRUE(krctest::RunUntil([&] { return probeResults() == 4; })); // still refused
    common.OnCertWarningTestDone(1, "", goodUrl, "untrusted.test");
    clock.Advance(Pmx::TimeDelta::FromSeconds(3600));
    common.CertWarningTest();
    EXPECT_TRUE(krctest::RunUntil([&] { return AlertedHosts(env).empty(); }));
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(probeResults(), 4u);
}
