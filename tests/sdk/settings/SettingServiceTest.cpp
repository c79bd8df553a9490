// The setting service's devices, volumes, audio tests, audio processing and virtual audio devices against the
// simulated room: the request the room receives field by field, the room's notice back at the application's sink,
// and the refusals that send nothing.

#include <gtest/gtest.h>

#include "SettingServiceFixture.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace settingstest {
namespace {

using MDS = pb::MediaDeviceSetting;

TEST_F(SettingServiceTest, ChoosingAMicrophoneReachesTheRoomAndItsReportReachesEverySinkOnce) {
    // A second registration is refused and logged; the sink still hears every event once.
    EXPECT_EQ(settings->RegisterSink(&sink), 0);
    // SetUp has already registered this sink. RegisterSink answers 0 for the repeat too, so the
    // refusal shows in the log and not in the result.
    EXPECT_TRUE(
        log.Contains("KRC_THIRDPARTY_SDK: AddSink [CSettingService::AddSink] The callback has been registered! "));

    std::vector<Device> microphones(3);
    ASSERT_EQ(settings->GetMicrophoneList(microphones), 0);
    ASSERT_EQ(SettingSink::Ids(microphones), "mic-1,mic-2") << "the stale entries are gone";
    Device current;
    ASSERT_EQ(settings->GetCurrentMicrophone(current), 0);
    EXPECT_EQ(current.id, "mic-1");
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: GetCurrentMicrophone , microphone: length:5 "));

    ASSERT_EQ(settings->SetCurrentMicrophone(microphones[1]), 0);
    ASSERT_TRUE(Heard("mic:1:mic-2"));
    const MDS sent = LastSetting();
    EXPECT_EQ(sent.device_type(), MDS::MICROPHONE);
    EXPECT_EQ(sent.operation_type(), MDS::SELECT_DEVICE);
    EXPECT_EQ(sent.device_id(), "mic-2");
    EXPECT_EQ(sent.device_name(), "Table Microphone");
    std::vector<std::string> microphoneCalls;
    // rfind with position 0 tests only the start of the text. The prefix covers both "mic:" and
    // "micList:" and leaves out whatever else the room's snapshot caused.
    for (const std::string &call : sink.calls)
        if (call.rfind("mic", 0) == 0) microphoneCalls.push_back(call);
    EXPECT_EQ(microphoneCalls, (std::vector<std::string>{"micList:mic-1,mic-2", "mic:1:mic-2"}))
        << "the list (its selection changed) first, then the current device, each once";
    ASSERT_EQ(settings->GetCurrentMicrophone(current), 0);
    EXPECT_EQ(current.id, "mic-2");

    // The speaker's volume is kept by the room; the meeting's temporary volume is not.
    ASSERT_EQ(settings->SetSpeakerVolume(30.0f), 0);
    ASSERT_TRUE(Heard("speakerVolume:30"));
    EXPECT_EQ(LastSetting().operation_type(), MDS::SET_VOLUME);
    EXPECT_TRUE(LastSetting().persistent());
    ASSERT_EQ(settings->SetSpeakerTempVolumeInMeeting(20.0f), 0);
    ASSERT_TRUE(Heard("speakerVolume:20"));
    EXPECT_EQ(LastSetting().device_id(), "spk-1");
    EXPECT_FALSE(LastSetting().persistent());
    float volume = 0;
    ASSERT_EQ(settings->GetSpeakerVolume(volume), 0);
    // The temporary volume is what the service reports as current afterwards, even though the
    // request was not marked persistent.
    EXPECT_FLOAT_EQ(volume, 20.0f);
    ExpectNoViolations();
}

TEST_F(SettingServiceTest, ASinkThatLeavesDuringADeliveryLetsTheOthersHearIt) {
    // Records the delivery first and then removes itself, so the service's set of sinks changes
    // while a delivery is still under way.
    struct Leaver : SettingSink {
        CSettingService *service = nullptr;
        void OnCameraListChanged(const std::vector<Device> &l) override {
            SettingSink::OnCameraListChanged(l);
            service->DeregisterSink(this);
        }
    } leaver;
    leaver.service = settings.get();
    SettingSink later;
    settings->RegisterSink(&leaver);
    // Registered after the leaver, so that a delivery which loses its place when the leaver drops
    // out could miss this one; sink, registered in SetUp, covers the other side.
    settings->RegisterSink(&later);

    ASSERT_NO_FATAL_FAILURE(PushDevices([](pb::PTSettingsDeviceInfos &d) { d.mutable_cameras()->RemoveLast(); }));
    EXPECT_EQ(leaver.calls, std::vector<std::string>{"cameraList:cam-1"});
    EXPECT_TRUE(later.Has("cameraList:cam-1"));
    EXPECT_TRUE(sink.Has("cameraList:cam-1"));
    // The empty edit sends the room's unchanged model, which still has both cameras. Against the
    // shortened list from the push before this is a change, so the list is told again.
    ASSERT_NO_FATAL_FAILURE(PushDevices([](pb::PTSettingsDeviceInfos &) {}));
    EXPECT_EQ(leaver.calls.size(), 1u) << "nothing after it left";
    EXPECT_TRUE(later.Has("cameraList:cam-1,cam-2"));
    // Leaving again is a sink the service does not know: logged, and still no error.
    EXPECT_EQ(settings->DeregisterSink(&leaver), 0);
    EXPECT_TRUE(log.Contains(
        "KRC_THIRDPARTY_SDK: RemoveSink [CSettingService::RemoveSink] Failed to find the specified callback! "));
    // Null gives 0 in both calls, so a caller learns nothing from the result.
    EXPECT_EQ(settings->DeregisterSink(nullptr), 0);
    EXPECT_EQ(settings->RegisterSink(nullptr), 0);

    // The room's speaker list changes: every sink hears the speakers left.
    std::string speakersLeft;
    ASSERT_NO_FATAL_FAILURE(PushDevices([&](pb::PTSettingsDeviceInfos &d) {
        d.mutable_speakers()->RemoveLast();
        // The expected text is built from the edited message itself, so the test does not depend
        // on which speakers the room has. It must not come out empty, or a bare "speakerList:"
        // would be enough to pass.
        for (const pb::MediaDeviceInfo &speaker : d.speakers())
            speakersLeft += (speakersLeft.empty() ? "" : ",") + speaker.device_id();
    }));
    EXPECT_FALSE(speakersLeft.empty());
    EXPECT_TRUE(sink.Has("speakerList:" + speakersLeft)) << sink.Joined();
    EXPECT_TRUE(later.Has("speakerList:" + speakersLeft));

    // The room reports no selected microphone: the sinks hear there is none, and the service picks none.
    ASSERT_NO_FATAL_FAILURE(PushDevices([](pb::PTSettingsDeviceInfos &d) {
        for (auto &mic : *d.mutable_microphones())
            mic.set_selected(false);
    }));
    EXPECT_TRUE(sink.Has("mic:0:"));
    Device kept;
    kept.id = "kept";
    EXPECT_EQ(settings->GetCurrentMicrophone(kept), 100);
    EXPECT_EQ(kept.id, "kept");
    const size_t sent = RequestCount();
    // Two different refusals for the same state: setting the volume gives 100 and starting the
    // test gives 1. Neither may send a request.
    EXPECT_EQ(settings->SetMicrophoneVolume(10.0f), 100);
    EXPECT_EQ(settings->StartTestingMicrophoneVolume(), 1) << "the room lists microphones; none is current to test";
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());
}

