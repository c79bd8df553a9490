// What the room page says of its room's state, against the simulated rooms: a pairing that fails says whether the
// room was not reached or refused it, and never beside "Available"; the participant picker opens on the whole
// meeting; an unpaired or lost room leaves no meeting in the bar and no device picker of its own open.

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include "../outputs/DialogDriver.h"
#include "../outputs/NDITableDriver.h"
#include "../outputs/SelectionDialogReader.h"
#include "FacadeTestProbe.h"
#include "FreePort.h"
#include "MainWindowTestProbe.h"
#include "MosquittoBroker.h"
#include "PageLookup.h"
#include "PageTexts.h"
#include "PairedRoom.h"
#include "common/ParticipantColumns.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "room/PageWords.h"
#include "room/PairingOutcome.h"
#include "room/PairingProgress.h"
#include "room/RoomSession.h"
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "room/sinks/KRRoomAppSinkDelegate.h"

using namespace pairedroom;

namespace page_states_test {

// What each kind of result means and whether pairing goes on by itself; a failure of the web service that hands out
// the room's connection names it as the window does, "the sign-in service", never the room service (the broker).
TEST(PairingOutcomes, EachResultSaysWhoFailedAndWhetherAnotherAttemptFollows) {
    using K = PairingOutcome::Kind;
    const struct {
        int result;
        K kind;
        bool retries;
        bool web; // the sign-in service's answer or silence
    } cases[] = {
        {100, K::Unreachable, true, false},    // the room or its broker never answered
        {102, K::Unreachable, true, false},    // the room took the link and did not verify this controller
        {101, K::RefusedByRoom, false, false}, // the room refused this controller
        {-2, K::RefusedByRoom, false, false},  // the room takes no third-party controller
        {-1, K::LocalSetUp, true, false},         {-3, K::LocalSetUp, true, false},
        {401, K::SignedOut, false, true},         {403, K::RefusedByWeb, false, true},
        {404, K::RefusedByWeb, false, true},      {5003, K::RefusedByWeb, false, true},
        {30021149, K::RefusedByWeb, false, true},                                      // the web's own result
        {7, K::ServiceTrouble, true, true},       {28, K::ServiceTrouble, true, true}, // the web's request timed out
        {408, K::ServiceTrouble, true, true},     {429, K::ServiceTrouble, true, true},
        {503, K::ServiceTrouble, true, true},
    };
    for (const auto &c : cases) {
        const PairingOutcome outcome = PairingOutcome::of(c.result);
        EXPECT_EQ(outcome.kind(), c.kind) << c.result;
        EXPECT_EQ(outcome.retries(), c.retries) << c.result;
        EXPECT_TRUE(outcome.what().endsWith(QStringLiteral("(error %1)").arg(c.result))) << c.result;
        EXPECT_EQ(outcome.nextStep().isEmpty(), c.retries && c.kind != K::Unreachable) << c.result;
        EXPECT_EQ(outcome.what().contains(QLatin1String("the sign-in service")), c.web) << outcome.what().toStdString();
        if (c.web) EXPECT_FALSE(outcome.what().contains(QLatin1String("room service"))) << c.result;
    }
    EXPECT_EQ(PairingOutcome::signedOut().kind(), K::SignedOut);
    // The SDK's -1 over the room service while the controller holds its most rooms there: said, and not tried again.
    const PairingOutcome full = PairingOutcome::of(-1, PairingOutcome::kServiceRoomLimit);
    EXPECT_EQ(full.kind(), K::ServiceLimit);
    EXPECT_FALSE(full.retries());
    EXPECT_EQ(full.what(), "this controller already holds 16 rooms over the room service, the most it can (error -1)");
    EXPECT_TRUE(full.nextStep().startsWith("Unpair a room")) << full.nextStep().toStdString();
    EXPECT_EQ(PairingOutcome::of(-1, PairingOutcome::kServiceRoomLimit - 1).kind(), K::LocalSetUp);
    EXPECT_EQ(PairingOutcome::of(-3, PairingOutcome::kServiceRoomLimit).kind(), K::LocalSetUp);
    // The room or its broker not reached: the room is away while another room is linked over the service (which
    // therefore answers this controller), else the service may be the one that is gone.
    const struct {
        int result;
        bool serviceLinked;
        const char *what, *next;
    } reached[] = {
        {100, false, "the room service could not be reached (error 100)",
         "Check this computer's network connection; the room service may be down."},
        {100, true, "the room did not answer through the room service (error 100)",
         "Check that the room is switched on and online."},
        {102, false, "the room took the connection but did not answer (error 102)",
         "Check that the room is switched on and online."},
        {102, true, "the room took the connection but did not answer (error 102)",
         "Check that the room is switched on and online."},
    };
    for (const auto &c : reached) {
        const PairingOutcome outcome = PairingOutcome::of(c.result, 0, c.serviceLinked);
        EXPECT_EQ(outcome.kind(), K::Unreachable);
        EXPECT_EQ(outcome.what(), c.what);
        EXPECT_EQ(outcome.nextStep(), c.next);
    }
    EXPECT_EQ(PairingOutcome::of(-1, PairingOutcome::kServiceRoomLimit, true).kind(), K::ServiceLimit);
}

// The second room of the fake web ("room-2") is played by a simulated room of its own on the first room's broker,
// which `prepare` may set up to fail before the operator pairs it.
class PageStates : public PairedRoom {
protected:
    KRPageWidget *pageOf(const char *roomId) { return window->GetKRPageWidget(QLatin1String(roomId)); }

    // room-2's simulated room, which `prepare` sets up to fail before the operator pairs it.
    void startFailingSecondRoom(const std::function<void(roomsim::RoomSimulator &)> &prepare) {
        ASSERT_NO_FATAL_FAILURE(startSecondRoom([](roomsim::RoomSimOptions &) {}));
        prepare(*sim2);
    }

