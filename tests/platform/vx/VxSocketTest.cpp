#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <vector>

#include <pmx/RunLoop.h>

#include "FreePort.h"
#include "HeapUse.h"
#include "Mailbox.h"
#include "MailboxHub.h"
#include "RunLoopWait.h"
#include "TestPeer.h"
#include "TransportDrain.h"
#include "vx/async_socket_it.h"
#include "vx/vx.h"

using krctest::DrainTransport;
using krctest::RunUntil;
using krctest::RunPending;
using vxtest::TestPeer;
using namespace std::chrono_literals;

namespace {

constexpr int kModule = 50;

struct Event {
    Event(std::string k, int r) : kind(std::move(k)), result(r) {}
    std::string kind; // connect, data, send, close
    int result = 0;
    std::string data;
    std::thread::id thread;
};

// Records every callback; a hook may act on the socket from inside one.
struct RecordingSink : tnx::async_socket_sink_it {
    std::vector<Event> events;
    std::function<void(const Event &)> hook;

    void *query_interface(tnx::iid_t iid) override { return iid == tnx::IID_async_socket_sink ? this : nullptr; }
    void on_connect(int result, tnx::async_socket_it *, tnx::thread_wrapper_t *) override { Add({"connect", result}); }
    int on_data_indicate(tnx::msg_db_t *msg, tnx::async_socket_it *, tnx::socket_ctx_t *) override {
        Event e{"data", 0};
        e.data.assign(msg->get_chain_length(), '\0');
        msg->read(e.data.data(), static_cast<uint32_t>(e.data.size()));
        Add(e);
        return 0;
    }
    void on_send(int result, tnx::async_socket_it *) override { Add({"send", result}); }
    void on_close(int result, tnx::async_socket_it *) override { Add({"close", result}); }

    void Add(Event e) {
        e.thread = std::this_thread::get_id();
        events.push_back(e);
        if (hook) hook(events.back());
    }
    size_t Count(const std::string &kind) const {
        size_t n = 0;
        for (const auto &e : events)
            n += e.kind == kind;
        return n;
    }
    std::vector<std::string> Data() const {
        std::vector<std::string> out;
        for (const auto &e : events)
            if (e.kind == "data") out.push_back(e.data);
        return out;
    }
    int Result(const std::string &kind) const {
        for (const auto &e : events)
            if (e.kind == kind) return e.result;
        return -1;
    }
};

// One connection's library objects, released at the end.
struct Conn {
    tnx::socket_ctx_t *remote = nullptr;
    tnx::socket_ctx_t *local = nullptr;
    tnx::async_socket_it *socket = nullptr;

    Conn(const std::string &url, const std::string &fingerprint, uint32_t maxPayload = tnx::VX_MAX_PAYLOAD,
         uint32_t partialFrameLimitMs = 0) {
        remote = tnx::socket_ctx_t::new_instance(url.c_str(), 0, tnx::FAMILY_ANY, nullptr);
        local = tnx::socket_ctx_t::new_instance("0.0.0.0", 0, remote->get_transport(), 0, tnx::FAMILY_ANY, nullptr);
        local->set_max_payload_size(maxPayload);
        local->set_partial_frame_limit(partialFrameLimitMs);
        if (!fingerprint.empty()) remote->set_cert_fingerprint(fingerprint.data(), uint32_t(fingerprint.size()));
        socket = tnx::async_socket_it::new_instance(local, nullptr);
    }
    ~Conn() {
        if (socket) socket->release();
        local->release();
        remote->release();
    }
    int Connect(tnx::async_socket_sink_it *sink, uint32_t timeoutMs = 5000) {
        return socket->connect(remote, sink, timeoutMs, 0);
    }
    int Send(const std::string &payload) {
        tnx::msg_db_t *msg = tnx::msg_db_t::new_instance(uint32_t(payload.size() ? payload.size() : 1));
        msg->write(payload.data(), uint32_t(payload.size()));
        const int r = socket->send(msg, 0);
        msg->release();
        return r;
    }
    // One message whose bytes lie in a chain of blocks, a block a part (an empty part: a block with nothing in it).
    int SendChain(const std::vector<std::string> &parts) {
        tnx::msg_db_t *msg = nullptr;
        for (const auto &part : parts) {
            tnx::msg_db_t *block = tnx::msg_db_t::new_instance(uint32_t(part.size() ? part.size() : 1));
            block->write(part.data(), uint32_t(part.size()));
            if (msg)
                msg->append(block);
            else
                msg = block;
        }
        const int r = socket->send(msg, 0);
        msg->release();
        return r;
    }
};

struct VxSocket : testing::Test {
    void SetUp() override { ASSERT_EQ(vx_init(kModule, tnx::VX_API_VERSION, nullptr, 0, nullptr), tnx::VX_OK); }
    void TearDown() override { vx_uninit(kModule); }
};

// Runs fn as a callback of the calling thread's loop (where the owner's answers are sent from)
// and returns once it has run.
void InCallbackOfTheLoop(const std::function<void()> &fn) {
    bool ran = false;
    Pmx::RunLoop::Current().Post([&] { fn(), ran = true; });
    RunUntil([&] { return ran; });
}

std::string Flip(std::string s) {
    s[0] = char(s[0] ^ 0x01);
    return s;
}

// A plain TCP listener on loopback with the given backlog, and the url a socket connects to it by; -1 on failure.
int LoopbackListener(int backlog, std::string &url) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return -1;
    const int on = 1; // as every fixture listener binds (FreePort.h)
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(krctest::FreeLoopbackPort());
    socklen_t len = sizeof addr;
    if (::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(listener, backlog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(listener);
        return -1;
    }
    url = "tcp|pkg|rlb://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    return listener;
}

// Links from this loop to one loopback listener, and the listener's accepted ends (in the order they were accepted,
// which need not be the links' order). Closed with the set.
struct LoopbackLinks {
    std::string url;
    int listener = -1;
    std::vector<int> accepted;
    std::vector<std::unique_ptr<RecordingSink>> sinks;
    std::vector<std::unique_ptr<Conn>> conns;

    ~LoopbackLinks() {
        for (auto &c : conns)
            c->socket->close(0);
        for (int fd : accepted)
            ::close(fd);
        if (listener >= 0) ::close(listener);
    }
    size_t CountOf(const char *kind) const {
        size_t n = 0;
        for (const auto &s : sinks)
            n += s->Count(kind);
        return n;
    }
    // Opens that many links, each connected and accepted. Three descriptors a link here (ours, its doorbell, the
    // accepted end), more than a default soft limit allows for a thousand: the limit is raised. A receive window
    // given is the accepted ends' (they take the listener's).
    void Open(int links, int peerWindow = 0) {
        rlimit files{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
        const rlim_t wanted = rlim_t(4 * links + 64);
        if (files.rlim_cur < wanted) {
            files.rlim_cur = std::min<rlim_t>(files.rlim_max, wanted);
            ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
        }
        ASSERT_GE(files.rlim_cur, wanted);
        listener = LoopbackListener(2 * links, url);
        ASSERT_GE(listener, 0);
        if (peerWindow > 0) {
            ASSERT_EQ(::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &peerWindow, sizeof peerWindow), 0);
        }
        std::thread acceptor([&] {
            for (int i = 0; i < links; ++i) {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) break;
                accepted.push_back(fd);
            }
        });
        bool connecting = true;
        for (int i = 0; i < links && connecting; ++i) {
            sinks.push_back(std::make_unique<RecordingSink>());
            conns.push_back(std::make_unique<Conn>(url, ""));
            connecting = conns.back()->Connect(sinks.back().get()) == tnx::VX_OK;
        }
        const bool connected = connecting && RunUntil([&] { return CountOf("connect") == size_t(links); }, 30s);
        if (!connected) ::shutdown(listener, SHUT_RDWR); // the acceptor's wait ends
        acceptor.join();
        ASSERT_TRUE(connected);
        ASSERT_EQ(accepted.size(), size_t(links));
    }
};

} // namespace

