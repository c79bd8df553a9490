// The room page: its states and bottom bar, its prompts, the passcode exchange, the web controller, and automatic
// assignment of participants to outputs, alone and against the simulated room paired through the facade.

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "room/RoomSession.h"
#include <QTabBar>

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <map>

#include "../outputs/NDITableDriver.h"
#include "FacadeTestProbe.h"
#include "HeapUse.h"
#include "LogCapture.h"
#include "MainWindowTestProbe.h"
#include "PageLookup.h"
#include "PageTexts.h"
#include "PairedRoom.h"
#include "RoomCaptionModel.h"
#include "RoomDeviceModels.h"
#include "RoomRecordingModel.h"
#include "TempDir.h"
#include "common/ParticipantColumns.h"
#include "common/WaitingButton.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/ToggleImageCheckBox.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/OutputsModel.h"
#include "room/PageWords.h"
#include "room/RoomOutputs.h"
#include "sdk/KRCSDKDelegate.h"

using namespace pairedroom;

namespace {

// n participants with their video on, named so that their order by name is their order by id.
// Ids firstId, firstId + step, ...: a room's ids differ above their low ten bits (the stream number), so a list
// that goes through the SDK takes a step of 1024.
std::vector<KRCSDK::MeetingParticipant> participants(int n, int firstId = 101, int step = 1) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i) {
        KRCSDK::MeetingParticipant p;
        p.userID = firstId + i * step;
        p.userName = QStringLiteral("P%1").arg(p.userID, 5, 10, QLatin1Char('0')).toStdString();
        p.userGuid = "guid-" + std::to_string(p.userID);
        p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
        p.videoStatus.hasSource = true;
        p.videoStatus.isSending = true;
        list.push_back(p);
    }
    return list;
}

// The room's own user id as the page's choices show it: the one listed participant it leaves out when the room
// itself is not to be chosen (0 when it leaves out none).
int selfIdOf(KRPageWidget *page) {
    const int n = page->getNumberofParticipants();
    const QList<int> others = page->findUserIDsToAssign(n, {}, true, true, false);
    for (int id : page->findUserIDsToAssign(n, {}, true, true, true))
        if (!others.contains(id)) return id;
    return 0;
}

QStringList barTexts(KRPageWidget *page) {
    QStringList out;
    QLayout *bar = PageView::getBottomBar(*page)->layout();
    for (int i = 0; i < bar->count(); ++i) {
        QWidget *w = bar->itemAt(i)->widget();
        if (!w || w->isHidden()) continue;
        if (w->objectName().isEmpty()) continue; // the spacer
        out << w->objectName() + (w->isEnabled() ? QString() : QStringLiteral("(off)"));
    }
    return out;
}

KRCSDK::DisclaimerPrivacy texts(const std::string &title, const std::string &agree = "Agree",
                                const std::string &decline = "Decline") {
    KRCSDK::DisclaimerPrivacy d;
    d.title = title;
    d.description = title + " body";
    d.positiveButtonText = agree;
    d.negativeButtonText = decline;
    return d;
}

} // namespace

// ---- the page alone ----

TEST(RoomPage, StatesSetTheBarAndTheJoinErrorsLeaveTheJoinButtonUsable) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    QSignalSpy joins(page, &KRPageWidget::joinMeeting);
    const QStringList paired = {"unpairButton",          "webControllerButton",       "meetingStatusLabel",
                                "cameraSelectionButton", "microphoneSelectionButton", "meetingIdEdit",
                                "passcodeEdit",          "joinMeetingButton"};
    EXPECT_EQ(barTexts(page), paired);
    EXPECT_EQ(page->getMeetingStatus(), PageWords::notInMeeting());
    auto *join = page->findChild<QPushButton *>("joinMeetingButton");
    auto *meetingId = page->findChild<QLineEdit *>("meetingIdEdit");

    // An empty id is refused with a message that opens without waiting for the operator.
    page->onJoinMeetingPressed();
    ASSERT_NE(PageView::currentMessageBox(*page), nullptr);
    EXPECT_TRUE(PageView::currentMessageBox(*page)->isVisible());
    EXPECT_EQ(PageView::currentMessageBox(*page)->windowTitle(), "Enter a meeting id.");
    EXPECT_EQ(joins.count(), 0);

    // Each join error restores the Join button; the fields keep their text.
    const struct {
        void (KRPageWidget::*call)();
        const char *title;
    } errors[] = {{&KRPageWidget::displayEnterPasscode, "Meeting password required."},
                  {&KRPageWidget::displayPasscodeError, "Meeting password incorrect."}};
    for (const auto &e : errors) {
        meetingId->setText(QStringLiteral("  "));
        page->onJoinMeetingPressed();
        EXPECT_EQ(join->text(), "Joining");
        EXPECT_TRUE(WaitingButton::isWaiting(join));
        (page->*e.call)();
        EXPECT_EQ(PageView::currentMessageBox(*page)->windowTitle(), e.title);
        EXPECT_EQ(join->text(), "Join Meeting");
        EXPECT_TRUE(join->isEnabled());
        EXPECT_FALSE(WaitingButton::isWaiting(join));
        EXPECT_EQ(meetingId->text(), "  ");
    }
    page->onErrorJoiningMeeting(KRCSDK::KRCSDKError(5));
    EXPECT_EQ(PageView::currentMessageBox(*page)->windowTitle(), "Invalid meeting id.");
    ASSERT_EQ(joins.count(), 2);
    EXPECT_EQ(joins.first().at(1).toString(), "  ") << "an id of blanks is sent as it is";
    EXPECT_EQ(joins.first().at(3).toString(), "");

    page->meetingJoined();
    EXPECT_EQ(barTexts(page),
              (QStringList{"unpairButton", "webControllerButton", "meetingStatusLabel", "audioButton", "videoButton",
                           "cameraSelectionButton", "microphoneSelectionButton", "leaveMeetingButton"}));
    EXPECT_EQ(page->getMeetingStatus(), PageWords::inMeeting());
    page->inWaitingRoom();
    EXPECT_EQ(barTexts(page), (QStringList{"unpairButton", "webControllerButton", "meetingStatusLabel",
                                           "audioButton(off)", "videoButton(off)", "cameraSelectionButton(off)",
                                           "microphoneSelectionButton(off)", "leaveMeetingButton"}));
    EXPECT_EQ(page->getMeetingStatus(), PageWords::inWaitingRoom());
    page->setParticipants(participants(3));
    EXPECT_EQ(page->getNumberofParticipants(), 3);
    page->meetingLeft();
    EXPECT_EQ(barTexts(page), paired);
    EXPECT_EQ(page->getNumberofParticipants(), 0);

    // Unpairing from a meeting: the bar no longer claims a meeting it cannot know of.
    QSignalSpy unpair(page, &KRPageWidget::unpairRoom);
    page->meetingJoined();
    page->onUnpairPressed();
    EXPECT_EQ(unpair.count(), 1);
    EXPECT_FALSE(page->isPaired());
    EXPECT_EQ(page->getMeetingStatus(), PageWords::notPaired());
    EXPECT_EQ(barTexts(page), (QStringList{"unpairButton(off)", "webControllerButton(off)", "meetingStatusLabel(off)",
                                           "cameraSelectionButton(off)", "microphoneSelectionButton(off)",
                                           "meetingIdEdit(off)", "passcodeEdit(off)", "joinMeetingButton(off)"}));
    EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton());

    // A lost connection: the connection-lost dialog, its notice, the status Offline and one pairing attempt later.
    page->roomPaired();
    page->meetingJoined();
    page->onDisconnect();
    EXPECT_TRUE(PageView::getInfoDialog(*page)->isVisible());
    EXPECT_TRUE(pageMessageText(page).startsWith("Cannot connect to Kalo Rooms"))
        << pageMessageText(page).toStdString();
    EXPECT_TRUE(pageMessageText(page).contains("connection to it is lost"));
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::offline()));
    EXPECT_EQ(page->getMeetingStatus(), PageWords::offline()) << "the bar agrees with the page";
    EXPECT_EQ(pageRepairCountdown(page), PageWords::pairingAgainIn(90));
    QSignalSpy pair(page, &KRPageWidget::pairRoom);
    auto *timer = page->findChild<QTimer *>("repairTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    page->roomPaired();
    EXPECT_FALSE(PageView::getInfoDialog(*page)->isVisible()) << "the room is back";
    EXPECT_FALSE(timer->isActive()) << "a room paired again is not paired a second time";
    EXPECT_TRUE(pageMessageText(page).isEmpty());
    EXPECT_TRUE(pageRepairCountdown(page).isEmpty());
    EXPECT_EQ(pair.count(), 0);

    // A pairing attempt the room never answers; "Try now" pairs at once instead of when the countdown ends, and
    // the bar moves while the attempt runs.
    page->onUnpairPressed();
    page->pairButtonPressed();
    EXPECT_TRUE(pageShowsPairing(page));
    page->onDisconnect();
    EXPECT_FALSE(pageShowsPairing(page));
    EXPECT_TRUE(pageMessageText(page).contains("did not answer the pairing")) << "lost before it was paired";
    pageTryNowButton(page)->click();
    EXPECT_EQ(pair.count(), 2);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(pageShowsPairing(page));
    EXPECT_EQ(pagePairButtonText(page), "Pairing...");
    emit lone.room.roomPairingRetrying(408, 4, false);
    EXPECT_EQ(pageMessageText(page), "Pairing failed: the sign-in service did not answer in time (error 408).");
    EXPECT_FALSE(pageShowsPairing(page)) << "nothing runs while the next attempt waits";
    EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton());
    emit lone.room.roomPairingAttempt();
    EXPECT_EQ(pageMessageText(page), "") << "an attempt under way is no failure";
    EXPECT_TRUE(pageShowsPairing(page));
    EXPECT_EQ(pagePairButtonText(page), "Pairing...");
    EXPECT_EQ(pageLastFailure(page), "Last attempt failed: the sign-in service did not answer in time (error 408).")
        << "the failure before stays beside the attempt";
    EXPECT_TRUE(pageRepairCountdown(page).isEmpty()) << "the wait ended";
    page->showPairingStopped(QStringLiteral("The room refused pairing (error 403)."));
    EXPECT_FALSE(pageShowsPairing(page));
    EXPECT_EQ(pageMessageText(page), PageWords::pairingStopped(QStringLiteral("The room refused pairing (error 403).")))
        << "what happens next";
}

