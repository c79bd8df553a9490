// The Apple-bridge request factory: paths, queries and bodies of the requests, the account's
// credentials percent-encoded in every query and masked in the log, and the parameter failures
// with the error reports they file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "../calendar/FakeCalendarWebService.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/AppleBridgeApiRequestFactory.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace apple_factory_test {

using namespace kalo_calendarapp;

template <class H> struct Made : H {
    Made() {
        this->request.url = "https://bridge.example.test:8443";
        this->request.userName = "room@example.test";
        this->request.password = "p&ss#word";
    }
    TX_webservice::CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};

Json::Value BodyOf(const kWebService_Biz::kCalendarAPIBaseRequestHandler &h) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    const std::string &s = h.request.body.str();
    EXPECT_TRUE(r->parse(s.data(), s.data() + s.size(), &v, nullptr)) << s;
    return v;
}

class AppleBridgeRequestFactory : public ::testing::Test {
protected:
    void SetUp() override { CKMCalenderUtility::Init(&module); }
    void TearDown() override { CKMCalenderUtility::Init(nullptr); }
    calendar_fake::FakeCalendarWebService module; // its URL encoder is percent-encoding
    AppleBridgeApiRequestFactory factory;
};

constexpr const char *kCredentials = "?username=room%40example.test&password=p%26ss%23word";

TEST_F(AppleBridgeRequestFactory, UrlsCarryTheEncodedCredentialsFirst) {
    struct Case {
        const char *what;
        std::function<std::string(AppleBridgeApiRequestFactory &, int32_t &method)> compose;
        std::string url; // after the host
    } cases[] = {
        {"calendar list",
         [](AppleBridgeApiRequestFactory &f, int32_t &m) {
             Made<AppleBridgeListCalendarsRequestHandler> h;
             EXPECT_EQ(f.ComposeAppleBridgeApiRequest(&h), 1);
             m = h.request.method;
             return h.request.url.str();
         },
         std::string("/applebridge/v1/calendarList") + kCredentials},
        {"events, end of window first",
         [](AppleBridgeApiRequestFactory &f, int32_t &m) {
             Made<AppleBridgeListEventsRequestHandler> h;
             h.params.calendarId = "a/b";
             h.params.timeMin = "2024-05-06T00:00:00+02:00";
             h.params.timeMax = "2024-05-07T00:00:00+02:00";
             EXPECT_EQ(f.ComposeAppleBridgeApiRequest(&h), 1);
             m = h.request.method;
             return h.request.url.str();
         },
         std::string("/applebridge/v1/calendars/a%2Fb/events") + kCredentials +
             "&singleEvents=true&timeMax=2024-05-07T00%3A00%3A00%2B02%3A00&timeMin=2024-05-06T00%3A00%3A00%2B02%3A00"},
        {"delete with a principal",
         [](AppleBridgeApiRequestFactory &f, int32_t &m) {
             Made<AppleBridgeDeleteEventRequestHandler> h;
             h.request.principalId = "1234 56";
             h.params.calendarId = "home";
             h.params.eventId = "ev 1";
             EXPECT_EQ(f.ComposeAppleBridgeApiRequest(&h), 1);
             m = h.request.method;
             return h.request.url.str();
         },
         std::string("/applebridge/v1/calendars/home/events/ev%201") + kCredentials + "&principalId=1234%2056"},
        {"instances with only a start",
         [](AppleBridgeApiRequestFactory &f, int32_t &m) {
             Made<AppleBridgeListEventInstancesRequestHandler> h;
             h.params.calendarId = "home";
             h.params.eventId = "s1";
             h.params.timeMin = "2024";
             EXPECT_EQ(f.ComposeAppleBridgeApiRequest(&h), 1);
             m = h.request.method;
             return h.request.url.str();
         },
         std::string("/applebridge/v1/calendars/home/events/s1/instances") + kCredentials + "&timeMin=2024"},
    };
    const int32_t methods[] = {0, 0, 3, 0};
    size_t i = 0;
    for (const Case &c : cases) {
        logging::ScopedLogCapture log;
        int32_t method = -1;
        const std::string url = c.compose(factory, method);
        EXPECT_EQ(url, "https://bridge.example.test:8443" + c.url) << c.what;
        EXPECT_EQ(method, methods[i++]) << c.what;
        EXPECT_TRUE(log.Contains("url: https://bridge.example.test:8443/applebridge/v1/")) << c.what;
        EXPECT_TRUE(log.Contains("username=*****&password=*****")) << c.what;
        EXPECT_FALSE(log.Contains("p%26ss%23word")) << c.what;
        EXPECT_FALSE(log.Contains("p&ss#word")) << c.what;
        EXPECT_FALSE(log.Contains("room%40example.test")) << c.what;
        EXPECT_FALSE(log.Contains("ev%201")) << c.what << ": ids are cut in the log";
    }
}

