// The public calibration and control-system helpers end to end: each wizard step and each control-system command made
// through the public helper reaches the simulated room as the right request, checked field by field; the room's
// notices come back to the public sinks in the right order and with the wizard's lists as they were after the step.
// The precondition results of each helper are one table, and no refused operation sends anything.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "RoomCameraModel.h"
#include "RoomControlModel.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "ServiceComponents/CalibrationHelper.h"
#include "ServiceComponents/CameraControlHelper.h"
#include "ServiceComponents/ControlSystemHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"
#include "SettingService.h"
#include "Utils.h"

using namespace sessiontest;
using namespace KRCSDK;

namespace {

constexpr const char *kRoomId = "room-calibration";

using IDList = std::vector<IDCalibrationAction>;
using CBList = std::vector<CBConfigurationAction>;

// Records every callback as a short text; the wizards' lists of the last status callback of each kind.
struct CalibrationSink : ICalibrationHelperSink {
    std::vector<std::string> calls;
    int idStatus = -1, cbStatus = -1;
    IDList idNext, idPrevious;
    CBList cbNext, cbPrevious;
    DirectorCalibrationNot director;
    CameraBoundaryNot boundary;
    void OnDirectorCalibrationNotification(const DirectorCalibrationNot &n) override {
        calls.push_back("director:" + std::to_string(n.result));
        director = n;
    }
    void OnIntelligentDirectorCalibrationStatusChanged(int s, const IDList &n, const IDList &p) override {
        calls.push_back("idStatus:" + std::to_string(s));
        idStatus = s;
        idNext = n;
        idPrevious = p;
    }
    void OnCameraBoundaryNotification(const CameraBoundaryNot &n) override {
        calls.push_back("boundary:" + std::to_string(n.result));
        boundary = n;
    }
    void OnCameraBoundaryConfigurationStatusChanged(int s, const CBList &n, const CBList &p) override {
        calls.push_back("cbStatus:" + std::to_string(s));
        cbStatus = s;
        cbNext = n;
        cbPrevious = p;
    }
    bool Has(const std::string &call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

struct ControlSink : IControlSystemHelperSink {
    std::vector<std::string> calls;
    ControlSystemDeviceList list;
    std::vector<ControlSystemSceneInfo> scenes;
    void OnKRCSEnabledNotification(bool enabled) override { calls.push_back(enabled ? "enabled" : "disabled"); }
    void OnKRCSDeviceListNotification(int actionType, const ControlSystemDeviceList &l) override {
        calls.push_back("list:" + std::to_string(actionType) + ":" + std::to_string(l.devices.size()));
        list = l;
    }
    void OnKRCSSceneListNotification(const std::vector<ControlSystemSceneInfo> &s) override {
        calls.push_back("scenes:" + std::to_string(s.size()));
        scenes = s;
    }
};

IDList Ids(std::initializer_list<int> values) {
    IDList out;
    for (int v : values)
        out.push_back(static_cast<IDCalibrationAction>(v));
    return out;
}
CBList Cbs(std::initializer_list<int> values) {
    CBList out;
    for (int v : values)
        out.push_back(static_cast<CBConfigurationAction>(v));
    return out;
}

class CalibrationControl : public SessionRoomTest<> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        ASSERT_TRUE(ConnectRoom(kRoomId));
        calibration = CCalibrationHelper::CreateHelper(kRoomId);
        control = CControlSystemHelper::CreateHelper(kRoomId);
    }
    void TearDown() override {
        calibration.reset();
        control.reset();
        SessionRoomTest::TearDown();
    }

    pb::PTRequestProto LastPt() const { return LastEnvelope().pt_request(); }
    IDList IdNext() {
        IDList next, previous;
        EXPECT_EQ(calibration->GetActionsInCurrentIntelligentDirectorCalibrationStatus(next, previous), 0);
        return next;
    }
    IDList IdPrevious() {
        IDList next, previous;
        EXPECT_EQ(calibration->GetActionsInCurrentIntelligentDirectorCalibrationStatus(next, previous), 0);
        return previous;
    }
    std::pair<CBList, CBList> CbLists() {
        CBList next, previous;
        EXPECT_EQ(calibration->GetActionsInCurrentCameraBoundaryConfigurationStatus(next, previous), 0);
        return {next, previous};
    }
    // Waits until the room has the request, and returns it.
    pb::PTRequestProto Sent(size_t count) {
        EXPECT_TRUE(RunUntil([&] { return RequestCount() >= count; }));
        return LastPt();
    }

