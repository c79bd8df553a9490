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
    mutable std::mutex mutex;
    Time now = Time::FromTimeT(1704067200); // 2024-01-01 00:00:00 UTC
    TimeTicks ticks = TimeTicks::FromMicroseconds(1000000000);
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

Time TestClock::Now() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->now;
}

TimeTicks TestClock::NowTicks() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->ticks;
}

void TestClock::SetNow(Time t) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->now = t;
}

void TestClock::Advance(TimeDelta d) {
    TimeTicks target;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        target = m_impl->ticks + d;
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
                m_impl->now = m_impl->now + (target - m_impl->ticks);
                m_impl->ticks = target;
                return;
            }
            m_impl->now = m_impl->now + (next->second.due - m_impl->ticks);
            m_impl->ticks = next->second.due;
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
    m_impl->timers[id] = Impl::Timer{interval, m_impl->ticks + interval, std::move(fire)};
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
