// The maker calendar accessor's event operations through the real web-service module, over HTTPS
// with the test CA, to the fake web's maker calendar service: each operation's answer as the sink
// receives it, an HTTP error, the colour translation, and that the web-service key goes only to
// the configured maker host.

#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "WebTestEnv.h"

namespace kalo_events_accessor_test {

using namespace kalo_calendarapp;
using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

constexpr const char *kKey = "maker-web-key-5d21";
constexpr const char *kGoogleToken = "goog-token-not-for-maker";
constexpr const char *kHours = R"({"daysOfWeek":[1,2,3,4,5],"start":"09:00","end":"17:00"})";

// The real module behind a usable web-service key.
class MakerKeyedModule final : public calendar_fake::FakeCalendarWebService {
public:
    explicit MakerKeyedModule(TX_webservice::ITXWebServiceAPI *module) : m_module(module) {}
    Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const override {
        expired = 0;
        return kKey;
    }
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return m_module->GetWebServicePT(); }
    void CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) override {
        m_module->CancelRequestsByTag(category, flag);
    }

private:
    TX_webservice::ITXWebServiceAPI *m_module;
};

struct MakerSink : IKMCalendarServiceSink {
    int calls = 0;
    int finished = 0; // requests that reached the maker family's notice
    std::string last;
    uint32_t code = 1;
    CalText id;
    std::vector<std::string> events; // event ids of the last listing, event or batch
    void Note(const char *name, uint32_t c, const CalText &requestId) {
        ++calls;
        last = name;
        code = c;
        id = requestId;
    }
    static std::vector<std::string> IdsOf(const std::vector<GOOGCalendarEvent_s> &list) {
        std::vector<std::string> ids;
        for (const auto &e : list)
            ids.push_back(e._event_id.str());
        return ids;
    }
    void HandleRequestCompleted(const int32_t &family, Handler *) override { finished += family == 5; }
    void HandleListCalendarEvents(uint32_t c, const CalText &requestId, const std::vector<GOOGCalendarEvent_s> &e,
                                  const CalText &, const CalText &, int32_t) override {
        Note("list", c, requestId);
        events = IdsOf(e);
    }
    void HandleListEventInstances(uint32_t c, const CalText &requestId,
                                  const std::vector<GOOGCalendarEvent_s> &e) override {
        Note("instances", c, requestId);
        events = IdsOf(e);
    }
    void HandleCalendarEventReqResponse(uint32_t c, const CalText &requestId, const GOOGCalendarEvent_s &e) override {
        Note("event", c, requestId);
        events = {e._event_id.str()};
    }
    void HandleDeleteCalendarEvent(uint32_t c, const CalText &requestId) override { Note("delete", c, requestId); }
    void HandleGetFreeBusyStatus(uint32_t c, const CalText &requestId,
                                 const GoogleCalendarGetFreeBusyResponse_ &s) override {
        Note("freebusy", c, requestId);
        events.clear();
        for (const auto &cal : s.calendars)
            events.push_back(std::to_string(cal.busy.size()));
    }
    void HandleSendEventResponseStatus(uint32_t c, const CalText &requestId, const TX_webservice::Attendee_s &a,
                                   bool) override {
        Note("rsvp", c, requestId);
        events = {a.responseStatus.str()};
    }
    void Batch(const char *name, uint32_t c, const CalText &requestId,
               const std::map<CalText, CalendarEventsBatchResult> &results) {
        Note(name, c, requestId);
        events.clear();
        for (const auto &[calendar, result] : results)
            for (const auto &e : result.events)
                events.push_back(e._event_id.str());
    }
    void HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &e, const CalText &requestId,
                                       const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Batch("batch", e.errorCode, requestId, results);
    }
    void HandleListCalendars(uint32_t c, const CalText &requestId, const std::vector<CalendarListResource_> &list,
                             const std::vector<CalendarFolder_> &, int32_t, int32_t) override {
        Note("calendars", c, requestId);
        events.clear();
        for (const auto &entry : list)
            events.push_back(entry.id.str());
    }
    void HandleCalendarListReqResponse(uint32_t c, const CalText &requestId, const CalendarListResource_ &e) override {
        Note("entry", c, requestId);
        events = {e.id.str()};
    }
    void HandleGetCalendarUserSettings(uint32_t c, const CalText &requestId, const CalText &hours) override {
        Note("hours", c, requestId);
        events = {hours.str()};
    }
    void HandleBatchGetCalendarUserSettings(const KMCalendarAPIErrorInfo_s &e, const CalText &requestId,
                                            const std::vector<GCCalendarBatchGetUserSettingsResponse_s> &a) override {
        Note("batch hours", e.errorCode, requestId);
        events.clear();
        for (const auto &answer : a)
            events.push_back(answer.calendarId.str() + " " + std::to_string(answer.errorInfo.errorCode) + " " +
                             answer.workingHours.str());
    }
    void HandleSearchCalendarEvent(const CalText &requestId, uint32_t c,
                                    const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Batch("search", c, requestId, results);
    }
};