TEST(RoomPage, ANewPageShowsOnlyItsMeetingStatusAndHandsOnTheSettingsWithTheRoomIdOfTheMoment) {
    QWidget host;
    auto *page = new KRPageWidget(&host);
    page->setRoomId(QStringLiteral("room-9"));
    host.resize(1200, 900);
    host.show();
    EXPECT_EQ(barTexts(page), QStringList{"meetingStatusLabel"});
    for (const char *name : {"ndiSection", "hwioSection", "danteSection", "settingsBar", "breakoutBox"})
        EXPECT_TRUE(page->findChild<QWidget *>(name)->isHidden()) << name;
    EXPECT_EQ(page->findChild<QWidget *>("roomPageContent")->layout()->count(), 0);

    // The name is in the settings bar at once, and in the unpaired pane when that is next loaded.
    page->setRoomName(QStringLiteral("Lab"));
    EXPECT_EQ(page->findChild<QLabel *>("roomNameLabel")->text(), "Lab");
    auto *unpairedName = page->findChild<QLabel *>("unpairedRoomNameLabel");
    EXPECT_EQ(unpairedName->text(), "");
    page->loadUnpairedRoomElements();
    EXPECT_EQ(unpairedName->text(), "Lab");

    // What the page sends carries the room id it has when it sends; gallery index 0 is a grid of 2.
    page->setRoomId(QStringLiteral("room-10"));
    QSignalSpy gallery(page, &KRPageWidget::gallerySizeChanged);
    page->onKRGallerySizeChanged(0);
    ASSERT_EQ(gallery.count(), 1);
    EXPECT_EQ(gallery.at(0), (QList<QVariant>{QStringLiteral("room-10"), 2}));
    // A partly checked box (1) switches an overlay off; the mute-icon and poll-overlay states go on as they are.
    QSignalSpy outline(page, &KRPageWidget::greenOutlineEnabledChanged);
    QSignalSpy poll(page, &KRPageWidget::pollOverlayEnabledChanged);
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    for (int state : {1, 2}) {
        emit settings->greenOutlineEnabledChanged(state);
        emit settings->pollOverlayEnabledChanged(state);
    }
    ASSERT_EQ(outline.count(), 2);
    EXPECT_EQ(outline.at(0), (QList<QVariant>{QStringLiteral("room-10"), false}));
    EXPECT_EQ(outline.at(1), (QList<QVariant>{QStringLiteral("room-10"), true}));
    ASSERT_EQ(poll.count(), 2);
    EXPECT_EQ(poll.at(0).at(1).toInt(), 1);
    EXPECT_EQ(poll.at(1).at(1).toInt(), 2);
}

// A whole list replaces the rows by what it changed (never one reset), so the rows are the list's, with a raised hand
// shown and a renamed participant where the list puts them.
TEST(RoomPage, ParticipantModelFollowsEachListByWhatChanged) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    QAbstractItemModel *model = page->getParticipantsModel();
    const auto ids = [&] {
        QList<int> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, ParticipantColumns::Id).data().toInt();
        return out;
    };
    auto list = participants(5, 101, 2); // 101, 103, ..., 109
    page->setParticipants(list);
    ASSERT_EQ(ids(), (QList<int>{101, 103, 105, 107, 109}));

    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    auto next = list;
    next.erase(next.begin() + 1);                           // 103 leaves
    next.insert(next.begin() + 2, participants(1, 106)[0]); // 106 joins between 105 and 107
    next[0].handStatus.isRaised = true;                     // 101 raises a hand
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    page->setParticipants(next);
    EXPECT_EQ(ids(), (QList<int>{101, 105, 106, 107, 109}));
    // Only what changed: the leaver's row removed, the newcomer's inserted in its place, the raised hand's cell.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model->index(0, ParticipantColumns::Hand));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model->index(0, ParticipantColumns::Hand).data().toString(), "Raised");
    EXPECT_EQ(model->index(1, ParticipantColumns::Hand).data().toString(), " ");

    // A rename moves 101 to the end of the sorted list: the rows follow the list's order.
    next[0].userName = "P99999";
    std::rotate(next.begin(), next.begin() + 1, next.end());
    page->setParticipants(next);
    EXPECT_EQ(ids(), (QList<int>{105, 106, 107, 109, 101}));
    EXPECT_EQ(model->index(4, ParticipantColumns::Name).data().toString(), "P99999");
    page->setParticipants({});
    EXPECT_EQ(model->rowCount(), 0);
}

TEST(RoomPage, ParticipantRowsAndQueriesFollowTheList) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    QAbstractItemModel *model = page->getParticipantsModel();
    EXPECT_EQ(model->columnCount(), 101);
    EXPECT_EQ(model->headerData(100, Qt::Horizontal).toString(), "Channel 64");

    auto list = participants(4);
    list[0].isHost = true;
    list[0].isMyself = true;
    list[1].isCohost = true;
    list[1].videoStatus.hasSource = false; // "No source" wins over sending
    list[2].handStatus.isRaised = true;
    list[2].audioStatus.isMuted = false;
    list[3].audioStatus.audioType = KRCSDK::AudioTypeNone;
    list[3].videoStatus.isSending = false;
    list.push_back(list[2]); // the same id again overwrites its row
    page->setParticipants(list);
    ASSERT_EQ(page->getNumberofParticipants(), 4);
    EXPECT_EQ(model->index(0, 3).data().toString(), "Host-(Me)");
    EXPECT_EQ(model->index(1, 3).data().toString(), "Co-host");
    EXPECT_EQ(model->index(1, 5).data().toString(), "No source");
    EXPECT_EQ(model->index(3, 4).data().toString(), "N/A");
    EXPECT_EQ(model->index(3, 5).data().toString(), "Off");
    EXPECT_EQ(model->index(0, 7).data().toString(), " ");
    EXPECT_EQ(page->getMyKaloID(), "101");
    EXPECT_EQ(selfIdOf(page), 101);
    EXPECT_EQ(page->findKaloIDbyName("P00103"), "103");
    EXPECT_EQ(page->findKaloIDsbyName({"nobody", "P00104"}), QList<QString>{"104"});
    EXPECT_TRUE(page->hasHandRaised("103"));
    EXPECT_TRUE(page->hasAudioOn("103"));
    EXPECT_TRUE(page->hasVideoOn("101"));
    EXPECT_FALSE(page->hasVideoOn("102"));
    EXPECT_FALSE(page->hasVideoOn("x"));
    EXPECT_TRUE(page->getAllPanelists().isEmpty());

    page->setParticipants({});
    EXPECT_EQ(page->getNumberofParticipants(), 0);
    page->setParticipants(participants(2)); // 101 back, not marked as the room
    EXPECT_EQ(selfIdOf(page), 101) << "kept after the room's own row is gone";
}

// A whole list after another: each listed user has one row, with its last entry's values, where the list first
// names it; the model is never reset, and an index a view still holds is on its participant; the room's own user id
// stays when its row goes; the count beside the settings follows.
TEST(RoomPage, AListAfterAnotherLeavesEachListedUserOnceInTheListsOrder) {
    using P = KRCSDK::MeetingParticipant;
    const auto person = [](int id, const char *name, bool myself = false, bool hand = false) {
        P p;
        p.userID = id;
        p.userName = name;
        p.userGuid = "guid-" + std::to_string(id);
        p.isMyself = myself;
        p.handStatus.isRaised = hand;
        return p;
    };
    const struct {
        const char *what;
        std::vector<P> before, after;
        QStringList rows; // "id name hand"
        int myUserId;
    } cases[] = {
        {"a user twice", {}, {person(1, "A"), person(2, "B"), person(1, "A", false, true)}, {"1 A Raised", "2 B  "}, 0},
        {"a user twice under two names",
         {person(1, "A")},
         {person(1, "A"), person(2, "B"), person(1, "C")},
         {"1 C  ", "2 B  "},
         0},
        {"the room's own row gone", {person(1, "A", true), person(2, "B")}, {person(2, "B")}, {"2 B  "}, 1},
        {"the room itself listed", {person(1, "A")}, {person(1, "A"), person(7, "Z", true)}, {"1 A  ", "7 Z  "}, 7},
        {"emptied", {person(1, "A"), person(2, "B")}, {}, {}, 0},
        {"a rename",
         {person(1, "A"), person(2, "B"), person(3, "C")},
         {person(2, "B"), person(3, "C"), person(1, "D")},
         {"2 B  ", "3 C  ", "1 D  "},
         0},
        {"a leave and a join",
         {person(1, "A"), person(2, "B"), person(3, "C")},
         {person(1, "A"), person(4, "Bb"), person(3, "C")},
         {"1 A  ", "4 Bb  ", "3 C  "},
         0},
        {"equal names in another order",
         {person(1, "X"), person(2, "X")},
         {person(3, "X"), person(2, "X"), person(1, "X")},
         {"3 X  ", "2 X  ", "1 X  "},
         0},
        {"a list not sorted by name",
         {person(1, "A"), person(2, "B")},
         {person(2, "B"), person(1, "A")},
         {"2 B  ", "1 A  "},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LonePage lone;
        KRPageWidget *page = lone.page;
        QStandardItemModel *model = page->getParticipantsModel();
        page->setParticipants(c.before);
        // What a view holds of the rows (its current row, a selection) stays on its participant.
        std::vector<std::pair<QPersistentModelIndex, int>> held;
        for (int r = 0; r < model->rowCount(); ++r)
            held.emplace_back(model->index(r, ParticipantColumns::Id),
                              model->index(r, ParticipantColumns::Id).data().toInt());
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        page->setParticipants(c.after);
        for (const auto &[index, id] : held)
            if (index.isValid()) EXPECT_EQ(index.data().toInt(), id);
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, ParticipantColumns::Id).data().toString() + ' ' +
                        model->index(r, ParticipantColumns::Name).data().toString() + ' ' +
                        model->index(r, ParticipantColumns::Hand).data().toString();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(reset.count(), 0);
        // The room's own id as the page remembers it, read on a list that marks nobody as the room.
        page->setParticipants({person(1, "A"), person(2, "B"), person(7, "Z")});
        EXPECT_EQ(selfIdOf(page), c.myUserId);
    }
}

