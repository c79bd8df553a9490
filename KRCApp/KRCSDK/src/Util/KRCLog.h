#pragma once
// The core's log line form: "KRCSDK: [" + the object's address + "::" + the method + "] " + text (closed with
// one blank by the KRC_LINE forms, see below).
// Nothing after the macro is evaluated when the level is below the minimum.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include <pmx/Logging.h>

namespace KRC {

// The head of a line, "KRCSDK: [<address>::<method>] ", written into the line with one write (the
// address as the stream writes a pointer: "0x" and lower-case hex digits, "0" for none) instead of
// five formatted inserts.
template <typename Method> struct KRCLogPrefix {
    const void *object;
    const Method &method;
};

template <typename Method> KRCLogPrefix<Method> MakeKRCLogPrefix(const void *object, const Method &method) {
    return {object, method};
}

namespace krclog {

// Appends "KRCSDK: [<address>::" to out; returns the end.
inline char *WriteHead(char *out, const void *object) {
    static constexpr char kHead[] = "KRCSDK: [";
    std::memcpy(out, kHead, sizeof kHead - 1);
    out += sizeof kHead - 1;
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    if (address) {
        *out++ = '0';
        *out++ = 'x';
    }
    out = std::to_chars(out, out + 2 * sizeof address, address, 16).ptr;
    *out++ = ':';
    *out++ = ':';
    return out;
}

} // namespace krclog

namespace krclog {

// The method's text when it can be taken as is, null otherwise.
template <typename Method> bool MethodText(const Method &method, std::string_view &text) {
    if constexpr (std::is_convertible_v<const Method &, const char *>) {
        const char *chars = method;
        if (!chars) return false; // written as the stream writes a null text
        text = chars;
        return true;
    } else if constexpr (std::is_convertible_v<const Method &, std::string_view>) {
        text = method;
        return true;
    } else {
        return false;
    }
}

} // namespace krclog

template <typename Method> std::ostream &operator<<(std::ostream &os, const KRCLogPrefix<Method> &prefix) {
    char line[160];
    char *end = krclog::WriteHead(line, prefix.object);
    std::string_view method;
    if (krclog::MethodText(prefix.method, method) && method.size() + 2 <= static_cast<size_t>(line + sizeof line - end)) {
        std::memcpy(end, method.data(), method.size());
        end += method.size();
        *end++ = ']';
        *end++ = ' ';
        // Into one of the log's line streams (a good one: a failed stream writes nothing), appended to the
        // line's text itself, as the stream's write would append it.
        logging::detail::LineText *target = os.good() ? logging::detail::LineTarget(os) : nullptr;
        if (target) {
            target->append(line, static_cast<size_t>(end - line));
            return os;
        }
        return os.write(line, end - line);
    }
    // Any other method (or a long one) is written as the stream writes it.
    return os.write(line, end - line) << prefix.method << "] ";
}

// The head of a line whose method is a function's name (__func__) or a literal: a text that stays as it is
// while the program runs, so that its address stands for it. Written as KRCLogPrefix writes it; the heads
// this thread made last are kept, and a line with the same object and method as one of them (the lines of a
// batch of changes share a few) copies its bytes instead of making the address's digits and measuring the
// name again. Not for a name in memory that may change (a string's text): its address says nothing.
struct KRCLogStaticPrefix {
    const void *object;
    const char *method;
};

namespace krclog {

// A head this thread made, with the object and method it was made for (method null: none yet).
struct KeptHead {
    const void *object;
    const char *method;
    uint32_t length;
    char text[116];
};
// A few, for the lines of a record come from a few statements, one after the other.
struct KeptHeads {
    KeptHead heads[4];
    uint32_t next; // the one made next, in turn
};

// This thread's heads (plain values: nothing to tear down when a thread ends). Found by a call of its own: in a
// shared library each use of a thread's variable is a call to find it, which the compiler would repeat.
[[gnu::noinline]] inline KeptHeads &ThisThreadHeads() {
    thread_local KeptHeads heads;
    return heads;
}

// Makes the head for the object and method (not null) in place of the one made longest ago; null when the head
// does not fit. Apart from the look-up, which is all that most lines need.
[[gnu::noinline]] inline const KeptHead *MakeKeptHead(KeptHeads &kept, const void *object, const char *method) {
    const size_t methodLength = std::strlen(method);
    constexpr size_t kLongestHead = sizeof "KRCSDK: [0x" - 1 + 2 * sizeof(std::uintptr_t) + 2;
    if (methodLength + 2 > sizeof KeptHead::text - kLongestHead) return nullptr;
    KeptHead &head = kept.heads[kept.next++ % std::size(kept.heads)];
    char *end = WriteHead(head.text, object);
    std::memcpy(end, method, methodLength);
    end += methodLength;
    *end++ = ']';
    *end++ = ' ';
    head.object = object;
    head.method = method;
    head.length = static_cast<uint32_t>(end - head.text);
    return &head;
}

// The head kept for the object and method (not null), made now when none is; null when the head does not fit.
inline const KeptHead *KeptHeadFor(const void *object, const char *method) {
    KeptHeads &kept = ThisThreadHeads();
    for (const KeptHead &head : kept.heads)
        if (head.method == method && head.object == object) return &head;
    return MakeKeptHead(kept, object, method);
}

} // namespace krclog

inline std::ostream &operator<<(std::ostream &os, const KRCLogStaticPrefix &prefix) {
    const krclog::KeptHead *head = prefix.method ? krclog::KeptHeadFor(prefix.object, prefix.method) : nullptr;
    if (!head) return os << MakeKRCLogPrefix(prefix.object, prefix.method); // a null or long name, as ever
    // Into one of the log's line streams (a good one), appended to the line's text as the stream's write would.
    logging::detail::LineText *target = os.good() ? logging::detail::LineTarget(os) : nullptr;
    if (target) {
        target->append(head->text, head->length);
        return os;
    }
    return os.write(head->text, head->length);
}

} // namespace KRC

