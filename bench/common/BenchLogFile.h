#pragma once
// The file sink as the SDK starts it, in a directory of its own for the sink's life, for benchmarks
// that measure a path with its log lines written. Every line is written unless told otherwise: the summary of
// repeated lines would stand for most lines of a benchmark's repeated runs of one message. With everyLine false
// the lines are folded as in the product (a benchmark that wants each run to be the first of its window moves
// the window's clock on between runs).

#include <cstdlib>
#include <filesystem>
#include <string>

#include <pmx/Logging.h>

namespace benchlog {

class FileSink {
public:
    explicit FileSink(const char *baseName, bool everyLine = true) {
        char dirTemplate[] = "/tmp/krcbenchlogXXXXXX";
        if (mkdtemp(dirTemplate)) m_dir = dirTemplate;
        logging::FileLogSettings file;
        file.directory = m_dir;
        file.baseName = baseName;
        file.maxFiles = 2; // rotated as the SDK does, with little left on the disk
        m_ok = !m_dir.empty() && logging::InitLogging(file);
        logging::SetRepeatSummary(!everyLine);
    }
    ~FileSink() {
        logging::Logging_Flush();
        logging::FileLogSettings off;
        off.destination = 0;
        logging::InitLogging(off);
        logging::SetRepeatSummary(true);
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_dir;
    bool m_ok = false;
};

} // namespace benchlog
