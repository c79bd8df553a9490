// The facade's pass-throughs to the web-service module (neutral without the module, taken by it
// with it), what the module sends with every request (language, client GUID, locale, proxy), the
// NWS access-token refresh, and the receiver's host callbacks, end points and server getters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "ModuleFaces.h"
#include "StoreCommonServiceSink.h"
#include "WebService/IKRCWebServiceSink.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

// The facade's sink as a host plays it: fixed answers, and the name of every operation asked.
struct RecordingWebSink : IKRCWebServiceSink {
    std::vector<std::string> calls;
    std::string defaultDomain;

    bool OnPromptToInputUserNamePasswordForProxyServer(const Text &, unsigned int, const Text &) override {
        return Note("OnPromptToInputUserNamePasswordForProxyServer", true);
    }
    Text GetDefaultWebDomain() override { return Note("GetDefaultWebDomain", Text(defaultDomain)); }
    int OnGetSSLVerifyInfo() override { return Note("OnGetSSLVerifyInfo", 5); }
    bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &) override {
        return Note("OnNotifyCertItemVerifyFailed", true);
    }
    Text OnGetClientGUID() override { return Note("OnGetClientGUID", Text("guid-1")); }
    int OnGetDeviceLocale() override { return Note("OnGetDeviceLocale", 7); }
    Text OnGetClientSubAgent() override { return Note("OnGetClientSubAgent", Text("PHONE-KRC")); }
    Text OnGetPairedKRDeviceID() override { return Note("OnGetPairedKRDeviceID", Text("paired-1")); }
    Text OnGetPairedKRDeviceType() override { return Note("OnGetPairedKRDeviceType", Text("type-3")); }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override {
        Note("OnKRGetNewDeviceInfo", 0);
        request.info.device_id = Text("dev-1");
    }
    Text OnGetDeviceName() override { return Note("OnGetDeviceName", Text("room-ctl")); }
    void OnWillConnectKPNS(const Text &, kWebService_Biz::kConnectWebSocketRequestParams_ &params) override {
        Note("OnWillConnectKPNS", 0);
        params.headers[Text("X-Kalo-AccountId")] = Text("acc-1");
    }
    bool OnLoadEndPointsFromDBForKPController(const Text &, Text &out) override {
        out = Text("stored-ep");
        return Note("OnLoadEndPointsFromDBForKPController", true);
    }
    bool OnStoreEndPointsToDBForKPController(const Text &, const Text &) override {
        return Note("OnStoreEndPointsToDBForKPController", true);
    }
    bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) override {
        items.push_back({Text("host"), Text("fp"), Text("pem")});
        return Note("OnQueryAllTrustedCertsForKPController", true);
    }
    bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &) override {
        return Note("OnAddTrustedCertForKPController", true);
    }
    bool OnQueryWithKeyFromDBForKPController(const Text &, Text &value) override {
        value = Text("stored-value");
        return Note("OnQueryWithKeyFromDBForKPController", true);
    }
    bool OnSetKeyValueToDBForKPController(const Text &, const Text &) override {
        return Note("OnSetKeyValueToDBForKPController", true);
    }

private:
    template <class T> T Note(const char *name, T answer) {
        calls.push_back(name);
        return answer;
    }
};

// The application side of the common service for the web tests: a client GUID.
bool IsLowerHex(const std::string &s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Header(const fakeweb::LoggedRequest &r, const std::string &name) {
    auto it = r.headers.find(name);
    return it == r.headers.end() ? std::string() : it->second;
}

TX_webservice::KRNewDeviceInfoRequest_s NewDeviceRequest() {
    TX_webservice::KRNewDeviceInfoRequest_s r;
    r.present = 1;
    r.opType = TX_webservice::KRNewDeviceInfoOpType_Update;
    r.info.device_id = Text("ctl-9");
    return r;
}

} // namespace

