// The room's join prompts and consents, routed by the parser manager and posted on
// "nnMeetingReminder": a table of notifications in and records out, with partial and out-of-range
// input.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCNotificationCenter.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// One posted record as text: "<event>/<kind>: <fields>".
std::string Describe(const KRCMessage *m) {
    // The payload's type picks the branch: each lookup yields null unless the message carries that
    // record, so the chain falls through to the one that fits. An unknown type becomes a readable
    // text, which makes a comparison fail with a clear message instead of crashing.
    std::string out = m->eventName + "/" + std::to_string(m->messageType) + ": ";
    if (auto *p = RoomMessagePayload<KRCMTMeetingNeedsPasswordNot>(m)) {
        out += "show=" + std::to_string(p->showPasswordDialog) + " retry=" + std::to_string(p->wrongAndRetry);
        // The lock part is appended only when present, so a missing lock status differs from one
        // whose values are all zero. The order is locked, remaining seconds, wrong attempts.
        if (p->lockStatus.has_value())
            out += " lock=" + std::to_string(p->lockStatus.Get().isLocked) + "," +
                   std::to_string(p->lockStatus.Get().remainTimeSec) + "," +
                   std::to_string(p->lockStatus.Get().wrongPswInputCount);
    } else if (auto *w = RoomMessagePayload<KRCMTJBHWaitingHostNot>(m)) {
        // A missing meeting item prints "item=-", whereas an item with an empty number would print
        // "item=".
        out += "show=" + std::to_string(w->showWaitForHostDialog) + " reason=" + std::to_string(w->waitingReason) +
               " withHost=" + std::to_string(w->startMeetingWithHost) +
               " item=" + (w->meetingItem.has_value() ? w->meetingItem.Get().meetingNumber.str() : "-");
    } else if (auto *c = RoomMessagePayload<KRCConsentNOT>(m)) {
        out += "type=" + std::to_string(c->type) + " show=" + std::to_string(c->show) +
               " title=" + c->disclaimer.title.str();
    } else if (auto *cc = RoomMessagePayload<KRCCombinedConsentNot>(m)) {
        out += "show=" + std::to_string(cc->isShow) + " type=" + std::to_string(cc->type) +
               " title=" + cc->disclaimer.title.str();
    } else if (auto *i = RoomMessagePayload<int>(m)) {
        // The recording consent carries a bare int rather than a record, so its text ends in just
        // the number, as in "KRCMeetingEventRecordingConsent/3: 1".
        out += std::to_string(*i);
    } else {
        out += "unexpected payload";
    }
    return out;
}

class MeetingReminderParser : public ::testing::Test {
protected:
    void SetUp() override {
        // The minimum level is shared by the whole process. It is lowered because the cases look
        // for log lines, and the old value is kept so that TearDown can put it back for other
        // tests.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        // The manager posts to the notification centre of its room id, so this has to be the id
        // under which the observer is registered below; with another one nothing would arrive in
        // posted.
        manager.SetRoomID("room-R");
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-R")->AddObserver(
            KRCChannel::kMeetingReminder, this,
            [this](KRCNotification *n) { posted.push_back(Describe(RoomMessageFrom(n))); });
    }
    void TearDown() override {
        // The centres belong to a process-wide instance, and the registered callback captures this
        // fixture. Clearing them here keeps a later posting from calling into a destroyed object.
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
        logging::SetMinLogLevel(m_oldLevel);
    }
    KRCParserManager manager;
    std::vector<std::string> posted;
    int m_oldLevel = 0;
};

// One row of the table. The event is the notification's type as a number, and fill sets the
// sub-message that goes with it. An empty posted also means that the parser has to return false;
// an empty log means that no log text is checked.
struct Case {
    const char *name;
    int event;
    std::function<void(pb::MeetingNotificationProto &)> fill;
    std::string posted; // empty: nothing posted
    std::string log;
};

} // namespace

