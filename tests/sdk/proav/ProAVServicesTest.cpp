// The public pro-AV services end to end: an NDI, a HWIO and a Dante assignment and the output overlays made through
// the public helpers reach the simulated room as the right request, checked field by field, and the room's
// notification comes back to the public sink as the right record. The precondition results of the public
// operations are one table; what the room reports about its outputs is bounded before the application sees it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "FakeControllerService.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "ProAVService.h"
#include "RequireFixture.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"
#include "Utils.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

using namespace sessiontest;
using namespace KRCSDK;

namespace {

constexpr const char *kRoomId = "room-proav-public";

// A behaviour as the room's values give it, out-of-range ones included.
ProAVUnassignedBehavior Behavior(int32_t type, int32_t room, int32_t index) {
    return {ProAVUnassignedBehaviorType(type), ProAVWallpaperRoomType(room), index};
}

// The controller service of these tests: its room's helpers, contexts and settings are those of one live session.
class ProAvControllerService : public SessionControllerService {
public:
    int danteOutputAllowed = 1;
    Pmx::OptionalField<KRC::KRCRoomInfoForPairedController> GetRoomSettings(const krctest::Text &roomID) override {
        if (!Serves(roomID)) return {};
        KRC::KRCRoomInfoForPairedController info;
        info.danteOutputAllowed = danteOutputAllowed;
        return info;
    }
};

struct NdiSink : INDIHelperSink {
    std::vector<NDIUsageSettings> settings;
    std::vector<NDIUsageInfo> usage;
    std::vector<std::vector<NDISource>> available;
    std::vector<std::vector<NDIPinnedSource>> persistent;
    void OnNDIUsageSettingsNotification(const NDIUsageSettings &s) override { settings.push_back(s); }
    void OnNDIUsageNotification(const NDIUsageInfo &i) override { usage.push_back(i); }
    void OnNDIAvailableSourcesNotification(const std::vector<NDISource> &s) override { available.push_back(s); }
    void OnNDIDeviceListNotification(const std::vector<Device> &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<NDIPinnedSource> &s) override { persistent.push_back(s); }
};

struct HwioSink : IHWIOHelperSink {
    std::vector<std::pair<int, HWIOInfo>> lists;
    std::vector<std::pair<int, HWIOAssignDeviceInfo>> assigns;
    std::vector<HWIODeviceUpdate> updates;
    std::vector<bool> status;
    void OnHWIOListDevicesResult(int r, const HWIOInfo &i) override { lists.emplace_back(r, i); }
    void OnHWIOConfigureDeviceResult(int, const HWIODeviceConfiguration &) override {}
    void OnHWIOAssignDeviceResult(int r, const HWIOAssignDeviceInfo &i) override { assigns.emplace_back(r, i); }
    void OnHWIODeviceUpdated(const HWIODeviceUpdate &u) override { updates.push_back(u); }
    void OnHWIOServiceStatusUpdated(bool a) override { status.push_back(a); }
    void OnHWIOSetVideoConvertPreferenceResult(int, const HWIOVideoConvertPreference &) override {}
};

struct DanteSink : IDanteOutputHelperSink {
    std::vector<std::string> calls; // "info:<name>", "create:<result>", "bindMixed", "bindMixedError:<result>", ...
    LocalNetworkAudioDeviceInfo device;
    Connections connections;
    Channel errorChannel;
    int errorSignal = -1;
    int errorUser = -1;
    void OnCreateLocalNetworkAudioDevice(int r, const LocalNetworkAudioDeviceInfo &) override {
        calls.push_back("create:" + std::to_string(r));
    }
    void OnDestroyLocalNetworkAudioDevice(int r) override { calls.push_back("destroy:" + std::to_string(r)); }
    void OnLocalNetworkAudioDeviceError(const NetworkAudioError &) override { calls.push_back("error"); }
    void OnLocalNetworkAudioDeviceInfoNotification(const LocalNetworkAudioDeviceInfo &i) override {
        calls.push_back("info:" + i.networkDeviceName);
        device = i;
    }
    void OnBindUserAudioConnectionSuccess(const Connections &l) override { Add("bindUser", l); }
    void OnBindUserAudioConnectionError(int r, int user, const Channel &c, AudioSignalType s) override {
        errorUser = user;
        Error("bindUserError", r, c, s);
    }
    void OnUnbindUserAudioConnectionSuccess(const Connections &l) override { Add("unbindUser", l); }
    void OnUnbindUserAudioConnectionError(int, int, AudioSignalType) override {}
    void OnBindMixedAudioConnectionSuccess(const Connections &l) override { Add("bindMixed", l); }
    void OnBindMixedAudioConnectionError(int r, const Channel &c, AudioSignalType s) override {
        Error("bindMixedError", r, c, s);
    }
    void OnUnbindMixedAudioConnectionSuccess(const Connections &l) override { Add("unbindMixed", l); }
    void OnUnbindMixedAudioConnectionError(int, AudioSignalType) override {}
    void OnUnbindAllAudioConnection(int, const Connections &l) override { Add("unbindAll", l); }
    void OnListAllAudioConnection(int, const Connections &l) override { Add("list", l); }
    void OnUpdateAudioConnection(const Connections &l) override { Add("update", l); }
    void OnUnbindChannelAudioConnectionSuccess(const Connections &l) override { Add("unbindChannel", l); }
    void OnUnbindChannelAudioConnectionError(int, const Channel &) override {}
    void OnListAllUnbindChannel(int, const std::vector<Channel> &) override { calls.push_back("unbound"); }
    void OnBindShareContentAudioConnectionSuccess(const Connections &l) override { Add("bindShare", l); }
    void OnBindShareContentAudioConnectionError(int, const Channel &, AudioSignalType) override {}
    void OnUnbindShareContentAudioConnectionSuccess(const Connections &l) override { Add("unbindShare", l); }
    void OnUnbindShareContentAudioConnectionError(int, AudioSignalType) override {}
    bool Has(const std::string &call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

private:
    void Add(const std::string &call, const Connections &l) {
        calls.push_back(call);
        connections = l;
    }
    void Error(const std::string &call, int r, const Channel &c, AudioSignalType s) {
        calls.push_back(call + ":" + std::to_string(r));
        errorChannel = c;
        errorSignal = s;
    }
};

struct ProAvSink : IProAVServiceSink {
    std::vector<ProAVVideoOverlaySettings> overlays;
    std::vector<ProAVUnassignedBehavior> behaviors;
    void OnProAVVideoOverlaySettingsNotification(const ProAVVideoOverlaySettings &s) override { overlays.push_back(s); }
    void OnProAVUnassignedBehaviorNotification(const ProAVUnassignedBehavior &b) override { behaviors.push_back(b); }
};

class ProAVServices : public SessionRoomTest<ProAvControllerService> {
public: // the case table's steps reach the session
    void TearDown() override {
        ndi.reset();
        proAv.reset();
        SessionRoomTest::TearDown();
    }

