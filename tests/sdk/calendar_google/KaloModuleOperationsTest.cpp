// The maker calendar accessor's operations that the web-service module composes itself (events,
// calendar-list entries, calendars, settings, colours, access rules, group members), through the
// real module over HTTPS to the fake web's maker calendar service: the call that went out, what
// the sink hears on success and on an HTTP error, and the paged group-member listing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "FakeCalendarWebService.h"
#include "ModuleOperationsSink.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "WebTestEnv.h"

namespace kalo_module_operations_test {

using namespace kalo_calendarapp;
using fakeweb::calendar::kAclRule;
using fakeweb::calendar::kGroup;
using fakeweb::calendar::kLoopGroup;
using fakeweb::calendar::kRoom;

// The module puts this key in each request's Authorization header. The first test expects it there
// as a Bearer token and expects the captured log never to contain it.
constexpr const char *kKey = "maker-module-key-7c40";

// The real module behind a web-service key that the test can let expire.
class KeyedModule final : public calendar_fake::FakeCalendarWebService {
public:
    // The wrapped module is borrowed, not owned, so it has to outlive this object. In the fixture
    // it comes from env, which is declared before web and therefore destroyed after it.
    explicit KeyedModule(TX_webservice::ITXWebServiceAPI *module) : m_module(module) {}
    // The key text is returned even when it counts as expired; only the out parameter tells the
    // caller so. Setting keyExpired between two pages of a listing therefore stops the second
    // page.
    Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const override {
        expired = keyExpired;
        return kKey;
    }
    // The request is counted and remembered before it is forwarded, so a request that the module
    // then refuses is counted as well. An unchanged counter proves that the accessor never reached
    // the module.
    int EmitRequest(TX_webservice::BaseRequest *request, int flag) override {
        ++emitted;
        last = request;
        return m_module->EmitRequest(request, flag);
    }
    // Cancels go to the same module that took the requests in EmitRequest, so they can reach
    // requests that are really under way.
    void CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) override {
        m_module->CancelRequestsByTag(category, flag);
    }
    int keyExpired = 0;
    int emitted = 0;
    TX_webservice::BaseRequest *last = nullptr; // alive until its answer is handled

private:
    TX_webservice::ITXWebServiceAPI *m_module;
};

using OldStyleSink = calendar_google_test::ModuleOperationsSink;
using calendar_google_test::WholeCalendarListEntry;

using Op = std::function<int(KMCalendarApiAccessor &, CalText &)>;

// Connects a real accessor to the fake web: the accessor sends through KeyedModule, which forwards
// to env's module, and the answers arrive at sink. The utility's module, the service domain and
// the error collector are process-wide, so SetUp sets them for each test and TearDown puts them
// back.
class KaloModuleOperations : public ::testing::Test {
public:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, leaving web and accessor null. GoogleTest still
        // calls TearDown, which copes because resetting an empty unique_ptr does nothing.
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        // The domain has to point at the fake web before the first operation, or the composed URLs
        // would not lead there.
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain(env.web().Domain());
        web = std::make_unique<KeyedModule>(env.api());
        accessor = std::make_unique<KMCalendarApiAccessor>(web.get(), &sink);
        // Tests repeat this same call after HandleLogout to make the accessor usable again.
        accessor->Init(web.get(), &sink);
    }
    void TearDown() override {
        // The accessor goes first, while the module and the sink it was given as raw pointers
        // still exist. The wrapper web is left to the fixture's destructor.
        accessor.reset();
        CKMCalenderUtility::Init(nullptr);
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("");
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Runs the operation; true when it was sent and the sink heard of it.
    bool Run(const Op &op) {
        // The count is taken before the operation starts, so an answer that comes in before the
        // wait begins still ends the wait.
        const int before = sink.calls;
        // Clearing the id first means that an operation which returns success without setting one
        // fails the IsEmpty check below, instead of passing with the previous run's id.
        sent = CalText();
        if (!op(*accessor, sent) || sent.IsEmpty()) return false;
        // Any new sink call ends the wait, whichever request it belongs to. That is why the tests
        // compare sink.id with sent afterwards.
        return krctest::RunUntil([&] { return sink.calls > before; });
    }
    // Builds a listing operation for one group. The lambda keeps the two pointers, not copies of
    // the text, so the arguments must outlive it; the callers pass literals and constants. With an
    // empty groupRequestId the listing is reported under the id of its first page.
    static Op Members(const char *group, const char *groupRequestId = "") {
        return [group, groupRequestId](KMCalendarApiAccessor &a, CalText &id) {
            ListEventGroupMembersQueryParam_ p;
            p.text1 = kRoom;
            p.text2 = "e1";
            p.groupKey = group;
            return a.ListEventGroupMembers(p, "", groupRequestId, id);
        };
    }

    // The order of these members matters: they are destroyed from the bottom up, so the accessor
    // goes before the wrapper and sink it points to, and the wrapper goes before env, whose module
    // it forwards to.
    webtest::WebEnv env;
    OldStyleSink sink;
    std::unique_ptr<KeyedModule> web;
    std::unique_ptr<KMCalendarApiAccessor> accessor;
    CalText sent;
};

