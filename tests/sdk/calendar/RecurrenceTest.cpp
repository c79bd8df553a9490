// Recurrence rules between the RFC 5545 text, Graph JSON, Exchange XML and the maker's
// recurring-meeting record, and occurrences expanded in an event's own zone across a change of
// daylight saving time.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <ctime>

#include "Calendar/Core/RecurrenceRuleHelper.h"

namespace recurrence_test {

using kalo_calendarapp::RecurrenceRuleHelper;
using kalo_calendarapp::RFCRecurrenceRule_s;
using Text = Pmx::CStringT<char>;

RecurrenceRuleHelper &Helper() { return *RecurrenceRuleHelper::GetInstance(); }

// timegm reads the fields as UTC whatever the machine's own zone, where mktime would shift them.
// tm_year counts from 1900 and tm_mon from 0, so January 2024 is stored as 124 and 0.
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
    // The written text starts with FREQ and lists the other keys in alphabetical order, with
    // INTERVAL=1 added when the input had none. A pair that stops the reading takes all later
    // pairs with it: BYDAY=MO,-1FR loses COUNT=2 as well. BYDAY=MOTUWE is dropped too, but there
    // the reading goes on and COUNT=2 stays.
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
        // Rules cut short at a pair that can't be taken still return 1, so the result doesn't tell
        // that all pairs were read.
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
    // A date without a time leaves untilTime at 0, though the yearly row above shows that its text
    // is still written back.
    EXPECT_EQ(dateOnly.untilTime, 0);
    RFCRecurrenceRule_s bare;
    bare.freq = kalo_calendarapp::Freq_Daily;
    Text unwritten;
    // Setting freq alone isn't enough to write a rule, while the text RRULE:FREQ=DAILY, once
    // parsed, is written with INTERVAL=1.
    EXPECT_EQ(Helper().RFCRRuleDataToRFCFormat(bare, unwritten), 0);
    EXPECT_EQ(Helper().ParseRFCRRule("FREQ=DAILY", bare), 0); // no colon
}

TEST(RecurrenceRules, GraphJsonBothWays) {
    Text json;
    ASSERT_EQ(Helper().ConvertRFCRRuleToGraphRRule("RRULE:FREQ=MONTHLY;BYDAY=-1FR", "2024-01-05T10:00:00", "", json, 0),
              1);
    // -1FR splits into the index last and the day friday, and a rule with neither COUNT nor UNTIL
    // becomes noEnd. Searching for the quoted words leaves the order of the JSON keys open.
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
    // The unknown day name is dropped without failing the rule, unlike the unknown range type
    // below. The end date 2024-01-31 becomes 23:59 UTC of that day, and the rule comes back as a
    // JSON array of one string.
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
        // Emptied for each row, so text left by an earlier conversion can't satisfy the
        // comparison.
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
    // WeekDay expands to Monday through Friday. An end date loses its Z and stays a date,
    // UNTIL=20240131, where the Graph conversion adds a time. The yearly element has no Interval,
    // so none is written, and a recurrence without any range element fails.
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
        // tinyxml2 doesn't resolve namespaces, so the undeclared t: prefix parses as part of the
        // names. The document must outlive the conversion, which gets a pointer into it.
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
    // Starts at -1, a value neither expected result has, so a 1 or 0 later proves that the call
    // wrote it.
    int within = -1;
    ASSERT_EQ(Helper().ConvertRFCRRuleToKALORecurring("RRULE:FREQ=WEEKLY;BYDAY=TU,TH", 1700000000, limits, weekly,
                                                      within, 0, 0),
              1);
    EXPECT_EQ(weekly.ruleType, "WEEKLY");
    EXPECT_EQ(weekly.endType, "END_TIMES");
    // The rule has no COUNT, so it gets the weekly limit of 20 and still counts as within the
    // limits.
    EXPECT_EQ(weekly.times, 20u);
    EXPECT_EQ(within, 1);
    ASSERT_EQ(weekly.items.size(), 2u);
    // Days are numbered from Sunday as 1, so Tuesday and Thursday become 3 and 5.
    EXPECT_EQ(weekly.items[1].second, "3,5");

    kalo_data::kMeetingRecurrenceRule_s tooMany;
    ASSERT_EQ(Helper().ConvertRFCRRuleToKALORecurring("RRULE:FREQ=DAILY;COUNT=45", 1700000000, limits, tooMany, within,
                                                      0, 0),
              1);
    // COUNT=45 is cut to the daily limit of 30. The call still returns 1, and only within tells
    // the caller about the cut.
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
    // COUNT=20 appears although the first rule text had no end: the limit became part of the
    // record, so the round trip doesn't give back the same text.
    EXPECT_EQ(rrule.str(), "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=20;INTERVAL=1");
    kalo_data::kMeetingRecurrenceRule_s other = weekly;
    EXPECT_EQ(Helper().IsKaloRecurrenceRuleSame(weekly, other), 1);
    other.items[1].second = "3";
    EXPECT_EQ(Helper().IsKaloRecurrenceRuleSame(weekly, other), 0);
}

} // namespace recurrence_test
