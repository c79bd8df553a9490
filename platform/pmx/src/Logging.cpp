#include "pmx/Logging.h"

#include "pmx/Time.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace logging {

namespace {

std::atomic<int> g_minLevel{LOG_INFO};
// g_minLevel while a sink takes lines, kNoLevel while none does (kept under the sinks' mutex).
constexpr int kNoLevel = INT_MAX;
std::atomic<int> g_takenLevel{kNoLevel};

// Lines of one statement (file and line) written to the file and stderr in a window of
// kRepeatWindowSeconds: the first kRepeatBudget go out as they are, the rest are counted, and one line
// "… and N more like it in 10 s" stands for them when the window has passed (or at a flush). A
// statement that writes fewer lines than that (or than its own budget, detail::Site::budget) is never held
// back.
constexpr int64_t kRepeatWindowSeconds = 10;
constexpr uint32_t kRepeatBudget = 2000;

struct SiteKey {
    const char* file;
    int line;
    bool operator==(const SiteKey& o) const { return file == o.file && line == o.line; }
};
struct SiteKeyHash {
    size_t operator()(const SiteKey& k) const {
        return std::hash<const void*>()(k.file) ^ (static_cast<size_t>(k.line) * 0x9E3779B97F4A7C15ull);
    }
};
struct Site {
    int64_t windowStart = 0; // seconds
    uint32_t written = 0;
    uint64_t held = 0;
    int level = LOG_INFO;
    detail::Site* shared = nullptr; // the statement's own counter, when it has one
};

std::atomic<bool> g_summarise{true};
std::atomic<bool> g_capturing{false};

// A line on its way to the file and stderr: its text (in the queue's bytes), the values the logging
// thread makes it from (in a slot, or by value in the queue's bytes), with the time, level and place it
// was written at.
// The level and line side by side, the time in one word: a queued line is nine words, not ten, of the memory that goes
// from the writer's processor to the logging thread's.
struct QueuedLine {
    int64_t micros; // the time it was written at, µs since the epoch
    int level;
    int line;
    const char* file;
    detail::Site *site;             // the statement's, when it has one (its head's place is kept there)
    detail::DeferredLine* deferred; // null and no write: the text is bytes[offset, offset + length)
    detail::InlineWrite write;      // not null: the line's values are bytes[offset, offset + length)
    size_t offset;
    size_t length;
    size_t lines; // of a deferred line standing for several: the first `lines` of them are written
};
static_assert(sizeof(QueuedLine) <= 72);

// Lines the logging thread has not taken yet, in the order they were written.
struct LineQueue {
    std::vector<QueuedLine> lines;
    std::string bytes;
    size_t lineCount = 0; // the lines they stand for (a record stands for several)
    void Clear() {
        lines.clear();
        bytes.clear();
        lineCount = 0;
    }
};

// The lines a thread gathers while a LineBatch lives on it. Plain values only: thread storage with
// nothing to tear down at a thread's end (this code also runs inside modules loaded at run time).
constexpr int kBatchLines = 64;
struct GatheredLine {
    struct timeval tv; // or, while the thread's clock counts ticks, filled in when the line is queued
    uint64_t ticks;
    int level;
    detail::Site* site;
    detail::DeferredLine* line; // or, when null, the values of a line that travels by value
    detail::InlineWrite write;
    size_t size;
    alignas(std::max_align_t) unsigned char values[detail::kInlineLineBytes];
};
// The time of a gathered line costs a read of the processor's tick counter instead of one of the clock: the
// clock is read when the lines are queued, and a line's time lies between that and the previous read, in
// proportion to the ticks (the counter runs at a constant rate wherever the system keeps its clock by it).
struct TickClock {
    uint64_t ticks; // at the last clock read; 0 before the first
    int64_t micros; // the clock then (µs since the epoch)
};
struct ThreadBatch {
    int depth;
    int count;
    TickClock clock;
    GatheredLine lines[kBatchLines];
};
thread_local ThreadBatch t_batch;

int64_t Micros(const struct timeval& tv) { return int64_t(tv.tv_sec) * 1000000 + tv.tv_usec; }
struct timeval TimevalOf(int64_t micros) {
    return {static_cast<time_t>(micros / 1000000), static_cast<suseconds_t>(micros % 1000000)};
}

#if defined(__x86_64__) || defined(__i386__)
// Whether the system keeps its clock by the tick counter (so it is steady and the same on every processor).
bool TicksKeepTime() {
    static const bool keeps = [] {
        std::ifstream in("/sys/devices/system/clocksource/clocksource0/current_clocksource");
        std::string source;
        return static_cast<bool>(in >> source) && source == "tsc";
    }();
    return keeps;
}
uint64_t ReadTicks() { return TicksKeepTime() ? __rdtsc() : 0; }
#else
uint64_t ReadTicks() { return 0; }
#endif

// Stamps a line being gathered: with ticks, or (no counter to trust, or the thread's first line) the clock.
void StampGathered(ThreadBatch& batch, GatheredLine& line) {
    line.ticks = batch.clock.ticks ? ReadTicks() : 0;
    if (line.ticks) return;
    gettimeofday(&line.tv, nullptr);
    batch.clock = {ReadTicks(), Micros(line.tv)};
}

// Gives the lines stamped with ticks their time, from one read of the clock.
void TimeGathered(ThreadBatch& batch, GatheredLine* lines, int count) {
    if (batch.clock.ticks == 0) return;
    struct timeval now {};
    gettimeofday(&now, nullptr);
    const uint64_t ticksNow = ReadTicks();
    const int64_t microsNow = Micros(now);
    const TickClock last = batch.clock;
    batch.clock = {ticksNow, microsNow};
    const bool steady = ticksNow > last.ticks && microsNow >= last.micros;
    const double microsPerTick = steady ? double(microsNow - last.micros) / double(ticksNow - last.ticks) : 0;
    for (int i = 0; i < count; ++i) {
        GatheredLine& line = lines[i];
        if (!line.ticks) continue;
        if (!steady || line.ticks < last.ticks || line.ticks > ticksNow) {
            line.tv = now;
            continue;
        }
        line.tv = TimevalOf(last.micros + static_cast<int64_t>(double(line.ticks - last.ticks) * microsPerTick));
    }
}

// Two locks: `mutex` for what a line's writer touches (the sinks taken, the captures, the repeated
// lines' counts, the queue), `writer` for the file and what makes the lines' text (taken by the
// logging thread, or by a writer that must see its line in the file before it goes on). Order: writer,
// then mutex.
struct PlaceText;
struct Sinks {
    std::mutex mutex;
    std::mutex writer;
    // Sinks, changed under both locks.
    bool fileOn = false;
    bool toStderr = false;      // lines go to stderr: asked for, or standing in for a file that cannot be opened
    bool stderrAsked = false;   // asked for (SetLogToStderr, LOG_TO_STDERR)
    bool stderrForFile = false; // the file asked for could not be opened
    // Under mutex.
    std::vector<ScopedLogCapture*> captures;
    bool summarise = true;
    std::unordered_map<SiteKey, Site, SiteKeyHash> sites;
    int64_t oldestHeld = INT64_MAX; // the earliest start of a window with lines held
    LineQueue queue;
    size_t inFlight = 0;          // lines queued or being written by the logging thread
    bool threadStarted = false;   // the logging thread runs (started with the first log file)
    bool exiting = false;         // the process ends: every line is written at once
    bool writerWaiting = false;   // a writer waits for room in the queue
    bool wakeDue = false;         // the logging thread has lines to take: woken once the mutex is let go
    // What the logging thread does: asleep with nothing queued, gathering the lines queued since firstQueued (until
    // kGather after it, or until enough of them wait), or writing. A writer wakes it only in the first two: with
    // its first line, or the line that makes enough.
    enum class Writer { kWriting, kIdle, kGathering } writerState = Writer::kWriting;
    std::chrono::steady_clock::time_point firstQueued{}; // when the queue's first line came
    size_t takes = 0;                                    // how many times the logging thread took the queued lines
    // Under writer: every statement's place made so far (see PlaceOf), so that a place stays the log's memory when
    // the module whose statement it was is unloaded.
    PlaceText *places = nullptr;
    size_t waitingForRoom = 0;    // writers waiting for room now
    // The thread writing taken lines (under writer): a line it writes itself is only queued.
    std::atomic<std::thread::id> writing{};
    std::condition_variable work; // lines for the logging thread
    std::condition_variable room; // room in the queue
    // Under writer.
    FileLogSettings file;
    std::ofstream out;
    uint64_t written = 0;
    // The file ends inside a line (a process that ended in the middle of a write, or a part of a line that could
    // not be taken back): a newline ends it before the file takes more.
    bool torn = false;
    // Lines the file refused (a full disk, a file that could not be opened again at a rotation) that went to stderr
    // instead, and the time of the first of them ("YYYY-MM-DD hh:mm:ss.mmm"): the file's next line says so.
    uint64_t diverted = 0;
    char divertedSince[24] = "";
    time_t clockSecond = -1; // the second that clockText holds
    // The head of a line up to its milliseconds, "[YYYY-MM-DD hh:mm:ss.", and " <process> ", both
    // worked out once per second (and again in a child after a fork).
    char clockText[48] = "";
    size_t clockLength = 0;
    // " <process> <LEVEL> " for each level (0: a level of no name), worked out with the clock's text.
    char levelText[5][32] = {};
    size_t levelLength[5] = {};
    // Lines made but not yet handed to the file: one write per kFileChunk bytes, or at the end of the logging
    // thread's take.
    detail::LineText pending;
    LineQueue taken;           // the lines being written
    detail::LineStream stream; // the text of a deferred line is made here (for stderr)
    // Or, while the file is the only sink, straight after its head in the file's buffer.
    detail::AppendBuffer pendingBuffer;
    std::ostream pendingStream{&pendingBuffer};
    // Whether any sink takes lines, kept under the mutex: a line with none costs no lock. Read by every line
    // of every thread and seldom written: on a cache line of their own, away from what the logging thread
    // writes line by line.
    alignas(64) std::atomic<bool> any{false};
    std::atomic<bool> defer{false};
    char pad[64 - 2 * sizeof(std::atomic<bool>)];
    Sinks() {
        pendingBuffer.Target(&pending);
        pendingStream.pword(detail::LineTargetWord()) = &pending;
    }
    void Update() {
        const bool taken = fileOn || toStderr || !captures.empty();
        any.store(taken, std::memory_order_release);
        defer.store(fileOn && !toStderr && captures.empty() && threadStarted && !exiting, std::memory_order_release);
        g_capturing.store(!captures.empty(), std::memory_order_release);
        g_takenLevel.store(taken ? g_minLevel.load(std::memory_order_relaxed) : kNoLevel, std::memory_order_relaxed);
    }
};

Sinks& sinks() {
    // Never destroyed: lines may be written during static teardown. A child after a fork works out
    // its own process id for the heads, and has no logging thread: it writes its lines at once.
    static Sinks* s = [] {
        pthread_atfork(nullptr, nullptr, [] {
            Sinks& c = sinks();
            c.clockSecond = -1;
            c.threadStarted = false;
            c.writerState = Sinks::Writer::kWriting;
            c.Update();
        });
        return new Sinks;
    }();
    return *s;
}

// Hands bytes to the file; returns how many it took: all of them, a part (the disk filled in the middle of them) or
// none.
size_t WriteToFile(Sinks& s, const char* data, size_t size) {
    const std::streamsize taken = s.out.rdbuf()->sputn(data, static_cast<std::streamsize>(size));
    return taken > 0 ? static_cast<size_t>(taken) : 0;
}

// Ends the line the file took only a part of; false while the file cannot take the newline either.
bool EndTornLine(Sinks& s) {
    if (s.torn && s.out.is_open() && WriteToFile(s, "\n", 1) == 1) s.torn = false;
    return !s.torn;
}

std::string FilePathFor(const FileLogSettings& s, int index);

// Takes back the last `count` bytes the file took (the part of a line it could not take whole), so that the file ends
// with its last whole line. False when the file cannot be cut.
bool TakeBack(Sinks& s, size_t count) {
    const std::string path = FilePathFor(s.file, 0);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size < static_cast<off_t>(count) ||
        ::truncate(path.c_str(), st.st_size - static_cast<off_t>(count)) != 0)
        return false;
    s.out.rdbuf()->pubseekoff(0, std::ios::end, std::ios::out); // a file not opened to append writes at its end
    return true;
}