    std::shared_ptr<CCalibrationHelper> calibration;
    std::shared_ptr<CControlSystemHelper> control;
};

using DR = pb::DirectorCalibrationREQ;
using BR = pb::CameraBoundaryREQ;

TEST_F(CalibrationControl, IntelligentDirectorWizardRunsWithTheRoom) {
    CalibrationSink s;
    ASSERT_EQ(calibration->RegisterSink(&s), 0);

    std::vector<Device> cameras;
    ASSERT_EQ(calibration->GetIntelligentDirectorCameras(cameras), 0);
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].id, roomsim::RoomCameraModel::kMainCamera);
    EXPECT_EQ(cameras[1].id, roomsim::RoomCameraModel::kSecondCamera);

    // Start: the room shows the adjust page; not announced.
    ASSERT_EQ(calibration->StartIntelligentDirectorCalibration(), 0);
    EXPECT_EQ(Sent(1).director_calibration().action(), DR::PAGE_ADJUST_CAMERA);
    EXPECT_EQ(IdNext(), Ids({2, 1}));
    EXPECT_TRUE(IdPrevious().empty());

    // Control the second camera by hand: the request names it; the announcement comes on a later heartbeat.
    ASSERT_EQ(calibration->IDCalibrationActionCameraControl(roomsim::RoomCameraModel::kSecondCamera), 0);
    EXPECT_TRUE(s.calls.empty()) << "announced at once";
    {
        const auto req = Sent(2).director_calibration();
        EXPECT_EQ(req.action(), DR::PAGE_CAMERA_CONTROL);
        ASSERT_EQ(req.calibration_info().camera_infos_size(), 1);
        EXPECT_EQ(req.calibration_info().camera_infos(0).device_id(), roomsim::RoomCameraModel::kSecondCamera);
        EXPECT_FALSE(req.has_device_id());
    }
    ASSERT_TRUE(RunUntil([&] { return s.Has("idStatus:1"); }));
    EXPECT_EQ(s.idNext, Ids({0}));

    // Back to the adjust page, then the move: the room reports success with the cameras' boundaries.
    ASSERT_EQ(calibration->IDCalibrationActionAdjustCamera(), 0);
    ASSERT_EQ(calibration->IDCalibrationActionReadyToMove(), 0);
    ASSERT_EQ(calibration->IDCalibrationActionStartToMove(), 0);
    EXPECT_EQ(Sent(5).director_calibration().action(), DR::EVENT_START_TO_CALIBRATE);
    // The three steps' own announcements come later, in order: let them land before watching the next step.
    ASSERT_TRUE(RunUntil([&] { return !s.calls.empty() && s.calls.back() == "idStatus:3"; }))
        << ::testing::PrintToString(s.calls);
    s.calls.clear();
    ASSERT_EQ(calibration->IDCalibrationActionFinishMoveToCheckResult(), 0);
    ASSERT_TRUE(RunUntil([&] { return s.Has("director:2"); }));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"idStatus:4", "director:2"}))
        << "the status first (unchanged by the notice), then the notice";
    EXPECT_EQ(s.idNext, Ids({7})) << "the room sent boundary entries";
    EXPECT_EQ(s.director.cameraBoundaries.size(), 2u);

    // The boundary part: ask, preview (from 7, so 7 is the way back), switch and adjust the boundary camera.
    ASSERT_EQ(calibration->IDCalibrationActionAskIfNeedSetCameraBoundary(), 0);
    EXPECT_EQ(calibration->IDCalibrationActionAcceptCalibrationResult(), 135) << "not offered after asking";
    ASSERT_EQ(calibration->IDCalibrationActionPreviewIDBoundary(), 0);
    EXPECT_EQ(IdPrevious(), Ids({7}));
    ASSERT_EQ(calibration->IDCalibrationActionSwitchBoundaryCamera(roomsim::RoomCameraModel::kMainCamera), 0);
    {
        const auto req = Sent(9).director_calibration();
        EXPECT_EQ(req.action(), DR::EVENT_SWITCH_BOUNDARY_CAMERA);
        EXPECT_EQ(req.device_id(), roomsim::RoomCameraModel::kMainCamera);
        EXPECT_FALSE(req.has_adjust_field());
    }
    ASSERT_EQ(calibration->IDCalibrationActionAdjustCameraBoundary(roomsim::RoomCameraModel::kMainCamera,
                                                                   CameraBoundaryAdjustFieldDepth, 250),
              0);
    {
        const auto req = Sent(10).director_calibration();
        EXPECT_EQ(req.action(), DR::EVENT_ADJUST_BOUNDARY);
        EXPECT_EQ(req.adjust_field(), DR::DEPTH);
        EXPECT_EQ(req.adjust_value(), 250);
    }
    ASSERT_EQ(calibration->IDCalibrationActionAdjustCameraBoundary(roomsim::RoomCameraModel::kMainCamera,
                                                                   static_cast<CameraBoundaryAdjustField>(7), 5),
              0);
    {
        const auto req = Sent(11).director_calibration();
        EXPECT_FALSE(req.has_adjust_field()) << "a field outside left, right and depth goes out as none";
        EXPECT_FALSE(req.has_adjust_value());
    }
    ASSERT_EQ(calibration->IDCalibrationActionVerifyBoundaryResults(), 0);
    ASSERT_EQ(calibration->IDCalibrationActionPreAcceptBoundary(), 0);
    ASSERT_EQ(calibration->IDCalibrationActionAcceptBoundaryResult(), 0);
    EXPECT_EQ(Sent(14).director_calibration().action(), DR::EVENT_ACCEPT_BOUNDARY_RESULT);
    EXPECT_EQ(IdNext(), Ids({0}));
    sim->InspectCameras([](const roomsim::RoomCameraModel &m) { EXPECT_TRUE(m.directorCalibrated); });

    // A new run: accepting forgot the camera moved by hand, so the adjust page offers the boundary again (the room's
    // last result still lists the cameras' boundaries); moving a camera by hand in this run hides it again.
    ASSERT_EQ(calibration->StartIntelligentDirectorCalibration(), 0);
    EXPECT_EQ(IdNext(), Ids({2, 1, 7}));
    ASSERT_EQ(calibration->IDCalibrationActionCameraControl(roomsim::RoomCameraModel::kMainCamera), 0);
    ASSERT_EQ(calibration->IDCalibrationActionAdjustCamera(), 0);
    EXPECT_EQ(IdNext(), Ids({2, 1}));
    ASSERT_TRUE(RunUntil([&] { return s.Has("idStatus:1"); }));

    // Cancel it: the stop goes out whatever the status, the room reports the stop.
    s.calls.clear();
    ASSERT_EQ(calibration->StopIntelligentDirectorCalibration(), 0);
    EXPECT_EQ(Sent(18).director_calibration().action(), DR::EVENT_STOP);
    EXPECT_EQ(IdNext(), Ids({0}));
    ASSERT_TRUE(RunUntil([&] { return s.Has("director:1"); }));
    EXPECT_EQ(s.idStatus, IDCalibration_Stop);
    EXPECT_TRUE(Violations().empty()) << ::testing::PrintToString(Violations());
}

