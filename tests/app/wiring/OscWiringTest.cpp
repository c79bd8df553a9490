// The OSC control server of a main window paired with the simulated room, driven by liblo's oscsend; the replies are
// read with liblo's oscdump. Room information comes from the fake web.

#include <QComboBox>
#include <QFileOpenEvent>
#include <QNetworkDatagram>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QStandardItemModel>
#include <QUdpSocket>

#include "../outputs/HWIOTableReader.h"
#include "../outputs/NDITableDriver.h"
#include "FacadeTestProbe.h"
#include "FreePort.h"
#include "LogCapture.h"
#include "PairedRoom.h"
#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OscServer.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscmessage.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"
#include "shell/OAuthLoginWidget.h"

using namespace pairedroom;

namespace {

const QString kRoom = QStringLiteral("room-1");
const QString kActive = QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active");

// The texts one cell of a table's model showed, in order: one entry a change of it.
class CellTrail {
public:
    CellTrail(const QAbstractItemModel *model, int row, int column) {
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_guard,
                         [=, this](const QModelIndex &from, const QModelIndex &to) {
                             if (row < from.row() || row > to.row() || column < from.column() || column > to.column())
                                 return;
                             const QString text = model->index(row, column).data().toString();
                             if (texts.isEmpty() || texts.last() != text) texts << text;
                         });
    }
    // The last `n` texts.
    QStringList last(int n) const { return texts.mid(std::max<qsizetype>(0, texts.size() - n)); }
    QStringList texts;

private:
    QObject m_guard;
};

class OscDesk : public PairedRoom {
protected:
    void SetUp() override {
        PairedRoom::SetUp();
        if (HasFatalFailure()) return;
        const quint16 dumpPort = krctest::FreeLoopbackPort();
        dump.setProcessChannelMode(QProcess::SeparateChannels);
        dump.start(QStringLiteral("oscdump"), {QStringLiteral("-L"), QString::number(dumpPort)});
        ASSERT_TRUE(dump.waitForStarted())
            << "oscdump (liblo-tools) could not start: " << dump.errorString().toStdString();
        server = std::make_unique<OscServer>(window.get());
        port = krctest::FreeLoopbackPort();
        server->configure(QStringLiteral("127.0.0.1"), dumpPort, port, QStringLiteral("/roomosc"));
        ASSERT_TRUE(server->listener()->isListening());
        ASSERT_EQ(server->listener()->getListeningPort(), port);
        // oscdump listens once a reply of the server reaches it.
        bool heard = false;
        ASSERT_TRUE(waitUntil([&] {
            if (heard) return true;
            server->dispatcher()->onGlobalCommand(QStringLiteral("getaddedroomcount"), {});
            QTest::qWait(50);
            heard = !take(QStringLiteral("/roomosc/addedRoomsCount i 3")).isEmpty();
            return heard;
        })) << "oscdump printed a reply of the server within 10 s";
        // Replies to earlier probes may still be on their way: a marker reply, which oscdump prints after them, shows
        // they are all in, and they are dropped.
        server->dispatcher()->onGlobalCommand(QStringLiteral("getpairedroomcount"), {});
        awaitLine(QStringLiteral("/roomosc/pairedRoomsCount"));
        take(QStringLiteral("/roomosc/addedRoomsCount"));
    }
    void TearDown() override {
        server.reset();
        dump.kill();
        dump.waitForFinished();
        g_web->ClearSwitches();
        PairedRoom::TearDown();
    }

    // oscsend to the server: address, then the types and values.
    void oscsend(const QStringList &message) {
        QProcess send;
        send.start(QStringLiteral("oscsend"),
                   QStringList{QStringLiteral("127.0.0.1"), QString::number(port)} + message);
        ASSERT_TRUE(send.waitForFinished(5000)) << "oscsend " << message.join(' ').toStdString();
        ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    }

    // The lines oscdump printed so far that contain the text (without oscdump's time stamp); they are used up.
    QStringList take(const QString &text) {
        while (dump.canReadLine())
            lines << QString::fromUtf8(dump.readLine()).trimmed().section(QLatin1Char(' '), 1);
        QStringList found = lines.filter(text);
        for (const QString &line : found)
            lines.removeOne(line);
        return found;
    }
    // Waits (10 s) for a line that contains the text and returns it.
    QString awaitLine(const QString &text) {
        QStringList found;
        EXPECT_TRUE(waitUntil([&] {
            if (found.isEmpty()) found = take(text);
            return !found.isEmpty();
        })) << "oscdump printed \""
            << text.toStdString() << "\" within 10 s; it printed: " << lines.join(QLatin1String(" | ")).toStdString();
        return found.value(0);
    }