    // A room's tab as a screen reader reads it (its name, then its description: the pairing state), with its dot
    // checked to go with the words; empty when the room has no tab.
    QString tabStatus(const char *roomId) {
        QTabBar *tabs = WindowProbe::tabBar(*window);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).toString() != QLatin1String(roomId)) continue;
            QAccessibleInterface *tab = bar ? bar->child(i) : nullptr;
            if (!tab) return QString();
            const QString words = tab->text(QAccessible::Description);
            EXPECT_EQ(tabs->tabIcon(i).isNull(), words.isEmpty()) << roomId << " a dot goes with its words";
            return tab->text(QAccessible::Name).trimmed() + QStringLiteral(", ") + words;
        }
        return QString();
    }

    // A picture of the window showing the room's page, for review (only when pictures are asked for: the tab change
    // asks the service again).
    void pictureOfRoom(const char *roomId, const QString &name) {
        if (qEnvironmentVariableIsEmpty("AVDESK_TEST_PICTURES")) return;
        QTabBar *tabs = WindowProbe::tabBar(*window);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == QLatin1String(roomId)) tabs->setCurrentIndex(i);
        sizeForPicture(*window, {1024, 768});
        savePicture(*window, name);
    }

    // Pairs room-2 beside room-1, as the room list does; returns its page.
    KRPageWidget *pairRoomTwo() {
        window->sl_handleKRTabSelectionChange({"room-1", "room-2"}, true);
        KRPageWidget *page = pageOf("room-2");
        EXPECT_NE(page, nullptr);
        // The room service lists the room as available: that is what the page shows while it pairs.
        page->setRoomStatus(QStringLiteral("Available"));
        return page;
    }
};

TEST_F(PageStates, ARoomThatRefusesThisControllerStopsThePairingAndSaysWhatToDo) {
    ASSERT_NO_FATAL_FAILURE(startFailingSecondRoom([](roomsim::RoomSimulator &room) {
        roomsim::Fault refuse;
        refuse.kind = roomsim::FaultKind::ErrorResult;
        refuse.ptEvent = pb::PTRequestProto::PT_VERIFY_CONNECT;
        refuse.times = 0;
        refuse.value = 7;
        room.AddFault(refuse);
    }));
    KRPageWidget *page = pairRoomTwo();
    ASSERT_NE(page, nullptr);
    QSignalSpy retrying(roomOf(page->getRoomId()), &RoomSession::roomPairingRetrying);
    ASSERT_TRUE(waitUntil([&] { return saysPairingStopped(pageMessageText(page)); }, 20000))
        << pageMessageText(page).toStdString();
    EXPECT_TRUE(pageMessageText(page).contains("the room refused this controller (error 101)", Qt::CaseInsensitive))
        << pageMessageText(page).toStdString();
    EXPECT_TRUE(pageMessageText(page).contains("controller settings")) << "what to do next";
    EXPECT_EQ(retrying.count(), 0);
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-2")));
    EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton());
    EXPECT_FALSE(pageStatusText(page).contains("Available")) << pageStatusText(page).toStdString();
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::notPaired())) << pageStatusText(page).toStdString();
    // The service's next listing does not make the failed pairing look available.
    page->setRoomStatus(QStringLiteral("Available"));
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::notPaired())) << pageStatusText(page).toStdString();
    EXPECT_TRUE(pageOf("room-1")->isPaired()) << "the other room keeps its pairing";
}

// The room's client is gone from the broker that room-1 is linked over: the service answers this controller, so the
// page says the room is away and what to do about it, not that the service or this computer's network failed. While
// the next attempt waits, nothing reads as a pairing under way: the button pairs, the wait counts down, and the tab's
// dot says the room is offline; the next attempt is said beside the failure before it.
TEST_F(PageStates, AnAbsentRoomIsSaidToBeAwayWithACountdownAndItsFailureStaysBesideTheNextAttempt) {
    ASSERT_NO_FATAL_FAILURE(startFailingSecondRoom([](roomsim::RoomSimulator &room) { room.Lose(); }));
    FacadeProbe::setPairingBackoff(*facade, 5000, 5000);
    KRPageWidget *page = pairRoomTwo();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabStatus("room-2"), page->getRoomName() + ", " + PageWords::pairing())
        << "the tab's dot while the room pairs";
    EXPECT_EQ(tabStatus("room-1"), pageOf("room-1")->getRoomName() + ", Paired");
    pictureOfRoom("room-2", QStringLiteral("pairing-first-attempt"));
    RoomSession *room = roomOf(page->getRoomId());
    QSignalSpy retrying(room, &RoomSession::roomPairingRetrying);
    ASSERT_TRUE(waitUntil([&] { return retrying.count() > 0; }, 60000)) << pageMessageText(page).toStdString();
    EXPECT_EQ(retrying.at(0).at(0).toInt(), 100);
    EXPECT_TRUE(retrying.at(0).at(2).toBool()) << "room-1 is linked over the service";
    const QString failure = QStringLiteral("the room did not answer through the room service (error 100)");
    EXPECT_EQ(pageMessageText(page), "Pairing failed: " + failure + ". Check that the room is switched on and online.");
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::offline())) << pageStatusText(page).toStdString();
    EXPECT_EQ(tabStatus("room-2"), page->getRoomName() + ", " + PageWords::offline());
    EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton());
    EXPECT_FALSE(pageShowsPairing(page));
    EXPECT_EQ(pageRepairCountdown(page), PageWords::pairingAgainIn(5));
    // The countdown counts down: a busy machine may show a second late, or skip one, but never stays on 5 s.
    const auto countedDown = [&] {
        for (int seconds = 1; seconds < 5; ++seconds)
            if (pageRepairCountdown(page) == PageWords::pairingAgainIn(seconds)) return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(countedDown, 4500)) << "the countdown counts: " << pageRepairCountdown(page).toStdString();
    pictureOfRoom("room-2", QStringLiteral("pairing-failed-waiting"));
    EXPECT_TRUE(pageOf("room-1")->isPaired());

    ASSERT_TRUE(waitUntil([&] { return pageShowsPairing(page); }, 10000)) << "the next attempt";
    EXPECT_EQ(pagePairButtonText(page), "Pairing...");
    EXPECT_EQ(pageLastFailure(page), "Last attempt failed: " + failure + ".");
    EXPECT_EQ(pageMessageText(page), "") << "an attempt under way is no failure";
    EXPECT_EQ(tabStatus("room-2"), page->getRoomName() + ", " + PageWords::pairing());
    pictureOfRoom("room-2", QStringLiteral("pairing-next-attempt"));
    window->sl_handleKRTabSelectionChange({"room-1"}, false);
}