TEST_F(CalibrationControl, CameraBoundaryWizardRunsWithTheRoom) {
    CalibrationSink s;
    calibration->RegisterSink(&s);

    ASSERT_EQ(calibration->StartCameraBoundaryConfiguration(), 0);
    EXPECT_EQ(Sent(1).camera_boundary().action(), BR::PAGE_FEATURE_INTRODUCE);
    EXPECT_EQ(CbLists().first, Cbs({1})) << "the room's boundary is not configured yet";
    ASSERT_EQ(calibration->CBConfigurationActionAdjustCamera(), 0);
    ASSERT_EQ(calibration->CBConfigurationActionReadyToMove(), 0);
    // The two steps' own announcements come later, in order: let them land before watching the next step.
    ASSERT_TRUE(RunUntil([&] { return !s.calls.empty() && s.calls.back() == "cbStatus:2"; }))
        << ::testing::PrintToString(s.calls);
    s.calls.clear();
    ASSERT_EQ(calibration->CBConfigurationActionStartToMove(), 0);
    {
        const auto req = Sent(4).camera_boundary();
        EXPECT_EQ(req.action(), BR::EVENT_START_MOVE);
        EXPECT_FALSE(req.has_device_id());
        EXPECT_FALSE(req.has_adjust_field());
    }
    // The room reports the boundary it found: status first, then the notice; the step's own announcement later.
    ASSERT_TRUE(RunUntil([&] { return s.Has("boundary:1") && s.calls.size() >= 3; }));
    EXPECT_EQ(s.calls[0], "cbStatus:3");
    EXPECT_EQ(s.calls[1], "boundary:1");
    EXPECT_EQ(s.boundary.cameraInfo.deviceID, roomsim::RoomCameraModel::kMainCamera);

    ASSERT_EQ(calibration->CBConfigurationActionGetMoveResult(), 0);
    EXPECT_EQ(CbLists(), std::make_pair(Cbs({5, 6}), Cbs({2})));
    // An adjustment with a field outside left, right and depth goes out without field and value, and still moves the
    // wizard on: its announcement says so.
    s.calls.clear();
    ASSERT_EQ(calibration->CBConfigurationActionAdjustCameraBoundary(static_cast<CameraBoundaryAdjustField>(3), 9), 0);
    {
        const auto req = Sent(6).camera_boundary();
        EXPECT_EQ(req.action(), BR::EVENT_ADJUST_RESULT);
        EXPECT_FALSE(req.has_adjust_field());
        EXPECT_FALSE(req.has_adjust_value());
    }
    ASSERT_TRUE(RunUntil([&] { return !s.calls.empty(); }));
    EXPECT_EQ(s.calls.front(), "cbStatus:5") << "what comes first after the step: its announcement or the notice";
    ASSERT_EQ(calibration->CBConfigurationActionAdjustCameraBoundary(CameraBoundaryAdjustFieldRight, 80), 0);
    {
        const auto req = Sent(7).camera_boundary();
        EXPECT_EQ(req.action(), BR::EVENT_ADJUST_RESULT);
        EXPECT_EQ(req.adjust_field(), BR::RIGHT);
        EXPECT_EQ(req.adjust_value(), 80);
    }

    // Verify after the move result: the way back is the move result, and it lands there again.
    ASSERT_EQ(calibration->CBConfigurationActionVerifyBoundaryResults(), 0);
    EXPECT_EQ(CbLists(), std::make_pair(Cbs({7}), Cbs({4})));
    ASSERT_EQ(calibration->CBConfigurationActionGetMoveResult(), 0);
    EXPECT_EQ(CbLists(), std::make_pair(Cbs({5, 6}), Cbs({2})));
    ASSERT_EQ(calibration->CBConfigurationActionVerifyBoundaryResults(), 0);
    ASSERT_EQ(calibration->CBConfigurationActionConfigureFinish(), 0);
    ASSERT_EQ(calibration->CBConfigurationActionAcceptResult(), 0);
    EXPECT_EQ(Sent(12).camera_boundary().action(), BR::EVENT_ACCEPT_RESULT);
    EXPECT_EQ(CbLists().first, Cbs({0}));
    sim->InspectCameras([](const roomsim::RoomCameraModel &m) { EXPECT_TRUE(m.boundaryConfigured); });

    // The introduction step announces itself; a stop cancels from any status and the room reports it.
    s.calls.clear();
    ASSERT_EQ(calibration->CBConfigurationActionFeatureIntroduce(), 0);
    ASSERT_TRUE(RunUntil([&] { return s.Has("cbStatus:0"); }));
    EXPECT_EQ(s.cbNext, Cbs({1}));
    ASSERT_EQ(calibration->StopCameraBoundaryConfiguration(), 0);
    EXPECT_EQ(Sent(14).camera_boundary().action(), BR::EVENT_STOP);
    ASSERT_TRUE(RunUntil([&] { return s.Has("boundary:3"); }));
    EXPECT_EQ(s.cbStatus, CBConfiguration_Stop);
    EXPECT_TRUE(Violations().empty()) << ::testing::PrintToString(Violations());
}

