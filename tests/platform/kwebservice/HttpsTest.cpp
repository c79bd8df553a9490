// Web requests over HTTPS against a local server whose certificate comes from a CA made at run
// time. Completions run only inside the module's pump, on the pumping thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <httplib.h>

#include <pmx/Logging.h>
#include <webservice/ITXBusinessRequestEmitter.h>
#include <webservice/RequestTypes.h>
#include <webservice/kReleaseNoteRequestEntity.h>

#include "FreePort.h"
#include "ModuleFixture.h"
#include "TestPki.h"

using namespace TX_webservice;
using namespace std::chrono_literals;

namespace {

constexpr const char *kPath = "/nws/kr/1.0/controller/mqtt/connection/info";
constexpr const char *kReportPath = "/nws/kr/1.0/kdm/client/report";
constexpr const char *kReleaseNotesPath = "/nws/kr/1.0/kdm/client/release/notes";

struct Outcome {
    int completions = 0;
    int destroyed = 0;
    std::thread::id thread;
    int resultCode = -99;
    int httpStatus = -99;
    int transportCode = -99;
    std::string body;
};

class TestRequest : public BaseRequest {
public:
    TestRequest(Outcome *o, int32_t type = kRequestTypeKRGetMQTTConnectionInfo, bool deleteSelf = false)
        : BaseRequest(type), m_o(o), m_deleteSelf(deleteSelf) {}
    ~TestRequest() override { ++m_o->destroyed; }
    int CollectParams(Params &params) const override {
        params["krHandShakeToken"] = "tok en&=x";
        params["jid"] = "room@kalo";
        return 2;
    }
    BaseRequest *OnRequestDone() override {
        ++m_o->completions;
        m_o->thread = std::this_thread::get_id();
        m_o->resultCode = resultCode;
        m_o->httpStatus = httpStatus;
        m_o->transportCode = transportCode;
        m_o->body = replyBody.str();
        if (m_deleteSelf) {
            delete this;
            return nullptr;
        }
        return this;
    }

private:
    Outcome *m_o;
    bool m_deleteSelf;
};

class KWebHttps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pki.ok());
        ASSERT_TRUE(m.ok()) << m.error();
        server = std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str());
        ASSERT_TRUE(server->is_valid());
        if (serverThreads) server->new_task_queue = [n = serverThreads] { return new httplib::ThreadPool(n); };
        server->Post(kPath, [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                lastBody = req.body;
                lastContentType = req.get_header_value("Content-Type");
                ++hits;
                clientPorts.insert(req.remote_port);
                peakAnswering = std::max(peakAnswering, ++answering);
            }
            if (req.body.find("slow") != std::string::npos) std::this_thread::sleep_for(500ms);
            {
                std::unique_lock<std::mutex> lock(mutex);
                gate.wait(lock, [this] { return gateOpen; });
                --answering;
            }
            res.status = status.load();
            if (const size_t n = replyBytes.load())
                res.set_content(std::string(n, 'x'), "application/json");
            else
                res.set_content(R"({"result":0,"serverUrl":"mqtts://127.0.0.1:8883"})", "application/json");
        });
        server->Post(kReportPath, [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                lastBody = req.body;
                lastContentType = req.get_header_value("Content-Type");
                ++hits;
            }
            res.set_content(R"({"code":7})", "application/json");
        });
        server->Get(kReleaseNotesPath, [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                lastBody = req.get_param_value("count");
                ++hits;
            }
            res.set_content(R"({"code":0,"data":{"releaseNotes":[["1","n"]],"accountText":"acct"}})",
                            "application/json");
        });
        server->set_socket_options(krctest::UseListenerOptions);
        port = krctest::BindOnAFreePort([&](uint16_t p) { return server->bind_to_port("127.0.0.1", p); });
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        ASSERT_TRUE(kwebtest::WaitFor([this] { return server->is_running(); }, 5s));
        // The server is reached as "localhost", the maker's development domain of these tests.
        m.api()->SetMakerDevelopmentDomain("localhost");
        m.api()->SetWebDomain("https://localhost:" + std::to_string(port));
        m.api()->SetTrustedCAFile(pki.caFile());
    }
    void TearDown() override {
        // The module goes first: it closes the kept-alive connections the server would wait for.
        if (m.ok()) m.module()->OnMessage("test", kTXMessageNotifyBeforeTerm);
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }

    kwebtest::TestPki pki;
    kwebtest::LoadedModule m;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::string lastBody, lastContentType;
    std::atomic<int> hits{0};
    std::atomic<int> status{200};
    std::atomic<size_t> replyBytes{0};    // a body of so many bytes instead of the JSON answer
    size_t serverThreads = 0;             // the server's workers (0: the library's count); set before SetUp
    std::set<int> clientPorts;            // the client ports requests to kPath came from (a connection each)
    int answering = 0, peakAnswering = 0; // requests to kPath being answered, now and at most
    bool gateOpen = true;                 // closed: requests to kPath are held before their answer
    std::condition_variable gate;
};

