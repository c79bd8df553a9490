#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>

#include "ChannelTestEnv.h"
#include "Common/KRCServiceManager.h"
#include "FreePort.h"
#include "Network/KRCConnectionCandidates.h"
#include "Network/KRCConnectionChannel.h"
#include "RecordingSinks.h"
#include "TestPeer.h"

using namespace KRC;
using namespace channeltest;
using krctest::Call;
using krctest::RoomSessionStandIn;
using namespace std::chrono_literals;
using vxtest::TestPeer;

namespace {

Pmx::CStringT<char> Text(const std::string &s) { return Pmx::CStringT<char>(s); }

std::string TcpAddress(uint16_t port) { return "tcp|pkg|rlb://127.0.0.1:" + std::to_string(port); }
std::string SslAddress(uint16_t port) { return "ssl|pkg|rlb://127.0.0.1:" + std::to_string(port); }

// A room's primary address and two TLS addresses, on loopback ports nobody listens on, with the given fingerprint.
KRCRoomConnectionInfo RefusingCandidates(const std::string &fingerprint) {
    KRCRoomConnectionInfo info;
    info.krAddress = Text(TcpAddress(krctest::FreeLoopbackPort()));
    info.krTLSAddressList = {Text(SslAddress(krctest::FreeLoopbackPort())),
                             Text(SslAddress(krctest::FreeLoopbackPort()))};
    info.krCertFgp = Text(fingerprint);
    return info;
}

std::vector<std::string> Strings(const std::vector<Pmx::CStringT<char>> &v) {
    std::vector<std::string> r;
    for (const auto &s : v)
        r.push_back(s.str());
    return r;
}

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_core = std::make_unique<CoreUp>();
        ASSERT_TRUE(m_core->ok()) << "common service or its web-service module missing";
    }
    void TearDown() override { m_core.reset(); }
    const std::vector<int64_t> &Telemetry() const { return m_core->telemetry(); }

private:
    std::unique_ptr<CoreUp> m_core;
};

} // namespace

TEST(ConnectionChannelAddress, HostSchemeAndFamily) {
    struct Case {
        std::string address, host;
        bool ssl, v6;
    };
    const std::vector<Case> cases = {
        {"ssl|pkg|rlb://10.1.2.3:443", "10.1.2.3", true, false},
        {"tcp|pkg|rlb://10.1.2.3:8443", "10.1.2.3", false, false},
        {"ssl|pkg|rlb://[fe80::1]:443", "[fe80::1]", true, true},
        {"ssl|pkg|rlb://room.example:1", "room.example", true, false},
        {"tcp|pkg|rlb://10.1.2.3", "", false, false}, // no port
        {"10.1.2.3:443", "", false, false},           // no scheme
        {"", "", false, false},
    };
    logging::ScopedLogCapture log;
    for (const auto &c : cases) {
        EXPECT_EQ(KRCConnectionChannel::ExtractIPAddress(Text(c.address)).str(), c.host) << c.address;
        EXPECT_EQ(KRCConnectionChannel::IsSSLAddress(Text(c.address)), c.ssl) << c.address;
        EXPECT_EQ(KRCConnectionChannel::IsIPv6Address(Text(c.address)), c.v6) << c.address;
    }
    EXPECT_GT(log.Count("No IP found in: *****"), 0u);
    EXPECT_FALSE(log.Contains("10.1.2.3"));
    EXPECT_FALSE(log.Contains("10.1.2.3:443")); // masked, never the address
}

// The host is what "://(.+):\d+$" finds in the address, on short texts of the characters that decide a match.
TEST(ConnectionChannelAddress, HostIsWhatTheAddressPatternFinds) {
    const std::regex pattern("://(.+):\\d+$");
    const std::string alphabet = ":/9a\n\r.[";
    std::mt19937 random(20261230);
    logging::ScopedLogCapture log;
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 14, ' ');
        for (char &c : text)
            c = alphabet[random() % alphabet.size()];
        std::smatch m;
        const std::string expected = std::regex_search(text, m, pattern) ? m[1].str() : std::string();
        ASSERT_EQ(KRCConnectionChannel::ExtractIPAddress(Text(text)).str(), expected) << '"' << text << '"';
    }
}