// An announcement queued by a helper that is gone before the heartbeat reaches no sink.
TEST_F(CalibrationControl, AnnouncementOfADestroyedHelperIsDropped) {
    CalibrationSink s;
    calibration->RegisterSink(&s);
    ASSERT_EQ(calibration->StartCameraBoundaryConfiguration(), 0);
    ASSERT_EQ(calibration->CBConfigurationActionAdjustCamera(), 0);
    calibration.reset();
    EXPECT_TRUE(RunUntil([&] { return RequestCount() >= 2; }));
    ASSERT_TRUE(AwaitRoomAnswers(*session)); // the room's announcements came before it
    EXPECT_TRUE(s.calls.empty());
}

// The room offers an NDI source of that id and is sharing it as its camera.
void ShareNdiSource(KRC::KRCKaloRoomsService &session, const char *id) {
    KRC::KRCDevice source;
    source.id = id;
    session.GetRawPreMeetingContext()->UpdateNDIDeviceList({source});
    KRC::KRCCameraSharingStatus sharing;
    sharing.isSharing = 1;
    sharing.deviceId = id;
    session.GetRawMeetingContext()->SetCameraSharingStatus(sharing);
}

struct CalibrationCase {
    const char *name;
    std::function<void(CalibrationControl &)> arrange; // may be empty
    std::function<int(CCalibrationHelper &)> call;
    int expected;
};

