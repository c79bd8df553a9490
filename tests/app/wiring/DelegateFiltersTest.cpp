// What a room's reminder, pre-meeting and breakout delegates pass on to the application and what they hold back:
// prompts the room withdraws or closes and connection states that need no action leave only their log lines, and what
// is passed on names the room.

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "LogCapture.h"
#include "room/sinks/KRCDanteOutputHelperDelegate.h"
#include "room/sinks/KRCHWIOHelperDelegate.h"
#include "room/sinks/KRCMeetingEventDelegates.h"
#include "room/sinks/KRCMeetingHelperDelegate.h"
#include "room/sinks/KRCMeetingReminderHelperDelegate.h"
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "room/sinks/KRCRoomAppSink.h"
#include "room/sinks/KRCRoomServiceDelegates.h"
#include "room/sinks/KRRoomAppSinkDelegate.h"

namespace DelegateFiltersTest {

// Calls the room's delegates directly, in the way the SDK would call its sinks, and turns each
// signal of interest into a short string in emitted. SetUp stamps every delegate with the same
// room id and wires the signals. The table test then makes one call or a few per case and compares
// both the captured log lines and the recorded strings with what the case expects, so a callback
// that is held back shows as an empty list rather than as nothing checked.
class DelegateFilters : public ::testing::Test {
protected:
    void SetUp() override {
        // Each recorded string ends in or contains the room id that the signal carried, so a
        // delegate that emitted without its stamped id would record "consent:" instead of
        // "consent:room-1" and fail the comparison.
        reminder.setRoomId("room-1");
        preMeeting.setRoomId("room-1");
        using R = KRCMeetingReminderHelperDelegate;
        // The handlers take the payload but record just the prefix and the room; what the table
        // checks here is whether the signal fired, how often and for which room.
        QObject::connect(&reminder, &R::consentNotification,
                         [this](const QString &room, const KRCSDK::ConsentInfo &) { emitted << "consent:" + room; });
        QObject::connect(
            &reminder, &R::combinedConsentNotification,
            [this](const QString &room, const KRCSDK::CombinedConsent &) { emitted << "combined:" + room; });
        QObject::connect(
            &reminder, &R::meetingReminderNotification,
            [this](const QString &room, const KRCSDK::MeetingReminderContent &) { emitted << "reminder:" + room; });
        // The action number is part of the record because two actions are passed on, 1 and 3, and
        // they have to be told apart: showing the alert records "privacy:room-1:1".
        QObject::connect(&reminder, &R::privacyAlertNotification,
                         [this](const QString &room, KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType,
                                const KRCSDK::DisclaimerPrivacy &) {
                             emitted << "privacy:" + room + ":" + QString::number(action);
                         });
        using P = KRCPreMeetingHelperDelegate;
        QObject::connect(&preMeeting, &P::roomPairedAndConnected,
                         [this](const QString &room) { emitted << "connected:" + room; });
        QObject::connect(&preMeeting, &P::roomDisconnectNotificationReceived,
                         [this](const QString &room) { emitted << "disconnected:" + room; });
        breakout.setRoomId("room-1");
        // No case in the table expects a "bo-status" entry. The connection is still needed, since
        // a status signal sent by mistake from another breakout callback would otherwise go
        // unseen.
        QObject::connect(&breakout, &KRCSDK::KRCBreakoutRoomHelperDelegate::boStatusChanged,
                         [this](const QString &room, KRCSDK::BO_STATUS) { emitted << "bo-status:" + room; });
        // The signal hands over its type text by non-const reference, so the lambda has to accept
        // a QString & to be connectable.
        QObject::connect(
            &breakout, &KRCSDK::KRCBreakoutRoomHelperDelegate::participantsBOEvents,
            [this](const QString &room, const std::vector<KRCSDK::MeetingParticipant> &users, QString &type) {
                // The two-argument arg fills %1 and %2 in one pass, and the user count then takes
                // %3. Two users leaving become "bo-Left:room-1:2".
                emitted << QStringLiteral("bo-%1:%2:%3").arg(type, room).arg(users.size());
            });
        roomApp.setRoomId("room-1");
        // LAN and WAN failures get different prefixes, so a delegate that mixed up the two pairing
        // paths would fail its case.
        QObject::connect(&roomApp, &KRRoomAppSinkDelegate::LANPairingFailed,
                         [this](const QString &room) { emitted << "lan failed:" + room; });
        QObject::connect(&roomApp, &KRRoomAppSinkDelegate::WANPairingFailed,
                         [this](const QString &room) { emitted << "wan failed:" + room; });
        QObject::connect(&roomApp, &KRRoomAppSinkDelegate::roomUnpaired,
                         [this](const QString &room, const KRCSDK::RoomUnpairedReason &reason) {
                             // The reason is recorded as its number, which for
                             // RoomUnpairedReason_RemovedOnKDM gives "unpaired:room-1:3".
                             emitted << QStringLiteral("unpaired:%1:%2").arg(room).arg(int(reason));
                         });
        meeting.setRoomId("room-1");
        QObject::connect(&meeting, &KRCMeetingHelperDelegate::meetingLeft,
                         [this](const QString &room) { emitted << "left:" + room; });
    }

