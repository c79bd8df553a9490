#include "pmx/Logging.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace logging {

namespace {

std::atomic<int> g_minLevel{LOG_INFO};

struct Sinks {
    std::mutex mutex;
    FileLogSettings file;
    bool fileOn = false;
    std::ofstream out;
    uint64_t written = 0;
    bool toStderr = false;
    std::vector<ScopedLogCapture*> captures;
};

Sinks& sinks() {
    static Sinks* s = new Sinks; // never destroyed: lines may be written during static teardown
    return *s;
}

std::string FilePathFor(const FileLogSettings& s, int index) {
    std::string dir = s.directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return index == 0 ? dir + s.baseName + ".log" : dir + s.baseName + "." + std::to_string(index) + ".log";
}

// Opens a log file readable and writable by its owner only: created with 0600 (never wider for a
// moment), and brought back to 0600 when it existed.
void OpenOwnerOnly(std::ofstream& out, const std::string& path, std::ios::openmode mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    out.open(path, mode);
}

// Moves name.log to name.1.log, name.1.log to name.2.log, ... dropping the oldest.
void RotateLocked(Sinks& s) {
    s.out.close();
    const int keep = std::max(1, s.file.maxFiles);
    std::remove(FilePathFor(s.file, keep - 1).c_str());
    for (int i = keep - 2; i >= 0; --i) std::rename(FilePathFor(s.file, i).c_str(), FilePathFor(s.file, i + 1).c_str());
    OpenOwnerOnly(s.out, FilePathFor(s.file, 0), std::ios::out | std::ios::trunc);
    s.written = 0;
}

const char* LevelName(int level) {
    switch (level) {
    case LOG_DETAIL: return "DETAIL";
    case LOG_INFO: return "INFO";
    case LOG_WARNING: return "WARNING";
    case LOG_ERROR: return "ERROR";
    default: return "LOG";
    }
}

} // namespace

int GetMinLogLevel() { return g_minLevel.load(std::memory_order_relaxed); }
void SetMinLogLevel(int level) { g_minLevel.store(level, std::memory_order_relaxed); }

bool InitLogging(const FileLogSettings& settings) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.out.is_open()) s.out.close();
    s.file = settings;
    s.fileOn = false;
    s.toStderr = s.toStderr || (settings.destination & LOG_TO_STDERR);
    if (!(settings.destination & LOG_TO_FILE)) return true;
    const std::string path = FilePathFor(settings, 0);
    OpenOwnerOnly(s.out, path, std::ios::out | std::ios::app);
    if (!s.out.is_open()) return false;
    s.out.seekp(0, std::ios::end);
    s.written = static_cast<uint64_t>(std::max<std::streamoff>(0, s.out.tellp()));
    s.fileOn = true;
    return true;
}

void SetLogToStderr(bool on) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = on;
}

void Logging_Flush() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.out.is_open()) s.out.flush();
    std::cerr.flush();
}

std::string CurrentLogFile() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fileOn ? FilePathFor(s.file, 0) : std::string();
}

LogMessage::LogMessage(const char* file, int line, int level) : m_file(file), m_line(line), m_level(level) {}

LogMessage::~LogMessage() {
    const std::string text = m_stream.str();
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (ScopedLogCapture* c : s.captures) c->Append(m_level, text);
    if (!s.fileOn && !s.toStderr) return;

    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    struct tm tm {};
    localtime_r(&tv.tv_sec, &tm);
    const char* base = m_file;
    for (const char* p = m_file; p && *p; ++p)
        if (*p == '/') base = p + 1;
    char head[96];
    std::snprintf(head, sizeof head, "[%04d-%02d-%02d %02d:%02d:%02d.%03ld %d %s %s:%d] ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long>(tv.tv_usec / 1000),
                  static_cast<int>(::getpid()), LevelName(m_level), base ? base : "", m_line);
    const std::string full = head + text + "\n";
    if (s.fileOn) {
        if (s.written + full.size() > s.file.maxFileBytes && s.written > 0) RotateLocked(s);
        s.out << full;
        s.written += full.size();
        if (m_level >= LOG_ERROR) s.out.flush();
    }
    if (s.toStderr) std::cerr << full;
}

ScopedLogCapture::ScopedLogCapture() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.push_back(this);
}

ScopedLogCapture::~ScopedLogCapture() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<ScopedLogCapture::Line> ScopedLogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

size_t ScopedLogCapture::Count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                             [&](const Line& l) { return l.text.find(fragment) != std::string::npos; }));
}

void ScopedLogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

void ScopedLogCapture::Append(int level, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back({level, text});
}

} // namespace logging
