// The room's smart-tag notice in, one posted record out, through the parser manager: every present field taken over
// whatever the control type, out-of-range enumerations as unknown (-1), lists in wire order, and no name, address or
// identity in the log.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "ParserTestSupport.h"
#include "Util/KRCSmartTagRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace smart_tag_parser_test {

constexpr const char *kRoom = "smart-tag-parser-room";

parsertest::LastPost Notice(const std::function<void(pb::SmartTagControlNOT &)> &fill) {
    return parsertest::ManagerNotice<KRCSmartTagControlNOT>(
        kRoom, "nnSmartTag", MR::MT_SMART_TAG,
        [&](pb::MeetingNotificationProto &n) { fill(*n.mutable_smart_tag_control()); });
}

void AddTag(google::protobuf::RepeatedPtrField<pb::SmartTagUser> *list, int id, const char *name) {
    pb::SmartTagUser *tag = list->Add();
    tag->set_tag_id(id);
    tag->set_name(name);
}

TEST(SmartTagParser, EmptyNoticeHasTheStartValues) {
    logging::ScopedLogCapture capture;
    const auto run = Notice([](pb::SmartTagControlNOT &) {});
    ASSERT_TRUE(run.handled);
    EXPECT_EQ(run.event, "KRCMeetingEventSmartTag");
    const auto *r = run.Payload<KRCSmartTagControlNOT>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tagType, -1);
    EXPECT_EQ(r->controlType, -1);
    EXPECT_EQ(r->isEnabled, 0);
    EXPECT_EQ(r->isSupport, 0);
    EXPECT_TRUE(r->attendees.empty());
    EXPECT_TRUE(r->unnamedSmartTagUsers.empty());
    EXPECT_TRUE(r->smartSpeakerTagUsers.empty());
    EXPECT_EQ(r->avatarUser.tagID, -1) << "no avatar user: the default tag";
    EXPECT_EQ(r->unsupportedReason, -1);
    EXPECT_TRUE(capture.Contains("has no control type "));
    EXPECT_FALSE(capture.Contains("has no control type  ")) << "one closing blank";
    EXPECT_TRUE(capture.Contains("ParseDone, helper:nnSmartTag, event:KRCMeetingEventSmartTag, Message type:3 "));

    const auto none = parsertest::ManagerNotice<KRCSmartTagControlNOT>(kRoom, "nnSmartTag", MR::MT_SMART_TAG,
                                                                       [](pb::MeetingNotificationProto &) {});
    EXPECT_FALSE(none.handled);
    EXPECT_TRUE(capture.Contains("smart_tag_control is absent "));
}

TEST(SmartTagParser, EnumerationsOutOfRangeAreUnknown) {
    struct Case {
        const char *name;
        int tagType, controlType, reason;
        int wantTag, wantControl, wantReason;
        const char *logged;
    };
    const std::vector<Case> cases = {
        {"in range", 1, 8, 5, 1, 8, 5, "smart control control type = 8"},
        {"face toggle, hardware", 0, 0, 1, 0, 0, 1, "unsupport reason = 1"},
        {"tag type 2", 2, 0, 0, -1, 0, 0, "unknown tag type = 2"},
        {"control type 9", 0, 9, 0, 0, -1, 0, "unknown control type = 9"},
        {"reason 6", 0, 0, 6, 0, 0, -1, "unknown unsupport reason type = 6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const auto run = Notice([&](pb::SmartTagControlNOT &s) {
            s.set_tag_type(static_cast<pb::SmartTagControlREQ::TagType>(c.tagType));
            s.set_control_type(static_cast<pb::SmartTagControlREQ::ControlType>(c.controlType));
            s.set_unsupport_reason(static_cast<pb::SmartTagControlNOT::UnsupportReason>(c.reason));
        });
        ASSERT_TRUE(run.handled) << "posted all the same";
        const auto *r = run.Payload<KRCSmartTagControlNOT>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->tagType, c.wantTag);
        EXPECT_EQ(r->controlType, c.wantControl);
        EXPECT_EQ(r->unsupportedReason, c.wantReason);
        EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
    }
}

