#pragma once
// Static helpers of the public layer shared by the public services and helpers.

#include <cstdint>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

namespace KRCSDK {

class Utils {
public:
    Utils() = delete;

    // Texts from the application -------------------------------------------------------------
    // Unicode code points of the text up to its first NUL; 0 for an empty text or one that is
    // not valid UTF-8 (which every caller's limit check treats like an empty text).
    static uint64_t CalcUTF8CharacterSize(const Pmx::CStringT<char> &text);
    // The e-mail addresses in the text, in order of appearance.
    static std::vector<std::string> SplitEmailsFromString(const std::string &text);
    // The whole text matches "^[0-9].*$".
    static bool IsDigitNumberLeading(const std::string &text);
    // Long enough to be a meeting number (at least 9 digits) or a personal meeting name (at
    // least 5 characters).
    static bool IsKaloMeeting(const std::string &text);
};

} // namespace KRCSDK
