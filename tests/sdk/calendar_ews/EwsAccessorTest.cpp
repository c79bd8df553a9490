// The Exchange accessor through the web-service module against the fake Exchange end point over
// HTTPS: the listing chain (probe, FindItem repeated for a newer server version, GetItem), sign-in
// with NTLM or Basic as the probe decided, reading, deleting and the occurrences of a series, and
// the failures: faults, refused sign-in, an oversized answer, a plain-http end point. No password
// reaches the log, and no answer reaches an accessor that is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "../calendar/FakeCalendarWebService.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Providers/MicrosoftEWSApiAccessor.h"
#include "FakeEwsService.h"
#include "WebTestEnv.h"

namespace ews_accessor_test {

using namespace kalo_calendarapp;
using fakeweb::FakeEwsSettings;

struct Delivery {
    std::string kind; // "list", "instances", "event", "delete"
    uint32_t code = 0;
    std::string id;
    std::vector<GOOGCalendarEvent_s> events;
    std::string calendarId;
};

class RecordingSink : public IKMCalendarServiceSink {
public:
    void HandleListCalendarEvents(uint32_t code, const CalText &id, const std::vector<GOOGCalendarEvent_s> &events,
                                  const CalText &, const CalText &calendarId, int32_t) override {
        got.push_back({"list", code, id.str(), events, calendarId.str()});
    }
    void HandleListEventInstances(uint32_t code, const CalText &id,
                                  const std::vector<GOOGCalendarEvent_s> &events) override {
        got.push_back({"instances", code, id.str(), events, ""});
    }
    void HandleCalendarEventReqResponse(uint32_t code, const CalText &id, const GOOGCalendarEvent_s &event) override {
        got.push_back({"event", code, id.str(), {event}, ""});
    }
    void HandleDeleteCalendarEvent(uint32_t code, const CalText &id) override {
        got.push_back({"delete", code, id.str(), {}, ""});
    }
    void HandleRequestCompleted(const int32_t &family, kWebService_Biz::kCalendarAPIBaseRequestHandler *) override {
        families.push_back(family);
    }
    std::vector<Delivery> got;
    std::vector<int32_t> families;
};

std::vector<std::string> Subjects(const Delivery &d) {
    std::vector<std::string> out;
    for (const auto &e : d.events)
        out.push_back(e._summary.str());
    return out;
}

class EwsAccessor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        fakeweb::ResetFakeEws();
        fakeweb::SetFakeEwsEvents(
            {{"id-1", "ck-1", "Board", "2024-05-06T09:00:00Z", "2024-05-06T10:00:00Z", ""},
             {"id-2", "ck-2", "Budget", "2024-05-06T11:00:00Z", "2024-05-06T12:00:00Z", ""},
             {"occ-1", "ck-o1", "Standup 1", "2024-05-06T08:00:00Z", "2024-05-06T08:15:00Z", "series-1"},
             {"occ-2", "ck-o2", "Standup 2", "2024-05-07T08:00:00Z", "2024-05-07T08:15:00Z", "series-1"}});
        Configure(env.web().Domain() + fakeweb::path::kEws, 0);
        accessor = std::make_unique<MicrosoftEWSApiAccessor>(env.api(), &sink);
    }
    void TearDown() override {
        accessor.reset();
        fakeweb::ResetFakeEws();
        CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
        config->SetEWSAuthInfo(EWSAuthInfo_s());
        config->SetEWSAuthMethod(0);
        config->SetEWSServerVersion({});
    }
    static void Configure(const std::string &endpoint, int method, const std::string &password = "p&ss#word") {
        CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
        EWSAuthInfo_s auth;
        auth.texts[0] = "room@example.test";
        auth.texts[2] = password.c_str();
        auth.texts[3] = endpoint.c_str();
        config->SetEWSAuthInfo(auth);
        config->SetEWSAuthMethod(method);
        config->SetEWSServerVersion({});
    }
    int List(const char *trackingId = "T1") {
        ListCalendarEventsQueryParam_ q;
        q.calendarId = "primary";
        q.timeMin = "2024-05-06T00:00:00Z";
        q.timeMax = "2024-05-07T00:00:00Z";
        q.trackingId = trackingId;
        CalText requestId;
        return accessor->ListCalendarEvents(q, CalText(), requestId);
    }
    bool AwaitDelivery(size_t n = 1) {
        return krctest::RunUntil([&] { return sink.got.size() >= n; });
    }
    std::vector<fakeweb::LoggedRequest> EwsRequests() { return env.web().RequestsTo(fakeweb::path::kEws); }
    static bool LogShowsPassword(const logging::ScopedLogCapture &log) {
        // The password, and the Basic credentials it travels in.
        return log.Contains("p&ss#word") || log.Contains("cm9vbUBleGFtcGxlLnRlc3Q6cCZzcyN3b3Jk");
    }

    webtest::WebEnv env;
    RecordingSink sink;
    std::unique_ptr<MicrosoftEWSApiAccessor> accessor;
};

