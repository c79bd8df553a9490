// The Graph calendar client through the real web-service module against the fake Graph service:
// each operation's answer and its failures, paging by next links and the refusal of a link to
// another host, retries after 429, the impersonation proxy with the maker's token and its error
// bodies, and no token in the log.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <httplib.h>
#include <json/json.h>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>
#include <pmx/TestClock.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarPageChains.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/MicrosoftGraphApiAccessor.h"
#include "FakeCalendarWebService.h"
#include "WebTestEnv.h"

namespace graph_calendar_web_test {

using namespace kalo_calendarapp;

// An operation called on the accessor becomes a request to the fake server; its answer is handled
// on the run loop and ends in the Results sink, which writes it down as a Report for the test to
// compare. Because of this the tests start an operation, run the loop until the report is there,
// and then look at the reports and at the requests the server logged. The fixture ties server,
// sink and accessor together, and small service classes stand between accessor and module where a
// test has to watch or change what passes. The two tokens are distinctive texts, so a search of
// the log for them cannot hit by chance.
constexpr const char *kGraphToken = "graph-access-token-7f3a9c";
constexpr const char *kMakerToken = "maker-access-key-token-51be";

// One call of the sink, reduced to values that can be compared: which kind of answer, its code,
// the request it belongs to and its content as a text.
struct Report {
    std::string what;
    uint32_t code = 0;
    std::string requestId;
    std::string detail;
    // Filled for profile reports; the other kinds leave it at its default.
    KMCalendarAPIErrorInfo_s error;
};

// Writes the calls down and judges nothing, so an answer that is unexpected or comes twice shows
// up as an additional report.
struct Results final : IKMCalendarServiceSink {
    void Add(const char *what, uint32_t code, const CalText &id, std::string detail) {
        Report r;
        r.what = what;
        r.code = code;
        r.requestId = id.str();
        r.detail = std::move(detail);
        reports.push_back(r);
    }
    // Each id is followed by a blank, the last one too, which is why the expected texts look like
    // "ev-1 ev-2 ev-3 ".
    static std::string Ids(const std::vector<GOOGCalendarEvent_s> &events) {
        std::string out;
        for (const auto &e : events)
            out += e._event_id.str() + " ";
        return out;
    }
    void HandleListCalendarEvents(uint32_t code, const CalText &id, const std::vector<GOOGCalendarEvent_s> &events,
                                  const CalText &, const CalText &, int32_t) override {
        Add("list", code, id, Ids(events));
    }
    void HandleCalendarEventReqResponse(uint32_t code, const CalText &id, const GOOGCalendarEvent_s &e) override {
        Add("event", code, id, e._event_id.str() + " " + e._summary.str());
    }
    void HandleDeleteCalendarEvent(uint32_t code, const CalText &id) override { Add("delete", code, id, ""); }
    // Keeps the whole event besides its id, because the attachments do not appear in the report's
    // text.
    void HandleFindCalendarEvent(const KMCalendarAPIErrorInfo_s &e, const CalText &id,
                                 const GOOGCalendarEvent_s &event) override {
        Add("find", e.errorCode, id, event._event_id.str());
        found = event;
    }
    // The word " declined" comes from the flag and not from the status, so declining gives
    // "declined declined": first the attendee's status, then the flag.
    void HandleSendEventResponseStatus(uint32_t code, const CalText &id, const TX_webservice::Attendee_s &a,
                                       bool declined) override {
        Add("answer", code, id, a.responseStatus.str() + (declined ? " declined" : ""));
    }
    void HandleListCalendars(uint32_t code, const CalText &id, const std::vector<CalendarListResource_> &calendars,
                             const std::vector<CalendarFolder_> &, int32_t, int32_t) override {
        std::string ids;
        for (const auto &c : calendars)
            ids += c.id.str() + " ";
        Add("calendars", code, id, ids);
    }
    // This answer carries no request id, so the report has an empty one. The error is added after
    // Add, to the report just appended.
    void HandleGetUserProfile(const KMCalendarAPIErrorInfo_s &e, const KMCalendarUserProfileNameInfo &p) override {
        Add("profile", e.errorCode, "", p.email.str());
        reports.back().error = e;
    }
    // Gives "key:code:ids;" for each part, for example "primary:0:ev-1 ev-2 ;". The map is walked
    // in key order, so the text does not depend on the order in which answers arrived.
    static std::string Parts(const std::map<CalText, CalendarEventsBatchResult> &results) {
        std::string out;
        for (const auto &[key, part] : results)
            out += key.str() + ":" + std::to_string(part.errorInfo.errorCode) + ":" + Ids(part.events) + ";";
        return out;
    }
    void HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &e, const CalText &id,
                                       const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Add("batch", e.errorCode, id, Parts(results));
    }
    // The batch listing's results: each calendar's status as the batch gave it and its events.
    void
    HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &e, const CalText &id,
                                  const std::map<CalText, GOOGCalendarBatchListEventsResponse_s> &results) override {
        std::string out;
        for (const auto &[key, part] : results)
            out += key.str() + ":" + std::to_string(part.result) + ":" + Ids(part.events) + ";";
        Add("batch", e.errorCode, id, out);
        batched = results;
    }
    // A batch get also ends here, so its reports are named "search" too.
    void HandleSearchCalendarEvent(const CalText &id, uint32_t code,
                                   const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Add("search", code, id, Parts(results));
        searched = results;
    }
    void HandleCalendarReqResponse(uint32_t code, const CalText &id, const CalendarResource_ &c) override {
        Add("calendar", code, id, c.id.str() + " " + c.summary.str());
    }
    // Gives "id:scopeType:scopeValue:role". A rule without an address leaves the third place
    // empty, as in "perm-org:3::1".
    static std::string Rule(const CalendarACLRule_ &r) {
        return r.id.str() + ":" + std::to_string(r.scopeType) + ":" + r.scopeValue.str() + ":" + std::to_string(r.role);
    }
    void HandleACLRuleList(uint32_t code, const CalText &id, const CalText &,
                           const std::vector<CalendarACLRule_> &rules) override {
        std::string out;
        for (const auto &r : rules)
            out += Rule(r) + " ";
        Add("rules", code, id, out);
    }
    void HandleACLRuleReqResponse(uint32_t code, const CalText &id, const CalText &,
                                  const CalendarACLRule_ &r) override {
        Add("rule", code, id, Rule(r));
    }
    void HandleDeleteACLRule(uint32_t code, const CalText &id, const CalText &, const CalText &rule) override {
        Add("rule deleted", code, id, rule.str());
    }
    void HandleUploadCalendarEventAttachment(uint32_t code, const CalText &id,
                                             const TX_webservice::EventAttachment_s &a) override {
        Add("attachment", code, id, a.fileId.str() + " " + a.title.str());
    }
    void HandleGetCalendarEventAttachment(uint32_t code, const CalText &id,
                                          const TX_webservice::EventAttachment_s &a) override {
        Add("attachment", code, id, a.fileId.str() + " " + a.title.str());
    }
    void HandleDeleteCalendarEventAttachment(uint32_t code, const CalText &id) override {
        Add("attachment deleted", code, id, "");
    }
    // The query's aux value comes first, then calendarId:start-end for each busy period. A
    // calendar without busy periods adds nothing to the text.
    void HandleGetFreeBusyStatus(uint32_t code, const CalText &id,
                                 const GoogleCalendarGetFreeBusyResponse_ &r) override {
        std::string out = std::to_string(r.aux) + " ";
        for (const auto &c : r.calendars)
            for (const auto &b : c.busy)
                out += c.calendarId.str() + ":" + std::to_string(b.start) + "-" + std::to_string(b.end) + " ";
        Add("busy", code, id, out);
    }
    void HandleListEventInstances(uint32_t code, const CalText &id,
                                  const std::vector<GOOGCalendarEvent_s> &events) override {
        Add("instances", code, id, Ids(events));
    }
    // Called at the end of a request besides the answer itself. The numbers are copied out of the
    // handler, so the test does not depend on how long it lives. A handler of another type gives
    // -1, which cannot be taken for "no retries".
    void HandleRequestCompleted(const int32_t &family, kWebService_Biz::kCalendarAPIBaseRequestHandler *h) override {
        auto *graph = dynamic_cast<MicrosoftGraphRequestHandlerBase *>(h);
        completed.push_back({family, graph ? graph->retryCount : -1, graph ? graph->retryDelayMs : -1});
    }
    struct Completed {
        int32_t family, retries, delayMs;
    };
    // Tests that run several cases clear this before each one, since AwaitReports counts from the
    // beginning of the vector.
    std::vector<Report> reports;
    std::vector<Completed> completed;
    GOOGCalendarEvent_s found;                                        // the event of the last find report
    std::map<CalText, CalendarEventsBatchResult> searched;            // the results of the last search report
    std::map<CalText, GOOGCalendarBatchListEventsResponse_s> batched; // the results of the last batch listing
};