    // Starts the room, pairs a controller with it over TCP and makes the room's public services.
    void Connect() {
        ASSERT_TRUE(ConnectRoom(kRoomId));
        ndi = CNDIHelper::CreateHelper(kRoomId);
        proAv = CProAVService::CreateHelper(kRoomId);
    }

    // The room supports Dante output (feature list flag; the account switch is on by default).
    void SupportDante() {
        KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
        features.supportsNetworkAudioBroadcast = 1;
        session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    }
    pb::KaloPresenceMessage LastRequest() const { return LastEnvelope(); }

    std::shared_ptr<CNDIHelper> ndi;
    std::shared_ptr<CProAVService> proAv;
};

TEST_F(ProAVServices, NdiAssignmentReachesTheRoomAndItsUsageComesBack) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    NdiSink ndiSink;
    ASSERT_EQ(ndi->RegisterSink(&ndiSink), KRCSDKErrorSuccess);

    // A setting: one field on the wire, the room's settings back at the public sink.
    ASSERT_EQ(ndi->SetNDIFrameRate(NDIFrameRate60FPS), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !ndiSink.settings.empty(); }));
    {
        const auto request = LastRequest().pt_request();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_NDI_USAGE_SETTING);
        EXPECT_EQ(request.ndi_usage_settings().action(), pb::NDIUsageSettingsREQ::SET_FRAME_RATE);
        EXPECT_EQ(request.ndi_usage_settings().settings().frame_rate(), pb::NDIUsageSettings::FRAME_RATE_60fps);
        EXPECT_FALSE(request.ndi_usage_settings().settings().has_resolution());
    }
    EXPECT_EQ(ndiSink.settings.back().frameRate, 5);
    EXPECT_EQ(ndiSink.settings.back().outputCount, 12);
    EXPECT_EQ(ndiSink.settings.back().maxOutputCount, 12);

    // In the room's meeting, whose snapshot reports NDI on its 12 outputs with two gallery pages: the available
    // sources are rebuilt before the usage is told.
    sim->StartMeeting();
    ASSERT_TRUE(RunUntil([&] { return !ndiSink.usage.empty(); })) << "the meeting's NDI usage";
    ASSERT_EQ(ndiSink.available.size(), 1u);
    ASSERT_EQ(ndiSink.usage.size(), 1u);
    EXPECT_EQ(ndiSink.usage.back().maxNDICount, 12);
    std::vector<int> types;
    for (const NDISource &s : ndiSink.available.back())
        types.push_back(s.type);
    EXPECT_EQ(types, (std::vector<int>{1, 6, 6, 2})) << "active speaker, gallery pages 1 and 2, then the room itself";
    std::vector<NDISource> available;
    ASSERT_EQ(ndi->GetAvailableNDISources(available), KRCSDKErrorSuccess);
    EXPECT_EQ(available.size(), 4u);

    // Pin a participant on output 1.
    NDISource user;
    user.type = KRCSDK::NDISourceType(2);
    user.sourceID = 16385;
    user.fromType = KRCSDK::ConfInstType(0);
    ASSERT_EQ(ndi->PinNDI(user, 1), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return ndiSink.usage.size() == 2; }));
    {
        const auto request = LastRequest().meeting_request();
        EXPECT_EQ(request.type(), pb::MeetingRequestProto::MT_NDI_USAGE);
        EXPECT_EQ(request.ndi_usage().action(), pb::NDIUsageREQ::NDI_ACTION_PIN);
        EXPECT_FALSE(request.ndi_usage().persistent());
        EXPECT_EQ(request.ndi_usage().ndi_source_info().source_type(), pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO);
        EXPECT_EQ(request.ndi_usage().ndi_source_info().source_id(), 16385);
        EXPECT_EQ(request.ndi_usage().ndi_source_info().index(), 1);
    }
    ASSERT_EQ(ndiSink.usage.back().ndiSources.size(), 1u);
    EXPECT_EQ(ndiSink.usage.back().ndiSources[0].type, 2);
    EXPECT_EQ(ndiSink.usage.back().ndiSources[0].sourceID, 16385);
    EXPECT_EQ(ndiSink.usage.back().ndiSources[0].ndiIndex, 1);
    std::vector<NDIPinnedSource> pinned;
    ASSERT_EQ(ndi->GetNDIPinnedSources(pinned), KRCSDKErrorSuccess);
    ASSERT_EQ(pinned.size(), 1u);
    EXPECT_EQ(pinned[0].ndiIndex, 1);

    // Pinned already (another stream of the same participant): nothing to do, nothing sent.
    const size_t sent = RequestCount();
    user.sourceID = 16387;
    EXPECT_EQ(ndi->PinNDI(user, 1), KRCSDKErrorNoChange);
    NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    EXPECT_EQ(ndi->UnpinNDI(speaker, 1), KRCSDKErrorNoChange) << "the active speaker is not on output 1";
    EXPECT_EQ(RequestCount(), sent);

    // The room's last output takes a pin as well.
    ASSERT_EQ(ndi->PinNDI(speaker, 12), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return ndiSink.usage.back().ndiSources.size() == 2; }));
    EXPECT_EQ(ndiSink.usage.back().ndiSources[1].ndiIndex, 12);
    EXPECT_TRUE(Violations().empty());
}