TEST_F(VxSocket, CarriesOneMessagePerSendBothWaysOverTcpAndPinnedTls) {
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        TestPeer peer(mode);
        std::vector<std::string> atPeer(3);
        bool peerSawClose = false;
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            for (auto &frame : atPeer)
                p.ReadFrame(frame);
            // Both frames in one write, an empty frame between them; a marker after them.
            p.WriteRaw(TestPeer::Frame("first") + TestPeer::Frame("") + TestPeer::Frame(std::string(100000, 's')) +
                       TestPeer::Frame("marker"));
            peerSawClose = p.WaitClosed();
        });

        RecordingSink sink;
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Send("early"), tnx::VX_ERR_SOCKET_CLOSED); // not connected yet
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        ASSERT_EQ(sink.Result("connect"), tnx::VX_OK);
        EXPECT_EQ(conn.socket->get_max_payload_size(), tnx::VX_MAX_PAYLOAD);

        EXPECT_EQ(conn.Send("hello"), tnx::VX_OK);
        // A message in a few blocks, and one in more blocks than a write takes apart: each one frame.
        EXPECT_EQ(conn.SendChain({"wo", "", "rld"}), tnx::VX_OK);
        std::vector<std::string> letters;
        for (char c = 'a'; c <= 'z'; ++c)
            letters.push_back(std::string(1, c));
        EXPECT_EQ(conn.SendChain(letters), tnx::VX_OK);
        // Once the marker is in, everything written before it is: the empty frame brought nothing.
        ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == 3 && sink.Count("data") == 3; }));
        EXPECT_EQ(sink.Data(), (std::vector<std::string>{"first", std::string(100000, 's'), "marker"}));
        EXPECT_EQ(sink.Count("send"), 3u);
        EXPECT_EQ(sink.Result("send"), tnx::VX_OK);
        for (const auto &e : sink.events)
            EXPECT_EQ(e.thread, std::this_thread::get_id()) << e.kind;

        conn.socket->close(0);
        peer.Join();
        EXPECT_EQ(atPeer, (std::vector<std::string>{"hello", "world", "abcdefghijklmnopqrstuvwxyz"}));
        EXPECT_TRUE(peerSawClose);
        EXPECT_EQ(sink.Count("close"), 0u); // closing it ourselves reports nothing
    }
}

// Messages larger than the socket takes at once, sent while the peer is not reading, with small
// ones between them, after a run of small ones that alone is more than the socket takes (sent from
// one callback and so written together: the socket stops taking them inside one of them): each
// arrives whole and in the order sent, and each send is reported once.
TEST_F(VxSocket, MessagesTheSocketCannotTakeAtOnceKeepTheirOrder) {
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        std::vector<std::string> sent;
        for (int i = 0; i < 6000; ++i)
            sent.push_back(std::to_string(i) + std::string(997, char('a' + i % 26)));
        for (int i = 0; i < 8; ++i) {
            sent.push_back(std::string(tnx::VX_MAX_PAYLOAD, char('A' + i)));
            sent.push_back("small" + std::to_string(i));
        }
        TestPeer peer(mode);
        std::mutex mutex;
        std::condition_variable cv;
        bool allSent = false;
        std::vector<std::string> atPeer(sent.size());
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            {
                std::unique_lock<std::mutex> lock(mutex);
                cv.wait(lock, [&] { return allSent; });
            }
            for (auto &frame : atPeer)
                if (!p.ReadFrame(frame)) return;
            p.WaitClosed();
        });
        RecordingSink sink;
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        InCallbackOfTheLoop([&] {
            for (const auto &frame : sent)
                ASSERT_EQ(conn.Send(frame), tnx::VX_OK);
        });
        {
            std::lock_guard<std::mutex> lock(mutex);
            allSent = true;
        }
        cv.notify_one();
        ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == sent.size(); }));
        conn.socket->close(0);
        peer.Join();
        EXPECT_TRUE(atPeer == sent) << "the peer got the messages out of order or cut";
        ASSERT_TRUE(DrainTransport());
        EXPECT_EQ(sink.Count("send"), sent.size());
    }
}

TEST_F(VxSocket, RefusesSendsThatCannotGoOut) {
    TestPeer peer(TestPeer::Mode::Tcp);
    std::string got;
    peer.Run([&](TestPeer &p) {
        if (p.Accept()) p.ReadFrame(got), p.WaitClosed();
    });
    RecordingSink sink;
    Conn conn(peer.url(), "", 8); // messages of at most 8 bytes
    ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));

    tnx::msg_db_t *empty = tnx::msg_db_t::new_instance(4);
    EXPECT_EQ(conn.socket->send(empty, 0), tnx::VX_ERR_SOCKET_CLOSED);
    empty->release();
    EXPECT_EQ(conn.Send("123456789"), tnx::VX_ERR_SOCKET_CLOSED);
    EXPECT_EQ(conn.Send("12345678"), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == 1; }));
    EXPECT_EQ(sink.Count("send"), 1u); // refused sends report nothing
    conn.socket->close(0);
    EXPECT_EQ(conn.Send("late"), tnx::VX_ERR_SOCKET_CLOSED);
    EXPECT_EQ(conn.Connect(&sink), tnx::VX_ERR_SOCKET_CLOSED); // a socket connects once
    peer.Join();
    EXPECT_EQ(got, "12345678");
}

TEST_F(VxSocket, ConnectFailuresGiveTheirCodes) {
    struct Case {
        const char *name;
        TestPeer::Mode mode;
        std::function<void(TestPeer &)> script;           // null: nobody listens
        std::function<std::string(const TestPeer &)> url; // null: the peer's url
        std::function<std::string(const TestPeer &)> pin;
        uint32_t timeoutMs;
        int expected;
    };
    auto acceptThenWait = [](TestPeer &p) {
        if (p.Accept()) p.WaitClosed(2s);
    };
    auto hangInHandshake = [](TestPeer &p) {
        if (p.Accept(false)) p.WaitClosed(3s);
    };
    auto none = [](const TestPeer &) { return std::string(); };
    auto unused = [](const TestPeer &p) {
        (void)p;
        return "ssl|pkg|rlb://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort());
    };
    const std::vector<Case> cases = {
        {"fingerprint mismatch", TestPeer::Mode::Tls, acceptThenWait, nullptr,
         [](const TestPeer &p) { return Flip(p.fingerprint()); }, 5000, tnx::VX_ERR_REJECTED},
        {"fingerprint of the wrong size", TestPeer::Mode::Tls, acceptThenWait, nullptr,
         [](const TestPeer &p) { return p.fingerprint().substr(0, 20); }, 5000, tnx::VX_ERR_REJECTED},
        {"no pin: self-signed is not trusted", TestPeer::Mode::Tls, acceptThenWait, nullptr, none, 5000,
         tnx::VX_ERR_REJECTED},
        {"refused port", TestPeer::Mode::Tcp, nullptr, unused, none, 5000, tnx::VX_ERR_CONNECT_FAILED},
        {"no port", TestPeer::Mode::Tcp, nullptr,
         [](const TestPeer &) { return std::string("tcp|pkg|rlb://127.0.0.1"); }, none, 5000,
         tnx::VX_ERR_CONNECT_FAILED},
        {"unknown transport", TestPeer::Mode::Tcp, nullptr,
         [](const TestPeer &p) { return "udp|pkg|rlb://127.0.0.1:" + std::to_string(p.port()); }, none, 5000,
         tnx::VX_ERR_CONNECT_FAILED},
        {"handshake never finishes", TestPeer::Mode::Tls, hangInHandshake, nullptr,
         [](const TestPeer &p) { return p.fingerprint(); }, 300, tnx::VX_ERR_TIMEOUT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer(c.mode);
        if (c.script) peer.Run(c.script);
        RecordingSink sink;
        Conn conn(c.url ? c.url(peer) : peer.url(), c.pin(peer));
        ASSERT_EQ(conn.Connect(&sink, c.timeoutMs), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return !sink.events.empty(); }));
        ASSERT_TRUE(DrainTransport());
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0].kind, "connect");
        EXPECT_EQ(sink.events[0].result, c.expected);
        EXPECT_EQ(conn.Send("x"), tnx::VX_ERR_SOCKET_CLOSED);
        peer.Join();
    }
}

