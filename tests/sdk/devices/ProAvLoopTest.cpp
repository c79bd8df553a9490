// The room's pro-AV outputs end to end: a helper's request goes out over the room session, the
// simulated room checks it field by field and answers with the notification of its change, the
// parser converts it, the helper stores it in the context (with its change notification) and its
// sinks hear it. A request the room refuses is recorded by the room and reaches the sinks as the
// room's result; a request that cannot be sent is reported as not sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCNDIHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "RoomCrypto.h"
#include "RoomDeviceModels.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

using namespace sessiontest;

namespace {

constexpr const char *kRoomId = "room-proav";

struct NdiSink : KRC::IKRCNDIHelperSink {
    std::vector<KRC::KRCNDIUsageSettings> settings;
    std::vector<KRC::KRCNDIUsageInfo> usage;
    std::vector<std::vector<KRC::KRCNDISource>> persistent;
    void OnNDIUsageSettingsNotification(const KRC::KRCNDIUsageSettings &s) override { settings.push_back(s); }
    void OnNDIUsageNotification(const KRC::KRCNDIUsageInfo &i) override { usage.push_back(i); }
    void OnPersistentNDISourcesNotification(const std::vector<KRC::KRCNDISource> &s) override {
        persistent.push_back(s);
    }
};

struct HwioSink : KRC::IKRCHWIOHelperSink {
    std::vector<std::pair<int, KRC::KRCHWIOInfo>> lists;
    std::vector<std::pair<int, KRC::KRCHWIOAssignDeviceInfo>> assigns;
    std::vector<int> status;
    void OnHWIOListDevicesResult(int result, const KRC::KRCHWIOInfo &info) override {
        lists.emplace_back(result, info);
    }
    void OnHWIOAssignDeviceResult(int result, const KRC::KRCHWIOAssignDeviceInfo &info) override {
        assigns.emplace_back(result, info);
    }
    void OnHWIOServiceStatusUpdated(int available) override { status.push_back(available); }
};

struct DanteSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::string> calls; // "create:0", "bindMixed:0:1", "unbound:0:3", "unbindChannel:0:0", "destroy:0"
    KRC::KRCLocalNetworkAudioDeviceInfo created;
    Connections lastConnections;
    std::vector<KRC::KRCLocalNetworkAudioChannelInfo> unbound;
    std::vector<KRC::KRCVirtualAudioDeviceListNot> lists;
    void OnUpdateNetworkAudioDeviceList(const KRC::KRCVirtualAudioDeviceListNot &note) override {
        lists.push_back(note);
    }
    void OnCreateLocalNetworkAudioDevice(int result, const KRC::KRCLocalNetworkAudioDeviceInfo &info) override {
        calls.push_back("create:" + std::to_string(result));
        created = info;
    }
    void OnDestroyLocalNetworkAudioDevice(int result) override { calls.push_back("destroy:" + std::to_string(result)); }
    void OnBindMixedAudioConnection(int result, const Connections &c) override {
        calls.push_back("bindMixed:" + std::to_string(result) + ":" + std::to_string(c.size()));
        lastConnections = c;
    }
    void OnUnbindChannelAudioConnection(int result, const Connections &c) override {
        calls.push_back("unbindChannel:" + std::to_string(result) + ":" + std::to_string(c.size()));
    }
    void OnListAllUnbindChannelConnection(int result,
                                          const std::vector<KRC::KRCLocalNetworkAudioChannelInfo> &c) override {
        calls.push_back("unbound:" + std::to_string(result) + ":" + std::to_string(c.size()));
        unbound = c;
    }
};

class ProAvLoop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        session.reset();
        sim.reset();
    }

    // Starts the room and pairs a third-party controller with it over TCP; returns once the link is
    // initialised.
    void Connect() {
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        sink = AttachSink(*session);
        for (const char *name :
             {"kvoNDIUsageSettings", "kvoNdiUsageInfo", "kvoHWIOServiceStatus", "kvoLocalNetworkAudioDeviceInfo"})
            session->GetNotificationCenter()->AddObserver(
                name, this, [this, name](KRC::KRCNotification *) { kvo.push_back(name); });
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink));
        kvo.clear();
    }

    template <typename T> std::shared_ptr<T> Helper(const char *name) {
        return std::dynamic_pointer_cast<T>(session->GetServiceHelper(name).lock());
    }

    // The last request the room received (participant-list pages aside), decoded.
    pb::KaloPresenceMessage LastRequest() const { return sim->LastRequest(); }
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto &v : sim->Violations())
            out.push_back(v.what);
        return out;
    }
    int Kvo(const std::string &name) const { return static_cast<int>(std::count(kvo.begin(), kvo.end(), name)); }

    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    std::vector<std::string> kvo;
};

