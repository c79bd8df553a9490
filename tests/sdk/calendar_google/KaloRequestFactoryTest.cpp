// The maker calendar API factory's own composers: each request's method, URL, headers and body,
// the refusals and where they are filed, the capability header text, and raw requests whose path
// would take the request (and its key) to another host.

#include <gtest/gtest.h>

#include <functional>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KaloCalendarAPIRequestFactory.h"
#include "Calendar/Providers/KaloCalendarRequestHandlers.h"
#include "ComposedRequest.h"
#include "FakeCalendarWebService.h"

namespace kalo_request_factory_test {

using namespace kalo_calendarapp;
using namespace composed_request;

// Only used to build URLs: the tests here compose requests and inspect them, and none is sent.
constexpr const char *kDomain = "https://kcal.test";

// Each test makes a handler, fills its params and passes it to the factory, which returns 1 and
// fills the handler's request, or returns 0 for a refusal. Nothing needs a server, so a fake web
// service stands behind the utility.
class KaloRequestComposers : public ::testing::Test {
protected:
    void SetUp() override { CKMCalenderUtility::Init(&m_web); }
    void TearDown() override {
        // The utility was given the address of a fixture member, so it has to let go of it before
        // the fixture is destroyed.
        CKMCalenderUtility::Init(nullptr);
        // The collector is shared by the whole process; deleting it keeps errors filed by one test
        // from being found by the next.
        KMCalendarErrorCollector::DeleteInstance();
    }
    calendar_fake::FakeCalendarWebService m_web;
    KaloCalendarAPIRequestFactory m_factory;
};

// Builds a watch request. The kind picks the URL: 1 the user, 2 the calendar list, 3 a calendar's
// events, 4 the settings, 5 a calendar's rules. Kind 6 falls back to the bare domain, while kind 0
// is refused. Kinds 3 and 5 need a calendar.
std::unique_ptr<KaloCreateSubScriptionRequestHandler> Subscription(int kind, const char *calendar,
                                                                   const char *address) {
    auto h = Make<KaloCreateSubScriptionRequestHandler>(kDomain);
    h->params.kind = kind;
    h->params.calendarId = calendar;
    // The address ends up inside a JSON string, so its quotes must be escaped. The text a","x":"y
    // has to stay one value and not become a second member.
    h->params.address = address;
    // The lifetime is a text and goes out as the string "3600" under params.ttl, not as a number.
    h->params.timeToLive = "3600";
    return h;
}

// Builds a request from the caller's own path, method and body. The path is put straight after the
// domain, so an empty one addresses the domain itself. The method must be in upper case: "patch"
// is refused.
std::unique_ptr<KaloSendHttpReqRequestHanlder> Raw(const char *path, const char *method, const char *body = "") {
    auto h = Make<KaloSendHttpReqRequestHanlder>(kDomain);
    h->params.path = path;
    h->params.method = method;
    h->params.body = body;
    return h;
}

TEST_F(KaloRequestComposers, EachOwnRequestIsComposed) {
    struct Case {
        const char *name;
        std::function<std::unique_ptr<Handler>()> make;
        // The method is a number: the raw rows tie PATCH to 2 and PUT to 4, and a later test ties
        // DELETE to 3.
        int method;
        std::string url;
        // The subscription, raw and patch rows expect 2, even where the body is empty; the plain
        // reads and the multipart batches expect 4.
        int bodyType;
        std::string body; // exact text
        // Rows that leave this out expect an empty Content-Type in the request; only the batch
        // rows give one.
        std::string contentType = "";
    };
    const Case cases[] = {
        {"watch the user", [] { return Subscription(1, "", "https://hook.example/w"); }, 1,
         "https://kcal.test/kcalendar/v1/users/me/watch", 2,
         R"({"address":"https://hook.example/w","params":{"ttl":"3600"}})"},
        {"watch the calendar list", [] { return Subscription(2, "", "a"); }, 1,
         "https://kcal.test/kcalendar/v1/users/me/calendarList/watch", 2, R"({"address":"a","params":{"ttl":"3600"}})"},
        {"watch a calendar's events", [] { return Subscription(3, "c@x", "a"); }, 1,
         "https://kcal.test/kcalendar/v1/calendars/c%40x/events/watch", 2,
         R"({"address":"a","params":{"ttl":"3600"}})"},
        {"watch the settings", [] { return Subscription(4, "", "a"); }, 1,
         "https://kcal.test/kcalendar/v1/users/me/settings/watch", 2, R"({"address":"a","params":{"ttl":"3600"}})"},
        {"watch a calendar's rules", [] { return Subscription(5, "c1", "a"); }, 1,
         "https://kcal.test/kcalendar/v1/calendars/c1/acl/watch", 2, R"({"address":"a","params":{"ttl":"3600"}})"},
        {"another kind goes to the domain", [] { return Subscription(6, "", "a"); }, 1, "https://kcal.test", 2,
         R"({"address":"a","params":{"ttl":"3600"}})"},
        {"an address cannot add members", [] { return Subscription(1, "", R"(a","x":"y)"); }, 1,
         "https://kcal.test/kcalendar/v1/users/me/watch", 2, R"({"address":"a\",\"x\":\"y","params":{"ttl":"3600"}})"},
        {"raw PUT", [] { return Raw("/kcalendar/v1/users/me/settings?x=1", "PUT", R"({"a":1})"); }, 4,
         "https://kcal.test/kcalendar/v1/users/me/settings?x=1", 2, R"({"a":1})"},
        {"raw PATCH to the domain", [] { return Raw("", "PATCH"); }, 2, "https://kcal.test", 2, ""},
        {"working hours",
         [] {
             auto h = Make<KaloGetCalendarUserSettingsRequestHandler>(kDomain);
             h->params.calendarId = "a@x";
             // The zone is percent-encoded in the query, so the slash in Europe/Oslo becomes %2F,
             // just as the "@" of the calendar becomes %40 in the path.
             h->params.timeZone = "Europe/Oslo";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/users/a%40x/settings/workingHours?timeZone=Europe%2FOslo", 4, ""},
        {"working hours of two calendars",
         [] {
             auto h = Make<KaloBatchGetCalendarUserSettingsRequestHandler>(kDomain);
             GetCalendarUserSettingsQueryParam_ a, b;
             a.calendarId = "a@x";
             b.calendarId = "b";
             b.timeZone = "not used";
             // The keys "1" and "2" do not appear in the body, where each part goes by its
             // calendar id. With no parts at all, as in the next row, the request is still
             // composed, with an empty body that lacks even the closing boundary.
             h->params.parts = {{"1", a}, {"2", b}};
             return h;
         },
         1, "https://kcal.test/batch/kcalendar/v1", 4,
         BatchPart("a@x", "GET /kcalendar/v1/users/a%40x/settings/workingHours") +
             BatchPart("b", "GET /kcalendar/v1/users/b/settings/workingHours") + kBatchEnd,
         "multipart/mixed; boundary=END_OF_PART"},
        {"working hours of no calendar", [] { return Make<KaloBatchGetCalendarUserSettingsRequestHandler>(kDomain); },
         1, "https://kcal.test/batch/kcalendar/v1", 4, "", "multipart/mixed; boundary=END_OF_PART"},
        {"list working locations",
         [] {
             auto h = Make<KaloListWorkingLocationsRequestHandler>(kDomain);
             EXPECT_EQ(h->params.maxResults, 250); // the handler's own start, until a record is copied in
             // The expected URL has no maxResults, so the starting value checked above does not
             // reach the query.
             h->params.calendarId = "c1";
             h->params.timeZone = "UTC";
             return h;
         },
         0,
         "https://kcal.test/kcalendar/v1/calendars/c1/events?singleEvents=false&timeZone=UTC"
         "&fixedWorkingLocation=true&eventTypes=workingLocation",
         4, ""},
        {"patch working location without properties",
         [] {
             auto h = Make<KaloPatchWorkingLocationRequestHandler>(kDomain);
             // The three entries take different routes: the two ids go into the path, and
             // displayTimeZone becomes the timeZone parameter. Without workingLocationProperties
             // the body is the text null, not an empty object.
             h->params.properties = {{"calendarId", "c1"}, {"eventId", "e1"}, {"displayTimeZone", "UTC"}};
             return h;
         },
         2, "https://kcal.test/kcalendar/v1/calendars/c1/events/e1?timeZone=UTC", 2, "null"},
        {"search calendars",
         [] {
             auto h = Make<KaloSearchCalendarsHandler>(kDomain);
             // The space and the ampersand must be encoded as %20 and %26; a bare ampersand would
             // end the search text and start another parameter.
             h->params.key = "team a&b";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/calendars?q=team%20a%26b&types=secondary", 4, ""},
        {"search rooms",
         [] {
             auto h = Make<KaloSearchRoomsHandler>(kDomain);
             // The caller gives only the name; the limit of 500 in the expected URL is added by
             // the composer.
             h->params.key = "4F";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/resources?resourceName=4F&maxResults=500", 4, ""},
        {"calendar folder",
         [] {
             auto h = Make<KaloGetCalendarFolderRequestHandler>(kDomain);
             // The slash inside the id has to become %2F, or the id would split into two path
             // segments.
             h->params.folderId = "f/1";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/users/me/calendarList/folders/f%2F1", 4, ""},
    };
    for (const Case &c : cases) {
        // The factory gets only a borrowed pointer and writes its result into the handler, so h
        // has to live until the checks below are done.
        std::unique_ptr<Handler> h = c.make();
        ASSERT_EQ(m_factory.ComposeKaloCalendarAPIRequest(h.get()), 1) << c.name;
        EXPECT_EQ(h->request.method, c.method) << c.name;
        EXPECT_EQ(h->request.url.str(), c.url) << c.name;
        EXPECT_EQ(h->request.bodyType, c.bodyType) << c.name;
        // Bodies are compared character by character, so the order of members and the spacing
        // count as well.
        EXPECT_EQ(h->request.body.str(), c.body) << c.name;
        EXPECT_EQ(Header(*h, "Content-Type"), c.contentType) << c.name;
    }
}

// These bodies are compared after both sides went through ReadJsonText, not as raw text as in the
// table above.
TEST_F(KaloRequestComposers, WorkingLocationBodies) {
    auto insert = Make<KaloInsertWorkingLocationRequestHandler>(kDomain);
    InsertWorkingLocationQueryParam_ &t = insert->params;
    t.calendarId = "c1";
    // The recurrence is itself JSON text and must be embedded as an array, not as a quoted string.
    t.recurrence = R"(["RRULE:FREQ=WEEKLY"])";
    t.startDate = "2026-12-21";
    t.endDate = "2026-12-22";
    t.timeZone = "Europe/Oslo";
    // The unusual capitals are deliberate input: the type goes out exactly as written and still
    // selects the custom location.
    t.locationType = "CUSTOMlocation";
    // Both labels are filled, but only the one that fits the type may appear: the body has "Home"
    // and no trace of "HQ".
    t.officeLocationLabel = "HQ";
    t.customLocationLabel = "Home";
    ASSERT_EQ(m_factory.ComposeKaloCalendarAPIRequest(insert.get()), 1);
    EXPECT_EQ(insert->request.url.str(),
              "https://kcal.test/kcalendar/v1/calendars/c1/events?sendUpdates=all&timeZone=Europe%2FOslo");
    EXPECT_EQ(insert->request.method, 1);
    EXPECT_EQ(
        ReadJsonText(insert->request.body.str()),
        ReadJsonText(R"({"start":{"date":"2026-12-21"},"end":{"date":"2026-12-22"},"recurrence":["RRULE:FREQ=WEEKLY"],
                   "eventType":"workingLocation","visibility":"public","transparency":"transparent",
                   "workingLocationProperties":{"type":"CUSTOMlocation","customLocation":{"label":"Home"}}})"));

    auto get = Make<KaloGetWorkingLocationsRequestHandler>(kDomain);
    get->params.timeMin = "a";
    get->params.timeMax = "b";
    // The expected body carries findLocation as true even with 0 here, and the time zone, which is
    // left unset, as an empty string.
    get->params.findLocation = 0;
    // Each id becomes an object of its own in the items array, in the order given.
    get->params.calendarIds = {"c1", "c2"};
    ASSERT_EQ(m_factory.ComposeKaloCalendarAPIRequest(get.get()), 1);
    EXPECT_EQ(get->request.url.str(), "https://kcal.test/kcalendar/v1/workingLocation");
    EXPECT_EQ(Header(*get, "Accept"), "application/json");
    EXPECT_EQ(
        ReadJsonText(get->request.body.str()),
        ReadJsonText(
            R"({"timeMin":"a","timeMax":"b","timeZone":"","findLocation":true,"items":[{"id":"c1"},{"id":"c2"}]})"));

    auto patch = Make<KaloPatchWorkingLocationRequestHandler>(kDomain);
    // The properties value is JSON text that must come out as a nested object. The ids serve the
    // URL only and are absent from the body.
    patch->params.properties = {
        {"calendarId", "c1"}, {"eventId", "e1"}, {"workingLocationProperties", R"({"type":"homeOffice"})"}};
    ASSERT_EQ(m_factory.ComposeKaloCalendarAPIRequest(patch.get()), 1);
    EXPECT_EQ(ReadJsonText(patch->request.body.str()),
              ReadJsonText(R"({"workingLocationProperties":{"type":"homeOffice"}})"));
}

// Every row must be refused with 0. Some refusals also file an error for the call named "js",
// while others stay silent, and the table fixes which is which.
TEST_F(KaloRequestComposers, RefusalsAndWhereTheyAreFiled) {
    struct Case {
        const char *name;
        std::function<std::unique_ptr<Handler>()> make;
        const char *message; // filed under "js" with 5001; nullptr: nothing filed
        // Compared with the filed error's type, and so without meaning in rows whose message is
        // null.
        int kind = 0;
    };
    // Builds an insert that lacks exactly one required field, chosen by a pointer to member, so
    // the message can only be about that field.
    auto insertWl = [](CalText InsertWorkingLocationQueryParam_::*missing) {
        auto h = Make<KaloInsertWorkingLocationRequestHandler>(kDomain);
        InsertWorkingLocationQueryParam_ &t = h->params;
        t.jsCallId = "js";
        t.calendarId = "c";
        t.startDate = "s";
        t.endDate = "e";
        // This must come after the three fields are filled, or the chosen one would be set again.
        t.*missing = "";
        return h;
    };
    const Case cases[] = {
        {"subscription of kind 0", [] { return Subscription(0, "", "a"); }, nullptr},
        {"subscription without address", [] { return Subscription(1, "", ""); }, nullptr},
        {"calendar subscription without calendar", [] { return Subscription(3, "", "a"); }, nullptr},
        {"rule subscription without calendar", [] { return Subscription(5, "", "a"); }, nullptr},
        {"raw request in lower case", [] { return Raw("/x", "patch"); }, nullptr},
        {"working hours without calendar",
         [] {
             auto h = Make<KaloGetCalendarUserSettingsRequestHandler>(kDomain);
             h->params.jsCallId = "js";
             return h;
         },
         "Invalid Calendar ID", 8},
        {"list working locations without calendar",
         [] {
             auto h = Make<KaloListWorkingLocationsRequestHandler>(kDomain);
             h->params.jsCallId = "js";
             return h;
         },
         "Calendar ID is Empty", 0},
        {"insert working location without start",
         [&] { return insertWl(&InsertWorkingLocationQueryParam_::startDate); }, "Start Time is Empty", 0},
        {"insert working location without end", [&] { return insertWl(&InsertWorkingLocationQueryParam_::endDate); },
         "End Time is Empty", 0},
        {"insert working location without calendar",
         [&] { return insertWl(&InsertWorkingLocationQueryParam_::calendarId); }, "Calendar ID is Empty", 0},
        {"patch working location without event",
         [] {
             auto h = Make<KaloPatchWorkingLocationRequestHandler>(kDomain);
             // The call id is set, so an error could be filed under it; the row shows that this
             // refusal files none.
             h->params.jsCallId = "js";
             h->params.properties = {{"calendarId", "c1"}};
             return h;
         },
         nullptr},
        {"working locations without calendars",
         [] {
             auto h = Make<KaloGetWorkingLocationsRequestHandler>(kDomain);
             // Both times are given, so the empty calendar list is the only thing left to refuse.
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             return h;
         },
         nullptr},
        {"calendar search without key", [] { return Make<KaloSearchCalendarsHandler>(kDomain); }, nullptr},
        {"folder without id", [] { return Make<KaloGetCalendarFolderRequestHandler>(kDomain); }, nullptr},
    };
    for (const Case &c : cases) {
        // All rows share one collector and one call id, so an error from an earlier row would
        // otherwise be counted in this one.
        KMCalendarErrorCollector::GetInstance()->RemoveErrors("js", "");
        std::unique_ptr<Handler> h = c.make();
        EXPECT_EQ(m_factory.ComposeKaloCalendarAPIRequest(h.get()), 0) << c.name;
        std::vector<KMCalendarAPIErrorInfo_s> filed;
        KMCalendarErrorCollector::GetInstance()->GetCurError(filed, "js", "");
        if (!c.message) {
            EXPECT_TRUE(filed.empty()) << c.name;
            continue;
        }
        // Asserted, not just expected, because the lines below read the first element.
        ASSERT_EQ(filed.size(), 1u) << c.name;
        EXPECT_EQ(filed[0].errorCode, 5001u) << c.name;
        EXPECT_EQ(filed[0].errorType, c.kind) << c.name;
        EXPECT_EQ(filed[0].errorMsg.str(), c.message) << c.name;
    }

    // The stop request and the Google codes have no composer here.
    logging::ScopedLogCapture log;
    // A null handler must be refused like any other, without being read.
    kWebService_Biz::kCalendarAPIBaseRequestHandler *none = nullptr;
    EXPECT_EQ(m_factory.ComposeKaloCalendarAPIRequest(none), 0);
    auto stop = Make<GoogleListEventsRequestHanlder>(kDomain);
    // Only the type is changed on a handler made for another request. The log line reports that
    // type's number, 9618, so the missing composer is the one for the type and not for the
    // handler's class.
    stop->type = TX_webservice::KaloCalendarAPI_StopSubScription;
    EXPECT_EQ(m_factory.ComposeKaloCalendarAPIRequest(stop.get()), 0);
    EXPECT_TRUE(log.Contains("no exist composer with req type: 9618"));
}

TEST_F(KaloRequestComposers, ARawRequestStaysOnTheConfiguredHost) {
    logging::ScopedLogCapture log;
    const char *hostile[] = {
        "kcalendar/v1/x",                    // not from "/"
        "@evil.example/x",                   // user information
        "/x@evil.example",                   //
        "/\\evil.example/x",                 // a backslash some parsers read as "/"
        "/x\r\nAuthorization: Bearer other", // a header of its own
        "/x\n",                              //
        "/https://evil.example/x",           // a scheme
        ":8443/x",                           // another port
        ".evil.example/x",                   // another host
    };
    for (const char *path : hostile) {
        // The body is given here too, so the log check at the end covers refused requests as well
        // as the accepted one.
        auto h = Raw(path, "GET", R"({"secret":"body-text"})");
        EXPECT_EQ(m_factory.ComposeKaloCalendarAPIRequest(h.get()), 0) << path;
    }
    // An ordinary path with a query still passes, and its %40 must stay as it is and not be
    // encoded a second time.
    auto ok = Raw("/kcalendar/v1/calendars/c1/events?q=a%40b&maxResults=2", "DELETE", R"({"secret":"body-text"})");
    ASSERT_EQ(m_factory.ComposeKaloCalendarAPIRequest(ok.get()), 1);
    EXPECT_EQ(ok->request.url.str(), "https://kcal.test/kcalendar/v1/calendars/c1/events?q=a%40b&maxResults=2");
    EXPECT_EQ(ok->request.method, 3);
    EXPECT_FALSE(log.Contains("body-text")) << "a raw request's body is never logged";
    EXPECT_FALSE(log.Contains("/kcalendar/v1/calendars/c1")) << "nor its URL";
}

// Taken as bit positions, the capabilities 0 and 1 give 1 + 2 = 3, which is the header's text.
// Adding a capability to the list changes both expectations.
TEST_F(KaloRequestComposers, TheCapabilityHeaderText) {
    EXPECT_EQ(GetKaloCalendarCapVector(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(GetKaloCalendarCapabilityStr().str(), "3");
}

} // namespace kalo_request_factory_test
