// The common service in a host that loads the modules itself (running mode other than 0): it
// borrows the module registered under the class id and drives it from its heartbeat.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/PmxMQ.h>
#include <webservice/ITXWebServiceModule.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "WebService/KRCWebService.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

// Shared log of the fakes' calls and the deferred lambdas, in the order they happen. The tests
// compare the whole vector, so a fake method that starts or stops logging changes the lists they
// expect.
std::vector<std::string> g_calls;

class FakeAPI : public TX_webservice::ITXWebServiceAPI {
public:
    // Runs inside HeartBeat() once "pump" is logged, so a test can play a result that arrives
    // during the pump. An empty function is skipped.
    std::function<void()> onPump;
    Text domain;
    void HeartBeat() override {
        g_calls.push_back("pump");
        if (onPump) onPump();
    }
    // Logged so that a domain pushed into the host's module would show up as an extra entry in the
    // exact comparisons.
    void SetWebDomain(const Text &d) override {
        g_calls.push_back("SetWebDomain");
        domain = d;
    }
    Text GetWebDomain(bool, bool) const override { return domain; }
    void SetTrustedCAFile(const Text &) override {}
    Text GetKaloSessionID() const override { return "session-1"; }
    Text GetNwsAccessToken() const override { return "nws-token"; }
    int EmitRequest(TX_webservice::BaseRequest *, int) override { return 0; }
    bool CancelRequest(const Text &id) override {
        g_calls.push_back("cancel " + id.str());
        return true;
    }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    // Both outputs are cleared before the failure is returned, so a caller that reads them anyway
    // finds null and 0 rather than uninitialised values.
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **out, unsigned int *n) override {
        *out = nullptr;
        *n = 0;
        return false;
    }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *, const Text &, const Text &) override {}
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *) override { return false; }
    void SetMakerDevelopmentDomain(const Text &) override {}
    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Text &) override { return false; }
    std::vector<Text> GetBrandingDomains() const override { return brandingDomains; }
    std::vector<Text> brandingDomains;
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Text &) override { return false; }
};

class FakeModule : public TX_webservice::ITXWebServiceModule {
public:
    FakeAPI api;
    const char *GetClientName() const override { return TX_webservice::kTXWebServiceClassID; }
    void OnMessage(const std::string &, const std::string &payload) override {
        g_calls.push_back("message " + payload);
    }
    const char *GetClassID() const override { return TX_webservice::kTXWebServiceClassID; }
    // Only logs, because the module is a member of the fixture and must not be deleted here.
    void Release() override { g_calls.push_back("release"); }
    // Points into this object, so it is valid for as long as the module is; the borrowing test
    // compares the address itself.
    TX_webservice::ITXWebServiceAPI *GetWebServiceAPI() override { return &api; }
};

class FakeNetModule : public TX_webservice::ITXModule {
public:
    const char *GetClientName() const override { return "com.kalo.module.kNet"; }
    void OnMessage(const std::string &, const std::string &payload) override {
        g_calls.push_back("net message " + payload);
    }
    const char *GetClassID() const override { return "com.kalo.module.kNet"; }
    void Release() override { g_calls.push_back("net release"); }
    void DoPeriodicWork() override { g_calls.push_back("net work"); }
};

// Its database calls report success but leave the out parameters as they are, so nothing appears
// stored. Together with locale 1, that is the situation in which mode 0 applies the alternative
// domain.
struct FakeSink : IKRCCommonServiceSink {
    bool OnLoadEndPointsFromDBForKPController(const Text &, Text &) override { return true; }
    bool OnStoreEndPointsToDBForKPController(const Text &, const Text &) override { return true; }
    bool OnQueryWithKeyFromDBForKPController(const Text &, Text &) override { return true; }
    bool OnSetKeyValueToDBForKPController(const Text &, const Text &) override { return true; }
    int OnGetDeviceLocale() override { return 1; }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &) override {}
};