// A complete update that each test can vary. Slot 0 is the calendar, 1 the event, 2 the event's
// JSON and 6 the sendUpdates choice; slots 3 to 5 stay empty until a test fills them.
UpdateCalendarEventQueryParam_ UpdateOfFirstEvent() {
    UpdateCalendarEventQueryParam_ p;
    p.texts[0] = kRoom;
    p.texts[1] = "e1";
    p.texts[2] = R"({"id":"e1","summary":"Board review","start":{"dateTime":"2026-12-22T09:00:00+01:00"},)"
                 R"("end":{"dateTime":"2026-12-22T10:00:00+01:00"}})";
    p.texts[6] = "none";
    return p;
}

// Runs each table row twice, first to a normal answer and then to an HTTP error. Both runs must
// end in the same kind of sink call under the id the operation returned, with code 0 the first
// time and the HTTP status the second.
TEST_F(KaloModuleOperations, EachOperationSendsItsCallAndReportsItsAnswerOrItsHttpError) {
    // The capture opens before the first call, so the key check at the end covers the successful
    // and the failing run of every row.
    logging::ScopedLogCapture log;
    // Expected paths hold the calendar id with a plain "@", while expected queries and the request
    // lines inside a batch hold it as %40.
    const std::string calendar = std::string("/kcalendar/v1/calendars/") + kRoom;
    const std::string list = std::string("/kcalendar/v1/users/me/calendarList");
    const std::string rule = calendar + "/acl/" + kAclRule;
    using Texts = std::vector<std::string>;
    // One row describes both runs. The operation builds its parameters anew on each call, which is
    // what allows it to be run a second time.
    struct Case {
        const char *name;
        Op op;
        const char *method;
        std::string path;
        std::string query; // the whole query
        // Fragments that must each occur somewhere in the body; an empty list checks nothing about
        // the body.
        Texts inBody;
        std::string sinkCall;
        // Called only after the successful run, since the failing run is judged by the call, code
        // and id alone.
        std::function<void(const OldStyleSink &)> check;
    };
    const Case cases[] = {
        {"update",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.UpdateCalendarEvent(UpdateOfFirstEvent(), id); }, "PUT",
         calendar + "/events/e1", "sendUpdates=none", {"Board review"}, "event",
         [](const OldStyleSink &s) { EXPECT_EQ(s.event._event_id, "e1"); }},
        {"restore",
         [](KMCalendarApiAccessor &a, CalText &id) {
             RestoreCalendarEventQueryParam_ p;
             p.calendarId = kRoom;
             p.eventId = "e1";
             // This value is set although the expected query is empty, so it must not turn up
             // there.
             p.aux = "kept";
             return a.RestoreCalendarEvent(p, id);
         },
         "POST", calendar + "/events/e1/restore", "", {}, "event",
         [](const OldStyleSink &s) { EXPECT_EQ(s.event._event_id, "e1"); }},
        {"move",
         [](KMCalendarApiAccessor &a, CalText &id) {
             MoveCalendarEventQueryParam_ p;
             p.calendarId = kRoom;
             p.eventId = "e1";
             p.destination = "other@corp.example";
             // The number becomes a word in the query: 1 goes out as externalOnly. The destination
             // beside it is percent-encoded, so its "@" appears as %40.
             p.sendUpdates = 1;
             return a.MoveCalendarEvent(p, id);
         },
         "POST", calendar + "/events/e1/move", "destination=other%40corp.example&sendUpdates=externalOnly", {}, "event",
         [](const OldStyleSink &s) { EXPECT_EQ(s.event._event_id, "e1"); }},
        {"batch patch",
         [](KMCalendarApiAccessor &a, CalText &id) {
             BatchPatchCalendarEventsQueryParam_ p;
             p.calendarId = kRoom;
             // Both events travel in a single POST to the batch address. Each becomes a part with
             // its own PATCH line, and the event id serves as Content-ID. The first sets only a
             // summary and the second only a location.
             p.events.resize(2);
             p.events[0].id = "e1";
             p.events[0].summary = "Renamed";
             p.events[1].id = "e2";
             p.events[1].location = "Room 4";
             return a.BatchPatchCalendarEvents(p, id);
         },
         "POST", "/batch/kcalendar/v1", "",
         {"Content-ID: e1", "PATCH /kcalendar/v1/calendars/room%40corp.example/events/e2", "\"summary\":\"Renamed\"",
          "\"location\":\"Room 4\""},
         "batch patch", [](const OldStyleSink &s) { EXPECT_EQ(s.patched.size(), 2u); }},
        {"insert calendar-list entry",
         [](KMCalendarApiAccessor &a, CalText &id) {
             InsertCalendarListQueryParam_ p;
             // Slot 0 names the calendar and slot 2 the background colour. The colorRgbFormat=true
             // in the expected query is not set by the caller.
             p.texts[0] = kRoom;
             p.texts[2] = "#d50000"; // the maker's colours go as given
             return a.InsertCalendarList(p, id);
         },
         "POST", list, "colorRgbFormat=true", {"\"backgroundColor\":\"#d50000\""}, "entry",
         [](const OldStyleSink &s) { EXPECT_EQ(s.entry.id, kRoom); }},
        {"get calendar-list entry", [](KMCalendarApiAccessor &a, CalText &id) { return a.GetCalendarList(kRoom, id); },
         "GET", list + "/" + kRoom, "", {}, "entry", [](const OldStyleSink &s) { EXPECT_EQ(s.entry.id, kRoom); }},
        {"delete calendar-list entry",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.DeleteCalendarList(kRoom, id); }, "DELETE",
         list + "/" + kRoom, "", {}, "entry", [](const OldStyleSink &s) { EXPECT_TRUE(s.entry.id.IsEmpty()); }},
        {"get calendar", [](KMCalendarApiAccessor &a, CalText &id) { return a.GetCalendar(kRoom, id); }, "GET",
         calendar, "", {}, "calendar", [](const OldStyleSink &s) { EXPECT_EQ(s.calendar.id, kRoom); }},
        {"insert calendar",
         [](KMCalendarApiAccessor &a, CalText &id) {
             InsertCalendarQueryParam_ p;
             // The texts are told apart by position alone: the first one must come out as the
             // calendar's summary.
             p.texts = {"Team", "Weekly", "Floor 3", "Europe/Berlin"};
             return a.InsertCalendar(p, id);
         },
         "POST", "/kcalendar/v1/calendars", "", {"\"summary\":\"Team\"", "Floor 3"}, "calendar",
         [](const OldStyleSink &) {}},
        {"patch calendar",
         [](KMCalendarApiAccessor &a, CalText &id) {
             PatchCalendarQueryParam_ p;
             // The calendarID entry chooses the calendar in the URL and is not sent as a field.
             // The expected body therefore closes right after the summary.
             p.fieldMap = {{"calendarID", kRoom}, {"summary", "Board room"}};
             return a.PatchCalendar(p, id);
         },
         "PATCH", calendar, "", {"{\"summary\":\"Board room\"}"}, "calendar", [](const OldStyleSink &) {}},
        {"delete calendar", [](KMCalendarApiAccessor &a, CalText &id) { return a.DeleteCalendar(kRoom, id); },
         "DELETE", calendar, "", {}, "calendar deleted", [](const OldStyleSink &) {}},
        {"list user settings",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.ListCalendarUserSettings(id, 7, 9); }, "GET",
         "/kcalendar/v1/users/me/settings", "", {}, "settings",
         [](const OldStyleSink &s) {
             EXPECT_EQ(s.value1, 7); // the first value comes back, the second one does not
             EXPECT_EQ(s.value2, 0);
         }},
        {"update user settings",
         [](KMCalendarApiAccessor &a, CalText &id) {
             UpdateCalendarUserSettingsQueryParam_ p;
             // The map goes out as one flat JSON object, and the sink then receives the new values
             // in its settings record.
             p.settings = {{"timezone", "Europe/Berlin"}, {"weekStart", "1"}};
             return a.UpdateCalendarUserSettings(p, id);
         },
         "PATCH", "/kcalendar/v1/users/me/settings", "", {"{\"timezone\":\"Europe/Berlin\",\"weekStart\":\"1\"}"},
         "settings updated",
         [](const OldStyleSink &s) {
             EXPECT_EQ(s.settings.timezone, "Europe/Berlin");
             EXPECT_EQ(s.settings.weekStart, "1");
         }},
        {"colours", [](KMCalendarApiAccessor &a, CalText &id) { return a.GetColors(id); }, "GET",
         "/kcalendar/v1/colors", "", {}, "colors", [](const OldStyleSink &) {}},
        {"list access rules",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ListCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             return a.ListCalendarACLRules(p, id);
         },
         "GET", calendar + "/acl", "", {}, "rules", [](const OldStyleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"insert access rule",
         [](KMCalendarApiAccessor &a, CalText &id) {
             InsertCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             // Scope type and role are numbers here and words in the body: scope type 1 becomes
             // "user", and role 3 becomes "reader".
             p.scopeType = 1;
             p.address = "guest@corp.example";
             p.role = 3;
             return a.InsertCalendarACLRules(p, id);
         },
         "POST", calendar + "/acl", "", {R"({"role":"reader","scope":{"type":"user","value":"guest@corp.example"}})"},
         "rule", [](const OldStyleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"patch access rule",
         [](KMCalendarApiAccessor &a, CalText &id) {
             PatchCalendarACLRulesQueryParam_ p;
             p.calendarId = kRoom;
             p.ruleId = kAclRule;
             p.scopeType = 1;
             p.address = "guest@corp.example";
             // Role 4 must go out as "writer", one step above the 3 that the insert row sends as
             // "reader".
             p.role = 4;
             return a.PatchCalendarACLRules(p, id);
         },
         "PATCH", rule, "", {"\"role\":\"writer\""}, "rule",
         [](const OldStyleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"get access rule",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.GetCalendarACLRules(kRoom, kAclRule, id); }, "GET", rule,
         "", {}, "rule", [](const OldStyleSink &s) { EXPECT_EQ(s.calendarId, kRoom); }},
        {"delete access rule",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.DeleteCalendarACLRules(kRoom, kAclRule, id); },
         "DELETE", rule, "", {}, "rule deleted",
         [](const OldStyleSink &s) {
             // Both ids given to the call come back with the answer, so a listener can tell which
             // rule is gone.
             EXPECT_EQ(s.calendarId, kRoom);
             EXPECT_EQ(s.ruleId, kAclRule);
         }},
    };
    // Raised before each use, so the first row fails with 501, the second with 502 and so on. With
    // a different status per row, a code left over from an earlier row cannot pass for the current
    // one.
    int status = 500;
    for (const Case &c : cases) {
        // Forgets the previous row's traffic. Several rows share a path, such as get, patch and
        // delete calendar, and the count below must see only this row's request.
        env.web().ClearRequests();
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, 0u) << c.name;
        EXPECT_EQ(sink.id, sent) << c.name;
        c.check(sink);
        const auto got = env.web().RequestsTo(c.path);
        // Exactly one request may have gone out. The assertion also guards the uses of got[0]
        // below, which would be out of range on an empty list.
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].method, c.method) << c.name;
        EXPECT_EQ(got[0].query, c.query) << c.name;
        EXPECT_EQ(got[0].headers.at("authorization"), std::string("Bearer ") + kKey) << c.name;
        // Only the presence of this header is checked here, not its value.
        EXPECT_EQ(got[0].headers.count("kcal-cap"), 1u) << c.name;
        for (const std::string &text : c.inBody)
            EXPECT_NE(got[0].body.find(text), std::string::npos) << c.name << ": " << text << " in " << got[0].body;

        // The same call answered with an HTTP error reaches the same sink call with that status.
        env.web().SetSwitch(c.path, {fakeweb::Switch::HttpError, ++status});
        // The request log is not cleared between the two runs, so the checks on got belong to the
        // first run and were copied out before this one.
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, static_cast<uint32_t>(status)) << c.name;
        EXPECT_EQ(sink.id, sent) << c.name;
        // The switch has to go before the next row, which may use the same path and expects a
        // normal answer first.
        env.web().ClearSwitches();
    }
    EXPECT_FALSE(log.Contains(kKey));
}

