// Recurrence rules between the RFC 5545 text, Graph JSON, Exchange XML and the maker's
// recurring-meeting record, and occurrences expanded in an event's own zone across a change of
// daylight saving time.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <chrono>
#include <ctime>

#include "Calendar/Core/RecurrenceRuleHelper.h"

namespace recurrence_test {

using kalo_calendarapp::RecurrenceRuleHelper;
using kalo_calendarapp::RFCRecurrenceRule_s;
using Text = Pmx::CStringT<char>;

RecurrenceRuleHelper &Helper() { return *RecurrenceRuleHelper::GetInstance(); }

int64_t Utc(int y, int mo, int d, int h, int mi) {
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    return static_cast<int64_t>(timegm(&t));
}

TEST(RecurrenceRules, RfcTextReadsAndWritesBack) {
    struct Case {
        const char *in;
        const char *out; // "" when the rule is not written
    };
    const Case cases[] = {
        {"RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;UNTIL=20240131T235900Z",
         "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;INTERVAL=1;UNTIL=20240131T235900Z"},
        {"[\"RRULE:FREQ=MONTHLY;BYDAY=-1FR\"]", "RRULE:FREQ=MONTHLY;BYDAY=-1FR;INTERVAL=1"},
        {"RRULE:FREQ=DAILY", "RRULE:FREQ=DAILY;INTERVAL=1"},
        // Reading stops at the first pair it cannot take: BYSETPOS, or BYDAY on a daily rule.
        {"RRULE:FREQ=MONTHLY;BYSETPOS=2;BYDAY=TU", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1;INTERVAL=1"},
        {"RRULE:FREQ=DAILY;BYDAY=MO;COUNT=3", "RRULE:FREQ=DAILY;INTERVAL=1"},
        {"RRULE:FREQ=WEEKLY;BYDAY=MO,-1FR;COUNT=2", "RRULE:FREQ=WEEKLY;INTERVAL=1"},
        {"RRULE:FREQ=WEEKLY;BYDAY=MOTUWE;COUNT=2", "RRULE:FREQ=WEEKLY;COUNT=2;INTERVAL=1"},
        {"RRULE:FREQ=YEARLY;UNTIL=20240131", "RRULE:FREQ=YEARLY;INTERVAL=1;UNTIL=20240131"},
    };
    for (const Case &c : cases) {
        RFCRecurrenceRule_s rule;
        ASSERT_EQ(Helper().ParseRFCRRule(c.in, rule), 1) << c.in;
        Text out;
        EXPECT_EQ(Helper().RFCRRuleDataToRFCFormat(rule, out), 1) << c.in;
        EXPECT_EQ(out.str(), c.out) << c.in;
    }
    RFCRecurrenceRule_s weekly;
    Helper().ParseRFCRRule(cases[0].in, weekly);
    EXPECT_EQ(weekly.untilTime, Utc(2024, 1, 31, 23, 59));
    RFCRecurrenceRule_s dateOnly;
    Helper().ParseRFCRRule("RRULE:FREQ=DAILY;UNTIL=20240131", dateOnly);
    EXPECT_EQ(dateOnly.untilTime, 0);
    RFCRecurrenceRule_s bare;
    bare.freq = kalo_calendarapp::Freq_Daily;
    Text unwritten;
    EXPECT_EQ(Helper().RFCRRuleDataToRFCFormat(bare, unwritten), 0);
    EXPECT_EQ(Helper().ParseRFCRRule("FREQ=DAILY", bare), 0); // no colon
}

TEST(RecurrenceRules, GraphJsonBothWays) {
    Text json;
    ASSERT_EQ(Helper().ConvertRFCRRuleToGraphRRule("RRULE:FREQ=MONTHLY;BYDAY=-1FR", "2024-01-05T10:00:00", "", json, 0),
              1);
    EXPECT_NE(json.Find("\"relativeMonthly\""), Text::npos) << json;
    EXPECT_NE(json.Find("\"last\""), Text::npos) << json;
    EXPECT_NE(json.Find("\"friday\""), Text::npos) << json;
    EXPECT_NE(json.Find("\"noEnd\""), Text::npos) << json;
    // A date-only UNTIL cannot become a Graph end date; a start without a time is refused.
    EXPECT_EQ(Helper().ConvertRFCRRuleToGraphRRule("RRULE:FREQ=DAILY;UNTIL=20240131", "2024-01-05T10:00:00", "", json, 0), 0);
    EXPECT_EQ(Helper().ConvertRFCRRuleToGraphRRule("RRULE:FREQ=DAILY", "2024-01-05", "", json, 0), 0);

    Text rrule;
    const char *graph =
        R"({"pattern":{"type":"weekly","interval":2,"daysOfWeek":["monday","thursday","noday"],"firstDayOfWeek":"sunday"},
            "range":{"type":"endDate","startDate":"2024-01-01","endDate":"2024-01-31"}})";
    ASSERT_EQ(Helper().ConvertGraphRRuleToRFCRRule(graph, "2024-01-01", "", rrule), 1);
    EXPECT_EQ(rrule.str(), "[\"RRULE:FREQ=WEEKLY;BYDAY=MO,TH;INTERVAL=2;UNTIL=20240131T235900Z;WKST=SU\"]");
    EXPECT_EQ(Helper().ConvertGraphRRuleToRFCRRule(R"({"pattern":{"type":"daily","interval":1},"range":{"type":"sometimes"}})",
                                                   "", "", rrule),
              0);
    EXPECT_EQ(Helper().ConvertGraphRRuleToRFCRRule("{not json", "", "", rrule), 0);
    // Counts a feed gives outside unsigned 32 bits: an interval fails the rule, the others count as absent.
    const struct {
        const char *json;
        int result;
        const char *rule;
    } counts[] = {
        {R"({"pattern":{"type":"daily","interval":-1}})", 0, ""},
        {R"({"pattern":{"type":"daily","interval":4294967296}})", 0, ""},
        {R"({"pattern":{"type":"absoluteMonthly","interval":1,"dayOfMonth":-5,"month":-1},"range":{"type":"numbered","numberOfOccurrences":-3}})",
         1, "[\"RRULE:FREQ=MONTHLY;INTERVAL=1\"]"},
        {R"({"pattern":{"type":"daily","interval":2},"range":{"type":"numbered","numberOfOccurrences":1e300}})", 1,
         "[\"RRULE:FREQ=DAILY;INTERVAL=2\"]"},
    };
    for (const auto &c : counts) {
        SCOPED_TRACE(c.json);
        rrule = Text();
        EXPECT_EQ(Helper().ConvertGraphRRuleToRFCRRule(c.json, "2024-01-01", "", rrule), c.result);
        if (c.result) EXPECT_EQ(rrule.str(), c.rule);
    }
}

