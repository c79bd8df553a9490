// Wire forms of room notifications whose field numbers a room must meet exactly: the device snapshot with its
// two-byte tags up to field 41, the apps configuration with its unused numbers and repeated lab clients, the SIP
// call's two-byte tags, the packed lists of share sources, screen pin status and room profiles, and the screen lock's
// 64-bit time-out. A renumbered, retyped or unpacked field changes these bytes.

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "WireCases.h"

// Named rather than anonymous: the sources of this binary are built as one unit.
namespace room_notice_wire {

namespace kp = us::kalo::kalopresence;
using wiretest::Check;
using wiretest::Fill;
using wiretest::Make;
using wiretest::WireCase;

// A device snapshot with every one of its 41 fields set, each list with one entry.
const char kFullDeviceSnapshot[] =
    "0A 06 0A 02 6D 31 18 01 12 04 0A 02 73 31 1A 04 0A 02 63 31 25 00 00 00 3F 2D 00 00 80 3E 30 01 "
    "38 01 40 01 48 00 50 00 58 01 60 01 6A 02 08 03 72 03 12 01 77 78 01 80 01 01 88 01 02 90 01 01 "
    "9A 01 00 A0 01 28 A8 01 01 B0 01 FF FF FF FF FF FF FF FF FF 01 B8 01 02 C0 01 01 C8 01 01 D2 01 "
    "03 0A 01 78 D8 01 FF 01 E2 01 02 08 04 E8 01 01 F2 01 04 0A 02 63 31 F8 01 01 82 02 02 40 01 88 "
    "02 00 90 02 03 9A 02 02 08 01 A2 02 02 28 07 A8 02 01 B2 02 02 20 01 B8 02 01 C2 02 02 10 01 C8 "
    "02 01";

const WireCase kCases[] = {
    {"device snapshot with all 41 fields comes back unchanged", Make<kp::PTSettingsDeviceInfos>, nullptr,
     kFullDeviceSnapshot, kFullDeviceSnapshot, Check<kp::PTSettingsDeviceInfos>([](const auto &m) {
         EXPECT_TRUE(m.microphones(0).selected());
         EXPECT_FLOAT_EQ(m.mic_volume(), 0.5f);
         EXPECT_FLOAT_EQ(m.speaker_volume(), 0.25f);
         EXPECT_TRUE(m.has_is_mic_volume_adjustable());
         EXPECT_FALSE(m.is_mic_volume_adjustable());
         EXPECT_TRUE(m.is_intelligent_vavu_on());
         EXPECT_EQ(m.value_22(), -1);
         EXPECT_EQ(m.devices_26(0).device_id(), "x");
         EXPECT_EQ(m.smart_camera_support_mask(), 255u);
         EXPECT_EQ(m.smart_camera_mode().mode(), 4u);
         EXPECT_EQ(m.multi_camera_info(0).device_id(), "c1");
         EXPECT_TRUE(m.has_is_audio_framing_on());
         EXPECT_TRUE(m.directional_audio().is_on());
         EXPECT_EQ(m.director_info().supported_camera_number(), 7);
         EXPECT_EQ(m.boundary_info().boundary_enable_status(), 1u);
         EXPECT_TRUE(m.mic_feature_list().is_not_support_noise_suppression());
         EXPECT_TRUE(m.disable_noise_suppression_operation());
     })},
    {"apps configuration: numbers 8 to 11 and 13 unused, lab clients of one key both kept in order",
     Make<kp::KappsProto>, nullptr,
     "38 01 62 01 61 72 01 62 7A 01 63 80 01 01 88 01 07 90 01 FF FF FF FF FF FF FF FF FF 01 9A 01 01 75 "
     "A2 01 05 0A 01 61 28 05 A2 01 05 0A 01 62 28 05",
     "38 01 62 01 61 72 01 62 7A 01 63 80 01 01 88 01 07 90 01 FF FF FF FF FF FF FF FF FF 01 9A 01 01 75 "
     "A2 01 05 0A 01 61 28 05 A2 01 05 0A 01 62 28 05",
     Check<kp::KappsProto>([](const auto &m) {
         EXPECT_EQ(m.kapps_api_url(), "a");
         EXPECT_EQ(m.kaloroom_app_client_id(), "b");
         EXPECT_EQ(m.refresh_url(), "c");
         EXPECT_TRUE(m.flag_16());
         EXPECT_EQ(m.value_17(), 7);
         EXPECT_EQ(m.value_18(), -1);
         EXPECT_EQ(m.kapps_info_url(), "u");
         ASSERT_EQ(m.lab_clients_size(), 2);
         EXPECT_EQ(m.lab_clients(0).name(), "a");
         EXPECT_EQ(m.lab_clients(1).name(), "b");
         EXPECT_EQ(m.lab_clients(1).client_key(), 5);
     })},
    {"SIP call: redirect and emergency parts after the last one-byte tag", Make<kp::SIPCallInfo>,
     Fill<kp::SIPCallInfo>([](auto &m) {
         m.set_flag_15(true);
         m.mutable_redirect_info()->set_end_type(kp::SIPCallRedirectInfo::SIPCallThirdpartyType_Forward);
         m.mutable_emergency_call()->set_location_permission(true);
     }),
     nullptr, "78 01 82 01 02 08 06 8A 01 02 10 01"},
    {"share-source user ids: each list packed in its own field", Make<kp::MeetingAllShareSourcesNOT>,
     Fill<kp::MeetingAllShareSourcesNOT>([](auto &m) {
         m.add_share_user_ids(1);
         m.add_share_user_ids(300);
         m.add_krw_share_user_ids(2);
     }),
     nullptr, "0A 03 01 AC 02 12 01 02"},
    {"screen pin status: unpacked user ids and share kinds are read and written packed",
     Make<kp::MeetingScreenStatusForPin>, nullptr, "48 07 70 01 70 05 48 08", "4A 02 07 08 72 02 01 05",
     Check<kp::MeetingScreenStatusForPin>([](const auto &m) {
         ASSERT_EQ(m.pinned_user_ids_size(), 2);
         EXPECT_EQ(m.pinned_user_ids(1), 8);
         ASSERT_EQ(m.share_types_size(), 2);
         EXPECT_EQ(static_cast<int>(m.share_types(1)), 5);
     })},
    {"room profile: unpacked device kinds, one undeclared, are written packed", Make<kp::RoomProfileInfo>, nullptr,
     "20 01 20 07", "22 02 01 07", Check<kp::RoomProfileInfo>([](const auto &m) {
         ASSERT_EQ(m.issue_devices_size(), 2);
         EXPECT_EQ(static_cast<int>(m.issue_devices(1)), 7);
     })},
    {"screen lock time-out past 32 bits", Make<kp::ScreenLockStatus>,
     Fill<kp::ScreenLockStatus>([](auto &m) { m.set_lock_timeout(4294967296u); }), nullptr, "20 80 80 80 80 10"},
};

TEST(RoomNoticeWire, Cases) { wiretest::RunWireCases(kCases); }

} // namespace room_notice_wire