// Looks at the request object itself instead of the HTTP traffic, so that fields are covered which
// the operations table does not look at.
TEST_F(KaloModuleOperations, ACalendarListEntryGoesOutWithEveryFieldOfTheCallersEntry) {
    const InsertCalendarListQueryParam_ p = WholeCalendarListEntry(kRoom);
    CalText id;
    // Called directly and not through Run, because Run waits for the answer and web->last is only
    // valid until that answer is handled.
    ASSERT_EQ(accessor->InsertCalendarList(p, id), 1);
    // The cast yields null if the accessor built another kind of request, which the next assertion
    // catches before r is used.
    auto *r = dynamic_cast<TX_webservice::KaloCalendarAPIInsertCalendarListRequest *>(web->last);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->calendarId, kRoom);
    EXPECT_EQ(r->summaryOverride, "Board room");
    EXPECT_EQ(r->backgroundColor, "#d50000");
    EXPECT_EQ(r->foregroundColor, "#ffffff");
    // 1LL << 40 is 1099511627776, too large for 32 bits, so a narrowing copy anywhere on the way
    // would change it.
    EXPECT_EQ(r->value, 1LL << 40);
    EXPECT_EQ(r->text, "fifth");
    EXPECT_EQ(r->values, p.values);
    // Both reminders must arrive in the caller's order, 30 minutes before 5; the size is asserted
    // before the elements are read.
    ASSERT_EQ(r->reminders.size(), 2u);
    EXPECT_EQ(r->reminders[0].method, 1);
    EXPECT_EQ(r->reminders[0].minutes, 30);
    EXPECT_EQ(r->reminders[1].minutes, 5);
    // From here on r must not be used, since the wait lets the answer be handled. Waiting also
    // means this request is finished before TearDown destroys the accessor.
    const int before = sink.calls;
    EXPECT_TRUE(krctest::RunUntil([&] { return sink.calls > before; }));
}

