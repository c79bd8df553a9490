// The facade's web socket over the module's web-socket service against the fake web's wss end
// point: open, echo both ways, each side's close, a lost peer and the failures to connect, every
// event observed on "webServiceRouter" on the SDK thread.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Common/KRCCommonService.h"
#include "FakeWebSocket.h"
#include "FreePort.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct Event {
    std::string key;
    std::string id;
    unsigned result = 0; // the length for "OnDataIndication"
    std::string data;
    bool onSdkThread = false;
};

// Records the four web-socket posts of the router.
struct Observer {
    explicit Observer(KRCNotificationCenter *router) : m_router(router) {
        const std::thread::id sdk = std::this_thread::get_id();
        for (const char *key : {KEY_OnConnect, KEY_OnSend, KEY_OnClose})
            router->AddObserver(key, this,
                                KRCWebServiceReceiver::WebSocketResult([this, key, sdk](const Text &id, unsigned r) {
                                    events.push_back({key, id.str(), r, {}, std::this_thread::get_id() == sdk});
                                }));
        router->AddObserver(
            KEY_OnDataIndication, this,
            KRCWebServiceReceiver::WebSocketData([this, sdk](const Text &id, const void *d, unsigned n) {
                events.push_back({KEY_OnDataIndication, id.str(), n, std::string(static_cast<const char *>(d), n),
                                  std::this_thread::get_id() == sdk});
            }));
    }
    ~Observer() { m_router->RemoveObserver(this); }
    int Count(const std::string &key) const {
        int n = 0;
        for (const auto &e : events)
            n += e.key == key;
        return n;
    }
    const Event *Last(const std::string &key) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->key == key) return &*it;
        return nullptr;
    }
    std::vector<Event> events;

private:
    KRCNotificationCenter *m_router;
};

struct WsEnv {
    WsEnv() : ws(env.pki().certFile(), env.pki().keyFile()) {}
    bool ok() { return env.ok() && ws.Start() && env.facade()->GetTXWebService(); }
    WebEnv env;
    fakeweb::FakeWebSocket ws;
};

} // namespace

TEST(WebSocketWeb, EchoesBothWaysAndOurCloseEndsWithItsCode) {
    WsEnv w;
    ASSERT_TRUE(w.ok());
    KRCWebService &facade = *w.env.facade();
    KRCUserProfile profile;
    profile.accountId = "acct-7";
    w.env.common()->GetLoginInfo().userProfile = profile;
    Observer seen(w.env.router());
    logging::ScopedLogCapture log;

    ASSERT_EQ(facade.connectToWebSocket(w.ws.Url("/push?token=ws-secret-token-1")), 1);
    ASSERT_TRUE(krctest::RunUntil([&] { return seen.Count(KEY_OnConnect) == 1; }));
    const std::string id = seen.Last(KEY_OnConnect)->id;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(seen.Last(KEY_OnConnect)->result, 0u);
    ASSERT_TRUE(krctest::RunUntil([&] { return w.ws.Handshakes().size() == 1; })); // the end point may note it later
    EXPECT_EQ(w.ws.Handshakes()[0].uri, "/push?token=ws-secret-token-1");
    EXPECT_EQ(w.ws.Handshakes()[0].accountId, "acct-7"); // the common service's header

    // A text message, a binary one (not UTF-8) and one of 200 KiB come back whole and in order.
    const std::string text = "hello push";
    const std::string binary("\x00\xff\xfe\x01", 4);
    const std::string big(200 * 1024, 'x');
    for (const std::string *m : {&text, &binary, &big})
        EXPECT_EQ(facade.sendWebSocketData(m->data(), static_cast<unsigned>(m->size())), 1);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return seen.Count(KEY_OnDataIndication) == 3 && seen.Count(KEY_OnSend) == 3; }));
    std::vector<std::string> echoed;
    for (const auto &e : seen.events) {
        if (e.key == KEY_OnSend) {
            EXPECT_EQ(e.result, 0u);
        }
        if (e.key == KEY_OnDataIndication) echoed.push_back(e.data);
    }
    EXPECT_EQ(echoed, (std::vector<std::string>{text, binary, big}));

    EXPECT_EQ(facade.closeWebSocket(4000), 1);
    EXPECT_EQ(facade.closeWebSocket(1000), 0); // nothing left to close
    EXPECT_EQ(facade.sendWebSocketData(text.data(), 4), 0);
    ASSERT_TRUE(krctest::RunUntil([&] { return seen.Count(KEY_OnClose) == 1; }));
    EXPECT_EQ(seen.Last(KEY_OnClose)->id, id);
    EXPECT_EQ(seen.Last(KEY_OnClose)->result, 4000u);
    EXPECT_TRUE(krctest::RunUntil([&] { return w.ws.OpenConnections() == 0; }));
    for (const auto &e : seen.events)
        EXPECT_TRUE(e.onSdkThread) << e.key;
    EXPECT_FALSE(log.Contains("ws-secret-token-1"));
    EXPECT_FALSE(log.Contains("acct-7"));
}

