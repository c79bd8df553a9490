// A full-access controller's connect that first fetches fresh handshake data from the web: the
// request, and the web's answer reaching the room session that asked (and no other time); the
// facade's request itself, which goes out only for a caller that applies for new data.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCStateMachine.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct RoomControllerSink : krctest::StoreCommonServiceSink {
    int GetDeviceWorkMode() override { return 1; }
    Text OnGetClientGUID() override { return Text("ctl-guid-7"); }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override {
        request.info.device_id = Text("ctl-guid-7");
        request.info.app_type = 1;
    }
};

} // namespace

TEST(HandshakeRefreshWeb, TheWebsAnswerReachesTheSessionThatAskedAndStartsTheConnect) {
    WebEnv env;
    ASSERT_TRUE(env.ok());
    logging::ScopedLogCapture log;
    KRCCommonService &common = *env.common();
    auto device = std::make_shared<RoomControllerSink>();
    common.RegisterSink(device);
    // A personal room's controller asks with the access token of its device report.
    ASSERT_TRUE(common.UpdateNewDeviceInfoOnWeb(1));
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.api()->GetNwsAccessToken().empty(); })) << "no access token";
    KRCLoginInfo &login = common.GetLoginInfo();
    login.userProfile = KRCUserProfile();
    KRCRoomSettings settings;
    settings.profileFlag4_50 = 1;
    login.roomSettings = settings;
    KRCRoomConnectionInfo info;
    info.krToken = "room-token";
    login.roomConnectionInfo = info;

    int answers = 0;
    env.router()->AddObserver(KEY_OnRequestKRHandShakePassiveInfoDone, &answers,
                              KRCWebServiceReceiver::PassiveInfoDone(
                                  [&](unsigned, int, const TX_webservice::KRHandShakePassiveInfo_s &) { ++answers; }));
    auto session = std::make_unique<KRCKaloRoomsService>("room-refresh", 0);
    session->SetupKaloRoomConnection(1, info, TX_webservice::KREncryptionInfo());
    auto *service = dynamic_cast<KRCPreMeetingService *>(session->GetPreMeetingHelper());
    ASSERT_NE(service, nullptr);

    // A refused request: the connect waits for an answer that brings nothing, and nothing follows.
    env.web().SetSwitch(fakeweb::path::kHandshake, {fakeweb::Switch::HttpError, 500});
    EXPECT_EQ(service->ConnectWithKaloPresence(), 0);
    EXPECT_TRUE(log.Contains("requesting new handshake passive info..."));
    EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated) << "connected before the web answered";
    ASSERT_TRUE(krctest::RunUntil([&] { return answers == 1; }));
    EXPECT_FALSE(log.Contains("apply new hand shake info done"));
    EXPECT_TRUE(session->GetConnectionInfo().krHandShakeToken.empty());
    env.web().ClearSwitches();

    // The answer is applied to the session and the account's copy of the link, then the connect starts.
    EXPECT_EQ(service->ConnectWithKaloPresence(), 0);
    ASSERT_TRUE(krctest::RunUntil([&] { return answers == 2; }));
    const auto sent = env.web().RequestsTo(fakeweb::path::kHandshake);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].cookies.at("kak"), env.api()->GetNwsAccessToken().str());
    EXPECT_EQ(session->GetConnectionInfo().krHandShakeToken.str(), "handshake-token-1");
    EXPECT_EQ(session->GetConnectionInfo().krCertFgp.str(), "ZmluZ2VycHJpbnQ=");
    ASSERT_TRUE(login.roomConnectionInfo.has_value());
    EXPECT_EQ(login.roomConnectionInfo.value().krHandShakeToken.str(), "handshake-token-1");
    EXPECT_EQ(login.roomConnectionInfo.value().krToken.str(), "room-token");
    EXPECT_EQ(log.Count("apply new hand shake info done, do connect with kalo presence"), 1u);
    EXPECT_FALSE(log.Contains("handshake-token-1")) << "the handshake token reached the log";

    // An answer nobody waits for changes nothing.
    TX_webservice::KRHandShakePassiveInfo_s stray;
    stray.token = "stray-token";
    env.router()->PostNotification<unsigned, int, const TX_webservice::KRHandShakePassiveInfo_s &>(
        KEY_OnRequestKRHandShakePassiveInfoDone, 0u, 1, stray);
    EXPECT_EQ(session->GetConnectionInfo().krHandShakeToken.str(), "handshake-token-1");
    EXPECT_EQ(log.Count("apply new hand shake info done, do connect with kalo presence"), 1u);

    // A reset of the room's connection data ends the wait: the answer to a request made before it is dropped.
    // (The connect above finds no room; its close would end the wait too, so let it finish first.)
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Contains("failed to connect to KaloPresence"); }));
    EXPECT_EQ(service->ConnectWithKaloPresence(), 0);
    service->CleanupPreMeetingData();
    ASSERT_TRUE(krctest::RunUntil([&] { return answers == 4; })); // the stray answer above counted too
    EXPECT_EQ(log.Count("apply new hand shake info done, do connect with kalo presence"), 1u);

    service->CloseConnectionWithKaloPresence();
    session.reset();
    env.router()->RemoveObserver(&answers);
    login = KRCLoginInfo();
}

// The facade asks the web only for a caller that applies for new data, and its answer carries the
// apply value the caller sent.
TEST(HandshakeRefreshWeb, TheFacadeAsksOnlyWhenApplyingAndAnswersWithTheValueSent) {
    WebEnv env;
    ASSERT_TRUE(env.ok());
    KRCCommonService &common = *env.common();
    auto device = std::make_shared<RoomControllerSink>();
    common.RegisterSink(device);
    ASSERT_TRUE(common.UpdateNewDeviceInfoOnWeb(1));
    ASSERT_TRUE(krctest::RunUntil([&] { return !env.api()->GetNwsAccessToken().empty(); })) << "no access token";
    std::vector<int> applied;
    env.router()->AddObserver(KEY_OnRequestKRHandShakePassiveInfoDone, &applied,
                              KRCWebServiceReceiver::PassiveInfoDone(
                                  [&](unsigned, int isApply, const TX_webservice::KRHandShakePassiveInfo_s &) {
                                      applied.push_back(isApply);
                                  }));
    logging::ScopedLogCapture log;

    EXPECT_FALSE(env.facade()->RequestKRHandShakePassiveInfo(Text("ctl-guid-7"), 1, 0, 1));
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kHandshake).empty());
    EXPECT_FALSE(log.Contains("RequestKRHandShakePassiveInfo Emit request:"));
    EXPECT_TRUE(applied.empty());

    ASSERT_TRUE(env.facade()->RequestKRHandShakePassiveInfo(Text("ctl-guid-7"), 1, 2, 1));
    ASSERT_TRUE(krctest::RunUntil([&] { return !applied.empty(); }));
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kHandshake).size(), 1u);
    EXPECT_TRUE(log.Contains("RequestKRHandShakePassiveInfo Emit request:"));
    env.router()->RemoveObserver(&applied);
}