// Follows the caller's numbered slots into the request's named fields, again reading the request
// before its answer is handled.
TEST_F(KaloModuleOperations, AnUpdateCarriesTheCallersFirstSixTexts) {
    UpdateCalendarEventQueryParam_ p = UpdateOfFirstEvent();
    p.texts[3] = "fourth";
    p.texts[4] = "fifth";
    p.texts[5] = "sixth";
    CalText id;
    ASSERT_EQ(accessor->UpdateCalendarEvent(p, id), 1);
    auto *r = dynamic_cast<TX_webservice::KaloCalendarAPIUpdateEventRequest *>(web->last);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->calendarId, kRoom);
    EXPECT_EQ(r->eventId, "e1");
    // The event's JSON is handed over unchanged as text.
    EXPECT_EQ(r->eventJson, p.texts[2]);
    // The last three of the six texts move down by three: slots 3, 4 and 5 arrive as moreTexts 0,
    // 1 and 2.
    EXPECT_EQ(r->moreTexts[0], "fourth");
    EXPECT_EQ(r->moreTexts[1], "fifth");
    EXPECT_EQ(r->moreTexts[2], "sixth");
    EXPECT_EQ(r->sendUpdates, 2); // "none"
    const int before = sink.calls;
    EXPECT_TRUE(krctest::RunUntil([&] { return sink.calls > before; }));
}

