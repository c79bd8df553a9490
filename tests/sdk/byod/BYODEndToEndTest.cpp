// The public bring-your-own-device helper over the room session: its requests reach the simulated room, which
// changes its BYOD mode as a room would; the room's notices come back through the parser into the pre-meeting
// context and out to the application's sink.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "RoomByodModel.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "ServiceComponents/BYODHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

namespace {

constexpr const char *kRoomId = "room-byod";

struct AppSink : KRCSDK::IBYODHelperSink {
    std::vector<KRCSDK::BYODInfo> infos;
    std::vector<KRCSDK::BYODModeRes> responses;
    void OnBYODInfoChanged(const KRCSDK::BYODInfo &i) override { infos.push_back(i); }
    void OnBYODModeResponse(const KRCSDK::BYODModeRes &r) override { responses.push_back(r); }
    int emergencyNotices = 0;
    void OnBYODModeInfoNotification(bool fromEmergencyCall) override { emergencyNotices += fromEmergencyCall; }
};

class BYODOverSession : public SessionRoomTest<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        roomsim::RoomSimOptions options;
        options.startInByod = startInByod;
        ASSERT_TRUE(ConnectRoom(kRoomId, options));
    }
    void TearDown() override {
        helper.reset();
        SessionRoomTest::TearDown();
    }
    pb::PTRequestProto LastRequest() { return LastEnvelope().pt_request(); }

    bool startInByod = false;
    std::shared_ptr<KRCSDK::CBYODHelper> helper;
};

// A room that is in BYOD mode already when it is paired.
class BYODRoomInModeAtPairing : public BYODOverSession {
protected:
    void SetUp() override {
        startInByod = true;
        BYODOverSession::SetUp();
    }
};

} // namespace

TEST_F(BYODOverSession, TheRoomOffersTheModeTheApplicationAgreesAdjustsAndLeaves) {
    helper = KRCSDK::CBYODHelper::CreateHelper(kRoomId);
    AppSink app;
    ASSERT_EQ(helper->RegisterSink(&app), 0);

    // Nothing is known of the mode yet: refused, nothing sent.
    EXPECT_EQ(helper->ActiveBYODMode(), 550);
    EXPECT_TRUE(sim->Requests().empty());

    // A laptop is plugged in: the room says so.
    pb::PTNotificationProto offer;
    offer.set_type(pb::PTRequestProto::PT_BYOD_MODE);
    auto *offered = offer.mutable_byod_mode()->mutable_info();
    offered->set_status(pb::BYODModeInfo::BYOD_MODE_PLUGIN);
    offered->set_speaker_volume(50);
    offered->set_auto_framing_on(false);
    offered->set_microphone_muted(false);
    offered->set_support_manually_operate(true);
    sim->PushPtNotification(offer);
    ASSERT_TRUE(RunUntil([&] { return !app.infos.empty(); }));
    EXPECT_EQ(app.infos.back().status, KRCSDK::BYODModeStatusPlugin);
    EXPECT_EQ(app.infos.back().speakerVolume, 50);

    // Agree to the mode: the answer to the offer goes out, the room turns it on and says so.
    ASSERT_EQ(helper->ActiveBYODMode(), 0);
    ASSERT_TRUE(
        RunUntil([&] { return !app.responses.empty() && app.infos.back().status == KRCSDK::BYODModeStatusActive; }));
    EXPECT_TRUE(LastRequest().byod_mode().agree_to_active_byod_mode());
    EXPECT_FALSE(LastRequest().byod_mode().agree_to_hdmi());
    EXPECT_EQ(app.responses.back().result, 0);
    EXPECT_EQ(app.responses.back().isBYODActive, 1);

    // While active: a volume out of range is refused here, a valid one reaches the room.
    EXPECT_EQ(helper->SetBYODSpeakerVolume(101), 6);
    ASSERT_EQ(helper->SetBYODSpeakerVolume(30), 0);
    ASSERT_TRUE(RunUntil([&] { return app.infos.back().speakerVolume == 30; }));
    int roomVolume = -1;
    sim->InspectByod([&](const roomsim::RoomByodModel &m) { roomVolume = m.speakerVolume; });
    EXPECT_EQ(roomVolume, 30);

    // Leave by hand: the exit request; the room reports the mode inactive, where leaving again is refused.
    ASSERT_EQ(helper->DeactivateBYOD(), 0);
    ASSERT_TRUE(RunUntil([&] { return app.infos.back().status == KRCSDK::BYODModeStatusInactive; }));
    EXPECT_EQ(LastRequest().byod_mode().manual_operate(), pb::BYODModeREQ::EXIT);
    EXPECT_EQ(helper->DeactivateBYOD(), 556);
    ExpectNoViolations();
}

