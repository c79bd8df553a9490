/*
 * Exercises RunLoop on the thread that owns it: closures posted by another thread, a closure
 * competing with an always-ready source, and a repeating timer. Each test creates a
 * ScopedThreadRunLoop before asking for RunLoop::Current(), and queued work runs only while
 * RunUntil turns the loop. RunUntil takes a condition and a time limit, so a missing callback
 * shows up as a failed expectation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <glib.h>

#include <pmx/RunLoop.h>
#include <pmx/Timer.h>

using Pmx::RunLoop;
using Pmx::TimeDelta;

TEST(RunLoop, PostFromAnotherThreadRunsOnTheLoopThread) {
    Pmx::ScopedThreadRunLoop scoped;
    RunLoop loop = RunLoop::Current();
    const auto owner = std::this_thread::get_id();
    std::atomic<int> ran{0};
    // Needs no atomic: the closures write it on the loop thread, which also reads it once RunUntil
    // has returned.
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            loop.Post([&] {
                ranOn = std::this_thread::get_id();
                ++ran;
            });
    });
    // Joining before the loop turns means all 100 closures are already posted when the counter is
    // checked for zero.
    worker.join();
    EXPECT_EQ(ran.load(), 0); // never inline
    EXPECT_TRUE(loop.RunUntil([&] { return ran.load() == 100; }, TimeDelta::FromSeconds(5)));
    EXPECT_EQ(ranOn, owner);
}

TEST(RunLoop, PostIsNotStarvedByABusyDefaultPrioritySource) {
    Pmx::ScopedThreadRunLoop scoped;
    RunLoop loop = RunLoop::Current();
    // Always ready at default priority, as a stream of I/O or timers would be.
    GSource* busy = g_idle_source_new();
    g_source_set_priority(busy, G_PRIORITY_DEFAULT);
    int turns = 0;
    g_source_set_callback(
        busy, [](gpointer n) -> gboolean { return ++*static_cast<int*>(n), G_SOURCE_CONTINUE; }, &turns, nullptr);
    g_source_attach(busy, loop.context());
    bool ran = false;
    // GLib dispatches only the highest-priority ready sources in an iteration, so a closure queued
    // at idle priority would wait forever behind busy.
    loop.Post([&] { ran = true; });
    EXPECT_TRUE(loop.RunUntil([&] { return ran; }, TimeDelta::FromSeconds(1)));
    EXPECT_GT(turns, 0);
    // Destroying detaches the source, ending its use of the pointer to turns; the unref drops the
    // creation reference.
    g_source_destroy(busy);
    g_source_unref(busy);
}

TEST(RunLoop, RealTimerRepeatsUntilKilled) {
    Pmx::ScopedThreadRunLoop scoped;
    struct Proc : Pmx::CTimerProc {
        Pmx::CTimerID* timer = nullptr;
        int fired = 0;
        void OnTimer(void*, unsigned int, Pmx::RunLoopTimerRef, unsigned long) override {
            if (++fired == 3) timer->KillTimer(); // killing from inside the callback is safe
        }
    } proc;
    Pmx::CTimerID timer;
    proc.timer = &timer;
    timer.SetTimer(5, &proc);
    const RunLoop loop = RunLoop::Current();
    EXPECT_TRUE(loop.RunUntil([&] { return proc.fired == 3; }, TimeDelta::FromSeconds(5)));
    // Due two periods after the third firing: a timer still running fires once more before it.
    bool markerRan = false;
    loop.PostDelayed([&] { markerRan = true; }, TimeDelta::FromMilliseconds(10));
    EXPECT_TRUE(loop.RunUntil([&] { return markerRan; }, TimeDelta::FromSeconds(5)));
    EXPECT_EQ(proc.fired, 3);
    EXPECT_FALSE(timer.IsRunning());
}
