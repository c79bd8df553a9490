// What the module adds to every request from the host's settings and answers: the language, the
// client GUID and locale (maker hosts only), the proxy and its credentials, and the private token.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <pmx/Logging.h>

#include "AskingProxy.h"
#include "FreePort.h"
#include "ModuleFixture.h"
#include "TestPki.h"

namespace host_settings_test {

using namespace TX_webservice;
using namespace std::chrono_literals;
using Text = Pmx::CStringT<char>;

namespace {

constexpr const char *kPath = "/nws/kr/1.0/kdm/client/room/apps";

struct Host : IKaloAppInstance, ITXWebServiceSink {
    std::vector<unsigned> results;
    std::vector<std::pair<std::string, unsigned>> prompts;
    bool VTLS_NotifyCertItemVerifyFailed(const VerifyCertEvent_s &) override { return false; }
    bool QueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &) override { return false; }
    bool AddTrustedCertForKPController(const kalo_data::KaloCertItem_s &) override { return false; }
    Text GetClientGUID() override { return Text("guid-7"); }
    int GetDeviceLocale() override { return 1; }
    void KaloPresence_OnGetKRFeatures(const Text &, unsigned, const Text &) override {}
    void KaloPresence_OnGetRoomAppsInfo(const Text &, unsigned result, const Text &) override {
        results.push_back(result);
    }
    void PromptToInputUserNamePasswordForProxyServer(const Text &proxy, unsigned port, const Text &) override {
        prompts.emplace_back(proxy.str(), port);
    }
};

class KWebHostSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pki.ok());
        ASSERT_TRUE(m.ok()) << m.error();
        server = std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str());
        ASSERT_TRUE(server->is_valid());
        server->Post(kPath, [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen.push_back(req.headers);
            }
            res.set_content(R"({"code":0})", "application/json");
        });
        server->set_socket_options(krctest::UseListenerOptions);
        port = krctest::BindOnAFreePort([&](uint16_t p) { return server->bind_to_port("127.0.0.1", p); });
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        ASSERT_TRUE(kwebtest::WaitFor([this] { return server->is_running(); }, 5s));
        m.api()->SetMakerDevelopmentDomain("localhost");
        m.api()->SetWebDomain("https://localhost:" + std::to_string(port));
        m.api()->SetTrustedCAFile(pki.caFile());
        m.api()->RegisterAppInstance(&host);
        m.api()->RegisterWebServiceSink(&host);
    }
    void TearDown() override {
        if (m.ok()) m.module()->OnMessage("test", kTXMessageNotifyBeforeTerm);
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
    // One room-apps call; its result.
    unsigned Call() {
        const size_t before = host.results.size();
        Text id;
        if (!m.api()->GetRoomAppsInfo(id, {})) return ~0u;
        if (!m.PumpUntil([&] { return host.results.size() == before + 1; })) return ~1u;
        return host.results.back();
    }
    std::string SeenHeader(size_t i, const std::string &name) {
        std::lock_guard<std::mutex> lock(mutex);
        if (i >= seen.size()) return "(no request)";
        auto it = seen[i].find(name);
        return it == seen[i].end() ? std::string() : it->second;
    }
    void Proxy(int mode, const std::string &text) {
        ProxyConfig_s c;
        c.mode = mode;
        c.proxyString = text;
        m.api()->InitProxyConfiguration(c);
    }

    kwebtest::TestPki pki;
    kwebtest::LoadedModule m;
    Host host;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<httplib::Headers> seen;
};

} // namespace