TEST(RoomPage, PromptsAreAnsweredOnceReplacedOrTakenAwayAndKeepThePageDisabledWhileOpen) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    page->meetingJoined();
    QSignalSpy consent(page, &KRPageWidget::consentResult);
    QSignalSpy combined(page, &KRPageWidget::combinedConsentResult);
    QSignalSpy privacy(page, &KRPageWidget::privacyAlertResult);

    KRCSDK::ConsentInfo info;
    info.type = KRCSDK::ConsentType(2);
    info.disclaimer = texts("Recording");
    page->onConsentNotification(info);
    page->onConsentNotification(info); // the same type again: dropped
    ASSERT_EQ(PageView::openConsentDialogs(*page).size(), 1);
    EXPECT_FALSE(page->isEnabled());
    ConsentDialog *first = PageView::openConsentDialogs(*page).first();
    EXPECT_TRUE(first->isVisible());
    first->findChild<QPushButton *>("agreeBtn")->click();
    ASSERT_EQ(consent.count(), 1);
    EXPECT_TRUE(consent.first().at(1).toBool());
    EXPECT_TRUE(page->isEnabled());
    page->onConsentNotification(info);
    EXPECT_EQ(PageView::openConsentDialogs(*page).size(), 1) << "answered: the type may ask again";
    PageView::openConsentDialogs(*page).first()->findChild<QPushButton *>("declineBtn")->click();
    EXPECT_FALSE(consent.last().at(1).toBool());

    // A newer combined consent replaces the older one, which sends nothing.
    KRCSDK::CombinedConsent c;
    c.consentType = 6;
    c.disclaimer = texts("Combined");
    page->onCombinedConsentNotification(c);
    ASSERT_EQ(PageView::openConsentDialogs(*page).size(), 1);
    QSignalSpy replacedFinished(PageView::openConsentDialogs(*page).first(), &QDialog::finished);
    c.consentType = 7;
    page->onCombinedConsentNotification(c);
    EXPECT_EQ(replacedFinished.count(), 0) << "the replaced prompt closes without a word to anyone";
    ASSERT_EQ(PageView::openConsentDialogs(*page).size(), 1);
    PageView::openConsentDialogs(*page).first()->findChild<QPushButton *>("agreeBtn")->click();
    ASSERT_EQ(combined.count(), 1);
    EXPECT_EQ(combined.first().at(2).toLongLong(), 7);

    // A privacy alert answers with its action and type.
    page->onPrivacyAlertNotification(KRCSDK::PrivacyAlertAction(1), KRCSDK::PrivacyAlertType(2),
                                     texts("Alert", "OK", ""));
    ASSERT_EQ(PageView::openConsentDialogs(*page).size(), 1);
    QPushButton *ok = PageView::openConsentDialogs(*page).first()->findChild<QPushButton *>("agreeBtn");
    ASSERT_TRUE(ok->isVisible());
    ok->click();
    ASSERT_EQ(privacy.count(), 1);
    EXPECT_EQ(int(privacy.first().at(1).value<KRCSDK::PrivacyAlertAction>()), 1);
    EXPECT_TRUE(page->isEnabled());

    // Leaving the meeting takes the open prompts away without answers; a consent of another type opens beside the
    // first.
    page->onConsentNotification(info);
    KRCSDK::ConsentInfo other = info;
    other.type = KRCSDK::ConsentType(3);
    page->onConsentNotification(other);
    page->onMeetingReminderNotification(KRCSDK::MeetingReminderContent{});
    EXPECT_EQ(PageView::openConsentDialogs(*page).size(), 3);
    page->hideConsentDialogs();
    EXPECT_FALSE(PageView::openConsentDialogs(*page).first()->isVisible());
    page->showConsentDialogs();
    EXPECT_TRUE(PageView::openConsentDialogs(*page).first()->isVisible());
    QList<QPointer<ConsentDialog>> taken;
    for (ConsentDialog *dialog : PageView::openConsentDialogs(*page))
        taken << dialog;
    page->meetingLeft();
    EXPECT_TRUE(PageView::openConsentDialogs(*page).isEmpty());
    EXPECT_TRUE(page->isEnabled());
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(taken.begin(), taken.end(), [](const auto &d) { return d.isNull(); });
    })) << "the prompts taken away destroyed within 10 s";
    EXPECT_EQ(consent.count(), 2);
    // Their types are forgotten and the ids start again.
    page->meetingJoined();
    page->onConsentNotification(info);
    ASSERT_EQ(PageView::openConsentDialogs(*page).size(), 1);
    EXPECT_EQ(PageView::openConsentDialogs(*page).first()->getDialogId(), 0u);
}

TEST(RoomPage, BreakoutSelectorFollowsTheRoomAndSendsOnlyTheOperatorsChoices) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    QComboBox *box = PageView::getBreakoutComboBox(*page);
    QSignalSpy sw(page, &KRPageWidget::switchBreakoutRoom);
    QSignalSpy leave(page, &KRPageWidget::leaveBreakoutRoom);
    const auto status = [&](int value) { page->onBOStatusChanged(KRCSDK::BO_STATUS(value)); };
    const auto userStatus = [&](int value, const KRCSDK::BreakoutRoomInfo &room) {
        page->onBOUserStatusChanged(KRCSDK::BO_USER_STATUS(value), room);
    };
    status(2);
    page->onBOListChanged({{"bo-1", "Room A"}, {"bo-2", "Room B"}});
    EXPECT_EQ(box->count(), 3);
    userStatus(2, {"bo-2", "Room B"});
    EXPECT_EQ(box->currentData().toString(), "bo-2");
    page->onBOListChanged({{"bo-1", "Room A"}});
    EXPECT_EQ(box->currentIndex(), -1);
    status(3); // no room chosen counts as not the main session
    EXPECT_EQ(leave.count(), 1);
    box->setCurrentIndex(1);
    ASSERT_EQ(sw.count(), 1);
    EXPECT_EQ(sw.first().at(1).toString(), "bo-1");
    EXPECT_EQ(sw.first().at(0).toString(), "room-9");
    // The room's own move into a room the list lacks adds that room and keeps the selection; back in the main
    // session, a closing breakout sends nothing.
    userStatus(2, {"bo-3", "Room C"});
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), "Room C");
    EXPECT_EQ(box->currentData().toString(), "bo-1");
    userStatus(1, {"bo-3", "Room C"});
    EXPECT_EQ(box->currentIndex(), 0);
    status(3);
    EXPECT_EQ(leave.count(), 1);
    status(4);
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(box->parentWidget()->isHidden());
    status(2); // opened again before a new list: shown, and empty
    EXPECT_FALSE(box->parentWidget()->isHidden());
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(sw.count() + leave.count(), 2);
}

// The room makes its Dante device again after the channel counts change: Join waits for the device or its failure,
// and a failure or a room without Dante shows the red notice in place of the table.
TEST(RoomPage, DanteDeviceChangesHoldTheJoinButtonAndANoticeTakesTheTablesPlace) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    auto *join = page->findChild<QPushButton *>("joinMeetingButton");
    auto *table = page->findChild<QWidget *>("danteTable");
    auto *notice = page->findChild<QLabel *>("danteUnavailableLabel");
    QSignalSpy counts(page, &KRPageWidget::danteChannelsChanged);
    emit PageView::getSettingsDialog(*page)->danteChannelsChanged(8, 4);
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts.at(0), (QList<QVariant>{QStringLiteral("room-9"), 8, 4}));
    EXPECT_FALSE(join->isEnabled());
    page->onLocalNetworkAudioDeviceCreated();
    EXPECT_TRUE(join->isEnabled());

    page->onDanteChannelsChanged(2, 2);
    EXPECT_FALSE(join->isEnabled());
    page->onLocalNetworkAudioDeviceError();
    EXPECT_TRUE(join->isEnabled());
    EXPECT_TRUE(table->isHidden());
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), "No Dante device could be created on the network");
    page->onSupportDanteChanged(true);
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(notice->isHidden());
    page->onSupportDanteChanged(false);
    EXPECT_TRUE(table->isHidden());
    EXPECT_EQ(notice->text(), "Dante Network Audio control is not currently available") << "not the failure's notice";

    QLabel *description = nullptr;
    for (QLabel *l : page->findChild<QWidget *>("danteSection")->findChildren<QLabel *>())
        if (l->text().startsWith("Assign Kalo Room's Dante Tx channels")) description = l;
    ASSERT_NE(description, nullptr);
    page->dante_displayWiredConnectionRequired();
    EXPECT_EQ(description->text(), "Dante requires a wired internet connection. If you have multiple connections "
                                   "available, make sure Kalo Rooms is using a wired one in order to use Dante.");
}

TEST(ToggleImageCheckBox, SizesFromItsPicturesAndTogglesOnlyInsideItsEdges) {
    krc_test::TempDir dir;
    const QString checked = QString::fromStdString(dir.path()) + "/on.png";
    const QString unchecked = QString::fromStdString(dir.path()) + "/off.png";
    QPixmap on(40, 20);
    on.fill(Qt::green);
    ASSERT_TRUE(on.save(checked));
    QPixmap off(30, 30);
    off.fill(Qt::red);
    ASSERT_TRUE(off.save(unchecked));
    ToggleImageCheckBox box(checked, unchecked, nullptr);
    EXPECT_EQ(box.size(), QSize(40, 20)) << "first sized as the checked picture";
    EXPECT_EQ(box.sizeHint(), QSize(40, 30));
    ToggleImageCheckBox missing(checked, QStringLiteral("/no/such.png"), nullptr);
    EXPECT_EQ(missing.sizeHint(), QSize(40, 20));

    box.resize(100, 50);
    box.style_setBackgroundColor(Qt::blue);
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_FALSE(box.isChecked()) << "the first column is outside";
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(99, 49));
    EXPECT_TRUE(box.isChecked());
    // Checked: the 40x20 picture scaled to 100x50 fills the box; partly checked: the background only.
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 25), QColor(Qt::green));
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(box.grab().toImage().pixelColor(50, 25), QColor(Qt::blue));
}

// ---- automatic assignment, on tables filled directly ----

namespace {
void setNdiParticipantRows(KRNDITableWidget *t, int rows) {
    for (int r = 0; r < rows; ++r)
        ndidriver::chooseContent(t, r, KRNDITableWidget::NDI_PARTICIPANT);
}

// The page in a meeting whose room has `outputs` NDI outputs, the first `rows` of them participant channels.
KRNDITableWidget *meetingWithNdiParticipantRows(LonePage &lone, int outputs, int rows) {
    KRPageWidget *page = lone.page;
    page->meetingJoined();
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = outputs;
    // As the room's report arrives: its object writes the model, then the page shows the section.
    emit lone.room.ndiUpdateInfo(usage);
    page->processNDIEvents(usage);
    KRNDITableWidget *ndi = page->getNDITableWidget();
    EXPECT_EQ(ndi->rowCount(), outputs);
    setNdiParticipantRows(ndi, rows);
    return ndi;
}
} // namespace

