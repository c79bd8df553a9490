// The room's screens and hardware end to end: a helper's request goes out over the room session,
// the simulated room checks it field by field and answers with its response and the notification
// of its change, the parser converts them, the helper stores them in the pre-meeting context and
// its sinks hear them. A request the room refuses is recorded by the room and reaches no sink as a
// success; a notice without its body changes nothing; a request that cannot be sent is reported as
// not sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "KRService/KRCBYODHelper.h"
#include "KRService/KRCHardwareHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCScreenOperationHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomByodModel.h"
#include "RoomCrypto.h"
#include "RoomScreenHardwareModels.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "Util/KRCNotificationCenter.h"

namespace screen_hardware_loop_test {

using namespace sessiontest;

namespace {

constexpr const char *kRoomId = "room-screens";

// Records what the screen helper reports, one list per kind of callback in order of arrival. A
// test can then check both the payload and that a refused request added nothing to the list.
struct ScreenSink : KRC::IKRCScreenOperationHelperSink {
    std::vector<int> screenSaver;
    std::vector<KRC::KRCAdjustScreensRes> calibrations;
    std::vector<KRC::KRCScreenLockStatus> locks;
    std::vector<int> shutdowns;
    void RoDoruPresenceScreenSaverNotification(int running) override { screenSaver.push_back(running); }
    void OnAdjustScreensResponse(const KRC::KRCAdjustScreensRes &r) override { calibrations.push_back(r); }
    void OnUpdateScreenLockStatus(const KRC::KRCScreenLockStatus &s) override { locks.push_back(s); }
    void OnKRCShutdownOSNot(const KRC::KRCShutdownOSNot &n) override { shutdowns.push_back(n.restartOS); }
};

struct ByodSink : KRC::IKRCBYODHelperSink {
    std::vector<KRC::KRCBYODModeNot> notices;
    std::vector<KRC::KRCBYODModeRes> responses;
    // Starts at -1, so a notice that never came cannot pass for a stored status such as the 3 the
    // test expects.
    int statusSeenInContext = -1; // the context's status while the first notice is told
    // Borrowed from the session and not owned here. It has to be set before the first notice,
    // because a null pointer skips the sampling of the status.
    KRC::KRCPreMeetingContext *context = nullptr;
    void OnBYODModeInfoNotification(const KRC::KRCBYODModeNot &n) override {
        // Has to run before the push_back below: the list is empty only during the first notice,
        // so later notices cannot overwrite the sample. Reading the context inside the callback
        // shows whether the helper stored the state before it told its sinks.
        if (notices.empty() && context) statusSeenInContext = context->GetBYODInfo().status;
        notices.push_back(n);
    }
    void OnBYODModeResponse(const KRC::KRCBYODModeRes &r) override { responses.push_back(r); }
};

// The calls list is one timeline across all kinds of callback, so a test can check the order
// between them. The single fields keep only the latest payload, while sensors keeps each one
// because the test compares two notices.
struct HardwareSink : KRC::IKRCHardwareHelperSink {
    std::vector<std::string> calls;
    std::vector<KRC::KRCSensorData> sensors;
    KRC::KRCUpgradeDeviceRomNot notice;
    KRC::KRCUpgradeDeviceRomRes response;
    KRC::KRCHardwareStatus status;
    KRC::KRCRoomOccupancyStatus occupancy;
    void OnUpdateHardwareStatus(const KRC::KRCHardwareStatus &s) override {
        calls.push_back("status");
        status = s;
    }
    void OnUpdateSensorData(const KRC::KRCSensorData &d) override {
        calls.push_back("sensor");
        sensors.push_back(d);
    }
    void OnUpgradeDeviceRomNotification(const KRC::KRCUpgradeDeviceRomNot &n) override {
        calls.push_back("upgrade notice");
        notice = n;
    }
    void OnUpgradeDeviceRomResponse(const KRC::KRCUpgradeDeviceRomRes &r) override {
        // The result becomes part of the entry, so one comparison covers order and outcome: an
        // accepted upgrade reads "upgrade response 0", a refused one "upgrade response 1".
        calls.push_back("upgrade response " + std::to_string(r.result));
        response = r;
    }
    void OnRoomOccupancyNotification(const KRC::KRCRoomOccupancyStatus &o) override {
        calls.push_back("occupancy");
        occupancy = o;
    }
};

// The application as far as the common service asks it here: this controller's device id.
struct GuidSink : KRC::IKRCCommonServiceSink {
    using Text = Pmx::CStringT<char>;
    // The four storage hooks report failure and leave their output arguments untouched, so nothing
    // is loaded from or kept in a database during these tests.
    bool OnLoadEndPointsFromDBForKPController(const Text &, Text &) override { return false; }
    bool OnStoreEndPointsToDBForKPController(const Text &, const Text &) override { return false; }
    bool OnQueryWithKeyFromDBForKPController(const Text &, Text &) override { return false; }
    bool OnSetKeyValueToDBForKPController(const Text &, const Text &) override { return false; }
    int OnGetDeviceLocale() override { return 0; }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &) override {}
    // The motion report has to carry exactly this text in its device id field once the sink is
    // registered.
    Text OnGetClientGUID() override { return Text("guid-5"); }
};

// Connecting is a separate step and not part of SetUp, because the last test needs a session that
// was never connected. Teardown therefore has to cope with a missing session and a missing room.
class ScreenHardwareLoop : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body but still run TearDown, which
    // then finds no session.
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        // The observers registered in Connect capture this fixture and write to its list, so they
        // are removed while the session and the fixture both still exist.
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        // The session goes before the simulator, so the client side is gone before the room it
        // talks to.
        session.reset();
        sim.reset();
    }

    // The fatal assertions in here only leave this function, not the test that called it. Callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE, so a failed connection does not lead them to use a
    // half-built session.
    void Connect() {
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        sink = AttachSink(*session);
        // The lambda keeps the bare pointer to each name, which is fine because string literals
        // live as long as the program. A name has to be listed here before Posts can count it.
        for (const char *name : {"kvoHWSensorData", "kvoUpdateRoomOccupancyStatus", "nnKRUpgradeInfo", "kvoBYODInfo"})
            session->GetNotificationCenter()->AddObserver(
                name, this, [this, name](KRC::KRCNotification *) { posts.push_back(name); });
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink));
        // Whatever was posted while connecting is dropped, so the counts in the tests start at
        // zero and can be compared exactly.
        posts.clear();
    }

    // The session hands out a weak reference. The result is null when the helper is gone or is not
    // of type T, so each test asserts it before use.
    template <typename T> std::shared_ptr<T> Helper(const char *name) {
        return std::dynamic_pointer_cast<T>(session->GetServiceHelper(name).lock());
    }
    // Returns a copy, since the list of requests is a local that dies on return. With no request
    // recorded it gives a default message, so a check on its fields fails normally where back() on
    // an empty list would be undefined.
    pb::PTRequestProto LastRequest() const {
        const auto requests = sim->Requests();
        return requests.empty() ? pb::PTRequestProto() : requests.back().envelope.pt_request();
    }
    // Gives only the texts, in the order recorded. Tests compare the whole list, so an additional
    // violation fails them just as a missing one does.
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto &v : sim->Violations())
            out.push_back(v.what);
        return out;
    }
    int Posts(const std::string &name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }
    // The reference points into the session's context and is valid only until the session is
    // reset.
    KRC::KRCPreMeetingContext &Context() { return *session->GetRawPreMeetingContext(); }
    // Copies the room's model inside the callback and returns a snapshot. Later changes in the
    // room do not reach it, so a condition that waits for a change has to call this again each
    // time.
    roomsim::RoomByodModel RoomByod() const {
        roomsim::RoomByodModel copy;
        sim->InspectByod([&](const roomsim::RoomByodModel &m) { copy = m; });
        return copy;
    }
    roomsim::RoomScreenHardwareModels RoomState() const {
        roomsim::RoomScreenHardwareModels copy;
        sim->InspectScreensAndHardware([&](const roomsim::RoomScreenHardwareModels &m) { copy = m; });
        return copy;
    }

    // Declared first, so it is built before the other members and destroyed after them, and
    // captures what they log over their whole life.
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    // Names of the observed notification center posts, one entry per post, in order.
    std::vector<std::string> posts;
};