TEST(RecurrenceRules, ExchangeRecurrenceElements) {
    struct Case {
        const char *xml;
        const char *rrule; // "" when the conversion fails
    };
    const Case cases[] = {
        {"<t:Recurrence><t:WeeklyRecurrence><t:Interval>1</t:Interval><t:DaysOfWeek>WeekDay</t:DaysOfWeek>"
         "</t:WeeklyRecurrence><t:NoEndRecurrence><t:StartDate>2024-01-01Z</t:StartDate></t:NoEndRecurrence>"
         "</t:Recurrence>",
         "[\"RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;INTERVAL=1\"]"},
        {"<t:Recurrence><t:WeeklyRecurrence><t:Interval>1</t:Interval><t:DaysOfWeek>Monday Friday</t:DaysOfWeek>"
         "</t:WeeklyRecurrence><t:EndDateRecurrence><t:StartDate>2024-01-01</t:StartDate>"
         "<t:EndDate>2024-01-31Z</t:EndDate></t:EndDateRecurrence></t:Recurrence>",
         "[\"RRULE:FREQ=WEEKLY;BYDAY=MO,FR;INTERVAL=1;UNTIL=20240131\"]"},
        {"<t:Recurrence><t:AbsoluteYearlyRecurrence><t:DayOfMonth>5</t:DayOfMonth><t:Month>March</t:Month>"
         "</t:AbsoluteYearlyRecurrence><t:NumberedRecurrence><t:StartDate>2024-03-05</t:StartDate>"
         "<t:NumberOfOccurrences>3</t:NumberOfOccurrences></t:NumberedRecurrence></t:Recurrence>",
         "[\"RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=5;COUNT=3\"]"},
        {"<t:Recurrence><t:DailyRecurrence><t:Interval>1</t:Interval></t:DailyRecurrence></t:Recurrence>", ""},
    };
    for (const Case &c : cases) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(c.xml), tinyxml2::XML_SUCCESS);
        Text out;
        const int ok = Helper().ConvertExchangeRRuleToRFCRRule(doc.RootElement(), out);
        EXPECT_EQ(ok, c.rrule[0] ? 1 : 0) << c.xml;
        if (ok) {
            EXPECT_EQ(out.str(), c.rrule);
        }
    }
    Text out;
    EXPECT_EQ(Helper().ConvertExchangeRRuleToRFCRRule(nullptr, out), 0);
}

