// The backend calendar accessor against a recording request service: tokens and base URLs per
// request, the answers judged and reported, group listings followed page by page (and stopped
// on a repeated token, a page limit or a page that cannot be sent), and no completion after the
// accessor is gone.

#include <gtest/gtest.h>

#include <algorithm>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KaloNWSApiAccessor.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"

#include <vx/memory_log.h>

namespace backend_calendar_accessor_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;
using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

// Holds every emitted handler until the test answers it.
class FakeRequestService final : public TX_webservice::ITXCalendarRequestService {
public:
    bool EmitCalendarRequest(TX_webservice::CallbackableEntity *entity) override {
        if (!accept) return false;
        auto *handler = dynamic_cast<Handler *>(entity);
        if (!handler) return false;
        handler->AddRef();
        handler->requestID = "nws-" + std::to_string(++m_next);
        held.push_back(handler);
        return true;
    }
    // Answers the oldest held request and lets it go.
    void Answer(int status, const std::string &body, int transport = 0, int result = -1) {
        ASSERT_FALSE(held.empty());
        Handler *h = held.front();
        held.erase(held.begin());
        h->httpResponseCode = status;
        h->transportCode = transport;
        h->returnCode = result;
        h->responseBody = body;
        h->Invoke();
        h->Release();
    }
    ~FakeRequestService() {
        for (Handler *h : held) h->Release();
    }
    bool accept = true;
    std::vector<Handler *> held;

private:
    int m_next = 0;
};

class Tokens final : public calendar_fake::FakeCalendarWebService {
public:
    Text GetCalendarAPIKey(int &expired) const override {
        expired = eakExpired;
        return eak;
    }
    Text GetKakToken(Pmx::Time &expiry) const override {
        expiry = kakExpiry;
        return kak;
    }
    Text GetSchedulerAccessKey(int &expired, Pmx::Time &) const override {
        expired = 0;
        return "sak";
    }
    Text GetOpenCalendarDomain() const override { return openDomain; }
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return &service; }
    bool CancelRequest(const Text &id) override {
        cancelled.push_back(id.str());
        for (auto it = service.held.begin(); it != service.held.end(); ++it)
            if ((*it)->requestID == id) {
                (*it)->Release();
                service.held.erase(it);
                break;
            }
        return true;
    }
    Text eak = "eak";
    int eakExpired = 0;
    Text kak = "kak";
    Pmx::Time kakExpiry;
    Text openDomain = "https://open.example.test/";
    FakeRequestService service;
};

struct Results final : IKMCalendarServiceSink {
    void HandleListUserGroups(uint32_t code, const CalText &id, std::vector<KaloGroupInfo_> &groups) override {
        std::string names;
        for (const auto &g : groups) names += g.name.str() + " ";
        lists.push_back({code, id.str(), names});
    }
    void HandleStartWatchCalendars(uint32_t code, const CalText &, int interval, std::vector<CalText> &ok,
                                   std::vector<CalText> &failed, std::vector<CalText> &) override {
        watch = {code, interval, ok.size(), failed.size()};
    }
    void HandleGetImportStatus(uint32_t code, const CalText &, const CalText &body) override {
        imports.emplace_back(code, body.str());
    }
    void HandleRequestCompleted(const int32_t &provider, Handler *) override { done.push_back(provider); }
    struct List {
        uint32_t code;
        std::string id, names;
    };
    std::vector<List> lists;
    std::tuple<uint32_t, int, size_t, size_t> watch{99, 99, 99, 99};
    std::vector<std::pair<uint32_t, std::string>> imports;
    std::vector<int32_t> done;
};

class BackendCalendarAccessor : public ::testing::Test {
protected:
    void SetUp() override {
        m_tokens.kakExpiry = Pmx::Time::Now();
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("https://cal.example.test");
        CKMCalenderUtility::Init(&m_tokens);
        m_accessor.Init(&m_tokens, &m_results);
    }
    // The error collector's timer runs on this test's clock: the collector goes with it.
    void TearDown() override {
        CKMCalenderUtility::Init(nullptr);
        KMCalendarErrorCollector::DeleteInstance();
    }
    static std::string Page(const char *name, const char *next) {
        std::string body = std::string(R"({"groups":[{"email":")") + name + R"(@corp.example","name":")" + name + "\"}]";
        if (next) body += std::string(R"(,"nextPageToken":")") + next + "\"";
        return body + "}";
    }

    Pmx::TestClock m_clock;
    Tokens m_tokens;
    Results m_results;
    KaloNWSApiAccessor m_accessor;
};