TEST_F(ScreenHardwareLoop, ScreensWakeCalibrateLockAndRestart) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto screens = Helper<KRC::KRCScreenOperationHelper>("KRCScreenOperation");
    ASSERT_TRUE(screens);
    auto screenSink = std::make_shared<ScreenSink>();
    screens->AddSink(screenSink);

    // Wake-up: the room's screen saver stops and says so.
    Context().m_ScreenSaverStatus = 1;
    ASSERT_TRUE(screens->WakeKaloPresenceUp());
    // The true result above only says that the request was sent. The effect arrives later as a
    // notification, so the test has to wait for the sink before it checks anything.
    ASSERT_TRUE(RunUntil([&] { return !screenSink->screenSaver.empty(); }));
    EXPECT_EQ(LastRequest().type(), pb::PTRequestProto::PT_WAKE_UP_KALOPRESENCE);
    EXPECT_EQ(screenSink->screenSaver, std::vector<int>{0});
    // The test set this to 1 before the request, so 0 shows that the room's notification was
    // written to the context.
    EXPECT_EQ(Context().m_ScreenSaverStatus, 0);

    // Identify the second of the room's two screens: the answer carries the room's count.
    ASSERT_TRUE(screens->CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionIdentify, 1, 0, 2));
    ASSERT_TRUE(RunUntil([&] { return !screenSink->calibrations.empty(); }));
    {
        const auto request = LastRequest();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_ADJUST_SCREENS);
        EXPECT_EQ(request.identify_screen().action(), pb::AdjustScreensREQ::ADJUST_SCREENS_IDENTIFY);
        EXPECT_EQ(request.identify_screen().data().current_screen(), 1);
        EXPECT_EQ(request.identify_screen().data().position_of_current_screen(), 0);
        EXPECT_EQ(request.identify_screen().data().quantity_of_screens(), 2);
        const auto &answer = screenSink->calibrations.back();
        // The answer repeats the id of the request, which ties it to this call and not to an
        // earlier one.
        EXPECT_EQ(answer.requestID.str(), request.request_id());
        EXPECT_EQ(answer.currentScreen, 1);
        EXPECT_EQ(answer.quantityOfScreens, 2);
        ASSERT_TRUE(answer.action.has_value());
        EXPECT_EQ(answer.action.value(), KRC::KRCScreenSequenceCalibrationActionIdentify);
    }
    EXPECT_EQ(Context().GetScreenCount(), 2);
    EXPECT_TRUE(Violations().empty());

    // A count the room does not have: refused, and the answer without data reaches no sink.
    ASSERT_TRUE(screens->CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionIdentify, 0, 0, 3));
    // No sink callback will come, so the log line is the only sign that the answer has been
    // handled. Without this wait the checks below could pass simply because the answer had not yet
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("adjust_screen is absent"); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"adjust screens: 3 screens, the room has 2"});
    EXPECT_EQ(screenSink->calibrations.size(), 1u);
    EXPECT_EQ(Context().GetScreenCount(), 2);
    // The later checks compare the complete list of violations, so the one expected here has to be
    // cleared first.
    sim->ClearRecords();

    // Turn the lock on with a PIN and a timeout: the room keeps the PIN and reports the rest.
    const int on = 1;
    const unsigned long long timeout = 300;
    // Optional settings are passed by pointer, and a null pointer leaves the field out of the
    // request, as the has_ checks below confirm. That is why the switch and the timeout are locals
    // with an address.
    ASSERT_TRUE(screens->SetScreenLockStatus(&on, nullptr, "2468", &timeout, nullptr, nullptr, nullptr));
    ASSERT_TRUE(RunUntil([&] { return !screenSink->locks.empty(); }));
    {
        const auto request = LastRequest();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_SCREEN_LOCK_STATUS);
        // This refers into the local copy of the request, which has to outlive it. Taking it
        // straight from LastRequest() would leave it dangling after this statement.
        const auto &s = request.screen_lock_status().status();
        EXPECT_TRUE(s.enable_screen_lock());
        EXPECT_EQ(s.pass_code(), "2468");
        EXPECT_EQ(s.lock_timeout(), 300u);
        EXPECT_FALSE(s.has_lock_screen());
        EXPECT_FALSE(s.has_enable_digital_screensaver());
        EXPECT_FALSE(request.screen_lock_status().has_cancel());
    }
    // The fallback of -1 makes a missing value fail the comparison without throwing.
    EXPECT_EQ(screenSink->locks.back().screenLockEnabled.value_or(-1), 1);
    EXPECT_EQ(screenSink->locks.back().lockTimeOut.value_or(0), 300u);
    EXPECT_EQ(Context().GetScreenLockStatus().screenLockEnabled.value_or(-1), 1);
    EXPECT_EQ(RoomState().passCode, "2468");
    // Object addresses in the line heads are hex and may hold the same digits: they are left out.
    const std::regex address("0x[0-9a-fA-F]+");
    // Goes through every line captured since the fixture was built. A head holding 0x7f2468a0, for
    // example, loses that whole token before the search, so only a PIN in the remaining text fails
    // the test.
    for (const auto &line : log.Lines())
        EXPECT_EQ(std::regex_replace(line.text, address, "").find("2468"), std::string::npos)
            << "the PIN is never logged: " << line.text;

    // A PIN the room refuses changes nothing.
    ASSERT_TRUE(screens->SetScreenLockStatus(nullptr, nullptr, "12", nullptr, nullptr, nullptr, nullptr));
    // The refused PIN triggers no lock callback, so the test waits for the room's own record of
    // the refusal.
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"screen lock: pass code of length 2 refused"});
    EXPECT_EQ(screenSink->locks.size(), 1u);
    EXPECT_EQ(RoomState().passCode, "2468");
    sim->ClearRecords();

    // Restart: the room announces it; the context keeps nothing of it.
    const int screensBefore = Context().GetScreenCount();
    ASSERT_TRUE(screens->RestartKaloRoomOS());
    ASSERT_TRUE(RunUntil([&] { return !screenSink->shutdowns.empty(); }));
    EXPECT_EQ(LastRequest().type(), pb::PTRequestProto::PT_SHUTDOWN_OS);
    // The message type is the one for shutting down, so this flag is what makes the request a
    // restart. The sink sees it again as the 1 checked below.
    EXPECT_TRUE(LastRequest().shutdown_os().restart());
    EXPECT_EQ(screenSink->shutdowns, std::vector<int>{1});
    EXPECT_EQ(RoomState().restarts, 1);
    EXPECT_EQ(Context().GetScreenCount(), screensBefore);

    // Screens off over HDMI-CEC.
    ASSERT_TRUE(screens->TurnScreensOn(0));
    // Nothing on the client side is expected to report this change, so the wait is on the room's
    // model.
    ASSERT_TRUE(sim->WaitFor([&] { return !RoomState().screensOn; }));
    EXPECT_EQ(LastRequest().hdmi_cec().operation(), pb::HdmiCecOperationREQ::HDMI_CEC_TURN_OFF_TV);

    // A lock notice without its status changes nothing and is logged.
    pb::PTNotificationProto empty;
    empty.set_type(pb::PTRequestProto::PT_SCREEN_LOCK_STATUS);
    // Calling the mutable accessor creates the body without filling it. The notice therefore has a
    // body but no status inside, which is the case the log line below reports.
    empty.mutable_screen_lock_status();
    sim->PushPtNotification(empty);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("status is absent"); }));
    EXPECT_EQ(screenSink->locks.size(), 1u);
    EXPECT_EQ(Context().GetScreenLockStatus().screenLockEnabled.value_or(-1), 1);
    EXPECT_TRUE(Violations().empty());
}