// The room's connection cannot be set up on this computer (the service's answer names no controller client for the
// broker, so the SDK's set-up step fails with -1). Each failure is named as it comes; once the set-up passes the room
// pairs and the page says nothing of the failures.
TEST_F(PageStates, AFailedSetUpStepIsNamedEachTimeAndForgottenOnceTheRoomPairs) {
    ASSERT_NO_FATAL_FAILURE(startFailingSecondRoom([](roomsim::RoomSimulator &) {}));
    const std::vector<fakeweb::FakeRoom> working = g_web->Rooms();
    std::vector<fakeweb::FakeRoom> broken = working;
    broken[1].wanRelayToken.clear();
    g_web->SetRooms(broken);
    FacadeProbe::setPairingBackoff(*facade, 300, 300);
    KRPageWidget *page = pairRoomTwo();
    ASSERT_NE(page, nullptr);
    QSignalSpy retrying(roomOf(page->getRoomId()), &RoomSession::roomPairingRetrying);
    QStringList said, status;
    QObject::connect(roomOf(page->getRoomId()), &RoomSession::roomPairingRetrying, page, [&] {
        said << pageMessageText(page);
        status << pageStatusText(page);
    });
    ASSERT_TRUE(waitUntil([&] { return retrying.count() >= 2; }, 20000)) << pageMessageText(page).toStdString();
    EXPECT_EQ(retrying.at(0).at(0).toInt(), -1);
    for (int i = 0; i < said.size(); ++i) {
        EXPECT_TRUE(said.at(i).startsWith("Pairing failed: the room could not be set up on this computer (error -1)"))
            << said.at(i).toStdString();
        EXPECT_TRUE(status.at(i).contains(PageWords::notPaired())) << status.at(i).toStdString();
    }
    g_web->SetRooms(working);
    ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000)) << pageMessageText(page).toStdString();
    EXPECT_EQ(pageMessageText(page), QString());
    window->sl_handleKRTabSelectionChange({"room-1"}, false);
}

// The room service hands out a broker that nobody runs, so the room is never reached; no other room is paired
// (the SDK keeps one broker connection for all rooms, and a broker already reached would reach this one).
class UnreachableRoom : public ::testing::Test {
protected:
    void SetUp() override {
        KWEB_REQUIRE_MOSQUITTO();
        qApp->setProperty("km_api_access_token", QString::fromStdString(g_app->IssueAccessToken()));
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.roomId = "room-1";
        sim = std::make_unique<roomsim::RoomSimulator>(options); // for its keys and tokens only
        ASSERT_TRUE(sim->Start()) << sim->error();
        before = g_web->Rooms();
        pointWebRoomAt(0, *sim, "mqtt://127.0.0.1:" + std::to_string(krctest::FreeLoopbackPort()));
        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*window); }));
    }
    void TearDown() override {
        window.reset();
        if (!before.empty()) g_web->SetRooms(before);
        sim.reset();
        qApp->setProperty("km_api_access_token", QString());
    }
    std::vector<fakeweb::FakeRoom> before;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<MainWindow> window;
};

TEST_F(UnreachableRoom, IsSaidToBeOfflineAndTriedAgain) {
    KRCSDK::KRCSDKDelegate *facade = window->facade();
    FacadeProbe::setPairingBackoff(*facade, 5000, 5000);
    window->sl_handleKRTabSelectionChange({"room-1"}, true);
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    ASSERT_NE(page, nullptr);
    RoomSession *room = facade->session(QStringLiteral("room-1"));
    QSignalSpy retrying(room, &RoomSession::roomPairingRetrying);
    QSignalSpy stopped(room, &RoomSession::roomPairingStopped);
    // The room service lists the room as available: while it is being reached, the page says that instead.
    page->setRoomStatus(QStringLiteral("Available"));
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::pairing())) << pageStatusText(page).toStdString();
    EXPECT_FALSE(pageStatusText(page).contains("Available")) << pageStatusText(page).toStdString();
    ASSERT_TRUE(waitUntil([&] { return retrying.count() > 0 || stopped.count() > 0; }, 20000));
    ASSERT_EQ(stopped.count(), 0) << stopped.at(0).at(0).toString().toStdString();
    EXPECT_EQ(retrying.at(0).at(0).toInt(), 100);
    // The broker is not reached: nothing is said of the room.
    EXPECT_EQ(pageMessageText(page), "Pairing failed: the room service could not be reached (error 100). Check this "
                                     "computer's network connection; the room service may be down.");
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::offline())) << pageStatusText(page).toStdString();
    page->setRoomStatus(QStringLiteral("Available"));
    EXPECT_TRUE(pageStatusText(page).contains(PageWords::offline())) << "not beside a failed pairing";
    EXPECT_TRUE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-1"))) << "the next attempt is on its way";
    EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton()) << "no attempt runs while the next one waits";
    EXPECT_FALSE(pageMessageText(page).contains("Cannot connect")) << "not a paired room's loss";
    // While the next attempt runs, the page says so, not the wait that ended, and the failure before stays beside it.
    bool attempted = false;
    QString duringAttempt, statusDuringAttempt, failureBeside;
    QObject::connect(room, &RoomSession::roomPairingAttempt, page, [&] {
        attempted = true;
        duringAttempt = pageMessageText(page);
        statusDuringAttempt = pageStatusText(page);
        failureBeside = pageLastFailure(page);
    });
    ASSERT_TRUE(waitUntil([&] { return attempted; }, 15000)) << "the next attempt";
    EXPECT_EQ(duringAttempt, "") << "an attempt under way is no failure";
    EXPECT_EQ(failureBeside, "Last attempt failed: the room service could not be reached (error 100).");
    EXPECT_TRUE(statusDuringAttempt.contains(PageWords::pairing())) << statusDuringAttempt.toStdString();
    window->sl_handleKRTabSelectionChange({}, false);
}