TEST(RoomPage, AutomaticAssignmentFillsFreeParticipantChannelsByTheRulesAndStaysBoundedWhenRefused) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    KRNDITableWidget *ndi = meetingWithNdiParticipantRows(lone, 4, 3);
    ASSERT_EQ(ndi->getNumberOfUnassignedParticipantsChannels(), 3);

    auto list = participants(6);
    list[0].isHost = true;                 // excluded: hosts
    list[1].isMyself = true;               // excluded: the room itself
    list[2].videoStatus.isSending = false; // excluded: no video
    page->setParticipants(list);
    EXPECT_EQ(ndi->getAssignedUserIDs().size(), 0) << "off: nothing is assigned";

    QSignalSpy ndiSent(page, &KRPageWidget::ndiAssignChannel);
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    // Rows 0..2 take 104, 105, 106 in model order, each through the table's own request.
    ASSERT_EQ(ndiSent.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ndiSent.at(i).at(1).toInt(), 104 + i);
        EXPECT_EQ(ndiSent.at(i).at(3).toInt(), i + 1);
    }
    EXPECT_EQ(ndi->getAssignedUserIDs(), (QSet<int>{104, 105, 106}));
    EXPECT_EQ(page->findUserIDsToAssign(0, {}, true, true, true), QList<int>{});
    EXPECT_EQ(page->findUserIDsToAssign(3, {101}, true, true, true), (QList<int>{102, 103, 104}));
    EXPECT_EQ(page->findUserIDsToAssign(9, {}, false, false, true), (QList<int>{102, 104, 105, 106}));

    // The room drops every assignment it gets (a refusing room): while the room's answer is awaited the rows stay
    // held, and once that time has passed a user the room dropped is not offered to that table again, so no further
    // request goes out either way.
    for (int round = 0; round < 20; ++round) {
        if (round == 10) lone.room.autoAssigner().setAnswerTime(0);
        ndi->clearInMeetingData();
        ASSERT_EQ(ndi->getNumberOfUnassignedParticipantsChannels(), 3);
        page->autoAssignParticipants();
    }
    EXPECT_EQ(ndiSent.count(), 3);
    // Someone new is offered at once.
    list.push_back(participants(1, 107).front());
    page->setParticipants(list);
    ASSERT_EQ(ndiSent.count(), 4);
    EXPECT_EQ(ndiSent.last().at(1).toInt(), 107);
    EXPECT_EQ(ndiSent.last().at(3).toInt(), 1);

    // Turning it off keeps what is assigned and hides the marks.
    QLabel *mark = nullptr;
    for (QLabel *l : page->findChild<QWidget *>("ndiSection")->findChildren<QLabel *>())
        if (l->text() == PageWords::autoAssignEnabled()) mark = l;
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isHidden());
    settings->setAutoAssignEnabled(false);
    emit settings->autoAssignEnabledToggled();
    EXPECT_TRUE(mark->isHidden());
    EXPECT_EQ(ndi->getAssignedUserIDs(), QSet<int>{107});
    EXPECT_EQ(ndiSent.count(), 4);
}

// Someone the room reported gone is not put on an output again by a list read before they left (a reload in flight
// holds them), which no leave notice would ever free; after a list without them, their return is offered again.
TEST(RoomPage, AutomaticAssignmentDoesNotTakeBackSomeoneWhoLeftFromAListReadBefore) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    KRNDITableWidget *ndi = meetingWithNdiParticipantRows(lone, 2, 2);
    const auto list = participants(3); // 101, 102, 103
    page->setParticipants(list);
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    ASSERT_EQ(ndi->getAssignedUserIDs(), (QSet<int>{101, 102}));
    // The room answered long ago.
    lone.room.autoAssigner().setAnswerTime(0);
    page->autoAssignParticipants();
    QSignalSpy sent(page, &KRPageWidget::ndiAssignChannel);

    emit lone.room.participantsLeft({101}, {QStringLiteral("guid-101")});
    page->setParticipants(list); // read before 101 left
    const auto shownNow = [&] { return ndi->getAssignedUserIDs(); };
    EXPECT_FALSE(shownNow().contains(101));
    page->setParticipants({list[1], list[2]});
    EXPECT_EQ(shownNow(), (QSet<int>{102, 103}));
    for (int i = 0; i < sent.count(); ++i)
        EXPECT_NE(sent.at(i).at(1).toInt(), 101) << "request " << i;

    // 101 comes back, and takes the channel 103 leaves.
    emit lone.room.participantsLeft({103}, {QStringLiteral("guid-103")});
    page->setParticipants({list[0], list[1]});
    EXPECT_EQ(shownNow(), (QSet<int>{101, 102}));
}

// Someone whose leave notice comes after the list that took their row away is offered again when a later list, after
// one without them, brings them back; and the page keeps only the most recent leavers.
TEST(RoomPage, AutomaticAssignmentOffersAgainSomeoneAChangeBringsBack) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    KRNDITableWidget *ndi = meetingWithNdiParticipantRows(lone, 1, 1);
    const auto list = participants(2); // 101, 102
    page->setParticipants(list);
    CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page);
    settings->setAutoAssignEnabled(true);
    emit settings->autoAssignEnabledToggled();
    ASSERT_EQ(ndi->getAssignedUserIDs(), QSet<int>{101});
    lone.room.autoAssigner().setAnswerTime(0);

    page->setParticipants({list[1]});
    emit lone.room.participantsLeft({101}, {QStringLiteral("guid-101")});
    EXPECT_EQ(ndi->getAssignedUserIDs(), QSet<int>{102});
    page->setParticipants({});
    emit lone.room.participantsLeft({102}, {QStringLiteral("guid-102")});
    page->setParticipants({list[0]});
    EXPECT_EQ(ndi->getAssignedUserIDs(), QSet<int>{101}) << "back in the meeting, back on the output";

    // However long the meeting, what is kept of those who left stays bounded: by the meeting's size, here the least.
    AutoAssigner &assigner = lone.room.autoAssigner();
    const int kMax = assigner.leaversLimit();
    ASSERT_EQ(kMax, AutoAssigner::kLeastLeavers);
    for (int id = 1000; id < 1000 + 3 * kMax; ++id)
        assigner.noteLeft(id);
    const QSet<int> passedOver = assigner.passedOver(OutputFamily::Ndi);
    EXPECT_EQ(passedOver.size(), kMax);
    EXPECT_TRUE(passedOver.contains(1000 + 3 * kMax - 1));
    EXPECT_FALSE(passedOver.contains(1000));
    EXPECT_LE(assigner.leaversKept(), kMax);
}

// The pass chooses from what the participant rows hold now, however they were changed: after each change below the
// page's choice under every setting is the one a reading of every row gives.
TEST(RoomPage, AutomaticAssignmentChoosesFromTheRowsAsTheyAreAfterEveryKindOfChange) {
    LonePage lone;
    KRPageWidget *page = lone.page;
    auto list = participants(6);
    list[0].isHost = true;
    list[1].isMyself = true;
    list[2].videoStatus.isSending = false;
    page->setParticipants(list);
    QStandardItemModel *model = page->getParticipantsModel();
    const auto cell = [&](int row, int column) { return model->index(row, column); };
    // A participant as listed, with a change.
    const auto changed = [&](size_t at, const std::function<void(KRCSDK::MeetingParticipant &)> &change) {
        KRCSDK::MeetingParticipant p = list[at];
        change(p);
        return p;
    };
    const auto byReading = [&](bool hosts, bool nonVideo, bool self) {
        QList<int> ids;
        for (int r = 0; r < model->rowCount(); ++r) {
            bool ok = false;
            const int id = cell(r, ParticipantColumns::Id).data().toInt(&ok);
            const QString role = cell(r, ParticipantColumns::Role).data().toString();
            if (!hosts && (role == "Host" || role == "Co-host")) continue;
            if (!nonVideo && cell(r, ParticipantColumns::Video).data().toString() != "On") continue;
            if (!self && id == list[1].userID) continue; // the room itself
            if (ok && id != 0 && !ids.contains(id)) ids << id;
        }
        return ids;
    };
    // The room's list after each change, handed on whole and sorted as the facade hands it on.
    std::vector<KRCSDK::MeetingParticipant> room = list;
    const auto handOn = [&] {
        auto sorted = room;
        std::sort(sorted.begin(), sorted.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        page->setParticipants(sorted);
    };
    const auto change = [&](size_t at, const std::function<void(KRCSDK::MeetingParticipant &)> &how) {
        for (KRCSDK::MeetingParticipant &p : room)
            if (p.userID == list[at].userID) how(p);
        handOn();
    };
    const auto leaves = [&](std::initializer_list<size_t> at) {
        for (size_t i : at)
            std::erase_if(room, [&](const KRCSDK::MeetingParticipant &p) { return p.userID == list[i].userID; });
    };
    auto reordered = list;
    std::reverse(reordered.begin(), reordered.end());
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"as listed", [] {}},
        {"a co-host", [&] { change(3, [](auto &p) { p.isCohost = true; }); }},
        {"video off", [&] { change(4, [](auto &p) { p.videoStatus.hasSource = false; }); }},
        {"host no more",
         [&] {
             change(0, [](auto &p) {
                 p.isHost = false;
                 p.isGuest = true;
             });
         }},
        {"renamed, so moved", [&] { change(5, [](auto &p) { p.userName = "P00000"; }); }},
        {"a join, a leave and a raised hand",
         [&] {
             room.push_back(changed(5, [](auto &p) {
                 p.userID = 300;
                 p.userName = "P00100";
             })); // joins at the top
             leaves({1});
             change(4, [](auto &p) { p.handStatus.isRaised = true; });
         }},
        {"rows removed",
         [&] {
             leaves({0, 2});
             handOn();
         }},
        {"a row added",
         [&] {
             room.push_back(changed(5, [](auto &p) {
                 p.userID = 301;
                 p.userName = "Z";
             }));
             handOn();
         }},
        {"another order", [&] { page->setParticipants(reordered); }},
        {"the list again", [&] { page->setParticipants(list); }},
        {"emptied", [&] { page->setParticipants({}); }},
    };
    for (const auto &[what, change] : changes) {
        change();
        for (int settings = 0; settings < 8; ++settings) {
            const bool hosts = settings & 1, nonVideo = settings & 2, self = settings & 4;
            EXPECT_EQ(page->findUserIDsToAssign(100, {}, hosts, nonVideo, self), byReading(hosts, nonVideo, self))
                << what << ", settings " << settings;
        }
    }
}

