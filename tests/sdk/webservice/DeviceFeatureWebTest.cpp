// The new-device report, the room's apps and feature data against the fake web: results on their
// router keys, the NWS access token kept by the module and never logged, failures never success.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <httplib.h>
#include <json/json.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"
#include "webservice/DeviceStatusReport.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct Answer {
    std::string key, id;
    unsigned result = 0;
    std::string payload;
};

class DeviceFeatureWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        env.router()->AddObserver(KEY_OnGetNwsAccessToken, this,
                                  KRCWebServiceReceiver::NwsAccessTokenDone([this](const Text &id, unsigned r) {
                                      answers.push_back({KEY_OnGetNwsAccessToken, id.str(), r, ""});
                                  }));
        env.router()->AddObserver(
            KEY_OnGetRoomAppsInfo, this,
            KRCWebServiceReceiver::RoomAppsDone([this](const Text &id, unsigned r, const Text &payload) {
                answers.push_back({KEY_OnGetRoomAppsInfo, id.str(), r, payload.str()});
            }));
    }
    void TearDown() override { env.router()->RemoveObserver(this); }
    bool WaitFor(size_t n) {
        return krctest::RunUntil([&] { return answers.size() >= n; });
    }
    static TX_webservice::KRNewDeviceInfoRequest_s Request() {
        TX_webservice::KRNewDeviceInfoRequest_s r;
        r.present = 1;
        r.opType = TX_webservice::KRNewDeviceInfoOpType_Update;
        r.info.device_id = Text("ctl-9");
        r.info.app_type = 3;
        r.extInfo.rom_version = Text("rom-1");
        return r;
    }

    WebEnv env;
    std::vector<Answer> answers;
};

} // namespace

TEST_F(DeviceFeatureWeb, NewDeviceReportYieldsTheAccessTokenWhichIsNeverLogged) {
    logging::ScopedLogCapture log;
    auto request = Request();
    ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(request));
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(answers[0].key, KEY_OnGetNwsAccessToken);
    EXPECT_EQ(answers[0].result, 0u);
    const auto sent = env.web().RequestsTo(fakeweb::path::kNewDeviceInfo).at(0).body;
    for (const char *field : {"op=1", "device.device_id=ctl-9", "device.app_type=3", "ext.rom_version=rom-1"})
        EXPECT_NE(sent.find(field), std::string::npos) << field;
    EXPECT_TRUE(env.web().IsIssued(env.api()->GetNwsAccessToken().str()));
    EXPECT_FALSE(env.LogShowsIssuedToken(log));

    // Failures are posted with their result, never 0, and keep the token that was held.
    const Text held = env.api()->GetNwsAccessToken();
    struct Case {
        fakeweb::Switch sw;
        unsigned expected; // 0: any transport code
    };
    for (const Case &c :
         {Case{{fakeweb::Switch::ResultCode, 30021149}, 30021149}, Case{{fakeweb::Switch::HttpError, 401}, 401},
          Case{{fakeweb::Switch::Malformed}, 5002}, Case{{fakeweb::Switch::Drop}, 0}}) {
        env.web().SetSwitch(fakeweb::path::kNewDeviceInfo, c.sw);
        const size_t before = answers.size();
        ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(request));
        ASSERT_TRUE(WaitFor(before + 1));
        if (c.expected)
            EXPECT_EQ(answers.back().result, c.expected);
        else
            EXPECT_NE(answers.back().result, 0u);
        EXPECT_EQ(env.api()->GetNwsAccessToken(), held);
    }
    env.web().ClearSwitches();

    // Operation type 6 is answered without a post.
    request.opType = static_cast<TX_webservice::KRNewDeviceInfoOpType>(6);
    const size_t before = answers.size();
    ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(request));
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Count("NWS access token received") >= 2; }));
    EXPECT_EQ(answers.size(), before);
}

