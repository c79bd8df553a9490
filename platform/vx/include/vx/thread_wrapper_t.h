#pragma once
// The thread on which a socket's callbacks run, named by its run loop.

#include <pmx/RunLoop.h>

namespace tnx {

class thread_wrapper_t {
public:
    explicit thread_wrapper_t(const Pmx::RunLoop &loop) : m_loop(loop) {}
    // The calling thread (its thread-default run loop).
    static thread_wrapper_t current() { return thread_wrapper_t(Pmx::RunLoop::Current()); }
    const Pmx::RunLoop &run_loop() const { return m_loop; }

private:
    Pmx::RunLoop m_loop;
};

} // namespace tnx