// Each pass-through answers its neutral value without the module (a facade whose sink is no
// common service, with no service manager) and reaches the module with it.
TEST(FacadePassThrough, NeutralWithoutTheModuleTakenByItWithIt) {
    struct Row {
        const char *name;
        std::function<bool(KRCWebService &)> neutral; // without the module
        std::function<bool(WebEnv &)> taken;          // with the module
    };
    auto privateToken = [](KRCWebService &f) { return f.GenerateKaloPrivateToken().str(); };
    const std::vector<Row> rows = {
        {"SetLanguageID",
         [](KRCWebService &f) {
             f.SetLanguageID("de-DE");
             return true;
         },
         [](WebEnv &env) {
             env.facade()->SetLanguageID("de-DE");
             const size_t before = env.web().RequestsTo(fakeweb::path::kRoomApps).size();
             Text id;
             if (!env.facade()->GetRoomAppsInfo(id) ||
                 !krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kRoomApps).size() > before; }))
                 return false;
             return Header(env.web().RequestsTo(fakeweb::path::kRoomApps).back(), "accept-language") == "de-DE";
         }},
        {"fileReadKAK",
         [](KRCWebService &f) { return &f.fileReadKAK() == &f.fileReadKAK() && f.fileReadKAK().empty(); },
         [](WebEnv &env) { return &env.facade()->fileReadKAK() == &env.api()->GetFileReadKAK(); }},
        {"fileServerKAK",
         [](KRCWebService &f) { return &f.fileServerKAK() == &f.fileServerKAK() && f.fileServerKAK().empty(); },
         [](WebEnv &env) { return &env.facade()->fileServerKAK() == &env.api()->GetFileServerKAK(); }},
        {"GenerateKaloPrivateToken", [&](KRCWebService &f) { return privateToken(f).empty(); },
         [&](WebEnv &env) {
             const std::string a = privateToken(*env.facade()), b = privateToken(*env.facade());
             return a.size() == 64 && IsLowerHex(a) && a != b;
         }},
        {"NotifyNetworkChanged",
         [](KRCWebService &f) {
             f.NotifyNetworkChanged(static_cast<TX_webservice::KaloNetworkState>(2));
             return true;
         },
         [](WebEnv &env) {
             logging::ScopedLogCapture log;
             env.facade()->NotifyNetworkChanged(static_cast<TX_webservice::KaloNetworkState>(2));
             return log.Contains("network state 2");
         }},
        {"UserInputUsernamePasswordForProxy",
         [](KRCWebService &f) {
             f.UserInputUsernamePasswordForProxy("proxy.local", 3128, "user", "pw-123456", 0);
             return true;
         },
         [](WebEnv &env) {
             logging::ScopedLogCapture log;
             env.facade()->UserInputUsernamePasswordForProxy("proxy.local", 3128, "user", "pw-123456", 0);
             return log.Contains("proxy credentials kept, user name length 4, password length 9") &&
                    !log.Contains("pw-123456");
         }},
        {"InitProxyConfiguration",
         [](KRCWebService &f) {
             kNet::KaloProxyConfig_s c;
             c.mode = 0;
             c.proxyString = "proxy.local:3128";
             logging::ScopedLogCapture log;
             f.InitProxyConfiguration(c);
             return !log.Contains("mode:");
         },
         [](WebEnv &env) {
             logging::ScopedLogCapture log;
             kNet::KaloProxyConfig_s c; // mode 1: direct, so the other tests are not disturbed
             env.facade()->InitProxyConfiguration(c);
             return log.Contains("proxy: none") &&
                    log.Contains("::InitProxyConfiguration] mode:1, pacFilePath, proxy ");
         }},
        // Needs no module: the URL layer parses.
        {"ParseUrlActionData",
         [](KRCWebService &f) {
             TX_webservice::UrlActionData_s d;
             return f.ParseUrlActionData("CAVKRC://pair/room%201?code=a%2Bb&x=1+2&flag", d) && d.scheme == "cavkrc" &&
                    d.action == "pair" && d.path == "/room 1" && d.params.size() == 3 &&
                    d.params[0] == std::make_pair(Text("code"), Text("a+b")) && d.params[1].second == Text("1 2") &&
                    d.params[2].second.empty() && !f.ParseUrlActionData("cavkrc://pair?code=%zz", d) &&
                    !f.ParseUrlActionData("no-scheme", d);
         },
         [](WebEnv &env) {
             TX_webservice::UrlActionData_s d;
             return env.facade()->ParseUrlActionData("cavkrc://pair?code=1", d) && d.params.size() == 1;
         }},
    };

    {
        ASSERT_EQ(IKRCServiceManager::GetInstance(), nullptr);
        RecordingWebSink sink;
        KRCWebService facade(&sink);
        ASSERT_EQ(facade.GetTXWebService(), nullptr);
        for (const Row &row : rows)
            EXPECT_TRUE(row.neutral(facade)) << row.name;
        // The refresh without the module posts nothing.
        int refreshed = 0;
        KRCNotificationCenter *router =
            KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
        router->AddObserver(KEY_OnRefreshNwsAccessToken, &refreshed,
                            KRCWebServiceReceiver::NwsAccessTokenDone([&](const Text &, unsigned) { ++refreshed; }));
        facade.RefreshNwsAccessToken();
        facade.ForceFlushLog();
        router->RemoveObserver(&refreshed);
        EXPECT_EQ(refreshed, 0);
        EXPECT_TRUE(sink.calls.empty());
    }
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    for (const Row &row : rows)
        EXPECT_TRUE(row.taken(env)) << row.name;
}

