// The companion service over a room session in running mode 1, against the simulated room: the
// room's envelopes reach its sinks before and after parsing, an action forwarded to another helper
// reaches the room, a kick-out of a meeting client reaches the room field by field and the room's
// update of its connections comes back, notices of the room whiteboard device reach the room as it
// checks them, and events of several parser families reach the sink.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCCompanionService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "RoomCompanionModel.h"
#include "RoomSimulator.h"
#include "SessionRoomTest.h"
#include "Util/KRCNotificationCenter.h"

using namespace sessiontest;

namespace {

constexpr const char *kRoomId = "room-companion-loop";

struct LoopSink : KRC::IKRCCompanionServiceSink {
    std::vector<std::pair<bool, std::string>> raw; // (isBeforeParse, bytes)
    std::vector<std::string> calls;
    std::vector<KRC::KRCKMCConnectionsUpdateNot> kmcUpdates;
    std::vector<KRC::KRCMeetingStatus> callStatus;
    void OnKRConnectionReceivedData(const Pmx::CStringT<char> &data, bool before) override {
        raw.emplace_back(before, data.str());
    }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { calls.push_back("init"); }
    void OnPtCommonResponse(const KRC::KRCRoomRes &r) override {
        calls.push_back("common:" + std::to_string(r.command) + ":" + std::to_string(r.result));
    }
    void OnKMCConnectionsUpdateNotification(const KRC::KRCKMCConnectionsUpdateNot &n) override {
        kmcUpdates.push_back(n);
    }
    void OnUpdateCallStatus(KRC::KRCMeetingStatus s) override { callStatus.push_back(s); }
    void OnUpdateMyAudioNotification(const KRC::KRCAudioStatus &) override { calls.push_back("my audio"); }
    void OnUpdateMyVideoNotification(const KRC::KRCVideoStatus &) override { calls.push_back("my video"); }
};

// The SDK runs as a companion device of the room.
class CompanionLoop : public SessionLinkTest {
protected:
    void SetUp() override {
        runningMode = 1;
        SessionLinkTest::SetUp();
    }
    void SessionMade() override {
        companion = session->GetCompanionService();
        if (companion) companion->AddSink(companionSink);
    }
    void Connect() {
        ASSERT_TRUE(ConnectRoom(kRoomId));
        ASSERT_NE(companion, nullptr);
    }
    roomsim::RoomCompanionModel Room() const {
        roomsim::RoomCompanionModel copy;
        sim->InspectCompanion([&](const roomsim::RoomCompanionModel &m) { copy = m; });
        return copy;
    }

    KRC::KRCCompanionService *companion = nullptr;
    std::shared_ptr<LoopSink> companionSink = std::make_shared<LoopSink>();
};

TEST_F(CompanionLoop, EveryEnvelopeReachesTheSinkBeforeAndAfterParsingAsThePlainBytes) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const auto &raw = companionSink->raw;
    ASSERT_GE(raw.size(), 2u);
    ASSERT_EQ(raw.size() % 2, 0u);
    for (size_t i = 0; i < raw.size(); i += 2) {
        EXPECT_TRUE(raw[i].first) << i;
        EXPECT_FALSE(raw[i + 1].first) << i;
        EXPECT_EQ(raw[i].second, raw[i + 1].second) << i;
        pb::KaloPresenceMessage envelope;
        ASSERT_TRUE(envelope.ParseFromString(raw[i].second)) << i;
        EXPECT_NE(envelope.type(), pb::KaloPresenceMessage::ENCRYPTED_MESSAGE) << "bytes after decryption";
    }
    // The room's snapshot went through the init parser to the sink.
    EXPECT_NE(std::find(companionSink->calls.begin(), companionSink->calls.end(), "init"), companionSink->calls.end());
}