    // Builds a consent whose type is fixed at 1, the number that appears in the expected log line.
    // The two things that vary are whether the room shows or withdraws the prompt and the
    // disclaimer text; an empty text is what leads to the "No Disclaimer" line.
    static KRCSDK::ConsentInfo Consent(bool show, const std::string &description) {
        KRCSDK::ConsentInfo info;
        info.type = static_cast<KRCSDK::ConsentType>(1);
        info.isShow = show;
        info.disclaimer.description = description;
        return info;
    }

    // The delegates are plain members without a parent, so they and their connections end with the
    // fixture. The lambdas capture the fixture itself and must not outlive it.
    KRCMeetingReminderHelperDelegate reminder;
    KRCPreMeetingHelperDelegate preMeeting;
    KRCSDK::KRCBreakoutRoomHelperDelegate breakout;
    KRRoomAppSinkDelegate roomApp;
    KRCMeetingHelperDelegate meeting;
    // Shared by all the handlers above and filled in the order the signals arrive, so a case with
    // several calls also checks their sequence.
    QStringList emitted;
};

TEST_F(DelegateFilters, PassOnWhatNeedsTheOperatorAndHoldBackTheRest) {
    // Returns a callable for one privacy action. The action is captured by value because the
    // returned lambda runs later from the table, long after this outer call has ended. The alert
    // type stays 0 in all these cases, so the action alone decides the outcome.
    const auto privacy = [this](int action) {
        return [this, action] {
            reminder.OnPrivacyAlertNotification(static_cast<KRCSDK::PrivacyAlertAction>(action),
                                                static_cast<KRCSDK::PrivacyAlertType>(0), KRCSDK::DisclaimerPrivacy());
        };
    };
    // States are given as plain numbers so that the table can also feed one the delegate has no
    // branch for, such as 7, which must leave its number in the log and emit nothing.
    const auto connection = [this](int state) {
        return [this, state] { preMeeting.OnKRConnectionStateChanged(static_cast<KRCSDK::ConnectionState>(state)); };
    };
    // Both lists are compared whole and in order. An empty logs list therefore demands that the
    // call log nothing, and an empty emitted list that it send none of the connected signals.
    struct Case {
        const char *name;
        std::function<void()> call;
        QStringList logs;
        QStringList emitted;
    };
    // The cases run one after another on the same delegates. For connection states, every value
    // logs its number first; 0 and -1 add a second line and stay silent, while 1 and 2 emit a
    // signal without a second line.
    const std::vector<Case> cases = {
        {"a withdrawn consent is logged only",
         [this] { reminder.OnConsentNotification(Consent(false, "Recording is on")); },
         {"debug:OnConsentNotification 1  - isShow:  false", "debug:Disclaimer:  \"Recording is on\""},
         {}},
        {"a consent without a body is still shown",
         [this] { reminder.OnConsentNotification(Consent(true, "")); },
         {"debug:OnConsentNotification 1  - isShow:  true", "debug:No Disclaimer"},
         {"consent:room-1"}},
        {"a withdrawn combined consent is logged only",
         [this] {
             // The show flag is left at its default, which the expected log line prints as false.
             // That makes this a withdrawal, although the consent type 6 is filled in.
             KRCSDK::CombinedConsent c;
             c.consentType = 6;
             reminder.OnCombinedConsentNotification(c);
         },
         {"debug:OnCombinedConsentNotification 6  - isShow:  false", "debug:No Disclaimer"},
         {}},
        {"a withdrawn reminder", [this] { reminder.OnMeetingReminderNotification({}); }, {}, {}},
        {"privacy alert: none", privacy(0), {}, {}},
        {"privacy alert: show", privacy(1), {}, {"privacy:room-1:1"}},
        {"privacy alert: close", privacy(2), {}, {}},
        {"privacy alert: show the disclaimer", privacy(3), {}, {"privacy:room-1:3"}},
        {"privacy alert: close the disclaimer", privacy(4), {}, {}},
        {"transport connected",
         connection(0),
         {"debug:OnKRConnectionStateChanged:  0", "debug:Connection Established"},
         {}},
        {"no connection", connection(-1), {"debug:OnKRConnectionStateChanged:  -1", "debug:Connection None"}, {}},
        {"paired and connected", connection(1), {"debug:OnKRConnectionStateChanged:  1"}, {"connected:room-1"}},
        {"disconnected", connection(2), {"debug:OnKRConnectionStateChanged:  2"}, {"disconnected:room-1"}},
        {"a state it does not know", connection(7), {"debug:OnKRConnectionStateChanged:  7"}, {}},
        {"the host invites the room back to the main session",
         [this] { static_cast<KRCSDK::IBreakoutRoomHelperSink &>(breakout).OnHostInviteReturnToMainSession("Ann"); },
         {"debug:KRCBreakoutRoomHelperDelegate::OnHostInviteReturnToMainSession"},
         {}},
        {"breakout joins, leaves and changes, even of no one",
         [this] {
             // Three calls give three entries in the same order with sizes 0, 2 and 0. Empty lists
             // are passed on like any other, so a listener must cope with a change that names no
             // participant.
             breakout.OnBOUserJoin({});
             breakout.OnBOUserLeave(std::vector<KRCSDK::MeetingParticipant>(2));
             breakout.OnBOUserUpdate({});
         },
         {},
         {"bo-Joined:room-1:0", "bo-Left:room-1:2", "bo-Updated:room-1:0"}},
        {"pairing over the LAN and the WAN done",
         [this] {
             // Result 0 is success on both paths and leaves neither a signal nor a log line; the
             // cases below show that both a negative and a positive non-zero result count as
             // failures.
             roomApp.OAuth_OnPairRoomOverLANDone(0);
             roomApp.OAuth_OnPairRoomOverWANDone(0);
         },
         {},
         {}},
        {"pairing over the LAN failed",
         [this] { roomApp.OAuth_OnPairRoomOverLANDone(-1); },
         {"debug:OAuth_OnPairRoomOverLANDone  returned with result  -1"},
         {"lan failed:room-1"}},
        {"pairing over the WAN failed",
         [this] { roomApp.OAuth_OnPairRoomOverWANDone(1012); },
         {"debug:OAuth_OnPairRoomOverWANDone  returned with result  1012"},
         {"wan failed:room-1"}},
        {"the room was unpaired",
         [this] { roomApp.OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason_RemovedOnKDM); },
         {"debug:OnRoomUnpairedReason:  3"},
         {"unpaired:room-1:3"}},
        {"the meeting ended, whatever its reason",
         [this] {
             // The two calls differ in result and in reason, yet each records the same
             // "left:room-1". Neither argument may filter the signal, or the application would
             // keep showing a meeting that has ended.
             meeting.OnExitMeetingNotification(0, static_cast<KRCSDK::ExitMeetingReason>(0));
             meeting.OnExitMeetingNotification(-5, static_cast<KRCSDK::ExitMeetingReason>(7));
         },
         {},
         {"left:room-1", "left:room-1"}},
    };
    for (const Case &c : cases) {
        // Puts the case name into any failure message, since all cases share the same two
        // assertions.
        SCOPED_TRACE(c.name);
        // The list lives in the fixture and grows across calls; without this reset the
        // "consent:room-1" of an early case would count against every case after it.
        emitted.clear();
        // Created afresh in each pass, after the list is cleared and right before the call, so the
        // lines compared belong to this case.
        LogCapture log;
        c.call();
        EXPECT_EQ(log.take(), c.logs);
        EXPECT_EQ(emitted, c.emitted);
    }
}

