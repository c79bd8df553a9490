// Wire forms of meeting notifications that carry feature states: far-end audio, sharing settings, assets, vanity URLs,
// recording permission, thumbnails, screen layouts and gallery paging, the meeting assistant, consents, whiteboard
// settings, the backstage and the bandwidth limit. The cases pin what a changed field type, number or order would
// break for a room: presence of zero values, sign extension, the float's fixed width, open enum values and the unknown
// data a reader must carry through.

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "WireCases.h"

// Named rather than anonymous: the sources of this binary are built as one unit.
namespace meeting_notice_wire {

namespace kp = us::kalo::kalopresence;
using wiretest::Check;
using wiretest::Fill;
using wiretest::FromHex;
using wiretest::Make;
using wiretest::ToHex;
using wiretest::WireCase;

using Ev = kp::MeetingRequestProto;

// Each row gives a title, a factory for the message type, an optional fill step, the bytes to
// read, the bytes expected on writing and an optional check. A row that fills a message has
// nullptr for the bytes to read; a row that reads bytes has nullptr for the fill step and may
// inspect the parsed message.
const WireCase kNoticeCases[] = {
    // Far-end audio and sharing.
    {"keypad hidden: a present false in its envelope field", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         // The type is 183, written as B7 01 (0x37 + 1 * 128). The payload tag 92 09 is 1170,
         // which is field 146 with wire type 2.
         m.set_type(Ev::MT_PEXIP_MEETING_SETTINGS);
         // Assigning false still marks the field as set, so the payload is the two bytes 08 00 and
         // not empty. Without presence a room could not tell "hide the keypad" from "nothing
         // said".
         m.mutable_pexip_meeting_settings()->set_show_keypad(false);
     }),
     nullptr, "08 B7 01 92 09 02 08 00"},
    {"device list change with one microphone", Make<kp::FarEndAudioDeviceInfoNOT>,
     Fill<kp::FarEndAudioDeviceInfoNOT>([](auto &m) {
         m.set_type(kp::FarEndAudioDeviceInfoNOT::MIC_LIST_CHANGE);
         // The returned pointer belongs to m, so filling it changes the list element in place. The
         // element takes six bytes, 0A 01 61 and 12 01 62, hence the length 06 after tag 22.
         auto *mic = m.add_mic_list();
         mic->set_device_id("a");
         mic->set_device_name("b");
     }),
     nullptr, "08 01 22 06 0A 01 61 12 01 62"},
    {"alternating microphones and speakers stay apart", Make<kp::FarEndAudioDeviceInfoNOT>, nullptr,
     "22 03 0A 01 61 2A 03 0A 01 62 22 03 0A 01 63", "22 03 0A 01 61 22 03 0A 01 63 2A 03 0A 01 62",
     Check<kp::FarEndAudioDeviceInfoNOT>([](const auto &m) {
         // The input order is microphone a, speaker b, microphone c. Writing goes by field number,
         // so field 4 (22) is finished before field 5 (2A); only the order within each list
         // survives.
         ASSERT_EQ(m.mic_list_size(), 2);
         ASSERT_EQ(m.spk_list_size(), 1);
         EXPECT_EQ(m.mic_list(0).device_id(), "a");
         EXPECT_EQ(m.mic_list(1).device_id(), "c");
         EXPECT_EQ(m.spk_list(0).device_id(), "b");
     })},
    {"control steps the enum does not act on and the unnamed field come back", Make<kp::FarEndAudioControlNOT>, nullptr,
     "08 04 10 07 18 05", "08 04 10 07 18 05", Check<kp::FarEndAudioControlNOT>([](const auto &m) {
         // Field 2, with value 7, is checked through the bytes alone. Its place between fields 1
         // and 3 in the output matters: unknown data would be written after field 3.
         EXPECT_EQ(static_cast<int>(m.type()), 4);
         EXPECT_EQ(m.remote_user_id(), 5);
     })},
    {"control type above the last declared value is kept", Make<kp::FarEndAudioControlNOT>, nullptr, "08 10", "08 10",
     Check<kp::FarEndAudioControlNOT>([](const auto &m) { EXPECT_EQ(static_cast<int>(m.type()), 16); })},
    {"incoming share: the unnamed flag of the source is carried", Make<kp::IncomingShareAlertNOT>, nullptr,
     "0A 04 08 07 30 01 18 01 20 05", "0A 04 08 07 30 01 18 01 20 05",
     Check<kp::IncomingShareAlertNOT>([](const auto &m) {
         // Inside the source, 08 07 is the user id and 30 01 is field 6. Field 6 has no check of
         // its own, so only the comparison of the written bytes guards it.
         EXPECT_EQ(m.share_source().user_id(), 7);
         EXPECT_TRUE(m.is_show());
         EXPECT_EQ(static_cast<int>(m.self_share_type()), 5);
     })},
    {"document settings with only support set", Make<kp::DocsShareSettingsNOT>,
     Fill<kp::DocsShareSettingsNOT>([](auto &m) { m.mutable_docs_share_settings_info()->set_is_supported(true); }),
     nullptr, "0A 02 08 01"},
    {"document settings present but empty are written", Make<kp::DocsShareSettingsNOT>,
     Fill<kp::DocsShareSettingsNOT>([](auto &m) { m.mutable_docs_share_settings_info(); }), nullptr, "0A 00"},
    {"share privilege beyond the declared values is kept", Make<kp::DocsShareSettingsInfo>, nullptr, "18 02 28 01",
     "18 02 28 01", Check<kp::DocsShareSettingsInfo>([](const auto &m) {
         // The cast to int compares the raw number, since 2 has no declared name. The lock is
         // field 5 (28 01) and must be read correctly after the undeclared value.
         EXPECT_EQ(static_cast<int>(m.share_privilege()), 2);
         EXPECT_TRUE(m.is_locked());
     })},

    // Assets, vanity URL, recording permission, thumbnails.
    {"thumbnails at the top in their envelope field", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         // Type 176 is B0 01, and the tag DA 08 is 1114, field 139 with wire type 2. The type and
         // the payload are set separately; filling the payload does not set the type.
         m.set_type(Ev::MT_THUMBNAILS_POSITION);
         m.mutable_thumbnails_position()->set_position(kp::ThumbnailsPositionREQ::TOP);
     }),
     nullptr, "08 B0 01 DA 08 02 08 01"},
    {"thumbnails without a position: an empty payload is still written", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         m.set_type(Ev::MT_THUMBNAILS_POSITION);
         // The call is made for its effect: it creates the sub-message, which is then written as
         // tag DA 08 with length 0. Without it the output would end after 08 B0 01.
         m.mutable_thumbnails_position();
     }),
     nullptr, "08 B0 01 DA 08 00"},
    {"thumbnail position the enum does not declare is kept", Make<kp::ThumbnailsPositionNOT>, nullptr, "08 02",
     "08 02"},
    {"vanity URL choice: the flag before the list", Make<kp::SelectVanityURLNOT>,
     Fill<kp::SelectVanityURLNOT>([](auto &m) {
         // The list is filled before the flag on purpose: the flag is field 1 and the list field
         // 2, so the bytes must not follow the order of these calls.
         m.add_vanity_url_list()->set_vanity_url("x");
         m.set_is_show(true);
     }),
     nullptr, "08 01 12 03 0A 01 78"},
    {"claim prompt with summary and whiteboard unsaved", Make<kp::ClaimAndSaveAssetsNOT>,
     Fill<kp::ClaimAndSaveAssetsNOT>([](auto &m) {
         m.set_event(kp::ClaimAndSaveAssetsNOT::CLAIM_SHOW_QR_CODE);
         // The value is a bit set: 5 is binary 101, so two kinds of asset are marked at once in
         // the single varint 20 05.
         m.set_unsaved_assets(5);
     }),
     nullptr, "08 01 20 05"},
    {"asset bits are 64-bit: all bits set take ten bytes", Make<kp::ClaimAndSaveAssetsNOT>,
     Fill<kp::ClaimAndSaveAssetsNOT>([](auto &m) { m.set_unsaved_assets(-1); }), nullptr,
     "20 FF FF FF FF FF FF FF FF FF 01"},
    {"asset bits above 32 bits and an undeclared event come back", Make<kp::ClaimAndSaveAssetsNOT>, nullptr,
     "08 0A 40 80 80 80 80 10", "08 0A 40 80 80 80 80 10", Check<kp::ClaimAndSaveAssetsNOT>([](const auto &m) {
         // Event 10 has no declared name and must stay a plain number. In the options, four 80
         // bytes carry zeros and the last byte gives 0x10 << 28, which is 2 to the 32nd; a 32-bit
         // field would read it as 0.
         EXPECT_EQ(static_cast<int>(m.event()), 10);
         EXPECT_EQ(m.feature_options(), int64_t{1} << 32);
     })},
    {"permission request received with an empty standing setting", Make<kp::RequestRecordPermissionNOT>,
     Fill<kp::RequestRecordPermissionNOT>([](auto &m) {
         m.set_message_type(kp::RequestRecordPermissionREQ::RECEIVE_REQUEST_PERMISSION);
         // Only the presence of the standing setting is wanted, so nothing is set in it and it is
         // written as 12 00. The message type before it is 4.
         m.mutable_record_permission_info();
     }),
     nullptr, "08 04 12 00"},

    // Screen layouts, gallery paging and the floating thumbnail.
    {"one screen at the first index: its zero index is written, the list before the flag",
     Make<kp::ScreenLayoutControlNOT>, Fill<kp::ScreenLayoutControlNOT>([](auto &m) {
         m.set_can_show_share_content_only(true);
         auto *screen = m.add_screen_control_infos();
         // FIRST_SCREEN is 0, and the element still writes it as 08 00. If the zero were dropped,
         // the element would shrink to 10 04 and a reader would see a layout with no screen index.
         screen->set_screen_index(kp::FIRST_SCREEN);
         // The layout is given by number through a cast, and must come out as 10 04 whatever the
         // enum calls it.
         screen->set_layout(static_cast<kp::ScreenLayout>(4));
     }),
     nullptr, "0A 04 08 00 10 04 10 01"},
    {"confidence screen and an undeclared thumbnail position come back", Make<kp::ScreenLayoutControlNOT>, nullptr,
     "0A 02 08 64 2A 02 10 05", "0A 02 08 64 2A 02 10 05", Check<kp::ScreenLayoutControlNOT>([](const auto &m) {
         ASSERT_EQ(m.screen_control_infos_size(), 1);
         // The byte 64 is hexadecimal, so the index is 100. Screen indexes are therefore not a
         // dense range, and code must not use them as list positions.
         EXPECT_EQ(m.screen_control_infos(0).screen_index(), kp::CONFIDENCE_SCREEN);
         EXPECT_EQ(static_cast<int>(m.video_thumb_info().position()), 5);
     })},
    {"gallery paging present but empty is written", Make<kp::ScreenLayoutControlNOT>,
     Fill<kp::ScreenLayoutControlNOT>([](auto &m) { m.mutable_pageinfo(); }), nullptr, "22 00"},
    {"a negative video count takes ten bytes", Make<kp::PageUserVideosInfo>,
     Fill<kp::PageUserVideosInfo>([](auto &m) { m.set_video_count_in_current_page(-1); }), nullptr,
     "20 FF FF FF FF FF FF FF FF FF 01"},

    // Meeting assistant, consent, whiteboard settings, backstage, bandwidth.
    {"query privilege change in its envelope field", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         // Type 151 is 97 01, and the tag BA 07 is 954, field 119 with wire type 2.
         m.set_type(Ev::MT_MEETING_QUERY);
         // Both mutable calls return the same sub-message, so the second adds to the first.
         // Together they give the four payload bytes 08 01 18 02.
         m.mutable_meeting_query()->set_type(kp::MeetingQueryNOT::PRIVILEGE_SETTING_ID_CHANGED);
         m.mutable_meeting_query()->set_privilege_setting_id(2);
     }),
     nullptr, "08 97 01 BA 07 04 08 01 18 02"},
    {"query items come between fields 6 and 8", Make<kp::MeetingQueryInfo>, Fill<kp::MeetingQueryInfo>([](auto &m) {
         m.set_enable_strategy(kp::ENABLE_VRT_IN_MEETING);
         // The item is a message of its own, 3A 02 08 01 in field 7. The flag set after it is
         // field 8, and the strategy is field 1.
         m.add_privilege_setting_items()->set_id(1);
         m.set_is_meeting_query_feature_on(true);
     }),
     nullptr, "08 01 3A 02 08 01 40 01"},
    {"whiteboard settings skip number 3", Make<kp::WhiteboardSettingsInfo>,
     Fill<kp::WhiteboardSettingsInfo>([](auto &m) {
         m.set_share_privilege(kp::WhiteboardSettingsInfo::ANYONE_GRAB);
         m.set_initiate_privilege(kp::WhiteboardSettingsInfo::ALL_PARTICIPANTS);
         // The lock is field 4, tag 20. Renumbering it to close the gap at 3 would make rooms miss
         // it.
         m.set_is_locked(true);
     }),
     nullptr, "08 01 10 02 20 01"},
    {"whiteboard settings keep a field 3 as unknown data", Make<kp::WhiteboardSettingsInfo>, nullptr,
     "08 01 10 02 18 01 20 01", "08 01 10 02 20 01 18 01", Check<kp::WhiteboardSettingsInfo>([](const auto &m) {
         // The lock comes from 20 01, not from the stray 18 01. In the output 18 01 moves to the
         // end, which shows that number 3 is unknown data here; a declared field 3 would stay
         // before field 4.
         EXPECT_TRUE(m.is_locked());
         EXPECT_EQ(m.initiate_privilege(), kp::WhiteboardSettingsInfo::ALL_PARTICIPANTS);
     })},
    {"backstage volume is a four-byte float", Make<kp::BackStageInfo>, Fill<kp::BackStageInfo>([](auto &m) {
         m.set_show_welcome_guide(false);
         m.set_status(kp::BackStageInfo::IN_WEBINAR);
         // Tag 25 is field 4 with wire type 5, four fixed bytes in little-endian order. 0.5 is
         // 0x3F000000 and has an exact binary form, so the bytes 00 00 00 3F involve no rounding.
         m.set_webinar_volume(0.5f);
     }),
     nullptr, "08 00 10 01 25 00 00 00 3F"},
    {"a volume of zero that is set is written", Make<kp::BackStageInfo>,
     Fill<kp::BackStageInfo>([](auto &m) { m.set_webinar_volume(0.0f); }), nullptr, "25 00 00 00 00"},
    {"backstage failure with a negative code", Make<kp::BackStageNOT>, Fill<kp::BackStageNOT>([](auto &m) {
         m.mutable_backstage_info()->set_status(kp::BackStageInfo::JOINING_BACKSTAGE);
         m.set_error_type(kp::BackStageNOT::FAIL_TO_JOIN_BACKSTAGE);
         // A negative int32 is extended to 64 bits before it is written, so -5 becomes FB, eight
         // FF bytes and a final 01. A zigzag type would write the single byte 09 instead.
         m.set_error_code(-5);
     }),
     nullptr, "0A 02 10 03 10 01 18 FB FF FF FF FF FF FF FF FF 01"},
    {"stream limits are unsigned: the largest takes five bytes", Make<kp::BandwidthLimitInfoNOT>,
     Fill<kp::BandwidthLimitInfoNOT>([](auto &m) {
         m.set_is_enable(true);
         m.mutable_info()->set_disable_send_video(false);
         // This is 2 to the 32nd minus 1, written as FF FF FF FF 0F. As a signed int32 the same
         // bits would be -1 and take ten bytes, and the length 08 of the sub-message would no
         // longer hold.
         m.mutable_info()->set_video_up_stream_limit(4294967295u);
     }),
     nullptr, "08 01 12 08 08 00 18 FF FF FF FF 0F"},
    {"summary alert with the summary switched on", Make<kp::MeetingSummaryNOT>,
     Fill<kp::MeetingSummaryNOT>([](auto &m) {
         m.set_alert_action(kp::PRIVACY_ALERT_ACTION_SHOW);
         // The alert action and the state of the summary are separate facts: field 1 of the
         // notice, and field 3 within the info in field 4.
         m.mutable_meeting_summary_info()->set_is_meeting_summary_on(true);
     }),
     nullptr, "08 01 22 02 18 01"},
    {"summary consent agreed", Make<kp::CompanionKRConsentNOT>, Fill<kp::CompanionKRConsentNOT>([](auto &m) {
         m.set_type(kp::CompanionKRConsentNOT::CONSENT_MEETING_SUMMARY);
         m.set_is_agreed(true);
     }),
     nullptr, "08 03 10 01"},
};

