// Waiting-room notices in, posted records out: the two meeting settings on "nnWaitingRoom" and the room's own silent
// mode on the parser manager's channel, routed through the parser manager.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "ParserTestSupport.h"
#include "Util/KRCCompanionServiceRecords.h"

namespace waiting_room_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

constexpr const char *kRoom = "waiting-room-parser-room";

// One setting notice: the event, how the notice is filled, and what is posted (-1: nothing, the parse fails).
struct SettingCase {
    const char *name;
    MR::MeetingEvent event;
    std::function<void(pb::MeetingNotificationProto &)> fill;
    const char *eventName;
    int value;
};

TEST(WaitingRoomParser, SettingsArePostedAsTheirFlag) {
    const std::vector<SettingCase> cases = {
        {"on entry enabled", MR::MT_ENABLE_WAITINGROOM_ON_ENTRY,
         [](pb::MeetingNotificationProto &n) { n.mutable_enable_waitingroom_on_entry()->set_is_enable(true); },
         "KRCMeetingEventEnableWaitingRoomOnEntry", 1},
        {"admit guests disabled is a value", MR::MT_ENABLE_ADMIT_GUEST,
         [](pb::MeetingNotificationProto &n) { n.mutable_enable_admit_guest()->set_is_enable(false); },
         "KRCMeetingEventEnableAdmitGuest", 0},
        {"on entry without its flag", MR::MT_ENABLE_WAITINGROOM_ON_ENTRY,
         [](pb::MeetingNotificationProto &n) { n.mutable_enable_waitingroom_on_entry(); }, "", -1},
        {"on entry without its message", MR::MT_ENABLE_WAITINGROOM_ON_ENTRY,
         [](pb::MeetingNotificationProto &n) { n.mutable_enable_admit_guest()->set_is_enable(true); }, "", -1},
        {"admit guests without its message", MR::MT_ENABLE_ADMIT_GUEST, [](pb::MeetingNotificationProto &) {}, "",
         -1},
    };
    for (const SettingCase &c : cases) {
        SCOPED_TRACE(c.name);
        const parsertest::LastPost run = parsertest::ManagerNotice<int>(kRoom, "nnWaitingRoom", c.event, c.fill);
        if (c.value < 0) {
            EXPECT_FALSE(run.handled);
            EXPECT_EQ(run.posts, 0);
            continue;
        }
        EXPECT_TRUE(run.handled);
        EXPECT_EQ(run.posts, 1);
        EXPECT_EQ(run.event, c.eventName);
        EXPECT_EQ(run.kind, 3);
        ASSERT_NE(run.Payload<int>(), nullptr);
        EXPECT_EQ(*run.Payload<int>(), c.value);
    }
}

// The room's own silent mode: the flags as sent (false when left out), a snapshot only when it converts (the
// admission with a whole snapshot is played end to end).
TEST(WaitingRoomParser, SilentModeCarriesItsFlagsAndSnapshot) {
    struct Case {
        const char *name;
        std::function<void(pb::InSilentModeNOT &)> fill;
        bool posted;
        int inSilentMode, forNoHost, byHand, hasSnapshot;
    };
    const std::vector<Case> cases = {
        {"waiting, nothing else", [](pb::InSilentModeNOT &s) { s.set_is_in_silent_mode(true); }, true, 1, 0, 0, 0},
        {"waiting for the host, put there by hand",
         [](pb::InSilentModeNOT &s) {
             s.set_is_in_silent_mode(true);
             s.set_silent_mode_for_no_host(true);
             s.set_is_put_in_by_manual(true);
         },
         true, 1, 1, 1, 0},
        {"admitted with a snapshot that does not convert (no lock state)",
         [](pb::InSilentModeNOT &s) {
             s.set_is_in_silent_mode(false);
             s.mutable_meeting_init_info()->mutable_meeting_info()->set_meeting_id("987654321");
         },
         true, 0, 0, 0, 0},
        {"without its flag", [](pb::InSilentModeNOT &s) { s.set_silent_mode_for_no_host(true); }, false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const parsertest::LastPost run = parsertest::ManagerNotice<KRCMTInSilentModeNot>(
            kRoom, "nnParseInitInfo", MR::MT_IN_SILENT_MODE,
            [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_in_silent_mode()); });
        EXPECT_EQ(run.handled, c.posted);
        if (!c.posted) {
            EXPECT_EQ(run.posts, 0);
            continue;
        }
        EXPECT_EQ(run.event, "KRCMeetingEventInSilentMode");
        const auto *note = run.Payload<KRCMTInSilentModeNot>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isInSilentMode, c.inSilentMode);
        EXPECT_EQ(note->silentModeForNoHost, c.forNoHost);
        EXPECT_EQ(note->isPutInByManual, c.byHand);
        EXPECT_EQ(note->meetingInitInfo.has_value(), c.hasSnapshot);
        EXPECT_FALSE(note->newJoinFlowInfo.has_value());
    }
    // A notice of the event without its message posts nothing.
    const parsertest::LastPost bare = parsertest::ManagerNotice<KRCMTInSilentModeNot>(
        kRoom, "nnParseInitInfo", MR::MT_IN_SILENT_MODE, [](pb::MeetingNotificationProto &) {});
    EXPECT_FALSE(bare.handled);
    EXPECT_EQ(bare.posts, 0);
}

} // namespace

} // namespace waiting_room_parser_test
