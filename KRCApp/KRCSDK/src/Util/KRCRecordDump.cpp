#include "Util/KRCRecordDump.h"

#include <string>

namespace KRC {

Pmx::CStringT<char> DumpUnknownValue(const char *format, int value) {
    Pmx::CStringT<char> text;
    text.Format(format, value);
    return text;
}

Pmx::CStringT<char> TextLengthNote(const Pmx::CStringT<char> &text) {
    if (text.IsEmpty()) return Pmx::CStringT<char>();
    return Pmx::CStringT<char>(" length:" + std::to_string(text.GetLength()));
}

} // namespace KRC
