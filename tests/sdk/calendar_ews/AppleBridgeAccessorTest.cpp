// The Apple-bridge accessor through the web-service module against the fake bridge over HTTPS:
// calendars and events listed, read, created, replaced and deleted, a series' occurrences, the
// account's password (with "&" and "#") arriving intact, refusals and missing events reported as
// failures, no request to a plain-http host or without an account, and no credential in the log.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/AppleBridgeApiAccessor.h"
#include "FakeAppleBridgeService.h"
#include "WebTestEnv.h"

namespace apple_accessor_test {

using namespace kalo_calendarapp;

struct Delivery {
    std::string kind;
    uint32_t code = 0;
    std::string id;
    std::vector<std::string> titles;
    size_t calendars = 0;
};

class RecordingSink : public IKMCalendarServiceSink {
public:
    static std::vector<std::string> Titles(const std::vector<GOOGCalendarEvent_s> &events) {
        std::vector<std::string> out;
        for (const auto &e : events)
            out.push_back(e._summary.str());
        return out;
    }
    void HandleListCalendars(uint32_t code, const CalText &id, const std::vector<CalendarListResource_> &calendars,
                             const std::vector<CalendarFolder_> &, int32_t, int32_t) override {
        got.push_back({"calendars", code, id.str(), {}, calendars.size()});
        if (!calendars.empty()) firstCalendar = calendars.front();
    }
    void HandleListCalendarEvents(uint32_t code, const CalText &id, const std::vector<GOOGCalendarEvent_s> &events,
                                  const CalText &, const CalText &, int32_t) override {
        got.push_back({"list", code, id.str(), Titles(events), 0});
    }
    void HandleSyncCalendarEvents(const CalText &, const std::vector<GOOGCalendarEvent_s> &events) override {
        got.push_back({"sync", 0, "", Titles(events), 0});
    }
    void HandleListEventInstances(uint32_t code, const CalText &id,
                                  const std::vector<GOOGCalendarEvent_s> &events) override {
        got.push_back({"instances", code, id.str(), Titles(events), 0});
    }
    void HandleCalendarEventReqResponse(uint32_t code, const CalText &id, const GOOGCalendarEvent_s &event) override {
        got.push_back({"event", code, id.str(), {event._summary.str()}, 0});
    }
    void HandleGetFreeBusyStatus(uint32_t code, const CalText &id,
                                 const GoogleCalendarGetFreeBusyResponse_ &s) override {
        got.push_back({"freebusy", code, id.str(), {}, s.calendars.size()});
        freeBusy = s;
    }
    void
    HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &error, const CalText &id,
                                  const std::map<CalText, GOOGCalendarBatchListEventsResponse_s> &results) override {
        got.push_back({"batch", error.errorCode, id.str(), {}, results.size()});
        batch = results;
    }
    void HandleDeleteCalendarEvent(uint32_t code, const CalText &id) override {
        got.push_back({"delete", code, id.str(), {}, 0});
    }
    void HandleRequestCompleted(const int32_t &provider, kWebService_Biz::kCalendarAPIBaseRequestHandler *) override {
        providers.push_back(provider);
    }
    std::vector<Delivery> got;
    std::vector<int32_t> providers;
    CalendarListResource_ firstCalendar;
    GoogleCalendarGetFreeBusyResponse_ freeBusy;
    std::map<CalText, GOOGCalendarBatchListEventsResponse_s> batch;
};

Json::Value Event(const char *id, const char *summary) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["summary"] = summary;
    e["start"]["dateTime"] = "2024-05-06T09:00:00Z";
    e["end"]["dateTime"] = "2024-05-06T10:00:00Z";
    return e;
}