// A lifetime of the access token that does not fit (beyond 64 bits or a century, a text, an array) is
// taken as absent: the token is held without an expiry, and nothing throws.
TEST_F(DeviceFeatureWeb, AccessTokenLifetimeThatDoesNotFitIsAbsent) {
    const char *const values[] = {"18446744073709551615", "1e19",     "9223372036854775807",
                                  "3200000000",           "\"3600\"", "[3600]"};
    auto request = Request();
    for (const std::string value : values) {
        SCOPED_TRACE(value);
        const std::string body = R"({"code":0,"auth":{"access_token":"nws-odd-lifetime","expires_in":)" + value + "}}";
        env.web().Route("POST", fakeweb::path::kNewDeviceInfo,
                        [body](const httplib::Request &, httplib::Response &res, auto &) {
                            res.set_content(body, "application/json");
                        });
        const size_t before = answers.size();
        ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(request));
        ASSERT_TRUE(WaitFor(before + 1));
        EXPECT_EQ(answers.back().result, 0u);
        Pmx::Time expiry;
        EXPECT_EQ(env.api()->GetKakToken(expiry).str(), "nws-odd-lifetime");
        EXPECT_TRUE(expiry.is_null());
    }
}

TEST_F(DeviceFeatureWeb, RoomAppsAndFeatureData) {
    Text id;
    ASSERT_TRUE(env.facade()->GetRoomAppsInfo(id));
    EXPECT_FALSE(id.empty());
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(answers[0].key, KEY_OnGetRoomAppsInfo);
    EXPECT_EQ(answers[0].id, id.str());
    EXPECT_EQ(answers[0].result, 0u);
    EXPECT_NE(answers[0].payload.find("whiteboard"), std::string::npos);

    env.web().SetSwitch(fakeweb::path::kRoomApps, {fakeweb::Switch::HttpError, 502});
    ASSERT_TRUE(env.facade()->GetRoomAppsInfo(id));
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(answers[1].result, 502u);
    EXPECT_EQ(answers[1].payload, "");

    TX_webservice::KRFeatureDataRequest_s data;
    TX_webservice::KRFeatureDataItem_s item;
    item.featureId = Text("kp_appearance");
    item.value = Text("kp_appearance_dark");
    data.items.push_back(item);
    data.items.push_back(TX_webservice::KRFeatureDataItem_s());
    ASSERT_TRUE(env.facade()->SetFeatureData(data));
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo(fakeweb::path::kFeatureData).empty(); }));
    Json::Value sent;
    const std::string body = env.web().RequestsTo(fakeweb::path::kFeatureData)[0].body;
    std::string errors;
    std::unique_ptr<Json::CharReader>(Json::CharReaderBuilder().newCharReader())
        ->parse(body.data(), body.data() + body.size(), &sent, &errors);
    ASSERT_EQ(sent["items"].size(), 2u);
    EXPECT_EQ(sent["items"][0]["value"].asString(), "kp_appearance_dark");
    EXPECT_TRUE(sent["items"][1].getMemberNames().empty());
}

TEST_F(DeviceFeatureWeb, CalendarEventOperationCarriesOnlyKnownOperationsAndNonEmptyTexts) {
    using Op = TX_webservice::CalendarEventOperationType;
    // The module's record holds the operation as its enumeration (absent for the values it does not name).
    static_assert(std::is_same_v<decltype(TX_webservice::KaloCalendarEventOperation_s::operation),
                                 Pmx::OptionalField<Op>>);
    // One after the other: the fake web serves requests on several threads.
    ASSERT_TRUE(env.facade()->reportCalendarEventOperationToWeb(static_cast<Op>(3), "ev-1", "", "room", ""));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kCalendarEventOp).size() == 1; }));
    ASSERT_TRUE(env.facade()->reportCalendarEventOperationToWeb(static_cast<Op>(2), "", "", "", ""));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kCalendarEventOp).size() == 2; }));
    auto parse = [](const std::string &body) {
        Json::Value v;
        std::string errors;
        std::unique_ptr<Json::CharReader>(Json::CharReaderBuilder().newCharReader())
            ->parse(body.data(), body.data() + body.size(), &v, &errors);
        return v["calendarEventOperation"];
    };
    const auto sent = env.web().RequestsTo(fakeweb::path::kCalendarEventOp);
    const Json::Value first = parse(sent[0].body), second = parse(sent[1].body);
    EXPECT_EQ(first.getMemberNames(), (std::vector<std::string>{"text1", "text3"}));
    EXPECT_EQ(second.getMemberNames(), (std::vector<std::string>{"operation"}));
    EXPECT_EQ(second["operation"].asInt(), 2);
}