TEST(RecurrenceRules, MeetingRecordsWithinTheirLimits) {
    const TX_webservice::MaxOccurrenceLimit_s limits{30, 20, 12};
    kalo_data::kMeetingRecurrenceRule_s weekly;
    int within = -1;
    ASSERT_EQ(Helper().ConvertRFCRRuleToKALORecurring("RRULE:FREQ=WEEKLY;BYDAY=TU,TH", 1700000000, limits, weekly,
                                                      within, 0, 0),
              1);
    EXPECT_EQ(weekly.ruleType, "WEEKLY");
    EXPECT_EQ(weekly.endType, "END_TIMES");
    EXPECT_EQ(weekly.times, 20u);
    EXPECT_EQ(within, 1);
    ASSERT_EQ(weekly.items.size(), 2u);
    EXPECT_EQ(weekly.items[1].second, "3,5");

    kalo_data::kMeetingRecurrenceRule_s tooMany;
    ASSERT_EQ(Helper().ConvertRFCRRuleToKALORecurring("RRULE:FREQ=DAILY;COUNT=45", 1700000000, limits, tooMany, within,
                                                      0, 0),
              1);
    EXPECT_EQ(tooMany.times, 30u);
    EXPECT_EQ(within, 0);
    kalo_data::kMeetingRecurrenceRule_s yearly;
    EXPECT_EQ(Helper().ConvertRFCRRuleToKALORecurring("RRULE:FREQ=YEARLY;COUNT=2", 1700000000, limits, yearly, within,
                                                      0, 0),
              0);

    // Back to the rule text, and a comparison that finds the one item that differs.
    int64_t start = 0;
    Text rrule;
    ASSERT_EQ(Helper().ConvertKALORecurringToRFCRRule(weekly, start, rrule), 1);
    EXPECT_EQ(start, 1700000000);
    EXPECT_EQ(rrule.str(), "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=20;INTERVAL=1");
    kalo_data::kMeetingRecurrenceRule_s other = weekly;
    EXPECT_EQ(Helper().IsKaloRecurrenceRuleSame(weekly, other), 1);
    other.items[1].second = "3";
    EXPECT_EQ(Helper().IsKaloRecurrenceRuleSame(weekly, other), 0);
}

// A weekly meeting at 09:30 wall-clock time keeps its local hour across the spring change of
// daylight saving time, which falls on a different date in each zone; the UTC hour moves by one.
TEST(RecurrenceExpansion, KeepsTheLocalHourAcrossDaylightSavingInTwoZones) {
    struct Case {
        const char *zone;
        const char *start; // a Monday before the change
        int64_t firstUtc, afterChangeUtc;
        size_t changeIndex; // first occurrence after the change
    };
    const Case cases[] = {
        // Berlin: UTC+1 until 31 March 2024, UTC+2 after.
        {"Europe/Berlin", "2024-03-18T09:30:00", Utc(2024, 3, 18, 8, 30), Utc(2024, 4, 1, 7, 30), 2},
        // New York: UTC-5 until 10 March 2024, UTC-4 after.
        {"America/New_York", "2024-02-26T09:30:00", Utc(2024, 2, 26, 14, 30), Utc(2024, 3, 11, 13, 30), 2},
    };
    for (const Case &c : cases) {
        std::vector<int64_t> starts;
        ASSERT_EQ(Helper().ExpandRecurrence("[\"RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=4\"]", c.start, c.zone, 0,
                                            Utc(2030, 1, 1, 0, 0), {}, starts),
                  1)
            << c.zone;
        ASSERT_EQ(starts.size(), 4u) << c.zone;
        EXPECT_EQ(starts[0], c.firstUtc) << c.zone;
        EXPECT_EQ(starts[1], c.firstUtc + 7 * 86400) << c.zone;
        EXPECT_EQ(starts[c.changeIndex], c.afterChangeUtc) << c.zone;
        EXPECT_EQ(starts[c.changeIndex] - starts[c.changeIndex - 1], 7 * 86400 - 3600) << c.zone;
    }
}

