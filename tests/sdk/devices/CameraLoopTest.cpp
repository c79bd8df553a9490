// The room's cameras end to end against the simulated room: the init snapshot's camera state in the
// contexts, a preset saved, named and recalled, a camera switch, a participant's camera moved after
// the room granted control, and the room's answers reaching the core helper's sinks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCCameraControlHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCameraModel.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "Util/KRCNotificationCenter.h"

namespace camera_loop_test {

using namespace sessiontest;

namespace {

// Used for the simulated room and for the session alike; the two have to name the same room.
constexpr const char *kRoomId = "room-camera";
using Text = Pmx::CStringT<char>;

// Records what the helper reports. Presets, speeds and control statuses are kept whole because
// tests look into their fields, while the other callbacks become short texts in one list, which
// also preserves their order across different callbacks.
struct CameraSink : KRC::IKRCCameraControlHelperSink {
    std::vector<Pmx::OptionalField<KRC::KRCCameraPresetInfo>> presets;
    std::vector<KRC::KRCCameraPanTiltResult> speeds;
    std::vector<KRC::KRCFarEndCameraControlStatusNot> statuses;
    void OnUpdateCameraPresetInfo(const Pmx::OptionalField<KRC::KRCCameraPresetInfo> &info) override {
        presets.push_back(info);
    }
    void OnCameraPanTiltResult(const KRC::KRCCameraPanTiltResult &r) override { speeds.push_back(r); }
    void OnUpdateMeetingUserCameraControlStatus(const KRC::KRCFarEndCameraControlStatusNot &n) override {
        statuses.push_back(n);
    }
    // The other callbacks as short texts.
    std::vector<std::string> calls;
    void OnMirrorVideoResult(const KRC::KRCMirrorSelfVideoRes &r) override {
        calls.push_back("mirror:" + std::to_string(r.result));
    }
    void OnUpdateCameraIntelligentVavuNotification(const KRC::KRCCameraIntelligentVavuNot &n) override {
        calls.push_back("vavu:" + std::to_string(n.canControlCamera));
    }
    void OnEnableSpeakerSwitchingResult(const KRC::KRCSpeakerSwitchingRes &r) override {
        calls.push_back("switching:" + std::to_string(r.result));
    }
    void OnUpdateBoundaryNotification(const KRC::KRCUpdateBoundaryNot &n) override {
        calls.push_back("boundary:" + n.deviceID.str());
    }
};

// Owns the simulated room, the session connected to it and the camera helper under test. SetUp
// checks only that the core came up; each test calls Connect itself, inside
// ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in a helper method leaves that method and not
// the test.
class CameraLoop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        camera.reset(); // before the session it observes
        // The session goes before the simulator, so its end of the connection is closed while the
        // room still exists.
        session.reset();
        sim.reset();
    }

    // The room has to be running before the session connects, and the recording sink is attached
    // first so that it can follow the connection from its start. On return the helper is looked
    // up, the camera sink is registered and the test can send requests.
    void Connect() {
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        sink = AttachSink(*session);
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink, false));
        // The session hands out a weak reference. An expired helper and one of another type both
        // end as a null pointer here, which the ASSERT below catches.
        camera = std::dynamic_pointer_cast<KRC::KRCCameraControlHelper>(
            session->GetServiceHelper("KRCCameraControl").lock());
        ASSERT_TRUE(camera);
        camera->AddSink(cameraSink);
        // Forgets what connecting recorded, so that a test can count its own requests from zero.
        sim->ClearRecords();
    }

    pb::KaloPresenceMessage LastRequest() const { return sim->LastRequest(); }
    // Posts a room message on the camera channel as its parser does.
    template <typename T> void Post(const char *eventName, int kind, const T &payload) {
        KRC::KRCRoomMessage<T> message(0, eventName, kind, payload);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kCameraControl);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    // Keeps only the text of each violation, so a test can compare the whole list with the strings
    // it expects.
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto &v : sim->Violations())
            out.push_back(v.what);
        return out;
    }
    // Waits until the room has received `count` requests in all.
    bool Requests(size_t count) {
        // The comparison is at least, not exactly, because other traffic may arrive between two
        // looks at the count.
        return RunUntil([&] { return sim->Requests().size() >= count; });
    }

    // Declared first, so it is built before the core and the session and destroyed after them;
    // lines written while they start and stop are captured too.
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    std::shared_ptr<KRC::KRCCameraControlHelper> camera;
    // The fixture holds its own reference, so the sink stays alive until after TearDown has
    // released the helper.
    std::shared_ptr<CameraSink> cameraSink = std::make_shared<CameraSink>();
};