TEST_F(CompanionLoop, KickingOutAMeetingClientReachesTheRoomFieldByFieldAndItsUpdateComesBack) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_EQ(Room().kmcs.size(), 2u);
    KRC::KRCKMCInfo kmc;
    kmc.userJID = "kmc-a@rooms.test";
    kmc.socketID = 11; // not what the request carries: the room unpairs by JID
    ASSERT_TRUE(companion->AskKRToKickOutKMC(kmc));
    ASSERT_TRUE(RunUntil([&] { return !companionSink->kmcUpdates.empty(); }));

    const auto requests = sim->OwnRequests();
    ASSERT_FALSE(requests.empty());
    const pb::PTRequestProto &request = requests.back().envelope.pt_request();
    EXPECT_EQ(request.type(), pb::PTRequestProto::PT_PHONE_KRC);
    ASSERT_TRUE(request.has_phone_krc());
    EXPECT_TRUE(request.phone_krc().has_action());
    EXPECT_EQ(request.phone_krc().action(), pb::PhoneKRCREQ::UNPAIR);
    EXPECT_EQ(request.phone_krc().user_jid(), "kmc-a@rooms.test");
    EXPECT_TRUE(request.phone_krc().has_socket_id());
    EXPECT_EQ(request.phone_krc().socket_id(), 0u);
    EXPECT_TRUE(Violations().empty());

    ASSERT_EQ(companionSink->kmcUpdates.back().kmcInfos.size(), 1u);
    EXPECT_EQ(companionSink->kmcUpdates.back().kmcInfos[0].userJID.str(), "kmc-b@rooms.test");
    EXPECT_EQ(Room().kmcs.size(), 1u);
    // The room's answer is a common response the pre-meeting family relays.
    ASSERT_TRUE(RunUntil([&] {
        return std::any_of(companionSink->calls.begin(), companionSink->calls.end(),
                           [](const std::string &c) { return c.rfind("common:", 0) == 0; });
    }));
}

TEST_F(CompanionLoop, WhiteboardDeviceNoticesReachTheRoomAsItChecksThem) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    KRC::KRCKRWSharingStatus status;
    status.isSharing = 1;
    status.canShareToBO = 1;
    status.isSharingToBO = 0;
    ASSERT_TRUE(companion->NotifyKRWSharingStatus(status));
    KRC::KRCOnKRWUserChangeNot change;
    change.userId = 16778240;
    change.type = 1;
    ASSERT_TRUE(companion->NotifyKRWUserChange(change));
    ASSERT_TRUE(sim->WaitFor([&] { return !Room().krwUserChanges.empty(); }));
    const auto room = Room();
    EXPECT_EQ(room.krwSharingNotices, 1);
    EXPECT_TRUE(room.krwSharing.is_sharing());
    EXPECT_TRUE(room.krwSharing.can_share_to_bo());
    EXPECT_FALSE(room.krwSharing.is_sharing_to_bo());
    EXPECT_EQ(room.krwUserChanges, (std::vector<std::pair<int, int>>{{1, 16778240}}));
    EXPECT_TRUE(Violations().empty());

    // Sharing to breakout rooms it cannot share to: the room refuses and keeps what it had.
    status.canShareToBO = 0;
    status.isSharingToBO = 1;
    ASSERT_TRUE(companion->NotifyKRWSharingStatus(status));
    ASSERT_TRUE(sim->WaitFor([&] { return !Violations().empty(); }));
    EXPECT_EQ(Violations(),
              std::vector<std::string>{"krw sharing status: sharing to breakout rooms it cannot share to"});
    EXPECT_EQ(Room().krwSharingNotices, 1);
}

// Handing the whiteboard to a user asks the room to move the whiteboard alone (meeting-assets bit set 4),
// for a paired meeting client and for a contact alike.
TEST_F(CompanionLoop, AWhiteboardClaimAsksForTheWhiteboardOnly) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const struct {
        int paired;
        unsigned long long socket;
    } cases[] = {{1, 9000000001ULL}, {0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paired);
        const size_t before = sim->OwnRequests().size();
        ASSERT_NE(companion->ChooseUserToClaimWhiteboard("ann@rooms.test", "Ann", c.paired, c.socket, "doc-1"), 0);
        ASSERT_TRUE(sim->WaitFor([&] { return sim->OwnRequests().size() > before; }));
        const auto requests = sim->OwnRequests();
        const auto &request = requests.back().envelope.meeting_request();
        ASSERT_EQ(request.type(), pb::MeetingRequestProto::MT_CLAIM_AND_SAVE_ASSETS);
        const auto &claim = request.claim_and_save_assets();
        EXPECT_EQ(claim.action(), pb::ClaimAndSaveAssetsREQ::CLAIM_REQUEST);
        EXPECT_EQ(claim.feature_options(), 4);
        EXPECT_EQ(claim.is_paired_kmc(), c.paired != 0);
        EXPECT_EQ(claim.has_kmc_info(), c.paired != 0);
        EXPECT_EQ(claim.doc_id(), "doc-1");
    }
}

