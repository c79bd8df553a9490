// What a room's reminder, pre-meeting and breakout delegates pass on to the application and what they hold back: prompts the
// room withdraws or closes and connection states that need no action leave only their log lines, and what is passed
// on names the room.

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <functional>

#include "LogCapture.h"
#include "sdk/KRCMeetingReminderHelperDelegate.h"
#include "sdk/KRCPreMeetingHelperDelegate.h"
#include "sdk/KRCRoomServiceDelegates.h"

namespace DelegateFiltersTest {

class DelegateFilters : public ::testing::Test {
protected:
    void SetUp() override {
        reminder.setRoomId("room-1");
        preMeeting.setRoomId("room-1");
        using R = KRCMeetingReminderHelperDelegate;
        QObject::connect(&reminder, &R::consentNotification,
                         [this](const QString &room, const KRCSDK::ConsentInfo &) { emitted << "consent:" + room; });
        QObject::connect(
            &reminder, &R::combinedConsentNotification,
            [this](const QString &room, const KRCSDK::CombinedConsent &) { emitted << "combined:" + room; });
        QObject::connect(
            &reminder, &R::meetingReminderNotification,
            [this](const QString &room, const KRCSDK::MeetingReminderContent &) { emitted << "reminder:" + room; });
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
        QObject::connect(&breakout, &KRCSDK::KRCBreakoutRoomHelperDelegate::boStatusChanged,
                         [this](const QString &room, KRCSDK::BO_STATUS) { emitted << "bo-status:" + room; });
    }

    static KRCSDK::ConsentInfo Consent(bool show, const std::string &description) {
        KRCSDK::ConsentInfo info;
        info.type = static_cast<KRCSDK::ConsentType>(1);
        info.isShow = show;
        info.disclaimer.description = description;
        return info;
    }

    KRCMeetingReminderHelperDelegate reminder;
    KRCPreMeetingHelperDelegate preMeeting;
    KRCSDK::KRCBreakoutRoomHelperDelegate breakout;
    QStringList emitted;
};

TEST_F(DelegateFilters, PassOnWhatNeedsTheOperatorAndHoldBackTheRest) {
    const auto privacy = [this](int action) {
        return [this, action] {
            reminder.OnPrivacyAlertNotification(static_cast<KRCSDK::PrivacyAlertAction>(action),
                                                static_cast<KRCSDK::PrivacyAlertType>(0), KRCSDK::DisclaimerPrivacy());
        };
    };
    const auto connection = [this](int state) {
        return [this, state] { preMeeting.OnKRConnectionStateChanged(static_cast<KRCSDK::ConnectionState>(state)); };
    };
    struct Case {
        const char *name;
        std::function<void()> call;
        QStringList logs;
        QStringList emitted;
    };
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emitted.clear();
        LogCapture log;
        c.call();
        EXPECT_EQ(log.take(), c.logs);
        EXPECT_EQ(emitted, c.emitted);
    }
}

} // namespace DelegateFiltersTest