// Hands whole lines to the file; returns how many of the bytes it kept: all of them, or those up to the end of the
// last line it took whole. Of a line it took only a part of, that part is taken back (or, when it cannot be, the file
// is torn there and the line counts as not taken).
size_t WriteWholeLines(Sinks& s, const char* data, size_t size) {
    const size_t taken = WriteToFile(s, data, size);
    if (taken == size) return taken;
    const void* newline = ::memrchr(data, '\n', taken);
    const size_t whole = newline ? static_cast<size_t>(static_cast<const char*>(newline) - data) + 1 : 0;
    if (whole < taken && !TakeBack(s, taken - whole)) s.torn = true;
    return whole;
}

// Counts the lines that go to stderr instead of the file, keeping the time of the first of them (read from its head,
// "[YYYY-MM-DD hh:mm:ss.mmm ").
void NoteDiverted(Sinks& s, const char* lines, size_t size) {
    constexpr size_t kTime = sizeof Sinks::divertedSince - 1;
    if (s.diverted == 0) {
        if (size > kTime + 1 && lines[0] == '[' && lines[kTime + 1] == ' ') {
            std::memcpy(s.divertedSince, lines + 1, kTime);
            s.divertedSince[kTime] = '\0';
        } else {
            struct timeval tv {};
            gettimeofday(&tv, nullptr);
            struct tm tm {};
            localtime_r(&tv.tv_sec, &tm);
            std::snprintf(s.divertedSince, sizeof s.divertedSince, "%04d-%02d-%02d %02d:%02d:%02d.%03d",
                          tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                          static_cast<int>(tv.tv_usec / 1000));
        }
    }
    s.diverted += static_cast<uint64_t>(std::count(lines, lines + size, '\n'));
}