TEST_F(CalibrationControl, CalibrationPreconditions) {
    const auto noDirector = [](CalibrationControl &t) {
        t.session->GetRawPreMeetingContext()->m_DeviceInfos.intelligentDirectorInfo =
            Pmx::OptionalField<KRC::KRCIntelligentDirectorInfo>();
    };
    const auto noBoundary = [](CalibrationControl &t) {
        t.session->GetRawPreMeetingContext()->m_DeviceInfos.cameraBoundaryInfo =
            Pmx::OptionalField<KRC::KRCBoundaryInfo>();
    };
    const std::vector<CalibrationCase> cases = {
        {"director step not offered while stopped",
         {},
         [](auto &c) { return c.IDCalibrationActionReadyToMove(); },
         135},
        {"director camera control of a camera the director does not use",
         {},
         [](auto &c) { return c.IDCalibrationActionCameraControl("cam-9"); },
         6},
        {"director camera id differing in case",
         {},
         [](auto &c) { return c.IDCalibrationActionSwitchBoundaryCamera("CAM-1"); },
         6},
        {"director wizard on a room without the director", noDirector,
         [](auto &c) { return c.StartIntelligentDirectorCalibration(); }, 133},
        {"director stop on a room without the director", noDirector,
         [](auto &c) { return c.StopIntelligentDirectorCalibration(); }, 133},
        {"director cameras on a room without the director", noDirector,
         [](auto &c) {
             std::vector<Device> list(1);
             const int r = c.GetIntelligentDirectorCameras(list);
             EXPECT_EQ(list.size(), 1u) << "a failed call leaves the list";
             return r;
         },
         133},
        {"boundary step not offered while stopped",
         {},
         [](auto &c) { return c.CBConfigurationActionVerifyBoundaryResults(); },
         143},
        {"boundary wizard on a room without boundaries", noBoundary,
         [](auto &c) { return c.StartCameraBoundaryConfiguration(); }, 142},
        {"select an unknown director camera",
         {},
         [](auto &c) { return c.SelectIntelligentDirectorCamera("x", true); },
         139},
        {"select the camera in use for the director",
         {},
         [](auto &c) { return c.SelectIntelligentDirectorCamera("cam-1", false); },
         132},
        {"select a camera on a room without the director", noDirector,
         [](auto &c) { return c.SelectIntelligentDirectorCamera("cam-2", false); }, 132},
    };
    for (const CalibrationCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.arrange) c.arrange(*this);
        const size_t before = RequestCount();
        EXPECT_EQ(c.call(*calibration), c.expected);
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "a refused operation sent something";
    }

    // A helper of a room the controller service does not know: no core helper (2), no context (1 before any check).
    auto stranger = CCalibrationHelper::CreateHelper("room-unknown");
    EXPECT_EQ(stranger->StartIntelligentDirectorCalibration(), 2);
    EXPECT_EQ(stranger->CBConfigurationActionAcceptResult(), 2);
    EXPECT_EQ(stranger->SelectIntelligentDirectorCamera("cam-2", true), 2);

    // A choice the room accepts goes out as the device-setting request.
    TearDown();
    SetUp();
    size_t before = RequestCount();
    EXPECT_EQ(calibration->SelectIntelligentDirectorCamera("cam-2", false), 0);
    EXPECT_TRUE(RunUntil([&] { return RequestCount() > before; }));

    // A camera that is also the NDI source being shared: the setting service refuses it for the director (144) and
    // sends nothing; the calibration helper leaves that judgement to the room and asks.
    ShareNdiSource(*session, "cam-2");
    auto settings = CSettingService::CreateHelper(kRoomId);
    before = RequestCount();
    EXPECT_EQ(settings->SelectIntelligentDirectorCamera("cam-2", true), 144);
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty());
    before = RequestCount();
    EXPECT_EQ(calibration->SelectIntelligentDirectorCamera("cam-2", true), 0);
    EXPECT_TRUE(RunUntil([&] { return RequestCount() > before; }));
}

// The room's current camera as the setting service gives it (what the room reported, nothing picked) is the camera a
// preset recall names: in a meeting with the room's video on, the recall reaches the room.
TEST_F(CalibrationControl, TheSettingServicesCurrentCameraMovesToAPreset) {
    auto settings = CSettingService::CreateHelper(kRoomId);
    std::vector<Device> cameras(1);
    ASSERT_EQ(settings->GetCameraList(cameras), 0);
    ASSERT_EQ(cameras.size(), 2u) << "the stale entry is gone";
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: GetCameraList , camera count:2 "));
    Device current;
    ASSERT_EQ(settings->GetCurrentCamera(current), 0);
    EXPECT_EQ(current.id, roomsim::RoomCameraModel::kMainCamera);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: GetCurrentCamera , camera: length:5 "));

    auto cameraControl = CCameraControlHelper::CreateHelper(kRoomId);
    const size_t before = RequestCount();
    EXPECT_NE(cameraControl->GoToCameraPreset(2, current.id, ""), 0) << "outside a meeting";
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    session->GetRawMeetingContext()->m_MeetingType = KRC::KRCMeetingTypeNormalMeeting;
    session->GetRawPreMeetingContext()->SetMeetingStatus(KRC::KRCMeetingStatusInMeeting);
    KRC::KRCVideoStatus video;
    video.sending = 1;
    session->GetRawMeetingContext()->SetVideoStatus(video);
    // The room keeps no preset of its own: save the position, then recall it.
    ASSERT_EQ(cameraControl->SetCameraPreset(2, current.id, ""), 0);
    ASSERT_TRUE(RunUntil([&] { return RequestCount() > before; }));
    ASSERT_EQ(cameraControl->GoToCameraPreset(2, current.id, ""), 0);
    int recalled = -1;
    ASSERT_TRUE(RunUntil([&] {
        sim->InspectCameras([&](const roomsim::RoomCameraModel &m) { recalled = m.lastGoToPreset; });
        return recalled == 2;
    }));
}

