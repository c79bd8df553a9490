// The maker calendar accessor's change subscriptions and raw HTTP requests against a request
// service that holds every emitted request until the test answers it: what is emitted with which
// authentication, what is refused before anything is sent, how answers are judged and reported,
// and that no completion reaches an accessor that is gone.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace kalo_subscription_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;
using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

// Stands in for the module's request service and separates sending from answering. Requests are
// kept in the order they were emitted, each with a reference of its own, until Answer or the
// destructor gives that reference back. A test can therefore inspect a request before it
// completes, or drop the accessor while one is still pending.
class HoldingService final : public TX_webservice::ITXCalendarRequestService {
public:
    bool EmitCalendarRequest(TX_webservice::CallbackableEntity *entity) override {
        auto *handler = dynamic_cast<Handler *>(entity);
        // An entity of another type is refused before any reference is taken or a number used up,
        // so held contains nothing but real handlers.
        if (!handler) return false;
        // This reference keeps the handler alive once the accessor has let go of its own. The last
        // test depends on it when it answers a request after destroying the accessor.
        handler->AddRef();
        // The id has to be in place before this call returns, because the accessor hands it to its
        // caller right after emitting. Numbering starts at 1 for each service, so a test's first
        // request is "cal-1".
        handler->requestID = "cal-" + std::to_string(++m_next);
        held.push_back(handler);
        return true;
    }
    // Answers the oldest held request as the module does (result 0 when the exchange took place).
    void Answer(int status, const std::string &body, int result = 0) {
        // A failed assertion leaves this helper only, not the test that called it; it keeps
        // front() from being called on an empty list.
        ASSERT_FALSE(held.empty());
        Handler *h = held.front();
        // Taken off the list before Invoke, so a completion that emitted a new request would
        // append to a list that no longer contains this one.
        held.erase(held.begin());
        h->httpResponseCode = status;
        h->returnCode = result;
        h->responseBody = body;
        // The completion reads the three fields set above, so they must be filled first, and
        // Release must follow because Invoke still runs on the object.
        h->Invoke();
        h->Release();
    }
    // Requests that a test leaves unanswered are released without being invoked, so no sink hears
    // of them during teardown.
    ~HoldingService() {
        for (Handler *h : held)
            h->Release();
    }
    std::vector<Handler *> held;

private:
    int m_next = 0;
};

class KeyedWebService final : public calendar_fake::FakeCalendarWebService {
public:
    // The key text and the expiry flag are set independently, which lets a test pair a readable
    // key with an expired flag, or an empty key with a valid one.
    Text GetCalendarAPIKey(int &expired) const override {
        if (!leaveFlag) expired = keyExpired;
        return key;
    }
    // The service is a member, so the pointer is valid only as long as this object and must not be
    // deleted by the receiver.
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return &service; }
    Text key = "web-service-key-1";
    int keyExpired = 0;
    bool leaveFlag = false; // a key query that leaves the flag alone
    HoldingService service;
};

// Keeps what the accessor reports in one list per callback, in order of arrival. A test can thus
// count the reports as well as read them, and a duplicate would show up as an extra entry.
struct Answers final : IKMCalendarServiceSink {
    void HandleCreateSubScription(uint32_t code, int32_t ttl) override { subscriptions.emplace_back(code, ttl); }
    void HandleSendHttpRequest(uint32_t code, const CalText &id, const CalText &body) override {
        raw.push_back({code, id.str(), body.str()});
    }
    void HandleRequestCompleted(const int32_t &family, Handler *) override { families.push_back(family); }
    struct Raw {
        uint32_t code;
        std::string id, body;
    };
    std::vector<std::pair<uint32_t, int32_t>> subscriptions;
    std::vector<Raw> raw;
    std::vector<int32_t> families;
};

// Builds a new accessor on its own web service and sink for each test, with the domain that the
// expected URLs begin with.
class KaloSubscriptions : public ::testing::Test {
protected:
    void SetUp() override {
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("https://kcal.test");
        CKMCalenderUtility::Init(&m_web);
        m_accessor = std::make_unique<KMCalendarApiAccessor>(&m_web, &m_answers);
    }
    void TearDown() override {
        // The accessor goes first, while the web service and sink it was given still exist: its
        // destruction cancels pending requests through m_web.
        m_accessor.reset();
        CKMCalenderUtility::Init(nullptr);
        KMCalendarErrorCollector::DeleteInstance();
    }
    // The accessor receives the addresses of this member and the next one, so both are declared
    // before it and destroyed after it.
    KeyedWebService m_web;
    Answers m_answers;
    std::unique_ptr<KMCalendarApiAccessor> m_accessor;
};