// Once the sign-in service has handed out the room's connection, an attempt whose room does not answer says so under
// its bar: it waits for the room through the room service.
TEST_F(PageStates, AnAttemptWhoseRoomIsSilentSaysItWaitsForTheRoom) {
    ASSERT_NO_FATAL_FAILURE(startFailingSecondRoom([](roomsim::RoomSimulator &room) { room.Lose(); }));
    KRPageWidget *page = pairRoomTwo();
    ASSERT_NE(page, nullptr);
    auto *progress = page->findChild<PairingProgress *>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(waitUntil([&] { return progress->waitingFor() == PageWords::waitingForRoom(); }, 15000))
        << progress->waitingFor().toStdString();
}

// A pairing attempt that goes a second unanswered says under its bar what it waits for, in the window's names of the
// services: the sign-in service renewing the session or handing out the room's connection (each held back here by the
// fake web); nothing is said before the second.
TEST_F(UnreachableRoom, AnAttemptThatWaitsSaysWhatFor) {
    KRCSDK::KRCSDKDelegate *facade = window->facade();
    FacadeProbe::setPairingBackoff(*facade, 60000, 60000);
    const struct {
        const char *held; // the fake web's path that answers late
        QString words;
    } cases[] = {
        {"/refresh", PageWords::waitingForRenewal()},
        {fakeweb::path::kOpenApiConnection, PageWords::waitingForConnection()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        g_web->SetSwitch(c.held, {fakeweb::Switch::Slow, 0, 3000});
        window->sl_handleKRTabSelectionChange({"room-1"}, true);
        KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
        ASSERT_NE(page, nullptr);
        auto *progress = page->findChild<PairingProgress *>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->waitingFor(), QString()) << "nothing said before a second";
        EXPECT_TRUE(waitUntil([&] { return progress->waitingFor() == c.words; }, 10000))
            << progress->waitingFor().toStdString();
        sizeForPicture(*window, {1024, 768});
        savePicture(*window, QStringLiteral("pairing-waits-for-") + QString::fromLatin1(c.held).section('/', -1));
        g_web->ClearSwitches();
        window->sl_handleKRTabSelectionChange({}, false);
        ASSERT_TRUE(waitUntil([&] { return !window->GetKRPageWidget(QStringLiteral("room-1")); }));
    }
}

// The room's connection, asked for by an attempt whose window has gone since, comes after the room was paired again
// in a new window: it is that ended attempt's alone, and the new pairing hears nothing of it (no second failure, no
// second attempt), whether the new attempt's own answer came before it or comes after it.
TEST_F(UnreachableRoom, TheAnswerToAnAttemptOfAClosedWindowReachesNoLaterPairing) {
    const struct {
        const char *order;
        int firstMs;  // the ended attempt's answer comes this long after its question
        int secondMs; // and the new attempt's
    } cases[] = {
        {"the new attempt answered first", 3000, 0},
        {"the ended attempt answered first", 3000, 6000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        g_web->ClearRequests();
        const auto asked = [] { return g_web->RequestsTo(fakeweb::path::kOpenApiConnection).size(); };
        FacadeProbe::setPairingBackoff(*window->facade(), 60000, 60000);
        g_web->SetSwitch(fakeweb::path::kOpenApiConnection, {fakeweb::Switch::Slow, 0, c.firstMs});
        window->sl_handleKRTabSelectionChange({"room-1"}, true);
        ASSERT_TRUE(waitUntil([&] { return asked() == 1; })) << "the first attempt asks for the room's connection";
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        window.reset();
        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*window); }));
        KRCSDK::KRCSDKDelegate *facade = window->facade();
        FacadeProbe::setPairingBackoff(*facade, 60000, 60000);
        g_web->SetSwitch(fakeweb::path::kOpenApiConnection, {fakeweb::Switch::Slow, 0, c.secondMs});
        RoomSession *room = facade->session(QStringLiteral("room-1"));
        QSignalSpy retrying(room, &RoomSession::roomPairingRetrying);
        QSignalSpy attempts(room, &RoomSession::roomPairingAttempt);
        QSignalSpy stopped(room, &RoomSession::roomPairingStopped);
        // What the new attempt hears of its room's link comes of its own answer, so not before the web gave it.
        QElapsedTimer sinceSecond;
        qint64 linkStartedAt = -1;
        int waits = 0;
        QObject::connect(room, &RoomSession::pairingWaitsFor, room, [&](RoomSession::PairingWait wait) {
            ++waits;
            if (wait == RoomSession::PairingWait::Room && linkStartedAt < 0) linkStartedAt = sinceSecond.elapsed();
        });
        sinceSecond.start();
        window->sl_handleKRTabSelectionChange({"room-1"}, true);
        ASSERT_TRUE(waitUntil([&] { return asked() == 2; })) << "the new attempt asks for it again";
        // Its own answer: the room's broker is not reached.
        ASSERT_TRUE(waitUntil([&] { return retrying.count() > 0; }, 20000));
        const qint64 failedAt = sinceSecond.elapsed();
        EXPECT_EQ(retrying.at(0).at(0).toInt(), 100);
        EXPECT_GE(failedAt, c.secondMs) << "a failure before the attempt's own answer";
        EXPECT_GE(linkStartedAt, c.secondMs) << "a link started before the attempt's own answer";
        // Well past the time the ended attempt's answer came, nothing more of the pairing: no link started, no word.
        const int heard = waits;
        const qint64 late = std::max<qint64>(0, c.firstMs - sinceFirst.elapsed()) + 4000;
        EXPECT_FALSE(waitUntil(
            [&] { return retrying.count() > 1 || attempts.count() > 0 || stopped.count() > 0 || waits > heard; },
            int(late)))
            << retrying.count() << " failures, " << attempts.count() << " attempts, " << stopped.count() << " stops, "
            << waits - heard << " waits";
        EXPECT_TRUE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-1"))) << "its next attempt still waits";
        EXPECT_EQ(FacadeProbe::nextRetryDelayMs(*facade, QStringLiteral("room-1")), 60000);
        sizeForPicture(*window, {1024, 768});
        savePicture(*window, QStringLiteral("pairing-after-an-ended-attempts-answer-%1").arg(&c - cases));
        g_web->ClearSwitches();
        window->sl_handleKRTabSelectionChange({}, false);
        ASSERT_TRUE(waitUntil([&] { return !window->GetKRPageWidget(QStringLiteral("room-1")); }));
    }
}

