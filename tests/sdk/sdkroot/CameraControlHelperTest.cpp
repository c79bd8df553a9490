// The public camera control helper: every operation passes the precondition frame and its own checks
// before the room's core camera helper is asked, in the order the checks are made; the values it
// hands the core (mirrored directions, the main camera as no device, a camera's name and alias); the
// room's answers converted for the sinks; and the multi-camera state changes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "SdkFixture.h"
#include "ServiceComponents/CalibrationHelper.h"
#include "ServiceComponents/CameraControlHelper.h"
#include "Util/KRCKVONotification.h"

namespace camera_control_helper_test {

using namespace KRCSDK;

namespace {

using Text = Pmx::CStringT<char>;

// A core camera helper whose answers the test sets; each command is recorded as one line.
struct FakeCameraCore : KRC::IKRCCameraControlHelper {
    // Commands land here in call order, refused ones included, while the queries further down
    // leave no trace. An empty list therefore means that no command was sent, not that the core
    // was left entirely alone.
    std::vector<std::string> calls;
    // The return value shared by the commands. Setting it to false plays a room that refuses the
    // hand-over, which the public helper reports as 1.
    bool handOver = true;
    // The defaults describe a willing room: nothing mirrored and each permission granted. A case
    // changes just the answer that should cause its refusal.
    int mirrored = 0, controllable = 1, speed = 1, switchable = 1, main = 1, active = 1, preset = 1;
    // Apart from kaloControl these start at 0, so boundary, calibration, companion and BYOD checks
    // refuse until a case opts in.
    int kaloControl = 1, byod = 0, boundary = 0, boundaryEnabled = 0, companionCameras = 0, calibrationSupported = 0;
    std::vector<KRC::KRCDevice> directorCameras;
    KRC::KRCCameraSharingStatus sharing;
    // One status stands for whichever participant is asked about. For switching a camera, the
    // default gives 123, canSwitchCamera alone gives 3, and canSwitchCamera with amIControlling
    // lets the call through.
    KRC::KRCCameraControlStatus user;
    std::vector<KRC::KRCDevice> cameras;
    // Weak pointers keep the fake from extending the life of the sink it was given. A test has to
    // lock one before it can play the room's side.
    std::vector<std::weak_ptr<KRC::IKRCCameraControlHelperSink>> sinks;
    // An empty field means that the room has sent no calibration notice, which is a different
    // state for the wizard from a notice with default values.
    Pmx::OptionalField<KRC::KRCDirectorCalibrationNot> calibration;
    // Handed out by reference, so a test can alter the result in place and the wizard sees the new
    // value the next time it asks.
    KRC::KRCCameraBoundaryNot boundaryNot;