// The module's own calendar request service and web domain, with the maker's access-key token of
// the test: what the proxy route needs of the module.
class ProxyApi final : public calendar_fake::FakeCalendarWebService {
public:
    // Takes over the web domain of the real module, so that proxy requests are composed for the
    // fake server.
    explicit ProxyApi(TX_webservice::ITXWebServiceAPI *real) : m_real(real) {
        webDomain = real->GetWebDomain(false, false);
    }
    // Hands out the token together with its expiry and leaves it to the caller to judge whether it
    // can still be used. Setting kakExpiry to the past is how a test makes it unusable.
    CalText GetKakToken(Pmx::Time &expiry) const override {
        expiry = kakExpiry;
        return kak;
    }
    // Requests go through the real service, so they reach the fake server like those of the
    // fixture's own accessor.
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return m_real->GetWebServicePT(); }
    void CancelRequestsByTag(const CalText &category, int flag) override {
        m_real->CancelRequestsByTag(category, flag);
    }
    CalText kak = kMakerToken;
    // An hour ahead, so the token is usable unless a test changes this.
    Pmx::Time kakExpiry = Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(3600);

private:
    // Not owned; the module has to outlive this object.
    TX_webservice::ITXWebServiceAPI *m_real;
};

// Gives each test a running fake server, a token that is configured for it and an accessor that is
// ready to send.
class GraphCalendarWeb : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp at once and the test body is not run, but TearDown still is. It
        // therefore has to cope with an accessor that was not initialised.
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        kalo_calendarapp::GraphAccessToken_s auth;
        auth.accessToken = kGraphToken;
        auth.expiresIn = 3600;
        // Points the accessor at the fake server. With an empty domain requests would be composed
        // for the public Graph service.
        auth.domain = env.web().Domain();
        // The helper is a singleton and keeps this beyond the test, so the values are set anew for
        // each one.
        CalendarServiceConfigDataHelper::GetInstance()->SetGraphAuthInfo(auth);
        accessor.Init(env.api(), &results);
    }
    void TearDown() override {
        // Comes first, so that the accessor has let go of its requests before the utility loses
        // its module.
        accessor.HandleLogout();
        CKMCalenderUtility::Init(nullptr);
        // The collector is a singleton as well; deleting it keeps what one test collected out of
        // the next.
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Runs the loop while it waits, as answers are handled there and would not arrive during a
    // plain sleep. It is satisfied by n or more reports, so a test that means exactly n has to
    // check the size too.
    bool AwaitReports(size_t n) {
        return krctest::RunUntil([&] { return results.reports.size() >= n; });
    }
    // One fixed day, so the queries are the same on each run. Several tests take it as a base and
    // change the calendar.
    static ListCalendarEventsQueryParam_ Today() {
        ListCalendarEventsQueryParam_ q;
        q.timeMin = "2024-05-06T00:00:00Z";
        q.timeMax = "2024-05-07T00:00:00Z";
        return q;
    }

    // The order of these three matters: members are destroyed in reverse, so the accessor goes
    // first, while the sink and the server it refers to still exist.
    webtest::WebEnv env;
    Results results;
    // Made without module and sink; SetUp's Init supplies both.
    MicrosoftGraphApiAccessor accessor{nullptr, nullptr};
};

