// Where the keys go on the main window and the room page, against the simulated room: the room tabs by arrow and
// Delete, the tab's "×", the bar's order as it reads, the keys after Join, Leave, Unpair and "Open Web KRC", after the
// participant picker's Confirm, and every stop named; and what is said to a screen reader when the room's state
// changes, once each time.

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTabBar>
#include <QTableView>
#include <QtTest/QTest>

#include "../outputs/DialogDriver.h"
#include "../outputs/HWIOFixture.h"
#include "../outputs/NDITableDriver.h"
#include "MainWindowTestProbe.h"
#include "PairedRoom.h"
#include "common/Announcer.h"
#include "common/PressGuard.h"
#include "common/WaitingButton.h"
#include "dialogs/EndPairingQuestion.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/KRNDITableWidget.h"
#include "room/PairingResult.h"
#include "room/PairingWords.h"
#include "room/RoomSession.h"

using namespace pairedroom;

namespace focus_paths_test {

// What a window says to a screen reader while a test runs, in order.
struct Announcements {
    QStringList said;
    explicit Announcements(QWidget *window) {
        QObject::connect(Announcer::of(window), &Announcer::said, window, [this](const QString &t) { said << t; });
    }
};

QWidget *keys() { return QApplication::focusWidget(); }

// The desktop gives the window back the keys once a dialog over it closes, or gives them to a dialog that opens (the
// test's screen has no window manager to do it).
void backToWindow(QWidget *window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// The name a screen reader reads for a widget.
QString nameOf(QWidget *w) {
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

// The stops Tab reaches from `from`, in order, until it comes back to it (at most `most`).
QList<QWidget *> tabStops(QWidget *from, int most = 400) {
    QList<QWidget *> stops{from};
    from->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < most; ++i) {
        QTest::keyClick(keys(), Qt::Key_Tab);
        if (keys() == from || !keys()) break;
        stops << keys();
    }
    return stops;
}

class FocusPaths : public PairedRoom {
protected:
    void SetUp() override {
        PairedRoom::SetUp();
        if (HasFatalFailure()) return;
        // In the application's style, whose marks show where the keys are.
        QFile qss(QStringLiteral(":/styles/app_style.qss"));
        ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
        window->setStyleSheet(QString::fromUtf8(qss.readAll()));
        window->resize(1024, 768);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        page = window->GetKRPageWidget("room-1");
        ASSERT_TRUE(page && page->isPaired());
        // The pairing's words said, once the window settled from the page made for the room.
        ASSERT_TRUE(waitUntil([&] { return PairingWords::of(window.get())->waiting().isEmpty(); }, 10000));
    }
    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(QLatin1String(name)); }
    KRPageWidget *page = nullptr;
};

// Join, Leave and Unpair each hide or take out of use the control that had the keys: the keys go to the control in
// its place, not to the next one in the window; each change of the room's state is said once.
TEST_F(FocusPaths, TheKeysStayInTheBarThroughJoinLeaveAndUnpairAndEachChangeIsSaid) {
    Announcements announcements(window.get());
    page->findChild<QLineEdit *>("meetingIdEdit")->setText("123456789");
    button("joinMeetingButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::inMeeting(); }, 15000));
    EXPECT_EQ(keys(), button("leaveMeetingButton")) << nameOf(keys()).toStdString();
    savePicture(*window, QStringLiteral("keys-on-leave-after-join"));
    // The press is said as it is taken, the meeting once the page has settled.
    ASSERT_TRUE(waitUntil([&] { return announcements.said.size() == 2; }, 5000));

    // (Leave takes no press until the double-click time from Join's press has passed: that is Join's press again.)
    ASSERT_TRUE(waitUntil([&] { return !WaitingButton::refusesPresses(button("leaveMeetingButton")); }));
    QTest::keyClick(keys(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::notInMeeting(); }, 15000));
    EXPECT_EQ(keys(), button("joinMeetingButton")) << nameOf(keys()).toStdString();
    ASSERT_TRUE(waitUntil([&] { return announcements.said.size() == 3; }, 5000));

    button("unpairButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys(), Qt::Key_Space);
    ASSERT_FALSE(page->isPaired());
    EXPECT_EQ(keys(), button("pairButton")) << nameOf(keys()).toStdString();
    EXPECT_EQ(announcements.said, (QStringList{QStringLiteral("Joining"), PageWords::inMeeting(),
                                               PageWords::notInMeeting(), PageWords::notPaired()}));
}

// Every room's pairing is said, in the order it happened, once the window has settled from the pages made, shown or
// rebuilt: a failure once for each cause and a stop with its reason on the page shown, and the words of a room behind
// another tab after its name.
TEST_F(FocusPaths, EveryRoomsPairingIsSaidInTurnOnceTheWindowSettles) {
    Announcements announcements(window.get());
    page->onUnpairPressed();
    ASSERT_EQ(announcements.said, QStringList{PageWords::notPaired()});
    RoomSession *room = facade->session(QStringLiteral("room-1"));
    ASSERT_NE(room, nullptr);
    emit room->roomPairingRetrying(100, 30, false); // as the room's object tells a failed attempt
    ASSERT_TRUE(waitUntil([&] { return announcements.said.size() == 2; }, 5000));
    EXPECT_TRUE(announcements.said[1].startsWith(QStringLiteral("Pairing failed: ")))
        << announcements.said[1].toStdString();
    EXPECT_EQ(announcements.said[1], page->findChild<QLabel *>(QStringLiteral("pageMessage"))->text());
    window->onRoomPairingStopped(QStringLiteral("room-1"), QStringLiteral("the room refused this controller"));
    ASSERT_EQ(announcements.said.size(), 3) << "said at once in a settled window";
    EXPECT_EQ(announcements.said[2], PageWords::pairingStopped(QStringLiteral("the room refused this controller")));

    // A page made and shown: what the room behind it meets waits for the window to settle, then comes first.
    window->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
    WindowProbe::tabBar(*window)->setCurrentIndex(1);
    ASSERT_FALSE(page->isVisible());
    KRPageWidget *shown = window->GetKRPageWidget(QStringLiteral("room-2"));
    ASSERT_TRUE(shown && shown->isVisible());
    emit room->roomPairingRetrying(408, 30, false);
    shown->pairButtonPressed();
    EXPECT_EQ(announcements.said.size(), 3) << "said amid the new page's changes";
    ASSERT_TRUE(waitUntil([&] { return announcements.said.size() >= 5; }, 10000))
        << announcements.said.join(" | ").toStdString();
    EXPECT_EQ(announcements.said[3], page->getRoomName() + QStringLiteral(": ") +
                                         page->findChild<QLabel *>(QStringLiteral("pageMessage"))->text());
    EXPECT_EQ(announcements.said[4], PageWords::pairing());
}

// A button that waits for the answer to its press (Open Web KRC, Join, Pair) keeps the keys, says what it waits for
// as the press is taken, is busy to a screen reader, and takes no second press, by key, pointer or a reader's action
// (the refusal said once), so that the press
// anyone gives again when nothing seems to happen acts on nothing; once answered, the keys are on the button, or on
// the one that took its place.
TEST_F(FocusPaths, AWaitingButtonKeepsTheKeysAndTakesNoSecondPress) {
    const struct {
        const char *button;
        const char *waiting;
        const char *keysAfter;
    } kinds[] = {
        {"webControllerButton", "Loading...", "webControllerButton"},
        {"joinMeetingButton", "Joining", "leaveMeetingButton"},
        {"pairButton", "Pairing...", "unpairButton"},
    };
    Announcements announcements(window.get());
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.button);
        announcements.said.clear();
        QSignalSpy renewals(page, &KRPageWidget::accessTokenExpired);
        QSignalSpy joins(page, &KRPageWidget::joinMeeting);
        QSignalSpy pairings(page, &KRPageWidget::pairRoom);
        const auto presses = [&] { return renewals.count() + joins.count() + pairings.count(); };
        if (kind.button == std::string("joinMeetingButton"))
            page->findChild<QLineEdit *>("meetingIdEdit")->setText("123456789");
        if (kind.button == std::string("pairButton")) page->onUnpairPressed();
        QPushButton *b = button(kind.button);
        b->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(keys(), b);
        // (The unpair moved the keys to Pair: the operator's press comes after the double-click time.)
        ASSERT_TRUE(waitUntil([&] { return !WaitingButton::refusesPresses(b); }));
        QTest::keyClick(b, Qt::Key_Space);
        ASSERT_EQ(presses(), 1);
        // The answer comes through the event loop, which has not run since the press.
        ASSERT_TRUE(WaitingButton::isWaiting(b));
        EXPECT_EQ(keys(), b) << nameOf(keys()).toStdString();
        EXPECT_EQ(nameOf(b), kind.waiting);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
        EXPECT_TRUE(a->state().busy);
        EXPECT_TRUE(a->state().focused);
        // Pressed again every way an operator presses: nothing more is sent, and the keys stay.
        QTest::keyClick(keys(), Qt::Key_Space);
        QTest::keyClick(keys(), Qt::Key_Return);
        QTest::mouseClick(b, Qt::LeftButton);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(presses(), 1);
        // The press taken is said, and once a refused one (as long as the answer has not come).
        EXPECT_TRUE(announcements.said.contains(QLatin1String(kind.waiting)))
            << announcements.said.join('|').toStdString();
        if (WaitingButton::isWaiting(b))
            EXPECT_EQ(announcements.said.count(QStringLiteral("Press not taken: still ") + kind.waiting), 1)
                << announcements.said.join('|').toStdString();
        // (A room may have answered meanwhile: its answer may move the keys.)
        if (WaitingButton::isWaiting(b)) EXPECT_EQ(keys(), b) << nameOf(keys()).toStdString();
        if (kind.button == std::string("webControllerButton"))
            savePicture(*window, QStringLiteral("open-web-krc-loading"));
        ASSERT_TRUE(waitUntil([&] { return !WaitingButton::isWaiting(b); }, 15000));
        // The room's web controller may not be found; its message, once closed, leaves the keys on the button too.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) box->accept();
        backToWindow(window.get());
        EXPECT_TRUE(waitUntil([&] { return keys() == button(kind.keysAfter); })) << nameOf(keys()).toStdString();
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(b)->state().busy);
        EXPECT_EQ(presses(), 1);
        if (kind.button == std::string("joinMeetingButton")) {
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            QTest::keyClick(keys(), Qt::Key_Space);
            ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::notInMeeting(); }, 15000));
        }
    }
}

