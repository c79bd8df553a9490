#include <gtest/gtest.h>

#include "Calendar/Core/KRCCalendar.h"

using KRC::KRCCalendar;
using KRC::KRCCalendarInfo;

TEST(CalendarConfig, UpdateTakesOverTokensOfTheSameCalendarOnly) {
    KRCCalendarInfo info;
    info.type = 2;
    info.subType = 2;
    info.account = "room@example.com";
    info.graphAccessToken = "graph-1";
    info.ewsAccessToken = "ews-1";
    KRCCalendar calendar;
    EXPECT_FALSE(calendar.HasSameCalendarInfo(info)); // nothing configured yet
    // An unconfigured calendar holds the default record: a room without a calendar is the same one, so the
    // caller only takes over its tokens instead of configuring (and announcing) it again.
    EXPECT_TRUE(calendar.HasSameCalendarInfo(KRCCalendarInfo()));
    calendar.ConfigCalendarInfo(info);

    KRCCalendarInfo refreshed = info;
    refreshed.graphAccessToken = "graph-2";
    refreshed.graphTokenExpiry = Pmx::Time::FromMicrosecondsSinceEpoch(5'000'000);
    refreshed.updateMarker = 9; // not a token: not taken over
    EXPECT_TRUE(calendar.HasSameCalendarInfo(refreshed));
    EXPECT_TRUE(calendar.UpdateCalendarInfo(refreshed));
    EXPECT_EQ(calendar.GetCalendarInfo().graphAccessToken, "graph-2");
    EXPECT_EQ(calendar.GetCalendarInfo().graphTokenExpiry, refreshed.graphTokenExpiry);
    EXPECT_EQ(calendar.GetCalendarInfo().ewsAccessToken, "ews-1");
    EXPECT_EQ(calendar.GetCalendarInfo().updateMarker, 0);

    KRCCalendarInfo other = refreshed;
    other.account = "other@example.com";
    other.graphAccessToken = "graph-3";
    EXPECT_FALSE(calendar.UpdateCalendarInfo(other));
    EXPECT_EQ(calendar.GetCalendarInfo().graphAccessToken, "graph-2");

    calendar.Cleanup();
    EXPECT_FALSE(calendar.HasCalendar());
    EXPECT_FALSE(calendar.HasSameCalendarInfo(info));
    EXPECT_TRUE(calendar.HasSameCalendarInfo(KRCCalendarInfo()));
}
