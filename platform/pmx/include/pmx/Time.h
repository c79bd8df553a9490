#pragma once
// Time values of the common library: Time (microseconds since the Unix epoch), TimeDelta,
// TimeTicks (monotonic) and CTime (seconds since the epoch, -1 when invalid). Now() of Time and
// TimeTicks reads the test clock when one is installed (see TestClock.h).

#include <cstdint>
#include <ctime>
#include <string>

#include "pmx/CStringT.h"

namespace Pmx {

class TimeDelta {
public:
    constexpr TimeDelta() = default;
    static constexpr TimeDelta FromMicroseconds(int64_t us) { return TimeDelta(us); }
    static constexpr TimeDelta FromMilliseconds(int64_t ms) { return TimeDelta(ms * 1000); }
    static constexpr TimeDelta FromSeconds(int64_t s) { return TimeDelta(s * 1000000); }
    static constexpr TimeDelta FromMinutes(int64_t m) { return TimeDelta(m * 60000000); }
    static constexpr TimeDelta FromDays(int64_t d) { return TimeDelta(d * 86400000000LL); }
    constexpr int64_t InMicroseconds() const { return m_us; }
    constexpr int64_t InMilliseconds() const { return m_us / 1000; }
    constexpr int64_t InSeconds() const { return m_us / 1000000; }
    constexpr double InSecondsF() const { return static_cast<double>(m_us) / 1e6; }
    constexpr TimeDelta operator+(TimeDelta o) const { return TimeDelta(m_us + o.m_us); }
    constexpr TimeDelta operator-(TimeDelta o) const { return TimeDelta(m_us - o.m_us); }
    constexpr TimeDelta operator*(int64_t k) const { return TimeDelta(m_us * k); }
    constexpr auto operator<=>(const TimeDelta&) const = default;

private:
    constexpr explicit TimeDelta(int64_t us) : m_us(us) {}
    int64_t m_us = 0;
};

class Time {
public:
    struct Exploded {
        int year = 0;         // four digits
        int month = 0;        // 1-12
        int day_of_week = 0;  // 0 Sunday
        int day_of_month = 0; // 1-31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
    };

    constexpr Time() = default;
    static Time Now();
    static constexpr Time FromMicrosecondsSinceEpoch(int64_t us) { return Time(us); }
    static Time FromTimeT(time_t t) { return Time(static_cast<int64_t>(t) * 1000000); }
    // Builds a time from its broken-down form; false in ok when the fields are out of range.
    static Time FromExploded(bool local, const Exploded& e, bool* ok = nullptr);
    // Parses ISO 8601 date-times ("2024-03-05T07:08:09Z", with fractions and offsets, or a
    // date alone) and RFC 1123 dates; a null time when the text is not one of them.
    static Time FromStringT(const CStringT<char>& text);
    // The start of the local day that contains t.
    static Time LocalMidnight(Time t);
    Time LocalMidnight() const { return LocalMidnight(*this); }

    bool is_null() const { return m_us == 0; }
    int64_t ToMicrosecondsSinceEpoch() const { return m_us; }
    int64_t ToMillisecondsSinceEpoch() const { return m_us / 1000; }
    time_t ToTimeT() const;
    void Explode(bool local, Exploded* out) const;

    Time operator+(TimeDelta d) const { return Time(m_us + d.InMicroseconds()); }
    Time operator-(TimeDelta d) const { return Time(m_us - d.InMicroseconds()); }
    TimeDelta operator-(Time o) const { return TimeDelta::FromMicroseconds(m_us - o.m_us); }
    auto operator<=>(const Time&) const = default;

private:
    constexpr explicit Time(int64_t us) : m_us(us) {}
    int64_t m_us = 0;
};

// Monotonic time for intervals and time-outs.
class TimeTicks {
public:
    constexpr TimeTicks() = default;
    static TimeTicks Now();
    static constexpr TimeTicks FromMicroseconds(int64_t us) { return TimeTicks(us); }
    int64_t InMicroseconds() const { return m_us; }
    TimeTicks operator+(TimeDelta d) const { return TimeTicks(m_us + d.InMicroseconds()); }
    TimeDelta operator-(TimeTicks o) const { return TimeDelta::FromMicroseconds(m_us - o.m_us); }
    auto operator<=>(const TimeTicks&) const = default;

private:
    constexpr explicit TimeTicks(int64_t us) : m_us(us) {}
    int64_t m_us = 0;
};

// Calendar time in whole seconds since 1970-01-01 00:00:00 UTC; -1 marks an invalid time.
class CTime {
public:
    CTime() = default;
    explicit CTime(int64_t t) : m_time(t) {}
    // -1 for a year before 1970, a month outside 1-12 or a day outside 1-31. Hour, minute and
    // second pass unvalidated; the platform normalises (31 February becomes early March).
    CTime(int year, int month, int day, int hour, int minute, int second, int local);
    int64_t GetTime() const { return m_time; }
    bool IsValid() const { return m_time != -1; }

private:
    int64_t m_time = 0;
};

} // namespace Pmx