TEST_F(ProAvLoop, NdiSettingsPinsAndPersistentSources) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto ndi = Helper<KRC::KRCNDIHelper>("KRCNDI");
    ASSERT_TRUE(ndi);
    auto ndiSink = std::make_shared<NdiSink>();
    ndi->AddSink(ndiSink);

    // A frame rate the room supports: one field changes, the settings come back and are kept.
    KRC::KRCNDIUsageSettings wanted;
    wanted.frameRate = KRC::KRCNDIFrameRate(5);
    ASSERT_TRUE(ndi->SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionSetFrameRate, wanted));
    ASSERT_TRUE(RunUntil([&] { return !ndiSink->settings.empty(); }));
    {
        const auto request = LastRequest().pt_request();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_NDI_USAGE_SETTING);
        EXPECT_EQ(request.ndi_usage_settings().action(), pb::NDIUsageSettingsREQ::SET_FRAME_RATE);
        EXPECT_EQ(request.ndi_usage_settings().settings().frame_rate(), pb::NDIUsageSettings::FRAME_RATE_60fps);
        EXPECT_FALSE(request.ndi_usage_settings().settings().has_resolution());
    }
    EXPECT_EQ(ndiSink->settings.back().frameRate, 5);
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetNdiUsageSettings().frameRate, 5);
    EXPECT_EQ(Kvo("kvoNDIUsageSettings"), 1);
    EXPECT_TRUE(Violations().empty());

    // One the room does not support: refused, recorded, nothing reported.
    wanted.frameRate = KRC::KRCNDIFrameRate(3);
    ASSERT_TRUE(ndi->SetNDIUsageSetting(KRC::KRCNDIUsageSettingsActionSetFrameRate, wanted));
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"ndi settings: frame rate 3 not supported"});
    sim->ClearRecords();

    // In a meeting, pin a participant on output 1: the usage comes back, the meeting context holds it.
    EXPECT_TRUE(session->GetRawPreMeetingContext()->HasNdiUsageSettings());
    EXPECT_FALSE(ndi->IsNDIUsageAvailable()) << "no meeting has reported NDI enabled yet";
    // The meeting's snapshot reports NDI on the room's outputs first.
    sim->StartMeeting();
    ASSERT_TRUE(RunUntil([&] { return ndi->IsNDIUsageAvailable(); })) << "the meeting's NDI usage";
    const size_t reported = ndiSink->usage.size();
    const int told = Kvo("kvoNdiUsageInfo");
    KRC::KRCNDISource user;
    user.type = KRC::KRCNDISourceTypeUser;
    user.sourceID = 16385;
    user.ndiIndex = 1;
    ASSERT_TRUE(ndi->PinNDI(user));
    ASSERT_TRUE(RunUntil([&] { return ndiSink->usage.size() > reported; }));
    {
        const auto request = LastRequest().meeting_request();
        EXPECT_EQ(request.type(), pb::MeetingRequestProto::MT_NDI_USAGE);
        EXPECT_EQ(request.ndi_usage().action(), pb::NDIUsageREQ::NDI_ACTION_PIN);
        EXPECT_FALSE(request.ndi_usage().persistent());
        EXPECT_EQ(request.ndi_usage().ndi_source_info().source_type(), pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO);
        EXPECT_EQ(request.ndi_usage().ndi_source_info().source_id(), 16385);
        EXPECT_EQ(request.ndi_usage().ndi_source_info().index(), 1);
    }
    ASSERT_EQ(ndiSink->usage.back().sources.size(), 1u);
    EXPECT_EQ(Kvo("kvoNdiUsageInfo"), told + 1);
    KRC::KRCNDISource sameUser = user;
    sameUser.sourceID = 16387; // the same participant, another of its streams
    EXPECT_TRUE(ndi->IsNDISourcePinned(sameUser));
    sameUser.ndiIndex = 2;
    EXPECT_FALSE(ndi->IsNDISourcePinned(sameUser));

    // An output the room does not have (it has 12) is refused.
    user.ndiIndex = 13;
    ASSERT_TRUE(ndi->PinNDI(user));
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"ndi usage: index 13 out of range"});
    EXPECT_EQ(ndiSink->usage.size(), reported + 1);
    sim->ClearRecords();

    // A persistent source on output 2, then the list of persistent sources.
    KRC::KRCNDISource speaker;
    speaker.type = KRC::KRCNDISourceTypeActiveSpeaker;
    speaker.ndiIndex = 2;
    ASSERT_TRUE(ndi->AddPersistentNDISource(speaker));
    ASSERT_TRUE(RunUntil([&] { return !ndiSink->persistent.empty(); }));
    EXPECT_TRUE(LastRequest().meeting_request().ndi_usage().persistent());
    ASSERT_EQ(ndiSink->persistent.back().size(), 1u);
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetPersistentNDIIndexes(), std::unordered_set<int>{2});
    ASSERT_TRUE(ndi->RemovePersistentNDISource(2));
    ASSERT_TRUE(RunUntil([&] { return ndiSink->persistent.size() == 2; }));
    EXPECT_TRUE(ndiSink->persistent.back().empty());
    EXPECT_TRUE(session->GetRawPreMeetingContext()->GetPersistentNDIIndexes().empty());
    EXPECT_EQ(ndiSink->usage.size(), reported + 1) << "a persistent list does not touch the meeting's usage";
    EXPECT_TRUE(Violations().empty());
}