struct HostMode : testing::Test {
    void SetUp() override {
        g_calls.clear();
        g_runningMode = 1;
        // The registry keeps a bare void pointer. The module is converted to ITXWebServiceModule
        // first, since that is the type readers cast back to; a pointer taken from another type
        // could give them a wrong address.
        PmxMQ_GetService()->RegisterService(
            TX_webservice::kTXWebServiceClassID,
            static_cast<void *>(static_cast<TX_webservice::ITXWebServiceModule *>(&module)));
    }
    // The service goes first, while the module it borrows is still registered and alive. The mode
    // returns to 0 last, so the destructor still runs in host mode.
    void TearDown() override {
        service.reset();
        PmxMQ_GetService()->UnregisterService(TX_webservice::kTXWebServiceClassID);
        g_runningMode = 0;
    }
    FakeModule module;
    std::shared_ptr<KRCCommonService> service;
};

} // namespace

TEST_F(HostMode, BorrowsTheHostsModuleAndLeavesItsLifetimeToTheHost) {
    service = KRCCommonService::Create();
    ASSERT_EQ(service->GetTXWebService(), &module.api);
    EXPECT_EQ(service->GetKaloSessionID(), "session-1");
    EXPECT_EQ(service->GetNwsAccessToken(), "nws-token");
    service->CancelRequest("r-9");
    // The default-domain rule belongs to the SDK's own mode only.
    service->RegisterSink(std::make_shared<FakeSink>());
    service.reset();
    // The missing "SetWebDomain" entry also shows that registering a sink with locale 1 and an
    // empty store set no domain in this mode.
    EXPECT_EQ(g_calls, std::vector<std::string>{"cancel r-9"}); // no lifecycle message, no release
    EXPECT_EQ(GetLoadedWebServiceAPI(), nullptr);
}

TEST_F(HostMode, HeartBeatPumpsTheModuleBeforeTheDeferredCalls) {
    service = KRCCommonService::Create();
    IKRCAsyncDispatch *dispatch = service->GetAsyncDispatch();
    dispatch->AsyncDispatch([] { g_calls.push_back("deferred 1"); });
    // A result delivered by the pump may defer work: it runs in the same tick.
    module.api.onPump = [dispatch] {
        // In the first tick the pump queues this call behind "deferred 1", and both run. The call
        // it queues in turn arrives while the queue is being worked off and must wait for the
        // second tick, so work that requeues itself cannot hold a heartbeat forever.
        dispatch->AsyncDispatch([dispatch] {
            g_calls.push_back("deferred from pump");
            dispatch->AsyncDispatch([] { g_calls.push_back("deferred next tick"); });
        });
    };
    service->HeartBeat();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pump", "deferred 1", "deferred from pump"}));
    // Without this the second pump would queue "deferred from pump" again and the list below would
    // gain an entry.
    module.api.onPump = nullptr;
    g_calls.clear();
    service->HeartBeat();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pump", "deferred next tick"}));
}

TEST_F(HostMode, HeartBeatGivesTheNetModuleItsPeriodicWorkAfterThePump) {
    // A local of the test body, so the service must be dropped and the name unregistered before
    // the body ends; TearDown() would be too late.
    FakeNetModule net;
    PmxMQ_GetService()->RegisterService("com.kalo.module.kNet",
                                        static_cast<void *>(static_cast<TX_webservice::ITXModule *>(&net)));
    service = KRCCommonService::Create();
    service->GetAsyncDispatch()->AsyncDispatch([] { g_calls.push_back("deferred"); });
    service->HeartBeat();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pump", "net work", "deferred"}));
    service.reset();
    PmxMQ_GetService()->UnregisterService("com.kalo.module.kNet");
    // Had the service messaged or released the net module on its way out, "net message ..." or
    // "net release" would now be the last entry.
    EXPECT_EQ(g_calls.back(), "deferred") << "the host's net module is only borrowed";
}
