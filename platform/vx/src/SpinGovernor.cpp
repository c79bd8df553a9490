#include "SpinGovernor.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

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

namespace {
// The calling thread's scheduler statistics (time on a core, time waiting for one, slices), open while it lives.
// A child forked from the thread opens its own.
struct ThreadSchedStat {
    pid_t tid = -1;
    int fd = -1;
    int Fd() {
        const pid_t self = ::gettid();
        if (self != tid) {
            if (fd >= 0) ::close(fd);
            fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
            tid = self;
        }
        return fd;
    }
    ~ThreadSchedStat() {
        if (fd >= 0) ::close(fd);
    }
};
} // namespace

int64_t SpinGovernor::RunDelayNs() {
    static thread_local ThreadSchedStat stat;
    const int fd = stat.Fd();
    if (fd < 0) return -1;
    char text[96];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return -1;
    text[n] = 0;
    // "<ns on a core> <ns waiting for one> <slices>"
    char *end = nullptr;
    std::strtoll(text, &end, 10);
    if (end == text) return -1;
    const char *delay = end;
    const long long value = std::strtoll(delay, &end, 10);
    return end == delay ? -1 : int64_t(value);
}

void SpinGovernor::SawRunDelay(int64_t now, int64_t runDelay) {
    if (runDelay < 0) {
        m_waitShare = 0; // unknown: not counted as sharing the core
    } else if (m_probed && m_runDelayAt >= 0 && now > m_probeAt) {
        const int64_t share = std::clamp<int64_t>((runDelay - m_runDelayAt) * 1000 / (now - m_probeAt), 0, 1000);
        m_waitShare += (share - m_waitShare) / 4;
    }
    m_probed = true;
    m_probeAt = now;
    m_runDelayAt = runDelay;
}

int64_t SpinGovernor::Budget(int64_t now) {
    if (!m_started || now - m_windowStart >= kShareWindowNs) {
        m_started = true;
        m_windowStart = now;
        m_spentInWindow = 0;
    }
    if (m_when == When::Contended && m_waitShare < kContendedPercent * 10) return 0;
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