// ---- against the simulated room ----

// Takes the addresses handed to the desktop instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

namespace {
// A paired room that offers Dante output and NDI on four outputs.
class RoomPageWiring : public PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.dante.supportsNetworkAudioBroadcast = true;
    }

    KRPageWidget *page() { return window->GetKRPageWidget("room-1"); }

    void joinMeeting() { JoinMeetingFromPage(page()); }

    // Each output family's model beside what the room carries on that family's outputs, by user (-1 for a GUID the
    // room's lists do not name).
    struct Family {
        const char *name;
        OutputsModel *table;
        std::function<QSet<int>()> held;
    };
    std::vector<Family> families() {
        const auto ndiHeld = [this] {
            QSet<int> held;
            sim->InspectDevices([&](const roomsim::RoomDeviceModels &d) {
                for (const auto &s : d.NdiUsage().pinned_sources())
                    if (s.source_type() == pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO) held.insert(s.source_id());
            });
            return held;
        };
        const auto hwioHeld = [this] {
            std::map<std::string, int> byGuid;
            for (const auto &list : {sim->ParticipantList(), sim->LeftParticipantList()})
                for (const auto &u : list)
                    byGuid.emplace(u.user_guid(), u.user_id());
            QSet<int> held;
            const pb::HWIOInfo info = sim->HwioInfo();
            for (const auto &card : info.device_infos())
                for (const auto &channel : card.channel_infos()) {
                    const auto &video = channel.assignment_status().video_assignment();
                    if (channel.modality() == pb::HWIOChannelInfo::OUTPUT &&
                        video.assignment_type() == pb::HWIOVideoAssignment::OUTPUT_FROM_USER &&
                        video.user_guid() != "0")
                        held.insert(byGuid.count(video.user_guid()) ? byGuid[video.user_guid()] : -1);
                }
            return held;
        };
        const auto danteHeld = [this] {
            QSet<int> held;
            sim->InspectDevices([&](const roomsim::RoomDeviceModels &d) {
                for (const auto &c : d.Connections())
                    if (c.resource_type() == pb::NetworkAudioBroadcastConnectionInfo::INDIVIDUAL_USER_AUDIO)
                        held.insert(c.user_id());
            });
            return held;
        };
        RoomOutputs *outputs = roomOf()->outputs();
        return {{"NDI", outputs->model(OutputFamily::Ndi), ndiHeld},
                {"HWIO", outputs->model(OutputFamily::Hwio), hwioHeld},
                {"Dante", outputs->model(OutputFamily::Dante), danteHeld}};
    }
    QSet<int> present() const {
        QSet<int> ids;
        for (const auto &u : sim->ParticipantList())
            ids.insert(u.user_id());
        return ids;
    }
    // Every participant channel of the family is filled, with someone present, and the rows show what the room holds.
    bool filled(const Family &f) const {
        const QSet<int> shown = f.table->getAssignedUserIDs();
        return f.table->getNumberOfUnassignedParticipantsChannels() == 0 && shown == f.held() &&
               (shown - present()).isEmpty();
    }
    static QList<int> sorted(const QSet<int> &ids) {
        QList<int> list = ids.values();
        std::sort(list.begin(), list.end());
        return list;
    }
    // The page's NDI table on `ndiOutputs` participant channels, the hardware output on a participant and every Dante
    // channel but the two kept for the room on participants, in the meeting the page is in.
    void makeParticipantChannels(int ndiOutputs) {
        KRPageWidget *p = page();
        pb::NDIUsageSettings ndiSettings = sim->NdiSettings();
        ndiSettings.set_output_count(ndiOutputs);
        sim->SetNdiSettings(ndiSettings);
        ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(ndiOutputs));
        KRNDITableWidget *ndi = p->getNDITableWidget();
        KRHWIOTableWidget *hwio = p->getHWIOTableWidget();
        KRDanteTableWidget *dante = p->getDanteTableWidget();
        ASSERT_TRUE(waitUntil(
            [&] { return ndi->rowCount() == ndiOutputs && hwio->rowCount() == 2 && dante->rowCount() >= 8; }));
        setNdiParticipantRows(ndi, ndiOutputs);
        const int outRow = hwio->findRowForChannel(1, 2);
        hwio->get_cell_comboBox(outRow, KRHWIOTableWidget::COL_CONTENT)
            ->setCurrentIndex(KRHWIOTableWidget::HWIO_PARTICIPANT);
        for (int r = 2; r < dante->rowCount(); ++r) {
            auto *box = qobject_cast<QComboBox *>(dante->cellWidget(r, 2));
            ASSERT_NE(box, nullptr);
            box->setCurrentIndex(1);
        }
    }
    void setAutoAssign(bool on) {
        CustomAvSettingsDialog *settings = PageView::getSettingsDialog(*page());
        settings->setAutoAssign_includeHosts(true);
        settings->setAutoAssign_includeNonVideoParticipants(true);
        settings->setAutoAssignEnabled(on);
        emit settings->autoAssignEnabledToggled();
    }
};
} // namespace

TEST_F(RoomPageWiring, JoinsWithTheRoomAndAnswersItsPromptsAndPasscodeWithoutWaiting) {
    KRPageWidget *p = page();
    ASSERT_TRUE(p->isPaired());
    roomsim::MeetingPlayOptions play;
    play.password = "4321";
    sim->SetMeetingPlay(play);
    // No passcode typed: the room's prompt is cancelled and the operator asked, without waiting in the callback.
    p->findChild<QLineEdit *>("meetingIdEdit")->setText("123456789");
    p->onJoinMeetingPressed();
    ASSERT_TRUE(waitUntil([&] { return PageView::currentMessageBox(*p) != nullptr; }))
        << static_cast<int>(sim->Phase());
    EXPECT_EQ(PageView::currentMessageBox(*p)->windowTitle(), PageWords::meetingPasswordRequired());
    EXPECT_TRUE(p->findChild<QPushButton *>("joinMeetingButton")->isEnabled());
    PageView::currentMessageBox(*p)->accept();

    p->findChild<QLineEdit *>("passcodeEdit")->setText("4321");
    joinMeeting();
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_IN_MEETING);

    // The room's consent prompt reaches the page; the operator's answer reaches the room.
    sim->ShowConsent(2);
    ASSERT_TRUE(waitUntil([&] { return !PageView::openConsentDialogs(*p).isEmpty(); }));
    PageView::openConsentDialogs(*p).first()->findChild<QPushButton *>("agreeBtn")->click();
    ASSERT_TRUE(waitUntil([&] { return !sim->PromptAnswers().empty(); }));
    EXPECT_EQ(sim->PromptAnswers().front().ToString(), "consent:2:agree");

    p->findChild<QPushButton *>("leaveMeetingButton")->click();
    ASSERT_TRUE(waitUntil([&] { return p->getMeetingStatus() == PageWords::notInMeeting(); }, 15000));
}

// The room's recording consent, its start-recording disclaimer, a customised disclaimer and a caption privacy alert
// each open a prompt on the page; the operator's answer from the prompt reaches the room: the consent, the agreement
// (after which the room records), the customised disclaimer's answer and the alert closed.
TEST_F(RoomPageWiring, AnswersTheRecordingConsentAndTheCaptionPrivacyAlertFromItsPrompts) {
    KRPageWidget *p = page();
    joinMeeting();
    const auto answerOnly = [&](const char *title) {
        ASSERT_TRUE(waitUntil([&] { return PageView::openConsentDialogs(*p).size() == 1; })) << title;
        ConsentDialog *prompt = PageView::openConsentDialogs(*p).first();
        // A prompt without a body shows its title as the body.
        const QLabel *body = prompt->findChild<QLabel *>("consentLbl");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ((prompt->windowTitle().isEmpty() ? body->text() : prompt->windowTitle()).toStdString(), title);
        EXPECT_FALSE(p->isEnabled()) << "the page waits for the prompt";
        prompt->findChild<QPushButton *>("agreeBtn")->click();
        EXPECT_TRUE(p->isEnabled());
    };

    sim->ShowRecordingConsent();
    answerOnly("This meeting is being recorded");
    ASSERT_TRUE(waitUntil([&] { return !sim->PromptAnswers().empty(); }));
    EXPECT_EQ(sim->PromptAnswers().back().ToString(), "recording:agree");

    sim->Recording(
        [](roomsim::RoomRecordingModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.ShowStartDisclaimer())); });
    answerOnly("Record this meeting to the cloud?");
    const auto recording = [&] {
        bool on = false;
        sim->Recording([&](roomsim::RoomRecordingModel &m, auto &) { on = m.recording; });
        return on;
    };
    ASSERT_TRUE(waitUntil(recording)) << "the room records once the disclaimer is agreed";

    sim->ShowCustomizedDisclaimer(2);
    answerOnly("Joining as a guest");
    ASSERT_TRUE(waitUntil([&] { return sim->PromptAnswers().size() == 2; }));
    EXPECT_EQ(sim->PromptAnswers().back().ToString(), "customized:2:agree") << "the answer names the room's disclaimer";

    sim->Captions([](roomsim::RoomCaptionModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.PrivacyAlert(1, pb::PRIVACY_ALERT_ACTION_SHOW)));
    });
    answerOnly("A participant has enabled Closed Captioning");
    std::vector<roomsim::CaptionAlertAnswer> answers;
    ASSERT_TRUE(waitUntil([&] {
        sim->Captions([&](roomsim::RoomCaptionModel &m, auto &) { answers = m.alertAnswers; });
        return !answers.empty();
    }));
    EXPECT_EQ(answers.back().kind, 1);
    EXPECT_EQ(answers.back().action, pb::PRIVACY_ALERT_ACTION_CLOSE) << "the shown alert is closed";
    EXPECT_TRUE(RequestsBeforeMarker(sim->Requests().size()).empty());
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << v.what;
}