// The language given to the facade reaches the maker's web as the request's language; without a host that knows
// a client GUID, no GUID header is sent and the locale is the neutral 0 (the module's header rules and the host's
// answers are checked with the module's own tests and the receiver's table).
TEST(FacadePassThrough, LanguageReachesTheWebAndNoGuidIsMadeUp) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    env.facade()->SetLanguageID("fr-CA");

    Text id;
    ASSERT_TRUE(env.facade()->GetRoomAppsInfo(id));
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo(fakeweb::path::kRoomApps).empty(); }));
    const fakeweb::LoggedRequest sent = env.web().RequestsTo(fakeweb::path::kRoomApps).at(0);
    EXPECT_EQ(Header(sent, "accept-language"), "fr-CA");
    EXPECT_EQ(Header(sent, "x-kalo-client-guid"), "");
    EXPECT_EQ(Header(sent, "x-kalo-device-locale"), "0");
}

// The module refreshes the NWS access token it holds: the new token replaces it; a failure, or a
// success without a token, keeps the held one and is never reported as 0. No token is logged.
// A download by address asks the application, through the common service, which kind of controller this is (a
// phone controller sends the module's file-read token); with no one to answer it goes without a token.
TEST(FacadePassThrough, DownloadByAddressAsksTheApplicationForTheSubAgent) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    struct AgentSink : krctest::StoreCommonServiceSink {
        int asked = 0;
        Text OnGetClientSubAgent() override {
            ++asked;
            return Text();
        }
    };
    auto sink = std::make_shared<AgentSink>();
    env.common()->RegisterSink(sink);
    const std::string url = env.web().Domain() + fakeweb::path::kFileDownload;
    const std::string path = ::testing::TempDir() + "/krc-dl-subagent.bin";
    Text id;
    EXPECT_TRUE(env.facade()->DownloadingFile(url, path, id, 0, 0, ""));
    EXPECT_EQ(sink->asked, 1);
    sink.reset(); // the application is gone
    EXPECT_TRUE(env.facade()->DownloadingFile(url, path + "2", id, 0, 0, ""));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kFileDownload).size() == 2; }));
    for (const auto &sent : env.web().RequestsTo(fakeweb::path::kFileDownload))
        EXPECT_EQ(sent.cookies.count("kak"), 0u);
    ASSERT_TRUE(env.Barrier());
    std::remove(path.c_str());
    std::remove((path + "2").c_str());
}

TEST(FacadePassThrough, NwsAccessTokenRefresh) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    logging::ScopedLogCapture log;
    std::vector<unsigned> results;
    env.router()->AddObserver(
        KEY_OnRefreshNwsAccessToken, &results,
        KRCWebServiceReceiver::NwsAccessTokenDone([&](const Text &, unsigned result) { results.push_back(result); }));
    std::vector<unsigned> reports;
    env.router()->AddObserver(
        KEY_OnGetNwsAccessToken, &reports,
        KRCWebServiceReceiver::NwsAccessTokenDone([&](const Text &, unsigned result) { reports.push_back(result); }));

    // Nothing held yet: nothing is sent.
    env.facade()->RefreshNwsAccessToken();
    EXPECT_TRUE(log.Contains("NWS access token not refreshed: none held"));

    auto request = NewDeviceRequest();
    ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(request));
    ASSERT_TRUE(krctest::RunUntil([&] { return reports.size() == 1; }));
    const Text first = env.api()->GetNwsAccessToken();
    ASSERT_FALSE(first.empty());

    env.facade()->RefreshNwsAccessToken();
    ASSERT_TRUE(krctest::RunUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0], 0u);
    const auto sent = env.web().RequestsTo(fakeweb::path::kNwsTokenRefresh);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cookies.at("kak"), first.str());
    const Text second = env.api()->GetNwsAccessToken();
    EXPECT_NE(second, first);
    EXPECT_TRUE(env.web().IsIssued(second.str()));

    struct Case {
        fakeweb::Switch sw;
        unsigned expected;
    };
    for (const Case &c :
         {Case{{fakeweb::Switch::MissingSubMessage}, 5002u}, Case{{fakeweb::Switch::HttpError, 401}, 401u},
          Case{{fakeweb::Switch::ResultCode, 30021149}, 30021149u}}) {
        env.web().SetSwitch(fakeweb::path::kNwsTokenRefresh, c.sw);
        const size_t before = results.size();
        env.facade()->RefreshNwsAccessToken();
        ASSERT_TRUE(krctest::RunUntil([&] { return results.size() == before + 1; }));
        EXPECT_EQ(results.back(), c.expected);
        EXPECT_EQ(env.api()->GetNwsAccessToken(), second);
    }
    env.router()->RemoveObserver(&results);
    env.router()->RemoveObserver(&reports);
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
}