    // The comma operator records the line first and then yields handOver. A refused command is
    // thus still visible in calls, which lets a test tell "refused by the room" from "stopped by a
    // check".
    bool Call(const std::string &line) { return calls.push_back(line), handOver; }
    void AddSink(std::weak_ptr<KRC::IKRCCameraControlHelperSink> sink) override { sinks.push_back(sink); }
    // The device is a pointer because it may be absent, and a null one is written as "-". "mirror
    // 1 0 cam-1" reads as mirrored 1, control type 0, device cam-1. The unnamed last argument is
    // left out of the line.
    bool MirrorOwnVideo(int m, KRC::KRCCameraControlType t, const Text *d, const Text &) override {
        return Call("mirror " + std::to_string(m) + " " + std::to_string(t) + " " + (d ? d->str() : "-"));
    }
    // The alias stands in brackets so that an empty one stays visible as "[]" and cannot be
    // confused with a missing field.
    bool SetCameraPreset(unsigned i, const Text &d, const Text &n, const Text &a, const Text &) override {
        return Call("save " + std::to_string(i) + " " + d.str() + " " + n.str() + " [" + a.str() + "]");
    }
    bool GoToCameraPreset(unsigned i, const Text &d, const Text &n, const Text &a, const Text &) override {
        return Call("goto " + std::to_string(i) + " " + d.str() + " " + n.str() + " [" + a.str() + "]");
    }
    // Index, new name and device are recorded; the remaining arguments are not, so a wrong camera
    // name or alias passed here would go unnoticed by these tests.
    bool NameCameraPreset(unsigned i, const Text &name, const Text &d, const Text &, const Text &,
                          const Text &) override {
        return Call("name " + std::to_string(i) + " " + name.str() + " " + d.str());
    }
    bool SetCameraDefaultPosition(unsigned i, const Text &d, const Text &, const Text &, const Text &) override {
        return Call("default " + std::to_string(i) + " " + d.str());
    }
    bool CancelCameraDefaultPosition(unsigned i, const Text &d, const Text &, const Text &, const Text &) override {
        return Call("cancel " + std::to_string(i) + " " + d.str());
    }
    bool GetCameraIntelligentStatus(const Text &) override { return Call("status"); }
    // A null device is how the main camera is addressed, and it is written as "main". A further
    // camera shows its own id, as in "mode 1 cam-2".
    bool ChangeSmartCameraMode(KRC::KRCSmartCameraMask m, const Text *d, const Text &) override {
        return Call("mode " + std::to_string(m) + " " + (d ? d->str() : "main"));
    }
    // Just the number of cameras is taken from info; the bracketed id, the field and the value
    // come from adjust. Steps that name no boundary show up as "[] -1 0".
    bool DirectorCalibrate(KRC::KRCCalibrationAction a, const KRC::KRCDirectorCalibrationInfo &info,
                           const KRC::KRCIDCameraBoundaryAdjustInfo &adjust) override {
        return Call("calibrate " + std::to_string(a) + " cameras:" + std::to_string(info.cameras.size()) + " [" +
                    adjust.deviceID.str() + "] " + std::to_string(adjust.adjustField) + " " +
                    std::to_string(adjust.adjustValue));
    }
    // The order is user, [device], action, state, accept, type. "control 7 [] 1 0 1 2" is
    // participant 7, no device id, action 1, state 0, accept 1, type 2.
    bool ControlCamera(int u, const Text &d, KRC::KRCCameraControlAction a, KRC::KRCCameraControlState s, int accept,
                       KRC::KRCCameraControlType t, const Text &) override {
        return Call("control " + std::to_string(u) + " [" + d.str() + "] " + std::to_string(a) + " " +
                    std::to_string(s) + " " + std::to_string(accept) + " " + std::to_string(t));
    }
    bool UpdatePanTilt(unsigned s, const Text &d, KRC::KRCCameraControlType t, const Text &) override {
        return Call("speed " + std::to_string(s) + " " + d.str() + " " + std::to_string(t));
    }
    bool SwitchCamera() override { return Call("switch"); }
    // A display name adds the word " display" to the line and a missing alias is spelled out. An
    // expected line without these words therefore proves which optional fields were left unset,
    // not merely empty.
    bool SwitchToCamera(const KRC::KRCDevice &d) override {
        return Call("switch to " + d.id.str() + " " + d.name.str() + " " +
                    (d.alias.has_value() ? d.alias.value().str() : "(no alias)") +
                    (d.displayName.has_value() ? " display" : ""));
    }
    bool SwitchCameraForUser(int u) override { return Call("switch user " + std::to_string(u)); }
    bool EnableSpeakerSwitching(int e) override { return Call("speaker " + std::to_string(e)); }
    bool OpenMultipleCamera(const Text &d, int o, const Text &) override {
        return Call("multi " + d.str() + " " + std::to_string(o));
    }
    bool EnableCompanionKRCamera(int e, int m, const Text &c) override {
        return Call("companion " + std::to_string(e) + " " + std::to_string(m) + " " + c.str());
    }
    bool ConfigCameraBoundary(KRC::KRCCameraBoundaryAction a, const Text &d, KRC::KRCCameraBoundaryAdjustField f,
                              int v) override {
        return Call("boundary " + std::to_string(a) + " [" + d.str() + "] " + std::to_string(f) + " " +
                    std::to_string(v));
    }
    // The mode number comes first, then the on/off flag, then the bracketed camera id. "update
    // boundary 4 1 []" means mode 4 switched on with no camera named.
    bool UpdateBoundary(const KRC::KRCSmartCameraMode &m, const Text &d) override {
        return Call("update boundary " + std::to_string(m.mode) + " " + std::to_string(m.isEnable) + " [" + d.str() +
                    "]");
    }
    // The queries from here on answer from the fields above and ignore which device or companion
    // they are asked about. A case that must treat two cameras differently has to do so through
    // the room's contexts instead.
    int IsCameraVideoMirrored(const Text &, const Text &) override { return mirrored; }
    int CanCameraBeControlled(const Text &, const Text &) override { return controllable; }
    int CanCameraControlPanTiltSpeed(const Text &, const Text &) override { return speed; }
    int CanSwitchCamera() override { return switchable; }
    const KRC::KRCCameraSharingStatus &GetCameraSharingStatus() override { return sharing; }
    KRC::KRCCameraControlStatus GetUserCameraControlStatus(int) override { return user; }
    int IsMainCamera(const Text &) override { return main; }
    int IsActiveCamera(const Text &, const Text &) override { return active; }
    int IsSupportedCameraCalibration() override { return calibrationSupported; }
    std::vector<KRC::KRCDevice> GetIntelligentDirectorCameras() override { return directorCameras; }
    // Returns a reference to the field, so replacing the notice between two wizard calls changes
    // what the wizard finds.
    const Pmx::OptionalField<KRC::KRCDirectorCalibrationNot> &GetDirectorCalibrationNot() override {
        return calibration;
    }
    int CanDirectorCalibrationCameraBeControlled(const Text &) override { return 0; }
    int IsSupportedCameraBoundary() override { return boundary; }
    const KRC::KRCCameraBoundaryNot &GetCameraBoundaryConfigurationNoti() override { return boundaryNot; }
    int CanCameraBoundaryCameraBeControlled(const Text &) override { return 0; }
    int IsBoundaryEnabledInTheSmartCameraMode(KRC::KRCSmartCameraMask) override { return boundaryEnabled; }
    int IsCameraControlEnableInKaloMeeting() override { return kaloControl; }
    int IsCameraControlEnableInIntegrationMeeting() override { return 0; }
    int IsCanDoPreset(const Text &, const Text &) override { return preset; }
    int GetCompanionKRCameraNumber(const Text &) override { return companionCameras; }
    // Looks up by id alone and ignores the companion argument. The returned pointer refers into
    // the cameras vector, so adding or removing a camera would invalidate it.
    const KRC::KRCDevice *GetCamera(const Text &id, const Text &) override {
        for (const auto &c : cameras)
            if (c.id == id) return &c;
        // Null stands for an unknown camera; it is what makes recalling a preset on "cam-9" end
        // with 139.
        return nullptr;
    }
    int CanChangeCameraModeOrCameraPresetInBYODMode(const Text &) override { return byod; }
};

// A public sink that turns each callback into one text line, so that order and content can be
// compared with a single list. Payloads with too many fields for a line are also kept whole, the
// latest replacing the one before.
struct RecordingCameraSink : ICameraControlHelperSink {
    std::vector<std::string> calls;
    CameraPresetInfo preset;
    CameraIntelligentVavuInfo vavu;
    FarEndCameraControlInfo farEnd;
    std::vector<CameraControlInfo> multi;
    // The two flags are written without a space, web first and KR second, so "10" means on for the
    // web and off for KR.
    void OnUpdateSpeakerSwitchingSettingsNotification(const SpeakerSwitchingSetting &s) override {
        calls.push_back("speaker setting " + std::to_string(s.enabledOnWeb) + std::to_string(s.enabledOnKR));
    }
    void OnEnableSpeakerSwitchingResult(int r, bool e) override {
        calls.push_back("speaker result " + std::to_string(r) + " " + std::to_string(e));
    }
    void OnUpdateCameraIntelligentVavuNotification(const CameraIntelligentVavuInfo &i) override {
        calls.push_back("vavu");
        vavu = i;
    }
    void OnUpdateMultiCameraEnabled(bool e) override { calls.push_back("multi enabled " + std::to_string(e)); }
    void OnUpdateMaxMultiCameraCount(int c) override { calls.push_back("max " + std::to_string(c)); }
    void OnUpdateMainCameraControlInfo(const CameraControlInfo &i) override {
        calls.push_back("main " + i.deviceID + " " + std::to_string(i.panTiltSpeedPercentage));
    }
    // The line carries just the number of cameras; the entries themselves are kept in multi.
    void OnUpdateMultiCameraControlInfos(const std::vector<CameraControlInfo> &i) override {
        calls.push_back("multi infos " + std::to_string(i.size()));
        multi = i;
    }
    void OnCameraPanTiltResult(const CameraPanTiltResult &r) override {
        calls.push_back("pan tilt " + std::to_string(r.result) + " [" + r.deviceId + "] " +
                        std::to_string(r.panTiltSpeedPercentage));
    }
    // The digits after the user are canMoveCamera and canVavuCamera: "user status 7 10" is
    // participant 7, whose camera can move but not vavu.
    void OnUpdateMeetingUserCameraControlStatus(int u, const CameraControlStatus &s) override {
        calls.push_back("user status " + std::to_string(u) + " " + std::to_string(s.canMoveCamera) +
                        std::to_string(s.canVavuCamera));
    }
    void OnFarEndCameraControlNotification(const FarEndCameraControlInfo &i) override {
        calls.push_back("far end " + std::to_string(i.type));
        farEnd = i;
    }
    // Result, control type and acceptance in this order, so "control result 0 0 1" is result 0,
    // type 0, accepted.
    void OnCameraControlResult(int r, CameraControlType t, bool a) override {
        calls.push_back("control result " + std::to_string(r) + " " + std::to_string(t) + " " + std::to_string(a));
    }
    void OnTreatedCameraControlRequestNotification(bool a, int u) override {
        calls.push_back("treated " + std::to_string(a) + " " + std::to_string(u));
    }
    void OnMirrorVideoResult(const MirrorVideoResult &r) override {
        calls.push_back("mirror result " + std::to_string(r.result) + " " + std::to_string(r.isMirrored));
    }
    void OnUpdateCameraPresetInfo(const CameraPresetInfo &p) override {
        calls.push_back("preset " + std::to_string(p.supportedPresetCount));
        preset = p;
    }
};

// Gives each test a room named "room" that is in a meeting, holds one camera and has a willing
// fake core behind the helper. Tests that need many independent rooms call Prepare, which repeats
// this arrangement under another id.
class CameraControlHelperTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        room = &controller->Room("room");
        // The key is the name under which the public helper finds its core. Erasing or replacing
        // this entry is how the tests take the core away or swap it.
        room->helpers["KRCCameraControl"] = core;
        KRC::KRCDevice camera;
        camera.id = "cam-1";
        camera.name = "Room Camera";
        // Name and alias differ from the id so that the preset cases can show all three reaching
        // the core: "save 3 cam-1 Room Camera [Front]".
        camera.alias = Text("Front");
        core->cameras.push_back(camera);
        InMeeting(true);
        helper = CCameraControlHelper::CreateHelper("room");
    }
    // Keeps the meeting status and the session type in step, because different checks read
    // different ones. Changing just the status makes mirroring answer 221, while changing just the
    // session type makes moving a participant's camera answer 15.
    void InMeeting(bool in) {
        room->preMeetingContext->SetMeetingStatus(in ? KRC::KRCMeetingStatusInMeeting
                                                     : KRC::KRCMeetingStatusNotInMeeting);
        room->meeting->sessionType = in ? KRC::KRCConfSessionTypeNormal : KRC::KRCConfSessionTypeNotInMeeting;
    }

    // A room of its own with a fresh core camera helper, in a meeting.
    std::shared_ptr<FakeCameraCore> Prepare(const std::string &id) {
        // A fresh fake starts with an empty call list and default answers, so nothing from another
        // case can show up in its results.
        auto fresh = std::make_shared<FakeCameraCore>();
        krctest::FakeRoom &r = controller->Room(id);
        r.helpers["KRCCameraControl"] = fresh;
        // Copies the list, so a later change to one core's cameras does not reach the other.
        fresh->cameras = core->cameras;
        // Status and session type are set by hand here because InMeeting works on the fixture's
        // own room, not on the one being prepared.
        r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusInMeeting);
        r.meeting->sessionType = KRC::KRCConfSessionTypeNormal;
        return fresh;
    }

    // The fixture shares ownership with the room's helper table. The core therefore stays alive
    // after a test replaces or erases that entry, and its call list can still be read.
    std::shared_ptr<FakeCameraCore> core = std::make_shared<FakeCameraCore>();
    // Non-owning: it points at the room held by the controller, and SetUp fills it in.
    krctest::FakeRoom *room = nullptr;
    std::shared_ptr<CCameraControlHelper> helper;
};