bool TellDiverted(Sinks& s);
void TellStopped(Sinks& s);

// Hands the lines held for the file to it, after the newline that ends a line the file was left inside, and after the
// line that says how many went to stderr while the file took none. A line goes whole to one place: what the file does
// not take whole (a full disk, a file that could not be opened again at a rotation) goes to stderr, unless every line
// goes there anyway, after a line that names the file each time it stops taking lines (it may never take any again
// before the process ends); the next write tries the file again.
void WritePendingLocked(Sinks& s) {
    if (s.pending.empty()) return;
    size_t taken = 0;
    if (s.out.is_open() && EndTornLine(s) && TellDiverted(s))
        taken = WriteWholeLines(s, s.pending.data(), s.pending.size());
    if (taken < s.pending.size()) {
        const char* rest = s.pending.data() + taken;
        const size_t restSize = s.pending.size() - taken;
        const bool stops = s.diverted == 0; // the file took the lines before these (or none was refused yet)
        NoteDiverted(s, rest, restSize);
        if (!s.toStderr) {
            if (stops) TellStopped(s);
            std::cerr.write(rest, static_cast<std::streamsize>(restSize));
            std::cerr.flush();
        }
    }
    s.pending.clear();
}

// Whether the file at path ends inside a line (a process that ended in the middle of a write, a disk that filled).
bool EndsTorn(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    char last = '\n';
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
    ::close(fd);
    return last != '\n';
}

void DrainLocked(Sinks& s, std::unique_lock<std::mutex>& lock);

// At exit the lines queued and held for the file go to it, and lines written later in the teardown
// go at once (those written after the file's own teardown are lost, as they always were).
struct WritePendingAtExit {
    ~WritePendingAtExit() {
        Sinks& s = sinks();
        std::lock_guard<std::mutex> writer(s.writer);
        std::unique_lock<std::mutex> lock(s.mutex);
        s.exiting = true;
        s.Update();
        s.room.notify_all();
        s.work.notify_all();
        DrainLocked(s, lock);
        lock.unlock();
        WritePendingLocked(s);
        if (s.out.is_open()) s.out.flush();
    }
} g_writePendingAtExit;

std::string FilePathFor(const FileLogSettings& s, int index) {
    std::string dir = s.directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return index == 0 ? dir + s.baseName + ".log" : dir + s.baseName + "." + std::to_string(index) + ".log";
}

// Opens a log file readable and writable by its owner only: created with 0600 (never wider for a
// moment), and brought back to 0600 when it existed.
// The stream keeps no buffer of its own: the lines are gathered before each write already, and a write the disk
// refuses is then seen at that write, with its bytes still at hand for stderr (WritePendingLocked).
void OpenOwnerOnly(std::ofstream& out, const std::string& path, std::ios::openmode mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(path, mode);
}

