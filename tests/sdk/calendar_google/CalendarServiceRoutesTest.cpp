// Composed calendar requests through the real web-service module, over HTTPS with the test CA, to
// the fake web's calendar services: what arrived there (path, query values as the server read
// them, headers) and how each answer is judged (paging tokens, batch answers, 204, 410, error
// bodies).

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>

#include <pmx/Logging.h>

#include "Common/KRCCalendarApiConstants.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KaloCalendarRequestHandlers.h"
#include "Calendar/Providers/KaloCalendarSendFrame.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "WebTestEnv.h"

namespace calendar_service_routes_test {

using namespace kalo_calendarapp;
using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

// Shared between the test and the handler's callback, so it stays valid whichever of them ends
// first.
struct Outcome {
    int calls = 0;
    // Starts at 1 so that an expected 0 can only come from the callback having judged an answer.
    uint32_t code = 1;
    std::string body;
    std::string contentType;
};

class CalendarServiceRoutes : public ::testing::Test {
public:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        // The utility and the API domain are global state, set for each test and put back in
        // TearDown.
        CKMCalenderUtility::Init(env.api());
        KRC::CalendarApi::SetGoogleCalendarApiDomain(env.web().Domain());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the global pointer is
        // cleared while the module behind it still exists. It also runs after a skipped SetUp.
        CKMCalenderUtility::Init(nullptr);
        KRC::CalendarApi::SetGoogleCalendarApiDomain("");
        KMCalendarErrorCollector::DeleteInstance();
    }

    // A handler as the maker calendar client makes it: the service domain, the key, the header.
    template <class H> H *Make(const std::shared_ptr<Outcome> &out) {
        auto *h = new TX_webservice::Callbackable2<H>();
        // This reference belongs to the test and keeps the handler alive through composing and
        // sending; Send gives it back.
        h->AddRef();
        // Only the domain is set here; the composer adds path and query to it.
        h->request.url = env.web().Domain();
        h->request.accessToken = "calendar-key-xyz";
        h->request.headers.emplace("KCAL-CAP", "3");
        // The outcome is captured by value, so the callback holds its own share and does not
        // depend on the test's variable.
        h->callback = [out](H *done) {
            KMCalendarAPIErrorInfo_s info;
            ParseKaloApiBaseRequest(done, info);
            out->code = info.errorCode;
            out->body = done->responseBody.str();
            auto type = done->responseHeaders.find("content-type");
            if (type != done->responseHeaders.end()) out->contentType = type->second.str();
            // Counted last, because Send stops waiting as soon as calls is above 0 and the other
            // fields must be filled in by then.
            ++out->calls;
        };
        return h;
    }
    // Composes, sends and waits for the answer.
    bool Send(Handler *h, const std::shared_ptr<Outcome> &out) {
        // The handler's type number picks the composer: 9600 and above goes to the maker's
        // factory, anything lower to Google's.
        const int composed =
            h->type >= 9600 ? m_kalo.ComposeKaloCalendarAPIRequest(h) : m_google.ComposeGoogleCalendarAPIRequest(h);
        // A handler that could not be composed is not emitted, and Send then returns false without
        // waiting.
        const bool sent = composed && env.api()->GetWebServicePT()->EmitCalendarRequest(h);
        // Given back whether or not the handler was sent. After this the handler must not be
        // touched, so the wait looks only at the outcome.
        h->Release();
        return sent && krctest::RunUntil([&] { return out->calls > 0; });
    }

    webtest::WebEnv env;
    GoogleWebAPIRequestFactory m_google;
    KaloCalendarAPIRequestFactory m_kalo;
};

// An empty page token asks for the first page. The time zone offsets contain a plus sign on
// purpose, since it needs encoding in a query.
void ListRoom(ListCalendarEventsQueryParam_ &p, const char *pageToken,
              const char *calendar = fakeweb::calendar::kRoom) {
    p.calendarId = calendar;
    p.timeMin = "2026-12-21T00:00:00+01:00";
    p.timeMax = "2026-12-22T00:00:00+01:00";
    p.pageToken = pageToken;
}

TEST_F(CalendarServiceRoutes, AListingPageByPageArrivesAsComposed) {
    logging::ScopedLogCapture log;
    auto first = std::make_shared<Outcome>();
    auto *h = Make<KaloListEventsRequestHanlder>(first);
    ListRoom(h->params, "");
    ASSERT_TRUE(Send(h, first));
    EXPECT_EQ(first->code, 0u);
    // The token holds a space, a slash, an equals sign and an ampersand, so it survives the next
    // request only if it is encoded properly.
    EXPECT_NE(first->body.find(R"("nextPageToken":"page 2/=&x")"), std::string::npos) << first->body;

    const auto got = env.web().RequestsTo("/kcalendar/v1/calendars/room@corp.example/events");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    // The plus of +01:00 must arrive as %2B, as a bare one may be read as a space. An empty page
    // token adds no parameter, while singleEvents and maxResults come from the composer and not
    // from ListRoom.
    EXPECT_EQ(got[0].query, "singleEvents=true&timeMax=2026-12-22T00%3A00%3A00%2B01%3A00"
                            "&timeMin=2026-12-21T00%3A00%3A00%2B01%3A00&maxResults=1000");
    EXPECT_EQ(got[0].headers.at("kcal-cap"), "3");
    EXPECT_EQ(got[0].headers.at("authorization"), "Bearer calendar-key-xyz");

    // The next page's token reaches the server as it was handed out, on both services' paths.
    for (bool maker : {true, false}) {
        auto next = std::make_shared<Outcome>();
        // The two services have separate handler classes, so the parameters are filled in through
        // the concrete type and only the sending goes through the base.
        Handler *page;
        if (maker) {
            auto *k = Make<KaloListEventsRequestHanlder>(next);
            ListRoom(k->params, fakeweb::calendar::kPageToken);
            page = k;
        } else {
            auto *g = Make<GoogleListEventsRequestHanlder>(next);
            ListRoom(g->params, fakeweb::calendar::kPageToken);
            page = g;
        }
        ASSERT_TRUE(Send(page, next)) << maker;
        EXPECT_EQ(next->code, 0u) << maker << " " << next->body;
        // This text belongs to the page after the first. A token damaged on the way would be
        // answered with an error, as the forged one in the next test is.
        EXPECT_NE(next->body.find("sync-1"), std::string::npos) << maker;
    }
    EXPECT_EQ(env.web().RequestsTo("/calendar/v3/calendars/room@corp.example/events").size(), 1u);
    EXPECT_FALSE(log.Contains("calendar-key-xyz"));
}