// A companion room "comp" listing cam-1 as its main camera and again among its other cameras.
KRC::KRCCompanionKRDeviceInfo CompanionWithCam1(int mainCapability, int otherCapability) {
    KRC::KRCCompanionKRDeviceInfo companion;
    companion.companionKRID = "comp";
    KRC::KRCCameraControlInfo main, other;
    // Both entries get the same id on purpose. With a duplicate, the differing capabilities below
    // reveal which of the two entries the helper goes by.
    main.deviceID = other.deviceID = "cam-1";
    main.smartCameraCapability = mainCapability;
    other.smartCameraCapability = otherCapability;
    companion.mainCameraInfo = main;
    companion.multiCameraInfo = {other};
    return companion;
}

// A room whose boundary is allowed in group focus, with its main camera in `mode` and these cameras (the manually
// selected flag: -1 absent).
void BoundaryRoom(FakeCameraCore &core, krctest::FakeRoom &room, int mode,
                  const std::vector<std::pair<const char *, int>> &cameras) {
    // Support by the room is the first condition for a boundary. Without it the enabling call
    // answers 125 whatever the mode is.
    core.boundary = 1;
    KRC::KRCBoundaryInfo boundary;
    // The capability is a mask of modes. Bit 4 is group focus, so a main camera in mode 4 matches
    // (4 & 4) and one in mode 2 does not (2 & 4 is 0).
    boundary.cameraBoundaryCapability = 4;
    room.preMeetingContext->SetCameraBoundaryConfigurationInfo(boundary);
    KRC::KRCCameraControlInfo main;
    main.deviceID = "cam-1";
    main.smartCameraMode.mode = mode;
    room.meetingContext->SetMainCameraControlInfo(main);
    // Drops whatever cameras the room already had, so the selection is decided by the given list
    // alone.
    room.preMeetingContext->m_DeviceInfos.cameras.clear();
    // The given order is preserved, and it matters: with two manually selected cameras the later
    // one is named.
    for (const auto &[id, selected] : cameras) {
        KRC::KRCDevice camera;
        camera.id = id;
        // A negative value leaves the optional flag unset, while 0 sets it explicitly to "not
        // selected". Both forms have to be treated as not selected.
        if (selected >= 0) camera.manuallySelected = selected;
        room.preMeetingContext->m_DeviceInfos.cameras.push_back(camera);
    }
}

struct Case {
    // Shown by the trace when an expectation fails, since the cases share the same lines of test
    // code.
    const char *name;
    // Runs after Prepare and before the helper is created, so it starts from a willing room in a
    // meeting and has to state just the deviation.
    std::function<void(FakeCameraCore &, krctest::FakeRoom &)> setup;
    std::function<KRCSDKError(ICameraControlHelper &)> call;
    // The expected public result: 0 when the call was handed over, otherwise the code of the check
    // that stopped it. Where several checks would fail, this number shows which of them is made
    // first.
    int expected;
    const char *coreCall; // empty: the core is not asked
};

} // namespace