TEST(WebSocketWeb, ThePeersCloseAndALostPeerEndWithTheirStatus) {
    WsEnv w;
    ASSERT_TRUE(w.ok());
    KRCWebService &facade = *w.env.facade();
    struct Row {
        const char *what;
        fakeweb::FakeWebSocket::Action action;
        uint16_t code;
        unsigned status;
    } rows[] = {
        {"peer closes", fakeweb::FakeWebSocket::Action::Close, 4001, 4001},
        {"peer goes away", fakeweb::FakeWebSocket::Action::Close, 1001, 1001},
        {"connection dropped", fakeweb::FakeWebSocket::Action::Drop, 0, TX_webservice::kWebSocketConnectionLost},
    };
    for (const Row &row : rows) {
        Observer seen(w.env.router());
        w.ws.SetAction(row.action, row.code);
        ASSERT_EQ(facade.connectToWebSocket(w.ws.Url()), 1) << row.what;
        ASSERT_TRUE(krctest::RunUntil([&] { return seen.Count(KEY_OnConnect) == 1; })) << row.what;
        const std::string id = seen.Last(KEY_OnConnect)->id;
        EXPECT_FALSE(id.empty()) << row.what;
        ASSERT_EQ(facade.sendWebSocketData("bye", 3), 1);
        ASSERT_TRUE(krctest::RunUntil([&] { return seen.Count(KEY_OnClose) == 1; })) << row.what;
        EXPECT_EQ(seen.Last(KEY_OnClose)->id, id) << row.what;
        EXPECT_EQ(seen.Last(KEY_OnClose)->result, row.status) << row.what;
        EXPECT_EQ(seen.Count(KEY_OnDataIndication), 0) << row.what;
        // The connection is gone: a send is refused at once, and the facade's close still clears the id.
        EXPECT_EQ(facade.sendWebSocketData("late", 4), 0) << row.what;
        EXPECT_EQ(facade.closeWebSocket(1000), 1) << row.what;
        EXPECT_EQ(facade.closeWebSocket(1000), 0) << row.what;
    }
}