// An address of a web reply may be of any length: it is read in one pass, whatever it holds.
TEST(ConnectionChannelAddress, LongAddressesAreReadInOnePass) {
    const std::string host(60010 - 18, 'h'), scheme = "ssl|pkg|rlb://";
    struct Case {
        std::string address, host;
    } cases[] = {
        {scheme + host + ":443", host}, // 60,010 bytes
        {scheme + std::string(1 << 20, 'a') + ":1", std::string(1 << 20, 'a')},
        {scheme + host, ""},                                   // no port
        {scheme + host + ":" + std::string(60000, '7'), host}, // a long port
        {scheme + host + "\n:443", ""},                        // a line break before the port
        {std::string(60000, ':') + "//x:1", "x"},
    };
    logging::ScopedLogCapture log;
    for (const auto &c : cases)
        EXPECT_EQ(KRCConnectionChannel::ExtractIPAddress(Text(c.address)).str(), c.host) << c.address.size();
}

TEST_F(ChannelTest, CandidatesPutTheSameHostFirstThenTheSameFamilyThenThePrimary) {
    struct Case {
        const char *name;
        std::string primary;
        std::vector<std::string> alternates;
        std::vector<std::string> expected;
        bool sameHost; // a TLS address of the primary's host leads
    };
    const std::vector<Case> cases = {
        {"IPv4 primary",
         "tcp|pkg|rlb://10.1.2.3:9000",
         {"ssl|pkg|rlb://[fe80::1]:443", "ssl|pkg|rlb://10.9.9.9:443", "ssl|pkg|rlb://10.1.2.3:443"},
         {"ssl|pkg|rlb://10.1.2.3:443", "ssl|pkg|rlb://10.9.9.9:443", "ssl|pkg|rlb://[fe80::1]:443",
          "tcp|pkg|rlb://10.1.2.3:9000"},
         true},
        {"IPv6 primary keeps the order within each family",
         "tcp|pkg|rlb://[fe80::2]:9000",
         {"ssl|pkg|rlb://10.9.9.9:443", "ssl|pkg|rlb://[fe80::1]:443", "ssl|pkg|rlb://10.8.8.8:443",
          "ssl|pkg|rlb://[fe80::3]:443"},
         {"ssl|pkg|rlb://[fe80::1]:443", "ssl|pkg|rlb://[fe80::3]:443", "ssl|pkg|rlb://10.9.9.9:443",
          "ssl|pkg|rlb://10.8.8.8:443", "tcp|pkg|rlb://[fe80::2]:9000"},
         false},
        {"a host that merely contains the primary's host is another host",
         "tcp|pkg|rlb://10.1.2.3:9000",
         {"ssl|pkg|rlb://10.1.2.30:443", "ssl|pkg|rlb://110.1.2.3:443", "ssl|pkg|rlb://10.1.2.3:443"},
         {"ssl|pkg|rlb://10.1.2.3:443", "ssl|pkg|rlb://10.1.2.30:443", "ssl|pkg|rlb://110.1.2.3:443",
          "tcp|pkg|rlb://10.1.2.3:9000"},
         true},
    };
    const std::string fingerprint(32, '\x5a');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture log;
        KRCRoomConnectionInfo info;
        info.krAddress = Text(c.primary);
        for (const auto &a : c.alternates)
            info.krTLSAddressList.push_back(Text(a));
        info.krCertFgp = Text(Base64(fingerprint));
        EXPECT_EQ(Strings(detail::OrderKRAddressCandidates(info.krAddress, info.krTLSAddressList)), c.expected);

        // The channel's set-up tells how many it made, never which.
        RoomSessionStandIn session;
        KRCConnectionChannel channel(&session);
        channel.SetupKaloRoomConnection(1, info);
        EXPECT_EQ(LevelOf(log, "succeed to decode kr finger print, size:32"), 2);
        EXPECT_EQ(LevelOf(log, "kr candidates address size:" + std::to_string(c.expected.size())), 2);
        EXPECT_EQ(log.Count("kr candidates address:*****"), c.expected.size());
        // once for the look above, once for the set-up
        EXPECT_EQ(log.Count("found same ip address with ssl schema:*****"), c.sameHost ? 2u : 0u);
        for (const auto &l : log.Lines()) {
            EXPECT_EQ(l.text.find("10.9.9.9"), std::string::npos) << l.text;
            // The address form, not its first digits: a line's object address may hold "fe80" too.
            EXPECT_EQ(l.text.find("fe80::"), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find(info.krCertFgp.str()), std::string::npos) << l.text;
        }
        EXPECT_TRUE(session.calls.empty()); // nothing connects yet
    }
}

