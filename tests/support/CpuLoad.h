#pragma once
// Keeps cores busy while it lives, as a loaded CI machine is: threads that spin on arithmetic at
// normal priority and never sleep, each pinned to one core, so that whatever else runs there
// competes with them for it. Tests of behaviour under load and the benchmarks' loaded runs use it.

#include <sched.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace krctest {

class CpuLoad {
public:
    // threadsPerCore threads on each core of `cores` (0: none, a quiet run).
    CpuLoad(const cpu_set_t &cores, int threadsPerCore) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &cores)) continue;
            for (int i = 0; i < threadsPerCore; ++i)
                m_threads.emplace_back([this, cpu] { Spin(cpu); });
        }
    }
    // One thread on each core this process may run on.
    CpuLoad() : CpuLoad(Allowed(), 1) {}
    ~CpuLoad() {
        m_stop = true;
        for (auto &t : m_threads)
            t.join();
    }
    CpuLoad(const CpuLoad &) = delete;
    CpuLoad &operator=(const CpuLoad &) = delete;

    size_t threads() const { return m_threads.size(); }

private:
    static cpu_set_t Allowed() {
        cpu_set_t set;
        CPU_ZERO(&set);
        sched_getaffinity(0, sizeof set, &set);
        return set;
    }
    void Spin(int cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        uint64_t x = uint64_t(cpu) + 1;
        while (!m_stop.load(std::memory_order_relaxed))
            for (int k = 0; k < 1000; ++k)
                x = x * 6364136223846793005ull + 1442695040888963407ull;
        m_sink.fetch_add(x, std::memory_order_relaxed);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_sink{0};
    std::vector<std::thread> m_threads;
};

} // namespace krctest