// An attempt waits for the sign-in service to renew the session when the operator deselects the room and selects it
// again; the renewal that comes later belongs to the ended attempt and starts nothing of the new pairing, which
// waits for its next attempt.
TEST_F(UnreachableRoom, ARenewalAnsweredAfterTheRoomWasDeselectedStartsNoAttemptOfItsNextPairing) {
    KRCSDK::KRCSDKDelegate *facade = window->facade();
    FacadeProbe::setPairingBackoff(*facade, 60000, 60000);
    const auto renewals = [] { return g_web->RequestsTo("/refresh").size(); };
    const auto asked = [] { return g_web->RequestsTo(fakeweb::path::kOpenApiConnection).size(); };
    const size_t renewedBefore = renewals(), askedBefore = asked();
    const int heldMs = 3000;
    g_web->SetSwitch("/refresh", {fakeweb::Switch::Slow, 0, heldMs});
    window->sl_handleKRTabSelectionChange({"room-1"}, true);
    ASSERT_TRUE(waitUntil([&] { return renewals() > renewedBefore; })) << "the attempt renews the session first";
    QElapsedTimer sinceHeld;
    sinceHeld.start();
    window->sl_handleKRTabSelectionChange({}, false);
    ASSERT_TRUE(waitUntil([&] { return !window->GetKRPageWidget(QStringLiteral("room-1")); }));
    g_web->ClearSwitches();

    RoomSession *room = facade->session(QStringLiteral("room-1"));
    QSignalSpy retrying(room, &RoomSession::roomPairingRetrying);
    QSignalSpy attempts(room, &RoomSession::roomPairingAttempt);
    int waits = 0;
    QObject::connect(room, &RoomSession::pairingWaitsFor, room, [&] { ++waits; });
    window->sl_handleKRTabSelectionChange({"room-1"}, true);
    ASSERT_TRUE(waitUntil([&] { return retrying.count() > 0; }, 20000)) << "the new attempt's own failure";
    EXPECT_EQ(asked(), askedBefore + 1) << "one attempt asked for the room's connection";
    const int heard = waits;
    const qint64 late = std::max<qint64>(0, heldMs - sinceHeld.elapsed()) + 4000;
    EXPECT_FALSE(
        waitUntil([&] { return asked() > askedBefore + 1 || retrying.count() > 1 || waits > heard; }, int(late)))
        << asked() - askedBefore << " connections asked for, " << retrying.count() << " failures, " << waits - heard
        << " waits";
    EXPECT_EQ(attempts.count(), 0);
    EXPECT_EQ(FacadeProbe::nextRetryDelayMs(*facade, QStringLiteral("room-1")), 60000);
    window->sl_handleKRTabSelectionChange({}, false);
}

// The operator scrolled the page down to the hardware outputs and works in their table; a meeting starts and ends,
// the meeting's controls come and go in the bar, the table's controls are made anew (the one with the focus hands it
// on), and the page stays where it was, not at its top.
TEST_F(PageStates, AMeetingsStartAndEndLeaveThePageWhereTheOperatorScrolledIt) {
    KRPageWidget *page = pageOf("room-1");
    window->show();
    window->resize(1024, 768);
    QApplication::setActiveWindow(window.get());
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("roomPageScroll"));
    auto *section = page->findChild<QWidget *>(QStringLiteral("hwioSection"));
    ASSERT_TRUE(scroll && section);
    QScrollBar *bar = scroll->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && page->getHWIOTableWidget()->rowCount() > 0; }))
        << "the page scrolls at 1,024 x 768, and the room's hardware outputs are listed";
    page->showOutputSection(OutputFamily::Hwio);
    ASSERT_TRUE(waitUntil([&] {
        return QApplication::focusWidget() && section->isAncestorOf(QApplication::focusWidget());
    })) << "a control of the table has the focus";
    ASSERT_GT(bar->value(), 0);
    const auto sectionTop = [&] { return section->mapTo(scroll->viewport(), QPoint()).y(); };
    const int top = sectionTop();
    // Whatever a change of state lays out again has been laid out.
    const auto settled = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    settled();
    EXPECT_EQ(sectionTop(), top) << "the section where it was once the meeting started";

    sim->EndMeeting();
    ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::notInMeeting(); }));
    settled();
    EXPECT_GT(bar->value(), 0) << "not at the page's top";
    EXPECT_EQ(sectionTop(), top) << "the section where it was once the meeting ended";
}