// A press that comes as the program moves the keys (the room's answer hid the control that had them, a control went
// out of use under them) was meant for the control that went: the one the keys came to takes none until the desktop's
// double-click time has passed, and the refusal is said once; the operator's own press after that is taken.
TEST_F(FocusPaths, APressAsTheKeysArriveIsRefusedAndSaid) {
    const QString refused = QStringLiteral("Press not taken: the keys have just come to %1.");
    Announcements announcements(window.get());
    QSignalSpy leaves(page, &KRPageWidget::leaveMeeting);
    QSignalSpy pairings(page, &KRPageWidget::pairRoom);
    page->findChild<QLineEdit *>("meetingIdEdit")->setText("123456789");
    button("joinMeetingButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return keys() == button("leaveMeetingButton"); }, 15000));
    QTest::keyClick(keys(), Qt::Key_Space);
    QTest::keyClick(keys(), Qt::Key_Return);
    EXPECT_EQ(leaves.count(), 0);
    EXPECT_EQ(announcements.said.count(refused.arg(QStringLiteral("Leave Meeting"))), 1)
        << announcements.said.join('|').toStdString();
    savePicture(*window, QStringLiteral("press-refused-on-leave"));

    // Out of use under the keys: Qt hands them on as a Tab would, and the next control takes no press either.
    button("unpairButton")->setFocus(Qt::TabFocusReason);
    button("unpairButton")->setEnabled(false);
    QWidget *next = keys();
    ASSERT_NE(next, button("unpairButton"));
    EXPECT_TRUE(PressGuard::refuses(next)) << nameOf(next).toStdString();
    button("unpairButton")->setEnabled(true);

    // Unpair: the keys go to Pair, which does not pair the room again.
    ASSERT_TRUE(waitUntil([&] { return !PressGuard::refuses(keys()); }));
    button("unpairButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys(), Qt::Key_Space);
    ASSERT_FALSE(page->isPaired());
    ASSERT_EQ(keys(), button("pairButton"));
    QTest::keyClick(keys(), Qt::Key_Space);
    EXPECT_EQ(pairings.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return !PressGuard::refuses(keys()); }));
    QTest::keyClick(keys(), Qt::Key_Space);
    EXPECT_EQ(pairings.count(), 1);
}

