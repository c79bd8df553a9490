#pragma once
// Waits for the transport's drain point (tnx::vx_sync) of the calling thread's sockets. Header
// only, for programs that link the transport (directly or through the SDK's core).

#include <chrono>
#include <memory>

#include <vx/vx.h>

#include "RunLoopWait.h"

namespace krctest {

// Runs the calling thread's loop until the transport has carried out every step queued before the
// call (connects, sends, closes) and has handed over, or dropped for a socket closed since, every
// event it produced for this thread's sockets before that; then runs what those callbacks left
// ready on the loop (their posts, due timers). Where a test checks that nothing more came after a
// terminal event, this is the point after which anything wrongly under way would have shown.
// Not from inside a socket callback. False when the point did not come within the time-out.
inline bool DrainTransport(std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
    auto reached = std::make_shared<bool>(false); // done may come after a time-out
    if (tnx::vx_sync(nullptr, [reached] { *reached = true; }) != tnx::VX_OK) return false;
    const bool ok = RunUntil([&] { return *reached; }, timeout);
    RunPending();
    return ok;
}

} // namespace krctest