// A peer's own certificate, taken unverified, opens the link with no authority trusted; a fingerprint, when there is
// one as well, still decides.
TEST_F(VxSocket, AnUnverifiedCertificateIsTakenUnlessAFingerprintRefusesIt) {
    struct Case {
        const char *name;
        bool flipPin; // a pin of the right size that does not match
        bool pinned;
        int expected;
    };
    const std::vector<Case> cases = {
        {"no fingerprint", false, false, tnx::VX_OK},
        {"matching fingerprint", false, true, tnx::VX_OK},
        {"fingerprint mismatch", true, true, tnx::VX_ERR_REJECTED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer(TestPeer::Mode::Tls);
        std::string atPeer;
        peer.Run([&](TestPeer &p) {
            if (p.Accept() && p.ReadFrame(atPeer) && p.WriteFrame("answer")) p.WaitClosed(2s);
        });
        RecordingSink sink;
        Conn conn(peer.url(), c.pinned ? (c.flipPin ? Flip(peer.fingerprint()) : peer.fingerprint()) : "");
        conn.remote->set_accept_unverified_certificate(true);
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        ASSERT_EQ(sink.Result("connect"), c.expected);
        if (c.expected == tnx::VX_OK) {
            EXPECT_EQ(conn.Send("question"), tnx::VX_OK);
            ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == 1; }));
            EXPECT_EQ(sink.Data(), std::vector<std::string>{"answer"});
        }
        conn.socket->close(0);
        peer.Join();
        if (c.expected == tnx::VX_OK) EXPECT_EQ(atPeer, "question");
    }
}

TEST_F(VxSocket, EndOfStreamAndBrokenFramingCloseWithTheirCodes) {
    const uint32_t over = tnx::VX_MAX_PAYLOAD + 1;
    const std::string oversizeHeader{char(over >> 24), char(over >> 16), char(over >> 8), char(over)};
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<std::string> delivered;
        int close;
        int burst = 0; // messages "m0", "m1", ... written one at a time (over TLS a record each) before the bytes
    };
    std::vector<std::string> burst;
    for (int i = 0; i < 200; ++i)
        burst.push_back("m" + std::to_string(i));
    const std::vector<Case> cases = {
        {"end between messages", TestPeer::Frame("a"), {"a"}, tnx::VX_ERR_CLOSED_NORMALLY},
        {"empty frame dropped", TestPeer::Frame("") + TestPeer::Frame("b"), {"b"}, tnx::VX_ERR_CLOSED_NORMALLY},
        {"end inside a message", TestPeer::Frame("abc").substr(0, 5), {}, tnx::VX_ERR_BAD_FRAME},
        {"end inside a length", TestPeer::Frame("c") + std::string(2, '\0'), {"c"}, tnx::VX_ERR_BAD_FRAME},
        {"oversized length", oversizeHeader + std::string(64, 'z'), {}, tnx::VX_ERR_BAD_FRAME},
        // Read with the burst's last records, the end still comes after every message.
        {"end behind a burst", "", burst, tnx::VX_ERR_CLOSED_NORMALLY, int(burst.size())},
        {"broken frame behind a burst", TestPeer::Frame("c").substr(0, 3), burst, tnx::VX_ERR_BAD_FRAME,
         int(burst.size())},
    };
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == TestPeer::Mode::Tls ? " tls" : " tcp"));
            TestPeer peer(mode);
            const bool oversize = c.bytes.size() > 4 && c.bytes.compare(0, 4, oversizeHeader) == 0;
            peer.Run([&](TestPeer &p) {
                if (!p.Accept()) return;
                for (int i = 0; i < c.burst; ++i)
                    if (!p.WriteFrame(burst[size_t(i)])) return;
                if (!c.bytes.empty()) p.WriteRaw(c.bytes);
                if (oversize)
                    p.WaitClosed(); // the client ends it
                else
                    p.Close();
            });
            RecordingSink sink;
            Conn conn(peer.url(), peer.fingerprint());
            const uint64_t allocatedBefore = tnx::msg_db_t::total_allocated_bytes();
            ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
            ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
            ASSERT_TRUE(RunUntil([&] { return sink.Count("close") == 1; }));
            ASSERT_TRUE(DrainTransport());
            EXPECT_EQ(sink.Data(), c.delivered);
            EXPECT_EQ(sink.Result("close"), c.close);
            EXPECT_EQ(sink.events.back().kind, "close");
            if (oversize) {
                EXPECT_EQ(tnx::msg_db_t::total_allocated_bytes(), allocatedBefore);
            }
            EXPECT_EQ(conn.Send("x"), tnx::VX_ERR_SOCKET_CLOSED);
            peer.Join();
        }
    }
}

// A peer that sends part of a message and then nothing, its connection left open, does not hold the
// link (and the part) for ever: at the link's idle limit the link closes with the time-out's own code.
TEST_F(VxSocket, AMessageThatStopsComingClosesTheLinkAtItsIdleLimit) {
    EXPECT_EQ(tnx::VX_PARTIAL_FRAME_LIMIT_MS, 20000u) << "a silent link is noticed within 20 s";
    struct Case {
        const char *name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"half a message", TestPeer::Frame("a") + TestPeer::Frame("half of it").substr(0, 8)},
        {"half a length", TestPeer::Frame("a") + std::string(2, '\0')},
    };
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == TestPeer::Mode::Tls ? " tls" : " tcp"));
            TestPeer peer(mode);
            peer.Run([&](TestPeer &p) {
                if (!p.Accept()) return;
                p.WriteRaw(c.bytes);
                p.WaitClosed(); // silent, never closing: only the client ends it
            });
            RecordingSink sink;
            Conn conn(peer.url(), peer.fingerprint(), tnx::VX_MAX_PAYLOAD, 300);
            ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
            ASSERT_TRUE(RunUntil([&] { return sink.Count("close") == 1; }, 10s));
            EXPECT_EQ(sink.Data(), std::vector<std::string>{"a"});
            EXPECT_EQ(sink.Result("close"), tnx::VX_ERR_FRAME_TIMEOUT) << "a stall, not a broken frame";
            peer.Join();
        }
    }
}

TEST_F(VxSocket, NothingArrivesAfterCloseOrRelease) {
    // The peer floods messages; the owner ends the socket inside the first delivery.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "release" : "close");
        TestPeer peer(TestPeer::Mode::Tls);
        peer.Run([](TestPeer &p) {
            if (!p.Accept()) return;
            std::string burst;
            for (int i = 0; i < 200; ++i)
                burst += TestPeer::Frame("m" + std::to_string(i));
            p.WriteRaw(burst);
            p.WaitClosed();
        });
        RecordingSink sink;
        auto *conn = new Conn(peer.url(), peer.fingerprint());
        sink.hook = [&](const Event &e) {
            if (e.kind != "data") return;
            if (release) {
                delete conn; // releases the socket and the contexts
                conn = nullptr;
            } else {
                conn->socket->close(0);
            }
        };
        ASSERT_EQ(conn->Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("data") >= 1; }));
        peer.Join(); // the burst is out and the peer saw the end
        ASSERT_TRUE(DrainTransport());
        EXPECT_EQ(sink.Count("data"), 1u);
        EXPECT_EQ(sink.events.size(), 2u); // connect, one message
        delete conn;
    }

    // Closed while still connecting: not even the connect result comes. (Nobody accepts: the
    // connection stays in the listen backlog, its handshake unanswered.)
    TestPeer peer(TestPeer::Mode::Tls);
    RecordingSink sink;
    Conn conn(peer.url(), peer.fingerprint());
    ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
    conn.socket->close(0);
    ASSERT_TRUE(DrainTransport());
    EXPECT_TRUE(sink.events.empty());
    peer.Join();
}