TEST_F(KaloSubscriptions, ARawRequestGoesWithTheKeyAndItsAnswerComesBackAsReceived) {
    // Opened before the request is sent, so the two log checks at the end cover the sending as
    // well as the answer.
    logging::ScopedLogCapture log;
    CalendarSendHttpReqParam p;
    p.path = "/kcalendar/v1/users/me/settings";
    p.method = "PATCH";
    p.body = R"({"secret":"raw-body"})";
    Text id;
    ASSERT_EQ(m_accessor->SendHttpRequest(p, id), 1);
    EXPECT_EQ(id.str(), "cal-1");
    ASSERT_EQ(m_web.service.held.size(), 1u);
    const Handler &h = *m_web.service.held[0];
    EXPECT_EQ(h.request.url.str(), "https://kcal.test/kcalendar/v1/users/me/settings");
    EXPECT_EQ(h.request.method, 2);
    EXPECT_EQ(h.request.accessToken.str(), "web-service-key-1");
    EXPECT_EQ(h.request.headers.at("KCAL-CAP").str(), "3");
    EXPECT_EQ(h.tag.str(), "CALENDAR_API_REQUEST");

    // An HTTP error still delivers its body, with the status as the code.
    m_web.service.Answer(404, R"({"detail":"no such settings"})");
    ASSERT_EQ(m_answers.raw.size(), 1u);
    EXPECT_EQ(m_answers.raw[0].code, 404u);
    EXPECT_EQ(m_answers.raw[0].id, "cal-1");
    EXPECT_EQ(m_answers.raw[0].body, R"({"detail":"no such settings"})");
    EXPECT_EQ(m_answers.families, std::vector<int32_t>{5});
    EXPECT_FALSE(log.Contains("web-service-key-1"));
    EXPECT_FALSE(log.Contains("raw-body"));
}

TEST_F(KaloSubscriptions, AnswersAreJudgedByStatusAndServiceErrorBody) {
    struct Case {
        const char *name;
        const char *method;
        int status;
        std::string body;
        uint32_t code;
    } cases[] = {
        {"200", "GET", 200, "{}", 0},
        {"204 of a DELETE", "DELETE", 204, "", 0},
        {"204 of a PUT is no success", "PUT", 204, "", 204},
        {"a service error inside a 200", "GET", 200, R"({"error":{"code":403,"message":"no"}})", 403},
        {"410 of a deleted event", "DELETE", 410,
         R"({"error":{"code":410,"message":"gone","errors":[{"reason":"deleted"}]}})", 5035},
        {"410 for another reason", "DELETE", 410,
         R"({"error":{"code":410,"message":"gone","errors":[{"reason":"other"}]}})", 410},
        {"410 whose reason differs in case", "DELETE", 410,
         R"({"error":{"code":410,"message":"gone","errors":[{"reason":"Deleted"}]}})", 410},
        {"an error body whose code is text", "GET", 500, R"({"error":{"code":"500","message":"x"}})", 500},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that a size of 1 below means this case's answer was reported
        // exactly once.
        m_answers.raw.clear();
        CalendarSendHttpReqParam p;
        p.path = "/x";
        p.method = c.method;
        Text id;
        ASSERT_EQ(m_accessor->SendHttpRequest(p, id), 1) << c.name;
        // The exchange itself succeeds here, so status and body alone decide the code. A 200 whose
        // error body says 403 gives 403, and a 410 becomes 5035 only when the reason is exactly
        // "deleted"; "Deleted" leaves it at 410.
        m_web.service.Answer(c.status, c.body);
        ASSERT_EQ(m_answers.raw.size(), 1u) << c.name;
        EXPECT_EQ(m_answers.raw[0].code, c.code) << c.name;
    }
    // A transport failure of the module is its own code.
    CalendarSendHttpReqParam p;
    p.path = "/x";
    p.method = "GET";
    Text id;
    ASSERT_EQ(m_accessor->SendHttpRequest(p, id), 1);
    // With no HTTP status and an empty body, the module's own result 5003 is what the sink gets as
    // the code.
    m_web.service.Answer(0, "", 5003);
    // The list still holds the last table case's answer, so the newest entry is the one to read.
    EXPECT_EQ(m_answers.raw.back().code, 5003u);
}