// The setting service answers only what the room reported, and asks the room for a camera only when it may be chosen.
TEST_F(CalibrationControl, SettingServiceDevicePreconditions) {
    auto settings = CSettingService::CreateHelper(kRoomId);
    Device kept;
    kept.id = "kept";
    session->GetRawPreMeetingContext()->UpdateCurrentSpeaker(Pmx::OptionalField<KRC::KRCDevice>());
    EXPECT_EQ(settings->GetCurrentSpeaker(kept), 100);
    EXPECT_EQ(kept.id, "kept") << "a refused query leaves its out-parameter";
    EXPECT_EQ(settings->SetSpeakerVolume(40.0f), 100);

    ShareNdiSource(*session, "ndi-1");
    Device ndi;
    ndi.id = "ndi-1";
    size_t before = RequestCount();
    EXPECT_EQ(settings->SetCurrentCamera(ndi), 144);
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty())
        << "a camera that may not be chosen is not asked for";

    // Multi-camera: only a camera the lookup finds, and that is not the selected one, is asked for.
    EXPECT_EQ(settings->SelectMultipleCamera("cam-9", true, ""), 138);
    EXPECT_EQ(settings->SelectMultipleCamera(roomsim::RoomCameraModel::kMainCamera, true, ""), 138);
    EXPECT_EQ(settings->SelectMultipleCamera("cam-2", true, "companion-room-9"), 138);
    EXPECT_EQ(settings->SelectMultipleCamera("ndi-1", true, ""), 144) << "the NDI source being shared";
    before = RequestCount();
    ASSERT_EQ(settings->SelectMultipleCamera("cam-2", true, ""), 0);
    ASSERT_TRUE(RunUntil([&] { return RequestCount() > before; }));

    before = RequestCount();
    Device second;
    second.id = "cam-2";
    second.name = "Wide camera";
    ASSERT_EQ(settings->SetCurrentCamera(second), 0);
    ASSERT_TRUE(RunUntil([&] { return RequestCount() > before; }));
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: SetCurrentCamera  device ID: length:5 "));

    auto stranger = CSettingService::CreateHelper("room-unknown");
    std::vector<Device> list;
    EXPECT_EQ(stranger->GetMicrophoneList(list), 2);
    EXPECT_EQ(stranger->SetCurrentMicrophone(second), 2);
}

TEST_F(CalibrationControl, ControlSystemRunsWithTheRoom) {
    ControlSink s;
    ASSERT_EQ(control->RegisterSink(&s), 0);
    EXPECT_EQ(control->RegisterSink(&s), 0);
    EXPECT_TRUE(log.Contains("[CControlSystemHelper::AddSink] The callback has been registered!"));

    bool enabled = true;
    ASSERT_EQ(control->IsKRCSEnabled(enabled), 0);
    EXPECT_FALSE(enabled) << "no list from the room yet";

    sim->PushControlSystem();
    ASSERT_TRUE(RunUntil([&] { return s.calls.size() >= 3; }));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enabled", "list:0:2", "scenes:2"}));
    EXPECT_EQ(s.scenes[1].icon, "scene-off.png");
    ASSERT_EQ(control->IsKRCSEnabled(enabled), 0);
    EXPECT_TRUE(enabled);
    ControlSystemDeviceList list;
    ASSERT_EQ(control->GetKRCSDeviceList(list), 0);
    ASSERT_EQ(list.devices.size(), 2u);
    EXPECT_EQ(list.errorCode, 0);
    EXPECT_EQ(list.devices[0].methods[0].params.size(), 2u);

    // Connect the projector: the room connects it and reports the one updated device; the context merges it.
    s.calls.clear();
    ASSERT_EQ(control->ConnectKRCSDevice("proj-1"), 0);
    ASSERT_TRUE(RunUntil([&] { return s.calls.size() >= 2; }));
    {
        const auto req = LastPt();
        EXPECT_EQ(req.type(), pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
        EXPECT_EQ(req.krcs_device_operation().operation_type(),
                  pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Connect);
        EXPECT_EQ(req.krcs_device_operation().device_id(), "proj-1");
    }
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enabled", "list:2:1"}));
    ASSERT_EQ(control->GetKRCSDeviceList(list), 0);
    ASSERT_EQ(list.devices.size(), 2u);
    EXPECT_EQ(list.devices[0].status, 2);

    // Control: a method with parameters takes one of its own; one without takes any parameter and value.
    ASSERT_EQ(control->ControlKRCSDevice("proj-1", "power", "on", "1"), 0);
    ASSERT_EQ(control->ControlKRCSDevice("light-1", "level", "percent", "70"), 0);
    ASSERT_TRUE(RunUntil([&] {
        size_t n = 0;
        sim->InspectRoomControl([&](const roomsim::RoomControlModel &m) { n = m.operations.size(); });
        return n >= 3;
    }));
    {
        const auto req = LastPt().krcs_device_operation();
        EXPECT_EQ(req.operation_type(), pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Control);
        EXPECT_EQ(req.method_id(), "level");
        EXPECT_EQ(req.param_id(), "percent");
        EXPECT_EQ(req.value(), "70");
    }

    // Scenes: appended to what the caller holds; running one names it.
    std::vector<ControlSystemSceneInfo> scenes(1);
    ASSERT_EQ(control->GetKRCSSceneList(scenes), 0);
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1].id, "scene-present");
    ASSERT_EQ(control->ExecuteKRCSScene("scene-off"), 0);
    {
        const auto req = Sent(4);
        EXPECT_EQ(req.type(), pb::PTRequestProto::PT_KRCS_COMMAND);
        EXPECT_EQ(req.krcs_command().command_type(), pb::KRCSCommandREQ::CommandType_Scene);
        EXPECT_EQ(req.krcs_command().scene_id(), "scene-off");
    }

    // Room controls: open and close; the room's control event reaches no sink. The device updates the
    // room pushed for the earlier operations land first.
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    s.calls.clear();
    const size_t sent = RequestCount(); // the marker among them
    ASSERT_EQ(control->OpenRoomControls(true), 0);
    EXPECT_EQ(Sent(sent + 1).krcs_command().command_type(), pb::KRCSCommandREQ::CommandType_Open_NRC);
    ASSERT_EQ(control->OpenRoomControls(false), 0);
    {
        const auto req = Sent(sent + 2).krcs_command();
        EXPECT_EQ(req.command_type(), pb::KRCSCommandREQ::CommandType_Close_NRC);
        EXPECT_FALSE(req.has_scene_id());
    }
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_TRUE(s.calls.empty()) << ::testing::PrintToString(s.calls);
    sim->InspectRoomControl([](const roomsim::RoomControlModel &m) {
        EXPECT_EQ(m.executedScenes, std::vector<std::string>{"scene-off"});
        EXPECT_EQ(m.roomControlsOpen, 0);
    });
    EXPECT_TRUE(Violations().empty()) << ::testing::PrintToString(Violations());
    for (const auto &line : log.Lines()) {
        if (line.text.find("KRC_THIRDPARTY_SDK") != std::string::npos) {
            EXPECT_EQ(line.text.find("proj-1"), std::string::npos) << "an id in a public log line: " << line.text;
        }
    }
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: ConnectKRCSDevice  deviceID: length:6 "));

    // A device-list notice without a list turns the control system off.
    pb::PTNotificationProto empty;
    empty.set_type(pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
    empty.mutable_krcs_device_list();
    sim->PushPtNotification(empty);
    ASSERT_TRUE(RunUntil([&] { return !s.calls.empty(); }));
    EXPECT_EQ(s.calls, std::vector<std::string>{"disabled"});
    EXPECT_EQ(control->GetKRCSDeviceList(list), 4);
}

