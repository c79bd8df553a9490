#pragma once
// Shared pieces of the records' log dumps.

#include <cstdint>
#include <sstream>
#include <string>

#include <pmx/CStringT.h>

namespace KRC {

// " length:<n>" for a non-empty text (n its byte length), an empty text otherwise. Used where
// a field's content must stay out of the log but its presence and size are useful.
Pmx::CStringT<char> TextLengthNote(const Pmx::CStringT<char> &text);

// Writes `label` and the length note of `value`, or nothing when the value is empty.
inline void DumpTextLength(std::ostream &os, const char *label, const Pmx::CStringT<char> &value) {
    if (!value.IsEmpty()) os << label << TextLengthNote(value);
}

// The five characters written in place of personal or secret values.
inline constexpr const char *kDumpMask = "*****";

// "true" for any non-zero value, "false" for 0.
inline const char *DumpBoolWord(int64_t value) { return value ? "true" : "false"; }

// Whether a value lies in [low, high]: the range check of enum values read from the wire.
inline bool ValueInRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

// A record's stream dump as a text.
template <typename T> std::string DumpToString(const T &record) {
    std::ostringstream out;
    out << record;
    return out.str();
}

// One of two words by a flag, for request log lines ("lock"/"unlock").
inline const char *DumpFlagWord(int64_t flag, const char *yes, const char *no) { return flag ? yes : no; }

// The text of an enum value no table names: `format` with the value in it ("unknownX(%d)").
Pmx::CStringT<char> DumpUnknownValue(const char *format, int value);

} // namespace KRC