TEST_F(AppleBridgeRequestFactory, InsertBodies) {
    logging::ScopedLogCapture log;
    Made<AppleBridgeInsertEventRequestHandler> h;
    InsertCalendarEventQueryParam_ &p = h.params;
    p.calendarId = "home";
    p.start = "2024-05-06";
    p.end = "2024-05-07";
    p.timeZone = "Europe/Zurich";
    p.isAllDay = 1;
    p.summary = "Offsite";
    p.recurrence = R"(["RRULE:FREQ=WEEKLY;COUNT=3","EXDATE:20240513"])";
    p.attendees.resize(2);
    p.attendees[0].email = "ann@example.test";
    p.attendees[0].optional = 1;
    p.rooms.resize(1);
    p.rooms[0].email = "room1@example.test";
    p.rooms[0].resource = 1;
    p.remindersUseDefault = 0;
    p.reminderOverrides = {{1, 10}, {0, 50000}, {2, 5}};
    p.attachments.resize(1);
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&h), 1);
    EXPECT_EQ(h.request.method, 1);
    EXPECT_EQ(h.request.bodyType, 2);
    EXPECT_NE(h.request.url.str().find(std::string(kCredentials) + "&supportsAttachments=true"), std::string::npos);
    const Json::Value b = BodyOf(h);
    EXPECT_EQ(b["start"]["date"].asString(), "2024-05-06");
    EXPECT_FALSE(b["start"].isMember("timeZone"));
    EXPECT_EQ(b["rrule"].asString(), "FREQ=WEEKLY;COUNT=3");
    EXPECT_TRUE(log.Contains("ComposeAppleBridgeInsertEventRequest: rrule: FREQ=WEEKLY;COUNT=3 "));
    ASSERT_EQ(b["attendees"].size(), 2u) << "the attendee without address is left out, the room follows";
    EXPECT_TRUE(b["attendees"][0]["optional"].asBool());
    EXPECT_EQ(b["attendees"][1]["email"].asString(), "room1@example.test");
    EXPECT_TRUE(b["attendees"][1]["resource"].asBool());
    EXPECT_FALSE(b["reminders"]["useDefault"].asBool());
    ASSERT_EQ(b["reminders"]["overrides"].size(), 3u);
    EXPECT_EQ(b["reminders"]["overrides"][0]["method"].asString(), "email");
    EXPECT_EQ(b["reminders"]["overrides"][1]["minutes"].asUInt(), 40320u);
    EXPECT_FALSE(b["reminders"]["overrides"][2].isMember("method"));

    Made<AppleBridgeInsertEventRequestHandler> timed;
    timed.params.calendarId = "home";
    timed.params.start = "2024-05-06T09:00:00";
    timed.params.end = "2024-05-06T10:00:00";
    timed.params.timeZone = "Europe/Zurich";
    timed.params.recurrence = "not json";
    timed.params.remindersUseDefault = 0; // no overrides: the default
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&timed), 1);
    const Json::Value t = BodyOf(timed);
    EXPECT_EQ(t["start"]["timeZone"].asString(), "Europe/Zurich");
    EXPECT_FALSE(t.isMember("rrule"));
    EXPECT_TRUE(
        log.Contains("ComposeAppleBridgeInsertEventRequest: Failed to parse recurrence rule: not json, error: "));
    EXPECT_FALSE(t.isMember("attendees"));
    EXPECT_TRUE(t["reminders"]["useDefault"].asBool());
    EXPECT_TRUE(t["reminders"]["overrides"].empty());
}