    QProcess dump;
    quint16 port = 0;
    std::unique_ptr<OscServer> server;
    QStringList lines;
};

TEST_F(OscDesk, ListsTheRoomsJoinsAMeetingAndRoutesAParticipantAndATestSignalToTheOutputs) {
    oscsend({"/kalorooms/getaddedroomlist"});
    EXPECT_FALSE(awaitLine(R"(/roomosc/addedRoomList iiss 3 1 "room-1" "Board room")").isEmpty());
    EXPECT_FALSE(awaitLine(R"(/roomosc/addedRoomList iiss 3 3 "room-3" "Lab")").isEmpty());
    oscsend({"/KaloRooms/GetPairedRoomList"});
    EXPECT_FALSE(awaitLine(R"(/roomosc/pairedRoomList hiss 1 1 "room-1" "Board room")").isEmpty());

    // NDI on four outputs; into a meeting, with Ada in it.
    ASSERT_TRUE(RoomNdiOutputCount(4)) << "the room's NDI settings";
    oscsend({"/kalorooms/roomname/joinmeeting", "ss", "Board room", "123456789"});
    ASSERT_TRUE(waitUntil([&] { return FacadeProbe::meetingState(*facade, kRoom) == KR_IN_MEETING; }, 15000))
        << "the room in the meeting";
    sim->AddParticipant(16778241, "Ada");
    ASSERT_TRUE(waitUntil([&] {
        for (const KRCSDK::MeetingParticipant &p : facade->getParticipantsInMeeting(kRoom))
            if (p.userName == "Ada") return true;
        return false;
    })) << "Ada in the room's participant list";
    KRPageWidget *page = window->GetKRPageWidget(kRoom);
    KRNDITableWidget *ndi = page->getNDITableWidget();
    // The page lists her too: a selection by name picks someone the page can show.
    ASSERT_TRUE(waitUntil([&] { return !page->findKaloIDbyName(QStringLiteral("Ada")).isEmpty(); }))
        << "Ada in the page's participant list";
    // A rename that the room may not make: the SDK refuses it, and the log says so with the SDK's code, once for a
    // repeat. The reply to a later command shows that both were handled.
    {
        LogCapture log;
        oscsend({"/kalorooms/roomid/renameparticipant", "sss", "room-1", "Ada", "Bea"});
        oscsend({"/kalorooms/roomid/renameparticipant", "sss", "room-1", "Ada", "Bea"});
        oscsend({"/kalorooms/getpairedroomcount"});
        awaitLine(QStringLiteral("/roomosc/pairedRoomsCount"));
        const QStringList lines = log.take();
        EXPECT_EQ(lines.filter(QStringLiteral("renameUser")),
                  QStringList{QStringLiteral("critical:renameUser Refused for room room-1 with result code 3")})
            << lines.join(QLatin1String(" | ")).toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    ASSERT_TRUE(waitUntil([&] { return ndi->rowCount() == 4; })) << ndi->rowCount();

    // Output 2 carries a participant, then Ada: the row shows the room's answer.
    CellTrail ndiStatus(ndi->outputsModel(), 1, NDIOutputsModel::StatusColumn);
    oscsend({"/kalorooms/roomid/setndicontentparticipant", "si", "room-1", "2"});
    ASSERT_TRUE(waitUntil([&] { return ndi->getChannelSourceType(1) == 2; }))
        << "output 2 shows a participant: " << ndi->getChannelContentString(1).toStdString() << " "
        << ndi->channelStatus(2) << " " << ndiRequests(*sim).size();
    oscsend({"/kalorooms/roomid/setndiparticipantselection", "sis", "room-1", "2", "Ada"});
    ASSERT_TRUE(waitUntil([&] {
        for (const NdiRequest &r : ndiRequests(*sim))
            if (r.index == 2 && r.sourceId == 16778241 && r.action == pb::NDIUsageREQ::NDI_ACTION_PIN) return true;
        return false;
    })) << "the room asked to pin Ada on output 2";
    ASSERT_TRUE(waitUntil([&] {
        return ndidriver::status(ndi, 1) == kActive && ndidriver::selection(ndi, 1) == QLatin1String("Ada");
    })) << "output 2 live with Ada: "
        << ndiStatus.texts.join(" | ").toStdString() << " " << ndidriver::selection(ndi, 1).toStdString();
    oscsend({"/kalorooms/roomid/getndichannelconfig", "si", "room-1", "2"});
    EXPECT_FALSE(awaitLine(R"(/roomosc/channelConfigNDI ssiiiss "rest-room-1" "Board room" 1 2 2 ")" +
                           ndidriver::content(ndi, 1) + '"')
                     .isEmpty());

    // The room refuses output 3's screen share: the row keeps the room's state, and the read-back gives what the
    // row shows.
    sim->SetRefuseAssignments(true);
    QSignalSpy ndiReported(roomOf(page->getRoomId()), &RoomSession::ndiUpdateInfo);
    QSignalSpy ndiKept(roomOf(page->getRoomId()), &RoomSession::ndiPersistentSources);
    {
        LogCapture log;
        QStringList lines;
        oscsend({"/kalorooms/roomid/setndicontentscreenshare", "si", "room-1", "3"});
        ASSERT_TRUE(waitUntil([&] {
            lines << log.take();
            return !lines.filter(QStringLiteral("Adding persistent NDI source [type:  3 , index:  3")).isEmpty();
        })) << "the screen share asked for output 3: "
            << lines.join(" | ").toStdString();
    }
    // The room's refusal arrives as its report of the outputs; the row shows what the room holds.
    ASSERT_TRUE(waitUntil([&] { return ndiReported.count() + ndiKept.count() > 0; }))
        << "the room's report of its outputs";
    EXPECT_EQ(ndidriver::content(ndi, 2), QStringLiteral("Off"));
    oscsend({"/kalorooms/roomid/getndichannelconfig", "si", "room-1", "3"});
    EXPECT_FALSE(awaitLine(R"(/roomosc/channelConfigNDI ssiiiss "rest-room-1" "Board room" 1 3 0 "Off" "")").isEmpty());
    sim->SetRefuseAssignments(false);

    // The HDMI output carries the test signal.
    KRHWIOTableWidget *hwio = page->getHWIOTableWidget();
    ASSERT_TRUE(waitUntil([&] { return hwio->findRowForChannel(1, 2) >= 0; })) << "the room's HDMI output listed";
    const int hdmi = hwio->findRowForChannel(1, 2);
    const QString channel = QString::number(hdmi + 1);
    CellTrail hwioStatus(hwio->outputsModel(), hdmi, HWIOOutputsModel::COL_STATUS);
    oscsend({"/kalorooms/roomid/sethwiocontenttestsignal", "ss", "room-1", channel});
    ASSERT_TRUE(waitUntil([&] {
        pb::HWIODeviceREQ request;
        return lastHwioRequest(*sim, pb::HWIODeviceREQ::ASSIGN_DEVICE, &request) &&
               request.assign_device().channel_id() == 2 &&
               request.assign_device().assignment_status().video_assignment().assignment_type() ==
                   pb::HWIOVideoAssignment::OUTPUT_TEST_SIGNAL;
    })) << "the room asked for the test signal on its HDMI output";
    ASSERT_TRUE(waitUntil([&] {
        const QComboBox *content = hwio->get_cell_comboBox(channel.toInt() - 1, KRHWIOTableWidget::COL_CONTENT);
        return content && content->currentIndex() == KRHWIOTableWidget::HWIO_TEST_SIGNAL;
    })) << "the row shows the room's answer";
    ASSERT_TRUE(waitUntil([&] { return hwiofx::shownText(*hwio, hdmi, HWIOOutputsModel::COL_STATUS) == kActive; }))
        << hwioStatus.texts.join(" | ").toStdString();
    oscsend({"/kalorooms/roomid/gethwiochannelconfig", "ss", "room-1", channel});
    EXPECT_FALSE(awaitLine(R"("rest-room-1" "Board room" 1 #T "HDMI Out 1" 1 7 )").isEmpty());

    // A refused change leaves the test signal, which the row and the read-back both give, with the room's reason.
    sim->SetRefuseAssignments(true);
    oscsend({"/kalorooms/roomid/sethwiocontentactivespeaker", "ss", "room-1", channel});
    ASSERT_TRUE(waitUntil([&] {
        return hwiofx::shownText(*hwio, hdmi, HWIOOutputsModel::COL_STATUS).startsWith(QLatin1String("Refused: "));
    })) << hwioStatus.texts.join(" | ").toStdString();
    EXPECT_EQ(hwiofx::shownText(*hwio, hdmi, HWIOOutputsModel::COL_CONTENT), QStringLiteral("Test Signal"));
    oscsend({"/kalorooms/roomid/gethwiochannelconfig", "ss", "room-1", channel});
    EXPECT_FALSE(awaitLine(R"("rest-room-1" "Board room" 1 #F "HDMI Out 1" 1 7 )").isEmpty());
    sim->SetRefuseAssignments(false);
    oscsend({"/kalorooms/roomindex/gethwiochannelcount", "i", "1"});
    EXPECT_FALSE(awaitLine(R"(/roomosc/channelCountHWIO ssii "rest-room-1" "Board room" 1 2)").isEmpty());
}