TEST_F(ProAVServices, HwioAssignmentReachesTheRoomAndItsResultComesBack) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    IHWIOHelper *hwio = proAv->GetHWIOHelper();
    ASSERT_NE(hwio, nullptr);
    EXPECT_EQ(proAv->GetHWIOHelper(), hwio) << "one helper per room";
    HwioSink hwioSink;
    hwio->RegisterSink(&hwioSink);
    bool available = false;
    ASSERT_EQ(hwio->IsHWIOServiceAvailable(available), KRCSDKErrorSuccess);
    EXPECT_TRUE(available);

    HWIOAssignDeviceInfo assign;
    assign.deviceID = 1;
    assign.channelID = 2;
    assign.assignmentStatus.videoAssignment.assignmentType = 1;
    assign.assignmentStatus.videoAssignment.userGuid = "user-guid-7";
    ASSERT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !hwioSink.assigns.empty(); }));
    {
        const auto request = LastRequest().pt_request().hwio_device();
        EXPECT_EQ(request.request_type(), pb::HWIODeviceREQ::ASSIGN_DEVICE);
        EXPECT_EQ(request.assign_device().device_id(), 1);
        EXPECT_EQ(request.assign_device().channel_id(), 2);
        EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
                  pb::HWIOVideoAssignment::OUTPUT_FROM_USER);
        EXPECT_EQ(request.assign_device().assignment_status().video_assignment().user_guid(), "user-guid-7");
    }
    EXPECT_EQ(hwioSink.assigns.back().first, 0);
    EXPECT_EQ(hwioSink.assigns.back().second.deviceID, 1);
    EXPECT_EQ(hwioSink.assigns.back().second.channelID, 2);
    EXPECT_EQ(hwioSink.assigns.back().second.assignmentStatus.videoAssignment.userGuid, "user-guid-7");

    // The room withdraws the feature: every sink hears the service is unavailable, and requests stop.
    pb::HWIOInfo info = sim->HwioInfo();
    info.set_is_feature_allowed(false);
    sim->SetHwioInfo(info);
    ASSERT_TRUE(RunUntil([&] { return !hwioSink.status.empty(); }));
    EXPECT_EQ(hwioSink.status, std::vector<bool>{false});
    EXPECT_EQ(hwio->ListHWIODevices(), KRCSDKErrorHWIONotSupported);
    EXPECT_TRUE(Violations().empty());
}

// A device's first channel is channel 0, which an assignment's answer cannot tell from no channel. Over every link the
// room answers each assignment to device 7's channel 0 itself, once or twice, accepting or refusing it: each
// assignment's result is heard once, and every copy is dropped.
class HwioChannelZeroOverEachLink : public ProAVServices, public ::testing::WithParamInterface<roomsim::Transport> {};

TEST_P(HwioChannelZeroOverEachLink, EachAnswerIsHeardOnceForItsAssignment) {
    roomsim::RoomSimOptions options;
    options.transport = GetParam();
    const ::testing::AssertionResult connected = ConnectRoom(kRoomId, options);
    if (!connected) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(sim ? sim->error() : std::string()), sim->error());
        FAIL() << connected.message();
    }
    proAv = CProAVService::CreateHelper(kRoomId);
    IHWIOHelper *hwio = proAv->GetHWIOHelper();
    ASSERT_NE(hwio, nullptr);
    HwioSink hwioSink;
    hwio->RegisterSink(&hwioSink);
    // The room's one card: device 7 with its HDMI output, channel 0. The room takes every assignment in silence; the
    // test writes its answers.
    pb::HWIOInfo info = sim->HwioInfo();
    info.clear_device_infos();
    pb::HWIODeviceInfo *card = info.add_device_infos();
    card->set_id(7);
    card->set_name("HDMI card");
    pb::HWIOChannelInfo *hdmi = card->add_channel_infos();
    hdmi->set_channel_id(0);
    hdmi->set_modality(pb::HWIOChannelInfo::OUTPUT);
    hdmi->set_connector_type(pb::HWIOChannelInfo::HDMI);
    hdmi->mutable_assignment_status();
    hdmi->set_name("HDMI Out 1");
    sim->SetHwioInfo(info);
    sim->SetIgnoreAssignments(true);
    // Once the device list asked now is heard, everything the room sent before it has been handled.
    const auto awaitRoom = [&] {
        const size_t lists = hwioSink.lists.size();
        return hwio->ListHWIODevices() == KRCSDKErrorSuccess && RunUntil([&] { return hwioSink.lists.size() > lists; });
    };
    ASSERT_TRUE(awaitRoom());

    struct Case {
        int result;
        int copies;
    };
    const Case cases[] = {{pb::HWIODeviceNOT::SUCCESS, 1},
                          {pb::HWIODeviceNOT::SUCCESS, 2},
                          {pb::HWIODeviceNOT::INVALID_ASSIGNMENT, 1},
                          {pb::HWIODeviceNOT::INVALID_ASSIGNMENT, 2}};
    size_t heard = 0;
    size_t copies = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result) + ", sent " + std::to_string(c.copies) + " times");
        const std::string guid = "user-guid-" + std::to_string(heard + 1);
        HWIOAssignDeviceInfo assign;
        assign.deviceID = 7;
        assign.channelID = 0;
        assign.assignmentStatus.videoAssignment.assignmentType = 1;
        assign.assignmentStatus.videoAssignment.userGuid = guid;
        ASSERT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
        const auto lastHwio = [&] { return LastRequest().pt_request().hwio_device(); };
        ASSERT_TRUE(RunUntil([&] {
            const pb::HWIODeviceREQ request = lastHwio();
            return request.request_type() == pb::HWIODeviceREQ::ASSIGN_DEVICE &&
                   request.assign_device().assignment_status().video_assignment().user_guid() == guid;
        }));
        const pb::HWIOAssignDeviceInfo sent = lastHwio().assign_device();
        EXPECT_TRUE(sent.has_channel_id()) << "channel 0 goes to the room as 0";
        EXPECT_EQ(sent.channel_id(), 0);

        pb::PTNotificationProto answer;
        answer.set_type(pb::PTRequestProto::PT_HWIO_DEVICE);
        answer.mutable_hwio_device()->set_notification_type(pb::HWIODeviceREQ::ASSIGN_DEVICE);
        answer.mutable_hwio_device()->set_result(static_cast<pb::HWIODeviceNOT::Result>(c.result));
        *answer.mutable_hwio_device()->mutable_assign_device() = sent;
        for (int i = 0; i < c.copies; ++i)
            sim->PushPtNotification(answer);
        copies += static_cast<size_t>(c.copies - 1);
        ASSERT_TRUE(awaitRoom());

        ASSERT_EQ(hwioSink.assigns.size(), ++heard);
        EXPECT_EQ(hwioSink.assigns.back().first, c.result);
        EXPECT_EQ(hwioSink.assigns.back().second.deviceID, 7);
        EXPECT_EQ(hwioSink.assigns.back().second.channelID, -1) << "channel 0 reads as no channel";
        EXPECT_EQ(hwioSink.assigns.back().second.assignmentStatus.videoAssignment.userGuid, guid);
    }
    EXPECT_EQ(log.Count("answers no assignment awaited: dropped"), copies);
    EXPECT_TRUE(Violations().empty()) << ::testing::PrintToString(Violations());
}

