// The date-time texts: the protocol's reader and writers (getCTimeFromString, PmxTimeToString,
// PmxTimeToUTCString) and the common library's ISO 8601 / RFC 1123 reader, on hostile text and on
// times written then read back. Runs in a time zone with daylight saving time, where reading a
// UTC text through local time can go wrong.
//
// Input: the text; its first 8 bytes also give a time (years 1970 to 9999) for the round trips.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "Util/KRCProtocolTime.h"
#include "Util/KRCTimeUtil.h"

namespace {

constexpr uint64_t kEndOfYear9999Us = 253402300800000000ULL;

int64_t UtcSeconds(int y, int mo, int d, int h, int mi, int s) {
    struct tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm));
}

int DaysIn(int y, int mo) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return mo == 2 && leap ? 29 : kDays[mo - 1];
}

bool Digits(const std::string &t, size_t pos, size_t n, int &value) {
    value = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        value = value * 10 + (t[i] - '0');
    }
    return true;
}

void CheckWrittenTime(uint64_t raw) {
    const int64_t us = static_cast<int64_t>(raw % kEndOfYear9999Us);
    const Pmx::Time t = Pmx::Time::FromMicrosecondsSinceEpoch(us);
    const Pmx::Time toMs = Pmx::Time::FromMicrosecondsSinceEpoch(us / 1000 * 1000);

    const Pmx::CStringT<char> withMs = KRC::PmxTimeToString(t, 1);
    FUZZ_CHECK(withMs.length() == 24 && withMs[10] == 'T' && withMs[23] == 'Z');
    FUZZ_CHECK(Pmx::Time::FromStringT(withMs) == toMs);
    const Pmx::CStringT<char> utc = KRC::PmxTimeToUTCString(t);
    FUZZ_CHECK(utc == withMs);

    // Whole seconds, read back as the protocol reads them: the same instant.
    const Pmx::CStringT<char> plain = KRC::PmxTimeToString(t, 0);
    FUZZ_CHECK(plain.length() == 20);
    Pmx::CTime ct;
    FUZZ_CHECK(KRC::getCTimeFromString(plain, ct));
    FUZZ_CHECK(ct.GetTime() == us / 1000000);
}

void CheckText(const std::string &text) {
    // The protocol's reader: false and nothing written for a short text; a well-formed UTC text is
    // the instant it names.
    Pmx::CTime ct(12345);
    const bool ok = KRC::getCTimeFromString(text, ct);
    FUZZ_CHECK(ok == (text.size() >= 19));
    if (!ok) FUZZ_CHECK(ct.GetTime() == 12345);
    int y, mo, d, h, mi, s;
    if (ok && text.back() == 'Z' && Digits(text, 0, 4, y) && Digits(text, 5, 2, mo) && Digits(text, 8, 2, d) &&
        Digits(text, 11, 2, h) && Digits(text, 14, 2, mi) && Digits(text, 17, 2, s) && y >= 1970 && mo >= 1 &&
        mo <= 12 && d >= 1 && d <= DaysIn(y, mo) && h <= 23 && mi <= 59 && s <= 59)
        FUZZ_CHECK(ct.GetTime() == UtcSeconds(y, mo, d, h, mi, s));

    // The common reader: what it reads, written out and read again, is the same time (to the
    // millisecond the writer keeps).
    const Pmx::Time t = Pmx::Time::FromStringT(text);
    const int64_t us = t.ToMicrosecondsSinceEpoch();
    if (!t.is_null() && us >= 0 && static_cast<uint64_t>(us) < kEndOfYear9999Us) {
        const Pmx::Time again = Pmx::Time::FromStringT(KRC::PmxTimeToString(t, 1));
        FUZZ_CHECK(again.ToMicrosecondsSinceEpoch() == us / 1000 * 1000);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Central European time: an hour ahead of UTC, two in summer.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckText(text);
    if (size >= 8) {
        uint64_t raw = 0;
        std::memcpy(&raw, data, 8);
        CheckWrittenTime(raw);
    }
    return 0;
}
