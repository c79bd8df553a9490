// Loading and release of the modules of the common service.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>
#include <pmx/PmxMQ.h>
#include <pmx/RunLoop.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceNames.h"
#include "Network/KRCMqttClient.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// Written only when the common service loads and releases the modules.
struct LoadedModules {
    void *webServiceLibrary = nullptr; // held only when the SDK loaded it (running mode 0)
    TX_webservice::ITXWebServiceModule *webService = nullptr;
    // The SDK thread's run loop, where the module's wake-ups run its pump; kept until the module
    // that may call it is released.
    std::unique_ptr<Pmx::RunLoop> sdkLoop;
    // When the wake posted to sdkLoop and not run yet was posted (steady clock, microseconds; 0: none). One is
    // outstanding at a time, and the heartbeat leaves the pump to it: two pumps in one turn of the loop would hand
    // over two of the room's messages without the loop turning between them.
    std::atomic<int64_t> wakePostedUs{0};
    void *netLibrary = nullptr;
    TX_webservice::ITXModule *net = nullptr;
};

LoadedModules &Modules() {
    static LoadedModules modules;
    return modules;
}

// The module's own log lines join the SDK's log.
void ModuleLog(int level, const char *text) { PMX_LOG(level) << (text ? text : ""); }

int64_t SteadyNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A wake that has waited this long (its loop did not turn meanwhile, or no longer turns) no longer keeps the heartbeat
// from pumping.
constexpr int64_t kWakeLostUs = 1000000;

// A result waits in the module (any of its threads): run its pump on the SDK thread now rather
// than at the next heartbeat, once for however many ask before it runs. The module is looked up
// again there; it may be gone by then.
void WakeModule(void *context) {
    int64_t none = 0;
    if (!Modules().wakePostedUs.compare_exchange_strong(none, std::max<int64_t>(1, SteadyNowUs()))) return;
    static_cast<Pmx::RunLoop *>(context)->Post([] {
        Modules().wakePostedUs.store(0);
        if (TX_webservice::ITXWebServiceModule *module = Modules().webService) module->GetWebServiceAPI()->HeartBeat();
    });
}

TX_webservice::ITXWebServiceModule *CreateWebServiceModule(void *library) {
    auto create = reinterpret_cast<TXWebServiceCreateModuleFn>(
        Pmx::ModuleLoader::Symbol(library, TX_webservice::kTXWebServiceFactorySymbol));
    if (!create) return nullptr;
    LoadedModules &modules = Modules();
    modules.sdkLoop = std::make_unique<Pmx::RunLoop>(Pmx::RunLoop::Current()); // the thread creating it
    modules.wakePostedUs.store(0);
    TX_webservice::TXModuleHost host;
    host.log = &ModuleLog;
    host.wake = &WakeModule;
    host.wakeContext = modules.sdkLoop.get();
    return create(&host);
}

} // namespace

KRCModuleSettings &ModuleSettings() {
    static KRCModuleSettings settings;
    return settings;
}

TX_webservice::ITXWebServiceAPI *GetLoadedWebServiceAPI() {
    TX_webservice::ITXWebServiceModule *module = Modules().webService;
    return module ? module->GetWebServiceAPI() : nullptr;
}

TX_webservice::ITXWebServiceAPI *KRCCommonService::GetTXWebService() const { return GetLoadedWebServiceAPI(); }

void KRCCommonService::ModulesPeriodicWork() {
    // A wake on its way runs the pump at the loop's next turn. One that a loop has not run for a long time no longer
    // holds the heartbeat's pump back (it stays the one outstanding: a second would run a pump beside it at each turn).
    const int64_t posted = Modules().wakePostedUs.load();
    const bool waking = posted != 0 && SteadyNowUs() - posted < kWakeLostUs;
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService(); api && !waking) api->HeartBeat();
    if (TX_webservice::ITXModule *net = Modules().net) net->DoPeriodicWork();
}