using Op = std::function<int(KMCalendarApiAccessor &, CalText &)>;

class KaloEventsAccessorTest : public ::testing::Test {
public:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain(env.web().Domain());
        // A Google token lies about as well: it must never go to the maker host.
        CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken(kGoogleToken, 3600);
        web = std::make_unique<MakerKeyedModule>(env.api());
        accessor = std::make_unique<KMCalendarApiAccessor>(web.get(), &sink);
        accessor->Init(web.get(), &sink);
    }
    void TearDown() override {
        accessor.reset();
        CKMCalenderUtility::Init(nullptr);
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("");
        CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken("", 0);
        KMCalendarErrorCollector::DeleteInstance();
    }
    bool Run(const Op &op) {
        const int before = sink.calls;
        CalText &requestId = lastRequestId;
        requestId = CalText();
        if (!op(*accessor, requestId) || requestId.IsEmpty()) return false;
        return krctest::RunUntil([&] { return sink.calls > before; });
    }

    webtest::WebEnv env;
    CalText lastRequestId; // what the last operation run returned
    MakerSink sink;
    std::unique_ptr<MakerKeyedModule> web;
    std::unique_ptr<KMCalendarApiAccessor> accessor;
};

ListCalendarEventsQueryParam_ MakerListOf(const char *calendar) {
    ListCalendarEventsQueryParam_ p;
    p.calendarId = calendar;
    p.timeMin = "2026-12-21T00:00:00+01:00";
    p.timeMax = "2026-12-22T00:00:00+01:00";
    return p;
}

Op MakerGet(const char *eventId) {
    return [eventId](KMCalendarApiAccessor &a, CalText &id) {
        GetCalendarEventQueryParam_ p;
        p.calendarId = fakeweb::calendar::kRoom;
        p.eventId = eventId;
        return a.GetCalendarEvent(p, id);
    };
}

