#pragma once
// The queue of calls run on the next heartbeat of the common service.

#include <functional>
#include <vector>

namespace KRC {

class IKRCAsyncDispatch {
public:
    virtual void AsyncDispatch(std::function<void()> call) = 0;

protected:
    ~IKRCAsyncDispatch() = default; // never deleted through the interface
};

class KRCAsyncDispatch : public IKRCAsyncDispatch {
public:
    void AsyncDispatch(std::function<void()> call) override;
    // Runs the calls queued before this tick began, in queue order. A call queued by one of
    // them runs on the next tick.
    void HeartBeat();
    size_t Pending() const { return m_queue.size(); }

private:
    std::vector<std::function<void()>> m_queue;
};

} // namespace KRC