// The operator searched the picker for one person and closed it; the table's picker is kept, so at the next opening
// it still shows that search, and its footer the search's share of the whole meeting.
TEST_F(PageStates, AReopenedPickerKeepsItsSearchAndCountsTheWholeMeeting) {
    KRPageWidget *page = pageOf("room-1");
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_TRUE(RoomNdiOutputCount(2)) << "the room's NDI settings";
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    ASSERT_EQ(sim->JoinParticipants(5).size(), 5u);
    const int everyone = sim->ParticipantCount();
    QAbstractItemModel *people = page->getParticipantsModel();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == everyone; })) << people->rowCount();
    const QString oneName = people->index(people->rowCount() - 1, 0).data().toString();

    KRNDITableWidget *table = page->getNDITableWidget();
    ASSERT_TRUE(ndidriver::chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    ndidriver::clickParticipant(table, 0);
    ParticipantsSelectionDialog *picker = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker && picker->isVisible());
    auto *search = picker->findChild<QLineEdit *>("search_lineEdit");
    auto *count = picker->findChild<QLabel *>("participantCount_label");
    search->setText(oneName);
    EXPECT_EQ(participantList(picker)->model()->rowCount(), 1);
    EXPECT_EQ(count->text(), QStringLiteral("1 of %1 participants shown").arg(everyone))
        << "the search's share of the meeting";
    pressCancel(picker);

    ndidriver::clickParticipant(table, 0);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(search->text(), oneName);
    EXPECT_EQ(participantList(picker)->model()->rowCount(), 1);
    EXPECT_EQ(count->text(), QStringLiteral("1 of %1 participants shown").arg(everyone));
    search->setText("<b>nobody here</b>");
    EXPECT_EQ(participantList(picker)->model()->rowCount(), 0);
    search->clear();
    EXPECT_EQ(participantList(picker)->model()->rowCount(), everyone);
    EXPECT_EQ(count->text(), QStringLiteral("%1 participants in meeting").arg(everyone));
    pressCancel(picker);
}

// A screen reader read every cell of the picker over a meeting the room fills; then twenty join and leave. The
// reader's table follows, and reading it again, the reader reads the meeting as it is, not the cells it held.
TEST_F(PageStates, APickerAScreenReaderReadFollowsJoinsAndLeaves) {
    KRPageWidget *page = pageOf("room-1");
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_TRUE(RoomNdiOutputCount(2)) << "the room's NDI settings";
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    ASSERT_EQ(sim->JoinParticipants(50).size(), 50u);
    QAbstractItemModel *people = page->getParticipantsModel();
    int everyone = sim->ParticipantCount();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == everyone; }, 30000)) << people->rowCount();

    KRNDITableWidget *table = page->getNDITableWidget();
    ASSERT_TRUE(ndidriver::chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    ndidriver::clickParticipant(table, 0);
    ParticipantsSelectionDialog *picker = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker && picker->isVisible());
    QAccessible::setActive(true);
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(participantList(picker))->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), everyone);
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *cell = cells->cellAt(r, c)) cell->text(QAccessible::Name);
    const std::vector<int> joined = sim->JoinParticipants(20);
    EXPECT_EQ(joined.size(), 20u);
    EXPECT_TRUE(waitUntil([&] { return cells->rowCount() == everyone + 20; }, 30000)) << cells->rowCount();
    sim->LeaveParticipants(joined);
    EXPECT_TRUE(waitUntil([&] { return cells->rowCount() == everyone; }, 30000)) << cells->rowCount();
    EXPECT_EQ(people->rowCount(), everyone);
    QStringList readAgain, meeting;
    for (int r = 0; r < cells->rowCount(); ++r) {
        readAgain << cells->cellAt(r, 0)->text(QAccessible::Name);
        meeting << people->index(r, 0).data().toString();
    }
    EXPECT_EQ(readAgain, meeting);
    QAccessible::setActive(false);
    pressCancel(picker);
}

// The room's people change while a picker is open with someone chosen: another's leave keeps the choice and says
// nothing; the chosen person's leave clears it (Confirm gives nobody) and a sentence under the list, which a screen
// reader reads, says who left.
TEST_F(PageStates, TheChosenPersonLeavingIsSaidBesideThePicker) {
    KRPageWidget *page = pageOf("room-1");
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_TRUE(RoomNdiOutputCount(2)) << "the room's NDI settings";
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    const std::vector<int> joined = sim->JoinParticipants(5);
    ASSERT_EQ(joined.size(), 5u);
    QAbstractItemModel *people = page->getParticipantsModel();
    const int everyone = sim->ParticipantCount();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == everyone; })) << people->rowCount();

    KRNDITableWidget *table = page->getNDITableWidget();
    ASSERT_TRUE(ndidriver::chooseContent(table, 0, KRNDITableWidget::NDI_PARTICIPANT));
    ndidriver::clickParticipant(table, 0);
    ParticipantsSelectionDialog *picker = table->findChild<ParticipantsSelectionDialog *>();
    ASSERT_TRUE(picker && picker->isVisible());
    QSignalSpy finished(picker, &QDialog::finished);
    auto *said = picker->findChild<QLabel *>("chosenLeft_label");
    ASSERT_NE(said, nullptr);
    const int chosen = joined[2];
    selectParticipantRow(picker, chosen);
    ASSERT_EQ(chosenUser(picker), chosen);
    QString name;
    for (int r = 0; r < people->rowCount(); ++r)
        if (people->index(r, ParticipantColumns::Id).data().toInt() == chosen)
            name = people->index(r, ParticipantColumns::Name).data().toString();
    ASSERT_FALSE(name.isEmpty());

    sim->LeaveParticipants({joined[0]});
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == everyone - 1; })) << people->rowCount();
    QCoreApplication::sendPostedEvents(picker, QEvent::MetaCall);
    EXPECT_FALSE(said->isVisible()) << said->text().toStdString();

    // The page writes the room's whole list again at each change, which takes every row away from the table: the
    // choice goes with them (the room's next list does not bring it back).
    selectParticipantRow(picker, chosen);
    ASSERT_EQ(chosenUser(picker), chosen);
    sim->LeaveParticipants({chosen});
    ASSERT_TRUE(waitUntil([&] { return said->isVisible(); })) << "nothing says the chosen person left";
    EXPECT_EQ(said->text(), name + " left the meeting; nobody is chosen.");
    EXPECT_EQ(people->rowCount(), everyone - 2);
    EXPECT_EQ(chosenUser(picker), 0);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(said);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), said->text()) << "a screen reader reads it";
    EXPECT_EQ(participantList(picker)->accessibleDescription(), said->text()) << "and hears it in the list";
    pressConfirm(picker);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0) << "Confirm gives nobody";
}