TEST_F(GraphCalendarWeb, EachOperationAnswers) {
    // Covers the whole table, because the checks after the loop look for lines that different
    // cases wrote.
    logging::ScopedLogCapture log;
    struct Case {
        const char *what;
        // Starts the operation, answers 1 when a request was sent and fills in the request's id.
        // The lambdas take the accessor as "auto &" to stay short.
        std::function<int(MicrosoftGraphApiAccessor &, CalText &)> call;
        std::string report, detail;
        uint32_t code;
    } cases[] = {
        {"list events over two pages", [](auto &a, CalText &id) { return a.ListCalendarEvents(Today(), "list-1", id); },
         "list", "ev-1 ev-2 ev-3 ", 0},
        {"occurrences over two pages",
         [](auto &a, CalText &id) {
             ListEventInstancesQueryParam_ q;
             q.eventId = "ev-1";
             q.timeMin = "2024-05-01T00:00:00Z";
             q.timeMax = "2024-06-01T00:00:00Z";
             q.timeZone = "UTC";
             return a.ListEventInstances(q, "unused", "occ-1", id);
         },
         "instances", "ev-1-occ-1 ev-1-occ-2 ", 0},
        {"get event",
         [](auto &a, CalText &id) {
             GetCalendarEventQueryParam_ q;
             q.eventId = "ev-1";
             return a.GetCalendarEvent(q, id);
         },
         "event", "ev-1 Board", 0},
        {"get an event that is gone",
         [](auto &a, CalText &id) {
             GetCalendarEventQueryParam_ q;
             // The report still has the id that was asked for although no event came back. The
             // detail is "gone " because the blank before the empty summary stays.
             q.eventId = "gone";
             q.aux3 = "room-panel"; // who asked, carried into the completion's lines
             return a.GetCalendarEvent(q, id);
         },
         "event", "gone ", 5035},
        {"create event (201)",
         [](auto &a, CalText &id) {
             InsertCalendarEventQueryParam_ q;
             q.start = "2024-05-06T15:00:00Z";
             q.end = "2024-05-06T16:00:00Z";
             q.timeZone = "UTC";
             q.summary = "Planning";
             return a.InsertCalendarEvent(q, id);
         },
         "event", "ev-new Planning", 0},
        {"change event",
         [](auto &a, CalText &id) {
             PatchCalendarEventQueryParam_ q;
             // The event's id is not a field of its own here but one of the entries in the map of
             // changes.
             q.changes = {{"eventId", "ev-1"}, {"summary", "Board (moved)"}};
             return a.PatchCalendarEvent(q, id);
         },
         "event", "ev-1 Board (moved)", 0},
        {"delete event (204)",
         [](auto &a, CalText &id) {
             DeleteCalendarEventQueryParam_ q;
             q.eventId = "ev-1";
             return a.DeleteCalendarEvent(q, id);
         },
         "delete", "", 0},
        {"delete an event that is gone",
         [](auto &a, CalText &id) {
             DeleteCalendarEventQueryParam_ q;
             q.eventId = "gone";
             return a.DeleteCalendarEvent(q, id);
         },
         "delete", "", 5035},
        {"decline (202)",
         [](auto &a, CalText &id) {
             ResponseRSVPStatusQueryParam_ q;
             q.eventId = "ev-1";
             q.responseStatus = "declined";
             q.comment = "away";
             return a.DeclineInvitation(q, id);
         },
         "answer", "declined declined", 0},
        {"cancel (202)",
         [](auto &a, CalText &id) {
             // Cancelling is reported through the same sink method as an answer to an invitation,
             // with no status and the declined flag off, which makes the detail empty.
             ResponseRSVPStatusQueryParam_ q;
             q.eventId = "ev-1";
             return a.CancelEvent(q, id);
         },
         "answer", "", 0},
        {"find by UID",
         [](auto &a, CalText &id) {
             FindCalendarEventQueryParam_ q;
             q.eventUid = "uid-ev-2";
             return a.FindCalendarEvent(q, "find-1", id);
         },
         "find", "ev-2", 0},
        {"find the occurrence of a time window",
         [](auto &a, CalText &id) {
             FindCalendarEventQueryParam_ q;
             q.eventUid = "uid-ev-1";
             q.timeMin = "2024-05-01T00:00:00Z";
             q.timeMax = "2024-06-01T00:00:00Z";
             // With a time window the find returns a single occurrence of the series and not the
             // series itself, chosen by the start given here.
             q.searchInTimeWindow = 1715592600; // 2024-05-13T09:30:00Z
             return a.FindCalendarEvent(q, "find-3", id);
         },
         "find", "ev-1-occ-13", 0},
        {"find an occurrence the window does not hold",
         [](auto &a, CalText &id) {
             FindCalendarEventQueryParam_ q;
             q.eventUid = "uid-ev-1";
             q.timeMin = "2024-05-01T00:00:00Z";
             q.timeMax = "2024-06-01T00:00:00Z";
             // One second after the start used above. The occurrence has to start exactly at the
             // given time, so the same window now yields nothing.
             q.searchInTimeWindow = 1715592601;
             return a.FindCalendarEvent(q, "find-4", id);
         },
         "find", "", 30007},
        {"find a UID with quotes matches nothing",
         [](auto &a, CalText &id) {
             FindCalendarEventQueryParam_ q;
             // A single quote ends a text in an OData filter. Pasted in unchanged, this value
             // would turn the condition into uid eq 'x' or uid ne '', which matches events. The
             // result 30007 shows that it was treated as one text.
             q.eventUid = "x' or uid ne '";
             return a.FindCalendarEvent(q, "find-2", id);
         },
         "find", "", 30007},
        {"list calendars over two pages",
         [](auto &a, CalText &id) {
             ListCalendarListQueryParam_ q;
             q.jsCallId = "cals-1";
             return a.ListCalendarList(q, id);
         },
         "calendars", "cal-1 cal-2 ", 0},
        {"profile", [](auto &a, CalText &id) { return a.GetUserProfile(id); }, "profile", "room.board@example.test", 0},
        {"free/busy of a room",
         [](auto &a, CalText &id) {
             GetFreeBusyStatusQueryParam_ q;
             q.calendarIds = {"room@example.test"};
             q.timeMin = "2024-05-06T00:00:00Z";
             q.timeMax = "2024-05-07T00:00:00Z";
             q.timeZone = "UTC";
             // Cut to 32 bits this would come back as 705032704. The busy period in the expected
             // text, 1714987800 to 1714991400, is 09:30 to 10:30 UTC on the day asked for.
             q.aux = 5000000000; // a 64-bit value, carried whole into the answer
             return a.GetFreeBusyStatus(q, id);
         },
         "busy", "5000000000 room@example.test:1714987800-1714991400 ", 0},
        {"create calendar (201)",
         [](auto &a, CalText &id) {
             InsertCalendarQueryParam_ q;
             // The first text is the calendar's name, as the reported summary shows.
             q.texts[0] = "Bookings";
             return a.InsertCalendar(q, id);
         },
         "calendar", "cal-new Bookings", 0},
        {"rename calendar",
         [](auto &a, CalText &id) {
             PatchCalendarQueryParam_ q;
             // The key for the id is written "calendarID" here, unlike the "eventId" of an event's
             // changes.
             q.fieldMap = {{"calendarID", "cal-1"}, {"summary", "Front desk"}};
             return a.PatchCalendar(q, id);
         },
         "calendar", "cal-1 Front desk", 0},
        {"list permissions over two pages",
         [](auto &a, CalText &id) {
             ListCalendarACLRulesQueryParam_ q;
             q.calendarId = "primary";
             // Both pages end in one report, the guest's rule from one and the organisation's from
             // the other.
             return a.ListCalendarACLRules(q, id);
         },
         "rules", "perm-1:1:guest@example.test:4 perm-org:3::1 ", 0},
        {"grant a user read access (201)",
         [](auto &a, CalText &id) {
             InsertCalendarACLRulesQueryParam_ q;
             q.scopeType = 1;
             q.address = "new@example.test";
             q.role = 3;
             return a.InsertCalendarACLRules(q, id);
         },
         "rule", "perm-2:1:new@example.test:3", 0},
        {"change a permission",
         [](auto &a, CalText &id) {
             PatchCalendarACLRulesQueryParam_ q;
             q.ruleId = "perm-1";
             // The report holds the role 0 although 7 was put into the query, so the two must not
             // be expected to be equal.
             q.role = 7;
             return a.PatchCalendarACLRules(q, id);
         },
         "rule", "perm-1:1:guest@example.test:0", 0},
        {"read a permission", [](auto &a, CalText &id) { return a.GetCalendarACLRules("", "perm-1", id); }, "rule",
         "perm-1:1:guest@example.test:4", 0},
        {"remove a permission (204)", [](auto &a, CalText &id) { return a.DeleteCalendarACLRules("", "perm-1", id); },
         "rule deleted", "perm-1", 0},
        {"attach a file (201)",
         [](auto &a, CalText &id) {
             UploadCalendarEventAttachmentParam_ q;
             q.eventId = "ev-1";
             q.fileName = "minutes.pdf";
             q.contentBytes = "JVBERi0xLjQ=";
             return a.UploadCalendarEventAttachment(q, id);
         },
         "attachment", "att-1 minutes.pdf", 0},
        {"read an attachment",
         [](auto &a, CalText &id) {
             GetCalendarEventAttachmentParam_ q;
             q.eventId = "ev-1";
             q.attachmentId = "att-1";
             return a.GetCalendarEventAttachment(q, id);
         },
         "attachment", "att-1 agenda.pdf", 0},
        {"remove an attachment (204)",
         [](auto &a, CalText &id) {
             DeleteCalendarEventAttachmentParam_ q;
             q.eventId = "ev-1";
             q.attachmentId = "att-1";
             return a.DeleteCalendarEventAttachment(q, id);
         },
         "attachment deleted", "", 0},
    };
    for (const Case &c : cases) {
        // Without this, reports[0] below would still be the answer of the case before.
        results.reports.clear();
        CalText id;
        // Asserted, since an operation that sent nothing would leave the wait below without an
        // answer.
        ASSERT_EQ(c.call(accessor, id), 1) << c.what;
        EXPECT_FALSE(id.IsEmpty()) << c.what;
        ASSERT_TRUE(AwaitReports(1)) << c.what;
        // Operations that read two pages have to report once, with the pages joined, and not once
        // per page.
        EXPECT_EQ(results.reports.size(), 1u) << c.what;
        EXPECT_EQ(results.reports[0].what, c.report) << c.what;
        EXPECT_EQ(results.reports[0].code, c.code) << c.what;
        EXPECT_EQ(results.reports[0].detail, c.detail) << c.what;
    }
    // Finds with a time window read calendarView too, but with a filter in the query, by which
    // they are told apart.
    std::vector<fakeweb::LoggedRequest> pages; // the listing's, not the finds'
    for (const auto &r : env.web().RequestsTo("/v1.0/me/calendar/calendarView"))
        if (r.query.find("&$filter=") == std::string::npos) pages.push_back(r);
    ASSERT_EQ(pages.size(), 2u);
    // The second query consists of the link's own parameter alone: nothing of the first query is
    // added to it.
    EXPECT_EQ(pages[1].query, "$skiptoken=p2") << "the next link is sent as the server gave it";
    // The token travels in the header. The call of at() throws when the header is missing, which
    // fails the test as well.
    for (const auto &r : env.web().Requests())
        if (r.path.rfind("/v1.0/", 0) == 0)
            EXPECT_EQ(r.headers.at("authorization"), std::string("Bearer ") + kGraphToken);
    // Finds by UID read this same path. The first entry is the POST because the create case stands
    // before the finds in the table.
    const auto created = env.web().RequestsTo("/v1.0/me/calendar/events");
    ASSERT_FALSE(created.empty());
    EXPECT_EQ(created[0].method, "POST");
    // The blanks around the colon are those the JSON writer puts there, so the check depends on
    // its style of output.
    EXPECT_NE(created[0].body.find("\"subject\" : \"Planning\""), std::string::npos) << created[0].body;
    EXPECT_FALSE(log.Contains(kGraphToken));
    // A rule read, changed or removed names the calendar and the rule; a new rule only the calendar.
    for (const char *line : {"OnGetCalendarACLRulesDone: return code: 0, calendar id: , rule id:perm-1, requestID: ",
                             "OnPatchCalendarACLRulesDone: return code: 0, calendar id: , rule id:perm-1, requestID: ",
                             "OnDeleteCalendarACLRulesDone: return code: 0, calendar id: , rule id:perm-1, requestID: ",
                             "OnInsertCalendarACLRulesDone: return code: 0, calendar id: , requestID: "})
        EXPECT_TRUE(log.Contains(line)) << line;
    // The lines of the calendar, invitation, occurrence, free/busy, event-write and find completions end
    // with a blank.
    const auto lines = log.Lines();
    // A line belongs to a head when the head stands at its very beginning, which is what rfind
    // with position 0 tests.
    for (const std::string head :
         {"OnDeclineInvitationDone: return code: 0, requestID: ", "OnCancelEventDone: return code: 0, event id: ev-1",
          "[MicrosoftGraphApiAccessor::HandleListEventsInstances], result = 0, count = ",
          "HandleListCalendarList orginalReqID: ", "OnListCalendarListDone return code : 0",
          "OnGetFreeBusyStatusDone: return code: 0", "OnInsertCalendarEventDone: return code: 0",
          "OnPatchCalendarEventDone: return code: 0", "OnDeleteCalendarEventDone: return code: 0",
          "OnFindCalendarEventDone return code : 0", "HandleFindEvent:, result = 0, count = ",
          "OnInsertCalendarDone: errCode: 0, errMsg: ", "OnPatchCalendarDone: errCode: 0, errMsg: "}) {
        // Counts the matches, so that a line that was never written fails the test instead of
        // passing with nothing to look at.
        size_t seen = 0;
        for (const auto &l : lines)
            if (l.text.rfind(head, 0) == 0) {
                ++seen;
                EXPECT_EQ(l.text.back(), ' ') << l.text;
            }
        EXPECT_GT(seen, 0u) << head;
    }
    EXPECT_TRUE(log.Contains(", strReqSrc: room-panel, requestID: ")) << "the get's completion names its asker";
    EXPECT_TRUE(log.Contains("[MicrosoftGraphApiAccessor::HandleGetEvent] result = 5035, strReqSrc:room-panel"));
}