// The language goes to every host; the GUID and locale, asked of the host when the request is
// built, only to the maker's hosts. A language that could break the header is not kept.
TEST_F(KWebHostSettings, LanguageGuidAndLocaleTravelWithTheRequests) {
    m.api()->SetLanguageID("fr-CA");
    m.api()->SetLanguageID("fr\r\nX-Injected: 1");
    ASSERT_EQ(Call(), 0u);
    EXPECT_EQ(SeenHeader(0, "Accept-Language"), "fr-CA");
    EXPECT_EQ(SeenHeader(0, "X-Kalo-Client-GUID"), "guid-7");
    EXPECT_EQ(SeenHeader(0, "X-Kalo-Device-Locale"), "1");
    EXPECT_EQ(SeenHeader(0, "X-Injected"), "");

    // The same server by its address is not a maker's host: the language only.
    m.api()->SetWebDomain("https://127.0.0.1:" + std::to_string(port));
    m.api()->SetTrustedCAFile(pki.caFile());
    ASSERT_EQ(Call(), 0u);
    EXPECT_EQ(SeenHeader(1, "Accept-Language"), "fr-CA");
    EXPECT_EQ(SeenHeader(1, "X-Kalo-Client-GUID"), "");
    EXPECT_EQ(SeenHeader(1, "X-Kalo-Device-Locale"), "");
}

// A manual proxy carries every request (one nobody answers fails the call), mode 1 goes direct. A
// proxy that wants credentials makes the host be asked once until it answers; the typed
// credentials go only to the proxy they were typed for and never reach the log.
TEST_F(KWebHostSettings, ProxyAndItsCredentials) {
    logging::ScopedLogCapture log;
    Proxy(0, "127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort())); // nobody listens
    EXPECT_EQ(Call(), 7u);                                                // could not connect
    Proxy(1, "");
    EXPECT_EQ(Call(), 0u);

    krctest::AskingProxy proxy;
    ASSERT_NE(proxy.port(), 0u);
    Proxy(0, "http://127.0.0.1:" + std::to_string(proxy.port()));
    EXPECT_NE(Call(), 0u);
    EXPECT_NE(Call(), 0u);
    ASSERT_EQ(proxy.heads().size(), 2u);
    EXPECT_EQ(proxy.heads()[0].rfind("CONNECT localhost:", 0), 0u) << proxy.heads()[0];
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0], std::make_pair(std::string("127.0.0.1"), proxy.port()));

    m.api()->UserInputUsernamePasswordForProxy("127.0.0.1", proxy.port(), "alice", "pw-s3cret", 0, 0);
    EXPECT_NE(Call(), 0u);
    ASSERT_EQ(proxy.heads().size(), 3u);
    // "alice:pw-s3cret" in Base64.
    EXPECT_NE(proxy.heads()[2].find("Proxy-Authorization: Basic YWxpY2U6cHctczNjcmV0"), std::string::npos);

    // Credentials typed for another proxy, or declined, are not sent to this one; while the
    // prompt is blocked nobody is asked.
    m.api()->UserInputUsernamePasswordForProxy("10.0.0.1", proxy.port(), "alice", "pw-s3cret", 0, 0);
    m.api()->BlockProxyAuthPrompt(1);
    const size_t prompts = host.prompts.size();
    EXPECT_NE(Call(), 0u);
    m.api()->UserInputUsernamePasswordForProxy("127.0.0.1", proxy.port(), "alice", "pw-s3cret", 1, 0);
    EXPECT_NE(Call(), 0u);
    ASSERT_EQ(proxy.heads().size(), 5u);
    for (size_t i : {3u, 4u})
        EXPECT_EQ(proxy.heads()[i].find("Proxy-Authorization"), std::string::npos) << i;
    EXPECT_EQ(host.prompts.size(), prompts);
    EXPECT_FALSE(log.Contains("pw-s3cret"));
    EXPECT_FALSE(log.Contains("YWxpY2U6cHctczNjcmV0"));
}

TEST_F(KWebHostSettings, PrivateTokensAreFreshRandomHexAndNeverLogged) {
    logging::ScopedLogCapture log;
    const std::string a = m.api()->GenerateKaloPrivateToken().str();
    const std::string b = m.api()->GenerateKaloPrivateToken().str();
    EXPECT_EQ(a.size(), 64u);
    for (char c : a)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << a;
    EXPECT_NE(a, b);
    EXPECT_FALSE(log.Contains(a));
}

} // namespace host_settings_test