TEST_F(OscDesk, RoomInformationComesFromTheWebApiForEveryCommandOfAFlood) {
    fakeweb::FakeRoomRecord record;
    record.locationId = "loc-7";
    record.roomType = "Kalo Rooms Pro";
    record.devices = {{"Kalo Rooms Computer", "5.0", "Offline"},
                      {"Kalo Rooms Controller", "9.9", "Busy"},
                      {"Kalo Rooms Computer", "6.1", "Available"}};
    // The web API would answer with a link that signs whoever opens it in.
    record.controllerUrl = "https://controller.localhost/room-1?session=pre-authenticated";
    g_app->SetRoomRecord("room-1", record);
    g_app->SetLocations({{"loc-1", "Lobby"}, {"loc-7", "Floor 7"}});
    fakeweb::FakeRoomRecord bare;
    bare.hasBasic = false;
    g_app->SetRoomRecord("room-3", bare);
    // Renewals answer slowly, so that the commands of the flood arrive while many are under way.
    fakeweb::Switch slow;
    slow.kind = fakeweb::Switch::Slow;
    slow.delayMs = 200;
    g_web->SetSwitch("/refresh", slow);
    g_web->ClearRequests();

    constexpr int kFlood = 40;
    QUdpSocket sender;
    QOscMessage command(QStringLiteral("/kalorooms/roomid/getroominfo"));
    command << QOscValue(kRoom);
    for (int i = 0; i < kFlood; ++i)
        sender.writeDatagram(command.package(), QHostAddress::LocalHost, port);
    oscsend({"/kalorooms/roomid/getroominfo", "s", "room-3"});

    // The controller address keeps its place, empty.
    const QString first = R"("rest-room-1" "Board room" 1 "Available" "Kalo Rooms Pro" #T "" "6.1")";
    const QString second = R"("rest-room-1" "Board room" 1 "Available" "Kalo Rooms Pro" "Floor 7" "" "6.1")";
    int firsts = 0, seconds = 0;
    const bool all = waitUntil(
        [&] {
            firsts += int(take(first).size());
            seconds += int(take(second).size());
            return firsts == kFlood && seconds == kFlood;
        },
        30000);
    EXPECT_TRUE(all) << "two replies to each of " << kFlood << " commands within 30 s: " << firsts << " and " << seconds
                     << "; other lines: " << lines.join(QLatin1String(" | ")).toStdString();
    // A room record without its basic part: one reply, with empty texts.
    EXPECT_FALSE(awaitLine(R"(/roomosc/roomInfo ssissTss "rest-room-3" "Lab" 3 "" "" #T "" "")").isEmpty());

    // The pre-authenticated link is never asked for, so no reply can carry it.
    EXPECT_TRUE(g_web->RequestsTo("/v2/rooms/rest-room-1/virtual_controller").empty());
    EXPECT_TRUE(take(QStringLiteral("controller.localhost")).isEmpty());
    const std::vector<fakeweb::LoggedRequest> devices = g_web->RequestsTo("/v2/rooms/room-1/devices");
    ASSERT_EQ(devices.size(), size_t(kFlood));
    EXPECT_EQ(devices.front().headers.at("content-type"), "application/json");
    EXPECT_EQ(devices.front().headers.at("authorization").rfind("Bearer ", 0), 0u);
    EXPECT_EQ(g_web->RequestsTo("/v2/rooms/locations").size(), size_t(kFlood));
}