// Meeting ID reached by Tab selects its text, as a field reached by Tab does (here once its focus has been told: a
// reader takes a field whose caret moved before its focus as focused already, and says nothing of it; Orca's own test
// of it is app_orca_keys), and gives a reader its text whole.
TEST_F(FocusPaths, AFieldReachedByTabSelectsItsTextAndIsReadWhole) {
    auto *field = page->findChild<QLineEdit *>("meetingIdEdit");
    QWidget *before = button("microphoneSelectionButton");
    for (const QString &typed : {QString(), QStringLiteral("811220044")}) {
        SCOPED_TRACE(typed.toStdString());
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys(), Qt::Key_Tab);
        ASSERT_EQ(keys(), field) << nameOf(keys()).toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(field->selectedText(), field->text());
        if (typed.isEmpty()) QTest::keyClicks(field, QStringLiteral("811220044"));
    }
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), "811220044");
    // Left by Tab, it keeps its selection until the keys are elsewhere (dropped while it had them, a reader on it says
    // "text unselected"), then drops it.
    bool selectedAsTheKeysMoved = false;
    const QMetaObject::Connection moved =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *old, QWidget *) {
            if (old == field) selectedAsTheKeysMoved = field->hasSelectedText();
        });
    QTest::keyClick(field, Qt::Key_Tab);
    QObject::disconnect(moved);
    ASSERT_NE(keys(), field);
    EXPECT_TRUE(selectedAsTheKeysMoved);
    ASSERT_TRUE(waitUntil([&] { return !field->hasSelectedText(); }, 2000));
    // One run of the whole text, wherever it is asked (the desktop's interface told an empty run at each offset).
    for (int offset : {0, 4, 8, 9}) {
        text->attributes(offset, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 9)) << offset;
    }
    // A password field gives a reader none of its text.
    auto *passcode = page->findChild<QLineEdit *>("passcodeEdit");
    passcode->setText(QStringLiteral("4321"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(passcode)->textInterface()->text(0, 4), QString());
}