TEST_F(ProAvLoop, HwioListAssignAndServiceStatus) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto hwio = Helper<KRC::KRCHWIOHelper>("KRCHWIO");
    ASSERT_TRUE(hwio);
    auto hwioSink = std::make_shared<HwioSink>();
    hwio->AddSink(hwioSink);
    // The room's init snapshot carries its HWIO status: the service can be used from the start.
    EXPECT_TRUE(hwio->IsHWIOServiceAvailable());

    ASSERT_TRUE(hwio->HWIOListDevices());
    ASSERT_TRUE(RunUntil([&] { return !hwioSink->lists.empty(); }));
    EXPECT_EQ(LastRequest().pt_request().hwio_device().request_type(), pb::HWIODeviceREQ::LIST_DEVICES);
    EXPECT_EQ(hwioSink->lists.back().first, 0);
    ASSERT_EQ(hwioSink->lists.back().second.deviceInfos.size(), 1u);
    ASSERT_EQ(hwioSink->lists.back().second.deviceInfos[0].channelInfos.size(), 2u);

    // The room's output channel shows a participant.
    KRC::KRCHWIOAssignDeviceInfo assign;
    assign.deviceID = 1;
    assign.channelID = 2;
    KRC::KRCHWIOVideoAssignment video;
    video.assignmentType = KRC::KRCHWIOVideoAssignmentType(1);
    video.userGuid = "user-guid-7";
    assign.assignmentStatus.videoAssignment = video;
    ASSERT_TRUE(hwio->HWIOAssignDevice(assign));
    ASSERT_TRUE(RunUntil([&] { return !hwioSink->assigns.empty(); }));
    {
        const auto request = LastRequest().pt_request().hwio_device();
        EXPECT_EQ(request.request_type(), pb::HWIODeviceREQ::ASSIGN_DEVICE);
        EXPECT_EQ(request.assign_device().device_id(), 1);
        EXPECT_EQ(request.assign_device().channel_id(), 2);
        EXPECT_EQ(request.assign_device().assignment_status().video_assignment().assignment_type(),
                  pb::HWIOVideoAssignment::OUTPUT_FROM_USER);
        EXPECT_EQ(request.assign_device().assignment_status().video_assignment().user_guid(), "user-guid-7");
    }
    EXPECT_EQ(hwioSink->assigns.back().first, 0);
    EXPECT_EQ(hwioSink->assigns.back().second.channelID.value(), 2);
    EXPECT_EQ(sim->HwioInfo().device_infos(0).channel_infos(1).assignment_status().video_assignment().user_guid(),
              "user-guid-7");
    EXPECT_TRUE(Violations().empty());

    // A channel the card does not have: the room refuses with its result, which reaches the sinks.
    assign.channelID = 9;
    ASSERT_TRUE(hwio->HWIOAssignDevice(assign));
    ASSERT_TRUE(RunUntil([&] { return hwioSink->assigns.size() == 2; }));
    EXPECT_EQ(hwioSink->assigns.back().first, pb::HWIODeviceNOT::INVALID_CHANNEL_ID);
    EXPECT_EQ(Violations(), std::vector<std::string>{"hwio assign: unknown channel 9"});

    // The room reports its service, then withdraws the feature: each status is stored and the sinks
    // hear whether the service can be used.
    pb::HWIOInfo info = sim->HwioInfo();
    sim->SetHwioInfo(info);
    ASSERT_TRUE(RunUntil([&] { return hwioSink->status.size() == 1; }));
    EXPECT_TRUE(hwio->IsHWIOServiceAvailable());
    info.set_is_feature_allowed(false);
    sim->SetHwioInfo(info);
    ASSERT_TRUE(RunUntil([&] { return hwioSink->status.size() == 2; }));
    EXPECT_EQ(hwioSink->status, (std::vector<int>{1, 0}));
    EXPECT_EQ(Kvo("kvoHWIOServiceStatus"), 2);
    EXPECT_FALSE(hwio->IsHWIOServiceAvailable());
}