TEST_F(BackendCalendarAccessor, TokensAndBaseUrlsPerRequest) {
    Text id = "untouched";
    KaloNWSApiAccessor inert;
    EXPECT_FALSE(inert.GetImportStatus(id)); // before Init
    EXPECT_EQ(id.str(), "untouched");

    StartWatchCalendarsQueryParam_ watch;
    watch.calendarType = 1;
    watch.calendarIds = {"c1", "c2"};
    ASSERT_TRUE(m_accessor.StartWatchCalendars(watch, id)); // a KAK expiring now still passes
    const Handler *h = m_tokens.service.held.back();
    EXPECT_EQ(h->request.url.str(), "https://rooms.example.test/nws/calendar/2.0/watch/start");
    EXPECT_EQ(h->tag.str(), "CALENDAR_KALO_NWS_API_REQUEST");
    EXPECT_EQ(h->request.accessToken.str(), "kak");
    EXPECT_EQ(h->request.requestFlag, 1);
    ASSERT_TRUE(m_accessor.GetImportStatus(id));
    EXPECT_EQ(m_tokens.service.held.back()->request.url.str(), "https://cal.example.test/kmail/v1/users/me/import?type=calendar");
    EXPECT_EQ(m_tokens.service.held.back()->request.accessToken.str(), "eak");
    ASSERT_TRUE(m_accessor.RevokeSAK(CalendarRevokeSakParam(), id));
    EXPECT_EQ(m_tokens.service.held.back()->request.url.str(), "https://open.example.test/kscheduler/v1/token/revoke");

    logging::ScopedLogCapture log;
    m_tokens.kakExpiry = Pmx::Time();
    EXPECT_FALSE(m_accessor.StartWatchCalendars(watch, id));
    EXPECT_TRUE(log.Contains("[KaloNWSApiAccessor.cpp::SendRequest] SendRequest kak is not ready"));
    m_tokens.eakExpired = 1;
    EXPECT_FALSE(m_accessor.RegisterImport(CalendarImportQueryParam(), id));
    EXPECT_TRUE(log.Contains(" eak is not ready"));
    // Both refusals also went to the transport library's memory log, tagged with their place.
    const std::vector<std::string> memory = tnx::MemoryLog::Lines(1001);
    ASSERT_GE(memory.size(), 2u);
    EXPECT_EQ(memory[memory.size() - 2], "[KaloNWSApiAccessor.cpp::SendRequest] SendRequest kak is not ready");
    EXPECT_EQ(memory.back(), "[KaloNWSApiAccessor.cpp::SendRequest] SendRequest eak is not ready");
    m_tokens.openDomain = "";
    EXPECT_FALSE(m_accessor.RevokeSAK(CalendarRevokeSakParam(), id));
    EXPECT_TRUE(log.Contains(" openCalendarDomain is empty"));
    m_tokens.service.accept = false;
    m_tokens.eakExpired = 0;
    EXPECT_FALSE(m_accessor.GetImportStatus(id));
    EXPECT_EQ(m_tokens.service.held.size(), 3u); // refused handlers were freed, not held

    // Answers: a failed watch reports every id as failed (an HTTP error is not success even when
    // the module's own code is 0); a 5003 from the module stays 5003.
    m_tokens.service.Answer(503, "", 0, 0);
    EXPECT_EQ(m_results.watch, std::make_tuple(503u, -1, size_t(0), size_t(2)));
    m_tokens.service.Answer(200, "", 0, 5003);
    ASSERT_EQ(m_results.imports.size(), 1u);
    EXPECT_EQ(m_results.imports[0].first, 5003u);
    EXPECT_EQ(m_results.done, (std::vector<int32_t>{6, 6}));
}

TEST_F(BackendCalendarAccessor, ImportAnswersAndErrorBodies) {
    Text id;
    ASSERT_TRUE(m_accessor.GetImportStatus(id));
    m_tokens.service.Answer(200, "", 0, 0);
    ASSERT_TRUE(m_accessor.GetImportStatus(id));
    m_tokens.service.Answer(200, R"({"error":{"code":409,"message":"busy","errors":[{"reason":"locked"}]}})", 0, 0);
    ASSERT_EQ(m_results.imports.size(), 2u);
    EXPECT_EQ(m_results.imports[0], std::make_pair(0u, std::string()));
    EXPECT_EQ(m_results.imports[1].first, 409u); // the service's error, not success
    KMCalendarAPIErrorInfo_s info;
    EXPECT_TRUE(ParseKaloImportServiceErrorInfo(R"({"error":{"code":409,"message":"busy","errors":[{"reason":"locked"}]}})",
                                                info));
    EXPECT_EQ(info.errorCode, 409u);
    EXPECT_EQ(info.errorReason.str(), "locked");
    EXPECT_FALSE(ParseKaloImportServiceErrorInfo(R"({"error":{"code":"409","message":"busy"}})", info));
    EXPECT_FALSE(ParseKaloImportServiceErrorInfo("", info));
}