TEST_F(VxSocket, SendReportsComeBeforeTheAnswerAloneWhenNoneComesAndNotAfterClose) {
    TestPeer peer(TestPeer::Mode::Tcp);
    std::vector<std::string> atPeer(4);
    bool peerSawClose = false;
    peer.Run([&](TestPeer &p) {
        if (!p.Accept() || !p.ReadFrame(atPeer[0])) return;
        p.WriteFrame("re:" + atPeer[0]); // answered at once
        p.ReadFrame(atPeer[1]);          // never answered
        p.ReadFrame(atPeer[2]);
        p.ReadFrame(atPeer[3]);
        peerSawClose = p.WaitClosed();
    });
    RecordingSink sink;
    Conn conn(peer.url(), "");
    ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
    auto kinds = [&] {
        std::vector<std::string> out;
        for (const auto &e : sink.events)
            out.push_back(e.kind);
        return out;
    };

    ASSERT_EQ(conn.Send("ping"), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == 1; }));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"connect", "send", "data"}));

    ASSERT_EQ(conn.Send("quiet"), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("send") == 2; }));

    // Sent together just before the close: the peer gets them, the owner hears nothing of them.
    InCallbackOfTheLoop([&] {
        ASSERT_EQ(conn.Send("last"), tnx::VX_OK);
        ASSERT_EQ(conn.Send("very last"), tnx::VX_OK);
        conn.socket->close(0);
    });
    peer.Join();
    EXPECT_EQ(atPeer, (std::vector<std::string>{"ping", "quiet", "last", "very last"}));
    EXPECT_TRUE(peerSawClose);
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"connect", "send", "data", "send"}));
}

// The burst is written a message at a time (over TLS a record each) and lies in the socket, whole,
// by the time the owner reads past the first message: a read takes many records at once, and those
// left in the link's buffer are delivered although the socket shows nothing more.
TEST_F(VxSocket, ABurstArrivesInOrderAndALoopRunInsideACallbackDeliversNothingMore) {
    constexpr int kBurst = 300; // several turns of the owner's loop
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        std::atomic<bool> allWritten{false};
        TestPeer peer(mode);
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            for (int i = 0; i < kBurst; ++i)
                if (!p.WriteFrame("m" + std::to_string(i))) return;
            allWritten = true;
            p.WaitClosed();
        });
        RecordingSink sink;
        Conn conn(peer.url(), peer.fingerprint());
        size_t duringNestedLoop = 0;
        sink.hook = [&](const Event &e) {
            if (e.kind != "data" || e.data != "m0") return;
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!allWritten && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            const size_t before = sink.events.size();
            RunUntil([&] { return sink.events.size() > before; }, 100ms); // a modal dialog's loop
            duringNestedLoop = sink.events.size() - before;
        };
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        EXPECT_TRUE(RunUntil([&] { return sink.Count("data") == size_t(kBurst); }));
        EXPECT_TRUE(allWritten);
        EXPECT_EQ(duringNestedLoop, 0u);
        std::vector<std::string> expected;
        for (int i = 0; i < kBurst; ++i)
            expected.push_back("m" + std::to_string(i));
        EXPECT_EQ(sink.Data(), expected);
        conn.socket->close(0);
        peer.Join();
    }
}

// A burst the owner sends from its loop's thread outside a callback, more than a segment's worth with a large message
// in it, reaches the peer whole and in order though the owner does not turn its loop afterwards (it may wait for the
// peer instead); once the loop turns, every send is reported, and a lone message after the burst is answered.
TEST_F(VxSocket, ABurstSentOutsideACallbackReachesThePeerWithoutTheLoopTurning) {
    constexpr int kBurst = 120;
    const auto payload = [](int i) { return i == kBurst / 2 ? std::string(100000, 'L') : "b" + std::to_string(i); };
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        std::vector<std::string> atPeer(kBurst);
        std::atomic<bool> burstRead{false};
        TestPeer peer(mode);
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            for (auto &frame : atPeer)
                if (!p.ReadFrame(frame)) return;
            burstRead = true;
            std::string lone;
            if (!p.WriteFrame("burst") || !p.ReadFrame(lone) || !p.WriteFrame("re:" + lone)) return;
            p.WaitClosed();
        });
        RecordingSink sink;
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        for (int i = 0; i < kBurst; ++i)
            ASSERT_EQ(conn.Send(payload(i)), tnx::VX_OK);
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!burstRead && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        ASSERT_TRUE(burstRead);
        for (int i = 0; i < kBurst; ++i)
            EXPECT_EQ(atPeer[size_t(i)], payload(i)) << i;
        ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == 1; }));
        EXPECT_EQ(conn.Send("lone"), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == 2; }));
        EXPECT_EQ(sink.Data(), (std::vector<std::string>{"burst", "re:lone"}));
        EXPECT_EQ(sink.Count("send"), size_t(kBurst) + 1);
        EXPECT_EQ(sink.Result("send"), tnx::VX_OK);
        conn.socket->close(0);
        peer.Join();
    }
}

// Messages the sink keeps beyond its callback (a reference of its own) keep their bytes, whether they lay whole in
// one read or spanned several, while the reads after them go on; one the sink chains a block of its own to goes
// with that block.
TEST_F(VxSocket, AMessageTheSinkKeepsKeepsItsBytesWhileLaterReadsGoOn) {
    constexpr int kMessages = 400;
    std::vector<std::string> sent;
    for (int i = 0; i < kMessages; ++i) // every 50th longer than a read
        sent.push_back(std::string(i % 50 == 7 ? 100000 + i : 1 + i * 37 % 3000, char('a' + i % 26)) +
                       std::to_string(i));
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        TestPeer peer(mode);
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            std::string burst;
            for (const auto &m : sent)
                burst += TestPeer::Frame(m);
            p.WriteRaw(burst);
            p.WaitClosed();
        });
        struct KeepingSink : RecordingSink {
            std::vector<tnx::msg_db_t *> kept;
            int chained = 0;
            int on_data_indicate(tnx::msg_db_t *msg, tnx::async_socket_it *, tnx::socket_ctx_t *) override {
                if ((kept.size() + size_t(chained)) % 10 == 3) {
                    tnx::msg_db_t *block = tnx::msg_db_t::new_instance(1);
                    block->write("+", 1);
                    msg->append(block); // freed with the message
                    ++chained;
                } else {
                    msg->add_ref();
                    kept.push_back(msg);
                }
                return 0;
            }
        } sink;
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.kept.size() + size_t(sink.chained) == sent.size(); }));
        std::vector<std::string> expected, got;
        for (size_t i = 0; i < sent.size(); ++i)
            if (i % 10 != 3) expected.push_back(sent[i]);
        for (tnx::msg_db_t *msg : sink.kept) {
            std::string bytes(msg->get_chain_length(), '\0');
            msg->read(bytes.data(), uint32_t(bytes.size()));
            got.push_back(bytes);
            msg->release();
        }
        EXPECT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
        conn.socket->close(0);
        peer.Join();
    }
}

// A peer that streams keeps the owner's loop looking for its next message for a moment before it sleeps; once the
// stream pauses, the loop sleeps (the looking is bounded), and what comes after the pause still arrives, in order.
TEST_F(VxSocket, AStreamThatPausesLeavesTheLoopAsleepAndKeepsItsOrder) {
    constexpr int kStream = 3000;
    const auto threadCpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::nanoseconds(int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec);
    };
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        TestPeer peer(mode);
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            for (int i = 0; i < kStream; ++i)
                if (!p.WriteFrame("s" + std::to_string(i))) return;
            std::this_thread::sleep_for(300ms);
            p.WriteFrame("after the pause");
            p.WaitClosed();
        });
        RecordingSink sink;
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == size_t(kStream); }));
        const auto cpuBefore = threadCpu();
        const auto wallBefore = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunUntil([&] { return sink.Count("data") == size_t(kStream) + 1; }));
        const auto wall = std::chrono::steady_clock::now() - wallBefore;
        const auto cpu = threadCpu() - cpuBefore;
        EXPECT_GT(wall, 200ms);
        EXPECT_LT(cpu, 30ms) << "the loop's thread spent " << cpu.count() << " ns of " << wall.count() << " ns";
        std::vector<std::string> expected;
        for (int i = 0; i < kStream; ++i)
            expected.push_back("s" + std::to_string(i));
        expected.push_back("after the pause");
        EXPECT_EQ(sink.Data(), expected);
        conn.socket->close(0);
        peer.Join();
    }
}