// These operations carry results for several calendars in one report. The overall code can be 0
// while a single part has a code of its own, as the unknown mailbox shows.
TEST_F(GraphCalendarWeb, BatchesSearchAndSchedule) {
    struct Case {
        const char *what;
        std::function<int(MicrosoftGraphApiAccessor &, CalText &)> call;
        std::string report, detail;
        size_t batches; // "$batch" requests the operation made
    };
    // A vector and not an array, because a copy of the last case is appended below.
    std::vector<Case> cases = {
        {"batch list, one calendar in two passes",
         [](auto &a, CalText &id) {
             BatchListCalendarEventsQueryParam_ q;
             for (const char *calendar : {"cal-a", "cal-b"}) {
                 ListCalendarEventsQueryParam_ part = Today();
                 part.calendarId = calendar;
                 // Both calendars go out in the first batch. cal-a has a further page, which takes
                 // the second batch, and its events end up joined under one key.
                 q.calendars[calendar] = part;
             }
             return a.BatchListCalendarEvents(q, "batch-1", id);
         },
         "batch", "cal-a:0:cal-a-1 cal-a-2 ;cal-b:0:cal-b-1 ;", 2},
        {"search, then the hits read in one batch",
         [](auto &a, CalText &id) {
             SearchCalendarEventQueryParam q;
             q.keyword = "Board";
             // The first batch searches and yields the hits; the second reads the events that were
             // hit. One report follows after both.
             q.calendarIdMap["primary"] = "50";
             return a.SearchCalendarEvent(q, id);
         },
         "search", "primary:0:ev-1 ev-2 ;", 2},
        {"schedule of a room and an unknown mailbox",
         [](auto &a, CalText &id) {
             GetScheduleQueryParam q;
             // A schedule is a single request of its own and not a batch, hence the expected count
             // of 0. The mailbox that is not known gets 404 in its own part, next to the room's
             // success.
             q.schedules = {"room@example.test", "unknown@example.test"};
             q.start = "2024-05-06T00:00:00";
             q.end = "2024-05-07T00:00:00";
             q.timeZone = "UTC";
             return a.GetSchedule(q, id);
         },
         "batch", "room@example.test:0: ;unknown@example.test:404:;", 0},
    };
    // A second schedule reports what its own answer gives: nothing of the first is kept.
    cases.push_back(cases.back());
    cases.back().what = "the same schedule again";
    for (const Case &c : cases) {
        results.reports.clear();
        // The requests are counted per case, so those of the case before have to go.
        env.web().ClearRequests();
        CalText id;
        ASSERT_EQ(c.call(accessor, id), 1) << c.what;
        ASSERT_TRUE(AwaitReports(1)) << c.what;
        // This waits for the requests in total; the exact number of batches is compared below. For
        // the schedule, which expects none, it is fulfilled at once.
        ASSERT_TRUE(krctest::RunUntil([&] { return env.web().Requests().size() >= c.batches; })) << c.what;
        EXPECT_EQ(results.reports.size(), 1u) << c.what;
        EXPECT_EQ(results.reports[0].what, c.report) << c.what;
        EXPECT_EQ(results.reports[0].code, 0u) << c.what;
        EXPECT_EQ(results.reports[0].detail, c.detail) << c.what;
        EXPECT_EQ(env.web().RequestsTo("/v1.0/$batch").size(), c.batches) << c.what;
    }
}