// A pairing is said as it starts, each wait and each cause once however many attempts meet it again, and its end:
// the room paired, said once, last.
TEST_F(FocusPaths, APairingsStartWaitsCausesAndEndAreEachSaidOnce) {
    Announcements announcements(window.get());
    page->onUnpairPressed();
    announcements.said.clear();
    RoomSession *room = facade->session(QStringLiteral("room-1"));
    ASSERT_NE(room, nullptr);
    page->pairButtonPressed();
    const auto count = [&](const QString &text) { return int(announcements.said.count(text)); };
    const auto starting = [&](const QString &head) {
        return int(std::count_if(announcements.said.cbegin(), announcements.said.cend(),
                                 [&](const QString &t) { return t.startsWith(head); }));
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        emit room->roomPairingRetrying(PairingResult::kVerifyTimedOut, 2, true); // as the room's object tells a failure
        emit room->roomPairingAttempt();
        emit room->pairingWaitsFor(RoomSession::PairingWait::Room);
    }
    ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return starting(QStringLiteral("Paired to ")) == 1; }));
    QTest::qWait(1000);
    // Said in the order it happened, a pairing over quickly too: its start first, its end last.
    EXPECT_EQ(count(PageWords::pairing()), 1) << announcements.said.join(" | ").toStdString();
    EXPECT_EQ(announcements.said.value(0), PageWords::pairing()) << announcements.said.join(" | ").toStdString();
    EXPECT_TRUE(announcements.said.constLast().startsWith(QStringLiteral("Paired to ")))
        << announcements.said.join(" | ").toStdString();
    EXPECT_EQ(starting(QStringLiteral("Pairing failed: the room took the connection but did not answer")), 1)
        << announcements.said.join(" | ").toStdString();
    EXPECT_LE(count(PageWords::waitingForRoom()), 1) << announcements.said.join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("Paired to %1.").arg(page->getRoomName())), 1)
        << announcements.said.join(" | ").toStdString();
}