// A listing asks for page after page by itself and reports once, when it has ended. The test
// covers a full listing, one with the caller's own id, one whose page token repeats, and one that
// fails at the start.
TEST_F(KaloModuleOperations, AGroupListingReportsEveryPageOnceUnderItsFirstId) {
    const std::string path = std::string("/kcalendar/v1/groups/") + kGroup + "/members";
    ASSERT_TRUE(Run(Members(kGroup)));
    EXPECT_EQ(sink.last, "members");
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(sink.id, sent); // the first page's id, not a follow-up page's
    // The members of all three pages arrive together, in page order.
    EXPECT_EQ(sink.members, (std::vector<std::string>{"ann@corp.example", "bob@corp.example", "cy@corp.example"}));
    const auto pages = env.web().RequestsTo(path);
    ASSERT_EQ(pages.size(), 3u);
    // The first page is asked for without a page token; follow-up pages repeat the same calendar
    // and event and add the token they were handed.
    EXPECT_EQ(pages[0].query, "calendarId=room%40corp.example&eventId=e1");
    EXPECT_EQ(pages[2].query, "calendarId=room%40corp.example&eventId=e1&pageToken=members-3");

    // A caller's listing id is the one reported; a page token handed out twice ends the listing
    // with what it gathered and says so.
    ASSERT_TRUE(Run(Members(kGroup, "listing-7")));
    EXPECT_EQ(sink.id, "listing-7");
    EXPECT_EQ(sink.members.size(), 3u);
    ASSERT_TRUE(Run(Members(kLoopGroup)));
    EXPECT_EQ(sink.code, GoogleApiAccessor::kUnreadPage);
    // The same member appears twice because two pages were read before the listing stopped, and
    // members are not merged by address.
    EXPECT_EQ(sink.members, (std::vector<std::string>{"loop@corp.example", "loop@corp.example"}));
    // Three listings have run so far, so three reports in total: follow-up pages add none of their
    // own.
    EXPECT_EQ(sink.groupCalls, 3);

    // A failing first page reports its code and no member.
    env.web().SetSwitch(path, {fakeweb::Switch::HttpError, 502});
    ASSERT_TRUE(Run(Members(kGroup)));
    EXPECT_EQ(sink.code, 502u);
    EXPECT_EQ(sink.id, sent);
    // The members of the previous listing must not linger in the report of a failed one.
    EXPECT_TRUE(sink.members.empty());
}