// Every delegate is a QObject first (its meta-object stands right on QObject's), stamps the id it was given and answers
// each of its sink interfaces by the interface's own name with that part of itself.
TEST(Delegates, NameTheirRoomAndAnswerTheirInterfacesByName) {
    // Owns every delegate created below through its QObject base, whose destructor is virtual. It
    // lives until the test ends, which keeps the raw pointers usable after check has taken them,
    // as the virtual background part at the end needs.
    std::vector<std::unique_ptr<QObject>> keep;
    // Takes ownership of the delegate and runs the common checks. The parameter is generic because
    // the room id methods belong to the concrete classes and not to QObject. Each pair in the list
    // is an interface name and the address expected for it.
    const auto check = [&keep](auto *delegate, std::initializer_list<std::pair<const char *, const void *>> sinks) {
        keep.emplace_back(delegate);
        SCOPED_TRACE(delegate->metaObject()->className());
        // Compares meta-object addresses, so a delegate that gained an intermediate base with its
        // own meta-object would fail here.
        EXPECT_EQ(delegate->metaObject()->superClass(), &QObject::staticMetaObject);
        // A new delegate has no room yet. QString compares null and empty as equal, so either form
        // passes.
        EXPECT_EQ(delegate->getRoomId(), QString());
        delegate->setRoomId("room-7");
        EXPECT_EQ(delegate->getRoomId(), "room-7");
        for (const auto &[name, sink] : sinks) {
            // qt_metacast returns null for a name it doesn't know. Without this check a null
            // expectation would match such an answer and the next comparison would pass for the
            // wrong reason.
            EXPECT_NE(sink, nullptr);
            // With several base classes each sink sits at its own address inside the object. The
            // answer must be that inner address, because a caller casts the returned void pointer
            // straight to the interface.
            EXPECT_EQ(delegate->qt_metacast(name), sink) << name;
        }
    };
    // The second argument is a typed null that serves to name the interface. Assigning the
    // delegate to it makes the compiler adjust the pointer to that base, and the adjusted address
    // is then erased to void. Erasing the delegate pointer directly would give the start of the
    // object instead.
    const auto as = [](auto *delegate, auto *sink) { return static_cast<const void *>(sink = delegate); };
    auto *audio = new KRCSDK::KRCAudioHelperDelegate;
    check(audio, {{"IMeetingAudioHelperSink", as(audio, (KRCSDK::IMeetingAudioHelperSink *)nullptr)}});
    auto *breakout = new KRCSDK::KRCBreakoutRoomHelperDelegate;
    // One object implements five sinks here, so five names must lead to five base parts. A mix-up
    // between them would send calls through the wrong interface.
    check(breakout, {{"IBreakoutRoomHelperSink", as(breakout, (KRCSDK::IBreakoutRoomHelperSink *)nullptr)},
                     {"IBOCreatorHelperSink", as(breakout, (KRCSDK::IBOCreatorHelperSink *)nullptr)},
                     {"IBOAdminHelperSink", as(breakout, (KRCSDK::IBOAdminHelperSink *)nullptr)},
                     {"IBOAttendeeHelperSink", as(breakout, (KRCSDK::IBOAttendeeHelperSink *)nullptr)},
                     {"IBODataHelperSink", as(breakout, (KRCSDK::IBODataHelperSink *)nullptr)}});
    auto *meeting = new KRCMeetingHelperDelegate;
    check(meeting, {{"IMeetingServiceSink", as(meeting, (KRCSDK::IMeetingServiceSink *)nullptr)}});
    auto *reminder = new KRCMeetingReminderHelperDelegate;
    check(reminder, {{"IMeetingReminderHelperSink", as(reminder, (KRCSDK::IMeetingReminderHelperSink *)nullptr)}});
    auto *share = new KRCMeetingShareHelperDelegate;
    check(share, {{"IMeetingShareHelperSink", as(share, (KRCSDK::IMeetingShareHelperSink *)nullptr)}});
    auto *layout = new KRCMeetingViewLayoutHelperDelegate;
    check(layout, {{"IMeetingViewLayoutHelperSink", as(layout, (KRCSDK::IMeetingViewLayoutHelperSink *)nullptr)}});
    auto *participants = new MeetingParticipantHelperDelegate;
    check(participants, {{"IParticipantHelperSink", as(participants, (KRCSDK::IParticipantHelperSink *)nullptr)}});
    auto *preMeeting = new KRCPreMeetingHelperDelegate;
    check(preMeeting, {{"IPreMeetingServiceSink", as(preMeeting, (KRCSDK::IPreMeetingServiceSink *)nullptr)}});
    auto *recording = new KRCRecordingHelperDelegate;
    check(recording, {{"IRecordingHelperSink", as(recording, (KRCSDK::IRecordingHelperSink *)nullptr)}});
    auto *video = new KRCVideoHelperDelegate;
    check(video, {{"IMeetingVideoHelperSink", as(video, (KRCSDK::IMeetingVideoHelperSink *)nullptr)}});
    auto *background = new KRCVirtualBackgroundHelperDelegate;
    check(background,
          {{"IVirtualBackgroundHelperSink", as(background, (KRCSDK::IVirtualBackgroundHelperSink *)nullptr)}});
    auto *waiting = new KRCWaitingRoomHelperDelegate;
    check(waiting, {{"IWaitingRoomHelperSink", as(waiting, (KRCSDK::IWaitingRoomHelperSink *)nullptr)}});
    auto *roomApp = new KRRoomAppSinkDelegate;
    check(roomApp, {{"IKRCRoomAppSink", as(roomApp, (KRCSDK::IKRCRoomAppSink *)nullptr)}});
    auto *camera = new KRCCameraControlHelperDelegate;
    check(camera, {{"ICameraControlHelperSink", as(camera, (KRCSDK::ICameraControlHelperSink *)nullptr)}});
    auto *dante = new KRCDanteOutputHelperDelegate;
    check(dante, {{"IDanteOutputHelperSink", as(dante, (KRCSDK::IDanteOutputHelperSink *)nullptr)}});
    auto *devices = new DeviceSettingHelperDelegate;
    check(devices, {{"ISettingServiceSink", as(devices, (KRCSDK::ISettingServiceSink *)nullptr)}});
    auto *hwio = new KRCHWIOHelperDelegate;
    check(hwio, {{"IHWIOHelperSink", as(hwio, (KRCSDK::IHWIOHelperSink *)nullptr)}});
    auto *ndi = new KRCNDIHelperDelegate;
    check(ndi, {{"INDIHelperSink", as(ndi, (KRCSDK::INDIHelperSink *)nullptr)}});
    auto *proAv = new KRCProAVServiceDelegate;
    check(proAv, {{"IProAVServiceSink", as(proAv, (KRCSDK::IProAVServiceSink *)nullptr)}});

    // The virtual background delegate keeps what it is given, not what the room reports.
    background->setVirtualBackgroundsList(std::vector<KRCSDK::VirtualBackgroundItem>(2));
    background->setCurrentVirtualBackgroundID("bg-1");
    background->setCurrentVirtualBackgroundName("Beach");
    // Reports an empty list through the sink interface, after two items were set directly. If the
    // delegate stored the report, the size checked next would be 0 instead of 2.
    static_cast<KRCSDK::IVirtualBackgroundHelperSink *>(background)->OnUpdateVirtualBackgroundList({});
    EXPECT_EQ(background->getVirtualBackgroundsList().size(), 2u);
    EXPECT_EQ(background->getCurrentVirtualBackgroundID(), "bg-1");
    EXPECT_EQ(background->getCurrentVirtualBackgroundName(), "Beach");
}