// Events given to a mailbox from several threads at once, in groups, while its loop hands them over and the
// owner holds written sends of its own from inside the callbacks: each is handed over once, each thread's in
// the order given.
TEST_F(VxSocket, EventsGivenFromManyThreadsAtOnceArriveOnceEachInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 20000;
    auto box = tnx::Mailbox::Create(tnx::thread_wrapper_t::current());
    ASSERT_TRUE(box);
    TestPeer peer(TestPeer::Mode::Tcp); // names a remote context; never connected to
    tnx::socket_ctx_t *remote = tnx::socket_ctx_t::new_instance(peer.url().c_str(), 0, tnx::FAMILY_ANY, nullptr);
    RecordingSink sink;
    int held = 0;
    sink.hook = [&](const Event &e) {
        if (e.result > 0 && e.result % 1000 == 0) box->HoldWrittenSends(1), ++held; // reported as VX_OK
    };
    const uint64_t gen = box->Attach(nullptr, &sink, remote, {});
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            std::vector<tnx::Event> group;
            for (int i = 0; i < kEach;) {
                group.clear();
                for (int n = 1 + i % 7; n > 0 && i < kEach; --n, ++i)
                    group.push_back(tnx::Event{tnx::Event::Kind::Send, (t + 1) * 1000000 + i, gen, nullptr});
                box->Push(group.data(), group.size());
            }
        });
    go = true;
    const bool all = RunUntil([&] { return sink.Count("send") == size_t(kThreads * kEach + held); }, 20s);
    for (auto &thread : threads)
        thread.join();
    ASSERT_TRUE(all);
    std::vector<int> next(kThreads, 0);
    int reportedHeld = 0;
    bool inOrder = true;
    for (const auto &e : sink.events) {
        if (e.result == tnx::VX_OK) {
            ++reportedHeld;
            continue;
        }
        const int t = e.result / 1000000 - 1, i = e.result % 1000000;
        inOrder = inOrder && t >= 0 && t < kThreads && i == next[size_t(t)]++;
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
    EXPECT_EQ(reportedHeld, held);
    EXPECT_GT(held, 0);
    box->Detach();
    remote->release();
}

// A mailbox made for a loop by another thread, while the loop sleeps on the few descriptors of its own mailbox
// alone, is heard at its first ring: the loop is woken to watch the new one too (nothing else wakes it here).
TEST_F(VxSocket, AMailboxMadeByAnotherThreadForASleepingLoopIsHeard) {
    const tnx::thread_wrapper_t owner = tnx::thread_wrapper_t::current();
    GMainContext *context = owner.run_loop().context();
    auto own = tnx::Mailbox::Create(owner);
    ASSERT_TRUE(own);
    while (g_main_context_iteration(context, FALSE)) {
    }
    std::atomic<bool> asleep{false}, heard{false}, timedOut{false};
    std::shared_ptr<tnx::Mailbox> made;
    std::thread other([&] {
        while (!asleep)
            std::this_thread::yield();
        std::this_thread::sleep_for(20ms); // the loop is in its poll by now, most likely
        made = tnx::Mailbox::Create(owner);
        if (!made) {
            timedOut = true;
            g_main_context_wakeup(context);
            return;
        }
        made->Push(tnx::Event{tnx::Event::Kind::Marker, 0, 0, nullptr,
                              new tnx::DrainPoint(owner.run_loop(), [&] { heard = true; })});
        for (int i = 0; i < 1000 && !heard; ++i)
            std::this_thread::sleep_for(10ms);
        if (!heard) timedOut = true;
        g_main_context_wakeup(context);
    });
    while (!heard && !timedOut) {
        asleep = true;
        g_main_context_iteration(context, TRUE);
    }
    other.join();
    EXPECT_TRUE(made);
    EXPECT_FALSE(timedOut);
    made.reset();
    own.reset();
}

// A peer that resets the connection while the owner sends (over TLS the writes, and the close's close_notify, pass
// through the TLS layer): the link closes with a close, or the owner's own close ends it quietly; either way the
// process, which leaves the broken-pipe signal as it is, lives on.
TEST_F(VxSocket, APeerThatResetsTheConnectionWhileTheOwnerSendsEndsOnlyTheLink) {
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        for (bool ownerCloses : {false, true}) {
            SCOPED_TRACE(std::string(mode == TestPeer::Mode::Tls ? "tls" : "tcp") +
                         (ownerCloses ? ", the owner closes before its loop sees the reset" : ""));
            TestPeer peer(mode);
            std::atomic<bool> reset{false};
            peer.Run([&](TestPeer &p) {
                if (!p.Accept()) return;
                std::this_thread::sleep_for(50ms); // what the owner sent meanwhile lies unread: closing resets
                p.Close();
                reset = true;
            });
            RecordingSink sink;
            Conn conn(peer.url(), peer.fingerprint());
            ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
            ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
            const std::string payload(1024, 'r');
            while (!reset) {
                conn.Send(payload);
                krctest::RunFor(1ms);
            }
            // The reset has come; the owner goes on writing as fast as it can without turning its loop, so only
            // the writes meet it (the link's I/O thread among them, once the socket stops taking them at once).
            const size_t closes = sink.Count("close");
            for (int i = 0; i < 100000; ++i)
                conn.Send(payload);
            if (ownerCloses) {
                conn.socket->close(0);
                krctest::RunFor(200ms); // the I/O thread ends the link meanwhile
                EXPECT_EQ(sink.Count("close"), closes) << "nothing follows the owner's close";
            } else {
                EXPECT_TRUE(RunUntil([&] { return sink.Count("close") == 1; }));
                EXPECT_EQ(conn.Send(payload), tnx::VX_ERR_SOCKET_CLOSED);
                conn.socket->close(0);
            }
            peer.Join();
        }
    }
}

// A peer that never stops sending does not keep the owner's loop to itself: another socket's
// message on the same loop comes through while the flood goes on.
TEST_F(VxSocket, AFloodOnOneSocketLeavesTheLoopToTheOthers) {
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        std::atomic<bool> stop{false};
        TestPeer flooding(mode);
        flooding.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            std::string chunk;
            for (int i = 0; i < 500; ++i)
                chunk += TestPeer::Frame("flood");
            while (!stop && p.WriteRaw(chunk)) {
            }
        });
        TestPeer quiet(mode);
        quiet.Run([](TestPeer &p) {
            std::string request;
            if (p.Accept() && p.ReadFrame(request)) p.WriteFrame("re:" + request), p.WaitClosed();
        });
        RecordingSink floodSink, quietSink;
        // The owner takes longer over each message than the peer does to send it: the flooding
        // socket is never empty.
        floodSink.hook = [](const Event &) {
            const auto until = std::chrono::steady_clock::now() + 20us;
            while (std::chrono::steady_clock::now() < until) {
            }
        };
        Conn floodConn(flooding.url(), flooding.fingerprint());
        Conn quietConn(quiet.url(), quiet.fingerprint());
        ASSERT_EQ(floodConn.Connect(&floodSink), tnx::VX_OK);
        ASSERT_EQ(quietConn.Connect(&quietSink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return quietSink.Count("connect") == 1 && floodSink.Count("data") > 1000; }));
        ASSERT_EQ(quietConn.Send("ping"), tnx::VX_OK);
        EXPECT_TRUE(RunUntil([&] { return quietSink.Count("data") == 1; }));
        EXPECT_EQ(quietSink.Data(), std::vector<std::string>{"re:ping"});
        stop = true;
        floodConn.socket->close(0);
        quietConn.socket->close(0);
        flooding.Join();
        quiet.Join();
    }
}