struct ControlCase {
    const char *name;
    bool roomSentLists;
    std::function<int(CControlSystemHelper &)> call;
    int expected;
};

TEST_F(CalibrationControl, ControlSystemPreconditions) {
    const std::vector<ControlCase> cases = {
        {"control with no devices, before the feature check", false,
         [](auto &c) { return c.ControlKRCSDevice("proj-1", "power", "on", "1"); }, 6},
        {"connect while the control system is off", false, [](auto &c) { return c.ConnectKRCSDevice("proj-1"); }, 4},
        {"room controls while the control system is off", false, [](auto &c) { return c.OpenRoomControls(true); }, 4},
        {"scene list while the control system is off", false,
         [](auto &c) {
             std::vector<ControlSystemSceneInfo> scenes;
             return c.GetKRCSSceneList(scenes);
         },
         4},
        {"connect a device id differing in case", true, [](auto &c) { return c.ConnectKRCSDevice("PROJ-1"); }, 100},
        {"control with a value the parameter does not have", true,
         [](auto &c) { return c.ControlKRCSDevice("proj-1", "power", "on", "2"); }, 6},
        {"control with an unknown method", true,
         [](auto &c) { return c.ControlKRCSDevice("proj-1", "volume", "on", "1"); }, 6},
        {"run an unknown scene", true, [](auto &c) { return c.ExecuteKRCSScene("scene-x"); }, 6},
    };
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.roomSentLists) {
            sim->PushControlSystem();
            ASSERT_TRUE(
                RunUntil([&] { return !session->GetRawPreMeetingContext()->GetControlSystemSceneList().empty(); }));
        }
        const size_t before = RequestCount();
        EXPECT_EQ(c.call(*control), c.expected);
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "a refused operation sent something";
    }

    bool enabled = true;
    auto stranger = CControlSystemHelper::CreateHelper("room-unknown");
    EXPECT_EQ(stranger->ConnectKRCSDevice("proj-1"), 2);
    EXPECT_EQ(stranger->IsKRCSEnabled(enabled), 1);
    EXPECT_TRUE(enabled) << "a failed call leaves the flag";
}

} // namespace

namespace {

pb::KRCSDeviceInfo WireDevice(const char *id, const char *name, int status) {
    pb::KRCSDeviceInfo d;
    if (id) d.set_id(id);
    d.set_name(name);
    d.set_status(static_cast<pb::KRCSDeviceInfo::KRCSDeviceInfoStatus>(status));
    return d;
}

pb::PTNotificationProto DeviceNotice(int action, int errorCode, const std::vector<pb::KRCSDeviceInfo> &devices) {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_KRCS_DEVICE_LIST);
    auto *l = n.mutable_krcs_device_list()->mutable_device_list();
    l->set_action_type(static_cast<pb::KRCSDeviceList::ActionType>(action));
    if (errorCode != -100) l->set_error_code(errorCode);
    for (const auto &d : devices)
        *l->add_devices() = d;
    return n;
}

} // namespace