INSTANTIATE_TEST_SUITE_P(Links, HwioChannelZeroOverEachLink,
                         ::testing::Values(roomsim::Transport::Tcp, roomsim::Transport::Tls, roomsim::Transport::Mqtt),
                         [](const ::testing::TestParamInfo<roomsim::Transport> &info) {
                             return info.param == roomsim::Transport::Tcp   ? "Tcp"
                                    : info.param == roomsim::Transport::Tls ? "Tls"
                                                                            : "Mqtt";
                         });

TEST_F(ProAVServices, DanteAssignmentReachesTheRoomAndItsConnectionsComeBack) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    SupportDante();
    IDanteOutputHelper *dante = proAv->GetDanteOutputHelper();
    ASSERT_NE(dante, nullptr);
    DanteSink danteSink;
    dante->RegisterSink(&danteSink);
    bool supported = false;
    ASSERT_EQ(dante->IsSupportDanteOutput(supported), KRCSDKErrorSuccess);
    EXPECT_TRUE(supported);

    // The device first: its description reaches every sink before the answer.
    ASSERT_EQ(dante->CreateLocalNetworkAudioDevice("dante-out", 2, 4), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return danteSink.Has("create:0"); }));
    {
        const auto request = LastRequest().pt_request().local_network_audio_device();
        EXPECT_EQ(request.network_device_name(), "dante-out");
        EXPECT_EQ(request.rx_channel_count(), 2);
        EXPECT_EQ(request.tx_channel_count(), 4);
    }
    ASSERT_GE(danteSink.calls.size(), 2u);
    EXPECT_EQ(danteSink.calls[danteSink.calls.size() - 2], "info:dante-out");
    ASSERT_EQ(danteSink.device.txChannels.size(), 4u);
    EXPECT_EQ(log.Contains("CreateLocalNetworkAudioDevice : name =  length:9, rxChannelCount = 2"), true);

    // In the meeting, the mixed audio on transmit channel 1, asked with an unknown signal type: sent as mono.
    sim->StartMeeting();
    ASSERT_TRUE(RunUntil([&] {
        auto meeting =
            std::dynamic_pointer_cast<KRC::IKRCMeetingHelper>(session->GetServiceHelper("KRCMeeting").lock());
        return Utils::IsInMeeting(kRoomId) && meeting && meeting->GetConfSessionType() == KRC::KRCConfSessionTypeNormal;
    }));
    const LocalNetworkAudioChannelInfo tx = danteSink.device.txChannels[0];
    ASSERT_EQ(dante->BindMixedAudioConnection(tx, AudioSignalType(7)), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return danteSink.Has("bindMixed"); })) << ::testing::PrintToString(danteSink.calls);
    {
        const auto request = LastRequest().meeting_request().network_audio_broadcast();
        EXPECT_EQ(request.tx_channel().channel_id(), tx.channelID);
        EXPECT_EQ(request.signal_type(), 0);
    }
    ASSERT_EQ(danteSink.connections.size(), 1u);
    EXPECT_EQ(danteSink.connections[0].resourceType, 1);
    EXPECT_EQ(danteSink.connections[0].channel.channelID, tx.channelID);

    // A participant's audio on transmit channel 2: the room binds that participant and reports the connection.
    sim->AddParticipant(42, "Dana");
    const LocalNetworkAudioChannelInfo tx2 = danteSink.device.txChannels[1];
    ASSERT_TRUE(RunUntil([&] { return Utils::IsInMeeting(kRoomId); }));
    ASSERT_EQ(dante->BindUserAudioConnection(42, tx2, static_cast<AudioSignalType>(0)), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return danteSink.Has("bindUser"); })) << ::testing::PrintToString(danteSink.calls);
    {
        const auto request = LastRequest().meeting_request().network_audio_broadcast();
        EXPECT_EQ(request.operation_type(), pb::NetworkAudioBroadcastREQ::BIND_USER_AUDIO);
        EXPECT_EQ(request.user_id(), 42);
        EXPECT_EQ(request.tx_channel().channel_id(), tx2.channelID);
    }
    ASSERT_FALSE(danteSink.connections.empty());
    EXPECT_EQ(danteSink.connections.back().userID, 42);
    EXPECT_EQ(danteSink.connections.back().channel.channelID, tx2.channelID);
    EXPECT_TRUE(Violations().empty()) << ::testing::PrintToString(Violations());
}

TEST_F(ProAVServices, OverlaysAndUnassignedOutputsRoundTrip) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ProAvSink avSink;
    proAv->RegisterSink(&avSink);
    ProAVVideoOverlaySettings before;
    ASSERT_EQ(proAv->GetProAVVideoOverlaySettings(before), KRCSDKErrorSuccess);
    ASSERT_TRUE(before.isActiveSpeakerGreenOutlineEnabled);
    ASSERT_FALSE(before.isMuteIconEnabled);

    // One switch on the wire; the room's whole overlay record comes back with the others kept.
    ASSERT_EQ(proAv->EnableProAVVideoMuteIcon(true), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !avSink.overlays.empty(); }));
    {
        const auto request = LastRequest().pt_request();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_PROAV_SETTINGS);
        EXPECT_EQ(request.proav_output_settings().action(), pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY);
        EXPECT_TRUE(request.proav_output_settings().overlay_settings().enable_show_mute_icon());
        EXPECT_FALSE(request.proav_output_settings().overlay_settings().has_enable_show_name_strap());
    }
    EXPECT_TRUE(avSink.overlays.back().isMuteIconEnabled);
    EXPECT_TRUE(avSink.overlays.back().isActiveSpeakerGreenOutlineEnabled);
    EXPECT_EQ(proAv->EnableProAVVideoMuteIcon(true), KRCSDKErrorNoChange);

    // A wallpaper of the main room.
    ProAVUnassignedBehavior wallpaper;
    wallpaper.unassignmentType = ProAVUnassignedBehaviorTypeWallpaper;
    wallpaper.roomType = ProAVWallpaperRoomTypeMain;
    wallpaper.wallpaperIndex = 2;
    ASSERT_EQ(proAv->SetProAVUnassignedBehavior(wallpaper), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return avSink.behaviors.size() >= 2; }));
    {
        const auto behavior = LastRequest().pt_request().proav_output_settings().unassigned_behavior();
        EXPECT_EQ(behavior.unassignment_type(), pb::ProAVUnassignedBehavior::WALLPAPER);
        EXPECT_EQ(behavior.wallpaper_index(), 2u);
        EXPECT_EQ(behavior.room_type(), pb::ProAVUnassignedBehavior::ROOM_TYPE_MAIN);
    }
    EXPECT_EQ(avSink.behaviors.back().unassignmentType, 1);
    EXPECT_EQ(avSink.behaviors.back().wallpaperIndex, 2);
    EXPECT_EQ(avSink.behaviors.back().roomType, 0);
    ProAVUnassignedBehavior stored;
    ASSERT_EQ(proAv->GetProAVUnassignedBehavior(stored), KRCSDKErrorSuccess);
    EXPECT_EQ(stored.wallpaperIndex, 2);
    EXPECT_EQ(proAv->SetProAVUnassignedBehavior(wallpaper), KRCSDKErrorNoChange);
    EXPECT_TRUE(Violations().empty());
}

