// The common library's string operations on hostile text, against plain references: splitting,
// token walks and replacement agree with each other and give back the text; trimming removes
// blanks only at the ends; the UTF-8 conversion always yields valid UTF-8, keeps valid input as it
// is and never writes past the room it is given.
//
// Input: byte 0 gives the separator length (0 to 3) and the conversion's room, then the separator,
// then the text.

#include <cstdint>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"

namespace {

using Text = Pmx::CStringT<char>;

// A plain UTF-8 check: shortest forms only, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(const std::string &s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp, min;
        if (c < 0x80) {
            len = 1;
            cp = c;
            min = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        } else
            return false;
        if (s.size() - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string Join(const std::vector<Text> &pieces, const std::string &sep) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i)
        out += (i ? sep : std::string()) + pieces[i].str();
    return out;
}

void CheckSplitAndTokens(const std::string &text, const std::string &sep) {
    const std::vector<Text> pieces = Pmx::SplitString(text, sep);
    FUZZ_CHECK(!pieces.empty());
    FUZZ_CHECK(Join(pieces, sep) == text);
    if (!sep.empty())
        for (const Text &p : pieces)
            FUZZ_CHECK(p.str().find(sep) == std::string::npos);

    // The token walk (separator as a C string: up to its first NUL) gives the same pieces, without a
    // last empty one.
    const std::string cSep = sep.c_str();
    std::vector<Text> want = Pmx::SplitString(text, cSep);
    if (want.back().empty()) want.pop_back();
    const Text whole(text);
    std::vector<Text> got;
    Text token;
    for (size_t pos = 0, steps = 0;; ++steps) {
        FUZZ_CHECK(steps <= text.size() + 1);
        const size_t next = whole.Tokenize(pos, cSep.c_str(), token);
        if (next == 0) break;
        FUZZ_CHECK(next > pos && next <= text.size());
        got.push_back(token);
        pos = next;
    }
    FUZZ_CHECK(got == want);
    if (cSep.size() == 1) {
        std::vector<Text> byChar;
        for (size_t pos = 0;;) {
            const size_t next = whole.Tokenize(pos, cSep[0], token);
            if (next == 0) break;
            FUZZ_CHECK(next > pos);
            byChar.push_back(token);
            pos = next;
        }
        FUZZ_CHECK(byChar == want);
    }

    // Replacement is the split joined with the new text.
    Text replaced(text);
    replaced.Replace(cSep.c_str(), "<>");
    FUZZ_CHECK(replaced.str() == (cSep.empty() ? text : Join(Pmx::SplitString(text, cSep), "<>")));
}

void CheckTrim(const std::string &text) {
    Text t(text);
    t.Trim();
    const std::string &r = t.str();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (!r.empty()) FUZZ_CHECK(!blank(r.front()) && !blank(r.back()));
    const size_t at = text.find(r);
    FUZZ_CHECK(at != std::string::npos);
    for (size_t i = 0; i < text.size(); ++i)
        if (i < at || i >= at + r.size()) FUZZ_CHECK(blank(text[i]));
}

void CheckUtf8(const std::string &text, size_t room) {
    const Pmx::A2Pmx<65001, 0> converted(Text{text});
    FUZZ_CHECK(ValidUtf8(converted.str()));
    if (ValidUtf8(text)) FUZZ_CHECK(converted.str() == text);
    FUZZ_CHECK(converted.length() <= 3 * text.size());
    // The C-string form stops at the first NUL.
    const Pmx::A2Pmx<0, 65001> fromC(text.c_str());
    const Pmx::A2Pmx<0, 65001> upToNul(Text{std::string(text.c_str())});
    FUZZ_CHECK(fromC.str() == upToNul.str());

    // Into a buffer of exactly `room` bytes: never more, whole sequences only, a prefix of the
    // unbounded result.
    std::vector<char> buf(room ? room : 1);
    const size_t n = Pmx::pmx_str_convert(0, buf.data(), room, 65001, text.data(), text.size());
    FUZZ_CHECK(n <= room);
    const std::string part(buf.data(), n);
    FUZZ_CHECK(converted.str().compare(0, n, part) == 0);
    FUZZ_CHECK(ValidUtf8(part));
}

void CheckMasks(const std::string &text) {
    const std::string front = MaskFrontHalfForLog(text), back = MaskBackHalfForLog(text);
    if (text.empty()) {
        FUZZ_CHECK(front.empty() && back.empty());
        return;
    }
    FUZZ_CHECK(front == "..." + text.substr(text.size() / 2));
    FUZZ_CHECK(back == text.substr(0, text.size() / 2) + "...");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 1) return 0;
    const size_t sepLen = data[0] & 3;
    const size_t room = data[0] >> 2;
    if (size < 1 + sepLen) return 0;
    const std::string sep(reinterpret_cast<const char *>(data) + 1, sepLen);
    const std::string text(reinterpret_cast<const char *>(data) + 1 + sepLen, size - 1 - sepLen);
    CheckSplitAndTokens(text, sep);
    CheckTrim(text);
    CheckUtf8(text, room);
    CheckMasks(text);
    return 0;
}