TEST_F(RoomPageWiring, AutomaticAssignmentSendsTheRoomExactlyTheChosenRequestsAndARefusingRoomFewOnes) {
    KRPageWidget *p = page();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    joinMeeting();
    pb::NDIUsageSettings settings = sim->NdiSettings();
    settings.set_output_count(4);
    sim->SetNdiSettings(settings);
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    KRNDITableWidget *ndi = p->getNDITableWidget();
    KRHWIOTableWidget *hwio = p->getHWIOTableWidget();
    KRDanteTableWidget *dante = p->getDanteTableWidget();
    ASSERT_TRUE(waitUntil([&] { return ndi->rowCount() == 4 && hwio->rowCount() == 2 && dante->rowCount() > 4; }))
        << ndi->rowCount() << " " << hwio->rowCount() << " " << dante->rowCount();

    // The operator makes two NDI channels, the hardware output and two Dante channels participant channels.
    const size_t danteStart = danteRequests(*sim).size();
    setNdiParticipantRows(ndi, 2);
    const int outRow = hwio->findRowForChannel(1, 2);
    hwio->get_cell_comboBox(outRow, KRHWIOTableWidget::COL_CONTENT)
        ->setCurrentIndex(KRHWIOTableWidget::HWIO_PARTICIPANT);
    for (int r = 2; r < 4; ++r) {
        auto *box = qobject_cast<QComboBox *>(dante->cellWidget(r, 2));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(1);
    }
    EXPECT_EQ(ndi->getNumberOfUnassignedParticipantsChannels(), 2);
    EXPECT_EQ(hwio->getNumberOfUnassignedParticipantsChannels(), 1);
    EXPECT_EQ(dante->getNumberOfUnassignedParticipantsChannels(), 2);

    // The operator's own requests have reached the room before the pass starts.
    ASSERT_TRUE(waitUntil([&] { return danteRequests(*sim).size() >= danteStart + 2; }));
    const size_t ndiBefore = ndiRequests(*sim).size();
    const size_t danteBefore = danteRequests(*sim).size();
    // Ids as the room gives them; the first is the host, whom the pass leaves out.
    constexpr int kFirst = 16778240, kStep = 1024;
    const int u1 = kFirst + kStep, u2 = kFirst + 2 * kStep;
    auto list = participants(5, kFirst, kStep);
    list[0].isHost = true;
    p->setParticipants(list);
    PageView::getSettingsDialog(*p)->setAutoAssignEnabled(true);
    emit PageView::getSettingsDialog(*p)->autoAssignEnabledToggled();

    // NDI: the next two users on outputs 1 and 2.
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<NdiRequest> sent = ndiRequests(*sim);
        int n = 0;
        for (size_t i = ndiBefore; i < sent.size(); ++i)
            n += sent[i].sourceId > 0 && !sent[i].persistent;
        return n >= 2;
    }));
    std::vector<std::pair<int, int>> ndiUsers;
    for (size_t i = ndiBefore; i < ndiRequests(*sim).size(); ++i)
        if (ndiRequests(*sim)[i].sourceId > 0 && !ndiRequests(*sim)[i].persistent)
            ndiUsers.emplace_back(ndiRequests(*sim)[i].index, ndiRequests(*sim)[i].sourceId);
    EXPECT_EQ(ndiUsers, (std::vector<std::pair<int, int>>{{1, u1}, {2, u2}}));
    // HWIO: the first of them on the output channel.
    pb::HWIODeviceREQ request;
    ASSERT_TRUE(waitUntil([&] {
        return lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request) &&
               request.assign_device().assignment_status().video_assignment().user_guid() ==
                   "guid-" + std::to_string(u1);
    }));
    // Dante: both bound to the two channels (the Dante requests also hold the markers' connection lists).
    std::vector<int> bound;
    ASSERT_TRUE(waitUntil([&] {
        bound.clear();
        const std::vector<pb::NetworkAudioBroadcastREQ> all = danteRequests(*sim);
        for (size_t i = danteBefore; i < all.size(); ++i)
            if (all[i].operation_type() == pb::NetworkAudioBroadcastREQ::BIND_USER_AUDIO)
                bound.push_back(all[i].user_id());
        return bound.size() >= 2;
    }));
    EXPECT_EQ(bound, (std::vector<int>{u1, u2}));

    // The room refuses hardware assignments from now on: the pass after each refusal does not ask again for the
    // same user, so a few requests go out, not an endless stream.
    hwio->get_cell_comboBox(outRow, KRHWIOTableWidget::COL_CONTENT)->setCurrentIndex(KRHWIOTableWidget::HWIO_OFF);
    sim->SetRefuseAssignments(true);
    QSignalSpy errors(roomOf(), &RoomSession::hwio_assignDeviceError);
    QSignalSpy lists(roomOf(), &RoomSession::hwio_deviceListUpdate);
    const int hwioBefore = sim->CountPtRequests(pb::PTRequestProto::PT_HWIO_DEVICE);
    hwio->get_cell_comboBox(outRow, KRHWIOTableWidget::COL_CONTENT)
        ->setCurrentIndex(KRHWIOTableWidget::HWIO_PARTICIPANT);
    ASSERT_TRUE(waitUntil([&] { return errors.count() >= 1; })) << "the room's first refusal within 10 s";
    // Each refusal is applied to its channel, has the device list read again and a pass run on it; a room that goes
    // on refusing sees each participant asked for at most once, so the HWIO requests end (an endless loop sends some
    // in every round). The page reads the device list itself here, so the markers are Dante connection lists.
    AwaitNoMoreRequests([](const roomsim::Frame &f) { return f.IsPtRequest(pb::PTRequestProto::PT_HWIO_DEVICE); },
                        Marker::AudioConnections);
    EXPECT_LE(errors.count(), 5);
    EXPECT_LE(sim->CountPtRequests(pb::PTRequestProto::PT_HWIO_DEVICE) - hwioBefore, 2 * 5 + 2);
    // The list read again is an answer of its own, which may come after the last request went out.
    EXPECT_TRUE(waitUntil([&] { return lists.count() >= 1; })) << "the device list read again after a refusal";
    sim->SetRefuseAssignments(false);
}

namespace {
using RoomPageOnEachBroker = OnEachBroker<RoomPageWiring>;
} // namespace
INSTANTIATE_TEST_SUITE_P(Brokers, RoomPageOnEachBroker,
                         ::testing::Values(kwebtest::BrokerKind::Mosquitto, kwebtest::BrokerKind::Ejabberd),
                         brokerName);

// A meeting of 1,000 with churn reaches the page through the SDK, on either broker: once the churn is over, the page's
// participant model holds exactly the room's people.
TEST_P(RoomPageOnEachBroker, AThousandWithChurnEndsWithThePageHoldingTheRoomsPeople) {
    KRPageWidget *p = page();
    joinMeeting();
    ASSERT_EQ(sim->JoinParticipants(999).size(), 999u);
    sim->NotifyParticipantCount();
    QAbstractItemModel *model = p->getParticipantsModel();
    ASSERT_TRUE(waitUntil([&] { return model->rowCount() == 1000; }, 20000))
        << "the page shows " << model->rowCount() << " participants";
    sim->StartChurn({40, 40, std::chrono::milliseconds(30), 8});
    ASSERT_TRUE(waitUntil([&] { return !sim->ChurnRunning(); }, 20000)) << "the churn did not end";
    const auto sameAsTheRoom = [&] {
        QList<int> shown, room;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 1).data().toInt();
        for (const auto &u : sim->ParticipantList())
            room << u.user_id();
        std::sort(shown.begin(), shown.end());
        std::sort(room.begin(), room.end());
        return shown == room;
    };
    ASSERT_TRUE(waitUntil(sameAsTheRoom, 20000)) << "the page shows " << model->rowCount() << " participants";
    EXPECT_EQ(model->rowCount(), 1000);
}

// A meeting of 1,000 with 20 joining and 20 leaving at each batch, automatic assignment on, the longest present
// leaving first (those the pass put on the outputs): once the churn settles each family's table shows what the room
// holds, names nobody who left, and has every participant channel filled again.
TEST_F(RoomPageWiring, AfterChurnAtAThousandEveryFamilyShowsWhatTheRoomHoldsWithEveryChannelFilled) {
    KRPageWidget *p = page();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    joinMeeting();
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannels(4));
    ASSERT_EQ(sim->JoinParticipants(999).size(), 999u);
    QAbstractItemModel *people = p->getParticipantsModel();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == 1000; }, 20000)) << people->rowCount();
    setAutoAssign(true);

    const std::vector<Family> all = families();
    const auto allSettled = [&] {
        return std::all_of(all.begin(), all.end(), [&](const Family &f) { return filled(f); });
    };
    // The bounds are for a slow two-core sanitized build: each wait ends as soon as its condition holds.
    ASSERT_TRUE(waitUntil(allSettled, 60000)) << "every channel filled before the churn";

    sim->StartChurn({20, 20, std::chrono::milliseconds(250), 8});
    ASSERT_TRUE(waitUntil([&] { return !sim->ChurnRunning(); }, 60000)) << "the churn did not end";
    waitUntil(allSettled, 60000);
    for (const Family &f : all) {
        const QSet<int> shown = f.table->getAssignedUserIDs();
        EXPECT_TRUE((shown - present()).isEmpty())
            << f.name << ": rows name " << (shown - present()).size() << " who left";
        EXPECT_EQ(f.table->getNumberOfUnassignedParticipantsChannels(), 0) << f.name << ": free channels left";
        EXPECT_EQ(sorted(shown), sorted(f.held())) << f.name << ": the rows against what the room holds";
    }
}

