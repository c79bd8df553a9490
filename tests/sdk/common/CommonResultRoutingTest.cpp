#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebServiceKeys.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

// Writes every result it is given as one line.
struct RecordingSink : krctest::StoreCommonServiceSink {
    std::vector<std::string> calls;
    void Add(std::string s) { calls.push_back(std::move(s)); }
    void OnRefreshKAKReturn(unsigned r, const Pmx::CSensitiveStringT<char> &k) override {
        Add("kak " + std::to_string(r) + " " + k.str());
    }
    void OnUpdateLoginToken(const Text &t) override { Add("token " + t.str()); }
    void OnGetNwsAccessTokenFinished(const Text &id, unsigned r) override {
        Add("access " + id.str() + " " + std::to_string(r));
    }
    void OnRefreshNwsAccessToken(const Text &id, unsigned r) override {
        Add("refresh " + id.str() + " " + std::to_string(r));
    }
    void OnSendEmailFinished(const Text &id, int32_t type, unsigned r) override {
        Add("email " + id.str() + " " + std::to_string(type) + " " + std::to_string(r));
    }
    void OnSendReportFinished(const Text &id, unsigned t, unsigned r) override {
        Add("report " + id.str() + " " + std::to_string(t) + " " + std::to_string(r));
    }
    void OnSendClientLogsFinished(const Text &id, unsigned t, unsigned r) override {
        Add("logs " + id.str() + " " + std::to_string(t) + " " + std::to_string(r));
    }
    void OnBindKeyValueFinished(const Text &id, unsigned t, unsigned r) override {
        Add("bind " + id.str() + " " + std::to_string(t) + " " + std::to_string(r));
    }
    void OnUpdateDeviceInfoRequestDone(unsigned t, unsigned c) override {
        Add("device " + std::to_string(t) + " " + std::to_string(c));
    }
    void OnDownloadingFinished(const Text &id, const Text &path, unsigned r) override {
        Add("download " + id.str() + " " + path.str() + " " + std::to_string(r));
    }
    void OnGetExtraProfileSettings(unsigned r, const Text &url) override {
        Add("extra " + std::to_string(r) + " " + url.str());
    }
    void OnCheckUpdateFinished(int success, const TX_webservice::KaloPresenceCheckUpdateResponse_s &r) override {
        Add("update " + std::to_string(success) + " " + r.version.str());
    }
    void OnParseProfileAmendmentDone(const KRCLoginInfo &) override { Add("amended"); }
    void OnCertWarningTestSuccess(const Text &url, const Text &host) override {
        Add("probe " + url.str() + " " + host.str());
    }
    void OnGetReleaseNoteFinished(unsigned r, const KRCLoginInfo &) override { Add("release " + std::to_string(r)); }
    void OnGetKRSettingsFinished(unsigned r, const TX_webservice::RoomIssueConfiguration_s &, const Text &name,
                                 const TX_webservice::UserProfile &) override {
        Add("settings " + std::to_string(r) + " " + name.str());
    }
};

KRCNotificationCenter *Router() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
}

// In the order the service registers and removes them.
const char *const kNames[] = {
    KEY_OnGetNwsAccessToken,          KEY_OnRefreshNwsAccessToken,  KEY_OnSendEmailFinished,
    KEY_OnSendReportFinished,         KEY_OnSendClientLogsFinished, KEY_OnRefreshKAKReturn,
    KEY_OnUpdateLoginToken,           KEY_OnBindKeyValueFinished,   KEY_OnUpdateDeviceInfoRequestDone,
    KEY_OnDownloadingFinished,        KEY_OnCheckUpdateFinished,    KEY_OnGetReleaseNoteFinished,
    KEY_OnGetKRSettingsFinished,      KEY_OnGetKRFeatures,          KEY_OnGetExtraProfileSettingsFinished,
    KEY_OnProfileAmendentRequestDone, KEY_OnCertWarningTestDone,    KEY_OnUploadFile};

// The names of the lines that contain `marker`, in log order.
std::vector<std::string> LoggedNames(const logging::ScopedLogCapture &log, const std::string &marker) {
    std::vector<std::string> names;
    for (const auto &line : log.Lines()) {
        const size_t at = line.text.find(marker);
        if (at == std::string::npos) continue;
        std::string name = line.text.substr(at + marker.size());
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.pop_back();
        names.push_back(name);
    }
    return names;
}

// One post of each kind as the receiver makes it, and the line the sink must get (empty: none).
struct Route {
    std::function<void()> post;
    std::string expected;
};

