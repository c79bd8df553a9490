#pragma once
// Logging of the common library: levels 1 (detail) to 4 (error), a minimum level below which a
// line is not even formatted, and sinks: a rotating file, stderr and in-memory captures.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace logging {

enum LogLevel : int { LOG_DETAIL = 1, LOG_INFO = 2, LOG_WARNING = 3, LOG_ERROR = 4 };

int GetMinLogLevel();
void SetMinLogLevel(int level);
inline bool IsLevelOn(int level) { return level >= GetMinLogLevel(); }

// Logging destinations (bit set).
enum LogDestination : int { LOG_TO_FILE = 1, LOG_TO_STDERR = 2 };

struct FileLogSettings {
    std::string directory;      // created by the caller
    std::string baseName;       // "<baseName>.log", rotated to "<baseName>.1.log" ...
    int maxFiles = 10;          // files kept, the current one included
    uint64_t maxFileBytes = 20971520;
    int destination = LOG_TO_FILE;
};

// Starts (or moves) file logging; false when the file cannot be opened (logging goes on to the
// other sinks).
bool InitLogging(const FileLogSettings& settings);
// Adds or removes stderr output.
void SetLogToStderr(bool on);
void Logging_Flush();
// The path of the current log file, empty when file logging is off.
std::string CurrentLogFile();

class LogMessage {
public:
    LogMessage(const char* file, int line, int level);
    ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;
    std::ostream& stream() { return *m_stream; }

private:
    void Write(const std::string& text) const;

    const char* m_file;
    int m_line;
    int m_level;
    // A stream leased from those kept for reuse: its locale and buffer are not set up again per line.
    std::ostringstream* m_stream;
};

// Turns a stream expression into void so that it can stand in a conditional.
struct LogMessageVoidify {
    void operator&(std::ostream&) {}
};

// Collects every line written while it lives (for tests). Lines are the texts as given to the
// stream, without any decoration.
class ScopedLogCapture {
public:
    struct Line {
        int level;
        std::string text;
    };
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Line> Lines() const;
    // Lines that contain the fragment.
    size_t Count(const std::string& fragment) const;
    bool Contains(const std::string& fragment) const { return Count(fragment) > 0; }
    void Clear();

    void Append(int level, const std::string& text);

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

} // namespace logging

// Writes a line at the level; the stream expression is not evaluated below the minimum level.
#define PMX_LOG(level)                                                                                      \
    !::logging::IsLevelOn(level) ? (void)0                                                                  \
                                 : ::logging::LogMessageVoidify() &                                         \
                                       ::logging::LogMessage(__FILE__, __LINE__, level).stream()
