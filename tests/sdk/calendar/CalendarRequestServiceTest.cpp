// The web-service module's calendar request service against the fake web over HTTPS: what a
// calendar handler's request record puts on the wire, what comes back into the handler, and what
// the service refuses or drops.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <httplib.h>

#include <pmx/Logging.h>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "WebTestEnv.h"

namespace calendar_request_service_test {

using kWebService_Biz::kCalendarAPIBaseRequestHandler;

struct Outcome {
    int calls = 0;
    int32_t result = -1;
    int32_t http = 0;
    int32_t transport = 0;
    std::string body;
    std::string location;
    bool destroyed = false;
};

// A handler that writes what reaches it into an outcome the test keeps.
class RecordingHandler : public kCalendarAPIBaseRequestHandler {
public:
    explicit RecordingHandler(std::shared_ptr<Outcome> out) : kCalendarAPIBaseRequestHandler(1), m_out(std::move(out)) {}
    ~RecordingHandler() override { m_out->destroyed = true; }
    CallbackableEntity *Clone() const override { return new RecordingHandler(m_out); }
    void Invoke() override {
        ++m_out->calls;
        m_out->result = returnCode;
        m_out->http = httpResponseCode;
        m_out->transport = transportCode;
        m_out->body = responseBody.str();
        auto it = responseHeaders.find("location"); // header names without regard to case
        if (it != responseHeaders.end()) m_out->location = it->second.str();
    }

private:
    std::shared_ptr<Outcome> m_out;
};

class CalendarRequestService : public ::testing::Test {
protected:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        env.web().Route("PATCH", "/cal/v1/events/e1", [](const httplib::Request &, httplib::Response &res, auto &) {
            res.status = 201;
            res.set_header("Location", "https://localhost/cal/v1/events/e1");
            res.set_content(R"({"id":"e1"})", "application/json");
        });
        env.web().Route("GET", "/cal/v1/slow", [](const httplib::Request &, httplib::Response &res, auto &) {
            res.set_content("{}", "application/json");
        });
        service = env.api()->GetWebServicePT();
        ASSERT_NE(service, nullptr);
    }

    // A handler with one reference held by the caller, as the accessors make it.
    RecordingHandler *Make(std::shared_ptr<Outcome> out, int32_t method, const std::string &path) {
        auto *h = new RecordingHandler(std::move(out));
        h->AddRef();
        h->request.method = method;
        h->request.url = path.rfind("http", 0) == 0 ? path : env.web().Domain() + path;
        return h;
    }
    bool Emit(RecordingHandler *h) {
        const bool ok = service->EmitCalendarRequest(h);
        h->Release(); // the module keeps its own reference
        return ok;
    }
    bool Await(const std::shared_ptr<Outcome> &out) {
        return krctest::RunUntil([&] { return out->calls > 0; });
    }

    webtest::WebEnv env;
    TX_webservice::ITXCalendarRequestService *service = nullptr;
};

