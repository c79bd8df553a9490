#pragma once
// Recurrence of a calendar event in four forms: RFC 5545 rule text (what the shared event record
// keeps, usually wrapped as a JSON array of that one string), Microsoft Graph recurrence JSON,
// the recurrence element of an Exchange item, and the maker's recurring-meeting record; every
// conversion goes through RFCRecurrenceRule_s or GraphRecurrenceRule_s. It converts rules and
// expands no occurrences. Stateless.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

namespace tinyxml2 {
class XMLElement;
}

namespace TX_webservice {
// The largest number of occurrences of a daily, weekly or monthly recurring meeting.
struct MaxOccurrenceLimit_s {
    int32_t dailyMax = 0;
    int32_t weeklyMax = 0;
    int32_t monthlyMax = 0;
};
} // namespace TX_webservice

namespace kalo_data {
struct kMeetingRecurrenceRule_s {
    Pmx::CStringT<char> ruleType; // "DAILY", "WEEKLY" or "MONTHLY"
    int64_t startTime = 0;
    Pmx::CStringT<char> endType; // "END_DATETIME", "END_TIMES" or "NO_END"
    int64_t endTime = 0;
    uint32_t times = 0;
    // "INTERVAL", then "BYDAY", "BYSETPOS", "BYMONTHDAY".
    std::vector<std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>> items;
};
} // namespace kalo_data

namespace kalo_calendarapp {

using RecurrenceText = Pmx::CStringT<char>;

enum WeekDayType : int32_t { WeekDay_None = 0, Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
enum WeekIndexType : int32_t { WeekIndex_None = 0, First = 1, Second, Third, Fourth, Last };
enum RecurrencePatternType : int32_t {
    Pattern_None = 0,
    Daily = 1,
    Weekly,
    AbsoluteMonthly,
    RelativeMonthly,
    AbsoluteYearly,
    RelativeYearly
};
enum RecurrenceFreq : int32_t { Freq_None = 0, Freq_Daily = 1, Freq_Weekly, Freq_Monthly, Freq_Yearly };
enum RecurrenceRangeType : int32_t { Range_None = 0, Range_EndDate = 1, Range_NoEnd, Range_Numbered };

struct RFCRecurrenceRule_s {
    RecurrenceFreq freq = Freq_None;
    RecurrenceText until;
    RecurrenceText startDate;
    int64_t startTime = 0;
    int64_t untilTime = 0;
    uint32_t interval = 0;
    WeekDayType weekStart = WeekDay_None;
    std::set<WeekDayType> daysOfWeek;
    uint32_t count = 0;
    uint32_t byMonth = 0;
    WeekIndexType index = WeekIndex_None;
    uint32_t byMonthDay = 0;
};

struct GraphRecurrenceRule_s {
    RecurrenceText endDate;
    uint32_t numberOfOccurrences = 0;
    RecurrenceText recurrenceTimeZone;
    RecurrenceText startDate;
    RecurrenceRangeType rangeType = Range_None;
    uint32_t dayOfMonth = 0;
    std::set<WeekDayType> daysOfWeek;
    WeekDayType firstDayOfWeek = WeekDay_None;
    WeekIndexType index = WeekIndex_None;
    uint32_t month = 0;
    uint32_t interval = 0;
    RecurrencePatternType patternType = Pattern_None;
};

class RecurrenceRuleHelper {
public:
    using Text = RecurrenceText;

    static RecurrenceRuleHelper *GetInstance();
    virtual ~RecurrenceRuleHelper() = default;

    int ConvertGraphRRuleToRFCRRule(const Text &graphJson, const Text &startDate, const Text &timeZone, Text &out);
    int ConvertExchangeRRuleToRFCRRule(const tinyxml2::XMLElement *element, Text &out);
    int ConvertRFCRRuleToGraphRRule(const Text &rrule, const Text &startDateTime, const Text &timeZone, Text &out,
                                    int allowDateOnlyStart);
    int ConvertRFCRRuleToKALORecurring(const Text &rrule, int64_t startTime,
                                       const TX_webservice::MaxOccurrenceLimit_s &limits,
                                       kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit, int allowNoEnd,
                                       int occurrenceCount);
    int ConvertGraphRuleToKaloRecurrence(const Text &graphJson, int64_t startTime,
                                         const TX_webservice::MaxOccurrenceLimit_s &limits,
                                         kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit, int allowNoEnd,
                                         int occurrenceCount);
    int ConvertKALORecurringToRFCRRule(const kalo_data::kMeetingRecurrenceRule_s &rule, int64_t &startTime, Text &out);
    int IsKaloRecurrenceRuleSame(const kalo_data::kMeetingRecurrenceRule_s &left,
                                 const kalo_data::kMeetingRecurrenceRule_s &right);