// Tab goes through the window as it reads: the header, the room's settings, its tables, then the bar left to right;
// every stop has a name.
TEST_F(FocusPaths, TabFollowsTheScreensOrderAndEveryStopIsNamed) {
    QTabBar *tabs = WindowProbe::tabBar(*window);
    const QList<QWidget *> stops = tabStops(tabs);
    QStringList names;
    for (QWidget *w : stops)
        names << nameOf(w);
    const auto at = [&](const char *objectName) {
        for (int i = 0; i < stops.size(); ++i)
            if (stops[i]->objectName() == QLatin1String(objectName)) return i;
        return -1;
    };
    for (int i = 0; i < stops.size(); ++i)
        EXPECT_FALSE(names[i].isEmpty()) << "stop " << i << " (" << stops[i]->metaObject()->className() << " "
                                         << stops[i]->objectName().toStdString() << ") after "
                                         << (i ? names[i - 1].toStdString() : "");
    ASSERT_GE(stops.size(), 2);
    EXPECT_EQ(stops[1], tabs->tabButton(0, QTabBar::RightSide)) << "the tab's \u00d7 right after the tabs";
    EXPECT_EQ(names[1], EndPairingQuestion::removeRoomText(page->getRoomName()));
    const int settings = at("settingsButton");
    const QWidget *firstNdi = ndidriver::contentBox(page->getNDITableWidget(), 0);
    const int ndi = int(stops.indexOf(const_cast<QWidget *>(firstNdi)));
    ASSERT_GE(settings, 0);
    ASSERT_GE(ndi, 0);
    EXPECT_LT(at("outputsButton"), settings);
    EXPECT_LT(settings, ndi) << "Custom AV Settings, at the top right, before the tables";
    // The bar out of a meeting, as it reads.
    QStringList bar;
    for (const char *name : {"unpairButton", "webControllerButton", "cameraSelectionButton",
                             "microphoneSelectionButton", "meetingIdEdit", "passcodeEdit", "joinMeetingButton"})
        bar << QString::number(at(name));
    QStringList sorted = bar;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(bar, sorted) << names.join(" | ").toStdString();
    EXPECT_GT(at("unpairButton"), ndi) << "the bar after the tables";
    EXPECT_EQ(names[at("meetingIdEdit")], "Meeting ID");
    EXPECT_EQ(names[at("passcodeEdit")], "Passcode");

    // The room selector: no nameless stop between its tag box and its first room, and "Add Rooms" shows the keys.
    window->sl_openKRSelector();
    QWidget *selector = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("RoomSelectionDialog") && top->isVisible()) selector = top;
    ASSERT_NE(selector, nullptr);
    selector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(selector));
    QWidget *add = selector->findChild<QPushButton *>(QStringLiteral("applyButton"));
    ASSERT_NE(add, nullptr);
    for (QWidget *w : tabStops(add, 60))
        EXPECT_FALSE(nameOf(w).isEmpty()) << w->metaObject()->className() << " in the room selector";
    add->setFocus(Qt::TabFocusReason);
    savePicture(*selector, QStringLiteral("keys-on-add-rooms"));
    selector->close();
}

// Shift+Tab from the header's first control goes to the bar's last, also once the room's report placed new controls
// in a table after the page was shown; no container on the way to the page is told to a reader as a layered pane.
TEST_F(FocusPaths, ShiftTabFromTheHeaderReachesTheBarsLastControl) {
    KRCSDK::HWIOInfo more = hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1), hwiofx::outputChannel(2)}),
                                          hwiofx::device(2, {hwiofx::outputChannel(1, "Late Output")})});
    page->updateHWIODevices(more);
    QCoreApplication::processEvents();
    QWidget *first = window->findChild<QPushButton *>(QStringLiteral("headerPairButton"));
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys(), Qt::Key_Backtab);
    EXPECT_EQ(keys(), button("joinMeetingButton")) << nameOf(keys()).toStdString();
    for (QWidget *w = page; w && w != window.get(); w = w->parentWidget())
        EXPECT_NE(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::LayeredPane)
            << w->metaObject()->className();
}