// The rows show which input is required and which is merely defaulted. A missing sub-message or a
// missing flag of the password, waiting, recording or combined consent notice stops the posting
// and is logged by field name. Other absent fields take defaults, and the plain consent is posted
// even with no field set.
TEST_F(MeetingReminderParser, PromptsInRecordsOut) {
    // Sets the highest and the lowest bit of 64, which as a signed number is -9223372036854775807.
    // Cutting it to 32 bits would leave 1, and passing it through a double would lose the low bit,
    // so either loss changes the expected text.
    const int64_t highBit = static_cast<int64_t>((uint64_t(1) << 63) + 1);
    const std::vector<Case> cases = {
        {"password asked", 15,
         [](auto &n) {
             n.mutable_conf_need_pass()->set_is_open(true);
             n.mutable_conf_need_pass()->set_error_retry(false);
         },
         "KRCMeetingEventMeetingNeedsPassword/3: show=1 retry=0",
         "parsing OnMeetingNeedsPasswordNotification, showPasswordDialog = 1, wrongAndRetry = 0"},
        {"wrong password, lock without remaining time", 15,
         [](auto &n) {
             // The remaining time is left unset on purpose: the lock status is still posted, with
             // 0 in its place, giving "lock=1,0,3".
             auto *p = n.mutable_conf_need_pass();
             p->set_is_open(true);
             p->set_error_retry(true);
             p->mutable_lock_status()->set_is_locked(true);
             p->mutable_lock_status()->set_wrong_psw_input_count(3);
         },
         "KRCMeetingEventMeetingNeedsPassword/3: show=1 retry=1 lock=1,0,3",
         "isLocked = 1, remainTimeSec = 0, wrongPswInputCount = 3"},
        {"password without retry flag", 15, [](auto &n) { n.mutable_conf_need_pass()->set_is_open(true); }, "",
         "error_retry is absent"},
        {"password without dialog flag", 15, [](auto &n) { n.mutable_conf_need_pass()->set_error_retry(true); }, "",
         "is_open is absent"},
        {"password without sub-message", 15, [](auto &) {}, "", "conf_need_pass is absent"},
        {"waiting for the host to start", 16,
         [](auto &n) {
             // The flag for starting the meeting with the host is not set and comes out as
             // withHost=0, without holding back the record.
             auto *w = n.mutable_jbh_waiting_host();
             w->set_is_open(true);
             w->set_waiting_type(pb::JBHWaitingHostNOT::WAITING_HOST_START);
             w->mutable_meeting_item()->set_meeting_number("99887766");
         },
         "KRCMeetingEventJBHWaitingHost/3: show=1 reason=0 withHost=0 item=99887766",
         "parsing OnWaitForHostNotification, showWaitForHostDialog = 1, waiting host start meeting, disabled start "
         "meeting with host"},
        {"host ends another meeting", 16,
         [](auto &n) {
             auto *w = n.mutable_jbh_waiting_host();
             w->set_is_open(true);
             w->set_waiting_type(pb::JBHWaitingHostNOT::WAITING_HOST_END_ANOTHER);
             w->set_enable_start_meeting_with_host(true);
         },
         "KRCMeetingEventJBHWaitingHost/3: show=1 reason=1 withHost=1 item=-", "waiting host end another meeting"},
        {"unknown waiting type", 16,
         [](auto &n) {
             // The flag is false but present, and presence is what counts: the record is posted
             // with show=0, unlike the row below that leaves the flag out.
             n.mutable_jbh_waiting_host()->set_is_open(false);
             // A value the enum does not name becomes reason 0, the same as waiting for the host
             // to start. The record cannot tell the two apart; the log line can, as it leaves the
             // reason blank.
             n.mutable_jbh_waiting_host()->set_waiting_type(static_cast<pb::JBHWaitingHostNOT::WaitingType>(7));
         },
         "KRCMeetingEventJBHWaitingHost/3: show=0 reason=0 withHost=0 item=-", "waiting host , disabled"},
        {"waiting without flag", 16, [](auto &n) { n.mutable_jbh_waiting_host(); }, "", "is_open is absent"},
        {"recording consent shown", 64, [](auto &n) { n.mutable_recording_consent()->set_is_show(true); },
         "KRCMeetingEventRecordingConsent/3: 1", "parsing RecordingConsentNOT,show the recording consent reminder."},
        {"recording consent without flag", 64, [](auto &n) { n.mutable_recording_consent(); }, "",
         "is_show is absent."},
        {"consent archiving with disclaimer", 97,
         [](auto &n) {
             n.mutable_consent()->set_consent_type(2);
             n.mutable_consent()->set_is_show_alert(true);
             n.mutable_consent()->mutable_disclaimer()->set_title("Archived");
         },
         "KRCMeetingEventConsent/3: type=2 show=1 title=Archived", "show consent alert, type = being archived"},
        {"consent of the assistant (wire 15)", 97,
         [](auto &n) {
             // Wire and core numbers differ here: 15 on the wire becomes 14 in the record. The
             // next rows send 14 and 99, which have no core value; both give -1 and are still
             // posted.
             n.mutable_consent()->set_consent_type(15);
             n.mutable_consent()->set_is_show_alert(true);
         },
         "KRCMeetingEventConsent/3: type=14 show=1 title=", ""},
        {"consent type without core value (wire 14)", 97, [](auto &n) { n.mutable_consent()->set_consent_type(14); },
         "KRCMeetingEventConsent/3: type=-1 show=0 title=", ""},
        {"consent out of range", 97, [](auto &n) { n.mutable_consent()->set_consent_type(99); },
         "KRCMeetingEventConsent/3: type=-1 show=0 title=", ""},
        {"consent without fields", 97, [](auto &n) { n.mutable_consent(); },
         "KRCMeetingEventConsent/3: type=0 show=0 title=", ""},
        {"consent without sub-message", 97, [](auto &) {}, "", "consent is absent"},
        {"combined consent keeps every bit", 160,
         [&](auto &n) {
             // The type is a set of bits rather than a single value, so it has to come through
             // unmapped and at full width.
             n.mutable_combined_consent()->set_is_show(true);
             n.mutable_combined_consent()->set_consent_type(highBit);
             n.mutable_combined_consent()->mutable_disclaimer()->set_title("Recorded and archived");
         },
         "KRCMeetingEventCombinedConsent/3: show=1 type=" + std::to_string(highBit) + " title=Recorded and archived",
         "parsing combinedConsentNOT, isShow = true, type = " + std::to_string(highBit)},
        {"combined consent without type", 160, [](auto &n) { n.mutable_combined_consent()->set_is_show(false); },
         "KRCMeetingEventCombinedConsent/3: show=0 type=0 title=", ""},
        {"combined consent without flag", 160, [](auto &n) { n.mutable_combined_consent()->set_consent_type(6); }, "",
         "is_show is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The observer keeps appending to the same vector, so without this a row would also see
        // the records of the rows before it.
        posted.clear();
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(c.event));
        c.fill(n);
        // Created anew for each row, right before parsing, so a text logged for an earlier row
        // cannot satisfy this one.
        logging::ScopedLogCapture capture;
        const bool handled = manager.ParseMTNotificationProto(n);
        if (c.posted.empty()) {
            EXPECT_FALSE(handled);
            // The streamed part is evaluated only when the check fails, that is when posted has an
            // element, so front() is never called on an empty vector.
            EXPECT_TRUE(posted.empty()) << posted.front();
        } else {
            EXPECT_TRUE(handled);
            // Compares the whole vector, so a record posted twice fails just as a wrong one does.
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        }
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        // Each line of a handler ends with its blank (the manager's routing lines end with the event's name).
        for (const auto &line : capture.Lines())
            if (line.text.find("Proto] ") == std::string::npos) EXPECT_EQ(line.text.back(), ' ') << line.text;
    }
}

