#pragma once
// A virtual clock for tests. While one is installed, Time::Now and TimeTicks::Now read it and
// timers started with CTimerID::SetTimer run on it: Advance() fires every timer that falls due,
// in time order, on the calling thread. Install it before starting the timers it should drive.

#include <cstdint>
#include <functional>

#include "pmx/Time.h"

namespace Pmx {

class TestClock {
public:
    TestClock();  // installs itself; starts at 2024-01-01 00:00:00 UTC
    ~TestClock(); // uninstalls; timers still registered are dropped
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    static TestClock* Current();

    Time Now() const;
    TimeTicks NowTicks() const;
    void SetNow(Time t);
    // Moves the clock forward, firing due timers at their due times.
    void Advance(TimeDelta d);

    // Used by the timers.
    using TimerId = uint64_t;
    TimerId AddTimer(TimeDelta interval, std::function<void()> fire);
    void RemoveTimer(TimerId id);
    size_t TimerCount() const;

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace Pmx
