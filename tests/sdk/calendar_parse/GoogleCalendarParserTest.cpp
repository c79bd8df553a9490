// The Google-format answers besides events: calendar lists with folders, a calendar, access rules,
// user settings and working hours, free/busy and the user profile.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"

namespace google_calendar_parser_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;

// The list parser drops unusable entries one by one and still returns 1, so the result says that
// the page had an items array, not that its entries were good. Of the five items here c1 and c4
// come through, and of the five folder entries f1 and f2.
TEST(GoogleCalendarList, PageWithFoldersColoursAndNotifications) {
    logging::ScopedLogCapture log;
    GoogleApiParser parser;
    // Both tables have to be filled before the parse. The first turns the background "#ac725e"
    // into "#795548", and the second gives the core id "4" for it in place of the answer's own
    // "7".
    parser.InitGoogleOldColors2NewColorsMap();
    parser.InitGoogleBkColor2KaloCalColorIdVec();
    std::vector<CalendarListResource_> calendars;
    std::vector<CalendarFolder_> folders;
    // A stale value, so the check below shows that nextPageToken overwrites it.
    Text token = "old";
    ASSERT_EQ(parser.ParseGoogleCalendarList(R"({"nextPageToken":"n2","items":[
        {"id":"c1","accessRole":"owner","colorId":"7","backgroundColor":"#ac725e","summary":"","resourceName":"Room A",
         "primary":true,"selected":true,"hidden":false,"timeZone":"Europe/Berlin",
         "defaultReminders":[{"method":"popup","minutes":10}],
         "notificationSettings":{"notifications":[{"method":"email","type":"eventCreation"},
                                                   {"method":"email","type":"eventExploded"},{"type":"agenda"},
                                                   {"method":"popup","type":"agenda"}]}},
        {"id":"c2"}, null, {"id":3,"accessRole":"reader"}, {"id":"c4","accessRole":"reader","summary":"S","resourceName":"R"}],
      "folders":[{"id":"f1","name":"Team","position":3,"orderBy":"CUSTOM","items":[{"id":"c1","position":1},{"position":"x"}]},
                 {"id":"f2","orderBy":"manual"},{"id":""},{"id":"f3","items":{}},null]})",
                                             calendars, folders, token),
              1);
    EXPECT_EQ(token.str(), "n2");
    ASSERT_EQ(calendars.size(), 2u);
    const CalendarListResource_ &c1 = calendars[0];
    // An empty summary falls back to resourceName. The last item has both, and there "S" wins over
    // "R".
    EXPECT_EQ(c1.summary.str(), "Room A");
    EXPECT_EQ(c1.backgroundColor.str(), "#795548"); // classic colour to modern
    EXPECT_EQ(c1.colorId.str(), "4");               // and its core colour id
    EXPECT_EQ(c1.primary, 1);
    EXPECT_EQ(c1.defaultReminders.size(), 1u);
    // Four notifications come in and two remain: "eventExploded" is no known type, and the first
    // agenda entry has no method. The known names become numbers, eventCreation 0 and agenda 4.
    ASSERT_EQ(c1.notifications.size(), 2u); // the type name as its code
    EXPECT_EQ(c1.notifications[0].type, 0);
    EXPECT_EQ(c1.notifications[0].method.str(), "email");
    EXPECT_EQ(c1.notifications[1].type, 4);
    EXPECT_EQ(c1.notifications[1].method.str(), "popup");
    EXPECT_EQ(calendars[1].summary.str(), "S");
    // Three items are refused (c2, the null and the one with a numeric id) but the line is written
    // twice, so a refusal does not necessarily leave this trace.
    EXPECT_EQ(log.Count("ParseGoogleCalendarList: One item has no id or no accessRole"), 2u);
    // A folder without items is fine, as f2 shows, but f3 is refused because its items member is
    // an object. The empty id and the null are refused too.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].orderBy, 1);
    EXPECT_EQ(folders[0].position, 3);
    ASSERT_EQ(folders[0].items.size(), 2u);
    // The second entry of f1 has no id and a text as position. It is kept all the same, and the
    // position falls back to 0.
    EXPECT_EQ(folders[0].items[1].position, 0);
    EXPECT_EQ(folders[1].orderBy, 0);

    // A missing items member or one that is no array fails the whole answer, as do a root that is
    // no object and broken text. An empty array is a good page without calendars.
    struct {
        const char *json;
        int result;
    } bad[] = {{R"({"folders":[]})", 0}, {R"({"items":{}})", 0}, {"[]", 0}, {"{", 0}, {R"({"items":[]})", 1}};
    for (const auto &b : bad) {
        SCOPED_TRACE(b.json);
        Text t = "kept";
        std::vector<CalendarListResource_> c;
        std::vector<CalendarFolder_> f;
        EXPECT_EQ(parser.ParseGoogleCalendarList(b.json, c, f, t), b.result);
        // A failing answer leaves the caller's token alone. A good answer without nextPageToken
        // clears it, so a token from an earlier page does not survive the last one.
        EXPECT_EQ(t.str(), b.result ? "" : "kept");
    }
    // The overload for a single calendar asks for less than the list does: accessRole may be
    // missing and the id may be empty, but the id has to be a JSON string.
    CalendarListResource_ one;
    EXPECT_EQ(parser.ParseGoogleCalendarList(R"({"id":""})", one), 1);
    EXPECT_EQ(parser.ParseGoogleCalendarList(R"({"id":1})", one), 0);
    EXPECT_EQ(parser.ParseGoogleCalendarList("null", one), 0);
}