TEST_F(CameraLoop, SnapshotCameraStateReachesTheContexts) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const KRC::KRCPreMeetingContext *pre = session->GetRawPreMeetingContext();
    ASSERT_TRUE(pre->GetCurrentCamera().has_value());
    EXPECT_EQ(pre->GetCurrentCamera().value().id.str(), "cam-1");
    EXPECT_EQ(pre->GetDeviceInfos().multiCameraEnabled, 1);
    EXPECT_EQ(pre->GetMaxMultiCameraCount(), 2);
    const KRC::KRCCameraControlInfo &main = session->GetRawMeetingContext()->GetMainCameraControlInfo();
    EXPECT_EQ(main.deviceID.str(), "cam-1");
    EXPECT_EQ(main.panTiltSpeedPercentage.value(), 50);
    EXPECT_EQ(main.smartCameraCapability, 5);
    ASSERT_EQ(session->GetRawMeetingContext()->GetMultiCameraControlInfos().size(), 1u);

    // An empty second argument asks about the room's own cameras. The answers differ by ability:
    // cam-2 is the active camera and has a name, yet it can be neither moved nor given presets.
    EXPECT_TRUE(camera->IsMainCamera("cam-1"));
    EXPECT_TRUE(camera->CanCameraBeControlled("cam-1", ""));
    EXPECT_FALSE(camera->CanCameraBeControlled("cam-2", ""));
    EXPECT_TRUE(camera->IsCanDoPreset("cam-1", ""));
    EXPECT_FALSE(camera->IsCanDoPreset("cam-2", ""));
    EXPECT_TRUE(camera->CanCameraControlPanTiltSpeed("cam-1", ""));
    EXPECT_TRUE(camera->IsActiveCamera("cam-2", ""));
    EXPECT_TRUE(camera->CanSwitchCamera());
    ASSERT_NE(camera->GetCamera("cam-2", ""), nullptr);
    EXPECT_EQ(camera->GetCamera("cam-2", "")->alias.value().str(), "Wide");
    EXPECT_EQ(camera->GetCamera("cam-9", ""), nullptr);
    // The camera exists in this room, but the room ID is part of the lookup, so asking for it
    // under another room finds nothing.
    EXPECT_EQ(camera->GetCamera("cam-1", "other-room"), nullptr);

    // A companion room listed twice: whether a camera can be moved or take presets is looked up in every entry of
    // that room, whether its video is mirrored in the first one only.
    KRC::KRCCompanionKRDeviceInfo first, second;
    first.companionKRID = second.companionKRID = "companion";
    KRC::KRCCameraControlInfo far;
    far.deviceID = "far-cam";
    far.canCurrentCameraBeControlled = 1;
    far.ownVideoMirrored = 1;
    // The preset info is optional and has to be given a value before Get() can be used to fill in
    // the count.
    far.cameraPresetInfo = KRC::KRCCameraPresetInfo();
    far.cameraPresetInfo.Get().supportedPresetCount = 4;
    // Only the second entry lists the camera. The control and preset lookups pass over the empty
    // first entry and find it, while the mirror lookup stops at the first and answers false,
    // although ownVideoMirrored is 1 in the second.
    second.multiCameraInfo = {far};
    session->GetRawPreMeetingContext()->SetCompanionKRDeviceInfos({first, second});
    EXPECT_TRUE(camera->CanCameraBeControlled("far-cam", "companion"));
    EXPECT_TRUE(camera->IsCanDoPreset("far-cam", "companion"));
    EXPECT_FALSE(camera->IsCameraVideoMirrored("far-cam", "companion"));
    EXPECT_FALSE(camera->IsActiveCamera("far-cam", "nobody")) << "a companion room nobody has";
    // An unknown companion room counts as one with no cameras and not as an error.
    EXPECT_EQ(camera->GetCompanionKRCameraNumber("nobody"), 0);

    // A camera listed twice: its pan and tilt speed is that of the last entry, and only a positive one counts.
    KRC::KRCPreMeetingContext &devices = *session->GetRawPreMeetingContext();
    KRC::KRCCameraControlInfo fast, stopped;
    fast.deviceID = stopped.deviceID = "cam-twice";
    fast.panTiltSpeedPercentage = 40;
    stopped.panTiltSpeedPercentage = 0;
    // Written straight into the device record so that the order of the two entries is certain.
    // With speeds 40 then 0 the last one is 0 and the answer is false; the reverse order ends with
    // 40 and gives true.
    devices.m_DeviceInfos.multiCameraControlInfos = {fast, stopped};
    EXPECT_FALSE(camera->CanCameraControlPanTiltSpeed("cam-twice", ""));
    devices.m_DeviceInfos.multiCameraControlInfos = {stopped, fast};
    EXPECT_TRUE(camera->CanCameraControlPanTiltSpeed("cam-twice", ""));

    // The boundary counts as enabled in a mode when the enable status shares one bit with it.
    KRC::KRCBoundaryInfo boundary;
    boundary.cameraBoundaryEnableStatus = 4;
    devices.SetCameraBoundaryConfigurationInfo(boundary);
    devices.m_DeviceInfos.smartCameraMode = KRC::KRCSmartCameraMode{1, 0};
    // The status 4 is 0100 in binary. The mask 4 | 8 is 1100 and shares the third bit, so the
    // boundary is enabled; the mask 8 is 1000 and shares none.
    EXPECT_TRUE(camera->IsBoundaryEnabledInTheSmartCameraMode(KRC::KRCSmartCameraMask(4 | 8)));
    EXPECT_FALSE(camera->IsBoundaryEnabledInTheSmartCameraMode(KRC::KRCSmartCameraMask(8)));
}