// The camera and microphone pickers list the room's devices; an unpair from a meeting and a lost room both close
// them and leave no meeting in the bar.
TEST_F(PageStates, UnpairingAndALostRoomLeaveNoMeetingInTheBarAndNoDevicePickerOpen) {
    KRPageWidget *page = pageOf("room-1");
    CameraSelectionDialog *cameras = PageView::getCameraSelectionDialog(*page);
    MicrophoneSelectionDialog *microphones = PageView::getMicrophoneSelectionDialog(*page);
    const auto listed = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return SelectionDialogReader::mainRows(*cameras).size();
    };
    for (int round = 0; round < 2; ++round) {
        const bool lose = round == 1;
        SCOPED_TRACE(lose ? "lost" : "unpaired");
        if (!lose)
            ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
        else // paired again, the page finds the room still in its meeting
            ASSERT_TRUE(waitUntil([&] { return page->getMeetingStatus() == PageWords::inMeeting(); }))
                << page->getMeetingStatus().toStdString();
        ASSERT_TRUE(waitUntil([&] {
            return listed() > 0 && SelectionDialogReader::microphoneList(*microphones)->count() > 0;
        })) << "the room's cameras and microphones";
        page->findChild<QPushButton *>("cameraSelectionButton")->click();
        ASSERT_TRUE(cameras->isVisible());

        if (lose) {
            sim->Lose();
            ASSERT_TRUE(waitUntil([&] { return pageStatusText(page).contains(PageWords::offline()); }))
                << "the loss shown";
            EXPECT_EQ(page->getMeetingStatus(), PageWords::offline());
        } else {
            page->findChild<QPushButton *>("unpairButton")->click();
            EXPECT_EQ(page->getMeetingStatus(), PageWords::notPaired());
        }
        EXPECT_FALSE(page->isPaired());
        EXPECT_FALSE(cameras->isVisible()) << "no picker over a page whose room is gone";
        EXPECT_EQ(listed(), 0) << "none of the gone room's cameras";
        EXPECT_EQ(SelectionDialogReader::microphoneList(*microphones)->count(), 0);
        if (lose) break;

        // Paired again by the operator: the room's devices come back with it.
        page->pairButtonPressed();
        ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000)) << "paired again";
    }
}

// A paired room's loss says which link ended: the link to the room service when its broker goes (killed and away
// longer than the controller takes its session up again), the room's own when its client dies (the service reports it
// offline). Each time the page says what comes next, and "Try now" pairs the room again.
TEST_F(PageStates, ALostServiceLinkIsNotSaidToBeTheRoomsSilence) {
    KRPageWidget *page = pageOf("room-1");
    int sessions = 0;
    const struct {
        const char *what;
        std::function<bool()> lose;
        std::function<bool()> back;
        const char *said;
        const char *notSaid;
    } cases[] = {
        {"the broker away",
         [&] {
             sessions = sim->MqttSessions();
             return sim->StopBroker();
         },
         [&] { return sim->StartBrokerAgain() && waitUntil([&] { return sim->MqttSessions() > sessions; }); },
         "The link to the room service was lost", "stopped answering"},
        {"the room's client dies",
         [&] {
             sim->Lose();
             return true;
         },
         [&] { return sim->Restart(); }, "The room stopped answering", "room service"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(page->isPaired());
        ASSERT_TRUE(c.lose()) << sim->error();
        ASSERT_TRUE(waitUntil([&] { return !page->isPaired(); }, 35000)) << "the loss";
        EXPECT_TRUE(pageMessageText(page).contains(c.said)) << pageMessageText(page).toStdString();
        EXPECT_FALSE(pageMessageText(page).contains(c.notSaid)) << pageMessageText(page).toStdString();
        EXPECT_EQ(page->getMeetingStatus(), PageWords::offline());
        EXPECT_EQ(pageRepairCountdown(page), PageWords::pairingAgainIn(90)) << "what happens next";
        ASSERT_TRUE(c.back()) << sim->error();
        pageTryNowButton(page)->click();
        ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000)) << "paired again";
    }
}

