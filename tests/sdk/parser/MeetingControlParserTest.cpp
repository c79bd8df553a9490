// Meeting-control notices routed by the parser manager and posted on "nnMeetingControl".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCNotificationCenter.h"

#include "ParserFixture.h"

namespace meeting_control_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Turns each message seen on room-C's meeting-control channel into one text line, so a test
// compares event name, kind and value in a single string. The lines collect in `posted`, which
// comes from the base fixture together with `manager`.
class MeetingControlParser : public krctest::ParserFixture {
protected:
    void SetUp() override {
        Observe("room-C", KRCChannel::kMeetingControl, [this](const KRCMessage *m) {
            // The null case is spelled out in the line, so a payload that cannot be read as an int
            // fails the string comparison instead of being dereferenced.
            const int *value = RoomMessagePayload<int>(m);
            posted.push_back(m->eventName + "/" + std::to_string(m->messageType) + ": " +
                             (value ? std::to_string(*value) : std::string("no int payload")));
        });
    }
};

struct Case {
    const char *name;
    int event;
    // Runs after the type is set and may leave the message untouched, as the rows without a
    // sub-message do.
    std::function<void(pb::MeetingNotificationProto &)> fill;
    std::string posted; // empty: nothing posted, unhandled
    // Part of a line that must be written; empty means no particular line is demanded.
    std::string log;
};

} // namespace

TEST_F(MeetingControlParser, NotificationsInValuesOut) {
    // Each event is tried with its value, with an empty sub-message and with none. The last two
    // post nothing and differ only in the line logged. The lock value is carried as a number: 4
    // arrives as 4, not as 1.
    const std::vector<Case> cases = {
        {"locked", 5, [](auto &n) { n.mutable_lock_meeting()->set_is_locked(1); }, "KRCMeetingEventLockMeeting/3: 1",
         "parsing lockMeetingNotification, meetingLocked = 1"},
        {"lock value kept as sent", 5, [](auto &n) { n.mutable_lock_meeting()->set_is_locked(4); },
         "KRCMeetingEventLockMeeting/3: 4", ""},
        {"unlocked", 5, [](auto &n) { n.mutable_lock_meeting()->set_is_locked(0); }, "KRCMeetingEventLockMeeting/3: 0",
         ""},
        {"lock without value", 5, [](auto &n) { n.mutable_lock_meeting(); }, "", "isLocked is absent"},
        {"lock without sub-message", 5, [](auto &) {}, "", "lockMeeting is absent"},
        {"banner shown", 65, [](auto &n) { n.mutable_display_top_banner()->set_is_display_top_banner(true); },
         "KRCMeetingEventDisplayTopBanner/3: 1", "top banner turned to be shown"},
        {"banner hidden", 65, [](auto &n) { n.mutable_display_top_banner()->set_is_display_top_banner(false); },
         "KRCMeetingEventDisplayTopBanner/3: 0", "top banner turned to be hidden"},
        {"banner without flag", 65, [](auto &n) { n.mutable_display_top_banner(); }, "",
         "is_display_top_banner is absent"},
        {"banner without sub-message", 65, [](auto &) {}, "", "display top banner notification is absent"},
        {"pronouns prompt", 117, [](auto &n) { n.mutable_confirm_share_my_pronouns()->set_is_show(true); },
         "KRCMeetingEventShareMyPronouns/3: 1", "parsing shareMyPronounsNotification, show share my pronouns confirm"},
        {"no pronouns prompt", 117, [](auto &n) { n.mutable_confirm_share_my_pronouns()->set_is_show(false); },
         "KRCMeetingEventShareMyPronouns/3: 0", "parsing shareMyPronounsNotification, not show share my pronouns"},
        {"pronouns without flag", 117, [](auto &n) { n.mutable_confirm_share_my_pronouns(); }, "", "is_show is absent"},
        {"pronouns without sub-message", 117, [](auto &) {}, "", "confirm_share_my_prononus is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so without this the second posting row would be compared
        // with two lines.
        posted.clear();
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(c.event));
        c.fill(n);
        // Opened after the message is built, so it holds only what the parse itself logs.
        logging::ScopedLogCapture capture;
        const bool handled = manager.ParseMTNotificationProto(n);
        if (c.posted.empty()) {
            EXPECT_FALSE(handled);
            EXPECT_TRUE(posted.empty());
        } else {
            EXPECT_TRUE(handled);
            // Comparing with a one-element list also fails a message that is posted twice.
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        }
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        // Checked for each row, including those that name no expected line.
        for (const auto &line : capture.Lines())
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
    }
}

} // namespace meeting_control_parser_test
