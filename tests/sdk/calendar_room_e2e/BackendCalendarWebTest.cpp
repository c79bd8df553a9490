// The backend calendar requests from end to end: the backend calendar accessor takes its tokens
// and domains from the real web-service module (the room's access token from its new-device
// report, the scheduler key and domain the host supplies) and its requests go through the module,
// over HTTPS with the test CA, to the fake web's backend calendar services: what went out, what
// the sink hears, the service's errors, a dropped connection, a paged listing and tokens that are
// not ready.

#include <gtest/gtest.h>

#include <httplib.h>
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>
#include <pmx/PmxMQ.h>
#include <pmx/Time.h>
#include <webservice/ITXWebServiceModule.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KaloNWSApiAccessor.h"
#include "FakeBackendCalendar.h"
#include "FakeWeb.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebTestEnv.h"

namespace backend_calendar_web_test {

using namespace kalo_calendarapp;
namespace backend = fakeweb::backend;
using Text = Pmx::CStringT<char>;

// A distinctive value, so that a search of the captured log finds it if it ever leaks there.
constexpr const char *kSchedulerKey = "sched-key-5d21e0c4b7";

// What the sink heard: one line per report, "<what> <code> <details>".
struct Reports final : IKMCalendarServiceSink {
    using IKMCalendarServiceSink::HandleListGroupMembers;