TEST_F(SettingServiceTest, AudioTestsRunInTheRoomAndTheirProgressReachesTheSinks) {
    ASSERT_EQ(settings->StartTestingSpeaker(), 0);
    // The fields are the volume and whether the test has ended: 30 and running here, then 0 and
    // ended after the stop.
    ASSERT_TRUE(Heard("speakerTest:30:0"));
    EXPECT_EQ(LastSetting().operation_type(), MDS::START_TEST_DEVICE);
    EXPECT_EQ(LastSetting().device_type(), MDS::SPEAKER);
    ASSERT_EQ(settings->StopTestingSpeaker(), 0);
    ASSERT_TRUE(Heard("speakerTest:0:1"));

    ASSERT_EQ(settings->StartTestingMicrophoneVolume(), 0);
    ASSERT_TRUE(Heard("micTest:42"));
    // Taken before the stop, since no sink text is awaited for it; the rising count is what shows
    // that the request arrived. Reading LastSetting without that wait could still return the start
    // request.
    const size_t beforeStop = RequestCount();
    ASSERT_EQ(settings->StopTestingMicrophoneVolume(), 0);
    ASSERT_TRUE(RunUntil([&] { return RequestCount() > beforeStop; }));
    EXPECT_EQ(LastSetting().operation_type(), MDS::STOP_TEST_DEVICE);
    EXPECT_EQ(LastSetting().device_type(), MDS::MICROPHONE);
    // Recording state 3 follows the start and 1 the stop. The request is checked between the two,
    // while it is still the last one.
    ASSERT_EQ(settings->TestMicrophone(true), 0);
    ASSERT_TRUE(Heard("micRecording:3")) << "the room records while the controller plays back";
    EXPECT_EQ(LastSetting().operation_type(), MDS::TEST_RECORD_START);
    ASSERT_EQ(settings->TestMicrophone(false), 0);
    ASSERT_TRUE(Heard("micRecording:1"));

    ASSERT_EQ(settings->AudioCheckup(static_cast<AudioCheckupCommand>(7)), 0);
    ASSERT_TRUE(Heard("checkup"));
    EXPECT_EQ(LastEnvelope().pt_request().audio_checkup().command(), pb::AudioCheckupREQ::AUDIO_CHECKUP_COMMAND_CANCEL)
        << "any command but start cancels";

    // The combined room microphone takes a count; the room answers with its snapshot.
    ASSERT_EQ(settings->ConfirmNumberOfCombinedMicrophone(3), 0);
    // The confirmed count is read from the stored device snapshot, not from a sink text. The call
    // names no microphone, so the mic-1 in the request is filled in by the service.
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetDeviceInfos().confirmedCombinedMicCount == 3; }));
    EXPECT_EQ(LastSetting().device_id(), "mic-1");

    // In a meeting with the room muted the microphone cannot be measured; outside one it can.
    ASSERT_NO_FATAL_FAILURE(EnterMeeting());
    // Written into the meeting context directly. The same call returned 0 earlier in this test,
    // without a meeting, so the 104 comes from the state set up here.
    KRC::KRCAudioStatus muted;
    muted.muted = 1;
    session->GetRawMeetingContext()->SetAudioStatus(muted);
    EXPECT_EQ(settings->StartTestingMicrophoneVolume(), 104);
    ExpectNoViolations();
}

