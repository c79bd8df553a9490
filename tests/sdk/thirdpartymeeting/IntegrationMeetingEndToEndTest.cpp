// The public third-party meeting helper over the room session: its integration requests reach the simulated room,
// which runs the other service's meeting as a room would (asks for the passcode, joins, mutes, changes the layout,
// leaves); the room's notices come back through the parser and the core meeting helper into the room's state and
// out to the application's sink.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "RoomIntegrationModel.h"
#include "RoomSimulator.h"
#include "ServiceComponents/ThirdPartyMeetingHelper.h"
#include "SessionControllerService.h"
#include "SessionTestEnv.h"
#include "Util/KRCStateMachine.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

namespace {

constexpr const char *kRoomId = "room-integration";
constexpr const char *kMeetingId = "abc-defg-hij";
constexpr const char *kPasscode = "4242";

struct AppSink : KRCSDK::IThirdPartyMeetingHelperSink {
    std::vector<KRCSDK::IntegrationMeetingInfo> updates;
    std::vector<std::pair<int, int>> startResults;
    std::vector<KRCSDK::ThirdPartyLayoutInfo> layouts;
    std::vector<KRCSDK::ThirdPartyContentShareInfo> shares;
    int googleMeetSupport = -1;
    void OnUpdateIntegrationMeetingNotification(const KRCSDK::IntegrationMeetingInfo &i) override {
        updates.push_back(i);
    }
    void OnStartIntegrationMeetingResult(int result, int type) override { startResults.emplace_back(result, type); }
    void OnIntegrationLayoutNotification(const KRCSDK::ThirdPartyLayoutInfo &l) override { layouts.push_back(l); }
    void OnIntegrationContentShareNotification(const KRCSDK::ThirdPartyContentShareInfo &s) override {
        shares.push_back(s);
    }
    void OnSupportIntegrationGoogleMeetChanged(bool support) override { googleMeetSupport = support ? 1 : 0; }
    int LastState() const { return updates.empty() ? -1 : updates.back().state; }
};

class IntegrationOverSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        sim->EditIntegration([](roomsim::RoomIntegrationModel &m) { m.passcode = kPasscode; });
        session = std::make_unique<KRCKaloRoomsService>(kRoomId, 0);
        ASSERT_NE(SessionControllerService::Current(), nullptr) << "the core made no controller service";
        SessionControllerService::Current()->session = session.get();
        preSink = AttachSink(*session);
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *preSink));
        // The room joins Google Meet meetings with its own client.
        TX_webservice::KRInterOperabilityInfo_s meet;
        meet.meetingType = TX_webservice::RemoteControlMeetingTypeGoogleMeet;
        meet.supportJoinMeeting = true;
        meet.supportJoinWebClient = true;
        session->RoomSettingsForUpdate().krInterOperabilityInfos = {meet};
    }
    void TearDown() override {
        helper.reset();
        if (SessionControllerService::Current()) SessionControllerService::Current()->session = nullptr;
        session.reset();
        sim.reset();
    }
    pb::IntegrationMeetingREQ LastRequest() {
        const auto requests = sim->OwnRequests();
        return requests.empty() ? pb::IntegrationMeetingREQ()
                                : requests.back().envelope.pt_request().integration_meeting();
    }
    int RoomState() {
        int state = -1;
        sim->EditIntegration([&](roomsim::RoomIntegrationModel &m) { state = m.state; });
        return state;
    }

    SessionControllerFactory<> factory; // before the core: the manager creates its controller service from it
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> preSink;
    std::shared_ptr<KRCSDK::CThirdPartyMeetingHelper> helper;
};

} // namespace