TEST(GoogleCalendar, CalendarInfoAndFolderReader) {
    CalendarResource_ calendar;
    EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarInfo(R"({"id":"c","summary":"S","location":"","timeZone":"UTC"})",
                                                       calendar),
              1);
    EXPECT_EQ(calendar.id.str(), "c");
    EXPECT_EQ(calendar.summary.str(), "S");
    EXPECT_EQ(calendar.timeZone.str(), "UTC");
    // Here an empty id is refused, unlike in the single-calendar overload of
    // ParseGoogleCalendarList.
    for (const char *bad : {R"({"id":""})", R"({"summary":"S"})", "[1]", "{"}) {
        CalendarResource_ c;
        EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarInfo(bad, c), 0) << bad;
    }
    CalendarFolder_ folder;
    // This reader takes a value that is already parsed, so it has to check the type itself; a JSON
    // string in place of a folder object gives 0.
    EXPECT_EQ(GoogleApiParser::ParseCalendarFolderInJson(Json::Value("x"), folder), 0);
}

TEST(GoogleAclRules, RulesTable) {
    // The fields are compared for failing rules too, because role is stored before the scope is
    // judged: a reader rule whose scope has no value returns 0 but leaves role at 3. A caller must
    // therefore look at the result before using the rule. Role names are matched with their case,
    // so "Reader" fails, and a missing role fails as well, while a role given as a number is
    // accepted as role 0.
    struct Case {
        const char *rule;
        int result;
        int role, scopeType;
    } cases[] = {
        {R"({"id":"r","role":"reader","scope":{"type":"user","value":"a@x"}})", 1, 3, 1},
        {R"({"id":"r","role":"owner","scope":{"type":"domain","value":"x"}})", 1, 7, 3},
        {R"({"id":"r","role":"freeBusyReader"})", 1, 1, 0},
        {R"({"id":"r","role":5,"scope":"x"})", 1, 0, 0},
        {R"({"id":"r","role":"Reader"})", 0, 0, 0},
        {R"({"id":"r","role":"reader","scope":{"type":"default"}})", 0, 3, 0},
        {R"({"id":"r","role":"reader","scope":{"type":"world","value":"x"}})", 0, 3, 0},
        {R"({"id":"r"})", 0, 0, 0},
        {R"({"id":"","role":"reader"})", 0, 0, 0},
        {R"({"role":"reader"})", 0, 0, 0},
        {"[]", 0, 0, 0},
        {"{", 0, 0, 0},
    };
    std::string list = R"({"items":[)";
    size_t good = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        CalendarACLRule_ rule;
        EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarAclRule(c.rule, rule), c.result);
        EXPECT_EQ(rule.role, c.role);
        EXPECT_EQ(rule.scopeType, c.scopeType);
        // An accepted rule gets the same list of role codes whatever its own role is, even the one
        // with role 0.
        if (c.result) EXPECT_EQ(rule.allowedRoles, (std::vector<int32_t>{1, 3, 4, 7}));
        // Ten of the twelve rows are joined into one items array, with a comma before each but the
        // first. The rows "[]" and "{" stay out; the open brace would break the JSON of the whole
        // list.
        if (c.rule[0] == '{' && c.rule[1] != '\0' && std::string(c.rule) != "{") {
            list += (list.back() == '[' ? "" : ",") + std::string(c.rule);
            // Ends at 4, which is also the size expected from the list parser: the six bad rules
            // are dropped without failing the answer.
            good += c.result;
        }
    }
    list += "]}";
    std::vector<CalendarACLRule_> rules;
    EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarAclRules(list, rules), 1);
    EXPECT_EQ(rules.size(), good);
    EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarAclRules(R"({"items":{}})", rules), 0);
}

