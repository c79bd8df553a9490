// Wire forms of the meeting's own state as the room reports it: the meeting information with its calendar item, the
// webinar breakout session and feature switch notices, and the meeting snapshot. The cases pin what a changed field
// number, type or order would break for a room: the envelope fields, the 64-bit and sign-extended varints, open enum
// values, fields that no reader looks at, empty repeated elements, and a bad text deep inside the meeting information.

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "WireCases.h"

// Named rather than anonymous: the sources of this binary are built as one unit.
namespace meeting_state_wire {

namespace kp = us::kalo::kalopresence;
using wiretest::Check;
using wiretest::Fill;
using wiretest::Make;
using wiretest::WireCase;

using Ev = kp::MeetingRequestProto;

// Fills a notice with rooms 1 "A" and 2 "B", for the bare row and the envelope row alike. It
// appends, so the message passed in must have an empty room list. The result is 16 bytes: two for
// the event and seven for each room, which is the length 10 (hexadecimal) in the envelope row.
void TwoRooms(kp::WebinarBreakoutSessionNOT &m) {
    m.set_event(kp::WebinarBreakoutSessionNOT::OPENED);
    auto *a = m.add_new_bor_info_list();
    a->set_bo_room_id(1);
    a->set_name("A");
    auto *b = m.add_new_bor_info_list();
    b->set_bo_room_id(2);
    b->set_name("B");
}

// Builds the eight bytes 0A 04 08 02 10 07 18 01: feature kind 2 and room 7 in the sub-message,
// then the switching flag in field 3. The envelope row relies on the same bytes behind its length
// 08.
void SwitchToBreakoutRoom(kp::MTFeatureSwitchNOT &m) {
    m.mutable_new_feature()->set_feature_type(kp::MTFeature::FT_NEW_BO);
    m.mutable_new_feature()->set_room_id(7);
    m.set_is_in_switching(true);
}

// Rows either fill a message or read bytes, and then compare what is written. Where the expected
// bytes are nullptr too, as for the bad text in the calendar item, the parse itself must fail.
const WireCase kStateCases[] = {
    // Webinar breakout session and feature switch.
    {"breakout rooms opened with two rooms", Make<kp::WebinarBreakoutSessionNOT>,
     Fill<kp::WebinarBreakoutSessionNOT>(TwoRooms), nullptr, "08 01 1A 05 08 01 12 01 41 1A 05 08 02 12 01 42"},
    {"breakout notice in its envelope field", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         // Type 174 is AE 01, and the tag CA 08 is 1098, field 137 with wire type 2.
         m.set_type(Ev::MT_WEBINAR_BREAKOUT_SESSION);
         TwoRooms(*m.mutable_webinar_bo_session());
     }),
     nullptr, "08 AE 01 CA 08 10 08 01 1A 05 08 01 12 01 41 1A 05 08 02 12 01 42"},
    {"fields in number order whatever the order they were set in", Make<kp::WebinarBreakoutSessionNOT>,
     Fill<kp::WebinarBreakoutSessionNOT>([](auto &m) {
         // The error code is set first but is field 8 and comes out last; -2 is extended to 64
         // bits and takes ten bytes, FE to 01.
         m.set_error_code(-2);
         m.mutable_from_room()->set_bo_room_id(3);
         m.mutable_target_room()->set_bo_room_id(3);
         m.set_is_attendee_agree_join_disclaimer(true);
         m.add_new_bor_info_list()->set_bo_room_id(3);
         m.mutable_session_info()->set_local_state(3);
         // The event, 4 here, is set last and still opens the output as 08 04, because it is field
         // 1.
         m.set_event(kp::WebinarBreakoutSessionNOT::HOST_INVITE);
     }),
     nullptr, "08 04 12 02 18 03 1A 02 08 03 20 01 2A 02 08 03 32 02 08 03 40 FE FF FF FF FF FF FF FF FF 01"},
    {"a present false and a room limit", Make<kp::WebinarBreakoutSessionConfig>,
     Fill<kp::WebinarBreakoutSessionConfig>([](auto &m) {
         // The false is written as 08 00 because it was set. The room limit is field 10 with value
         // 10, hence 50 0A.
         m.set_is_allow_back_to_main_session(false);
         m.set_max_user_count_per_room(10);
     }),
     nullptr, "08 00 50 0A"},
    {"a time of 2 to the 63rd is an unsigned ten-byte varint", Make<kp::WebinarBreakoutSessionConfig>, nullptr,
     "10 80 80 80 80 80 80 80 80 80 01", "10 80 80 80 80 80 80 80 80 80 01",
     Check<kp::WebinarBreakoutSessionConfig>(
         [](const auto &m) { EXPECT_EQ(m.session_remaining_time(), uint64_t{1} << 63); })},
    {"breakout event, error and feature kinds above the declared ones are kept", Make<kp::MeetingNotificationProto>,
     nullptr, "CA 08 04 08 09 38 04 D2 08 06 0A 02 08 03 20 05", "CA 08 04 08 09 38 04 D2 08 06 0A 02 08 03 20 05",
     Check<kp::MeetingNotificationProto>([](const auto &m) {
         // The envelope bytes carry no type, yet both payloads are parsed, since each is a field
         // of its own. The breakout error is field 7 (38 04), and the switch error is field 4 (20
         // 05).
         EXPECT_EQ(static_cast<int>(m.webinar_bo_session().event()), 9);
         EXPECT_EQ(static_cast<int>(m.webinar_bo_session().error_type()), 4);
         EXPECT_EQ(static_cast<int>(m.feature_switch().new_feature().feature_type()), 3);
         EXPECT_EQ(static_cast<int>(m.feature_switch().error_type()), 5);
     })},
    {"switch into the new breakout rooms", Make<kp::MTFeatureSwitchNOT>,
     Fill<kp::MTFeatureSwitchNOT>(SwitchToBreakoutRoom), nullptr, "0A 04 08 02 10 07 18 01"},
    {"feature switch in its envelope field", Make<kp::MeetingNotificationProto>,
     Fill<kp::MeetingNotificationProto>([](auto &m) {
         // Type 175 is AF 01, and the tag D2 08 is field 138, next to the breakout notice in 137.
         m.set_type(Ev::MT_FEATURE_SWITCH);
         SwitchToBreakoutRoom(*m.mutable_feature_switch());
     }),
     nullptr, "08 AF 01 D2 08 08 0A 04 08 02 10 07 18 01"},

    // Meeting information.
    {"an empty update is no bytes", Make<kp::UpdatedMeetingInfoNOT>, Fill<kp::UpdatedMeetingInfoNOT>([](auto &) {}),
     nullptr, ""},
    {"an update with an empty meeting information", Make<kp::UpdatedMeetingInfoNOT>,
     Fill<kp::UpdatedMeetingInfoNOT>([](auto &m) { m.mutable_meeting_info(); }), nullptr, "0A 00"},
    {"the unnamed field 9 keeps a negative value; the host type above the declared ones is kept", Make<kp::MeetingInfo>,
     nullptr, "48 FF FF FF FF FF FF FF FF FF 01 D0 01 07", "48 FF FF FF FF FF FF FF FF FF 01 D0 01 07",
     Check<kp::MeetingInfo>([](const auto &m) { EXPECT_EQ(static_cast<int>(m.host_user_type()), 7); })},
    {"the three country lists are fields of their own", Make<kp::MeetingInfo>, nullptr, "8A 01 00", "8A 01 00",
     Check<kp::MeetingInfo>([](const auto &m) {
         EXPECT_FALSE(m.has_callout_contry_code_list());
         // Tag 8A 01 is 138, field 17 with wire type 2. An empty list message is enough to make it
         // present, and neither of the other two lists may appear with it.
         EXPECT_TRUE(m.has_toll_free_callin_number_list());
         EXPECT_FALSE(m.has_callin_country_list());
     })},
    {"both participant ids, the 64-bit one past 32 bits", Make<kp::MeetingInfo>, Fill<kp::MeetingInfo>([](auto &m) {
         // The tag D0 03 is field 58. Five 80 bytes carry zeros and the last gives 0x20 << 35,
         // which is 2 to the 40th; a 32-bit field would lose it. The plain id set after it is
         // field 5, so it is written first.
         m.set_enhanced_participant_id(int64_t{1} << 40);
         m.set_participant_id(5);
     }),
     nullptr, "28 05 D0 03 80 80 80 80 80 20"},
    {"the call-in pairs keep their order", Make<kp::TSPInfoList>, nullptr,
     "0A 03 0A 01 63 0A 03 0A 01 61 0A 03 0A 01 62", "0A 03 0A 01 63 0A 03 0A 01 61 0A 03 0A 01 62",
     Check<kp::TSPInfoList>([](const auto &m) {
         // The keys arrive as c, a, b, neither sorted nor reversed, so a reader or writer that
         // reordered them would be caught.
         ASSERT_EQ(m.tsp_info_items_size(), 3);
         EXPECT_EQ(m.tsp_info_items(0).tsp_key(), "c");
         EXPECT_EQ(m.tsp_info_items(2).tsp_key(), "b");
     })},
    {"a bad text in the calendar item of an update fails the whole envelope", Make<kp::MeetingNotificationProto>,
     nullptr, "E2 07 08 0A 06 EA 01 03 0A 01 FF", nullptr},

    // Calendar item.
    {"an unknown origin is -1 as a ten-byte varint", Make<kp::PTMeetingListItem>,
     Fill<kp::PTMeetingListItem>([](auto &m) { m.set_scheduled_from(-1); }), nullptr,
     "48 FF FF FF FF FF FF FF FF FF 01"},
    {"the scheduling user is written last, after the original number", Make<kp::PTMeetingListItem>,
     Fill<kp::PTMeetingListItem>([](auto &m) {
         // The user info is created but left empty and is still written, as 82 02 00 in field 32.
         // The original number is field 31 (FA 01), and the meeting number is field 1.
         m.mutable_scheduled_by_user_info();
         m.set_original_meeting_number("a");
         m.set_meeting_number("1");
     }),
     nullptr, "0A 01 31 FA 01 01 61 82 02 00"},
    {"empty rights and attendees are elements", Make<kp::PTMeetingListItem>, nullptr, "72 00 72 01 61 A2 01 00",
     "72 00 72 01 61 A2 01 00", Check<kp::PTMeetingListItem>([](const auto &m) {
         // 72 00 is an empty right and 72 01 61 is the right "a", so the count is 2. Skipping
         // empty elements would shift the positions of those after them.
         ASSERT_EQ(m.effective_rights_size(), 2);
         EXPECT_EQ(m.effective_rights(0), "");
         ASSERT_EQ(m.attendee_size(), 1);
     })},
    {"a conferencing service outside the named ones is kept, a negative one too", Make<kp::ThirdPartyMeeting>, nullptr,
     "08 FF FF FF FF FF FF FF FF FF 01", "08 FF FF FF FF FF FF FF FF FF 01",
     Check<kp::ThirdPartyMeeting>([](const auto &m) { EXPECT_EQ(m.service_provider(), -1); })},

    // Meeting snapshot.
    {"snapshot: a lock of 0 is present, the settings take a two-byte tag, the unused number 43 comes back after 44",
     Make<kp::MeetingInitInfos>, nullptr, "D8 02 05 E0 02 02 82 01 00 40 00", "40 00 82 01 00 E0 02 02 D8 02 05",
     Check<kp::MeetingInitInfos>([](const auto &m) {
         // The lock is field 8, sent as 40 00. Presence and value are checked separately because
         // an absent lock would also read as 0.
         EXPECT_TRUE(m.has_meeting_locked());
         EXPECT_EQ(m.meeting_locked(), 0);
         EXPECT_TRUE(m.has_generic_settings());
         EXPECT_FALSE(m.has_bo_participants());
         // E0 02 is field 44, and OFF is sent as 2, so a status that is off is not the same as a
         // zero value.
         EXPECT_EQ(m.focus_mode_status(), kp::FocusModeNOT::OFF);
     })},
};

