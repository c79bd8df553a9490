#pragma once
// The core's log line form: "KRCSDK: [" + the object's address + "::" + the method + "] " + text.
// Nothing after the macro is evaluated when the level is below the minimum.

#include <charconv>
#include <cstdint>
#include <cstring>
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

} // namespace KRC

#define KRC_LOG_PREFIX_OBJ(obj, method) ::KRC::MakeKRCLogPrefix(static_cast<const void *>(obj), method)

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
