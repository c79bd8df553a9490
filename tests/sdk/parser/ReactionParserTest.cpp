// Reaction notices in, posted records out, through the parser manager: the room's reaction status with its
// out-of-range values as none, and the meeting's counts with each bad entry left out and the others in wire order.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "ParserTestSupport.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCMeetingStateRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace reaction_parser_test {

constexpr const char *kRoom = "reaction-parser-room";

// Each case fills a fresh status, sends it through the manager as a notice, then checks the posted
// record and a fragment of the log. A value out of range does not reject the notice: the record is
// still posted, with 0 in that field.
TEST(ReactionParser, StatusValuesOutOfRangeAreNone) {
    struct Case {
        const char *name;
        std::function<void(pb::ReactionStatus &)> fill;
        // Expected record fields; 0 covers a field never set as well as one whose value was
        // refused.
        int enabled, feedback, skinTone, intensity;
        // Matched as a substring, so a case may quote just the part of the line it cares about.
        const char *logged;
    };
    const std::vector<Case> cases = {
        {"no fields", [](pb::ReactionStatus &) {}, 0, 0, 0, 0, "parsing ReactionStatus, reaction status:[] "},
        {"in range",
         [](pb::ReactionStatus &s) {
             s.set_reaction_enabled(true);
             s.set_selected_feedback(2);
             s.set_skin_tone(6);
             // MEDIUM is expected in the record as 2; the log fragment stops before the
             // intensity's own text.
             s.set_intensity(pb::ReactionStatus::MEDIUM);
         },
         1, 2, 6, 2, "reaction is enabled, selected feedback is Yes, skin tone is SkinTone6, intensity is"},
        {"out of range",
         [](pb::ReactionStatus &s) {
             // The record gets 0 for this 7, while the log must still show the raw number, so a
             // refused value can be traced.
             s.set_selected_feedback(7);
             s.set_skin_tone(0);
             // The setter takes the enum type, so a bare 3 needs the cast.
             s.set_intensity(static_cast<pb::ReactionStatus::INTENSITY>(3));
         },
         0, 0, 0, 0, ", selected feedback is unknownReactionFeedback(7)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the notice runs, to catch what parsing logs, and anew for each case, so a
        // line from an earlier case cannot satisfy this one.
        logging::ScopedLogCapture capture;
        const auto run = parsertest::ManagerNotice<KRCReactionStatus>(
            kRoom, "nnReactionEmoji", MR::MT_REACTION_STATUS,
            [&](pb::MeetingNotificationProto &n) { c.fill(*n.mutable_reaction_status()->mutable_status()); });
        // A failed ASSERT leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(run.handled);
        EXPECT_EQ(run.event, "KRCMeetingEventReactionStatus");
        const auto *s = run.Payload<KRCReactionStatus>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->enabled, c.enabled);
        EXPECT_EQ(s->selectedFeedback, c.feedback);
        EXPECT_EQ(s->skinTone, c.skinTone);
        EXPECT_EQ(s->intensity, c.intensity);
        EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
        parsertest::ExpectHandlerLinesClosed(capture);
    }
    // The outer message is present but its status is not, and the notice is refused. The "no
    // fields" case differs: mutable_status() creates the status even when nothing is filled in,
    // and that one is handled.
    const auto bare = parsertest::ManagerNotice<KRCReactionStatus>(
        kRoom, "nnReactionEmoji", MR::MT_REACTION_STATUS,
        [](pb::MeetingNotificationProto &n) { n.mutable_reaction_status(); });
    EXPECT_FALSE(bare.handled) << "without its status";
}

TEST(ReactionParser, CountsKeepTheGoodEntriesInOrder) {
    logging::ScopedLogCapture capture;
    const auto run = parsertest::ManagerNotice<KRCReactionStatisticsInfo>(
        kRoom, "nnReactionEmoji", MR::MT_REACTION, [](pb::MeetingNotificationProto &n) {
            pb::ReactionStatisticsInfo *info = n.mutable_reaction_statistics()->mutable_reaction_statistics_info();
            // A null emoji, a negative feedback or a negative count leaves that field unset, so an
            // absent field is tested rather than a zero one.
            const auto add = [&](int type, const char *emoji, int feedback, int count) {
                auto *each = info->add_each_reaction_statistics_info();
                auto *r = each->mutable_reaction_info();
                r->set_reaction_info_type(static_cast<pb::ReactionInfo::ReactionInfoType>(type));
                if (emoji) r->set_emoji(emoji);
                if (feedback >= 0) r->set_feedback(feedback);
                if (count >= 0) each->set_count(count);
            };
            add(1, "x", -1, 3);                                      // an emoji
            add(2, nullptr, -1, 1);                                  // a feedback without its value: left out
            add(5, nullptr, -1, 2);                                  // an unknown kind keeps its place as type 0
            add(1, "y", -1, -1);                                     // without its count: left out
            add(2, nullptr, 9, 4);                                   // an unknown feedback is none
            // Added without the helper, which always creates the reaction through
            // mutable_reaction_info().
            info->add_each_reaction_statistics_info()->set_count(1); // no reaction: left out
        });
    ASSERT_TRUE(run.handled);
    const auto *info = run.Payload<KRCReactionStatisticsInfo>();
    ASSERT_NE(info, nullptr);
    // Six entries go in and the first, third and fifth come out. This must be an ASSERT, since the
    // lines below index up to 2.
    ASSERT_EQ(info->statistics.size(), 3u);
    EXPECT_EQ(info->statistics[0].type, 1);
    EXPECT_EQ(info->statistics[0].emoji.str(), "x");
    EXPECT_EQ(info->statistics[0].count, 3u);
    // The kind sent as 5 is stored as 0; its count of 2 shows it is the third entry sent, still
    // between its neighbours.
    EXPECT_EQ(info->statistics[1].type, 0);
    EXPECT_EQ(info->statistics[1].count, 2u);
    EXPECT_EQ(info->statistics[2].type, 2);
    // Feedback 9 becomes 0 but the type stays 2, so the entry is kept, unlike the one whose
    // feedback was absent.
    EXPECT_EQ(info->statistics[2].feedback, 0u);
    // Each entry left out must leave its reason in the log; the one without feedback also logs the
    // failed reaction with its type.
    EXPECT_TRUE(capture.Contains("feedback is absent"));
    EXPECT_TRUE(capture.Contains("parse reactionInfo failed, type = 2"));
    EXPECT_TRUE(capture.Contains("count is absent"));
    EXPECT_TRUE(capture.Contains("reaction_info is absent"));
    // Each kept entry is logged with its dump, brackets included.
    EXPECT_TRUE(capture.Contains("parse ReactionStatisticsInfo, [type = Emoji (x) , count = 3] "));
    EXPECT_TRUE(capture.Contains("parse ReactionStatisticsInfo, [type = Unknown, count = 2] "));
    EXPECT_TRUE(capture.Contains("parse ReactionStatisticsInfo, [type = Feedback (None), count = 4] "));
    parsertest::ExpectHandlerLinesClosed(capture);
    // A statistics message with no entries still posts a record, holding an empty list.
    const auto empty = parsertest::ManagerNotice<KRCReactionStatisticsInfo>(
        kRoom, "nnReactionEmoji", MR::MT_REACTION,
        [](pb::MeetingNotificationProto &n) { n.mutable_reaction_statistics()->mutable_reaction_statistics_info(); });
    ASSERT_NE(empty.Payload<KRCReactionStatisticsInfo>(), nullptr);
    EXPECT_TRUE(empty.Payload<KRCReactionStatisticsInfo>()->statistics.empty());
}

} // namespace reaction_parser_test