class AppleBridgeAccessor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        fakeweb::ResetFakeAppleBridge();
        fakeweb::FakeAppleBridgeSettings s;
        s.events = {Event("ev-1", "Board"), Event("ev-2", "Budget")};
        s.instances = {Event("ev-series", "Standup 1"), Event("ev-series", "Standup 2")};
        fakeweb::SetFakeAppleBridge(s);
        Configure(env.web().Domain(), "p&ss#word");
        accessor = std::make_unique<AppleBridgeApiAccessor>(env.api(), &sink);
    }
    void TearDown() override {
        accessor.reset();
        fakeweb::ResetFakeAppleBridge();
        Configure("", "");
        CKMCalenderUtility::Init(nullptr);
    }
    static void Configure(const std::string &host, const char *password) {
        CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
        config->SetAppleBridgeAuthInfo(*password ? "room@example.test" : "", password);
        config->SetAppleBridgeHostName(host.c_str());
        config->SetAppleBridgeUserPrincipalId("");
    }
    bool Await(size_t n) {
        return krctest::RunUntil([&] { return sink.got.size() >= n; });
    }
    static bool LogShowsCredentials(const logging::ScopedLogCapture &log) {
        return log.Contains("p&ss#word") || log.Contains("p%26ss%23word") || log.Contains("password=p");
    }

    webtest::WebEnv env;
    RecordingSink sink;
    std::unique_ptr<AppleBridgeApiAccessor> accessor;
};

TEST_F(AppleBridgeAccessor, ListsReadsCreatesReplacesAndDeletes) {
    logging::ScopedLogCapture log;
    CalText id;
    ListCalendarListQueryParam_ calendars;
    calendars.jsCallId = "cal-list-1";
    ASSERT_EQ(accessor->ListCalendarList(calendars, id), 1);
    ASSERT_TRUE(Await(1));

    ListCalendarEventsQueryParam_ list;
    list.calendarId = fakeweb::kAppleCalendar;
    list.timeMin = "2024-05-06T00:00:00Z";
    list.timeMax = "2024-05-07T00:00:00Z";
    ASSERT_EQ(accessor->ListCalendarEvents(list, "listing-1", id), 1);
    ASSERT_TRUE(Await(2));

    GetCalendarEventQueryParam_ get;
    get.calendarId = fakeweb::kAppleCalendar;
    get.eventId = "ev-2";
    CalText getId;
    ASSERT_EQ(accessor->GetCalendarEvent(get, getId), 1);
    ASSERT_TRUE(Await(3));

    InsertCalendarEventQueryParam_ insert;
    insert.calendarId = fakeweb::kAppleCalendar;
    insert.start = "2024-05-08T09:00:00";
    insert.end = "2024-05-08T10:00:00";
    insert.timeZone = "Europe/Zurich";
    insert.summary = "Planning";
    ASSERT_EQ(accessor->InsertCalendarEvent(insert, id), 1);
    ASSERT_TRUE(Await(4));
    const std::string inserted = fakeweb::FakeAppleBridge().lastEventBody;

    PatchCalendarEventQueryParam_ patch;
    patch.changes = {{"calendarId", fakeweb::kAppleCalendar},
                     {"eventId", "ev-1"},
                     {"isAllDayEvent", "false"},
                     {"summary", "Board (moved)"},
                     {"tmStart", "2024-05-06T11:00:00"},
                     {"timeZone", "Europe/Zurich"}};
    ASSERT_EQ(accessor->PatchCalendarEvent(patch, id), 1);
    ASSERT_TRUE(Await(5));

    DeleteCalendarEventQueryParam_ del;
    del.calendarId = fakeweb::kAppleCalendar;
    del.eventId = "ev-2";
    CalText deleteId;
    ASSERT_EQ(accessor->DeleteCalendarEvent(del, deleteId), 1);
    ASSERT_TRUE(Await(6));

    ListEventInstancesQueryParam_ series;
    series.calendarId = fakeweb::kAppleCalendar;
    series.eventId = "ev-series";
    ASSERT_EQ(accessor->ListEventInstances(series, "page-token", "series-1", id), 1);
    ASSERT_TRUE(Await(7));
    EXPECT_TRUE(log.Contains("HandleListEvents:  result: 0, events.size: 2 "));
    EXPECT_TRUE(log.Contains("HandleListEventsInstances:  result: 0, count: "));

    const auto &g = sink.got;
    EXPECT_EQ(g[0].kind, "calendars");
    EXPECT_EQ(g[0].code, 0u);
    EXPECT_EQ(g[0].id, "cal-list-1");
    EXPECT_EQ(g[0].calendars, 2u);
    EXPECT_EQ(sink.firstCalendar.principalId, "123456");
    EXPECT_EQ(sink.firstCalendar.ownerEmail, "room@example.test");
    EXPECT_EQ(g[1].kind, "list");
    EXPECT_EQ(g[1].id, "listing-1");
    EXPECT_EQ(g[1].titles, (std::vector<std::string>{"Board", "Budget"}));
    EXPECT_EQ(g[2].kind, "event");
    EXPECT_EQ(g[2].id, getId.str()) << "a single event reaches the sink under its request id";
    EXPECT_EQ(g[2].titles, std::vector<std::string>{"Budget"});
    EXPECT_EQ(g[3].code, 0u);
    EXPECT_EQ(g[3].titles, std::vector<std::string>{"Planning"});
    EXPECT_NE(inserted.find("\"summary\""), std::string::npos);
    EXPECT_EQ(g[4].titles, std::vector<std::string>{"Board (moved)"});
    EXPECT_EQ(g[5].kind, "delete");
    EXPECT_EQ(g[5].code, 0u) << "204 without a body";
    EXPECT_EQ(g[5].id, deleteId.str());
    EXPECT_EQ(fakeweb::FakeAppleBridge().events.size(), 2u) << "ev-2 gone, ev-new added";
    EXPECT_EQ(g[6].kind, "instances");
    EXPECT_EQ(g[6].id, "series-1") << "the original request id, not the page token";
    EXPECT_EQ(g[6].titles, (std::vector<std::string>{"Standup 1", "Standup 2"}));
    EXPECT_EQ(sink.providers.size(), 7u);
    EXPECT_EQ(sink.providers.front(), AppleBridgeApiAccessor::kProvider);

    // The query as the bridge received it: the account percent-encoded, nothing cut off at "&" or "#".
    const auto requests = env.web().RequestsTo(fakeweb::path::kAppleEventsOfHome);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(
        requests[0].query.rfind("username=room%40example.test&password=p%26ss%23word&singleEvents=true&timeMax=", 0),
        0u)
        << requests[0].query;
    EXPECT_EQ(requests[0].headers.count("authorization"), 0u) << "the account goes in the query only";
    EXPECT_FALSE(LogShowsCredentials(log));
}

