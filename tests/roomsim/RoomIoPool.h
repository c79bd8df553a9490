#pragma once
// A few threads that run one I/O context for many simulated rooms (RoomSimOptions::sharedIo), as a
// process that plays a thousand rooms serves them: a round of messages to idle rooms then wakes one
// of these threads, not a thousand sleeping ones.
//
// Make the pool first and destroy it last: Stop() (also the destructor) stops the context and joins
// its threads, after which the rooms on it may be destroyed; the context itself goes with the pool.

#include <memory>
#include <thread>
#include <vector>

namespace asio {
class io_context;
}

namespace roomsim {

class RoomIoPool {
public:
    // threads below 1 counts as 1.
    explicit RoomIoPool(int threads);
    ~RoomIoPool();
    RoomIoPool(const RoomIoPool &) = delete;
    RoomIoPool &operator=(const RoomIoPool &) = delete;

    asio::io_context *context() const;
    void Stop();

private:
    struct Work;
    std::unique_ptr<asio::io_context> m_io;
    std::unique_ptr<Work> m_work;
    std::vector<std::thread> m_threads;
};

} // namespace roomsim
