#pragma once
// A record's log dump built with plain appends into a text, then written into the stream at once:
// a record of a hundred fields costs one write instead of a formatted stream insert per piece.
// Texts, integers and flags are appended as a stream would write them (a text up to its first NUL, a view whole,
// integers in decimal, a flag as 0 or 1); any other value (an enum with its own words, a sub-record, a floating-point
// number, a single character) goes through a stream of this thread's own, as before.

#include <algorithm>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>

#include "Util/KRCLog.h"

namespace KRC {

struct KRCInterpretLanguageInfo;
struct KRCNDISource;
struct KRCParticipant;
struct KRCParticipantDumpCopy;
class DumpText;
// Records whose dump is written with appends as well.
DumpText &operator<<(DumpText &os, const KRCInterpretLanguageInfo &r);
DumpText &operator<<(DumpText &os, const KRCNDISource &r);
DumpText &operator<<(DumpText &os, const KRCParticipant &r);
DumpText &operator<<(DumpText &os, const KRCParticipantDumpCopy &r);

// A flag's word in a dump, "true" or "false" (as DumpBoolWord gives it), which a DumpText writes with a copy
// of a fixed size rather than of a length found when the line is made.
struct DumpBoolText {
    bool value;
};
inline DumpBoolText DumpBool(int64_t value) { return {value != 0}; }
inline std::ostream &operator<<(std::ostream &os, DumpBoolText flag) { return os << (flag.value ? "true" : "false"); }

template <typename T>
concept DumpPlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) > 1;

namespace dumptext {

// The decimal text of an integer as std::to_chars writes it (a '-', then the digits), at out, which has room
// for 20 digits and a sign; returns its end. Made in line, two digits a step from the last: the library's
// to_chars is a call that picks its base at run time, dearer than the digits of a user id.
template <DumpPlainInteger T> [[gnu::always_inline]] inline char *WriteDecimal(char *out, T value) {
    using U = std::make_unsigned_t<T>;
    U rest = static_cast<U>(value);
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            *out++ = '-';
            rest = static_cast<U>(U(0) - rest); // the magnitude, the lowest value's included
        }
    }
    static constexpr uint64_t kPowers[20] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull,
                                             10000000000000000ull,
                                             100000000000000000ull,
                                             1000000000000000000ull,
                                             10000000000000000000ull};
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    // The count of digits: from the count of bits (log10(2) ~ 1233 / 4096), one less when below that power.
    const unsigned guess = static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(rest))) * 1233u >> 12;
    const unsigned digits = rest == 0 ? 1u : guess + (static_cast<uint64_t>(rest) >= kPowers[guess] ? 1u : 0u);
    char *const end = out + digits;
    char *at = end;
    while (rest >= 100) {
        const unsigned pair = static_cast<unsigned>(rest % 100);
        rest /= 100;
        at -= 2;
        std::memcpy(at, kPairs + 2 * pair, 2);
    }
    if (rest >= 10) {
        std::memcpy(at - 2, kPairs + 2 * rest, 2);
    } else {
        at[-1] = static_cast<char>('0' + rest);
    }
    return end;
}

// The pieces DumpText::Append writes: for each, the most room its text takes (a flag's word is copied as 8 bytes,
// whatever its length) and its text placed at out, which returns its end.
template <size_t N> [[gnu::always_inline]] constexpr size_t Room(const char (&)[N]) { return N - 1; }
template <size_t N> [[gnu::always_inline]] inline char *Place(char *out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + (N - 1);
}
[[gnu::always_inline]] inline size_t Room(std::string_view text) { return text.size(); }
[[gnu::always_inline]] inline char *Place(char *out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}
[[gnu::always_inline]] constexpr size_t Room(DumpBoolText) { return 8; }
[[gnu::always_inline]] inline char *Place(char *out, DumpBoolText flag) {
    static constexpr char kWords[2][8] = {"false", "true"};
    std::memcpy(out, kWords[flag.value], sizeof kWords[0]);
    return out + (flag.value ? 4 : 5);
}
template <DumpPlainInteger T> [[gnu::always_inline]] constexpr size_t Room(T) {
    return std::numeric_limits<T>::digits10 + 2; // every digit and a sign
}
template <DumpPlainInteger T> [[gnu::always_inline]] inline char *Place(char *out, T value) {
    // Most values of a dump (flags, small counts, enum values) are one digit (a negative one is not).
    if (static_cast<std::make_unsigned_t<T>>(value) < 10u) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return WriteDecimal(out, value);
}

} // namespace dumptext