TEST_F(AppleBridgeAccessor, RefusalsAndMissingEventsAreFailures) {
    logging::ScopedLogCapture log;
    GetCalendarEventQueryParam_ missing;
    missing.calendarId = fakeweb::kAppleCalendar;
    missing.eventId = "ev-new"; // served, but not there yet
    CalText id;
    ASSERT_EQ(accessor->GetCalendarEvent(missing, id), 1);
    ASSERT_TRUE(Await(1));
    EXPECT_EQ(sink.got[0].code, 404u);
    EXPECT_TRUE(sink.got[0].titles.front().empty()) << "a default event";

    Configure(env.web().Domain(), "wrong");
    ListCalendarEventsQueryParam_ list;
    list.calendarId = fakeweb::kAppleCalendar;
    list.timeMin = "a";
    list.timeMax = "b";
    ASSERT_EQ(accessor->ListCalendarEvents(list, "listing-2", id), 1);
    ASSERT_TRUE(Await(2));
    EXPECT_EQ(sink.got[1].code, 401u);
    EXPECT_TRUE(sink.got[1].titles.empty());
    std::vector<KMCalendarAPIErrorInfo_s> errors;
    ASSERT_EQ(KMCalendarErrorCollector::GetInstance()->GetCurError(errors, CalText(), "listing-2"), 1);
    EXPECT_EQ(errors.back().errorType, 11);
    EXPECT_EQ(errors.back().errorReason, "unauthorized");
    KMCalendarErrorCollector::GetInstance()->RemoveErrors(CalText(), "listing-2");
    EXPECT_FALSE(LogShowsCredentials(log));
}