// A fingerprint that does not decode (or none) leaves the primary address alone, unpinned: the TLS addresses are
// not tried.
TEST(ConnectionChannel, WithoutADecodedFingerprintOnlyThePrimaryIsTried) {
    for (const std::string fingerprintText : {"not*base64!", ""}) {
        SCOPED_TRACE(fingerprintText);
        auto core = std::make_unique<CoreUp>(); // fresh telemetry record
        ASSERT_TRUE(core->ok());
        logging::ScopedLogCapture log;
        RoomSessionStandIn session;
        KRCConnectionChannel channel(&session);
        channel.SetupKaloRoomConnection(1, RefusingCandidates(fingerprintText));
        EXPECT_EQ(LevelOf(log, "failed to decode kr finger print!"), 3);
        EXPECT_FALSE(log.Contains("kr candidates address"));
        EXPECT_TRUE(channel.GetConnectionInfo().krCertFgp.empty()); // never pinned to the undecoded text

        ASSERT_EQ(channel.ConnectToKR(), 0);
        ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
        ASSERT_TRUE(DrainTransport());
        EXPECT_EQ(log.Count("TP connectTo: "), 1u);
        EXPECT_EQ(LevelOf(log, "Old TCP schema connection with address:*****"), 2);
        EXPECT_FALSE(log.Contains("fail with vx address, can still retry"));
        EXPECT_EQ(session.Results("connect"), std::vector<int>{500});
        EXPECT_EQ(core->telemetry(), (std::vector<int64_t>{210, 212}));
        if (!fingerprintText.empty()) {
            for (const auto &l : log.Lines())
                EXPECT_EQ(l.text.find(fingerprintText), std::string::npos) << l.text;
        }
    }
}

// A connection that succeeded uses up the candidates: when the room goes and the session connects again, the
// channel redials the address that connected, not the next candidate.
TEST_F(ChannelTest, AfterASuccessTheNextAttemptRedialsTheAddressThatConnected) {
    auto peer = std::make_unique<TestPeer>(TestPeer::Mode::Tls);
    peer->Run([](TestPeer &p) {
        if (p.Accept()) p.Close();
    });
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text(TcpAddress(krctest::FreeLoopbackPort())); // the same host: tried after the TLS address
    info.krTLSAddressList = {Text(peer->url())};
    info.krCertFgp = Text(Base64(peer->fingerprint()));
    channel.SetupKaloRoomConnection(1, info);
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("close") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0});
    const std::string connected = peer->url();
    peer->Join();
    peer.reset(); // the room is gone

    logging::ScopedLogCapture log;
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 2; }));
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(channel.GetCurrentAddress().str(), connected);
    EXPECT_EQ(log.Count("TP connectTo: "), 1u);
    EXPECT_FALSE(log.Contains("fail with vx address, can still retry"));
    EXPECT_EQ(session.Results("connect"), (std::vector<int>{0, 500}));
    EXPECT_EQ(session.offThreadCalls, 0);
}