TEST_F(KaloEventsAccessorTest, EachOperationIsAnsweredWithTheKeyOnTheMakerHost) {
    logging::ScopedLogCapture log;
    using V = std::vector<std::string>;
    struct Case {
        const char *name;
        Op op;
        std::string sinkCall;
        uint32_t code;
        V events;
    };
    const Case cases[] = {
        {"list of two pages",
         [](KMCalendarApiAccessor &a, CalText &id) {
             return a.ListCalendarEvents(MakerListOf(fakeweb::calendar::kRoom), "track-1", id);
         },
         "list", 0, V{"e1", "e2"}},
        {"batch list",
         [](KMCalendarApiAccessor &a, CalText &id) {
             BatchListCalendarEventsQueryParam_ p;
             p.calendars.emplace(fakeweb::calendar::kRoom, MakerListOf(fakeweb::calendar::kRoom));
             return a.BatchListCalendarEvents(p, "track-2", id);
         },
         "batch", 0, V{"e1", "e2"}},
        {"get", MakerGet("e1"), "event", 0, V{"e1"}},
        {"get of a deleted event", MakerGet("gone"), "event", GoogleApiAccessor::kEventDeleted, V{""}},
        {"insert",
         [](KMCalendarApiAccessor &a, CalText &id) {
             InsertCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.summary = "Planning";
             p.start = "2026-12-22T09:00:00";
             p.end = "2026-12-22T10:00:00";
             p.timeZone = "Europe/Berlin";
             p.colorId = "3";
             return a.InsertCalendarEvent(p, id);
         },
         "event", 0, V{"e3"}},
        {"patch",
         [](KMCalendarApiAccessor &a, CalText &id) {
             PatchCalendarEventQueryParam_ p;
             p.changes = {{"calendarId", fakeweb::calendar::kRoom}, {"eventId", "e1"}, {"colorId", "19"}};
             return a.PatchCalendarEvent(p, id);
         },
         "event", 0, V{"e1"}},
        {"delete answered 204",
         [](KMCalendarApiAccessor &a, CalText &id) {
             DeleteCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             return a.DeleteCalendarEvent(p, id);
         },
         "delete", 0, V{}},
        {"instances of two pages",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ListEventInstancesQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.timeMin = "2026-12-21T00:00:00+01:00";
             p.timeMax = "2026-12-31T00:00:00+01:00";
             return a.ListEventInstances(p, "ignored", "track-3", id);
         },
         "instances", 0, V{}},
        {"free/busy",
         [](KMCalendarApiAccessor &a, CalText &id) {
             GetFreeBusyStatusQueryParam_ p;
             p.timeMin = "2026-12-21T00:00:00+01:00";
             p.timeMax = "2026-12-22T00:00:00+01:00";
             p.timeZone = "Europe/Berlin";
             p.calendarIds = {fakeweb::calendar::kRoom};
             return a.GetFreeBusyStatus(p, id);
         },
         "freebusy", 0, V{"1"}},
        {"answer to an invitation",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ResponseRSVPStatusQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.email = "guest.person@corp.example";
             p.responseStatus = "accepted";
             return a.SendEventResponseStatus(p, id);
         },
         "rsvp", 0, V{"accepted"}},
        {"search",
         [](KMCalendarApiAccessor &a, CalText &id) {
             SearchCalendarEventQueryParam p;
             p.keyword = "Board";
             p.calendarIdMap = {{fakeweb::calendar::kRoom, "10"}};
             return a.SearchCalendarEvent(p, id);
         },
         "search", 0, V{"e1", "e2"}},
        {"calendar list of two pages",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ListCalendarListQueryParam_ p;
             p.jsCallId = "track-4";
             return a.ListCalendarList(p, id);
         },
         "calendars", 0, V{}},
        {"patch of a calendar-list entry",
         [](KMCalendarApiAccessor &a, CalText &id) {
             PatchCalendarListQueryParam_ p;
             p.fieldMap = {{"calendarId", fakeweb::calendar::kRoom}, {"summary", "Room"}};
             return a.PatchCalendarList(p, id);
         },
         "entry", 0, V{fakeweb::calendar::kRoom}},
        {"working hours",
         [](KMCalendarApiAccessor &a, CalText &id) {
             GetCalendarUserSettingsQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             return a.GetCalendarUserSettings(p, "", id);
         },
         "hours", 0, V{kHours}},
        {"working hours of two calendars",
         [](KMCalendarApiAccessor &a, CalText &id) {
             BatchGetCalendarUserSettingsQueryParam_ p;
             p.parts["a"].calendarId = fakeweb::calendar::kRoom;
             p.parts["b"].calendarId = fakeweb::calendar::kBroken;
             return a.BatchGetCalendarUserSettings(p, "", id);
         },
         "batch hours", 0,
         V{std::string(fakeweb::calendar::kRoom) + " 0 " + kHours,
           std::string(fakeweb::calendar::kBroken) + " 0 " + kHours}},
    };
    for (const Case &c : cases) {
        const int finished = sink.finished;
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, c.code) << c.name;
        EXPECT_GE(sink.finished, finished + 1) << c.name;
        if (c.sinkCall == "calendars") EXPECT_EQ(sink.events.size(), 2u) << c.name;
        if (c.sinkCall != "delete" && c.sinkCall != "instances" && c.sinkCall != "calendars") EXPECT_EQ(sink.events, c.events) << c.name;
        if (c.sinkCall == "instances") EXPECT_EQ(sink.events.size(), 2u) << c.name;
        if (c.sinkCall == "list" || c.sinkCall == "batch" || c.sinkCall == "instances" ||
            c.sinkCall == "calendars")
            EXPECT_EQ(sink.id.str().rfind("track-", 0), 0u) << c.name; // the caller's tracking id
        else if (c.sinkCall == "rsvp" || c.sinkCall == "entry")
            EXPECT_TRUE(sink.id.IsEmpty()) << c.name; // sent without a tracking id
        else
            EXPECT_EQ(sink.id, lastRequestId) << c.name;
    }

    // Every request went to the maker's paths with the web-service key and the capability header;
    // the Google token went nowhere.
    const auto sent = env.web().Requests();
    ASSERT_FALSE(sent.empty());
    size_t maker = 0;
    for (const auto &r : sent) {
        if (r.path.find("/calendar/v3") != std::string::npos) ADD_FAILURE() << "Google path: " << r.path;
        if (r.path.find("/kcalendar/v1") == std::string::npos) continue;
        ++maker;
        EXPECT_EQ(r.headers.at("authorization"), std::string("Bearer ") + kKey) << r.path;
        EXPECT_EQ(r.headers.count("kcal-cap"), 1u) << r.path;
        EXPECT_EQ(r.body.find(kGoogleToken), std::string::npos) << r.path;
    }
    EXPECT_GE(maker, 18u); // the two-page listings asked twice

    // The colour ids went out through the maker's table: "3" as "2", "19" as "11".
    std::vector<std::string> colours;
    const std::string events = "/kcalendar/v1/calendars/room@corp.example/events";
    for (const std::string &path : {events, events + "/e1"})
        for (const auto &r : env.web().RequestsTo(path)) {
            Json::Value body;
            if ((r.method == "POST" || r.method == "PATCH") && Json::Reader().parse(r.body, body) &&
                body.isMember("colorId"))
                colours.push_back(r.method + " " + body["colorId"].asString());
        }
    EXPECT_EQ(colours, (std::vector<std::string>{"POST 2", "PATCH 11"}));
    EXPECT_FALSE(log.Contains(kKey));
    EXPECT_FALSE(log.Contains(kGoogleToken));
}