TEST_F(CalendarRequestService, TheRecordGoesOnTheWireAndTheReplyComesBackOnce) {
    logging::ScopedLogCapture log;
    auto out = std::make_shared<Outcome>();
    RecordingHandler *h = Make(out, 2, "/cal/v1/events/e1");
    h->request.body = R"({"summary":"Board"})";
    h->request.headers.emplace("Content-Type", "application/json");
    h->request.accessToken = "secret-calendar-token";
    ASSERT_TRUE(Emit(h));
    ASSERT_TRUE(Await(out));

    const auto got = env.web().RequestsTo("/cal/v1/events/e1");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "PATCH");
    EXPECT_EQ(got[0].body, R"({"summary":"Board"})");
    EXPECT_EQ(got[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(got[0].headers.at("authorization"), "Bearer secret-calendar-token");

    EXPECT_EQ(out->calls, 1);
    EXPECT_EQ(out->result, 0);
    EXPECT_EQ(out->http, 201);
    EXPECT_EQ(out->transport, 0);
    EXPECT_EQ(out->body, R"({"id":"e1"})");
    EXPECT_EQ(out->location, "https://localhost/cal/v1/events/e1");
    EXPECT_TRUE(out->destroyed) << "the module's reference is released after the completion";
    EXPECT_FALSE(log.Contains("secret-calendar-token"));
}

TEST_F(CalendarRequestService, PasswordSignInUsesTheRecordsMethodAndTheProbeSendsNone) {
    struct Case {
        int32_t probe;
        std::string expected; // the Authorization header the server saw ("" none)
    } cases[] = {{0, "Basic dXNlckBleGFtcGxlLnRlc3Q6cCZzcyNcIjE="}, {1, ""}};
    for (const Case &c : cases) {
        env.web().ClearRequests();
        auto out = std::make_shared<Outcome>();
        RecordingHandler *h = Make(out, 0, "/cal/v1/slow");
        h->request.userName = "user@example.test";
        h->request.password = "p&ss#\\\"1";
        h->request.ewsAuthMethod = 1;
        h->request.probe = c.probe;
        h->request.accessToken = "not-sent-with-a-password";
        ASSERT_TRUE(Emit(h));
        ASSERT_TRUE(Await(out));
        const auto got = env.web().RequestsTo("/cal/v1/slow");
        ASSERT_EQ(got.size(), 1u);
        const auto auth = got[0].headers.find("authorization");
        EXPECT_EQ(auth == got[0].headers.end() ? std::string() : auth->second, c.expected) << "probe " << c.probe;
    }
}

TEST_F(CalendarRequestService, UnsafeCallsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char *what;
        std::function<void(RecordingHandler *)> spoil;
    } cases[] = {
        {"plain http", [](RecordingHandler *h) { h->request.url = "http://localhost:1/cal/v1/slow"; }},
        {"header injection",
         [](RecordingHandler *h) { h->request.headers.emplace("X-Note", "a\r\nAuthorization: Bearer x"); }},
        {"token injection", [](RecordingHandler *h) { h->request.accessToken = "t\r\nX-Evil: 1"; }},
        {"unknown method", [](RecordingHandler *h) { h->request.method = 9; }},
        {"no URL", [](RecordingHandler *h) { h->request.url = ""; }},
    };
    for (const Case &c : cases) {
        auto out = std::make_shared<Outcome>();
        RecordingHandler *h = Make(out, 0, "/cal/v1/slow");
        c.spoil(h);
        EXPECT_FALSE(Emit(h)) << c.what;
        EXPECT_TRUE(out->destroyed) << c.what << ": a refused handler is left to its caller";
    }
    EXPECT_TRUE(env.web().RequestsTo("/cal/v1/slow").empty());
}

TEST_F(CalendarRequestService, ATransportFailureIsTheModulesOwnCode) {
    env.web().SetSwitch("/cal/v1/slow", {fakeweb::Switch::Drop});
    auto out = std::make_shared<Outcome>();
    ASSERT_TRUE(Emit(Make(out, 0, "/cal/v1/slow")));
    ASSERT_TRUE(Await(out));
    EXPECT_EQ(out->result, TX_webservice::kHttpReplyTransportFailure);
    EXPECT_NE(out->transport, 0);
    EXPECT_TRUE(out->body.empty());
}

TEST_F(CalendarRequestService, ACancelledCategoryNeverCompletes) {
    env.web().SetSwitch("/cal/v1/slow", {fakeweb::Switch::Slow, 0, 150});
    auto dropped = std::make_shared<Outcome>();
    auto other = std::make_shared<Outcome>();
    RecordingHandler *h = Make(dropped, 0, "/cal/v1/slow");
    h->category = "CALENDAR_API_REQUEST";
    ASSERT_TRUE(Emit(h));
    env.api()->CancelRequestsByTag("CALENDAR_API_REQUEST", 0);
    // The marker: emitted after the cancelled one to the same slow path, it completes after the
    // cancelled one would have.
    RecordingHandler *marker = Make(other, 0, "/cal/v1/slow");
    marker->category = "OTHER";
    ASSERT_TRUE(Emit(marker));
    ASSERT_TRUE(Await(other));
    EXPECT_EQ(other->result, 0);
    EXPECT_EQ(dropped->calls, 0);
    EXPECT_TRUE(krctest::RunUntil([&] { return dropped->destroyed; })) << "the cancelled handler is released";
}

} // namespace calendar_request_service_test
