#pragma once
// Decides whether the I/O thread polls for a moment after a burst of work before it sleeps in the
// reactor, and learns from how each such spin ended.
//
// A spin pays when the next piece of work (the answer to what was just written, the owner's next
// send) comes within it: the thread then goes on without being woken, which on an idle core costs
// more than the work itself. It does not pay when nothing comes (a quiet link, or a flood whose
// receiver is behind, so the link waits for the owner to drain), and it costs others the core on a
// busy machine, where the thread is better asleep and woken on demand. So:
//  - a spin that found nothing makes the next bursts sleep at once, twice as many after each further
//    miss in a row (1, 3, 7, ... up to kMaxSkip), one spin probing again after them;
//  - a spin during which the thread lost its core to another thread counts as the longest miss;
//  - the window follows the waits that paid: twice the recent wait before work came, at most
//    kMaxSpinNs;
//  - spinning takes at most kMaxShare of each kShareWindowNs of wall time, whatever the pattern.
// Single-threaded: only the I/O thread uses it.

#include <cstdint>

namespace tnx {

class SpinGovernor {
public:
    static constexpr int64_t kMaxSpinNs = 50000;
    static constexpr int64_t kMinSpinNs = 5000;
    static constexpr int kMaxSkipShift = 6; // after a long run of misses, one spin in 64 bursts
    static constexpr int64_t kShareWindowNs = 10000000;
    static constexpr int64_t kMaxSharePercent = 50;

    // maxSpinNs: the widest window this governor allows (at least kMinSpinNs).
    explicit SpinGovernor(int64_t maxSpinNs = kMaxSpinNs) : m_maxSpin(maxSpinNs < kMinSpinNs ? kMinSpinNs : maxSpinNs) {}

    // The longest spin to start now (ns since any fixed point); 0: sleep at once.
    int64_t Budget(int64_t now);
    // How the spin that Budget allowed ended, after spun ns.
    void Hit(int64_t spun);
    void Miss(int64_t spun);
    void Preempted(int64_t spun);

    // Polls `ready` until it finds work, `stopped` says to give up, or the budget Budget allows now is spent, and
    // learns from how the spin ended; true when work came. No yield between polls: on a busy machine a yield hands
    // the core to another thread for a whole slice; losing it shows in the count of preemptions instead, and ends
    // the spinning.
    template <typename Ready, typename Stopped> bool Spin(Ready ready, Stopped stopped) {
        const int64_t start = NowNs();
        const int64_t budget = Budget(start);
        if (budget <= 0) return false;
        const long preemptions = Preemptions();
        bool hit = false;
        int64_t now = start;
        while (!(hit = ready()) && !stopped() && (now = NowNs()) - start < budget)
            CpuRelax();
        const int64_t spun = (hit ? NowNs() : now) - start;
        if (Preemptions() != preemptions)
            Preempted(spun);
        else if (hit)
            Hit(spun);
        else
            Miss(spun);
        return hit;
    }

    // The monotonic clock in ns; the times this thread lost its core to another while it could have run on.
    static int64_t NowNs();
    static long Preemptions();
    static void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }

private:
    void Spent(int64_t spun) { m_spentInWindow += spun; }
    void BackOff(int shift);

    int64_t m_maxSpin;
    int m_missShift = 0;          // misses in a row, as the back-off's exponent
    int m_skip = 0;               // bursts left to sleep after without spinning
    int64_t m_recentWait = kMaxSpinNs / 2; // smoothed wait before work came, in spins that paid
    int64_t m_windowStart = 0;
    int64_t m_spentInWindow = 0;
    bool m_started = false;
};

} // namespace tnx