TEST(GoogleUserSettings, ItemsAndGuestPermissions) {
    logging::ScopedLogCapture log;
    CalendarUserSettings_ s;
    ASSERT_EQ(GoogleApiParser::ParseGoogleCalendarUserSettings(R"({"items":[
        {"id":"weekStart","value":"1"},{"id":"timezone","value":"Europe/Berlin"},{"id":"defaultGuestPermissions","value":"6"},
        {"id":"workingHours","value":"{\"d\":1}"},{"id":"unknownSetting","value":"x"},
        {"id":"locale"},{"id":"locale","value":null},{"id":"locale","value":5},{"id":"locale","value":""},1]})",
                                                               s),
              1);
    EXPECT_EQ(s.weekStart.str(), "1");
    EXPECT_EQ(s.timezone.str(), "Europe/Berlin");
    EXPECT_EQ(s.workingHours.str(), "{\"d\":1}");
    EXPECT_EQ(s.locale.str(), "");
    // The value "6" is split into its bits, and a field holds the bit's own value rather than 1: 6
    // is 2 + 4, so the first two fields are 2 and 4 and the third is 0.
    EXPECT_EQ(s.guestPermission1, 2);
    EXPECT_EQ(s.guestPermission2, 4);
    EXPECT_EQ(s.guestPermission3, 0);
    // Five entries are unusable, but these four messages come once each, so at least one entry is
    // dropped without any of them.
    EXPECT_EQ(log.Count("One item do not have key id or value"), 1u);
    EXPECT_EQ(log.Count("One item has no id or no value"), 1u);
    EXPECT_EQ(log.Count("One item is not string!"), 1u);
    EXPECT_EQ(log.Count("id string or value string is empty"), 1u);
    EXPECT_FALSE(log.Contains("Europe/Berlin"));

    // A permission value that is no number is ignored: the answer still counts as good, and the
    // field keeps its default of 1.
    CalendarUserSettings_ unchanged;
    EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarUserSettings(
                  R"({"items":[{"id":"defaultGuestPermissions","value":"x"}]})", unchanged),
              1);
    EXPECT_EQ(unchanged.guestPermission1, 1);
    EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarUserSettings(R"({"items":"x"})", unchanged), 0);

    // The answer to a request for one setting. A well-formed answer about another setting returns
    // 1 without touching the output, so a result of 1 alone does not prove that working hours were
    // written.
    struct {
        const char *json;
        int result;
        const char *value;
    } hours[] = {
        {R"({"id":"workingHours","value":"9-17"})", 1, "9-17"},
        {R"({"id":"weekStart","value":"1"})", 1, "kept"},
        {R"({"id":"workingHours"})", 0, "kept"},
        {R"({"id":"workingHours","value":3})", 0, "kept"},
        {R"(["x"])", 0, "kept"},
        {"{", 0, "kept"},
    };
    for (const auto &h : hours) {
        SCOPED_TRACE(h.json);
        Text value = "kept";
        EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarWorkingHours(h.json, value), h.result);
        EXPECT_EQ(value.str(), h.value);
    }
}