TEST_F(ChannelTest, SessionOpensUsesAndClosesAConnectionOverTcp) {
    TestPeer peer(TestPeer::Mode::Tcp);
    std::vector<std::string> atPeer(2);
    peer.Run([&](TestPeer &p) {
        if (!p.Accept() || !p.ReadFrame(atPeer[0]) || !p.ReadFrame(atPeer[1])) return;
        p.WriteFrame("one");
        p.WriteFrame("two22");
        p.Close();
    });
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text(peer.url());
    info.krHandShakeToken = Text("handshake-secret");
    channel.SetupKaloRoomConnection(1, info);
    EXPECT_FALSE(channel.SendData("early", 5)); // not connected yet: not sent

    ASSERT_EQ(channel.ConnectToKR(), 0);
    EXPECT_EQ(LevelOf(log, "Old TCP schema connection with address:*****"), 2);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0});
    EXPECT_EQ(LevelOf(log, "Success connect with TP address:*****, isNewTLS:0"), 2);
    EXPECT_FALSE(channel.IsUsingTLSConnection()); // plain TCP: the protocol encrypts
    EXPECT_FALSE(channel.IsUsingMQTTConnection());

    EXPECT_TRUE(channel.SendData("hello", 5));
    EXPECT_TRUE(channel.SendData("world!", 6));
    ASSERT_TRUE(RunUntil([&] { return session.Count("close") == 1; }));
    peer.Join();
    EXPECT_EQ(atPeer, (std::vector<std::string>{"hello", "world!"}));
    EXPECT_EQ(session.Data(), (std::vector<std::string>{"one", "two22"}));
    EXPECT_EQ(session.Results("send"), (std::vector<int>{0, 0}));
    EXPECT_EQ(session.Results("close"), std::vector<int>{505});
    EXPECT_EQ(session.calls.back().what, "close");

    // The channel closed its side: nothing more is sent or reported.
    EXPECT_FALSE(channel.SendData("late", 4));
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(session.calls.size(), 6u);
    EXPECT_EQ(session.offThreadCalls, 0);
    EXPECT_FALSE(log.Contains("handshake-secret"));
    EXPECT_TRUE(Telemetry().empty());
}

TEST_F(ChannelTest, RefusedFirstCandidateThenPinnedTlsToTheSecond) {
    TestPeer peer(TestPeer::Mode::Tls);
    std::string atPeer;
    peer.Run([&](TestPeer &p) {
        if (!p.Accept() || !p.ReadFrame(atPeer)) return;
        p.WriteFrame("answer");
        p.WaitClosed();
    });
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    auto channel = std::make_unique<KRCConnectionChannel>(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text(TcpAddress(krctest::FreeLoopbackPort()));
    const std::string refused = SslAddress(krctest::FreeLoopbackPort());
    info.krTLSAddressList = {Text(refused), Text(peer.url())};
    info.krCertFgp = Text(Base64(peer.fingerprint()));
    info.krHandShakeToken = Text("handshake-secret");
    channel->SetupKaloRoomConnection(1, info);
    EXPECT_EQ(LevelOf(log, "kr candidates address size:3"), 2);

    ASSERT_EQ(channel->ConnectToKR(), 0);
    EXPECT_EQ(channel->GetCurrentAddress().str(), refused);
    EXPECT_EQ(LevelOf(log, "New SSL schema connection with address:*****, krCertFgp = 32"), 2);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0}); // the refusal was not reported
    EXPECT_EQ(LevelOf(log, "fail with vx address, can still retry"), 2);
    EXPECT_EQ(channel->GetCurrentAddress().str(), peer.url());
    EXPECT_EQ(LevelOf(log, "Success connect with TP address:*****, isNewTLS:1"), 2);
    EXPECT_TRUE(channel->IsUsingTLSConnection()); // pinned and a handshake token is held

    // Without a handshake token the link no longer counts as TLS.
    TX_webservice::KRHandShakePassiveInfo_s handshake;
    handshake.tlsInfo.krFingerPrint = info.krCertFgp;
    handshake.tlsInfo.ipList = info.krTLSAddressList;
    channel->UpdateHandShakeInfo(handshake);
    EXPECT_FALSE(channel->IsUsingTLSConnection());
    handshake.token = Text("handshake-secret-2");
    channel->UpdateHandShakeInfo(handshake);
    EXPECT_TRUE(channel->IsUsingTLSConnection());

    EXPECT_TRUE(channel->SendData("question", 8));
    // The send's completion and the answer come in either order.
    ASSERT_TRUE(RunUntil([&] { return session.Count("data") == 1 && session.Count("send") == 1; }));
    EXPECT_EQ(session.Data(), std::vector<std::string>{"answer"});
    EXPECT_EQ(session.Results("send"), std::vector<int>{0});

    // The session ends the connection: the room sees the end, the session hears nothing more.
    channel->CloseConnection();
    channel.reset();
    peer.Join();
    EXPECT_EQ(atPeer, "question");
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(session.Count("close"), 0u);
    EXPECT_EQ(session.offThreadCalls, 0);
    for (const auto &l : log.Lines()) {
        EXPECT_EQ(l.text.find("handshake-secret"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find(info.krCertFgp.str()), std::string::npos) << l.text;
    }
    EXPECT_TRUE(Telemetry().empty());
}

