/*
 * Works out the bounds of the current local day and applies them to calendar events. Each bound is
 * built from the clock by one helper, checked for validity, and then either returned as text
 * together with the time zone or used to trim an event to today. Nothing is stored between calls,
 * so the day is worked out anew each time. Sorting by start time and reading a number from text
 * stand apart from this.
 */
#include "Calendar/Core/KRCalendarUtilityHelper.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <pmx/Logging.h>

#include "Calendar/Core/KaloCalendarTimeUtil.h"

namespace {

bool TodayBoundary(int hour, Pmx::CTime &out) {
    Pmx::Time::Exploded now;
    Pmx::Time::Now().Explode(true, &now);
    out = Pmx::CTime(now.year, now.month, now.day_of_month, hour, 0, 0, 1);
    return out.IsValid();
}

Pmx::CStringT<char> WindowText(const Pmx::CTime &t) {
    return kalo_calendarapp::KaloCalendarTimeUtil::TimeToString(Pmx::Time::FromTimeT(static_cast<time_t>(t.GetTime())),
                                                                0);
}

} // namespace

bool KRCalendarUtilityHelper::GetStartTimeOfToday(Pmx::CTime &out) { return TodayBoundary(0, out); }

bool KRCalendarUtilityHelper::GetEndTimeOfToday(Pmx::CTime &out) { return TodayBoundary(24, out); }

void KRCalendarUtilityHelper::ChangeEventBeginAndEndTimeToToday(GOOGCalendarEvent_s &event) {
    if (event._start_time.IsEmpty() || event._end_time.IsEmpty()) return;
    Pmx::CTime start, end;
    if (!GetStartTimeOfToday(start) || !GetEndTimeOfToday(end)) return;
    // Text and timestamp are changed together so that they keep agreeing. An event from 22:00
    // yesterday to 02:00 today gets today's start, while its end stays.
    if (event._start_timestamp < start.GetTime()) {
        event._start_time = WindowText(start);
        event._start_timestamp = start.GetTime();
    }
    if (event._end_timestamp > end.GetTime()) {
        event._end_time = WindowText(end);
        event._end_timestamp = end.GetTime();
    }
    PMX_LOG(2) << "KRKaloCalendarHelper::ChangeEventBeginAndEndTimeToToday() topic:" << event._summary.GetLength()
               << ", start time:" << event._start_time << ", end time:" << event._end_time;
}

// On false the outputs may be partly filled, zone for instance, so callers must not use them.
bool KRCalendarUtilityHelper::GetTodayTimeAndTimeZone(Pmx::CStringT<char> &start, Pmx::CStringT<char> &end,
                                                      Pmx::CStringT<char> &zone) {
    zone = kalo_calendarapp::KaloCalendarTimeUtil::GetLocalTimeZone();
    if (zone.IsEmpty()) return false;
    Pmx::CTime s, e;
    if (!GetStartTimeOfToday(s) || !GetEndTimeOfToday(e)) return false;
    start = WindowText(s);
    end = WindowText(e);
    if (start.IsEmpty() || end.IsEmpty()) return false;
    PMX_LOG(2) << "KRCalendarUtilityHelper::GetTodayTimeAndTimeZone() todayStart:" << start << ", todayEnd:" << end
               << ", timeZone:" << zone;
    return true;
}

void KRCalendarUtilityHelper::SortCalendarEventsByTime(std::vector<GOOGCalendarEvent_s> &events) {
    // The stable sort keeps events with equal start timestamps in their incoming order.
    std::stable_sort(events.begin(), events.end(), [](const GOOGCalendarEvent_s &a, const GOOGCalendarEvent_s &b) {
        return a._start_timestamp < b._start_timestamp;
    });
}

int64_t KRCalendarUtilityHelper::CovertStringToInt(const char *text) {
    if (!text) return 0;
    // Reading stops at the first character that does not fit: "12ab" gives 12 and "abc" gives 0,
    // the same as null. Values out of range are clamped to the limits of long long.
    return std::strtoll(text, nullptr, 10);
}