    // An empty list gives "[]" and two ids give "[a,b]", so an empty list stays visible between
    // its neighbours in a report line.
    static std::string Join(const std::vector<CalText> &ids) {
        std::string out;
        for (const CalText &id : ids) out += (out.empty() ? "" : ",") + id.str();
        return "[" + out + "]";
    }
    // The two lists grow together: the id at an index belongs to the line at the same index, and
    // the tests read the last of both.
    void Add(const std::string &line, const CalText &id) {
        lines.push_back(line);
        ids.push_back(id.str());
    }
    // The lists are written as succeeded, failed, unable. "watch 0 300 [a] [] [b]" means code 0,
    // interval 300, a watched, none failed and b not watchable.
    void HandleStartWatchCalendars(uint32_t code, const CalText &id, int interval, std::vector<CalText> &ok,
                                   std::vector<CalText> &failed, std::vector<CalText> &unable) override {
        Add("watch " + std::to_string(code) + " " + std::to_string(interval) + " " + Join(ok) + " " + Join(failed) +
                " " + Join(unable),
            id);
    }
    void HandleSaveCalendarProvider(const KMCalendarAPIErrorInfo_s &e, const CalText &id, int type) override {
        Add("provider " + std::to_string(e.errorCode) + " " + std::to_string(type), id);
    }
    // With no groups the line still ends in the space after the code, which is why a failed
    // listing is expected as "groups 403 ".
    void HandleListUserGroups(uint32_t code, const CalText &id, std::vector<KaloGroupInfo_> &groups) override {
        std::string names;
        for (const auto &g : groups) names += (names.empty() ? "" : ",") + g.name.str() + "<" + g.email.str() + ">";
        Add("groups " + std::to_string(code) + " " + names, id);
    }
    void HandleListGroupMembers(uint32_t code, const CalText &id, std::vector<KaloGroupMemberInfo_> &members) override {
        std::string names;
        for (const auto &m : members) names += (names.empty() ? "" : ",") + m.email.str();
        Add("members " + std::to_string(code) + " " + names, id);
    }
    // The body is recorded untouched, so the import tests compare it character by character, key
    // order included.
    void HandleRegisterImport(uint32_t code, const CalText &id, const CalText &body) override {
        Add("register " + std::to_string(code) + " " + body.str(), id);
    }
    void HandleGetImportStatus(uint32_t code, const CalText &id, const CalText &body) override {
        Add("status " + std::to_string(code) + " " + body.str(), id);
    }
    void HandleUpdateImport(uint32_t code, const CalText &id, const CalText &body) override {
        Add("update " + std::to_string(code) + " " + body.str(), id);
    }
    // Called once per exchange, so a listing of two pages adds two entries here but one report
    // line. The fixture's Run waits on this list, which lets it also follow operations that report
    // nothing.
    void HandleRequestCompleted(const int32_t &provider, kWebService_Biz::kCalendarAPIBaseRequestHandler *) override {
        done.push_back(provider);
    }
    std::vector<std::string> lines, ids;
    std::vector<int32_t> done; // provider numbers of the finished exchanges
};

// The host's supply of the scheduler's access: the module's own entry points, found the way the
// SDK finds the module's factory.
class SchedulerSupply {
public:
    // The library stays loaded for as long as this object lives, because both function pointers
    // lead into it. Either lookup may yield null, so ok() has to be checked before Set.
    SchedulerSupply() : m_lib(Pmx::ModuleLoader::Load(TX_webservice::kTXWebServiceModuleName)) {
        m_setKey = reinterpret_cast<TXWebServiceSetSchedulerAccessKeyFn>(
            Pmx::ModuleLoader::Symbol(m_lib, TX_webservice::kTXWebServiceSetSchedulerAccessKeySymbol));
        m_setDomain = reinterpret_cast<TXWebServiceSetOpenCalendarDomainFn>(
            Pmx::ModuleLoader::Symbol(m_lib, TX_webservice::kTXWebServiceSetOpenCalendarDomainSymbol));
    }
    ~SchedulerSupply() {
        if (m_lib) Pmx::ModuleLoader::Unload(m_lib);
    }
    // A copy would unload the same handle a second time.
    SchedulerSupply(const SchedulerSupply &) = delete;
    SchedulerSupply &operator=(const SchedulerSupply &) = delete;
    // Besides the two entry points, the module itself must already be registered with the service
    // manager.
    bool ok() const { return m_setKey && m_setDomain && Module(); }
    // Calls through both pointers without checking them, so ok() must have been true. The expiry
    // crosses the module boundary as microseconds since the epoch; a null Time stands for a key
    // without expiry. Key and domain are always replaced together.
    void Set(const char *key, Pmx::Time expiry, const std::string &domain) const {
        m_setKey(Module(), key, expiry.ToMicrosecondsSinceEpoch());
        m_setDomain(Module(), domain.c_str());
    }

private:
    // Looked up on each call instead of being stored, so no pointer to the module is held here.
    static TX_webservice::ITXWebServiceModule *Module() {
        return static_cast<TX_webservice::ITXWebServiceModule *>(
            PmxMQ_GetService()->GetService(TX_webservice::kTXWebServiceClassID));
    }
    void *m_lib = nullptr;
    TXWebServiceSetSchedulerAccessKeyFn m_setKey = nullptr;
    TXWebServiceSetOpenCalendarDomainFn m_setDomain = nullptr;
};

using Op = std::function<bool(KaloNWSApiAccessor &, CalText &)>;

// Each of these builders returns a call that can be run later on any accessor, true when the
// request was accepted, with its id in the second argument. This one mixes an ordinary calendar
// with one the fake web cannot watch, so a single answer fills two of the three lists.
Op Watch() {
    return [](KaloNWSApiAccessor &a, CalText &id) {
        StartWatchCalendarsQueryParam_ p;
        p.calendarType = 1;
        p.calendarIds = {"room@corp.example", backend::kUnableCalendar};
        return a.StartWatchCalendars(p, id);
    };
}
// The type is not taken from the answer alone: the sink hears 3 even when the connection drops.
Op SaveProvider() {
    return [](KaloNWSApiAccessor &a, CalText &id) {
        SaveCalendarProviderQueryParam_ p;
        p.calendarInUseType = 3;
        p.source = "settings";
        p.reason = "room moved";
        return a.SaveCalendarProvider(p, id);
    };
}
// The spaces and the "&" in the keyword must be escaped, or the "&" would start a new query
// parameter. The second argument is the caller's own id, under which the listing is reported
// whatever ids its page requests get.
Op Groups() {
    return [](KaloNWSApiAccessor &a, CalText &id) {
        ListUserGroupsQueryParam_ p;
        p.maxResults = 50;
        // Goes out as "service=kalo" in the query.
        p.serviceType = 5;
        p.domain = "corp.example";
        p.keyword = "sales & more";
        return a.ListUserGroups(p, "listing-groups", id);
    };
}
// No page size is given, and the request then asks for 200.
Op Members() {
    return [](KaloNWSApiAccessor &a, CalText &id) {
        ListGroupMembersQueryParam_ p;
        p.groupId = backend::kGroupId;
        return a.ListGroupMembers(p, "listing-members", id);
    };
}
// An empty status leaves "calInfo" out of the body altogether, as registering needs; "paused" is
// sent as {"calInfo":{"status":"paused"}}.
CalendarImportQueryParam Import(const char *status) {
    CalendarImportQueryParam p;
    p.vendor = "google";
    p.extEmail = "room@corp.example";
    p.status = status;
    return p;
}
Op Register() {
    return [](KaloNWSApiAccessor &a, CalText &id) { return a.RegisterImport(Import(""), id); };
}
// Takes no parameters: the accessor itself adds "type=calendar" to the query.
Op Status() {
    return [](KaloNWSApiAccessor &a, CalText &id) { return a.GetImportStatus(id); };
}
Op Update() {
    return [](KaloNWSApiAccessor &a, CalText &id) { return a.UpdateImport(Import("paused"), id); };
}
// The only operation here that goes out with the scheduler's key instead of the room's token. Its
// default parameters make the body "{}".
Op Revoke() {
    return [](KaloNWSApiAccessor &a, CalText &id) { return a.RevokeSAK(CalendarRevokeSakParam{}, id); };
}

// Bodies are compared as parsed values, so key order and spacing do not matter. Text that does not
// parse becomes a plain string, which differs from every expected object and fails the comparison
// without an exception.
Json::Value ParseJson(const std::string &text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value("<not JSON>");
    return value;
}

// Joins the fake web, the real module, the accessor and the recording sink. A test starts an
// operation through Run, which waits for its exchanges to finish, and then compares what the web
// received with what the sink heard.
class BackendCalendarWeb : public ::testing::Test {
protected:
    void SetUp() override {
        // Where the web environment cannot start, the tests are skipped, not failed.
        if (!env.ok()) GTEST_SKIP() << env.error();
        ASSERT_TRUE(supply.ok()) << "the module's scheduler entry points are missing";
        CKMCalenderUtility::Init(env.api());
        // Kept in a process-wide object, as is the api pointer set just before, so TearDown has to
        // reset both.
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain(env.web().Domain());
        accessor.Init(env.api(), &sink);
        if (WithAccess()) {
            // Without the room's token most operations would be refused before sending, so a
            // failure here stops the test at once.
            ASSERT_TRUE(ReportDevice());
            // The host supplies the scheduler's domain as a bare origin: no closing "/".
            supply.Set(kSchedulerKey, Pmx::Time::Now() + Pmx::TimeDelta::FromMinutes(30), env.web().Domain());
        }
    }
    // Runs even when SetUp skipped or stopped early. It clears the shared state while env still
    // exists, so the next test does not find a pointer into a web environment that is gone.
    void TearDown() override {
        CKMCalenderUtility::Init(nullptr);
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("");
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Called from SetUp and not from a constructor, so a derived fixture's override takes effect.
    virtual bool WithAccess() const { return true; }

    // The room's new-device report; true once the module holds the access token of its reply.
    bool ReportDevice() {
        TX_webservice::KRNewDeviceInfoRequest_s report;
        report.present = 1;
        report.opType = TX_webservice::KRNewDeviceInfoOpType_Update;
        report.info.device_id = Text("ctl-backend");
        // A test may report the device again while it already holds a token, so the wait is for a
        // change and not for a non-empty value. It follows that each reply must bring a different
        // token.
        const Text before = env.api()->GetNwsAccessToken();
        return env.facade()->UpdateNewDeviceInfo(report) &&
               krctest::RunUntil([&] { return env.api()->GetNwsAccessToken() != before; });
    }
    // Runs the operation; true when it was sent and the given number of exchanges finished.
    bool Run(const Op &op, size_t exchanges = 1) {
        // Counted before the request is sent, so that an exchange finishing early is not missed.
        const size_t before = sink.done.size();
        sent = CalText();
        // An accepted call that gives back no id counts as not sent.
        if (!op(accessor, sent) || sent.IsEmpty()) return false;
        return krctest::RunUntil([&] { return sink.done.size() >= before + exchanges; });
    }
    std::string Bearer() const { return "Bearer " + env.api()->GetNwsAccessToken().str(); }

    // Members are destroyed in reverse order: the accessor goes before the sink it reports to, and
    // both go before the environment that owns the module. Keep env first and the accessor below
    // the sink.
    webtest::WebEnv env;
    SchedulerSupply supply;
    Reports sink;
    KaloNWSApiAccessor accessor; // before the module goes
    CalText sent;
};

// One row per operation, checking both ends: the request as the web received it and the single
// report the sink heard.
TEST_F(BackendCalendarWeb, EachRequestSendsItsCallWithItsTokenAndReportsTheAnswer) {
    logging::ScopedLogCapture log;
    struct Case {
        const char *name;
        Op op;
        const char *method;
        std::string path;
        std::vector<std::string> queries; // one per exchange
        std::string token;                // the Authorization header
        std::string body;                 // JSON ("" none)
        std::string report;               // what the sink heard ("" nothing but the finished exchange)
        std::string reportId;             // under which id ("" the request's id)
    };
    // The room's token is expected on every row but the last; only the revoke carries the
    // scheduler's key.
    const std::string kak = Bearer();
    const std::string sak = std::string("Bearer ") + kSchedulerKey;
    // Both pages of the group listing begin like this; the page token and the keyword follow.
    const std::string groupsQuery = "maxResults=50&domain=corp.example&service=kalo&";
    // The groups row expects two requests but one report holding the groups of both pages. The
    // page token contains "/", "&" and "=", which must come back escaped, as in
    // "groups%2F2%26of%3D2".
    const Case cases[] = {
        {"watch", Watch(), "POST", backend::kWatchStart, {""}, kak,
         R"({"calendarType":1,"calendarIds":["room@corp.example","unable@corp.example"]})",
         "watch 0 300 [room@corp.example] [] [unable@corp.example]", ""},
        {"provider", SaveProvider(), "PUT", backend::kCalendarType, {""}, kak,
         R"({"calendarInUseType":3,"source":"settings","reason":"room moved"})", "provider 0 3", ""},
        {"groups", Groups(), "GET", backend::kGroups,
         {groupsQuery + "q=sales%20%26%20more", groupsQuery + "pageToken=groups%2F2%26of%3D2&q=sales%20%26%20more"},
         kak, "", "groups 0 Sales<sales@corp.example>,Operations<ops@corp.example>", "listing-groups"},
        {"members", Members(), "GET", std::string(backend::kGroups) + "/" + backend::kGroupId + "/members",
         {"maxResults=200"}, kak, "", "members 0 ann@corp.example,bob@corp.example", "listing-members"},
        {"register", Register(), "POST", backend::kImport, {""}, kak,
         R"({"vendor":"google","extEmail":"room@corp.example","importType":"calendar"})",
         R"(register 0 {"id":"import-1","status":"registered"})", ""},
        {"status", Status(), "GET", backend::kImport, {"type=calendar"}, kak, "",
         R"(status 0 {"id":"import-1","status":"done"})", ""},
        {"update", Update(), "PUT", backend::kImport, {""}, kak,
         R"({"vendor":"google","extEmail":"room@corp.example","importType":"calendar","calInfo":{"status":"paused"}})",
         R"(update 0 {"id":"import-1","status":"paused"})", ""},
        {"revoke", Revoke(), "POST", backend::kRevoke, {""}, sak, "{}", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows share the import path, so requests of the row before must not be counted.
        env.web().ClearRequests();
        const size_t reportsBefore = sink.lines.size();
        // The number of expected queries is also the number of exchanges to wait for, which is why
        // a request without a query still lists one "".
        ASSERT_TRUE(Run(c.op, c.queries.size()));

        const auto got = env.web().RequestsTo(c.path);
        ASSERT_EQ(got.size(), c.queries.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].method, c.method);
            EXPECT_EQ(got[i].query, c.queries[i]);
            EXPECT_EQ(got[i].headers.count("authorization") ? got[i].headers.at("authorization") : "", c.token);
            EXPECT_EQ(got[i].headers.count("content-type") ? got[i].headers.at("content-type") : "",
                      "application/json");
            if (c.body.empty()) EXPECT_EQ(got[i].body, "");
            else EXPECT_EQ(ParseJson(got[i].body), ParseJson(c.body)) << got[i].body;
        }
        // The total equals the count for this path, so no request went anywhere else.
        EXPECT_EQ(env.web().Requests().size(), got.size()) << "nothing else went out";
        // Compares with a list of the same length filled with 6: every exchange finished so far
        // must carry that provider number.
        EXPECT_EQ(sink.done, std::vector<int32_t>(sink.done.size(), 6));
        // The revoke tells the sink nothing beyond its finished exchange, so there is no last line
        // to compare.
        if (c.report.empty()) {
            EXPECT_EQ(sink.lines.size(), reportsBefore);
            continue;
        }
        ASSERT_EQ(sink.lines.size(), reportsBefore + 1) << "reported once";
        EXPECT_EQ(sink.lines.back(), c.report);
        // Listings are reported under the caller's id, the others under the id Run received for
        // the request.
        EXPECT_EQ(sink.ids.back(), c.reportId.empty() ? sent.str() : c.reportId);
    }
    // Neither kind of credential may appear in the log, although both were sent in headers during
    // this test.
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    EXPECT_FALSE(log.Contains(kSchedulerKey));
}

// Failures must reach the sink exactly once and with a usable code: the service's own code when it
// answered, 5003 when the connection dropped.
TEST_F(BackendCalendarWeb, ServiceErrorsAndADroppedConnectionEndAsTheirCodes) {
    struct Case {
        const char *name;
        Op op;
        std::string path;
        fakeweb::Switch sw;
        std::string report;
    };
    const Case cases[] = {
        // The watch's ids all count as failed; the interval stays unknown.
        {"watch 503", Watch(), backend::kWatchStart, {fakeweb::Switch::HttpError, 503},
         "watch 503 -1 [] [room@corp.example,unable@corp.example] []"},
        {"provider dropped", SaveProvider(), backend::kCalendarType, {fakeweb::Switch::Drop}, "provider 5003 3"},
        // A listing whose first page fails is reported at once, empty, with the page's code.
        {"groups 403", Groups(), backend::kGroups, {fakeweb::Switch::ResultCode, 403}, "groups 403 "},
        {"members dropped", Members(), std::string(backend::kGroups) + "/" + backend::kGroupId + "/members",
         {fakeweb::Switch::Drop}, "members 5003 "},
        // The import service's error body gives the code; the body reaches the sink as it came.
        {"register 409", Register(), backend::kImport, {fakeweb::Switch::ResultCode, 409},
         R"(register 409 {"error":{"code":409,"errors":[{"reason":"forbidden"}],"message":"refused"}})"},
        {"status dropped", Status(), backend::kImport, {fakeweb::Switch::Drop}, "status 5003 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs with its own fault alone, not with one left over from the row before.
        env.web().ClearSwitches();
        env.web().SetSwitch(c.path, c.sw);
        const size_t before = sink.lines.size();
        // Waits for one exchange even for the group listing, which takes two when it succeeds:
        // after a failed first page no second one is needed for the report.
        ASSERT_TRUE(Run(c.op));
        ASSERT_EQ(sink.lines.size(), before + 1);
        EXPECT_EQ(sink.lines.back(), c.report);
    }
    // A failed revoke only ends its exchange.
    env.web().SetSwitch(backend::kRevoke, {fakeweb::Switch::HttpError, 500});
    // Run still returns true for the failed revoke, as it was sent and it finished; the unchanged
    // count shows that no error line was added.
    const size_t before = sink.lines.size();
    ASSERT_TRUE(Run(Revoke()));
    EXPECT_EQ(sink.lines.size(), before);
}

TEST_F(BackendCalendarWeb, TheWebAccessTokenCarriesTheLifetimeOfItsReplyAndNoneWithoutOne) {
    // The fake web gives its NWS tokens an hour ("expires_in" 3600).
    const Pmx::Time asked = Pmx::Time::Now();
    // The clock is read before and after the report. The reply arrives in between, so its expiry
    // must lie between the first reading plus 3600 seconds and the second plus 3600.
    ASSERT_TRUE(ReportDevice());
    const Pmx::Time answered = Pmx::Time::Now();
    Pmx::Time expiry;
    EXPECT_EQ(env.api()->GetKakToken(expiry), env.api()->GetNwsAccessToken());
    EXPECT_GE(expiry, asked + Pmx::TimeDelta::FromSeconds(3600));
    EXPECT_LE(expiry, answered + Pmx::TimeDelta::FromSeconds(3600));

    // A reply without a lifetime: the token serves as the calendar-API key, but as the web access
    // token it has no expiry and the requests that need one send nothing.
    env.web().Route("POST", fakeweb::path::kNewDeviceInfo, [](const httplib::Request &, httplib::Response &res, auto &) {
        res.set_content(R"({"code":0,"auth":{"access_token":"nws-without-lifetime-31f0"}})", "application/json");
    });
    // The new reply has a token of its own, so the wait for a changed token ends as usual.
    ASSERT_TRUE(ReportDevice());
    Pmx::Time none;
    EXPECT_EQ(env.api()->GetKakToken(none).str(), "nws-without-lifetime-31f0");
    // A null time means that no lifetime is known; the token itself is still handed out.
    EXPECT_TRUE(none.is_null());
    logging::ScopedLogCapture log;
    CalText id = "untouched";
    // Called directly and not through Run, which would clear the id first. A refused call must
    // leave the caller's id alone.
    EXPECT_FALSE(Watch()(accessor, id));
    EXPECT_EQ(id.str(), "untouched");
    EXPECT_TRUE(log.Contains(" kak is not ready"));
    env.web().ClearRequests();
    // The import requests do not need an expiry, so this one goes out with the very token the
    // watch was refused for.
    ASSERT_TRUE(Run(Status()));
    EXPECT_EQ(env.web().RequestsTo(backend::kImport).at(0).headers.at("authorization"),
              "Bearer nws-without-lifetime-31f0");
    // The request list was cleared after the refused watch, so this also catches a watch that was
    // sent late.
    EXPECT_TRUE(env.web().RequestsTo(backend::kWatchStart).empty());
}

TEST_F(BackendCalendarWeb, TheSchedulerDomainIsHttpsAndItsKeyExpires) {
    const struct {
        const char *given, *held;
    } domains[] = {
        {"https://sched.example.test:8443/", "https://sched.example.test:8443"},
        {"http://sched.example.test:8080", "https://sched.example.test:8080"},
        {"sched.example.test:8443", "https://sched.example.test:8443"},
        {"", ""},
    };
    for (const auto &d : domains) {
        supply.Set(kSchedulerKey, Pmx::Time(), d.given);
        EXPECT_EQ(env.api()->GetOpenCalendarDomain().str(), d.held) << d.given;
    }

    // Read once, so the expiry handed in and the one expected back are computed from the same
    // instant and can be compared for equality.
    const Pmx::Time now = Pmx::Time::Now();
    // Differs from a null time and from every expiry in the table, so a value that was left
    // untouched can be told from one that was written.
    const Pmx::Time sentinel = Pmx::Time::FromMicrosecondsSinceEpoch(1);
    const struct {
        const char *name, *key;
        Pmx::Time expiry;
        int expired;
        Pmx::Time reported; // the expiry the module gives back (sentinel: left untouched)
    } keys[] = {
        {"valid", kSchedulerKey, now + Pmx::TimeDelta::FromMinutes(30), 0, now + Pmx::TimeDelta::FromMinutes(30)},
        {"past its expiry", kSchedulerKey, now - Pmx::TimeDelta::FromSeconds(1), 1,
         now - Pmx::TimeDelta::FromSeconds(1)},
        {"without expiry", kSchedulerKey, Pmx::Time(), 0, Pmx::Time()},
        {"cleared", "", now + Pmx::TimeDelta::FromMinutes(30), 1, sentinel},
    };
    // An expired key is still returned, so a caller must look at the flag and not only at the key.
    // Without an expiry the key does not expire. An empty key counts as expired even with 30
    // minutes left, and the expiry output is then not written.
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        supply.Set(k.key, k.expiry, env.web().Domain());
        // Neither 0 nor 1, so the module must have set the flag itself.
        int expired = -1;
        Pmx::Time expiry = sentinel;
        EXPECT_EQ(env.api()->GetSchedulerAccessKey(expired, expiry).str(), k.key);
        EXPECT_EQ(expired, k.expired);
        EXPECT_EQ(expiry, k.reported);
    }
}

// The same set-up, but with no device report and no scheduler key or domain, so every operation
// starts without its token.
class BackendCalendarWebBeforeAccess : public BackendCalendarWeb {
protected:
    bool WithAccess() const override { return false; }
};

TEST_F(BackendCalendarWebBeforeAccess, NothingGoesOutUntilItsTokenIsReady) {
    logging::ScopedLogCapture log;
    // All eight operations, so each of the three kinds of token is found missing at least once.
    const Op all[] = {Watch(), SaveProvider(), Groups(), Members(), Register(), Status(), Update(), Revoke()};
    for (const Op &op : all) {
        CalText id = "untouched";
        EXPECT_FALSE(op(accessor, id));
        EXPECT_EQ(id.str(), "untouched");
    }
    // One line for each kind of token the operations wait for.
    for (const char *line : {" kak is not ready", " eak is not ready", " sak is not ready"})
        EXPECT_TRUE(log.Contains(line)) << line;

    // With the room's token the scheduler's requests still wait: its key has expired, then its
    // domain is missing.
    ASSERT_TRUE(ReportDevice()); // the marker: it went out after all of the above
    // The domain is valid here, so the key that ran out a second ago is the only reason left to
    // refuse the revoke.
    supply.Set(kSchedulerKey, Pmx::Time::Now() - Pmx::TimeDelta::FromSeconds(1), env.web().Domain());
    CalText id;
    EXPECT_FALSE(Revoke()(accessor, id));
    // A key without expiry counts as valid, which leaves the empty domain as the only obstacle.
    supply.Set(kSchedulerKey, Pmx::Time(), "");
    EXPECT_FALSE(Revoke()(accessor, id));
    EXPECT_TRUE(log.Contains(" openCalendarDomain is empty"));
    // Shows that the accessor works once its token is there, so the refusals above were not due to
    // a broken set-up.
    ASSERT_TRUE(Run(Status()));

    // The full list in order: the device report, then the import status. A request sent by any
    // refused operation would show up as an extra path.
    std::vector<std::string> paths;
    for (const auto &r : env.web().Requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{fakeweb::path::kNewDeviceInfo, backend::kImport}));
    // The one line belongs to the import status; refused operations tell the sink nothing.
    EXPECT_EQ(sink.lines.size(), 1u);
    EXPECT_FALSE(log.Contains(kSchedulerKey));
}

} // namespace backend_calendar_web_test