TEST(ConnectionChannel, EveryCandidateFailingReportsTheLastCodeOnceWithTelemetry) {
    TestPeer tlsPeer(TestPeer::Mode::Tls);
    tlsPeer.Run([](TestPeer &p) { p.Accept(); }); // the client drops the handshake
    struct Case {
        const char *name;
        std::string primary;
        std::vector<std::string> alternates;
        std::string fingerprint;
        int expected;
        std::vector<int64_t> telemetry;
        bool brokerSetUpBefore = false; // the channel was set up for the broker first
    };
    const std::vector<Case> cases = {
        {"refused TLS alternate, refused primary",
         TcpAddress(krctest::FreeLoopbackPort()),
         {SslAddress(krctest::FreeLoopbackPort())},
         std::string(32, '\x01'),
         500,
         {210, 212}},
        {"pin mismatch on the only address", tlsPeer.url(), {}, std::string(32, '\x01'), 513, {212}},
        {"refused primary after a broker set-up of the same channel",
         TcpAddress(krctest::FreeLoopbackPort()),
         {},
         std::string(32, '\x01'),
         500,
         {212},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto core = std::make_unique<CoreUp>(); // fresh telemetry record
        ASSERT_TRUE(core->ok());
        logging::ScopedLogCapture log;
        RoomSessionStandIn session;
        KRCConnectionChannel channel(&session);
        if (c.brokerSetUpBefore) {
            KRCRoomConnectionInfo broker;
            broker.mqttServerUrl = Text("mqtt://127.0.0.1:1");
            broker.mqttSessionToken = Text("token");
            broker.controllerClientId = Text("ctrl-A");
            channel.SetupKaloRoomConnection(3, broker);
            ASSERT_TRUE(channel.HasMqttClient());
        }
        KRCRoomConnectionInfo info;
        info.krAddress = Text(c.primary);
        for (const auto &a : c.alternates)
            info.krTLSAddressList.push_back(Text(a));
        info.krCertFgp = Text(Base64(c.fingerprint));
        channel.SetupKaloRoomConnection(4, info);
        // A direct set-up keeps a broker client taken before; only a phone controller falls back.
        EXPECT_EQ(channel.HasMqttClient(), c.brokerSetUpBefore);
        ASSERT_EQ(channel.ConnectToKR(), 0);
        ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
        ASSERT_TRUE(DrainTransport());
        EXPECT_EQ(session.Results("connect"), std::vector<int>{c.expected});
        EXPECT_EQ(session.calls.size(), 1u);
        EXPECT_EQ(LevelOf(log, "fail with all vx address"), 2);
        EXPECT_EQ(core->telemetry(), c.telemetry);
        EXPECT_EQ(session.offThreadCalls, 0);
    }
    tlsPeer.Join();
}

// A third-party controller dials its one room address whatever the candidate: each refusal uses
// up one candidate, and the failure is reported once, when they are used up.
TEST_F(ChannelTest, ThirdPartyControllerRedialsItsAddressOncePerCandidateThenReportsTheFailure) {
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    const KRCRoomConnectionInfo info = RefusingCandidates(Base64(std::string(32, '\x01')));
    channel.SetupKaloRoomConnection(3, info);
    EXPECT_EQ(LevelOf(log, "kr candidates address size:3"), 2);

    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(log.Count("fail with vx address, can still retry"), 2u);
    EXPECT_EQ(log.Count("fail with all vx address"), 1u);
    EXPECT_EQ(log.Count("TP connectTo: "), 3u); // one attempt per candidate, each to the room's address
    EXPECT_EQ(session.Results("connect"), std::vector<int>{500});
    EXPECT_EQ(session.calls.size(), 1u);
    EXPECT_EQ(Telemetry(), (std::vector<int64_t>{210, 212}));

    // Only the one address: its refusal is reported at once.
    KRCRoomConnectionInfo single = info;
    single.krTLSAddressList.clear();
    channel.SetupKaloRoomConnection(3, single);
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 2; }));
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(log.Count("TP connectTo: "), 4u);
    EXPECT_EQ(session.calls.size(), 2u);
    EXPECT_EQ(session.offThreadCalls, 0);
}

