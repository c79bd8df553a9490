// What the application side costs when the room reports its outputs: one NDI usage notification (12 outputs with
// their pinned sources), one HWIO device list (a card with 16 output channels) and one Dante connection update (64
// transmit channels), each decoded, routed, converted, stored and applied through the public helper (bounds,
// public records, the application's sink). The floor beside each is the bare protobuf parse of the same bytes:
// compare BM_ApplyToPublicSink/<n> with BM_BareParse/<n> of the same run (n: 0 NDI, 1 HWIO, 2 Dante).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/NDIHelper.h"

namespace {

namespace kp = us::kalo::kalopresence;
constexpr const char *kRoomId = "bench-proav";

// The controller service of the benchmark: its room's helpers and contexts are those of one session.
struct SessionController : krctest::FakeControllerService {
    static KRC::KRCKaloRoomsService *&Session() {
        static KRC::KRCKaloRoomsService *session = nullptr;
        return session;
    }
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &, const krctest::Text &name) override {
        return Session() ? Session()->GetServiceHelper(name) : std::weak_ptr<KRC::IKRCRoomService>();
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetPreMeetingContext() : std::weak_ptr<KRC::KRCPreMeetingContext>();
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetMeetingContext() : std::weak_ptr<KRC::KRCMeetingContext>();
    }
};

kp::KaloPresenceMessage NdiUsage() {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_NDI_USAGE);
    kp::NDIUsageNOT *usage = note->mutable_ndi_usage();
    usage->set_action(kp::NDIUsageREQ::NDI_ACTION_PIN);
    kp::NDIUsageInfo *info = usage->mutable_ndi_usage_info();
    info->set_is_ndi_enabled(true);
    info->set_support_max_count(12);
    info->set_gallery_page_count(3);
    for (int i = 0; i < 12; ++i) {
        kp::NDISourceInfo *s = info->add_pinned_sources();
        s->set_source_type(i % 2 ? kp::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO
                                 : kp::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY);
        s->set_source_id(16778240 + i * 1024);
        s->set_index(i + 1);
        s->set_from_type(kp::CONF_INST_TYPE_DEFAULT);
        s->set_source_type_index(i % 3 + 1);
    }
    return env;
}

kp::KaloPresenceMessage HwioList() {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::PT_NOTIFICATION);
    kp::PTNotificationProto *note = env.mutable_pt_notification();
    note->set_type(kp::PTRequestProto::PT_HWIO_DEVICE);
    kp::HWIODeviceNOT *h = note->mutable_hwio_device();
    h->set_notification_type(kp::HWIODeviceREQ::LIST_DEVICES);
    h->set_result(kp::HWIODeviceNOT::SUCCESS);
    kp::HWIOInfo *info = h->mutable_list_devices();
    info->set_is_service_available(true);
    info->set_is_feature_allowed(true);
    kp::HWIODeviceInfo *card = info->add_device_infos();
    card->set_id(1);
    card->set_manufacturer(kp::HWIODeviceInfo::BLACKMAGIC);
    card->set_connection_type(kp::HWIODeviceInfo::PCIE);
    card->set_name("Playout card 16");
    card->set_internal_identifier("hwio-bench-1");
    card->set_driver_version("12.4.1");
    for (int i = 0; i < 16; ++i) {
        kp::HWIOChannelInfo *c = card->add_channel_infos();
        c->set_channel_id(static_cast<uint32_t>(i + 1));
        c->set_modality(kp::HWIOChannelInfo::OUTPUT);
        c->set_connector_type(kp::HWIOChannelInfo::SDI);
        c->set_name("SDI Out " + std::to_string(i + 1));
        kp::HWIOVideoAssignment *video = c->mutable_assignment_status()->mutable_video_assignment();
        video->set_assignment_type(kp::HWIOVideoAssignment::OUTPUT_FROM_USER);
        video->set_user_guid("8C2F" + std::to_string(100000 + i) + "-41B7-9E2D-3A5C6F7E8D9B");
        kp::HWIOAudioAssignment *audio = c->mutable_assignment_status()->mutable_audio_assignment();
        audio->set_assignment_type(kp::HWIOAudioAssignment::OUTPUT_MIXED_MINUS);
        kp::HWIOVideoSettings *v = c->mutable_output_configuration()->mutable_video_settings();
        v->set_resolution(kp::HWIOVideoSettings::RESOLUTION_1080p);
        v->set_frame_rate(kp::HWIOVideoSettings::FRAMERATE_30fps);
        v->set_format(kp::HWIOVideoSettings::YUV422_UYVY_LIMITED);
        for (int r = 1; r <= 3; ++r) {
            kp::HWIOVideoSettings *s = c->add_supported_output_video_settings();
            s->set_resolution(static_cast<kp::HWIOVideoSettings::Resolution>(r));
            s->set_frame_rate(kp::HWIOVideoSettings::FRAMERATE_60fps);
            s->set_format(kp::HWIOVideoSettings::YUV422_UYVY_LIMITED);
        }
        c->set_video_convert_preference(kp::HWIOChannelInfo::VIDEO_CONVERT_PREFER_DEVICE);
    }
    return env;
}