// The room or the room service ends the pairing: the page says why in that reason's own words and what the operator
// can do, and no pairing follows by itself, whichever of the reason and the loss of the link comes first. The room's
// own reasons come as the room sends them (it turns this controller away and closes the link); the room service's
// reach the room's sinks as the SDK gives them, in one callback with the loss of the link, in either order.
TEST_F(PageStates, ARoomOrServiceThatEndsThePairingIsNotPairedAgain) {
    KRPageWidget *page = pageOf("room-1");
    RoomSession *room = roomOf();
    ASSERT_NE(room, nullptr);
    const auto fromService = [room](int reason, bool lossFirst) {
        return [room, reason, lossFirst] {
            // The room's sinks are its children; the newest of a kind is the current pairing's.
            auto *preMeeting = room->findChildren<KRCPreMeetingHelperDelegate *>(Qt::FindDirectChildrenOnly).last();
            auto *roomAppSink = room->findChildren<KRRoomAppSinkDelegate *>(Qt::FindDirectChildrenOnly).last();
            if (lossFirst) preMeeting->OnKRConnectionStateChanged(KRCSDK::ConnectionStateDisconnected);
            roomAppSink->OnRoomUnpairedReason(static_cast<KRCSDK::RoomUnpairedReason>(reason));
            if (!lossFirst) preMeeting->OnKRConnectionStateChanged(KRCSDK::ConnectionStateDisconnected);
        };
    };
    const struct {
        const char *what;
        std::function<void()> end;
        const char *said;
        const char *next;
        int reason; // the room's or the room service's, as the page is told it
    } cases[] = {
        {"the room removed this controller", [&] { sim->KickOut(21); },
         "removed from it in device management (reason 3)", "Add the controller to the room again", 3},
        {"the room is in an encrypted meeting", [&] { sim->KickOut(20); },
         "end-to-end encrypted meeting, which takes no controller (reason 5)", "once that meeting is over", 5},
        {"the room's token is refused, loss first", fromService(1, true),
         "no longer accepts this room's pairing (reason 1)", "to pair it again", 1},
        {"the room's token is refused, reason first", fromService(1, false),
         "no longer accepts this room's pairing (reason 1)", "to pair it again", 1},
        {"the room's token is not renewed, loss first", fromService(2, true),
         "could not renew this room's pairing (reason 2)", "to pair it again", 2},
        {"the room's token is not renewed, reason first", fromService(2, false),
         "could not renew this room's pairing (reason 2)", "to pair it again", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(page->isPaired());
        QSignalSpy lost(roomOf(), &RoomSession::roomDisconnectNotificationReceived);
        QSignalSpy retrying(roomOf(page->getRoomId()), &RoomSession::roomPairingRetrying);
        c.end();
        ASSERT_TRUE(waitUntil([&] { return saysPairingStopped(pageMessageText(page)); }, 20000))
            << pageMessageText(page).toStdString();
        EXPECT_TRUE(pageMessageText(page).contains(c.said)) << pageMessageText(page).toStdString();
        EXPECT_TRUE(pageMessageText(page).contains(c.next)) << pageMessageText(page).toStdString();
        EXPECT_EQ(pageMessageText(page), PageWords::pairingStopped(PairingOutcome::endedText(c.reason)));
        EXPECT_FALSE(pageMessageText(page).contains("stopped answering")) << pageMessageText(page).toStdString();
        // Nothing pairs the room again: no countdown, no retry, and the room is released.
        EXPECT_EQ(pageRepairCountdown(page), QString());
        EXPECT_EQ(lost.count(), 0) << "a loss that goes with the end is not a lost room";
        EXPECT_EQ(retrying.count(), 0);
        EXPECT_FALSE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-1")));
        EXPECT_FALSE(page->isPaired());
        EXPECT_EQ(pagePairButtonText(page), PageWords::pairButton());
        EXPECT_TRUE(pageStatusText(page).contains(PageWords::notPaired())) << pageStatusText(page).toStdString();
        EXPECT_EQ(page->getMeetingStatus(), PageWords::notPaired());
        // Pairing again is the operator's step.
        page->pairButtonPressed();
        ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000)) << pageMessageText(page).toStdString();
    }
}

// Joins, changes and leaves reach the page as the room's whole list, sorted by name: its rows end as the room's list;
// after an NDI usage report the room is asked once for its pinned sources.
TEST_F(PageStates, ChangesReachThePageAsTheWholeListAndAUsageReportAsksForThePinnedSources) {
    KRPageWidget *page = pageOf("room-1");
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    const std::vector<int> ids = sim->JoinParticipants(20);
    ASSERT_EQ(ids.size(), 20u);
    QAbstractItemModel *people = page->getParticipantsModel();
    ASSERT_TRUE(waitUntil([&] { return people->rowCount() == sim->ParticipantCount(); })) << people->rowCount();

    QSignalSpy wholeLists(window->facade(), &KRCSDK::KRCSDKDelegate::meetingParticipantsChanged);
    sim->LeaveParticipants({ids[0], ids[1], ids[2]});
    ASSERT_TRUE(sim->SetHandRaised(ids[5], true));
    ASSERT_TRUE(sim->SetParticipantMuted(ids[6], true));
    ASSERT_EQ(sim->JoinParticipants(4).size(), 4u);
    // The page holds the room's people, in the list's order of names, with what each shows.
    const auto asTheRoomHasThem = [&] {
        std::vector<pb::MeetingUserItem> room = sim->ParticipantList();
        if (int(room.size()) != people->rowCount()) return false;
        std::sort(room.begin(), room.end(), [](const pb::MeetingUserItem &a, const pb::MeetingUserItem &b) {
            return a.user_name() < b.user_name();
        });
        for (int r = 0; r < people->rowCount(); ++r)
            if (people->index(r, ParticipantColumns::Name).data().toString().toStdString() !=
                room[size_t(r)].user_name())
                return false;
        return page->hasHandRaised(QString::number(ids[5])) && !page->hasAudioOn(QString::number(ids[6]));
    };
    ASSERT_TRUE(waitUntil(asTheRoomHasThem)) << people->rowCount() << " rows for " << sim->ParticipantCount();
    ASSERT_GE(wholeLists.count(), 1) << "the list handed on whole";
    const auto last = wholeLists.last().at(1).value<std::vector<KRCSDK::MeetingParticipant>>();
    EXPECT_EQ(int(last.size()), sim->ParticipantCount());
    EXPECT_TRUE(std::is_sorted(last.begin(), last.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant));

    ASSERT_TRUE(RoomNdiOutputCount(2));
    const size_t from = sim->Requests().size();
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(2));
    int asked = 0;
    for (const roomsim::Frame &f : RequestsBeforeMarker(from))
        asked += f.envelope.has_meeting_request() && f.envelope.meeting_request().has_ndi_usage() &&
                 f.envelope.meeting_request().ndi_usage().action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST;
    EXPECT_EQ(asked, 1) << "the persistent sources asked for again after a usage report";
}

} // namespace page_states_test
