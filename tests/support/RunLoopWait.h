#pragma once
// Drives the calling thread's run loop (where the SDK's and the transport's callbacks arrive) from a
// test.

#include <chrono>
#include <functional>

namespace krctest {

// Iterates the loop until pred holds or the time-out passes; returns pred(). The one wait of the tests that run the
// SDK on this thread's loop.
bool RunUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Iterates the loop for a while.
void RunFor(std::chrono::milliseconds d);
// Runs everything that is ready on the loop now (posted work, due timers), without waiting.
void RunPending();

} // namespace krctest