TEST_F(EwsAccessor, AListingProbesSignsInWithNtlmAndFollowsTheServerVersion) {
    logging::ScopedLogCapture log;
    ASSERT_EQ(List(), 1);
    ASSERT_TRUE(AwaitDelivery());
    ASSERT_EQ(sink.got.size(), 1u);
    const Delivery &d = sink.got[0];
    EXPECT_EQ(d.kind, "list");
    EXPECT_EQ(d.code, 0u);
    EXPECT_EQ(d.id, "") << "a listing that begins with the probe reports under an empty id";
    EXPECT_EQ(d.calendarId, "primary");
    EXPECT_EQ(Subjects(d), (std::vector<std::string>{"Board", "Budget"}));
    EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSAuthMethod(), 2);
    EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSServerVersion().major, 15);

    const auto requests = EwsRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].headers.count("authorization"), 0u) << "the probe carries no credentials";
    int type1 = 0, type3 = 0, finds = 0, gets = 0;
    for (const auto &r : requests) {
        const auto auth = r.headers.find("authorization");
        const std::string value = auth == r.headers.end() ? std::string() : auth->second;
        EXPECT_NE(value.rfind("Basic", 0), 0u) << "no Basic credentials once NTLM is offered";
        type1 += fakeweb::NtlmMessageType(value) == 1;
        type3 += fakeweb::NtlmMessageType(value) == 3;
        // NTLM signs in the connection: the requests after the Type 3 message carry no credentials.
        finds += r.body.find("<FindItem") != std::string::npos;
        gets += r.body.find("<GetItem") != std::string::npos;
    }
    EXPECT_GE(type1, 1);
    EXPECT_GE(type3, 1);
    EXPECT_EQ(finds, 2) << "FindItem again once the server reported a newer version";
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(sink.families.front(), MicrosoftEWSApiAccessor::kApiFamily);
    EXPECT_FALSE(LogShowsPassword(log));
}

TEST_F(EwsAccessor, ABasicOnlyServerGetsTheEncodedPassword) {
    logging::ScopedLogCapture log;
    FakeEwsSettings s;
    s.signIn = FakeEwsSettings::SignIn::Basic;
    s.challenges = {"Basic realm=\"ews.example.test\""};
    fakeweb::SetFakeEws(s);
    ASSERT_EQ(List(), 1);
    ASSERT_TRUE(AwaitDelivery());
    EXPECT_EQ(sink.got[0].code, 0u);
    EXPECT_EQ(sink.got[0].events.size(), 2u);
    EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSAuthMethod(), 1);
    EXPECT_FALSE(LogShowsPassword(log));
}

TEST_F(EwsAccessor, TheProbeStoresTheMethodTheServerOffers) {
    struct Case {
        std::vector<std::string> challenges;
        int method; // stored after the probe
    } cases[] = {
        {{"Negotiate", "NTLM"}, 2},
        {{"Basic realm=\"x\""}, 1},
        {{"Basic realm=\"x\", NTLM"}, 1}, // one value naming both counts as Basic
        {{"NTLM", "Basic realm=\"x\""}, 2},
        {{"Negotiate"}, 2},
        {{""}, 2}, // offered, but nothing known: the integrated sign-in is tried
    };
    for (const Case &c : cases) {
        sink.got.clear();
        CalendarServiceConfigDataHelper::GetInstance()->SetEWSAuthMethod(0);
        FakeEwsSettings s;
        s.challenges = c.challenges;
        fakeweb::SetFakeEws(s);
        ASSERT_EQ(List(), 1);
        ASSERT_TRUE(AwaitDelivery()) << c.challenges.front();
        EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSAuthMethod(), c.method) << c.challenges.front();
    }
}