// A meeting of 3,000 with automatic assignment on, then a change the room sends as three notices or more back to back
// (more than a thousand leave, the longest present first: those the passes put on the outputs and those next in line),
// each handled as it comes: a pass run on one notice chooses someone who leaves in a later one, and the room answers
// that request after they have left. Once the change is over every family's outputs hold people present, in the room
// and in the rows, and the room's answers since have not undone it.
TEST_F(RoomPageWiring, AfterAChangeInThreeNoticesAtThreeThousandEveryOutputHoldsSomeonePresent) {
    struct Case {
        const char *name;
        int leave;
        int join;
    };
    const Case cases[] = {{"2,500 of 3,000 leave", 2500, 0}, {"a swap of 1,500", 1500, 1500}};
    KRPageWidget *p = page();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    joinMeeting();
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannels(3));
    setAutoAssign(true);
    QAbstractItemModel *people = p->getParticipantsModel();
    const std::vector<Family> all = families();
    const auto allSettled = [&] {
        return std::all_of(all.begin(), all.end(), [&](const Family &f) { return filled(f); });
    };
    // The meeting has gone on for a while when the change comes: the passes' requests are answered and done, as a
    // pass finds them once the answer time has passed.
    AutoAssigner &assigner = roomOf()->autoAssigner();
    const auto answerTimePassed = [&] {
        assigner.setAnswerTime(0);
        for (const Family &f : all)
            assigner.settle(f.table->family(), f.table->getAssignedUserIDs());
        assigner.setAnswerTime(5000);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int more = 3000 - int(sim->ParticipantList().size());
        ASSERT_EQ(int(sim->JoinParticipants(more).size()), more);
        // The bounds are for a slow two-core sanitized build: each wait ends as soon as its condition holds.
        ASSERT_TRUE(waitUntil([&] { return people->rowCount() == 3000; }, 60000)) << people->rowCount();
        ASSERT_TRUE(waitUntil(allSettled, 60000)) << "every channel filled before the change";
        answerTimePassed();

        const std::vector<int> leaving = sim->LongestPresent(c.leave);
        // One change: the room sends it in notices of a thousand changes, back to back.
        if (c.join == 0)
            sim->LeaveParticipants(leaving);
        else
            sim->StartChurn({c.join, c.leave, std::chrono::milliseconds(10), 1});
        ASSERT_TRUE(waitUntil([&] { return !sim->ChurnRunning(); }));
        const int after = 3000 - c.leave + c.join;
        ASSERT_TRUE(waitUntil([&] { return people->rowCount() == after; }, 60000)) << people->rowCount();
        EXPECT_TRUE(waitUntil(allSettled, 30000));
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
        for (const Family &f : all) {
            const QSet<int> held = f.held();
            EXPECT_TRUE((held - present()).isEmpty())
                << f.name << ": the room holds " << (held - present()).size() << " who left";
            EXPECT_TRUE(filled(f)) << f.name << ": " << f.table->getNumberOfUnassignedParticipantsChannels()
                                   << " free channels, the rows show " << f.table->getAssignedUserIDs().size()
                                   << " people, the room holds " << held.size();
        }
    }
}

// Ten meetings of 10,000, each ended once 9,000 of it have left in one change (the room's notices of a thousand, back
// to back), with automatic assignment on: during each meeting the outputs remember the whole change's leavers, as many
// as the meeting's size and no more; each end hands that memory back (nothing is held of who left, by the outputs or by
// automatic assignment), so the heap in use after the tenth end is that after the first.
TEST_F(RoomPageWiring, TenMeetingsOfTenThousandWithMassLeavesHoldWhatOneDoes) {
    constexpr int kMeetings = 10, kPeople = 10000, kLeaving = 9000;
    KRPageWidget *p = page();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    QAbstractItemModel *people = p->getParticipantsModel();
    RoomSession *room = roomOf();
    RoomOutputs *outputs = room->outputs();
    AutoAssigner &assigner = room->autoAssigner();
    const std::vector<Family> all = families();
    const auto heldOfLeavers = [&] {
        qsizetype held = assigner.heldEntries();
        for (OutputFamily family : kOutputFamilies)
            held += outputs->model(family)->departedHeld();
        return held;
    };
    const auto allSettled = [&] {
        return std::all_of(all.begin(), all.end(), [&](const Family &f) { return filled(f); });
    };
    // The requests of the passes before the change are answered and done, as a pass finds them once the answer time
    // has passed.
    const auto answerTimePassed = [&] {
        assigner.setAnswerTime(0);
        for (const Family &f : all)
            assigner.settle(f.table->family(), f.table->getAssignedUserIDs());
        assigner.setAnswerTime(5000);
    };
    std::vector<size_t> heap;
    for (int meeting = 1; meeting <= kMeetings; ++meeting) {
        SCOPED_TRACE("meeting " + std::to_string(meeting));
        joinMeeting();
        if (meeting == 1) {
            ASSERT_NO_FATAL_FAILURE(makeParticipantChannels(3));
            setAutoAssign(true);
        }
        const int more = kPeople - int(sim->ParticipantList().size());
        ASSERT_EQ(int(sim->JoinParticipants(more).size()), more);
        // The bounds are for a slow two-core sanitized build: each wait ends as soon as its condition holds.
        ASSERT_TRUE(waitUntil([&] { return people->rowCount() == kPeople; }, 120000)) << people->rowCount();
        ASSERT_TRUE(waitUntil(allSettled, 60000)) << "every channel filled before the change";
        answerTimePassed();
        EXPECT_EQ(room->meetingSize(), kPeople);
        for (OutputFamily family : kOutputFamilies)
            EXPECT_EQ(outputs->model(family)->departedLimit(), kPeople) << int(family);
        EXPECT_EQ(assigner.leaversLimit(), kPeople);

        sim->LeaveParticipants(sim->LongestPresent(kLeaving));
        ASSERT_TRUE(waitUntil([&] { return people->rowCount() == kPeople - kLeaving; }, 120000)) << people->rowCount();
        // Every leaver of the change is recognised, by the key each family names people by.
        for (OutputFamily family : {OutputFamily::Ndi, OutputFamily::Hwio})
            EXPECT_EQ(outputs->model(family)->departedKept(), kLeaving) << int(family);
        EXPECT_TRUE(waitUntil(allSettled, 60000)) << "every channel filled with someone present after the change";

        sim->EndMeeting();
        ASSERT_TRUE(waitUntil([&] { return p->getMeetingStatus() == PageWords::notInMeeting(); }));
        ASSERT_TRUE(waitUntil([&] { return people->rowCount() == 0; }));
        EXPECT_EQ(heldOfLeavers(), 0) << "what the outputs and automatic assignment hold of who left";
        EXPECT_EQ(room->meetingSize(), 0);
        // What the room sent is recorded by the simulated room in this process: let it go before the heap is read.
        sim->ClearRecords();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPixmapCache::clear();
        heap.push_back(krctest::LiveHeapBytes());
        std::printf("meeting %d: live heap %zu KiB, resident %zu KiB\n", meeting, heap.back() >> 10,
                    krctest::ResidentBytes() >> 10);
    }
    // The allocator's own count under the sanitizer keeps freed blocks in quarantine for a while: the counts above
    // stand there, the heap's figure is read only outside it.
    if (krctest::UnderAddressSanitizer()) return;
    EXPECT_LE(double(heap.back()), 1.05 * double(heap.front())) << "live heap after the first and the tenth meeting";
}

// A meeting ends with automatic assignment on and every channel filled: NDI frees what the room frees, the hardware
// output the room would keep on a departed person is freed in the room, and the Dante channels, which the room takes
// no unbind for outside a meeting, show the people the room still routes until the next meeting starts. There every
// family frees and refills its channels with people present, as the room holds them.
TEST_F(RoomPageWiring, AfterAMeetingEveryFamilyShowsWhatTheRoomHoldsAndTheNextMeetingRefillsEveryChannel) {
    KRPageWidget *p = page();
    ASSERT_TRUE(waitUntil([&] { return danteSupport->count() > 0; }));
    joinMeeting();
    ASSERT_NO_FATAL_FAILURE(makeParticipantChannels(4));
    ASSERT_EQ(sim->JoinParticipants(15).size(), 15u);
    ASSERT_TRUE(waitUntil([&] { return p->getParticipantsModel()->rowCount() == 16; }));
    setAutoAssign(true);
    const std::vector<Family> all = families();
    const auto allFilled = [&] {
        return std::all_of(all.begin(), all.end(), [&](const Family &f) { return filled(f); });
    };
    ASSERT_TRUE(waitUntil(allFilled, 30000)) << "every channel filled in the first meeting";
    const QSet<int> firstMeeting = present();
    const QSet<int> danteBefore = all[2].held();
    ASSERT_FALSE(danteBefore.isEmpty());
    // The names on the Dante channels' participant buttons, by row.
    KRDanteTableWidget *danteTable = p->getDanteTableWidget();
    const auto danteNames = [&] {
        QMap<int, QString> names;
        for (int row = 0; row < danteTable->rowCount(); ++row)
            if (auto *button =
                    qobject_cast<QPushButton *>(danteTable->cellWidget(row, DanteOutputsModel::ColSelection)))
                names.insert(row, button->text());
        return names;
    };
    const QMap<int, QString> namedInTheMeeting = danteNames();
    ASSERT_EQ(namedInTheMeeting.size(), danteBefore.size());

    sim->EndMeeting();
    ASSERT_TRUE(waitUntil([&] { return p->getMeetingStatus() == PageWords::notInMeeting(); }));
    // No row says it waits for the room.
    const auto answered = [](const OutputsModel *m) {
        for (int row = 0; row < m->rowCount(); ++row) {
            const QString status = m->index(row, 0).data().toString();
            if (status.startsWith(QStringLiteral("Assigning")) || status.startsWith(QStringLiteral("Removing")))
                return false;
        }
        return true;
    };
    const auto settledOut = [&](const Family &f) {
        return f.table->getAssignedUserIDs() == f.held() && answered(f.table);
    };
    EXPECT_TRUE(waitUntil([&] { return std::all_of(all.begin(), all.end(), settledOut); }, 20000));
    for (const Family &f : all) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(sorted(f.table->getAssignedUserIDs()), sorted(f.held())) << "the rows against what the room holds";
    }
    sizeForPicture(*window, {1024, 768});
    chooseOutputs(*window, OutputFamily::Hwio);
    savePicture(*window, QStringLiteral("meeting-end-hwio"));
    chooseOutputs(*window, OutputFamily::Dante);
    savePicture(*window, QStringLiteral("meeting-end-dante"));
    EXPECT_TRUE(all[0].held().isEmpty()) << "the room freed its NDI outputs";
    EXPECT_TRUE(all[1].held().isEmpty()) << "the hardware output freed in the room";
    EXPECT_EQ(sorted(all[2].held()), sorted(danteBefore)) << "the room keeps its Dante routes out of a meeting";
    // The page shows the Dante routes the room reports, with the names the meeting gave them, not "Select Participant"
    // as the NDI and hardware outputs, which the room frees.
    EXPECT_EQ(danteNames(), namedInTheMeeting);
    for (const QString &name : namedInTheMeeting)
        EXPECT_NE(name, QStringLiteral("Select Participant"));

    joinMeeting();
    ASSERT_EQ(sim->JoinParticipants(15).size(), 15u);
    ASSERT_TRUE(waitUntil([&] { return p->getParticipantsModel()->rowCount() == 16; }));
    ASSERT_TRUE((present() & firstMeeting).size() <= 1) << "the room's own entry may be the same";
    EXPECT_TRUE(waitUntil(allFilled, 30000));
    for (const Family &f : all) {
        SCOPED_TRACE(f.name);
        const QSet<int> shown = f.table->getAssignedUserIDs();
        EXPECT_EQ(f.table->getNumberOfUnassignedParticipantsChannels(), 0) << "free channels left";
        EXPECT_EQ(sorted(shown), sorted(f.held())) << "the rows against what the room holds";
        EXPECT_TRUE((f.held() - present()).isEmpty()) << "the room still carries someone of the last meeting";
    }
    chooseOutputs(*window, OutputFamily::Dante);
    savePicture(*window, QStringLiteral("next-meeting-dante"));
}