// A server that could answer many connections at once, and keeps each alive for many requests.
class KWebHttpsBurst : public KWebHttps {
protected:
    KWebHttpsBurst() { serverThreads = 80; }
    void SetUp() override {
        KWebHttps::SetUp();
        server->set_keep_alive_max_count(1000);
    }
    void TearDown() override {
        OpenGate();
        KWebHttps::TearDown();
    }
    void OpenGate() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            gateOpen = true;
        }
        gate.notify_all();
    }
};

} // namespace

TEST_F(KWebHttps, CompletesOnlyInsideThePumpOnThePumpingThread) {
    logging::ScopedLogCapture capture;
    Outcome o;
    auto *req = new TestRequest(&o);
    ASSERT_EQ(m.api()->EmitRequest(req, 1), 1);
    EXPECT_FALSE(req->requestID.empty());

    // The exchange finishes on the worker, which asks the host for a pump; nothing is applied until the
    // pump runs.
    ASSERT_TRUE(m.WaitForWake(0));
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(o.completions, 0);
    EXPECT_EQ(o.destroyed, 0);

    ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; }));
    EXPECT_EQ(o.thread, std::this_thread::get_id());
    EXPECT_EQ(o.resultCode, 0);
    EXPECT_EQ(o.httpStatus, 200);
    EXPECT_EQ(o.transportCode, 0);
    EXPECT_EQ(o.body, R"({"result":0,"serverUrl":"mqtts://127.0.0.1:8883"})");
    EXPECT_EQ(o.destroyed, 1); // the completion left the request to the module, which freed it
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(lastBody, "jid=room%40kalo&krHandShakeToken=tok%20en%26%3Dx");
        EXPECT_EQ(lastContentType, "application/x-www-form-urlencoded");
    }
    // The token never reaches the log.
    EXPECT_FALSE(capture.Contains("tok en"));
    EXPECT_FALSE(capture.Contains("tok%20en"));
}

TEST_F(KWebHttps, HttpErrorStatusIsTheResultAndSelfDeletingCompletionIsRespected) {
    status = 503;
    Outcome o;
    ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&o, kRequestTypeKRGetMQTTConnectionInfo, true), 1), 1);
    ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; }));
    EXPECT_EQ(o.resultCode, 503);
    EXPECT_EQ(o.httpStatus, 503);
    EXPECT_EQ(o.destroyed, 1); // deleted once, by the completion itself
    m.api()->HeartBeat();
    EXPECT_EQ(o.destroyed, 1);
}

// A reply's length is the server's to choose: the body kept is bounded (32 MiB), a longer one fails the request
// instead of growing without end, and the next request is answered as before.
TEST_F(KWebHttps, ReplyBodyIsBoundedAndALongerOneFails) {
    constexpr size_t kCap = 32u << 20;
    struct Case {
        size_t bytes; // 0: the usual answer
        int transportCode;
        size_t kept;
    };
    const Case cases[] = {{kCap, 0, kCap}, {kCap + 1, 63 /* CURLE_FILESIZE_EXCEEDED */, 0}, {0, 0, 49}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        replyBytes = c.bytes;
        Outcome o;
        ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&o), 1), 1);
        ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; }));
        EXPECT_EQ(o.transportCode, c.transportCode);
        EXPECT_EQ(o.resultCode != 0, c.transportCode != 0) << "a cut reply is never a success";
        EXPECT_EQ(o.body.size(), c.kept);
    }
}