std::vector<Route> Routes() {
    KRCNotificationCenter *c = Router();
    return {
        {[c] { c->PostNotification<const Text &, unsigned>(KEY_OnGetNwsAccessToken, "r1", 0); }, "access r1 0"},
        {[c] { c->PostNotification<const Text &, unsigned>(KEY_OnGetNwsAccessToken, "r1", 3); }, ""},
        {[c] { c->PostNotification<const Text &, unsigned>(KEY_OnRefreshNwsAccessToken, "r2", 3); }, "refresh r2 3"},
        {[c] { c->PostNotification<const Text &, unsigned, unsigned>(KEY_OnSendReportFinished, "r3", 2, 1); },
         "report r3 2 1"},
        {[c] { c->PostNotification<const Text &, unsigned, unsigned>(KEY_OnSendClientLogsFinished, "r4", 1, 0); },
         "logs r4 1 0"},
        {[c] {
             c->PostNotification<unsigned, const Pmx::CSensitiveStringT<char> &>(KEY_OnRefreshKAKReturn, 0,
                                                                                 Pmx::CSensitiveStringT<char>("k"));
         },
         "kak 0 k"},
        {[c] { c->PostNotification<const Text &>(KEY_OnUpdateLoginToken, "tok"); }, "token tok"},
        {[c] { c->PostNotification<const Text &, unsigned, unsigned>(KEY_OnBindKeyValueFinished, "r5", 4, 2); },
         "bind r5 4 2"},
        {[c] { c->PostNotification<unsigned, unsigned>(KEY_OnUpdateDeviceInfoRequestDone, 2, 5); }, "device 2 5"},
        {[c] {
             c->PostNotification<const Text &, const Text &, unsigned>(KEY_OnDownloadingFinished, "r6", "/tmp/f", 0);
         },
         "download r6 /tmp/f 0"},
        {[c] { c->PostNotification<const Text &, unsigned, const Text &>(KEY_OnGetKRFeatures, "r7", 1, "{}"); }, ""},
        {[c] { c->PostNotification<unsigned, const Text &>(KEY_OnGetExtraProfileSettingsFinished, 0, "https://t"); },
         "extra 0 https://t"},
        {[c] {
             TX_webservice::KaloPresenceCheckUpdateResponse_s r;
             r.version = "9.1";
             c->PostNotification<int, const TX_webservice::KaloPresenceCheckUpdateResponse_s &>(
                 KEY_OnCheckUpdateFinished, 1, r);
         },
         "update 1 9.1"},
        // Without a common service registered with the service manager these two are dropped.
        {[c] {
             c->PostNotification<unsigned, const TX_webservice::kReleaseNoteResponse &>(
                 KEY_OnGetReleaseNoteFinished, 0, TX_webservice::kReleaseNoteResponse());
         },
         ""},
        {[c] {
             c->PostNotification<unsigned, const TX_webservice::RoomIssueConfiguration_s &, const Text &,
                                 const TX_webservice::UserProfile &>(KEY_OnGetKRSettingsFinished, 0,
                                                                     TX_webservice::RoomIssueConfiguration_s(), "s",
                                                                     TX_webservice::UserProfile());
         },
         ""},
        {[c] {
             c->PostNotification<const TX_webservice::ProfileAmendment_s &>(KEY_OnProfileAmendentRequestDone,
                                                                            TX_webservice::ProfileAmendment_s());
         },
         "amended"},
        {[c] {
             c->PostNotification<int, const Text &, const Text &, const Text &>(KEY_OnCertWarningTestDone, 1, "id",
                                                                                "https://h/", "h");
         },
         "probe https://h/ h"},
        {[c] {
             c->PostNotification<int, const Text &, const Text &, const Text &>(KEY_OnCertWarningTestDone, 0, "id", "u",
                                                                                "h");
         },
         ""},
        {[c] { c->PostNotification<unsigned, const Text &, const Text &>(KEY_OnUploadFile, 0, "unknown", "F"); }, ""},
    };
}

} // namespace