// Runs a table in which each case gets its own room, core and helper. The result code shows which
// check answered, and the recorded line shows exactly what was handed over.
TEST_F(CameraControlHelperTest, ChecksComeInOrderAndOnlyAPassingCallReachesTheCore) {
    // For cases where the prepared defaults already lead to the expected result.
    const auto none = [](FakeCameraCore &, krctest::FakeRoom &) {};
    // A row reads: name, deviation from the willing room, call, result, core line. The row for
    // switching on a room that cannot sets switchable to 0, expects 123 and leaves the line empty.
    const std::vector<Case> cases = {
        // Selection and multiple cameras
        {"switch", none, [](auto &h) { return h.SwitchCamera(); }, 0, "switch"},
        {"switch on a room that cannot", [](auto &c, auto &) { c.switchable = 0; },
         [](auto &h) { return h.SwitchCamera(); }, 123, ""},
        {"switch to a camera sends id, name and alias only", none,
         [](auto &h) {
             // All four fields are filled, yet the expected line ends at the alias. A display name
             // passed along would append " display" and fail the comparison.
             Device d;
             d.id = "cam-2";
             d.name = "Wide";
             d.alias = "Back";
             d.displayName = "never sent";
             return h.SwitchToCamera(d);
         },
         0, "switch to cam-2 Wide Back"},
        {"switch to a camera without alias", none,
         [](auto &h) {
             // The alias stays unset here, and the core must receive no alias at all, not an empty
             // one: the fake writes "(no alias)" just for the missing value.
             Device d;
             d.id = "cam-2";
             d.name = "Wide";
             return h.SwitchToCamera(d);
         },
         0, "switch to cam-2 Wide (no alias)"},
        {"switch user 0", none, [](auto &h) { return h.SwitchUserCamera(0); }, 6, ""},
        {"switch an unknown participant's camera", none, [](auto &h) { return h.SwitchUserCamera(7); }, 123, ""},
        {"switch a participant's camera not controlled: feature before privilege",
         [](auto &c, auto &) { c.user.canSwitchCamera = 1; }, [](auto &h) { return h.SwitchUserCamera(7); }, 3, ""},
        {"switch a controlled participant's camera",
         [](auto &c, auto &) { c.user.canSwitchCamera = c.user.amIControlling = 1; },
         [](auto &h) { return h.SwitchUserCamera(7); }, 0, "switch user 7"},
        {"open a further camera without id", none, [](auto &h) { return h.OpenMultipleCamera("", true, "c"); }, 6, ""},
        {"open a further camera", none, [](auto &h) { return h.OpenMultipleCamera("cam-2", true, ""); }, 0,
         "multi cam-2 1"},
        {"companion camera while multi-camera is off", [](auto &c, auto &) { c.companionCameras = 2; },
         [](auto &h) { return h.EnableCompanionKRCamera(true, false, "comp"); }, 131, ""},
        // Pan, tilt, vavu
        {"move a camera that cannot be controlled", [](auto &c, auto &) { c.controllable = 0; },
         [](auto &h) { return h.ControlLocalCamera("cam-1", CameraControlActionUp, CameraControlTypeStart, ""); }, 120,
         ""},
        {"move left on a mirrored camera goes right", [](auto &c, auto &) { c.mirrored = 1; },
         [](auto &h) { return h.ControlLocalCamera("cam-1", CameraControlActionLeft, CameraControlTypeStart, ""); }, 0,
         "control 0 [cam-1] 3 0 1 0"},
        {"out-of-range action and type go as up and start", none,
         [](auto &h) {
             // Neither 9 nor 12 is a known value. They are replaced, not refused: action 0 and
             // state 0 reach the core and the call answers 0.
             return h.ControlLocalCamera("cam-1", static_cast<CameraControlAction>(9),
                                         static_cast<CameraControlType>(12), "");
         },
         0, "control 0 [cam-1] 0 0 1 0"},
        {"stop the shared camera although it cannot be controlled", none,
         [](auto &h) { return h.ControlShareCamera("share", CameraControlActionUp, CameraControlTypeStop); }, 0,
         "control 0 [share] 0 2 1 1"},
        {"answer a request on the shared camera", none,
         [](auto &h) {
             // Answering a request makes no sense for the shared camera, so the type itself is
             // refused as a bad parameter with 6, whereas stopping the same camera is let through.
             return h.ControlShareCamera("share", CameraControlActionUp, CameraControlTypeRespondRemoteControl);
         },
         6, ""},
        {"vavu a participant's camera that can only move",
         [](auto &c, auto &) { c.user.amIControlling = c.user.canMoveCamera = 1; },
         [](auto &h) { return h.ControlUserCamera(7, CameraControlActionVavuIn, CameraControlTypeStart); }, 122, ""},
        {"pan a participant's camera", [](auto &c, auto &) { c.user.amIControlling = c.user.canMoveCamera = 1; },
         [](auto &h) { return h.ControlUserCamera(7, CameraControlActionDown, CameraControlTypeStart); }, 0,
         "control 7 [] 1 0 1 2"},
        {"request control before holding it", [](auto &c, auto &) { c.user.canIRequestControl = 1; },
         [](auto &h) { return h.ControlUserCamera(7, CameraControlActionUp, CameraControlTypeRequestRemoteControl); },
         0, "control 7 [] 0 5 1 2"},
        {"move a participant's camera outside a meeting-like session",
         [](auto &, auto &r) { r.meeting->sessionType = KRC::KRCConfSessionTypeWebinarBackstage; },
         [](auto &h) { return h.ControlUserCamera(7, CameraControlActionUp, CameraControlTypeStart); }, 15, ""},
        {"decline a participant", none, [](auto &h) { return h.RespondRemoteCameraControlFromUser(7, false); }, 0,
         "control 7 [] 0 3 0 2"},
        {"speed 0", none, [](auto &h) { return h.UpdateLocalCameraPanTilt(0, "cam-1", ""); }, 6, ""},
        {"speed 250 is sent unchanged", none, [](auto &h) { return h.UpdateLocalCameraPanTilt(250, "cam-1", ""); }, 0,
         "speed 250 cam-1 0"},
        {"speed of a camera without one", [](auto &c, auto &) { c.speed = 0; },
         [](auto &h) { return h.UpdateLocalCameraPanTilt(10, "cam-1", ""); }, 124, ""},
        {"shared camera speed without a reported one", none,
         [](auto &h) { return h.UpdateShareCameraPanTilt(10, "share"); }, 124, ""},
        {"mirror a camera already mirrored", [](auto &c, auto &) { c.mirrored = 1; },
         [](auto &h) { return h.MirrorLocalVideo(true, "cam-1", ""); }, 10, ""},
        {"mirror outside a meeting",
         [](auto &, auto &r) { r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusNotInMeeting); },
         [](auto &h) { return h.MirrorLocalVideo(true, "cam-1", ""); }, 221, ""},
        {"mirror while camera control is off in the meeting", [](auto &c, auto &) { c.kaloControl = 0; },
         [](auto &h) { return h.MirrorLocalVideo(true, "cam-1", ""); }, 127, ""},
        {"mirror a camera", none, [](auto &h) { return h.MirrorLocalVideo(true, "cam-1", ""); }, 0, "mirror 1 0 cam-1"},
        {"mirror the shared camera named in another case",
         [](auto &, auto &r) {
             // Sharing and control are both granted, so the one thing left to refuse the call is
             // the id: the room says "Share", the caller "share". The comparison respects case and
             // the answer is 128.
             KRC::KRCCameraSharingStatus s;
             s.isSharing = s.canBeControlled = 1;
             s.deviceId = "Share";
             r.meetingContext->SetCameraSharingStatus(s);
         },
         [](auto &h) { return h.MirrorShareVideo(true, "share"); }, 128, ""},
        // Presets and speaker switching
        {"recall a preset of an unknown camera: before any feature check", [](auto &c, auto &) { c.controllable = 0; },
         [](auto &h) { return h.GoToCameraPreset(1, "cam-9", ""); }, 139, ""},
        {"save a preset sends the camera's name and alias", none,
         [](auto &h) { return h.SetCameraPreset(3, "cam-1", ""); }, 0, "save 3 cam-1 Room Camera [Front]"},
        {"name a preset", none, [](auto &h) { return h.NameCameraPreset(2, "Lectern", "cam-1", ""); }, 0,
         "name 2 Lectern cam-1"},
        {"preset on a camera without presets", [](auto &c, auto &) { c.preset = 0; },
         [](auto &h) { return h.SetCameraDefaultPosition(1, "cam-1", ""); }, 129, ""},
        {"preset outside a meeting without BYOD permission",
         [](auto &, auto &r) { r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusNotInMeeting); },
         [](auto &h) { return h.CancelCameraDefaultPosition(1, "cam-1", ""); }, 9, ""},
        {"preset outside a meeting with BYOD permission",
         [](auto &c, auto &r) {
             // The same situation as the case before, which answered 9, except that the room now
             // grants the BYOD permission. That alone turns the refusal into a hand-over.
             r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusNotInMeeting);
             c.byod = 1;
         },
         [](auto &h) { return h.CancelCameraDefaultPosition(1, "cam-1", ""); }, 0, "cancel 1 cam-1"},
        {"speaker switching not allowed for the account", none, [](auto &h) { return h.EnableSpeakerSwitching(true); },
         130, ""},
        {"speaker switching not allowed for the account, outside a meeting: the account comes first",
         [](auto &, auto &r) { r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusNotInMeeting); },
         [](auto &h) { return h.EnableSpeakerSwitching(true); }, 130, ""},
        {"speaker switching outside a meeting",
         [](auto &, auto &r) {
             // The web setting has to be on here; otherwise the account check would answer 130 and
             // the meeting check, which answers 221, would not be reached.
             r.meetingContext->SetSpeakerSwitchingEnabledOnWeb(1);
             r.preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusNotInMeeting);
         },
         [](auto &h) { return h.EnableSpeakerSwitching(true); }, 221, ""},
        {"speaker switching already on",
         [](auto &, auto &r) {
             // Allowed for the account and already on in the room: asking for the state that is
             // already there answers 10 and sends nothing.
             r.meetingContext->SetSpeakerSwitchingEnabledOnWeb(1);
             r.meetingContext->SetSpeakerSwitchingEnabledOnKR(1);
         },
         [](auto &h) { return h.EnableSpeakerSwitching(true); }, 10, ""},
        {"speaker switching on", [](auto &, auto &r) { r.meetingContext->SetSpeakerSwitchingEnabledOnWeb(1); },
         [](auto &h) { return h.EnableSpeakerSwitching(true); }, 0, "speaker 1"},
        // Smart modes and boundary
        {"group focus on a manual-only camera", none,
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskGroupFocus, "cam-1", ""); }, 125, ""},
        {"manual on the main camera sends no device",
         [](auto &, auto &r) {
             // Capability 1 covers manual mode and the fake reports cam-1 as the main camera. The
             // check passes on the id, but the core is given no device, hence "main".
             KRC::KRCCameraControlInfo main;
             main.deviceID = "cam-1";
             main.smartCameraCapability = 1;
             r.meetingContext->SetMainCameraControlInfo(main);
         },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskManual, "cam-1", ""); }, 0, "mode 1 main"},
        {"manual on a further camera sends its id", [](auto &c, auto &) { c.main = 0; },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskManual, "cam-2", ""); }, 0, "mode 1 cam-2"},
        {"smart mode without a camera", none,
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskManual, "", ""); }, 6, ""},
        {"a companion room's camera is judged by its last entry: the main entry allows, the other does not",
         [](auto &, auto &r) { r.preMeetingContext->SetCompanionKRDeviceInfos({CompanionWithCam1(1 | 4, 1)}); },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskGroupFocus, "cam-1", "comp"); }, 125, ""},
        {"a companion room's camera is judged by its last entry: the other entry allows",
         [](auto &c, auto &r) {
             // With main at 0 the id is sent instead of being dropped. The companion's main entry
             // allows manual alone (1), its other entry allows 1 | 4 = 5, and the later entry
             // decides, so group focus (4) passes.
             c.main = 0;
             r.preMeetingContext->SetCompanionKRDeviceInfos({CompanionWithCam1(1, 1 | 4)});
         },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskGroupFocus, "cam-1", "comp"); }, 0,
         "mode 4 cam-1"},
        {"a camera of an unknown companion room is manual only",
         [](auto &, auto &r) { r.preMeetingContext->SetCompanionKRDeviceInfos({CompanionWithCam1(1 | 4, 1 | 4)}); },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskGroupFocus, "cam-1", "other"); }, 125, ""},
        {"a further camera is judged by its multi-camera entry",
         [](auto &c, auto &r) {
             // Once the camera is not the main one, its capability comes from the multi-camera
             // list. 1 | 2 = 3 contains single focus (2), so the mode is sent together with the
             // id.
             c.main = 0;
             KRC::KRCCameraControlInfo further;
             further.deviceID = "cam-2";
             further.smartCameraCapability = 1 | 2;
             r.meetingContext->SetMultiCameraControlInfos({further});
         },
         [](auto &h) { return h.ChangeSmartCameraMode(SmartCameraMaskSingleFocus, "cam-2", ""); }, 0, "mode 2 cam-2"},
        {"boundary where the room has none", none,
         [](auto &h) { return h.EnableCameraBoundaryInCurrentSmartCameraMode(true); }, 125, ""},
        {"boundary where the main camera's mode does not allow it", [](auto &c, auto &r) { BoundaryRoom(c, r, 2, {}); },
         [](auto &h) { return h.EnableCameraBoundaryInCurrentSmartCameraMode(true); }, 125, ""},
        {"boundary already on in the current mode",
         [](auto &c, auto &r) {
             // Room support and mode 4 both pass, which leaves the state check to answer: the
             // boundary is already enabled, so the result is 10, not 125.
             BoundaryRoom(c, r, 4, {});
             c.boundaryEnabled = 1;
         },
         [](auto &h) { return h.EnableCameraBoundaryInCurrentSmartCameraMode(true); }, 10, ""},
        {"boundary names the later of two manually selected cameras",
         [](auto &c, auto &r) {
             // cam-1 is taken first and then replaced by cam-3. The unset flag of cam-2 and the
             // explicit 0 of cam-4 select nothing, and cam-4 does not undo the earlier choice.
             BoundaryRoom(c, r, 4, {{"cam-1", 1}, {"cam-2", -1}, {"cam-3", 1}, {"cam-4", 0}});
         },
         [](auto &h) { return h.EnableCameraBoundaryInCurrentSmartCameraMode(true); }, 0,
         "update boundary 4 1 [cam-3]"},
        {"boundary without a manually selected camera names none",
         [](auto &c, auto &r) {
             // A missing selection is not an error: the command still goes out, with an empty
             // camera id.
             BoundaryRoom(c, r, 4, {{"cam-1", 0}, {"cam-2", -1}});
         },
         [](auto &h) { return h.EnableCameraBoundaryInCurrentSmartCameraMode(true); }, 0, "update boundary 4 1 []"},
        {"intelligent status outside a meeting",
         [](auto &c, auto &r) {
             (void)c;
             // Just the session type is changed; the meeting status set by Prepare stays. The
             // status request goes through where moving a participant's camera is refused for its
             // session type.
             r.meeting->sessionType = KRC::KRCConfSessionTypeNotInMeeting;
         },
         [](auto &h) { return h.GetCameraIntelligentStatus(""); }, 0, "status"},
    };
    // The counter gives the rooms the ids "room-1", "room-2" and so on, which also differ from the
    // fixture's own "room".
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "room-" + std::to_string(++n);
        auto fresh = Prepare(id);
        // The setup comes before the helper is created, so the helper finds the case's room state
        // from its first moment.
        c.setup(*fresh, controller->Room(id));
        auto subject = CCameraControlHelper::CreateHelper(Text(id));
        EXPECT_EQ(c.call(*subject), c.expected);
        if (*c.coreCall) {
            // A fatal check, because the next line calls front(), which is undefined on an empty
            // vector. The count also catches a command that was sent twice.
            ASSERT_EQ(fresh->calls.size(), 1u);
            EXPECT_EQ(fresh->calls.front(), c.coreCall);
        } else {
            // The streamed front() is evaluated just when the expectation fails, and then the list
            // has at least one entry, so an empty list is not touched.
            EXPECT_TRUE(fresh->calls.empty()) << fresh->calls.front();
        }
    }
}