// Public values outside their ranges reach the room in their core forms: any unassigned type but 0 is a wallpaper
// (a companion room's wallpapers are not numbered 1 to 4), "Off" is never refused and goes without a room, and a
// name-strap position outside 0 to 2 is sent as the unknown position (compared as such with the stored one).
// Cleaning up before the application asked for the Dante or HWIO helper only logs.
TEST_F(ProAVServices, OutOfRangeOutputSettingsReachTheRoomInTheirCoreForms) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ProAvSink avSink;
    proAv->RegisterSink(&avSink);
    logging::ScopedLogCapture log;

    const ProAVUnassignedBehavior companion = Behavior(7, 1, 9);
    ASSERT_EQ(proAv->SetProAVUnassignedBehavior(companion), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !avSink.behaviors.empty(); }));
    {
        const auto behavior = LastRequest().pt_request().proav_output_settings().unassigned_behavior();
        EXPECT_EQ(behavior.unassignment_type(), pb::ProAVUnassignedBehavior::WALLPAPER);
        EXPECT_EQ(behavior.wallpaper_index(), 9u);
        EXPECT_EQ(behavior.room_type(), pb::ProAVUnassignedBehavior::ROOM_TYPE_CKR);
    }
    EXPECT_EQ(avSink.behaviors.back().unassignmentType, 1);

    const ProAVUnassignedBehavior off = Behavior(0, 5, 0);
    ASSERT_EQ(proAv->SetProAVUnassignedBehavior(off), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return avSink.behaviors.size() >= 2; }));
    EXPECT_EQ(LastRequest().pt_request().proav_output_settings().unassigned_behavior().unassignment_type(),
              pb::ProAVUnassignedBehavior::TURN_OFF);
    EXPECT_EQ(avSink.behaviors.back().unassignmentType, 0);
    EXPECT_EQ(proAv->SetProAVUnassignedBehavior(Behavior(0, 2, 3)), KRCSDKErrorNoChange)
        << "off is off, whatever its other values";

    ExpectNoViolations();

    // The unknown position carries no position: the request names no switch (the simulated room notes that).
    const size_t sent = RequestCount();
    ASSERT_EQ(proAv->SetProAVVideoNameStrapPosition(ProAVVideoNameStrapPosition(5)), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return RequestCount() > sent; }));
    EXPECT_FALSE(LastRequest().pt_request().proav_output_settings().overlay_settings().has_name_strap_position());
    EXPECT_TRUE(log.Contains("set pro AV video name strap position = unknownProAVVideoOverlayNameStrapPosition(-1) "));

    const std::shared_ptr<CProAVService> fresh = CProAVService::CreateHelper(kRoomId);
    log.Clear();
    fresh->CleanupMeetingData();
    for (const char *member : {"m_pDanteOutputHelper", "m_pHWIOHelper"}) {
        const std::string line =
            std::string("::CleanupMeetingData] Unsafe Call: [") + member + "](nullptr) call CleanupMeetingData() ";
        EXPECT_EQ(log.Count(line), 1u) << member;
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "nothing but the two lines";
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.level, 4) << line.text;
}

// A switch is already in force only when the room's stored value equals the asked one as 1 or 0: a stored value
// of 2 is neither, so either request goes to the room.
TEST_F(ProAVServices, AnOverlaySwitchIsInForceOnlyWhenItsStoredValueEqualsTheAskedOne) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    using Field = int32_t KRC::KRCProAVVideoOverlaySettings::*;
    struct Case {
        const char *name;
        Field field;
        KRCSDKError (CProAVService::*op)(bool);
        int32_t stored;
        bool on;
        KRCSDKError expected;
    };
    using S = KRC::KRCProAVVideoOverlaySettings;
    const Case cases[] = {
        {"mute icon 1, on", &S::isMuteIconEnabled, &CProAVService::EnableProAVVideoMuteIcon, 1, true,
         KRCSDKErrorNoChange},
        {"mute icon 0, off", &S::isMuteIconEnabled, &CProAVService::EnableProAVVideoMuteIcon, 0, false,
         KRCSDKErrorNoChange},
        {"mute icon 2, on", &S::isMuteIconEnabled, &CProAVService::EnableProAVVideoMuteIcon, 2, true,
         KRCSDKErrorSuccess},
        {"mute icon 2, off", &S::isMuteIconEnabled, &CProAVService::EnableProAVVideoMuteIcon, 2, false,
         KRCSDKErrorSuccess},
        {"green outline 2, on", &S::isActiveSpeakerGreenOutlineEnabled,
         &CProAVService::EnableProAVVideoActiveSpeakerGreenOutline, 2, true, KRCSDKErrorSuccess},
        {"poll overlay 2, on", &S::isPollOverlayEnabled, &CProAVService::EnableProAVVideoPollOverlay, 2, true,
         KRCSDKErrorSuccess},
        {"name strap -1, off", &S::isNameStrapEnabled, &CProAVService::EnableProAVVideoNameStrap, -1, false,
         KRCSDKErrorSuccess},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KRC::KRCProAVVideoOverlaySettings stored = session->GetRawPreMeetingContext()->GetProAVVideoOverlaySettings();
        stored.*c.field = c.stored;
        session->GetRawPreMeetingContext()->SetProAVVideoOverlaySettings(stored);
        const size_t sent = RequestCount();
        EXPECT_EQ((proAv.get()->*c.op)(c.on), c.expected);
        if (c.expected == KRCSDKErrorSuccess)
            EXPECT_TRUE(RunUntil([&] { return RequestCount() == sent + 1; })) << "the request reached the room";
        else
            EXPECT_EQ(RequestCount(), sent);
    }
}