TEST_F(EwsAccessor, AProbeWithoutOffersOrWithAChangedMethodEndsTheListing) {
    FakeEwsSettings s;
    s.challenges = {};
    fakeweb::SetFakeEws(s);
    ASSERT_EQ(List(), 1);
    ASSERT_TRUE(AwaitDelivery());
    EXPECT_EQ(sink.got[0].code, 4294967295u);
    EXPECT_TRUE(sink.got[0].events.empty());
    EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSAuthMethod(), 0) << "left unchanged";

    sink.got.clear();
    env.web().ClearRequests();
    s.challenges = {"NTLM"};
    fakeweb::SetFakeEws(s);
    CalendarServiceConfigDataHelper::GetInstance()->SetEWSAuthMethod(1);
    EWSGetAuthMethodQueryParam probe;
    probe.isCheckAuthChanged = 1;
    probe.findParams.startTime = "2024-05-06T00:00:00Z";
    probe.findParams.endTime = "2024-05-07T00:00:00Z";
    CalText requestId;
    ASSERT_EQ(accessor->GetAuthMethod(probe, requestId), 1);
    ASSERT_TRUE(AwaitDelivery());
    EXPECT_EQ(sink.got[0].code, MicrosoftEWSApiAccessor::kAuthMethodChanged);
    EXPECT_EQ(CalendarServiceConfigDataHelper::GetInstance()->GetEWSAuthMethod(), 1);
    EXPECT_EQ(EwsRequests().size(), 1u) << "no FindItem follows";
}

TEST_F(EwsAccessor, WithATokenTheListingSkipsTheProbeAndSendsNoPassword) {
    logging::ScopedLogCapture log;
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    EWSAuthInfo_s auth = config->GetEWSAuthInfo();
    auth.texts[4] = "ews-oauth-token-1";
    config->SetEWSAuthInfo(auth);
    ASSERT_EQ(List(), 1);
    ASSERT_TRUE(AwaitDelivery());
    const auto requests = EwsRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "POST") << "no probe";
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer ews-oauth-token-1");
    EXPECT_EQ(sink.got[0].code, 401u) << "the fake end point takes no tokens";
    EXPECT_EQ(sink.got[0].id, "T1") << "without the probe the listing reports under its tracking id";
    EXPECT_FALSE(log.Contains("ews-oauth-token-1"));
    EXPECT_FALSE(LogShowsPassword(log));
}

TEST_F(EwsAccessor, CredentialsGoToNoPlainHttpEndPoint) {
    for (int method : {0, 1, 2}) {
        Configure("http://localhost:" + std::to_string(env.web().Port()) + fakeweb::path::kEws, method);
        EXPECT_EQ(List(), 0) << method;
        GetCalendarEventQueryParam_ get;
        get.eventId = "id-1";
        CalText requestId = "untouched";
        EXPECT_EQ(accessor->GetCalendarEvent(get, requestId), 0) << method;
        EXPECT_EQ(requestId, "untouched");
    }
    EXPECT_TRUE(EwsRequests().empty());
}