TEST_F(RoomPageWiring, ClosingThePageWhileTheTokenIsRenewedLeavesNothingBehind) {
    QPointer<KRPageWidget> p = page();
    QSignalSpy renewals(p.data(), &KRPageWidget::accessTokenExpired);
    QSignalSpy renewed(facade, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated);
    // The tab is closed from inside the renewal's wait, as an operator's click would be.
    QTimer::singleShot(0, window.get(), [this] {
        emit WindowProbe::tabBar(*window)->tabCloseRequested(0);
        answerEndPairing(true);
    });
    p->onWebKRCPressed();
    EXPECT_EQ(renewals.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return p.isNull(); })) << "the page closed within 10 s";
    // The renewal has answered and what was to follow it has run: it asks nothing for the page that is gone.
    ASSERT_TRUE(waitUntil([&] { return renewed.count() > 0; })) << "the renewal's answer within 10 s";
    for (const fakeweb::LoggedRequest &r : g_web->Requests())
        EXPECT_EQ(r.path.find("virtual_controller"), std::string::npos) << "no request for a page that is gone";
}

// "Open Web KRC" keeps its "Loading..." while it waits; once a second has gone unanswered the page says above its bar
// what it waits for (the sign-in service renewing the session, then sending the web controller), each held back here
// by the fake web, and the words go with the answer.
TEST_F(RoomPageWiring, AWebControllerThatWaitsSaysWhatForOnThePage) {
    KRPageWidget *p = page();
    p->setId(QStringLiteral("rest-7"));
    g_web->Route("GET", "/v2/rooms/rest-7/virtual_controller",
                 [](const httplib::Request &, httplib::Response &res, fakeweb::FakeWeb::Context &) {
                     res.set_content(R"({"other":1})", "application/json"); // nothing to open
                 });
    auto *button = p->findChild<QPushButton *>("webControllerButton");
    auto *wait = p->findChild<QLabel *>("webControllerWait");
    ASSERT_NE(wait, nullptr);
    const struct {
        const char *held;
        QString words;
    } cases[] = {
        {"/refresh", PageWords::waitingForRenewal()},
        {"/v2/rooms/rest-7/virtual_controller", PageWords::waitingForWebController()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held);
        g_web->SetSwitch(c.held, {fakeweb::Switch::Slow, 0, 2500});
        p->onWebKRCPressed();
        EXPECT_EQ(button->text(), "Loading...");
        EXPECT_TRUE(wait->isHidden()) << "nothing said before a second";
        EXPECT_TRUE(waitUntil([&] { return !wait->isHidden() && wait->text() == c.words; }))
            << wait->text().toStdString();
        EXPECT_EQ(wait->accessibleName(), c.words);
        EXPECT_EQ(button->text(), "Loading...");
        sizeForPicture(*window, {1024, 768});
        savePicture(*window,
                    QStringLiteral("web-controller-waits-for-") + QString::fromLatin1(c.held).section('/', -1));
        ASSERT_TRUE(waitUntil([&] { return !WaitingButton::isWaiting(button); }, 15000));
        EXPECT_TRUE(wait->isHidden()) << "the words go with the answer";
        g_web->ClearSwitches();
    }
}

TEST_F(RoomPageWiring, WebControllerOpensOnlyWebAddressesAndReportsServerErrors) {
    KRPageWidget *p = page();
    p->setId(QStringLiteral("rest-7"));
    UrlCatcher opened;
    for (const char *scheme : {"https", "http", "file", "javascript", "smb"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &opened, "open");
    std::string answer;
    int status = 200;
    g_web->Route("GET", "/v2/rooms/rest-7/virtual_controller",
                 [&](const httplib::Request &, httplib::Response &res, fakeweb::FakeWeb::Context &) {
                     res.status = status;
                     res.set_content(answer, "application/json");
                 });
    auto *button = p->findChild<QPushButton *>("webControllerButton");
    // The log lines of the web controller: the failure's name only for a refused sign-in, never the link or the token.
    const auto webLines = [](const QStringList &lines) {
        QStringList out;
        for (const QString &l : lines)
            if (l.contains(QLatin1String("webkrc"))) out << l;
        return out;
    };
    const struct {
        std::string body;
        int status;
        bool opens;
        bool error;
        QString log; // the line about the answer; a 401's ends in the reply's own error text
    } cases[] = {
        {R"({"url":"https://controller.localhost/r/7"})", 200, true, false, "debug:opening webkrc at "},
        {R"({"url":"file:///etc/passwd"})", 200, false, true, "debug:webkrc answer is not a web address"},
        {R"j({"url":"javascript:alert(1)"})j", 200, false, true, "debug:webkrc answer is not a web address"},
        {R"({"other":1})", 200, false, false, ""},
        {"not json", 200, false, true, "debug:couldn't parse response from webkrc url request"},
        {"", 401, false, true, "debug:Request for webkrc failed, error: AuthenticationRequiredError, errStr: "},
        {"", 500, false, true, ""}};
    for (const auto &c : cases) {
        answer = c.body;
        status = c.status;
        opened.urls.clear();
        if (PageView::currentMessageBox(*p)) PageView::currentMessageBox(*p)->close();
        ASSERT_TRUE(waitUntil([&] { return !PageView::currentMessageBox(*p); })) << "the last case's message box gone";
        LogCapture log;
        p->onWebKRCPressed();
        EXPECT_EQ(button->text(), "Loading...");
        EXPECT_TRUE(WaitingButton::isWaiting(button));
        ASSERT_TRUE(waitUntil([&] { return !WaitingButton::isWaiting(button); })) << c.body;
        EXPECT_EQ(button->text(), "Open Web KRC");
        EXPECT_EQ(opened.urls.size(), c.opens ? 1 : 0) << c.body;
        EXPECT_EQ(PageView::currentMessageBox(*p) != nullptr, c.error) << c.body;
        if (QMessageBox *box = PageView::currentMessageBox(*p)) {
            EXPECT_EQ(box->windowTitle(), "Server Error.");
            EXPECT_EQ(box->text(), "Error loading web KRC, try again in a few minutes.");
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->parentWidget(), p->parentWidget());
        }
        const QStringList lines = webLines(log.take());
        if (c.log.isEmpty()) {
            EXPECT_EQ(lines, QStringList{}) << c.body << " " << c.status;
        } else {
            ASSERT_EQ(lines.size(), 1) << c.body << " " << c.status;
            EXPECT_TRUE(lines[0].startsWith(c.log)) << lines[0].toStdString();
            EXPECT_FALSE(lines[0].contains(QLatin1Char('"'))) << "no text of the line is quoted";
        }
    }
    const auto requestsTo = [](const std::string &path) {
        std::vector<fakeweb::LoggedRequest> out;
        for (const fakeweb::LoggedRequest &r : g_web->Requests())
            if (r.path == path) out.push_back(r);
        return out;
    };
    ASSERT_FALSE(requestsTo("/v2/rooms/rest-7/virtual_controller").empty());
    EXPECT_EQ(requestsTo("/v2/rooms/rest-7/virtual_controller").back().query, "pre_authenticated_link=true");
    EXPECT_EQ(requestsTo("/v2/rooms/rest-7/virtual_controller").back().headers.at("content-type"), "application/json");
    // Each request goes out after the token renewal has answered, with the renewed token.
    std::string authorization;
    for (const fakeweb::LoggedRequest &r : g_web->Requests())
        if (r.path == "/v2/rooms/rest-7/virtual_controller") authorization = r.headers.at("authorization");
    EXPECT_EQ(authorization, "Bearer " + qApp->property("km_api_access_token").toString().toStdString());
    // Each request's network manager is released once its answer is handled.
    ASSERT_TRUE(waitUntil([&] { return p->findChildren<QNetworkAccessManager *>().isEmpty(); }));
    // A page without its REST id asks for the path with an empty room segment.
    if (PageView::currentMessageBox(*p)) PageView::currentMessageBox(*p)->close();
    p->setId(QString());
    p->onWebKRCPressed();
    ASSERT_TRUE(waitUntil([&] { return !WaitingButton::isWaiting(button); }));
    EXPECT_FALSE(requestsTo("/v2/rooms//virtual_controller").empty());
    // An id with the URL's own signs in it stays one segment of the path: it moves neither the path nor the query.
    if (PageView::currentMessageBox(*p)) PageView::currentMessageBox(*p)->close();
    p->setId(QStringLiteral("r/../7?x=1#y"));
    p->onWebKRCPressed();
    ASSERT_TRUE(waitUntil([&] { return !WaitingButton::isWaiting(button); }));
    ASSERT_FALSE(requestsTo("/v2/rooms/r/../7?x=1#y/virtual_controller").empty());
    EXPECT_EQ(requestsTo("/v2/rooms/r/../7?x=1#y/virtual_controller").back().query, "pre_authenticated_link=true");
    // Signed out: no token, so the button is idle again at once and nothing is asked.
    const size_t asked = g_web->Requests().size();
    const QVariant token = qApp->property("km_api_access_token");
    qApp->setProperty("km_api_access_token", QString());
    p->setId(QStringLiteral("rest-7"));
    p->onWebKRCPressed();
    EXPECT_FALSE(WaitingButton::isWaiting(button));
    EXPECT_EQ(button->text(), "Open Web KRC");
    // A request would have its network manager from the press on.
    EXPECT_TRUE(p->findChildren<QNetworkAccessManager *>().isEmpty());
    EXPECT_EQ(g_web->Requests().size(), asked);
    qApp->setProperty("km_api_access_token", token);
    for (const char *scheme : {"https", "http", "file", "javascript", "smb"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

#include "RoomPageTest.moc"