class DumpText {
public:
    // reserve: the expected length, so that the text grows once. The text's memory is this
    // thread's, kept from the last dump, unless a dump is being built around this one.
    explicit DumpText(size_t reserve = 256) { Borrow(reserve); }
    // A dump written into os when it is done (os << dump): when os is one of the log's line streams (see
    // logging::detail::LineTarget), the text is appended straight to the line's own text, where the stream
    // would have put it, with no copy; otherwise built as above. Nothing may be written to os meanwhile.
    // Made in line, as its end is: a line's dump then costs no call of its own.
    [[gnu::always_inline]] DumpText(std::ostream &os, size_t reserve) {
        if (logging::detail::LineText *target = logging::detail::LineTarget(os)) {
            m_out = target;
            m_base = target->size();
            m_cur = target->Extend(reserve); // room taken, not cleared: the dump fills what it keeps
            m_end = m_cur + reserve;
        } else {
            Borrow(reserve);
        }
    }
    [[gnu::always_inline]] ~DumpText() {
        if (m_out != &m_text) {
            if (!m_settled) m_out->Resize(m_base); // never written: the line has none of it
            return;
        }
        if (m_borrowed) GiveBack();
    }
    DumpText(const DumpText &) = delete;
    DumpText &operator=(const DumpText &) = delete;

    [[gnu::always_inline]] DumpText &operator<<(const char *text) {
        if (text) Put(text, std::strlen(text));
        return *this;
    }
    DumpText &operator<<(const std::string &text) {
        Put(text.data(), text.size());
        return *this;
    }
    DumpText &operator<<(std::string_view text) {
        Put(text.data(), text.size());
        return *this;
    }
    DumpText &operator<<(const Pmx::CStringT<char> &text) {
        const std::string &bytes = text.str();
        Put(bytes.data(), strnlen(bytes.data(), bytes.size()));
        return *this;
    }
    template <DumpPlainInteger T> [[gnu::always_inline]] DumpText &operator<<(const T &value) {
        // Most values of a dump (flags, small counts, enum values) are one digit (a negative one is not).
        if (static_cast<std::make_unsigned_t<T>>(value) < 10u) {
            const char digit = static_cast<char>('0' + value);
            Put(&digit, 1);
            return *this;
        }
        // The digits made in place, in room for the longest.
        constexpr size_t kMaxDigits = 24;
        if (kMaxDigits > static_cast<size_t>(m_end - m_cur)) Grow(kMaxDigits);
        m_cur = dumptext::WriteDecimal(m_cur, value);
        return *this;
    }
    // A flag's word: one copy of a fixed size, in room for the longer word, then the cursor past its own.
    DumpText &operator<<(DumpBoolText flag) {
        static constexpr char kWords[2][8] = {"false", "true"};
        if (sizeof kWords[0] > static_cast<size_t>(m_end - m_cur)) Grow(sizeof kWords[0]);
        std::memcpy(m_cur, kWords[flag.value], sizeof kWords[0]);
        m_cur += flag.value ? 4 : 5;
        return *this;
    }
    // Pieces written one after another, as each one's << writes it: literals (their length known when the program
    // is compiled), views, flags' words (DumpBool) and integers. The room for the most they can take is made once,
    // and they are written at a cursor of the call's own, which the compiler keeps in a register: appended one by
    // one, each piece loads the text's cursor and end again after the copy before it.
    template <typename... Pieces> [[gnu::always_inline]] DumpText &Append(const Pieces &...pieces) {
        const size_t room = (dumptext::Room(pieces) + ... + size_t(0));
        if (room > static_cast<size_t>(m_end - m_cur)) Grow(room);
        char *at = m_cur;
        ((at = dumptext::Place(at, pieces)), ...);
        m_cur = at;
        return *this;
    }
    // A line's head, as a stream writes it (see KRCLogStaticPrefix): the bytes kept for its object and method. A
    // name too long to keep is written through a stream; a null one as the stream writes the head up to it, and
    // the line goes on (a dump has no stream to fail).
    DumpText &operator<<(const KRCLogStaticPrefix &prefix) {
        if (const krclog::KeptHead *head = prefix.method ? krclog::KeptHeadFor(prefix.object, prefix.method) : nullptr)
            Put(head->text, head->length);
        else
            Streamed([&prefix](std::ostream &os) { os << MakeKRCLogPrefix(prefix.object, prefix.method); });
        return *this;
    }
    // A flag as a stream writes it: "1" or "0".
    template <std::same_as<bool> B> DumpText &operator<<(B value) {
        Put(value ? "1" : "0", 1);
        return *this;
    }
    template <typename T>
    requires(!DumpPlainInteger<T> && !std::is_same_v<T, bool> && !std::is_convertible_v<const T &, const char *> &&
             !std::is_same_v<T, std::string> && !std::is_same_v<T, Pmx::CStringT<char>> &&
             !std::is_same_v<T, KRCInterpretLanguageInfo> && !std::is_same_v<T, KRCNDISource> &&
             !std::is_same_v<T, KRCParticipant> && !std::is_same_v<T, KRCParticipantDumpCopy> &&
             !std::is_same_v<T, DumpBoolText> && !std::is_same_v<T, KRCLogStaticPrefix>) DumpText &
    operator<<(const T &value) {
        Streamed([&value](std::ostream &os) { os << value; });
        return *this;
    }