TEST_F(ChannelTest, WithoutATransportNothingConnectsAndNothingIsSent) {
    logging::ScopedLogCapture log;
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    EXPECT_FALSE(channel.SendData("x", 1));
    EXPECT_EQ(LevelOf(log, "failed to send data"), 4);
    EXPECT_EQ(channel.ConnectToKR(), -1); // nothing set up

    KRCRoomConnectionInfo info;
    info.krAddress = Text("tcp|pkg|rlb://127.0.0.1:1");
    channel.SetupKaloRoomConnection(6, info); // an unknown type connects nothing
    EXPECT_FALSE(channel.HasTpClient());
    EXPECT_EQ(channel.ConnectToKR(), -1);

    channel.SetupKaloRoomConnection(3, KRCRoomConnectionInfo()); // neither an address nor a broker
    EXPECT_FALSE(channel.HasTpClient());
    EXPECT_FALSE(channel.HasMqttClient());
    EXPECT_EQ(channel.ConnectToKR(), -1);
    ASSERT_TRUE(DrainTransport());
    EXPECT_TRUE(session.calls.empty());
    EXPECT_FALSE(channel.IsUsingTLSConnection());
}

// A link made without the room's fingerprint took whatever certificate came: a fingerprint that the
// handshake-passive info brings afterwards does not make that link count as TLS, or the session would
// stop encrypting over a link that proves nothing of the room.
TEST_F(ChannelTest, TlsLinkMadeWithoutPinStaysUnpinnedWhenAFingerprintArrivesLater) {
    TestPeer peer(TestPeer::Mode::Tls);
    peer.Run([](TestPeer &p) { p.Accept() && p.WaitClosed(); });
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text(peer.url());
    info.krHandShakeToken = Text("t");
    channel.SetupKaloRoomConnection(1, info); // no fingerprint: the primary alone, unpinned
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("connect") == 1; }));
    ASSERT_EQ(session.Results("connect"), std::vector<int>{0});
    EXPECT_FALSE(channel.IsUsingTLSConnection());

    TX_webservice::KRHandShakePassiveInfo_s handshake;
    handshake.token = Text("t");
    handshake.tlsInfo.krFingerPrint = Text(Base64(peer.fingerprint()));
    channel.UpdateHandShakeInfo(handshake);
    EXPECT_EQ(channel.GetConnectionInfo().krCertFgp.str(), peer.fingerprint());
    EXPECT_FALSE(channel.IsUsingTLSConnection());
    channel.CloseConnection();
    peer.Join();
}

