#pragma once
// Shared pieces of the records' log dumps.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

// " length:<n>" for a non-empty text (n its byte length), an empty text otherwise. Used where
// a field's content must stay out of the log but its presence and size are useful.
Pmx::CStringT<char> TextLengthNote(const Pmx::CStringT<char> &text);

// The five characters written in place of personal or secret values.
inline constexpr const char *kDumpMask = "*****";

// "true" for any non-zero value, "false" for 0.
inline const char *DumpBoolWord(int64_t value) { return value ? "true" : "false"; }

} // namespace KRC