struct PreconditionCase {
    const char *name;
    std::function<void(ProAVServices &)> arrange; // may be empty
    std::function<KRCSDKError(CNDIHelper &, CProAVService &)> call;
    KRCSDKError expected;
};

// Without the controller service no room's notification centre can be had: a service or helper made then says which
// observers it could not add.
TEST(ProAVServicesWithoutController, HelpersWithoutTheirRoomsCentreLogTheObserversTheyCouldNotAdd) {
    logging::ScopedLogCapture log;
    const std::shared_ptr<CProAVService> service = CProAVService::CreateHelper("room-not-served");
    const std::shared_ptr<CNDIHelper> helper = CNDIHelper::CreateHelper("room-not-served");
    for (const char *call : {"KRCKVO_ProAVVideoOverlaySettings, GetWeakPtr(), &CProAVService::OnNotificationReceived",
                             "KRCKVO_ProAVUnassignedBehavior, GetWeakPtr(), &CProAVService::OnNotificationReceived",
                             "KRCKVO_NdiUsageInfo, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged",
                             "KRCKVO_ParticipantListChanged, GetWeakPtr(), &CNDIHelper::OnNDIAvailableSourcesChanged",
                             "KRCKVO_NDIUsageSettings, GetWeakPtr(), &CNDIHelper::OnNotificationReceived",
                             "KRCKVO_NdiUsageInfo, GetWeakPtr(), &CNDIHelper::OnNotificationReceived"})
        EXPECT_TRUE(log.Contains(std::string("Unsafe Call: [pCenter](nullptr) call AddObserver(") + call + ")")) << call;
}

TEST_F(ProAVServices, PreconditionsOfThePublicOperations) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    NDISource gallery;
    gallery.type = KRCSDK::NDISourceType(6);
    NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    ProAVUnassignedBehavior badIndex = Behavior(1, 0, 5), noRoom = Behavior(1, 3, 1), otherRoom = Behavior(1, 1, 9);
    const std::vector<PreconditionCase> cases = {
        {"output count below 1",
         {},
         [](auto &n, auto &) { return n.SetNDIOutputCount(0); },
         KRCSDKErrorInvalidParameter},
        {"output count above the room's maximum",
         {},
         [](auto &n, auto &) { return n.SetNDIOutputCount(13); },
         KRCSDKErrorInvalidParameter},
        {"output count already in force",
         {},
         [](auto &n, auto &) { return n.SetNDIOutputCount(12); },
         KRCSDKErrorNoChange},
        {"gallery source without a page",
         {},
         [&](auto &n, auto &) { return n.PinNDI(gallery, 1); },
         KRCSDKErrorInvalidParameter},
        {"output beyond the room's output count",
         {},
         [&](auto &n, auto &) { return n.PinNDI(speaker, 13); },
         KRCSDKErrorInvalidParameter},
        {"pin while the meeting has no NDI",
         {},
         [&](auto &n, auto &) { return n.PinNDI(speaker, 1); },
         KRCSDKErrorNDINotSupported},
        {"remove a persistent source the room does not keep",
         [](ProAVServices &t) {
             KRC::KRCNDISource kept;
             kept.ndiIndex = 3;
             t.session->GetRawPreMeetingContext()->SetPersistentNDIIndexes({kept});
         },
         [](auto &n, auto &) { return n.RemovePersistentNDISource(1); }, KRCSDKErrorNDISourceNotFound},
        {"hwio assignment of a negative device",
         {},
         [](auto &, auto &p) {
             HWIOAssignDeviceInfo info;
             info.deviceID = -1;
             return p.GetHWIOHelper()->AssignHWIODevice(info);
         },
         KRCSDKErrorInvalidParameter},
        {"hwio preference of unknown type",
         {},
         [](auto &, auto &p) {
             return p.GetHWIOHelper()->SetHWIOVideoConvertPreference({0, -1, -1});
         },
         KRCSDKErrorInvalidParameter},
        {"dante device on a room without Dante",
         {},
         [](auto &, auto &p) { return p.GetDanteOutputHelper()->CreateLocalNetworkAudioDevice("d", 1, 1); },
         KRCSDKErrorNotSupported},
        {"dante binding without a local device", [](ProAVServices &t) { t.SupportDante(); },
         [](auto &, auto &p) { return p.GetDanteOutputHelper()->UnbindMixedAudioConnection(AudioSignalTypeMono); },
         KRCSDKErrorNotSupported},
        {"dante device info without a device", [](ProAVServices &t) { t.SupportDante(); },
         [](auto &, auto &p) {
             LocalNetworkAudioDeviceInfo info;
             return p.GetDanteOutputHelper()->GetLocalNetworkAudioDeviceInfo(info);
         },
         KRCSDKErrorNoLocalNetworkAudioDevice},
        {"wallpaper of the main room numbered 5",
         {},
         [&](auto &, auto &p) { return p.SetProAVUnassignedBehavior(badIndex); },
         KRCSDKErrorInvalidParameter},
        {"wallpaper of an unknown room",
         {},
         [&](auto &, auto &p) { return p.SetProAVUnassignedBehavior(noRoom); },
         KRCSDKErrorInvalidParameter},
        {"unassigned behaviour while the room offers no pro-AV settings",
         [](ProAVServices &t) {
             KRC::KRCNDIUsageSettings off = t.session->GetRawPreMeetingContext()->GetNdiUsageSettings();
             off.isPersistentNDIEnabled = 0;
             t.session->GetRawPreMeetingContext()->SetNdiUsageSettings(off);
             KRC::KRCHWIOInfo hwio = t.session->GetRawPreMeetingContext()->GetHWIOServiceStatus();
             hwio.isFeatureAllowed = 0;
             t.session->GetRawPreMeetingContext()->SetHWIOServiceStatus(hwio);
         },
         [&](auto &, auto &p) { return p.SetProAVUnassignedBehavior(otherRoom); }, KRCSDKErrorProAVOverlayNotSupported},
        {"usage settings while persistent NDI is off",
         {},
         [](auto &n, auto &) { return n.SetNDIResolution(NDIResolution720P); },
         KRCSDKErrorNDINotSupported},
    };
    const size_t sent = RequestCount();
    for (const PreconditionCase &c : cases) {
        if (c.arrange) c.arrange(*this);
        EXPECT_EQ(c.call(*ndi, *proAv), c.expected) << c.name;
    }
    EXPECT_EQ(RequestCount(), sent) << "a refused call sends nothing";
}