// The room's own reports reach the sink: the speaker test's result, its audio system failing and the failure
// dismissed, and whether its screens should dim for the operation time.
TEST_F(SettingServiceTest, TheRoomsAudioAndScreenReportsReachTheSink) {
    struct Case {
        const char *heard;
        std::function<pb::KaloPresenceMessage()> message;
    };
    // Returns a builder for a notification of the given type. fill is captured by copy although it
    // arrives by reference: the argument is a temporary that is gone by the time the loop runs the
    // builder.
    const auto notice = [](pb::PTRequestProto::PtEvent type,
                           const std::function<void(pb::PTNotificationProto &)> &fill) {
        return [type, fill] {
            pb::PTNotificationProto n;
            n.set_type(type);
            fill(n);
            return roomsim::Wrap(n);
        };
    };
    const Case cases[] = {
        {"speakerResult:0:1:12",
         [] {
             // A response, so it needs an envelope of its own; notice builds notifications only.
             // Result 0, stopped and a duration of 12 become "speakerResult:0:1:12".
             pb::KaloPresenceMessage env;
             env.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
             pb::PTResponseProto *r = env.mutable_pt_response();
             r->set_type(pb::PTRequestProto::PT_TEST_SPEAKER);
             r->mutable_common_res()->set_result(0);
             pb::PTTestDeviceRES *test = r->mutable_test_device_res();
             test->set_result(0);
             test->set_device_type(1);
             test->set_sample_duration(12);
             test->set_is_stop(true);
             return env;
         }},
        {"audioFailure:0", notice(pb::PTRequestProto::PT_AUDIO_SYSTEM_FAILURE,
                                  [](pb::PTNotificationProto &n) { n.mutable_audio_issue()->set_is_dismiss(false); })},
        {"audioFailure:1", notice(pb::PTRequestProto::PT_AUDIO_SYSTEM_FAILURE,
                                  [](pb::PTNotificationProto &n) { n.mutable_audio_issue()->set_is_dismiss(true); })},
        {"dim:1", notice(pb::PTRequestProto::PT_OPERATION_TIME_STATUS_UPDATED,
                         [](pb::PTNotificationProto &n) {
                             n.mutable_operation_time_status_updated()->set_should_dim_screen(true);
                         })},
        {"dim:0", notice(pb::PTRequestProto::PT_OPERATION_TIME_STATUS_UPDATED,
                         [](pb::PTNotificationProto &n) {
                             n.mutable_operation_time_status_updated()->set_should_dim_screen(false);
                         })},
    };
    for (const Case &c : cases) {
        // The five expected texts differ from one another, so an earlier push cannot satisfy a
        // later wait.
        sim->PushEnvelope(c.message());
        EXPECT_TRUE(Heard(c.heard));
    }
    ExpectNoViolations();
}

