/*
 * Runs a repeating timer for a CTimerProc, on the calling thread's GLib context or, while a
 * TestClock is current, in its virtual time. A CTimerID owns at most one RunLoopTimer: SetTimer
 * kills the previous one first, and KillTimer, also called by the destructor, frees it.
 */
#include "pmx/Timer.h"

#include <glib.h>

#include "pmx/TestClock.h"

namespace Pmx {

struct RunLoopTimer {
    CTimerProc* proc = nullptr;
    GSource* source = nullptr;       // real timer
    TestClock* clock = nullptr;      // virtual timer
    TestClock::TimerId clockId = 0;
};

namespace {
gboolean Fire(gpointer data) {
    auto* t = static_cast<RunLoopTimer*>(data);
    t->proc->OnTimer(nullptr, 0, t, 0);
    // t must not be touched after OnTimer, since the handler may have killed the timer and freed
    // it.
    return G_SOURCE_CONTINUE;
}
} // namespace

CTimerID::~CTimerID() { KillTimer(); }

RunLoopTimerRef CTimerID::SetTimer(unsigned int intervalMs, CTimerProc* proc) {
    KillTimer();
    auto* t = new RunLoopTimer;
    t->proc = proc;
    if (TestClock* clock = TestClock::Current()) {
        t->clock = clock;
        t->clockId = clock->AddTimer(TimeDelta::FromMilliseconds(intervalMs),
                                     [t]() { t->proc->OnTimer(nullptr, 0, t, 0); });
    } else {
        GMainContext* ctx = g_main_context_ref_thread_default();
        t->source = g_timeout_source_new(intervalMs);
        g_source_set_callback(t->source, Fire, t, nullptr);
        g_source_attach(t->source, ctx);
        g_main_context_unref(ctx);
    }
    m_timer = t;
    return t;
}

void CTimerID::KillTimer() {
    RunLoopTimer* t = m_timer;
    if (!t) return;
    m_timer = nullptr;
    if (t->source) {
        g_source_destroy(t->source);
        g_source_unref(t->source);
    }
    // A timer can outlive its TestClock, whose destructor clears the current pointer, so the
    // stored clock is called only while it is still the current one.
    if (t->clock && TestClock::Current() == t->clock) t->clock->RemoveTimer(t->clockId);
    delete t;
}

} // namespace Pmx
