#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>
#include <pmx/TestClock.h>

#include "Common/KRCCommonService.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"
#include "StoreCommonServiceSink.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct DeviceSink : krctest::StoreCommonServiceSink {
    std::string subAgent;
    int appType = 3;
    std::vector<std::pair<unsigned, unsigned>> done;
    Text OnGetClientSubAgent() override { return Text(subAgent); }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override {
        request.info.device_id = Text("ctl-0042");
        request.info.device_name = Text("Desk9");
        request.info.os = Text("Linux");
        request.info.app_type = appType;
        request.info.device_type = Text("Model-X");
        request.info.ip = Text("10.1.2.3");
        request.info.mdm_device_id = Text("mdm-7");
        request.extInfo.rom_version = Text("rom-77");
    }
    int workMode = 1;
    int GetDeviceWorkMode() override { return workMode; }
    int asam = 0;
    int GetASAMStatus() override { return asam; }
    Text OnGetClientGUID() override { return Text("guid-1"); }
    void OnUpdateDeviceInfoRequestDone(unsigned type, unsigned code) override { done.emplace_back(type, code); }
};

} // namespace

TEST(DeviceReportWeb, TheDeviceRecordReachesTheWebAndIsRememberedWhenAccepted) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto sink = std::make_shared<DeviceSink>();
    KRCCommonService &common = *env.common();
    common.RegisterSink(sink);
    common.GetLoginInfo().userProfile = KRCUserProfile();

    ASSERT_TRUE(common.UpdateDeviceInfoOnWeb());
    ASSERT_TRUE(krctest::RunUntil([&] { return sink->done.size() == 1; }));
    EXPECT_EQ(sink->done[0], std::make_pair(4u, 0u));
    EXPECT_EQ(common.GetReportedMDMDeviceID(), "mdm-7");
    const auto sent = env.web().RequestsTo(fakeweb::path::kDeviceInfo);
    ASSERT_EQ(sent.size(), 1u);
    for (const char *field : {"kind=1", "ctl-0042", "Desk9", "Linux", "Model-X", "10.1.2.3", "rom-77", "mdm-7"})
        EXPECT_NE(sent[0].body.find(field), std::string::npos) << field;

    // A refused report is sent whole next time.
    env.web().SetSwitch(fakeweb::path::kDeviceInfo, {fakeweb::Switch::HttpError, 500});
    ASSERT_TRUE(common.UpdateDeviceInfoOnWeb());
    ASSERT_TRUE(krctest::RunUntil([&] { return sink->done.size() == 2; }));
    EXPECT_EQ(sink->done[1].second, 500u);
    EXPECT_EQ(common.GetReportedMDMDeviceID(), "");
    env.web().ClearSwitches();

    // Not sent from a phone controller (exact text), for app type 0, or without a user profile.
    struct Case {
        const char *subAgent;
        int appType;
        bool profile;
        bool sent;
    };
    for (const Case &c : {Case{"PHONE-KRC", 3, true, false}, Case{"phone-krc", 3, true, true}, Case{"", 0, true, false},
                          Case{"", 3, false, false}}) {
        SCOPED_TRACE(c.subAgent);
        sink->subAgent = c.subAgent;
        sink->appType = c.appType;
        KRCLoginInfo &login = common.GetLoginInfo();
        if (c.profile)
            login.userProfile = KRCUserProfile();
        else
            login.userProfile.reset();
        EXPECT_EQ(common.UpdateDeviceInfoOnWeb(), c.sent);
    }
}

TEST(DeviceReportWeb, AsamStatusIsReportedOnlyWhenTheAccountAsksForIt) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto sink = std::make_shared<DeviceSink>();
    KRCCommonService &common = *env.common();
    common.RegisterSink(sink);
    KRCLoginInfo &login = common.GetLoginInfo();
    login.userProfile = KRCUserProfile();
    login.roomSettings = KRCRoomSettings();
    EXPECT_FALSE(common.ReportASAMStatus()); // profile flag 4.15 off
    login.roomSettings->profileFlag4_15 = 1;
    sink->workMode = 0;
    EXPECT_FALSE(common.ReportASAMStatus());
    sink->subAgent = "PHONE-KRC";
    sink->workMode = 1;
    EXPECT_FALSE(common.ReportASAMStatus());
    sink->subAgent = "";
    // The report window of the device-status events runs on the test clock.
    Pmx::TestClock clock;
    clock.SetNow(Pmx::Time::Now());
    env.facade()->ReportCachedEvent();
    EXPECT_TRUE(common.ReportASAMStatus());
    sink->asam = 3;
    sink->workMode = 2;
    EXPECT_TRUE(common.ReportASAMStatus());
    clock.Advance(Pmx::TimeDelta::FromSeconds(2));
    env.facade()->ReportCachedEvent();
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.web().RequestsTo(fakeweb::path::kDeviceStatus).empty(); }));
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(env.web().RequestsTo(fakeweb::path::kDeviceStatus).at(0).body, body));
    ASSERT_EQ(body["events"].size(), 2u);
    // "DEVICE_ASAM_STATUS": 1 while the application's status is 0, the work mode after it.
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        EXPECT_EQ(body["events"][i]["alert"].asInt(), 34) << i;
        EXPECT_EQ(body["events"][i]["device"].asString(), "guid-1") << i;
    }
    EXPECT_EQ(body["events"][0]["value1"].asInt(), 1);
    EXPECT_EQ(body["events"][0]["value2"].asInt(), 1);
    EXPECT_EQ(body["events"][1]["value1"].asInt(), 0);
    EXPECT_EQ(body["events"][1]["value2"].asInt(), 2);
}

TEST(DeviceReportWeb, CalendarTypesThatNeedANewerController) {
    WebEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    KRCCommonService &common = *env.common();
    EXPECT_FALSE(common.IsKRCNeedUpgradeForCalendar()); // no room settings
    common.GetLoginInfo().roomSettings = KRCRoomSettings();
    const bool expected[] = {false, false, false, false, true, true, true, false, true, true};
    for (int type = 0; type < 10; ++type) {
        common.GetLoginInfo().roomSettings->calendarInfo.type = type;
        EXPECT_EQ(common.IsKRCNeedUpgradeForCalendar(), expected[type]) << type;
    }
}