// Feeds the same notice three times, a little fuller each time. The parser returns false in all
// three steps, yet the last one posts the notice, so a false result does not mean that nothing was
// posted.
TEST_F(MeetingReminderParser, TheMeetingReadyNoticeIsPostedEvenWhenItsSnapshotIsIncomplete) {
    std::vector<std::string> ready;
    KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-R")->AddObserver(
        KRCChannel::kParseInitInfo, &ready, [&](KRCNotification *n) {
            // Just the event name and message type are kept, since the payload is not one that
            // Describe knows.
            const KRCMessage *m = RoomMessageFrom(n);
            ready.push_back(m->eventName + "/" + std::to_string(m->messageType));
        });
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_ON_CONF_READY);
    // One capture spans all the steps. That works because the two missing parts are logged under
    // different names, so neither check can be met by the other's line.
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(manager.ParseMTNotificationProto(n));
    EXPECT_TRUE(capture.Contains("onConfReady is absent"));
    EXPECT_TRUE(ready.empty());
    // Calling the mutable accessor is enough to make the sub-message present, though empty, which
    // moves the parser on to the next missing part.
    n.mutable_on_conf_ready();
    EXPECT_FALSE(manager.ParseMTNotificationProto(n));
    EXPECT_TRUE(capture.Contains("meetingInfos is absent"));
    n.mutable_on_conf_ready()->mutable_meeting_infos()->mutable_meeting_info()->set_real_meeting_id("42");
    EXPECT_FALSE(manager.ParseMTNotificationProto(n)); // the snapshot lacks its required parts
    // Exactly one entry is expected after three calls, which also proves that the second step, not
    // checked on its own, posted nothing.
    EXPECT_EQ(ready, std::vector<std::string>{"KRCMeetingEventOnConfReady/3"});
}