TEST(CommonResultRouting, EachResultReachesItsHandlerAndTheSink) {
    auto sink = std::make_shared<RecordingSink>();
    std::shared_ptr<KRCCommonService> s = KRCCommonService::Create();
    s->RegisterSink(sink);
    for (const char *name : kNames)
        EXPECT_TRUE(Router()->FindNotification(name)) << name;

    int i = 0;
    for (const Route &route : Routes()) {
        SCOPED_TRACE(i++);
        sink->calls.clear();
        route.post();
        if (route.expected.empty())
            EXPECT_TRUE(sink->calls.empty());
        else
            EXPECT_EQ(sink->calls, std::vector<std::string>{route.expected});
    }

    // The login token replaces the profile's when there is one; otherwise the absence is logged.
    {
        logging::ScopedLogCapture log;
        Router()->PostNotification<const Text &>(KEY_OnUpdateLoginToken, "t1");
        EXPECT_TRUE(log.Contains("user profile is absent!"));
        s->GetLoginInfo().userProfile = KRCUserProfile();
        Router()->PostNotification<const Text &>(KEY_OnUpdateLoginToken, "t2");
        EXPECT_EQ(s->GetLoginInfo().userProfile->loginToken, "t2");
        Router()->PostNotification<const Text &, unsigned, const Text &>(KEY_OnGetKRFeatures, "r", 7, "");
        EXPECT_TRUE(log.Contains("get kr features result 7"));
    }

    s.reset();
    for (const char *name : kNames)
        EXPECT_FALSE(Router()->FindNotification(name)) << name;
}

TEST(CommonResultRouting, ObserversComeAndGoInTheirFixedOrder) {
    const std::vector<std::string> expected(std::begin(kNames), std::end(kNames));
    logging::ScopedLogCapture log;
    std::shared_ptr<KRCCommonService> s = KRCCommonService::Create();
    EXPECT_EQ(LoggedNames(log, "NC_AddObserver: type = "), expected);
    s.reset();
    EXPECT_EQ(LoggedNames(log, "NC_RemoveObserver: type = "), expected);
}

TEST(CommonResultRouting, AnExpiredSinkGetsOneLinePerResult) {
    std::shared_ptr<KRCCommonService> s = KRCCommonService::Create();
    {
        auto sink = std::make_shared<RecordingSink>();
        s->RegisterSink(sink);
    }
    logging::ScopedLogCapture log;
    for (const Route &route : Routes())
        route.post();
    // All but the failed access token, features, the two results without a registered service, the
    // failed probe and the upload of no pending command; the amendment's "nnProfileAmendentFinished"
    // also re-reads the stored room passcode through the sink.
    EXPECT_EQ(log.Count("](expired) call "), 14u);
    EXPECT_TRUE(log.Contains("Unsafe Call:[ m_pSink](expired) call OnRefreshKAKReturn(result, kak) "));
}

// The service's own lines, whole: the head naming the service and the operation, the text, its level. The
// registration line ends with a blank after the name, the removal line with the name.
TEST(CommonResultRouting, TheServiceWritesItsOwnLinesWhole) {
    logging::ScopedLogCapture log;
    std::shared_ptr<KRCCommonService> s = KRCCommonService::Create();
    auto head = [&](const char *method) {
        std::ostringstream os;
        os << "KRCSDK: [" << static_cast<const void *>(s.get()) << "::" << method << "] ";
        return os.str();
    };
    auto linesOf = [&](const std::string &h) {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto &line : log.Lines())
            if (line.text.rfind(h, 0) == 0) lines.emplace_back(line.level, line.text);
        return lines;
    };
    std::vector<std::pair<int, std::string>> added, removed;
    for (const char *name : kNames) {
        added.emplace_back(2, head("RegisterWebServiceSinks") + "NC_AddObserver: type = " + name + " ");
        removed.emplace_back(2, head("UnRegisterWebServiceSinks") + "NC_RemoveObserver: type = " + name);
    }
    EXPECT_EQ(linesOf(head("RegisterWebServiceSinks")), added);

    Router()->PostNotification<const Text &>(KEY_OnUpdateLoginToken, "t1");
    Router()->PostNotification<const Text &, unsigned, const Text &>(KEY_OnGetKRFeatures, "r", 7, "");
    EXPECT_EQ(linesOf(head("OnUpdateLoginToken")),
              (std::vector<std::pair<int, std::string>>{
                  {3, head("OnUpdateLoginToken") + "user profile is absent!"},
                  {4, head("OnUpdateLoginToken") + "Unsafe Call:[ m_pSink](expired) call OnUpdateLoginToken(kaloToken) "}}));
    EXPECT_EQ(linesOf(head("OnGetKRFeatures")),
              (std::vector<std::pair<int, std::string>>{{4, head("OnGetKRFeatures") + "get kr features result 7"}}));

    const std::string unregister = head("UnRegisterWebServiceSinks");
    s.reset();
    std::vector<std::pair<int, std::string>> lines;
    for (const auto &line : log.Lines())
        if (line.text.rfind(unregister, 0) == 0) lines.emplace_back(line.level, line.text);
    EXPECT_EQ(lines, removed);
}