// The chain against the fake web with the window's facade, whose renewals the fake web answers: after the room's
// devices it goes on (a renewal, then the first reply and the locations) only while the dispatcher has both the facade
// and the main window.
TEST_F(OscDesk, RoomInformationGoesOnAfterTheDevicesOnlyWithTheFacadeAndTheRooms) {
    fakeweb::FakeRoomRecord record;
    record.locationId = "loc-7";
    record.roomType = "Kalo Rooms Pro";
    record.devices = {{"Kalo Rooms Computer", "6.1", "Available"}};
    g_app->SetRoomRecord("room-1", record);
    g_app->SetLocations({{"loc-7", "Floor 7"}});
    for (const bool withRooms : {false, true}) {
        SCOPED_TRACE(withRooms ? "with the rooms" : "without the rooms");
        g_web->ClearRequests();
        QUdpSocket catcher;
        ASSERT_TRUE(catcher.bind(QHostAddress::LocalHost, krctest::FreeUdpPortOn()));
        OSCListener listener;
        listener.setRemoteHost(QStringLiteral("127.0.0.1"), catcher.localPort());
        OSCDispatcher dispatcher(withRooms ? window.get() : nullptr);
        dispatcher.setKrcSdkDelegate(facade);
        dispatcher.setOscInterface(listener.getOSCInterface());
        dispatcher.onRoomCommand({kRoom}, QStringLiteral("getroominfo"), {});
        const auto renewed = [] { return g_web->RequestsTo("/refresh").size(); };
        QStringList replies;
        const auto step = [&] {
            while (catcher.hasPendingDatagrams()) {
                const QOscMessage reply = QOscMessage::read(catcher.receiveDatagram().data());
                const QOscValue location = reply.value(5);
                replies << reply.pattern() + ' ' + (location.type() == QOsc::True ? "T" : location.toString());
            }
        };
        if (withRooms) {
            ASSERT_TRUE(waitUntil([&] {
                step();
                return replies.size() == 2;
            })) << replies.join(" | ").toStdString();
            EXPECT_EQ(replies, (QStringList{"/roomosc/roomInfo T", "/roomosc/roomInfo Floor 7"}));
            EXPECT_EQ(renewed(), 3u);
            EXPECT_EQ(g_web->RequestsTo("/v2/rooms/locations").size(), 1u);
        } else {
            // Until the devices' answer has been read: its reply goes once it is handled.
            ASSERT_TRUE(waitUntil([&] {
                step();
                return !g_web->RequestsTo("/v2/rooms/room-1/devices").empty() &&
                       dispatcher.findChildren<QNetworkReply *>().isEmpty();
            }));
            step();
            EXPECT_EQ(replies, QStringList());
            EXPECT_EQ(renewed(), 2u);
            EXPECT_TRUE(g_web->RequestsTo("/v2/rooms/locations").empty());
        }
    }
}