TEST_F(KaloEventsAccessorTest, AnHttpErrorReachesTheSinkWithItsCodeAndLogoutStopsSending) {
    const std::string events = "/kcalendar/v1/calendars/room@corp.example/events";
    env.web().SetSwitch(events, {fakeweb::Switch::ResultCode, 403});
    env.web().SetSwitch(events + "/e1", {fakeweb::Switch::HttpError, 500});
    ASSERT_TRUE(Run([](KMCalendarApiAccessor &a, CalText &id) {
        return a.ListCalendarEvents(MakerListOf(fakeweb::calendar::kRoom), "track-err", id);
    }));
    EXPECT_EQ(sink.code, 403u);
    EXPECT_TRUE(sink.events.empty());
    ASSERT_TRUE(Run(MakerGet("e1")));
    EXPECT_EQ(sink.code, 500u); // no error body: still not a success
    EXPECT_EQ(sink.events, std::vector<std::string>{""});
    env.web().ClearSwitches();

    // After logout nothing is sent, until Init supplies module and sink again.
    accessor->HandleLogout();
    CalText untouched = "as it was";
    EXPECT_EQ(MakerGet("e1")(*accessor, untouched), 0);
    EXPECT_EQ(untouched, "as it was");
    accessor->Init(web.get(), &sink);
    ASSERT_TRUE(Run(MakerGet("e1")));
    EXPECT_EQ(sink.code, 0u);
}

} // namespace kalo_events_accessor_test
