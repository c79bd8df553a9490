/*
 * Puts the public sniffer interface in front of one engine. The setters translate each call into a
 * numbered engine option, Start checks what a run needs before it hands over, and Release stops
 * the run and has the registry drop the sniffer.
 */
#include "KaloPacketSnifferImp.h"

#include "SnifferRegistry.h"

namespace kNetDiag {

KaloPacketSnifferImp::KaloPacketSnifferImp(const std::string &name, int mode, kMtrPacketThreadPool &pool)
    : m_engine(std::make_shared<kMtr_Impl>(name, mode, pool)) {}

// Returns false with nothing started when a check fails: error 3 for a missing or empty target,
// then 4 for an empty runner name. The target is checked first, so 3 wins when both are missing.
bool KaloPacketSnifferImp::Start() {
    std::string target;
    if (!m_engine->GetStringOption(2, &target) || target.empty()) {
        m_engine->SetLastError(3);
        return false;
    }
    if (m_engine->RunnerName().empty()) {
        m_engine->SetLastError(4);
        return false;
    }
    m_engine->Start();
    return true;
}

bool KaloPacketSnifferImp::Stop() {
    m_engine->Stop(2);
    return true;
}

void KaloPacketSnifferImp::Release() {
    // A copy, because removal can destroy the engine that holds the original.
    const std::string name = m_engine->GetName();
    if (name.empty()) return;
    // The run is stopped while the sniffer is still registered; after the removal no member may be
    // touched.
    m_engine->Stop(2);
    SnifferRegistry::instance().remove(name); // destroys this object
}

bool KaloPacketSnifferImp::SetTarget(std::string target) { return m_engine->SetStringOption(2, std::move(target)); }

bool KaloPacketSnifferImp::SetResultCallback(std::function<void(PacketSniffResult *)> callback) {
    m_engine->SetResultCallback(std::move(callback));
    return true;
}

bool KaloPacketSnifferImp::SetIpVersion(int version) { return m_engine->SetIntOption(1, version); }
bool KaloPacketSnifferImp::SetTimeLimit(int seconds) { return m_engine->SetIntOption(0, seconds); }
bool KaloPacketSnifferImp::SetProbeTimeout(unsigned int seconds) {
    // Option 4 is set as a double, so the whole seconds are widened here.
    return m_engine->SetDoubleOption(4, static_cast<double>(seconds));
}
bool KaloPacketSnifferImp::SetUseCares(char on) { return m_engine->SetCharOption(9, on); }
bool KaloPacketSnifferImp::SetPingCount(int count) { return m_engine->SetIntOption(10, count); }
bool KaloPacketSnifferImp::SetOption11(char value) { return m_engine->SetCharOption(11, value); }
bool KaloPacketSnifferImp::GetWorkingMode(int *mode) { return m_engine->GetIntOption(7, mode); }
void KaloPacketSnifferImp::SetQuickTrace(char on) { m_engine->SetQuickTrace(on); }

} // namespace kNetDiag