// Every host callback of the receiver passes to the sink operation of its row and returns its
// answer; without a sink it answers the neutral value and asks nobody.
TEST(ReceiverHostCallbacks, EachPassesToItsSinkOperationAndIsNeutralWithoutOne) {
    using R = KRCWebServiceReceiver;
    struct Row {
        const char *sinkOperation;
        std::function<std::string(R &)> ask;
        std::string neutral, answered;
    };
    auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    const std::vector<Row> rows = {
        {"OnPromptToInputUserNamePasswordForProxyServer",
         [](R &r) {
             r.PromptToInputUserNamePasswordForProxyServer("proxy", 3128, "");
             return std::string("-");
         },
         "-", "-"},
        {"OnGetSSLVerifyInfo",
         [](R &r) {
             TX_webservice::SSLVerifyInfo_s info;
             info.verifyLevel = -9;
             info.reserved = 4;
             r.GetSSLVerifyInfo(info);
             return std::to_string(info.verifyLevel) + "/" + std::to_string(info.reserved);
         },
         "-9/4", "5/4"},
        {"OnNotifyCertItemVerifyFailed",
         [&](R &r) { return yes(r.VTLS_NotifyCertItemVerifyFailed(TX_webservice::VerifyCertEvent_s())); }, "false",
         "true"},
        {"OnGetClientGUID", [](R &r) { return r.GetClientGUID().str(); }, "", "guid-1"},
        {"OnGetDeviceLocale", [](R &r) { return std::to_string(r.GetDeviceLocale()); }, "0", "7"},
        {"OnGetClientSubAgent", [](R &r) { return r.GetClientSubAgent().str(); }, "", "PHONE-KRC"},
        {"OnGetPairedKRDeviceType", [](R &r) { return r.GetDeviceType().str(); }, "", "type-3"},
        {"OnKRGetNewDeviceInfo",
         [](R &r) {
             TX_webservice::KRNewDeviceInfoRequest_s request;
             r.KRGetNewDeviceInfo(request);
             return request.info.device_id ? request.info.device_id->str() : std::string();
         },
         "", "dev-1"},
        {"OnGetDeviceName", [](R &r) { return r.Get_DeviceName().str(); }, "", "room-ctl"},
        {"OnWillConnectKPNS",
         [](R &r) {
             kWebService_Biz::kConnectWebSocketRequestParams_ params;
             r.OnWillConnect("ws-1", params);
             return std::to_string(params.headers.size());
         },
         "0", "1"},
        {"OnLoadEndPointsFromDBForKPController",
         [&](R &r) {
             Text out;
             const std::string answered = yes(r.LoadEndPointsFromDBForKPController("k", out));
             return answered + out.str();
         },
         "false", "truestored-ep"},
        {"OnStoreEndPointsToDBForKPController",
         [&](R &r) { return yes(r.StoreEndPointsToDBForKPController("k", "v")); }, "false", "true"},
        {"OnQueryAllTrustedCertsForKPController",
         [&](R &r) {
             std::vector<kalo_data::KaloCertItem_s> items;
             const std::string answered = yes(r.QueryAllTrustedCertsForKPController(items));
             return answered + std::to_string(items.size());
         },
         "false0", "true1"},
        {"OnAddTrustedCertForKPController",
         [&](R &r) { return yes(r.AddTrustedCertForKPController(kalo_data::KaloCertItem_s())); }, "false", "true"},
        {"OnQueryWithKeyFromDBForKPController",
         [&](R &r) {
             Text out;
             const std::string answered = yes(r.QueryWithKeyFromDBForKPController("k", out));
             return answered + out.str();
         },
         "false", "truestored-value"},
        {"OnSetKeyValueToDBForKPController", [&](R &r) { return yes(r.SetKeyValueToDBForKPController("k", "v")); },
         "false", "true"},
    };
    for (const Row &row : rows) {
        R alone;
        EXPECT_EQ(row.ask(alone), row.neutral) << row.sinkOperation;
        RecordingWebSink sink;
        R receiver;
        receiver.SetSink(&sink);
        EXPECT_EQ(row.ask(receiver), row.answered) << row.sinkOperation;
        EXPECT_EQ(sink.calls, std::vector<std::string>{row.sinkOperation});
    }
}