// The rule is the first element without its first six characters: an element of just "RRULE:" gives an empty rule
// (logged and sent), only a shorter one gives none; in an insert and in a patch alike.
TEST_F(AppleBridgeRequestFactory, RecurrenceRuleAtTheLengthOfItsPrefix) {
    struct Case {
        const char *element;
        bool sent;
        const char *rule;
    };
    const Case cases[] = {{"RRULE", false, ""}, {"RRULE:", true, ""}, {"RRULE:X", true, "X"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        const std::string recurrence = std::string(R"([")") + c.element + R"(","EXDATE:20240513"])";
        logging::ScopedLogCapture log;
        Made<AppleBridgeInsertEventRequestHandler> insert;
        insert.params.calendarId = "home";
        insert.params.start = "2024-05-06";
        insert.params.end = "2024-05-07";
        insert.params.recurrence = recurrence.c_str();
        ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&insert), 1);
        Made<AppleBridgePatchEventRequestHandler> patch;
        patch.params.changes = {{"calendarId", "home"},
                                {"eventId", "ev-1"},
                                {"isAllDayEvent", "false"},
                                {"recurrence", recurrence.c_str()}};
        ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&patch), 1);
        for (const Json::Value &body : {BodyOf(insert), BodyOf(patch)}) {
            EXPECT_EQ(body.isMember("rrule"), c.sent);
            if (c.sent) EXPECT_EQ(body["rrule"], Json::Value(c.rule));
        }
        EXPECT_EQ(log.Count(std::string(": rrule: ") + c.rule + " "), c.sent ? 2u : 0u);
        EXPECT_EQ(log.Count("rrule: "), c.sent ? 2u : 0u);
    }
}

TEST_F(AppleBridgeRequestFactory, PatchReplacesTheEvent) {
    Made<AppleBridgePatchEventRequestHandler> h;
    h.params.changes = {{"calendarId", "home"}, {"eventId", "ev-1"}, {"isAllDayEvent", "FALSE"}, {"colorId", ""}};
    logging::ScopedLogCapture log;
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&h), 1);
    EXPECT_EQ(h.request.method, 4);
    const Json::Value b = BodyOf(h);
    EXPECT_TRUE(b["attendees"].isArray() && b["attendees"].empty());
    EXPECT_TRUE(b["summary"].isNull() && b.isMember("summary"));
    EXPECT_TRUE(b["location"].isNull() && b.isMember("location"));
    EXPECT_FALSE(b.isMember("start"));
    EXPECT_TRUE(log.Contains("Unsupported param: colorId."));

    Made<AppleBridgePatchEventRequestHandler> timed;
    timed.params.changes = {{"calendarId", "home"},    {"eventId", "ev-1"},  {"isAllDayEvent", "true"},
                            {"tmStart", "2024-05-06"}, {"summary", "Moved"}, {"attendees", R"([{"email":"a@x"}])"}};
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&timed), 1);
    const Json::Value t = BodyOf(timed);
    EXPECT_EQ(t["start"]["date"].asString(), "2024-05-06");
    EXPECT_TRUE(t["start"]["dateTime"].isNull());
    EXPECT_EQ(t["summary"].asString(), "Moved");
    EXPECT_EQ(t["attendees"][0]["email"].asString(), "a@x");

    // Members that do not read are left out and the request still goes; only the attendees' text
    // (people's addresses) is kept out of the log.
    Made<AppleBridgePatchEventRequestHandler> unread;
    unread.params.changes = {{"calendarId", "home"},
                             {"eventId", "ev-1"},
                             {"isAllDayEvent", "false"},
                             {"attendees", "[{\"email\":\"b@x\""},
                             {"reminders", "{useDefault"}};
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&unread), 1);
    const Json::Value u = BodyOf(unread);
    EXPECT_FALSE(u.isMember("attendees"));
    EXPECT_FALSE(u.isMember("reminders"));
    EXPECT_TRUE(log.Contains("Failed to parse param attendees: *****, error: "));
    EXPECT_TRUE(log.Contains("Failed to parse param reminders: {useDefault, error: "));
    EXPECT_FALSE(log.Contains("b@x"));
}

