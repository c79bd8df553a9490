#pragma once
// "Today" for the room's calendar: the local day's window as times and as UTC texts with the
// local zone's name, an event's start and end clamped into that window, and events ordered by
// their start. Stateless.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include "Calendar/Core/GOOGCalendarEvent_s.h"

class KRCalendarUtilityHelper {
public:
    // The local midnight that begins today (the next day for the end); false when it is invalid.
    static bool GetStartTimeOfToday(Pmx::CTime &out);
    static bool GetEndTimeOfToday(Pmx::CTime &out);
    static void ChangeEventBeginAndEndTimeToToday(GOOGCalendarEvent_s &event);
    static bool GetTodayTimeAndTimeZone(Pmx::CStringT<char> &start, Pmx::CStringT<char> &end,
                                        Pmx::CStringT<char> &zone);
    // Stable, by _start_timestamp.
    static void SortCalendarEventsByTime(std::vector<GOOGCalendarEvent_s> &events);
    static int64_t CovertStringToInt(const char *text);
};
