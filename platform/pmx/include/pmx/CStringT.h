#pragma once
// The core's text type: UTF-8 bytes in a std::string, with the small set of operations the
// SDK relies on. Every operation taking a C string reads it only up to its first NUL and
// treats a null pointer as an empty string.

#include <cstdarg>
#include <cstddef>
#include <ostream>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Pmx {

template <typename T> class CStringT;

template <> class CStringT<char> {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    CStringT() = default;
    CStringT(const char* s) : m_str(s ? s : "") {}
    CStringT(const char* begin, const char* end) : m_str(begin && end && end > begin ? std::string(begin, end) : std::string()) {}
    CStringT(const std::string& s) : m_str(s) {}
    CStringT(std::string&& s) : m_str(std::move(s)) {}
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    virtual ~CStringT() = default;

    // The copy of an empty text only empties this one (its memory kept, as std::string's copy keeps it), with no
    // call into the library: the reset of a record copies many.
    CStringT& operator=(const CStringT& o) {
        if (o.m_str.empty())
            m_str.clear();
        else
            m_str = o.m_str;
        return *this;
    }
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(const char* s) {
        if (s) m_str.assign(s); else m_str.clear();
        return *this;
    }
    CStringT& operator=(const std::string& s) { m_str = s; return *this; }
    CStringT& operator+=(const CStringT& s) { m_str += s.m_str; return *this; }
    CStringT& operator+=(const char* s) { if (s) m_str += s; return *this; }
    CStringT& operator+=(char c) { m_str += c; return *this; }

    // Access
    const char* c_str() const { return m_str.c_str(); }
    size_t length() const { return m_str.size(); }
    size_t GetLength() const { return m_str.size(); }
    bool empty() const { return m_str.empty(); }
    bool IsEmpty() const { return m_str.empty(); }
    void clear() { m_str.clear(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }
    char operator[](size_t i) const { return m_str[i]; }

    // Resizes to exactly n bytes (new bytes are NUL); null when n is 0.
    char* GetBufferSetLength(size_t n);
    // printf-style, through _cstring_vfmt; replaces the content.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Appends printf-style output, through _cstring_vfmt.
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void MakeLower();

    // Comparison: an empty or null string sorts before any non-empty string.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    bool operator==(const CStringT& o) const { return m_str == o.m_str; }
    bool operator!=(const CStringT& o) const { return !(*this == o); }
    bool operator==(const char* s) const { return m_str == (s ? s : ""); }
    bool operator!=(const char* s) const { return !(*this == s); }
    bool operator<(const CStringT& o) const { return m_str < o.m_str; }

    // Search; npos (-1) when not found.
    size_t Find(const char* sub, size_t start = 0) const;
    size_t Find(const CStringT& sub, size_t start = 0) const { return Find(sub.c_str(), start); }
    size_t Find(char c, size_t start = 0) const;
    size_t ReverseFind(const CStringT& sub) const;
    size_t FindOneOf(const char* set, size_t start = 0) const;
    size_t FindFirstNotOf(const CStringT& set, size_t start = 0) const;
    std::pair<const char*, const char*> MidRange(size_t start, size_t count) const;

    // Walks tokens: returns the index after the separator, or 0 when nothing is left.
    size_t Tokenize(size_t start, const char* sep, CStringT& token) const;
    size_t Tokenize(size_t start, char sep, CStringT& token) const;

    void TrimLeft();
    void TrimRight();
    void Trim() { TrimRight(); TrimLeft(); }
    void Remove(char c);
    void Replace(const char* oldText, const char* repl);

    friend CStringT operator+(const CStringT& a, const CStringT& b) { return CStringT(a.m_str + b.m_str); }
    friend CStringT operator+(const CStringT& a, const char* s) { return s ? CStringT(a.m_str + s) : a; }
    friend CStringT operator+(const char* s, const CStringT& b) { return s ? CStringT(s + b.m_str) : b; }
    friend CStringT operator+(const CStringT& a, char c) { return CStringT(a.m_str + c); }
    friend CStringT operator+(char c, const CStringT& b) { return CStringT(std::string(1, c) + b.m_str); }

private:
    std::string m_str;
};

using CString = CStringT<char>;

// Writes the bytes up to the first NUL.
std::ostream& operator<<(std::ostream& os, const CStringT<char>& s);

// The library's formatting routine: out becomes the printf-style formatting of the variable-argument list args
// by fmt (empty for a null fmt or a format that fails). Format and AppendFormat are its entry points, and the
// ones the compiler checks against their arguments.
void _cstring_vfmt(CStringT<char> &out, const char *fmt, va_list args);

// Pieces between successive separators; the piece after the last one is always appended.
std::vector<CStringT<char>> SplitString(const CStringT<char>& text, const CStringT<char>& sep);

// The C library's strtol on a NUL-terminated text (base 0: a 0x prefix reads hex, a leading 0 octal); a null
// text reads 0.
long pmx_str_tol(const char* text, char** end, int base);

// A string for passcodes and tokens: its bytes are wiped before the storage is released.
template <typename T> class CSensitiveStringT;

template <> class CSensitiveStringT<char> : public CStringT<char> {
public:
    CSensitiveStringT() = default;
    CSensitiveStringT(const char* s) { if (s) CStringT<char>::operator=(s); }
    CSensitiveStringT(const CStringT<char>& s) : CStringT<char>(s) {}
    CSensitiveStringT(const CSensitiveStringT&) = default;
    CSensitiveStringT& operator=(const CSensitiveStringT&) = default;
    CSensitiveStringT& operator=(const char* s) { CStringT<char>::operator=(s); return *this; }
    ~CSensitiveStringT() override;
};

using CSensitiveString = CSensitiveStringT<char>;

// Code-page conversion. Code page 0 is the library's default code page, which is UTF-8 here,
// so both directions validate and copy: invalid UTF-8 sequences become U+FFFD.
template <int From, int To> class A2Pmx : public CStringT<char> {
public:
    explicit A2Pmx(const char* s);
    explicit A2Pmx(const CStringT<char>& s);
    ~A2Pmx() override = default;
};

// The decimal text of a number ("-12", "0").
CStringT<char> PmxStringFromInt64(int64_t value);

// Converts n bytes of src from one code page to another into dst (at most dstSize bytes);
// returns the byte count written.
size_t pmx_str_convert(int toCp, char* dst, unsigned long dstSize, int fromCp, const char* src, unsigned long n);

} // namespace Pmx

// Log masks: "..." plus the back half, or the front half plus "...".
Pmx::CStringT<char> MaskFrontHalfForLog(const Pmx::CStringT<char>& s);
std::string MaskFrontHalfForLog(const std::string& s);
Pmx::CStringT<char> MaskBackHalfForLog(const Pmx::CStringT<char>& s);
std::string MaskBackHalfForLog(const std::string& s);

namespace std {
template <> struct hash<Pmx::CStringT<char>> {
    size_t operator()(const Pmx::CStringT<char>& s) const noexcept { return hash<string>()(s.str()); }
};
} // namespace std