// Large messages that are all in the socket at once (a room's notices of one change) are handed over one a turn of the
// owner's loop, in order, each whole: the owner's other work runs between two of them. Small ones still go many a turn.
TEST_F(VxSocket, LargeMessagesInTheSocketTogetherAreHandedOverOneATurn) {
    constexpr int kLarge = 6, kSmall = 40;
    constexpr size_t kLargeSize = 70000;
    for (auto mode : {TestPeer::Mode::Tcp, TestPeer::Mode::Tls}) {
        SCOPED_TRACE(mode == TestPeer::Mode::Tls ? "tls" : "tcp");
        std::atomic<bool> go{false};
        TestPeer peer(mode);
        peer.Run([&](TestPeer &p) {
            if (!p.Accept()) return;
            while (!go)
                std::this_thread::yield();
            std::string burst;
            for (int i = 0; i < kLarge; ++i)
                burst += TestPeer::Frame(std::string(kLargeSize, char('a' + i)));
            for (int i = 0; i < kSmall; ++i)
                burst += TestPeer::Frame("s" + std::to_string(i));
            if (p.WriteRaw(burst)) p.WaitClosed();
        });
        // Counts the loop's turns: posted again at each, it runs once a turn.
        int turns = 0;
        auto alive = std::make_shared<bool>(true);
        std::function<void()> count = [&turns, &count, alive] {
            if (!*alive) return;
            ++turns;
            Pmx::RunLoop::Current().Post(count);
        };
        RecordingSink sink;
        std::vector<int> turnOf;
        sink.hook = [&](const Event &e) {
            if (e.kind == "data") turnOf.push_back(turns);
        };
        Conn conn(peer.url(), peer.fingerprint());
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        // The whole burst is in the socket before the owner reads it.
        go = true;
        std::this_thread::sleep_for(200ms);
        Pmx::RunLoop::Current().Post(count);
        EXPECT_TRUE(RunUntil([&] { return sink.Count("data") == size_t(kLarge + kSmall); }));
        *alive = false;
        const std::vector<std::string> data = sink.Data();
        ASSERT_EQ(data.size(), size_t(kLarge + kSmall));
        for (int i = 0; i < kLarge; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(data[size_t(i)], std::string(kLargeSize, char('a' + i))) << "whole and in order";
            if (i > 0) EXPECT_GT(turnOf[size_t(i)], turnOf[size_t(i - 1)]) << "the loop turned between two";
        }
        for (int i = 0; i < kSmall; ++i)
            EXPECT_EQ(data[size_t(kLarge + i)], "s" + std::to_string(i));
        EXPECT_LT(turnOf.back() - turnOf[kLarge], kSmall - 1) << "small messages go several a turn";
        conn.socket->close(0);
        peer.Join();
        RunPending();
    }
}

TEST_F(VxSocket, AThousandLinksReadableAtOnceAreEachServedOnce) {
    constexpr int kLinks = 1000;
    LoopbackLinks set;
    ASSERT_NO_FATAL_FAILURE(set.Open(kLinks));
    auto countOf = [&](const char *kind) { return set.CountOf(kind); };
    const auto &sinks = set.sinks;
    const auto &accepted = set.accepted;

    // Every link's frame is in its socket before the loop looks again: all of them are ready in one turn.
    const std::string frame = TestPeer::Frame("burst");
    for (int fd : accepted)
        ASSERT_EQ(::write(fd, frame.data(), frame.size()), ssize_t(frame.size()));
    // A turn that never ends never returns here: the watchdog makes that a failure, not a hung run.
    std::mutex m;
    std::condition_variable cv;
    bool served = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> g(m);
        if (!cv.wait_for(g, 60s, [&] { return served; })) {
            std::fprintf(stderr, "the loop did not come back from a turn with %d links ready\n", kLinks);
            std::abort();
        }
    });
    const bool all = RunUntil([&] { return countOf("data") >= kLinks; }, 30s);
    {
        std::lock_guard<std::mutex> g(m);
        served = true;
    }
    cv.notify_one();
    watchdog.join();
    EXPECT_TRUE(all);
    for (const auto &s : sinks)
        EXPECT_EQ(s->Data(), std::vector<std::string>{"burst"});
    EXPECT_EQ(countOf("close"), 0u);
}