TEST_F(BackendCalendarAccessor, GroupListingsFollowTheirPages) {
    Text id;
    tnx::MemoryLog::Clear(1001);
    ASSERT_TRUE(m_accessor.ListUserGroups(ListUserGroupsQueryParam_(), "listing-1", id));
    m_tokens.service.Answer(200, Page("A", "t2"), 0, 0);
    EXPECT_EQ(tnx::MemoryLog::Lines(1001),
              (std::vector<std::string>{
                  "[KaloNWSApiAccessor.cpp::OnListUserGroupsDone] OnListUserGroupsDone return code : 0",
                  "[KaloNWSApiAccessor.cpp::OnListUserGroupsDone] OnListUserGroupsDone List User Groups is requesting "
                  "data for the next page!"}));
    ASSERT_EQ(m_tokens.service.held.size(), 1u);
    EXPECT_NE(m_tokens.service.held[0]->request.url.Find("pageToken=t2"), Text::npos);
    m_tokens.service.Answer(200, Page("B", "t3"), 0, 0);
    m_tokens.service.Answer(200, Page("C", nullptr), 0, 0);
    ASSERT_EQ(m_results.lists.size(), 1u);
    EXPECT_EQ(m_results.lists[0].code, 0u);
    EXPECT_EQ(m_results.lists[0].id, "listing-1");
    EXPECT_EQ(m_results.lists[0].names, "A B C ");

    // An error on the second page reports it with the first page's groups.
    ASSERT_TRUE(m_accessor.ListUserGroups(ListUserGroupsQueryParam_(), "listing-2", id));
    m_tokens.service.Answer(200, Page("A", "t2"), 0, 0);
    m_tokens.service.Answer(500, "", 0, 0);
    ASSERT_EQ(m_results.lists.size(), 2u);
    EXPECT_EQ(m_results.lists[1].code, 500u);
    EXPECT_EQ(m_results.lists[1].names, "A ");

    // A page that repeats an earlier token ends the listing instead of asking for itself again.
    ASSERT_TRUE(m_accessor.ListUserGroups(ListUserGroupsQueryParam_(), "listing-3", id));
    m_tokens.service.Answer(200, Page("A", "loop"), 0, 0);
    m_tokens.service.Answer(200, Page("B", "loop"), 0, 0);
    ASSERT_EQ(m_results.lists.size(), 3u);
    EXPECT_TRUE(m_tokens.service.held.empty());
    EXPECT_EQ(m_results.lists[2].names, "A B ");

    // A follow-up page that cannot be sent is reported with its code, not left unreported.
    ASSERT_TRUE(m_accessor.ListUserGroups(ListUserGroupsQueryParam_(), "listing-4", id));
    m_tokens.service.accept = false;
    m_tokens.service.Answer(200, Page("A", "t2"), 0, 0);
    ASSERT_EQ(m_results.lists.size(), 4u);
    EXPECT_EQ(m_results.lists[3].code, 5001u);
    EXPECT_EQ(m_results.lists[3].names, "A ");

    // Endless distinct tokens stop at the page limit.
    m_tokens.service.accept = true;
    ASSERT_TRUE(m_accessor.ListUserGroups(ListUserGroupsQueryParam_(), "listing-5", id));
    for (size_t page = 0; page < KaloNWSApiAccessor::kMaxListingPages + 5 && !m_tokens.service.held.empty(); ++page)
        m_tokens.service.Answer(200, Page("P", ("t" + std::to_string(page)).c_str()), 0, 0);
    ASSERT_EQ(m_results.lists.size(), 5u);
    EXPECT_TRUE(m_tokens.service.held.empty());
}

TEST_F(BackendCalendarAccessor, NoCompletionReachesAFreedAccessor) {
    Results sink;
    Text answered, id;
    {
        KaloNWSApiAccessor accessor;
        accessor.Init(&m_tokens, &sink);
        ASSERT_TRUE(accessor.GetImportStatus(answered));
        ASSERT_TRUE(accessor.GetImportStatus(id));
        ASSERT_TRUE(accessor.ListUserGroups(ListUserGroupsQueryParam_(), "gone", id));
        m_tokens.service.Answer(200, "{}");
        ASSERT_EQ(sink.done.size(), 1u);
    }
    // The two still in flight are cancelled on destruction; the answered one is no longer in flight.
    EXPECT_EQ(m_tokens.cancelled.size(), 2u);
    EXPECT_EQ(std::count(m_tokens.cancelled.begin(), m_tokens.cancelled.end(), answered.str()), 0);
    EXPECT_TRUE(m_tokens.service.held.empty());
    sink.imports.clear();
    sink.done.clear();

    // A handler that the module still invokes after the accessor went does nothing.
    auto *kept = new KaloNWSApiAccessor();
    kept->Init(&m_tokens, &sink);
    ASSERT_TRUE(kept->GetImportStatus(id));
    Handler *late = m_tokens.service.held.front();
    late->AddRef();
    m_tokens.cancelled.clear();
    delete kept;
    late->httpResponseCode = 200;
    late->Invoke();
    late->Release();
    EXPECT_TRUE(sink.imports.empty());
    EXPECT_TRUE(sink.done.empty());
}

} // namespace backend_calendar_accessor_test