// Left and Right switch the room and keep the keys on the tabs, which tell a reader the room now shown; Delete on a
// tab asks what its "×" asks (an unpaired room's tab closes at once, a paired one's after the question).
TEST_F(FocusPaths, TheRoomTabsKeepTheKeysAndDeleteRemovesARoomAsTheCrossDoes) {
    window->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
    QTabBar *tabs = WindowProbe::tabBar(*window);
    ASSERT_EQ(tabs->count(), 2);
    tabs->setCurrentIndex(0);
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(keys(), tabs);
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(keys(), tabs) << "a second arrow during the status refresh still switches";
    EXPECT_TRUE(tabs->isEnabled());

    // The current tab's × is the stop after the tabs, pressed by Space; the others are no stops.
    QWidget *cross = tabs->tabButton(1, QTabBar::RightSide);
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(cross->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_TRUE(cross->focusPolicy() & Qt::TabFocus);
    savePicture(*window, QStringLiteral("keys-on-room-tab"));
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_EQ(keys(), cross);
    savePicture(*window, QStringLiteral("keys-on-room-tab-cross"));
    EXPECT_EQ(nameOf(cross), EndPairingQuestion::removeRoomText(window->GetKRPageWidget("room-2")->getRoomName()));
    // A reader finds the tabs and the × in the window's tree: the tabs named by their rooms, the current one selected.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(bar->childCount(), 4);
    EXPECT_EQ(bar->child(1)->role(), QAccessible::PageTab);
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), window->GetKRPageWidget("room-2")->getRoomName());
    EXPECT_TRUE(bar->child(1)->state().selected);
    EXPECT_FALSE(bar->child(0)->state().selected);
    QAccessibleInterface *crossRead = QAccessible::queryAccessibleInterface(cross);
    EXPECT_EQ(bar->indexOfChild(crossRead), 3) << "the × is a child of the tabs";
    EXPECT_EQ(crossRead->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(bar->child(1)), 1);
    QTest::keyClick(cross, Qt::Key_Space); // the unpaired room: its tab closes at once
    EXPECT_EQ(tabs->count(), 1);
    window->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
    ASSERT_EQ(tabs->count(), 2);

    // A removal says what it did, and the keys land on the tab now shown.
    Announcements announcements(window.get());
    tabs->setCurrentIndex(1); // the unpaired room
    const QString removed = window->GetKRPageWidget("room-2")->getRoomName();
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Delete);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(window->GetKRPageWidget("room-2"), nullptr);
    EXPECT_EQ(keys(), tabs);
    EXPECT_TRUE(announcements.said.contains(EndPairingQuestion::removedRoomText(removed)))
        << announcements.said.join(" | ").toStdString();

    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Delete);
    QMessageBox *question = window->findChild<QMessageBox *>(QLatin1String(EndPairingQuestion::kObjectName));
    ASSERT_TRUE(question && question->isVisible()) << "the paired room's question";
    EXPECT_TRUE(page->isPaired());
    question->reject();
    EXPECT_EQ(tabs->count(), 1);

    // With no tab left the bar is no stop: the keys go to a control shown and named, the header's pair button.
    cross = tabs->tabButton(0, QTabBar::RightSide);
    page->onUnpairPressed();
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Delete);
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_EQ(tabs->focusPolicy(), Qt::NoFocus);
    ASSERT_NE(keys(), nullptr);
    EXPECT_TRUE(keys()->isVisible());
    EXPECT_EQ(keys()->objectName(), QStringLiteral("headerPairButton"));
    EXPECT_FALSE(nameOf(keys()).isEmpty());
    savePicture(*window, QStringLiteral("keys-after-last-room-removed"));
}