TEST(RecurrenceExpansion, WindowExceptionsAndBadInput) {
    // Daily at 08:00 in Berlin; the window holds 30 and 31 March (the change) and 1 April; the
    // occurrence of 31 March was cancelled.
    const std::set<int64_t> exceptions{Utc(2024, 3, 31, 6, 0)};
    std::vector<int64_t> starts;
    ASSERT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=DAILY", "2024-03-01T08:00:00", "Europe/Berlin",
                                        Utc(2024, 3, 30, 0, 0), Utc(2024, 4, 2, 0, 0), exceptions, starts),
              1);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], Utc(2024, 3, 30, 7, 0));
    EXPECT_EQ(starts[1], Utc(2024, 4, 1, 6, 0));
    // An unknown zone counts as UTC; an unreadable rule or start gives nothing.
    ASSERT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=DAILY;COUNT=1", "2024-03-01T08:00:00", "Mars/Olympus", 0,
                                        Utc(2030, 1, 1, 0, 0), {}, starts),
              1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], Utc(2024, 3, 1, 8, 0));
    EXPECT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=SOMETIMES", "2024-03-01T08:00:00", "UTC", 0, 1, {}, starts), 0);
    EXPECT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=DAILY", "yesterday", "UTC", 0, 1, {}, starts), 0);
    // The count bound holds for a rule without end.
    ASSERT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=DAILY", "2024-01-01T08:00:00", "UTC", 0, Utc(2100, 1, 1, 0, 0), {},
                                        starts, 50),
              1);
    EXPECT_EQ(starts.size(), 50u);
}

// The occurrences before the window are stepped over one by one; a feed's rule of seconds that started
// decades before the window stops after a bounded number of them instead of stepping through billions.
TEST(RecurrenceExpansion, OccurrencesBeforeTheWindowAreBounded) {
    const struct {
        const char *rule;
        const char *start;
    } cases[] = {
        {"RRULE:FREQ=SECONDLY", "1971-01-01T00:00:00"},
        {"RRULE:FREQ=MINUTELY;COUNT=2000000000", "1971-01-01T00:00:00"},
    };
    for (const auto &c : cases) {
        std::vector<int64_t> starts(1, 7);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Helper().ExpandRecurrence(c.rule, c.start, "UTC", Utc(2026, 1, 5, 0, 0), Utc(2026, 1, 6, 0, 0), {},
                                            starts, 10),
                  1)
            << c.rule;
        EXPECT_TRUE(starts.empty()) << c.rule;
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20)) << c.rule;
    }
    // A day listed twice gives its occurrence once.
    std::vector<int64_t> twice;
    ASSERT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=WEEKLY;BYDAY=MO,TU,MO", "2026-01-05T09:00:00", "UTC",
                                        Utc(2026, 1, 5, 0, 0), Utc(2026, 1, 13, 0, 0), {}, twice),
              1);
    EXPECT_EQ(twice, (std::vector<int64_t>{Utc(2026, 1, 5, 9, 0), Utc(2026, 1, 6, 9, 0), Utc(2026, 1, 12, 9, 0)}));
    // Within the bound a late window is still reached.
    std::vector<int64_t> starts;
    ASSERT_EQ(Helper().ExpandRecurrence("RRULE:FREQ=DAILY", "2000-01-01T08:00:00", "UTC", Utc(2026, 1, 5, 0, 0),
                                        Utc(2026, 1, 7, 0, 0), {}, starts),
              1);
    EXPECT_EQ(starts, (std::vector<int64_t>{Utc(2026, 1, 5, 8, 0), Utc(2026, 1, 6, 8, 0)}));
}

} // namespace recurrence_test