TEST_F(ScreenHardwareLoop, HardwareUpgradeSensorsStatusAndOccupancy) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto hardware = Helper<KRC::KRCHardwareHelper>("KRCHardware");
    ASSERT_TRUE(hardware);
    auto hwSink = std::make_shared<HardwareSink>();
    hardware->AddSink(hwSink);

    // A firmware upgrade: the room answers, then announces the upgrade.
    ASSERT_TRUE(hardware->UpgradeDeviceRom(KRCUpgradeEventTypeFirmwareUpgrade, "https://cloud.example/fw"));
    // Waits for the answer and the announcement together, because their order can be checked only
    // once both are in the list.
    ASSERT_TRUE(RunUntil([&] { return hwSink->calls.size() == 2; })) << hwSink->calls.size();
    {
        const auto request = LastRequest();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_UPGRADE_DEVICE_ROM);
        EXPECT_EQ(request.device_rom_upgrade().event_type(), pb::UpgradeDeviceROMREQ::FIRMWARE_UPGRADE);
        EXPECT_EQ(request.device_rom_upgrade().kalo_cloud_url(), "https://cloud.example/fw");
        EXPECT_EQ(hwSink->response.requestID.str(), request.request_id());
    }
    EXPECT_EQ(hwSink->calls, (std::vector<std::string>{"upgrade response 0", "upgrade notice"}));
    EXPECT_EQ(hwSink->response.eventType.value(), KRCUpgradeEventTypeFirmwareUpgrade);
    EXPECT_EQ(hwSink->notice.deviceID.value(), "room-device-1");
    EXPECT_EQ(hwSink->notice.newVersion.value(), "6.6.0");
    EXPECT_EQ(Posts("nnKRUpgradeInfo"), 1);
    EXPECT_TRUE(Violations().empty());

    // One the room refuses: its answer carries the result; no upgrade is announced.
    hwSink->calls.clear();
    // The request is sent, so the call returns true, but the room finds no event type in it. The
    // refusal comes back as an ordinary answer with result 1.
    ASSERT_TRUE(hardware->UpgradeDeviceRom(KRCUpgradeEventTypeKdmCommand, ""));
    ASSERT_TRUE(RunUntil([&] { return !hwSink->calls.empty(); }));
    EXPECT_EQ(hwSink->calls, std::vector<std::string>{"upgrade response 1"});
    EXPECT_EQ(Violations(), std::vector<std::string>{"upgrade: no event type"});
    // The count is still 1 from the accepted upgrade, so the refused answer posted nothing.
    EXPECT_EQ(Posts("nnKRUpgradeInfo"), 1);
    sim->ClearRecords();

    // Two sensor notices: the context merges them, the sinks hear each as sent.
    pb::PTNotificationProto all;
    all.set_type(pb::PTRequestProto::PT_HW_SENSOR_DATA);
    auto *d = all.mutable_hw_sensor_data();
    d->set_people_count(4);
    d->set_carbon_dioxide(610.0);
    d->set_temperature(20.5);
    d->set_humidity(40.0);
    d->set_vocs(0.3);
    sim->PushPtNotification(all);
    pb::PTNotificationProto warmer;
    warmer.set_type(pb::PTRequestProto::PT_HW_SENSOR_DATA);
    // Only the temperature is set. After merging, the context has to hold 23.0 in place of 20.5
    // and still 4 people and 0.3 for the VOCs, while the sink's second entry has no people count
    // at all.
    warmer.mutable_hw_sensor_data()->set_temperature(23.0);
    sim->PushPtNotification(warmer);
    ASSERT_TRUE(RunUntil([&] { return hwSink->sensors.size() == 2; }));
    EXPECT_FALSE(hwSink->sensors[1].peopleCount.has_value());
    const KRC::KRCSensorData &stored = Context().GetSensorData();
    EXPECT_EQ(stored.peopleCount.value(), 4);
    EXPECT_DOUBLE_EQ(stored.temperature.value(), 23.0);
    EXPECT_DOUBLE_EQ(stored.vocs.value(), 0.3);
    EXPECT_EQ(Posts("kvoHWSensorData"), 2);

    // The microphone is disabled: stored as it came, without a change notification.
    pb::PTNotificationProto status;
    status.set_type(pb::PTRequestProto::PT_HARDWARE_STATUS);
    status.mutable_hardware_status()->set_is_mic_disabled(true);
    sim->PushPtNotification(status);
    ASSERT_TRUE(RunUntil([&] { return hwSink->status.isMicDisabled == 1; }));
    EXPECT_EQ(Context().GetHardwareStatus().isMicDisabled, 1);
    // The message did not set the camera field, and it reads as 0 in the stored status.
    EXPECT_EQ(Context().GetHardwareStatus().isCameraDisabled, 0);

    // A status notice without its body changes nothing and is logged.
    status.clear_hardware_status();
    const size_t before = hwSink->calls.size();
    sim->PushPtNotification(status);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("hardware status is absent"); }));
    EXPECT_EQ(hwSink->calls.size(), before);
    EXPECT_EQ(Context().GetHardwareStatus().isMicDisabled, 1);

    // Without the application's device id the report still goes out, and the room refuses it.
    ASSERT_TRUE(hardware->SendMotionSensorEvent());
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"motion sensor: no controller device id"});
    // The field is set even when there is no id to put in it, so its presence alone does not show
    // that an id was sent.
    EXPECT_TRUE(LastRequest().motion_sensor_event().has_krc_device_id());
    sim->ClearRecords();

    // A motion report carries this controller's device id; the room then sees people.
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::KRCServiceManager::SharedInstance()->GetService(Pmx::CStringT<char>("KRCSDKCommonService")));
    ASSERT_TRUE(common);
    auto guid = std::make_shared<GuidSink>();
    common->RegisterSink(guid);
    ASSERT_TRUE(hardware->SendMotionSensorEvent());
    // The list still holds entries from the earlier steps, so back() is valid here. Its last entry
    // becomes "occupancy" once the room's notification has been delivered.
    ASSERT_TRUE(RunUntil([&] { return hwSink->calls.back() == "occupancy"; }))
        << (Violations().empty() ? std::string() : Violations().front());
    EXPECT_EQ(LastRequest().type(), pb::PTRequestProto::PT_MOTION_SENSOR_EVENT);
    EXPECT_EQ(LastRequest().motion_sensor_event().krc_device_id(), "guid-5");
    EXPECT_EQ(hwSink->occupancy.isPeopleDetected, 1);
    EXPECT_TRUE(hwSink->occupancy.roomID.empty());
    EXPECT_EQ(Context().GetRoomOccupancyStatus().isPeopleDetected, 1);
    EXPECT_EQ(Posts("kvoUpdateRoomOccupancyStatus"), 1);
    // Two reports were sent, but the refused one without a device id is not counted.
    EXPECT_EQ(RoomState().motionReports, 1);
    EXPECT_TRUE(Violations().empty());

    // Signed in, the stored status names the room by the profile's user id (not its account id); the sinks
    // still hear the status as the room sent it, without a room id.
    KRC::KRCUserProfile profile;
    // The two ids differ on purpose, so using the wrong one would show in the stored room id.
    profile.userId = "room-user-7";
    profile.accountId = "account-7";
    common->GetLoginInfo().userProfile = profile;
    pb::PTNotificationProto occupancy;
    occupancy.set_type(pb::PTRequestProto::PT_ROOM_OCCUPANCY);
    occupancy.mutable_room_occupancy()->set_is_in_meeting(true);
    sim->PushPtNotification(occupancy);
    ASSERT_TRUE(RunUntil([&] { return Posts("kvoUpdateRoomOccupancyStatus") == 2; }));
    // The login info belongs to the shared service, so the profile is taken out again before it
    // can affect a later test.
    common->GetLoginInfo().userProfile.reset();
    EXPECT_EQ(Context().GetRoomOccupancyStatus().roomID.str(), "room-user-7");
    // The notice set only the meeting flag, yet the earlier 1 is gone. Occupancy is replaced as a
    // whole, unlike the sensor data, which is merged field by field.
    EXPECT_EQ(Context().GetRoomOccupancyStatus().isPeopleDetected, 0);
    EXPECT_EQ(Context().GetRoomOccupancyStatus().isInMeeting, 1);
    // The room id is added only to the stored copy, so the sink's copy has none.
    EXPECT_TRUE(hwSink->occupancy.roomID.empty());
    EXPECT_EQ(hwSink->occupancy.isInMeeting, 1);
}

