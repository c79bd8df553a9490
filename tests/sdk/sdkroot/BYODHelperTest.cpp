// The public bring-your-own-device helper: each operation's checks in the order the frame runs them, on the room's
// BYOD info as it stands at the call; which core request a passing call sends; and the room's BYOD answers, notices
// and state changes converted for the sinks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/IKRCBYODHelper.h"
#include "SdkFixture.h"
#include "ServiceComponents/BYODHelper.h"
#include "Util/KRCKVONotification.h"

namespace byod_helper_test {

using namespace KRCSDK;

namespace {

// A core BYOD helper that records each request as one line and answers `handOver`.
struct FakeBYODCore : KRC::IKRCBYODHelper {
    // One line per request in the order received, so comparing the whole list also catches a
    // request too many.
    std::vector<std::string> calls;
    bool handOver = true;
    // Weak references, so the fake does not keep the helper's sink alive. A test has to lock an
    // entry before calling it.
    std::vector<std::weak_ptr<KRC::IKRCBYODHelperSink>> sinks;
    // The line is recorded before handOver is returned, so a request that is turned down still
    // appears in calls.
    bool Call(const std::string &line) { return calls.push_back(line), handOver; }
    void AddSink(std::weak_ptr<KRC::IKRCBYODHelperSink> sink) override { sinks.push_back(sink); }
    // The first number answers the offer of the mode and the second that of HDMI. Thus "agree 1 0"
    // takes the mode, "agree 0 1" takes HDMI sharing alone, and "agree 0 0" takes neither.
    bool ActiveBYODMode(int mode, int hdmi) override {
        return Call("agree " + std::to_string(mode) + " " + std::to_string(hdmi));
    }
    bool SetBYODCameraControl(KRC::KRCCameraControlAction a, KRC::KRCCameraControlState s) override {
        return Call("camera " + std::to_string(a) + " " + std::to_string(s));
    }
    bool SetBYODAutoFramingOn(int on) override { return Call("framing " + std::to_string(on)); }
    bool SetBYODMicroPhoneMuted(int muted) override { return Call("mute " + std::to_string(muted)); }
    bool SetBYODSpeakerVolume(int volume) override { return Call("volume " + std::to_string(volume)); }
    // Entering by hand is recorded as "manual 1" and leaving as "manual 0", apart from the "agree"
    // lines, because the helper picks one of the two requests by the room's status.
    bool EnterOrExitBYODMode(int enter) override { return Call("manual " + std::to_string(enter)); }
    bool MakeEmergencyCallInBYODMode() override { return Call("emergency"); }
};

// Keeps the order of all callbacks as short lines, and beside it the last info and response in
// full. A later callback overwrites those, so a test must look at them before it triggers the next
// one.
struct RecordingBYODSink : IBYODHelperSink {
    std::vector<std::string> calls;
    BYODInfo info;
    BYODModeRes response;
    void OnBYODInfoChanged(const BYODInfo &i) override {
        calls.push_back("info " + std::to_string(i.status));
        info = i;
    }
    void OnBYODModeResponse(const BYODModeRes &r) override {
        calls.push_back("response " + std::to_string(r.result));
        response = r;
    }
    void OnBYODModeInfoNotification(bool emergency) override { calls.push_back("notice " + std::to_string(emergency)); }
};

// The room's info in the given status with every feature reported.
KRC::KRCBYODInfo FullInfo(int status) {
    KRC::KRCBYODInfo info;
    info.status = static_cast<KRC::KRCBYODModeStatus>(status);
    KRC::KRCDevice camera;
    camera.id = "cam-byod";
    camera.name = "Laptop Camera";
    // Camera, framing, mute and volume are optional fields: assigning one marks it as reported.
    // The rows that say "not reported" replace it with an empty OptionalField.
    info.cameraInfo = camera;
    info.autoFramingOn = true;
    // False is still a reported value. Muting is allowed on this info, so the helper must test for
    // presence and not for truth.
    info.microphoneMuted = false;
    info.speakerVolume = 40;
    info.supportEmergencyCall = true;
    info.supportManuallyOperate = 1;
    // Bit 1 is what HDMI sharing needs. The table refuses it at 0 and accepts it at 3, so further
    // bits must not disturb the test.
    info.capability = 1;
    info.isHDMIReady = 1;
    return info;
}

class BYODHelperTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        // The base class has to run first, since the controller used on the next line comes from
        // it.
        SdkFixture::SetUp();
        room = &controller->Room("room");
        // The core must be in the room before CreateHelper, because the helper connects to it
        // while being made. A core that is added or removed later calls for a new helper.
        room->helpers["KRCBYOD"] = core;
        helper = CBYODHelper::CreateHelper("room");
    }
    void SetInfo(const KRC::KRCBYODInfo &info) { room->preMeetingContext->SetBYODInfo(info); }
    // A fresh pre-meeting context, as on a new connection: the room has reported no BYOD info yet.
    void NewContext() { room->preMeetingContext = std::make_shared<KRC::KRCPreMeetingContext>("room", nullptr); }

