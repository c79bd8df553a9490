// The room's device information and its own settings against the simulated room: what the connect
// answer already tells the device helper, a room-setting request out and checked field by field by
// the room, the room's notice in, the pre-meeting context and what the sinks hear; a companion-room
// device notice reaching the context.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCRoomSettingHelper.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"

namespace settings_loop_test {

using namespace sessiontest;

namespace {

// Runs a KRCKaloRoomsService session over TCP against a simulated room and checks device and
// setting traffic in both directions. Connect() starts the simulator, fetches the two helpers,
// attaches recording sinks and only then connects, so callbacks caused by the connect answer are
// recorded too. A test then acts through a helper or pushes a notification from the simulator,
// runs until the expected text shows up, and compares the pre-meeting context with it. The sinks
// turn each callback into a short string, which the tests match exactly.
constexpr const char *kRoomId = "room-settings";

struct DeviceSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::string> calls;
    void OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRC::KRCDevice> &d) override {
        // An absent microphone is recorded as "mic:none", which keeps it distinct from no callback
        // at all.
        calls.push_back("mic:" + (d.has_value() ? d.value().id.str() : std::string("none")));
    }
    // The cast drops the fraction, so 50.0 is recorded as "micVolume:50" and not
    // "micVolume:50.000000".
    void OnCurrentMicrophoneVolumeChanged(float v) override { calls.push_back("micVolume:" + std::to_string(int(v))); }
    void OnCompanionKRDeviceUpdateNotification(const KRC::KRCCompanionKRDeviceUpdateNot &n) override {
        calls.push_back("companion:" + std::to_string(n.companionKRDeviceInfos.size()));
    }
};

struct SettingSink : KRC::IKRCRoomSettingHelperSink {
    std::vector<std::string> calls;
    void OnUpdatedGenericSettings(const KRC::KRCGenericSettings &s) override {
        calls.push_back("generic:hidden=" + std::to_string(s.isMyVideoHidden));
    }
    void OnUpdateRoomProfileList(const KRC::KRCRoomProfileList &l) override {
        calls.push_back("profiles:" + std::to_string(l.profiles.size()));
    }
    void OnUpdateSilenceRinger(const Pmx::OptionalField<int> &on) override {
        // An empty field becomes "ringer:-1", so it cannot pass for off, "ringer:0".
        calls.push_back("ringer:" + std::to_string(on.value_or(-1)));
    }
};

class SettingsLoop : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, where
    // resetting the null pointers does nothing.
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        devices.reset(); // before the session they observe
        settings.reset();
        // The session goes before the simulator, so its link never outlasts the room at the other
        // end.
        session.reset();
        sim.reset();
    }

    // A failed ASSERT only returns from this function. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
    // or the test would carry on with null helpers or no connection.
    void Connect() {
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        sink = AttachSink(*session);
        // The helper is looked up by name and cast to its concrete type; a missing helper or a
        // wrong type gives null, which the assertion below catches.
        devices = std::dynamic_pointer_cast<KRC::KRCDeviceSettingHelper>(
            session->GetServiceHelper("KRCDeviceSetting").lock());
        settings =
            std::dynamic_pointer_cast<KRC::KRCRoomSettingHelper>(session->GetServiceHelper("KRCRoomSetting").lock());
        ASSERT_TRUE(devices && settings);
        devices->AddSink(deviceSink);
        settings->AddSink(settingSink);
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink));
    }

    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto &v : sim->Violations())
            out.push_back(v.what);
        return out;
    }
    // Compares whole strings, so "profiles:2" does not match "profiles:20". Order and repeats go
    // unnoticed.
    static bool Has(const std::vector<std::string> &calls, const std::string &call) {
        for (const auto &c : calls)
            if (c == call) return true;
        return false;
    }

    logging::ScopedLogCapture log;
    // Declared ahead of the simulator and session, so it is built before them and destroyed after
    // them.
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    std::shared_ptr<KRC::KRCDeviceSettingHelper> devices;
    std::shared_ptr<KRC::KRCRoomSettingHelper> settings;
    std::shared_ptr<DeviceSink> deviceSink = std::make_shared<DeviceSink>();
    std::shared_ptr<SettingSink> settingSink = std::make_shared<SettingSink>();
};