// Separates the two kinds of failure: 2 when the room has no core helper, which leaves no tracked
// entry, and 1 when the core was asked and said no.
TEST_F(CameraControlHelperTest, EarlyResultsAreNotTrackedAndARefusedHandOverIsOne) {
    // Starts the count from zero, so that whatever was tracked before this point cannot blur the
    // check below.
    controller->tracked.clear();
    // A helper made for a room without the core camera helper, then one made once it is there.
    room->helpers.erase("KRCCameraControl");
    helper = CCameraControlHelper::CreateHelper("room");
    EXPECT_EQ(helper->SwitchCamera(), 2);
    EXPECT_EQ(helper->SetCameraPreset(1, "cam-1", ""), 2);
    EXPECT_EQ(controller->tracked.size(), 0u);
    // A null sink is accepted quietly with 0, even while the room has no core helper.
    EXPECT_EQ(helper->RegisterSink(nullptr), 0);

    room->helpers["KRCCameraControl"] = core;
    helper = CCameraControlHelper::CreateHelper("room");
    // From here the fake still records commands but returns false for them.
    core->handOver = false;
    EXPECT_EQ(helper->SwitchCamera(), 1);
    // The result was 1, yet the command is in the list: the failure came from the core's answer
    // and not from an earlier check.
    EXPECT_EQ(core->calls, std::vector<std::string>{"switch"});

    // Boundary query: checks pass, the room does not support it.
    bool canEnable = true;
    // The call itself succeeds with 0 and the refusal travels in the out parameter. Starting
    // canEnable at true shows that the helper really writes false to it.
    EXPECT_EQ(helper->CanEnableCameraBoundaryInCurrentSmartCameraMode(canEnable), 0);
    EXPECT_FALSE(canEnable);
}