// The room's gallery page count sizes the list of sources an output may show, one source a page: a count no output
// can offer is capped at the bound (the list stays small, the usage tells the application the bound), and a count
// within it still gives its pages.
TEST_F(ProAVServices, GalleryPageCountOfTheRoomIsBounded) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    NdiSink ndiSink;
    ASSERT_EQ(ndi->RegisterSink(&ndiSink), KRCSDKErrorSuccess);
    sim->StartMeeting();
    ASSERT_TRUE(RunUntil([&] { return !ndiSink.usage.empty(); })) << "the meeting's NDI usage";

    struct Case {
        int32_t count;
        int32_t told; // the usage's count at the public sink
        size_t pages; // gallery sources available
    };
    const Case cases[] = {
        {2147483647, kMaxGalleryPages, 100},
        {100000000, kMaxGalleryPages, 100},
        {10000000, kMaxGalleryPages, 100},
        {1000000, kMaxGalleryPages, 100},
        {101, kMaxGalleryPages, 100},
        {100, 100, 100},
        {3, 3, 3},
        {0, 0, 0},
        {-7, -7, 0},
        {2, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
        n.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
        pb::NDIUsageInfo *info = n.mutable_ndi_usage()->mutable_ndi_usage_info();
        info->set_is_ndi_enabled(true);
        info->set_support_max_count(12);
        info->set_gallery_page_count(c.count);
        const size_t told = ndiSink.usage.size();
        sim->PushMeetingNotification(n);
        ASSERT_TRUE(RunUntil([&] { return ndiSink.usage.size() > told; }));
        EXPECT_EQ(ndiSink.usage.back().galleryPageCount, c.told);
        std::vector<NDISource> available;
        ASSERT_EQ(ndi->GetAvailableNDISources(available), KRCSDKErrorSuccess);
        std::vector<int> pages;
        for (const NDISource &s : available)
            if (s.type == NDISourceTypeGallery) pages.push_back(s.sourceTypeIndex);
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i], static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(Violations().empty());
}

// The list of sources an output may show follows the meeting's state category by category, in a fixed order
// (active speaker, shares, spotlight, pin groups, gallery pages, participants), and reaches the sinks only when it
// changed: a report that repeats the list, or a spotlight that names nobody, sends nothing; an NDI usage that turns
// NDI off empties the list once.
TEST_F(ProAVServices, AvailableSourcesFollowTheMeetingAndAreSentOnlyWhenTheyChange) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    NdiSink ndiSink;
    ASSERT_EQ(ndi->RegisterSink(&ndiSink), KRCSDKErrorSuccess);
    sim->StartMeeting();
    ASSERT_TRUE(RunUntil([&] { return !ndiSink.usage.empty(); })) << "the meeting's NDI usage";
    ASSERT_EQ(ndiSink.available.size(), 1u);
    KRC::KRCMeetingContext *meeting = session->GetRawMeetingContext();
    ASSERT_NE(meeting, nullptr);
    const auto shape = [](const std::vector<NDISource> &list) {
        std::vector<std::pair<int, int>> out; // type, and the share's source or the group's index
        for (const NDISource &s : list)
            out.emplace_back(s.type, s.type == NDISourceTypeShare ? s.shareSourceID : s.sourceTypeIndex);
        return out;
    };
    using Shape = std::vector<std::pair<int, int>>;
    const size_t users = ndiSink.available.back().size() - 3; // the active speaker and two gallery pages

    // Two shares of one participant are two sources; the same shares reported again send nothing.
    KRC::KRCShareSource first, second;
    first.userID = second.userID = 16385;
    first.sourceID = 1;
    second.sourceID = 2;
    meeting->SetShareSources({first, second});
    ASSERT_EQ(ndiSink.available.size(), 2u);
    Shape expected = {{1, 0}, {3, 1}, {3, 2}, {6, 1}, {6, 2}};
    expected.insert(expected.end(), users, {2, 0});
    EXPECT_EQ(shape(ndiSink.available.back()), expected);
    EXPECT_EQ(ndiSink.available.back()[1].sourceID, 16385);
    first.userID = second.userID = 16385 + 1; // another stream of the same participant
    meeting->SetShareSources({first, second});
    EXPECT_EQ(ndiSink.available.size(), 2u) << "the same shares again";
    second.sourceID = 3; // the participant shares another source in place of the second
    meeting->SetShareSources({first, second});
    ASSERT_EQ(ndiSink.available.size(), 3u);
    expected[2] = {3, 3};
    EXPECT_EQ(shape(ndiSink.available.back()), expected);

    // A spotlight naming nobody is no source, even in spotlight mode; one naming a participant is, before the pins.
    KRC::KRCSpotlightStatus spotlight;
    spotlight.isInSpotlightMode = 1;
    meeting->SetSpotlightStatus(spotlight);
    EXPECT_EQ(ndiSink.available.size(), 3u) << "an empty spotlight";
    spotlight.spotlightedUsers = {16385};
    meeting->SetSpotlightStatus(spotlight);
    ASSERT_EQ(ndiSink.available.size(), 4u);

    // Screens 0 and 2 hold pinned participants, screen 1 none: pin groups 1 and 3, after the spotlight.
    KRC::KRCPinStatusOfScreen screens[3];
    for (int i = 0; i < 3; ++i)
        screens[i].screenIndex = i;
    screens[0].pinnedUserIDs = {16385};
    screens[2].pinnedUserIDs = {17409};
    meeting->SetPinStatusOfScreens({screens[0], screens[1], screens[2]});
    ASSERT_EQ(ndiSink.available.size(), 5u);
    expected = {{1, 0}, {3, 1}, {3, 3}, {5, 0}, {4, 1}, {4, 3}, {6, 1}, {6, 2}};
    expected.insert(expected.end(), users, {2, 0});
    EXPECT_EQ(shape(ndiSink.available.back()), expected);
    std::vector<NDISource> available;
    ASSERT_EQ(ndi->GetAvailableNDISources(available), KRCSDKErrorSuccess);
    EXPECT_EQ(shape(available), expected) << "the list the sinks were sent";

    // NDI turned off: one empty list, then nothing while it stays off; on again, the list is rebuilt.
    KRC::KRCNDIUsageInfo usage = meeting->GetNdiUsageInfo();
    KRC::KRCNDIUsageInfo off = usage;
    off.isNDIEnabled = 0;
    meeting->SetNdiUsageInfo(off);
    ASSERT_EQ(ndiSink.available.size(), 6u);
    EXPECT_TRUE(ndiSink.available.back().empty());
    meeting->SetNdiUsageInfo(off);
    meeting->SetShareSources({first});
    EXPECT_EQ(ndiSink.available.size(), 6u) << "nothing more while NDI is off";
    meeting->SetNdiUsageInfo(usage);
    ASSERT_EQ(ndiSink.available.size(), 7u);
    expected = {{1, 0}, {3, 1}, {5, 0}, {4, 1}, {4, 3}, {6, 1}, {6, 2}};
    expected.insert(expected.end(), users, {2, 0});
    EXPECT_EQ(shape(ndiSink.available.back()), expected);

    // Cleared with the meeting's data, the sinks are not told; the next change sends what it rebuilt.
    ndi->CleanupMeetingData();
    EXPECT_EQ(ndiSink.available.size(), 7u);
    ASSERT_EQ(ndi->GetAvailableNDISources(available), KRCSDKErrorSuccess);
    EXPECT_TRUE(available.empty());
    meeting->SetShareSources({first, second});
    ASSERT_EQ(ndiSink.available.size(), 8u);
    EXPECT_EQ(shape(ndiSink.available.back()), (Shape{{3, 1}, {3, 3}}));
    EXPECT_TRUE(Violations().empty());
}

