#include "pmx/CStringT.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Pmx {

namespace {
constexpr const char kBlanks[] = " \t\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

char* CStringT<char>::GetBufferSetLength(size_t n) {
    m_str.resize(n, '\0');
    return n == 0 ? nullptr : m_str.data();
}

void _cstring_vfmt(CStringT<char> &out, const char *fmt, va_list args) {
    std::string &text = out.str();
    text.clear();
    if (!fmt) return;
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (needed <= 0) return;
    text.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(static_cast<size_t>(needed));
}

void CStringT<char>::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    _cstring_vfmt(*this, fmt, args);
    va_end(args);
}

void CStringT<char>::AppendFormat(const char* fmt, ...) {
    CStringT<char> piece;
    va_list args;
    va_start(args, fmt);
    _cstring_vfmt(piece, fmt, args);
    va_end(args);
    m_str += piece.m_str;
}

void CStringT<char>::MakeLower() {
    if (m_str.empty()) return;
    for (char& c : m_str)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

int CStringT<char>::Compare(const char* s) const {
    if (m_str.empty()) return (!s || !*s) ? 0 : -1;
    if (!s) return 1;
    return std::strcmp(m_str.c_str(), s);
}

int CStringT<char>::CompareNoCase(const char* s) const {
    if (m_str.empty()) return (!s || !*s) ? 0 : -1;
    if (!s) return 1;
    return ::strcasecmp(m_str.c_str(), s);
}

size_t CStringT<char>::Find(const char* sub, size_t start) const {
    if (start > m_str.size()) return npos;
    if (!sub || !*sub) return start;
    return m_str.find(sub, start);
}

size_t CStringT<char>::Find(char c, size_t start) const {
    if (start >= m_str.size()) return npos;
    return m_str.find(c, start);
}

size_t CStringT<char>::ReverseFind(const CStringT& sub) const {
    if (sub.empty()) return m_str.size();
    return m_str.rfind(sub.m_str);
}

size_t CStringT<char>::FindOneOf(const char* set, size_t start) const {
    if (start >= m_str.size() || !set || !*set) return npos;
    return m_str.find_first_of(set, start);
}

size_t CStringT<char>::FindFirstNotOf(const CStringT& set, size_t start) const {
    if (start >= m_str.size()) return npos;
    if (set.empty()) return start;
    return m_str.find_first_not_of(set.m_str, start);
}

std::pair<const char*, const char*> CStringT<char>::MidRange(size_t start, size_t count) const {
    if (count == 0 || start >= m_str.size()) return {nullptr, nullptr};
    const char* begin = m_str.data() + start;
    return {begin, begin + std::min(count, m_str.size() - start)};
}

size_t CStringT<char>::Tokenize(size_t start, const char* sep, CStringT& token) const {
    if (m_str.empty() || start >= m_str.size()) return 0;
    const size_t sepLen = sep ? std::strlen(sep) : 0;
    const size_t p = sepLen ? m_str.find(sep, start) : std::string::npos;
    if (p == std::string::npos) {
        token.m_str = m_str.substr(start);
        return m_str.size();
    }
    token.m_str = m_str.substr(start, p - start);
    return p + sepLen;
}

size_t CStringT<char>::Tokenize(size_t start, char sep, CStringT& token) const {
    if (m_str.empty() || start >= m_str.size()) return 0;
    const size_t p = m_str.find(sep, start);
    if (p == std::string::npos) {
        token.m_str = m_str.substr(start);
        return m_str.size();
    }
    token.m_str = m_str.substr(start, p - start);
    return p + 1;
}

void CStringT<char>::TrimLeft() {
    const size_t p = m_str.find_first_not_of(kBlanks);
    if (p == std::string::npos) m_str.clear();
    else m_str.erase(0, p);
}

void CStringT<char>::TrimRight() {
    while (!m_str.empty() && IsBlank(m_str.back())) m_str.pop_back();
}

void CStringT<char>::Remove(char c) { m_str.erase(std::remove(m_str.begin(), m_str.end(), c), m_str.end()); }

void CStringT<char>::Replace(const char* oldText, const char* repl) {
    if (!oldText || !*oldText) return;
    const std::string from(oldText);
    const std::string to(repl ? repl : "");
    std::string out;
    size_t pos = 0;
    for (size_t hit = m_str.find(from); hit != std::string::npos; hit = m_str.find(from, pos)) {
        out.append(m_str, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    if (pos == 0 && out.empty()) return; // nothing found
    out.append(m_str, pos, std::string::npos);
    m_str.swap(out);
}

std::ostream& operator<<(std::ostream& os, const CStringT<char>& s) {
    const std::string& b = s.str();
    const size_t nul = b.find('\0');
    return os.write(b.data(), static_cast<std::streamsize>(nul == std::string::npos ? b.size() : nul));
}

long pmx_str_tol(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    return std::strtol(text, end, base);
}

std::vector<CStringT<char>> SplitString(const CStringT<char>& text, const CStringT<char>& sep) {
    std::vector<CStringT<char>> pieces;
    const std::string& t = text.str();
    const std::string& s = sep.str();
    if (s.empty()) {
        pieces.emplace_back(t);
        return pieces;
    }
    size_t pos = 0;
    for (size_t hit = t.find(s); hit != std::string::npos; hit = t.find(s, pos)) {
        pieces.emplace_back(t.substr(pos, hit - pos));
        pos = hit + s.size();
    }
    pieces.emplace_back(t.substr(pos));
    return pieces;
}

CSensitiveStringT<char>::~CSensitiveStringT() {
    std::string& b = str();
    if (!b.empty()) {
        volatile char* p = b.data();
        for (size_t i = 0; i < b.size(); ++i) p[i] = '\0';
    }
    b.clear();
}

size_t pmx_str_convert(int /*toCp*/, char* dst, unsigned long dstSize, int /*fromCp*/, const char* src, unsigned long n) {
    // Both code pages are UTF-8: copy valid sequences, replace malformed bytes by U+FFFD.
    static const unsigned char kReplacement[] = {0xEF, 0xBF, 0xBD};
    size_t out = 0;
    auto put = [&](const unsigned char* p, size_t len) {
        if (out + len > dstSize) return false;
        std::memcpy(dst + out, p, len);
        out += len;
        return true;
    };
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok) {
            static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            if (!put(s + i, len)) break;
            i += len;
        } else {
            if (!put(kReplacement, sizeof kReplacement)) break;
            i += 1;
        }
    }
    return out;
}

template <int From, int To> A2Pmx<From, To>::A2Pmx(const char* s) {
    if (!s) return;
    const size_t n = std::strlen(s);
    if (n == 0) return;
    char* buf = GetBufferSetLength(4 * n + 1);
    GetBufferSetLength(pmx_str_convert(To, buf, 4 * n, From, s, n));
}

template <int From, int To> A2Pmx<From, To>::A2Pmx(const CStringT<char>& s) {
    const size_t n = s.length();
    if (n == 0) return;
    const std::string input = s.str();
    char* buf = GetBufferSetLength(4 * n + 1);
    GetBufferSetLength(pmx_str_convert(To, buf, 4 * n, From, input.data(), n));
}

CStringT<char> PmxStringFromInt64(int64_t value) { return CStringT<char>(std::to_string(value)); }

template class A2Pmx<65001, 0>;
template class A2Pmx<0, 65001>;

} // namespace Pmx

namespace {
template <typename S> S MaskFront(const S& s) {
    if (s.empty()) return s;
    const std::string& b = [&]() -> const std::string& {
        if constexpr (std::is_same_v<S, std::string>) return s; else return s.str();
    }();
    return S(std::string("...") + b.substr(b.size() / 2));
}
template <typename S> S MaskBack(const S& s) {
    if (s.empty()) return s;
    const std::string& b = [&]() -> const std::string& {
        if constexpr (std::is_same_v<S, std::string>) return s; else return s.str();
    }();
    return S(b.substr(0, b.size() / 2) + "...");
}
} // namespace

Pmx::CStringT<char> MaskFrontHalfForLog(const Pmx::CStringT<char>& s) { return MaskFront(s); }
std::string MaskFrontHalfForLog(const std::string& s) { return MaskFront(s); }
Pmx::CStringT<char> MaskBackHalfForLog(const Pmx::CStringT<char>& s) { return MaskBack(s); }
std::string MaskBackHalfForLog(const std::string& s) { return MaskBack(s); }
