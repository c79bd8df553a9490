#pragma once
// The least the kernel can take to put a path's log lines in a file: the bytes that one run of the path
// wrote to its log file, written again into a file that is opened, grown and rotated as the log's own
// (appended to, owner only, a new file every 20 MiB with one older file kept), with one write per MiB of runs
// (split only where the file rotates). Nothing is formatted: what the path costs over its floor and this is
// the making of its lines.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <pmx/Logging.h>

#include "ProcessCpu.h"

namespace benchlog {

// The bytes run() has the log write to its file (at the current level), every line of it (everyLine false: folded
// as in the product, see BenchLogFile.h).
template <typename Run> std::string BytesLogged(Run &&run, bool everyLine = true) {
    char dirTemplate[] = "/tmp/krcbenchbytesXXXXXX";
    if (!mkdtemp(dirTemplate)) return std::string();
    const std::string dir = dirTemplate;
    logging::FileLogSettings file;
    file.directory = dir;
    file.baseName = "bytes";
    file.maxFileBytes = UINT64_MAX; // one file holds the whole run
    std::string bytes;
    if (logging::InitLogging(file)) {
        logging::SetRepeatSummary(!everyLine);
        const std::string path = logging::CurrentLogFile();
        logging::Logging_Flush();
        const auto before = std::filesystem::file_size(path);
        run();
        logging::Logging_Flush();
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(before));
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    logging::FileLogSettings off;
    off.destination = 0;
    logging::InitLogging(off);
    logging::SetRepeatSummary(true);
    std::filesystem::remove_all(dir);
    return bytes;
}

// Writes bytes as the log's file receives them, without making them.
class FileWriteFloor {
public:
    static constexpr uint64_t kFileBytes = 20971520; // as the log rotates its file

    FileWriteFloor() {
        char dirTemplate[] = "/tmp/krcbenchfloorXXXXXX";
        if (mkdtemp(dirTemplate)) m_dir = dirTemplate;
        m_path = m_dir + "/floor.log";
        m_older = m_dir + "/floor.1.log";
        Open();
    }
    ~FileWriteFloor() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    FileWriteFloor(const FileWriteFloor &) = delete;
    FileWriteFloor &operator=(const FileWriteFloor &) = delete;

    bool ok() const { return m_fd >= 0; }
    // One write of the bytes, two where the file rotates inside them.
    bool Write(const std::string &bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            if (m_written >= kFileBytes) Rotate();
            const size_t count = std::min<uint64_t>(bytes.size() - done, kFileBytes - m_written);
            const ssize_t n = ::write(m_fd, bytes.data() + done, count);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
            m_written += static_cast<uint64_t>(n);
        }
        return true;
    }

private:
    void Open() {
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        m_written = 0;
    }
    void Rotate() {
        ::close(m_fd);
        std::remove(m_older.c_str());
        std::rename(m_path.c_str(), m_older.c_str());
        Open();
    }

    std::string m_dir, m_path, m_older;
    int m_fd = -1;
    uint64_t m_written = 0;
};

// The loop of a write floor: each iteration writes bytes (the bytes of one iteration of the path), the bytes of
// as many iterations as a MiB holds (at least one) together in one write, as the log hands its file what it made.
inline void RunWriteFloor(benchmark::State &state, const std::string &bytes) {
    constexpr size_t kBatchBytes = 1024 * 1024;
    FileWriteFloor floor;
    if (bytes.empty() || !floor.ok()) return state.SkipWithError("no bytes to write");
    std::string batch;
    for (size_t i = 0, n = std::max<size_t>(1, kBatchBytes / bytes.size()); i < n; ++i)
        batch += bytes;
    const size_t perBatch = batch.size() / bytes.size();
    size_t gathered = 0;
    benchcpu::Meter meter;
    for (auto _ : state)
        if (++gathered == perBatch) {
            if (!floor.Write(batch)) state.SkipWithError("write failed");
            gathered = 0;
        }
    if (gathered && !floor.Write(batch.substr(0, gathered * bytes.size()))) state.SkipWithError("write failed");
    meter.Finish(state);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace benchlog
