// Encode and decode cost of the two largest messages a room sends in normal use: the init snapshot
// that answers a new connection, and a batch of participant changes for a meeting of 1,000 people.
#include <benchmark/benchmark.h>

#include <string>

#include "KaloPresence/kalobox_control.pb.h"

namespace {

namespace kp = us::kalo::kalopresence;

void AddDevice(kp::MediaDeviceInfo *d, const std::string &kind, int i, bool selected) {
    d->set_device_id("\\\\?\\usb#vid_2bd9&pid_00" + std::to_string(10 + i) + "#" + kind + "#{6994ad04-93ef-11d0}");
    d->set_device_name(kind + " " + std::to_string(i) + " (Conference Bar Pro)");
    d->set_device_display_name(kind + " " + std::to_string(i));
    d->set_selected(selected);
    d->set_manually_selected(selected && i % 2 == 0);
    d->set_is_combined_device(false);
    d->set_com_id(i);
    d->set_device_vid("2BD9");
    d->set_device_pid("00" + std::to_string(10 + i));
    d->set_supports_speaker_switching(kind == "Speaker");
}

void AddHwioDevice(kp::HWIOInfo *hwio, int i) {
    kp::HWIODeviceInfo *dev = hwio->add_device_infos();
    dev->set_id(100 + i);
    dev->set_manufacturer(static_cast<kp::HWIODeviceInfo_Manufacturer>(1));
    dev->set_connection_type(static_cast<kp::HWIODeviceInfo_ConnectionType>(1));
    dev->set_name("I/O Box " + std::to_string(i));
    dev->set_internal_identifier("iobox-" + std::to_string(i) + "-5c:85:7e:3f:12:0" + std::to_string(i));
    dev->set_driver_version("2.14.0." + std::to_string(300 + i));
    for (int c = 0; c < 8; ++c) {
        kp::HWIOChannelInfo *ch = dev->add_channel_infos();
        ch->set_channel_id(c + 1);
        ch->set_modality(static_cast<kp::HWIOChannelInfo_Modality>(c % 2));
        ch->set_connector_type(static_cast<kp::HWIOChannelInfo_ConnectorType>(1));
        ch->set_name((c % 2 ? "Audio out " : "HDMI out ") + std::to_string(c / 2 + 1));
        kp::HWIOVideoAssignment *va = ch->mutable_assignment_status()->mutable_video_assignment();
        va->set_assignment_type(static_cast<kp::HWIOVideoAssignment_AssignmentType>(1));
        va->set_gallery_page(c);
        va->mutable_grid_size()->set_max_rows(3);
        va->mutable_grid_size()->set_max_columns(3);
        kp::HWIOVideoSettings *vs = ch->mutable_output_configuration()->mutable_video_settings();
        vs->set_resolution(static_cast<kp::HWIOVideoSettings_Resolution>(2));
        for (int r = 0; r < 3; ++r) {
            kp::HWIOVideoSettings *s = ch->add_supported_output_video_settings();
            s->set_resolution(static_cast<kp::HWIOVideoSettings_Resolution>(r));
            s->set_frame_rate(static_cast<kp::HWIOVideoSettings_FrameRate>(r % 2));
        }
        kp::HWIOAudioSettings *as = ch->add_supported_output_audio_settings();
        as->set_sample_rate(static_cast<kp::HWIOAudioSettings_SampleRate>(48000));
        as->set_channels(static_cast<kp::HWIOAudioSettings_Channels>(2));
    }
}

kp::PTInitInfos MakeInitSnapshot() {
    kp::PTInitInfos init;
    init.set_email("boardroom-4f@example.org");
    init.set_room_version("6.4.2 (8123)");
    init.set_login_type(kp::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL);
    init.set_platform("Linux");
    init.set_firmware_version("2.8.1.514");
    init.set_kr_device_id("0D3F6A7E-7C1B-4C3C-9D4B-2F1E5A0B9C11");
    init.set_kr_device_name("Boardroom 4F");
    init.set_kr_device_type("RoomComputer");
    init.set_os_account_name("kiosk");
    init.set_support_room_types(0x3F);
    init.set_support_login_types(0x0F);
    init.set_flag_14(true);
    init.set_always_show_video_preview(false);
    init.set_silence_ringer(false);

    kp::PTRoomInfo *room = init.mutable_room_info();
    room->set_meeting_number("93481275603");
    room->set_room_name("Boardroom 4F");
    room->set_account_email("rooms-admin@example.org");
    room->set_room_display_version("6.4.2");
    room->set_auto_answer_enabled(true);
    room->set_auto_answer_on(false);

    init.mutable_status()->set_meeting_status(kp::PTMeetingStatus::NOT_IN_MEETING);
    kp::PTGenericSettingsInfo *gen = init.mutable_generic_settings();
    gen->set_is_my_video_hidden(false);
    gen->set_is_my_audio_muted_when_meeting_begins(true);
    gen->set_ultrasound_enabled_manually(true);

    kp::KRFeatureListInfo *features = init.mutable_feature_list();
    features->set_support_sip_dial_out(true);
    features->set_support_pin_and_spotlight(true);
    features->set_support_mute_on_entry(true);
    features->set_support_claim_host(true);
    features->set_support_switching_to_specific_camera(true);
    features->set_support_hdmi_cec_control(true);
    features->set_support_sharing_camera(true);
    features->set_support_loading_contacts_dynamically(true);
    features->set_support_loading_participants_dynamically(true);
    features->set_support_audio_checkup(true);
    features->set_support_multiple_share(true);
    features->set_support_encrypt_connection(true);

    kp::PTMeetingList *meetings = init.mutable_meeting_list();
    for (int i = 0; i < 12; ++i) {
        kp::PTMeetingListItem *m = meetings->add_meetings();
        m->set_meeting_number(std::to_string(81234567890LL + i * 7919));
        m->set_meeting_name("Weekly planning, team " + std::to_string(i));
        m->set_host_name("Alex Morgan");
        m->set_start_time(std::to_string(1765872000 + i * 3600));
        m->set_end_time(std::to_string(1765875600 + i * 3600));
        m->set_creator_name("Alex Morgan");
        m->set_creator_email("alex.morgan@example.org");
        m->set_event_id("AAMkAGI2TG93AAA=" + std::to_string(i));
        m->set_location("Boardroom 4F");
        m->set_meeting_domain("example.org");
        m->set_is_host(i % 3 == 0);
        for (int a = 0; a < 6; ++a)
            m->add_attendee("person" + std::to_string(a) + "@example.org");
    }

    kp::PTSettingsDeviceInfos *dev = init.mutable_settings_info();
    for (int i = 0; i < 4; ++i)
        AddDevice(dev->add_microphones(), "Microphone", i, i == 0);
    for (int i = 0; i < 4; ++i)
        AddDevice(dev->add_speakers(), "Speaker", i, i == 0);
    for (int i = 0; i < 3; ++i)
        AddDevice(dev->add_cameras(), "Camera", i, i == 0);
    for (int i = 0; i < 3; ++i)
        AddDevice(dev->add_switchable_cameras(), "Camera", i, i == 0);
    dev->set_mic_volume(0.75f);
    dev->set_speaker_volume(0.6f);
    dev->set_can_control_camera(true);
    dev->set_can_switch_camera(true);
    dev->set_is_mic_volume_adjustable(true);
    dev->set_is_speaker_volume_adjustable(true);
    dev->set_confirmed_mic_count(2);
    dev->set_pan_tilt_speed_percentage(50);
    for (int i = 0; i < 2; ++i) {
        kp::ComDeviceItem *com = dev->mutable_com_device_list()->add_com_devices();
        com->set_com_id(i + 1);
        com->set_friendly_name("USB Serial Port (COM" + std::to_string(i + 3) + ")");
    }

    kp::HWIOInfo *hwio = init.mutable_hwio_info();
    hwio->set_is_service_available(true);
    hwio->set_is_feature_allowed(true);
    for (int i = 0; i < 4; ++i)
        hwio->add_virtual_video_input_ids(200 + i);
    for (int i = 0; i < 2; ++i)
        hwio->add_virtual_audio_input_ids(300 + i);
    for (int i = 0; i < 2; ++i)
        AddHwioDevice(hwio, i);

    for (int i = 0; i < 2; ++i) {
        kp::NetworkAdapterInfo *n = init.add_network_adapter_infos();
        n->set_adapter(i ? "wlan0" : "eth0");
        n->set_ip(i ? "192.0.2.44" : "192.0.2.17");
    }
    kp::SIPServiceInfo *sip = init.mutable_sip_service_info();
    sip->set_user_name("boardroom4f");
    sip->set_display_name("Boardroom 4F");
    sip->set_response_code(200);
    return init;
}

kp::KaloPresenceMessage MakeParticipantBatch(int count) {
    kp::KaloPresenceMessage env;
    env.set_type(kp::KaloPresenceMessage::MEETING_NOTIFICATION);
    kp::MeetingNotificationProto *note = env.mutable_meeting_notification();
    note->set_type(kp::MeetingRequestProto::MT_ON_USER_CHANGED);
    kp::OnBatchUserChangedNOT *batch = note->mutable_on_batch_user_changed();
    batch->mutable_user_count()->set_in_meeting_user_count(count);
    batch->mutable_user_count()->set_waiting_room_user_count(0);
    for (int i = 0; i < count; ++i) {
        kp::MeetingUserChange *change = batch->add_changed_user_list();
        change->set_user_action(kp::OnUserChangedNOT::JOINED_MEETING);
        kp::MeetingUserItem *u = change->mutable_meeting_user_info();
        u->set_user_id((16385 + i) << 10 | 1); // a person per 1,024 ids, the stream number in the low 10 bits
        u->set_user_name("Participant " + std::to_string(i));
        u->set_avatar_url("https://img.example.org/p/" + std::to_string(900000 + i) + ".jpg");
        u->set_user_guid("8C2F" + std::to_string(100000 + i) + "-41B7-9E2D-3A5C6F7E8D9B");
        u->set_conf_user_id(std::to_string(3200000 + i));
        u->set_is_host(i == 0);
        u->set_is_myself(i == 1);
        u->set_is_cohost(i == 2);
        u->set_is_guest(i % 7 == 0);
        u->set_is_client_support_closed_caption(true);
        u->set_is_client_support_cohost(true);
        u->set_is_support_silent_mode(true);
        u->set_is_in_silent_mode(false);
        u->set_user_auth_status(kp::MeetingUserItem::USER_AUTH_STATUS_SUCC);
        u->set_unique_user_id(0x5A00000000LL + i);
        u->set_unique_join_index(i);
        kp::MeetingAudioStatus *audio = u->mutable_audio_status();
        audio->set_audio_type(kp::MeetingAudioStatus::AUDIO_VOIP);
        audio->set_audio_state(i % 5 ? kp::MeetingAudioStatus::AUDIO_MUTED : kp::MeetingAudioStatus::AUDIO_UNMUTED);
        kp::MeetingVideoStatus *video = u->mutable_video_status();
        video->set_has_source(true);
        video->set_is_sending(i % 3 != 0);
        video->set_is_receiving(true);
        kp::HandStatus *hand = u->mutable_hand_status();
        hand->set_raised(i % 50 == 0);
        kp::MeetingShareStatus *share = u->mutable_share_status();
        share->set_is_sharing(false);
        if (i % 4 == 0) u->set_pronouns("they/them");
    }
    return env;
}

void BM_InitSnapshotEncode(benchmark::State &state) {
    const kp::PTInitInfos init = MakeInitSnapshot();
    std::string out;
    for (auto _ : state) {
        out.clear();
        init.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void BM_InitSnapshotDecode(benchmark::State &state) {
    const std::string wire = MakeInitSnapshot().SerializeAsString();
    for (auto _ : state) {
        kp::PTInitInfos init;
        bool ok = init.ParseFromString(wire);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = static_cast<double>(wire.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

void BM_ParticipantBatchEncode(benchmark::State &state) {
    const kp::KaloPresenceMessage env = MakeParticipantBatch(static_cast<int>(state.range(0)));
    std::string out;
    for (auto _ : state) {
        out.clear();
        env.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void BM_ParticipantBatchDecode(benchmark::State &state) {
    const std::string wire = MakeParticipantBatch(static_cast<int>(state.range(0))).SerializeAsString();
    for (auto _ : state) {
        kp::KaloPresenceMessage env;
        bool ok = env.ParseFromString(wire);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = static_cast<double>(wire.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
}

BENCHMARK(BM_InitSnapshotEncode);
BENCHMARK(BM_InitSnapshotDecode);
BENCHMARK(BM_ParticipantBatchEncode)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticipantBatchDecode)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