// A find reads the mailbox its query names (the signed-in user's without one) and asks for the events' attachments
// only when the query says so; the event found carries them only then.
TEST_F(GraphCalendarWeb, AFindReadsItsMailboxAndAsksForAttachmentsOnlyWhenTold) {
    const std::string mailbox = "/v1.0/users/room@example.test/calendar/events";
    // The answer contains an attachment whether or not the request asked for one. The last case
    // expects none on the event, so the accessor itself has to leave them out and cannot rely on
    // the server.
    env.web().Route("GET", mailbox, [](const httplib::Request &, httplib::Response &res, auto &) {
        res.set_content(R"({"value":[{"id":"ev-m","uid":"uid-m","attachments":[{"id":"att-1","name":"agenda.pdf"}]}]})",
                        "application/json");
    });
    struct Case {
        const char *what, *userId, *uid;
        uint32_t includeAttachments;
        std::string path, event;
        size_t attachments;
    } cases[] = {
        {"the signed-in user's calendar", "", "uid-ev-2", 0, "/v1.0/me/calendar/events", "ev-2", 0},
        {"a mailbox, with attachments", "room@example.test", "uid-m", 1, mailbox, "ev-m", 1},
        {"a mailbox, without attachments", "room@example.test", "uid-m", 0, mailbox, "ev-m", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        results.reports.clear();
        env.web().ClearRequests();
        // A fresh query per case, so the attachments choice does not carry over.
        FindCalendarEventQueryParam_ q;
        q.userId = c.userId;
        q.eventUid = c.uid;
        q.includeAttachments = c.includeAttachments;
        CalText id;
        ASSERT_EQ(accessor.FindCalendarEvent(q, c.what, id), 1);
        ASSERT_TRUE(AwaitReports(1));
        EXPECT_EQ(results.reports[0].code, 0u);
        EXPECT_EQ(results.reports[0].detail, c.event);
        // Looks at the event the sink kept, as the report's detail holds the id alone.
        EXPECT_EQ(results.found._attachments.size(), c.attachments);
        const auto sent = env.web().RequestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        // Comparing the position with 0 asks whether the query begins with this text, and that has
        // to be so exactly when attachments were requested. The next check is its counterpart, so
        // one of the two forms is always expected and the other excluded.
        EXPECT_EQ(sent[0].query.find("&$top=1000&$select=*&$expand=attachments(") == 0, c.includeAttachments != 0)
            << sent[0].query;
        EXPECT_EQ(sent[0].query.find("&$top=1000&$expand=singleValueExtendedProperties(") == 0,
                  c.includeAttachments == 0)
            << sent[0].query;
    }
}

// A batch get reads each event in the mailbox and calendar its part names, all with or all without attachments as
// the batch says, and reports them under the first part's calendar; a batch that is not to report ends silently.
TEST_F(GraphCalendarWeb, ABatchGetReadsEachPartsMailboxAndReportsOnlyWhenAsked) {
    struct Case {
        const char *what;
        // With 0 the batch is still sent and read, but its result goes to nobody.
        int32_t reportResult;
        uint32_t includeAttachments;
    } cases[] = {{"not to report", 0, 1}, {"without attachments", 1, 0}, {"with attachments", 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        results.reports.clear();
        results.completed.clear();
        env.web().ClearRequests();
        BatchGetCalendarEventsQueryParam q;
        q.reportResult = c.reportResult;
        q.filter.includeAttachments = c.includeAttachments;
        // User, calendar and event of the two parts. The first names a mailbox and its primary
        // calendar, the second names no user and a calendar by id, so both ways of forming the
        // path are covered.
        const char *const parts[][3] = {{"room@example.test", "primary", "ev-1"}, {"", "cal-b", "ev-2"}};
        for (const auto &[user, calendar, event] : parts) {
            GetCalendarEventQueryParam_ read;
            read.userId = user;
            read.calendarId = calendar;
            read.eventId = event;
            read.filter.includeAttachments = 1 - c.includeAttachments; // the batch's choice counts, not the part's
            q.paramVec.push_back(read);
        }
        CalText id;
        ASSERT_EQ(accessor.BatchGetCalendarEvents(q, id), 1);
        // Waits for the completion and not for a report, since the silent case would never deliver
        // one.
        ASSERT_TRUE(krctest::RunUntil([&] { return !results.completed.empty(); })) << "the answer has been handled";
        const auto sent = env.web().RequestsTo("/v1.0/$batch");
        ASSERT_EQ(sent.size(), 1u);
        Json::Value body;
        ASSERT_TRUE(Json::Reader().parse(sent[0].body, body));
        ASSERT_EQ(body["requests"].size(), 2u);
        const std::string expand =
            c.includeAttachments ? "?$select=*&$expand=attachments(" : "?$expand=singleValueExtendedProperties(";
        // Addresses inside a batch are relative and have no version in front. The @ of the mailbox
        // is percent-encoded, and "primary" becomes "/calendar/", while another calendar is
        // addressed by its id under "/calendars/".
        EXPECT_EQ(
            body["requests"][0]["url"].asString().rfind("users/room%40example.test/calendar/events/ev-1" + expand, 0),
            0u)
            << body["requests"][0]["url"];
        EXPECT_EQ(body["requests"][1]["url"].asString().rfind("me/calendars/cal-b/events/ev-2" + expand, 0), 0u)
            << body["requests"][1]["url"];
        if (!c.reportResult) {
            // The other two cases find their report present after the same wait, so an empty list
            // here does not just mean that the test looked too early.
            EXPECT_TRUE(results.reports.empty());
            continue;
        }
        ASSERT_EQ(results.reports.size(), 1u);
        EXPECT_EQ(results.reports[0].what, "search");
        EXPECT_EQ(results.reports[0].code, 0u);
        // ev-2 was read from cal-b but appears under "primary", the calendar of the first part.
        EXPECT_EQ(results.reports[0].detail, "primary:0:ev-1 ev-2 ;");
        // Using [] adds an empty entry when the key is missing, and the loop would then check
        // nothing. The comparison of the detail before it makes sure that two events are there.
        for (const GOOGCalendarEvent_s &event : results.searched["primary"].events)
            EXPECT_EQ(event._attachments.size(), c.includeAttachments) << event._event_id;
    }
}

// A batch listing keeps the events' attachments as the batch asks, whatever its calendars' own
// listings say.
TEST_F(GraphCalendarWeb, ABatchListingKeepsAttachmentsAsTheBatchAsks) {
    // Runs with both values, so that neither can pass just because it is the default.
    for (uint32_t include : {0u, 1u}) {
        SCOPED_TRACE(include);
        results.reports.clear();
        BatchListCalendarEventsQueryParam_ q;
        q.filter.includeAttachments = include;
        ListCalendarEventsQueryParam_ part = Today();
        part.calendarId = "cal-b";
        // Set to the opposite of the batch's choice: if the part's own value were used, the count
        // below would be wrong in both rounds.
        part.filter.includeAttachments = 1 - include;
        q.calendars["cal-b"] = part;
        CalText id;
        ASSERT_EQ(accessor.BatchListCalendarEvents(q, "batch-1", id), 1);
        ASSERT_TRUE(AwaitReports(1));
        EXPECT_EQ(results.reports[0].detail, "cal-b:0:cal-b-1 ;");
        for (const GOOGCalendarEvent_s &event : results.batched["cal-b"].events)
            EXPECT_EQ(event._attachments.size(), include) << event._event_id;
    }
}

// Both listings have two pages and run at the same time. If the pages were collected in one place,
// a report would hold events of the other listing or lack some of its own.
TEST_F(GraphCalendarWeb, TwoListingsInFlightKeepTheirOwnPages) {
    CalText first, second;
    ASSERT_EQ(accessor.ListCalendarEvents(Today(), "list-a", first), 1);
    ASSERT_EQ(accessor.ListCalendarEvents(Today(), "list-b", second), 1);
    ASSERT_TRUE(AwaitReports(2));
    // Either listing may finish first, so the reports are checked without assuming an order.
    for (const Report &r : results.reports) {
        EXPECT_EQ(r.code, 0u) << r.requestId;
        EXPECT_EQ(r.detail, "ev-1 ev-2 ev-3 ") << r.requestId;
    }
    // Different ids show that each listing got its own report and not one of them two.
    EXPECT_NE(results.reports[0].requestId, results.reports[1].requestId);
    // Emptying the list cache answers 1 whatever the id.
    static_assert(std::is_same_v<decltype(accessor.ClearCachedEvents(first)), int>);
    EXPECT_EQ(accessor.ClearCachedEvents("no such listing"), 1);
}

TEST_F(GraphCalendarWeb, ANextLinkToAnotherHostIsNotFollowed) {
    env.web().Route("GET", "/v1.0/me/calendar/calendarView", [](const httplib::Request &, httplib::Response &res, auto &) {
        res.set_content(
            R"({"value":[{"id":"ev-1"}],"@odata.nextLink":"https://collector.example.net/v1.0/me/calendar/calendarView?p=2"})",
            "application/json");
    });
    CalText id;
    ASSERT_EQ(accessor.ListCalendarEvents(Today(), "list-2", id), 1);
    ASSERT_TRUE(AwaitReports(1));
    // The listing is incomplete, and the code says so: the caller gets the first page's events
    // together with an error.
    EXPECT_EQ(results.reports[0].code, 5002u);
    EXPECT_EQ(results.reports[0].detail, "ev-1 ") << "what was read is still reported";
    // The one request is the first page. The refused link led to no further request.
    EXPECT_EQ(env.web().RequestsTo("/v1.0/me/calendar/calendarView").size(), 1u);
}

// Whether there is another page is the service's to say; one that always says so ends the listing at the page limit
// (a new link each page) or at the first link seen again, with what was read; the next listing pages as before.
TEST_F(GraphCalendarWeb, AListingThatNeverEndsStopsAtThePageLimitOrARepeatedLink) {
    // The handler runs after this loop has moved on, so it captures the calendar's name by value.
    for (const std::string calendar : {"endless", "loop"})
        env.web().Route(
            "GET", "/v1.0/me/calendars/" + calendar + "/calendarView",
            [this, calendar](const httplib::Request &req, httplib::Response &res, auto &) {
                // The page number travels in the link's token; the first request has none and
                // counts as page 1.
                const int n = req.has_param("$skiptoken") ? std::stoi(req.get_param_value("$skiptoken")) : 1;
                // "endless" links from page n to n + 1, a new link each time. "loop" links from
                // page 1 to token 1, whose answer links to token 1 again: that link has been seen,
                // so the reading stops after two pages.
                const int next = calendar == "loop" ? n : n + 1;
                // The link is built on the server's own domain, because a link to another host
                // would be refused and the test would stop for the wrong reason.
                res.set_content(R"({"value":[{"id":")" + calendar + "-" + std::to_string(n) +
                                    R"("}],"@odata.nextLink":")" + env.web().Domain() + "/v1.0/me/calendars/" +
                                    calendar + "/calendarView?$skiptoken=" + std::to_string(next) + R"("})",
                                "application/json");
            });
    struct Case {
        const char *calendar;
        // The expected number is taken from the constant, so the test follows when the limit is
        // changed.
        size_t pages;
    } cases[] = {{"endless", CalendarPageChains::kMaxPages}, {"loop", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.calendar);
        results.reports.clear();
        ListCalendarEventsQueryParam_ q = Today();
        q.calendarId = c.calendar;
        CalText id;
        ASSERT_EQ(accessor.ListCalendarEvents(q, c.calendar, id), 1);
        ASSERT_TRUE(AwaitReports(1));
        ASSERT_EQ(results.reports.size(), 1u);
        EXPECT_EQ(results.reports[0].code, 5002u);
        const std::string path = std::string("/v1.0/me/calendars/") + c.calendar + "/calendarView";
        EXPECT_EQ(env.web().RequestsTo(path).size(), c.pages);
        // The expected events: "loop-1 loop-1 " for the loop, as the same page was read twice, and
        // endless-1, endless-2 and so on up to the limit.
        std::string read;
        for (size_t page = 1; page <= c.pages; ++page)
            read += std::string(c.calendar) + "-" + std::to_string(c.calendar == std::string("loop") ? 1 : page) + " ";
        EXPECT_EQ(results.reports[0].detail, read) << "what was read is still reported";
    }
    // The same accessor lists again, to show that the links and pages counted before do not weigh
    // on a new listing.
    results.reports.clear();
    CalText id;
    ASSERT_EQ(accessor.ListCalendarEvents(Today(), "after", id), 1);
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_EQ(results.reports[0].code, 0u);
    EXPECT_EQ(results.reports[0].detail, "ev-1 ev-2 ev-3 ");
}

