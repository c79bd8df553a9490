// The calendar requests the web-service module builds itself (webservice/CalendarAPIRequests.h),
// through the real module over HTTPS to the fake web: what arrives there for each request class,
// how the answer is judged, that the completion runs once and never after a cancel, and the maker
// accessor's subscription stop on top of them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <pmx/Logging.h>
#include <webservice/CalendarAPIRequests.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "FakeCalendarWebService.h"
#include "WebTestEnv.h"

namespace calendar_module_request_test {

using namespace TX_webservice;
using fakeweb::calendar::kAclRule;
using fakeweb::calendar::kRoom;

// The same text is sent as the bearer token and later searched for in the captured log, so it has
// to be distinctive enough not to turn up there by chance.
constexpr const char *kToken = "old-style-token-4711";

// The counters live outside the request because a cancelled request is destroyed by the module,
// and its counts must still be readable afterwards.
struct Tally {
    int completions = 0;
    int destroyed = 0;
};

// A request of class R that counts its completions and its destruction.
template <class R> class Counted final : public R {
public:
    explicit Counted(Tally &tally) : m_tally(tally) {}
    // The destructor writes through the reference, so the Tally must outlive the request. The
    // tests declare the Tally first, and locals are destroyed in reverse order.
    ~Counted() override { ++m_tally.destroyed; }
    // The override only counts, so a second completion shows up as 2 instead of passing unnoticed.
    void OnCalendarRequestDone() override { ++m_tally.completions; }

private:
    Tally &m_tally;
};

class CalendarModuleRequests : public ::testing::Test {
public:
    void SetUp() override {
        // A skip inside SetUp returns from it at once, and googletest then leaves out the test
        // body, so no test runs against an environment that did not start.
        if (!env.ok()) GTEST_SKIP() << env.error();
    }
    // Returns a request that has only the domain and token filled in; the caller adds the fields
    // of its class. The caller owns it, and gives it up with release() only where the module is
    // expected to destroy it.
    template <class R> std::unique_ptr<Counted<R>> Make(Tally &tally) {
        auto r = std::make_unique<Counted<R>>(tally);
        r->domain = env.web().Domain();
        r->accessToken = kToken;
        return r;
    }
    // Emits the request and waits for its completion.
    bool Run(CalendarAPIBaseRequest &r, Tally &tally) {
        // A return of 0 means the request was refused. No completion is awaited then, so Run
        // reports false at once instead of waiting for the timeout.
        if (env.api()->EmitRequest(&r, 1) == 0) return false;
        // The wait ends at the first completion, so callers check for exactly 1 themselves. The
        // tally must be fresh: one that already holds a completion would end the wait immediately.
        return krctest::RunUntil([&] { return tally.completions > 0; });
    }
    webtest::WebEnv env;
};

TEST_F(CalendarModuleRequests, EachRequestGoesOutInItsOwnFormAndIsCompletedOnce) {
    // The capture starts before the first request, so the token check at the end of the test
    // covers the log lines of every case.
    logging::ScopedLogCapture log;
    const std::string calendar = std::string("/calendar/v3/calendars/") + kRoom;
    const std::string list = "/calendar/v3/users/me/calendarList";
    struct Case {
        const char *name;
        std::function<std::unique_ptr<CalendarAPIBaseRequest>(CalendarModuleRequests &, Tally &)> make;
        const char *method;
        std::string path, query, body;
    };
    // Expected paths are in decoded form, with a plain @ in the calendar id, while expected
    // queries are still percent-encoded. Expected bodies are compared as exact text, so member
    // order and spacing count.
    const Case cases[] = {
        {"insert calendar-list entry",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIInsertCalendarListRequest>(n);
             r->calendarId = kRoom;
             // Set after the id, yet it comes first in the expected body: the members are ordered
             // by name, not by assignment.
             r->backgroundColor = "#0088aa";
             return r;
         },
         "POST", list, "colorRgbFormat=true", R"({"backgroundColor":"#0088aa","id":"room@corp.example"})"},
        {"get calendar-list entry",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIGetCalendarListRequest>(n);
             r->calendarId = kRoom;
             return r;
         },
         "GET", list + "/" + kRoom, "", ""},
        {"delete calendar-list entry (204)",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIDeleteCalendarListRequest>(n);
             // The id goes into the path and nothing into the body. The 204 answer must still give
             // result code 0, and the checks on the answer's body are passed over for it.
             r->calendarId = kRoom;
             return r;
         },
         "DELETE", list + "/" + kRoom, "", ""},
        {"insert calendar",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIInsertCalendarRequest>(n);
             // The inner quotes must arrive escaped; unescaped they would end the JSON string
             // after "Board ".
             r->summary = "Board \"room\"";
             r->timeZone = "Europe/Berlin";
             return r;
         },
         "POST", "/calendar/v3/calendars", "", R"({"summary":"Board \"room\"","timeZone":"Europe/Berlin"})"},
        {"patch calendar",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIPatchCalendarRequest>(n);
             r->calendarId = kRoom;
             // Only the listed changes appear in the body. The calendar id is used for the path
             // alone.
             r->changes = {{"summary", "New name"}};
             return r;
         },
         "PATCH", calendar, "", R"({"summary":"New name"})"},
        {"get calendar",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIGetCalendarRequest>(n);
             r->calendarId = kRoom;
             return r;
         },
         "GET", calendar, "", ""},
        {"delete calendar (204)",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIDeleteCalendarRequest>(n);
             r->calendarId = kRoom;
             return r;
         },
         "DELETE", calendar, "", ""},
        {"list settings",
         [](CalendarModuleRequests &t, Tally &n) { return t.Make<GoogleAPIListCalendarUserSettingsRequest>(n); }, "GET",
         "/calendar/v3/users/me/settings", "", ""},
        {"colours", [](CalendarModuleRequests &t, Tally &n) { return t.Make<GoogleAPIGetColorsRequest>(n); }, "GET",
         "/calendar/v3/colors", "", ""},
        {"user profile", [](CalendarModuleRequests &t, Tally &n) { return t.Make<GoogleAPIGetUserProfileRequest>(n); },
         "GET", "/oauth2/v2/userinfo", "", ""},
        {"maker's user profile",
         [](CalendarModuleRequests &t, Tally &n) { return t.Make<KaloCalendarAPIGetUserProfileRequest>(n); }, "GET",
         "/kcalendar/v1/users/me/profile", "", ""},
        {"list access rules, next page",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIListCalendarACLRulesRequest>(n);
             r->calendarId = kRoom;
             // The token holds characters with a meaning in a query. "p 2&x=1" has to arrive as
             // p%202%26x%3D1; a bare ampersand would split it into a token "p 2" and a second
             // parameter x.
             r->pageToken = "p 2&x=1";
             return r;
         },
         "GET", calendar + "/acl", "pageToken=p%202%26x%3D1", ""},
        {"insert access rule",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIInsertCalendarACLRulesRequest>(n);
             r->calendarId = kRoom;
             // Numbers are turned into names in the body: scope type 1 becomes "user" and role 3
             // becomes "reader". The address becomes the scope's value.
             r->scopeType = 1;
             r->address = "guest@corp.example";
             r->role = 3;
             return r;
         },
         "POST", calendar + "/acl", "", R"({"role":"reader","scope":{"type":"user","value":"guest@corp.example"}})"},
        {"patch access rule",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIPatchCalendarACLRulesRequest>(n);
             r->calendarId = kRoom;
             r->ruleId = kAclRule;
             // Scope type 0 becomes "default", which goes out without a value member, so no
             // address is set here. Role 1 becomes "freeBusyReader".
             r->scopeType = 0;
             r->role = 1;
             return r;
         },
         "PATCH", calendar + "/acl/" + kAclRule, "", R"({"role":"freeBusyReader","scope":{"type":"default"}})"},
        {"get access rule",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIGetCalendarACLRulesRequest>(n);
             r->calendarId = kRoom;
             r->ruleId = kAclRule;
             return r;
         },
         "GET", calendar + "/acl/" + kAclRule, "", ""},
        {"delete access rule (204)",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIDeleteCalendarACLRulesRequest>(n);
             r->calendarId = kRoom;
             r->ruleId = kAclRule;
             return r;
         },
         "DELETE", calendar + "/acl/" + kAclRule, "", ""},
        {"update event",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIUpdateEventRequest>(n);
             r->calendarId = kRoom;
             r->eventId = "e1";
             // The blank after the colon is missing from the expected body, which shows that the
             // event text is parsed and written anew rather than copied byte for byte.
             r->eventJson = R"({"summary": "Board"})";
             // The value 2 is sent as sendUpdates=none; the move case below uses 0, which is sent
             // as sendUpdates=all.
             r->sendUpdates = 2;
             return r;
         },
         "PUT", calendar + "/events/e1", "sendUpdates=none", R"({"summary":"Board"})"},
        {"move event",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<GoogleAPIMoveEventRequest>(n);
             r->calendarId = kRoom;
             r->eventId = "e1";
             // The target travels in the query, with @ written as %40, and the POST has an empty
             // body.
             r->destination = "other@corp.example";
             r->sendUpdates = 0;
             return r;
         },
         "POST", calendar + "/events/e1/move", "destination=other%40corp.example&sendUpdates=all", ""},
        {"stop subscription (204)",
         [](CalendarModuleRequests &t, Tally &n) {
             auto r = t.Make<KaloCalendarAPIStopSubScriptionRequest>(n);
             r->id = "watch-1";
             r->resourceId = "res-9";
             // The capability is sent as the kcal-cap header and stays out of the body. This is
             // the one case that sets it, so the header check in the loop expects the header here
             // and its absence elsewhere.
             r->capability = "3";
             return r;
         },
         "POST", "/kcalendar/v1/channels/stop", "", R"({"id":"watch-1","resourceId":"res-9"})"},
    };
    for (const Case &c : cases) {
        // Without this the recorded requests of earlier cases would still be there, and the check
        // for exactly one request would fail from the second case on.
        env.web().ClearRequests();
        Tally tally;
        std::unique_ptr<CalendarAPIBaseRequest> r = c.make(*this, tally);
        ASSERT_TRUE(Run(*r, tally)) << c.name;
        EXPECT_EQ(tally.completions, 1) << c.name;
        // The unique_ptr still owns the request at this point; if the module destroyed it too, it
        // would be deleted twice.
        EXPECT_EQ(tally.destroyed, 0) << c.name << ": the module keeps its hands off a completed request";
        EXPECT_EQ(r->resultCode, 0) << c.name << " " << r->httpStatus;
        EXPECT_FALSE(r->requestID.IsEmpty()) << c.name;
        // The id given on acceptance must come back in the reply, since that is what ties an
        // answer to its request.
        EXPECT_EQ(r->replyId.str(), r->requestID.str()) << c.name;
        const auto got = env.web().Requests();
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].method, c.method) << c.name;
        EXPECT_EQ(got[0].path, c.path) << c.name;
        EXPECT_EQ(got[0].query, c.query) << c.name;
        EXPECT_EQ(got[0].body, c.body) << c.name;
        EXPECT_EQ(got[0].headers.at("authorization"), std::string("Bearer ") + kToken) << c.name;
        EXPECT_EQ(got[0].headers.count("kcal-cap"), r->capability.IsEmpty() ? 0u : 1u) << c.name;
        // Answers with 204 carry no content, so a body and a content type are demanded only for
        // 200.
        if (r->httpStatus == 200) {
            EXPECT_FALSE(r->responseBody.IsEmpty()) << c.name;
            bool typed = false;
            // rfind with position 0 is a prefix test: a line that goes on after the media type,
            // for example with a charset, still passes.
            for (const auto &line : r->responseHeaders)
                typed = typed || line.str().rfind("Content-Type: application/json", 0) == 0;
            EXPECT_TRUE(typed) << c.name;
        }
    }
    EXPECT_FALSE(log.Contains(kToken));
    // A move goes out under the request type of the event patch.
    EXPECT_EQ(GoogleAPIMoveEventRequest().requestType, 9407);
}