TEST_F(AppleBridgeAccessor, NothingIsSentWithoutAnAccountAnHttpsHostOrAModule) {
    GetCalendarEventQueryParam_ get;
    get.calendarId = fakeweb::kAppleCalendar;
    get.eventId = "ev-1";
    GetFreeBusyStatusQueryParam_ noCalendars;
    struct Case {
        const char *what;
        std::function<void()> prepare;
    } cases[] = {
        {"plain http host", [&] { Configure("http://localhost:" + std::to_string(env.web().Port()), "p&ss#word"); }},
        {"no password", [&] { Configure(env.web().Domain(), ""); }},
        {"no host", [&] { Configure("", "p&ss#word"); }},
        {"after logout",
         [&] {
             Configure(env.web().Domain(), "p&ss#word");
             accessor->HandleLogout();
         }},
    };
    for (const Case &c : cases) {
        c.prepare();
        CalText id = "untouched";
        EXPECT_EQ(accessor->GetCalendarEvent(get, id), 0) << c.what;
        EXPECT_EQ(id, "untouched") << c.what;
    }
    accessor->Init(env.api(), &sink);
    CalText id;
    EXPECT_EQ(accessor->GetFreeBusyStatus(noCalendars, id), 0);
    UpdateCalendarEventQueryParam_ update;
    EXPECT_EQ(accessor->UpdateCalendarEvent(update, id), 0);
    EXPECT_TRUE(env.web().RequestsTo(std::string(fakeweb::path::kAppleEventsOfHome) + "/ev-1").empty());
    ASSERT_EQ(accessor->GetCalendarEvent(get, id), 1) << "works again after Init";
    ASSERT_TRUE(Await(1));
    EXPECT_EQ(sink.got[0].code, 0u);
}

TEST_F(AppleBridgeAccessor, FreeBusyAndBatchListing) {
    GetFreeBusyStatusQueryParam_ fb;
    fb.timeMin = "2024-05-06T00:00:00Z";
    fb.timeMax = "2024-05-07T00:00:00Z";
    fb.calendarIds = {fakeweb::kAppleCalendar, "team"};
    CalText fbId;
    logging::ScopedLogCapture log;
    ASSERT_EQ(accessor->GetFreeBusyStatus(fb, fbId), 1);
    EXPECT_TRUE(log.Contains("GetFreeBusyStatus: CalendarIds: ")) << "each calendar asked about is named";
    EXPECT_TRUE(log.Contains(" te... ")) << "a mailbox shows its front half";
    ASSERT_TRUE(Await(1));
    EXPECT_EQ(sink.got[0].code, 0u);
    EXPECT_EQ(sink.got[0].id, fbId.str());
    ASSERT_EQ(sink.freeBusy.calendars.size(), 1u);
    EXPECT_EQ(sink.freeBusy.calendars[0].calendarId, fakeweb::kAppleCalendar);
    EXPECT_EQ(sink.freeBusy.calendars[0].busy[0].start, 1714986000);

    BatchListCalendarEventsQueryParam_ batch;
    for (const char *key : {"b1", "b2"}) {
        batch.calendars[key].calendarId = fakeweb::kAppleCalendar;
        batch.calendars[key].timeMin = "2024-05-06T00:00:00Z";
        batch.calendars[key].timeMax = "2024-05-07T00:00:00Z";
    }
    batch.calendars["b3"].calendarId = "team";
    CalText id;
    ASSERT_EQ(accessor->BatchListCalendarEvents(batch, "batch-1", id), 1);
    ASSERT_TRUE(Await(2));
    EXPECT_EQ(sink.got[1].kind, "batch");
    EXPECT_EQ(sink.got[1].code, 0u);
    EXPECT_EQ(sink.got[1].id, "batch-1");
    ASSERT_EQ(sink.batch.size(), 2u);
    EXPECT_EQ(sink.batch.at(fakeweb::kAppleCalendar).events.size(), 4u) << "two sub-requests of one calendar merge";
    EXPECT_EQ(sink.batch.at(fakeweb::kAppleCalendar).result, 200);
    EXPECT_EQ(sink.batch.at("team").result, 404);

    BatchListCalendarEventsQueryParam_ empty;
    EXPECT_EQ(accessor->BatchListCalendarEvents(empty, "batch-2", id), 0);
}