kp::KaloPresenceMessage DanteUpdate() {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    kp::NetworkAudioBroadcastNOT *n = note->mutable_network_audio_broadcast();
    n->set_type(kp::NetworkAudioBroadcastNOT::CONNECTION_UPDATE);
    n->set_result(0);
    for (int i = 0; i < 64; ++i) {
        kp::NetworkAudioBroadcastConnectionInfo *c = n->add_connections();
        c->set_user_id(16778240 + i * 1024);
        c->set_resource_type(kp::NetworkAudioBroadcastConnectionInfo::INDIVIDUAL_USER_AUDIO);
        c->set_signal_type(kp::NetworkAudioBroadcastConnectionInfo::AUDIO_SIGNAL_MONO);
        c->mutable_tx_channel()->set_channel_name("Tx " + std::to_string(i + 1));
        c->mutable_tx_channel()->set_channel_id(i + 1);
        c->mutable_tx_channel()->set_channel_type(kp::LocalNetworkAudioChannelInfo::TX_CHANNEL);
        c->mutable_tx_channel()->set_network_device_name("dante-out");
        c->set_connection_state(kp::NetworkAudioBroadcastConnectionInfo::CONNECTED);
    }
    return env;
}

std::string Bytes(int64_t which) {
    return (which == 0 ? NdiUsage() : which == 1 ? HwioList() : DanteUpdate()).SerializeAsString();
}

// The application's sinks: each keeps what it is told.
struct AppSink : KRCSDK::INDIHelperSink, KRCSDK::IHWIOHelperSink, KRCSDK::IDanteOutputHelperSink {
    int calls = 0;
    size_t rows = 0;
    void OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &) override {}
    void OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &i) override { ++calls, rows = i.sources.size(); }
    void OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &) override {}
    void OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &) override {}
    void OnHWIOListDevicesResult(int, const KRCSDK::HWIOInfo &i) override {
        ++calls, rows = i.deviceInfos.empty() ? 0 : i.deviceInfos[0].channelInfos.size();
    }
    void OnHWIOConfigureDeviceResult(int, const KRCSDK::HWIODeviceConfiguration &) override {}
    void OnHWIOAssignDeviceResult(int, const KRCSDK::HWIOAssignDeviceInfo &) override {}
    void OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &) override {}
    void OnHWIOServiceStatusUpdated(bool) override {}
    void OnHWIOSetVideoConvertPreferenceResult(int, const KRCSDK::HWIOVideoConvertPreference &) override {}
    void OnCreateLocalNetworkAudioDevice(int, const KRCSDK::LocalNetworkAudioDeviceInfo &) override {}
    void OnDestroyLocalNetworkAudioDevice(int) override {}
    void OnLocalNetworkAudioDeviceError(const KRCSDK::NetworkAudioError &) override {}
    void OnLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &) override {}
    void OnBindUserAudioConnectionSuccess(const Connections &) override {}
    void OnBindUserAudioConnectionError(int, int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindUserAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindUserAudioConnectionError(int, int, KRCSDK::AudioSignalType) override {}
    void OnBindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnBindMixedAudioConnectionError(int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindMixedAudioConnectionError(int, KRCSDK::AudioSignalType) override {}
    void OnUnbindAllAudioConnection(int, const Connections &) override {}
    void OnListAllAudioConnection(int, const Connections &) override {}
    void OnUpdateAudioConnection(const Connections &l) override { ++calls, rows = l.size(); }
    void OnUnbindChannelAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindChannelAudioConnectionError(int, const Channel &) override {}
    void OnListAllUnbindChannel(int, const std::vector<Channel> &) override {}
    void OnBindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnBindShareContentAudioConnectionError(int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindShareContentAudioConnectionError(int, KRCSDK::AudioSignalType) override {}
};

void BM_ApplyToPublicSink(benchmark::State &state) {
    KRC::KRCInitService<4>::func = [] {
        return std::shared_ptr<KRC::IKRCService>(std::make_shared<SessionController>());
    };
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session(kRoomId, 0);
        SessionController::Session() = &session;
        auto ndi = KRCSDK::CNDIHelper::CreateHelper(kRoomId);
        auto hwio = KRCSDK::CHWIOHelper::CreateHelper(kRoomId);
        auto dante = KRCSDK::CDanteOutputHelper::CreateHelper(kRoomId);
        AppSink sink;
        ndi->RegisterSink(&sink);
        hwio->RegisterSink(&sink);
        dante->RegisterSink(&sink);
        logging::SetMinLogLevel(3);
        const std::string wire = Bytes(state.range(0));
        for (auto _ : state) {
            kp::KaloPresenceMessage env;
            env.ParseFromString(wire);
            if (env.type() == kp::KaloPresenceMessage::PT_NOTIFICATION)
                session.GetParserManager().ParsePTNotificationProto(env.pt_notification());
            else
                session.GetParserManager().ParseMTNotificationProto(env.meeting_notification());
        }
        logging::SetMinLogLevel(2);
        const size_t expected = state.range(0) == 0 ? 12 : state.range(0) == 1 ? 16 : 64;
        if (sink.calls != state.iterations() || sink.rows != expected)
            state.SkipWithError("the notification did not reach the application's sink whole");
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
        SessionController::Session() = nullptr;
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_ApplyToPublicSink)->Arg(0)->Arg(1)->Arg(2);

void BM_BareParse(benchmark::State &state) {
    const std::string wire = Bytes(state.range(0));
    for (auto _ : state) {
        kp::KaloPresenceMessage env;
        benchmark::DoNotOptimize(env.ParseFromString(wire));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Arg(2);

} // namespace
