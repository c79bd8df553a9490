/*
 * Wraps a GLib main context in a copyable handle, each copy holding its own reference, and runs
 * callables on it. Post and PostDelayed move a callable to the heap and attach it as a one-shot
 * source; while a TestClock is current, delays are counted in its virtual time instead. RunUntil,
 * RunFor and RunPending iterate the context on the calling thread and make it the thread default
 * meanwhile, so Current() inside a callback finds the same loop.
 */
#include "pmx/RunLoop.h"

#include <glib.h>

#include "pmx/TestClock.h"

namespace Pmx {

namespace {
gboolean RunOnce(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}
void DeleteFn(gpointer data) { delete static_cast<std::function<void()>*>(data); }

void Attach(GMainContext* ctx, GSource* src, std::function<void()> fn) {
    // GLib calls DeleteFn when the source is destroyed, whether or not it ever ran, so the heap
    // copy is freed exactly once.
    g_source_set_callback(src, RunOnce, new std::function<void()>(std::move(fn)), DeleteFn);
    g_source_attach(src, ctx);
    // Attaching gave the context a reference of its own; with ours dropped, the source lives as
    // long as the context needs it.
    g_source_unref(src);
}
} // namespace

RunLoop RunLoop::Current() {
    GMainContext* ctx = g_main_context_ref_thread_default();
    // The constructor takes its own reference, so the one returned by the call above is given back
    // afterwards.
    RunLoop loop(ctx);
    g_main_context_unref(ctx);
    return loop;
}

RunLoop::RunLoop(GMainContext* ctx) : m_ctx(g_main_context_ref(ctx)) {}
RunLoop::RunLoop(const RunLoop& o) : m_ctx(g_main_context_ref(o.m_ctx)) {}
RunLoop& RunLoop::operator=(const RunLoop& o) {
    if (this != &o) {
        GMainContext* old = m_ctx;
        m_ctx = g_main_context_ref(o.m_ctx);
        g_main_context_unref(old);
    }
    return *this;
}
RunLoop::~RunLoop() { g_main_context_unref(m_ctx); }

void RunLoop::Post(std::function<void()> fn) const {
    // Default priority, beside timers and I/O: an idle source would wait behind every ready source.
    GSource* src = g_idle_source_new();
    g_source_set_priority(src, G_PRIORITY_DEFAULT);
    Attach(m_ctx, src, std::move(fn));
}

void RunLoop::PostDelayed(std::function<void()> fn, TimeDelta delay) const {
    if (TestClock* clock = TestClock::Current()) {
        // One-shot on the virtual clock: the timer removes itself, then hands the call to this loop.
        auto id = std::make_shared<TestClock::TimerId>(0);
        // Captured by value, this copy keeps the context alive until the virtual timer fires, even
        // if the original handle is gone.
        RunLoop self(*this);
        *id = clock->AddTimer(delay, [clock, id, self, fn]() {
            clock->RemoveTimer(*id);
            self.Post(fn);
        });
        return;
    }
    const int64_t ms = delay.InMilliseconds();
    Attach(m_ctx, g_timeout_source_new(ms > 0 ? static_cast<guint>(ms) : 0), std::move(fn));
}

bool RunLoop::RunUntil(const std::function<bool()>& pred, TimeDelta timeout) const {
    const gint64 deadline = g_get_monotonic_time() + timeout.InMicroseconds();
    g_main_context_push_thread_default(m_ctx);
    while (!pred() && g_get_monotonic_time() < deadline) {
        // Wake up at least every 10 ms to re-check the predicate and the deadline.
        GSource* tick = g_timeout_source_new(10);
        g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(tick, m_ctx);
        g_main_context_iteration(m_ctx, TRUE);
        // Another source may have ended the wait, so the tick is removed on each pass; otherwise
        // unfired ticks would pile up on the context.
        g_source_destroy(tick);
        g_source_unref(tick);
    }
    g_main_context_pop_thread_default(m_ctx);
    // Asked once more, so a condition met by the last iteration counts even when the deadline has
    // passed.
    return pred();
}

void RunLoop::RunFor(TimeDelta d) const {
    RunUntil([] { return false; }, d);
}

void RunLoop::RunPending() const {
    g_main_context_push_thread_default(m_ctx);
    while (g_main_context_iteration(m_ctx, FALSE)) {
    }
    g_main_context_pop_thread_default(m_ctx);
}

ScopedThreadRunLoop::ScopedThreadRunLoop() : m_ctx(g_main_context_new()) { g_main_context_push_thread_default(m_ctx); }
ScopedThreadRunLoop::~ScopedThreadRunLoop() {
    g_main_context_pop_thread_default(m_ctx);
    g_main_context_unref(m_ctx);
}
RunLoop ScopedThreadRunLoop::loop() const { return RunLoop(m_ctx); }

} // namespace Pmx