// Signing out takes the facade from the dispatcher before the facade goes. Commands while the sign-in page waits
// for a code (before and after the old facade is deleted) do nothing: no reply and no word of the SDK; once signed in
// again the commands reach the new facade, which has no room paired and refuses.
TEST_F(OscDesk, CommandsWhileSignedOutDoNothingAndTheNextSignInsFacadeTakesThem) {
    QPointer<KRCSDK::KRCSDKDelegate> old(facade);
    OSCDispatcher *dispatcher = server->dispatcher();
    const auto commands = [&] {
        dispatcher->onRoomCommand({kRoom}, QStringLiteral("mutemic"), {kRoom});
        dispatcher->onRoomCommand({kRoom}, QStringLiteral("getroommiclist"), {kRoom});
        dispatcher->onRoomCommand({kRoom}, QStringLiteral("setndicontentgallery"), {kRoom, QStringLiteral("1")});
    };
    bool signedOut = false;
    QStringList whileSignedOut;
    // On the sign-in page: the old facade deleted, the commands, then the code that signs in again.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [&, poll] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<OAuthLoginWidget *>(w) || !w->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            LogCapture log;
            commands(); // the old facade let go, not yet deleted
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            signedOut = old.isNull() && !window->facade();
            commands();
            whileSignedOut = log.take();
            QFileOpenEvent code{QUrl(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()))};
            QCoreApplication::sendEvent(qApp, &code);
            return;
        }
    });
    poll->start(50);
    window->onLogout();
    ASSERT_TRUE(waitUntil([&] { return window->facade() && window->facade() != old.data(); }, 20000))
        << "signed in again within 20 s";
    EXPECT_TRUE(signedOut) << "the commands ran while signed out, with the old facade gone";
    EXPECT_EQ(whileSignedOut, QStringList());
    LogCapture log;
    commands();
    EXPECT_EQ(log.take().filter(QStringLiteral("Refused for room")),
              QStringList{QStringLiteral("critical:changeMyAudioState Refused for room room-1 with result code %1")
                              .arg(int(KRCSDK::KRCSDKErrorInvalidParameter))});
    oscsend({"/kalorooms/getaddedroomcount"});
    awaitLine(QStringLiteral("/roomosc/addedRoomsCount"));
    EXPECT_EQ(take(QStringLiteral("/roomosc/roomMicList")), QStringList());
}