TEST(MeetingStateWire, Cases) { wiretest::RunWireCases(kStateCases); }

// Merging appends the source's list elements after the destination's, and creates only the fields the source has.
TEST(MeetingStateWire, MergeAppendsListsAndKeepsAbsentFieldsAbsent) {
    kp::PTMeetingListItem into, from;
    into.add_effective_rights("r1");
    // The dial number lies in a list inside a sub-message, and both sides have one, so the merge
    // must go into the sub-message and append there.
    into.mutable_third_party_meeting()->add_dial_numbers()->set_phone_number("1");
    from.add_effective_rights("r2");
    from.add_attendee("x");
    // The destination has no lobby, so merging has to create one before it can append the speaker.
    from.mutable_lobby()->add_speakers("s");
    from.mutable_third_party_meeting()->add_dial_numbers()->set_phone_number("2");
    into.MergeFrom(from);
    ASSERT_EQ(into.effective_rights_size(), 2);
    EXPECT_EQ(into.effective_rights(1), "r2");
    EXPECT_EQ(into.attendee_size(), 1);
    EXPECT_EQ(into.lobby().speakers_size(), 1);
    ASSERT_EQ(into.third_party_meeting().dial_numbers_size(), 2);
    EXPECT_EQ(into.third_party_meeting().dial_numbers(1).phone_number(), "2");

    // The source holds two empty sub-messages, so only their presence can be carried over. The
    // has_ checks below read it without creating anything, which a mutable_ call would do.
    kp::MeetingInfo info, onlyCallIn;
    onlyCallIn.mutable_callin_country_list();
    onlyCallIn.mutable_archiving_disclaimer();
    info.MergeFrom(onlyCallIn);
    EXPECT_TRUE(info.has_callin_country_list());
    EXPECT_FALSE(info.has_callout_contry_code_list());
    EXPECT_FALSE(info.has_toll_free_callin_number_list());
    EXPECT_TRUE(info.has_archiving_disclaimer());
    EXPECT_FALSE(info.has_recordingreminder());
    EXPECT_FALSE(info.has_start_recording_disclaimer());
}

} // namespace meeting_state_wire