TEST_F(AppleBridgeRequestFactory, ParameterFailuresFileAReportUnderTheCallId) {
    struct Case {
        const char *what;
        std::function<int(AppleBridgeApiRequestFactory &)> compose;
        const char *message; // nullptr: no report
    } cases[] = {
        {"list without start",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgeListEventsRequestHandler> h;
             h.params.jsCallId = "call-1";
             h.params.timeMax = "x";
             h.params.calendarId = "home";
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         "Start Time is Empty"},
        {"insert without calendar",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgeInsertEventRequestHandler> h;
             h.params.jsCallId = "call-2";
             h.params.start = "a";
             h.params.end = "b";
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         "Calendar ID is Empty"},
        {"get without event",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgeGetEventRequestHandler> h;
             h.params.jsCallId = "call-3";
             h.params.calendarId = "home";
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         "Invalid Event ID"},
        {"patch without all-day flag",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgePatchEventRequestHandler> h;
             h.params.texts[0] = "call-4";
             h.params.changes = {{"calendarId", "home"}, {"eventId", "ev-1"}};
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         "Invalid isAllDayEvent"},
        {"patch without event id",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgePatchEventRequestHandler> h;
             h.params.texts[0] = "call-5";
             h.params.changes = {{"calendarId", "home"}, {"isAllDayEvent", "true"}};
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         "Event ID is Empty"},
        {"free/busy without calendars",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgeGetFreeBusyStatusRequestHandler> h;
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         nullptr},
        {"unknown request type",
         [](AppleBridgeApiRequestFactory &f) {
             Made<AppleBridgeGetEventRequestHandler> h;
             h.type = 9861;
             return f.ComposeAppleBridgeApiRequest(&h);
         },
         nullptr},
    };
    int call = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(c.compose(factory), 0) << c.what;
        if (!c.message) continue;
        std::vector<KMCalendarAPIErrorInfo_s> errors;
        const std::string callId = "call-" + std::to_string(++call);
        ASSERT_EQ(KMCalendarErrorCollector::GetInstance()->GetCurError(errors, callId.c_str(), CalText()), 1) << c.what;
        EXPECT_EQ(errors.back().errorCode, 5001u) << c.what;
        EXPECT_EQ(errors.back().errorMsg, c.message) << c.what;
        KMCalendarErrorCollector::GetInstance()->RemoveErrors(callId.c_str(), CalText());
    }
}

TEST_F(AppleBridgeRequestFactory, FreeBusyAndBatchBodies) {
    Made<AppleBridgeGetFreeBusyStatusRequestHandler> fb;
    fb.params.timeMin = "2024-05-06T00:00:00Z";
    fb.params.calendarIds = {"home", "team"};
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&fb), 1);
    const Json::Value f = BodyOf(fb);
    EXPECT_EQ(f["items"][1]["id"].asString(), "team");
    EXPECT_TRUE(f["timeMax"].isString());

    Made<AppleBridgeBatchListEventsRequestHandler> batch;
    batch.params.calendars["b1"].calendarId = "home";
    batch.params.calendars["b1"].timeMin = "2024-05-06T00:00:00+02:00";
    batch.params.calendars["b2"].calendarId = "a/b";
    ASSERT_EQ(factory.ComposeAppleBridgeApiRequest(&batch), 1);
    const Json::Value b = BodyOf(batch);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]["timeMin"].asString(), "2024-05-06T00%3A00%3A00%2B02%3A00");
    EXPECT_TRUE(b[0]["singleEvents"].asBool());
    EXPECT_EQ(b[1]["calendarId"].asString(), "a/b");
    EXPECT_FALSE(b[1].isMember("singleEvents"));
}

} // namespace apple_factory_test