#define KRC_LOG_PREFIX_OBJ(obj, method) ::KRC::MakeKRCLogPrefix(static_cast<const void *>(obj), method)
// The same head for a method named by __func__ or a literal (see KRCLogStaticPrefix).
#define KRC_LOG_STATIC_PREFIX_OBJ(obj, method)                                                                         \
    ::KRC::KRCLogStaticPrefix { static_cast<const void *>(obj), method }

namespace KRC {

// The line "<head><before><record><after>" of a member function, made by the logging thread from a
// copy of the record (before and after: literals).
template <typename Record> struct KRCRecordLine {
    const void *object = nullptr;
    const char *method = nullptr;
    const char *before = "";
    const char *after = "";
    Record record;
    static void Write(std::ostream &os, const KRCRecordLine &l) {
        os << KRC_LOG_PREFIX_OBJ(l.object, l.method) << l.before << l.record << l.after;
    }
};

} // namespace KRC

// Inside a member function: KRC_LOG(level) << before << record << after, with the text made from a copy of
// the record by the logging thread (see PMX_LOG_RECORD).
#define KRC_LOG_RECORD(level, beforeText, recordValue, afterText)                                                       \
    PMX_LOG_RECORD(level, ::KRC::KRCRecordLine<std::decay_t<decltype(recordValue)>>,                                    \
                   ([&, krc_log_method_ = static_cast<const char *>(__func__)](auto &krc_log_line_) {                 \
                       krc_log_line_.object = this;                                                                    \
                       krc_log_line_.method = krc_log_method_;                                                         \
                       krc_log_line_.before = beforeText;                                                              \
                       krc_log_line_.record = recordValue;                                                             \
                       krc_log_line_.after = afterText;                                                                \
                   }))

// Inside a member function: names this object and the enclosing function.
#define KRC_LOG(level) PMX_LOG(level) << KRC_LOG_PREFIX_OBJ(this, __func__)
// With an explicit object and method name.
#define KRC_LOG_OBJ(level, obj, method) PMX_LOG(level) << KRC_LOG_PREFIX_OBJ(obj, method)
// Lines without an object: "KRCSDK: " + text.
#define KRC_LOG_PLAIN(level) PMX_LOG(level) << "KRCSDK: "

namespace KRC::krclog {

// A core line ended as the core's lines end: the statement's text, then one blank, added when the statement
// ends (after its last insert, before the line is written).
class ClosedLine {
public:
    ClosedLine(logging::detail::Site &site, int level) : m_message(site, level) {}
    ~ClosedLine() { m_message.stream().put(' '); }
    ClosedLine(const ClosedLine &) = delete;
    ClosedLine &operator=(const ClosedLine &) = delete;
    std::ostream &stream() { return m_message.stream(); }

private:
    logging::LogMessage m_message;
};

} // namespace KRC::krclog

// The closed forms of the three above: the text, then the line's closing blank (the statement writes the
// text only). The lines of the helpers, the sink lists, the notification centres, the parsers' missing
// fields and the web facade's request emits are written so.
#define KRC_LINE(level) PMX_LOG_WITH(level, ::KRC::krclog::ClosedLine) << KRC_LOG_PREFIX_OBJ(this, __func__)
#define KRC_LINE_OBJ(level, obj, method)                                                                               \
    PMX_LOG_WITH(level, ::KRC::krclog::ClosedLine) << KRC_LOG_PREFIX_OBJ(obj, method)
#define KRC_LINE_PLAIN(level) PMX_LOG_WITH(level, ::KRC::krclog::ClosedLine) << "KRCSDK: "
