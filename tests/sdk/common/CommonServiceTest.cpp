/*
 * Tests the common service in mode 0, where it loads and releases the web-service module itself.
 * The fixture builds a service, a fake sink stands in for the application's store and device, and
 * notifications posted on the default centre drive logout, connection state and calendar changes.
 * The effects are read back from the sink, the module's API, the login information and captured
 * log lines. Module settings, the registry and the notification centres are shared by the process,
 * so each test has to undo what it changes there, and the service must be gone before the next one
 * is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/PmxMQ.h>

#include "AskingProxy.h"
#include "Calendar/Core/KRCCalendar.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCInitService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Network/KRCMqttClient.h"
#include "RunLoopWait.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCCalendarKeys.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"
#include "WebService/KRCWebService.h"

namespace common_service_test {

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

// The application's side: a key-value store and the device's answers.
struct FakeSink : krctest::StoreCommonServiceSink {
    // Writes into the caller's request, which is how GetDeviceInfo() comes to report "Lobby desk".
    // Once the sink has expired, the same fields have no value.
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override {
        request.info.device_name = Text("Lobby desk");
        request.info.os = Text("Linux");
    }
    Text OnGetPairedKRDeviceID() override { return "room-device"; }
    Text OnGetPairedKRDeviceType() override { return "room-type"; }
    Text GetWebviewVersion() override { return "120.0"; }
    void OnGetDeviceCapability(KRCDeviceCapability &capability) override { capability.hasMicrophone = 1; }
};

KRCNotificationCenter *DefaultCenter() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
}

// The notification lives on the stack and is passed by address. That works because observers run
// before PostNotification() returns, which is also why tests can check the effect on the next
// line.
void PostState(KRCState state) {
    KRCKVONotification<KRCState> n(kStateMachineStateChanged);
    n.SetNewValue(state);
    DefaultCenter()->PostNotification(&n);
}

// Value 0 makes the service forget everything about the login, while value 1 keeps the room
// connection and the pair-mode texts.
void PostLogout(int value) {
    KRCValueNotification<int> n("nnLogoutFinished");
    n.SetValue(value);
    DefaultCenter()->PostNotification(&n);
}

// The login information is filled by the web results, handled elsewhere; the tests fill it directly.
KRCLoginInfo &LoginInfoOf(KRCCommonService &s) { return s.GetLoginInfo(); }

// Fills both the fields that each logout clears and those that value 1 keeps, with values unlike
// the defaults: snsType is 2 here and 102 after a reset, so a field left untouched can be told
// from a cleared one.
void FillLoginInfo(KRCCommonService &s) {
    KRCLoginInfo &info = LoginInfoOf(s);
    KRCUserProfile profile;
    profile.snsType = 2;
    profile.loginToken = "account-token";
    profile.email = "room@example.com";
    profile.accountId = "acc-1";
    info.userProfile = profile;
    KRCRoomSettings settings;
    settings.roomName = "Board room";
    info.roomSettings = settings;
    KRCRoomConnectionInfo connection;
    connection.krAddress = "ssl|pkg|rlb://127.0.0.1:9000";
    info.roomConnectionInfo = connection;
    info.pairModeKey = Text("pair-key");
    info.pairModeSecondValue = Text("pair-second");
}

// Leaves the process as it found it: the service is destroyed before the module settings are put
// back, so it is torn down under the settings it was built with.
struct CommonService : testing::Test {
    void SetUp() override {
        saved = ModuleSettings();
        g_runningMode = 0;
    }
    void TearDown() override {
        service.reset();
        ModuleSettings() = saved;
        g_runningMode = 0;
    }
    // The new service is built before the assignment releases the old one. Tests that call this in
    // a loop therefore reset the service at the end of each pass, or two would observe the same
    // centre at once.
    KRCCommonService &Make() {
        service = KRCCommonService::Create(&MakeRoomCalendar);
        return *service;
    }
    KRCModuleSettings saved;
    std::shared_ptr<KRCCommonService> service;
};

} // namespace

TEST_F(CommonService, LifeCycleLoadsTheModuleAndObservesTheDefaultCentre) {
    const char *names[] = {"nnLoginFinished",  "nnGetReleaseNoteFinished",  "nnLogoutFinished",
                           "nnConfigCalendar", "nnProfileAmendentFinished", "KRCStateMachineStateChanged"};
    // Other parts of the process may observe these names too, so the test compares against the
    // counts taken beforehand: one more while the service lives, and the same again after it.
    std::vector<size_t> before;
    for (const char *n : names)
        before.push_back(DefaultCenter()->ObserverCount(n));
    {
        logging::ScopedLogCapture log;
        KRCCommonService &s = Make();
        ASSERT_NE(s.GetTXWebService(), nullptr) << "kwebservice must sit beside the test binary";
        EXPECT_NE(s.GetCalendar(), nullptr);
        EXPECT_NE(s.GetWorkspaceAPI(), nullptr);
        EXPECT_NE(s.GetAsyncDispatch(), nullptr);
        EXPECT_TRUE(KRCNotificationCenterManager::SharedInstance()->HasCenter("webServiceRouter"));
        for (size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(DefaultCenter()->ObserverCount(names[i]), before[i] + 1) << names[i];
        // The registry hands back a void pointer. Casting it to the module interface and comparing
        // the API shows that the registered module is the one the service uses.
        EXPECT_EQ(static_cast<TX_webservice::ITXWebServiceModule *>(
                      PmxMQ_GetService()->GetService("com.Tarnix.module.WebService"))
                      ->GetWebServiceAPI(),
                  s.GetTXWebService());
        // Construction line first, then the module.
        const auto lines = log.Lines();
        // Starting at lines.size() means "not found". If the construction line is missing, life
        // stays at that size and the first check fails; if the module line is missing, the second
        // one does.
        size_t life = lines.size(), init = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find("::KRCCommonService] [LifeCycle] mode = 0") != std::string::npos) life = i;
            if (lines[i].text.find("::InitWebServiceModule] init TXWebService success") != std::string::npos) init = i;
        }
        EXPECT_LT(life, init);
        EXPECT_LT(init, lines.size());
    }
    // A fresh capture, so the counts below cover only what the destructor logs.
    logging::ScopedLogCapture log;
    service.reset();
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(DefaultCenter()->ObserverCount(names[i]), before[i]);
    EXPECT_EQ(GetLoadedWebServiceAPI(), nullptr);
    EXPECT_EQ(PmxMQ_GetService()->GetService("com.Tarnix.module.WebService"), nullptr);
    EXPECT_EQ(log.Count("::~KRCCommonService] [LifeCycle]"), 1u);
    EXPECT_EQ(log.Count("] uninit TXWebService success"), 1u);
    EXPECT_EQ(log.Count("uninit NetModuleClient success"), 0u); // no net module in this build
}

TEST_F(CommonService, TheServiceManagerBuildsItAsServiceZero) {
    auto *m = IKRCServiceManager::CreateInstance(0, 150);
    auto common = std::dynamic_pointer_cast<KRCCommonService>(m->GetService(kCommonServiceName));
    ASSERT_TRUE(common);
    EXPECT_NE(common->GetTXWebService(), nullptr);
    // The test's own reference has to go first. Otherwise the service would survive
    // DestroyInstance(), keep the module loaded and fail the last check.
    common.reset();
    IKRCServiceManager::DestroyInstance();
    EXPECT_EQ(GetLoadedWebServiceAPI(), nullptr);
}

// The helpers that report a user action find the common service through the registry, which is made on first use.
TEST_F(CommonService, TheSharedLookupFindsTheRegistrysServiceMakingTheRegistryWhenNeeded) {
    // Removes a registry that an earlier test may have left behind, so that the lookup below has
    // to create one.
    IKRCServiceManager::DestroyInstance();
    ASSERT_EQ(IKRCServiceManager::GetInstance(), nullptr);
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    ASSERT_NE(IKRCServiceManager::GetInstance(), nullptr);
    EXPECT_TRUE(common);
    EXPECT_EQ(common, IKRCServiceManager::GetInstance()->GetService(kCommonServiceName));
    EXPECT_EQ(SharedCommonService(), common) << "the same registry and service the next time";
    // The local pointer still holds the service at this point, so the service itself is destroyed
    // only when the test body ends.
    IKRCServiceManager::DestroyInstance();
}

TEST_F(CommonService, WithoutTheModuleEveryOperationIsNeutral) {
    struct Case {
        const char *webFile;
        const char *netFile;
    };
    // A missing net module, when one is configured, stops loading before the web-service module
    // is kept.
    for (const Case &c : {Case{"krc_no_such_module", ""}, Case{"kwebservice", "krc_no_such_net_module"}}) {
        SCOPED_TRACE(c.webFile + std::string(" / ") + c.netFile);
        // Both names are set before Make(), because the modules are loaded while the service is
        // being created.
        ModuleSettings().webServiceModuleFile = c.webFile;
        ModuleSettings().netModuleFile = c.netFile;
        logging::ScopedLogCapture log;
        KRCCommonService &s = Make();
        auto sink = std::make_shared<FakeSink>();
        s.RegisterSink(sink);
        EXPECT_EQ(s.GetTXWebService(), nullptr);
        EXPECT_FALSE(log.Contains("init TXWebService success"));
        EXPECT_EQ(s.userAgent(), "KPC"); // the facade exists
        // With no module to ask for a domain, both getters fall back to the public default.
        EXPECT_EQ(s.defaultWebDomain(), DefaultPublicWebDomain());
        EXPECT_EQ(s.DisplayWebDomain(), DefaultPublicWebDomain());
        EXPECT_TRUE(s.GetKaloSessionID().empty());
        EXPECT_TRUE(s.GetNwsAccessToken().empty());
        // Calls that are not built yet answer empty or false (see also the test below).
        EXPECT_TRUE(s.fileReadKAK().empty());
        // The text is returned by reference to a lasting object, so two calls give the same
        // address and a caller may keep the reference between them.
        EXPECT_EQ(&s.fileReadKAK(), &s.fileReadKAK());
        EXPECT_TRUE(s.GenerateKaloPrivateToken().empty());
        EXPECT_FALSE(s.GetReleaseNote());
        EXPECT_FALSE(s.GetKRSettings("k"));
        EXPECT_FALSE(s.GetKRFeatures(TX_webservice::KRNewDeviceInfo_s()));
        EXPECT_FALSE(s.GetExtraProfileSettings());
        EXPECT_FALSE(s.SendClientLogFiles("/tmp/x.log"));
        EXPECT_FALSE(s.DeleteDevice("dev", 1));
        // The preset text makes a write visible: a failed decode has to leave the caller's
        // variable alone, not empty it.
        Text requestId = "unchanged", out = "unchanged";
        EXPECT_FALSE(s.DownloadingFile("a", "b", requestId, 0, 0, ""));
        EXPECT_FALSE(s.Base64DecodingEx("aGVsbG8=", out));
        EXPECT_EQ(out, "unchanged");
        s.CancelRequest("r1");
        s.HeartBeat(); // no module to pump
        // The stored domains still follow the calls.
        s.InitWebDomain("https://a.example");
        EXPECT_EQ(sink->endPoints["conf.webserver"], "https://a.example");
        EXPECT_FALSE(log.Contains("[WebService::")); // nothing was attempted
        // Destroyed while the capture is still active, so the next check really covers the
        // destructor: a module that was not kept must not be reported as unloaded.
        service.reset();
        EXPECT_FALSE(log.Contains("uninit TXWebService success"));
    }
}

// A web call that cannot leave (no web domain yet) fails visibly instead of pretending to start.
TEST_F(CommonService, WithTheModuleWebCallsWithoutADomainAreNotEmitted) {
    KRCCommonService &s = Make();
    ASSERT_NE(s.GetTXWebService(), nullptr);
    logging::ScopedLogCapture log;
    EXPECT_FALSE(s.GetReleaseNote());
    EXPECT_FALSE(log.Contains("GetReleaseNote")); // the module refuses it; the facade says nothing

    Text out = "unchanged";
    // Decoding is local work in the module and needs no web domain, so it succeeds where the web
    // call above was refused.
    EXPECT_TRUE(s.Base64DecodingEx("aGVsbG8=", out));
    EXPECT_EQ(out, "hello");
    out = "unchanged";
    // The "!" after the padding makes the text invalid. The whole input is rejected and no partly
    // decoded result reaches the output.
    EXPECT_FALSE(s.Base64DecodingEx("c2VjcmV0LWtleQ=!", out));
    EXPECT_EQ(out, "unchanged");
    // Input that fails to decode may be sensitive, so its text must not turn up in any captured
    // line.
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("c2VjcmV0"), std::string::npos) << line.text;
}

TEST_F(CommonService, WebDomainIsStoredAndRestoredOnLogout) {
    KRCCommonService &s = Make();
    auto sink = std::make_shared<FakeSink>();
    s.RegisterSink(sink);
    TX_webservice::ITXWebServiceAPI *api = s.GetTXWebService();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(s.defaultWebDomain(), DefaultPublicWebDomain()); // the module has none yet
    EXPECT_EQ(s.GetDefaultWebDomain(), DefaultPublicWebDomain());

    // The first call fills both the current domain and the vendor default; the second replaces
    // only the current one. After a and then b, conf.webserver holds b and the vendor default
    // still holds a.
    s.InitWebDomain("https://a.example");
    s.InitWebDomain("https://b.example");
    EXPECT_EQ(sink->endPoints["conf.webserver"], "https://b.example");
    EXPECT_EQ(sink->endPoints["conf.webserver.vendor.default"], "https://a.example");
    EXPECT_EQ(s.defaultWebDomain(), "https://b.example");

    // Logout copies the vendor default back, so the current domain goes from b to a, both in the
    // store and in the module.
    PostLogout(1);
    EXPECT_EQ(sink->endPoints["conf.webserver"], "https://a.example");
    EXPECT_EQ(api->GetWebDomain(false, false), "https://a.example");

    // Unlike a repeated InitWebDomain(), this replaces the vendor default as well, so both keys
    // and the module now hold c.
    s.ChangeWebDomain("https://c.example");
    EXPECT_EQ(sink->endPoints["conf.webserver"], "https://c.example");
    EXPECT_EQ(sink->endPoints["conf.webserver.vendor.default"], "https://c.example");
    EXPECT_EQ(api->GetWebDomain(false, false), "https://c.example");
}

TEST_F(CommonService, RegisterSinkAppliesTheAlternativeDomainOnlyWhenNothingIsStored) {
    struct Case {
        int locale;
        const char *webServer;
        const char *endPoints;
        bool alternative;
    };
    // Only locale 1 with both stores empty gets the alternative domain. Each of the other rows
    // changes one condition: another locale, a stored web server, or stored end points.
    const Case cases[] = {
        {1, "", "", true},           {0, "", "", false}, {2, "", "", false}, {1, "https://stored.example", "", false},
        {1, "", "{\"x\":1}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "locale " << c.locale << " web '" << c.webServer << "' ep '" << c.endPoints
                                        << "'");
        KRCCommonService &s = Make();
        ASSERT_NE(s.GetTXWebService(), nullptr);
        auto sink = std::make_shared<FakeSink>();
        sink->locale = c.locale;
        // The store is filled before RegisterSink(), because that is the call which looks at it
        // and decides on the domain.
        if (*c.webServer) sink->endPoints["conf.webserver"] = c.webServer;
        if (*c.endPoints) sink->endPoints["k.config.endpoints"] = c.endPoints;
        s.RegisterSink(sink);
        // Compares two booleans, so the rows that expect false pass with any domain other than the
        // alternative one.
        EXPECT_EQ(s.GetTXWebService()->GetWebDomain(false, false) == AlternativePublicWebDomain(), c.alternative);
        service.reset();
    }
}

TEST_F(CommonService, ExpiredSinkGivesNeutralValuesAndUnsafeCallLines) {
    KRCCommonService &s = Make();
    auto sink = std::make_shared<FakeSink>();
    sink->locale = 1;
    sink->endPoints["conf.webserver"] = "https://stored.example";
    s.RegisterSink(sink);
    EXPECT_EQ(s.OnGetDeviceLocale(), 1);
    EXPECT_EQ(s.GetDeviceInfo().device_name.value_or(""), "Lobby desk");
    EXPECT_EQ(s.OnGetPairedKRDeviceID(), "room-device");
    EXPECT_EQ(s.OnGetPairedKRDeviceType(), "room-type");
    EXPECT_EQ(s.GetWebviewVersion(), "120.0");
    KRCDeviceCapability capability;
    s.OnGetDeviceCapability(capability);
    EXPECT_EQ(capability.hasMicrophone, 1);
    // The service does not keep the sink alive: once the test drops its pointer the sink is gone,
    // and the service has to notice that at every call.
    sink.reset();

    logging::ScopedLogCapture log;
    EXPECT_EQ(s.OnGetDeviceLocale(), 0);
    const TX_webservice::KRNewDeviceInfo_s info = s.GetDeviceInfo();
    EXPECT_FALSE(info.device_name.has_value());
    EXPECT_FALSE(info.os.has_value());
    // One marker serves both the load and the query below; neither may write to it when there is
    // no sink to ask.
    Text out = "unchanged";
    EXPECT_FALSE(s.OnLoadEndPointsFromDBForKPController("conf.webserver", out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(s.OnStoreEndPointsToDBForKPController("conf.webserver", "x"));
    EXPECT_FALSE(s.OnQueryWithKeyFromDBForKPController("k", out));
    EXPECT_FALSE(s.OnSetKeyValueToDBForKPController("k", "v"));
    TX_webservice::KRNewDeviceInfoRequest_s request;
    s.OnKRGetNewDeviceInfo(request);
    EXPECT_FALSE(request.info.device_name.has_value());
    EXPECT_EQ(s.OnGetPairedKRDeviceID(), "");
    EXPECT_EQ(s.OnGetPairedKRDeviceType(), "");
    EXPECT_EQ(s.GetWebviewVersion(), "");
    // A value set by the caller must survive the call, so the service may not reset the structure
    // before it finds that the sink has expired.
    capability.ultrasoundCapability = 1;
    s.OnGetDeviceCapability(capability);
    EXPECT_EQ(capability.ultrasoundCapability, 1); // unchanged

    // These calls are made for an effect or a success answer, so each logs one line when it cannot
    // be passed on. The texts are compared literally, including the argument names, so renaming a
    // parameter in the service can break this list.
    for (const char *line :
         {"::OnLoadEndPointsFromDBForKPController] Unsafe Call:[ m_pSink](expired) call "
          "OnLoadEndPointsFromDBForKPController(key, endPoints)",
          "::OnStoreEndPointsToDBForKPController] Unsafe Call:[ m_pSink](expired) call "
          "OnStoreEndPointsToDBForKPController(key, endPoints)",
          "::OnQueryWithKeyFromDBForKPController] Unsafe Call:[ m_pSink](expired) call "
          "OnQueryWithKeyFromDBForKPController(key, value)",
          "::OnSetKeyValueToDBForKPController] Unsafe Call:[ m_pSink](expired) call "
          "OnSetKeyValueToDBForKPController(key, value)",
          "::OnKRGetNewDeviceInfo] Unsafe Call:[ m_pSink](expired) call OnKRGetNewDeviceInfo(request)",
          "::OnGetDeviceCapability] Unsafe Call:[ m_pSink](expired) call OnGetDeviceCapability(capability)"}) {
        EXPECT_EQ(log.Count(line), 1u) << line;
        // The line ends with the call it could not make.
        for (const auto &l : log.Lines())
            if (l.text.find(line) != std::string::npos)
                EXPECT_EQ(l.text.size() - l.text.find(line), std::string(line).size()) << l.text;
    }
    // Getters degrade silently.
    EXPECT_EQ(log.Count("::OnGetDeviceLocale]"), 0u);
    EXPECT_EQ(log.Count("::GetDeviceInfo]"), 0u);
}

TEST_F(CommonService, LogoutClearsTheLoginInformation) {
    // Both logout values run through the same steps with a new service each time; only the checks
    // at the end depend on the value.
    for (int value : {0, 1}) {
        SCOPED_TRACE(value);
        KRCCommonService &s = Make();
        FillLoginInfo(s);
        PostState(ConnectedToKR);
        ASSERT_TRUE(s.IsConnectedToKaloPresence());
        ASSERT_NE(s.GetTXWebService(), nullptr);
        // Suppresses the proxy prompt before the logout. The prompt counted further down can then
        // appear only if the logout has lifted the block.
        s.GetTXWebService()->BlockProxyAuthPrompt(1);
        PostLogout(value);
        {
            // The next account may be asked again: a proxy that wants credentials has the application asked.
            struct ProxySink : krctest::StoreCommonServiceSink {
                int prompts = 0;
                // The comma expression counts the prompt and then returns 0.
                int OnPromptToInputUserNamePasswordForProxyServer(const Text &, unsigned, const Text &) override {
                    return ++prompts, 0;
                }
            };
            auto sink = std::make_shared<ProxySink>();
            s.RegisterSink(sink);
            krctest::AskingProxy proxy;
            ASSERT_NE(proxy.port(), 0u);
            TX_webservice::ITXWebServiceAPI *api = s.GetTXWebService();
            // Sends the module's traffic through the local proxy, which asks for credentials, so
            // the request needs nothing outside this machine.
            TX_webservice::ProxyConfig_s config;
            config.mode = 0;
            config.proxyString = "http://127.0.0.1:" + std::to_string(proxy.port());
            api->InitProxyConfiguration(config);
            api->SetWebDomain("https://localhost:" + std::to_string(proxy.port()));
            Text id;
            // True only means that the request was emitted. The proxy's answer and the prompt
            // arrive later through the run loop, hence the wait on the next line.
            ASSERT_TRUE(api->GetRoomAppsInfo(id, {}));
            EXPECT_TRUE(krctest::RunUntil([&] { return sink->prompts == 1; }));
        }
        const KRCLoginInfo &info = s.GetLoginInfo();
        EXPECT_FALSE(info.userProfile.has_value());
        // Reads through -> although has_value() is false, so it relies on the field keeping its
        // object after being marked absent. A holder that destroys the object, as std::optional
        // does, could not be used like this.
        EXPECT_EQ(info.userProfile->snsType, 102); // reset to the defaults, then marked absent
        EXPECT_EQ(info.userProfile->profileVersion, 5);
        EXPECT_TRUE(info.userProfile->accountId.empty());
        EXPECT_FALSE(info.roomSettings.has_value());
        EXPECT_TRUE(info.roomSettings->roomName.empty());
        // The sign-in that the room login passes on is the logged-out account's no more.
        EXPECT_TRUE(info.userProfile->loginToken.empty());
        EXPECT_TRUE(info.userProfile->email.empty());
        EXPECT_FALSE(s.IsConnectedToKaloPresence());
        // Value 1 keeps how to reach the room and the pair-mode texts.
        EXPECT_EQ(info.roomConnectionInfo.has_value(), value == 1);
        EXPECT_EQ(info.roomConnectionInfo->krAddress.empty(), value == 0);
        EXPECT_EQ(info.pairModeKey.has_value(), value == 1);
        EXPECT_EQ(info.pairModeSecondValue.has_value(), value == 1);
        EXPECT_EQ(info.pairModeKey->empty(), value == 0);
        service.reset();
    }
}

TEST_F(CommonService, StateChangesDecideTheConnectionAndOtherNamesAreIgnored) {
    KRCCommonService &s = Make();
    // The second Start at the end checks the way back: the flag has to drop again after InMeeting
    // and not merely rise once.
    for (KRCState state :
         {Start, UnAuthenticated, Authenticated, ConnectingToKR, ConnectedToKR, ConnectingMeeting, InMeeting, Start}) {
        PostState(state);
        // Relies on the numeric order of the states: from 4 upwards the room counts as connected,
        // so a state inserted in the middle of the enum would shift this limit.
        EXPECT_EQ(s.IsConnectedToKaloPresence(), state >= 4) << state;
    }

    // A room's own state machine posts on the room's centre, not on the default one.
    KRCStateMachine room("room-1");
    room.SetState(InMeeting);
    EXPECT_FALSE(s.IsConnectedToKaloPresence());

    // Fills the login and sets the connected state first, so that a notification acted on by
    // mistake would have something to clear.
    FillLoginInfo(s);
    PostState(InMeeting);
    {
        // The name begins with that of the real logout notification, so a match on the prefix
        // alone would wrongly clear the login. Its value 0 would clear the most.
        KRCValueNotification<int> other("nnLogoutFinishedLater");
        other.SetValue(0);
        DefaultCenter()->PostNotification(&other);
        KRCNotification wrongType("nnLogoutFinished"); // not a value notification: ignored
        DefaultCenter()->PostNotification(&wrongType);
        // Carries the right name but the wrong class. The handler has to check the type of the
        // object before reading a state from it; otherwise it would read a state that is not
        // there.
        KRCValueNotification<int> wrongState(kStateMachineStateChanged); // not a state change
        wrongState.SetValue(0);
        DefaultCenter()->PostNotification(&wrongState);
        KRCNotification plain("nnSomethingElse");
        DefaultCenter()->PostNotification(&plain);
    }
    EXPECT_TRUE(s.IsConnectedToKaloPresence());
    EXPECT_TRUE(s.GetLoginInfo().userProfile.has_value());
    EXPECT_TRUE(s.GetLoginInfo().roomConnectionInfo.has_value());
    EXPECT_TRUE(s.GetLoginInfo().pairModeKey.has_value());
}

TEST_F(CommonService, PushConnectHookAddsTheAccountHeader) {
    KRCCommonService &s = Make();
    kWebService_Biz::kConnectWebSocketRequestParams_ params;
    // A header set by someone else, used to show that the hook adds to the map and does not
    // replace it.
    params.headers["Other"] = "1";
    {
        logging::ScopedLogCapture log;
        s.OnWillConnectKPNS("wss://push.example", params);
        EXPECT_EQ(log.Count("::OnWillConnectKPNS] absent user profile"), 1u);
    }
    // A profile that is present but has an empty account id is a case of its own, with its own log
    // line.
    KRCUserProfile profile;
    LoginInfoOf(s).userProfile = profile;
    {
        logging::ScopedLogCapture log;
        s.OnWillConnectKPNS("wss://push.example", params);
        EXPECT_EQ(log.Count("::OnWillConnectKPNS] empty account id"), 1u);
    }
    // Still only "Other": neither of the two failed calls may leave an account header behind, not
    // even an empty one.
    EXPECT_EQ(params.headers.size(), 1u);

    // An old value under the same key must be overwritten. An insert that skips existing keys
    // would leave "stale" in place.
    params.headers["X-Kalo-AccountId"] = "stale";
    profile.accountId = "acc-42";
    LoginInfoOf(s).userProfile = profile;
    s.OnWillConnectKPNS("wss://push.example", params);
    EXPECT_EQ(params.headers["X-Kalo-AccountId"], "acc-42");
    EXPECT_EQ(params.headers["Other"], "1");
}

TEST_F(CommonService, AnnouncementsOnTheDefaultCentre) {
    KRCCommonService &s = Make();
    // Only the address of this variable matters: it identifies the observer, so a single
    // RemoveObserver() call takes away both callbacks.
    int owner = 0;
    std::vector<std::string> domains;
    std::vector<KRCTrackingEventInfo> events;
    DefaultCenter()->AddObserver("nnSetPAAPDomain", &owner, KRCNotificationCenter::Callback([&](KRCNotification *n) {
                                     // The cast is unchecked and relies on the notification name
                                     // fixing the value type: a text for this name, tracking
                                     // information for the other.
                                     domains.push_back(static_cast<KRCValueNotification<Text> *>(n)->GetValue().str());
                                 }));
    DefaultCenter()->AddObserver(
        "nnForceTrackingControllerEvent", &owner, KRCNotificationCenter::Callback([&](KRCNotification *n) {
            events.push_back(static_cast<KRCValueNotification<KRCTrackingEventInfo> *>(n)->GetValue());
        }));
    s.SetPAAPDomain("paap.example");
    EXPECT_TRUE(s.ForceTrackingControllerEvent(7));
    // The callbacks capture locals by reference while the centre outlives the test, so they have
    // to be removed before the body ends.
    DefaultCenter()->RemoveObserver(&owner);
    EXPECT_EQ(domains, std::vector<std::string>{"paap.example"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, 7);
    EXPECT_TRUE(events[0].attributes.empty());
}

TEST_F(CommonService, CalendarFollowsTheRoomSettingsWhenAnIntegrationSwitchIsOn) {
    KRCCommonService &s = Make();
    // The downcast holds because Make() passes MakeRoomCalendar to the service. It gives access to
    // HasCalendar() and HasSameCalendarInfo(), which the test needs.
    auto *calendar = static_cast<KRCCalendar *>(s.GetCalendar());
    auto post = [](const char *name) {
        KRCNotification n(name);
        DefaultCenter()->PostNotification(&n);
    };
    // Each configuration of the room calendar is announced on its centre; a token taken over is not.
    int configured = 0;
    KRCNotificationCenter *calendarRouter =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("calendarRouter");
    // The counter's address doubles as the observer's identity for RemoveObserver() at the end.
    calendarRouter->AddObserver(KEY_Sink_ConfigCalendarInfo, &configured,
                                std::function<void(int)>([&configured](int) { ++configured; }));
    KRCRoomSettings settings;
    settings.calendarInfo.type = 2;
    settings.calendarInfo.subType = 2;
    settings.calendarInfo.account = "room@example.com";
    settings.calendarInfo.graphAccessToken = "graph-1";
    LoginInfoOf(s).roomSettings = settings;

    // The settings already describe a complete calendar, so only the two switches being off can
    // explain that none is configured.
    post("nnConfigCalendar"); // both switches off
    post("nnGetReleaseNoteFinished");
    EXPECT_FALSE(calendar->HasCalendar());

    // Goes through pointers to members, so that each pass turns on one switch and leaves the other
    // off: either of them alone must be enough.
    for (int32_t KRCRoomSettings::*flag : {&KRCRoomSettings::profileFlag4_4, &KRCRoomSettings::profileFlag6_16}) {
        // Drops the calendar of the previous pass; otherwise HasCalendar() would already be true
        // before the notification is posted.
        calendar->Cleanup();
        KRCRoomSettings on = settings;
        on.*flag = 1;
        LoginInfoOf(s).roomSettings = on;
        const int before = configured;
        post("nnConfigCalendar");
        ASSERT_TRUE(calendar->HasCalendar());
        EXPECT_TRUE(calendar->HasSameCalendarInfo(settings.calendarInfo));
        EXPECT_EQ(configured, before + 1);
    }

    // The release note refreshes the token of the same calendar and reconfigures another one.
    int before = configured;
    // Only the token changes, from "graph-1" to "graph-2". It does not count towards the identity
    // of a calendar, so the comparison with the original settings still succeeds afterwards.
    LoginInfoOf(s).roomSettings->calendarInfo.graphAccessToken = "graph-2";
    post("nnGetReleaseNoteFinished");
    EXPECT_EQ(configured, before) << "the same calendar: its token is taken over, nothing is configured";
    EXPECT_TRUE(calendar->HasSameCalendarInfo(settings.calendarInfo));
    // The type does belong to a calendar's identity: going from 2 to 7 makes it another calendar,
    // which has to be configured anew.
    LoginInfoOf(s).roomSettings->calendarInfo.type = 7;
    post("nnGetReleaseNoteFinished");
    EXPECT_GT(configured, before) << "another calendar is configured";
    EXPECT_TRUE(calendar->HasSameCalendarInfo(LoginInfoOf(s).roomSettings->calendarInfo));
    EXPECT_FALSE(calendar->HasSameCalendarInfo(settings.calendarInfo));

    // Logging out also removes the calendar, even with value 1, which keeps the room connection.
    PostLogout(1);
    EXPECT_FALSE(calendar->HasCalendar());
    // The router outlives this test and its callback refers to a local counter, so the observer
    // must not stay registered.
    calendarRouter->RemoveObserver(&configured);
}

// Built without the maker of a room calendar (as the services of the other common tests are), the service has
// none and says so when the room's settings ask for one; the service manager's factory builds it with one.
TEST_F(CommonService, WithoutACalendarMakerTheRoomSettingsFindNoCalendar) {
    service = KRCCommonService::Create();
    KRCCommonService &s = *service;
    EXPECT_EQ(s.GetCalendar(), nullptr);
    KRCRoomSettings settings;
    // With the switch on, the notification gets as far as asking for the calendar. With it off,
    // nothing would be configured and no line logged.
    settings.profileFlag4_4 = 1;
    settings.calendarInfo.type = 2;
    LoginInfoOf(s).roomSettings = settings;
    logging::ScopedLogCapture log;
    KRCNotification n("nnConfigCalendar");
    DefaultCenter()->PostNotification(&n);
    EXPECT_TRUE(
        log.Contains("Unsafe Call: [GetCalendar()](nullptr) call ConfigCalendarInfo(roomSettings.calendarInfo)"));

    std::shared_ptr<IKRCService> built = KRCInitService<0>::func();
    auto *common = dynamic_cast<KRCCommonService *>(built.get());
    ASSERT_NE(common, nullptr);
    // The dynamic cast yields null both for a missing calendar and for one of another class, so
    // this single check covers both.
    EXPECT_NE(dynamic_cast<KRCCalendar *>(common->GetCalendar()), nullptr);
}

TEST_F(CommonService, ReleasingTheModuleDetachesTheMqttClient) {
    KRCCommonService &s = Make();
    ASSERT_NE(s.GetTXWebService(), nullptr);
    // The client is a shared instance that outlives the service and holds a raw pointer to the
    // module's API. Releasing the module has to clear that pointer, or the client would go on
    // using memory that is gone.
    KRCMqttClient *mqtt = KRCMqttClient::SharedInstance();
    mqtt->Initialize(s.GetTXWebService(), "THIRD_KRC");
    service.reset();
    EXPECT_EQ(mqtt->GetWebServiceAPI(), nullptr);
}

} // namespace common_service_test

namespace common_service_test {

// The rest of the SDK reaches the service's operations through its interface; without a login
// each gives its neutral answer.
TEST_F(CommonService, TheInterfaceCarriesTheReportAndDeviceOperations) {
    Make();
    // The calls below go through the interface, so an operation that is missing from it would
    // already fail to compile here.
    IKRCCommonService &common = *service;
    auto sink = std::make_shared<FakeSink>();
    common.RegisterSink(sink);
    // The sink is registered, so this and the other false answers come from the missing login and
    // not from a missing sink.
    EXPECT_FALSE(common.SendUsageLog("a", "b", "c", {}));
    EXPECT_FALSE(common.IsMyPersonalKaloRooms());
    EXPECT_FALSE(common.IsKRCNeedUpgradeForCalendar());
    EXPECT_FALSE(common.UpdateDeviceInfoOnWeb()) << "no user profile";
    EXPECT_EQ(common.GetReportedMDMDeviceID(), "");
    EXPECT_EQ(common.GetWebviewVersion(), "120.0");
    EXPECT_FALSE(common.IsPhoneKRC());
    EXPECT_TRUE(common.ForceTrackingControllerEvent(7));
}

// A request id is the client GUID, "@" and the UTC time to the millisecond.
TEST_F(CommonService, RequestIdsAreTheClientGuidAndTheUtcTime) {
    // Adds only the GUID to the usual fake sink, so the part before "@" can come from nowhere
    // else.
    struct GuidSink : FakeSink {
        Text OnGetClientGUID() override { return "5F0C-GUID"; }
    };
    KRCCommonService &s = Make();
    auto sink = std::make_shared<GuidSink>();
    s.RegisterSink(sink);
    const std::string id = s.NewRequestID().str();
    // The milliseconds must have three digits, so 7 ms has to appear as ".007Z". The first digit
    // of the seconds may be 6, which leaves room for a leap second.
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(5F0C-GUID@20\d\d-[01]\d-[0-3]\dT[0-2]\d:[0-5]\d:[0-6]\d\.\d{3}Z)")))
        << id;
    sink.reset();
    // An "@" at position 0 means that the part before it is empty: the id is still formed, with
    // the time alone.
    EXPECT_EQ(s.NewRequestID().str().find('@'), 0u) << "no sink, no GUID";
}

} // namespace common_service_test
