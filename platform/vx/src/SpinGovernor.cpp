#include "SpinGovernor.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>

namespace tnx {

int64_t SpinGovernor::NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

long SpinGovernor::Preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

int64_t SpinGovernor::Budget(int64_t now) {
    if (!m_started || now - m_windowStart >= kShareWindowNs) {
        m_started = true;
        m_windowStart = now;
        m_spentInWindow = 0;
    }
    if (m_skip > 0) {
        --m_skip;
        return 0;
    }
    const int64_t shareLeft = kShareWindowNs * kMaxSharePercent / 100 - m_spentInWindow;
    if (shareLeft <= 0) return 0;
    const int64_t window = std::clamp(2 * m_recentWait, kMinSpinNs, m_maxSpin);
    return std::min(window, shareLeft);
}

void SpinGovernor::Hit(int64_t spun) {
    Spent(spun);
    m_missShift = 0;
    // An average over the last few waits: one late answer widens the window only a little.
    m_recentWait += (spun - m_recentWait) / 4;
}

void SpinGovernor::Miss(int64_t spun) {
    Spent(spun);
    BackOff(std::min(m_missShift + 1, kMaxSkipShift));
}

void SpinGovernor::Preempted(int64_t spun) {
    Spent(spun);
    BackOff(kMaxSkipShift);
}

void SpinGovernor::BackOff(int shift) {
    m_missShift = shift;
    m_skip = (1 << shift) - 1;
}

} // namespace tnx