// The picker gives the keys back to the control that opened it, and says what its list shows after a search and
// after people join, once for each change.
TEST_F(FocusPaths, ThePickerGivesTheKeysBackAndSaysWhatItsListShows) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    ASSERT_EQ(sim->JoinParticipants(9).size(), 9u);
    QAbstractItemModel *people = page->getParticipantsModel();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == sim->ParticipantCount(); }));
    KRNDITableWidget *table = page->getNDITableWidget();
    ASSERT_TRUE(ndidriver::chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    QPushButton *opener = ndidriver::participantButton(table, 0);
    ASSERT_NE(opener, nullptr);
    opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(opener, Qt::Key_Space);
    auto *picker = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker && picker->isVisible());

    // Said from the window that opened it: a reader says a dialog's own notifications after the whole dialog again.
    // The page's own words (its pairing, the meeting's start, said once the page settled) may come meanwhile.
    Announcements announcements(window.get());
    const auto pickerSaid = [&] {
        QStringList lines;
        for (const QString &line : announcements.said)
            if (line.endsWith(QLatin1String(" participants in meeting")) ||
                line.endsWith(QLatin1String(" participants shown")))
                lines << line;
        return lines;
    };
    const int everyone = people->rowCount();
    QLineEdit *search = picker->findChild<QLineEdit *>("search_lineEdit");
    QTest::keyClicks(search, people->index(0, 0).data().toString());
    ASSERT_TRUE(waitUntil([&] { return !pickerSaid().isEmpty(); }));
    EXPECT_EQ(pickerSaid().size(), 1) << "a word typed is one line";
    EXPECT_TRUE(pickerSaid().value(0).endsWith(QStringLiteral(" of %1 participants shown").arg(everyone)))
        << pickerSaid().join(" | ").toStdString();
    search->clear();
    ASSERT_TRUE(waitUntil([&] { return pickerSaid().size() == 2; }));
    EXPECT_EQ(pickerSaid().value(1), QStringLiteral("%1 participants in meeting").arg(everyone));
    ASSERT_EQ(sim->JoinParticipants(3).size(), 3u);
    ASSERT_TRUE(waitUntil([&] { return pickerSaid().size() == 3; }));
    EXPECT_EQ(pickerSaid().value(2), QStringLiteral("%1 participants in meeting").arg(everyone + 3));

    selectParticipantRow(picker, userOnRow(picker, 0));
    pressConfirm(picker);
    EXPECT_FALSE(picker->isVisible());
    backToWindow(window.get());
    EXPECT_EQ(keys(), ndidriver::participantButton(table, 0)) << nameOf(keys()).toStdString();
    EXPECT_EQ(pickerSaid().size(), 3) << "nothing said of a closed picker";
}

// An operator typing into a field the program takes away (the room starts its own meeting and the Join group goes)
// goes on typing: nothing of what he types acts on the control the keys came to as long as his keys come less than the
// typing pause apart, and once he stops (he pauses, or moves the keys himself) he hears what the field holds and what
// he typed after it went; a field that hides its text is told by counts.
TEST_F(FocusPaths, TypingOnAfterTheFieldWentActsNowhereAndIsSaidOnceItStops) {
    const struct {
        const char *field;
        const char *typed;
        const char *typedAfter;
        bool endsWithTab;
        const char *said;
    } cases[] = {
        {"meetingIdEdit", "811", " 220 033", false,
         "Meeting ID went away as you typed: it holds 811. Not entered: 220 033."},
        {"passcodeEdit", "4321", "99\r", true,
         "Passcode went away as you typed: it holds 4 characters. Not entered: 2 characters."},
    };
    Announcements announcements(window.get());
    QSignalSpy leaves(page, &KRPageWidget::leaveMeeting);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        announcements.said.clear();
        auto *field = page->findChild<QLineEdit *>(QLatin1String(c.field));
        field->clear();
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QLatin1String(c.typed));
        page->meetingJoined(); // the room's own start
        ASSERT_EQ(keys(), button("leaveMeetingButton")) << nameOf(keys()).toStdString();
        // At five keys a second, past the double-click time.
        for (const char *k = c.typedAfter; *k; ++k) {
            QTest::qWait(200);
            if (*k == '\r')
                QTest::keyClick(keys(), Qt::Key_Return);
            else
                QTest::keyClick(keys(), *k);
        }
        EXPECT_EQ(leaves.count(), 0);
        EXPECT_FALSE(announcements.said.contains(QLatin1String(c.said))) << "said only once the typing stopped";
        if (c.endsWithTab) QTest::keyClick(keys(), Qt::Key_Backtab);
        ASSERT_TRUE(waitUntil([&] { return announcements.said.contains(QLatin1String(c.said)); }, 5000))
            << announcements.said.join(" | ").toStdString();
        EXPECT_EQ(field->text(), QLatin1String(c.typed));
        savePicture(*window, QStringLiteral("typing-cut-off-%1").arg(QLatin1String(c.field)));
        // The typing over, the operator's press is his.
        button("leaveMeetingButton")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(keys(), Qt::Key_Space);
        EXPECT_EQ(leaves.count(), 1);
        leaves.clear();
        page->meetingLeft();
    }
}

