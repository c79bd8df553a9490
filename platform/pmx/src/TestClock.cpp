#include "pmx/TestClock.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Pmx {

namespace {
std::atomic<TestClock*> g_current{nullptr};
} // namespace

struct TestClock::Impl {
    struct Timer {
        TimeDelta interval;
        TimeTicks due;
        std::function<void()> fire;
    };
    mutable std::mutex mutex; // the timers, and every change of the clock
    // The clock's readings, read without the mutex: code under test reads the clock far more often than a test moves
    // it (the log reads it for every line it holds back), and a reading that waits on a lock costs what a reading of
    // the real clock does not.
    std::atomic<int64_t> nowUs{Time::FromTimeT(1704067200).ToMicrosecondsSinceEpoch()}; // 2024-01-01 00:00:00 UTC
    std::atomic<int64_t> ticksUs{1000000000};
    Time now() const { return Time::FromMicrosecondsSinceEpoch(nowUs.load(std::memory_order_acquire)); }
    TimeTicks ticks() const { return TimeTicks::FromMicroseconds(ticksUs.load(std::memory_order_acquire)); }
    // Under the mutex.
    void Set(Time t, TimeTicks k) {
        nowUs.store(t.ToMicrosecondsSinceEpoch(), std::memory_order_release);
        ticksUs.store(k.InMicroseconds(), std::memory_order_release);
    }
    std::map<TimerId, Timer> timers;
    TimerId nextId = 1;
};

TestClock::TestClock() : m_impl(new Impl) { g_current.store(this); }

TestClock::~TestClock() {
    TestClock* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    delete m_impl;
}

TestClock* TestClock::Current() { return g_current.load(); }

Time TestClock::Now() const { return m_impl->now(); }

TimeTicks TestClock::NowTicks() const { return m_impl->ticks(); }

void TestClock::SetNow(Time t) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->Set(t, m_impl->ticks());
}

void TestClock::Advance(TimeDelta d) {
    TimeTicks target;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        target = m_impl->ticks() + d;
    }
    for (;;) {
        std::function<void()> fire;
        {
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            auto next = m_impl->timers.end();
            for (auto it = m_impl->timers.begin(); it != m_impl->timers.end(); ++it)
                if (it->second.due <= target && (next == m_impl->timers.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_impl->timers.end()) {
                m_impl->Set(m_impl->now() + (target - m_impl->ticks()), target);
                return;
            }
            m_impl->Set(m_impl->now() + (next->second.due - m_impl->ticks()), next->second.due);
            next->second.due = next->second.due + next->second.interval;
            fire = next->second.fire; // a copy: the timer may be removed while it runs
        }
        fire();
    }
}

TestClock::TimerId TestClock::AddTimer(TimeDelta interval, std::function<void()> fire) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (interval <= TimeDelta()) interval = TimeDelta::FromMicroseconds(1);
    const TimerId id = m_impl->nextId++;
    m_impl->timers[id] = Impl::Timer{interval, m_impl->ticks() + interval, std::move(fire)};
    return id;
}

void TestClock::RemoveTimer(TimerId id) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->timers.erase(id);
}

size_t TestClock::TimerCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->timers.size();
}

} // namespace Pmx