// What the room reports about its outputs is bounded: at most 12 NDI outputs, 16 channels per HWIO device and 64
// Dante channels; an output or channel number outside them is left out, never handed on as a row.
TEST_F(ProAVServices, RoomReportsAreBoundedBeforeTheApplicationSeesThem) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    NdiSink ndiSink;
    ndi->RegisterSink(&ndiSink);
    KRC::KRCNDIUsageInfo usage;
    usage.isNDIEnabled = 1;
    usage.maxCount = 40;
    for (int index : {0, 5, 13, -2}) {
        KRC::KRCNDISource s;
        s.type = KRC::KRCNDISourceTypeActiveSpeaker;
        s.ndiIndex = index;
        usage.sources.push_back(s);
    }
    session->GetRawMeetingContext()->SetNdiUsageInfo(usage);
    ASSERT_EQ(ndiSink.usage.size(), 1u);
    EXPECT_EQ(ndiSink.usage[0].maxNDICount, 12);
    ASSERT_EQ(ndiSink.usage[0].ndiSources.size(), 1u);
    EXPECT_EQ(ndiSink.usage[0].ndiSources[0].ndiIndex, 5);
    KRC::KRCNDIUsageSettings settings = session->GetRawPreMeetingContext()->GetNdiUsageSettings();
    settings.outputCount = 30;
    settings.maxOutputCount = 99;
    session->GetRawPreMeetingContext()->SetNdiUsageSettings(settings);
    ASSERT_FALSE(ndiSink.settings.empty());
    EXPECT_EQ(ndiSink.settings.back().outputCount, 12);
    EXPECT_EQ(ndiSink.settings.back().maxOutputCount, 12);

    auto *hwio = static_cast<CHWIOHelper *>(proAv->GetHWIOHelper());
    HwioSink hwioSink;
    hwio->RegisterSink(&hwioSink);
    KRC::KRCHWIODeviceUpdate update;
    update.deviceInfo.channelInfos.resize(20);
    hwio->OnHWIODeviceUpdated(update);
    ASSERT_EQ(hwioSink.updates.size(), 1u);
    EXPECT_EQ(hwioSink.updates[0].deviceInfo.channelInfos.size(), 16u);

    auto *dante = static_cast<CDanteOutputHelper *>(proAv->GetDanteOutputHelper());
    DanteSink danteSink;
    dante->RegisterSink(&danteSink);
    std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo> connections(4);
    connections[0].channelInfo.channelID = 0;
    connections[1].channelInfo.channelID = 3;
    connections[2].channelInfo.channelID = 65;
    connections[3].channelInfo.channelID = 64;
    dante->OnUpdateAudioConnection(connections);
    ASSERT_EQ(danteSink.connections.size(), 2u);
    EXPECT_EQ(danteSink.connections[0].channel.channelID, 3);
    EXPECT_EQ(danteSink.connections[1].channel.channelID, 64);
    // A failed bind whose only connection names a channel out of range reports an empty channel.
    dante->OnBindMixedAudioConnection(3, {connections[2]});
    EXPECT_TRUE(danteSink.Has("bindMixedError:3"));
    EXPECT_EQ(danteSink.errorChannel.channelID, 0);
    EXPECT_EQ(danteSink.errorChannel.channelType, -1);

    // A failed bind reports the room's first connection, never a later one: out of range, it keeps its participant
    // and signal type and names no channel; an empty answer reports an empty connection.
    struct ErrorCase {
        const char *name;
        std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo> answer;
        int user, channel, channelType, signal;
    };
    const auto connection = [](int user, int channel, int signal) {
        KRC::KRCNetworkAudioBroadcastConnectionInfo c;
        c.userID = user;
        c.channelInfo.channelID = channel;
        c.channelInfo.channelType = KRC::KRCNetworkAudioChannelTypeTx;
        c.signalType = KRC::KRCNetworkAudioSignalType(signal);
        return c;
    };
    const ErrorCase errors[] = {
        {"two connections", {connection(7, 5, 2), connection(8, 3, 1)}, 7, 5, 1, 2},
        {"the first out of range", {connection(7, 65, 2), connection(8, 3, 1)}, 7, 0, -1, 2},
        {"a signal type the public side does not know", {connection(7, 5, 5)}, 7, 5, 1, 0},
        {"no connection", {}, 0, 0, -1, 0},
    };
    for (const ErrorCase &c : errors) {
        danteSink.errorUser = danteSink.errorSignal = -1;
        dante->OnBindUserAudioConnection(2, c.answer);
        EXPECT_EQ(danteSink.errorUser, c.user) << c.name;
        EXPECT_EQ(danteSink.errorChannel.channelID, c.channel) << c.name;
        EXPECT_EQ(danteSink.errorChannel.channelType, c.channelType) << c.name;
        EXPECT_EQ(danteSink.errorSignal, c.signal) << c.name;
    }
}

} // namespace
