/*
 * Builds the protobuf notifications a room would send about its hardware, NDI and network audio
 * outputs, and feeds serialized messages to a session. Each builder returns an unserialized
 * envelope whose repeated part grows with its count argument and whose values come only from the
 * loop index, so equal counts give equal content from run to run. Routing takes wire bytes, so a
 * caller serializes an envelope first. The bare parse loop times protobuf decoding of such bytes
 * alone, with no session involved, as a floor for paths that also apply the message.
 */
#include "RoomOutputPayloads.h"

#include "ProcessCpu.h"

#include "Internal/DataUtil/HWIORecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"
#include "KRService/KRCKaloRoomsService.h"
#include "Network/KRCRoomConnectionInfo.h"

namespace benchpayloads {

// One card carries all the channels, so the count changes the channel list and not the number of
// devices. With 0 the card is still listed, without channels.
kp::KaloPresenceMessage HwioList(int outputs) {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::PT_NOTIFICATION);
    // The envelope owns this and every nested message, so the raw pointers here hold only while it
    // lives. Protobuf does not derive the type fields from the submessage that is filled: a change
    // of payload has to change both.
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
        // Starting at 100000 keeps the number six digits wide, so the ids are distinct and equally
        // long: channel 0 gets 8C2F100000-..., channel 12 gets 8C2F100012-....
        video->set_user_guid("8C2F" + std::to_string(100000 + i) + "-41B7-9E2D-3A5C6F7E8D9B");
        // The second mutable_assignment_status() returns the message the video assignment created,
        // so both assignments sit in one status.
        kp::HWIOAudioAssignment *audio = c->mutable_assignment_status()->mutable_audio_assignment();
        audio->set_assignment_type(kp::HWIOAudioAssignment::OUTPUT_MIXED_MINUS);
        kp::HWIOVideoSettings *v = c->mutable_output_configuration()->mutable_video_settings();
        v->set_resolution(kp::HWIOVideoSettings::RESOLUTION_1080p);
        v->set_frame_rate(kp::HWIOVideoSettings::FRAMERATE_30fps);
        v->set_format(kp::HWIOVideoSettings::YUV422_UYVY_LIMITED);
        // Three supported modes per channel, differing only in resolution. The numbers are cast
        // straight to the enum, so renumbering it would alter the payload without a compile error.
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
    // The limit equals the number of pinned sources, so the list is exactly full.
    info->set_support_max_count(outputs);
    info->set_gallery_page_count(3);
    for (int i = 0; i < outputs; ++i) {
        kp::NDISourceInfo *s = info->add_pinned_sources();
        // The kinds rotate by remainder: 7 outputs give user video at 0, 3 and 6, share at 1 and
        // 4, gallery at 2 and 5.
        s->set_source_type(i % 3 == 0 ? kp::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO
                                      : (i % 3 == 1 ? kp::NDISourceInfo::NDI_SOURCE_TYPE_SHARE
                                                    : kp::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY));
        // Ids step by 1024, so i = 2 gives 16780288. DanteUpdate uses the same formula for its
        // user ids, so equal indexes carry equal ids in both messages.
        s->set_source_id(16778240 + i * 1024);
        s->set_index(i + 1);
        s->set_from_type(kp::CONF_INST_TYPE_DEFAULT);
        s->set_source_type_index(i % 3 + 1);
        s->set_share_source_id(i);
        // Only gallery entries get a grid size, which makes every third source larger on the wire
        // than its neighbours.
        if (i % 3 == 2) {
            s->mutable_grid_size()->set_max_rows(3);
            s->mutable_grid_size()->set_max_columns(3);
        }
    }
    return env;
}

kp::KaloPresenceMessage DanteUpdate(int channels) {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    kp::NetworkAudioBroadcastNOT *n = note->mutable_network_audio_broadcast();
    n->set_type(kp::NetworkAudioBroadcastNOT::CONNECTION_UPDATE);
    n->set_result(0);
    for (int i = 0; i < channels; ++i) {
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

// QARoomSession calls this from its constructor, so the connection is set up before the first push
// is routed.
void PairOverBroker(KRC::KRCKaloRoomsService &session) {
    KRC::KRCRoomConnectionInfo info;
    info.mqttServerUrl = "mqtts://broker.localhost:8883";
    info.mqttSessionToken = "bench-session-token";
    info.controllerClientId = "bench-controller";
    info.krHandShakeToken = "bench-handshake-token";
    session.SetupKaloRoomConnection(3, info);
}

// Serialized protobuf may contain zero bytes, so the length goes along with the pointer. The
// pointer is into the caller's string, which must outlive the call; Drain holds it in a local for
// that.
void Route(KRC::KRCKaloRoomsService &session, const std::string &wire) {
    session.OnReceivedData(wire.data(), static_cast<unsigned int>(wire.size()));
}

void BareParse(benchmark::State &state, const std::string &wire) {
    benchcpu::Meter meter;
    for (auto _ : state) {
        // A fresh message each time keeps allocation and destruction in the measured cost; a
        // reused one would keep its memory between parses.
        kp::KaloPresenceMessage env;
        benchmark::DoNotOptimize(env.ParseFromString(wire));
    }
    meter.Finish(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

} // namespace benchpayloads