TEST_F(DeviceFeatureWeb, DownloadWritesTheWholeFileOrReportsWhyNot) {
    std::vector<std::tuple<std::string, std::string, unsigned>> done;
    env.router()->AddObserver(KEY_OnDownloadingFinished, this,
                              KRCWebServiceReceiver::DownloadDone([&](const Text &id, const Text &path, unsigned r) {
                                  done.emplace_back(id.str(), path.str(), r);
                              }));
    const std::string dir = ::testing::TempDir();
    const std::string url = env.web().Domain() + fakeweb::path::kFileDownload;
    auto readAll = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char *name;
        fakeweb::Switch sw;
        std::string path;
        unsigned expected; // 0 success; 1: any transport code
    };
    const Case cases[] = {
        {"ok", {}, dir + "/krc-dl-ok.bin", 0},
        {"not found", {fakeweb::Switch::HttpError, 404}, dir + "/krc-dl-404.bin", 404},
        {"dropped", {fakeweb::Switch::Drop}, dir + "/krc-dl-drop.bin", 1},
        {"unwritable", {}, dir + "/no-such-dir/krc-dl.bin", 5006},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(c.path.c_str());
        env.web().SetSwitch(fakeweb::path::kFileDownload, c.sw);
        Text id;
        ASSERT_TRUE(env.facade()->DownloadingFile(url, c.path, id, 0, 0, ""));
        const size_t before = done.size();
        ASSERT_TRUE(krctest::RunUntil([&] { return done.size() > before; }));
        EXPECT_EQ(std::get<0>(done.back()), id.str());
        EXPECT_EQ(std::get<1>(done.back()), c.path);
        if (c.expected == 1)
            EXPECT_NE(std::get<2>(done.back()), 0u);
        else
            EXPECT_EQ(std::get<2>(done.back()), c.expected);
        EXPECT_EQ(readAll(c.path), c.expected == 0 ? "file-bytes-0123" : "");
        EXPECT_FALSE(std::ifstream(c.path + ".part").good());
        if (c.expected == 0) {
            struct stat st {};
            ASSERT_EQ(::stat(c.path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u); // a download may be a credential or a profile
        }
        std::remove(c.path.c_str());
    }
    env.web().ClearSwitches();

    // A link planted where the temporary file goes is refused, and what it points at is left alone.
    const std::string victim = dir + "/krc-dl-victim.txt";
    const std::string linked = dir + "/krc-dl-linked.bin";
    std::ofstream(victim) << "keep";
    std::remove((linked + ".part").c_str());
    ASSERT_EQ(::symlink(victim.c_str(), (linked + ".part").c_str()), 0);
    Text linkedId;
    ASSERT_TRUE(env.facade()->DownloadingFile(url, linked, linkedId, 0, 0, ""));
    const size_t before = done.size();
    ASSERT_TRUE(krctest::RunUntil([&] { return done.size() > before; }));
    EXPECT_EQ(std::get<2>(done.back()), 5006u);
    EXPECT_EQ(readAll(victim), "keep");
    std::remove((linked + ".part").c_str());
    std::remove(victim.c_str());

    Text id;
    EXPECT_FALSE(env.facade()->DownloadingFile("http://localhost/x", dir + "/x.bin", id, 0, 0, ""));
}

// A download token is a credential: it goes to the maker's hosts only, as the cookie "kak".
TEST_F(DeviceFeatureWeb, DownloadTokenGoesToMakerHostsOnly) {
    const std::string path = ::testing::TempDir() + "/krc-dl-token.bin";
    const std::string other = "https://127.0.0.1:" + std::to_string(env.web().Port()) + fakeweb::path::kFileDownload;
    Text id;
    EXPECT_FALSE(env.api()->DownloadFile(other, path, 0, id, 0, 0, "tok-123", 0, "", 0, "", 0));
    EXPECT_FALSE(env.api()->DownloadFile(env.web().Domain() + fakeweb::path::kFileDownload, path, 0, id, 0, 0,
                                         "tok\r\nX: y", 0, "", 0, "", 0));
    ASSERT_TRUE(env.api()->DownloadFile(env.web().Domain() + fakeweb::path::kFileDownload, path, 0, id, 0, 0, "tok-123",
                                        0, "", 0, "", 0));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kFileDownload).size() == 1; }));
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kFileDownload)[0].cookies["kak"], "tok-123");
    krctest::RunUntil([&] { return std::ifstream(path).good(); });
    std::remove(path.c_str());
}