TEST_F(ScreenHardwareLoop, ByodActivateAdjustAndEmergencyCall) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto byod = Helper<KRC::KRCBYODHelper>("KRCBYOD");
    ASSERT_TRUE(byod);
    auto byodSink = std::make_shared<ByodSink>();
    // Set before the sink is added, so that even the first notice can be checked against the
    // context.
    byodSink->context = &Context();
    byod->AddSink(byodSink);

    // Setting the volume before the mode is active: refused, the answer carries the result.
    ASSERT_TRUE(byod->SetBYODSpeakerVolume(30));
    ASSERT_TRUE(RunUntil([&] { return !byodSink->responses.empty(); }));
    EXPECT_EQ(byodSink->responses.back().result, 1);
    EXPECT_EQ(Violations(), std::vector<std::string>{"byod: mode is not active"});
    EXPECT_TRUE(byodSink->notices.empty());
    sim->ClearRecords();

    // Activate with HDMI: the answer echoes both flags, the new state is stored before the sinks hear it.
    ASSERT_TRUE(byod->ActiveBYODMode(1, 1));
    // Waits for the second answer, the first being the refusal above, and for the first notice.
    // The condition does not depend on which of the two comes first.
    ASSERT_TRUE(RunUntil([&] { return byodSink->responses.size() == 2 && !byodSink->notices.empty(); }));
    {
        const auto request = LastRequest();
        // Volume, camera, emergency call and activation all travel under this one type. Only the
        // fields that are set tell them apart, so the has_ checks below matter as much as the
        // values.
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_BYOD_MODE);
        EXPECT_TRUE(request.byod_mode().agree_to_active_byod_mode());
        EXPECT_TRUE(request.byod_mode().agree_to_hdmi());
        EXPECT_FALSE(request.byod_mode().has_camera_control());
        EXPECT_FALSE(request.byod_mode().has_manual_operate());
        const auto &response = byodSink->responses.back();
        EXPECT_EQ(response.result, 0);
        EXPECT_EQ(response.requestID.str(), request.request_id());
        EXPECT_TRUE(response.isBYODActive.value());
        EXPECT_TRUE(response.agreeToHDMI.value());
        EXPECT_FALSE(response.manualOperate.has_value());
    }
    EXPECT_EQ(byodSink->statusSeenInContext, 3);
    EXPECT_EQ(byodSink->notices.back().info.status, 3);
    EXPECT_EQ(byodSink->notices.back().info.capability, 1);
    // The refused volume request posted nothing, so the activation accounts for the single post.
    EXPECT_EQ(Posts("kvoBYODInfo"), 1);

    // Volume and camera while active.
    ASSERT_TRUE(byod->SetBYODSpeakerVolume(30));
    ASSERT_TRUE(RunUntil([&] { return byodSink->notices.size() == 2; }));
    EXPECT_EQ(LastRequest().byod_mode().speaker_volume(), 30);
    EXPECT_EQ(Context().GetBYODInfo().speakerVolume, 30);
    ASSERT_TRUE(byod->SetBYODCameraControl(KRC::KRCCameraControlActionRight, KRC::KRCCameraControlStateContinue));
    // A camera move brings no notice, so the room's counter is watched instead. The emergency call
    // below then brings the notice count from 2 to just 3.
    ASSERT_TRUE(sim->WaitFor([&] { return RoomByod().cameraMoves == 1; }));
    EXPECT_EQ(LastRequest().byod_mode().camera_control().action(), pb::CameraControlActionReq::TURN_RIGHT);
    EXPECT_EQ(LastRequest().byod_mode().camera_control().control_type(), pb::CameraControlActionReq::CONTROL_CONTINUE);

    // An emergency call: the notice says where it comes from.
    ASSERT_TRUE(byod->MakeEmergencyCallInBYODMode());
    ASSERT_TRUE(RunUntil([&] { return byodSink->notices.size() == 3; }));
    EXPECT_EQ(LastRequest().byod_mode().manual_operate(), pb::BYODModeREQ::EMERGENCY_CALL);
    EXPECT_TRUE(byodSink->notices.back().isFromEmergencyCall);
    EXPECT_TRUE(Violations().empty());

    // The BYOD event as a request is no answer and no notice: logged, no sink hears it, the context stays.
    const size_t responsesBefore = byodSink->responses.size();
    {
        // The third argument is the message type, and the value 1 is the one that has to appear in
        // the log line compared below.
        KRC::KRCRoomMessage<KRC::KRCBYODModeNot> request(0, "KRCPtEventBYODMode", 1, KRC::KRCBYODModeNot());
        KRC::KRCRoomMessageNotification posted("nnBYOD");
        // The notification gets the address of a local, which has to stay alive until
        // PostNotification returns. The checks below do not wait, so they rely on the helper
        // handling the post within that call.
        posted.SetValue(&request);
        session->GetNotificationCenter()->PostNotification(&posted);
    }
    // Begins after the class name and ends with the blank, so the comparison ignores the head of
    // the line but not the trailing space.
    const std::string unexpected = "::HandleBYODMode] unexpected message type:1 when handle event:KRCPtEventBYODMode ";
    int unexpectedLines = 0;
    // Tests whether a line ends with the expected text. The length is checked first, because for a
    // shorter line the subtraction would wrap around and compare would throw on the position.
    for (const auto &line : log.Lines())
        if (line.text.size() >= unexpected.size() &&
            line.text.compare(line.text.size() - unexpected.size(), unexpected.size(), unexpected) == 0) {
            ++unexpectedLines;
            EXPECT_EQ(line.level, 3);
        }
    EXPECT_EQ(unexpectedLines, 1) << "one line, ending with its one blank";
    EXPECT_EQ(byodSink->notices.size(), 3u);
    EXPECT_EQ(byodSink->responses.size(), responsesBefore);
    EXPECT_EQ(Context().GetBYODInfo().status, 3);

    // A notice without its state changes nothing and is logged.
    pb::PTNotificationProto empty;
    empty.set_type(pb::PTRequestProto::PT_BYOD_MODE);
    // Creates an empty body, so the notice is recognised as a BYOD one but has no state to store.
    empty.mutable_byod_mode();
    sim->PushPtNotification(empty);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("BYOD mode info update notification is absent"); }));
    EXPECT_EQ(byodSink->notices.size(), 3u);
    EXPECT_EQ(Context().GetBYODInfo().status, 3);
}

