// The Google calendar accessor's operations that the web-service module composes itself, through
// the real module over HTTPS to the fake web: what each sends, what the sink hears, failures, and
// that no completion reaches an accessor that is gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "ModuleOperationsSink.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "GoogleAccessorFixture.h"
#include "WebTestEnv.h"

namespace google_module_operations_test {

using namespace kalo_calendarapp;
using fakeweb::calendar::kAclRule;
using fakeweb::calendar::kRoom;

// The fixture is constructed with this token, so the table test expects it after "Bearer " in the
// authorization header. The text is distinctive enough to be searched for in the captured log,
// where it must not turn up.
constexpr const char *kToken = "goog-module-token-58e1";

using ModuleSink = calendar_google_test::ModuleOperationsSink;
using calendar_google_test::WholeCalendarListEntry;

// Binds the shared accessor fixture to a sink that records the last call, its code, its id and the
// values that came with it. The tests assert the result of Run before they read the sink, because
// without a completed operation it holds nothing of the call in question.
class GoogleModuleOperations : public calendar_google_test::GoogleAccessorFixture<ModuleSink> {
public:
    GoogleModuleOperations() : GoogleAccessorFixture(kToken) {}
    bool Run(const Operation &op) { return Send(op); }
};

// Builds a complete update of event e1 in kRoom. The texts are addressed by position: 0 and 1
// become the calendar and event segments of the path, 2 is the event itself and 6 the sendUpdates
// value.
UpdateCalendarEventQueryParam_ UpdateOfFirstEvent(const char *notify) {
    UpdateCalendarEventQueryParam_ p;
    p.texts[0] = kRoom;
    p.texts[1] = "e1";
    p.texts[2] = R"({"id":"e1","summary":"Board review","start":{"dateTime":"2026-12-22T09:00:00+01:00"},)"
                 R"("end":{"dateTime":"2026-12-22T10:00:00+01:00"}})";
    // "none" gives the query sendUpdates=none, whereas an empty text leaves the parameter out and
    // the query empty.
    p.texts[6] = notify;
    return p;
}

// Each row is checked from both ends: what the sink heard and what the fake web received. The path
// serves to find the request, so a call sent to another address shows up as a count of zero and
// not as a path mismatch.
TEST_F(GoogleModuleOperations, EachOperationSendsItsCallAndReportsItsAnswer) {
    logging::ScopedLogCapture log;
    const std::string calendar = std::string("/calendar/v3/calendars/") + kRoom;
    const std::string list = std::string("/calendar/v3/users/me/calendarList/") + kRoom;
    const std::string rule = calendar + "/acl/" + kAclRule;
    struct Case {
        const char *name;
        std::function<int(GoogleApiAccessor &, CalText &)> op;
        const char *method;
        std::string path;
        std::string query; // the whole query
        // Several operations share one sink call: update and move both arrive as "event", while
        // insert, get and delete of a calendar-list entry arrive as "entry". The row's check tells
        // them apart where it can, for instance by the empty entry id after the delete.
        std::string sinkCall;
        std::function<void(const ModuleSink &)> check;
    };
    const Case cases[] = {
        {"update", [](GoogleApiAccessor &a, CalText &id) { return a.UpdateCalendarEvent(UpdateOfFirstEvent("none"), id); },
         "PUT", calendar + "/events/e1", "sendUpdates=none", "event",
         [](const ModuleSink &s) {
             EXPECT_EQ(s.event._event_id, "e1");
             EXPECT_EQ(s.event._summary, "Board review");
         }},
        {"update notifying nobody named",
         [](GoogleApiAccessor &a, CalText &id) { return a.UpdateCalendarEvent(UpdateOfFirstEvent(""), id); }, "PUT",
         calendar + "/events/e1", "", "event", [](const ModuleSink &s) { EXPECT_EQ(s.event._event_id, "e1"); }},
        {"move",
         [](GoogleApiAccessor &a, CalText &id) {
             // sendUpdates is a number here, unlike the text in the update parameters: 1 is
             // written as externalOnly. The destination travels in the query, so its @ has to
             // appear as %40.
             MoveCalendarEventQueryParam_ p;
             p.calendarId = kRoom;
             p.eventId = "e1";
             p.destination = "other@corp.example";
             p.sendUpdates = 1;
             return a.MoveCalendarEvent(p, id);
         },
         "POST", calendar + "/events/e1/move", "destination=other%40corp.example&sendUpdates=externalOnly", "event",
         [](const ModuleSink &) {}},
        {"batch patch",
         [](GoogleApiAccessor &a, CalText &id) {
             // Both patches travel in one POST to the batch address and come back in one sink call
             // with two results, so neither the calendar nor the event ids show in the request
             // path.
             BatchPatchCalendarEventsQueryParam_ p;
             p.calendarId = kRoom;
             p.events.resize(2);
             p.events[0].id = "e1";
             p.events[0].summary = "Renamed";
             p.events[1].id = "e2";
             p.events[1].location = "Room 4";
             return a.BatchPatchCalendarEvents(p, id);
         },
         "POST", "/batch/calendar/v3", "", "batch patch",
         [](const ModuleSink &s) { EXPECT_EQ(s.patched.size(), 2u); }},
        {"insert calendar-list entry",
         [](GoogleApiAccessor &a, CalText &id) {
             InsertCalendarListQueryParam_ p;
             p.texts[0] = kRoom;
             p.texts[2] = "#d50000"; // a modern colour goes as its classic one
             return a.InsertCalendarList(p, id);
         },
         "POST", "/calendar/v3/users/me/calendarList", "colorRgbFormat=true", "entry",
         [](const ModuleSink &s) { EXPECT_EQ(s.entry.id, kRoom); }},
        {"get calendar-list entry", [](GoogleApiAccessor &a, CalText &id) { return a.GetCalendarList(kRoom, id); },
         "GET", list, "", "entry", [](const ModuleSink &s) { EXPECT_EQ(s.entry.id, kRoom); }},
        {"delete calendar-list entry", [](GoogleApiAccessor &a, CalText &id) { return a.DeleteCalendarList(kRoom, id); },
         "DELETE", list, "", "entry", [](const ModuleSink &s) { EXPECT_TRUE(s.entry.id.IsEmpty()); }},
        {"get calendar", [](GoogleApiAccessor &a, CalText &id) { return a.GetCalendar(kRoom, id); }, "GET", calendar,
         "", "calendar", [](const ModuleSink &s) { EXPECT_EQ(s.calendar.id, kRoom); }},
        {"insert calendar",
         [](GoogleApiAccessor &a, CalText &id) {
             InsertCalendarQueryParam_ p;
             p.texts = {"Team", "Weekly", "Floor 3", "Europe/Berlin"};
             return a.InsertCalendar(p, id);
         },
         "POST", "/calendar/v3/calendars", "", "calendar", [](const ModuleSink &) {}},
        {"patch calendar",
         [](GoogleApiAccessor &a, CalText &id) {
             // The calendarID key only picks the path of the request; the remaining keys are the
             // changes.
             PatchCalendarQueryParam_ p;
             p.fieldMap = {{"calendarID", kRoom}, {"summary", "Board room"}};
             return a.PatchCalendar(p, id);
         },
         "PATCH", calendar, "", "calendar", [](const ModuleSink &) {}},
        {"delete calendar", [](GoogleApiAccessor &a, CalText &id) { return a.DeleteCalendar(kRoom, id); }, "DELETE",
         calendar, "", "calendar deleted", [](const ModuleSink &) {}},
        {"list access rules",
         [](GoogleApiAccessor &a, CalText &id) {
             ListCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             return a.ListCalendarACLRules(p, id);
         },
         "GET", calendar + "/acl", "", "rules", [](const ModuleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"insert access rule",
         [](GoogleApiAccessor &a, CalText &id) {
             // Scope type and role are plain numbers in the parameters. This row pins the route
             // and the reporting, not how 1 and 3 are spelled in the body.
             InsertCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             p.scopeType = 1;
             p.address = "guest@corp.example";
             p.role = 3;
             return a.InsertCalendarACLRules(p, id);
         },
         "POST", calendar + "/acl", "", "rule", [](const ModuleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"patch access rule",
         [](GoogleApiAccessor &a, CalText &id) {
             PatchCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             p.ruleId = kAclRule;
             p.scopeType = 1;
             p.address = "guest@corp.example";
             p.role = 4;
             return a.PatchCalendarACLRules(p, id);
         },
         "PATCH", rule, "", "rule", [](const ModuleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"get access rule", [](GoogleApiAccessor &a, CalText &id) { return a.GetCalendarACLRules(kRoom, kAclRule, id); },
         "GET", rule, "", "rule", [](const ModuleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"delete access rule",
         [](GoogleApiAccessor &a, CalText &id) { return a.DeleteCalendarACLRules(kRoom, kAclRule, id); }, "DELETE", rule,
         "", "rule deleted",
         [](const ModuleSink &s) {
             EXPECT_EQ(s.calendarId, kRoom);
             EXPECT_EQ(s.ruleId, kAclRule);
         }},
        {"colours", [](GoogleApiAccessor &a, CalText &id) { return a.GetColors(id); }, "GET", "/calendar/v3/colors", "",
         "colors", [](const ModuleSink &) {}},
        {"user settings", [](GoogleApiAccessor &a, CalText &id) { return a.ListCalendarUserSettings(id, 7, 9); }, "GET",
         "/calendar/v3/users/me/settings", "", "settings",
         [](const ModuleSink &s) {
             EXPECT_EQ(s.value1, 7); // the caller's first value comes back, the second one does not
             EXPECT_EQ(s.value2, 0);
         }},
    };
    for (const Case &c : cases) {
        // Rows share paths: the two updates both go to /events/e1, and get and delete of the
        // calendar-list entry use one address. Requests left from an earlier row would spoil the
        // count of one below.
        env.web().ClearRequests();
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, 0u) << c.name;
        EXPECT_EQ(sink.id, sent) << c.name;
        c.check(sink);
        const auto got = env.web().RequestsTo(c.path);
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].method, c.method) << c.name;
        EXPECT_EQ(got[0].query, c.query) << c.name;
        // Header names are looked up in lower case. A missing header makes at() throw, which fails
        // the test.
        EXPECT_EQ(got[0].headers.at("authorization"), std::string("Bearer ") + kToken) << c.name;
    }
    EXPECT_FALSE(log.Contains(kToken));
}

TEST_F(GoogleModuleOperations, WhatGoesIntoTheBodies) {
    struct Case {
        const char *name;
        std::function<int(GoogleApiAccessor &, CalText &)> op;
        std::string path;
        // These are plain substring searches, so a quoted pair such as "summary":"Team" matches
        // only JSON written without a blank after the colon, and a colour matches only in the
        // given letter case.
        std::vector<std::string> inBody, notInBody;
    } cases[] = {
        {"a modern colour as its classic one",
         [](GoogleApiAccessor &a, CalText &id) {
             InsertCalendarListQueryParam_ p;
             p.texts[0] = kRoom;
             p.texts[2] = "#d50000";
             return a.InsertCalendarList(p, id);
         },
         "/calendar/v3/users/me/calendarList",
         {"#F83A22"},
         {"#d50000"}},
        {"the whole entry, its reminders as the entry's default reminders",
         [](GoogleApiAccessor &a, CalText &id) { return a.InsertCalendarList(WholeCalendarListEntry(kRoom), id); },
         "/calendar/v3/users/me/calendarList",
         {"\"summaryOverride\":\"Board room\"", "#F83A22", "\"foregroundColor\":\"#ffffff\"",
          "\"defaultReminders\":[{\"method\":\"email\",\"minutes\":30},{\"method\":\"popup\",\"minutes\":5}]"},
         {"fifth"}},
        {"a colour outside the table as it was",
         [](GoogleApiAccessor &a, CalText &id) {
             // The parameters carry no reminders, and the body must then have no defaultReminders
             // member at all, not an empty list.
             InsertCalendarListQueryParam_ p;
             p.texts[0] = kRoom;
             p.texts[2] = "#abcdef";
             return a.InsertCalendarList(p, id);
         },
         "/calendar/v3/users/me/calendarList",
         {"#abcdef"},
         {"defaultReminders"}},
        {"the calendar's four texts",
         [](GoogleApiAccessor &a, CalText &id) {
             InsertCalendarQueryParam_ p;
             p.texts = {"Team", "Weekly", "Floor 3", "Europe/Berlin"};
             return a.InsertCalendar(p, id);
         },
         "/calendar/v3/calendars",
         {"\"summary\":\"Team\"", "Weekly", "Floor 3", "Europe/Berlin"},
         {}},
        {"the changes of a calendar, not the name of it",
         [](GoogleApiAccessor &a, CalText &id) {
             PatchCalendarQueryParam_ p;
             p.fieldMap = {{"calendarID", kRoom}, {"summary", "Board room"}};
             return a.PatchCalendar(p, id);
         },
         std::string("/calendar/v3/calendars/") + kRoom,
         {"Board room"},
         {"calendarID"}},
        {"each patched event as a part of its own",
         [](GoogleApiAccessor &a, CalText &id) {
             // The two events set different fields and neither sets a description. An unset field
             // must stay out of its part, because in a patch an empty member would overwrite the
             // stored text.
             BatchPatchCalendarEventsQueryParam_ p;
             p.calendarId = kRoom;
             p.events.resize(2);
             p.events[0].id = "e1";
             p.events[0].summary = "Renamed";
             p.events[0].startTime = "2026-12-22T11:00:00+01:00";
             p.events[1].id = "e2";
             p.events[1].location = "Room 4";
             return a.BatchPatchCalendarEvents(p, id);
         },
         "/batch/calendar/v3",
         {"Content-ID: e1", "Content-ID: e2", "\"summary\":\"Renamed\"", "\"dateTime\":\"2026-12-22T11:00:00+01:00\"",
          "\"location\":\"Room 4\""},
         {"\"description\""}},
    };
    for (const Case &c : cases) {
        env.web().ClearRequests();
        ASSERT_TRUE(Run(c.op)) << c.name;
        const auto got = env.web().RequestsTo(c.path);
        ASSERT_EQ(got.size(), 1u) << c.name;
        for (const std::string &text : c.inBody)
            EXPECT_NE(got[0].body.find(text), std::string::npos) << c.name << ": " << text;
        for (const std::string &text : c.notInBody)
            EXPECT_EQ(got[0].body.find(text), std::string::npos) << c.name << ": " << text;
    }
}

TEST_F(GoogleModuleOperations, FailuresAreReportedAndNothingGoesOutWithoutAToken) {
    logging::ScopedLogCapture log;
    const std::string event = std::string("/calendar/v3/calendars/") + kRoom + "/events/e1";
    // The switch is tied to the path that UpdateOfFirstEvent leads to. The update does go out, and
    // the status 500 of its answer is expected unchanged as the sink's code.
    env.web().SetSwitch(event, {fakeweb::Switch::HttpError, 500});
    ASSERT_TRUE(Run([](GoogleApiAccessor &a, CalText &id) { return a.UpdateCalendarEvent(UpdateOfFirstEvent("all"), id); }));
    EXPECT_EQ(sink.code, 500u);
    bool emitLine = false; // the line names the request id and closes with one blank
    // rfind with position 0 tests only the start of the line. The prefix has 54 characters, so
    // more than 56 leaves room for a blank, an id of at least one character and the closing blank.
    for (const auto &line : log.Lines())
        emitLine |= line.text.rfind("[GoogleApiAccessor::UpdateCalendarEvent] Emit request:", 0) == 0 &&
                    line.text.size() > 56 && line.text.back() == ' ';
    EXPECT_TRUE(emitLine);
    EXPECT_TRUE(sink.event._event_id.IsEmpty());
    env.web().ClearSwitches();

    // A call the module refuses to compose (an event that is no JSON object) is not sent.
    CalText untouched = "as it was";
    // "[1]" is well-formed JSON but an array, so the refusal comes from the kind of value and not
    // from a syntax error.
    UpdateCalendarEventQueryParam_ broken = UpdateOfFirstEvent("");
    broken.texts[2] = "[1]";
    EXPECT_EQ(accessor->UpdateCalendarEvent(broken, untouched), 0);
    EXPECT_TRUE(log.Contains("[GoogleApiAccessor::UpdateCalendarEvent] Failed to emit request "));

    // Without a token nothing is sent and nothing is logged.
    CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken("", 0);
    env.web().ClearRequests();
    EXPECT_EQ(accessor->GetUserProfile(untouched), 0);
    EXPECT_EQ(accessor->GetColors(untouched), 0);
    EXPECT_EQ(accessor->GetCalendar(kRoom, untouched), 0);
    // The id argument may be written only for a request that went out; this one check covers the
    // refused update and the three calls without a token.
    EXPECT_EQ(untouched, "as it was");
    // Both kinds of refusal return 0, so the log is what separates them: a request that cannot be
    // composed leaves this line, a missing token does not.
    EXPECT_FALSE(log.Contains("[GoogleApiAccessor::GetCalendar] Failed to emit request"));
    EXPECT_TRUE(env.web().RequestsTo(std::string("/calendar/v3/calendars/") + kRoom).empty());
}

TEST_F(GoogleModuleOperations, NoCompletionReachesAnAccessorThatIsGone) {
    const std::string slowPath = std::string("/calendar/v3/calendars/") + kRoom + "/events/e1";
    // The slow answer leaves time for the accessor to go while its request is still under way. The
    // switch stays on for both rounds and holds back the marker as well.
    env.web().SetSwitch(slowPath, {fakeweb::Switch::Slow, 0, 300});
    for (bool destroy : {false, true}) {
        // Declared before the accessor and so destroyed after it, which keeps the accessor's sink
        // pointer valid. A new sink in each round starts its call count at zero.
        ModuleSink gone;
        auto doomed = std::make_unique<GoogleApiAccessor>(env.api(), &gone);
        doomed->Init(env.api(), &gone);
        CalText id;
        // The request has to be out, or the zero calls checked at the end of the round would prove
        // nothing.
        ASSERT_EQ(doomed->UpdateCalendarEvent(UpdateOfFirstEvent(""), id), 1);
        // The first round only logs out, and the accessor lives on until the round ends; the
        // second destroys it at once. Either way the pending completion must be cut off.
        if (destroy)
            doomed.reset();
        else
            doomed->HandleLogout();
        // The marker: an update sent afterwards on the same slow path has its answer.
        ASSERT_TRUE(Run([](GoogleApiAccessor &a, CalText &out) {
            return a.UpdateCalendarEvent(UpdateOfFirstEvent(""), out);
        })) << destroy;
        // Checked only after the marker's answer: by then the earlier request on the same path has
        // had at least as much time to complete.
        EXPECT_EQ(gone.calls, 0) << destroy;
    }
}

// The profile operation needs only the token; its answer is read and goes nowhere.
TEST_F(GoogleModuleOperations, TheUserProfileIsAskedForWithTheTokenOnly) {
    logging::ScopedLogCapture log;
    CalText id;
    ASSERT_EQ(accessor->GetUserProfile(id), 1);
    // The sink is not told of this answer, so the log line is the only sign that it was read.
    // Counting requests or sink calls before that line appears could be too early.
    ASSERT_TRUE(
        krctest::RunUntil([&] { return log.Contains("[GoogleApiAccessor::OnGetUserProfileDone] return code : 0"); }));
    const auto got = env.web().RequestsTo("/oauth2/v2/userinfo");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(sink.calls, 0);
}

} // namespace google_module_operations_test