TEST_F(CameraLoop, PresetSavedNamedAndRecalled) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(camera->SetCameraPreset(2, "cam-1", "Room Camera", "", ""));
    // Each step waits for the sink before the next request goes out, so the first update belongs
    // to saving the preset and the second to naming it.
    ASSERT_TRUE(RunUntil([&] { return cameraSink->presets.size() == 1; }));
    ASSERT_TRUE(camera->NameCameraPreset(2, "Lectern", "cam-1", "Room Camera", "", ""));
    ASSERT_TRUE(RunUntil([&] { return cameraSink->presets.size() == 2; }));
    const auto &named = cameraSink->presets.back();
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named.value().supportedPresetCount, 4u);
    ASSERT_EQ(named.value().namedPresets.size(), 1u);
    EXPECT_EQ(named.value().namedPresets.at(2).str(), "Lectern");
    EXPECT_FALSE(log.Contains("Lectern")) << "preset names never reach the log";

    ASSERT_TRUE(camera->GoToCameraPreset(2, "cam-1", "Room Camera", "", ""));
    // Save, name and recall make three requests since Connect cleared the records.
    ASSERT_TRUE(Requests(3));
    int recalled = -1;
    // No sink reports a recall in this test, so it is read from the room's own camera model.
    // Starting from -1 keeps the wait from ending on an index that was never set by the room.
    ASSERT_TRUE(RunUntil([&] {
        sim->InspectCameras([&](const roomsim::RoomCameraModel &m) { recalled = m.lastGoToPreset; });
        return recalled == 2;
    }));
    EXPECT_TRUE(Violations().empty());

    // An index beyond the camera's presets is refused by the room and changes nothing.
    ASSERT_TRUE(camera->SetCameraPreset(9, "cam-1", "Room Camera", "", ""));
    // The helper sends the request even with index 9, since SetCameraPreset returns true. The
    // refusal shows up as a violation recorded by the room, and the preset count below stays at 2
    // because no third update arrives.
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"camera preset: index 9 out of range"});
    EXPECT_EQ(cameraSink->presets.size(), 2u);
}

TEST_F(CameraLoop, SwitchesToANamedCamera) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The switch travels as a meeting request, so a meeting is started first.
    sim->StartMeeting();
    KRC::KRCDevice wide;
    wide.id = "cam-2";
    wide.name = "Wide Camera";
    wide.alias = Text("Wide");
    ASSERT_TRUE(camera->SwitchToCamera(wide));
    std::string current;
    // The wait looks at the room's model and not at a local flag, so it ends when the room has
    // really acted on the request.
    ASSERT_TRUE(RunUntil([&] {
        sim->InspectCameras([&](const roomsim::RoomCameraModel &m) { current = m.currentCamera; });
        return current == "cam-2";
    }));
    // The meeting's own traffic (participant pages) may follow it: the request is the last camera switch.
    pb::SwitchCameraForVideoREQ request;
    // The loop runs over all requests without stopping, so a later switch overwrites an earlier
    // one and the last remains.
    for (const roomsim::Frame &f : sim->Requests())
        if (f.envelope.has_meeting_request() && f.envelope.meeting_request().has_switch_camera_for_video())
            request = f.envelope.meeting_request().switch_camera_for_video();
    // The alias comes from the device passed in above, which shows that the helper sends the
    // caller's record and not just an ID. Without a user ID the request concerns the room's own
    // camera.
    EXPECT_EQ(request.camera_info().device_alias_name(), "Wide");
    EXPECT_FALSE(request.has_user_id());
    EXPECT_TRUE(Violations().empty());
}

