#pragma once
// Logging of the common library: levels 1 (detail) to 4 (error), a minimum level below which a
// line is not even formatted, and sinks: a rotating file, stderr and in-memory captures.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace logging {

enum LogLevel : int { LOG_DETAIL = 1, LOG_INFO = 2, LOG_WARNING = 3, LOG_ERROR = 4 };

int GetMinLogLevel();
void SetMinLogLevel(int level);
// The lowest level a line is written at: the minimum level while some sink (file, stderr, capture)
// takes lines, above every level while none does.
int LowestLevelTaken();
// Whether a line of the level would reach a sink: false below the minimum and when no sink takes
// lines, so that a line nobody reads is not even formatted.
inline bool IsLevelOn(int level) { return level >= LowestLevelTaken(); }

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
// Writes the summaries of lines held back so far, then flushes the file.
void Logging_Flush();
// Repeated lines (on by default): a statement that writes more than 2,000 lines in 10 s (or the budget
// of its own, Site::budget) has the rest of them in that window written as one line, "… and N more like
// it in 10 s", at its level and place, when the window has passed or at the next flush. In-memory
// captures get every line. Off: every line is written (benchmarks compare both in one run).
void SetRepeatSummary(bool on);
// The path of the current log file, empty when file logging is off.
std::string CurrentLogFile();

// While one lives on a thread, the lines that thread hands to the logging thread (PMX_LOG_RECORD) are
// gathered and queued together, under one lock, when the outermost one ends (or every 64 lines) instead
// of one at a time; each keeps the time it was written at. A line the thread writes at once, an error
// line and a flush first queue the lines gathered, so the thread's lines keep their order.
class LineBatch {
public:
    LineBatch();
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
};

namespace detail {

// One logging statement, made once per statement by PMX_LOG. While the statement's lines are being
// summarised (see SetRepeatSummary), its further lines in that window are counted here and not even
// formatted.
struct Site {
    const char* file;
    int line;
    std::atomic<int64_t> heldUntil{0}; // end of the window (monotonic µs) while lines are held; 0 otherwise
    std::atomic<uint64_t> skipped{0};  // lines counted here since the writer last took them
    void* repeat = nullptr;            // the writer's count of the statement's lines (under its lock)
    // The statements whose lines it stands for: its budget of repeated lines in a window is theirs together
    // (a record that several statements add their lines to, see PMX_LOG_ADD).
    uint32_t statements = 1;
    // Lines written in a window before the rest are counted, for a statement whose every line is large and
    // that a routine flow repeats (a record's whole dump at each change); 0: 2,000 for each statement.
    uint32_t budget = 0;
    void *place = nullptr; // the end of its lines' heads, "<file>:<line>] ", made by the writer at the first one
};
bool SkipHeldSlow(Site& site, int64_t until);
// True when the line is one the statement's summary stands for: it is counted, not written.
inline bool SkipHeld(Site& site) {
    const int64_t until = site.heldUntil.load(std::memory_order_relaxed);
    return until != 0 && SkipHeldSlow(site, until);
}

// The text of lines as they are made: bytes whose memory is kept from line to line, and whose room, unlike
// a std::string's, is not cleared when it grows (a dump takes room for its whole text, then fills it).
class LineText {
public:
    LineText() = default;
    ~LineText() {
        if (m_capacity) Release(); // a text that never held a byte (a dump made in a line's) costs no call
    }
    LineText(const LineText &) = delete;
    LineText &operator=(const LineText &) = delete;