    // Writes the text into os (a dump made straight into os's line: there it stays, as a write would
    // have left it, none of it when the stream has failed).
    std::ostream &WriteTo(std::ostream &os) const {
        if (m_out == &m_text) return os.write(m_text.data(), static_cast<std::streamsize>(Length()));
        m_out->Resize(m_base + (os.good() ? Length() : 0));
        m_settled = true;
        return os;
    }

private:
    static constexpr size_t kMaxKept = 16 * 1024; // a rare huge dump does not pin its memory
    struct Spare {
        logging::detail::LineText text;
        bool held = false; // lent to a dump being built
    };
    static Spare &ThisThreadSpare() {
        thread_local Spare spare;
        return spare;
    }

    // The text is written straight into the buffer (whose size is its room) at the cursor: a piece costs a
    // bounds check and a copy, which for a literal the compiler makes a few moves, and the cursor's step (two
    // pointers to load again after a copy, which may have written anywhere as far as the compiler knows).
    [[gnu::always_inline]] void Put(const char *bytes, size_t count) {
        if (count > static_cast<size_t>(m_end - m_cur)) Grow(count);
        std::memcpy(m_cur, bytes, count);
        m_cur += count;
    }
    char *Start() const { return m_out->data() + m_base; }
    size_t Length() const { return static_cast<size_t>(m_cur - Start()); }
    [[gnu::noinline]] void Grow(size_t count) {
        const size_t length = Length();
        const size_t room = std::max(2 * static_cast<size_t>(m_end - Start()), length + count);
        m_out->Resize(m_base + room);
        m_cur = Start() + length;
        m_end = Start() + room;
    }
    // The borrowed text back to this thread's spare (a rare huge one let go).
    [[gnu::noinline]] void GiveBack() {
        Spare &spare = ThisThreadSpare();
        spare.held = false;
        if (m_text.size() <= kMaxKept) spare.text.swap(m_text);
    }
    void Borrow(size_t reserve) {
        Spare &spare = ThisThreadSpare();
        if (!spare.held) {
            spare.held = m_borrowed = true;
            m_text.swap(spare.text);
        }
        if (m_text.size() < reserve) m_text.Resize(reserve);
        m_cur = m_text.data();
        m_end = m_cur + m_text.size();
    }

    template <typename F> void Streamed(F &&write) {
        // This thread's stream, unless a value streamed now is itself dumping through it.
        thread_local std::ostringstream shared;
        thread_local bool busy = false;
        std::unique_ptr<std::ostringstream> local;
        if (busy) local = std::make_unique<std::ostringstream>();
        std::ostringstream &os = local ? *local : shared;
        const bool own = !local;
        busy = true;
        write(os);
        std::string text = std::move(os).str();
        Put(text.data(), text.size());
        if (own) {
            text.clear();
            os.str(std::move(text));
            os.clear();
            os.flags(std::ios_base::dec | std::ios_base::skipws);
            os.width(0);
            os.precision(6);
            os.fill(' ');
            busy = false;
        }
    }

    // The dump's own text (its size is the room), unless it is made in a line's.
    logging::detail::LineText m_text;
    // The text the dump is made in: its bytes from m_base on, up to the cursor; its room up to m_end.
    logging::detail::LineText *m_out = &m_text;
    size_t m_base = 0;
    char *m_cur = nullptr;
    char *m_end = nullptr;
    bool m_borrowed = false;
    mutable bool m_settled = false; // made in a line, and written: the line keeps it
};

inline std::ostream &operator<<(std::ostream &os, const DumpText &text) { return text.WriteTo(os); }

// An enum value in a dump: a known value's word as it is (word gives it, no text is made for it), any other
// value's text.
template <typename Enum, typename Text>
void DumpEnumWord(DumpText &os, Enum value, const char *(*word)(Enum), Text (*text)(Enum)) {
    if (const char *known = word(value))
        os << known;
    else
        os << text(value);
}

} // namespace KRC