// Plays the room's side through the sink that the helper registered with the core, and compares
// what two public sinks hear. Both must receive the same lines in the same order.
TEST_F(CameraControlHelperTest, SinksHearTheRoomsAnswersConverted) {
    RecordingCameraSink first, second;
    // Opened before the first registration, since the messages about duplicate and unknown sinks
    // are checked from this capture.
    logging::ScopedLogCapture log;
    EXPECT_EQ(helper->RegisterSink(&first), 0);
    EXPECT_EQ(helper->RegisterSink(&second), 0);
    // Registering the same sink again still answers 0 but adds nothing. A second entry would
    // double each line in first.calls and break the comparison further down.
    EXPECT_EQ(helper->RegisterSink(&first), 0);
    EXPECT_TRUE(log.Contains("[CCameraControlHelper::AddSink] The callback has been registered!"));
    // However many public sinks there are, the core sees one. The helper does the distribution
    // itself.
    ASSERT_EQ(core->sinks.size(), 1u);
    // The core holds a weak pointer; locking it yields the object that the room would call and
    // keeps it alive for the rest of the test.
    auto coreSink = core->sinks.front().lock();
    ASSERT_TRUE(coreSink);

    // Presets: every named preset and the default are handed on as the room gave them; an index no public number
    // can hold is left out.
    KRC::KRCCameraPresetInfo presets;
    presets.supportedPresetCount = 3;
    presets.defaultIndex = 7;
    // 4000000000 exceeds the largest 32-bit int, 2147483647, so that entry is dropped and two
    // remain. The default index 7 is passed on although the count is 3, so no range check against
    // the count takes place.
    presets.namedPresets = {{1, Text("Desk")}, {3, Text("Door")}, {4000000000u, Text("bogus")}};
    coreSink->OnUpdateCameraPresetInfo(Pmx::OptionalField<KRC::KRCCameraPresetInfo>(presets));
    EXPECT_EQ(first.preset.supportedPresetCount, 3);
    EXPECT_EQ(first.preset.defaultIndex, 7);
    EXPECT_EQ(first.preset.namedPresets.size(), 2u);
    EXPECT_EQ(first.preset.namedPresets.at(1), "Desk");
    EXPECT_EQ(first.preset.namedPresets.at(3), "Door");
    // An empty optional must reset the sink's picture: the count returns to 0 and the names of the
    // previous call are gone.
    coreSink->OnUpdateCameraPresetInfo(Pmx::OptionalField<KRC::KRCCameraPresetInfo>());
    EXPECT_EQ(first.preset.supportedPresetCount, 0);
    EXPECT_TRUE(first.preset.namedPresets.empty());

    KRC::KRCCameraIntelligentVavuNot vavu;
    // 3 is not one of the single mode bits 1, 2 and 4 used in this test file; the sink receives it
    // as 1.
    vavu.smartCameraMode.mode = 3;
    vavu.canControlCamera = 1;
    KRC::KRCCameraPresetInfo vavuPresets;
    vavuPresets.supportedPresetCount = 6;
    // Index 0 is a valid preset and must survive the conversion. Three names against a supported
    // count of 6 keep the two numbers apart.
    vavuPresets.namedPresets = {{0, Text("A")}, {2, Text("B")}, {5, Text("C")}};
    vavu.presetInfo = vavuPresets;
    coreSink->OnUpdateCameraIntelligentVavuNotification(vavu);
    EXPECT_EQ(first.vavu.smartCameraMode, 1);
    EXPECT_TRUE(first.vavu.canControlCamera);
    // The room gave no device id, and the sink gets an empty string for it.
    EXPECT_TRUE(first.vavu.deviceId.empty());
    EXPECT_EQ(first.vavu.presetInfo.supportedPresetCount, 6);
    EXPECT_EQ(first.vavu.presetInfo.namedPresets.size(), 3u);
    // The logged number is that of the named presets, 3, and not the supported count, 6.
    EXPECT_TRUE(
        log.Contains("KRC_THIRDPARTY_SDK: OnUpdateCameraIntelligentVavuNotification  onUpdatePresets, preset count3 "));

    KRC::KRCFarEndCameraControlNot farEnd;
    // The type reaches the sinks as the same number, as "far end 3" shows. The notice carries no
    // control status, so the sinks must see the flags as false.
    farEnd.type = 3;
    farEnd.userId = 7;
    coreSink->OnFarEndCameraControlNotification(farEnd);
    EXPECT_FALSE(first.farEnd.status.amIControlling);

    KRC::KRCFarEndCameraControlStatusNot status;
    status.userId = 7;
    status.cameraControlStatus.canMoveCamera = 1;
    coreSink->OnUpdateMeetingUserCameraControlStatus(status);
    KRC::KRCCameraPanTiltResult speed;
    // Result and device id are left at their defaults, so the line reads "pan tilt 0 [] 40".
    speed.panTiltSpeedPercentage = 40;
    coreSink->OnCameraPanTiltResult(speed);
    KRC::KRCCameraControlResult control;
    // 12 is outside the known control types and arrives as 0, the same replacement that is made
    // for commands going the other way.
    control.controlType = 12;
    control.accept = 1;
    coreSink->OnCameraControlResult(control);
    KRC::KRCSpeakerSwitchingRes speaker;
    speaker.result = 5;
    speaker.enable = 1;
    coreSink->OnEnableSpeakerSwitchingResult(speaker);

    // The multi-camera state, from the room's context changes.
    room->preMeetingContext->SetMultiCameraEnabled(2);
    room->preMeetingContext->SetMaxMultiCameraCount(3);
    KRC::KRCCameraControlInfo main;
    main.deviceID = "cam-1";
    main.panTiltSpeedPercentage = 60;
    room->meetingContext->SetMainCameraControlInfo(main);
    // An empty list is still a change worth reporting: the sinks get "multi infos 0" and can clear
    // what they show.
    room->meetingContext->SetMultiCameraControlInfos({});
    // Another name, and a known name carrying another type, reach no sink.
    KRC::KRCKVONotification<int> wrongType("kvoMainCameraControlInfo");
    // The name is a known one but the payload is an int where camera information belongs. The type
    // has to be checked before the value is read, or foreign memory would be interpreted as a
    // camera.
    helper->OnNotificationReceived(&wrongType);
    KRC::KRCKVONotification<int> prefixed("kvoMultiCameraEnabledX");
    // The extra letter at the end shows that names are compared in full; a prefix match would
    // wrongly report a change of the multi-camera setting.
    helper->OnNotificationReceived(&prefixed);

    // The lines stand in the order of the calls above. The enabled value 2 arrives as "multi
    // enabled 0", so being nonzero is not enough to count as on. The two hand-made notifications
    // have no line.
    const std::vector<std::string> expected = {"preset 3",
                                               "preset 0",
                                               "vavu",
                                               "far end 3",
                                               "user status 7 10",
                                               "pan tilt 0 [] 40",
                                               "control result 0 0 1",
                                               "speaker result 5 1",
                                               "multi enabled 0",
                                               "max 3",
                                               "main cam-1 60",
                                               "multi infos 0"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);

    // One removal is enough although the sink was registered twice, which confirms that the
    // duplicate was not stored. The second removal also answers 0 and just leaves a message in the
    // log.
    EXPECT_EQ(helper->DeregisterSink(&first), 0);
    EXPECT_EQ(helper->DeregisterSink(&first), 0);
    EXPECT_TRUE(log.Contains("[CCameraControlHelper::RemoveSink] Failed to find the specified callback!"));
    // Sent after the removal, so it may reach just the second sink; the unchanged size of
    // first.calls confirms that the first one is out.
    coreSink->OnTreatedCameraControlRequestNotification(KRC::KRCTreatedCameraControlRequestNot{1, 7});
    EXPECT_EQ(second.calls.back(), "treated 1 7");
    EXPECT_EQ(first.calls.size(), expected.size());
}

// Log lines describe an id by its length, so a problem can be followed without revealing which
// camera, companion room or preset was meant.
TEST_F(CameraControlHelperTest, EntryLinesNeverCarryIdsOrPresetNames) {
    logging::ScopedLogCapture log;
    // The id has 12 characters, which is the number expected in the log. Left is logged as action
    // 2 and start as type 0.
    helper->ControlLocalCamera("camera-abcde", CameraControlActionLeft, CameraControlTypeStart, "companion-x");
    helper->NameCameraPreset(2, "Secret Name", "cam-1", "");
    // No capability was set for cam-1, so the check for group focus logs "support:0" and the call
    // goes no further than the check.
    helper->ChangeSmartCameraMode(SmartCameraMaskGroupFocus, "cam-1", "");
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: operator()  group focus mask, support:0 "));
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: ControlLocalCamera  deviceID: length:12, action:2, type:0 "));
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: NameCameraPreset  index:2, deviceId: length:5, companionKRID: "));
    // The absence checks come after all three calls and look through the whole capture, so they
    // cover lines written deeper inside the helper as well as the entry lines.
    EXPECT_FALSE(log.Contains("camera-abcde"));
    EXPECT_FALSE(log.Contains("companion-x"));
    EXPECT_FALSE(log.Contains("Secret Name"));
}