TEST_F(EwsAccessor, ReadDeleteAndTheOccurrencesOfASeries) {
    Configure(env.web().Domain() + fakeweb::path::kEws, 2);
    CalendarServiceConfigDataHelper::GetInstance()->SetEWSServerVersion({15, 1});
    GetCalendarEventQueryParam_ get;
    get.eventId = "id-2";
    DeleteCalendarEventQueryParam_ del;
    del.eventId = "id-1";
    del.changeKey = "ck-1";
    del.deleteScope = 1;
    ListEventInstancesQueryParam_ series;
    series.eventId = "series-1";
    series.timeMin = "2024-05-06T00:00:00Z";
    series.timeMax = "2024-05-08T00:00:00Z";
    GetCalendarEventQueryParam_ missing;
    missing.eventId = "gone";
    CalText id, getId, deleteId, againId;
    ASSERT_EQ(accessor->GetCalendarEvent(get, getId), 1);
    ASSERT_TRUE(AwaitDelivery(1));
    ASSERT_EQ(accessor->DeleteCalendarEvent(del, deleteId), 1);
    ASSERT_TRUE(AwaitDelivery(2));
    ASSERT_EQ(accessor->DeleteCalendarEvent(del, againId), 1);
    ASSERT_TRUE(AwaitDelivery(3));
    ASSERT_EQ(accessor->ListEventInstances(series, CalText(), CalText(), id), 1);
    ASSERT_TRUE(AwaitDelivery(4));
    ASSERT_EQ(accessor->GetCalendarEvent(missing, id), 1);
    ASSERT_TRUE(AwaitDelivery(5));

    EXPECT_EQ(sink.got[0].kind, "event");
    EXPECT_EQ(sink.got[0].code, 0u);
    EXPECT_EQ(Subjects(sink.got[0]), std::vector<std::string>{"Budget"});
    EXPECT_EQ(sink.got[0].events[0]._change_key, "ck-2");
    EXPECT_EQ(sink.got[1].kind, "delete");
    EXPECT_EQ(sink.got[1].code, 0u);
    EXPECT_EQ(fakeweb::FakeEwsEvents().size(), 3u);
    EXPECT_EQ(sink.got[2].code, 5002u) << "the second delete finds nothing";
    // Each answer names the request its caller was given, or a caller waiting for it never hears of it.
    EXPECT_FALSE(getId.empty());
    EXPECT_EQ(sink.got[0].id, getId.str());
    EXPECT_EQ(sink.got[1].id, deleteId.str());
    EXPECT_EQ(sink.got[2].id, againId.str());
    EXPECT_NE(deleteId, againId);
    EXPECT_EQ(sink.got[3].kind, "instances");
    EXPECT_EQ(sink.got[3].code, 0u);
    EXPECT_EQ(Subjects(sink.got[3]), (std::vector<std::string>{"Standup 1", "Standup 2"}))
        << "the occurrences found are delivered";
    EXPECT_EQ(sink.got[4].code, 5035u);
}

TEST_F(EwsAccessor, FaultsRefusalsAndOversizedAnswersAreReportedAsFailures) {
    struct Case {
        const char *what;
        FakeEwsSettings settings;
        const char *password;
        uint32_t code;
    } cases[] = {
        {"impersonation denied",
         [] {
             FakeEwsSettings s;
             s.findItemFault = "a:ErrorImpersonateUserDenied";
             return s;
         }(),
         "p&ss#word", 500}, // a fault arrives with HTTP 500: the status is the listing's result
        {"no such mailbox",
         [] {
             FakeEwsSettings s;
             s.findItemFault = "a:ErrorNonExistentMailbox";
             return s;
         }(),
         "p&ss#word", 500},
        {"other fault",
         [] {
             FakeEwsSettings s;
             s.findItemFault = "a:ErrorServerBusy";
             return s;
         }(),
         "p&ss#word", 500},
        {"wrong password",
         [] {
             FakeEwsSettings s;
             s.signIn = FakeEwsSettings::SignIn::Basic;
             return s;
         }(),
         "wrong", 401},
        {"oversized answer",
         [] {
             FakeEwsSettings s;
             s.padding = MicrosoftEWSRequestHandler::kMaxReplyBytes + 1;
             return s;
         }(),
         "p&ss#word", 5003},
    };
    for (const Case &c : cases) {
        sink.got.clear();
        fakeweb::SetFakeEws(c.settings);
        Configure(env.web().Domain() + fakeweb::path::kEws, 1, c.password);
        CalendarServiceConfigDataHelper::GetInstance()->SetEWSServerVersion({15, 1});
        ASSERT_EQ(List(), 1) << c.what;
        ASSERT_TRUE(AwaitDelivery()) << c.what;
        EXPECT_EQ(sink.got[0].kind, "list") << c.what;
        EXPECT_EQ(sink.got[0].code, c.code) << c.what;
        EXPECT_TRUE(sink.got[0].events.empty()) << c.what;
    }
}

