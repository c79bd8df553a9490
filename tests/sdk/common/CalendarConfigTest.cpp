#include <gtest/gtest.h>

#include "Calendar/Core/KRCCalendar.h"
#include "FakeCalendarWebService.h"

using KRC::KRCCalendar;
using KRC::KRCCalendarInfo;

// What reaches the web-service module's services: the tokens of the calendar in force.
TEST(CalendarConfig, UpdateTakesOverTokensOfTheSameCalendarOnly) {
    calendar_fake::FakeCalendarWebService web;
    calendar_fake::HostedWebService host(web);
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
    ASSERT_NE(web.log.Last("Graph_SetAuthInfo"), nullptr);
    EXPECT_EQ(web.log.Last("Graph_SetAuthInfo")->args[0], "graph-1");

    // A new Graph token goes to the Graph service; the Exchange token, unchanged, is not handed on again.
    KRCCalendarInfo refreshed = info;
    refreshed.graphAccessToken = "graph-2";
    refreshed.graphTokenExpiry = Pmx::Time::FromMicrosecondsSinceEpoch(5'000'000);
    EXPECT_TRUE(calendar.HasSameCalendarInfo(refreshed));
    EXPECT_TRUE(calendar.UpdateCalendarInfo(refreshed));
    EXPECT_EQ(web.log.Count("Graph_SetAuthInfo"), 2u);
    EXPECT_EQ(web.log.Last("Graph_SetAuthInfo")->args[0], "graph-2");
    EXPECT_EQ(web.log.Count("EWS_SetAccessToken"), 0u);
    // The same tokens again: nothing to hand on.
    EXPECT_TRUE(calendar.UpdateCalendarInfo(refreshed));
    EXPECT_EQ(web.log.Count("Graph_SetAuthInfo"), 2u);
    refreshed.ewsAccessToken = "ews-2";
    EXPECT_TRUE(calendar.UpdateCalendarInfo(refreshed));
    ASSERT_EQ(web.log.Count("EWS_SetAccessToken"), 1u);
    EXPECT_EQ(web.log.Last("EWS_SetAccessToken")->args[0], "ews-2");
    EXPECT_EQ(web.log.Count("Graph_SetAuthInfo"), 2u);

    // Another calendar's token is not taken over.
    KRCCalendarInfo other = refreshed;
    other.account = "other@example.com";
    other.graphAccessToken = "graph-3";
    EXPECT_FALSE(calendar.UpdateCalendarInfo(other));
    EXPECT_EQ(web.log.Count("Graph_SetAuthInfo"), 2u);
    EXPECT_EQ(web.log.Last("Graph_SetAuthInfo")->args[0], "graph-2");

    calendar.Cleanup();
    EXPECT_FALSE(calendar.HasCalendar());
    EXPECT_FALSE(calendar.HasSameCalendarInfo(info));
    EXPECT_TRUE(calendar.HasSameCalendarInfo(KRCCalendarInfo()));
}