TEST_F(CameraLoop, ParticipantCameraMovedAfterTheRoomGrantedControl) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    sim->StartMeeting();
    sim->AddParticipant(16778240, "Remote Guest");
    // The guest reaches the meeting's participant list the way every participant does: from the room.
    auto list = session->GetRawMeetingContext()->MeetingParticipantList;
    ASSERT_TRUE(RunUntil([&] { return list->ParticipantByUserId(16778240) != nullptr; }));
    // A participant with no reported status reads as not controlling, so callers need no separate
    // check for a missing entry.
    EXPECT_EQ(camera->GetUserCameraControlStatus(16778240).amIControlling, 0);

    // Only two of the status flags are set. The third, checked below as canVavuCamera, stays
    // absent on the wire and has to be read as 0.
    pb::MeetingNotificationProto granted;
    granted.set_type(pb::MeetingRequestProto::MT_REMOTE_CAMERA_CONTROL_STATUS);
    auto *status = granted.mutable_camera_control_status();
    status->set_user_id(16778240);
    status->mutable_status()->set_am_i_controlling(true);
    status->mutable_status()->set_can_move_camera(true);
    sim->PushMeetingNotification(granted);
    ASSERT_TRUE(RunUntil([&] { return !cameraSink->statuses.empty(); }));
    EXPECT_EQ(camera->GetUserCameraControlStatus(16778240).amIControlling, 1);
    EXPECT_EQ(camera->GetUserCameraControlStatus(16778240).canVavuCamera, 0);

    // The remote camera is addressed by user ID alone. The empty device ID is left out of the
    // message instead of being sent as an empty text, as has_device_id() shows below.
    ASSERT_TRUE(camera->ControlCamera(16778240, "", KRC::KRCCameraControlActionLeft, KRC::KRCCameraControlStateStart, 1,
                                      KRC::KRCCameraControlTypeRemote, ""));
    std::vector<pb::CameraControlActionReq> moves;
    ASSERT_TRUE(RunUntil([&] {
        // The moves are copied out inside the callback, so the checks that follow work on the
        // test's own copy and not on the live model.
        sim->InspectCameras([&](const roomsim::RoomCameraModel &m) { moves = m.moves; });
        return !moves.empty();
    }));
    EXPECT_EQ(moves.back().user_id(), 16778240);
    EXPECT_EQ(moves.back().action(), pb::CameraControlActionReq::TURN_LEFT);
    EXPECT_EQ(moves.back().control_source(), pb::CameraControlActionReq::REMOTE_CONTROL);
    EXPECT_FALSE(moves.back().has_device_id());
    EXPECT_TRUE(Violations().empty());

    // The main camera's speed: the room's answer updates the main camera before the sinks hear it.
    ASSERT_TRUE(camera->UpdatePanTilt(80, "", KRC::KRCCameraControlTypeLocal, ""));
    ASSERT_TRUE(RunUntil([&] { return !cameraSink->speeds.empty(); }));
    EXPECT_EQ(cameraSink->speeds.back().panTiltSpeedPercentage, 80);
    // Both the callback and the stored control info must show 80; the snapshot had put 50 there,
    // so the old value cannot pass by accident.
    EXPECT_EQ(session->GetRawMeetingContext()->GetMainCameraControlInfo().panTiltSpeedPercentage.value(), 80);
}