TEST_F(KWebHttps, UntrustedServerFailsTheTlsCheck) {
    logging::ScopedLogCapture capture;
    m.api()->SetTrustedCAFile(""); // system store only: the test CA is unknown there
    Outcome o;
    ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&o), 1), 1);
    ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; }));
    EXPECT_EQ(o.transportCode, 60); // CURLE_PEER_FAILED_VERIFICATION
    EXPECT_EQ(o.resultCode, 60);
    EXPECT_EQ(o.httpStatus, 0);
    EXPECT_EQ(hits.load(), 0);
    EXPECT_TRUE(o.body.empty());
    EXPECT_TRUE(capture.Contains("certificate refused, host localhost, transport 60"));
}

// TLS sessions, names and the loaded CA store are kept across requests: none of it carries the trust of one CA
// setting over to the next request made under another.
TEST_F(KWebHttps, EachRequestIsCheckedAgainstTheCaSetWhenItIsMade) {
    kwebtest::TestPki other;
    ASSERT_TRUE(other.ok());
    struct Row {
        const char *what;
        std::string caFile;
        int transportCode;
    } rows[] = {
        {"the server's CA", pki.caFile(), 0},
        {"another CA", other.caFile(), 60}, // CURLE_PEER_FAILED_VERIFICATION
        {"the system store", "", 60},
        {"the server's CA again", pki.caFile(), 0},
        {"the server's CA once more", pki.caFile(), 0},
        {"another CA after a kept session", other.caFile(), 60},
    };
    int served = 0;
    for (const Row &row : rows) {
        m.api()->SetTrustedCAFile(row.caFile);
        Outcome o;
        ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&o), 1), 1) << row.what;
        ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; })) << row.what;
        EXPECT_EQ(o.transportCode, row.transportCode) << row.what;
        if (row.transportCode == 0) ++served;
        EXPECT_EQ(hits.load(), served) << row.what;
    }
}

