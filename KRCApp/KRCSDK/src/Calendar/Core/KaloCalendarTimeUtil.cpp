/*
 * Converts calendar time texts to epoch seconds and back, maps Windows zone names to IANA names
 * and tests time ranges. Parsing runs through StringToTimeT, which the two typed wrappers and both
 * range tests share, so its 0 and -1 results reach all of them. Formatting runs through
 * TimeToString, apart from the compact RFC form, which is built from gmtime_r. The only lasting
 * data is the zone table, built on first use and then only read. The local/GMT conversions and the
 * TimeZoneHelper methods convert nothing and leave their output arguments as the caller passed
 * them.
 */
#include "Calendar/Core/KaloCalendarTimeUtil.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include <pmx/Logging.h>
#include <pmx/TimeZone.h>

namespace kalo_calendarapp {

namespace {

// The table is allocated once, on the first call, and is not freed, so the returned reference
// stays valid even while other static objects are being destroyed. Several Windows names share one
// IANA name (three map to Asia/Baku), so the table cannot simply be reversed.
const std::unordered_map<std::string, std::string> &WindowsZoneTable() {
    static const auto *table = new std::unordered_map<std::string, std::string>{
        {"Afghanistan Standard Time", "Asia/Kabul"},
        {"Alaskan Standard Time", "America/Anchorage"},
        {"Arab Standard Time", "Asia/Riyadh"},
        {"Arabian Standard Time", "Asia/Dubai"},
        {"Arabic Standard Time", "Asia/Baghdad"},
        {"Argentina Standard Time", "America/Argentina/Buenos_Aires"},
        {"Atlantic Standard Time", "Canada/Atlantic"},
        {"AUS Central Standard Time", "Australia/Darwin"},
        {"AUS Eastern Standard Time", "Australia/Sydney"},
        {"Azerbaijan Standard Time", "Asia/Baku"},
        {"Bangladesh Standard Time", "Asia/Dhaka"},
        {"Canada Central Standard Time", "America/Regina"},
        {"Cape Verde Standard Time", "Atlantic/Cape_Verde"},
        {"Caucasus Standard Time", "Asia/Baku"},
        {"Cen. Australia Standard Time", "Australia/Adelaide"},
        {"Central America Standard Time", "America/Guatemala"},
        {"Central Asia Standard Time", "Asia/Almaty"},
        {"Central Europe Standard Time", "Europe/Budapest"},
        {"Central European Standard Time", "Europe/Warsaw"},
        {"Central Pacific Standard Time", "Pacific/Noumea"},
        {"Central Standard Time (Mexico)", "America/Mexico_City"},
        {"Central Standard Time", "America/Chicago"},
        {"China Standard Time", "Asia/Shanghai"},
        {"E. Africa Standard Time", "Africa/Nairobi"},
        {"E. Australia Standard Time", "Australia/Brisbane"},
        {"E. Europe Standard Time", "Europe/Chisinau"},
        {"E. South America Standard Time", "America/Sao_Paulo"},
        {"Eastern Standard Time", "America/New_York"},
        {"Egypt Standard Time", "Africa/Cairo"},
        {"Ekaterinburg Standard Time", "Asia/Yekaterinburg"},
        {"Fiji Standard Time", "Pacific/Fiji"},
        {"FLE Standard Time", "Europe/Helsinki"},
        {"Georgian Standard Time", "Asia/Baku"},
        {"GMT Standard Time", "Europe/London"},
        {"Greenland Standard Time", "America/Godthab"},
        {"Greenwich Standard Time", "Atlantic/Reykjavik"},
        {"GTB Standard Time", "Europe/Athens"},
        {"Hawaiian Standard Time", "Pacific/Honolulu"},
        {"India Standard Time", "Asia/Calcutta"},
        {"Iran Standard Time", "Asia/Tehran"},
        {"Israel Standard Time", "Asia/Jerusalem"},
        {"Jordan Standard Time", "Asia/Amman"},
        {"Kamchatka Standard Time", "Asia/Kamchatka"},
        {"Korea Standard Time", "Asia/Seoul"},
        {"Libya Standard Time", "Africa/Tripoli"},
        {"Magadan Standard Time", "Asia/Magadan"},
        {"Middle East Standard Time", "Asia/Beirut"},
        {"Montevideo Standard Time", "America/Montevideo"},
        {"Morocco Standard Time", "Africa/Casablanca"},
        {"Mountain Standard Time (Mexico)", "America/Mazatlan"},
        {"Mountain Standard Time", "America/Denver"},
        {"Myanmar Standard Time", "Asia/Rangoon"},
        {"N. Central Asia Standard Time", "Asia/Novosibirsk"},
        {"Nepal Standard Time", "Asia/Kathmandu"},
        {"New Zealand Standard Time", "Pacific/Auckland"},
        {"Newfoundland Standard Time", "America/St_Johns"},
        {"North Asia East Standard Time", "Asia/Irkutsk"},
        {"North Asia Standard Time", "Asia/Krasnoyarsk"},
        {"Pacific SA Standard Time", "America/Santiago"},
        {"Pacific Standard Time (Mexico)", "America/Tijuana"},
        {"Pacific Standard Time", "America/Los_Angeles"},
        {"Pakistan Standard Time", "Asia/Tashkent"},
        {"Romance Standard Time", "Europe/Paris"},
        {"Russian Standard Time", "Europe/Moscow"},
        {"SA Pacific Standard Time", "America/Bogota"},
        {"SA Western Standard Time", "America/La_Paz"},
        {"Samoa Standard Time", "Pacific/Midway"},
        {"SE Asia Standard Time", "Asia/Bangkok"},
        {"Singapore Standard Time", "Asia/Singapore"},
        {"South Africa Standard Time", "Africa/Harare"},
        {"Sudan Standard Time", "Africa/Khartoum"},
        {"Syria Standard Time", "Asia/Damascus"},
        {"Taipei Standard Time", "Asia/Taipei"},
        {"Tasmania Standard Time", "Australia/Hobart"},
        {"Tocantins Standard Time", "America/Araguaina"},
        {"Tokyo Standard Time", "Asia/Tokyo"},
        {"Turkey Standard Time", "Europe/Istanbul"},
        {"Ulaanbaatar Standard Time", "Asia/Irkutsk"},
        {"US Eastern Standard Time", "America/Indianapolis"},
        {"US Mountain Standard Time", "America/Phoenix"},
        {"GMT", "UTC"},
        {"UTC", "UTC"},
        {"Venezuela Standard Time", "America/Caracas"},
        {"Vladivostok Standard Time", "Asia/Vladivostok"},
        {"W. Australia Standard Time", "Australia/Perth"},
        {"W. Central Africa Standard Time", "Africa/Bangui"},
        {"W. Europe Standard Time", "Europe/Berlin"},
        {"West Asia Standard Time", "Asia/Tashkent"},
        {"West Pacific Standard Time", "Pacific/Port_Moresby"},
        {"Yakutsk Standard Time", "Asia/Yakutsk"},
        {"Belarus Standard Time", "Europe/Minsk"},
        {"Yukon Standard Time", "America/Whitehorse"},
        {"Sri Lanka Standard Time", "Asia/Colombo"},
        {"Lord Howe Standard Time", "Australia/Lord_Howe"},
        {"UTC-02", "America/Noronha"},
    };
    return *table;
}

// A range that runs past the end gives false, so callers may pass positions near the end of the
// text. The cast is needed because isdigit is undefined for negative char values, which non-ASCII
// bytes can be.
bool CalTimeIsDigitText(const std::string &s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

} // namespace

// Reads the fields with one sscanf and then moves the result by the offset. For
// "2024-03-01T10:00:00+08:00" the offset is 28800 seconds and is subtracted, giving 02:00 UTC.
// With "Z" the scan stops after the sign character, so the offset stays 0.
int64_t KaloCalendarTimeUtil::StringToTimeT(const Text &text) {
    if (text.GetLength() < 19) return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offHour = 0, offMinute = 0;
    char sign = 0, separator = 0;
    int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d%c%2d", &year, &month, &day, &hour, &minute,
                           &second, &sign, &offHour, &separator, &offMinute);
    if (read == EOF) PMX_LOG(3) << "StringToTimeT sscanf return Warning, strTime: " << text;
    // A digit in the separator's place means the offset has no colon. In "+0530" the first scan
    // takes '3' as separator and 0 as minutes; the second scan, without a separator, reads 05 and
    // 30. The minutes are cleared first so that the wrong value cannot survive if the second scan
    // stops early.
    if (std::isdigit(static_cast<unsigned char>(separator))) {
        offMinute = 0;
        read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d%2d", &year, &month, &day, &hour, &minute,
                           &second, &sign, &offHour, &offMinute);
        if (read == EOF) PMX_LOG(3) << "StringToTimeT sscanf return Warning, strTime: " << text;
    }
    int64_t t = Pmx::CTime(year, month, day, hour, minute, second, 0).GetTime();
    const int64_t offset = static_cast<int64_t>(offHour) * 3600 + static_cast<int64_t>(offMinute) * 60;
    // A zone behind UTC has a local clock that reads earlier, so its offset is added: 10:00-05:00
    // becomes 15:00 UTC.
    if (sign == '-') t += offset;
    else if (sign == '+') t -= offset;
    return t;
}

