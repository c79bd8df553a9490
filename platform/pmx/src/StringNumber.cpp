/*
 * Converts between integers and decimal text, strictly: the whole text must be a number that fits
 * the type, otherwise parsing returns false and leaves the output untouched.
 */
#include "pmx/StringNumber.h"

#include <charconv>
#include <string>

namespace Pmx {

namespace {
template <typename T> bool WholeDecimal(const std::string &text, T &value) {
    const char *begin = text.data();
    const char *const end = begin + text.size();
    // std::from_chars accepts no leading plus, so it is skipped here. The check after it refuses
    // "+-5", which would otherwise be read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end) return false;
    T parsed{};
    const auto [stop, ec] = std::from_chars(begin, end, parsed, 10);
    // "12x" fails because parsing stops before the end, and "2147483648" fails for int32_t as out
    // of range.
    if (ec != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}
} // namespace

bool StringToInt(const CStringT<char> &text, int32_t &value) { return WholeDecimal(text.str(), value); }

bool StringToInt64(const CStringT<char> &text, int64_t &value) { return WholeDecimal(text.str(), value); }

bool StringToUInt(const CStringT<char> &text, uint32_t &value) { return WholeDecimal(text.str(), value); }

void Int64ToString(int64_t number, CStringT<char> &text) { text = CStringT<char>(std::to_string(number)); }

} // namespace Pmx