TEST_F(ScreenHardwareLoop, RequestsThatCannotBeSentAreNotReportedAsSent) {
    // The session is created but never connected, and no room is started. The helpers exist all
    // the same, so each call below gets as far as sending.
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    auto screens = Helper<KRC::KRCScreenOperationHelper>("KRCScreenOperation");
    auto hardware = Helper<KRC::KRCHardwareHelper>("KRCHardware");
    auto byod = Helper<KRC::KRCBYODHelper>("KRCBYOD");
    ASSERT_TRUE(screens && hardware && byod);
    // False means that the request did not go out. A request that the room refuses returns true
    // and shows its refusal later, so callers can tell the two cases apart.
    EXPECT_FALSE(byod->EnterOrExitBYODMode(1));
    EXPECT_FALSE(byod->SetBYODMicroPhoneMuted(1));
    EXPECT_FALSE(screens->WakeKaloPresenceUp());
    EXPECT_FALSE(screens->RestartKaloRoomOS());
    EXPECT_FALSE(screens->ShutdownKaloRoomOS());
    EXPECT_FALSE(screens->CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionStart, 0, 0, 1));
    EXPECT_FALSE(screens->SetScreenLockStatus(nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(hardware->UpgradeDeviceRom(KRCUpgradeEventTypeAppUpgrade, "https://x"));
    EXPECT_FALSE(hardware->SendMotionSensorEvent());
}

} // namespace

} // namespace screen_hardware_loop_test