TEST(MeetingNotificationWire, Cases) { wiretest::RunWireCases(kNoticeCases); }

// Two device notices merged: both lists grow, each in its own order; the unnamed field and the
// selection take the later notice's values.
TEST(MeetingNotificationWire, MergedDeviceNoticesAppendBothLists) {
    kp::FarEndAudioDeviceInfoNOT first;
    // Read as field 2 = 1, microphone a, speaker b and, in field 6, the current microphone a. The
    // second notice has the same shape with 2, c, d and c, so each value shows which notice it
    // came from.
    ASSERT_TRUE(first.ParseFromString(FromHex("10 01 22 03 0A 01 61 2A 03 0A 01 62 32 01 61")));
    kp::FarEndAudioDeviceInfoNOT second;
    ASSERT_TRUE(second.ParseFromString(FromHex("10 02 22 03 0A 01 63 2A 03 0A 01 64 32 01 63")));
    // Merging appends repeated fields, but a set single field replaces the old value. A receiver
    // that wants the latest device list must therefore not merge notices.
    first.MergeFrom(second);
    ASSERT_EQ(first.mic_list_size(), 2);
    ASSERT_EQ(first.spk_list_size(), 2);
    EXPECT_EQ(first.mic_list(1).device_id(), "c");
    EXPECT_EQ(first.spk_list(1).device_id(), "d");
    EXPECT_EQ(first.cur_mic_id(), "c");
    // The single 10 02 at the front shows that field 2 is a declared field: as unknown data, both
    // 10 01 and 10 02 would be kept and written at the end.
    EXPECT_EQ(ToHex(first.SerializeAsString()),
              ToHex(FromHex("10 02 22 03 0A 01 61 22 03 0A 01 63 2A 03 0A 01 62 2A 03 0A 01 64 32 01 63")));
    first.Clear();
    // The cleared message must write nothing at all, so Clear has to drop the presence of fields
    // as well as their values.
    EXPECT_EQ(first.SerializeAsString(), "");
}

