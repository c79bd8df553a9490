// The module's web-socket service against the fake web's wss end point, with the module's pump
// driven by the test: how a connection ends when the caller's close crosses its connect, which CA
// store is trusted, and whose name or address a certificate must carry.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <webservice/ITXWebServiceAPI.h>
#include <webservice/ITXWebSocket.h>

#include "FakeWebSocket.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "TestPeer.h"
#include "TestPki.h"

using namespace TX_webservice;
using namespace std::chrono_literals;
using Text = Pmx::CStringT<char>;

namespace {

struct Event {
    std::string kind; // "connect", "data", "send", "close"
    std::string id;
    unsigned result = 0;
};

// Records what reaches the sink (in the pump, on the test thread).
struct RecordingSink : IWebSocketSink {
    void OnWillConnect(const Text &, kWebService_Biz::kConnectWebSocketRequestParams_ &) override {}
    void OnConnect(const Text &id, unsigned r) override { events.push_back({"connect", id.str(), r}); }
    void OnDataIndication(const Text &id, const void *, unsigned n, WebSocketDataType) override {
        events.push_back({"data", id.str(), n});
    }
    void OnSend(const Text &id, unsigned r) override { events.push_back({"send", id.str(), r}); }
    void OnClose(const Text &id, unsigned r) override { events.push_back({"close", id.str(), r}); }
    int Count(const std::string &kind) const {
        int n = 0;
        for (const auto &e : events)
            n += e.kind == kind;
        return n;
    }
    std::vector<Event> events;
};

// The module loaded, its web-socket service running and reporting to a recording sink.
struct WsModule {
    WsModule() {
        if (!module.ok() || !(service = module.api()->GetWebSocketService())) return;
        module.api()->RegisterWebSocketSink(&sink);
    }
    ~WsModule() {
        if (module.ok()) module.api()->RegisterWebSocketSink(nullptr);
    }
    bool ok() const { return service != nullptr; }
    // Opens url trusting caFile and pumps until the connect result (or the end) of that connection arrives;
    // returns it. The end of a connection closed just before may still be on its way: it is not this one's.
    std::optional<unsigned> ConnectResult(const std::string &url, const std::string &caFile, Text &id) {
        module.api()->SetTrustedCAFile(caFile);
        sink.events.clear();
        if (!service->Connect(url, id, 0, 0, 0)) return std::nullopt;
        const auto mine = [&](const Event &e) {
            return e.id == id.str() && (e.kind == "connect" || e.kind == "close");
        };
        if (!module.PumpUntil([&] { return std::any_of(sink.events.begin(), sink.events.end(), mine); }))
            return std::nullopt;
        for (const auto &e : sink.events)
            if (e.id == id.str() && e.kind == "connect") return e.result;
        return std::nullopt;
    }
    kwebtest::LoadedModule module;
    ITXWebSocketService *service = nullptr;
    RecordingSink sink;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : m_name(name) {
        if (const char *old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

bool HasIpv6Loopback() {
    const int fd = socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    const bool ok = bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

} // namespace

TEST(WebSocket, ACloseThatCrossesTheEndOfAConnectEndsWithThatCloseOnly) {
    WsModule m;
    ASSERT_TRUE(m.ok()) << m.module.error();
    // Accepts one connection and never answers its TLS hello.
    vxtest::TestPeer silent(vxtest::TestPeer::Mode::Tcp);
    std::atomic<bool> accepted{false};
    silent.Run([&](vxtest::TestPeer &p) {
        accepted = p.Accept(false);
        p.WaitClosed();
    });
    m.module.api()->HeartBeat(); // no wake-up outstanding
    struct Row {
        const char *what;
        std::string url;
        bool send;                   // a message queued before the close
        std::function<bool()> ready; // waits, without pumping, until the close is to be given
    } rows[] = {
        // The refusal is already waiting for the pump when the close is given.
        {"connect failure queued", "wss://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()) + "/ws", false,
         [&, seen = m.module.wakes()] { return m.module.WaitForWake(seen); }},
        {"TLS handshake under way", "wss://127.0.0.1:" + std::to_string(silent.port()) + "/ws", true,
         [&] { return kwebtest::WaitFor([&] { return accepted.load(); }, 5s); }},
    };
    for (const Row &row : rows) {
        m.sink.events.clear();
        Text id;
        ASSERT_EQ(m.service->Connect(row.url, id, 0, 0, 0), 1) << row.what;
        if (row.send) {
            ASSERT_EQ(m.service->Send(id, "queued", 6), 1) << row.what;
        }
        ASSERT_TRUE(row.ready()) << row.what;
        EXPECT_EQ(m.service->Close(id, 4000), 1) << row.what;
        EXPECT_TRUE(m.module.PumpUntil([&] { return m.sink.Count("close") == 1; }, 5s)) << row.what;
        m.module.PumpUntil([] { return false; }, 200ms);
        // The queued message failed, then our close ended the connection with our code; no connect result.
        std::vector<Event> expected;
        if (row.send) expected.push_back({"send", id.str(), kWebSocketSendFailed});
        expected.push_back({"close", id.str(), 4000});
        ASSERT_EQ(m.sink.events.size(), expected.size()) << row.what;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m.sink.events[i].kind, expected[i].kind) << row.what;
            EXPECT_EQ(m.sink.events[i].id, expected[i].id) << row.what;
            EXPECT_EQ(m.sink.events[i].result, expected[i].result) << row.what;
        }
        EXPECT_EQ(m.service->Close(id, 1000), 0) << row.what; // nothing left to close
    }
    silent.Join();
}

TEST(WebSocket, LargeMessagesGoOutAndComeBackWhole) {
    kwebtest::TestPki pki;
    ASSERT_TRUE(pki.ok());
    WsModule m;
    ASSERT_TRUE(m.ok()) << m.module.error();
    fakeweb::FakeWebSocket end(pki.certFile(), pki.keyFile());
    ASSERT_TRUE(end.Start());
    Text id;
    ASSERT_EQ(m.ConnectResult(end.Url(), pki.caFile(), id), 0u);
    // Larger than the socket buffers: the TLS layer has to retry its writes.
    const std::string big(kWebSocketMaxMessageBytes / 2, 'x');
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(m.service->Send(id, big.data(), static_cast<unsigned>(big.size())), 1);
    // Two 8 MiB messages each way take a few seconds under the sanitizers on a busy two-core machine.
    EXPECT_TRUE(m.module.PumpUntil([&] { return m.sink.Count("data") == 2 || m.sink.Count("close") > 0; }, 60s))
        << "waited for both messages to come back";
    EXPECT_EQ(m.sink.Count("data"), 2);
    for (const auto &e : m.sink.events) {
        if (e.kind == "send") {
            EXPECT_EQ(e.result, 0u);
        }
        if (e.kind == "data") {
            EXPECT_EQ(e.result, big.size());
        }
    }
    // Compared whole, but reported by size: a failure must not print megabytes.
    const std::vector<std::string> received = end.Received();
    ASSERT_EQ(received.size(), 2u);
    for (const std::string &message : received) {
        EXPECT_EQ(message.size(), big.size());
        EXPECT_TRUE(message == big) << "the message arrived altered";
    }
    m.service->Close(id, 1000);
    EXPECT_TRUE(m.module.PumpUntil([&] { return m.sink.Count("close") == 1; }, 5s));
}

TEST(WebSocket, AConfiguredCAFileIsTheOnlyOneTrusted) {
    // The system store, as OpenSSL finds it, is a CA of the test's own; the module is given another.
    kwebtest::TestPki system, configured;
    ASSERT_TRUE(system.ok() && configured.ok());
    ScopedEnv file("SSL_CERT_FILE", system.caFile());
    ScopedEnv dir("SSL_CERT_DIR", system.dir() + "/none");
    WsModule m;
    ASSERT_TRUE(m.ok()) << m.module.error();
    fakeweb::FakeWebSocket end(system.certFile(), system.keyFile());
    ASSERT_TRUE(end.Start());
    struct Row {
        const char *what;
        std::string caFile;
        unsigned result;
    } rows[] = {
        {"a CA file is configured", configured.caFile(), kWebSocketCertificateRefused},
        {"none is configured", "", 0},
    };
    for (const Row &row : rows) {
        Text id;
        EXPECT_EQ(m.ConnectResult(end.Url(), row.caFile, id), row.result) << row.what;
        m.service->Close(id, 1000);
        EXPECT_TRUE(m.module.PumpUntil([&] { return end.OpenConnections() == 0; }, 5s)) << row.what;
    }
    EXPECT_EQ(end.Handshakes().size(), 1u);
}

TEST(WebSocket, TheCertificateMustNameTheHostOrAddressOfTheUrl) {
    const bool v6 = HasIpv6Loopback();
    struct Row {
        const char *what;
        std::string address; // where the end point listens
        std::string names;   // its certificate's subject alternative names
        unsigned result;
    } rows[] = {
        {"IPv6 literal, certificate for it", "::1", "IP:::1", 0},
        {"IPv6 literal, certificate for 127.0.0.1 and localhost", "::1", "IP:127.0.0.1,DNS:localhost",
         kWebSocketCertificateRefused},
        {"host name, certificate for it", "127.0.0.1", "DNS:localhost", 0},
        {"host name, certificate for another", "127.0.0.1", "DNS:elsewhere.test", kWebSocketCertificateRefused},
    };
    WsModule m;
    ASSERT_TRUE(m.ok()) << m.module.error();
    for (const Row &row : rows) {
        const bool ipv6 = row.address.find(':') != std::string::npos;
        if (ipv6 && !v6) {
            std::cout << "[ SKIPPED ROW ] " << row.what << ": this machine has no IPv6 loopback (::1)\n";
            continue;
        }
        kwebtest::TestPki pki(row.names);
        ASSERT_TRUE(pki.ok()) << row.what;
        fakeweb::FakeWebSocket end(pki.certFile(), pki.keyFile(), row.address);
        ASSERT_TRUE(end.Start()) << row.what;
        Text id;
        EXPECT_EQ(m.ConnectResult(end.Url(), pki.caFile(), id), row.result) << row.what << " (" << end.Url() << ")";
        if (row.result == 0) {
            ASSERT_TRUE(m.module.PumpUntil([&] { return end.Handshakes().size() == 1; }, 5s)) << row.what;
            // RFC 7230: an IPv6 address in the Host header stands in brackets.
            const std::string host = ipv6 ? "[" + row.address + "]" : "localhost";
            EXPECT_EQ(end.Handshakes()[0].host, host + ":" + std::to_string(end.Port())) << row.what;
            // A TLS hello names a host, never an address (RFC 6066).
            EXPECT_EQ(end.Handshakes()[0].tlsName, ipv6 ? "" : "localhost") << row.what;
        } else {
            EXPECT_TRUE(end.Handshakes().empty()) << row.what;
        }
        m.service->Close(id, 1000);
        EXPECT_TRUE(m.module.PumpUntil([&] { return end.OpenConnections() == 0; }, 5s)) << row.what;
    }
}
