/*
 * Reads the wall and monotonic clocks and converts between microseconds since the epoch, calendar
 * fields and text. Both clocks defer to the current TestClock when there is one, so virtual time
 * reaches the callers of either Now. Text is tried as ISO 8601 and then as RFC 1123; both parsers
 * check that the calendar day exists before building the result through FromExploded. Text that
 * neither accepts yields a default Time.
 */
#include "pmx/Time.h"
#include "pmx/TimeZone.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "pmx/TestClock.h"

namespace Pmx {

namespace {
// Rounds toward negative infinity, where C++ division truncates toward zero: for -1 and 1000000
// the quotient 0 is corrected to -1. Times before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

Time Time::Now() {
    if (TestClock* c = TestClock::Current()) return c->Now();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Time(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

time_t Time::ToTimeT() const { return static_cast<time_t>(FloorDiv(m_us, 1000000)); }

void Time::Explode(bool local, Exploded* out) const {
    if (!out) return;
    const time_t secs = ToTimeT();
    struct tm tm {};
    if (local) localtime_r(&secs, &tm); else gmtime_r(&secs, &tm);
    out->year = tm.tm_year + 1900;
    out->month = tm.tm_mon + 1;
    out->day_of_week = tm.tm_wday;
    out->day_of_month = tm.tm_mday;
    out->hour = tm.tm_hour;
    out->minute = tm.tm_min;
    out->second = tm.tm_sec;
    // Because secs was rounded down, the remainder is never negative: -1 us gives secs = -1 and
    // (-1 + 1000000) / 1000 = 999 ms.
    out->millisecond = static_cast<int>((m_us - static_cast<int64_t>(secs) * 1000000) / 1000);
}

Time Time::FromExploded(bool local, const Exploded& e, bool* ok) {
    // Only ranges are checked, not the length of the month: 31 April passes and is carried over to
    // 1 May by the conversion below. Second 60 admits a leap second, which is carried into the
    // next minute.
    const bool valid = e.month >= 1 && e.month <= 12 && e.day_of_month >= 1 && e.day_of_month <= 31 &&
                       e.hour >= 0 && e.hour <= 23 && e.minute >= 0 && e.minute <= 59 && e.second >= 0 &&
                       e.second <= 60 && e.millisecond >= 0 && e.millisecond <= 999;
    if (ok) *ok = valid;
    if (!valid) return Time();
    struct tm tm {};
    tm.tm_year = e.year - 1900;
    tm.tm_mon = e.month - 1;
    tm.tm_mday = e.day_of_month;
    tm.tm_hour = e.hour;
    tm.tm_min = e.minute;
    tm.tm_sec = e.second;
    // Lets mktime work out whether daylight saving applies on that date; a fixed 0 would shift
    // summer times in zones that observe it.
    tm.tm_isdst = -1;
    const time_t secs = local ? mktime(&tm) : timegm(&tm);
    return Time(static_cast<int64_t>(secs) * 1000000 + static_cast<int64_t>(e.millisecond) * 1000);
}

Time Time::LocalMidnight(Time t) {
    Exploded e;
    t.Explode(true, &e);
    // Clearing the calendar fields, rather than subtracting seconds, lets FromExploded find the
    // zone offset in force at the start of that day, which matters on days of 23 or 25 hours.
    e.hour = e.minute = e.second = e.millisecond = 0;
    return FromExploded(true, e);
}

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day exists in that month (the exploded form's own check allows 31 in any month).
bool DayExists(int y, int m, int d) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    // For February 2024 the limit is 28 + 1 = 29; for February 1900, a century year not divisible
    // by 400, it stays 28.
    return d <= kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

// Exactly count decimal digits at s[pos]; no sign, no blank.
bool Digits(const std::string& s, size_t pos, size_t count, int* value) {
    // A range running past the end fails here, so the parsers can ask for digits without checking
    // the length first.
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t k = pos; k < pos + count; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
        v = v * 10 + (s[k] - '0');
    }
    *value = v;
    return true;
}

bool ParseIso8601(const std::string& s, Time* out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, 0, 4, &y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, &mo) || s[7] != '-' ||
        !Digits(s, 8, 2, &d))
        return false;
    size_t i = 10;
    int64_t fracUs = 0;
    int64_t offsetSec = 0;
    // Stays false for a bare date, which therefore means midnight UTC, while a time of day without
    // a zone is taken as local.
    bool local = false;
    if (i < s.size() && (s[i] == 'T' || s[i] == 't' || s[i] == ' ')) {
        ++i;
        if (!Digits(s, i, 2, &h) || i + 2 >= s.size() || s[i + 2] != ':' || !Digits(s, i + 3, 2, &mi)) return false;
        i += 5;
        if (i < s.size() && s[i] == ':') {
            if (!Digits(s, i + 1, 2, &sec)) return false;
            i += 3;
        }
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            ++i;
            int64_t scale = 100000;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                // ".25" adds 2 * 100000 and 5 * 10000, making 250000 us. After six digits the
                // scale has reached 0, so further digits are consumed but add nothing.
                fracUs += (s[i] - '0') * scale;
                scale /= 10;
                ++i;
            }
        }
        if (i == s.size()) {
            local = true; // no zone: local time
        } else if (s[i] == 'Z' || s[i] == 'z') {
            ++i;
        } else if (s[i] == '+' || s[i] == '-') {
            const int sign = s[i] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!Digits(s, i + 1, 2, &oh)) return false;
            i += 3; // +hh
            if (i < s.size() && s[i] == ':') { // +hh:mm
                if (!Digits(s, i + 1, 2, &om)) return false;
                i += 3;
            } else if (i < s.size()) { // +hhmm
                if (!Digits(s, i, 2, &om)) return false;
                i += 2;
            }
            if (oh > 23 || om > 59) return false;
            // The offset says how far the written time is ahead of UTC and is subtracted at the
            // end: 12:00+02:00 gives 7200 s and so 10:00 UTC.
            offsetSec = sign * (oh * 3600 + om * 60);
        } else {
            return false;
        }
    }
    // Leftover characters fail the whole parse. The day is checked here because FromExploded would
    // turn 30 February into a day in March.
    if (i != s.size() || !DayExists(y, mo, d)) return false;
    Time::Exploded e;
    e.year = y; e.month = mo; e.day_of_month = d; e.hour = h; e.minute = mi; e.second = sec;
    bool ok = false;
    Time t = Time::FromExploded(local, e, &ok);
    if (!ok) return false;
    *out = t + TimeDelta::FromMicroseconds(fracUs) - TimeDelta::FromSeconds(offsetSec);
    return true;
}