// Two layout notices merged: the screen lists are appended (no matching by index), the paging and the thumbnail
// are merged field by field, the thumbnail's own paging too.
TEST(MeetingNotificationWire, MergedLayoutNoticesAppendScreensAndMergePaging) {
    kp::ScreenLayoutControlNOT first;
    // Both notices use the same index deliberately; if merging matched screens by index, the size
    // checked below would be 1 and not 2.
    first.add_screen_control_infos()->set_screen_index(kp::FIRST_SCREEN);
    first.mutable_pageinfo()->set_is_first_page(true);
    // The last-page flag sits two messages deep and is set only here. The second notice sets
    // another field of the same paging, so replacing the sub-message would lose the flag.
    first.mutable_video_thumb_info()->mutable_page_info()->set_is_last_page(true);
    kp::ScreenLayoutControlNOT second;
    second.add_screen_control_infos()->set_screen_index(kp::FIRST_SCREEN);
    second.mutable_pageinfo()->set_video_count_in_current_page(3);
    second.mutable_video_thumb_info()->set_size(kp::VideoThumbInfo::Size2);
    second.mutable_video_thumb_info()->mutable_page_info()->set_page_video_type(1);
    first.MergeFrom(second);
    EXPECT_EQ(first.screen_control_infos_size(), 2);
    EXPECT_TRUE(first.pageinfo().is_first_page());
    EXPECT_EQ(first.pageinfo().video_count_in_current_page(), 3);
    // The size comes from the second notice alone, while the paging checked next holds one value
    // from each.
    EXPECT_EQ(first.video_thumb_info().size(), kp::VideoThumbInfo::Size2);
    EXPECT_TRUE(first.video_thumb_info().page_info().is_last_page());
    EXPECT_EQ(first.video_thumb_info().page_info().page_video_type(), 1);
}

} // namespace meeting_notice_wire
