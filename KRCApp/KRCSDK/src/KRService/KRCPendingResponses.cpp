#include "KRService/KRCPendingResponses.h"

#include <cstdlib>

namespace KRC {

int64_t KRCPendingResponses::LimitSeconds(KRCPtEvent event) {
    if (event == KRCPtEventConnectKR) return 45;
    if (event == KRCPtEventVerifyConnect) return 10;
    return 20;
}

void KRCPendingResponses::Wait(KRCPtEvent event, Pmx::Time now) { m_waits[event] = now; }

bool KRCPendingResponses::First(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) const {
    if (m_waits.empty()) return false;
    event = m_waits.begin()->first;
    seconds = std::llabs((now - m_waits.begin()->second).InSeconds());
    return true;
}

bool KRCPendingResponses::FirstDue(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) const {
    for (const auto &[waiting, start] : m_waits) {
        const int64_t waited = std::llabs((now - start).InSeconds());
        if (waited >= LimitSeconds(waiting)) {
            event = waiting;
            seconds = waited;
            return true;
        }
    }
    return false;
}

} // namespace KRC