// The plain room-app sink hands the pairing outcomes to the sink it holds, only logs an unpairing, and frees what it
// holds; without one it only logs.
TEST(RoomAppSink, ForwardsPairingOutcomesToItsInnerSinkAndOwnsIt) {
    // Records each call as text, its own destruction included, so that both forwarding and
    // ownership can be read from one list.
    struct Inner : KRCSDK::IKRCRoomAppSink {
        QStringList *calls;
        explicit Inner(QStringList *c) : calls(c) {}
        // Writes to the list while being destroyed, so the list has to outlive the sink that owns
        // this object.
        ~Inner() override { *calls << "freed"; }
        void OAuth_OnPairRoomOverLANDone(int result) override { *calls << QStringLiteral("lan:%1").arg(result); }
        void OAuth_OnPairRoomOverWANDone(int result) override { *calls << QStringLiteral("wan:%1").arg(result); }
        void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason) override { *calls << "unpaired"; }
    };
    // Declared outside the block below so that it is still there when the destructor adds its
    // entry and when the final comparison reads it.
    QStringList calls;
    {
        // Hands over the raw pointer; from here the sink is the owner, and nothing else in the
        // test deletes it.
        KRCRoomAppSink sink(new Inner(&calls));
        LogCapture log;
        // One successful and one failed result: both are forwarded with their number, so this sink
        // does not filter by outcome as the room-app delegate above does.
        sink.OAuth_OnPairRoomOverLANDone(0);
        sink.OAuth_OnPairRoomOverWANDone(-4);
        sink.OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason_TokenInvalid);
        // The reason appears as 1 in the log, and the pairing calls add no line of their own.
        EXPECT_EQ(log.take(), QStringList{"debug:OnRoomUnpairedReason  reason: 1"});
        // Checked while the sink is alive: there is no "unpaired" entry because that call stopped
        // at the log, and no "freed" entry because the inner object still exists.
        EXPECT_EQ(calls, (QStringList{"lan:0", "wan:-4"}));
    }
    // Leaving the block destroyed the sink, and the single "freed" at the end shows that the inner
    // object went with it exactly once.
    EXPECT_EQ(calls, (QStringList{"lan:0", "wan:-4", "freed"}));
    // Built without an inner sink, so the pairing call below has nowhere to go and must not reach
    // through a null pointer.
    KRCRoomAppSink empty;
    LogCapture log;
    empty.OAuth_OnPairRoomOverLANDone(3);
    empty.OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason_TokenInvalid);
    // The pairing result 3 leaves no trace; the one line comes from the unpairing.
    EXPECT_EQ(log.take(), QStringList{"debug:OnRoomUnpairedReason  reason: 1"});
}

} // namespace DelegateFiltersTest