// A batch listing keeps the events' attachments as the batch asks, whatever its calendars' own
// listings say.
TEST_F(AppleBridgeAccessor, ABatchListingKeepsAttachmentsAsTheBatchAsks) {
    fakeweb::FakeAppleBridgeSettings s = fakeweb::FakeAppleBridge();
    s.events = {Event("ev-1", "Board")};
    s.events[0]["attachments"][0]["title"] = "agenda.pdf";
    fakeweb::SetFakeAppleBridge(s);
    for (uint32_t include : {0u, 1u}) {
        SCOPED_TRACE(include);
        BatchListCalendarEventsQueryParam_ batch;
        batch.filter.includeAttachments = include;
        ListCalendarEventsQueryParam_ &part = batch.calendars["b1"];
        part.calendarId = fakeweb::kAppleCalendar;
        part.timeMin = "2024-05-06T00:00:00Z";
        part.timeMax = "2024-05-07T00:00:00Z";
        part.filter.includeAttachments = 1 - include;
        const size_t before = sink.got.size();
        CalText id;
        ASSERT_EQ(accessor->BatchListCalendarEvents(batch, "batch-1", id), 1);
        ASSERT_TRUE(Await(before + 1));
        const auto &events = sink.batch[fakeweb::kAppleCalendar].events;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]._attachments.size(), include);
    }
}

// Each completion delivers only what its own reply held: a listing's events are handed to the sink once and then
// forgotten, so a later failed listing under the same id delivers none; a listing with a sync token goes to the
// sync delivery alone. Driven by handlers as the module hands them back, without a web.
TEST(AppleBridgeCompletions, EachDeliveryForgetsWhatItDelivered) {
    RecordingSink sink;
    AppleBridgeApiAccessor accessor(nullptr, &sink);
    const char *oneEvent = R"({"data":[{"id":"ev-1","summary":"Board"}]})";
    auto listed = [&](const char *syncToken, uint32_t result, const char *body) {
        TX_webservice::Callbackable2<AppleBridgeListEventsRequestHandler> h;
        h.request.errorCollectorRequestId = "listing";
        h.params.syncToken = syncToken;
        h.responseBody = body;
        KMCalendarAPIErrorInfo_s e;
        e.errorCode = result;
        accessor.OnListCalendarEventsDone(&h, e);
    };
    auto instances = [&](uint32_t result, const char *body) {
        TX_webservice::Callbackable2<AppleBridgeListEventInstancesRequestHandler> h;
        h.request.errorCollectorRequestId = "listing";
        h.responseBody = body;
        KMCalendarAPIErrorInfo_s e;
        e.errorCode = result;
        accessor.OnListEventInstancesDone(&h, e);
    };
    listed("token", 0, oneEvent);
    listed("", 7, oneEvent);
    listed("", 0, oneEvent);
    instances(0, oneEvent);
    instances(5, oneEvent);
    TX_webservice::Callbackable2<AppleBridgeListCalendarsRequestHandler> calendars;
    calendars.request.errorCollectorRequestId = "calendars";
    calendars.responseBody = R"({"items":[]})";
    accessor.OnListCalendarListDone(&calendars, KMCalendarAPIErrorInfo_s());

    const std::vector<std::string> board{"Board"}, none;
    ASSERT_EQ(sink.got.size(), 6u);
    const struct {
        const char *kind;
        uint32_t code;
        const std::vector<std::string> &titles;
    } expected[] = {{"sync", 0, board},      {"list", 7, none},      {"list", 0, board},
                    {"instances", 0, board}, {"instances", 5, none}, {"calendars", 0, none}};
    for (size_t i = 0; i < sink.got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.got[i].kind, expected[i].kind);
        EXPECT_EQ(sink.got[i].code, expected[i].code);
        EXPECT_EQ(sink.got[i].titles, expected[i].titles);
    }
    EXPECT_EQ(sink.got[5].calendars, 0u);
}

} // namespace apple_accessor_test