Pmx::Time KaloCalendarTimeUtil::StringToTime(const Text &text) { return Pmx::Time::FromTimeT(StringToTimeT(text)); }

Pmx::CTime KaloCalendarTimeUtil::StringToCTime(const Text &text) { return Pmx::CTime(StringToTimeT(text)); }

KaloCalendarTimeUtil::Text KaloCalendarTimeUtil::TimeToString(const Pmx::Time &time, int withMilliseconds) {
    Pmx::Time::Exploded e;
    // Both formats below end in a literal Z, so the fields must be the UTC ones and not local
    // time.
    time.Explode(false, &e);
    Text out;
    if (withMilliseconds)
        out.Format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", e.year, e.month, e.day_of_month, e.hour, e.minute, e.second,
                   e.millisecond);
    else
        out.Format("%04d-%02d-%02dT%02d:%02d:%02dZ", e.year, e.month, e.day_of_month, e.hour, e.minute, e.second);
    return out;
}

KaloCalendarTimeUtil::Text KaloCalendarTimeUtil::CTimeToString(const Pmx::CTime &time, int withMilliseconds) {
    return TimeToString(Pmx::Time::FromTimeT(static_cast<time_t>(time.GetTime())), withMilliseconds);
}

// The output is cleared before the check, so a caller that ignores the result gets an empty text
// for a time that is not set. 1709287200 gives "20240301T100000Z".
int KaloCalendarTimeUtil::FormatTimeToRFCDateStr(int64_t seconds, Text &out) {
    out.clear();
    if (seconds <= 0) return 0;
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    // gmtime_r fails when the year does not fit its field. The fields are then cleared, which
    // prints as "19000100T000000Z", and the result is still 1.
    if (!gmtime_r(&t, &parts)) {
        parts = tm{};
        parts.tm_mday = 0;
    }
    out.Format("%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
               parts.tm_min, parts.tm_sec);
    return 1;
}