// A press right after the operator's own move is his: Escape handing the keys back to the control that opened a
// dialog, a choice in the Outputs menu, a list he opened, and the first keys of the picker he opened (its search field
// takes a Space as a character).
TEST_F(FocusPaths, APressRightAfterTheOperatorsOwnMoveIsTaken) {
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_TRUE(waitUntil([&] { return !PressGuard::refuses(keys()); }));
    QPushButton *cameras = button("cameraSelectionButton");
    cameras->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cameras, Qt::Key_Space);
    QDialog *dialog = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != window.get() && qobject_cast<QDialog *>(top))
            dialog = static_cast<QDialog *>(top);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NO_FATAL_FAILURE(backToWindow(dialog)); // the desktop gives a window that opens the keys
    ASSERT_TRUE(dialog->isAncestorOf(keys())) << (keys() ? keys()->metaObject()->className() : "no keys");
    QTest::keyClick(keys(), Qt::Key_Escape);
    ASSERT_FALSE(dialog->isVisible());
    backToWindow(window.get());
    ASSERT_EQ(keys(), cameras) << nameOf(keys()).toStdString();
    EXPECT_FALSE(PressGuard::refuses(cameras));
    QTest::keyClick(cameras, Qt::Key_Space);
    EXPECT_TRUE(dialog->isVisible()) << "Space right after Escape opens the dialog again";
    savePicture(*dialog, QStringLiteral("camera-selection-again-after-escape"));
    dialog->reject();
    backToWindow(window.get());

    // "NDI Outputs" chosen in the Outputs menu: the keys are on the section's first control, which opens its list.
    auto *menu = window->findChild<QMenu *>(QStringLiteral("outputsMenu"));
    ASSERT_NE(menu, nullptr);
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    menu->setActiveAction(menu->actions().value(0));
    QTest::keyClick(menu, Qt::Key_Return);
    auto *first = qobject_cast<QComboBox *>(keys());
    ASSERT_NE(first, nullptr) << nameOf(keys()).toStdString();
    EXPECT_FALSE(PressGuard::refuses(first));
    QTest::keyClick(first, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return first->view()->isVisible(); }));
    EXPECT_FALSE(PressGuard::refuses(keys())) << "the list just opened";
    savePicture(*window, QStringLiteral("keys-on-ndi-after-menu-choice"));
    savePicture(*first->view()->window(), QStringLiteral("list-opened-after-menu-choice"));
    first->hidePopup();

    // The picker opened from its row's button: a Space typed at once goes into its search.
    KRNDITableWidget *table = page->getNDITableWidget();
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    ASSERT_TRUE(ndidriver::chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    QPushButton *opener = ndidriver::participantButton(table, 0);
    ASSERT_NE(opener, nullptr);
    opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(opener, Qt::Key_Space);
    auto *picker = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker && picker->isVisible());
    ASSERT_NO_FATAL_FAILURE(backToWindow(picker));
    QLineEdit *search = picker->findChild<QLineEdit *>("search_lineEdit");
    ASSERT_EQ(keys(), search);
    QTest::keyClick(search, Qt::Key_Space);
    EXPECT_EQ(search->text(), QStringLiteral(" "));
    savePicture(*picker, QStringLiteral("picker-space-typed-at-once"));
    picker->reject();
}

// The tab's "×" pressed twice: the question it opens under the keys takes no second press (its Cancel would close it
// unsaid), and the refusal is said from the question; Escape keeps the room and gives the keys back to the "×".
TEST_F(FocusPaths, TheUnpairQuestionTakesNoSecondPress) {
    QTabBar *tabs = WindowProbe::tabBar(*window);
    QWidget *cross = tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide);
    ASSERT_NE(cross, nullptr);
    cross->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cross, Qt::Key_Space);
    auto *question = window->findChild<QMessageBox *>(QLatin1String(EndPairingQuestion::kObjectName));
    ASSERT_TRUE(question && question->isVisible());
    Announcements said(question);
    ASSERT_NO_FATAL_FAILURE(backToWindow(question)); // the desktop gives a window that opens the keys
    ASSERT_TRUE(question->isAncestorOf(keys())) << nameOf(keys()).toStdString();
    QTest::keyClick(keys(), Qt::Key_Space);
    EXPECT_TRUE(question->isVisible()) << "the second press answered the question";
    EXPECT_EQ(said.said, QStringList{QStringLiteral("Press not taken: the keys have just come to Cancel.")});
    EXPECT_TRUE(page->isPaired());
    savePicture(*question, QStringLiteral("unpair-question-after-double-press"));
    question->reject();
}

} // namespace focus_paths_test
