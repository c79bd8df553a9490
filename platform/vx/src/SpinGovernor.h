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
// A governor may also spin only while its thread shares the core with other work (When::Contended): there a
// sleep hands the core to that work and the wake-up waits for it, while on a core of its own a sleep and a
// wake-up cost the thread less than most spins that would replace them. The thread's wait for its core (the
// scheduler's run delay of the thread) is looked at every kProbeNs or more of wall time; it counts as sharing its
// core while the share of wall time it waited, averaged over the last few of those windows, is at least
// kContendedPercent: a thread beside a busy loop waits for a good part of the time, though in some windows not at
// all (it waits a slice of the loop's at a time); one on a core of its own waits now and then for a moment.
// Single-threaded: one thread uses it (the I/O thread, or the loop's thread of a mailbox hub).

#include <cstdint>

namespace tnx {

class SpinGovernor {
public:
    static constexpr int64_t kMaxSpinNs = 50000;
    static constexpr int64_t kMinSpinNs = 5000;
    static constexpr int kMaxSkipShift = 6; // after a long run of misses, one spin in 64 bursts
    static constexpr int64_t kShareWindowNs = 10000000;
    static constexpr int64_t kMaxSharePercent = 50;
    static constexpr int64_t kProbeNs = 2000000;
    static constexpr int64_t kContendedPercent = 10;

    enum class When { Always, Contended };

    // maxSpinNs: the widest window this governor allows (at least kMinSpinNs).
    explicit SpinGovernor(int64_t maxSpinNs = kMaxSpinNs, When when = When::Always)
        : m_maxSpin(maxSpinNs < kMinSpinNs ? kMinSpinNs : maxSpinNs), m_when(when) {}

    // The longest spin to start now (ns since any fixed point); 0: sleep at once.
    int64_t Budget(int64_t now);
    // How the spin that Budget allowed ended, after spun ns.
    void Hit(int64_t spun);
    void Miss(int64_t spun);
    void Preempted(int64_t spun);
    // When::Contended: whether the thread's run delay is due to be looked at now, and what it was then (ns the
    // thread has waited for a core so far; negative when the system does not say).
    bool ProbeDue(int64_t now) const { return m_when == When::Contended && (!m_probed || now - m_probeAt >= kProbeNs); }
    void SawRunDelay(int64_t now, int64_t runDelay);

    // Polls `ready` until it finds work, `stopped` says to give up, or the budget Budget allows now is spent, and
    // learns from how the spin ended; true when work came. No yield between polls: on a busy machine a yield hands
    // the core to another thread for a whole slice; losing it shows in the count of preemptions instead, and ends
    // the spinning.
    template <typename Ready, typename Stopped> bool Spin(Ready ready, Stopped stopped) {
        const int64_t start = NowNs();
        if (ProbeDue(start)) SawRunDelay(start, RunDelayNs());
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

    // The monotonic clock in ns; the times this thread lost its core to another while it could have run on; the ns
    // it has waited for a core so far (negative when unknown).
    static int64_t NowNs();
    static long Preemptions();
    static int64_t RunDelayNs();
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
    int m_missShift = 0;                   // misses in a row, as the back-off's exponent
    int m_skip = 0;                        // bursts left to sleep after without spinning
    int64_t m_recentWait = kMaxSpinNs / 2; // smoothed wait before work came, in spins that paid
    int64_t m_windowStart = 0;
    int64_t m_spentInWindow = 0;
    bool m_started = false;
    When m_when;
    bool m_probed = false;   // a run delay was seen
    int64_t m_waitShare = 0; // of the wall time the thread waited for its core, per mille, averaged over windows
    int64_t m_probeAt = 0;
    int64_t m_runDelayAt = 0; // the run delay seen then
};

} // namespace tnx