// Looks for a 'T' with eight digits before it and six after it. In "abc_20240301T100000Z" the 'T'
// is at 12, the date starts at 4 and out becomes "abc_". The search starts at 9 so that at least
// one character stands before the date. When nothing matches, out is left untouched.
int KaloCalendarTimeUtil::ContainsRFCDateTime(const Text &text, Text &out) {
    const std::string &s = text.str();
    size_t from = 9;
    while (from < s.size()) {
        const size_t t = s.find('T', from);
        if (t == std::string::npos) return 0;
        if (s.size() - t - 1 >= 6 && CalTimeIsDigitText(s, t + 1, 6) && t >= 8 && CalTimeIsDigitText(s, t - 8, 8)) {
            out = s.substr(0, t - 8);
            return 1;
        }
        from = t + 1;
    }
    return 0;
}

KaloCalendarTimeUtil::Text KaloCalendarTimeUtil::GetLocalTimeZone() { return Pmx::GetCurrentTimeZone(); }

int KaloCalendarTimeUtil::GetTodayTimeAndTimeZone(Text &, Text &, Text &zone) {
    zone = GetLocalTimeZone();
    return 0;
}

// A name that is not in the table comes back as it was, so a text that is already an IANA name can
// be passed in.
KaloCalendarTimeUtil::Text KaloCalendarTimeUtil::WindowsTimeZoneToKALO(const Text &windowsName) {
    const auto &table = WindowsZoneTable();
    auto it = table.find(windowsName.str());
    if (it != table.end() && !it->second.empty()) return it->second;
    return windowsName;
}

// ParseGraphRRule passes its end date as both input and output, so that date stays as built there.
// Code added here must cope with that aliasing.
int KaloCalendarTimeUtil::ConvertLocalTime2GMT(const Text &, const Text &, Text &) { return 0; }

