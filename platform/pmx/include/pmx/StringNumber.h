#pragma once
// Decimal conversions between texts and integers.

#include <cstdint>

#include "pmx/CStringT.h"

namespace Pmx {

// True and the value when the whole text is a decimal integer (an optional sign, then digits,
// nothing else) that fits; false and value untouched otherwise.
bool StringToInt(const CStringT<char> &text, int32_t &value);
bool StringToInt64(const CStringT<char> &text, int64_t &value);
// The same for an unsigned number: no minus sign.
bool StringToUInt(const CStringT<char> &text, uint32_t &value);

// The decimal text of the number.
void Int64ToString(int64_t number, CStringT<char> &text);

} // namespace Pmx