TEST_F(CalendarModuleRequests, ABatchPatchIsOneMultipartCallWithAPartPerEvent) {
    Tally tally;
    auto r = Make<GoogleAPIBatchPatchEventsRequest>(tally);
    r->calendarId = kRoom;
    // The second id contains a space so that encoding inside the parts is exercised: "e 2" must
    // appear as e%202 in that part's request line.
    r->patches = {{"e1", R"({"summary":"A"})"}, {"e 2", R"({"colorId":"5"})"}};
    ASSERT_TRUE(Run(*r, tally));
    EXPECT_EQ(r->resultCode, 0);
    const auto got = env.web().RequestsTo("/batch/calendar/v3");
    // Two patches, one HTTP request: the events are told apart only by the parts inside its body.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].headers.at("content-type"), "multipart/mixed; boundary=END_OF_PART");
    const std::string &body = got[0].body;
    // The blank line ends the part's own headers and starts the embedded request. The Content-ID
    // carries the event id, while the embedded URL is percent-encoded, with the calendar's @ as
    // %40.
    EXPECT_NE(body.find("Content-ID: e1\r\n\r\nPATCH /calendar/v3/calendars/room%40corp.example/events/e1\r\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("/events/e%202\r\n"), std::string::npos) << body;
    // The last part ends with its JSON, and the boundary after it carries two trailing dashes,
    // which is how multipart marks the end of the whole body.
    EXPECT_NE(body.find("\r\n\r\n{\"colorId\":\"5\"}\r\n--END_OF_PART--\r\n"), std::string::npos) << body;
    // The answer's boundary is in the header lines the completion reads.
    bool multipart = false;
    for (const auto &line : r->responseHeaders)
        multipart = multipart || line.str().find("multipart/mixed; boundary=") != std::string::npos;
    EXPECT_TRUE(multipart);
}

TEST_F(CalendarModuleRequests, RequestsThatCannotBeSentSafelyAreNotAccepted) {
    logging::ScopedLogCapture log;
    struct Case {
        const char *name;
        // Each function changes one field of an otherwise identical, filled-in request, so a
        // refusal can be traced to that field.
        std::function<void(GoogleAPIInsertCalendarACLRulesRequest &)> spoil;
    } cases[] = {
        {"plain http", [](auto &r) { r.domain = "http://localhost:1"; }},
        {"a domain with a path", [](auto &r) { r.domain = r.domain + "/elsewhere"; }},
        {"a domain with a user part", [](auto &r) { r.domain = "https://x@localhost:1"; }},
        {"no domain", [](auto &r) { r.domain = ""; }},
        {"a token that would end the header", [](auto &r) { r.accessToken = "t\r\nX-Injected: 1"; }},
        {"a capability that would end the header", [](auto &r) { r.capability = "3\nX: y"; }},
        {"a role without a name", [](auto &r) { r.role = 2; }},
        {"a scope type without a name", [](auto &r) { r.scopeType = 9; }},
        {"a user scope without an address", [](auto &r) { r.address = ""; }},
        {"no calendar id", [](auto &r) { r.calendarId = ""; }},
    };
    for (const auto &c : cases) {
        Tally tally;
        auto r = Make<GoogleAPIInsertCalendarACLRulesRequest>(tally);
        r->calendarId = kRoom;
        r->scopeType = 1;
        r->address = "guest@corp.example";
        r->role = 4;
        // This must come after the assignments above, which would otherwise overwrite the changed
        // field.
        c.spoil(*r);
        // A refusal is reported by the return value alone. The request gets no id and stays with
        // the unique_ptr, which frees it at the end of the turn.
        EXPECT_EQ(env.api()->EmitRequest(r.get(), 1), 0) << c.name;
        EXPECT_TRUE(r->requestID.IsEmpty()) << c.name;
    }
    Tally tally;
    auto ok = Make<GoogleAPIGetColorsRequest>(tally);
    EXPECT_EQ(env.api()->EmitRequest(ok.get(), 0), 0) << "only the flag 1 is accepted";
    auto update = Make<GoogleAPIUpdateEventRequest>(tally);
    update->calendarId = kRoom;
    update->eventId = "e1";
    // An array is valid JSON, so this case is about the kind of value and not about text that
    // fails to parse.
    update->eventJson = "[1]";
    EXPECT_EQ(env.api()->EmitRequest(update.get(), 1), 0) << "an event that is not a JSON object";
    // The refusals are decided before anything goes out: the web has recorded no request from any
    // part of this test.
    EXPECT_TRUE(env.web().Requests().empty());
    EXPECT_FALSE(log.Contains("X-Injected"));
}

TEST_F(CalendarModuleRequests, FailuresAreReportedAsFailures) {
    struct Case {
        const char *name;
        fakeweb::Switch sw;
        // For an HTTP failure the result code is the status itself; a connection that ends without
        // an answer has no status and gets a constant of its own.
        int32_t result;
    } cases[] = {
        {"HTTP 500", {fakeweb::Switch::HttpError, 500, 0}, 500},
        {"HTTP 404", {fakeweb::Switch::HttpError, 404, 0}, 404},
        {"HTTP 204 of a request that reads an answer", {fakeweb::Switch::HttpError, 204, 0}, 204},
        {"the connection drops", {fakeweb::Switch::Drop, 0, 0}, kHttpReplyTransportFailure},
    };
    for (const auto &c : cases) {
        env.web().SetSwitch("/calendar/v3/colors", c.sw);
        Tally tally;
        auto r = Make<GoogleAPIGetColorsRequest>(tally);
        ASSERT_TRUE(Run(*r, tally)) << c.name;
        EXPECT_EQ(tally.completions, 1) << c.name;
        // The 204 row shows that judgement depends on the request class: a delete ends with 0 on
        // that status, but this request expects content and reports 204.
        EXPECT_EQ(r->resultCode, c.result) << c.name;
    }
    env.web().ClearSwitches();
}

// Both success tests of a request agree: 200 and a resumed upload's 308 pass, nothing else does.
TEST(CalendarRequestStatus, BothSuccessTestsTakeOnly200And308) {
    // The two tests need only a status, so a request without domain or token, which is not sent,
    // is enough.
    const GoogleAPIGetColorsRequest r;
    // 201 and 204 are successes in HTTP terms but must fail both tests here, for example 204 gives
    // ok = false and both calls have to return false.
    for (const int32_t status : {200, 308, 201, 204, 301, 404, 500, -1}) {
        const bool ok = status == 200 || status == 308;
        EXPECT_EQ(r.IsHttpStatusOK(status), ok) << status;
        EXPECT_EQ(r.IsHttpStatusOKOrResumed(status), ok) << status;
    }
}

TEST_F(CalendarModuleRequests, ACancelledRequestIsNeverCompletedAndTheModuleDestroysIt) {
    // The delayed answers leave time for the marking and both cancels to happen while the requests
    // are still outstanding.
    env.web().SetSwitch("/calendar/v3/colors", {fakeweb::Switch::Slow, 0, 300});
    Tally byId, byCategory, skipped, marker;
    // release() hands the request over, because the module destroys a cancelled one. A unique_ptr
    // kept here would delete it a second time.
    auto *first = Make<GoogleAPIGetColorsRequest>(byId).release();
    auto *second = Make<GoogleAPIGetColorsRequest>(byCategory).release();
    auto *third = Make<GoogleAPIGetColorsRequest>(skipped).release();
    ASSERT_EQ(env.api()->EmitRequest(first, 1), 1);
    ASSERT_EQ(env.api()->EmitRequest(second, 1), 1);
    ASSERT_EQ(env.api()->EmitRequest(third, 1), 1);
    third->skip = true; // marked before its answer arrives
    // The id exists only once the request has been accepted, so a cancel by id has to follow the
    // emission.
    EXPECT_TRUE(env.api()->CancelRequest(first->requestID));
    // The first request belongs to the same category and is already cancelled, yet it must still
    // be destroyed exactly once.
    env.api()->CancelRequestsByTag(kCalendarRequestCategory, 0);
    // From here on, first and second point to destroyed objects; only their tallies may be read.
    ASSERT_TRUE(krctest::RunUntil([&] { return byId.destroyed == 1 && byCategory.destroyed == 1; }));

    // Requests end in order on the worker: once one sent later has completed, nothing else comes.
    auto after = Make<GoogleAPIGetColorsRequest>(marker);
    // This request has the category that was just cancelled and still completes, so the cancel
    // applies to requests already emitted and not to later ones.
    ASSERT_TRUE(Run(*after, marker));
    ASSERT_TRUE(krctest::RunUntil([&] { return skipped.destroyed == 1; }));
    // The counters only go up, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(byId.completions + byCategory.completions + skipped.completions, 0);
    EXPECT_EQ(marker.completions, 1);
    env.web().ClearSwitches();
}

// The maker accessor on a web service whose key is usable and whose requests go to the real module.
class KeyedModule final : public calendar_fake::FakeCalendarWebService {
public:
    // The module is borrowed, not owned, and must outlive this object.
    explicit KeyedModule(ITXWebServiceAPI *module) : m_module(module) {}
    // The key is returned even when it is marked expired, so a caller has to look at the flag and
    // cannot rely on an empty key.
    Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const override {
        expired = keyExpired;
        return key;
    }
    int EmitRequest(BaseRequest *request, int flag) override { return m_module->EmitRequest(request, flag); }
    // Forwarded like the emission, so that a cancel made by the accessor reaches the module that
    // really holds its requests.
    void CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) override {
        m_module->CancelRequestsByTag(category, flag);
    }
    Pmx::CStringT<char> key = "web-service-key-77";
    int keyExpired = 0;

private:
    ITXWebServiceAPI *m_module;
};

TEST_F(CalendarModuleRequests, TheMakerAccessorStopsASubscriptionWithItsKey) {
    logging::ScopedLogCapture log;
    // The domain is kept in a shared instance that outlives this test, which is why it is emptied
    // again at the end.
    kalo_calendarapp::CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain(env.web().Domain());
    KeyedModule web(env.api());
    // The accessor uses the web service by pointer, so web is declared before it and destroyed
    // after it. With a null second argument, the test follows the outcome through the log.
    auto accessor = std::make_unique<kalo_calendarapp::KMCalendarApiAccessor>(&web, nullptr);
    kalo_calendarapp::StopSubScriptionQueryParam_ stop;
    stop.id = "watch-1";
    stop.resourceId = "res-9";
    Pmx::CStringT<char> id;
    ASSERT_EQ(accessor->StopSubScription(stop, id), 1);
    EXPECT_FALSE(id.IsEmpty());
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo("/kcalendar/v1/channels/stop").empty(); }));
    // Arrival at the web comes before the answer is handled, so a second wait is needed until the
    // completion has logged its result.
    ASSERT_TRUE(krctest::RunUntil(
        [&] { return log.Contains("[KMCalendarApiAccessor::OnStopSubScriptionDone] return code : 0"); }));
    const auto got = env.web().RequestsTo("/kcalendar/v1/channels/stop");
    EXPECT_EQ(got[0].headers.at("authorization"), "Bearer web-service-key-77");
    // The test sets no capability in the parameters; the accessor supplies this header itself.
    EXPECT_EQ(got[0].headers.at("kcal-cap"), "3");
    EXPECT_EQ(got[0].body, R"({"id":"watch-1","resourceId":"res-9"})");

    // No usable key: nothing is sent.
    web.keyExpired = 1;
    // A preset text shows that the output id is left alone on refusal, not even cleared.
    Pmx::CStringT<char> none = "untouched";
    EXPECT_EQ(accessor->StopSubScription(stop, none), 0);
    EXPECT_EQ(none.str(), "untouched");

    // A stop still in flight when the accessor goes is dropped with it (its completion would
    // reach a destroyed accessor).
    web.keyExpired = 0;
    env.web().SetSwitch("/kcalendar/v1/channels/stop", {fakeweb::Switch::Slow, 0, 300});
    ASSERT_EQ(accessor->StopSubScription(stop, id), 1);
    // The count is 2 because the first stop is still on record. Waiting for it makes sure the
    // request has reached the web before the accessor is destroyed.
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo("/kcalendar/v1/channels/stop").size() == 2; }));
    accessor.reset();
    env.web().ClearSwitches();
    Tally marker;
    auto after = Make<GoogleAPIGetColorsRequest>(marker);
    // A request sent later has completed by now, so a completion of the dropped stop would already
    // have been logged.
    ASSERT_TRUE(Run(*after, marker));
    // The one line stems from the first stop; a count of 2 would mean that the dropped one was
    // completed as well.
    EXPECT_EQ(log.Count("[KMCalendarApiAccessor::OnStopSubScriptionDone] return code"), 1u);
    EXPECT_FALSE(log.Contains("web-service-key-77"));
    kalo_calendarapp::CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("");
    kalo_calendarapp::KMCalendarErrorCollector::DeleteInstance();
}

} // namespace calendar_module_request_test
