#pragma once
// The transport library's memory log: the last lines a module wrote, kept in memory for a crash
// report or a support dump. Bounded per module; the oldest line goes first. Thread-safe.

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tnx {

class MemoryLog {
public:
    static constexpr size_t kMaxLines = 256;

    static void Write(int module, std::string line) {
        MemoryLog &log = Instance();
        std::lock_guard<std::mutex> lock(log.m_mutex);
        std::deque<std::string> &lines = log.m_lines[module];
        lines.push_back(std::move(line));
        while (lines.size() > kMaxLines)
            lines.pop_front();
    }
    static std::vector<std::string> Lines(int module) {
        MemoryLog &log = Instance();
        std::lock_guard<std::mutex> lock(log.m_mutex);
        auto it = log.m_lines.find(module);
        if (it == log.m_lines.end()) return {};
        return {it->second.begin(), it->second.end()};
    }
    static void Clear(int module) {
        MemoryLog &log = Instance();
        std::lock_guard<std::mutex> lock(log.m_mutex);
        log.m_lines.erase(module);
    }

private:
    static MemoryLog &Instance() {
        static MemoryLog log;
        return log;
    }
    std::mutex m_mutex;
    std::map<int, std::deque<std::string>> m_lines;
};

inline void MEMORY_LOG(int module, std::string line) { MemoryLog::Write(module, std::move(line)); }

} // namespace tnx