// The room answers every HWIO request twice, as a broker delivering at least once does: each assignment's answer is
// heard once, with its own result, and its copy, which answers no assignment awaited, acts on nothing.
TEST_F(ProAvLoop, AnAssignmentAnsweredTwiceIsHeardOnce) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto hwio = Helper<KRC::KRCHWIOHelper>("KRCHWIO");
    ASSERT_TRUE(hwio);
    auto hwioSink = std::make_shared<HwioSink>();
    hwio->AddSink(hwioSink);
    sim->AddFault({roomsim::FaultKind::Duplicate, pb::PTRequestProto::PT_HWIO_DEVICE, -1, 0, 1});
    KRC::KRCHWIOAssignDeviceInfo assign;
    assign.deviceID = 1;
    KRC::KRCHWIOVideoAssignment video;
    video.assignmentType = KRC::KRCHWIOVideoAssignmentType(1);
    video.userGuid = "user-guid-7";
    assign.assignmentStatus.videoAssignment = video;
    // Channel 2 is the card's, 9 is not: the room takes the first and refuses the second.
    for (const int channel : {2, 9}) {
        assign.channelID = channel;
        ASSERT_TRUE(hwio->HWIOAssignDevice(assign));
        // The room answers in order on the link: once the device list asked after it is heard, both copies of the
        // assignment's answer have come.
        const size_t lists = hwioSink->lists.size();
        ASSERT_TRUE(hwio->HWIOListDevices());
        ASSERT_TRUE(RunUntil([&] { return hwioSink->lists.size() >= lists + 2; }));
    }
    ASSERT_EQ(hwioSink->assigns.size(), 2u);
    EXPECT_EQ(hwioSink->assigns[0].first, 0);
    EXPECT_EQ(hwioSink->assigns[0].second.channelID.value(), 2);
    EXPECT_EQ(hwioSink->assigns[1].first, pb::HWIODeviceNOT::INVALID_CHANNEL_ID);
    EXPECT_EQ(hwioSink->assigns[1].second.channelID.value(), 9);
    EXPECT_TRUE(log.Contains("answers no assignment awaited: dropped"));
    sim->ClearFaults();
}