TEST_F(KWebHttps, PlainHttpIsNeverSpoken) {
    // A domain given with "http://" has its scheme replaced: the call still goes over verified HTTPS.
    m.api()->SetWebDomain("HTTP://localhost:" + std::to_string(port));
    EXPECT_EQ(m.api()->GetWebDomain(false, false).str(), "https://localhost:" + std::to_string(port));
    Outcome o;
    ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&o), 1), 1);
    ASSERT_TRUE(m.PumpUntil([&] { return o.completions == 1; }));
    EXPECT_EQ(o.resultCode, 0);
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(KWebHttps, RequestsCarryingTokensGoOnlyToTheMakersHosts) {
    // The same server by its address is not a maker's host: the handshake token stays here.
    m.api()->SetWebDomain("https://127.0.0.1:" + std::to_string(port));
    Outcome o;
    TestRequest request(&o);
    EXPECT_EQ(m.api()->EmitRequest(&request, 1), 0);
    EXPECT_TRUE(request.requestID.empty());
    m.api()->HeartBeat();
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(KWebHttps, RequestsWithoutHttpFormOrWrongFlagAreNotAccepted) {
    Outcome o;
    TestRequest unknown(&o, 424242);
    EXPECT_EQ(m.api()->EmitRequest(&unknown, 1), 0);
    EXPECT_TRUE(unknown.requestID.empty());
    TestRequest flagged(&o);
    EXPECT_EQ(m.api()->EmitRequest(&flagged, 0), 0);
    EXPECT_EQ(m.api()->EmitRequest(nullptr, 1), 0);
    m.api()->HeartBeat();
    EXPECT_EQ(o.completions, 0);

    // A stopped module accepts nothing either.
    m.module()->OnMessage("test", kTXMessageNotifyBeforeTerm);
    TestRequest late(&o);
    EXPECT_EQ(m.api()->EmitRequest(&late, 1), 0);
}

// The problem report through the business-request emitter: refused without a web domain (no
// reference kept, nothing sent), else posted as JSON; its completion runs once with the reply's
// code, and the module's reference is released after it.
TEST_F(KWebHttps, ReportThroughTheBusinessEmitterCompletesOnceAndKeepsNoReference) {
    struct Report final : kWebService_Biz::kSendReportRequestHandler {
        explicit Report(int *c) : calls(c) {}
        CallbackableEntity *Clone() const override { return new Report(*this); }
        void Invoke() override { ++*calls; }
        int *calls;
    };
    ITXBusinessRequestEmitter *emitter = m.api()->GetBusinessRequestEmitter();
    ASSERT_NE(emitter, nullptr);
    EXPECT_FALSE(emitter->Emit(nullptr));
    int calls = 0;
    auto *report = new Report(&calls);
    report->AddRef();
    report->texts[1] = "t2";
    report->values["from"] = "";
    m.api()->SetWebDomain("");
    EXPECT_FALSE(emitter->Emit(report));
    EXPECT_EQ(report->refCount, 1);
    EXPECT_TRUE(report->requestID.empty());

    m.api()->SetWebDomain("https://localhost:" + std::to_string(port));
    ASSERT_TRUE(emitter->Emit(report));
    EXPECT_FALSE(report->requestID.empty());
    ASSERT_TRUE(m.PumpUntil([&] { return calls == 1; }));
    EXPECT_EQ(report->success, 1);
    EXPECT_EQ(report->returnCode, 7);
    EXPECT_EQ(report->refCount, 1);
    m.api()->HeartBeat();
    EXPECT_EQ(calls, 1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(lastContentType, "application/json");
        EXPECT_NE(lastBody.find(R"("texts":["","t2",)"), std::string::npos) << lastBody;
        EXPECT_NE(lastBody.find(R"("values":{"from":""})"), std::string::npos) << lastBody;
    }
    report->Release();
}

// The release-note entity through the entity emitter: refused without a web domain (no reference
// kept), else fetched with its note count; the answer is read into the entity before its Invoke.
TEST_F(KWebHttps, ReleaseNotesThroughTheEntityEmitterAreReadIntoTheEntity) {
    struct Notes final : kReleaseNoteRequestEntity {
        explicit Notes(int *c) : calls(c) {}
        CallbackableEntity *Clone() const override { return new Notes(*this); }
        void Invoke() override { ++*calls; }
        int *calls;
    };
    int calls = 0;
    auto *notes = new Notes(&calls);
    notes->AddRef();
    m.api()->SetWebDomain("");
    EXPECT_FALSE(m.api()->EmitEntity(notes));
    EXPECT_EQ(notes->refCount, 1);
    EXPECT_TRUE(notes->requestID.empty());

    m.api()->SetWebDomain("https://localhost:" + std::to_string(port));
    ASSERT_TRUE(m.api()->EmitEntity(notes));
    EXPECT_FALSE(notes->requestID.empty());
    ASSERT_TRUE(m.PumpUntil([&] { return calls == 1; }));
    EXPECT_NE(notes->success, 0);
    EXPECT_EQ(notes->returnCode, 0);
    ASSERT_TRUE(notes->answer.releaseNotes.has_value());
    ASSERT_EQ(notes->answer.releaseNotes.value().size(), 1u);
    EXPECT_EQ(notes->answer.releaseNotes.value()[0].texts[1], "n");
    EXPECT_EQ(notes->answer.accountText, "acct");
    EXPECT_EQ(notes->refCount, 1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(lastBody, "100");
    }
    notes->Release();
}

TEST_F(KWebHttps, CancelledRequestIsFreedWithoutCompletion) {
    Outcome o;
    auto *req = new TestRequest(&o);
    ASSERT_EQ(m.api()->EmitRequest(req, 1), 1);
    const Pmx::CStringT<char> id = req->requestID;
    EXPECT_TRUE(m.api()->CancelRequest(id));
    EXPECT_FALSE(m.api()->CancelRequest(id));
    EXPECT_FALSE(m.api()->CancelRequest("TXWS-unknown"));
    m.api()->HeartBeat();
    EXPECT_EQ(o.destroyed, 1);
    // A request emitted after it is answered; the cancelled one is not, whenever the server answered it.
    Outcome later;
    ASSERT_EQ(m.api()->EmitRequest(new TestRequest(&later), 1), 1);
    ASSERT_TRUE(m.PumpUntil([&] { return later.completions == 1; }));
    EXPECT_EQ(later.resultCode, 0);
    m.api()->HeartBeat();
    EXPECT_EQ(o.completions, 0);
}

TEST_F(KWebHttps, StoppingWithRequestsInFlightFreesThem) {
    Outcome o;
    struct SlowRequest : TestRequest {
        using TestRequest::TestRequest;
        int CollectParams(Params &p) const override {
            p["slow"] = "1";
            return 1;
        }
    };
    ASSERT_EQ(m.api()->EmitRequest(new SlowRequest(&o), 1), 1);
    ASSERT_TRUE(kwebtest::WaitFor([&] { return hits.load() == 1; }, 10s));
    m.module()->OnMessage("test", kTXMessageNotifyBeforeTerm);
    EXPECT_EQ(o.destroyed, 1);
    m.api()->HeartBeat();
    EXPECT_EQ(o.completions, 0);
}

TEST_F(KWebHttps, CompletionMayCancelAnotherRequestOfTheSameBatch) {
    Outcome o;
    struct CancellingRequest : TestRequest {
        CancellingRequest(Outcome *o, ITXWebServiceAPI *api) : TestRequest(o), api(api) {}
        BaseRequest *OnRequestDone() override {
            api->CancelRequest(other);
            return TestRequest::OnRequestDone();
        }
        ITXWebServiceAPI *api;
        Pmx::CStringT<char> other;
    };
    auto *a = new CancellingRequest(&o, m.api());
    auto *b = new CancellingRequest(&o, m.api());
    ASSERT_EQ(m.api()->EmitRequest(a, 1), 1);
    ASSERT_EQ(m.api()->EmitRequest(b, 1), 1);
    a->other = b->requestID;
    b->other = a->requestID;
    // Both replies are in before the pump runs, so one pump sees both.
    ASSERT_TRUE(kwebtest::WaitFor([&] { return m.Probe().httpResultsWaiting == 2; }, 10s))
        << "both replies waiting for the pump within 10 s";
    m.api()->HeartBeat();
    EXPECT_EQ(o.completions, 1); // whichever came first cancelled the other
    EXPECT_EQ(o.destroyed, 2);
}

// Requests to one server take turns on a few kept-alive connections (the module runs 8 at once): while the first 8 are
// held at the server, the others wait without opening connections of their own; each is answered once its turn comes,
// though it waited longer than its time-out (that bounds its exchange, not its wait); one cancelled while it waits is
// never sent.
TEST_F(KWebHttpsBurst, RequestsToOneServerTakeTurnsOnAFewConnections) {
    constexpr int kConnections = 8, kWaiting = 24, kCancelled = 4;
    struct ShortRequest : TestRequest {
        using TestRequest::TestRequest;
        int32_t TimeoutSeconds() const override { return 2; }
    };
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = false;
    }
    std::vector<Outcome> outcomes(kConnections + kWaiting + kCancelled);
    std::vector<Pmx::CStringT<char>> ids;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        BaseRequest *req = i < size_t(kConnections) ? new TestRequest(&outcomes[i]) : new ShortRequest(&outcomes[i]);
        ASSERT_EQ(m.api()->EmitRequest(req, 1), 1);
        ids.push_back(req->requestID);
    }
    for (size_t i = kConnections + kWaiting; i < ids.size(); ++i)
        EXPECT_TRUE(m.api()->CancelRequest(ids[i]));
    ASSERT_TRUE(kwebtest::WaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return answering >= kConnections;
        },
        30s));
    // Longer than the waiting requests' time-out.
    std::this_thread::sleep_for(3s);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(peakAnswering, kConnections);
    }
    OpenGate();
    const auto answered = [&] {
        return std::all_of(outcomes.begin(), outcomes.begin() + kConnections + kWaiting,
                           [](const Outcome &o) { return o.completions == 1; });
    };
    ASSERT_TRUE(m.PumpUntil(answered, 60s));
    for (int i = 0; i < kConnections + kWaiting; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[size_t(i)].transportCode, 0);
        EXPECT_EQ(outcomes[size_t(i)].httpStatus, 200);
    }
    m.api()->HeartBeat();
    for (size_t i = kConnections + kWaiting; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i].completions, 0);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(hits.load(), kConnections + kWaiting);
    EXPECT_EQ(peakAnswering, kConnections);
    EXPECT_LE(clientPorts.size(), size_t(kConnections));
}