// What the channel needs of the common service it finds at each use: while a service manager with
// its common service is there, and nothing once it is gone. Looking finds; it never makes a service
// manager. A channel made under one service manager works with the next one's common service.
TEST(ConnectionChannelServices, FollowTheServiceManagerOfTheMoment) {
    const std::string fingerprint(32, '\x5a');
    KRCRoomConnectionInfo info;
    info.krAddress = Text("tcp|pkg|rlb://10.1.2.3:9000");
    info.krTLSAddressList = {Text("ssl|pkg|rlb://10.1.2.3:443")};
    info.krCertFgp = Text(Base64(fingerprint));
    RoomSessionStandIn session;
    std::unique_ptr<KRCConnectionChannel> channel;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            CoreUp core;
            ASSERT_TRUE(core.ok());
            ASSERT_NE(KRCConnectionChannel::GetTXWebService(), nullptr);
            if (!channel) channel = std::make_unique<KRCConnectionChannel>(&session);
            logging::ScopedLogCapture decoded;
            channel->SetupKaloRoomConnection(1, info);
            EXPECT_EQ(LevelOf(decoded, "kr candidates address size:2"), 2); // the fingerprint decoded
            EXPECT_EQ(channel->GetConnectionInfo().krCertFgp.str(), fingerprint);
        }
        ASSERT_EQ(IKRCServiceManager::GetInstance(), nullptr);
        EXPECT_EQ(KRCConnectionChannel::GetTXWebService(), nullptr);
        logging::ScopedLogCapture log;
        channel->SetupKaloRoomConnection(1, info); // without the common service: the primary alone
        EXPECT_EQ(LevelOf(log, "failed to decode kr finger print!"), 3);
        EXPECT_FALSE(log.Contains("kr candidates address"));
        EXPECT_TRUE(channel->GetConnectionInfo().krCertFgp.empty());
        EXPECT_EQ(IKRCServiceManager::GetInstance(), nullptr);
    }
    channel.reset();
    EXPECT_EQ(IKRCServiceManager::GetInstance(), nullptr);
    EXPECT_TRUE(session.calls.empty());
}

TEST_F(ChannelTest, ThirdPartyControllerWithAnAddressConnectsDirectlyWithoutPin) {
    TestPeer peer(TestPeer::Mode::Tcp);
    peer.Run([](TestPeer &p) { p.Accept() && p.WriteFrame("hi") && p.WaitClosed(); });
    RoomSessionStandIn session;
    KRCConnectionChannel channel(&session);
    KRCRoomConnectionInfo info;
    info.krAddress = Text(peer.url());
    info.krTLSAddressList = {Text(SslAddress(krctest::FreeLoopbackPort()))}; // not tried for type 3
    info.krHandShakeToken = Text("t");
    channel.SetupKaloRoomConnection(3, info);
    EXPECT_TRUE(channel.HasTpClient());
    EXPECT_FALSE(channel.HasMqttClient());
    ASSERT_EQ(channel.ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return session.Count("data") == 1; }));
    EXPECT_EQ(session.Results("connect"), std::vector<int>{0});
    EXPECT_EQ(session.Data(), std::vector<std::string>{"hi"});
    EXPECT_FALSE(channel.IsUsingTLSConnection());
    channel.CloseConnection();
    peer.Join();
}

TEST_F(ChannelTest, SessionMayDestroyTheChannelInsideACallback) {
    TestPeer peer(TestPeer::Mode::Tcp);
    peer.Run([](TestPeer &p) {
        if (!p.Accept()) return;
        std::string burst; // 50 messages in one write: the rest is queued when the first arrives
        for (int i = 0; i < 50; ++i)
            burst += TestPeer::Frame("frame" + std::to_string(i));
        p.WriteRaw(burst) && p.WaitClosed();
    });
    RoomSessionStandIn session;
    auto *channel = new KRCConnectionChannel(&session);
    session.hook = [&](const Call &c) {
        if (c.what == "data" && channel) {
            delete channel; // the room session ends inside the callback
            channel = nullptr;
        }
    };
    KRCRoomConnectionInfo info;
    info.krAddress = Text(peer.url());
    channel->SetupKaloRoomConnection(5, info);
    ASSERT_EQ(channel->ConnectToKR(), 0);
    ASSERT_TRUE(RunUntil([&] { return channel == nullptr; }));
    peer.Join();
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(session.Count("data"), 1u);
    EXPECT_EQ(session.Count("close"), 0u);
}
