/*
 * Translates recurrence rules between RRULE text, Graph JSON, Exchange XML and the
 * kMeetingRecurrenceRule_s meeting record. RFCRecurrenceRule_s is the hub: Graph and Exchange
 * input is first read into GraphRecurrenceRule_s and converted from there, and the text and the
 * meeting record are read from and written to the hub directly. Exchange XML is only read. The
 * parsers fill in what they find and leave other fields alone, so callers pass freshly made
 * structures. Integer results are 1 for success and 0 for failure, and a structure may be partly
 * filled after a 0.
 */
#include "Calendar/Core/RecurrenceRuleHelper.h"

#include <json/json.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <sstream>

#include <pmx/Logging.h>

#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

namespace kalo_calendarapp {

namespace {

// The tables down to kMonthNames are indexed directly by enum value or month number, with an empty
// entry at 0 for "none". The lookups cast the position back to the enum, so the order of the
// entries must follow the enum values: "SU" is 1 and "SA" is 7.
const char *const kRfcDayCodes[] = {"", "SU", "MO", "TU", "WE", "TH", "FR", "SA"};
const char *const kGraphDayNames[] = {"", "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
const char *const kGraphIndexNames[] = {"", "first", "second", "third", "fourth", "last"};
// Runs parallel to kGraphIndexNames: position 5, "last", is written as "-1".
const char *const kSetPosTexts[] = {"", "1", "2", "3", "4", "-1"};
// The order is shared with the freqOf table in ConvertOutlookRRuleDataToRFCRRuleData; a change in
// one needs the same change in the other.
const char *const kPatternNames[] = {
    "", "daily", "weekly", "absoluteMonthly", "relativeMonthly", "absoluteYearly", "relativeYearly"};
const char *const kFreqWords[] = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
const char *const kMonthNames[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                   "July", "August",  "September", "October", "November", "December"};

// Edits the text in place through the reference that str() gives. For " a b " the first kept
// position is 1 and the last is 3, so three characters, "a b", remain. A text of blanks alone must
// be handled apart, as there is no first position to cut from.
void RruleTrimBlanks(RecurrenceText &t) {
    std::string &s = t.str();
    const char *blanks = " \t\r\n";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Removes each leading and trailing occurrence of the character, not just one, and leaves those
// inside the text.
void RruleStripBoth(std::string &s, char c) {
    while (!s.empty() && s.front() == c)
        s.erase(s.begin());
    while (!s.empty() && s.back() == c)
        s.pop_back();
}

// Accepts digits only, so a sign, a blank or an empty text fails, and out is written only on
// success. strtoull returns its largest value on overflow, so the 32-bit check also catches very
// long digit runs: 4294967295 passes and 4294967296 does not.
bool RruleReadUnsigned(const RecurrenceText &text, uint32_t &out) {
    const std::string &s = text.str();
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// Allows one leading sign, but a sign alone fails. A number too large for 64 bits is clamped by
// strtoll and still succeeds, so the caller has to check the range.
bool RruleReadSigned(const RecurrenceText &text, int64_t &out) {
    const std::string &s = text.str();
    if (s.empty()) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = std::strtoll(s.c_str(), nullptr, 10);
    return true;
}

bool RruleSameNoCase(const char *a, const char *b) { return RecurrenceText(a).CompareNoCase(b) == 0; }

// Accepts a null element and passes the null on, so lookups can be nested without a test at each
// level.
const tinyxml2::XMLElement *RecurrenceChild(const tinyxml2::XMLElement *e, const char *name) {
    return e ? e->FirstChildElement(name) : nullptr;
}

RecurrenceText RruleElementText(const tinyxml2::XMLElement *e) {
    // tinyxml2 returns null for an element that has no text; turning that into "" lets the name
    // and number readers treat it as a plain mismatch.
    const char *t = e ? e->GetText() : nullptr;
    return RecurrenceText(t ? t : "");
}

} // namespace

RecurrenceRuleHelper *RecurrenceRuleHelper::GetInstance() {
    // Built on the first call and kept until the program ends. The caller gets a pointer to it and
    // must not delete it.
    static RecurrenceRuleHelper instance;
    return &instance;
}

// ---- name tables

int RecurrenceRuleHelper::WeekDayToRFCWeekDay(WeekDayType day, Text &out) {
    // A day outside 1 to 7 clears out, whereas the Graph name getters further down leave their
    // output as it was.
    if (day < 1 || day > 7) {
        out.clear();
        return 0;
    }
    out = kRfcDayCodes[day];
    return 1;
}

// The code is compared with the upper-case table entries as it stands. A miss writes WeekDay_None,
// so callers that must keep an older value decode into a local first.
int RecurrenceRuleHelper::RFCWeekDayToWeekDay(const Text &code, WeekDayType &out) {
    for (int32_t d = 1; d <= 7; ++d)
        if (code == kRfcDayCodes[d]) {
            out = static_cast<WeekDayType>(d);
            return 1;
        }
    out = WeekDay_None;
    return 0;
}

// A miss resets out to Pattern_None. ParseGraphRRule ignores the result and relies on that value,
// which the next conversion step rejects.
int RecurrenceRuleHelper::GetRecurrencePatternTypeWithGraphString(const Text &name, RecurrencePatternType &out) {
    for (int32_t t = 1; t <= 6; ++t)
        if (name == kPatternNames[t]) {
            out = static_cast<RecurrencePatternType>(t);
            return 1;
        }
    out = Pattern_None;
    return 0;
}

int RecurrenceRuleHelper::GetGraphStringWithRecurrencePatternType(RecurrencePatternType type, Text &out) {
    if (type < 1 || type > 6) return 0;
    out = kPatternNames[type];
    return 1;
}

// A miss resets out to WeekIndex_None; the Exchange variant below ignores case and leaves out
// unchanged on a miss.
int RecurrenceRuleHelper::GetIndexWithGraphString(const Text &name, WeekIndexType &out) {
    for (int32_t i = 1; i <= 5; ++i)
        if (name == kGraphIndexNames[i]) {
            out = static_cast<WeekIndexType>(i);
            return 1;
        }
    out = WeekIndex_None;
    return 0;
}

int RecurrenceRuleHelper::GetGraphStringWithIndex(WeekIndexType index, Text &out) {
    if (index < 1 || index > 5) return 0;
    out = kGraphIndexNames[index];
    return 1;
}

int RecurrenceRuleHelper::GetWeekDayTypeWithGraphString(const Text &name, WeekDayType &out) {
    for (int32_t d = 1; d <= 7; ++d)
        if (name == kGraphDayNames[d]) {
            out = static_cast<WeekDayType>(d);
            return 1;
        }
    out = WeekDay_None;
    return 0;
}

int RecurrenceRuleHelper::GetGraphStringWithWeekDayType(WeekDayType day, Text &out) {
    if (day < 1 || day > 7) return 0;
    out = kGraphDayNames[day];
    return 1;
}

// Adds to the set without clearing it. The three group words are compared with the whole text
// before it is split, so they are recognised only when they stand alone. Otherwise the text is
// read as names separated by blanks: "Monday Wednesday" inserts 2 and 4. Unknown words are
// skipped, and one known name is enough for a result of 1.
int RecurrenceRuleHelper::GetDaysOfWeekWithExchangeString(const Text &text, std::set<WeekDayType> &out) {
    if (text.CompareNoCase("day") == 0) {
        for (int32_t d = Sunday; d <= Saturday; ++d)
            out.insert(static_cast<WeekDayType>(d));
        return 1;
    }
    if (text.CompareNoCase("weekday") == 0) {
        for (int32_t d = Monday; d <= Friday; ++d)
            out.insert(static_cast<WeekDayType>(d));
        return 1;
    }
    if (text.CompareNoCase("weekendday") == 0) {
        out.insert(Sunday);
        out.insert(Saturday);
        return 1;
    }
    std::istringstream words(text.str());
    std::string word;
    bool any = false;
    while (words >> word)
        for (int32_t d = 1; d <= 7; ++d)
            if (RruleSameNoCase(word.c_str(), kGraphDayNames[d])) {
                out.insert(static_cast<WeekDayType>(d));
                any = true;
            }
    return any ? 1 : 0;
}

int RecurrenceRuleHelper::GetDayOfWeekIndexWithExchangeString(const Text &text, WeekIndexType &out) {
    for (int32_t i = 1; i <= 5; ++i)
        if (text.CompareNoCase(kGraphIndexNames[i]) == 0) {
            out = static_cast<WeekIndexType>(i);
            return 1;
        }
    return 0;
}

// Full English month names in either case: "march" gives 3. On a miss the caller's value stays,
// which for a new structure is its initial one.
int RecurrenceRuleHelper::GetMonthWithExchangeString(const Text &text, uint32_t &out) {
    for (uint32_t m = 1; m <= 12; ++m)
        if (text.CompareNoCase(kMonthNames[m]) == 0) {
            out = m;
            return 1;
        }
    return 0;
}

int RecurrenceRuleHelper::GetFirstDayOfWeekWithExchangeString(const Text &text, WeekDayType &out) {
    for (int32_t d = 1; d <= 7; ++d)
        if (text.CompareNoCase(kGraphDayNames[d]) == 0) {
            out = static_cast<WeekDayType>(d);
            return 1;
        }
    return 0;
}

// ---- RFC text

int RecurrenceRuleHelper::ParseRFCRRuleFREQ(const Text &value, RFCRecurrenceRule_s &out) {
    // Reset first, so that an unknown word leaves no frequency behind. ParseRFCRRule itself still
    // returns 1 in that case; the converters that follow reject Freq_None.
    out.freq = Freq_None;
    for (int32_t f = 1; f <= 4; ++f)
        if (value == kFreqWords[f]) out.freq = static_cast<RecurrenceFreq>(f);
    PMX_LOG(2) << "[RecurrenceRuleHelper::ParseRFCRRuleFREQ] rfcRRule.freq is: " << out.freq;
    return out.freq != 0 ? 1 : 0;
}

// Reads one day with an optional position. "2TU" gives index 2 and Tuesday, "-1FR" gives Last and
// Friday, and a bare "MO" is treated as "1MO", the first Monday. Positions below -1 or above 4
// fail. The day is decoded before anything is stored, so a failure leaves out unchanged.
int RecurrenceRuleHelper::RFCByDayToIndexAndDayofWeek(const Text &value, RFCRecurrenceRule_s &out) {
    std::string v = value.str();
    if (v.size() == 2) v = "1" + v;
    WeekIndexType index = WeekIndex_None;
    if (v.size() == 4) {
        if (v.compare(0, 2, "-1") != 0) return 0;
        index = Last;
    } else if (v.size() == 3) {
        const char c = v[0];
        if (c >= '1' && c <= '4')
            index = static_cast<WeekIndexType>(c - '0');
        else if (c == '-')
            index = Last;
        else
            return 0;
    } else {
        return 0;
    }
    WeekDayType day = WeekDay_None;
    if (!RFCWeekDayToWeekDay(Text(v.substr(v.size() - 2)), day)) return 0;
    out.index = index;
    out.daysOfWeek.insert(day);
    return 1;
}

// Reads up to seven plain two-letter codes and stops at the first one it cannot use, keeping those
// before it: "MO,WE,XX,FR" stores Monday and Wednesday and still returns 1. A repeated code uses
// up one of the seven reads but is stored once.
int RecurrenceRuleHelper::RFCByDayToDaysofWeek(const Text &value, RFCRecurrenceRule_s &out) {
    std::istringstream parts(value.str());
    std::string code;
    int read = 0;
    while (read < 7 && std::getline(parts, code, ',')) {
        WeekDayType day = WeekDay_None;
        if (code.size() != 2 || !RFCWeekDayToWeekDay(Text(code), day)) break;
        out.daysOfWeek.insert(day);
        ++read;
    }
    return out.daysOfWeek.empty() ? 0 : 1;
}

// The frequency must already be known, so FREQ has to come before BYDAY in the rule text;
// otherwise this fails and parsing stops there. The plus signs are dropped on a copy, which makes
// "+2TU" the same as "2TU".
int RecurrenceRuleHelper::ParseRFCRRuleByDay(const Text &value, RFCRecurrenceRule_s &out) {
    Text v = value;
    v.Remove('+');
    if (out.freq != Freq_Weekly && out.freq != Freq_Monthly && out.freq != Freq_Yearly) return 0;
    if (v.GetLength() < 2) return 0;
    const bool hasComma = v.Find(",") != Text::npos;
    // A list may not contain negative positions, because the list reader takes plain day codes
    // only.
    if (hasComma && v.Find("-") != Text::npos) return 0;
    // The longest single form, "-1FR", has four characters, so anything longer is either a list or
    // is accepted below without storing a day.
    if (v.GetLength() <= 4) return RFCByDayToIndexAndDayofWeek(v, out);
    if (!hasComma) return 1;
    return RFCByDayToDaysofWeek(v, out);
}

int RecurrenceRuleHelper::ParseRFCRRuleWeekStart(const Text &value, RFCRecurrenceRule_s &out) {
    if (value.GetLength() != 2) return 0;
    // Decoded into a local, since a failed lookup writes WeekDay_None and would wipe a week start
    // read earlier.
    WeekDayType day = WeekDay_None;
    if (!RFCWeekDayToWeekDay(value, day)) return 0;
    out.weekStart = day;
    return 1;
}

// Needs a date of eight characters, a 'T' and a time of six, so "20240301" alone returns 0 with
// out set to 0. "20240301T100000Z" gives 1709287200. Any Z is stripped, and the time is taken as
// UTC with or without it.
int RecurrenceRuleHelper::RFCEndDateToTime(const Text &until, int64_t &out) {
    out = 0;
    Text t = until;
    RruleTrimBlanks(t);
    if (t.IsEmpty()) return 0;
    const size_t tPos = t.Find("T");
    Text date(tPos == Text::npos ? t.str() : t.str().substr(0, tPos));
    RruleTrimBlanks(date);
    if (date.GetLength() != 8) return 0;
    std::string time = tPos == Text::npos ? std::string() : t.str().substr(tPos + 1);
    const std::string strip = "Zz ";
    while (!time.empty() && strip.find(time.front()) != std::string::npos)
        time.erase(time.begin());
    while (!time.empty() && strip.find(time.back()) != std::string::npos)
        time.pop_back();
    if (time.size() != 6) return 0;
    struct tm parts {};
    // struct tm counts years from 1900 and months from 0, hence the two subtractions.
    parts.tm_year = std::atoi(date.str().substr(0, 4).c_str()) - 1900;
    parts.tm_mon = std::atoi(date.str().substr(4, 2).c_str()) - 1;
    parts.tm_mday = std::atoi(date.str().substr(6, 2).c_str());
    parts.tm_hour = std::atoi(time.substr(0, 2).c_str());
    parts.tm_min = std::atoi(time.substr(2, 2).c_str());
    parts.tm_sec = std::atoi(time.substr(4, 2).c_str());
    // timegm reads the fields as UTC; mktime would shift the result by the local zone of the
    // machine.
    out = static_cast<int64_t>(timegm(&parts));
    return 1;
}

// Splits at the first '=' and hands the value to the reader for its key. Keys must be in upper
// case. A 0, whether from a bad value or from a key not listed here, ends the caller's loop, so
// the pairs after it are not read.
int RecurrenceRuleHelper::ParseRFCRRuleKeyValuePair(const Text &pair, RFCRecurrenceRule_s &out) {
    const size_t eq = pair.Find("=");
    if (eq == Text::npos) return 0;
    Text key(pair.str().substr(0, eq));
    Text value(pair.str().substr(eq + 1));
    RruleTrimBlanks(key);
    RruleTrimBlanks(value);
    if (key.IsEmpty()) return 0;
    const char *prefix = "[RecurrenceRuleHelper::ParseRFCRRuleKeyValuePair] ";
    if (key == "FREQ") {
        if (!ParseRFCRRuleFREQ(value, out)) {
            PMX_LOG(2) << prefix << "parse rfcrrulr freq failed";
            return 0;
        }
        return 1;
    }
    if (key == "UNTIL") {
        // The text is kept even when no time can be worked out from it. An UNTIL that holds only a
        // date then has untilTime 0, and later steps can still see from the text that the rule has
        // an end.
        out.until = value;
        int64_t t = 0;
        out.untilTime = RFCEndDateToTime(value, t) ? t : 0;
        return 1;
    }
    if (key == "COUNT") {
        if (!RruleReadUnsigned(value, out.count)) {
            PMX_LOG(2) << prefix << "count is error, value is" << value;
            return 0;
        }
        return 1;
    }
    if (key == "INTERVAL") {
        if (!RruleReadUnsigned(value, out.interval)) {
            PMX_LOG(2) << prefix << "interval is error, value is" << value;
            return 0;
        }
        return 1;
    }
    if (key == "BYMONTH") {
        // Read into a local so that a month outside 1 to 12 does not reach the rule.
        uint32_t month = 0;
        if (!RruleReadUnsigned(value, month)) {
            PMX_LOG(2) << prefix << "bymonth is error, value is" << value;
            return 0;
        }
        if (month < 1 || month > 12) {
            PMX_LOG(2) << prefix << "month is between 1 and 12, month value is" << month;
            return 0;
        }
        out.byMonth = month;
        return 1;
    }
    if (key == "BYMONTHDAY") {
        // Only the first entry of a list is used: "15,30" gives 15. Without a comma, find returns
        // npos and substr takes the whole value.
        Text first(value.str().substr(0, value.str().find(',')));
        RruleTrimBlanks(first);
        int64_t day = 0;
        if (!RruleReadSigned(first, day)) {
            PMX_LOG(2) << prefix << "bymonthday is error, value is" << value;
            return 0;
        }
        if (day == 0 || day >= 32) {
            PMX_LOG(2) << prefix << "monthday is err, month value is" << day;
            return 0;
        }
        out.byMonthDay = static_cast<uint32_t>(static_cast<int32_t>(day));
        return 1;
    }
    if (key == "BYDAY") {
        if (!ParseRFCRRuleByDay(value, out)) {
            PMX_LOG(2) << prefix << "parse byday failed";
            return 0;
        }
        return 1;
    }
    if (key == "WKST") {
        if (!ParseRFCRRuleWeekStart(value, out)) {
            PMX_LOG(2) << prefix << "parse wkst failed";
            return 0;
        }
        return 1;
    }
    return 0;
}

// Fills in defaults once all pairs are read. A missing interval becomes 1, which
// ConvertRFCRRuleDataToOutlookRRuleData needs because it refuses 0. A monthly rule that names no
// day takes the UTC day of the month of its start: 1710496800 is 15 March 2024, so byMonthDay
// becomes 15. Without a start time it becomes 1.
void RecurrenceRuleHelper::AdapterRFCRULES(RFCRecurrenceRule_s &rule) {
    if (rule.interval == 0) rule.interval = 1;
    if (rule.freq == Freq_Monthly && rule.byMonthDay == 0 && rule.index == 0 && rule.daysOfWeek.empty()) {
        if (rule.startTime == 0) {
            rule.byMonthDay = 1;
        } else {
            const time_t t = static_cast<time_t>(rule.startTime);
            struct tm parts {};
            rule.byMonthDay = gmtime_r(&t, &parts) ? static_cast<uint32_t>(parts.tm_mday) : 0;
        }
    }
}

// Returns 1 once a colon is found, even if a pair is then rejected; what was read up to that pair
// stays. Callers therefore learn from the frequency, not from this result, whether the rule can be
// used.
int RecurrenceRuleHelper::ParseRFCRRule(const Text &rrule, RFCRecurrenceRule_s &out) {
    if (rrule.IsEmpty()) {
        PMX_LOG(2) << "[RecurrenceRuleHelper::ConvertRFCRRuleToGraphRRule] strRfcRRuleStr is empty";
        return 0;
    }
    Text copy = rrule;
    copy.Remove('\n');
    copy.Remove('\t');
    // The brackets go first because they enclose the quotes in the form ["RRULE:..."]; quotes
    // stripped earlier would still be shielded by them.
    RruleStripBoth(copy.str(), '[');
    RruleStripBoth(copy.str(), ']');
    RruleStripBoth(copy.str(), '"');
    const size_t colon = copy.Find(":");
    if (colon == Text::npos) {
        PMX_LOG(2) << "[RecurrenceRuleHelper::ConvertRFCRRuleToGraphRRule] strRfcRRule is Invalid";
        return 0;
    }
    // What stands before the first colon is dropped without a check of its name.
    const Text rest(copy.str().substr(colon + 1));
    for (const Text &pair : Pmx::SplitString(rest, ";"))
        if (!ParseRFCRRuleKeyValuePair(pair, out)) break;
    // Runs even when the loop stopped early, so the interval is at least 1 whenever the result is
    // 1.
    AdapterRFCRULES(out);
    return 1;
}

int RecurrenceRuleHelper::ParseRFCRRule(const Text &rrule, int64_t startTime, RFCRecurrenceRule_s &out) {
    // Must be set before parsing, because AdapterRFCRULES derives a missing day of the month from
    // it.
    out.startTime = startTime;
    return ParseRFCRRule(rrule, out);
}

// Keeps only the date part of the start: "2024-03-01T10:00:00" becomes "2024-03-01". The Graph
// output later needs this date and fails without it. A start without a 'T' is accepted only if
// allowDateOnlyStart is set.
int RecurrenceRuleHelper::ParseRFCRRule(const Text &rrule, const Text &startDateTime, RFCRecurrenceRule_s &out,
                                        int allowDateOnlyStart) {
    if (startDateTime.IsEmpty()) return 0;
    const size_t t = startDateTime.Find("T");
    if (!allowDateOnlyStart && t == Text::npos) {
        PMX_LOG(2) << "[RecurrenceRuleHelper::ConvertRFCRRuleToGraphRRule] strRfcRRule format is Invalid";
        return 0;
    }
    out.startDate = t == Text::npos ? startDateTime : Text(startDateTime.str().substr(0, t));
    return ParseRFCRRule(rrule, out);
}

// The set is ordered, so the days come out from Sunday to Saturday whatever the input order was:
// Wednesday and Monday give "MO,WE". The position is put in front only for a monthly rule with
// exactly one day: index 2 with Tuesday gives "2TU", and Last with Friday gives "-1FR".
int RecurrenceRuleHelper::DaysofWeekToRFCByDay(const RFCRecurrenceRule_s &rule, Text &out) {
    out.clear();
    for (WeekDayType day : rule.daysOfWeek) {
        if (day < Sunday || day > Saturday) continue;
        if (!out.IsEmpty()) out += ",";
        out += kRfcDayCodes[day];
    }
    if (rule.freq == Freq_Monthly && rule.index >= 1 && rule.index <= 5 && rule.daysOfWeek.size() == 1)
        out = Text(kSetPosTexts[rule.index]) + out;
    return out.IsEmpty() ? 0 : 1;
}

// FREQ is written ahead of the sorted keys, which ParseRFCRRuleByDay depends on when the text is
// read back. A weekly rule with interval 2 on Monday and Wednesday gives
// "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;INTERVAL=2". Fields that are 0 or empty are left out.
int RecurrenceRuleHelper::RFCRRuleDataToRFCFormat(const RFCRecurrenceRule_s &rule, Text &out) {
    if (rule.freq < 1 || rule.freq > 4) return 0;
    std::map<std::string, std::string> parts; // ascending byte order of the keys
    if (rule.interval != 0) parts["INTERVAL"] = std::to_string(rule.interval);
    if (rule.count != 0) parts["COUNT"] = std::to_string(rule.count);
    if (!rule.until.IsEmpty()) parts["UNTIL"] = rule.until.str();
    if (rule.weekStart >= 1 && rule.weekStart <= 7) parts["WKST"] = kRfcDayCodes[rule.weekStart];
    if (rule.byMonth != 0) parts["BYMONTH"] = std::to_string(rule.byMonth);
    if (rule.byMonthDay != 0) parts["BYMONTHDAY"] = std::to_string(rule.byMonthDay);
    if (!rule.daysOfWeek.empty()) {
        Text byDay;
        DaysofWeekToRFCByDay(rule, byDay);
        parts["BYDAY"] = byDay.str();
    }
    // A rule with nothing but a frequency fails; a non-zero interval is enough to pass.
    if (parts.empty()) return 0;
    std::string text = std::string("RRULE:FREQ=") + kFreqWords[rule.freq] + ";";
    for (const auto &kv : parts)
        text += kv.first + "=" + kv.second + ";";
    // Each part was added with a closing ';', so the last one has to come off.
    text.pop_back();
    out = text;
    return 1;
}

// ---- Graph and Exchange

int RecurrenceRuleHelper::ParseGraphRRule(const Text &graphJson, const Text &startDate, GraphRecurrenceRule_s &out,
                                          const Text &timeZone) {
    // The start date comes from the caller, not from the JSON range. The output fields are filled
    // as they are found, so after a failure some may already be set.
    if (graphJson.IsEmpty()) return 0;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const std::string &s = graphJson.str();
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors)) {
        PMX_LOG(4) << "[RecurrenceRuleHelper::ParseGraphRRule] Failed to parse JSON data for:" << errors;
        return 0;
    }
    // Indexing by name is valid in jsoncpp only for an object or null value, so an array or a
    // plain value at the top must be turned away first.
    if (!root.isObject()) return 0;
    const Json::Value &range = root["range"];
    const Json::Value &pattern = root["pattern"];
    if (range.isObject() && range["type"].isString() && !range["type"].asString().empty()) {
        const std::string type = range["type"].asString();
        if (type == "endDate")
            out.rangeType = Range_EndDate;
        else if (type == "noEnd")
            out.rangeType = Range_NoEnd;
        else if (type == "numbered")
            out.rangeType = Range_Numbered;
        else
            return 0;
    }
    // The end date is extended to 23:59 so that the last day itself is still covered: "2024-03-01"
    // becomes "2024-03-01T23:59:00Z". The call after it writes nothing, so this text is what the
    // next step receives.
    if (out.rangeType == Range_EndDate && range["endDate"].isString() && !range["endDate"].asString().empty()) {
        out.endDate = range["endDate"].asString() + "T23:59:00Z";
        KaloCalendarTimeUtil::ConvertLocalTime2GMT(out.endDate, timeZone, out.endDate);
    }
    // The counts are unsigned 32-bit: an integer outside that range (a negative one, say) is taken as absent,
    // an interval outside it fails the rule.
    if (out.rangeType == Range_Numbered) Pmx::ReadJsonUInt(range, "numberOfOccurrences", out.numberOfOccurrences);
    out.startDate = startDate;
    if (!pattern.isObject() || !pattern["type"].isString() || pattern["type"].asString().empty()) return 0;
    // The result is not checked here. An unknown type leaves Pattern_None, the parse goes on, and
    // ConvertOutlookRRuleDataToRFCRRuleData then refuses the rule.
    GetRecurrencePatternTypeWithGraphString(pattern["type"].asString(), out.patternType);
    if (!Pmx::ReadJsonUInt(pattern, "interval", out.interval)) return 0;
    Pmx::ReadJsonUInt(pattern, "month", out.month);
    Pmx::ReadJsonUInt(pattern, "dayOfMonth", out.dayOfMonth);
    if (pattern["index"].isString() && !pattern["index"].asString().empty())
        GetIndexWithGraphString(pattern["index"].asString(), out.index);
    if (pattern["firstDayOfWeek"].isString() && !pattern["firstDayOfWeek"].asString().empty())
        GetWeekDayTypeWithGraphString(pattern["firstDayOfWeek"].asString(), out.firstDayOfWeek);
    if (pattern["daysOfWeek"].isArray())
        for (const Json::Value &d : pattern["daysOfWeek"]) {
            // Entries that are not strings or not known day names are skipped without failing the
            // rule.
            WeekDayType day = WeekDay_None;
            if (d.isString() && GetWeekDayTypeWithGraphString(d.asString(), day)) out.daysOfWeek.insert(day);
        }
    return 1;
}

// Reads one pattern element and one range element below the given element. Missing children leave
// their fields unchanged, and any element that is not null gives 1; if no pattern or range was
// found, the types stay unset and the conversion to RFC data refuses them.
int RecurrenceRuleHelper::ParseExchangeRRule(const tinyxml2::XMLElement *element, GraphRecurrenceRule_s &out) {
    if (!element) return 0;
    struct PatternForm {
        const char *name;
        RecurrencePatternType type;
    };
    // tinyxml2 does not resolve namespaces, so the names match only when the document uses the
    // prefix "t:" itself. If several patterns were present, the first in this table would win.
    static const PatternForm patterns[] = {
        {"t:RelativeYearlyRecurrence", RelativeYearly},
        {"t:AbsoluteYearlyRecurrence", AbsoluteYearly},
        {"t:RelativeMonthlyRecurrence", RelativeMonthly},
        {"t:AbsoluteMonthlyRecurrence", AbsoluteMonthly},
        {"t:WeeklyRecurrence", Weekly},
        {"t:DailyRecurrence", Daily},
    };
    for (const PatternForm &p : patterns) {
        const tinyxml2::XMLElement *e = RecurrenceChild(element, p.name);
        if (!e) continue;
        out.patternType = p.type;
        // Which children are read depends on the pattern: the relative forms use weekdays and an
        // index, the absolute forms a day of the month, and the yearly forms a month. The yearly
        // forms have no interval read, so that field keeps its initial value.
        const bool yearly = p.type == RelativeYearly || p.type == AbsoluteYearly;
        if (p.type == RelativeYearly || p.type == RelativeMonthly || p.type == Weekly)
            if (const auto *d = RecurrenceChild(e, "t:DaysOfWeek"))
                GetDaysOfWeekWithExchangeString(RruleElementText(d), out.daysOfWeek);
        if (p.type == RelativeYearly || p.type == RelativeMonthly)
            if (const auto *i = RecurrenceChild(e, "t:DayOfWeekIndex"))
                GetDayOfWeekIndexWithExchangeString(RruleElementText(i), out.index);
        if (yearly)
            if (const auto *m = RecurrenceChild(e, "t:Month"))
                GetMonthWithExchangeString(RruleElementText(m), out.month);
        if (p.type == AbsoluteYearly || p.type == AbsoluteMonthly)
            if (const auto *d = RecurrenceChild(e, "t:DayOfMonth"))
                RruleReadUnsigned(RruleElementText(d), out.dayOfMonth);
        if (!yearly)
            if (const auto *i = RecurrenceChild(e, "t:Interval")) RruleReadUnsigned(RruleElementText(i), out.interval);
        if (p.type == Weekly)
            if (const auto *f = RecurrenceChild(e, "t:FirstDayOfWeek"))
                GetFirstDayOfWeekWithExchangeString(RruleElementText(f), out.firstDayOfWeek);
        break;
    }
    // Cuts the date to ten characters, which drops a zone suffix: "2024-03-01Z" becomes
    // "2024-03-01".
    auto dateOf = [](const tinyxml2::XMLElement *e) { return Text(RruleElementText(e).str().substr(0, 10)); };
    if (const auto *e = RecurrenceChild(element, "t:NoEndRecurrence")) {
        out.rangeType = Range_NoEnd;
        if (const auto *s = RecurrenceChild(e, "t:StartDate")) out.startDate = dateOf(s);
    } else if (const auto *e2 = RecurrenceChild(element, "t:EndDateRecurrence")) {
        out.rangeType = Range_EndDate;
        if (const auto *s = RecurrenceChild(e2, "t:StartDate")) out.startDate = dateOf(s);
        if (const auto *d = RecurrenceChild(e2, "t:EndDate")) out.endDate = dateOf(d);
    } else if (const auto *e3 = RecurrenceChild(element, "t:NumberedRecurrence")) {
        out.rangeType = Range_Numbered;
        if (const auto *s = RecurrenceChild(e3, "t:StartDate")) out.startDate = dateOf(s);
        if (const auto *n = RecurrenceChild(e3, "t:NumberOfOccurrences"))
            RruleReadUnsigned(RruleElementText(n), out.numberOfOccurrences);
    }
    return 1;
}

// Copies the range first and then the pattern, so out may hold the end of the rule even when the
// pattern type is refused.
int RecurrenceRuleHelper::ConvertOutlookRRuleDataToRFCRRuleData(const GraphRecurrenceRule_s &in,
                                                                RFCRecurrenceRule_s &out) {
    if (in.rangeType == Range_None) return 0;
    out.startDate = in.startDate;
    if (in.rangeType == Range_EndDate) {
        // Removing dashes and colons gives the RFC form: "2024-03-01T23:59:00Z" becomes
        // "20240301T235900Z", with untilTime 1709337540. An Exchange end date has no time part, so
        // it becomes "20240301" and untilTime stays 0.
        Text until = in.endDate;
        until.Remove('-');
        until.Remove(':');
        out.until = until;
        int64_t t = 0;
        out.untilTime = RFCEndDateToTime(until, t) ? t : 0;
    } else if (in.rangeType == Range_Numbered) {
        out.count = in.numberOfOccurrences;
    }
    if (in.patternType < 1 || in.patternType > 6) return 0;
    // Indexed by the pattern type; the absolute and relative forms fall together into one
    // frequency. The range check above keeps the index inside the table.
    static const RecurrenceFreq freqOf[] = {Freq_None,    Freq_Daily,  Freq_Weekly, Freq_Monthly,
                                            Freq_Monthly, Freq_Yearly, Freq_Yearly};
    out.freq = freqOf[in.patternType];
    out.interval = in.interval;
    out.byMonth = in.month;
    // Only the day fields that belong to the pattern are copied, so a stray day of the month in a
    // weekly rule, for example, does not end up in the RFC text.
    if (in.patternType == Weekly) {
        out.weekStart = in.firstDayOfWeek;
        out.daysOfWeek = in.daysOfWeek;
    } else if (in.patternType == RelativeMonthly || in.patternType == RelativeYearly) {
        out.daysOfWeek = in.daysOfWeek;
        out.index = in.index;
    } else if (in.patternType == AbsoluteMonthly || in.patternType == AbsoluteYearly) {
        out.byMonthDay = in.dayOfMonth;
    }
    return 1;
}

// The 'T' must stand right after an eight-character date: "20240301T235900Z" gives "2024-03-01".
// An end without a time part fails, and with it the conversion to Graph data.
int RecurrenceRuleHelper::RFCEndDateToOutlookEndDate(const Text &until, Text &out) {
    const size_t t = until.Find("T");
    if (t == Text::npos || t != 8) return 0;
    const std::string &s = until.str();
    out = s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
    return 1;
}

// An end date takes precedence over a count, and a rule with neither has no end.
int RecurrenceRuleHelper::ConvertRFCRRuleDataToOutlookRRuleData(const RFCRecurrenceRule_s &in,
                                                                GraphRecurrenceRule_s &out) {
    if (in.freq == Freq_None) return 0;
    out.startDate = in.startDate;
    if (!in.until.IsEmpty()) {
        out.rangeType = Range_EndDate;
        if (!RFCEndDateToOutlookEndDate(in.until, out.endDate)) return 0;
    } else if (in.count != 0) {
        out.rangeType = Range_Numbered;
        out.numberOfOccurrences = in.count;
    } else {
        out.rangeType = Range_NoEnd;
    }
    switch (in.freq) {
    case Freq_Daily:
        out.patternType = Daily;
        break;
    case Freq_Weekly:
        out.patternType = Weekly;
        break;
    case Freq_Monthly:
        // The presence of weekdays chooses the form: BYDAY=2TU becomes relativeMonthly with index
        // second, while BYMONTHDAY=15 becomes absoluteMonthly with day 15. The yearly case below
        // follows the same rule.
        out.patternType = in.daysOfWeek.empty() ? AbsoluteMonthly : RelativeMonthly;
        if (in.daysOfWeek.empty()) out.dayOfMonth = in.byMonthDay;
        break;
    // Freq_None was turned away at the top, so this branch handles the yearly rules.
    default:
        out.patternType = in.daysOfWeek.empty() ? AbsoluteYearly : RelativeYearly;
        if (in.daysOfWeek.empty()) out.dayOfMonth = in.byMonthDay;
        break;
    }
    if (in.interval == 0) return 0;
    out.interval = in.interval;
    out.daysOfWeek = in.daysOfWeek;
    out.firstDayOfWeek = in.weekStart;
    out.index = in.index;
    out.month = in.byMonth;
    return 1;
}

// A range type, a start date, a pattern type and a non-zero interval are required; other fields
// are left out when 0 or empty. The text is written only after the checks have passed, so a
// failure leaves out unchanged.
int RecurrenceRuleHelper::OutlookRRuleDataToJsonFormat(const GraphRecurrenceRule_s &rule, Text &out) {
    static const char *const rangeNames[] = {"", "endDate", "noEnd", "numbered"};
    if (rule.rangeType < 1 || rule.rangeType > 3) return 0;
    Json::Value root(Json::objectValue);
    Json::Value &range = root["range"];
    range["type"] = rangeNames[rule.rangeType];
    if (rule.startDate.IsEmpty()) return 0;
    range["startDate"] = rule.startDate.str();
    if (!rule.endDate.IsEmpty()) range["endDate"] = rule.endDate.str();
    if (!rule.recurrenceTimeZone.IsEmpty()) range["recurrenceTimeZone"] = rule.recurrenceTimeZone.str();
    if (rule.numberOfOccurrences != 0) range["numberOfOccurrences"] = static_cast<Json::UInt>(rule.numberOfOccurrences);
    if (rule.patternType < 1 || rule.patternType > 6) return 0;
    Json::Value &pattern = root["pattern"];
    pattern["type"] = kPatternNames[rule.patternType];
    if (rule.index >= 1 && rule.index <= 5) pattern["index"] = kGraphIndexNames[rule.index];
    if (rule.firstDayOfWeek >= 1 && rule.firstDayOfWeek <= 7)
        pattern["firstDayOfWeek"] = kGraphDayNames[rule.firstDayOfWeek];
    if (!rule.daysOfWeek.empty()) {
        Json::Value days(Json::arrayValue);
        for (WeekDayType d : rule.daysOfWeek)
            if (d >= Sunday && d <= Saturday) days.append(kGraphDayNames[d]);
        pattern["daysOfWeek"] = days;
    }
    if (rule.dayOfMonth != 0) pattern["dayOfMonth"] = static_cast<Json::UInt>(rule.dayOfMonth);
    if (rule.interval == 0) return 0;
    pattern["interval"] = static_cast<Json::UInt>(rule.interval);
    if (rule.month != 0) pattern["month"] = static_cast<Json::UInt>(rule.month);
    // The default writer settings indent the output, so the JSON text spans several lines.
    Json::StreamWriterBuilder writer;
    out = Json::writeString(writer, root);
    PMX_LOG(2) << "[RecurrenceRuleHelper::GraphRRuleDataToJsonFormat] jsGraphRRULE is:" << out;
    return 1;
}

// Chains three steps: JSON to Graph data, Graph data to RFC data, RFC data to text. The text is
// wrapped as a JSON array with one string, ["RRULE:..."], the form that ParseRFCRRule unwraps. out
// is assigned last, so it stays unchanged if a step fails.
int RecurrenceRuleHelper::ConvertGraphRRuleToRFCRRule(const Text &graphJson, const Text &startDate,
                                                      const Text &timeZone, Text &out) {
    GraphRecurrenceRule_s graph;
    RFCRecurrenceRule_s rfc;
    Text text;
    if (!ParseGraphRRule(graphJson, startDate, graph, timeZone)) return 0;
    if (!ConvertOutlookRRuleDataToRFCRRuleData(graph, rfc)) return 0;
    if (!RFCRRuleDataToRFCFormat(rfc, text)) return 0;
    out = "[\"" + text + "\"]";
    return 1;
}

// Same chain as the Graph version, with the XML element as source and the same wrapped result. The
// start date is taken from the XML here and does not appear in the text.
int RecurrenceRuleHelper::ConvertExchangeRRuleToRFCRRule(const tinyxml2::XMLElement *element, Text &out) {
    GraphRecurrenceRule_s graph;
    RFCRecurrenceRule_s rfc;
    Text text;
    if (!ParseExchangeRRule(element, graph)) return 0;
    if (!ConvertOutlookRRuleDataToRFCRRuleData(graph, rfc)) return 0;
    if (!RFCRRuleDataToRFCFormat(rfc, text)) return 0;
    out = "[\"" + text + "\"]";
    return 1;
}

int RecurrenceRuleHelper::ConvertRFCRRuleToGraphRRule(const Text &rrule, const Text &startDateTime, const Text &,
                                                      Text &out, int allowDateOnlyStart) {
    Text copy = rrule;
    // Brackets are removed throughout the copy; the quotes left at its ends are stripped by
    // ParseRFCRRule.
    copy.Remove('[');
    copy.Remove(']');
    RFCRecurrenceRule_s rfc;
    GraphRecurrenceRule_s graph;
    if (!ParseRFCRRule(copy, startDateTime, rfc, allowDateOnlyStart)) return 0;
    if (!ConvertRFCRRuleDataToOutlookRRuleData(rfc, graph)) return 0;
    return OutlookRRuleDataToJsonFormat(graph, out);
}

// ---- the maker's recurring-meeting record

int RecurrenceRuleHelper::ParseRFCDataToKaloBySetPos(WeekIndexType index, Text &out) {
    if (index < 1 || index > 5) return 0;
    out = kSetPosTexts[index];
    return 1;
}

// Reverse of ParseRFCDataToKaloBySetPos. The digit is turned straight into the enum, which works
// because First to Fourth are 1 to 4. Any other text resets the index to none.
int RecurrenceRuleHelper::ParseKaloBySetPosToRFCData(const Text &value, RFCRecurrenceRule_s &out) {
    if (value == "-1")
        out.index = Last;
    else if (value == "1" || value == "2" || value == "3" || value == "4")
        out.index = static_cast<WeekIndexType>(value[0] - '0');
    else
        out.index = WeekIndex_None;
    return out.index != WeekIndex_None ? 1 : 0;
}

// Reports two things separately: the result says whether the rule could be expressed, and
// withinLimit says whether its length is allowed. A rule that is too long still returns 1 with
// withinLimit 0. Items are appended to out without clearing it, so the record should start empty.
int RecurrenceRuleHelper::ConvertRFCRRuleDataToKALORecurring(const RFCRecurrenceRule_s &rule,
                                                             const TX_webservice::MaxOccurrenceLimit_s &limits,
                                                             kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit,
                                                             int occurrenceCount, int allowNoEnd) {
    if (rule.freq == Freq_None) return 0;
    withinLimit = 1;
    out.startTime = rule.startTime;
    // Both fields are tested because an end date without a time has its text set but untilTime 0.
    if (rule.untilTime != 0 || !rule.until.IsEmpty()) {
        out.endType = "END_DATETIME";
        out.endTime = rule.untilTime;
    } else if (allowNoEnd) {
        if (rule.count != 0) {
            out.endType = "END_TIMES";
            out.times = rule.count;
        } else {
            out.endType = "NO_END";
        }
    } else {
        out.endType = "END_TIMES";
        const int64_t max = rule.freq == Freq_Daily     ? limits.dailyMax
                            : rule.freq == Freq_Weekly  ? limits.weeklyMax
                            : rule.freq == Freq_Monthly ? limits.monthlyMax
                                                        : 50;
        // Where an open end is not allowed, the number of meetings is capped. With a daily limit
        // of 30, a count of 45 gives 30 and clears withinLimit, while a missing count also gives
        // 30 but leaves withinLimit at 1, since nothing was asked for beyond the limit.
        if (rule.count > 0 && rule.count <= max) {
            out.times = rule.count;
        } else {
            out.times = static_cast<uint32_t>(max < 0 ? 0 : max);
            if (rule.count > max) withinLimit = 0;
        }
    }
    out.items.emplace_back("INTERVAL", std::to_string(rule.interval));
    switch (rule.freq) {
    case Freq_Daily:
        out.ruleType = "DAILY";
        if (occurrenceCount > limits.dailyMax) withinLimit = 0;
        return 1;
    case Freq_Weekly: {
        out.ruleType = "WEEKLY";
        if (occurrenceCount > limits.weeklyMax) withinLimit = 0;
        std::string days;
        // The record stores days as numbers, not codes: Monday and Wednesday become "2,4".
        for (WeekDayType d : rule.daysOfWeek)
            days += (days.empty() ? "" : ",") + std::to_string(d);
        out.items.emplace_back("BYDAY", days);
        return 1;
    }
    case Freq_Monthly:
        out.ruleType = "MONTHLY";
        if (occurrenceCount > limits.monthlyMax) withinLimit = 0;
        // A position takes precedence over a day of the month, and only one weekday goes with it.
        // The second Tuesday is stored as BYSETPOS "2" and BYDAY "3"; from several days the lowest
        // number is taken.
        if (rule.index != 0) {
            Text pos;
            ParseRFCDataToKaloBySetPos(rule.index, pos);
            out.items.emplace_back("BYSETPOS", pos);
            if (!rule.daysOfWeek.empty()) out.items.emplace_back("BYDAY", std::to_string(*rule.daysOfWeek.begin()));
        } else if (rule.byMonthDay != 0) {
            out.items.emplace_back("BYMONTHDAY", std::to_string(rule.byMonthDay));
        }
        return 1;
    // Yearly rules end here and fail. By then the start, the end and the INTERVAL item are already
    // in out, so the record must not be used after a 0.
    default:
        return 0;
    }
}

// The start time goes in with the parse, because a monthly rule without a day takes its day from
// it. This method takes allowNoEnd before occurrenceCount and the one it calls takes them the
// other way round; both are int, so the compiler would not notice a swap.
int RecurrenceRuleHelper::ConvertRFCRRuleToKALORecurring(const Text &rrule, int64_t startTime,
                                                         const TX_webservice::MaxOccurrenceLimit_s &limits,
                                                         kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit,
                                                         int allowNoEnd, int occurrenceCount) {
    RFCRecurrenceRule_s rfc;
    if (!ParseRFCRRule(rrule, startTime, rfc)) return 0;
    return ConvertRFCRRuleDataToKALORecurring(rfc, limits, out, withinLimit, occurrenceCount, allowNoEnd);
}

int RecurrenceRuleHelper::ConvertGraphRuleToKaloRecurrence(const Text &graphJson, int64_t startTime,
                                                           const TX_webservice::MaxOccurrenceLimit_s &limits,
                                                           kalo_data::kMeetingRecurrenceRule_s &out, int &withinLimit,
                                                           int allowNoEnd, int occurrenceCount) {
    GraphRecurrenceRule_s graph;
    RFCRecurrenceRule_s rfc;
    // The start date and the zone may be empty here, as the meeting record carries its start in
    // seconds.
    if (!ParseGraphRRule(graphJson, Text(), graph, Text())) return 0;
    if (!ConvertOutlookRRuleDataToRFCRRuleData(graph, rfc)) return 0;
    // Set by hand after the conversion, which fills in only the start date.
    rfc.startTime = startTime;
    return ConvertRFCRRuleDataToKALORecurring(rfc, limits, out, withinLimit, occurrenceCount, allowNoEnd);
}

// Rebuilds RFC data from the record. A record without items is refused, as is a rule type other
// than daily, weekly or monthly. An end type other than the two tested leaves the rule without an
// end.
int RecurrenceRuleHelper::ConvertKALORecurringToRFCRRuleData(const kalo_data::kMeetingRecurrenceRule_s &rule,
                                                             RFCRecurrenceRule_s &out) {
    if (rule.items.empty()) return 0;
    out.startTime = rule.startTime;
    if (rule.endType == "END_TIMES") {
        out.count = rule.times;
    } else if (rule.endType == "END_DATETIME") {
        out.untilTime = rule.endTime;
        // Turns the end into text, because that is what RFCRRuleDataToRFCFormat writes: 1709337540
        // gives "20240301T235900Z". An end time of 0 or less leaves the text empty, so no UNTIL is
        // written.
        KaloCalendarTimeUtil::FormatTimeToRFCDateStr(rule.endTime, out.until);
        out.count = 0;
    }
    for (const auto &item : rule.items)
        if (item.first == "INTERVAL") {
            // An interval that cannot be read becomes 0 and is then left out of the text; under
            // RFC 5545 a missing INTERVAL means 1.
            if (!RruleReadUnsigned(item.second, out.interval)) out.interval = 0;
            break;
        }
    // Reads a day number from 1 to 7, with blanks around it allowed, so the pieces of "2, 4" both
    // work. day is written only on success.
    auto dayNumber = [](const Text &t, WeekDayType &day) {
        Text trimmed = t;
        RruleTrimBlanks(trimmed);
        uint32_t v = 0;
        if (!RruleReadUnsigned(trimmed, v) || v < 1 || v > 7) return false;
        day = static_cast<WeekDayType>(v);
        return true;
    };
    if (rule.ruleType == "DAILY") {
        out.freq = Freq_Daily;
    } else if (rule.ruleType == "WEEKLY") {
        out.freq = Freq_Weekly;
        for (const auto &item : rule.items)
            if (item.first == "BYDAY") {
                // Pieces that are not valid day numbers are skipped, and the rest of the list is
                // still used.
                for (const Text &piece : Pmx::SplitString(item.second, ",")) {
                    WeekDayType day = WeekDay_None;
                    if (dayNumber(piece, day)) out.daysOfWeek.insert(day);
                }
                break;
            }
    } else if (rule.ruleType == "MONTHLY") {
        out.freq = Freq_Monthly;
        // The items may come in any order. BYDAY holds a single number here, matching what the
        // monthly case above writes; a list such as "2,3" is not a number and adds no day.
        for (const auto &item : rule.items) {
            if (item.first == "BYSETPOS")
                ParseKaloBySetPosToRFCData(item.second, out);
            else if (item.first == "BYMONTHDAY")
                RruleReadUnsigned(item.second, out.byMonthDay);
            else if (item.first == "BYDAY") {
                WeekDayType day = WeekDay_None;
                if (dayNumber(item.second, day)) out.daysOfWeek.insert(day);
            }
        }
    } else {
        return 0;
    }
    return 1;
}

// startTime is set as soon as the record has been read, even if writing the text then fails. The
// result is the bare "RRULE:..." text, without the brackets and quotes that the Graph and Exchange
// conversions add.
int RecurrenceRuleHelper::ConvertKALORecurringToRFCRRule(const kalo_data::kMeetingRecurrenceRule_s &rule,
                                                         int64_t &startTime, Text &out) {
    RFCRecurrenceRule_s rfc;
    if (!ConvertKALORecurringToRFCRRuleData(rule, rfc)) return 0;
    startTime = rfc.startTime;
    return RFCRRuleDataToRFCFormat(rfc, out);
}

// Compares the plain fields first and stops at the first difference, so the log names one cause.
// Items are compared only when those fields agree.
int RecurrenceRuleHelper::IsKaloRecurrenceRuleSame(const kalo_data::kMeetingRecurrenceRule_s &l,
                                                   const kalo_data::kMeetingRecurrenceRule_s &r) {
    const char *p = "[RecurrenceRuleHelper::IsKaloRecurrenceRuleSame] ";
    int same = 1;
    if (l.ruleType != r.ruleType) {
        PMX_LOG(2) << p << "ruleType is not same! lRule ruleType:" << l.ruleType << " rRule ruleType:" << r.ruleType;
        same = 0;
    } else if (l.startTime != r.startTime) {
        PMX_LOG(2) << p << "startTime is not same! lRule startTime:" << l.startTime
                   << " rRule startTime:" << r.startTime;
        same = 0;
    } else if (l.endType != r.endType) {
        PMX_LOG(2) << p << "endType is not same! lRule endType:" << l.endType << " rRule endType:" << r.endType;
        same = 0;
    } else if (l.endTime != r.endTime) {
        PMX_LOG(2) << p << "endTime is not same! lRule endTime:" << l.endTime << " rRule endTime:" << r.endTime;
        same = 0;
    } else if (l.times != r.times) {
        PMX_LOG(2) << p << "times is not same! lRule times:" << l.times << " rRule times:" << r.times;
        same = 0;
    } else {
        for (const auto &li : l.items) {
            // Items are matched by name, so their order does not matter; the first entry with the
            // same name in the right-hand rule is the one compared. Values are compared as text,
            // so "1" and "01" differ.
            const std::pair<Text, Text> *match = nullptr;
            for (const auto &ri : r.items)
                if (ri.first == li.first) {
                    match = &ri;
                    break;
                }
            if (!match) {
                PMX_LOG(2) << p << "lRuleItem can not found in the rRuleItem! rRule Item:" << li.first;
                same = 0;
                break;
            }
            if (match->second != li.second) {
                PMX_LOG(2) << p << "rruleitem is not same! lRule item:" << li.first << " value: " << li.second
                           << " rRule item:" << match->first << " value: " << match->second;
                same = 0;
                break;
            }
        }
    }
    PMX_LOG(2) << p << "bRet:" << same;
    return same;
}

} // namespace kalo_calendarapp
