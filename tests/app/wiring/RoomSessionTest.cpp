// One object per paired room: the facade hands each room's events to that room's object and page only, the page
// shows the outputs its room's object holds, and a room lost over MQTT is shown as lost within seconds.

#include <algorithm>
#include <iostream>
#include <list>
#include <random>
#include <type_traits>

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "../outputs/DanteRecordFixture.h"
#include "../outputs/HWIOFixture.h"
#include "../outputs/NDISourceFixture.h"
#include "FacadeTestProbe.h"
#include "MainWindowTestProbe.h"
#include "PageTexts.h"
#include "PairedRoom.h"
#include "RoomSessionTestProbe.h"
#include "common/RecentLeavers.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"
#include "room/sinks/KRRoomAppSinkDelegate.h"
#include <QStandardItemModel>

using namespace pairedroom;

namespace {

using RoomSessions = PairedRoom;

int tabOf(MainWindow &window, const QString &roomId) {
    for (int i = 0; i < WindowProbe::tabBar(window)->count(); ++i)
        if (WindowProbe::tabBar(window)->tabData(i).toString() == roomId) return i;
    return -1;
}

TEST_F(RoomSessions, EachRoomsEventsReachOnlyItsObjectAndItsPage) {
    ASSERT_NO_FATAL_FAILURE(pairSecondRoom([](roomsim::RoomSimOptions &) {}));
    KRPageWidget *one = window->GetKRPageWidget(QStringLiteral("room-1"));
    KRPageWidget *two = window->GetKRPageWidget(QStringLiteral("room-2"));
    RoomSession *first = roomOf(QStringLiteral("room-1"));
    QPointer<RoomSession> second = roomOf(QStringLiteral("room-2"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second.data());
    EXPECT_EQ(one->getNDITableWidget()->outputsModel(), first->outputs()->ndi())
        << "the page shows the outputs its room's object holds";
    EXPECT_EQ(two->getHWIOTableWidget()->outputsModel(), second->outputs()->hwio());
    EXPECT_TRUE(first->isPaired() && second->isPaired());

    QSignalSpy toFirst(first, &RoomSession::hwio_deviceListUpdate);
    QSignalSpy toSecond(second, &RoomSession::hwio_deviceListUpdate);
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers(Marker::DeviceList, QStringLiteral("room-2")));
    EXPECT_EQ(toFirst.count(), 0) << "room-2's device list never reaches room-1's object";
    EXPECT_GE(toSecond.count(), 1);
    // A room without an object (never paired here) reaches none.
    emit facade->hwio_deviceListUpdate(QStringLiteral("room-7"), KRCSDK::HWIOInfo());
    EXPECT_EQ(toFirst.count(), 0);

    // Closing a tab lets its room's object go; the other room keeps its own.
    const int tab = tabOf(*window, QStringLiteral("room-2"));
    ASSERT_GE(tab, 0);
    emit WindowProbe::tabBar(*window)->tabCloseRequested(tab);
    answerEndPairing(true);
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-2")));
    EXPECT_TRUE(waitUntil([&] { return second.isNull(); })) << "room-2's object let go";
    EXPECT_EQ(facade->session(QStringLiteral("room-1")), first);
    EXPECT_TRUE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-1")));
}

// The room's object writes its room's answers into its own models, with no page to do it and once each: an NDI usage
// report answers one pin, not two, and a refusal shows on the row it names.
TEST(RoomSessionAlone, TheRoomsAnswersWriteItsModelsOnceEachWithoutAPage) {
    RoomSession room(QStringLiteral("room-5"));
    RoomOutputs *outputs = room.outputs();

    using namespace hwiofx;
    emit room.hwio_deviceListUpdate(info({device(1, {outputChannel(2, "HDMI Out")})}));
    ASSERT_EQ(outputs->hwio()->rowCount(), 1);
    const int row = outputs->hwio()->findRowForChannel(1, 2);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(outputs->hwio()->setContent(row, HWIOOutputsModel::HWIO_ACTIVE_SPEAKER));
    KRCSDK::HWIOAssignDeviceInfo asked;
    ASSERT_TRUE(outputs->hwio()->assignDeviceInfo_forRow(row, asked));
    emit room.hwio_assignDeviceError(asked, 7);
    EXPECT_EQ(outputs->hwio()->index(row, HWIOOutputsModel::COL_STATUS).data().toString(), "Refused: not allowed");

    // In a meeting two outputs are asked; the room's first report answers the first only (outside one, the room's
    // persistent sources would answer them).
    emit room.joinedMeeting();
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = 2;
    emit room.ndiUpdateInfo(usage);
    outputs->setAnswerWindow(60000);
    outputs->ndi()->chooseContent(1, NDIOutputsModel::ActiveSpeaker);
    outputs->ndi()->chooseContent(2, NDIOutputsModel::ActiveSpeaker);
    usage.ndiSources = {ndiSource(1, KRCSDK::NDISourceTypeActiveSpeaker)};
    emit room.ndiUpdateInfo(usage);
    EXPECT_EQ(outputs->ndi()->stateOf(1), NDIOutputsModel::Confirmed);
    EXPECT_EQ(outputs->ndi()->stateOf(2), NDIOutputsModel::Pending) << "one report, one answer";
    // A report of a room with NDI off changes no channel.
    emit room.ndiUpdateInfo(KRCSDK::NDIUsageInfo());
    EXPECT_EQ(outputs->ndi()->rowCount(), 2);
    EXPECT_EQ(outputs->ndi()->stateOf(2), NDIOutputsModel::Pending);

    emit room.localNetworkAudioDeviceInfoNotification(danteDevice(4));
    ASSERT_EQ(outputs->dante()->rowCount(), 4);
    emit room.listAllAudioConnections({danteConnection(3, DanteOutputsModel::kMixedAudio, 0)});
    EXPECT_EQ(outputs->dante()->shown(2).content, DanteOutputsModel::kMixedAudio);
    outputs->dante()->requestContent(3, DanteOutputsModel::kShareAudio);
    KRCSDK::LocalNetworkAudioChannelInfo channel;
    channel.channelID = 3;
    emit room.danteConnectionRefused(channel, KRCSDK::KRCSDKErrorNoPrivilege);
    EXPECT_EQ(outputs->dante()->shown(2).content, DanteOutputsModel::kMixedAudio) << "what the room holds";
    EXPECT_TRUE(outputs->dante()->index(2, DanteOutputsModel::ColStatus).data().toString().startsWith("Refused: "));
}

// A whole list without someone the room refused on an output: they are offered again when they come back; the room's
// object writes no rows of its own (the page writes the list's rows).
TEST(RoomSessionAlone, AListWithoutSomeoneForgetsTheirRefusals) {
    RoomSession room(QStringLiteral("room-5"));
    KRCSDK::MeetingParticipant ann, bob;
    ann.userID = 1;
    ann.userName = "Ann";
    bob.userID = 2;
    bob.userName = "Bob";
    room.autoAssigner().noteAsked(OutputFamily::Ndi, {bob.userID});
    room.autoAssigner().refuseWaiting(OutputFamily::Ndi);
    ASSERT_TRUE(room.autoAssigner().passedOver(OutputFamily::Ndi).contains(bob.userID));
    room.removeUnlistedParticipants({ann, bob});
    EXPECT_TRUE(room.autoAssigner().passedOver(OutputFamily::Ndi).contains(bob.userID)) << "still listed";
    room.removeUnlistedParticipants({ann});
    EXPECT_EQ(room.participants()->rowCount(), 0);
    EXPECT_FALSE(room.autoAssigner().passedOver(OutputFamily::Ndi).contains(bob.userID));
}

// The memory of who left, against a plain list of the leaves: whatever mix of leaves (by id, by GUID, by both, a person
// leaving again), forgettings and limits, it recognises exactly the most recent `limit` leaves still standing, and what
// its containers hold stays in proportion to them.
TEST(RecentLeaversAlone, RecognisesTheMostRecentLeavesWhateverWasForgotten) {
    struct Entry {
        int userId;
        QString guid;
        bool byUser, byGuid; // the keys still its own
    };
    std::list<Entry> ref; // oldest first
    int limit = 40;
    RecentLeavers leavers(limit);
    const auto holder = [&](auto key) -> Entry * {
        for (Entry &e : ref)
            if constexpr (std::is_same_v<decltype(key), int>) {
                if (e.byUser && e.userId == key) return &e;
            } else if (e.byGuid && e.guid == key) {
                return &e;
            }
        return nullptr;
    };
    const auto live = [](const Entry &e) { return e.byUser || e.byGuid; };
    const auto forget = [&](Entry *e) {
        if (e) e->byUser = e->byGuid = false;
    };
    const auto trim = [&] {
        while (std::count_if(ref.begin(), ref.end(), live) > limit)
            forget(&*std::find_if(ref.begin(), ref.end(), live));
    };
    std::mt19937 random(164);
    const auto guidOf = [](int n) { return QStringLiteral("G-%1").arg(n); };
    for (int step = 0; step < 4000; ++step) {
        const int op = int(random() % 100);
        const int person = 1 + int(random() % 120);
        if (op < 70) {
            const int userId = op % 7 == 0 ? 0 : person;
            const QString guid = op % 5 == 0 ? QString() : guidOf(person);
            leavers.note(userId, guid);
            if ((userId == 0 || holder(userId)) && (guid.isEmpty() || holder(guid))) continue;
            if (userId != 0)
                if (Entry *e = holder(userId)) e->byUser = false;
            if (!guid.isEmpty())
                if (Entry *e = holder(guid)) e->byGuid = false;
            ref.push_back({userId, guid, userId != 0, !guid.isEmpty()});
            trim();
        } else if (op < 82) {
            leavers.forgetUser(person);
            forget(holder(person));
        } else if (op < 94) {
            leavers.forgetGuid(guidOf(person));
            forget(holder(guidOf(person)));
        } else if (op < 97) {
            const int odd = int(random() % 2);
            leavers.forgetUsersIf([odd](int userId) { return userId % 2 == odd; });
            for (Entry &e : ref)
                if (e.byUser && e.userId % 2 == odd) forget(&e);
        } else {
            limit = 10 + int(random() % 60);
            leavers.setLimit(limit);
            trim();
        }
        ref.remove_if([&](const Entry &e) { return !live(e); });
        ASSERT_EQ(leavers.size(), int(ref.size())) << "step " << step;
        for (int n = 1; n <= 120; ++n) {
            ASSERT_EQ(leavers.hasUser(n), holder(n) != nullptr) << "step " << step << ", user " << n;
            ASSERT_EQ(leavers.hasGuid(guidOf(n)), holder(guidOf(n)) != nullptr) << "step " << step << ", GUID " << n;
        }
        // Each key once, and the stale leaves swept once they outnumber the live ones.
        ASSERT_LE(leavers.heldEntries(), 4 * leavers.size() + 64) << "step " << step;
    }
    leavers.release();
    EXPECT_EQ(leavers.heldEntries(), 0);
    EXPECT_EQ(leavers.size(), 0);
}

// The room's object keeps its pairing's state: a failed attempt waits twice as long as the last, up to the longest,
// and the next attempt runs from the room's own timer; a connection starts the waits again from the first; an
// ended pairing runs no attempt; tearing the room down hands back what the pairing held and forgets its meeting,
// its passcode and its waits.
TEST(RoomSessionAlone, PairingRetriesWaitLongerEachTimeAndEndWithThePairing) {
    RoomSession room(QStringLiteral("room-5"));
    int attempts = 0;
    RoomEntry pairing;
    auto *roomAppSink = room.makeSink<KRRoomAppSinkDelegate>();
    pairing.roomAppSink = roomAppSink;
    room.startPairing(QStringLiteral("Board room"));
    room.holdPairing(pairing, [&] { ++attempts; });
    ASSERT_TRUE(room.isPaired());

    std::vector<int> waits;
    for (int i = 0; i < 4; ++i)
        waits.push_back(room.retryPairingLater(5, 30));
    EXPECT_EQ(waits, (std::vector<int>{5, 10, 20, 30}));
    ASSERT_TRUE(waitUntil([&] { return attempts > 0; }, 2000));
    EXPECT_EQ(attempts, 1) << "one attempt a failure";

    room.noteConnected();
    EXPECT_EQ(room.meetingState(), KR_PAIRED_NOT_IN_MEETING);
    EXPECT_EQ(RoomProbe::nextRetryDelayMs(room), 0);
    EXPECT_EQ(room.retryPairingLater(5, 30), 5) << "from the first wait again";
    room.notePairingEnded();
    // Timers fire in the order they are due: once one of the longest wait has fired, the room's would have.
    bool waited = false;
    QTimer::singleShot(30, [&] { waited = true; });
    ASSERT_TRUE(waitUntil([&] { return waited; }, 2000));
    EXPECT_EQ(attempts, 1) << "no attempt after the room ended the pairing";

    room.noteInMeeting();
    room.keepPasscode(QStringLiteral("9999"));
    const RoomEntry held = room.endPairing();
    EXPECT_EQ(held.roomAppSink, roomAppSink) << "for the facade to let go";
    EXPECT_FALSE(room.isPaired());
    EXPECT_FALSE(room.pairingEnded());
    EXPECT_EQ(room.meetingState(), KR_NOT_CONNECTED);
    EXPECT_TRUE(room.keptPasscode().isEmpty());
    EXPECT_EQ(RoomProbe::nextRetryDelayMs(room), 0);
    EXPECT_EQ(room.endPairing().roomAppSink, nullptr) << "handed back once";
}

// The room is gone while the broker stays up: the page leaves the meeting and says the room is offline, so does its
// tab's dot, the other room's tab keeps its own; all within 10 s of the loss (a hung room: within the broker's
// keep-alive bound).
class LostRooms : public RoomSessions {
protected:
    // The room's broker connection keeps alive every 5 s, the least the client library takes: the broker drops a
    // hung room's client after 7.5 s of silence (and its rounds of checks, 3-5 s more).
    void ConfigureRoom(roomsim::RoomSimOptions &options) override { options.mqttKeepAliveSeconds = kKeepAliveSeconds; }
    static constexpr int kKeepAliveSeconds = 5;