// The room's camera notices write the main camera's control info only when they name the main camera, and the
// speaker-switching answer the room's setting only when it succeeded; the sinks hear of every notice.
TEST_F(CameraLoop, CameraNoticesWriteTheMainCameraWhenTheyNameIt) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    KRC::KRCMeetingContext &meeting = *session->GetRawMeetingContext();
    KRC::KRCPreMeetingContext &pre = *session->GetRawPreMeetingContext();
    KRC::KRCCameraControlInfo main;
    main.deviceID = "cam-main";
    // Replaces the snapshot's main camera with an almost empty one, so any field found set later
    // must come from a notice posted here.
    meeting.SetMainCameraControlInfo(main);
    KRC::KRCBoundaryInfo boundary;
    boundary.supportsBoundary = true;
    boundary.cameraBoundaryCapability = 3;
    boundary.cameraBoundaryEnableStatus = 2;
    pre.SetCameraBoundaryConfigurationInfo(boundary);
    // The joined text at the end compares the complete list, so it must start empty.
    cameraSink->calls.clear();

    KRC::KRCCameraIntelligentVavuNot vavu;
    vavu.canControlCamera = true;
    vavu.smartCameraMode = KRC::KRCSmartCameraMode{4, 1};
    KRC::KRCCameraPresetInfo presets;
    presets.supportedPresetCount = 6;
    presets.namedPresets[2] = "Lectern";
    vavu.presetInfo = presets;
    // The copy is made before an ID is set. The original keeps its ID absent, which for this
    // notice means the main camera, while the copy names another one.
    KRC::KRCCameraIntelligentVavuNot otherCamera = vavu;
    otherCamera.deviceID = Text("cam-side");
    Post("KRCMeetingEventCameraIntelligentVavu", KRC::KRCRoomMessageTypeNotification, otherCamera);
    EXPECT_EQ(meeting.GetMainCameraControlInfo().canCurrentCameraBeControlled, 0) << "another camera";
    Post("KRCMeetingEventCameraIntelligentVavu", KRC::KRCRoomMessageTypeNotification, vavu); // no id: the main one
    KRC::KRCCameraControlInfo stored = meeting.GetMainCameraControlInfo();
    EXPECT_EQ(stored.canCurrentCameraBeControlled, 1);
    EXPECT_EQ(stored.smartCameraMode.mode, 4);
    ASSERT_TRUE(stored.cameraPresetInfo.has_value());
    EXPECT_EQ(stored.cameraPresetInfo.value().supportedPresetCount, 6u);
    EXPECT_EQ(stored.cameraPresetInfo.value().namedPresets.at(2).str(), "Lectern");

    KRC::KRCSpeakerSwitchingRes switched;
    switched.enable = 1;
    // The answers differ in their result: 0 by default for the first, 5 for this one. The stored
    // setting must remain 1 after the second, although the sink hears both.
    KRC::KRCSpeakerSwitchingRes refused;
    refused.result = 5;
    Post("KRCMeetingEventSpeakerSwitchingSetting", KRC::KRCRoomMessageTypeResponse, switched);
    EXPECT_EQ(meeting.GetSpeakerSwitchingEnabledOnKR(), 1);
    Post("KRCMeetingEventSpeakerSwitchingSetting", KRC::KRCRoomMessageTypeResponse, refused);
    EXPECT_EQ(meeting.GetSpeakerSwitchingEnabledOnKR(), 1) << "a refused switch changes nothing";

    // Compare the earlier notice: there the ID was an optional field that was absent, here it is a
    // plain text that is empty. The first is taken as the main camera and the second is not, so
    // the mode stays at 4 and the enable status at 2.
    KRC::KRCUpdateBoundaryNot unnamed; // an empty id is not the main camera's here
    unnamed.smartCameraMode = KRC::KRCSmartCameraMode{8, 1};
    Post("KRCMeetingEventUpdateBoundary", KRC::KRCRoomMessageTypeNotification, unnamed);
    EXPECT_EQ(meeting.GetMainCameraControlInfo().smartCameraMode.mode, 4);
    EXPECT_EQ(pre.GetCameraBoundaryConfigurationInfo().cameraBoundaryEnableStatus.value_or(-1), 2);
    KRC::KRCUpdateBoundaryNot named = unnamed; // and its enable status, absent, replaces the stored one
    named.deviceID = "cam-main";
    Post("KRCMeetingEventUpdateBoundary", KRC::KRCRoomMessageTypeNotification, named);
    EXPECT_EQ(meeting.GetMainCameraControlInfo().smartCameraMode.mode, 8);
    const KRC::KRCBoundaryInfo &after = pre.GetCameraBoundaryConfigurationInfo();
    EXPECT_FALSE(after.cameraBoundaryEnableStatus.has_value());
    // The boundary notice replaces only the enable status. What the room supports and its
    // capability value were stored separately and must survive.
    EXPECT_TRUE(after.supportsBoundary);
    EXPECT_EQ(after.cameraBoundaryCapability, 3);

    KRC::KRCMirrorSelfVideoRes mirror;
    mirror.isMirrored = 1;
    // Sent as a request instead of a response. The helper ignores it: the main camera is not
    // marked as mirrored, and the list below has no mirror entry.
    Post("KRCPtEventMirrorSelfVideo", KRC::KRCRoomMessageTypeRequest, mirror); // the room's own request
    std::string joined;
    for (const auto &c : cameraSink->calls)
        joined += (joined.empty() ? "" : " ") + c;
    // Six posted notices gave six calls in the order of posting, including the one for the other
    // camera, the refused switch and the boundary notice with an empty ID, which accounts for the
    // bare "boundary:".
    EXPECT_EQ(joined, "vavu:1 vavu:1 switching:0 switching:5 boundary: boundary:cam-main");
    EXPECT_EQ(meeting.GetMainCameraControlInfo().ownVideoMirrored, 0);
}

} // namespace

} // namespace camera_loop_test