TEST(GoogleFreeBusy, WindowAndBusyPeriods) {
    logging::ScopedLogCapture log;
    GoogleCalendarGetFreeBusyResponse_ r;
    ASSERT_EQ(GoogleApiParser::ParseGoogleCalendarBusyStatus(R"({"timeMin":"2024-01-01T00:00:00Z",
        "timeMax":"2024-01-02T00:00:00Z","calendars":{
          "a@x":{"busy":[{"start":"2024-01-01T09:00:00Z","end":"2024-01-01T10:00:00Z","type":"ooo"},
                         {"start":"2024-01-01T11:00:00Z","end":null},{"start":""  ,"end":"2024-01-01T12:00:00Z"},"x"]},
          "b@x":{"busy":[]},"c@x":{"errors":[{"reason":"notFound"}]},"d@x":"x"}})",
                                                             r),
              1);
    // Times become Unix seconds in UTC; the window is one day, so the two values differ by 86400.
    EXPECT_EQ(r.timeMin, 1704067200);
    EXPECT_EQ(r.timeMax, 1704153600);
    // A calendar is listed just when it has usable busy periods. The empty busy array, the entry
    // with errors and the plain string leave no element, so a caller can't tell them apart here.
    ASSERT_EQ(r.calendars.size(), 1u);
    EXPECT_EQ(r.calendars[0].calendarId.str(), "a@x");
    // The null end drops its period and writes the log line below, and the string "x" is dropped
    // too. An empty start is tolerated and becomes 0, so a reader of busy must expect a start of
    // 0.
    ASSERT_EQ(r.calendars[0].busy.size(), 2u);
    EXPECT_EQ(r.calendars[0].busy[0].type.str(), "ooo");
    EXPECT_EQ(r.calendars[0].busy[1].start, 0);
    EXPECT_EQ(log.Count("[GoogleApiParser::ParseGoogleCalendarBusyPeriods] One item has no start or no end"), 1u);

    // The window is treated more strictly than the periods: an empty timeMin fails the whole
    // answer. The calendars member is required and has to be an object, though an answer without
    // busy calendars may still be good.
    for (const char *bad :
         {R"({"timeMin":"2024-01-01T00:00:00Z","timeMax":"2024-01-02T00:00:00Z"})",
          R"({"timeMin":"","timeMax":"2024-01-02T00:00:00Z","calendars":{}})", R"({"timeMax":"x","calendars":{}})",
          R"({"timeMin":"a","timeMax":"b","calendars":[]})", "[]", "{"}) {
        GoogleCalendarGetFreeBusyResponse_ b;
        EXPECT_EQ(GoogleApiParser::ParseGoogleCalendarBusyStatus(bad, b), 0) << bad;
        EXPECT_TRUE(b.calendars.empty());
    }
}

TEST(GoogleUserProfile, ReadAsRealJson) {
    logging::ScopedLogCapture log;
    kalo_data::GoogleUserProfile_s p;
    p.verified = 1;
    // A comma and a brace inside a value and a nested object do not split the answer.
    ASSERT_EQ(GoogleApiParser::ParseGoogleUserProfile(
                  R"({"id":"123","email":"Jane.Doe@Example.com","verified_email":true,"name":"Doe, Jane {x}",
                      "given_name":"Jane","family_name":"Doe","picture":"https://p/x","extra":{"a":"b,c"},"locale":"en"})",
                  p),
              1);
    EXPECT_EQ(p.id.str(), "123");
    // The address is stored in lower case, while the name keeps its spelling.
    EXPECT_EQ(p.email.str(), "jane.doe@example.com");
    EXPECT_EQ(p.verified, 1);
    EXPECT_EQ(p.name.str(), "Doe, Jane {x}");
    EXPECT_EQ(p.familyName.str(), "Doe");
    EXPECT_EQ(p.locale.str(), "en");
    EXPECT_EQ(p.gender.str(), "");
    EXPECT_FALSE(log.Contains("Jane"));
    // The log line for the response has asterisks in place of the body, so the profile's name
    // stays out of it.
    EXPECT_TRUE(log.Contains("[GoogleApiParser::ParseGoogleUserProfile] Response is: *****"));

    kalo_data::GoogleUserProfile_s q;
    // Preset to 1, so the 0 below can come just from the answer's false. The numeric id is
    // accepted here and turned into text, whereas the calendar list drops an item with such an id.
    q.verified = 1;
    EXPECT_EQ(GoogleApiParser::ParseGoogleUserProfile(R"({"id":5,"verified_email":false})", q), 1);
    EXPECT_EQ(q.id.str(), "5");
    EXPECT_EQ(q.verified, 0);
    for (const char *bad : {"", "{", "[1]", "\"x\""}) {
        kalo_data::GoogleUserProfile_s b;
        EXPECT_EQ(GoogleApiParser::ParseGoogleUserProfile(bad, b), 0) << bad;
    }
    EXPECT_TRUE(log.Contains("[GoogleApiParser::ParseGoogleUserProfile] Failed to parse JSON input"));
}

} // namespace google_calendar_parser_test