TEST_F(SettingsLoop, ConnectAnswerGivesCurrentDevicesVolumesAndSettings) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Known at once, before the room's first device update.
    ASSERT_TRUE(devices->GetCurrentMicrophone().has_value());
    EXPECT_EQ(devices->GetCurrentMicrophone().value().id.str(), "mic-1");
    ASSERT_TRUE(devices->GetCurrentSpeaker().has_value());
    EXPECT_EQ(devices->GetCurrentSpeaker().value().id.str(), "spk-1");
    EXPECT_FLOAT_EQ(devices->GetMicrophoneVolume(), 50.0f);
    EXPECT_TRUE(Has(deviceSink->calls, "mic:mic-1"));
    EXPECT_TRUE(Has(deviceSink->calls, "micVolume:50"));
    // A volume change goes out for the current microphone without waiting for an update.
    EXPECT_TRUE(devices->SetMicrophoneVolume(30.0f));

    const KRC::KRCPreMeetingContext *pre = session->GetRawPreMeetingContext();
    EXPECT_EQ(pre->GetFeatureListInfo().supportsMultipleControllers, 1);
    EXPECT_EQ(pre->GetFeatureListInfo().supportsEncryptConnection, 1);
    ASSERT_EQ(pre->GetRoomProfileList().profiles.size(), 2u);
    // Hidden starts at 0, which makes the 1 in GenericSettingRoundTrip a real change.
    EXPECT_EQ(pre->GetGenericSettings().isMyVideoHidden, 0);
}

TEST_F(SettingsLoop, GenericSettingRoundTrip) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(settings->SetMyVideoHidden(1));
    ASSERT_TRUE(RunUntil([&] { return Has(settingSink->calls, "generic:hidden=1"); }));
    int generic = 0;
    for (const auto &frame : sim->Requests()) {
        const auto &req = frame.envelope.pt_request();
        // The simulator's record also holds requests of other types, so these are passed over.
        if (req.type() != pb::PTRequestProto::PT_GENERIC_SETTINGS) continue;
        ++generic;
        EXPECT_TRUE(req.has_pt_settings() && req.pt_settings().is_my_video_hidden());
    }
    // Catches a duplicate request, and also a missing one, for which the checks inside the loop
    // would never run.
    EXPECT_EQ(generic, 1);
    EXPECT_TRUE(sim->GenericSettings().is_my_video_hidden());
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetGenericSettings().isMyVideoHidden, 1);
    EXPECT_TRUE(Violations().empty());
}

TEST_F(SettingsLoop, ProfileAndRingerChangesAndARefusedProfile) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The call succeeds even for an id the room does not know; the refusal shows up only in the
    // simulator's violations.
    ASSERT_TRUE(settings->SelectRoomProfile("profile-missing", "Missing"));
    ASSERT_TRUE(RunUntil([&] { return Has(Violations(), "room profile: unknown profile id"); }));
    // Checked after the violation arrived, when the room has already handled the request. It also
    // proves that the next wait for "profiles:2" cannot be satisfied by an older entry.
    EXPECT_FALSE(Has(settingSink->calls, "profiles:2"));

    ASSERT_TRUE(settings->SelectRoomProfile("profile-lecture", "Lecture"));
    ASSERT_TRUE(RunUntil([&] { return Has(settingSink->calls, "profiles:2"); }));
    const auto &profiles = session->GetRawPreMeetingContext()->GetRoomProfileList().profiles;
    ASSERT_EQ(profiles.size(), 2u);
    // Selecting the second profile must also clear the first.
    EXPECT_EQ(profiles[0].isSelected, 0u);
    EXPECT_EQ(profiles[1].isSelected, 1u);

    ASSERT_TRUE(settings->EnableSilenceRinger(1));
    ASSERT_TRUE(RunUntil([&] { return Has(settingSink->calls, "ringer:1"); }));
    // The fallback -1 makes an empty field fail the comparison instead of throwing.
    EXPECT_EQ(session->GetRawPreMeetingContext()->m_SilenceRinger.value_or(-1), 1);
}

TEST_F(SettingsLoop, CompanionDevicesReachTheContext) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO);
    auto *entry = n.mutable_companion_kr_device_info()->add_companion_kr_device_infos();
    entry->set_companion_kr_id("ckr-1");
    entry->set_is_camera_enable(true);
    n.mutable_companion_kr_device_info()->add_companion_kr_device_infos(); // no id: dropped
    sim->PushPtNotification(n);
    // Two entries were pushed and one has no id, so the count must be 1; "companion:2" would mean
    // the nameless one got through.
    ASSERT_TRUE(RunUntil([&] { return Has(deviceSink->calls, "companion:1"); }));
    ASSERT_EQ(session->GetRawPreMeetingContext()->GetCompanionKRDeviceInfos().size(), 1u);
}

} // namespace

} // namespace settings_loop_test