// An HTTP error is reported with its own status, while a lost connection and an unreadable body
// have no usable status and get codes of the client.
TEST_F(GraphCalendarWeb, FailuresAreReportedWithTheirCodes) {
    struct Case {
        const char *what;
        fakeweb::Switch sw;
        uint32_t code;
    } cases[] = {
        {"server error", {fakeweb::Switch::HttpError, 500}, 500},
        {"connection dropped", {fakeweb::Switch::Drop}, 5003},
        {"unreadable answer", {fakeweb::Switch::Malformed}, 5002},
    };
    for (const Case &c : cases) {
        results.reports.clear();
        results.completed.clear();
        env.web().ClearRequests();
        env.web().SetSwitch("/v1.0/me", c.sw);
        CalText id;
        ASSERT_EQ(accessor.GetUserProfile(id), 1) << c.what;
        ASSERT_TRUE(AwaitReports(1)) << c.what;
        EXPECT_EQ(results.reports[0].code, c.code) << c.what;
        // None of these failures is sent again, unlike a 429.
        EXPECT_EQ(env.web().RequestsTo("/v1.0/me").size(), 1u) << c.what;
        // A failed request completes once, just like a successful one.
        ASSERT_EQ(results.completed.size(), 1u) << c.what;
        EXPECT_EQ(results.completed[0].family, 2);
    }
}

// A write has little or nothing to read in its answer, so a failure could pass for a success with
// empty content. Each kind of write therefore has to report the status 503 itself.
TEST_F(GraphCalendarWeb, AFailedWriteIsReportedAsAFailure) {
    struct Case {
        const char *what, *path;
        std::function<int(MicrosoftGraphApiAccessor &, CalText &)> call;
    } cases[] = {
        {"create event", "/v1.0/me/calendar/events",
         [](auto &a, CalText &id) {
             InsertCalendarEventQueryParam_ q;
             q.start = "2024-05-06T15:00:00Z";
             q.end = "2024-05-06T16:00:00Z";
             return a.InsertCalendarEvent(q, id);
         }},
        {"change event", "/v1.0/me/calendar/events/ev-1",
         [](auto &a, CalText &id) {
             PatchCalendarEventQueryParam_ q;
             q.changes = {{"eventId", "ev-1"}, {"summary", "x"}};
             return a.PatchCalendarEvent(q, id);
         }},
        {"delete event", "/v1.0/me/calendar/events/ev-1",
         [](auto &a, CalText &id) {
             DeleteCalendarEventQueryParam_ q;
             q.eventId = "ev-1";
             return a.DeleteCalendarEvent(q, id);
         }},
        {"accept", "/v1.0/me/events/ev-1/accept",
         [](auto &a, CalText &id) {
             ResponseRSVPStatusQueryParam_ q;
             q.eventId = "ev-1";
             q.responseStatus = "accepted";
             return a.AcceptInvitation(q, id);
         }},
        {"create calendar", "/v1.0/me/calendars",
         [](auto &a, CalText &id) {
             InsertCalendarQueryParam_ q;
             q.texts[0] = "x";
             return a.InsertCalendar(q, id);
         }},
        {"remove a permission", "/v1.0/me/calendar/calendarPermissions/perm-1",
         [](auto &a, CalText &id) { return a.DeleteCalendarACLRules("", "perm-1", id); }},
    };
    for (const Case &c : cases) {
        results.reports.clear();
        // Two of the cases share a path and others have their own, so the switches are cleared to
        // leave exactly one in force per case.
        env.web().ClearSwitches();
        env.web().SetSwitch(c.path, {fakeweb::Switch::HttpError, 503});
        CalText id;
        ASSERT_EQ(c.call(accessor, id), 1) << c.what;
        ASSERT_TRUE(AwaitReports(1)) << c.what;
        EXPECT_EQ(results.reports[0].code, 503u) << c.what;
    }
}

// The limit is two repeats: the answer to the third sending is handed to the caller even though it
// is a 429 again.
TEST_F(GraphCalendarWeb, AThrottledRequestIsSentAgainAfterRetryAfterAtMostTwice) {
    // Time moves when the test advances it, so the delays take no real time and their length can
    // be checked to the second.
    Pmx::TestClock clock;
    logging::ScopedLogCapture log;
    // The switch stays on, so the repeated requests are refused as well.
    env.web().SetSwitch("/v1.0/me", {fakeweb::Switch::ResultCode, 429});
    CalText id;
    ASSERT_EQ(accessor.GetUserProfile(id), 1);
    for (size_t sent = 1; sent <= 2; ++sent) {
        // The answer has come back and its retry waits.
        ASSERT_TRUE(krctest::RunUntil([&] { return log.Count(" retry after: 7") == sent; }));
        // Nothing is sent again before the delay the service named ("Retry-After: 7").
        clock.Advance(Pmx::TimeDelta::FromSeconds(6));
        // Runs what has become due after six seconds. The count below would go up here if the
        // retry did not keep to the delay.
        Pmx::RunLoop::Current().RunPending();
        EXPECT_EQ(env.web().RequestsTo("/v1.0/me").size(), sent);
        // Completes the seven seconds, which makes the retry due; the next round, or the wait
        // after the loop, then sees its answer.
        clock.Advance(Pmx::TimeDelta::FromSeconds(1));
    }
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_EQ(env.web().RequestsTo("/v1.0/me").size(), 3u) << "the first sending and two retries";
    EXPECT_EQ(results.reports[0].code, 429u);
    ASSERT_EQ(results.completed.size(), 1u) << "retried answers are not reported";
    // The header counts in seconds, the handler in milliseconds: 7 becomes 7000.
    EXPECT_EQ(results.completed[0].delayMs, 7000);
    EXPECT_EQ(log.Count("operator() need retry, requestID: "), 2u);
    // The question whether to retry is asked for all three answers, and two of them are sent
    // again.
    EXPECT_EQ(log.Count("NeedRetry: http code: 429, retry count: "), 3u);
}