TEST_F(CalendarServiceRoutes, AnswersAreJudgedAsTheServiceMeansThem) {
    struct Case {
        const char *name;
        std::function<Handler *(CalendarServiceRoutes &, const std::shared_ptr<Outcome> &)> make;
        uint32_t code;
        // An empty text is found in any body, so for the 204 case only the code is really checked.
        std::string inBody; // a text the answer's body carries
    };
    const Case cases[] = {
        {"an event that was deleted",
         [](CalendarServiceRoutes &t, const std::shared_ptr<Outcome> &out) {
             auto *h = t.Make<KaloGetEventRequestHanlder>(out);
             h->params.calendarId = fakeweb::calendar::kRoom;
             // The expected code 5035 is not an HTTP status: a deleted event is reported under a
             // code of its own.
             h->params.eventId = "gone";
             return h;
         },
         5035, "deleted"},
        {"a delete answered 204",
         [](CalendarServiceRoutes &t, const std::shared_ptr<Outcome> &out) {
             auto *h = t.Make<KaloDeleteEventRequestHanlder>(out);
             h->params.calendarId = fakeweb::calendar::kRoom;
             h->params.eventId = "e1";
             return h;
         },
         0, ""},
        {"a page token the server never gave",
         [](CalendarServiceRoutes &t, const std::shared_ptr<Outcome> &out) {
             auto *h = t.Make<KaloListEventsRequestHanlder>(out);
             ListRoom(h->params, "forged");
             return h;
         },
         400, "Invalid page token"},
        {"a batch of two calendars, one unknown",
         [](CalendarServiceRoutes &t, const std::shared_ptr<Outcome> &out) {
             auto *h = t.Make<KaloBatchListEventsRequestHanlder>(out);
             // The call as a whole ends with code 0 although one calendar is unknown. The 404
             // appears only inside that calendar's part, so a caller has to look at each part.
             for (const char *id : {fakeweb::calendar::kRoom, "other@corp.example"}) {
                 ListCalendarEventsQueryParam_ p;
                 ListRoom(p, "", id);
                 h->params.calendars[id] = p;
             }
             return h;
         },
         0, "Content-ID: response-other@corp.example\r\n\r\nHTTP/1.1 404 Not Found"},
        {"the maker's free/busy",
         [](CalendarServiceRoutes &t, const std::shared_ptr<Outcome> &out) {
             auto *h = t.Make<KaloGetFreeBusyStatusRequestHandler>(out);
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             h->params.calendarIds = {fakeweb::calendar::kRoom};
             return h;
         },
         0, R"("busy":[{"end")"},
    };
    for (const Case &c : cases) {
        auto out = std::make_shared<Outcome>();
        ASSERT_TRUE(Send(c.make(*this, out), out)) << c.name;
        EXPECT_EQ(out->code, c.code) << c.name << ": " << out->body;
        EXPECT_NE(out->body.find(c.inBody), std::string::npos) << c.name << ": " << out->body;
    }
    const auto batch = env.web().RequestsTo("/batch/kcalendar/v1");
    // Both calendars travel in a single request; two would mean they were sent separately.
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].headers.at("content-type"), "multipart/mixed; boundary=END_OF_PART");

    // The service's error body under a switch, a body that is not JSON, and a dropped connection.
    struct Fault {
        fakeweb::Switch sw;
        // A body that is not JSON still gives 0 at this level, so code 0 does not promise that the
        // body can be parsed.
        uint32_t code;
    } faults[] = {{{fakeweb::Switch::ResultCode, 403}, 403},
                  {{fakeweb::Switch::Malformed}, 0},
                  {{fakeweb::Switch::Drop}, TX_webservice::kHttpReplyTransportFailure}};
    for (const Fault &f : faults) {
        // The switch is set anew for the same path on each turn, so every listing meets the fault
        // of its own row.
        env.web().SetSwitch("/kcalendar/v1/calendars/room@corp.example/events", f.sw);
        auto out = std::make_shared<Outcome>();
        auto *h = Make<KaloListEventsRequestHanlder>(out);
        ListRoom(h->params, "");
        ASSERT_TRUE(Send(h, out)) << f.sw.kind;
        EXPECT_EQ(out->code, f.code) << f.sw.kind;
    }
}

} // namespace calendar_service_routes_test
