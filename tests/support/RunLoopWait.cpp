/*
 * Forwards each wait to the calling thread's current run loop, turning chrono milliseconds into
 * the loop's own time type where one is given.
 */
#include "RunLoopWait.h"

#include <pmx/RunLoop.h>

namespace krctest {

bool RunUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
    return Pmx::RunLoop::Current().RunUntil(pred, Pmx::TimeDelta::FromMilliseconds(timeout.count()));
}

void RunFor(std::chrono::milliseconds d) {
    Pmx::RunLoop::Current().RunFor(Pmx::TimeDelta::FromMilliseconds(d.count()));
}

void RunPending() { Pmx::RunLoop::Current().RunPending(); }

} // namespace krctest