TEST_F(SettingServiceTest, AudioProcessingSwitchesFollowWhatTheRoomOffers) {
    bool flag = false;
    ASSERT_EQ(settings->IsSupportAcousticEchoCancellation(flag), 0);
    EXPECT_TRUE(flag);
    ASSERT_EQ(settings->IsAudioFramingAvailable(flag), 0);
    EXPECT_TRUE(flag) << "offered while off";
    ASSERT_EQ(settings->IsSpatialAudioAvailable(flag), 0);
    EXPECT_TRUE(flag) << "the room reports its directional audio";
    // Starts as Off, so reading Auto shows that the call wrote the value.
    AdvancedNoiseSuppressionMode mode = AdvancedNoiseSuppressionModeOff;
    ASSERT_EQ(settings->GetCurrentAdvancedNoiseSuppressionMode(mode), 0);
    EXPECT_EQ(mode, AdvancedNoiseSuppressionModeAuto);

    // Each switch: its wire field, and the room's snapshot back in the pre-meeting context.
    ASSERT_EQ(settings->EnableAcousticEchoCancellation(false), 0);
    // The stored flag is inverted: switching cancellation off makes aecDisabled 1 and goes out as
    // an operation of its own, DISABLE_AEC.
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetDeviceInfos().aecDisabled == 1; }));
    EXPECT_EQ(LastSetting().operation_type(), MDS::DISABLE_AEC);
    ASSERT_EQ(settings->SelectAdvancedNoiseSuppressionMode(static_cast<AdvancedNoiseSuppressionMode>(5)), 0);
    ASSERT_EQ(settings->SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionModeHigh), 0);
    // The mode is optional in the snapshot; an absent one reads as -1 and cannot match. The cast
    // mode 5 is accepted as well, but the test waits only for High, which is stored as 1.
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetDeviceInfos().advancedNoiseSuppressionMode.value_or(-1) == 1; }));
    ASSERT_EQ(settings->EnableAudioFraming(true), 0);
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetDeviceInfos().audioFramingEnabled.value_or(0) == 1; }));
    ASSERT_EQ(settings->EnableSpatialAudio(true), 0);
    ASSERT_TRUE(RunUntil([&] {
        const auto &d = PreMeeting().GetDeviceInfos().directionalAudio;
        return d.has_value() && d.value().isOn == 1;
    }));
    // Read before the next switch is sent, while the spatial audio request is still the last one.
    // It is addressed to the speaker.
    EXPECT_EQ(LastSetting().device_type(), MDS::SPEAKER);
    ASSERT_EQ(settings->EnableMicrophoneHardwareTroubleshooting(true), 0);
    ASSERT_TRUE(
        RunUntil([&] { return PreMeeting().GetDeviceInfos().hardwareTroubleshootingEnabled.value_or(0) == 1; }));
    ExpectNoViolations();

    // A room that offers less: nothing is sent for what it does not offer.
    ASSERT_NO_FATAL_FAILURE(PushDevices([](pb::PTSettingsDeviceInfos &d) {
        d.mutable_mic_feature_list()->set_is_not_support_echo_cancellation(true);
        d.set_disable_noise_suppression_operation(true);
        // Cleared and not set to false: a present false is a feature that is switched off, as
        // audio framing was at the start of the test, while an absent field is one the room does
        // not offer.
        d.clear_is_audio_framing_on();
        d.clear_directional_audio();
        d.clear_noise_suppression_mode();
    }));
    const size_t sent = RequestCount();
    // 4 is the answer for what the room does not offer, even when the call would only switch it
    // off. The None mode gets 6 instead, although noise suppression is not offered either.
    const struct {
        const char *what;
        std::function<KRCSDKError()> call;
        int expected;
    } refusals[] = {
        {"echo cancellation", [&] { return settings->EnableAcousticEchoCancellation(true); }, 4},
        {"no mode", [&] { return settings->SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionModeNone); }, 6},
        {"noise suppression",
         [&] { return settings->SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionModeOff); }, 4},
        {"audio framing", [&] { return settings->EnableAudioFraming(false); }, 4},
        {"spatial audio", [&] { return settings->EnableSpatialAudio(false); }, 4},
    };
    for (const auto &r : refusals)
        EXPECT_EQ(int(r.call()), r.expected) << r.what;
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());
    ASSERT_EQ(settings->GetCurrentAdvancedNoiseSuppressionMode(mode), 0);
    // The cleared mode is reported as None with a result of 0; asking is not an error.
    EXPECT_EQ(mode, AdvancedNoiseSuppressionModeNone);
    ASSERT_EQ(settings->IsSupportAdvancedNoiseSuppression(flag), 0);
    EXPECT_FALSE(flag);
    ASSERT_EQ(settings->IsSpatialAudioAvailable(flag), 0);
    EXPECT_FALSE(flag);
}