TEST(WebSocketWeb, ConnectFailuresEndInTheirCodeAndNothingElse) {
    WsEnv w;
    ASSERT_TRUE(w.ok());
    kwebtest::TestPki other; // a CA that did not sign the end point's certificate
    ASSERT_TRUE(other.ok());
    KRCWebService &facade = *w.env.facade();
    struct Row {
        const char *what;
        std::string url;
        std::string caFile;
        unsigned result;
    } rows[] = {
        {"certificate of another CA", w.ws.Url(), other.caFile(), TX_webservice::kWebSocketCertificateRefused},
        {"nothing listens", "wss://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()) + "/ws",
         w.env.pki().caFile(), TX_webservice::kWebSocketConnectFailed},
    };
    for (const Row &row : rows) {
        Observer seen(w.env.router());
        w.env.api()->SetTrustedCAFile(row.caFile);
        ASSERT_EQ(facade.connectToWebSocket(row.url), 1) << row.what;
        ASSERT_EQ(facade.sendWebSocketData("queued", 6), 1) << row.what; // waits for the connection
        ASSERT_TRUE(krctest::RunUntil([&] { return seen.Count(KEY_OnConnect) == 1 && seen.Count(KEY_OnSend) == 1; }))
            << row.what;
        EXPECT_FALSE(seen.Last(KEY_OnConnect)->id.empty()) << row.what;
        EXPECT_EQ(seen.Last(KEY_OnConnect)->result, row.result) << row.what;
        EXPECT_EQ(seen.Last(KEY_OnSend)->result, TX_webservice::kWebSocketSendFailed) << row.what;
        ASSERT_TRUE(w.env.Barrier()) << row.what;
        EXPECT_EQ(seen.Count(KEY_OnClose), 0) << row.what;
        EXPECT_TRUE(w.ws.Received().empty()) << row.what;
    }
    // Not a wss URL: refused before anything starts.
    Observer seen(w.env.router());
    EXPECT_EQ(facade.connectToWebSocket("ws://localhost:" + std::to_string(w.ws.Port()) + "/ws"), 0);
    EXPECT_EQ(facade.connectToWebSocket("https://localhost/ws"), 0);
    ASSERT_TRUE(w.env.Barrier());
    EXPECT_TRUE(seen.events.empty());
}

namespace {
// A web-socket sink of the module's own, giving the headers of a test.
struct HeaderSink : TX_webservice::IWebSocketSink {
    std::map<Text, Text> headers;
    void OnWillConnect(const Text &, kWebService_Biz::kConnectWebSocketRequestParams_ &params) override {
        params.headers = headers;
    }
    void OnConnect(const Text &, unsigned) override {}
    void OnDataIndication(const Text &, const void *, unsigned, TX_webservice::WebSocketDataType) override {}
    void OnSend(const Text &, unsigned) override {}
    void OnClose(const Text &, unsigned) override {}
};
} // namespace

TEST(WebSocketWeb, CredentialsGoToTheMakersHostsOnlyAndUnsafeHeadersAreRefused) {
    HeaderSink sink; // the module's web-socket sink from here on: it outlives the module
    WsEnv w;
    ASSERT_TRUE(w.ok());
    TX_webservice::ITXWebSocketService *service = w.env.api()->GetWebSocketService();
    ASSERT_NE(service, nullptr);
    w.env.api()->RegisterWebSocketSink(&sink);
    const std::string port = std::to_string(w.ws.Port());
    Text id;
    sink.headers = {{"Authorization", "Bearer secret-bearer"}};
    EXPECT_EQ(service->Connect("wss://127.0.0.1:" + port + "/ws", id, 0, 0, 0), 0); // not a maker host
    sink.headers = {{"X-Note", "a\r\nInjected: 1"}};
    EXPECT_EQ(service->Connect(w.ws.Url(), id, 0, 0, 0), 0);
    sink.headers = {{"Bad Name", "1"}};
    EXPECT_EQ(service->Connect(w.ws.Url(), id, 0, 0, 0), 0);
    sink.headers = {{"Authorization", "Bearer secret-bearer"}};
    EXPECT_EQ(service->Connect(w.ws.Url(), id, 0, 0, 0), 1); // localhost is the maker's host here
    EXPECT_TRUE(krctest::RunUntil([&] { return w.ws.Handshakes().size() == 1; }));
    EXPECT_EQ(service->Close(id, 1000), 1);
    EXPECT_TRUE(krctest::RunUntil([&] { return w.ws.OpenConnections() == 0; }));
}
