// What one HWIO device notification (a card with 16 output channels, each with its assignment,
// configurations and supported formats) and one NDI usage notification (12 outputs with their pinned
// sources) cost the core after the link has handed the decrypted message over: decode the envelope,
// route it, convert it, post it, and let the helper apply it (HWIO: its sinks receive the device
// list; NDI: the meeting context stores the usage with its change notification, then the sinks).
// The floor beside each is the bare protobuf parse of the same bytes. Compare BM_ParseAndApply/<n>/<l>
// with BM_BareParse/<n> of the same run (n: 0 HWIO, 1 NDI; l: the minimum log level).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCNDIHelper.h"
#include "KaloPresence/kalobox_control.pb.h"

namespace {

namespace kp = us::kalo::kalopresence;

kp::KaloPresenceMessage HwioList(int outputs) {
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
    for (int i = 0; i < outputs; ++i) {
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

kp::KaloPresenceMessage NdiUsage(int outputs) {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_NDI_USAGE);
    kp::NDIUsageNOT *usage = note->mutable_ndi_usage();
    usage->set_action(kp::NDIUsageREQ::NDI_ACTION_PIN);
    kp::NDIUsageInfo *info = usage->mutable_ndi_usage_info();
    info->set_is_ndi_enabled(true);
    info->set_support_max_count(outputs);
    info->set_gallery_page_count(3);
    for (int i = 0; i < outputs; ++i) {
        kp::NDISourceInfo *s = info->add_pinned_sources();
        s->set_source_type(i % 3 == 0 ? kp::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO
                                      : (i % 3 == 1 ? kp::NDISourceInfo::NDI_SOURCE_TYPE_SHARE
                                                    : kp::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY));
        s->set_source_id(16778240 + i * 1024);
        s->set_index(i);
        s->set_from_type(kp::CONF_INST_TYPE_DEFAULT);
        s->set_source_type_index(i % 4);
        s->set_share_source_id(i);
        if (i % 3 == 2) {
            s->mutable_grid_size()->set_max_rows(3);
            s->mutable_grid_size()->set_max_columns(3);
        }
    }
    return env;
}

std::string Bytes(int64_t which) { return (which ? NdiUsage(12) : HwioList(16)).SerializeAsString(); }

// A public-layer sink that keeps what it is told, as the SDK's public helpers do.
struct KeepingSink : KRC::IKRCHWIOHelperSink, KRC::IKRCNDIHelperSink {
    KRC::KRCHWIOInfo devices;
    KRC::KRCNDIUsageInfo usage;
    int calls = 0;
    void OnHWIOListDevicesResult(int, const KRC::KRCHWIOInfo &info) override {
        devices = info;
        ++calls;
    }
    void OnNDIUsageNotification(const KRC::KRCNDIUsageInfo &info) override {
        usage = info;
        ++calls;
    }
};

void BM_ParseAndApply(benchmark::State &state) {
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session("bench-devices", 0);
        auto sink = std::make_shared<KeepingSink>();
        std::dynamic_pointer_cast<KRC::KRCHWIOHelper>(session.GetServiceHelper("KRCHWIO").lock())->AddSink(sink);
        std::dynamic_pointer_cast<KRC::KRCNDIHelper>(session.GetServiceHelper("KRCNDI").lock())->AddSink(sink);
        logging::SetMinLogLevel(static_cast<int>(state.range(1)));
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
        if (sink->calls != state.iterations()) state.SkipWithError("a notification did not reach the sink");
        const bool applied = state.range(0) ? session.GetRawMeetingContext()->GetNdiUsageInfo().sources.size() == 12
                                            : sink->devices.deviceInfos.size() == 1 &&
                                                  sink->devices.deviceInfos[0].channelInfos.size() == 16;
        if (!applied) state.SkipWithError("the notification was not applied whole");
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_ParseAndApply)->ArgsProduct({{0, 1}, {2, 3}});

void BM_BareParse(benchmark::State &state) {
    const std::string wire = Bytes(state.range(0));
    for (auto _ : state) {
        kp::KaloPresenceMessage env;
        benchmark::DoNotOptimize(env.ParseFromString(wire));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1);

} // namespace