    // Shared with the room's helper map, so the tests can read its calls and change its answer
    // while the helper uses it.
    std::shared_ptr<FakeBYODCore> core = std::make_shared<FakeBYODCore>();
    // Points at the controller's room and does not own it.
    krctest::FakeRoom *room = nullptr;
    std::shared_ptr<CBYODHelper> helper;
};

// A row changes a copy of the full info, makes one public call, and names the error and the one
// core request expected from it. The errors are plain numbers, with 0 for success.
struct Case {
    const char *name;
    std::function<void(KRC::KRCBYODInfo &)> setup; // null: the room has reported no BYOD info
    std::function<KRCSDKError(IBYODHelper &)> call;
    int expected;
    const char *coreCall; // empty: nothing is sent
};

} // namespace

// The rows fix the order of the checks: the volume's range, then whether there is any info, then
// the feature, then the mode. Volume 101 without info gives 6 and not 550. A camera request on an
// idle room without a camera gives 551 and not 556. HDMI that is not ready gives 557 even when the
// mode is wrong as well.
TEST_F(BYODHelperTest, ChecksComeInOrderOnTheRoomsInfoAndOnlyAPassingCallIsSent) {
    using Info = KRC::KRCBYODInfo;
    // The inner lambda copies s, because it runs from the table long after this parameter is gone.
    // It changes the status alone and leaves the other features as reported.
    const auto status = [](int s) { return [s](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(s); }; };
    const auto active = [](IBYODHelper &h) { return h.ActiveBYODMode(); };
    const auto hdmi = [](IBYODHelper &h) { return h.ActiveHDMIShare(); };
    const auto deactivate = [](IBYODHelper &h) { return h.DeactivateBYOD(); };
    const auto volume = [](int v) { return [v](IBYODHelper &h) { return h.SetBYODSpeakerVolume(v); }; };
    // Takes plain integers so that values outside the enums can be passed. The row with 6 and 9
    // expects both to reach the core as 0, with the call still succeeding.
    const auto camera = [](int a, int t) {
        return [a, t](IBYODHelper &h) {
            return h.SetBYODCameraControl(static_cast<CameraControlAction>(a), static_cast<CameraControlType>(t));
        };
    };
    const auto framing = [](IBYODHelper &h) { return h.SetBYODAutoFramingOn(true); };
    const auto mute = [](IBYODHelper &h) { return h.SetBYODMicrophoneMuted(false); };
    // What activating and deactivating send depends on the status: 1 (plugged in) is answered with
    // an agree request, while 2 on entering and 3 on leaving use the manual one. That second way
    // needs supportManuallyOperate and gives 555 without it.
    const std::vector<Case> cases = {
        // Before the room has said anything about BYOD, only the volume's range is checked first.
        {"activate, no info", nullptr, active, 550, ""},
        {"hdmi, no info", nullptr, hdmi, 550, ""},
        {"deactivate, no info", nullptr, deactivate, 550, ""},
        {"camera, no info", nullptr, camera(1, 1), 550, ""},
        {"framing, no info", nullptr, framing, 550, ""},
        {"mute, no info", nullptr, mute, 550, ""},
        {"volume, no info", nullptr, volume(30), 550, ""},
        {"volume 101 before any info", nullptr, volume(101), 6, ""},
        {"volume -1 before any info", nullptr, volume(-1), 6, ""},
        {"emergency call, no phone-call service", nullptr,
         [](IBYODHelper &h) { return h.MakeEmergencyCallInBYODMode(); }, 2, ""},
        // Entering and leaving.
        {"activate when plugged in answers the offer", status(1), active, 0, "agree 1 0"},
        {"activate when inactive enters by hand", status(2), active, 0, "manual 1"},
        {"activate when inactive without manual operation",
         [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(2), i.supportManuallyOperate = 0; }, active, 555,
         ""},
        // A reported idle state is info: the mode is refused, not the feature.
        {"activate when idle", status(0), active, 556, ""},
        {"camera when idle with nothing else reported", [](Info &i) { i = Info(); }, camera(1, 1), 551, ""},
        {"activate when active", status(3), active, 556, ""},
        {"deactivate when plugged in agrees to neither", status(1), deactivate, 0, "agree 0 0"},
        {"deactivate when active leaves by hand", status(3), deactivate, 0, "manual 0"},
        {"deactivate when active without manual operation",
         [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.supportManuallyOperate = 0; }, deactivate,
         555, ""},
        {"deactivate when inactive", status(2), deactivate, 556, ""},
        {"hdmi when plugged in", status(1), hdmi, 0, "agree 0 1"},
        {"hdmi not ready", [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(1), i.isHDMIReady = 0; }, hdmi,
         557, ""},
        {"hdmi without the capability",
         [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(1), i.capability = 0; }, hdmi, 557, ""},
        {"hdmi with further capability bits",
         [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(1), i.capability = 3; }, hdmi, 0, "agree 0 1"},
        {"hdmi when active", status(3), hdmi, 556, ""},
        {"hdmi when active and not ready: the feature comes first",
         [](Info &i) { i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.isHDMIReady = 0; }, hdmi, 557, ""},
        // Adjustments while active.
        {"camera", status(3), camera(2, 1), 0, "camera 2 1"},
        {"camera values out of range are sent as 0", status(3), camera(6, 9), 0, "camera 0 0"},
        {"camera not reported",
         [](Info &i) {
             // An empty optional means the room did not report a camera, so 551 comes back
             // although the mode is active.
             i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.cameraInfo = Pmx::OptionalField<KRC::KRCDevice>();
         },
         camera(1, 1), 551, ""},
        {"camera when plugged in", status(1), camera(1, 1), 556, ""},
        {"framing", status(3), framing, 0, "framing 1"},
        {"framing not reported",
         [](Info &i) {
             // Empty is not the same as false: with autoFramingOn false the feature would still
             // count as reported.
             i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.autoFramingOn = Pmx::OptionalField<bool>();
         },
         framing, 554, ""},
        {"mute", status(3), mute, 0, "mute 0"},
        {"mute not reported",
         [](Info &i) {
             i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.microphoneMuted = Pmx::OptionalField<bool>();
         },
         mute, 552, ""},
        {"volume 0", status(3), volume(0), 0, "volume 0"},
        {"volume 100", status(3), volume(100), 0, "volume 100"},
        {"volume not reported",
         [](Info &i) {
             // The volume itself is in range here, so 553 shows that the feature check comes after
             // the range check and refuses on its own.
             i.status = static_cast<KRC::KRCBYODModeStatus>(3), i.speakerVolume = Pmx::OptionalField<int32_t>();
         },
         volume(5), 553, ""},
        {"volume when inactive", status(2), volume(5), 556, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the rows without setup a context that holds no info, instead of the one left by
        // the row before. The helper was made with the first context, so this also shows that it
        // looks the context up at each call.
        NewContext();
        if (c.setup) {
            // Starts from an active room with everything reported, so a row states just what
            // differs from it.
            Info info = FullInfo(3);
            c.setup(info);
            SetInfo(info);
        }
        core->calls.clear();
        EXPECT_EQ(c.call(*helper), c.expected);
        // When no request is expected the list must be empty, so a refused call that still sent
        // something would fail here.
        const std::vector<std::string> sent =
            *c.coreCall ? std::vector<std::string>{c.coreCall} : std::vector<std::string>{};
        EXPECT_EQ(core->calls, sent);
    }
}

TEST_F(BYODHelperTest, ARequestNotHandedOverAndAMissingCoreAreFailures) {
    SetInfo(FullInfo(3));
    // The info and the volume are valid, so all checks pass and the 1 returned below comes from
    // the core turning the request down.
    core->handOver = false;
    EXPECT_EQ(helper->SetBYODSpeakerVolume(20), 1);
    // A helper made for a room without the core BYOD helper.
    room->helpers.erase("KRCBYOD");
    helper = CBYODHelper::CreateHelper("room");
    // Without a core the same valid call gives 2, which keeps "no helper" apart from "not handed
    // over".
    EXPECT_EQ(helper->SetBYODSpeakerVolume(20), 2);
    EXPECT_EQ(helper->MakeEmergencyCallInBYODMode(), 2);
}

// The core knows one sink, the helper, which converts what it gets and passes it on to the
// registered public sinks. The first part calls that core sink; the room's info takes another way
// in, through OnNotificationReceived.
TEST_F(BYODHelperTest, RoomAnswersNoticesAndStateReachEverySinkConverted) {
    logging::ScopedLogCapture log;
    RecordingBYODSink first, second;
    EXPECT_EQ(helper->RegisterSink(&first), 0);
    EXPECT_EQ(helper->RegisterSink(&second), 0);
    // A second registration succeeds and leaves a log line but adds nothing. Were it added, first
    // would have twice the calls of second in the comparison at the end.
    EXPECT_EQ(helper->RegisterSink(&first), 0);
    EXPECT_TRUE(log.Contains("[CBYODHelper::AddSink] The callback has been registered!"));
    ASSERT_EQ(core->sinks.size(), 1u);
    // The core holds the sink weakly. The locked pointer keeps it alive for the rest of the test.
    auto coreSink = core->sinks.front().lock();
    ASSERT_TRUE(coreSink);

    // Answers: the manual-operate value 0 (enter) becomes 1, exit and emergency call become 2.
    KRC::KRCBYODModeRes response;
    response.result = 0;
    // An optional flag becomes a three-way number for the public side: true is 1, false is 2 and
    // not reported is 0. Here false gives 2, and the agreed HDMI gives 1.
    response.isBYODActive = false;
    response.agreeToHDMI = true;
    response.manualOperate = KRC::KRCBYODManualOperateEnter;
    coreSink->OnBYODModeResponse(response);
    EXPECT_EQ(first.response.isBYODActive, 2);
    EXPECT_EQ(first.response.hdmiStatus, 1);
    EXPECT_EQ(first.response.manualOperate, 1);
    response.manualOperate = KRC::KRCBYODManualOperateEmergencyCall;
    // The result code is passed on unchanged, which the line "response 7" shows in the list below.
    response.result = 7;
    coreSink->OnBYODModeResponse(response);
    EXPECT_EQ(second.response.manualOperate, 2);
    // Nothing is set, so the three converted fields must all read 0, which is distinct from the 2
    // that stands for a reported false.
    KRC::KRCBYODModeRes bare;
    coreSink->OnBYODModeResponse(bare);
    EXPECT_EQ(first.response.isBYODActive, 0);
    EXPECT_EQ(first.response.hdmiStatus, 0);
    EXPECT_EQ(first.response.manualOperate, 0);

    // A notice reaches the sinks only when it comes from the emergency call.
    KRC::KRCBYODModeNot notice;
    // Not from the emergency call, so it must leave no line. The list below has a single "notice
    // 1" for the two notices.
    coreSink->OnBYODModeInfoNotification(notice);
    notice.isFromEmergencyCall = true;
    coreSink->OnBYODModeInfoNotification(notice);

    // The room's info, as the pre-meeting context's change notice carries it (the context's own posting is covered
    // over the room session).
    const auto post = [&](const KRC::KRCBYODInfo &value) {
        // The helper recognises the notice by this name together with the type of the value. The
        // name alone is not enough, as the int notice further down shows.
        KRC::KRCKVONotification<KRC::KRCBYODInfo> change("kvoBYODInfo");
        change.SetNewValue(value);
        helper->OnNotificationReceived(&change);
    };
    KRC::KRCBYODInfo info = FullInfo(3);
    // Muted and framing get opposite values, 1 and 2 after conversion, so mixing up the two fields
    // would be noticed.
    info.microphoneMuted = true;
    info.autoFramingOn = false;
    post(info);
    EXPECT_EQ(first.info.status, BYODModeStatusActive);
    EXPECT_EQ(first.info.device.id, "cam-byod");
    EXPECT_EQ(first.info.autoFramingOn, 2);
    EXPECT_EQ(first.info.microphoneMuted, 1);
    EXPECT_EQ(first.info.speakerVolume, 40);
    EXPECT_TRUE(first.info.supportEmergencyCall);
    KRC::KRCBYODInfo sparse;
    // Status 9 is outside the known range and is shown as idle, so the sinks get "info 0" and not
    // an unknown number.
    sparse.status = static_cast<KRC::KRCBYODModeStatus>(9);
    post(sparse);
    EXPECT_EQ(second.info.status, BYODModeStatusIdle);
    EXPECT_TRUE(second.info.device.id.empty());
    EXPECT_EQ(second.info.autoFramingOn, 0);
    EXPECT_EQ(second.info.microphoneMuted, 0);
    // A volume that was not reported is -1, because 0 is a valid volume.
    EXPECT_EQ(second.info.speakerVolume, -1);
    // Another type under the name reaches no sink.
    KRC::KRCKVONotification<int> wrongType("kvoBYODInfo");
    helper->OnNotificationReceived(&wrongType);

    // Six lines from nine inputs: three responses, one of two notices and two infos, while the int
    // notice adds none. Both sinks must have the same list, in the order the events came.
    const std::vector<std::string> expected = {"response 0", "response 7", "response 0",
                                               "notice 1",   "info 3",     "info 0"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);

    EXPECT_EQ(helper->DeregisterSink(&first), 0);
    // Removing a sink that is already gone still returns 0; just the log tells the difference.
    EXPECT_EQ(helper->DeregisterSink(&first), 0);
    EXPECT_TRUE(log.Contains("[CBYODHelper::RemoveSink] Failed to find the specified callback!"));
    // Sent after first was removed: its list must not grow, while second, which is still
    // registered, gets the notice.
    coreSink->OnBYODModeInfoNotification(notice);
    EXPECT_EQ(first.calls.size(), expected.size());
    EXPECT_EQ(second.calls.back(), "notice 1");
}

} // namespace byod_helper_test