// Moves name.log to name.1.log, name.1.log to name.2.log, ... dropping the oldest.
void RotateLocked(Sinks& s) {
    WritePendingLocked(s);
    EndTornLine(s);
    s.out.close();
    const int keep = std::max(1, s.file.maxFiles);
    std::remove(FilePathFor(s.file, keep - 1).c_str());
    for (int i = keep - 2; i >= 0; --i) std::rename(FilePathFor(s.file, i).c_str(), FilePathFor(s.file, i + 1).c_str());
    // The new file is made afresh rather than truncated: a file truncated while empty is written out whole
    // by the file system when it is closed, here, at the next rotation. Truncated only when it could not
    // be moved away nor removed.
    const std::string path = FilePathFor(s.file, 0);
    const bool fresh = std::remove(path.c_str()) == 0 || errno == ENOENT;
    OpenOwnerOnly(s.out, path, fresh ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
    s.written = 0;
    s.torn = false;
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

namespace {

constexpr size_t kFileChunk = 1024 * 1024; // a write's size while lines keep coming
constexpr size_t kMaxHead = 95;           // a head is cut there (a file name of some sixty characters)
// The queue's bound: a writer that finds this many lines (or bytes) on their way waits until the logging
// thread has written half of them, so that a flood costs no more memory than this.
constexpr size_t kMaxInFlight = 2048;
constexpr size_t kMaxQueuedBytes = 4 * 1024 * 1024;
// The logging thread takes the lines kGather after the first of them, or when this many lines (three quarters of the
// queue's bound: the writers keep the rest as room while it wakes) or bytes of text wait, or a writer waits for room;
// a writer wakes it only then, and with the first line while it sleeps with none: a wake-up costs the writer and the
// logging thread more than the making of a hundred lines.
constexpr size_t kWakeLines = kMaxInFlight / 4 * 3;
constexpr size_t kWakeBytes = kMaxQueuedBytes / 4;
constexpr std::chrono::milliseconds kGather{50};

// A stream back to the default format state. Its state is cleared only when a line left it failed (the
// library's clear is a call; the stream always has its buffer, so a good stream stays as it is).
void ResetFormat(std::ostream& stream) {
    std::ios& ios = stream; // the virtual base found once, not again after each store
    if (ios.rdstate() != std::ios_base::goodbit) ios.clear();
    ios.flags(std::ios_base::dec | std::ios_base::skipws);
    ios.width(0);
    ios.precision(6);
    ios.fill(' ');
}
// A line's stream emptied (its text's memory kept) and back to the default format state.
void ResetStream(detail::LineStream& stream) {
    stream.text().clear();
    ResetFormat(stream);
}

char* Append(char* out, const char* text, size_t length) {
    std::memcpy(out, text, length);
    return out + length;
}

// The end of a line's head, "<file>:<line>] ": the file's name (what follows its path's last '/'), ':', the line
// and "] ", as far as a head holds them. A statement's is made once, at its first head, and kept by its site (under
// the writer's lock): the name is not measured nor the number formatted again for each of its lines.
struct PlaceText {
    size_t length = 0;
    char text[kMaxHead];
    PlaceText *next = nullptr; // the one made before it
};
void MakePlace(PlaceText &place, const char *file, int line) {
    // The name found from the end (a path is read twice by the library's vector loops, not a byte at a time).
    const char *path = file ? file : "";
    const size_t pathLength = std::strlen(path);
    const void *slash = ::memrchr(path, '/', pathLength);
    const char *base = slash ? static_cast<const char *>(slash) + 1 : path;
    char tail[24];
    tail[0] = ':';
    char *end = std::to_chars(tail + 1, tail + sizeof tail - 2, line).ptr;
    *end++ = ']';
    *end++ = ' ';
    const std::pair<const char *, size_t> parts[] = {{base, static_cast<size_t>(path + pathLength - base)},
                                                     {tail, static_cast<size_t>(end - tail)}};
    place.length = 0;
    for (const auto &[bytes, count] : parts) {
        const size_t taken = std::min(sizeof place.text - place.length, count);
        std::memcpy(place.text + place.length, bytes, taken);
        place.length += taken;
    }
}
// The place kept by the site (made now at its first head), null when there is no memory for it.
const PlaceText *PlaceOf(Sinks &s, detail::Site &site) {
    if (!site.place) {
        auto *place = new (std::nothrow) PlaceText;
        if (!place) return nullptr;
        MakePlace(*place, site.file, site.line);
        place->next = s.places; // kept while the program runs, as the site is
        s.places = place;
        site.place = place;
    }
    return static_cast<const PlaceText *>(site.place);
}

// "[YYYY-MM-DD hh:mm:ss.mmm <process> <LEVEL> <file>:<line>] " into head (kMaxHead + 1 bytes); returns
// its length.
size_t FormatHead(Sinks &s, const struct timeval &tv, int level, const char *file, int line, detail::Site *site,
                  char *head) {
    if (tv.tv_sec != s.clockSecond) {
        struct tm tm {};
        localtime_r(&tv.tv_sec, &tm);
        const int n = std::snprintf(s.clockText, sizeof s.clockText, "[%04d-%02d-%02d %02d:%02d:%02d.",
                                    tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        s.clockLength = std::min(static_cast<size_t>(std::max(n, 0)), sizeof s.clockText - 1);
        const int pid = static_cast<int>(::getpid());
        for (int i = 0; i < 5; ++i) {
            const int p = std::snprintf(s.levelText[i], sizeof s.levelText[i], " %d %s ", pid, LevelName(i));
            s.levelLength[i] = std::min(static_cast<size_t>(std::max(p, 0)), sizeof s.levelText[i] - 1);
        }
        s.clockSecond = tv.tv_sec;
    }
    // The time, process and level: at most 47 + 3 + 31 characters, inside head before the cut.
    static_assert(sizeof Sinks::clockText - 1 + 3 + sizeof Sinks::levelText[0] - 1 <= kMaxHead + 1);
    const int named = level >= LOG_DETAIL && level <= LOG_ERROR ? level : 0;
    char* out = Append(head, s.clockText, s.clockLength);
    const long millis = static_cast<long>(tv.tv_usec / 1000);
    *out++ = static_cast<char>('0' + millis / 100 % 10);
    *out++ = static_cast<char>('0' + millis / 10 % 10);
    *out++ = static_cast<char>('0' + millis % 10);
    out = Append(out, s.levelText[named], s.levelLength[named]);
    size_t length = std::min(static_cast<size_t>(out - head), kMaxHead);
    // Then the statement's place, as far as it fits.
    PlaceText made;
    const PlaceText *place = site ? PlaceOf(s, *site) : nullptr;
    if (!place) {
        MakePlace(made, file, line);
        place = &made;
    }
    const size_t taken = std::min(kMaxHead - length, place->length);
    std::memcpy(head + length, place->text, taken);
    length += taken;
    head[length] = '\0';
    return length;
}

// Before the file takes lines again after it refused some, its first line says how many went to stderr and since
// when; false while the file cannot take that line whole either.
bool TellDiverted(Sinks& s) {
    if (s.diverted == 0) return true;
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    char head[kMaxHead + 1];
    std::string line(head, FormatHead(s, tv, LOG_WARNING, __FILE__, __LINE__, nullptr, head));
    line += std::to_string(s.diverted) + (s.diverted == 1 ? " line" : " lines") + " went to standard error since " +
            s.divertedSince + ": the log file could not take them\n";
    if (WriteWholeLines(s, line.data(), line.size()) != line.size()) return false;
    s.written += line.size();
    s.diverted = 0;
    return true;
}

// The file stops taking lines: one line on stderr, before the first of those it refused, names it and says where they
// go. Not counted among them: the file was never offered it.
void TellStopped(Sinks& s) {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    char head[kMaxHead + 1];
    std::string line(head, FormatHead(s, tv, LOG_WARNING, __FILE__, __LINE__, nullptr, head));
    line += "the log file " + FilePathFor(s.file, 0) +
            " takes no more lines: they follow on standard error until it takes lines again\n";
    std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// A line of size bytes is at the end of the file's buffer: counted, and handed to the file when enough
// wait (an error line at once).
void LineInFile(Sinks& s, int level, size_t size) {
    s.written += size;
    if (s.pending.size() >= kFileChunk || level >= LOG_ERROR) WritePendingLocked(s);
    if (level >= LOG_ERROR) s.out.flush();
}

// Writes one line to the file and stderr, with the time, process, level and place in front (under
// the writer's lock).
void Emit(Sinks &s, const struct timeval &tv, int level, const char *file, int line, detail::Site *site,
          const char *text, size_t length) {
    char head[kMaxHead + 1];
    const size_t headLength = FormatHead(s, tv, level, file, line, site, head);
    const size_t size = headLength + length + 1;
    if (s.fileOn) {
        if (s.written + size > s.file.maxFileBytes && s.written > 0) RotateLocked(s);
        s.pending.append(head, headLength);
        s.pending.append(text, length);
        s.pending.push_back('\n');
        LineInFile(s, level, size);
    }
    if (s.toStderr) {
        std::cerr.write(head, static_cast<std::streamsize>(headLength));
        std::cerr.write(text, static_cast<std::streamsize>(length));
        std::cerr.put('\n');
    }
}

// Makes the text of a line handed over as values or as a deferred line (its index-th) into `os`.
void MakeText(const Sinks& s, const QueuedLine& l, size_t index, std::ostream& os) {
    if (l.write) {
        // The bytes of the queue are not aligned for the values: they are copied out first.
        alignas(std::max_align_t) unsigned char values[detail::kInlineLineBytes];
        std::memcpy(values, s.taken.bytes.data() + l.offset, l.length);
        l.write(os, values);
    } else {
        l.deferred->WriteLine(os, index);
    }
}

// The head of a queued line, made once for all the lines it stands for (they share its time, level and place).
struct MadeHead {
    char text[kMaxHead + 1];
    size_t length = 0;
};

// Makes the text of a line handed over as values (as WriteTakenLocked) and writes it to the file only: the
// text is made in the file's buffer itself, behind the line's head.
void MakeIntoFile(Sinks& s, const QueuedLine& l, size_t index, const MadeHead& head) {
    const size_t start = s.pending.size();
    s.pending.append(head.text, head.length);
    MakeText(s, l, index, s.pendingStream);
    ResetFormat(s.pendingStream);
    s.pending.push_back('\n');
    const size_t size = s.pending.size() - start;
    if (s.written + size > s.file.maxFileBytes && s.written > 0) {
        // The line starts the next file.
        std::string made(s.pending.data() + start, size);
        s.pending.Resize(start);
        RotateLocked(s);
        s.pending.append(made.data(), made.size());
    }
    LineInFile(s, l.level, size);
}

// Writes the lines taken from the queue, making the text of those handed over as values (under the
// writer's lock only: lines go on being queued meanwhile).
void WriteTakenLocked(Sinks& s) {
    s.writing.store(std::this_thread::get_id(), std::memory_order_relaxed);
    MadeHead head;
    const QueuedLine* const end = s.taken.lines.data() + s.taken.lines.size();
    for (const QueuedLine* next = s.taken.lines.data(); next != end; ++next) {
        const QueuedLine& l = *next;
        // The next line's values were written by another thread: their fetch overlaps the making of this one.
        if (next + 1 != end && next[1].deferred) __builtin_prefetch(next[1].deferred);
        if (!l.write && !l.deferred) {
            Emit(s, TimevalOf(l.micros), l.level, l.file, l.line, l.site, s.taken.bytes.data() + l.offset, l.length);
            continue;
        }
        const bool fileOnly = s.fileOn && !s.toStderr;
        if (fileOnly) head.length = FormatHead(s, TimevalOf(l.micros), l.level, l.file, l.line, l.site, head.text);
        for (size_t i = 0; i < l.lines; ++i) {
            if (fileOnly) {
                MakeIntoFile(s, l, i, head);
                continue;
            }
            MakeText(s, l, i, s.stream);
            const detail::LineText &text = s.stream.text();
            Emit(s, TimevalOf(l.micros), l.level, l.file, l.line, l.site, text.data(), text.size());
            ResetStream(s.stream);
        }
        if (l.deferred) l.deferred->Done();
    }
    s.taken.Clear();
    s.writing.store(std::thread::id(), std::memory_order_relaxed);
    // The memory of a rare flood is not kept.
    if (s.taken.bytes.capacity() > 2 * kMaxQueuedBytes) std::string().swap(s.taken.bytes);
}

// Takes the queued lines and writes them (with the writer's lock held and `lock` on the mutex, which
// it releases while it writes and holds again when it returns); writers waiting for room go on.
// With onDisk, the file has them before they leave the count of lines on their way, so a process killed
// at any moment loses at most the lines that count allows (kMaxInFlight), not also a chunk of made text.
// Returns whether writers wait for that room (the caller wakes them).
bool WriteQueueLocked(Sinks& s, std::unique_lock<std::mutex>& lock, bool onDisk = false) {
    std::swap(s.queue, s.taken);
    const size_t count = s.taken.lineCount;
    lock.unlock();
    WriteTakenLocked(s);
    if (onDisk) {
        WritePendingLocked(s);
        if (s.out.is_open()) s.out.flush();
    }
    lock.lock();
    s.inFlight -= count;
    const bool waiting = s.writerWaiting;
    s.writerWaiting = false;
    return waiting;
}

// Writes every queued line (as WriteQueueLocked).
void DrainLocked(Sinks& s, std::unique_lock<std::mutex>& lock) {
    while (!s.queue.lines.empty())
        if (WriteQueueLocked(s, lock)) s.room.notify_all();
}

// The queue's mutex as a writer of lines holds it: the logging thread, when lines were queued for it, is
// woken once the mutex is let go, so that it does not wake only to wait for the mutex.
class QueueLock : public std::unique_lock<std::mutex> {
public:
    explicit QueueLock(Sinks& s) : std::unique_lock<std::mutex>(s.mutex), m_sinks(s) {}
    ~QueueLock() {
        if (owns_lock()) Unlock();
    }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;
    void Unlock() {
        const bool wake = m_sinks.wakeDue;
        m_sinks.wakeDue = false;
        unlock();
        if (wake) m_sinks.work.notify_one();
    }

private:
    Sinks& m_sinks;
};

// Queues a line (under the mutex), waking the logging thread when it has lines to take.
void Enqueue(Sinks &s, const struct timeval &tv, int level, const char *file, int line, detail::Site *site,
             const char *text, size_t length, detail::DeferredLine *deferred, detail::InlineWrite write = nullptr,
             size_t lines = 1) {
    const size_t bytesBefore = s.queue.bytes.size();
    const size_t linesBefore = s.queue.lineCount;
    const bool first = s.queue.lines.empty();
    if (first) s.firstQueued = std::chrono::steady_clock::now();
    s.queue.lines.push_back({Micros(tv), level, line, file, site, deferred, write, bytesBefore, length, lines});
    if (!deferred) s.queue.bytes.append(text, length);
    s.queue.lineCount += lines;
    s.inFlight += lines;
    if ((first && s.writerState == Sinks::Writer::kIdle) ||
        (s.writerState == Sinks::Writer::kGathering &&
         ((linesBefore < kWakeLines && s.queue.lineCount >= kWakeLines) ||
          (bytesBefore < kWakeBytes && s.queue.bytes.size() >= kWakeBytes))))
        s.wakeDue = true;
}

// Whether this thread is the one writing taken lines (a value's text that writes a line of its own).
bool WritingHere(const Sinks& s) { return s.writing.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

// Waits while the queue is full, until the logging thread has written half of it (or lines are no
// longer handed over).
void WaitForRoom(Sinks& s, std::unique_lock<std::mutex>& lock) {
    const auto full = [&s] { return s.inFlight >= kMaxInFlight || s.queue.bytes.size() >= kMaxQueuedBytes; };
    if (!s.defer.load(std::memory_order_relaxed) || !full() || WritingHere(s)) return;
    ++s.waitingForRoom;
    s.room.wait(lock, [&s] {
        if (!s.defer.load(std::memory_order_relaxed) ||
            (s.inFlight <= kMaxInFlight / 2 && s.queue.bytes.size() <= kMaxQueuedBytes / 2))
            return true;
        s.writerWaiting = true;
        s.work.notify_one();
        return false;
    });
    --s.waitingForRoom;
}

// The logging thread: takes the queued lines when enough of them wait, or shortly after the first,
// and writes them, each take handed to the file before the thread waits again.
void WriteLines() {
    pthread_setname_np(pthread_self(), "pmx-log");
    Sinks& s = sinks();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            s.writerState = Sinks::Writer::kIdle;
            s.work.wait(lock, [&s] { return !s.queue.lines.empty() || s.exiting; });
            s.writerState = Sinks::Writer::kGathering;
            s.work.wait_until(lock, s.firstQueued + kGather, [&s] {
                return s.queue.lineCount >= kWakeLines || s.queue.bytes.size() >= kWakeBytes || s.writerWaiting ||
                       !s.defer.load(std::memory_order_relaxed) || s.exiting;
            });
            s.writerState = Sinks::Writer::kWriting;
            if (s.exiting) return; // the lines of the teardown are written by their writers
        }
        std::lock_guard<std::mutex> writer(s.writer);
        std::unique_lock<std::mutex> lock(s.mutex);
        if (s.exiting) return;
        if (s.queue.lines.empty()) continue; // a writer that had to see its line written took them
        ++s.takes;
        const bool wakeWriters = WriteQueueLocked(s, lock, true);
        lock.unlock();
        if (wakeWriters) s.room.notify_all();
    }
}

// Starts the logging thread once (under both locks); without it, lines are written at once.
void StartWriterLocked(Sinks& s) {
    if (s.threadStarted || s.exiting) return;
    try {
        std::thread(WriteLines).detach();
        s.threadStarted = true;
    } catch (const std::system_error&) {
    }
}

} // namespace

namespace {

size_t TakeRepeat(Sinks& s, const struct timeval& tv, int64_t now, int level, const char* file, int line,
                  detail::Site* shared, size_t lines = 1);
int64_t WindowSeconds();

// How many lines of a statement's handed-over line (its values, or a deferred line standing for one or
// several) go out: all of them, or those within the statement's budget of repeated lines.
size_t LinesTaken(Sinks& s, const struct timeval& tv, int64_t now, int level, detail::Site& site,
                  const detail::DeferredLine* line) {
    const size_t lines = line ? line->Lines() : 1;
    return s.summarise ? TakeRepeat(s, tv, now, level, site.file, site.line, &site, lines) : lines;
}

// Queues the lines a thread gathered (as WriteDeferred would have one by one), or writes them at once
// when lines are no longer handed over. Another thread's batch only while that thread is stopped (it
// died of a fatal signal).
void QueueGathered(Sinks& s, ThreadBatch& batch) {
    const int count = batch.count;
    if (count == 0) return;
    batch.count = 0;
    TimeGathered(batch, batch.lines, count);
    detail::DeferredLine* skipped[kBatchLines];
    int skippedCount = 0;
    {
        // Queued straight from where they were gathered: nothing here writes a line of this thread.
        QueueLock lock(s);
        WaitForRoom(s, lock);
        if (s.defer.load(std::memory_order_relaxed)) {
            const int64_t now = s.summarise ? WindowSeconds() : 0; // one window clock for the batch
            for (int i = 0; i < count; ++i) {
                const GatheredLine& g = batch.lines[i];
                const size_t taken = LinesTaken(s, g.tv, now, g.level, *g.site, g.line);
                if (taken == 0) {
                    if (g.line) skipped[skippedCount++] = g.line;
                } else if (g.line) {
                    Enqueue(s, g.tv, g.level, g.site->file, g.site->line, g.site, nullptr, 0, g.line, nullptr, taken);
                } else {
                    Enqueue(s, g.tv, g.level, g.site->file, g.site->line, g.site,
                            reinterpret_cast<const char *>(g.values), g.size, nullptr, g.write);
                }
            }
            lock.Unlock();
            for (int i = 0; i < skippedCount; ++i) skipped[i]->Done();
            return;
        }
    }
    // Written at once, by texts that may gather lines of their own: copied out first.
    GatheredLine lines[kBatchLines];
    std::copy(batch.lines, batch.lines + count, lines);
    for (int i = 0; i < count; ++i) {
        if (!lines[i].line) {
            LogMessage message(*lines[i].site, lines[i].level);
            lines[i].write(message.stream(), lines[i].values);
            continue;
        }
        detail::WriteAtOnce(*lines[i].site, lines[i].level, *lines[i].line);
    }
}

// This thread's gathered lines.
void QueueGathered(Sinks& s) { QueueGathered(s, t_batch); }

// ---- What the queue holds, written when the process dies of a fatal signal or std::terminate ----
//
// A signal handler may not take a lock nor make a line's text, so the handler hands the writing to a
// thread started for it in advance: it wakes that thread with sem_post, waits for it a bounded time
// (nanosleep), then lets the signal take its earlier course, the default action (core, exit status) or
// a handler installed before this one. The thread writes as a flush does: the lines the dying thread
// gathered, the queue, the summaries of held lines, the file's buffer.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kFatalSignalCount = static_cast<int>(sizeof kFatalSignals / sizeof kFatalSignals[0]);
// The longest a dying thread waits for the file: the lines of a thread that died holding the log's
// locks (or the allocator's) are not written at all, and the process still ends.
constexpr int kCrashWaitMillis = 5000;
struct sigaction g_previousActions[kFatalSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
sem_t g_crashWake;
std::atomic<ThreadBatch*> g_crashBatch{nullptr};
std::atomic<bool> g_crashWritten{false};
std::atomic<bool> g_crashing{false};  // the first fatal signal or terminate came
bool g_crashHandlersInstalled = false; // under both locks
pid_t g_crashWriterProcess = 0;        // the process the thread runs in (a child after a fork has none)

void BlockAllSignals() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

void WriteAtCrash() {
    pthread_setname_np(pthread_self(), "pmx-log-crash");
    BlockAllSignals(); // a signal sent to the process goes to a thread that can wait for this one
    while (sem_wait(&g_crashWake) != 0) {
    }
    Sinks& s = sinks();
    if (ThreadBatch* batch = g_crashBatch.load(std::memory_order_acquire)) QueueGathered(s, *batch);
    Logging_Flush();
    g_crashWritten.store(true, std::memory_order_release);
}

// On the dying thread, in a signal handler or terminate: only async-signal-safe calls.
void AwaitCrashWrite() {
    if (getpid() != g_crashWriterProcess) return; // a child after a fork: it writes its lines at once
    Sinks& s = sinks();
    if (WritingHere(s)) return; // it died writing lines: the file's lock is its own
    ThreadBatch& batch = t_batch;
    if (batch.count > 0 && batch.count <= kBatchLines) g_crashBatch.store(&batch, std::memory_order_release);
    sem_post(&g_crashWake);
    const struct timespec step = {0, 1000000};
    for (int i = 0; i < kCrashWaitMillis && !g_crashWritten.load(std::memory_order_acquire); ++i)
        nanosleep(&step, nullptr);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (!g_crashing.exchange(true)) AwaitCrashWrite();
    for (int i = 0; i < kFatalSignalCount; ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &g_previousActions[i], nullptr);
    errno = savedErrno;
    // A signal sent (kill, raise, abort) is sent again, to the action now in place; a fault happens again when
    // the instruction that caused it runs again on return, with its own details for that action.
    if (!info || info->si_code <= 0) raise(signal);
}

[[noreturn]] void OnTerminate() {
    if (!g_crashing.exchange(true)) AwaitCrashWrite();
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

// Once the logging thread runs (under both locks): the thread that writes at a crash, then the handlers.
void InstallCrashHandlersLocked() {
    if (g_crashHandlersInstalled) return;
    if (sem_init(&g_crashWake, 0, 0) != 0) return;
    try {
        std::thread(WriteAtCrash).detach();
    } catch (const std::system_error&) {
        sem_destroy(&g_crashWake);
        return;
    }
    g_crashHandlersInstalled = true;
    g_crashWriterProcess = getpid();
    // A stack of its own for this thread's handler, when it has none, so that a thread that ran out of stack can
    // still hand the lines over.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        static char altStack[64 * 1024];
        stack_t own{};
        own.ss_sp = altStack;
        own.ss_size = sizeof altStack;
        sigaltstack(&own, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kFatalSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &g_previousActions[i]);
    g_previousTerminate = std::set_terminate(OnTerminate);
}

} // namespace

LineBatch::LineBatch() { ++t_batch.depth; }

LineBatch::~LineBatch() {
    if (--t_batch.depth == 0) QueueGathered(sinks());
}

int GetMinLogLevel() { return g_minLevel.load(std::memory_order_relaxed); }
int LowestLevelTaken() { return g_takenLevel.load(std::memory_order_relaxed); }
void SetMinLogLevel(int level) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    g_minLevel.store(level, std::memory_order_relaxed);
    s.Update();
}

bool InitLogging(const FileLogSettings& settings) {
    Sinks& s = sinks();
    QueueGathered(s); // this thread's lines first
    std::lock_guard<std::mutex> writer(s.writer);
    std::unique_lock<std::mutex> lock(s.mutex);
    DrainLocked(s, lock); // the lines so far go where they were written for
    WritePendingLocked(s);
    EndTornLine(s);
    if (s.out.is_open()) s.out.close();
    s.torn = false;
    s.diverted = 0; // a file of other settings starts afresh
    s.file = settings;
    s.fileOn = false;
    s.stderrAsked = s.stderrAsked || (settings.destination & LOG_TO_STDERR);
    s.stderrForFile = false;
    s.toStderr = s.stderrAsked;
    s.Update();
    if (!(settings.destination & LOG_TO_FILE)) return true;
    const std::string path = FilePathFor(settings, 0);
    errno = 0;
    OpenOwnerOnly(s.out, path, std::ios::out | std::ios::app);
    if (!s.out.is_open()) {
        // The lines go where someone may still read them: stderr, with a line that says why.
        const int error = errno;
        s.stderrForFile = true;
        s.toStderr = true;
        s.Update();
        std::cerr << "log file " << path << " cannot be opened (" << (error ? std::strerror(error) : "unknown error")
                  << "): its lines go to standard error" << std::endl;
        return false;
    }
    s.out.seekp(0, std::ios::end);
    s.written = static_cast<uint64_t>(std::max<std::streamoff>(0, s.out.tellp()));
    s.torn = s.written > 0 && EndsTorn(path);
    s.fileOn = true;
    StartWriterLocked(s);
    if (s.threadStarted) InstallCrashHandlersLocked();
    s.Update();
    return true;
}

void SetLogToStderr(bool on) {
    Sinks& s = sinks();
    QueueGathered(s); // this thread's lines first
    std::lock_guard<std::mutex> writer(s.writer);
    std::unique_lock<std::mutex> lock(s.mutex);
    DrainLocked(s, lock);
    s.stderrAsked = on;
    s.toStderr = on || s.stderrForFile;
    s.Update();
    s.room.notify_all();
}


std::string CurrentLogFile() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> writer(s.writer);
    return s.fileOn ? FilePathFor(s.file, 0) : std::string();
}

namespace {

// Line streams kept for reuse, so that a line does not set up a stream and its locale of its own. Each
// line leases one for its life; a line built while another is being built (a value whose dump writes a
// line of its own) leases another. They are shared by all threads rather than kept per thread: this
// code also runs inside modules loaded at run time, where per-thread state lives in dynamically
// allocated thread storage that threads still ending at exit tear down while the process inspects it.
class LineStreams {
public:
    // Lives until the process ends: a line may be written during static teardown.
    static LineStreams& Shared() {
        static LineStreams* streams = new LineStreams;
        return *streams;
    }

    detail::LineStream* Take() {
        // The stream given back last, without a lock: most lines are written one at a time.
        if (detail::LineStream* spare = m_spare.exchange(nullptr, std::memory_order_acquire)) return spare;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_idle.empty()) {
                detail::LineStream* stream = m_idle.back().release();
                m_idle.pop_back();
                return stream;
            }
        }
        return new detail::LineStream;
    }

    // The stream goes back empty, with the default format state and its text's memory kept.
    void Give(detail::LineStream* stream) {
        std::unique_ptr<detail::LineStream> owned(stream);
        detail::LineText &text = stream->text();
        if (text.capacity() > kMaxKeptBuffer) text.Release();
        ResetStream(*stream);
        detail::LineStream* empty = nullptr;
        if (m_spare.compare_exchange_strong(empty, stream, std::memory_order_release, std::memory_order_relaxed)) {
            owned.release();
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.size() < kMaxIdle) m_idle.push_back(std::move(owned));
    }

private:
    static constexpr size_t kMaxIdle = 32;
    static constexpr size_t kMaxKeptBuffer = 64 * 1024; // a rare huge line does not pin its buffer
    std::atomic<detail::LineStream*> m_spare{nullptr};
    std::mutex m_mutex;
    std::vector<std::unique_ptr<detail::LineStream>> m_idle;
};

} // namespace

LogMessage::LogMessage(const char* file, int line, int level)
    : m_file(file), m_line(line), m_level(level), m_stream(LineStreams::Shared().Take()) {}

LogMessage::LogMessage(detail::Site& site, int level)
    : m_file(site.file), m_line(site.line), m_level(level), m_site(&site), m_stream(LineStreams::Shared().Take()) {}

LogMessage::~LogMessage() {
    Write(m_stream->text());
    LineStreams::Shared().Give(m_stream);
}

namespace {

// The summary line of a statement's held lines, queued in the lines' order (under the mutex).
void EmitSummary(Sinks& s, const struct timeval& tv, const SiteKey& key, Site& site) {
    if (site.shared) {
        site.shared->heldUntil.store(0, std::memory_order_relaxed);
        site.held += site.shared->skipped.exchange(0, std::memory_order_relaxed);
    }
    const std::string text =
        "\u2026 and " + std::to_string(site.held) + " more like it in " + std::to_string(kRepeatWindowSeconds) + " s";
    Enqueue(s, tv, site.level, key.file, key.line, site.shared, text.data(), text.size(), nullptr);
    site.held = 0;
}

// Windows run on the monotonic clock (a test clock while one is installed; one installed later may
// stand earlier, which ends every window).
int64_t WindowSeconds() { return Pmx::TimeTicks::Now().InMicroseconds() / 1000000; }
bool WindowOver(int64_t start, int64_t now) { return now - start >= kRepeatWindowSeconds || now < start; }

// The summaries of the windows that have passed (all of them with everything), each such window
// starting again.
void SummariseDue(Sinks& s, const struct timeval& tv, int64_t now, bool everything) {
    s.oldestHeld = INT64_MAX;
    for (auto& [key, site] : s.sites) {
        if (site.held == 0) continue;
        if (everything || WindowOver(site.windowStart, now)) {
            EmitSummary(s, tv, key, site);
            site.windowStart = now;
            site.written = 0;
        } else {
            s.oldestHeld = std::min(s.oldestHeld, site.windowStart);
        }
    }
}

// How many of a statement's lines (one, or a record's several) go out in this window: those over its
// budget are counted instead.
size_t TakeRepeat(Sinks& s, const struct timeval& tv, int64_t now, int level, const char* file, int line,
                  detail::Site* shared, size_t lines) {
    if (s.oldestHeld != INT64_MAX && WindowOver(s.oldestHeld, now)) SummariseDue(s, tv, now, false);
    const SiteKey key{file, line};
    // A statement keeps its count's place (the map's entries stay where they are), found once.
    Site& site = shared && shared->repeat ? *static_cast<Site*>(shared->repeat) : s.sites[key];
    if (shared) {
        site.shared = shared;
        shared->repeat = &site;
    }
    if (site.written == 0 || WindowOver(site.windowStart, now)) {
        if (site.held > 0) EmitSummary(s, tv, key, site);
        site.windowStart = now;
        site.written = 0;
    }
    site.level = level;
    const uint32_t budget = site.shared && site.shared->budget
                                ? site.shared->budget
                                : kRepeatBudget * (site.shared ? std::max<uint32_t>(1, site.shared->statements) : 1);
    const size_t taken = std::min<size_t>(lines, budget - std::min(site.written, budget));
    site.written += static_cast<uint32_t>(taken);
    if (taken == lines) return taken;
    site.held += lines - taken;
    s.oldestHeld = std::min(s.oldestHeld, site.windowStart);
    // The statement's next lines in this window are counted without being formatted.
    if (site.shared && !g_capturing.load(std::memory_order_relaxed))
        site.shared->heldUntil.store((site.windowStart + kRepeatWindowSeconds) * 1000000, std::memory_order_relaxed);
    return taken;
}

} // namespace

void SetRepeatSummary(bool on) {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.summarise = on;
    g_summarise.store(on, std::memory_order_relaxed);
}

namespace detail {

bool SkipHeldSlow(Site& site, int64_t until) {
    // Captures get every line; an ended window lets the line through to the writer, which writes
    // the summary and starts the next window.
    if (!g_summarise.load(std::memory_order_relaxed) || g_capturing.load(std::memory_order_relaxed)) return false;
    const int64_t now = Pmx::TimeTicks::Now().InMicroseconds();
    if (now >= until || now < until - kRepeatWindowSeconds * 1000000) return false;
    site.skipped.fetch_add(1, std::memory_order_relaxed);
    return true;
}

} // namespace detail

void Logging_Flush() {
    Sinks& s = sinks();
    QueueGathered(s); // this thread's lines first
    std::lock_guard<std::mutex> writer(s.writer);
    QueueLock lock(s);
    if (s.oldestHeld != INT64_MAX && (s.fileOn || s.toStderr)) {
        struct timeval tv {};
        gettimeofday(&tv, nullptr);
        SummariseDue(s, tv, WindowSeconds(), true);
    }
    DrainLocked(s, lock);
    lock.Unlock();
    WritePendingLocked(s);
    if (s.out.is_open()) s.out.flush();
    std::cerr.flush();
}

namespace {

// Writes what is queued, the line just queued among it; with flush, the file has it all when this
// returns.
void WriteQueued(Sinks& s, bool flush) {
    std::lock_guard<std::mutex> writer(s.writer);
    std::unique_lock<std::mutex> lock(s.mutex);
    DrainLocked(s, lock);
    lock.unlock();
    if (!flush) return;
    WritePendingLocked(s);
    if (s.out.is_open()) s.out.flush();
}

} // namespace

void LogMessage::Write(std::string_view text) const {
    Sinks& s = sinks();
    if (!s.any.load(std::memory_order_acquire)) return;
    QueueGathered(s); // the lines this thread gathered go before this one
    QueueLock lock(s);
    WaitForRoom(s, lock);
    for (ScopedLogCapture *c : s.captures)
        c->Append(m_level, std::string(text));
    if (!s.fileOn && !s.toStderr) return;

    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    if (s.summarise && TakeRepeat(s, tv, WindowSeconds(), m_level, m_file, m_line, m_site) == 0) return;
    Enqueue(s, tv, m_level, m_file, m_line, m_site, text.data(), text.size(), nullptr);
    // Lines the logging thread does not take are written now; an error line reaches the file at once.
    const bool now = (!s.defer.load(std::memory_order_relaxed) || m_level >= LOG_ERROR) && !WritingHere(s);
    lock.Unlock();
    if (now) WriteQueued(s, m_level >= LOG_ERROR);
}

namespace detail {

void LineText::Grow(size_t count) {
    if (count > SIZE_MAX / 2 - m_size) throw std::bad_alloc();
    const size_t capacity = std::max({2 * m_capacity, m_size + count, size_t(256)});
    void *grown = m_capacity ? std::realloc(m_data, capacity) : std::malloc(capacity);
    if (!grown) throw std::bad_alloc();
    m_data = static_cast<char *>(grown);
    m_capacity = capacity;
}

void LineText::Release() {
    if (m_capacity) std::free(m_data);
    m_data = s_none;
    m_size = m_capacity = 0;
}

int LineTargetWord() {
    static const int word = std::ios_base::xalloc();
    return word;
}

bool DefersLines() { return sinks().defer.load(std::memory_order_acquire); }

size_t WritersWaitingForRoom() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.waitingForRoom;
}

size_t LoggingThreadTakes() {
    Sinks &s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.takes;
}

namespace {

// A line in a slot (line) or by value (write, values, size), as WriteDeferred and WriteDeferredInline.
bool HandOver(Site& site, int level, DeferredLine* line, InlineWrite write, const void* values, size_t size) {
    Sinks& s = sinks();
    ThreadBatch& batch = t_batch;
    if (batch.depth > 0 && level < LOG_ERROR) {
        if (batch.count == kBatchLines) QueueGathered(s);
        GatheredLine& gathered = batch.lines[batch.count++];
        StampGathered(batch, gathered);
        gathered.level = level;
        gathered.site = &site;
        gathered.line = line;
        if (!line) {
            gathered.write = write;
            gathered.size = size;
            std::memcpy(gathered.values, values, size);
        }
        return true;
    }
    QueueGathered(s); // an error line: those gathered go first
    QueueLock lock(s);
    WaitForRoom(s, lock);
    if (!s.defer.load(std::memory_order_relaxed)) return false;
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    const size_t taken = LinesTaken(s, tv, s.summarise ? WindowSeconds() : 0, level, site, line);
    if (taken == 0) {
        lock.Unlock();
        if (line) line->Done();
        return true;
    }
    Enqueue(s, tv, level, site.file, site.line, &site, static_cast<const char *>(values), size, line, write, taken);
    lock.Unlock();
    if (level >= LOG_ERROR && !WritingHere(s)) WriteQueued(s, true);
    return true;
}

} // namespace

DeferredLine* OpenRecord(Site& site, int level) {
    const ThreadBatch& batch = t_batch;
    if (batch.depth == 0 || batch.count == 0) return nullptr;
    const GatheredLine& last = batch.lines[batch.count - 1];
    return last.site == &site && last.level == level ? last.line : nullptr;
}

bool WriteDeferred(Site& site, int level, DeferredLine& line) { return HandOver(site, level, &line, nullptr, nullptr, 0); }

void WriteAtOnce(Site& site, int level, DeferredLine& line) {
    for (size_t i = 0, n = line.Lines(); i < n; ++i) {
        LogMessage message(site, level);
        line.WriteLine(message.stream(), i);
    }
    line.Done();
}

bool WriteDeferredInline(Site& site, int level, InlineWrite write, const void* values, size_t size) {
    return HandOver(site, level, nullptr, write, values, size);
}

} // namespace detail

ScopedLogCapture::ScopedLogCapture() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.push_back(this);
    s.Update();
}

ScopedLogCapture::~ScopedLogCapture() {
    Sinks& s = sinks();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    s.Update();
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