// Every link sends a burst of frames at the largest payload a frame may carry, from the loop's thread outside a
// callback, while no peer reads: each socket fills, the rest of every burst waits, and every link becomes writable
// together once the peers read. Each peer gets its link's frames whole and in order, every send is reported, and no
// link is closed.
TEST_F(VxSocket, LinksSendingTheLargestFramesAtOnceDeliverEachWholeAndInOrder) {
    constexpr int kLinks = 48;
    constexpr int kFrames = 5;
    const auto payload = [](int link, int i) {
        return i % 2 == 0 ? "s" + std::to_string(link) + "." + std::to_string(i)
                          : std::string(tnx::VX_MAX_PAYLOAD, char('A' + (link + i) % 26));
    };
    // A small window at the peers' ends, so that no burst fits in flight.
    LoopbackLinks set;
    ASSERT_NO_FATAL_FAILURE(set.Open(kLinks, 32 * 1024));
    auto countOf = [&](const char *kind) { return set.CountOf(kind); };
    const auto &conns = set.conns;
    const auto &accepted = set.accepted;
    // The peer finds which accepted end is which link by the name in the link's first frame.
    for (int link = 0; link < kLinks; ++link)
        for (int i = 0; i < kFrames; ++i)
            ASSERT_EQ(conns[size_t(link)]->Send(payload(link, i)), tnx::VX_OK) << link << " " << i;

    // The peers read every socket at once, each frame by its length.
    std::vector<std::vector<std::string>> frames(accepted.size());
    std::atomic<bool> allRead{false};
    std::thread reader([&] {
        std::vector<std::string> pending(accepted.size());
        std::vector<char> buffer(1 << 16);
        const auto until = std::chrono::steady_clock::now() + 60s;
        size_t done = 0;
        while (done < accepted.size() && std::chrono::steady_clock::now() < until) {
            std::vector<pollfd> fds;
            for (size_t k = 0; k < accepted.size(); ++k)
                if (frames[k].size() < size_t(kFrames)) fds.push_back({accepted[k], POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
            for (const pollfd &p : fds) {
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const size_t k = size_t(std::find(accepted.begin(), accepted.end(), p.fd) - accepted.begin());
                const ssize_t n = ::recv(p.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (n <= 0) continue;
                pending[k].append(buffer.data(), size_t(n));
                while (pending[k].size() >= 4) {
                    const auto *h = reinterpret_cast<const uint8_t *>(pending[k].data());
                    const size_t len = (size_t(h[0]) << 24) | (size_t(h[1]) << 16) | (size_t(h[2]) << 8) | h[3];
                    if (pending[k].size() < 4 + len) break;
                    frames[k].push_back(pending[k].substr(4, len));
                    pending[k].erase(0, 4 + len);
                    if (frames[k].size() == size_t(kFrames)) ++done;
                }
            }
        }
        allRead = done == accepted.size();
    });
    const bool reported = RunUntil([&] { return countOf("send") == size_t(kLinks * kFrames); }, 60s);
    reader.join();
    ASSERT_TRUE(allRead);
    EXPECT_TRUE(reported);
    std::vector<bool> seen(kLinks, false);
    for (const auto &got : frames) {
        ASSERT_EQ(got.size(), size_t(kFrames));
        const int link = std::atoi(got[0].c_str() + 1);
        ASSERT_TRUE(link >= 0 && link < kLinks && !seen[size_t(link)]) << got[0];
        seen[size_t(link)] = true;
        for (int i = 0; i < kFrames; ++i)
            EXPECT_TRUE(got[size_t(i)] == payload(link, i)) << "link " << link << " frame " << i;
    }
    for (const auto &s : set.sinks)
        EXPECT_EQ(s->Result("send"), tnx::VX_OK);
    EXPECT_EQ(countOf("close"), 0u);
}

TEST_F(VxSocket, CallbacksRunOnTheThreadThatCreatedTheSocket) {
    TestPeer peer(TestPeer::Mode::Tls);
    peer.Run([](TestPeer &p) {
        std::string m;
        if (p.Accept() && p.ReadFrame(m)) p.WriteFrame("re:" + m), p.WaitClosed();
    });
    std::thread::id worker;
    std::atomic<bool> workerDone{false};
    RecordingSink sink;
    std::thread t([&] {
        Pmx::ScopedThreadRunLoop loop; // the worker's own run loop
        worker = std::this_thread::get_id();
        Conn conn(peer.url(), peer.fingerprint());
        conn.Connect(&sink);
        RunUntil([&] { return sink.Count("connect") == 1; });
        conn.Send("ping");
        RunUntil([&] { return sink.Count("data") == 1 && sink.Count("send") == 1; });
        conn.socket->close(0);
        workerDone = true;
    });
    // Meanwhile the main thread's loop runs too and must receive nothing.
    ASSERT_TRUE(RunUntil([&] { return workerDone.load(); }));
    t.join();
    ASSERT_TRUE(DrainTransport());
    ASSERT_EQ(sink.Data(), std::vector<std::string>{"re:ping"});
    ASSERT_EQ(sink.events.size(), 3u);
    for (const auto &e : sink.events) {
        EXPECT_EQ(e.thread, worker) << e.kind;
        EXPECT_NE(e.thread, std::this_thread::get_id());
    }
    peer.Join();
}

TEST_F(VxSocket, DrainPointComesAfterWhatWasUnderWayForTheLoop) {
    EXPECT_EQ(tnx::vx_sync(nullptr, nullptr), tnx::VX_ERR_REJECTED);
    ASSERT_TRUE(DrainTransport()); // no socket on this loop: it still comes

    // A send the peer has read was written while the loop stayed still: its report, held for the
    // loop's next turn, is handed over before the drain point.
    TestPeer peer(TestPeer::Mode::Tcp);
    std::atomic<int> peerRead{0};
    peer.Run([&](TestPeer &p) {
        std::string m;
        if (!p.Accept()) return;
        while (peerRead < 5 && p.ReadFrame(m))
            ++peerRead;
        p.WaitClosed();
    });
    RecordingSink sink;
    Conn conn(peer.url(), "");
    ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
    ASSERT_EQ(conn.Send("ping"), tnx::VX_OK);
    while (peerRead < 1)
        std::this_thread::yield(); // the owner's loop stays still meanwhile
    ASSERT_TRUE(DrainTransport());
    EXPECT_EQ(sink.Count("send"), 1u);

    // Outside a callback the owner may wait for the peer without turning its loop: the first message
    // goes out at once, the I/O thread writes the rest a moment later. From a callback, those after
    // the first wait for the turn to end, or for a drain point asked meanwhile, which writes them
    // before it is placed.
    const auto peerHasRead = [&](int n) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (peerRead < n && std::chrono::steady_clock::now() < until)
            std::this_thread::yield(); // the owner's loop stays still meanwhile
        return peerRead >= n;
    };
    ASSERT_EQ(conn.Send("one"), tnx::VX_OK);
    ASSERT_EQ(conn.Send("two"), tnx::VX_OK);
    EXPECT_TRUE(peerHasRead(3));
    auto reached = std::make_shared<bool>(false);
    InCallbackOfTheLoop([&] {
        ASSERT_EQ(conn.Send("three"), tnx::VX_OK);
        ASSERT_EQ(conn.Send("four"), tnx::VX_OK);
        ASSERT_EQ(tnx::vx_sync(nullptr, [reached] { *reached = true; }), tnx::VX_OK);
        EXPECT_TRUE(peerHasRead(5));
    });
    ASSERT_TRUE(RunUntil([&] { return *reached; }));
    EXPECT_EQ(sink.Count("send"), 5u);

    conn.socket->close(0);
    peer.Join();
}

TEST(VxLifecycle, ThreadRunsFromFirstInitToLastUninit) {
    EXPECT_EQ(vx_init(kModule, tnx::VX_API_VERSION + 1, nullptr, 0, nullptr), tnx::VX_ERR_REJECTED);
    EXPECT_EQ(vx_uninit(kModule + 1), tnx::VX_ERR_REJECTED); // never initialised

    tnx::socket_ctx_t *local =
        tnx::socket_ctx_t::new_instance("0.0.0.0", 0, tnx::TRANSPORT_TCP, 0, tnx::FAMILY_ANY, nullptr);
    EXPECT_EQ(tnx::async_socket_it::new_instance(local, nullptr), nullptr); // not started

    // Two modules; the library stops only after both let go, closing what is still open.
    TestPeer peer(TestPeer::Mode::Tcp);
    bool peerSawClose = false;
    peer.Run([&](TestPeer &p) {
        if (p.Accept()) peerSawClose = p.WaitClosed();
    });
    ASSERT_EQ(vx_init(kModule, tnx::VX_API_VERSION, nullptr, 0, nullptr), tnx::VX_OK);
    ASSERT_EQ(vx_init(kModule + 1, tnx::VX_API_VERSION, nullptr, 0, nullptr), tnx::VX_OK);
    RecordingSink sink;
    {
        Conn conn(peer.url(), "");
        ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
        ASSERT_TRUE(RunUntil([&] { return sink.Count("connect") == 1; }));
        EXPECT_EQ(vx_uninit(kModule), tnx::VX_OK);
        EXPECT_EQ(conn.Send("still up"), tnx::VX_OK);
        EXPECT_EQ(vx_uninit(kModule + 1), tnx::VX_OK); // joins the I/O thread
        EXPECT_EQ(conn.Send("down"), tnx::VX_ERR_SOCKET_CLOSED);
        ASSERT_TRUE(DrainTransport()); // stopped: what the thread left is handed over
    }
    peer.Join();
    EXPECT_TRUE(peerSawClose);
    EXPECT_EQ(sink.Count("close"), 0u);

    // And starts again.
    ASSERT_EQ(vx_init(kModule, tnx::VX_API_VERSION, nullptr, 0, nullptr), tnx::VX_OK);
    tnx::async_socket_it *again = tnx::async_socket_it::new_instance(local, nullptr);
    EXPECT_NE(again, nullptr);
    if (again) again->release();
    EXPECT_EQ(vx_uninit(kModule), tnx::VX_OK);
    local->release();
}

TEST_F(VxSocket, SlowOwnerHoldsBackAFastPeerInsteadOfGrowingMemory) {
    // The peer writes 512 KiB messages as fast as the socket takes them; the owner spends 20 ms on
    // each. Receiving stops while the messages waiting for the owner pass the bound and goes on as
    // they drain, so memory stays flat and every message still arrives, in order.
    constexpr int kHandled = 60; // 1.2 s of the owner's work
    const std::string payload(tnx::VX_MAX_PAYLOAD, 'm');
    TestPeer peer(TestPeer::Mode::Tcp);
    std::atomic<int> written{0};
    peer.Run([&](TestPeer &p) {
        if (!p.Accept()) return;
        for (int i = 0; i < 10000; ++i) {
            std::string frame = TestPeer::Frame(payload);
            frame[4] = char('0' + i % 10);
            if (!p.WriteRaw(frame)) return; // the owner closed
            ++written;
        }
    });
    RecordingSink sink;
    Conn conn(peer.url(), "");
    uint64_t baseline = 0, peakResident = 0;
    bool inOrder = true;
    int handled = 0;
    sink.hook = [&](const Event &e) {
        if (e.kind != "data") return;
        inOrder = inOrder && e.data.size() == payload.size() && e.data[0] == char('0' + handled % 10);
        sink.events.clear(); // keep none of the messages
        std::this_thread::sleep_for(20ms);
        if (++handled == 4) baseline = krctest::ResidentBytes();
        peakResident = std::max<uint64_t>(peakResident, krctest::ResidentBytes());
    };
    ASSERT_EQ(conn.Connect(&sink), tnx::VX_OK);
    ASSERT_TRUE(RunUntil([&] { return handled >= kHandled; }, 20s));
    EXPECT_TRUE(inOrder);
    // The address sanitizer keeps freed blocks in quarantine: under it resident memory grows anyway. The
    // test itself is not instrumented, so it asks whether the sanitizer's run-time is in the process.
    if (!krctest::UnderAddressSanitizer()) {
        EXPECT_LT(peakResident - baseline, 32u << 20) << "baseline " << baseline << ", peak " << peakResident;
    }
    // The peer is held back by TCP: it got ahead of the owner by no more than what the bound and the
    // socket buffers hold.
    EXPECT_LT(written.load() - handled, 64);
    conn.socket->close(0);
    peer.Join();
}

// Answers asked for within an answers_may_wait_t are read once the gathering window ends, all of those that came
// meanwhile in one turn of the loop, each link's in its order and with its end behind them; an answer that comes
// only after that window is read after the next; a link that was not asked so is read as soon as its bytes come,
// and the windows end with nothing else to wake the loop. With one link the loop polls its descriptors itself until
// the window, and again after it.
TEST_F(VxSocket, AnswersThatMayWaitAreReadTogetherOnceTheWindowEndsAndOtherLinksAtOnce) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kWindow = std::chrono::microseconds(tnx::MailboxHub::kGatherUs);
    struct Case {
        int asked, plain;
    };
    for (const Case c : {Case{1, 0}, Case{4, 1}}) {
        SCOPED_TRACE(std::to_string(c.asked) + " asked, " + std::to_string(c.plain) + " not");
        const int links = c.asked + c.plain;
        std::string url;
        const int listener = LoopbackListener(links, url);
        ASSERT_GE(listener, 0);

        std::vector<std::unique_ptr<RecordingSink>> sinks;
        std::vector<std::unique_ptr<Conn>> conns;
        for (int i = 0; i < links; ++i) {
            sinks.push_back(std::make_unique<RecordingSink>());
            conns.push_back(std::make_unique<Conn>(url, ""));
            ASSERT_EQ(conns.back()->Connect(sinks.back().get()), tnx::VX_OK);
        }
        ASSERT_TRUE(RunUntil([&] {
            for (const auto &s : sinks)
                if (s->Count("connect") == 0) return false;
            return true;
        }));
        // Each link names itself to the peer, so that the peer's ends are known apart.
        for (int i = 0; i < links; ++i)
            ASSERT_EQ(conns[size_t(i)]->Send(std::to_string(i)), tnx::VX_OK);
        std::vector<int> peerOf(size_t(links), -1);
        for (int i = 0; i < links; ++i) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            ASSERT_GE(fd, 0);
            // Written by the loop before it sleeps: the loop runs until the frame is there.
            std::string frame;
            ASSERT_TRUE(RunUntil([&] {
                char buf[64];
                const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
                if (n > 0) frame.append(buf, size_t(n));
                return frame.size() >= 5;
            }));
            const int id = std::stoi(frame.substr(4));
            ASSERT_TRUE(id >= 0 && id < links);
            peerOf[size_t(id)] = fd;
        }

        // The loop's turns, counted as it prepares each; every message handed over notes the turn it came in.
        static int turns = 0;
        static GSourceFuncs counting = {[](GSource *, gint *timeout) -> gboolean {
                                            *timeout = -1;
                                            ++turns;
                                            return FALSE;
                                        },
                                        nullptr, [](GSource *, GSourceFunc, gpointer) -> gboolean { return TRUE; },
                                        nullptr, nullptr, nullptr};
        GMainContext *context = Pmx::RunLoop::Current().context();
        GSource *counter = g_source_new(&counting, sizeof(GSource));
        g_source_attach(counter, context);
        std::vector<int> answerTurn(size_t(links), -1);
        Clock::time_point firstAnswer{};
        for (int i = 0; i < c.asked; ++i)
            sinks[size_t(i)]->hook = [&, i](const Event &e) {
                if (e.kind != "data") return;
                if (answerTurn[size_t(i)] < 0) answerTurn[size_t(i)] = turns;
                if (firstAnswer == Clock::time_point{}) firstAnswer = Clock::now();
            };
        // Should the window never end by itself, this ends the wait (and fails the test).
        bool fellBack = false;
        GSource *fallback = g_timeout_source_new(10000);
        g_source_set_callback(
            fallback,
            [](gpointer p) -> gboolean {
                *static_cast<bool *>(p) = true;
                return G_SOURCE_REMOVE;
            },
            &fellBack, nullptr);
        g_source_attach(fallback, context);
        const auto iterateUntil = [&](const std::function<bool()> &done) {
            g_main_context_push_thread_default(context);
            while (!done() && !fellBack)
                g_main_context_iteration(context, TRUE);
            g_main_context_pop_thread_default(context);
        };

        const auto asked = Clock::now();
        for (int i = 0; i < c.asked; ++i) {
            tnx::msg_db_t *msg = tnx::msg_db_t::new_instance(3);
            msg->write("ask", 3);
            {
                const tnx::answers_may_wait_t answersMayWait;
                EXPECT_EQ(conns[size_t(i)]->socket->send(msg, 0), tnx::VX_OK);
            }
            msg->release();
        }
        // The asked links are answered twice, at once but the last of several, whose answer comes once the others
        // were read; its peer ends the stream behind it.
        const int late = c.asked > 1 ? c.asked - 1 : c.asked;
        const auto answer = [&](int i) {
            const std::string bytes =
                TestPeer::Frame("answer " + std::to_string(i)) + TestPeer::Frame("then " + std::to_string(i));
            ASSERT_EQ(::write(peerOf[size_t(i)], bytes.data(), bytes.size()), ssize_t(bytes.size()));
            if (i == c.asked - 1) ::shutdown(peerOf[size_t(i)], SHUT_WR);
        };
        for (int i = 0; i < late; ++i)
            answer(i);
        const bool answeredInWindow = Clock::now() - asked < kWindow;
        for (int i = c.asked; i < links; ++i) {
            const std::string bytes = TestPeer::Frame("busy");
            ASSERT_EQ(::write(peerOf[size_t(i)], bytes.data(), bytes.size()), ssize_t(bytes.size()));
        }
        const auto answered = [&](int upTo) {
            for (int i = 0; i < upTo; ++i)
                if (sinks[size_t(i)]->Count("data") < 2) return false;
            return upTo < c.asked || sinks[size_t(c.asked - 1)]->Count("close") > 0;
        };
        if (c.plain > 0) {
            iterateUntil([&] {
                for (int i = c.asked; i < links; ++i)
                    if (sinks[size_t(i)]->Count("data") == 0) return false;
                return true;
            });
            if (Clock::now() - asked < kWindow)
                for (int i = 0; i < c.asked; ++i)
                    EXPECT_EQ(sinks[size_t(i)]->Count("data"), 0u) << "an answer was read before the window ended";
        }
        iterateUntil([&] { return answered(late); });
        EXPECT_GE(firstAnswer - asked, kWindow);
        if (late < c.asked) {
            EXPECT_EQ(sinks[size_t(late)]->Count("data"), 0u);
            answer(late);
        }
        iterateUntil([&] { return answered(c.asked); });
        EXPECT_FALSE(fellBack) << "a window did not end by itself";
        EXPECT_TRUE(answered(c.asked));
        for (int i = 0; i < c.asked; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(sinks[size_t(i)]->Data(), (std::vector<std::string>{"answer " + n, "then " + n}));
            if (answeredInWindow && i < late) EXPECT_EQ(answerTurn[size_t(i)], answerTurn[0]) << "not read in one turn";
        }
        for (int i = 0; i < links; ++i)
            EXPECT_EQ(sinks[size_t(i)]->Count("close"), i == c.asked - 1 ? 1u : 0u);

        // After the window the links are read as ever: the next bytes come without another request.
        if (c.asked > 1) {
            const std::string more = TestPeer::Frame("later");
            ASSERT_EQ(::write(peerOf[0], more.data(), more.size()), ssize_t(more.size()));
            EXPECT_TRUE(RunUntil([&] { return sinks[0]->Data().back() == "later"; }));
        }

        if (!fellBack) g_source_destroy(fallback);
        g_source_unref(fallback);
        g_source_destroy(counter);
        g_source_unref(counter);
        for (auto &conn : conns)
            conn->socket->close(0);
        for (int fd : peerOf)
            ::close(fd);
        ::close(listener);
    }
}
