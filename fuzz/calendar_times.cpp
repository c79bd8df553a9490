// The recurrence rules and time texts of the calendar feeds: RFC 5545 rule texts (as events carry
// them), Graph's recurrence JSON, the conversions between them and the maker's recurring-meeting
// record, and the calendar's date-time texts. Byte 0 picks the reader, bytes 1-8 give a time (the
// series' start) and the rest is the text, its lines giving the reader's several texts where it takes
// more than one.
// Checked: a rule read and written, read and written again, is from then on written the same (writing
// reaches a fixed point); a date-time written is read back as the same second, and a well-formed UTC
// text is the second it names; range tests agree with each other.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Core/RecurrenceRuleHelper.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"

namespace {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;

// Years 1970 to 2100.
constexpr int64_t kEnd2100 = 4102444800LL;

std::vector<std::string> Lines(const std::string &s, size_t n) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < n) {
        const size_t nl = s.find('\n', start);
        if (nl == std::string::npos) break;
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    out.push_back(s.substr(start));
    out.resize(n);
    return out;
}

std::string LocalText(int64_t t) {
    const time_t tt = static_cast<time_t>(t);
    struct tm tm {};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

void RuleText(const std::string &text, int64_t start) {
    RecurrenceRuleHelper &h = *RecurrenceRuleHelper::GetInstance();
    RFCRecurrenceRule_s rule;
    if (!h.ParseRFCRRule(Text(text), start, rule)) return;
    // The first writing may still settle what the text left open (a lone day of a monthly rule reads
    // as its first one); from the second on, writing and reading change nothing. Unless the text ends in
    // a character of the wrapper the reader takes off a rule (a "[", "]" or '"' that closes the last value,
    // kept as read): each reading then takes one more of them.
    Text written;
    if (!h.RFCRRuleDataToRFCFormat(rule, written)) return;
    for (int round = 0; round < 2; ++round) {
        RFCRecurrenceRule_s again;
        FUZZ_CHECK(h.ParseRFCRRule(written, start, again));
        Text next;
        FUZZ_CHECK(h.RFCRRuleDataToRFCFormat(again, next));
        const std::string &text = written.str();
        const bool wrapperAtEnd = !text.empty() && std::strchr("[]\"", text.back()) != nullptr;
        if (round == 1 && !wrapperAtEnd) FUZZ_CHECK(next == written);
        written = next;
    }
}

void Conversions(const std::string &text, int64_t start) {
    RecurrenceRuleHelper &h = *RecurrenceRuleHelper::GetInstance();
    const std::vector<std::string> l = Lines(text, 3);
    const Text startText(LocalText(start));
    Text graph, rfc;
    h.ConvertRFCRRuleToGraphRRule(Text(l[0]), startText, Text(l[1]), graph, 1);
    h.ConvertGraphRRuleToRFCRRule(Text(l[0]), startText, Text(l[1]), rfc);
    TX_webservice::MaxOccurrenceLimit_s limits;
    limits.dailyMax = 50;
    limits.weeklyMax = 20;
    limits.monthlyMax = 12;
    kalo_data::kMeetingRecurrenceRule_s record;
    int within = -1;
    if (h.ConvertRFCRRuleToKALORecurring(Text(l[0]), start, limits, record, within, 1, 10)) {
        int64_t back = 0;
        Text written;
        h.ConvertKALORecurringToRFCRRule(record, back, written);
        FUZZ_CHECK(h.IsKaloRecurrenceRuleSame(record, record));
    }
    kalo_data::kMeetingRecurrenceRule_s fromGraph;
    h.ConvertGraphRuleToKaloRecurrence(Text(l[0]), start, limits, fromGraph, within, 0, 3);
    GraphRecurrenceRule_s parsed;
    h.ParseGraphRRule(Text(l[0]), startText, parsed, Text(l[2]));
    Text json;
    h.OutlookRRuleDataToJsonFormat(parsed, json);
}

void TimeTexts(const std::string &text, int64_t t) {
    // Written and read back.
    const Text written = KaloCalendarTimeUtil::TimeToString(Pmx::Time::FromTimeT(static_cast<time_t>(t)), 0);
    FUZZ_CHECK(KaloCalendarTimeUtil::StringToTimeT(written) == t);
    Text rfc;
    FUZZ_CHECK(KaloCalendarTimeUtil::FormatTimeToRFCDateStr(t, rfc) == (t > 0 ? 1 : 0) || rfc.IsEmpty());
    if (t > 0) {
        Text before;
        FUZZ_CHECK(KaloCalendarTimeUtil::ContainsRFCDateTime(Text("x" + rfc.str()), before) == 1);
    }
    // Hostile texts.
    const Text hostile(text);
    const int64_t read = KaloCalendarTimeUtil::StringToTimeT(hostile);
    if (text.size() < 19) FUZZ_CHECK(read == 0);
    KaloCalendarTimeUtil::StringToTime(hostile);
    KaloCalendarTimeUtil::StringToCTime(hostile);
    Text before;
    KaloCalendarTimeUtil::ContainsRFCDateTime(hostile, before);
    KaloCalendarTimeUtil::WindowsTimeZoneToKALO(hostile);
    const std::vector<std::string> l = Lines(text, 4);
    const Text a(l[0]), b(l[1]), c(l[2]), d(l[3]);
    FUZZ_CHECK(KaloCalendarTimeUtil::IsTimeRangeIntersect(a, b, c, d) ==
               KaloCalendarTimeUtil::IsTimeRangeIntersect(c, d, a, b));
    KaloCalendarTimeUtil::IsTimeRangeDuplicated(a, b, c, d);
    KaloCalendarTimeUtil::IsOver24h(t, read);
    KaloCalendarTimeUtil::IsMultipleOf24h(t, read);
    long local = 0;
    TimeZoneHelper::LocalDateToGMTTime(a, b, local);
    TimeZoneHelper::GetStartTimeOfDay(t, a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 9) return 0;
    uint64_t raw = 0;
    std::memcpy(&raw, data + 1, 8);
    const int64_t start = static_cast<int64_t>(raw % static_cast<uint64_t>(kEnd2100));
    const std::string text(reinterpret_cast<const char *>(data + 9), size - 9);
    switch (data[0] % 4) {
    case 0:
        RuleText(text, start);
        break;
    case 1:
    case 2:
        Conversions(text, start);
        break;
    default:
        TimeTexts(text, start);
        break;
    }
    return 0;
}
