#pragma once
// A record's log dump built with plain appends into a text, then written into the stream at once:
// a record of a hundred fields costs one write instead of a formatted stream insert per piece.
// Texts and integers are appended as a stream would write them (a text up to its first NUL,
// integers in decimal); any other value (an enum with its own words, a sub-record, a floating-point
// number, a single character) goes through a stream of this thread's own, as before.

#include <charconv>
#include <concepts>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCInterpretLanguageInfo;
class DumpText;
// Records whose dump is written with appends as well.
DumpText &operator<<(DumpText &os, const KRCInterpretLanguageInfo &r);

template <typename T>
concept DumpPlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) > 1;

class DumpText {
public:
    // reserve: the expected length, so that the text grows once.
    explicit DumpText(size_t reserve = 256) { m_text.reserve(reserve); }

    DumpText &operator<<(const char *text) {
        if (text) m_text.append(text);
        return *this;
    }
    DumpText &operator<<(const std::string &text) {
        m_text.append(text);
        return *this;
    }
    DumpText &operator<<(const Pmx::CStringT<char> &text) {
        const std::string &bytes = text.str();
        m_text.append(bytes.data(), strnlen(bytes.data(), bytes.size()));
        return *this;
    }
    template <DumpPlainInteger T> DumpText &operator<<(const T &value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
        return *this;
    }
    template <typename T>
        requires(!DumpPlainInteger<T> && !std::is_convertible_v<const T &, const char *> &&
                 !std::is_same_v<T, std::string> && !std::is_same_v<T, Pmx::CStringT<char>> &&
                 !std::is_same_v<T, KRCInterpretLanguageInfo>)
    DumpText &operator<<(const T &value) {
        Streamed([&value](std::ostream &os) { os << value; });
        return *this;
    }

    // Writes the text into os.
    std::ostream &WriteTo(std::ostream &os) const {
        return os.write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
    }

private:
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
        m_text.append(text);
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

    std::string m_text;
};

inline std::ostream &operator<<(std::ostream &os, const DumpText &text) { return text.WriteTo(os); }

} // namespace KRC