    // Building blocks.
    int ParseGraphRRule(const Text &graphJson, const Text &startDate, GraphRecurrenceRule_s &out, const Text &timeZone);
    int ParseExchangeRRule(const tinyxml2::XMLElement *element, GraphRecurrenceRule_s &out);
    int ParseRFCRRule(const Text &rrule, RFCRecurrenceRule_s &out);
    int ParseRFCRRule(const Text &rrule, int64_t startTime, RFCRecurrenceRule_s &out);
    int ParseRFCRRule(const Text &rrule, const Text &startDateTime, RFCRecurrenceRule_s &out, int allowDateOnlyStart);
    int ParseRFCRRuleKeyValuePair(const Text &pair, RFCRecurrenceRule_s &out);
    int ParseRFCRRuleFREQ(const Text &value, RFCRecurrenceRule_s &out);
    int ParseRFCRRuleByDay(const Text &value, RFCRecurrenceRule_s &out);
    int ParseRFCRRuleWeekStart(const Text &value, RFCRecurrenceRule_s &out);
    void AdapterRFCRULES(RFCRecurrenceRule_s &rule);
    int ConvertOutlookRRuleDataToRFCRRuleData(const GraphRecurrenceRule_s &in, RFCRecurrenceRule_s &out);
    int ConvertRFCRRuleDataToOutlookRRuleData(const RFCRecurrenceRule_s &in, GraphRecurrenceRule_s &out);
    int RFCRRuleDataToRFCFormat(const RFCRecurrenceRule_s &rule, Text &out);
    int OutlookRRuleDataToJsonFormat(const GraphRecurrenceRule_s &rule, Text &out);
    int ConvertRFCRRuleDataToKALORecurring(const RFCRecurrenceRule_s &rule,
                                           const TX_webservice::MaxOccurrenceLimit_s &limits,
                                           kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit,
                                           int occurrenceCount, int allowNoEnd);
    int ConvertKALORecurringToRFCRRuleData(const kalo_data::kMeetingRecurrenceRule_s &rule, RFCRecurrenceRule_s &out);
    int RFCEndDateToTime(const Text &until, int64_t &out);
    int RFCEndDateToOutlookEndDate(const Text &until, Text &out);
    int DaysofWeekToRFCByDay(const RFCRecurrenceRule_s &rule, Text &out);
    int RFCByDayToIndexAndDayofWeek(const Text &value, RFCRecurrenceRule_s &out);
    int RFCByDayToDaysofWeek(const Text &value, RFCRecurrenceRule_s &out);
    int ParseKaloBySetPosToRFCData(const Text &value, RFCRecurrenceRule_s &out);
    int ParseRFCDataToKaloBySetPos(WeekIndexType index, Text &out);

    // Name tables.
    int WeekDayToRFCWeekDay(WeekDayType day, Text &out);
    int RFCWeekDayToWeekDay(const Text &code, WeekDayType &out);
    int GetRecurrencePatternTypeWithGraphString(const Text &name, RecurrencePatternType &out);
    int GetGraphStringWithRecurrencePatternType(RecurrencePatternType type, Text &out);
    int GetIndexWithGraphString(const Text &name, WeekIndexType &out);
    int GetGraphStringWithIndex(WeekIndexType index, Text &out);
    int GetWeekDayTypeWithGraphString(const Text &name, WeekDayType &out);
    int GetGraphStringWithWeekDayType(WeekDayType day, Text &out);
    int GetDaysOfWeekWithExchangeString(const Text &text, std::set<WeekDayType> &out);
    int GetDayOfWeekIndexWithExchangeString(const Text &text, WeekIndexType &out);
    int GetMonthWithExchangeString(const Text &text, uint32_t &out);
    int GetFirstDayOfWeekWithExchangeString(const Text &text, WeekDayType &out);

private:
    RecurrenceRuleHelper() = default;
};

} // namespace kalo_calendarapp