    void ExpectTheLossShown(const std::function<void()> &lose, int withinMs = 10000) {
        ASSERT_NO_FATAL_FAILURE(pairSecondRoom([](roomsim::RoomSimOptions &) {}));
        KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
        ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
        const int tab = tabOf(*window, QStringLiteral("room-1"));
        const int otherTab = tabOf(*window, QStringLiteral("room-2"));
        ASSERT_FALSE(WindowProbe::tabBar(*window)->tabIcon(tab).isNull()) << "the paired room's green dot";

        QElapsedTimer clock;
        clock.start();
        lose();
        ASSERT_TRUE(waitUntil([&] { return pageStatusText(page).contains(PageWords::offline()); }, withinMs))
            << "the loss shown within " << withinMs << " ms";
        EXPECT_LT(clock.elapsed(), withinMs);
        std::cout << "[ FIGURE   ] the page shows the room offline " << clock.elapsed() << " ms after its loss\n";
        EXPECT_FALSE(page->isPaired());
        EXPECT_EQ(page->getMeetingStatus(), PageWords::offline()) << "no meeting shown for a room that is gone";
        EXPECT_EQ(WindowProbe::tabBar(*window)->tabToolTip(tab), PageWords::offline())
            << "the lost room's tab with the offline dot in place of the green one";
        EXPECT_FALSE(WindowProbe::tabBar(*window)->tabIcon(tab).isNull());
        EXPECT_FALSE(WindowProbe::tabBar(*window)->tabIcon(otherTab).isNull()) << "the other room still paired";
        EXPECT_TRUE(pageMessageText(page).contains("connection to it is lost")) << pageMessageText(page).toStdString();
        EXPECT_EQ(pageRepairCountdown(page), PageWords::pairingAgainIn(90)) << "what happens next";
        EXPECT_FALSE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-1")));
        EXPECT_TRUE(FacadeProbe::hasRoom(*facade, QStringLiteral("room-2")));
    }
};

// The service reports the room offline (a presence other than online).
TEST_F(LostRooms, ARoomTheServiceReportsOfflineIsShownLostWithinTenSeconds) {
    ExpectTheLossShown([&] { sim->ReportMqttPresence(false); });
}

// The room's client dies (as with kill -9): the broker hands on its will, the service's offline report.
TEST_F(LostRooms, ARoomWhoseClientDiesIsShownLostWithinTenSeconds) {
    ExpectTheLossShown([&] { sim->Lose(); });
}

// The room hangs, as a room whose process is stopped (SIGSTOP): its broker connection stays open and silent. The
// broker drops it at its keep-alive bound and hands on its will, the service's offline report; the page shows the
// loss then, as for a room whose client died.
TEST_F(LostRooms, AHungRoomIsShownLostWithinTheBrokersKeepAliveBound) {
    ExpectTheLossShown([&] { sim->Hang(); }, kKeepAliveSeconds * 1500 + 7000);
}

// A lost room (its client died) starts again with its key: "Try now" pairs it again without a new pairing. A broker
// restart then (killed and started again on its port: no DISCONNECT) does not end the link: the controller takes its
// session up again, the room is back on the broker, and the page stays paired throughout and goes on with the room.
TEST_F(RoomSessions, ALostRoomPairsAgainAfterItsRestartAndABrokerRestartKeepsItsLink) {
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    sim->Lose();
    ASSERT_TRUE(waitUntil([&] { return !page->isPaired(); })) << "the loss";

    ASSERT_TRUE(sim->Restart()) << sim->error();
    const int inits = sim->InitAnswers();
    pageTryNowButton(page)->click();
    ASSERT_TRUE(waitUntil([&] { return page->isPaired() && sim->InitAnswers() > inits; }, 20000))
        << "paired again with the room's own key";

    const int sessions = sim->MqttSessions();
    const int paired = sim->InitAnswers();
    ASSERT_TRUE(sim->RestartBroker()) << sim->error();
    ASSERT_TRUE(waitUntil([&] { return sim->MqttSessions() > sessions; })) << "the room on the broker again";
    // The page and the room go on over the same link (a lost one would be paired again only after the page's wait):
    // a meeting joined from the page.
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    EXPECT_TRUE(page->isPaired());
    EXPECT_EQ(sim->InitAnswers(), paired) << "not paired again";
    for (const roomsim::Violation &v : sim->Violations())
        ADD_FAILURE() << "the room refused: " << v.what << " (link " << v.link << ")";
}

using RoomSessionsOnEachBroker = OnEachBroker<RoomSessions>;
INSTANTIATE_TEST_SUITE_P(Brokers, RoomSessionsOnEachBroker,
                         ::testing::Values(kwebtest::BrokerKind::Mosquitto, kwebtest::BrokerKind::Ejabberd),
                         brokerName);

// The broker goes away while the room is in a meeting, on either broker, and stays away past the controller's taking
// its session up again: the page shows the loss and, once the broker is back, with nobody at the controls, pairs
// again when its own countdown ends and is back in the meeting with its participants. The
// countdown is cut short here (the page's timer is started again at once); the page, not the test, makes the attempt.
TEST_P(RoomSessionsOnEachBroker, AfterABrokerAwayPastTheWindowThePageIsBackInTheMeetingByItself) {
    KRPageWidget *page = window->GetKRPageWidget(QStringLiteral("room-1"));
    ASSERT_NO_FATAL_FAILURE(JoinMeetingFromPage(page));
    ASSERT_EQ(sim->JoinParticipants(3).size(), 3u);
    ASSERT_TRUE(waitUntil([&] { return page->getParticipantsModel()->rowCount() >= 4; }))
        << "the room and its three participants on the page";

    const int sessions = sim->MqttSessions();
    const int inits = sim->InitAnswers();
    ASSERT_TRUE(sim->StopBroker()) << sim->error();
    ASSERT_TRUE(waitUntil([&] { return !page->isPaired(); }, 35000))
        << "the broker away longer than the controller takes its session up again ends the link";
    EXPECT_EQ(page->getMeetingStatus(), PageWords::offline());
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    ASSERT_TRUE(waitUntil([&] { return sim->MqttSessions() > sessions; })) << "the room on the broker again";
    auto *repair = page->findChild<QTimer *>(QStringLiteral("repairTimer"), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(repair && repair->isActive()) << "the automatic pairing attempt scheduled";
    EXPECT_EQ(repair->interval(), 90000);
    repair->start(0);

    ASSERT_TRUE(waitUntil([&] { return page->isPaired() && sim->InitAnswers() > inits; }, 20000))
        << "paired again by the page's own attempt";
    ASSERT_TRUE(waitUntil(
        [&] {
            return page->getMeetingStatus() == PageWords::inMeeting() && page->getParticipantsModel()->rowCount() >= 4;
        },
        20000))
        << "back in the meeting with its participants; the page says " << page->getMeetingStatus().toStdString();
    EXPECT_TRUE(sim->Violations().empty());
}

} // namespace