TEST(SmartTagParser, EveryPresentFieldIsTakenInWireOrderAndNothingPersonalIsLogged) {
    logging::ScopedLogCapture capture;
    const auto run = Notice([](pb::SmartTagControlNOT &s) {
        s.set_control_type(pb::SmartTagControlREQ::TAG_LIST);
        s.set_is_enable(true);
        s.set_is_support(true);
        pb::MeetingInvitationAttendee *a = s.add_attendees();
        a->set_display_name("Ada Lovelace");
        a->set_jid("ada@chat.example.test");
        s.add_attendees()->set_email("bob@example.test");
        AddTag(s.mutable_unnamed_smart_tag_users(), 3, "Guest 3");
        AddTag(s.mutable_smart_speaker_tag_users(), 11, "Carol Speaker");
        AddTag(s.mutable_smart_speaker_tag_users(), 12, "Dave Speaker");
        s.mutable_smart_speaker_tag_users(1)->set_bind_node_id(16778241);
        s.mutable_smart_speaker_tag_users(1)->set_bind_email("dave@example.test");
        s.mutable_avatar_user()->set_avatar_data(std::string("\x89PNG\0\x01", 6));
        s.set_avatar_url("https://avatars.example.test/ada.png");
        s.set_jid("ada@chat.example.test");
    });
    ASSERT_TRUE(run.handled);
    const auto *r = run.Payload<KRCSmartTagControlNOT>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->controlType, 7);
    EXPECT_EQ(r->isEnabled, 1);
    EXPECT_EQ(r->isSupport, 1);
    ASSERT_EQ(r->attendees.size(), 2u);
    EXPECT_EQ(r->attendees[0].displayName.str(), "Ada Lovelace");
    EXPECT_EQ(r->attendees[0].jid.str(), "ada@chat.example.test");
    EXPECT_TRUE(r->attendees[1].displayName.IsEmpty()) << "an attendee without a name is still kept";
    EXPECT_EQ(r->attendees[1].email.str(), "bob@example.test");
    ASSERT_EQ(r->unnamedSmartTagUsers.size(), 1u);
    EXPECT_EQ(r->unnamedSmartTagUsers[0].tagID, 3);
    ASSERT_EQ(r->smartSpeakerTagUsers.size(), 2u);
    EXPECT_EQ(r->smartSpeakerTagUsers[0].tagID, 11);
    EXPECT_EQ(r->smartSpeakerTagUsers[1].tagID, 12);
    EXPECT_EQ(r->smartSpeakerTagUsers[1].bindNodeId, 16778241);
    EXPECT_EQ(r->smartSpeakerTagUsers[1].bindEmail.str(), "dave@example.test");
    EXPECT_EQ(r->avatarUser.tagID, 0) << "an avatar user without its id has the converter's value";
    EXPECT_EQ(r->avatarUser.avatarData.GetLength(), 6u) << "the avatar's bytes travel whole";
    EXPECT_EQ(r->avatarUrl.str(), "https://avatars.example.test/ada.png");
    EXPECT_EQ(r->jid.str(), "ada@chat.example.test");
    EXPECT_TRUE(capture.Contains("smart tag list: tagID: 12 name: ***** bindNodeId: 16778241"));
    EXPECT_TRUE(capture.Contains("avatarData Size: 6"));
    EXPECT_TRUE(capture.Contains("::ParseSmartTagControlNotification] jid: ***** "));
    EXPECT_TRUE(capture.Contains("smart control meeting attendee = displayName: ***** email: *****"));
    for (const char *secret : {"Ada", "bob@", "Carol", "Dave", "dave@", "avatars.example", "chat.example", "Guest 3"})
        EXPECT_FALSE(capture.Contains(secret)) << secret;
}

} // namespace smart_tag_parser_test
