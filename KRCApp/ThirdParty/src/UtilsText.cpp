#include <pmx/Logging.h>

#include "Utils.h"

namespace KRCSDK {
namespace {

// Decodes strict UTF-8; on failure names what was wrong.
bool CountCodePoints(const unsigned char *p, size_t n, uint64_t &count, const char *&error) {
    count = 0;
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            error = "invalid lead byte";
            return false;
        }
        if (i + len > n) {
            error = "incomplete sequence";
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                error = "invalid continuation byte";
                return false;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len]) {
            error = "overlong sequence";
            return false;
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            error = "invalid code point";
            return false;
        }
        ++count;
        i += len;
    }
    return true;
}

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDomainChar(char c) { return IsWordChar(c) ? c != '_' : c == '.' || c == '-'; }
bool IsLocalChar(char c) { return IsWordChar(c) || c == '.' || c == '%' || c == '+' || c == '-'; }

// Word boundary before text[i], as "\b" sees it (the text's ends count as non-word).
bool IsWordBoundary(const std::string &text, size_t i) {
    const bool before = i > 0 && IsWordChar(text[i - 1]);
    const bool after = i < text.size() && IsWordChar(text[i]);
    return before != after;
}

// End of the "[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b" that follows the "@" at `at`, or 0 when none does. The domain run
// is taken whole and given back from its end: the last dot whose letters run at least two long, up to a non-word
// character or the text's end, closes the address.
size_t EmailDomainEnd(const std::string &text, size_t at) {
    size_t runEnd = at + 1;
    while (runEnd < text.size() && IsDomainChar(text[runEnd]))
        ++runEnd;
    for (size_t dot = runEnd; dot-- > at + 2;) {
        if (text[dot] != '.') continue;
        size_t end = dot + 1;
        while (end < text.size() && IsLetter(text[end]))
            ++end;
        if (end - dot - 1 >= 2 && (end == text.size() || !IsWordChar(text[end]))) return end;
    }
    return 0;
}

} // namespace

uint64_t Utils::CalcUTF8CharacterSize(const Pmx::CStringT<char> &text) {
    if (text.IsEmpty()) return 0;
    const char *s = text.c_str();
    const size_t n = std::char_traits<char>::length(s);
    uint64_t count = 0;
    const char *error = "";
    if (!CountCodePoints(reinterpret_cast<const unsigned char *>(s), n, count, error)) {
        PMX_LOG(1) << "KRC_THIRDPARTY_SDK: CalcUTF8CharacterSize  Error converting string: " << error;
        return 0;
    }
    PMX_LOG(1) << "KRC_THIRDPARTY_SDK: CalcUTF8CharacterSize  Success converting string, string length:"
               << text.GetLength() << ", character size:" << count << " ";
    return count;
}

// The addresses are those of the pattern \b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b, found left to right
// without overlap. The text comes from the application and may be long: a backtracking matcher recurses once per
// character and runs out of stack on a long text, so the pattern is matched here in one pass.
std::vector<std::string> Utils::SplitEmailsFromString(const std::string &text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t from = 0;
    while (from < n) {
        if (!IsLocalChar(text[from])) {
            ++from;
            continue;
        }
        // Every start inside this run of local-part characters meets the same end of the run: it must be an "@".
        size_t at = from;
        while (at < n && IsLocalChar(text[at]))
            ++at;
        if (at == n || text[at] != '@') {
            from = at;
            continue;
        }
        size_t start = from;
        while (start < at && !IsWordBoundary(text, start))
            ++start;
        const size_t end = start < at ? EmailDomainEnd(text, at) : 0;
        if (end == 0) {
            from = at + 1;
            continue;
        }
        out.push_back(text.substr(start, end - start));
        from = end;
    }
    return out;
}

// "^[0-9].*$": a leading digit, then anything but a line break ("." matches neither "\n" nor "\r").
bool Utils::IsDigitNumberLeading(const std::string &text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    return text.find_first_of("\r\n", 1) == std::string::npos;
}

bool Utils::IsKaloMeeting(const std::string &text) {
    return IsDigitNumberLeading(text) ? text.size() > 8 : text.size() > 4;
}

} // namespace KRCSDK
