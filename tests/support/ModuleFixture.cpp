#include "ModuleFixture.h"

#include <thread>

#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>

namespace kwebtest {

namespace {
void HostLog(int level, const char *text) { PMX_LOG(level) << text; }
void HostWake(void *context) { ++*static_cast<std::atomic<int> *>(context); }
} // namespace

LoadedModule::LoadedModule() {
    m_lib = Pmx::ModuleLoader::Load(TX_webservice::kTXWebServiceModuleName, &m_error);
    if (!m_lib) return;
    auto create = reinterpret_cast<TXWebServiceCreateModuleFn>(
        Pmx::ModuleLoader::Symbol(m_lib, TX_webservice::kTXWebServiceFactorySymbol));
    if (!create) {
        m_error = "factory symbol missing";
        return;
    }
    m_probe = reinterpret_cast<TXWebServiceProbeFn>(
        Pmx::ModuleLoader::Symbol(m_lib, TX_webservice::kTXWebServiceProbeSymbol));
    TX_webservice::TXModuleHost host;
    host.log = &HostLog;
    host.wake = &HostWake;
    host.wakeContext = &m_wakes;
    m_module = create(&host);
    if (!m_module) {
        m_error = "factory returned null";
        return;
    }
    m_module->OnMessage("test", TX_webservice::kTXMessageNotifyAfterInit);
}

LoadedModule::~LoadedModule() {
    if (m_module) {
        m_module->OnMessage("test", TX_webservice::kTXMessageNotifyBeforeTerm);
        m_module->Release();
    }
    Pmx::ModuleLoader::Unload(m_lib);
}

bool LoadedModule::PumpUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
    return PumpEachUntil({this}, pred, timeout);
}

bool PumpEachUntil(const std::vector<LoadedModule *> &modules, const std::function<bool()> &pred,
                   std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A module that asks for the next pump as its pump ends (more waits to be delivered) gets it at once, as the
        // SDK's host gives it.
        bool again = false;
        for (LoadedModule *m : modules) {
            const int wakes = m->wakes();
            m->api()->HeartBeat();
            again = again || m->wakes() != wakes;
        }
        if (pred()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        if (!again) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TX_webservice::TXWebServiceProbe LoadedModule::Probe() const {
    TX_webservice::TXWebServiceProbe probe;
    if (m_probe && m_module) m_probe(m_module, &probe);
    return probe;
}

bool LoadedModule::WaitForWake(int seen, std::chrono::milliseconds timeout) const {
    return WaitFor([&] { return m_wakes.load() > seen; }, timeout);
}

int LoadedModule::ArmWake() {
    const int seen = m_wakes.load();
    api()->HeartBeat();
    return seen;
}

bool WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace kwebtest
