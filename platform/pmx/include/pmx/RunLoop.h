#pragma once
// The run loop of a thread: a GLib main context. Qt's event loop on Linux iterates GLib's
// default context, so work posted here runs inside the application's loop, nested loops and
// modal dialogs included. Post() may be called from any thread.

#include <functional>
#include <memory>

#include "pmx/Time.h"

typedef struct _GMainContext GMainContext;

namespace Pmx {

class RunLoop {
public:
    // The run loop of the calling thread (its thread-default GLib context).
    static RunLoop Current();
    explicit RunLoop(GMainContext* ctx); // takes a new reference
    RunLoop(const RunLoop& o);
    RunLoop& operator=(const RunLoop& o);
    ~RunLoop();

    // Queues fn to run on this loop's thread, at default priority (not behind other ready
    // sources). Thread-safe; never runs fn inline.
    void Post(std::function<void()> fn) const;
    // Runs fn after a delay on this loop (real time, or the test clock when installed).
    void PostDelayed(std::function<void()> fn, TimeDelta delay) const;

    // Iterates the loop until pred is true or the time-out (real time) passes. Returns pred().
    bool RunUntil(const std::function<bool()>& pred, TimeDelta timeout) const;
    // Iterates the loop for a while (real time).
    void RunFor(TimeDelta d) const;
    // Runs everything that is ready now without blocking.
    void RunPending() const;

    GMainContext* context() const { return m_ctx; }
    bool operator==(const RunLoop& o) const { return m_ctx == o.m_ctx; }

private:
    GMainContext* m_ctx;
};

// Runs the calling thread on its own fresh GLib context for the lifetime of the object
// (g_main_context_push_thread_default); for threads that need a run loop of their own.
class ScopedThreadRunLoop {
public:
    ScopedThreadRunLoop();
    ~ScopedThreadRunLoop();
    RunLoop loop() const;

private:
    GMainContext* m_ctx;
};

} // namespace Pmx
