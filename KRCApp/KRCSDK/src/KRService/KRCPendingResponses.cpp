#include "KRService/KRCPendingResponses.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace KRC {

int64_t KRCPendingResponses::LimitSeconds(KRCPtEvent event) {
    if (event == KRCPtEventConnectKR) return 45;
    if (event == KRCPtEventVerifyConnect) return 10;
    return 20;
}

void KRCPendingResponses::Wait(KRCPtEvent event, Pmx::Time now) {
    const bool first = m_waits.empty();
    m_waits[event] = now;
    if (first) {
        ComputeQuietSpan();
        return;
    }
    const Pmx::TimeDelta limit = Pmx::TimeDelta::FromSeconds(LimitSeconds(event));
    m_quietAfter = std::max(m_quietAfter, now - limit);
    m_quietBefore = std::min(m_quietBefore, now + limit);
}

void KRCPendingResponses::ComputeQuietSpan() {
    // A wait started at s with limit L is due from s + L on, and back to s - L and before: its distance
    // in whole seconds (cut towards zero) reaches L exactly there.
    m_quietAfter = Pmx::Time::FromMicrosecondsSinceEpoch(std::numeric_limits<int64_t>::min());
    m_quietBefore = Pmx::Time::FromMicrosecondsSinceEpoch(std::numeric_limits<int64_t>::max());
    for (const auto &[event, start] : m_waits) {
        const Pmx::TimeDelta limit = Pmx::TimeDelta::FromSeconds(LimitSeconds(event));
        m_quietAfter = std::max(m_quietAfter, start - limit);
        m_quietBefore = std::min(m_quietBefore, start + limit);
    }
}

bool KRCPendingResponses::First(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) const {
    if (m_waits.empty()) return false;
    event = m_waits.begin()->first;
    seconds = std::llabs((now - m_waits.begin()->second).InSeconds());
    return true;
}

bool KRCPendingResponses::FirstDue(Pmx::Time now, KRCPtEvent &event, int64_t &seconds) {
    if (m_waits.empty() || (m_quietAfter < now && now < m_quietBefore)) return false;
    for (const auto &[waiting, start] : m_waits) {
        const int64_t waited = std::llabs((now - start).InSeconds());
        if (waited >= LimitSeconds(waiting)) {
            event = waiting;
            seconds = waited;
            // The next check looks again: what is done with this one decides what is left.
            m_quietAfter = m_quietBefore = now;
            return true;
        }
    }
    ComputeQuietSpan();
    return false;
}

} // namespace KRC