TEST_F(CompanionLoop, ACompanionRoomsDevicesReachTheRoomFieldByField) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    KRC::KRCCompanionKRDeviceInfo room;
    room.companionKRID = "companion-room-1";
    room.companionKRName = "Side room";
    room.canSwitchCameraForVideo = 1;
    room.isCameraEnable = 1;
    KRC::KRCDevice camera;
    camera.id = "cam-7";
    camera.name = "Front camera";
    camera.selected = 1;
    room.cameraList.push_back(camera);
    ASSERT_TRUE(companion->NotifyCompanionKRDeviceUpdate({room}, 1));
    ASSERT_TRUE(sim->WaitFor([&] { return Room().deviceNotices == 1; }));
    const pb::CompanionKRDeviceUpdateNOT update = Room().companionDevices;
    EXPECT_TRUE(update.is_report_web());
    ASSERT_EQ(update.companion_kr_device_infos_size(), 1);
    const auto &wire = update.companion_kr_device_infos(0);
    EXPECT_EQ(wire.companion_kr_id(), "companion-room-1");
    EXPECT_EQ(wire.companion_kr_name(), "Side room");
    EXPECT_TRUE(wire.can_switch_camera_for_video());
    EXPECT_TRUE(wire.is_camera_enable());
    ASSERT_EQ(wire.camera_list_size(), 1);
    EXPECT_EQ(wire.camera_list(0).device_id(), "cam-7");
    EXPECT_EQ(wire.camera_list(0).device_name(), "Front camera");
    EXPECT_TRUE(wire.camera_list(0).selected());
    EXPECT_FALSE(wire.has_main_camera_info());
    EXPECT_TRUE(Violations().empty());

    // A companion room without an id: the room refuses the notice and keeps the last list.
    room.companionKRID = "";
    ASSERT_TRUE(companion->NotifyCompanionKRDeviceUpdate({room}, 0));
    ASSERT_TRUE(sim->WaitFor([&] { return !Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"companion devices: a companion room without id"});
    EXPECT_EQ(Room().deviceNotices, 1);
}

TEST_F(CompanionLoop, AForwardedStartReachesTheRoomAndItsCallStatusComesBack) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_NE(companion->StartInstantMeeting(0, 30), 0);
    ASSERT_TRUE(RunUntil([&] {
        return std::find(companionSink->callStatus.begin(), companionSink->callStatus.end(),
                         KRC::KRCMeetingStatusInMeeting) != companionSink->callStatus.end();
    }));
    const auto requests = sim->OwnRequests();
    ASSERT_FALSE(requests.empty());
    // An instant meeting starts as the room's personal meeting.
    EXPECT_EQ(requests.front().envelope.pt_request().type(), pb::PTRequestProto::PT_START_PMI);

    // In the meeting, the own audio and video go to the room's audio and video helpers.
    const auto has = [&](const char *call) {
        return std::find(companionSink->calls.begin(), companionSink->calls.end(), call) != companionSink->calls.end();
    };
    EXPECT_NE(companion->UpdateMyAudio(1), 0);
    EXPECT_NE(companion->UpdateMyVideo(1), 0);
    ASSERT_TRUE(RunUntil([&] { return has("my audio") && has("my video"); }));
    EXPECT_TRUE(Violations().empty());
}

TEST_F(CompanionLoop, TheConnectionsCourseReachesTheCompanionSinksToo) {
    struct CourseSink : KRC::IKRCCompanionServiceSink {
        std::vector<std::string> calls;
        void OnConnect(int result, const Pmx::CStringT<char> &) override {
            calls.push_back("connect:" + std::to_string(result));
        }
        void OnCloseWithReason(int reason) override { calls.push_back("close:" + std::to_string(reason)); }
    };
    auto course = std::make_shared<CourseSink>();
    roomsim::RoomSimOptions options;
    options.roomId = kRoomId;
    ASSERT_TRUE(StartRoom(sim, options));
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 1);
    session->GetCompanionService()->AddSink(course);
    preSink = AttachSink(*session);
    ASSERT_TRUE(ConnectOverTcp(*session, *sim, *preSink));
    ASSERT_FALSE(course->calls.empty());
    EXPECT_EQ(course->calls.front(), "connect:0");
    sim->CloseLinks();
    ASSERT_TRUE(RunUntil([&] { return course->calls.size() >= 2; }));
    EXPECT_EQ(course->calls[1].rfind("close:", 0), 0u) << course->calls[1];
}

} // namespace
