#pragma once
// One thread for a whole test that starts and stops broker nodes while the test's own thread runs the controller's
// loop: a node is the child of the thread that started it and ends with that thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace controllertest {

class NodeKeeper {
public:
    NodeKeeper() : m_thread([this] { Run(); }) {}
    ~NodeKeeper() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    NodeKeeper(const NodeKeeper &) = delete;
    NodeKeeper &operator=(const NodeKeeper &) = delete;

    // Runs job on the keeper's thread; its result once it has run.
    std::future<bool> Do(std::function<bool()> job) {
        std::packaged_task<bool()> task(std::move(job));
        std::future<bool> result = task.get_future();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(task));
        }
        m_wake.notify_one();
        return result;
    }
    // Runs job on the keeper's thread and returns once it has run.
    void DoAndWait(std::function<void()> job) {
        Do([&job] {
            job();
            return true;
        }).wait();
    }

private:
    void Run() {
        for (;;) {
            std::packaged_task<bool()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_done || !m_jobs.empty(); });
                if (m_jobs.empty()) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<bool()>> m_jobs;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace controllertest
