#pragma once
// The library's I/O thread and its asio context. The context lives as long as the process; the
// thread runs from the first vx_init to the last vx_uninit.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace tnx {

class Link;

class Engine {
public:
    static Engine &Instance();

    int Init(int module, uint32_t queueLimit);
    int Uninit(int module);

    bool Running() const;
    uint32_t QueueLimit() const;
    asio::io_context &io() { return m_io; }

    // Links still open are aborted when the thread stops.
    void Register(const std::shared_ptr<Link> &link);

private:
    Engine() = default;
    void AbortAll();

    asio::io_context m_io{1};
    mutable std::mutex m_mutex;
    std::map<int, int> m_modules; // module -> vx_init count
    int m_total = 0;
    uint32_t m_queueLimit = 0;
    std::thread m_thread;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> m_work;

    std::mutex m_linksMutex;
    std::vector<std::weak_ptr<Link>> m_links;
};

} // namespace tnx