// Covers two ways for a listing to break off between pages. Since the sink must hear nothing in
// either case, each half needs another sign that the moment for a report has passed.
TEST_F(KaloModuleOperations, AGroupListingEndsSilentlyOnLogoutOrAFollowUpPageThatCannotGoOut) {
    logging::ScopedLogCapture log;
    const std::string path = std::string("/kcalendar/v1/groups/") + kGroup + "/members";
    // Logout while the second page is on its way.
    env.web().SetSwitch(path, {fakeweb::Switch::Slow, 0, 300});
    CalText id;
    // Run would wait for a sink call that must not come, so the operation is started directly.
    ASSERT_EQ(Members(kGroup)(*accessor, id), 1);
    // A second request on this path shows that the first page has been answered and handled, so
    // the listing already holds members when the logout comes.
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(path).size() == 2; }));
    accessor->HandleLogout();
    // A logged-out accessor sends nothing, so it needs Init again before the marker call below can
    // go out.
    accessor->Init(web.get(), &sink);
    // The marker: a slow answer asked for after the second page has come and gone.
    env.web().SetSwitch("/kcalendar/v1/colors", {fakeweb::Switch::Slow, 0, 300});
    ASSERT_TRUE(Run([](KMCalendarApiAccessor &a, CalText &out) { return a.GetColors(out); }));
    EXPECT_EQ(sink.groupCalls, 0);
    // Still two requests: the late answer to the second page did not make the dropped listing ask
    // for a third.
    EXPECT_EQ(env.web().RequestsTo(path).size(), 2u);
    env.web().ClearSwitches();

    // The key expires while the first page is out: the second page cannot go out, nothing is
    // reported, and a later listing of the same group holds only its own members.
    const char *pageDone = "[KMCalendarApiAccessor::OnListGroupMembersDone] return code : 0";
    // The first half of the test has already produced such lines, so the wait looks for one more
    // than this count.
    const size_t pagesDone = log.Count(pageDone);
    ASSERT_EQ(Members(kGroup)(*accessor, id), 1);
    // Set only after the first page was sent with a good key, so it is the follow-up page that
    // meets the expired one.
    web->keyExpired = 1;
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Count(pageDone) > pagesDone; }));
    EXPECT_EQ(sink.groupCalls, 0);
    web->keyExpired = 0;
    ASSERT_TRUE(Run(Members(kGroup)));
    EXPECT_EQ(sink.groupCalls, 1);
    // Members left behind by the listing that broke off would show up here as extra entries.
    EXPECT_EQ(sink.members, (std::vector<std::string>{"ann@corp.example", "bob@corp.example", "cy@corp.example"}));
    // Members' addresses are reported to the sink but must stay out of the log, in both halves of
    // the test.
    EXPECT_FALSE(log.Contains("ann@corp.example"));
}

