/*
 * Apart from a table of reason texts, drives the client against a scripted peer and checks
 * together what the owner's sink hears, which lines are logged at which level, and what the client
 * answers in between. A test starts the peer's script, connects, then waits with RunUntil until
 * the awaited callback is recorded. Where a test claims that nothing more comes, it drains the
 * transport before counting. What a script stores is read after Join, when the script has ended.
 * The last test calls the socket sink directly, with hand-made messages and codes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>
#include <pmx/RunLoop.h>
#include <vx/async_socket_it.h>
#include <vx/msg_db_t.h>

#include "FreePort.h"
#include "Network/KRCTpClient.h"
#include "Network/KRCTpReason.h"
#include "Network/krc_socket_sink.h"
#include "RecordingSinks.h"
#include "RunLoopWait.h"
#include "TestPeer.h"
#include "TransportDrain.h"

using namespace KRC;
using krctest::Call;
using krctest::RecordingTpSink;
using krctest::DrainTransport;
using krctest::RunUntil;
using vxtest::TestPeer;
using namespace std::chrono_literals;

namespace {

// The level of the first captured line containing the text, or 0.
int LevelOf(const logging::ScopedLogCapture &log, const std::string &text) {
    for (const auto &l : log.Lines())
        if (l.text.find(text) != std::string::npos) return l.level;
    // The levels expected below are 2 to 4, so comparing with one of them checks in one step that
    // the line exists and how it was logged.
    return 0;
}

} // namespace

TEST(TpReason, TextsOfTheLibraryCodes) {
    const std::vector<std::pair<int, const char *>> table = {
        {0, "success"},
        {16, "timeout"},
        {500, "failed to connect"},
        {505, "closed normally"},
        {509, "reconnecting"},
        {510, "reconnected"},
        {513, "rejected"},
        {514, "warning idle"},
        {515, "blocked"},
        {516, "socket closed"},
        // Codes the table has no text for (the transport's framing errors among them) are their digits.
        {517, "517"},
        {518, "518"},
        {777, "777"},
        {-1, "-1"},
    };
    for (const auto &[code, text] : table)
        EXPECT_EQ(StringFromTpReason(code), text) << code;
}

TEST(TpClient, RoundTripOverPinnedTlsWithItsLogLines) {
    TestPeer peer(TestPeer::Mode::Tls);
    std::vector<std::string> atPeer(2);
    peer.Run([&](TestPeer &p) {
        // The peer reads both frames before it answers, so its replies also prove that both sends
        // arrived. Its close after the second reply is what the client later reports as 505.
        if (!p.Accept() || !p.ReadFrame(atPeer[0]) || !p.ReadFrame(atPeer[1])) return;
        p.WriteFrame("one");
        p.WriteFrame("two22");
        p.Close();
    });
    logging::ScopedLogCapture log;
    RecordingTpSink sink;
    KRCTpClient client(&sink);
    EXPECT_FALSE(client.IsUsingTp());
    // Without a connect there is no socket at all, which is logged differently from a socket that
    // is still connecting, as tested further down.
    EXPECT_FALSE(client.SendData("x", 1));
    EXPECT_EQ(LevelOf(log, "trying to send data before socket got initialized"), 3);

    const Pmx::CStringT<char> url(peer.url());
    ASSERT_EQ(client.ConnectToAddress(url, Pmx::CStringT<char>(peer.fingerprint())), 0);
    EXPECT_TRUE(client.IsUsingTp());
    EXPECT_EQ(LevelOf(log, "TP connectTo: " + MaskFrontHalfForLog(url.str()) + ", fgp size: 32"), 2);
    EXPECT_FALSE(log.Contains(url.str())); // the address is masked
    // A 0 from ConnectToAddress means just that the attempt has begun: the client is in use but
    // refuses to send until on_connect has brought 0.
    EXPECT_FALSE(client.SendData("x", 1));
    EXPECT_EQ(LevelOf(log, "trying to send data before socket got connected"), 3);

    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
    EXPECT_EQ(sink.Result("connect"), 0);
    EXPECT_EQ(LevelOf(log, "on_connect, reason = success"), 2);
    EXPECT_EQ(LevelOf(log, "remote socket max payload size = 524288"), 2);

    EXPECT_TRUE(client.SendData("hello", 5));
    EXPECT_TRUE(client.SendData("world!", 6));
    EXPECT_EQ(LevelOf(log, "TP sent 5 B, success"), 2);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("close") == 1; }));
    // Gathered after the close has come, so both replies are in and their order can be compared as
    // well.
    std::vector<std::string> received;
    for (const auto &c : sink.calls)
        if (c.what == "data") received.push_back(c.data);
    EXPECT_EQ(received, (std::vector<std::string>{"one", "two22"}));
    // One report per message sent, not one per batch: two sends give two.
    EXPECT_EQ(sink.Count("send"), 2u);
    EXPECT_EQ(sink.Result("send"), 0);
    EXPECT_EQ(LevelOf(log, "on_send, reason = success"), 2);
    // The second reply, "two22", is the one with 5 bytes; "one" would be logged as 3 B.
    EXPECT_EQ(LevelOf(log, "on_data_indicate, 5 B"), 2);
    EXPECT_EQ(sink.Result("close"), 505);
    EXPECT_EQ(LevelOf(log, "on_close, reason = closed normally"), 4);
    EXPECT_EQ(sink.calls.back().what, "close");

    // After the close nothing more is sent; the socket stays until the owner closes it.
    log.Clear();
    EXPECT_FALSE(client.SendData("x", 1));
    EXPECT_TRUE(log.Contains("trying to send data before socket got connected"));
    client.CloseConnection();
    EXPECT_TRUE(log.Contains("TP close connection"));
    EXPECT_FALSE(client.IsUsingTp());
    peer.Join();
    EXPECT_EQ(atPeer, (std::vector<std::string>{"hello", "world!"}));
}

TEST(TpClient, ConnectToIpIsPlainTcpWithoutFingerprint) {
    TestPeer peer(TestPeer::Mode::Tcp);
    std::string got;
    peer.Run([&](TestPeer &p) {
        if (p.Accept() && p.ReadFrame(got)) p.WaitClosed();
    });
    logging::ScopedLogCapture log;
    RecordingTpSink sink;
    KRCTpClient client(&sink);
    ASSERT_EQ(client.ConnectToIP("127.0.0.1", peer.port()), 0);
    // ConnectToIP takes a bare host and port, so the test spells out the address the client is
    // expected to build from them. The masked form is searched for, since the log doesn't hold the
    // full one.
    const std::string address = "tcp|pkg|rlb://127.0.0.1:" + std::to_string(peer.port());
    EXPECT_TRUE(log.Contains("TP connectTo: " + MaskFrontHalfForLog(address) + ", fgp size: 0"));
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
    EXPECT_EQ(sink.Result("connect"), 0);
    EXPECT_TRUE(client.SendData("plain", 5));
    // Waiting for the send report before closing keeps the close from overtaking a message that is
    // still on its way out.
    ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == 1; }));
    client.CloseConnection();
    peer.Join();
    EXPECT_EQ(got, "plain");
}

// A room's TLS address without a fingerprint: the room's own certificate, which no authority of the host signed, is
// taken as it comes (the session encrypts end to end over such a link).
TEST(TpClient, TlsWithoutFingerprintTakesTheRoomsOwnCertificate) {
    TestPeer peer(TestPeer::Mode::Tls);
    std::string got;
    peer.Run([&](TestPeer &p) {
        if (p.Accept() && p.ReadFrame(got)) p.WaitClosed();
    });
    RecordingTpSink sink;
    KRCTpClient client(&sink);
    // The empty string is the "no pin" case. Compare the pin mismatch below, where a fingerprint
    // that is given but wrong ends in 513.
    ASSERT_EQ(client.ConnectToAddress(peer.url().c_str(), Pmx::CStringT<char>()), 0);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
    EXPECT_EQ(sink.Result("connect"), 0);
    EXPECT_TRUE(client.SendData("sealed", 6));
    ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == 1; }));
    client.CloseConnection();
    peer.Join();
    EXPECT_EQ(got, "sealed");
}

TEST(TpClient, FailedConnectsAreReportedWithTheLibraryCode) {
    // One way for a connect to fail: how the peer is set up, then the code the owner gets and the
    // line that must be logged for it.
    struct Case {
        const char *name;
        bool tls;
        bool listening;
        bool flipPin;
        int code;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"pin mismatch", true, true, true, 513, "on_connect, reason = rejected"},
        {"refused", false, false, false, 500, "on_connect, reason = failed to connect"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer(c.tls ? TestPeer::Mode::Tls : TestPeer::Mode::Tcp);
        // The peer's script runs only when it is meant to be reached. In the refused case the
        // client gets a port on which nothing listens.
        if (c.listening) peer.Run([](TestPeer &p) { p.Accept(); });
        std::string pin = peer.fingerprint();
        // Flips the top bit of one byte, so the pin keeps its length and differs in content alone:
        // a byte 0x1f would become 0x9f. A pin of another size might be turned down for a
        // different reason.
        if (c.flipPin) pin[5] = char(pin[5] ^ 0x80);
        const std::string url =
            c.listening ? peer.url() : "tcp|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort());
        logging::ScopedLogCapture log;
        RecordingTpSink sink;
        KRCTpClient client(&sink);
        // Even a connect that is bound to fail starts with 0; the failure arrives later through
        // the sink.
        ASSERT_EQ(client.ConnectToAddress(url.c_str(), Pmx::CStringT<char>(pin)), 0);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        // Draining first gives a stray second callback time to arrive. Exactly one call must
        // remain, so a failed connect isn't followed by a close.
        ASSERT_TRUE(DrainTransport());
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_EQ(sink.Result("connect"), c.code);
        EXPECT_EQ(LevelOf(log, c.text), 2);
        EXPECT_FALSE(client.SendData("x", 1));
        peer.Join();
    }
}

TEST(TpClient, NewConnectDropsTheOldConnectionQuietly) {
    // Two peers at once, so the end of the first link can be seen from its far side while the
    // second one is being set up.
    TestPeer first(TestPeer::Mode::Tcp), second(TestPeer::Mode::Tcp);
    bool firstClosed = false;
    first.Run([&](TestPeer &p) {
        if (p.Accept()) firstClosed = p.WaitClosed();
    });
    second.Run([](TestPeer &p) {
        if (p.Accept()) p.WaitClosed();
    });
    logging::ScopedLogCapture log;
    RecordingTpSink sink;
    KRCTpClient client(&sink);
    ASSERT_EQ(client.ConnectToAddress(first.url().c_str(), ""), 0);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));

    // The second connect is made without closing first; the client itself has to let go of the old
    // link.
    ASSERT_EQ(client.ConnectToAddress(second.url().c_str(), ""), 0);
    log.Clear();
    EXPECT_FALSE(client.SendData("x", 1)); // not connected until the new connect reports 0
    EXPECT_TRUE(log.Contains("trying to send data before socket got connected"));
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 2; }));
    EXPECT_EQ(sink.calls[1].result, 0);
    EXPECT_TRUE(client.SendData("x", 1));
    // Returns once the first script has ended, that is after WaitClosed, so firstClosed is settled
    // when it is read.
    first.Join();
    EXPECT_TRUE(firstClosed);
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(sink.Count("close"), 0u); // the dropped connection reports nothing
    client.CloseConnection();
    second.Join();
}

// In both rounds the sink calls back into the client while the client is still delivering to it,
// so delivery must not touch the client again once the hook has ended it.
TEST(TpClient, OwnerMayCloseOrDestroyTheClientInsideACallback) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy in data" : "close in close");
        TestPeer peer(TestPeer::Mode::Tls);
        peer.Run([](TestPeer &p) {
            if (!p.Accept()) return;
            // Three messages in a single write can reach the client together. Then b and c are
            // already waiting when the hook deletes the client on a, and neither may be delivered.
            p.WriteRaw(TestPeer::Frame("a") + TestPeer::Frame("b") + TestPeer::Frame("c"));
            p.Close();
        });
        RecordingTpSink sink;
        auto *client = new KRCTpClient(&sink);
        sink.hook = [&](const Call &c) {
            if (destroy && c.what == "data") {
                delete client;
                // Set to null so that the delete at the end of the round does nothing; otherwise
                // the client would be deleted twice.
                client = nullptr;
            }
            if (!destroy && c.what == "close") client->CloseConnection(); // what the channel does
        };
        ASSERT_EQ(client->ConnectToAddress(peer.url().c_str(), peer.fingerprint()), 0);
        ASSERT_TRUE(RunUntil([&] { return sink.Count(destroy ? "data" : "close") == 1u; }));
        peer.Join(); // all is written and the peer has closed
        // Anything still queued gets its chance to run now, so a late delivery to the deleted
        // client would show up in the counts below.
        ASSERT_TRUE(DrainTransport());
        if (destroy) {
            EXPECT_EQ(sink.calls.size(), 2u); // connect, first message
        } else {
            // Closing inside the close callback must lose nothing that came before it: a, b and c
            // have been delivered, and close stays the last call.
            EXPECT_EQ(sink.Count("data"), 3u);
            EXPECT_EQ(sink.calls.back().what, "close");
            EXPECT_FALSE(client->IsUsingTp());
        }
        delete client;
    }
}

TEST(TpClient, HandshakeThatNeverEndsTimesOutAfterFiveSeconds) {
    TestPeer peer(TestPeer::Mode::Tls);
    peer.Run([](TestPeer &p) {
        // The link is accepted but the handshake is not answered. The peer holds on for 8 s,
        // longer than the client's limit, so it is the client that gives up.
        if (p.Accept(false)) p.WaitClosed(8s);
    });
    logging::ScopedLogCapture log;
    RecordingTpSink sink;
    KRCTpClient client(&sink);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(client.ConnectToAddress(peer.url().c_str(), peer.fingerprint()), 0);
    // The wait is longer than the expected five seconds, so a timeout that comes late fails on the
    // measured time below and not here.
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }, 8000ms));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(sink.Result("connect"), 16);
    EXPECT_TRUE(log.Contains("on_connect, reason = timeout"));
    // The lower bound leaves 100 ms for timer and clock differences, the upper one 1.5 s for a
    // busy machine.
    EXPECT_GE(waited, 4900ms);
    EXPECT_LT(waited, 6500ms);
    peer.Join();
}

TEST(TpSocketSink, ForwardsWholeMessagesAndDropsEmptyOnes) {
    logging::ScopedLogCapture log;
    RecordingTpSink owner;
    // The sink is reference counted and lives on the heap. The test holds one reference, and the
    // release at the end must return 0, which also shows that the lookups and callbacks in between
    // left no reference behind.
    auto *sink = new krc_socket_sink();
    sink->add_ref();
    sink->SetSink(&owner);
    // The casts matter: with several base classes the same object can have a different address for
    // each, and the caller must get the one that fits the interface it asked for.
    EXPECT_EQ(sink->query_interface(tnx::IID_async_socket_sink), static_cast<tnx::async_socket_sink_it *>(sink));
    EXPECT_EQ(sink->query_interface(tnx::IID_ref_count), static_cast<tnx::ref_count_it *>(sink));
    EXPECT_EQ(sink->query_interface(99), nullptr);

    // Empty: dropped with 999.
    EXPECT_EQ(sink->on_data_indicate(nullptr, nullptr, nullptr), 999);
    EXPECT_EQ(LevelOf(log, "length < = 0"), 4);
    EXPECT_TRUE(owner.calls.empty());

    // A chain of blocks is one message.
    tnx::msg_db_t *head = tnx::msg_db_t::new_instance(3);
    tnx::msg_db_t *tail = tnx::msg_db_t::new_instance(4);
    head->write("abc", 3);
    tail->write("defg", 4);
    // From here tail belongs to the chain, so the test releases head alone.
    head->append(tail);
    EXPECT_EQ(sink->on_data_indicate(head, nullptr, nullptr), 0);
    head->release();
    // Two blocks of 3 and 4 bytes must reach the owner as one call with 7 bytes, not as two calls.
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].data, "abcdefg");
    EXPECT_TRUE(log.Contains("on_data_indicate, 7 B"));

    // Codes outside the table are forwarded and logged in decimal.
    sink->on_connect(777, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("on_connect, reason = 777"));
    EXPECT_EQ(owner.calls.back().result, 777);
    // Any code but 0 leaves the sink unconnected, even one it has no text for; the owner is told
    // all the same.
    EXPECT_FALSE(sink->IsConnected());
    sink->on_connect(0, nullptr, nullptr);
    EXPECT_TRUE(sink->IsConnected());
    sink->on_close(516, nullptr);
    EXPECT_FALSE(sink->IsConnected());
    EXPECT_EQ(LevelOf(log, "on_close, reason = socket closed"), 4);
    EXPECT_EQ(owner.calls.back().what, "close");
    // The framing's close codes: their digits, then what they mean.
    sink->on_close(518, nullptr);
    EXPECT_EQ(LevelOf(log, "on_close, reason = 518 (a message under way stalled: its next bytes did not come within "
                           "20 s)"),
              4);
    sink->on_close(517, nullptr);
    EXPECT_EQ(LevelOf(log, "on_close, reason = 517 (the peer broke the framing: a message over the largest size, or "
                           "the link ended inside a message)"),
              4);
    // The explanation goes to the log alone; the owner receives the bare number.
    EXPECT_EQ(owner.calls.back().result, 517);
    EXPECT_EQ(sink->release(), 0);
}