TEST_F(SettingServiceTest, NetworkAudioChannelsOfAVirtualMicrophone) {
    const NetworkAudioChannelInfo any;
    EXPECT_TRUE(CSettingService::IsDefaultChannel(any));
    // Default means that nothing is filled in: naming the device alone already makes the channel a
    // particular one.
    NetworkAudioChannelInfo named;
    named.networkDeviceID = "dante-1";
    EXPECT_FALSE(CSettingService::IsDefaultChannel(named));

    // The room's network devices: a microphone array with one mono input, and an amplifier that cannot blink.
    std::vector<pb::NetworkAudioDeviceInfo> offered = sim->DanteDevices();
    // An assertion, as both entries are indexed below. offered is a copy, so the room learns of
    // the edits only through SetDanteDevices, which has to come before the first listing.
    ASSERT_EQ(offered.size(), 2u);
    auto *input = offered[0].add_channel_list();
    input->set_network_channel_name("In 1");
    input->set_network_device_id("dante-1");
    input->set_signal_type(pb::NetworkAudioChannelInfo::ChannelSignalType_MONO);
    // Two more inputs the room reports as connected (3) and as connecting (2).
    for (const auto &[name, state] : {std::pair<const char *, int>{"In 2", 3}, {"In 3", 2}}) {
        // input remains valid while the list grows, since protobuf does not move repeated
        // messages. In 1 is given no channel code; the copies get 3 and 2, which later decide
        // which of them can be released.
        auto *more = offered[0].add_channel_list();
        *more = *input;
        more->set_network_channel_name(name);
        more->set_channel_code(state);
    }
    // Makes the second device answer 107 to the identify call in the table of refusals.
    offered[1].set_identifiable(false);
    sim->SetDanteDevices(offered);

    // One entry beforehand shows that the failed query does not touch the vector, whereas the
    // later successful one replaces it with two.
    std::vector<NetworkAudioDevice> devices(1);
    EXPECT_EQ(settings->GetNetworkAudioDeviceList("mic-1", devices), 100) << "the room has listed nothing for it yet";
    EXPECT_EQ(devices.size(), 1u);
    ASSERT_EQ(settings->ListVirtualAudioDevices("mic-1", VirtualAudioDeviceTypeMicrophone), 0);
    // The fields are the virtual device, an action number, the number of network devices and the
    // Dante switch: here both offered devices, with the switch off.
    ASSERT_TRUE(Heard("network:mic-1:0:2:0"));
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: ListVirtualAudioDevices virtual audio device desc:0, 0, 2"), 1u);
    EXPECT_FALSE(log.Contains("desc:0, 0, 2 ")) << "the line ends at the count";
    ASSERT_EQ(settings->GetNetworkAudioDeviceList("mic-1", devices), 0);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].networkDeviceID, "dante-1");

    // Any channel of a network device: the room connects the device.
    ASSERT_EQ(settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", any), 0);
    ASSERT_TRUE(Heard("network:mic-1:3:1:0"));
    {
        const auto request = LastEnvelope().pt_request().virtual_audio_device();
        EXPECT_EQ(request.virtual_device_id(), "mic-1");
        EXPECT_EQ(request.network_device_id(), "dante-1");
        EXPECT_TRUE(request.has_network_device_channel()) << "the default channel travels like any other";
    }
    // One of its channels, named as the room lists it.
    NetworkAudioChannelInfo in1;
    in1.networkDeviceID = "dante-1";
    in1.networkChannelName = "In 1";
    // The signal type is part of what identifies a channel: the name "In 1" with 1 in place of 0
    // is refused with 108 further down.
    in1.signalType = 0;
    // The answer may have the same text as the one before, which Heard would find at once, so a
    // growing record is awaited instead.
    const size_t before = sink.calls.size();
    ASSERT_EQ(settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", in1), 0);
    ASSERT_TRUE(RunUntil([&] { return sink.calls.size() > before; }));
    EXPECT_EQ(LastEnvelope().pt_request().virtual_audio_device().network_device_channel().network_channel_name(),
              "In 1");
    ASSERT_EQ(settings->UseDanteController("mic-1", VirtualAudioDeviceTypeMicrophone, true), 0);
    ASSERT_TRUE(Heard("network:mic-1:4:0:1"));
    bool used = false;
    ASSERT_EQ(settings->IsUseDanteController("mic-1", used), 0);
    EXPECT_TRUE(used);
    // A connected channel can be let go.
    NetworkAudioChannelInfo in2 = in1, in3 = in1;
    // These copies of in1 differ in the name only; whether a channel counts as connected comes
    // from the room's list, not from these records.
    in2.networkChannelName = "In 2";
    in3.networkChannelName = "In 3";
    const size_t released = RequestCount();
    ASSERT_EQ(settings->UnselectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", in2), 0);
    const auto unselect = RequestsBeforeMarker(*session, *sim, released);
    ASSERT_EQ(unselect.size(), 1u);
    EXPECT_EQ(unselect[0].envelope.pt_request().virtual_audio_device().network_device_channel().network_channel_name(),
              "In 2");
    ExpectNoViolations();

    const size_t sent = RequestCount();
    // A known device with an unknown channel, so the table can tell the two mistakes apart: 108
    // for this one, 100 for the unknown device dante-9.
    NetworkAudioChannelInfo stranger;
    stranger.networkDeviceID = "dante-1";
    stranger.networkChannelName = "no such channel";
    // The table relies on what the test has done so far: "already used" needs the Dante controller
    // switched on above, and "never listed" needs that no listing was made for spk-1.
    const struct {
        const char *what;
        std::function<KRCSDKError()> call;
        int expected;
    } refusals[] = {
        {"empty id", [&] { return settings->ListVirtualAudioDevices("", VirtualAudioDeviceTypeMicrophone); }, 6},
        {"type 2 names nothing",
         [&] { return settings->ListVirtualAudioDevices("mic-1", static_cast<VirtualAudioDeviceType>(2)); }, 100},
        {"not a virtual device",
         [&] { return settings->ListVirtualAudioDevices("mic-2", VirtualAudioDeviceTypeMicrophone); }, 100},
        {"unknown network device",
         [&] { return settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-9", any); },
         100},
        {"unknown channel",
         [&] {
             return settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", stranger);
         },
         108},
        {"not identifiable",
         [&] { return settings->IdentifyVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-2"); },
         107},
        {"already used", [&] { return settings->UseDanteController("mic-1", VirtualAudioDeviceTypeMicrophone, true); },
         10},
        {"never listed", [&] { return settings->UseDanteController("spk-1", VirtualAudioDeviceTypeSpeaker, true); }, 6},
        {"already connected",
         [&] { return settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", in2); },
         10},
        {"still connecting",
         [&] {
             // In 3 was listed as connecting, and only a connected channel can be released. In 1
             // gives the same 109 in the next entry, even though its selection was requested
             // above.
             return settings->UnselectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", in3);
         },
         109},
        {"not connected",
         [&] {
             return settings->UnselectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", in1);
         },
         109},
        {"same name, other signal",
         [&] {
             NetworkAudioChannelInfo left = in1;
             left.signalType = 1;
             return settings->SelectVirtualAudioDevice("mic-1", VirtualAudioDeviceTypeMicrophone, "dante-1", left);
         },
         108},
    };
    for (const auto &r : refusals)
        EXPECT_EQ(int(r.call()), r.expected) << r.what;
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());
}

// With the room's device-setting helper gone every device operation answers 2 and is not tracked. The room's values
// are still observed: its centre is the one its session will post on.
TEST_F(SettingServiceTest, AStrangersRoomHasNoHelpers) {
    // Drops the lines written for the fixture's own service, so that what is collected below comes
    // from creating the second one. Creation for an unknown room still gives an object; what it
    // lacks shows in the log.
    log.Clear();
    auto stranger = CSettingService::CreateHelper("room-unknown");
    std::vector<std::string> missing;
    for (const auto &line : log.Lines()) {
        // Cuts the helper's name out of a line: from "::Initialize] Unsafe Call:[
        // GetKRCHardwareHelper()](expired) call AddSink(GetSharedPtr()) " it keeps
        // "GetKRCHardwareHelper()". Lines of another level, or without both parts, are passed
        // over.
        const std::string head = "::Initialize] Unsafe Call:[ ", tail = "](expired) call AddSink(GetSharedPtr()) ";
        const size_t at = line.text.find(head), end = line.text.find(tail);
        if (line.level == 4 && at != std::string::npos && end != std::string::npos)
            missing.push_back(line.text.substr(at + head.size(), end - at - head.size()));
    }
    // Order counts in this comparison, so the helpers must also be tried in this sequence.
    EXPECT_EQ(missing, (std::vector<std::string>{"GetKRCDeviceSettingHelper()", "GetKRCHardwareHelper()",
                                                 "GetKRCRoomSettingHelper()", "GetKRCMeetingHelper()",
                                                 "GetKRCScreenOperationHelper()", "GetKRCCameraControlHelper()"}));
    EXPECT_FALSE(log.Contains("](nullptr) call AddObserver("));
    SettingSink heard;
    stranger->RegisterSink(&heard);
    // Posted on the centre found by the room's name, without a session, and heard at once. This
    // path does not go through the missing helpers.
    KRC::KRCKVONotification<int> muted("kvoCurrentMicMuted");
    muted.SetNewValue(1);
    KRC::KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter("room-unknown")
        ->PostNotification(&muted);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"micMuted:1"});
    stranger->DeregisterSink(&heard);

    std::vector<Device> list;
    Device device;
    float volume = 0;
    // The device is a default one and the room has no cameras to look up, yet 2 is expected
    // throughout: the missing helper is reported ahead of a bad argument.
    const std::function<KRCSDKError()> calls[] = {
        [&] { return stranger->GetSpeakerList(list); },
        [&] { return stranger->GetCurrentCamera(device); },
        [&] { return stranger->SetCurrentSpeaker(device); },
        [&] { return stranger->GetMicrophoneVolume(volume); },
        [&] { return stranger->StartTestingSpeaker(); },
        [&] { return stranger->EnableAudioFraming(true); },
        [&] { return stranger->ListVirtualAudioDevices("mic-1", VirtualAudioDeviceTypeMicrophone); },
        [&] { return stranger->SetCameraCOMId("cam-2", 1, ""); },
        [&] { return stranger->TurnCECScreensOn(true); },
        [&] { return stranger->EnableStatisticalInfo(true); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(call(), 2);
    // Covers the whole test, as the log was cleared at its start.
    EXPECT_FALSE(log.Contains("TrackingAPI: [CSettingService"));
    // Registering works without the helpers; the fixture's sink is taken out again so that it does
    // not stay with two services.
    EXPECT_EQ(stranger->RegisterSink(&sink), 0);
    EXPECT_EQ(stranger->DeregisterSink(&sink), 0);
}

} // namespace
} // namespace settingstest