// A refused call returns 0, leaves the caller's id alone and sends nothing, whether the accessor
// or the module refuses it. The last part destroys an accessor while its request is under way.
TEST_F(KaloModuleOperations, NothingGoesOutForARefusedCallAndNoAnswerReachesAnAccessorThatIsGone) {
    logging::ScopedLogCapture log;
    env.web().ClearRequests();
    // Passed as the id to every refused call and compared once after the last of them, so a single
    // write by any of them is caught.
    CalText untouched = "as it was";
    // The calendar must be named "calendarID", exactly.
    PatchCalendarQueryParam_ patch;
    patch.fieldMap = {{"calendarId", kRoom}, {"summary", "Board room"}};
    EXPECT_EQ(accessor->PatchCalendar(patch, untouched), 0);
    // The accessor turns this call down by itself: the module was not even asked, unlike the
    // refusals that follow.
    EXPECT_EQ(web->emitted, 0);
    // A call the module refuses to compose is not sent either, and says so.
    UpdateCalendarEventQueryParam_ broken = UpdateOfFirstEvent();
    // This is valid JSON, but an array and not an event object, so it is refused for its shape.
    broken.texts[2] = "[1]";
    EXPECT_EQ(accessor->UpdateCalendarEvent(broken, untouched), 0);
    EXPECT_TRUE(log.Contains("[KMCalendarApiAccessor::UpdateCalendarEvent] Failed to emit request"));
    struct Refused {
        const char *name;
        Op op;
        const char *line;
    } refused[] = {
        {"a restore without its event",
         [](KMCalendarApiAccessor &a, CalText &id) {
             RestoreCalendarEventQueryParam_ p;
             p.calendarId = kRoom;
             return a.RestoreCalendarEvent(p, id);
         },
         "[KMCalendarApiAccessor::RestoreCalendarEvent] Failed to emit request"},
        {"a settings update without a setting",
         [](KMCalendarApiAccessor &a, CalText &id) {
             // A default-built record holds no settings, so there would be nothing to update.
             return a.UpdateCalendarUserSettings(UpdateCalendarUserSettingsQueryParam_(), id);
         },
         "[KMCalendarApiAccessor::UpdateCalendarUserSettings] Failed to emit request"},
        {"a group listing without its group", Members(""),
         "[KMCalendarApiAccessor::ListGroupMembers] Failed to emit request"},
    };
    for (const Refused &r : refused) {
        // Each row expects a log line that names its own method, so a line from an earlier row
        // cannot satisfy a later one.
        EXPECT_EQ(r.op(*accessor, untouched), 0) << r.name;
        EXPECT_TRUE(log.Contains(r.line)) << r.name;
    }
    // After logout nothing is asked of the module.
    accessor->HandleLogout();
    // Earlier refusals may have raised the counter, because it counts attempts, so the check after
    // logout compares with this value and not with 0.
    const int emitted = web->emitted;
    EXPECT_EQ(accessor->GetColors(untouched), 0);
    EXPECT_EQ(Members(kGroup)(*accessor, untouched), 0);
    EXPECT_EQ(web->emitted, emitted);
    EXPECT_EQ(untouched, "as it was");
    // The request log was cleared at the start of the test, so an empty one shows that none of the
    // refused calls reached the server.
    EXPECT_TRUE(env.web().Requests().empty());
    // The fixture's own accessor is needed again for the marker call below.
    accessor->Init(web.get(), &sink);

    const std::string slowPath = std::string("/kcalendar/v1/calendars/") + kRoom + "/events/e1/restore";
    env.web().SetSwitch(slowPath, {fakeweb::Switch::Slow, 0, 300});
    RestoreCalendarEventQueryParam_ restore;
    restore.calendarId = kRoom;
    restore.eventId = "e1";
    // A sink of its own keeps the doomed accessor's calls apart from the fixture's. It is declared
    // before that accessor and so outlives it.
    OldStyleSink gone;
    auto doomed = std::make_unique<KMCalendarApiAccessor>(web.get(), &gone);
    doomed->Init(web.get(), &gone);
    CalText id;
    ASSERT_EQ(doomed->RestoreCalendarEvent(restore, id), 1);
    // The accessor is destroyed while its answer is still being held back. The shared module lives
    // on, so the answer does arrive and must find nobody to report to.
    doomed.reset();
    // The marker: a restore sent afterwards on the same slow path has its answer.
    ASSERT_TRUE(Run([&](KMCalendarApiAccessor &a, CalText &out) { return a.RestoreCalendarEvent(restore, out); }));
    EXPECT_EQ(gone.calls, 0);
}

} // namespace kalo_module_operations_test