bool ParseRfc1123(const std::string& s, Time* out) {
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char wd[4] = {}, mon[4] = {}, zone[6] = {};
    int d = 0, y = 0, h = 0, mi = 0, sec = 0, consumed = 0;
    // %n does not count as a conversion, hence 8 and not 9. The field widths leave room for the
    // terminating null in each buffer. The weekday must be present but is not compared with the
    // date.
    if (std::sscanf(s.c_str(), "%3s, %2d %3s %4d %2d:%2d:%2d %5s%n", wd, &d, mon, &y, &h, &mi, &sec, zone, &consumed) !=
            8 ||
        static_cast<size_t>(consumed) != s.size()) // nothing may follow the zone
        return false;
    if (std::strcmp(zone, "GMT") != 0 && std::strcmp(zone, "UTC") != 0 && std::strcmp(zone, "+0000") != 0) return false;
    int m = 0;
    for (int k = 0; k < 12; ++k)
        if (strcasecmp(mon, kMonths[k]) == 0) m = k + 1;
    if (!m || !DayExists(y, m, d)) return false;
    Time::Exploded e;
    e.year = y; e.month = m; e.day_of_month = d; e.hour = h; e.minute = mi; e.second = sec;
    bool ok = false;
    Time t = Time::FromExploded(false, e, &ok);
    if (!ok) return false;
    *out = t;
    return true;
}

} // namespace

Time Time::FromStringT(const CStringT<char>& text) {
    CStringT<char> trimmed(text);
    trimmed.Trim();
    Time t;
    if (ParseIso8601(trimmed.str(), &t) || ParseRfc1123(trimmed.str(), &t)) return t;
    return Time();
}

TimeTicks TimeTicks::Now() {
    if (TestClock* c = TestClock::Current()) return c->NowTicks();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The steady clock has an arbitrary origin, so only differences between ticks carry meaning.
    return TimeTicks(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int local) {
    // A date outside these bounds is stored as -1. The time of day is not checked: mktime and
    // timegm normalise it, so hour 24 becomes hour 0 of the next day.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31) {
        m_time = -1;
        return;
    }
    struct tm tm {};
    tm.tm_sec = second;
    tm.tm_min = minute;
    tm.tm_hour = hour;
    tm.tm_mday = day;
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    tm.tm_wday = 0;
    tm.tm_yday = 0;
    tm.tm_isdst = -1;
    tm.tm_gmtoff = 0;
    tm.tm_zone = nullptr;
    m_time = static_cast<int64_t>(local ? mktime(&tm) : timegm(&tm));
}

CStringT<char> GetCurrentTimeZone() {
    // POSIX allows a leading colon in TZ, which is dropped: ":Europe/Paris" gives "Europe/Paris".
    if (const char *tz = std::getenv("TZ"); tz && *tz) return CStringT<char>(*tz == ':' ? tz + 1 : tz);
    char target[512];
    const ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
    if (n > 0) {
        // readlink writes no terminating null, so the string is built from the returned length.
        const std::string path(target, static_cast<size_t>(n));
        const size_t at = path.find("zoneinfo/");
        // 9 is the length of "zoneinfo/": a target of "/usr/share/zoneinfo/Asia/Tokyo" gives
        // "Asia/Tokyo".
        if (at != std::string::npos && at + 9 < path.size()) return CStringT<char>(path.substr(at + 9));
    }
    return CStringT<char>("UTC");
}

} // namespace Pmx