// The room places an emergency call in the mode only when its phone service has the cloud PBX's emergency-call
// settings (the simulated room's snapshot carries them) and the mode is active.
TEST_F(BYODOverSession, AnEmergencyCallGoesToTheRoomOnlyInTheActiveMode) {
    helper = KRCSDK::CBYODHelper::CreateHelper(kRoomId);
    AppSink app;
    ASSERT_EQ(helper->RegisterSink(&app), 0);
    pb::PTNotificationProto offer;
    offer.set_type(pb::PTRequestProto::PT_BYOD_MODE);
    auto *offered = offer.mutable_byod_mode()->mutable_info();
    offered->set_status(pb::BYODModeInfo::BYOD_MODE_PLUGIN);
    offered->set_support_manually_operate(true);
    offered->set_support_emergency_call(true);
    sim->PushPtNotification(offer);
    ASSERT_TRUE(RunUntil([&] { return !app.infos.empty(); }));
    EXPECT_EQ(helper->MakeEmergencyCallInBYODMode(), 556); // not active yet: nothing sent
    EXPECT_TRUE(sim->Requests().empty());

    ASSERT_EQ(helper->ActiveBYODMode(), 0);
    ASSERT_TRUE(RunUntil([&] { return app.infos.back().status == KRCSDK::BYODModeStatusActive; }));
    ASSERT_EQ(helper->MakeEmergencyCallInBYODMode(), 0);
    ASSERT_TRUE(RunUntil([&] { return app.emergencyNotices == 1; }));
    int calls = 0;
    sim->InspectByod([&](const roomsim::RoomByodModel &m) { calls = m.emergencyCalls; });
    EXPECT_EQ(calls, 1);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}

TEST_F(BYODRoomInModeAtPairing, TheConnectAnswerAloneLetsTheModeBeAdjusted) {
    // No BYOD notice has come since pairing: what the room reported in its connect answer is all there is.
    helper = KRCSDK::CBYODHelper::CreateHelper(kRoomId);
    AppSink app;
    ASSERT_EQ(helper->RegisterSink(&app), 0);
    const size_t before = sim->Requests().size();
    ASSERT_EQ(helper->SetBYODSpeakerVolume(40), 0);
    ASSERT_TRUE(RunUntil([&] { return sim->Requests().size() > before; }));
    EXPECT_EQ(LastRequest().byod_mode().speaker_volume(), 40);
    ASSERT_TRUE(RunUntil([&] { return !app.infos.empty() && app.infos.back().speakerVolume == 40; }));
    EXPECT_EQ(app.infos.back().status, KRCSDK::BYODModeStatusActive);
    // The features it reported are known as well: microphone and auto framing pass, an unreported camera does not.
    EXPECT_EQ(helper->SetBYODMicrophoneMuted(true), 0);
    EXPECT_EQ(helper->SetBYODAutoFramingOn(true), 0);
    EXPECT_EQ(helper->SetBYODCameraControl(KRCSDK::CameraControlAction(1), KRCSDK::CameraControlType(1)), 551);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}
