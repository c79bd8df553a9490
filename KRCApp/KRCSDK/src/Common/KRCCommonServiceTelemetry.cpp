// The telemetry module (loaded in running mode 0, given idle time on every heartbeat), the
// tracking notifications and the appearance choice.

#include <memory>

#include <pmx/ModuleLoader.h>
#include <pmx/PmxMQ.h>
#include <telemetry/IKaloTelemetry.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceNames.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebService.h"

namespace KRC {

namespace {

struct LoadedTelemetry {
    void *library = nullptr;
    ns_kalo_telemetry::ITelemetryModule *module = nullptr;
    std::string recordFile; // kept for the life of the module, which reads the host's text
};

LoadedTelemetry &Telemetry() {
    static LoadedTelemetry telemetry;
    return telemetry;
}

void PostTracking(const char *name, const KRCTrackingEventInfo &info) {
    KRCValueNotification<KRCTrackingEventInfo> notification(name);
    notification.SetValue(info);
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(kDefaultRoomCenterName)
        ->PostNotification(&notification);
}

} // namespace

ns_kalo_telemetry::ITelemetryModule *GetLoadedTelemetryModule() { return Telemetry().module; }

void KRCCommonService::InitKaloTelemetryModule() {
    Pmx::IPmxMQService *mq = PmxMQ_GetService();
    if (!mq) {
        KRC_LOG_OBJ(4, this, "InitKaloTelemetryModule") << "LoadKaloTelemetryModule, PmxMQ_GetService fail!!";
        return;
    }
    if (m_runningMode != 0) return; // the host owns telemetry
    const KRCModuleSettings &settings = ModuleSettings();
    if (settings.telemetryModuleFile.empty()) return;
    LoadedTelemetry &t = Telemetry();
    std::string error;
    void *library = Pmx::ModuleLoader::Load(settings.telemetryModuleFile, &error);
    if (!library) return;
    auto create = reinterpret_cast<KaloTelemetryCreateModuleFn>(
        Pmx::ModuleLoader::Symbol(library, ns_kalo_telemetry::kTelemetryFactorySymbol));
    t.recordFile = settings.telemetryRecordFile;
    ns_kalo_telemetry::TelemetryHost host;
    host.recordFile = t.recordFile.c_str();
    ns_kalo_telemetry::ITelemetryModule *module = create ? create(&host) : nullptr;
    if (module && std::string(module->GetClassID()) != ns_kalo_telemetry::kTelemetryClassID) {
        module->Release();
        module = nullptr;
    }
    if (!module) {
        KRC_LOG_OBJ(4, this, "InitKaloTelemetryModule") << "LoadKaloTelemetryModule, InitKaloTelemetryModule fail!!";
        Pmx::ModuleLoader::Unload(library);
        return;
    }
    t.library = library;
    t.module = module;
    m_pTelemetryModule = module;
    mq->RegisterService(ns_kalo_telemetry::kTelemetryClassID, static_cast<void *>(module));
}

void KRCCommonService::UnInitKaloTelemetryModule() {
    if (m_runningMode != 0 || !m_pTelemetryModule) return;
    Pmx::IPmxMQService *mq = PmxMQ_GetService();
    if (!mq) {
        KRC_LOG_OBJ(4, this, "UnInitKaloTelemetryModule") << "UnloadKaloTelemetryModule, PmxMQ_GetService fail!!";
        return;
    }
    LoadedTelemetry &t = Telemetry();
    mq->UnregisterService(ns_kalo_telemetry::kTelemetryClassID);
    m_pTelemetryModule->OnMessage(kCommonServiceName, TX_webservice::kTXMessageNotifyBeforeTerm);
    m_pTelemetryModule->Release();
    m_pTelemetryModule = nullptr;
    t.module = nullptr;
    if (t.library) Pmx::ModuleLoader::Unload(t.library);
    t.library = nullptr;
    KRC_LOG_OBJ(2, this, "UnInitKaloTelemetryModule") << "uninit KaloTelemetryModule success";
}

void KRCCommonService::TelemetryIdle() {
    if (!m_pTelemetryModule) return;
    if (auto *idle = static_cast<ns_kalo_telemetry::IIdleHandler *>(
            m_pTelemetryModule->QueryInterface(ns_kalo_telemetry::kIdleHandlerClassID)))
        idle->OnIdle();
}

bool KRCCommonService::KRCTrackingEvent(int64_t eventId,
                                        const std::map<KRCTelemetryMapKey, Pmx::CStringT<char>> &attributes) {
    KRCTrackingEventInfo info;
    info.eventId = eventId;
    info.attributes = attributes;
    PostTracking("nnTrackingTelemetryEvent", info);
    return true;
}

bool KRCCommonService::ForceTrackingControllerEvent(int64_t eventId) {
    KRCTrackingEventInfo info;
    info.eventId = eventId;
    PostTracking("nnForceTrackingControllerEvent", info);
    return true;
}

bool KRCCommonService::SetDarkMode(KRCDarkModeType mode) {
    const char *value = mode == kKRCDarkModeDefault ? "kp_appearance_default"
                        : mode == kKRCDarkModeLight ? "kp_appearance_light"
                        : mode == kKRCDarkModeDark  ? "kp_appearance_dark"
                                                    : "";
    TX_webservice::KRFeatureDataRequest_s request;
    TX_webservice::KRFeatureDataItem_s item;
    item.featureId = Pmx::CStringT<char>("kp_appearance");
    item.value = Pmx::CStringT<char>(value);
    request.items.push_back(item);
    if (!m_pWebService) return false;
    KRC_LOG_OBJ(2, this, "SetDarkMode") << "set dark mode to " << value;
    return m_pWebService->SetFeatureData(request);
}

bool KRCCommonService::isRunningInDarkMode() {
    std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock();
    return sink && sink->isRunningInDarkMode();
}

} // namespace KRC