TEST_F(ProAvLoop, DanteDeviceAndBroadcastConnections) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto dante = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    ASSERT_TRUE(dante);
    auto danteSink = std::make_shared<DanteSink>();
    dante->AddSink(danteSink);
    const auto has = [&](const std::string &call) {
        return std::find(danteSink->calls.begin(), danteSink->calls.end(), call) != danteSink->calls.end();
    };

    // The network audio devices the room offers behind its microphone, then one of them selected.
    KRC::KRCVirtualAudioDevice microphone;
    microphone.type = KRC::KRCVirtualAudioDeviceTypeMicrophone;
    ASSERT_TRUE(dante->ListVirtualAudioDevices("mic-1", microphone));
    ASSERT_TRUE(RunUntil([&] { return danteSink->lists.size() == 1; }));
    EXPECT_EQ(LastRequest().pt_request().virtual_audio_device().operation_type(),
              pb::VirtualAudioDeviceREQ::REQUEST_AVAILABLE_NETWORK_DEVICE);
    EXPECT_EQ(danteSink->lists[0].networkAudioDevices.size(), 2u);
    ASSERT_TRUE(dante->SelectVirtualAudioDevice("mic-1", microphone, "dante-1", nullptr));
    ASSERT_TRUE(RunUntil([&] { return danteSink->lists.size() == 2; }));
    {
        const auto request = LastRequest().pt_request().virtual_audio_device();
        EXPECT_EQ(request.operation_type(), pb::VirtualAudioDeviceREQ::SELECT_NETWORK_DEVICE);
        EXPECT_EQ(request.virtual_device_id(), "mic-1");
        EXPECT_EQ(request.network_device_id(), "dante-1");
        EXPECT_EQ(request.device_desc().device_type(), pb::VirtualAudioDeviceDesc::MICROPHONE);
        EXPECT_FALSE(request.has_network_device_channel());
    }
    EXPECT_EQ(danteSink->lists[1].action, KRC::KRCNetworkAudioDeviceListActionUpdateDevice);
    const auto selected = dante->GetNetworkAudioDevice("mic-1", "dante-1");
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected.value().state, KRCNetworkAudioDeviceStateConnected);
    EXPECT_EQ(dante->GetNetworkAudioDevice("mic-1", "dante-2").value().state, KRCNetworkAudioDeviceStateAvailable);
    EXPECT_FALSE(dante->GetNetworkAudioDevice("spk-1", "dante-1").has_value());
    EXPECT_TRUE(Violations().empty());

    ASSERT_TRUE(dante->CreateLocalNetworkAudioDevice("Room Dante", 2, 4));
    ASSERT_TRUE(RunUntil([&] { return has("create:0"); })) << log.Lines().size();
    {
        const auto request = LastRequest().pt_request();
        EXPECT_EQ(request.type(), pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
        EXPECT_EQ(request.local_network_audio_device().operation_type(),
                  pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
        EXPECT_EQ(request.local_network_audio_device().network_device_name(), "Room Dante");
        EXPECT_EQ(request.local_network_audio_device().rx_channel_count(), 2);
        EXPECT_EQ(request.local_network_audio_device().tx_channel_count(), 4);
    }
    EXPECT_EQ(danteSink->created.rxChannels.size(), 2u);
    ASSERT_EQ(danteSink->created.txChannels.size(), 4u);
    EXPECT_EQ(danteSink->created.txChannels[2].channelType, KRC::KRCNetworkAudioChannelTypeTx);
    ASSERT_TRUE(session->GetRawPreMeetingContext()->GetLocalNetworkAudioDeviceInfo().has_value());
    EXPECT_EQ(Kvo("kvoLocalNetworkAudioDeviceInfo"), 1);

    // The mixed meeting audio, left channel, onto transmit channel 3.
    const KRC::KRCLocalNetworkAudioChannelInfo tx3 = danteSink->created.txChannels[2];
    ASSERT_TRUE(dante->BindMixedAudioConnection(tx3, KRC::KRCNetworkAudioSignalTypeStereoLeft));
    ASSERT_TRUE(RunUntil([&] { return has("bindMixed:0:1"); })) << danteSink->calls.size();
    {
        const auto request = LastRequest().meeting_request();
        EXPECT_EQ(request.type(), pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
        const auto &b = request.network_audio_broadcast();
        EXPECT_EQ(b.operation_type(), pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
        EXPECT_EQ(b.signal_type(), 1);
        EXPECT_EQ(b.tx_channel().channel_id(), 3);
        EXPECT_EQ(b.tx_channel().channel_type(), pb::LocalNetworkAudioChannelInfo::TX_CHANNEL);
        EXPECT_EQ(b.tx_channel().network_device_name(), "Room Dante");
        EXPECT_FALSE(b.has_user_id());
    }
    const auto &connection = danteSink->lastConnections.at(0);
    EXPECT_EQ(connection.resourceType, KRC::KRCNetworkAudioResourceTypeMixedAudio);
    EXPECT_EQ(connection.signalType, KRC::KRCNetworkAudioSignalTypeStereoLeft);
    EXPECT_EQ(connection.channelInfo.channelID, 3);
    EXPECT_EQ(connection.state, KRC::KRCNetworkAudioBroadcastConnectionStateConnected);

    // The unbound channels are the other three; the list comes as channels, not connections.
    ASSERT_TRUE(dante->ListAllUnbindChannel());
    ASSERT_TRUE(RunUntil([&] { return has("unbound:0:3"); }));
    EXPECT_EQ(LastRequest().meeting_request().network_audio_broadcast().operation_type(),
              pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL);

    // Unbinding a channel goes out as operation 6 and is answered as type 7.
    ASSERT_TRUE(dante->UnbindChannelAudio(tx3));
    ASSERT_TRUE(RunUntil([&] { return has("unbindChannel:0:0"); }));
    EXPECT_EQ(LastRequest().meeting_request().network_audio_broadcast().operation_type(),
              pb::NetworkAudioBroadcastREQ::UNBIND_CHANNEL_AUDIO);
    EXPECT_TRUE(Violations().empty());

    // A channel the device does not have is refused; the sinks hear the room's result.
    KRC::KRCLocalNetworkAudioChannelInfo tx9 = tx3;
    tx9.channelID = 9;
    ASSERT_TRUE(dante->BindMixedAudioConnection(tx9, KRC::KRCNetworkAudioSignalTypeMono));
    ASSERT_TRUE(RunUntil([&] { return has("bindMixed:1:0"); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"broadcast BIND_MIXED_AUDIO: unknown transmit channel 9"});

    ASSERT_TRUE(dante->DestroyLocalNetworkAudioDevice("Room Dante"));
    ASSERT_TRUE(RunUntil([&] { return has("destroy:0"); }));
    EXPECT_FALSE(session->GetRawPreMeetingContext()->GetLocalNetworkAudioDeviceInfo().has_value());
    EXPECT_EQ(Kvo("kvoLocalNetworkAudioDeviceInfo"), 2);
    sim->InspectDevices([](const roomsim::RoomDeviceModels &m) { EXPECT_FALSE(m.HasLocalDanteDevice()); });
}

TEST_F(ProAvLoop, RequestsThatCannotBeSentAreNotReportedAsSent) {
    // A room session that never connected: every helper's request fails at the hand-over.
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    auto ndi = Helper<KRC::KRCNDIHelper>("KRCNDI");
    auto hwio = Helper<KRC::KRCHWIOHelper>("KRCHWIO");
    auto dante = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    ASSERT_TRUE(ndi && hwio && dante);
    EXPECT_FALSE(ndi->ListPersistentNDISources());
    EXPECT_FALSE(ndi->PinNDI(KRC::KRCNDISource()));
    EXPECT_FALSE(hwio->HWIOListDevices());
    EXPECT_FALSE(hwio->HWIOSetVideoConvertPreference(KRC::KRCHWIOVideoConvertPreference()));
    EXPECT_FALSE(dante->CreateLocalNetworkAudioDevice("Room Dante", 1, 1));
    EXPECT_FALSE(dante->ListAllAudioConnection());
    EXPECT_FALSE(hwio->IsHWIOServiceAvailable());
    EXPECT_FALSE(ndi->IsNDIUsageAvailable());
}

// Device selection and volume over the room session: the request the room receives field by field,
// the room's device snapshot and volume answer back, the helper's current devices and volumes and
// what its sinks hear; a selection the room refuses changes nothing.
struct MediaSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::string> calls;
    void OnMicrophoneListChanged(const std::vector<KRC::KRCDevice> &l) override {
        calls.push_back("micList:" + std::to_string(l.size()));
    }
    void OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRC::KRCDevice> &d) override {
        calls.push_back("mic:" + (d.has_value() ? d.value().id.str() : std::string("-")));
    }
    void OnCurrentSpeakerChanged(const Pmx::OptionalField<KRC::KRCDevice> &d) override {
        calls.push_back("speaker:" + (d.has_value() ? d.value().id.str() : std::string("-")));
    }
    void OnCurrentMicrophoneVolumeChanged(float v) override { calls.push_back("micVolume:" + std::to_string(int(v))); }
    void OnSetDeviceVolumeResult(const KRC::KRCSetDeviceRes &r) override {
        calls.push_back("volumeResult:" + std::to_string(r.result) + ":" + r.deviceID.str() + ":" +
                        std::to_string(int(r.volume)));
    }
    bool Has(const std::string &call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

TEST_F(ProAvLoop, MicrophoneSelectionAndVolume) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    ASSERT_TRUE(devices);
    auto media = std::make_shared<MediaSink>();
    devices->AddSink(media);
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();

    // The connect answer already named the current devices and their volumes.
    ASSERT_TRUE(devices->GetCurrentMicrophone().has_value());
    EXPECT_EQ(devices->GetCurrentMicrophone().value().id, "mic-1");
    EXPECT_FLOAT_EQ(devices->GetMicrophoneVolume(), 50.0f);
    EXPECT_FLOAT_EQ(context->m_DeviceInfos.micVolume.value(), 50.0f);
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_SET_DEVICE), 0);

    ASSERT_TRUE(devices->SetCurrentMicrophone("mic-2", "Table Microphone", ""));
    ASSERT_TRUE(RunUntil([&] { return media->Has("mic:mic-2"); })) << media->calls.size();
    {
        const pb::KaloPresenceMessage request = LastRequest();
        EXPECT_EQ(request.pt_request().type(), pb::PTRequestProto::PT_SET_DEVICE);
        pb::MediaDeviceSetting expected;
        expected.set_device_id("mic-2");
        expected.set_device_name("Table Microphone");
        expected.set_device_type(pb::MediaDeviceSetting::MICROPHONE);
        expected.set_operation_type(pb::MediaDeviceSetting::SELECT_DEVICE);
        expected.set_device_alias_name("");
        expected.set_persistent(true);
        EXPECT_EQ(request.pt_request().set_media().setting().SerializeAsString(), expected.SerializeAsString());
    }
    EXPECT_TRUE(media->Has("micList:2")); // the selection changed within the list
    EXPECT_FALSE(media->Has("speaker:spk-1")); // unchanged since the connect answer
    EXPECT_FALSE(media->Has("micVolume:50"));
    EXPECT_EQ(devices->GetCurrentSpeaker().value().id, "spk-1");
    ASSERT_TRUE(devices->GetCurrentMicrophone().has_value());
    EXPECT_EQ(devices->GetCurrentMicrophone().value().id, "mic-2");
    EXPECT_EQ(devices->GetMicrophoneList().size(), 2u);

    // The volume goes to the current microphone, truncated; the room's answer and snapshot follow.
    media->calls.clear();
    ASSERT_TRUE(devices->SetMicrophoneVolume(40.7f));
    ASSERT_TRUE(RunUntil([&] { return media->Has("volumeResult:0:mic-2:40") && media->Has("micVolume:40"); }))
        << media->calls.size();
    {
        const pb::KaloPresenceMessage request = LastRequest();
        const pb::MediaDeviceSetting &setting = request.pt_request().set_media().setting();
        EXPECT_EQ(setting.operation_type(), pb::MediaDeviceSetting::SET_VOLUME);
        EXPECT_EQ(setting.device_id(), "mic-2");
        EXPECT_EQ(setting.volume(), 40);
        EXPECT_FALSE(setting.has_persistent());
    }
    EXPECT_FLOAT_EQ(devices->GetMicrophoneVolume(), 40.0f);
    EXPECT_FLOAT_EQ(sim->MediaDevices().mic_volume(), 40.0f);
    EXPECT_TRUE(Violations().empty());

    // A microphone the room does not have: refused, recorded, and nothing changes here.
    media->calls.clear();
    ASSERT_TRUE(devices->SetCurrentMicrophone("mic-9", "Nowhere", ""));
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"select device: no device mic-9"});
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_TRUE(media->calls.empty());
    EXPECT_EQ(devices->GetCurrentMicrophone().value().id, "mic-2");
}

TEST_F(ProAvLoop, DeviceRequestsThatCannotBeSentAreNotReportedAsSent) {
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    ASSERT_TRUE(devices);
    EXPECT_FALSE(devices->SetCurrentMicrophone("mic-1", "Room Microphone", ""));
    EXPECT_FALSE(devices->SetCurrentSpeaker("spk-1", "Room Speaker", ""));
    EXPECT_FALSE(devices->EnableAcousticEchoCancellation(1));
    EXPECT_FALSE(devices->AudioCheckup(KRC::KRCAudioCheckupCommandStart));
}

} // namespace
