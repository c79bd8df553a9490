#pragma once
// Time texts of the calendar code: ISO 8601 / RFC 3339 date-times, the RFC 5545 date-time form,
// the local time-zone name, Windows zone names mapped to IANA zone names, and tests on time
// ranges. Stateless.

#include <cstdint>
#include <ctime>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

namespace kalo_calendarapp {

class KaloCalendarTimeUtil {
public:
    using Text = Pmx::CStringT<char>;

    // Epoch seconds of "YYYY-MM-DDTHH:MM:SS" with an optional "+hh:mm", "-hhmm" or "Z"; 0 for a
    // text shorter than 19 characters, -1 (moved by the offset) for an invalid date. Fractions
    // of a second hide the offset.
    static int64_t StringToTimeT(const Text &text);
    static Pmx::Time StringToTime(const Text &text);
    static Pmx::CTime StringToCTime(const Text &text);
    // "YYYY-MM-DDTHH:MM:SS[.mmm]Z" in UTC.
    static Text TimeToString(const Pmx::Time &time, int withMilliseconds);
    static Text CTimeToString(const Pmx::CTime &time, int withMilliseconds);
    // "YYYYMMDDTHHMMSSZ"; 0 (empty output) for a time <= 0.
    static int FormatTimeToRFCDateStr(int64_t seconds, Text &out);
    // 1 when an RFC 5545 date-time ("YYYYMMDDTHHMMSS") stands in the text; out: the text before it.
    static int ContainsRFCDateTime(const Text &text, Text &out);
    static Text GetLocalTimeZone();
    // Stores the local zone's name; the two times are left untouched. Returns 0.
    static int GetTodayTimeAndTimeZone(Text &start, Text &end, Text &zone);
    // The IANA name of a Windows zone name (exact match); anything else unchanged.
    static Text WindowsTimeZoneToKALO(const Text &windowsName);
    // Inert in this system: return 0 and write nothing.
    static int ConvertLocalTime2GMT(const Text &time, const Text &zone, Text &out);
    static int ConvertGMT2LocalTime(const Text &time, const Text &zone, Text &out);
    // 1 when range 2 lies within range 1.
    static int IsTimeRangeDuplicated(const Text &start1, const Text &end1, const Text &start2, const Text &end2);
    // 1 when the ranges overlap (touching is not overlapping).
    static int IsTimeRangeIntersect(const Text &start1, const Text &end1, const Text &start2, const Text &end2);
    static int ContainsTodayTime(const Text &start, const Text &end, const Text &zone);
    static int ContainsTodayTime(int64_t start, int64_t end, const Text &zone);
    static int IsOver24h(int64_t start, int64_t end);
    static int IsMultipleOf24h(int64_t start, int64_t end);
};

// Inert time-zone conversions: fixed results that callers rely on no more than that.
struct _TIMEZONE_DATA {
    int32_t bias = 0;
};

class TimeZoneHelper {
public:
    using Text = Pmx::CStringT<char>;
    static void ConvertLocalTime2GMT(struct tm &in, _TIMEZONE_DATA &zone, struct tm &out);
    static void ConvertGMT2LocalTime(struct tm &in, _TIMEZONE_DATA &zone, struct tm &out);
    static void ConvertLocalTime(struct tm &in, _TIMEZONE_DATA &from, struct tm &out, _TIMEZONE_DATA &to);
    static int ConvertGMT2LocalTime(struct tm &in, const Text &zone, struct tm &out);
    static int ConvertLocalTime2GMT(struct tm &in, const Text &zone, struct tm &out);
    static int64_t GetStartTimeOfDay(int64_t time, const Text &zone);
    static int64_t GetStartTimeOfNextDay(int64_t time, const Text &zone);
    static int64_t GetStartTimeOfPrevDay(int64_t time, const Text &zone);
    static int IsStartTimeOfDay(int64_t time, const Text &zone);
    static int LocalDateToGMTTime(const Text &date, const Text &zone, long &out);
};

} // namespace kalo_calendarapp