void KRCCommonService::InitWebServiceModule() {
    Pmx::IPmxMQService *mq = PmxMQ_GetService();
    if (!mq) return;
    const KRCModuleSettings &settings = ModuleSettings();
    LoadedModules &modules = Modules();

    if (m_runningMode != 0) { // the host has loaded and registered the modules
        modules.webService =
            static_cast<TX_webservice::ITXWebServiceModule *>(mq->GetService(settings.webServiceClassID));
        modules.net = static_cast<TX_webservice::ITXModule *>(mq->GetService(settings.netClassID));
        return;
    }

    std::string error;
    void *webLibrary = Pmx::ModuleLoader::Load(settings.webServiceModuleFile, &error);
    if (!webLibrary) return;
    modules.webServiceLibrary = webLibrary;
    const bool withNet = !settings.netModuleFile.empty();
    if (withNet) {
        modules.netLibrary = Pmx::ModuleLoader::Load(settings.netModuleFile, &error);
        if (!modules.netLibrary) return;
    }

    // The web-service module is made by its factory and found by its class id; a net module
    // registers itself under its class id when it loads.
    TX_webservice::ITXWebServiceModule *web = CreateWebServiceModule(webLibrary);
    if (web && settings.webServiceClassID == web->GetClassID()) {
        mq->RegisterService(settings.webServiceClassID, static_cast<void *>(web));
        modules.webService = web;
    } else if (web) {
        web->Release(); // not the module asked for
    }
    if (withNet) modules.net = static_cast<TX_webservice::ITXModule *>(mq->GetService(settings.netClassID));
    if (!modules.webService || (withNet && !modules.net)) return;

    mq->RegisterClient(modules.webService);
    if (modules.net) mq->RegisterClient(modules.net);
    mq->SendMessage(modules.webService->GetClientName(), kCommonServiceName, TX_webservice::kTXMessageNotifyAfterInit);
    if (!settings.makerDevelopmentDomain.empty()) {
        modules.webService->GetWebServiceAPI()->SetMakerDevelopmentDomain(settings.makerDevelopmentDomain);
        kNet::GetKaloUrlUtils()->SetDevelopmentDomain(settings.makerDevelopmentDomain);
    }
    if (modules.net)
        mq->SendMessage(modules.net->GetClientName(), kCommonServiceName, TX_webservice::kTXMessageNotifyAfterInit);
    KRC_LOG(2) << "init TXWebService success";
}

void KRCCommonService::UnInitWebServiceModule() {
    LoadedModules &modules = Modules();
    if (m_runningMode != 0) {
        modules.webService = nullptr;
        modules.net = nullptr;
        return;
    }
    Pmx::IPmxMQService *mq = PmxMQ_GetService();
    const KRCModuleSettings &settings = ModuleSettings();
    if (TX_webservice::ITXWebServiceModule *web = modules.webService) {
        // The MQTT client must keep neither a sink in the module nor a pointer to its API.
        KRCMqttClient *mqtt = KRCMqttClient::SharedInstance();
        if (mqtt->GetWebServiceAPI() && mqtt->GetWebServiceAPI() == web->GetWebServiceAPI()) {
            mqtt->DisconnectToMQTTServer();
            mqtt->ReleaseWebServiceAPI(web->GetWebServiceAPI());
        }
        if (mq) {
            mq->UnregisterClient(web);
            mq->UnregisterService(settings.webServiceClassID);
        }
        web->OnMessage(kCommonServiceName, TX_webservice::kTXMessageNotifyBeforeTerm);
        web->Release();
        modules.webService = nullptr;
        KRC_LOG(2) << "uninit TXWebService success";
    }
    if (TX_webservice::ITXModule *net = modules.net) {
        if (mq) mq->UnregisterClient(net);
        net->OnMessage(kCommonServiceName, TX_webservice::kTXMessageNotifyBeforeTerm);
        net->Release();
        modules.net = nullptr;
        KRC_LOG(2) << "uninit NetModuleClient success";
    }
    // The libraries go last, once no object of theirs is left.
    if (modules.webServiceLibrary) Pmx::ModuleLoader::Unload(modules.webServiceLibrary);
    if (modules.netLibrary) Pmx::ModuleLoader::Unload(modules.netLibrary);
    modules.webServiceLibrary = nullptr;
    modules.netLibrary = nullptr;
}

} // namespace KRC
