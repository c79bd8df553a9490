#include <regex>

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

std::vector<std::string> Utils::SplitEmailsFromString(const std::string &text) {
    static const std::regex kEmail(R"(\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kEmail); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

bool Utils::IsDigitNumberLeading(const std::string &text) {
    static const std::regex kDigitLeading("^[0-9].*$");
    // "." matches no line break, and the match must cover the whole text.
    return std::regex_match(text, kDigitLeading);
}

bool Utils::IsKaloMeeting(const std::string &text) {
    return IsDigitNumberLeading(text) ? text.size() > 8 : text.size() > 4;
}

} // namespace KRCSDK
