#pragma once
// Repeating run-loop timers. A timer fires on the run loop of the thread that started it; under
// an installed TestClock it fires from TestClock::Advance instead.

#include <cstdint>

namespace Pmx {

struct RunLoopTimer;
using RunLoopTimerRef = RunLoopTimer*;

class CTimerProc {
public:
    virtual void OnTimer(void* param, unsigned int msg, RunLoopTimerRef timer, unsigned long time) = 0;

protected:
    virtual ~CTimerProc() = default;
};

class CTimerID {
public:
    CTimerID() = default;
    CTimerID(const CTimerID&) = delete;
    CTimerID& operator=(const CTimerID&) = delete;
    virtual ~CTimerID();

    // Starts (or restarts) a repeating timer; the first fire is one interval from now.
    RunLoopTimerRef SetTimer(unsigned int intervalMs, CTimerProc* proc);
    // Stops and releases the timer, if any.
    void KillTimer();
    bool IsRunning() const { return m_timer != nullptr; }

private:
    RunLoopTimerRef m_timer = nullptr;
};

class CTimer : public CTimerProc, public CTimerID {
public:
    ~CTimer() override = default;
};

} // namespace Pmx