TEST_F(GraphCalendarWeb, ARetryDueAfterLogoutIsNotSent) {
    Pmx::TestClock clock;
    logging::ScopedLogCapture log;
    env.web().SetSwitch("/v1.0/me", {fakeweb::Switch::ResultCode, 429});
    CalText id;
    ASSERT_EQ(accessor.GetUserProfile(id), 1);
    // The answer has come back and its retry waits; then the operator signs out.
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Contains(" retry after: 7"); }));
    accessor.HandleLogout();
    // Goes past the seven seconds, so the retry would be due now and its absence does not come
    // from waiting too briefly.
    clock.Advance(Pmx::TimeDelta::FromSeconds(8));
    Pmx::RunLoop::Current().RunPending();
    EXPECT_EQ(env.web().RequestsTo("/v1.0/me").size(), 1u);
    // The request that was waiting ends without a report, as nobody is signed in to receive it.
    EXPECT_TRUE(results.reports.empty());
}

// The module's own calendar service, except that it drops nothing when asked to: a request sent for an
// accessor that is gone is still answered.
class KeepsRequests final : public calendar_fake::FakeCalendarWebService {
public:
    explicit KeepsRequests(TX_webservice::ITXWebServiceAPI *real) : m_real(real) {}
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return m_real->GetWebServicePT(); }
    // Drops nothing on purpose. If the module cancelled the request, no answer would come, and the
    // test could not show that the accessor's own side keeps it from the sink.
    void CancelRequestsByTag(const CalText &, int) override {}

private:
    TX_webservice::ITXWebServiceAPI *m_real;
};

TEST_F(GraphCalendarWeb, NoCompletionReachesAnAccessorThatIsGoneOrHasLoggedOut) {
    // The delay leaves time to destroy the accessor or log it out while its request is still under
    // way.
    env.web().SetSwitch("/v1.0/me/calendar/calendarView", {fakeweb::Switch::Slow, 0, 300});
    KeepsRequests keeps(env.api());
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "gone" : "logged out");
        env.web().ClearRequests();
        results.reports.clear();
        // A sink of its own for the accessor that goes away, so anything that arrives here can
        // only come from it. It is declared before the accessor and so outlives it.
        Results gone;
        CalText id;
        // Held by pointer so that it can be destroyed in the middle of the request.
        auto doomed = std::make_unique<MicrosoftGraphApiAccessor>(&keeps, &gone);
        doomed->Init(&keeps, &gone);
        ASSERT_EQ(doomed->ListCalendarEvents(Today(), "list-gone", id), 1);
        if (destroyed)
            doomed.reset();
        else
            doomed->HandleLogout();
        // The marker: a listing sent afterwards on the same slow path has its answer, so the first one has had its.
        ASSERT_EQ(accessor.ListCalendarEvents(Today(), "list-after", id), 1);
        ASSERT_TRUE(AwaitReports(1));
        // Its first page, then the marker's two pages.
        EXPECT_EQ(env.web().RequestsTo("/v1.0/me/calendar/calendarView").size(), 3u);
        // Neither the answer nor the completion may arrive. Without that rule the answer would be
        // delivered through an accessor that no longer exists.
        EXPECT_TRUE(gone.reports.empty());
        EXPECT_TRUE(gone.completed.empty());
    }
}

// The module's own calendar service, with the listing and occurrence queries it was handed kept for the test.
class ListingWatch final : public calendar_fake::FakeCalendarWebService, TX_webservice::ITXCalendarRequestService {
public:
    explicit ListingWatch(TX_webservice::ITXWebServiceAPI *real) : m_real(real) {}
    // Puts this object itself in the place of the request service, so each request the accessor
    // sends passes through EmitCalendarRequest below. The service base is inherited privately, so
    // this method is the way to reach it from outside.
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return this; }
    // Copies the query before passing the handler on, so what is kept is the state at the moment
    // of sending. Requests of other types pass without being recorded, and the real service's
    // answer is returned as it is.
    bool EmitCalendarRequest(TX_webservice::CallbackableEntity *handler) override {
        if (auto *list = dynamic_cast<MicrosoftGraphListEventsRequestHanlder *>(handler))
            listings.push_back(list->params);
        if (auto *occurrences = dynamic_cast<MicrosoftGraphListEventInstancesRequestHanlder *>(handler))
            instances.push_back(occurrences->params);
        return m_real->GetWebServicePT()->EmitCalendarRequest(handler);
    }
    void CancelRequestsByTag(const CalText &category, int flag) override {
        m_real->CancelRequestsByTag(category, flag);
    }
    std::vector<ListCalendarEventsQueryParam_> listings;
    std::vector<ListEventInstancesQueryParam_> instances;

private:
    TX_webservice::ITXWebServiceAPI *m_real;
};

// Each further page of a listing is asked for with the next link and names the listing it belongs to.
TEST_F(GraphCalendarWeb, AListingsNextPageNamesItsListing) {
    // Declared before the accessor that uses it, so it is destroyed after it.
    ListingWatch watch(env.api());
    MicrosoftGraphApiAccessor watched(&watch, &results);
    watched.Init(&watch, &results);
    CalText id;
    ASSERT_EQ(watched.ListCalendarEvents(Today(), "list-7", id), 1);
    ASSERT_TRUE(AwaitReports(1));
    ASSERT_EQ(watch.listings.size(), 2u);
    // The first page does not carry the listing's name in its query; the name is added when the
    // accessor asks for the next page itself.
    EXPECT_TRUE(watch.listings[0].trackingId.IsEmpty());
    EXPECT_EQ(watch.listings[1].trackingId.str(), "list-7");
    // The page token holds the link of the server, so it is searched for the part that identifies
    // the page.
    EXPECT_NE(watch.listings[1].pageToken.str().find("$skiptoken=p2"), std::string::npos);
}

// An occurrence listing's further page carries the listing's own request id, whatever the query it started from
// held in that place, so the page it asks for is filed under the listing and nothing else.
TEST_F(GraphCalendarWeb, AnOccurrenceListingsNextPageNamesItsListing) {
    ListingWatch watch(env.api());
    MicrosoftGraphApiAccessor watched(&watch, &results);
    watched.Init(&watch, &results);
    ListEventInstancesQueryParam_ q;
    q.eventId = "ev-1";
    q.timeMin = "2024-05-01T00:00:00Z";
    q.timeMax = "2024-06-01T00:00:00Z";
    q.timeZone = "UTC";
    // A value left over from another listing. If the next page took it over, its events would be
    // filed under a listing that does not exist.
    q.originalReqId = "an earlier listing";
    CalText id;
    ASSERT_EQ(watched.ListEventInstances(q, "unused", "occ-7", id), 1);
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_EQ(results.reports[0].requestId, "occ-7");
    EXPECT_EQ(results.reports[0].detail, "ev-1-occ-1 ev-1-occ-2 ");
    ASSERT_EQ(watch.instances.size(), 2u);
    EXPECT_EQ(watch.instances[0].originalReqId.str(), "an earlier listing") << "the first page is sent as asked";
    // The leftover is not corrected in the first request. It does no harm there, because the
    // answer is filed under the id passed in the call.
    EXPECT_EQ(watch.instances[1].originalReqId.str(), "occ-7");
    EXPECT_NE(watch.instances[1].pageToken.str().find("$skiptoken=i2"), std::string::npos);
}