// The end points are kept from updates of reason 0 only (the later ones of other reasons change no
// getter's answer); the server getters read them.
TEST(ReceiverHostCallbacks, EndPointsOfReasonZeroFeedTheServerGetters) {
    TX_webservice::KaloEndPoints_s ep;
    ep.fileServer = "file.example";
    ep.alternateFileServer = "alt-file.example";
    ep.roomsAlertServer = "alert.example";
    ep.asyncServer = "async.example";
    ep.otherServers = {"a", "b"};
    TX_webservice::KaloProxyEndPoints_s proxy;
    proxy.fileServer = "pfile.example";
    proxy.asyncServer = "pasync.example";
    proxy.others[Text("k")] = Text("v");

    KRCWebServiceReceiver r;
    r.NotifyEndPointUpdated(0, ep);
    r.NotifyProxyEndPointUpdated(0, proxy);
    TX_webservice::KaloEndPoints_s other;
    other.fileServer = "ignored.example";
    r.NotifyEndPointUpdated(1, other);
    TX_webservice::KaloProxyEndPoints_s otherProxy;
    r.NotifyProxyEndPointUpdated(2, otherProxy);

    struct Row {
        const char *what;
        std::function<Text()> get;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"alternate first", [&] { return r.GetKaloFileServer(1, 0); }, "https://alt-file.example/"},
        {"plain", [&] { return r.GetKaloFileServer(0, 0); }, "https://file.example/"},
        {"proxy without alternate", [&] { return r.GetKaloFileServer(1, 1); }, "https://pfile.example/"},
        {"rooms alert", [&] { return r.GetKaloRoomsAlertServer(); }, "https://alert.example"},
        {"async", [&] { return r.GetAsyncServer(0); }, "https://async.example"},
        {"proxy async", [&] { return r.GetAsyncServer(1); }, "https://pasync.example"},
        {"async IM empty", [&] { return r.GetAsyncImServer(); }, ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.get().str(), row.expected) << row.what;
}

// Without any file-server address the sink's default web domain decides between the maker's
// development and public file servers; without a sink the public one.
TEST(ReceiverHostCallbacks, FileServerFallsBackByTheDefaultWebDomain) {
    const std::string dev = DevelopmentWebAddress();
    struct Row {
        bool withSink;
        std::string domain;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {true, "https://" + dev, DevelopmentFileServer()},
        {true, "http://" + dev, DevelopmentFileServer()},
        {true, "https://kalo.us", PublicFileServer()},
        {true, dev, PublicFileServer()},
        {false, "", PublicFileServer()},
    };
    for (const Row &row : rows) {
        RecordingWebSink sink;
        sink.defaultDomain = row.domain;
        KRCWebServiceReceiver r;
        TX_webservice::KaloEndPoints_s onlyAlternateEmpty; // no address at all
        r.NotifyEndPointUpdated(0, onlyAlternateEmpty);
        if (row.withSink) r.SetSink(&sink);
        EXPECT_EQ(r.GetKaloFileServer(1, 0).str(), row.expected) << row.domain;
    }
}

// The first call that finds the module hands it the receiver's five faces, in order and once; a host that
// does not serve gives no module, and one in another running mode gives it without the faces.
TEST(FacadeBinding, TheFiveFacesAreRegisteredOnceInOrder) {
    FaceRecordingAPI api;
    FakeHost host(&api);
    RecordingWebSink sink;

    host.serving = false;
    {
        KRCWebService facade(&sink, &host);
        EXPECT_EQ(facade.GetTXWebService(), nullptr);
        EXPECT_EQ(facade.defaultWebDomain().str(), DefaultPublicWebDomain());
        EXPECT_TRUE(api.faces.empty());
    }

    host.serving = true;
    host.ownMode = false;
    {
        KRCWebService facade(&sink, &host);
        EXPECT_EQ(facade.GetTXWebService(), &api);
        EXPECT_TRUE(api.faces.empty());
    }

    host.ownMode = true;
    KRCWebService facade(&sink, &host);
    EXPECT_EQ(facade.GetTXWebService(), &api);
    EXPECT_EQ(facade.GetTXWebService(), &api);
    // The five faces of one receiver, none missing.
    ASSERT_EQ(api.faces.size(), 5u);
    const void *receiver = api.faces[0].second;
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(dynamic_cast<const KRCWebServiceReceiver *>(api.result), nullptr);
    const std::vector<std::pair<std::string, const void *>> wanted = {
        {"result", receiver},       {"polling", receiver},      {"web socket", receiver},
        {"app instance", receiver}, {"file service", receiver},
    };
    EXPECT_EQ(api.faces, wanted);
}