    const char *data() const { return m_data; }
    char *data() { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    void clear() { m_size = 0; }
    void append(const char *bytes, size_t count) {
        if (count) std::memcpy(Extend(count), bytes, count);
    }
    void push_back(char c) { *Extend(1) = c; }
    // count bytes more at the end, as the memory holds them (the caller writes them); returns the first.
    char *Extend(size_t count) {
        if (count > m_capacity - m_size) Grow(count);
        char *out = m_data + m_size;
        m_size += count;
        return out;
    }
    // The text cut, or extended as Extend does, to size bytes.
    void Resize(size_t size) {
        if (size > m_size)
            Extend(size - m_size);
        else
            m_size = size;
    }
    void swap(LineText &other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    // Empty, its memory given back.
    void Release();
    operator std::string_view() const { return {m_data, m_size}; }

private:
    [[gnu::noinline]] void Grow(size_t count);
    static inline char s_none[1] = {};
    char *m_data = s_none; // never null, so that a copy of no bytes is a copy to somewhere
    size_t m_size = 0;
    size_t m_capacity = 0; // 0: m_data is no memory of its own
};
inline bool operator==(const LineText &text, std::string_view other) { return std::string_view(text) == other; }
inline std::ostream &operator<<(std::ostream &os, const LineText &text) { return os << std::string_view(text); }

// The index of the stream word (std::ios_base::pword) by which a line's stream names the text its
// characters are appended to.
int LineTargetWord();
// The text a line's characters are appended to, when os is one of the log's own line streams (the
// file's buffer on the logging thread, a line's own text otherwise): a text may be appended to it
// straight, with no stream insert, at its end (nothing is held in the stream). Null for any other stream.
inline LineText *LineTarget(std::ostream &os) {
    static const int word = LineTargetWord();
    return static_cast<LineText *>(os.pword(word));
}

// Characters appended straight to a text (whose memory is kept from line to line), with no put
// area to synchronise.
class AppendBuffer : public std::streambuf {
public:
    // The text the characters are appended to.
    void Target(LineText *out) { m_out = out; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_out->append(s, static_cast<size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        m_out->push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    LineText *m_out = nullptr;
};

// The text of one line, in a string of its own.
class LineBuffer : public AppendBuffer {
public:
    LineBuffer() { Target(&m_text); }
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    LineText &text() { return m_text; }

private:
    LineText m_text;
};

// A line's stream: set up once (its locale included) and reused by line after line.
class LineStream : public std::ostream {
public:
    LineStream() : std::ostream(nullptr) {
        rdbuf(&m_buffer);
        pword(LineTargetWord()) = &m_buffer.text();
    }
    LineText &text() { return m_buffer.text(); }

private:
    LineBuffer m_buffer;
};

// A line whose text is made later, by the thread that writes the file, from values copied when the
// line was written (see PMX_LOG_RECORD).
class DeferredLine {
public:
    // How many lines it stands for (one, or a record's several of one statement), and the text of the
    // i-th of them, as the statement's stream would have written it, from the copied values only.
    virtual size_t Lines() const = 0;
    virtual void WriteLine(std::ostream& os, size_t i) const = 0;
    // The text is made: the values' slot goes back for reuse.
    virtual void Done() = 0;

protected:
    ~DeferredLine() = default;
};

// Whether lines are handed to the logging thread (a file takes lines and nothing takes them at once:
// no capture, no stderr).
bool DefersLines();
// Queues the line behind those written before it; false when lines are no longer handed over (the
// caller makes the text at once).
bool WriteDeferred(Site& site, int level, DeferredLine& line);
// Writes the line's lines on this thread now, then gives its slot back.
void WriteAtOnce(Site& site, int level, DeferredLine& line);

// A small line of plain values (no text or list of its own) travels by value with its place in the
// queue instead of in a slot: writes its text from the bytes of a Line.
using InlineWrite = void (*)(std::ostream& os, const void* values);
constexpr size_t kInlineLineBytes = 64;
// A Line with `static size_t Count(const Line&)` stands for that many lines, the i-th written by
// `static void Write(std::ostream&, const Line&, size_t i)`.
template <typename Line, typename = void> inline constexpr bool kIsLines = false;
template <typename Line>
inline constexpr bool kIsLines<Line, std::void_t<decltype(Line::Count(std::declval<const Line&>()))>> = true;
template <typename Line>
inline constexpr bool kTravelsInline = !kIsLines<Line> && std::is_trivially_copyable_v<Line> &&
                                       std::is_trivially_destructible_v<Line> && sizeof(Line) <= kInlineLineBytes &&
                                       alignof(Line) <= alignof(std::max_align_t);
template <typename Line> void WriteInlineLine(std::ostream& os, const void* values) {
    Line line;
    std::memcpy(static_cast<void*>(&line), values, sizeof line);
    Line::Write(os, line);
}
// As WriteDeferred, for the values of such a line (size bytes at values, copied before it returns).
bool WriteDeferredInline(Site& site, int level, InlineWrite write, const void* values, size_t size);
// The record of lines this thread gathered last (see LineBatch), when it is one of the site's at the level:
// lines may still be added to it, for nothing was written after it. Null otherwise.
DeferredLine* OpenRecord(Site& site, int level);
// Writers waiting for the logging thread to make room in its queue (tests wait on it).
size_t WritersWaitingForRoom();
// How many times the logging thread has taken the queued lines to write them (tests count its wake-ups by it).
size_t LoggingThreadTakes();

// Slots of one kind of line, kept for reuse: a slot's copy of its values keeps the memory of their
// texts and lists from one line to the next, so that a copy costs no allocation once warm.
template <typename Line> class LineSlots {
public:
    struct Slot final : DeferredLine {
        Line line;
        size_t Lines() const override {
            if constexpr (kIsLines<Line>)
                return Line::Count(line);
            else
                return 1;
        }
        void WriteLine(std::ostream& os, size_t i) const override {
            if constexpr (kIsLines<Line>)
                Line::Write(os, line, i);
            else
                Line::Write(os, line);
        }
        void Done() override { Shared().Give(this); }
    };
    // Lives until the process ends: a line may be written during static teardown.
    static LineSlots& Shared() {
        static LineSlots* shared = new LineSlots;
        return *shared;
    }
    // Writers take from one list and the logging thread gives back to another, each under a lock of its
    // own, so that the two threads meet only when the first list has run dry.
    Slot* Take() {
        std::lock_guard<std::mutex> lock(m_takeMutex);
        if (m_taken.empty()) {
            std::lock_guard<std::mutex> given(m_giveMutex);
            m_taken.swap(m_given);
        }
        if (m_taken.empty()) return new Slot;
        Slot* slot = m_taken.back();
        m_taken.pop_back();
        return slot;
    }
    void Give(Slot* slot) {
        {
            std::lock_guard<std::mutex> lock(m_giveMutex);
            if (m_given.size() < kMaxIdle) {
                m_given.push_back(slot);
                return;
            }
        }
        delete slot;
    }

private:
    static constexpr size_t kMaxIdle = 2048; // as many as the logging thread may hold queued
    std::mutex m_takeMutex;
    std::vector<Slot*> m_taken;
    std::mutex m_giveMutex;
    std::vector<Slot*> m_given;
};

} // namespace detail

class LogMessage {
public:
    LogMessage(const char* file, int line, int level);
    LogMessage(detail::Site& site, int level);
    ~LogMessage();
    LogMessage(const LogMessage&) = delete;
    LogMessage& operator=(const LogMessage&) = delete;
    std::ostream& stream() { return *m_stream; }

private:
    void Write(std::string_view text) const;

    const char* m_file;
    int m_line;
    int m_level;
    detail::Site* m_site = nullptr;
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

namespace logging::detail {

// The base name of a source file's path (what follows its last '/'), as a line's head shows it: found
// once, when the program is compiled, rather than for every line.
constexpr const char *BaseName(const char *path) {
    const char *base = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

} // namespace logging::detail

// The base name of the source file the statement stands in (see BaseName).
#define PMX_LOG_FILE ::logging::detail::BaseName(__FILE__)

// The statement's own Site, made before the program starts (constant initialisation, no guard), with the
// base name of its file.
#define PMX_LOG_SITE()                                                                                                 \
    ([]() -> ::logging::detail::Site * {                                                                               \
        static constinit ::logging::detail::Site site{PMX_LOG_FILE, __LINE__};                                         \
        return &site;                                                                                                  \
    }())

// The same with a budget of its own (Site::budget): a statement that a routine flow repeats line for line (an item of
// every message) writes that many lines in a window, and the summary line stands for the rest.
#define PMX_LOG_SITE_WITH_BUDGET(lines)                                                                                \
    ([]() -> ::logging::detail::Site * {                                                                               \
        static constinit ::logging::detail::Site site{PMX_LOG_FILE, __LINE__, {0}, {0}, nullptr, 1, lines};            \
        return &site;                                                                                                  \
    }())

namespace logging::detail {

// fill(line) copies what the line needs into a slot of Line; Line::Write(os, line) writes its text.
template <typename Line, typename Fill> void LogRecord(Site& site, int level, Fill&& fill) {
    if constexpr (kTravelsInline<Line>) {
        Line line;
        fill(line);
        if (DefersLines() && WriteDeferredInline(site, level, &WriteInlineLine<Line>, &line, sizeof line)) return;
        LogMessage message(site, level);
        Line::Write(message.stream(), line);
    } else {
        auto& lineSlots = LineSlots<Line>::Shared();
        auto* slot = lineSlots.Take();
        fill(slot->line);
        if (slot->Slot::Lines() > 0 && DefersLines() && WriteDeferred(site, level, *slot)) return;
        WriteAtOnce(site, level, *slot);
    }
}

// add(line) adds one line to a record of Line (see PMX_LOG_ADD).
template <typename Line, typename Add> void AddToRecord(Site& site, int level, Add&& add) {
    static_assert(kIsLines<Line>, "lines are added to a record of several lines");
    if (DeferredLine* open = OpenRecord(site, level)) {
        Line& line = static_cast<typename LineSlots<Line>::Slot*>(open)->line;
        if (Line::Count(line) < Line::kMaxLines) {
            add(line);
            return;
        }
    }
    LogRecord<Line>(site, level, [&](Line& line) {
        Line::Clear(line);
        add(line);
    });
}

} // namespace logging::detail

// Adds a line at the level to the record of Line that this thread's batch gathered last, or starts one: the
// lines of several statements that follow one another, with no other line between them, travel to the
// logging thread as one record (fewer hand-overs), each written in its place. Line is a record of several
// lines (Count and Write of the i-th, see PMX_LOG_RECORD) with `static void Clear(Line&)` (no lines; the
// memory of its values kept), `static constexpr size_t kMaxLines` (a full record takes no more) and
// `static logging::detail::Site& Site()`: the one site of its statements, whose file and line head each
// of its lines and whose budget of repeated lines they share (Site::statements). add(Line&) adds one line's
// values; nothing is evaluated while a summary of the site stands for its lines (each is counted, as a
// PMX_LOG line is). The lines of a record share the time of its first one (a record lives while its thread
// writes nothing else, and at most kMaxLines lines). Outside a batch, or when no file takes lines, each line
// goes as a record of its own.
#define PMX_LOG_ADD(level, Line, add)                                                                       \
    do {                                                                                                    \
        if (::logging::IsLevelOn(level) && !::logging::detail::SkipHeld(Line::Site()))                      \
            ::logging::detail::AddToRecord<Line>(Line::Site(), level, add);                                 \
    } while (0)

// Writes a line at the level whose text is made from a copy of what it shows: fill(Line&) copies the
// values into a slot kept for reuse (a small Line of plain values: into the queue itself, with no slot),
// and static void Line::Write(std::ostream&, const Line&) writes the text from them alone (a Line of several
// lines: Line::Count and the Write of the i-th, see kIsLines; they share the statement's time). While a file
// takes the lines, the text is made and written by the logging thread in the order of the lines written
// before and after it; with a capture or stderr, at once. The last lines queued are made while the process's
// static objects are torn down: Write reads the copied values and only what is never destroyed (a table it
// names from is one that lives until the process ends, not a static object of a function or a unit).
// Nothing is evaluated below the level, nor for a line that a summary of its statement stands for (a record
// of several lines is counted line by line when it is queued).
#define PMX_LOG_RECORD(level, Line, fill)                                                                   \
    do {                                                                                                    \
        if (::logging::IsLevelOn(level)) {                                                                  \
            ::logging::detail::Site* pmx_log_site_ = PMX_LOG_SITE();                                        \
            if (::logging::detail::kIsLines<Line> || !::logging::detail::SkipHeld(*pmx_log_site_))          \
                ::logging::detail::LogRecord<Line>(*pmx_log_site_, level, fill);                            \
        }                                                                                                   \
    } while (0)

// Writes a line at the level for the statement's site (PMX_LOG_SITE or PMX_LOG_SITE_WITH_BUDGET) through Message,
// a LogMessage or a type made from (Site&, level) whose stream() is the line's and that may add to the line when
// the statement ends (before the line is written).
// The stream expression is not evaluated below the minimum level, nor for a line that a summary of its
// statement's repeated lines stands for.
#define PMX_LOG_AT(level, site, Message)                                                                    \
    for (::logging::detail::Site* pmx_log_site_ = ::logging::IsLevelOn(level) ? site : nullptr;             \
         pmx_log_site_ && !::logging::detail::SkipHeld(*pmx_log_site_); pmx_log_site_ = nullptr)            \
    Message(*pmx_log_site_, level).stream()

#define PMX_LOG_WITH(level, Message) PMX_LOG_AT(level, PMX_LOG_SITE(), Message)

// Writes a line at the level (a statement: PMX_LOG(2) << ...;).
#define PMX_LOG(level) PMX_LOG_WITH(level, ::logging::LogMessage)

// PMX_LOG with the statement's own budget of repeated lines in a window (PMX_LOG_SITE_WITH_BUDGET).
#define PMX_LOG_BUDGET(level, lines) PMX_LOG_AT(level, PMX_LOG_SITE_WITH_BUDGET(lines), ::logging::LogMessage)
