/*
 * Starts the pool's threads on one shared context and ends them in Stop(), which the destructor
 * also runs.
 */
#include "RoomIoPool.h"

#include <algorithm>

#include <asio.hpp>

namespace roomsim {

// Keeps the context's threads in run() while no room has anything pending.
struct RoomIoPool::Work {
    explicit Work(asio::io_context &io) : guard(io.get_executor()) {}
    asio::executor_work_guard<asio::io_context::executor_type> guard;
};

RoomIoPool::RoomIoPool(int threads)
    : m_io(std::make_unique<asio::io_context>()), m_work(std::make_unique<Work>(*m_io)) {
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([io = m_io.get()] { io->run(); });
}

RoomIoPool::~RoomIoPool() { Stop(); }

asio::io_context *RoomIoPool::context() const { return m_io.get(); }

void RoomIoPool::Stop() {
    // Dropping the guard alone would let pending work keep the threads in run(); stop() makes them
    // return without finishing it, and joinable() lets a second Stop() pass.
    m_work.reset();
    m_io->stop();
    for (auto &t : m_threads)
        if (t.joinable()) t.join();
}

} // namespace roomsim
