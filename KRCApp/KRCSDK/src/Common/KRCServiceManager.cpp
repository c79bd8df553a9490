#include "Common/KRCServiceManager.h"

#include <sys/stat.h>

#include <pmx/FilePath.h>
#include <pmx/Logging.h>

#include "Common/KRCServiceNames.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

KRCAppRunningMode g_runningMode = 0;

namespace {
KRCServiceManager *g_instance = nullptr;
unsigned int g_intervalMs = 150;
} // namespace

// The names without a service of their own.
template <> KRCServiceFactory KRCInitService<1>::func = [] { return std::shared_ptr<IKRCService>(); };
template <> KRCServiceFactory KRCInitService<2>::func = [] { return std::shared_ptr<IKRCService>(); };
template <> KRCServiceFactory KRCInitService<3>::func = [] { return std::shared_ptr<IKRCService>(); };

KRCServiceFactory GetServiceFactory(int index) {
    switch (index) {
    case 0:
        return KRCInitService<0>::func;
    case 1:
        return KRCInitService<1>::func;
    case 2:
        return KRCInitService<2>::func;
    case 3:
        return KRCInitService<3>::func;
    case 4:
        return KRCInitService<4>::func;
    default:
        return KRCServiceFactory();
    }
}

IKRCServiceManager *IKRCServiceManager::CreateInstance(KRCAppRunningMode mode, unsigned int intervalMs) {
    KRCServiceManager::DeleteInstance();
    g_runningMode = mode;
    g_intervalMs = intervalMs;
    if (mode == 0) KRCServiceManager::StartFileLogging(Pmx::CStringT<char>());
    return KRCServiceManager::SharedInstance();
}

IKRCServiceManager *IKRCServiceManager::GetInstance() { return g_instance; }

void IKRCServiceManager::DestroyInstance() {
    KRCServiceManager::DeleteInstance();
    g_runningMode = 0;
}

KRCServiceManager *KRCServiceManager::SharedInstance() {
    if (!g_instance) {
        g_instance = new KRCServiceManager();
        g_instance->InitServices();
    }
    return g_instance;
}

void KRCServiceManager::DeleteInstance() {
    KRCServiceManager *old = g_instance;
    if (!old) return;
    delete old;
    g_instance = nullptr;
}

unsigned int KRCServiceManager::HeartbeatInterval() { return g_intervalMs; }
void KRCServiceManager::SetHeartbeatInterval(unsigned int ms) { g_intervalMs = ms; }

KRCServiceManager::KRCServiceManager() {
    KRC_LOG(2) << "[LifeCycle]";
    SetTimer(g_intervalMs, this);
    m_factories[kCommonServiceName] = GetServiceFactory(0);
    m_factories[kAuthServiceName] = GetServiceFactory(1);
    m_factories[kWorkspaceServiceName] = GetServiceFactory(2);
    m_factories[kNormalControllerServiceName] = GetServiceFactory(3);
    m_factories[kThirdPartyControllerServiceName] = GetServiceFactory(4);
}

KRCServiceManager::~KRCServiceManager() {
    KRC_LOG(2) << "[LifeCycle]";
    RemoveService(kAuthServiceName);
    RemoveService(kWorkspaceServiceName);
    RemoveService(kNormalControllerServiceName);
    RemoveService(kThirdPartyControllerServiceName);
    RemoveService(kCommonServiceName);
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
    m_services.clear();
    m_factories.clear();
    KillTimer();
}

std::shared_ptr<IKRCService> KRCServiceManager::GetService(const Pmx::CStringT<char> &name) {
    const auto it = m_services.find(name);
    return it == m_services.end() ? std::shared_ptr<IKRCService>() : it->second;
}

std::shared_ptr<IKRCService> KRCServiceManager::AddService(const Pmx::CStringT<char> &name) {
    auto existing = m_services.find(name);
    if (existing != m_services.end()) return existing->second;
    auto factory = m_factories.find(name);
    if (factory == m_factories.end() || !factory->second) return std::shared_ptr<IKRCService>();
    std::shared_ptr<IKRCService> service = factory->second();
    m_services.emplace(name, service);
    return service;
}

void KRCServiceManager::RemoveService(const Pmx::CStringT<char> &name) {
    auto it = m_services.find(name);
    if (it == m_services.end()) return;
    std::shared_ptr<IKRCService> service = std::move(it->second);
    m_services.erase(it);
    service.reset(); // the service ends here, while the services after it in the order still exist
}

void KRCServiceManager::InitServices() {
    AddService(kCommonServiceName);
    AddService(kAuthServiceName);
    AddService(kWorkspaceServiceName);
    AddService(kNormalControllerServiceName);
    AddService(kThirdPartyControllerServiceName);
}

void KRCServiceManager::HeartBeat() {
    // A copy of the pointers: a service may add or remove services inside its tick.
    std::vector<std::shared_ptr<IKRCService>> services;
    services.reserve(m_services.size());
    for (const auto &[name, service] : m_services)
        if (service) services.push_back(service);
    for (const auto &service : services)
        service->HeartBeat();
}

void KRCServiceManager::OnTimer(void *, unsigned int, Pmx::RunLoopTimerRef, unsigned long) { HeartBeat(); }

void KRCServiceManager::InitLogging(const Pmx::CStringT<char> &directory) { StartFileLogging(directory); }

namespace {
constexpr const char *kLogDirectoryName = "KRCSdk";
} // namespace

void KRCServiceManager::StartFileLogging(const Pmx::CStringT<char> &directory) {
    Pmx::CStringT<char> dir = directory;
    if (dir.empty()) {
        // The user's own state directory, never a shared one: the log is the user's alone.
        const Pmx::CStringT<char> state = Pmx::CFileName::GetUserStatePath();
        if (state.empty()) return;
        dir = state + kLogDirectoryName;
        if (!Pmx::CFileName::CreateDirectory(dir, 0700)) return;
        ::chmod(dir.c_str(), 0700); // made earlier with a wider mode
    }
    logging::FileLogSettings settings;
    settings.directory = dir.str();
    settings.baseName = "KPController_WebService";
    settings.maxFiles = 10;
    settings.maxFileBytes = 20971520;
    settings.destination = logging::LOG_TO_FILE;
    logging::InitLogging(settings);
    logging::SetMinLogLevel(2);
}

} // namespace KRC