// What the room sends about its control system, as the context keeps it and the sinks hear it: unknown codes and
// kinds fall back, entries without an id are dropped alone, a list without its error code resets the room's list,
// "add" appends and "update" replaces by id; a command notice of another kind changes nothing.
TEST_F(CalibrationControl, ControlSystemNoticesFromTheRoom) {
    ControlSink s;
    control->RegisterSink(&s);
    {
        // A kind of device-list update the helper does not know: the control system is on, no list is handed on.
        KRC::KRCControlSystemDeviceNot unknown;
        unknown.isKRCSEnabled = true;
        unknown.actionType = 5;
        unknown.deviceList.devices.resize(1);
        control->OnUpdateKRCSDeviceList(unknown);
        EXPECT_EQ(s.calls, std::vector<std::string>{"enabled"});
        EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: OnUpdateKRCSDeviceList  error action type:5 "));
        s.calls.clear();
    }
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    const auto push = [&](const pb::PTNotificationProto &n, size_t calls) {
        sim->PushPtNotification(n);
        return RunUntil([&] { return s.calls.size() >= calls; });
    };

    auto method = WireDevice("proj-1", "Projector", 7);
    auto *m = method.add_methods();
    m->set_id("power");
    m->set_type(static_cast<pb::KRCSMethod::KRCSMethodType>(9));
    m->add_params()->set_name("no id");
    auto *range = method.add_methods();
    range->set_id("level");
    range->set_type(pb::KRCSMethod::KRCSMethodType_Range);
    method.add_methods()->set_name("no id");
    ASSERT_TRUE(
        push(DeviceNotice(5, 42, {method, WireDevice(nullptr, "nameless", 1), WireDevice("light-1", "L", 2)}), 2));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"enabled", "list:0:2"})) << "action 5 is taken as the initial list";
    EXPECT_TRUE(log.Contains("unknown error code: 42"));
    ASSERT_EQ(context->GetControlSystemDevices().size(), 2u);
    const KRC::KRCControlSystemDevice &projector = context->GetControlSystemDevices()[0];
    EXPECT_EQ(context->GetControlSystemDeviceList().errorCode, -1);
    EXPECT_EQ(projector.status, 0) << "status 7";
    ASSERT_EQ(projector.methods.size(), 2u) << "the method without an id is dropped";
    EXPECT_EQ(projector.methods[0].type, 0) << "method type 9";
    EXPECT_TRUE(projector.methods[0].params.empty()) << "the parameter without an id is dropped";
    EXPECT_EQ(projector.methods[1].type, 4);
    EXPECT_EQ(context->GetControlSystemDevices()[1].id.str(), "light-1");

    // Add one, then update a known one and an unknown one.
    s.calls.clear();
    ASSERT_TRUE(push(DeviceNotice(1, 0, {WireDevice("screen-1", "Screen", 0)}), 2));
    EXPECT_EQ(s.calls.back(), "list:1:1");
    EXPECT_EQ(context->GetControlSystemDevices().size(), 3u);
    s.calls.clear();
    ASSERT_TRUE(push(DeviceNotice(2, 10, {WireDevice("light-1", "Ceiling", 2), WireDevice("fan-1", "Fan", 0)}), 2));
    ASSERT_EQ(context->GetControlSystemDevices().size(), 4u);
    EXPECT_EQ(context->GetControlSystemDevices()[1].name.str(), "Ceiling");
    EXPECT_EQ(context->GetControlSystemDevices()[3].id.str(), "fan-1");
    EXPECT_EQ(context->GetControlSystemDeviceList().errorCode, 10);

    // A list with devices but without its error code resets the room's list.
    s.calls.clear();
    ASSERT_TRUE(push(DeviceNotice(0, -100, {WireDevice("x-1", "X", 0)}), 1));
    EXPECT_EQ(s.calls, std::vector<std::string>{"disabled"});
    EXPECT_FALSE(context->IsControlSystemEnabled());
    EXPECT_TRUE(context->GetControlSystemDevices().empty());

    // Scenes: an "open room controls" notice is not a scene list; an empty scene list clears the scenes.
    sim->PushControlSystem();
    ASSERT_TRUE(RunUntil([&] { return context->GetControlSystemSceneList().size() == 2; }));
    pb::PTNotificationProto other;
    other.set_type(pb::PTRequestProto::PT_KRCS_COMMAND);
    other.mutable_krcs_command()->set_command_type(1);
    other.mutable_krcs_command()->add_scene_infos()->set_id("s");
    s.calls.clear();
    sim->PushPtNotification(other);
    pb::PTNotificationProto none;
    none.set_type(pb::PTRequestProto::PT_KRCS_COMMAND);
    none.mutable_krcs_command()->set_command_type(0);
    ASSERT_TRUE(push(none, 1));
    EXPECT_EQ(s.calls, std::vector<std::string>{"scenes:0"}) << "the other command kind reached the sinks";
    EXPECT_TRUE(context->GetControlSystemSceneList().empty());
}