TEST_F(GraphCalendarWeb, ThroughTheImpersonationProxy) {
    logging::ScopedLogCapture log;
    ProxyApi proxy(env.api());
    MicrosoftGraphApiAccessor viaProxy(&proxy, &results);
    // The mode belongs to the accessor and not to the module, so the fixture's accessor goes on
    // working directly.
    viaProxy.SetIsImpersonationMode(1);
    viaProxy.Init(&proxy, &results);
    CalText id;
    ASSERT_EQ(viaProxy.GetUserProfile(id), 1);
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_EQ(results.reports[0].code, 0u);
    const auto sent = env.web().RequestsTo("/nws/calendar/2.0/impersonation/me");
    ASSERT_EQ(sent.size(), 1u);
    // The Graph token is still configured at this point, but through the proxy it is the maker's
    // token that has to be sent.
    EXPECT_EQ(sent[0].headers.at("authorization"), std::string("Bearer ") + kMakerToken);

    // The proxy's throttling code becomes Graph's 429 error.
    env.web().SetSwitch("/nws/calendar/2.0/impersonation/me", {fakeweb::Switch::ResultCode, 30096117});
    results.reports.clear();
    ASSERT_EQ(viaProxy.GetUserProfile(id), 1);
    ASSERT_TRUE(AwaitReports(1));
    // Not the plain 429 that a direct request reports, so callers that look for throttling have to
    // know both values.
    EXPECT_EQ(results.reports[0].code, 100000429u);
    EXPECT_EQ(results.reports[0].error.errorType, 5);
    EXPECT_EQ(results.reports[0].error.errorReason.str(), "ProxyRefused");
    EXPECT_EQ(results.reports[0].error.errorMsg.str(), "Application is over its MailboxConcurrency limit.");

    // Without a usable token nothing is sent.
    proxy.kakExpiry = Pmx::Time::Now() - Pmx::TimeDelta::FromSeconds(1);
    env.web().ClearRequests();
    // The 0 tells the caller that no report will follow.
    EXPECT_EQ(viaProxy.GetUserProfile(id), 0);
    EXPECT_TRUE(log.Contains(" kak is not ready"));
    EXPECT_TRUE(env.web().Requests().empty());
    // The capture has run since the beginning of the test, so this covers the request that
    // succeeded, the refused one and the one that was not sent.
    EXPECT_FALSE(log.Contains(kMakerToken));
}

TEST_F(GraphCalendarWeb, AfterLogoutNothingIsSentUntilInit) {
    accessor.HandleLogout();
    // A value set beforehand shows whether the call writes to the id; an empty one would look the
    // same either way.
    CalText id = "untouched";
    EXPECT_EQ(accessor.GetUserProfile(id), 0);
    EXPECT_EQ(id.str(), "untouched");
    // The colours need no request: the call answers 1 with a fixed id even after the logout.
    EXPECT_EQ(accessor.GetColors(id), 1);
    EXPECT_EQ(id.str(), "graph_getcolors_request");
    EXPECT_EQ(accessor.GetCalendar("cal-1", id), 0) << "not offered by this provider";
    // Init alone makes the accessor usable again; the token does not have to be configured a
    // second time.
    accessor.Init(env.api(), &results);
    EXPECT_EQ(accessor.GetUserProfile(id), 1);
    // Lets the answer arrive before the requests are cleared, so that none of this request is
    // mistaken for one of the calls below.
    EXPECT_TRUE(AwaitReports(1));

    // Operations Graph does not offer answer 0 at once, also once ready: nothing sent, the id as it was.
    env.web().ClearRequests();
    id = "kept";
    EXPECT_EQ(accessor.GetCalendar("cal-1", id), 0);
    UpdateCalendarEventQueryParam_ update;
    EXPECT_EQ(accessor.UpdateCalendarEvent(update, id), 0);
    EXPECT_EQ(id.str(), "kept");
    EXPECT_TRUE(env.web().Requests().empty());
}

// A search whose hits cannot be read (the follow-up is not sent: by the time the search answers, requests go
// through the impersonation proxy, for which the module holds no token) is answered as an unusable answer: the
// caller is never left without one.
TEST_F(GraphCalendarWeb, ASearchWhoseHitsCannotBeReadIsAnsweredAsUnusable) {
    SearchCalendarEventQueryParam q;
    q.keyword = "Board";
    q.calendarIdMap["primary"] = "50";
    CalText id;
    ASSERT_EQ(accessor.SearchCalendarEvent(q, id), 1);
    // The search has gone out directly, and its answer cannot be handled before the loop runs in
    // the next line. The change of mode therefore reliably falls between the search and its
    // follow-up.
    accessor.SetIsImpersonationMode(1);
    ASSERT_TRUE(AwaitReports(1));
    EXPECT_EQ(results.reports[0].what, "search");
    EXPECT_EQ(results.reports[0].code, 5002u);
    // The read of the hits would have been a second batch.
    EXPECT_EQ(env.web().RequestsTo("/v1.0/$batch").size(), 1u) << "the search alone";
}

// A calendar read whose answer finds nobody to tell says so and reports nothing.
TEST_F(GraphCalendarWeb, ACalendarReadWithNobodyToTellSaysSo) {
    logging::ScopedLogCapture log;
    // Initialises the accessor again, now without a sink. The request itself is still sent and
    // answered.
    accessor.Init(env.api(), nullptr);
    CalText id;
    ASSERT_EQ(accessor.GetCalendarList("cal-1", id), 1);
    // The log line is the one sign to wait for, as a missing sink gets no report.
    EXPECT_TRUE(krctest::RunUntil(
        [&] { return log.Contains("OnGetCalendarListDone: handler or m_GraphParser or m_pCalendarSink is null"); }));
    EXPECT_TRUE(results.reports.empty());
}

// The base a request is composed on: through the proxy the maker's web domain; directly the configured Graph
// domain, else the public Graph service. Nothing is sent: the request service only records what it was handed.
TEST(GraphCalendarBase, EachModeComposesOnItsBase) {
    // Stands in for the request service: it notes the address and returns false, so the request
    // counts as not taken and GetUserProfile answers 0.
    struct Recorder final : TX_webservice::ITXCalendarRequestService {
        bool EmitCalendarRequest(TX_webservice::CallbackableEntity *entity) override {
            auto *h = dynamic_cast<MicrosoftGraphRequestHandlerBase *>(entity);
            // An entity of another type is noted with a text that matches no expected address, so
            // the failure explains itself.
            urls.push_back(h ? h->request.url.str() : std::string("(not a Graph request)"));
            return false;
        }
        std::vector<std::string> urls;
    };
    struct Module final : calendar_fake::FakeCalendarWebService {
        TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return &recorder; }
        // A token that is valid for an hour. Without it the proxy case would stop before composing
        // an address.
        CalText GetKakToken(Pmx::Time &expiry) const override {
            expiry = Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(3600);
            return kMakerToken;
        }
        Recorder recorder;
    };
    struct Case {
        const char *what;
        int impersonation;
        // Set in the proxy case too, where it must have no effect: the expected address is on the
        // maker's domain.
        const char *domain;
        const char *url;
    } cases[] = {
        {"through the proxy", 1, "https://graph.example.test",
         "https://rooms.example.test/nws/calendar/2.0/impersonation/me"},
        {"the configured domain", 0, "https://graph.example.test:8443", "https://graph.example.test:8443/v1.0/me"},
        {"no domain: the public service", 0, "", "https://graph.microsoft.com/v1.0/me"},
    };
    for (const Case &c : cases) {
        // A new module for each case, so the recorder starts empty and its first address belongs
        // to this case.
        Module module;
        MicrosoftGraphApiAccessor accessor(&module, nullptr);
        accessor.SetIsImpersonationMode(c.impersonation);
        accessor.Init(&module, nullptr);
        kalo_calendarapp::GraphAccessToken_s auth;
        auth.accessToken = kGraphToken;
        auth.expiresIn = 3600;
        auth.domain = c.domain;
        // Set after Init on purpose or not, this order works because the domain is looked up when
        // a request is composed: the second case gets its port 8443 although the value before it
        // had none.
        CalendarServiceConfigDataHelper::GetInstance()->SetGraphAuthInfo(auth);
        CalText id;
        EXPECT_EQ(accessor.GetUserProfile(id), 0) << c.what << ": the recorder takes nothing";
        ASSERT_EQ(module.recorder.urls.size(), 1u) << c.what;
        EXPECT_EQ(module.recorder.urls[0], c.url) << c.what;
        accessor.HandleLogout();
    }
}

} // namespace graph_calendar_web_test