// The calibration wizards over the same core camera helper: which steps each status offers, from the helper's own
// memory and the room's last notice, and what a step hands the core. Each path starts from a fresh helper.
TEST_F(CameraControlHelperTest, CalibrationWizardsOfferWhatTheirStatusAllows) {
    using Steps = std::function<void(CCalibrationHelper &)>;
    // One route through the director wizard: what the room says, which steps are taken, and which
    // actions are offered afterwards. The two lists are compared in order, not as sets.
    struct Path {
        const char *name;
        std::function<void(FakeCameraCore &, krctest::FakeRoom &)> room;
        Steps steps;
        std::vector<int> next, previous;
    };
    const auto notice = [](int result, int failedCode, bool withBoundaries, int flag) {
        // Captures by value, because the returned function is run long after the arguments of this
        // call are gone.
        return [=](FakeCameraCore &c, krctest::FakeRoom &) {
            KRC::KRCDirectorCalibrationNot n;
            n.result = result;
            n.failedCode = failedCode;
            n.calibrationFlag = flag;
            // A single default boundary is enough: the paths depend on whether the notice has
            // boundaries, not on their content.
            if (withBoundaries) n.cameraBoundaries.resize(1);
            c.calibration = n;
        };
    };
    // Walks to the page where the move result is checked. The lambda returns void because ASSERT
    // macros need that, and a failed one leaves just the lambda, so the comparison in the loop
    // still runs.
    const auto toCheck = [](CCalibrationHelper &h) {
        ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
        ASSERT_EQ(h.IDCalibrationActionReadyToMove(), 0);
        ASSERT_EQ(h.IDCalibrationActionStartToMove(), 0);
        ASSERT_EQ(h.IDCalibrationActionFinishMoveToCheckResult(), 0);
    };
    const auto start = [](CCalibrationHelper &h) { ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0); };
    // A started wizard offers 2 and 1. Boundaries in the notice add 7, and with the boundary flag
    // set they add 13 instead. While checking, a success offers 5, failure codes 1 and 3 offer 2,
    // and failure code 2 offers nothing.
    const std::vector<Path> director = {
        {"started, no notice", {}, start, {2, 1}, {}},
        {"started, the room sent boundaries", notice(2, 0, true, 0), start, {2, 1, 7}, {}},
        {"started, the room sent boundaries and its boundary flag", notice(2, 0, true, 1), start, {2, 1, 13}, {}},
        {"back at the adjust page after moving the camera by hand",
         notice(2, 0, true, 1),
         [](CCalibrationHelper &h) {
             // The notice has boundaries and the flag, which would offer 13 after a plain start.
             // Having controlled the camera by hand removes that offer, even back at the adjust
             // page.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionCameraControl("cam-1"), 0);
             ASSERT_EQ(h.IDCalibrationActionAdjustCamera(), 0);
         },
         {2, 1},
         {}},
        {"checking without a notice", {}, toCheck, {}, {}},
        {"checking a success without boundaries", notice(2, 0, false, 0), toCheck, {5}, {}},
        {"checking a move error", notice(3, 1, false, 0), toCheck, {2}, {}},
        {"checking a count error", notice(3, 3, false, 0), toCheck, {2}, {}},
        {"checking a camera error", notice(3, 2, false, 0), toCheck, {}, {}},
        {"preview taken from the adjust page",
         notice(2, 0, true, 1),
         [](CCalibrationHelper &h) {
             // From the adjust page the preview becomes available because of the flag; from there
             // the wizard offers 10, 8 and 9, and 0 as the way back.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionPreviewIDBoundary(), 0);
         },
         {10, 8, 9},
         {0}},
        {"verifying after the preview",
         notice(2, 0, true, 1),
         [](CCalibrationHelper &h) {
             // Adds one step to the previous path. The way back is now 13, the offer through which
             // the preview was reached.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionPreviewIDBoundary(), 0);
             ASSERT_EQ(h.IDCalibrationActionVerifyBoundaryResults(), 0);
         },
         {11},
         {13}},
        {"stopped after a run",
         notice(2, 0, true, 0),
         [](CCalibrationHelper &h) {
             // Stopping returns the wizard to its idle state, where starting (0) is the single
             // offer, whatever happened during the run.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionCameraControl("cam-1"), 0);
             ASSERT_EQ(h.StopIntelligentDirectorCalibration(), 0);
         },
         {0},
         {}},
        {"started again after a run with the camera moved by hand was stopped",
         notice(2, 0, true, 0),
         [](CCalibrationHelper &h) {
             // The same run as before followed by a new start. That 7 is offered shows that the
             // memory of the moved camera did not outlive the stop and restart.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionCameraControl("cam-1"), 0);
             ASSERT_EQ(h.StopIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
         },
         {2, 1, 7},
         {}},
        {"started again after the pre-meeting data was cleaned up",
         notice(2, 0, true, 0),
         [](CCalibrationHelper &h) {
             // No new start follows the cleanup. The list has 7 again, so the memory of the moved
             // camera is gone, yet it is not the {0} of a stopped wizard.
             ASSERT_EQ(h.StartIntelligentDirectorCalibration(), 0);
             ASSERT_EQ(h.IDCalibrationActionCameraControl("cam-1"), 0);
             ASSERT_EQ(h.IDCalibrationActionAdjustCamera(), 0);
             h.CleanupPreMeetingData();
         },
         {2, 1, 7},
         {}},
    };
    int n = 0;
    for (const Path &p : director) {
        SCOPED_TRACE(p.name);
        const std::string id = "calibration-" + std::to_string(++n);
        auto fresh = Prepare(id);
        // Off by default in the fake, and without it the wizard's steps would not get past their
        // checks.
        fresh->calibrationSupported = 1;
        KRC::KRCDevice camera;
        camera.id = "cam-1";
        // The director camera list has to contain cam-1, since steps that take a camera id refuse
        // one that is not in it.
        fresh->directorCameras = {camera};
        // Paths without a notice leave this function empty, and calling an empty std::function
        // throws.
        if (p.room) p.room(*fresh, controller->Room(id));
        auto subject = CCalibrationHelper::CreateHelper(Text(id));
        p.steps(*subject);
        std::vector<IDCalibrationAction> next, previous;
        ASSERT_EQ(subject->GetActionsInCurrentIntelligentDirectorCalibrationStatus(next, previous), 0);
        // The actions are copied into int vectors so that a mismatch prints as numbers and can be
        // compared with the plain lists in the table.
        EXPECT_EQ(std::vector<int>(next.begin(), next.end()), p.next);
        EXPECT_EQ(std::vector<int>(previous.begin(), previous.end()), p.previous);
    }

    // What the steps hand the core, and a step the room did not take leaves the status where it was.
    auto fresh = Prepare("calibration-requests");
    fresh->calibrationSupported = 1;
    KRC::KRCDevice camera;
    camera.id = "cam-1";
    fresh->directorCameras = {camera};
    // The outer call builds the setup function and the second pair of parentheses runs it at once
    // on this room.
    notice(2, 0, true, 1)(*fresh, controller->Room("calibration-requests"));
    auto wizard = CCalibrationHelper::CreateHelper("calibration-requests");
    // Refused with 135 before the core is asked, so this step has no entry in the list of calls
    // checked below.
    EXPECT_EQ(wizard->IDCalibrationActionReadyToMove(), 135) << "not offered while stopped";
    // The wizard is still stopped, so 135 would apply here as well. Getting 6 shows that the
    // camera id is checked before the status.
    EXPECT_EQ(wizard->IDCalibrationActionCameraControl("cam-9"), 6) << "the parameter check comes first";
    // Accepted while stopped, and it sends calibration action 2, the same one that the start sends
    // later on.
    ASSERT_EQ(wizard->IDCalibrationActionAdjustCamera(), 0);
    ASSERT_EQ(wizard->IDCalibrationActionCameraControl("cam-1"), 0);
    ASSERT_EQ(wizard->IDCalibrationActionAdjustCamera(), 0);
    // The refused step below is recorded as "calibrate 4" all the same, because the fake notes a
    // command before it answers.
    fresh->handOver = false;
    EXPECT_EQ(wizard->IDCalibrationActionReadyToMove(), 1);
    fresh->handOver = true;
    {
        // The status may move on just after the core has taken the step. The list is therefore
        // still that of the adjust page, {2, 1}.
        std::vector<IDCalibrationAction> next, previous;
        ASSERT_EQ(wizard->GetActionsInCurrentIntelligentDirectorCalibrationStatus(next, previous), 0);
        EXPECT_EQ(std::vector<int>(next.begin(), next.end()), (std::vector<int>{2, 1})) << "still at the adjust page";
        EXPECT_TRUE(previous.empty());
    }
    // The notice has boundaries and the flag, so the memory of the hand-moved camera is the reason
    // for this refusal.
    EXPECT_EQ(wizard->IDCalibrationActionPreviewIDBoundary(), 135) << "the camera was moved by hand";
    // Stopping and starting clears that memory, and the same preview that was refused a moment ago
    // is accepted.
    ASSERT_EQ(wizard->StopIntelligentDirectorCalibration(), 0);
    ASSERT_EQ(wizard->StartIntelligentDirectorCalibration(), 0);
    ASSERT_EQ(wizard->IDCalibrationActionPreviewIDBoundary(), 0);
    ASSERT_EQ(wizard->IDCalibrationActionSwitchBoundaryCamera("cam-1"), 0);
    // Field 7 is unknown and goes to the core as -1, while the camera id and the value 4 are
    // passed unchanged: "calibrate 14 cameras:0 [cam-1] -1 4".
    ASSERT_EQ(wizard->IDCalibrationActionAdjustCameraBoundary("cam-1", static_cast<CameraBoundaryAdjustField>(7), 4),
              0);
    // Nine lines for nine steps that reached the core, the refused hand-over among them. The three
    // steps stopped by a check are absent. Just the manual camera control (action 3) carries a
    // camera list.
    EXPECT_EQ(fresh->calls,
              (std::vector<std::string>{"calibrate 2 cameras:0 [] -1 0", "calibrate 3 cameras:1 [] -1 0",
                                        "calibrate 2 cameras:0 [] -1 0", "calibrate 4 cameras:0 [] -1 0",
                                        "calibrate 11 cameras:0 [] -1 0", "calibrate 2 cameras:0 [] -1 0",
                                        "calibrate 18 cameras:0 [] -1 0", "calibrate 13 cameras:0 [cam-1] -1 0",
                                        "calibrate 14 cameras:0 [cam-1] -1 4"}));

    // The camera boundary: only the start is offered while stopped; a move result the room has not judged offers
    // nothing; a verification straight from the introduction is the adjust step's way back; a field outside left,
    // right and depth goes to the core as none, and the wizard names no camera.
    auto boundaryCore = Prepare("boundary-requests");
    // Support is off in the fake by default, and the boundary wizard needs it just as the enabling
    // call does.
    boundaryCore->boundary = 1;
    KRC::KRCBoundaryInfo configured;
    configured.isBoundaryConfigured = 1;
    controller->Room("boundary-requests").preMeetingContext->SetCameraBoundaryConfigurationInfo(configured);
    auto boundary = CCalibrationHelper::CreateHelper("boundary-requests");
    // A step that is not offered answers 143 here, where the director wizard answers 135.
    EXPECT_EQ(boundary->CBConfigurationActionAdjustCamera(), 143);
    EXPECT_EQ(boundary->CBConfigurationActionAcceptResult(), 143);
    ASSERT_EQ(boundary->CBConfigurationActionFeatureIntroduce(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionVerifyBoundaryResults(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionAdjustCamera(), 0);
    std::vector<CBConfigurationAction> next, previous;
    ASSERT_EQ(boundary->GetActionsInCurrentCameraBoundaryConfigurationStatus(next, previous), 0);
    // 6 is the verification. The adjust step was reached through it, so that is where its way back
    // leads.
    EXPECT_EQ(std::vector<int>(previous.begin(), previous.end()), std::vector<int>{6});
    ASSERT_EQ(boundary->CBConfigurationActionReadyToMove(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionStartToMove(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionGetMoveResult(), 0);
    // Neither 0 nor 3 counts as a verdict on the move, so the wizard must offer no step in either
    // direction.
    for (int result : {0, 3}) {
        boundaryCore->boundaryNot.result = result;
        // Filled with one entry beforehand, so an empty list afterwards proves that the helper
        // clears the caller's vectors and does not just append to them.
        next.assign(1, CBConfigurationAction(0));
        ASSERT_EQ(boundary->GetActionsInCurrentCameraBoundaryConfigurationStatus(next, previous), 0);
        EXPECT_TRUE(next.empty() && previous.empty()) << "result " << result;
        // The step itself is refused too, so the offered lists and the checks made by the steps
        // agree with each other.
        EXPECT_EQ(boundary->CBConfigurationActionAdjustCameraBoundary(CameraBoundaryAdjustFieldLeft, 1), 143);
    }
    // Fetches both lists afresh at each use. It has to use EXPECT, because ASSERT cannot be used
    // in a function that returns a value.
    const auto lists = [&] {
        std::vector<CBConfigurationAction> n, p;
        EXPECT_EQ(boundary->GetActionsInCurrentCameraBoundaryConfigurationStatus(n, p), 0);
        return std::make_pair(std::vector<int>(n.begin(), n.end()), std::vector<int>(p.begin(), p.end()));
    };
    using Lists = std::pair<std::vector<int>, std::vector<int>>;
    // A judged result makes the boundary adjustment available, the very step that was refused in
    // the loop above.
    boundaryCore->boundaryNot.result = 1;
    ASSERT_EQ(boundary->CBConfigurationActionAdjustCameraBoundary(static_cast<CameraBoundaryAdjustField>(3), 9), 0);
    // Field 3 lies outside left, right and depth and becomes -1; the value 9 passes unchanged and
    // the camera id stays empty.
    EXPECT_EQ(boundaryCore->calls.back(), "boundary 5 [] -1 9");
    // The step left the move result behind: what it offers no longer hangs on the room's result.
    boundaryCore->boundaryNot.result = 0;
    // With the room's result back at 0 the move result page would offer nothing. Getting {5, 6}
    // and the way back {2} shows that the wizard now stands on a page of its own.
    EXPECT_EQ(lists(), Lists({5, 6}, {2}));

    // Verified after the move result, the way back is the move result; taking it forgets that, so a later
    // verification reached from the adjust step leads back there. The adjust step itself still leads back to the
    // verification, since that came straight from the introduction.
    ASSERT_EQ(boundary->CBConfigurationActionVerifyBoundaryResults(), 0);
    // 4 is the move result, from which this verification was reached.
    EXPECT_EQ(lists(), Lists({7}, {4}));
    // Takes the offered way back. This uses up the remembered origin, which the last check of this
    // sequence relies on.
    ASSERT_EQ(boundary->CBConfigurationActionGetMoveResult(), 0);
    // The move result page follows the room again: with result 2 it offers 1 and no way back,
    // while result 1 had allowed the boundary adjustment.
    boundaryCore->boundaryNot.result = 2;
    EXPECT_EQ(lists(), Lists({1}, {}));
    ASSERT_EQ(boundary->CBConfigurationActionAdjustCamera(), 0);
    // Still 6, from the first verification near the beginning. The two ways back are remembered
    // separately, and forgetting one leaves the other alone.
    EXPECT_EQ(lists(), Lists({2}, {6}));
    ASSERT_EQ(boundary->CBConfigurationActionVerifyBoundaryResults(), 0);
    // The way back is now 1, the adjust step, and no longer 4 as it was for the previous
    // verification.
    EXPECT_EQ(lists(), Lists({7}, {1}));

    // Accepting forgets both ways back: the next adjust step leads back to the introduction.
    ASSERT_EQ(boundary->CBConfigurationActionConfigureFinish(), 0);
    // Accepting ends the configuration. The introduction that follows begins a new one with
    // nothing remembered from this run.
    ASSERT_EQ(boundary->CBConfigurationActionAcceptResult(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionFeatureIntroduce(), 0);
    ASSERT_EQ(boundary->CBConfigurationActionAdjustCamera(), 0);
    // Compare the {6} seen earlier for the same step: with the memory cleared, the way back is 0,
    // the introduction.
    EXPECT_EQ(lists(), Lists({2}, {0}));
    // The first recorded line belongs to the introduction, so the two steps refused before it did
    // not reach the core.
    EXPECT_EQ(boundaryCore->calls.front(), "boundary 0 [] -1 0");
}

// The helper finds its core helper at every call: a core helper registered later under the same name (a later
// session of the room) is the one reached, the earlier one no more, and while the room has none it answers 2.
TEST_F(CameraControlHelperTest, TheCoreHelperIsTheRoomsAtTheCall) {
    // Uses the first core once, so that an already used helper is the one tested against the
    // replacement.
    EXPECT_EQ(helper->SwitchCamera(), 0);
    EXPECT_EQ(core->calls, std::vector<std::string>{"switch"});

    auto later = std::make_shared<FakeCameraCore>();
    later->cameras = core->cameras;
    // Replaces the entry under the same name while the public helper object stays the same. A
    // helper that had kept its first core would go on talking to that one.
    room->helpers["KRCCameraControl"] = later;
    EXPECT_EQ(helper->SwitchCamera(), 0);
    EXPECT_EQ(later->calls, std::vector<std::string>{"switch"});
    // Being alive makes this a real test: the fixture still owns the old core, so a kept pointer
    // would work without any sign of trouble and the count would rise to 2.
    EXPECT_EQ(core->calls.size(), 1u) << "the earlier session's helper, still alive, is not reached";

    room->helpers.erase("KRCCameraControl");
    // Having worked before does not help: with the entry gone the call answers 2, as it does for a
    // helper created without a core.
    EXPECT_EQ(helper->SwitchCamera(), 2);
    // The replaced core was not asked again either, so no earlier core serves as a fallback.
    EXPECT_EQ(later->calls.size(), 1u);
}

} // namespace camera_control_helper_test