// A room that offers Dante output.
class OscDeskWithDante : public OscDesk {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.dante.supportsNetworkAudioBroadcast = true;
    }
};

TEST_F(OscDeskWithDante, PutsTheMixedAudioOnADanteChannelAndReadsItBack) {
    KRDanteTableWidget *dante = window->GetKRPageWidget(kRoom)->getDanteTableWidget();
    ASSERT_TRUE(waitUntil([&] { return dante->rowCount() == 8; })) << dante->rowCount();
    oscsend({"/kalorooms/allrooms/startmeeting"});
    ASSERT_TRUE(waitUntil([&] { return FacadeProbe::meetingState(*facade, kRoom) == KR_IN_MEETING; }, 15000))
        << "the room in the meeting";
    // The third channel (the first two are reserved) carries the mixed audio, bound by the room.
    oscsend({"/kalorooms/roomid/setdantecontentmix", "si", "room-1", "3"});
    ASSERT_TRUE(waitUntil([&] { return dante->getChannelStatus(2) == DanteOutputsModel::Connected; }))
        << "the room bound channel 3";
    EXPECT_EQ(dante->getChannelContentString(2), QStringLiteral("Mixed Audio"));
    std::vector<pb::NetworkAudioBroadcastREQ> binds = danteRequests(*sim);
    binds.erase(std::remove_if(binds.begin(), binds.end(),
                               [](const pb::NetworkAudioBroadcastREQ &r) {
                                   return r.operation_type() == pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION ||
                                          r.operation_type() == pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL;
                               }),
                binds.end());
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds.front().operation_type(), pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
    EXPECT_EQ(binds.front().tx_channel().channel_id(), 3);
    oscsend({"/kalorooms/roomid/getdantechannelconfig", "si", "room-1", "3"});
    EXPECT_FALSE(
        awaitLine(R"(/roomosc/channelConfigDante ssiiisss "rest-room-1" "Board room" 1 3 1 "Mixed Audio" "" "Mono")")
            .isEmpty());

    // The room refuses the screen share's audio on channel 4: the row shows nothing, as the read-back.
    sim->SetRefuseAssignments(true);
    QSignalSpy danteRefused(roomOf(kRoom), &RoomSession::danteConnectionRefused);
    oscsend({"/kalorooms/roomid/setdantecontentscreenshare", "si", "room-1", "4"});
    ASSERT_TRUE(waitUntil([&] {
        for (const pb::NetworkAudioBroadcastREQ &r : danteRequests(*sim))
            if (r.operation_type() == pb::NetworkAudioBroadcastREQ::BIND_SHARE_CONTENT_AUDIO &&
                r.tx_channel().channel_id() == 4)
                return true;
        return false;
    })) << "the room asked to bind the screen share's audio on channel 4";
    ASSERT_TRUE(waitUntil([&] { return danteRefused.count() > 0; })) << "the room's refusal of the bind";
    EXPECT_EQ(dante->getChannelContentString(3), QStringLiteral("Off"));
    oscsend({"/kalorooms/roomid/getdantechannelconfig", "si", "room-1", "4"});
    EXPECT_FALSE(
        awaitLine(R"(/roomosc/channelConfigDante ssiiisss "rest-room-1" "Board room" 1 4 0 "Off" "" "")").isEmpty());
    sim->SetRefuseAssignments(false);
}

} // namespace