TEST_F(KaloSubscriptions, NothingIsSentWithoutAUsableKeyOrAComposableRequest) {
    CreateSubScriptionQueryParam_ watch;
    watch.kind = 4;
    watch.address = "https://hook.example/w";
    watch.timeToLive = "3600";
    CalendarSendHttpReqParam lower;
    lower.method = "patch";
    CalendarSendHttpReqParam elsewhere;
    elsewhere.method = "GET";
    elsewhere.path = "@evil.example/";
    CreateSubScriptionQueryParam_ noKind = watch;
    noKind.kind = 0;
    // Starts with a text so that a refused call that wrote to its output would be noticed at the
    // end.
    Text id = "untouched";
    EXPECT_EQ(m_accessor->SendHttpRequest(lower, id), 0);
    EXPECT_EQ(m_accessor->SendHttpRequest(elsewhere, id), 0);
    EXPECT_EQ(m_accessor->CreateSubScription(noKind, id), 0);
    m_web.keyExpired = 1;
    EXPECT_EQ(m_accessor->CreateSubScription(watch, id), 0) << "an expired key with a text";
    m_web.keyExpired = 0;
    m_web.leaveFlag = true;
    EXPECT_EQ(m_accessor->CreateSubScription(watch, id), 0) << "a key query that leaves the flag counts as expired";
    m_web.leaveFlag = false;
    m_web.key = "";
    EXPECT_EQ(m_accessor->CreateSubScription(watch, id), 0);
    EXPECT_EQ(id.str(), "untouched");
    EXPECT_TRUE(m_web.service.held.empty());
    EXPECT_TRUE(m_answers.subscriptions.empty());

    // The key is usable again, so the refusal after logout can only come from the logout itself.
    m_web.key = "k";
    m_accessor->HandleLogout();
    // The accessor drops its own pending requests, then the Google accessor's logout drops them again.
    EXPECT_EQ(m_web.cancelledCategories, std::vector<std::string>(2, "CALENDAR_API_REQUEST"));
    EXPECT_EQ(m_accessor->CreateSubScription(watch, id), 0) << "after logout there is no module";
}

TEST_F(KaloSubscriptions, ASubscriptionIsReportedOnceAndNotAfterTheAccessorIsGone) {
    CreateSubScriptionQueryParam_ watch;
    watch.kind = 3;
    watch.calendarId = "room@corp.example";
    watch.address = "https://hook.example/w";
    watch.timeToLive = "3600";
    // Three requests are pending at once: one will fail, one will succeed, and the third is still
    // held when the accessor is destroyed.
    Text first, second, third;
    ASSERT_EQ(m_accessor->CreateSubScription(watch, first), 1);
    ASSERT_EQ(m_accessor->CreateSubScription(watch, second), 1);
    ASSERT_EQ(m_accessor->CreateSubScription(watch, third), 1);
    EXPECT_EQ(m_web.service.held[0]->request.url.str(),
              "https://kcal.test/kcalendar/v1/calendars/room%40corp.example/events/watch");
    m_web.service.Answer(500, "");
    ASSERT_EQ(m_answers.subscriptions.size(), 1u);
    // A failed subscription has no time to live to report, so the sink gets -1 beside the status.
    EXPECT_EQ(m_answers.subscriptions[0], std::make_pair(500u, -1));
    // The second one is accepted: the watch's time to live is reported.
    m_web.service.Answer(200, R"({"watches":[{"id":"w1","params":{"ttl":"3600"}}]})");
    ASSERT_EQ(m_answers.subscriptions.size(), 2u);
    EXPECT_EQ(m_answers.subscriptions[1], std::make_pair(0u, 3600));

    m_accessor.reset();
    EXPECT_EQ(m_web.cancelledCategories, std::vector<std::string>{"CALENDAR_API_REQUEST"});
    // The handler is still alive through the service's reference, but the sink must hear neither a
    // subscription nor a completed request: both lists stay at the two entries from before.
    m_web.service.Answer(200, "{}"); // a completion the module still delivers
    EXPECT_EQ(m_answers.subscriptions.size(), 2u);
    EXPECT_EQ(m_answers.families.size(), 2u);
}

} // namespace kalo_subscription_test
