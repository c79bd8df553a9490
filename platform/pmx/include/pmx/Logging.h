#pragma once
// Logging of the common library: levels 1 (detail) to 4 (error), a minimum level below which a
// line is not even formatted, and sinks: a rotating file, stderr and in-memory captures.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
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

namespace detail {

// The text of one line: characters are appended to a string whose memory is kept from line to
// line, with no put area to synchronise.
class LineBuffer : public std::streambuf {
public:
    std::string& text() { return m_text; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_text.append(s, static_cast<size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        m_text.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::string m_text;
};

// A line's stream: set up once (its locale included) and reused by line after line.
class LineStream : public std::ostream {
public:
    LineStream() : std::ostream(nullptr) { rdbuf(&m_buffer); }
    std::string& text() { return m_buffer.text(); }

private:
    LineBuffer m_buffer;
};

} // namespace detail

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
    detail::LineStream* m_stream;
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