TEST_F(EwsAccessor, SigningOutLeavesARequestOnItsWayToComplete) {
    Configure(env.web().Domain() + fakeweb::path::kEws, 2);
    CalendarServiceConfigDataHelper::GetInstance()->SetEWSServerVersion({15, 1});
    GetCalendarEventQueryParam_ get;
    get.eventId = "id-2";
    CalText id;
    ASSERT_EQ(accessor->GetCalendarEvent(get, id), 1);
    accessor->HandleLogout();
    // The exchange still takes place and completes; with the sink forgotten its result goes nowhere.
    ASSERT_TRUE(krctest::RunUntil([&] { return !sink.families.empty(); }));
    EXPECT_FALSE(EwsRequests().empty());
    EXPECT_TRUE(sink.got.empty());
}

TEST_F(EwsAccessor, NothingIsSentWithoutAModuleOrWithoutAnEventId) {
    Configure(env.web().Domain() + fakeweb::path::kEws, 2);
    GetCalendarEventQueryParam_ noId;
    CalText id = "untouched";
    EXPECT_EQ(accessor->GetCalendarEvent(noId, id), 0);
    ListCalendarEventsQueryParam_ noEnd;
    noEnd.timeMin = "2024-05-06T00:00:00Z";
    EXPECT_EQ(accessor->ListCalendarEvents(noEnd, CalText(), id), 0);
    InsertCalendarEventQueryParam_ insert;
    EXPECT_EQ(accessor->InsertCalendarEvent(insert, id), 0);
    accessor->HandleLogout();
    GetCalendarEventQueryParam_ get;
    get.eventId = "id-1";
    EXPECT_EQ(accessor->GetCalendarEvent(get, id), 0);
    EXPECT_EQ(id, "untouched");
    EXPECT_TRUE(EwsRequests().empty());
}

// A module that holds every emitted request until the test answers it.
class HoldingRequestService final : public TX_webservice::ITXCalendarRequestService {
public:
    bool EmitCalendarRequest(TX_webservice::CallbackableEntity *entity) override {
        auto *handler = dynamic_cast<kWebService_Biz::kCalendarAPIBaseRequestHandler *>(entity);
        if (!handler) return false;
        handler->AddRef();
        handler->requestID = ("held-" + std::to_string(held.size() + 1)).c_str();
        held.push_back(handler);
        return true;
    }
    ~HoldingRequestService() {
        for (auto *h : held)
            h->Release();
    }
    std::vector<kWebService_Biz::kCalendarAPIBaseRequestHandler *> held;
};

class HoldingWebService final : public calendar_fake::FakeCalendarWebService {
public:
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return &service; }
    HoldingRequestService service;
};

TEST_F(EwsAccessor, AnAnswerArrivingAfterTheAccessorWentReachesNothing) {
    Configure(env.web().Domain() + fakeweb::path::kEws, 2);
    HoldingWebService module;
    accessor = std::make_unique<MicrosoftEWSApiAccessor>(&module, &sink);
    GetCalendarEventQueryParam_ get;
    get.eventId = "id-1";
    CalText id;
    ASSERT_EQ(accessor->GetCalendarEvent(get, id), 1);
    EXPECT_EQ(id, "held-1");
    ASSERT_EQ(module.service.held.size(), 1u);
    accessor.reset(); // the facade switched providers with the request on its way

    kWebService_Biz::kCalendarAPIBaseRequestHandler *late = module.service.held.front();
    late->httpResponseCode = 200;
    late->transportCode = 0;
    late->returnCode = 0;
    late->Invoke();
    EXPECT_TRUE(sink.families.empty());
    EXPECT_TRUE(sink.got.empty());
}

} // namespace ews_accessor_test