TEST_F(IntegrationOverSession, AMeetingIsAskedForItsPasscodeJoinedControlledAndLeft) {
    helper = KRCSDK::CThirdPartyMeetingHelper::CreateHelper(kRoomId);
    AppSink app;
    ASSERT_EQ(helper->RegisterSink(&app), 0);
    using P = KRCSDK::ThirdPartyMeetingServiceProvider;

    // Nothing to control before a meeting runs: refused here, nothing sent.
    const size_t before = sim->OwnRequests().size();
    EXPECT_EQ(helper->MuteIntegrationAudio(true), 225);
    EXPECT_EQ(sim->OwnRequests().size(), before);

    // Without the passcode the room asks for it; the join's answer reaches the sink as a start result.
    ASSERT_EQ(helper->JoinIntegrationMeeting(kMeetingId, "", KRCSDK::ThirdPartyMeetingServiceProviderGoogleMeet), 0);
    ASSERT_TRUE(RunUntil([&] { return app.LastState() == KRCSDK::IntegrationMeetingStateNeedPassword; }));
    ASSERT_TRUE(RunUntil([&] { return !app.startResults.empty(); }));
    EXPECT_EQ(app.startResults.front(), std::make_pair(0, 6));
    EXPECT_EQ(LastRequest().action_type(), pb::IntegrationMeetingREQ::JOIN_MEETING_BY_ID);
    EXPECT_EQ(LastRequest().service_provider(), 6);
    EXPECT_EQ(app.googleMeetSupport, 1);

    // With it the room joins, then reports the meeting connected: the session is in a meeting of type 4.
    ASSERT_EQ(helper->JoinIntegrationMeeting(kMeetingId, kPasscode, P(6)), 0);
    ASSERT_TRUE(RunUntil([&] { return app.LastState() == KRCSDK::IntegrationMeetingStateConnected; }));
    const KRCSDK::IntegrationMeetingInfo connected = app.updates.back();
    EXPECT_EQ(connected.provider, KRCSDK::ThirdPartyMeetingServiceProviderGoogleMeet);
    EXPECT_EQ(connected.meetingID, kMeetingId);
    EXPECT_TRUE(connected.isSupportCameraControl);
    EXPECT_EQ(session->GetStateMachine()->GetState(), InMeeting);
    EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingType(), KRC::KRCMeetingTypeIntegrationMeeting);
    // Joining again while connected is refused here.
    EXPECT_EQ(helper->JoinIntegrationMeeting(kMeetingId, kPasscode, P(6)), 220);

    // Controls act on the running meeting's provider; the room reports each change.
    ASSERT_EQ(helper->MuteIntegrationAudio(true), 0);
    ASSERT_TRUE(RunUntil([&] { return app.updates.back().isAudioMuted; }));
    EXPECT_EQ(LastRequest().action_type(), pb::IntegrationMeetingREQ::MUTE_AUDIO);
    EXPECT_EQ(LastRequest().service_provider(), 6);
    ASSERT_EQ(helper->ChangeIntegrationLayout(2), 0);
    ASSERT_TRUE(RunUntil([&] { return !app.layouts.empty() && app.layouts.back().selectedLayoutType == 2; }));
    EXPECT_EQ(app.layouts.back().availableLayoutType, 7u);
    ASSERT_EQ(helper->StopIntegrationContentShare(false), 0);
    ASSERT_TRUE(RunUntil([&] { return !app.shares.empty() && app.shares.back().state == 1; }));

    // Leaving: the room disconnects; the session leaves the meeting and the controls are refused again.
    ASSERT_EQ(helper->LeaveIntegrationMeeting(), 0);
    ASSERT_TRUE(RunUntil([&] { return app.LastState() == KRCSDK::IntegrationMeetingStateDisconnected; }));
    EXPECT_EQ(LastRequest().action_type(), pb::IntegrationMeetingREQ::LEAVE_MEETING);
    EXPECT_EQ(LastRequest().service_provider(), 6);
    EXPECT_EQ(RoomState(), pb::IntegrationMeetingInfo::STATE_DISCONNECTED);
    EXPECT_EQ(session->GetStateMachine()->GetState(), ConnectedToKR);
    EXPECT_EQ(helper->MuteIntegrationAudio(false), 225);

    // The meeting id and passcode appear in no log line.
    EXPECT_FALSE(log.Contains(kMeetingId));
    EXPECT_FALSE(log.Contains(std::string("password = ") + kPasscode));
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}