int KaloCalendarTimeUtil::ConvertGMT2LocalTime(const Text &, const Text &, Text &) { return 0; }

// Tests containment, not equality, so the order of the ranges matters: 10:00-12:00 contains
// 10:30-12:00 and gives 1, while the swapped call gives 0. Shared end points count as contained.
int KaloCalendarTimeUtil::IsTimeRangeDuplicated(const Text &start1, const Text &end1, const Text &start2,
                                                const Text &end2) {
    const int64_t s1 = StringToTimeT(start1), e1 = StringToTimeT(end1);
    const int64_t s2 = StringToTimeT(start2), e2 = StringToTimeT(end2);
    if (s1 == -1 || e1 == -1 || s2 == -1 || e2 == -1 || s1 == 0 || e1 == 0) return 0;
    return (s1 <= s2 && e1 >= e2) ? 1 : 0;
}

// The strict comparisons make touching ranges separate: for 10:00-11:00 and 11:00-12:00 the test
// 11:00 < 11:00 fails. A range that is empty or reversed intersects nothing.
int KaloCalendarTimeUtil::IsTimeRangeIntersect(const Text &start1, const Text &end1, const Text &start2,
                                               const Text &end2) {
    const int64_t v[4] = {StringToTimeT(start1), StringToTimeT(end1), StringToTimeT(start2), StringToTimeT(end2)};
    for (int64_t x : v)
        if (x == -1 || x == 0) return 0;
    return (v[0] < v[1] && v[2] < v[3] && v[0] < v[3] && v[2] < v[1]) ? 1 : 0;
}

int KaloCalendarTimeUtil::ContainsTodayTime(const Text &, const Text &, const Text &) { return 0; }

int KaloCalendarTimeUtil::ContainsTodayTime(int64_t, int64_t, const Text &) { return 0; }

// Exactly 86400 seconds is not over a day; 86401 is. A reversed range gives 0.
int KaloCalendarTimeUtil::IsOver24h(int64_t start, int64_t end) {
    return static_cast<double>(end - start) > 86400.0 ? 1 : 0;
}

// A zero length counts as a multiple, and so does a negative one, because it is set to 0 first.
// The difference is narrowed to 32 bits, so callers should stay below 4294967296 seconds.
int KaloCalendarTimeUtil::IsMultipleOf24h(int64_t start, int64_t end) {
    const int64_t diff = end - start;
    const uint32_t seconds = diff < 0 ? 0u : static_cast<uint32_t>(diff);
    return seconds % 86400u == 0 ? 1 : 0;
}

void TimeZoneHelper::ConvertLocalTime2GMT(struct tm &, _TIMEZONE_DATA &, struct tm &) {}

void TimeZoneHelper::ConvertGMT2LocalTime(struct tm &, _TIMEZONE_DATA &, struct tm &) {}

void TimeZoneHelper::ConvertLocalTime(struct tm &, _TIMEZONE_DATA &, struct tm &, _TIMEZONE_DATA &) {}

int TimeZoneHelper::ConvertGMT2LocalTime(struct tm &, const Text &, struct tm &) { return 0; }

int TimeZoneHelper::ConvertLocalTime2GMT(struct tm &, const Text &, struct tm &) { return 0; }

int64_t TimeZoneHelper::GetStartTimeOfDay(int64_t, const Text &) { return -1; }

// The result is -1 on both paths; the time and the zone decide only whether a line is logged.
int64_t TimeZoneHelper::GetStartTimeOfNextDay(int64_t time, const Text &zone) {
    if (!(time >= -90001 && time <= -1) && !zone.IsEmpty())
        PMX_LOG(4) << "GetStartTimeOfNextDay" << " time conversion error timezone:" << zone;
    return -1;
}

int64_t TimeZoneHelper::GetStartTimeOfPrevDay(int64_t time, const Text &zone) {
    if (time != -1 && !zone.IsEmpty() && (time <= 82798 || time >= 172800))
        PMX_LOG(4) << "GetStartTimeOfPrevDay" << " time conversion error timezone:" << zone;
    return -1;
}

// The -1 that the three functions above return is the one value accepted here.
int TimeZoneHelper::IsStartTimeOfDay(int64_t time, const Text &) { return time == -1 ? 1 : 0; }

int TimeZoneHelper::LocalDateToGMTTime(const Text &date, const Text &, long &) {
    (void)Pmx::SplitString(date, "-");
    return 0;
}

} // namespace kalo_calendarapp
