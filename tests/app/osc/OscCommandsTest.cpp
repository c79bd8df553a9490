// The OSC control server's address parser and its command tables over a main window signed in against the fake web,
// whose room model and room pages the dispatcher reads, against a stand-in for the SDK facade; the replies travel over
// loopback UDP and are read back with the OSC library. Also the settings dialog.

#include <QApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QUdpSocket>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../outputs/DanteRecordFixture.h"
#include "FreePort.h"
#include "HWIOFixture.h"
#include "LogCapture.h"
#include "OscFakeControl.h"
#include "PairedRoom.h"
#include "ParticipantRowEdits.h"
#include "QtWaitUntil.h"
#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OSCParser.h"
#include "osc/OscSettingsDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscbundle.h"
#include "qoscinterface.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantRows.h"

namespace {

const QString kRoom1 = QStringLiteral("room-1");
const QString kRoom2 = QStringLiteral("room-2");

using krctest::waitUntil;

// A message as text: the address, then each argument as its type tag, a colon and its value.
QString render(const QOscMessage &m) {
    QStringList parts{m.pattern()};
    for (const QOscValue &v : m) {
        switch (v.type()) {
        case QOsc::Int32:
            parts << "i:" + QString::number(v.toInt32());
            break;
        case QOsc::Int64:
            parts << "h:" + QString::number(v.toInt64());
            break;
        case QOsc::String:
            parts << "s:" + v.toString();
            break;
        case QOsc::True:
            parts << "T";
            break;
        case QOsc::False:
            parts << "F";
            break;
        default:
            parts << "?";
            break;
        }
    }
    return parts.join(' ');
}

// The parser and the dispatcher joined as the server joins them, both over a main window whose account holds Lab
// (room-1), Studio (room-2) and Hall (room-3) and which has pages of Hall and Lab, made in that order. The
// dispatcher's replies go to a socket of the test.
class OscCommands : public ::testing::Test {
protected:
    void SetUp() override {
        using pairedroom::g_web;
        qApp->setProperty("km_api_access_token", QString::fromStdString(pairedroom::g_app->IssueAccessToken()));
        before = g_web->Rooms();
        g_web->SetRooms({{"room-1", "Lab", "HQ/1"}, {"room-2", "Studio", "HQ/2"}, {"room-3", "Hall", "HQ/3"}});
        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*window); }))
            << "the account's room and tag lists from the fake web within 5 s";
        ASSERT_EQ(window->getRoomModel()->rowCount(), 3);
        for (const QString &id : {QStringLiteral("room-3"), kRoom1})
            window->pairRoom(id, false);
        ASSERT_EQ(window->getKrPageWidgets().size(), 2);
        parser = std::make_unique<OSCParser>(window.get());
        dispatcher = std::make_unique<OSCDispatcher>(window.get());
        ASSERT_TRUE(catcher.bind(QHostAddress::LocalHost, krctest::FreeUdpPortOn()));
        QObject::connect(parser.get(), &OSCParser::globalCommand, dispatcher.get(), &OSCDispatcher::onGlobalCommand);
        QObject::connect(parser.get(), &OSCParser::roomCommand, dispatcher.get(), &OSCDispatcher::onRoomCommand);
        listener.setOsc_parser(parser.get());
        listener.setRemoteHost(QStringLiteral("127.0.0.1"), catcher.localPort());
        dispatcher->setKrcSdkDelegate(&control);
        dispatcher->setOscInterface(listener.getOSCInterface());
    }

    void TearDown() override {
        listener.setOsc_parser(nullptr);
        dispatcher.reset();
        parser.reset();
        window.reset();
        if (!before.empty()) pairedroom::g_web->SetRooms(before);
        qApp->setProperty("km_api_access_token", QString());
    }

    void command(const QString &address, const QList<QString> &args = {}) { parser->parseOSCMessage(address, args); }

    // The replies the dispatcher sent before a marker reply that the test asks for now.
    QStringList replies() {
        dispatcher->onGlobalCommand(QStringLiteral("getaddedroomcount"), {});
        const QString marker = dispatcher->oscOutputPrefix() + QStringLiteral("/addedRoomsCount i:3");
        QStringList got;
        const bool marked = waitUntil([&] {
            while (catcher.hasPendingDatagrams())
                got << render(QOscMessage::read(catcher.receiveDatagram().data()));
            return got.contains(marker);
        });
        EXPECT_TRUE(marked) << "the marker reply within 5 s";
        got.removeAll(marker);
        return got;
    }

    std::vector<fakeweb::FakeRoom> before;
    std::unique_ptr<MainWindow> window;
    FakeControl control;
    std::unique_ptr<OSCParser> parser;
    std::unique_ptr<OSCDispatcher> dispatcher;
    OSCListener listener;
    QUdpSocket catcher;
};

TEST_F(OscCommands, AddressesAndSelectorsPickTheCommandAndTheRoomsInTheRoomModelsOrder) {
    struct Case {
        const char *address;
        QList<QString> args;
        const char *expected; // "global <word>", "room <ids> <word>" or "" for nothing
        const char *log;      // the critical line, if any
    };
    const Case cases[] = {
        {"/kalorooms/getaddedroomlist/", {}, "global getaddedroomlist", nullptr},
        {"/KaloRooms/GetAddedRoomList/extra", {}, "global getaddedroomlist", nullptr},
        {"/kalorooms/roomid", {"room-1"}, "global roomid", nullptr},
        {"/kalorooms/roomid/", {"room-1"}, "room room-1 ", nullptr},
        {"kalorooms/getaddedroomlist", {}, "", nullptr},
        {"//kalorooms/x", {}, "", nullptr},
        {"/kalorooms", {}, "", nullptr},
        {"/roomosc/x", {}, "", nullptr},
        {"/kalorooms/roomid/mutemic", {}, "", nullptr},
        {"/kalorooms/RoomId/MuteMic", {"room-2"}, "room room-2 mutemic", nullptr},
        {"/kalorooms/roomid/mutemic", {"ROOM-1"}, "", "critical:parseOSCMessage Room not found for OSC command"},
        {"/kalorooms/roomname/mutemic", {"Studio", "x"}, "room room-2 mutemic", nullptr},
        {"/kalorooms/roomname/mutemic", {"studio"}, "", "critical:parseOSCMessage Room not found for OSC command"},
        // Positions and "allrooms" follow the room model: Lab (room-1) before Hall (room-3).
        {"/kalorooms/roomindex/mutemic", {"1"}, "room room-1 mutemic", nullptr},
        {"/kalorooms/roomindex/mutemic", {"2"}, "room room-3 mutemic", nullptr},
        {"/kalorooms/roomindex/mutemic", {"0"}, "room  mutemic", nullptr},
        {"/kalorooms/roomindex/mutemic", {"-1"}, "room  mutemic", nullptr},
        {"/kalorooms/roomindex/mutemic", {"two"}, "room  mutemic", nullptr},
        {"/kalorooms/roomindex/mutemic",
         {"3"},
         "",
         "critical:parseOSCMessage Room index out of bounds for OSC command"},
        {"/kalorooms/allrooms/mutemic", {}, "room room-1,room-3 mutemic", nullptr},
    };
    QStringList seen;
    QObject::connect(parser.get(), &OSCParser::globalCommand,
                     [&](const QString &c, const QList<QString> &) { seen << "global " + c; });
    QObject::connect(parser.get(), &OSCParser::roomCommand,
                     [&](const QList<QString> &ids, const QString &c, const QList<QString> &) {
                         seen << "room " + QStringList(ids).join(',') + ' ' + c;
                     });
    for (const Case &c : cases) {
        LogCapture log;
        seen.clear();
        command(QString::fromLatin1(c.address), c.args);
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(seen, expected.isEmpty() ? QStringList() : QStringList{expected}) << c.address;
        const QStringList critical = log.take().filter(QRegularExpression("^critical:.*OSC command"));
        EXPECT_EQ(critical, c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList()) << c.address;
    }
}

TEST_F(OscCommands, OnlyMessagesOfStringAndInt32ArgumentsReachTheParserAsText) {
    QList<QList<QString>> received;
    QObject::connect(parser.get(), &OSCParser::roomCommand,
                     [&](const QList<QString> &, const QString &, const QList<QString> &args) { received << args; });
    QOscMessage readable(QStringLiteral("/kalorooms/allrooms/joinmeeting"));
    readable << QOscValue(QStringLiteral("abc")) << QOscValue(-7);
    listener.onOSCMessageReceived(readable);
    EXPECT_EQ(received, (QList<QList<QString>>{{"abc", "-7"}}));
    received.clear();

    // Leaving out an argument that no command reads would move the later ones up: the passcode would become the
    // meeting number. The command is refused, with one line for the lot.
    LogCapture log;
    const QOscValue unread[] = {QOscValue(123456789LL), QOscValue(1.5f),
                                QOscValue(2.5),         QOscValue::symbolValue(QStringLiteral("sym")),
                                QOscValue(true),        QOscValue::nilValue()};
    for (const QOscValue &value : unread) {
        QOscMessage message(QStringLiteral("/kalorooms/allrooms/joinmeeting"));
        message << QOscValue(QStringLiteral("all")) << value << QOscValue(QStringLiteral("987654321"));
        listener.onOSCMessageReceived(message);
    }
    EXPECT_EQ(received, QList<QList<QString>>());
    EXPECT_EQ(log.take(),
              QStringList{"critical:onOSCMessageReceived Invalid argument type for OSC command at position 1"});
}

TEST_F(OscCommands, RoomCommandsCallTheFacadeOncePerRoom) {
    struct Case {
        const char *address;
        QList<QString> args;
        QStringList calls;
    };
    const Case cases[] = {
        {"/kalorooms/roomid/joinmeeting", {"room-1", "123", "pw", "Desk"}, {"joinMeeting(room-1,123,pw,Desk)"}},
        {"/kalorooms/roomid/joinmeeting", {"room-1"}, {"joinMeeting(room-1,,,)"}},
        {"/kalorooms/roomid/startmeeting", {"room-1"}, {"startMeeting(room-1)"}},
        {"/kalorooms/allrooms/leavemeeting", {}, {"leaveMeeting(room-1)", "leaveMeeting(room-3)"}},
        {"/kalorooms/roomid/mutemic", {"room-1"}, {"changeMyAudioState(room-1,0)"}},
        {"/kalorooms/roomid/unmutemic", {"room-1"}, {"changeMyAudioState(room-1,1)"}},
        {"/kalorooms/roomid/startcamera", {"room-1"}, {"changeMyVideoState(room-1,1)"}},
        {"/kalorooms/roomid/stopcamera", {"room-1"}, {"changeMyVideoState(room-1,0)"}},
        {"/kalorooms/roomid/enablenametagoverlay", {"room-1"}, {"nameStrap(room-1,1)"}},
        {"/kalorooms/roomid/disablenametagoverlay", {"room-1"}, {"nameStrap(room-1,0)"}},
        {"/kalorooms/roomid/enableemojioverlay", {"room-1"}, {"reactionIcons(room-1,1)"}},
        {"/kalorooms/roomid/disableemojioverlay", {"room-1"}, {"reactionIcons(room-1,0)"}},
        {"/kalorooms/roomid/enableactivespeakeroverlay", {"room-1"}, {"greenOutline(room-1,1)"}},
        {"/kalorooms/roomid/disableactivespeakeroverlay", {"room-1"}, {"greenOutline(room-1,0)"}},
        {"/kalorooms/roomid/enablehandraiseoverlay", {"room-1"}, {"raiseHandIcon(room-1,1)"}},
        {"/kalorooms/roomid/disablehandraiseoverlay", {"room-1"}, {"raiseHandIcon(room-1,0)"}},
        {"/kalorooms/roomid/setnametagalignment", {"room-1", "2"}, {"nameStrapPosition(room-1,1)"}},
        {"/kalorooms/roomid/setnametagalignment", {"room-1", "x"}, {"nameStrapPosition(room-1,-1)"}},
        {"/kalorooms/roomid/setnametagalignment", {"room-1", "7"}, {"nameStrapPosition(room-1,6)"}},
        {"/kalorooms/roomid/startdeviceshare", {"room-1"}, {"startDeviceShare(room-1)"}},
        {"/kalorooms/roomid/startcamerashare", {"room-1", "Rear"}, {"startCameraShare(room-1,Rear)"}},
        {"/kalorooms/roomid/stopshare", {"room-1"}, {"stopShare(room-1)"}},
        {"/kalorooms/roomid/activatecamerapreset", {"room-1", "3"}, {"activateCameraPreset(room-1,2)"}},
        // The last device of that exact name; the cameras include the NDI cameras.
        {"/kalorooms/roomid/setroommic", {"room-1", "Desk mic"}, {"setMicDevice(room-1,m3)"}},
        {"/kalorooms/roomid/setroommic", {"room-1", "desk mic"}, {}},
        {"/kalorooms/roomid/setroomspeaker", {"room-1", "Soundbar"}, {"setSpeakerDevice(room-1,s1)"}},
        {"/kalorooms/roomid/setroommaincamera", {"room-1", "Stage NDI"}, {"setMainCameraSelection(room-1,n1)"}},
        {"/kalorooms/roomid/setroommulticameraon", {"room-1", "Rear"}, {"setMultipleCameraSelection(room-1,c2,1)"}},
        {"/kalorooms/roomid/setroommulticameraoff", {"room-1", "Front"}, {"setMultipleCameraSelection(room-1,c1,0)"}},
        {"/kalorooms/roomid/renameparticipant", {"room-1", "Bo", "Bea"}, {"renameUser(room-1,16779265,Bea)"}},
        // Nobody of that name: the facade is asked with no user id.
        {"/kalorooms/roomid/renameparticipant", {"room-1", "Nobody", "X"}, {"renameUser(room-1,,X)"}},
    };
    for (const Case &c : cases) {
        control.calls.clear();
        command(QString::fromLatin1(c.address), c.args);
        EXPECT_EQ(control.calls, c.calls) << c.address << " " << c.args.join(',').toStdString();
    }
    // Pairing presses the page's button, or pairs a room without a page through the window, which makes its page;
    // unpairing presses the page's button, and a room without a page is left alone.
    KRPageWidget *lab = window->GetKRPageWidget(kRoom1);
    KRPageWidget *hall = window->GetKRPageWidget(QStringLiteral("room-3"));
    QSignalSpy labPairs(lab, &KRPageWidget::pairRoom);
    QSignalSpy labUnpairs(lab, &KRPageWidget::unpairRoom);
    QSignalSpy hallPairs(hall, &KRPageWidget::pairRoom);
    QSignalSpy hallUnpairs(hall, &KRPageWidget::unpairRoom);
    command("/kalorooms/roomid/unpairroom", {"room-2"});
    EXPECT_EQ(window->getKrPageWidgets().size(), 2);
    command("/kalorooms/roomid/pairroom", {"room-1"});
    command("/kalorooms/roomid/pairroom", {"room-2"});
    command("/kalorooms/roomid/unpairroom", {"room-3"});
    EXPECT_EQ(labPairs.count(), 1);
    EXPECT_EQ(labUnpairs.count(), 0);
    EXPECT_EQ(hallPairs.count(), 0);
    EXPECT_EQ(hallUnpairs.count(), 1);
    EXPECT_NE(window->GetKRPageWidget(kRoom2), nullptr);
}

// What the room's output models ask of the room on their own, as text: NDI pins, HWIO assignments and
// configurations. The output commands ask the facade; only a mode is chosen through the model.
void recordInto(QStringList &calls, NDIOutputsModel &ndi, HWIOOutputsModel &hwio) {
    QObject::connect(&ndi, &NDIOutputsModel::assign_channel,
                     [&calls](int, const KRCSDK::NDISourceType &, int index, const int &, int, bool, int, int) {
                         calls << "ndi model " + QString::number(index);
                     });
    QObject::connect(&hwio, &HWIOOutputsModel::assignChannel, [&calls](const KRCSDK::HWIOAssignDeviceInfo &info) {
        calls << "hwio model " + QString::number(info.channelID);
    });
    QObject::connect(&hwio, &HWIOOutputsModel::configureChannel, [&calls](const KRCSDK::HWIODeviceConfiguration &c) {
        calls << "configure model " + QString::number(c.channelID);
    });
}

// The first room's output models, with what the channels show set up through the models (nothing answers, so what
// was asked stays shown), and the facade calls each command makes. Calls read
// ndi(room,source,type,index,from,typeIndex,assign,rows,columns), hwio(room,device,channel,videoType,videoGuid,
// index of the type,audioType,audioGuid,audioVirtualInput), configure(room,device,channel,modality,resolution,
// frameRate,format) and dante…(room,channel[,user],signal).
TEST_F(OscCommands, OutputCommandsAskTheFacadeWithWhatTheChannelShows) {
    // The models that the first room page's tables show.
    const KRPageWidget *page = window->GetKRPageWidget(kRoom1);
    NDIOutputsModel &ndi = *page->getNDITableWidget()->outputsModel();
    ndi.applyUsage(4, {});
    HWIOOutputsModel &hwio = *page->getHWIOTableWidget()->outputsModel();
    // Channel 1 an output of device 1, channel 2 an input that feeds the first virtual camera.
    hwio.updateHWIODevices(
        hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1, "Out"), hwiofx::inputChannel(2)})}));
    ASSERT_EQ(hwio.rowCount(), 2);
    DanteOutputsModel &dante = *page->getDanteTableWidget()->outputsModel();
    dante.setDevice(danteDevice(4));
    // The meeting's participants, as long as the window lives.
    auto *people = new QStandardItemModel(window.get());
    ParticipantRows::setUp(*people);
    for (const KRCSDK::MeetingParticipant &p : control.participants)
        ParticipantRowEdits::put(*people, p);
    ndi.setParticipantsModel(people);
    hwio.setParticipantsModel(people);
    dante.setParticipantsModel(people);
    QStringList modelCalls;
    recordInto(modelCalls, ndi, hwio);
    const QList<QString> settings = hwio.supportedVideoSettings(0);
    ASSERT_GE(settings.size(), 2);
    KRCSDK::HWIOVideoSettings second;
    ASSERT_TRUE(hwio.videoSettingFromText(0, settings.at(1), second));
    const QString configured = QStringLiteral("configure(room-1,1,1,2,%1,%2,%3)")
                                   .arg(second.resolution)
                                   .arg(second.frameRate)
                                   .arg(second.format);

    const char *const mismatchNdi =
        "critical:onSetNdiSelectionCommand Current channel content type does not match requested selection type";
    const char *const mismatchHwio = "critical:onSetHwioContentCommand Current channel content video type does not "
                                     "match requested selection type";
    const char *const notParticipant = "critical:onSetDanteContentCommand Attemping to set participant on channel "
                                       "with resource not set to participant";
    struct Case {
        std::function<void()> show; // what the channel shows first, or nothing
        const char *command;
        QList<QString> args; // the first is the room
        QStringList calls;
        const char *log;
    };
    const std::function<void()> asIs;
    const auto ndiShows = [&](int channel, int type) {
        return [&ndi, channel, type] { ndi.chooseContent(channel, NDIOutputsModel::choiceOfType(type)); };
    };
    const auto hwioShows = [&](int content) { return [&hwio, content] { hwio.setContent(0, content); }; };
    const auto danteShows = [&](int content) { return [&dante, content] { dante.requestContent(3, content); }; };
    const Case cases[] = {
        // The channel number is the NDI index, always with type index 1 and a 2 x 2 gallery; no page is needed.
        {asIs, "setndicontentgallery", {"room-1", "3"}, {"ndi(room-1,0,6,3,0,1,1,2,2)"}, nullptr},
        {asIs, "setndicontentgallery", {"room-2", "3"}, {"ndi(room-2,0,6,3,0,1,1,2,2)"}, nullptr},
        {asIs, "setndicontentoff", {"room-1", "3"}, {"ndi(room-1,0,0,3,0,1,1,2,2)"}, nullptr},
        {asIs, "setndicontentspotlight", {"room-1", "12"}, {"ndi(room-1,0,5,12,0,1,1,2,2)"}, nullptr},
        // A selection refines only a channel whose content has its kind; its number is the type index.
        {ndiShows(2, 2), "setndigalleryselection", {"room-1", "2", "4"}, {}, mismatchNdi},
        {ndiShows(2, 6), "setndigalleryselection", {"room-1", "2", "4"}, {"ndi(room-1,0,6,2,0,4,1,2,2)"}, nullptr},
        {ndiShows(2, 3), "setndiscreenshareselection", {"room-1", "2", "x"}, {"ndi(room-1,0,3,2,0,0,1,2,2)"}, nullptr},
        {asIs, "setndipingroupselection", {"room-2", "2", "1"}, {}, nullptr},
        // The first participant of that name, user 0 when nobody has it.
        {ndiShows(1, 2),
         "setndiparticipantselection",
         {"room-1", "1", "Bo"},
         {"ndi(room-1,16779265,2,1,0,1,1,2,2)"},
         nullptr},
        {asIs, "setndiparticipantselection", {"room-1", "1", "Nobody"}, {"ndi(room-1,0,2,1,0,1,1,2,2)"}, nullptr},

        // HWIO: the row's record, both GUIDs "0", no audio; a content word uses number 1 where its type has one.
        {asIs, "sethwiocontentgallery", {"room-1", "1"}, {"hwio(room-1,1,1,8,0,1,0,0,0)"}, nullptr},
        {asIs, "sethwiocontenttestsignal", {"room-1", "1"}, {"hwio(room-1,1,1,3,0,0,0,0,0)"}, nullptr},
        {asIs, "sethwiocontentscreenshare", {"room-1", "1"}, {"hwio(room-1,1,1,4,0,1,0,0,0)"}, nullptr},
        // A selection word without its number is checked against nothing; with it the row must be of its type.
        {asIs, "sethwiogalleryselection", {"room-1", "1"}, {"hwio(room-1,1,1,8,0,1,0,0,0)"}, nullptr},
        {asIs, "sethwiogalleryselection", {"room-1", "1", "4"}, {}, mismatchHwio},
        {hwioShows(HWIOOutputsModel::HWIO_GALLERY_VIEW),
         "sethwiogalleryselection",
         {"room-1", "1", "4"},
         {"hwio(room-1,1,1,8,0,4,0,0,0)"},
         nullptr},
        {asIs, "sethwiopingroupselection", {"room-1", "1", "2"}, {}, mismatchHwio},
        // An input feeds virtual camera m, video and audio.
        {asIs, "sethwioinputselection", {"room-1", "2", "2"}, {"hwio(room-1,1,2,2,0,2,2,0,2)"}, nullptr},
        {asIs, "sethwioinputselection", {"room-1", "2"}, {"hwio(room-1,1,2,2,0,1,2,0,1)"}, nullptr},
        {hwioShows(HWIOOutputsModel::HWIO_PARTICIPANT),
         "sethwioparticipantselection",
         {"room-1", "1", "Bo"},
         {"hwio(room-1,1,1,1,guid-16779265,0,0,0,0)"},
         nullptr},
        {asIs, "sethwioparticipantselection", {"room-1", "1", "Nobody"}, {"hwio(room-1,1,1,1,0,0,0,0,0)"}, nullptr},
        {asIs, "sethwiocontentoff", {"room-1", "9"}, {}, nullptr},
        // Audio mix 2 is the mixed audio, 3 the participant the row shows ("0" for a row without one), anything else
        // none; the video and the other GUIDs go as the row has them (this row's audio GUID is empty).
        {hwioShows(HWIOOutputsModel::HWIO_GALLERY_VIEW),
         "sethwioaudiomix",
         {"room-1", "1", "2"},
         {"hwio(room-1,1,1,8,0,1,3,,0)"},
         nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "1", "3"}, {"hwio(room-1,1,1,8,0,1,1,0,0)"}, nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "1", "1"}, {"hwio(room-1,1,1,8,0,1,0,,0)"}, nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "1", "4"}, {"hwio(room-1,1,1,8,0,1,0,,0)"}, nullptr},
        // The resolution goes to the room as the row's configuration with the setting of that text.
        {asIs, "sethwioresolutionframerate", {"room-1", "1", "no such setting"}, {}, nullptr},
        {asIs, "sethwioresolutionframerate", {"room-1", "1", settings.at(1)}, {configured}, nullptr},
        // The input channel offers one mode: a second one is not chosen.
        {asIs, "sethwiomode", {"room-1", "2", "2"}, {}, nullptr},

        // Dante: the row's channel, always mono; a participant content binds nobody yet.
        {asIs, "setdantecontentmix", {"room-1", "3"}, {"danteMixed(room-1,3,0)"}, nullptr},
        {asIs, "setdantecontentscreenshare", {"room-1", "3"}, {"danteShare(room-1,3,0)"}, nullptr},
        {asIs, "setdantecontentoff", {"room-1", "3"}, {"danteUnbind(room-1,3)"}, nullptr},
        {asIs, "setdantecontentparticipant", {"room-1", "3"}, {"danteUser(room-1,3,0,0)"}, nullptr},
        {danteShows(DanteOutputsModel::kMixedAudio),
         "setdanteparticipantselection",
         {"room-1", "3", "Bo"},
         {},
         notParticipant},
        {asIs, "setdanteparticipantselection", {"room-1", "3"}, {"danteUser(room-1,3,0,0)"}, nullptr},
        {danteShows(DanteOutputsModel::kUserAudio),
         "setdanteparticipantselection",
         {"room-1", "3", "Bo"},
         {"danteUser(room-1,3,16779265,0)"},
         nullptr},
        {asIs, "setdanteparticipantselection", {"room-1", "3", "Nobody"}, {"danteUser(room-1,3,0,0)"}, nullptr},
        {asIs, "setdantecontentmix", {"room-1", "9"}, {}, nullptr},
        {asIs, "setdantecontentmix", {"room-2", "3"}, {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command + (' ' + c.args.join(',')).toStdString());
        if (c.show) c.show();
        modelCalls.clear();
        control.calls.clear();
        LogCapture log;
        dispatcher->onRoomCommand({c.args.at(0)}, QString::fromLatin1(c.command), c.args);
        EXPECT_EQ(control.calls, c.calls);
        EXPECT_EQ(modelCalls, QStringList());
        EXPECT_EQ(log.take().filter(QRegularExpression("^(critical|warning):")),
                  c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList());
    }

    // A selection by name in a meeting without participants asks nothing.
    control.participants.clear();
    control.calls.clear();
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("setndiparticipantselection"), {"room-1", "1", "Bo"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("sethwioparticipantselection"), {"room-1", "1", "Bo"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("setdanteparticipantselection"), {"room-1", "3", "Bo"});
    EXPECT_EQ(control.calls, QStringList());

    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("getndichannelconfig"), {"room-1", "2"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("getndichannelcount"), {"room-1"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("gethwiochannelconfig"), {"room-1", "3"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("gethwiosupportedresolutionframerate"), {"room-1", "1"});
    dispatcher->onRoomCommand({kRoom2}, QStringLiteral("getdantechannelcount"), {"room-2"}); // no page
    QStringList supported;
    for (const QString &text : settings)
        supported << "s:" + text;
    // The read-back gives what the channel shows: the screen share asked last through the model.
    EXPECT_EQ(replies(), (QStringList{"/roomosc/channelConfigNDI s:rest-room-1 s:Lab i:1 i:2 i:0 s:Screenshare "
                                      "s:Screenshare 1",
                                      "/roomosc/channelCountNDI s:rest-room-1 s:Lab i:1 i:4",
                                      "/roomosc/channelConfigHWIO s:rest-room-1 s:Lab i:1 F s: i:0 i:0 s: s: i:0",
                                      "/roomosc/supportedResolutionFrameRateHWIO s:rest-room-1 s:Lab i:1 " +
                                          supported.join(' ')}));

    // Each family's count word reads that family's model, whose counts differ here.
    dante.setDevice(danteDevice(3));
    for (const char *word : {"getndichannelcount", "gethwiochannelcount", "getdantechannelcount"})
        dispatcher->onRoomCommand({kRoom1}, QLatin1String(word), {"room-1"});
    EXPECT_EQ(replies(), (QStringList{"/roomosc/channelCountNDI s:rest-room-1 s:Lab i:1 i:4",
                                      "/roomosc/channelCountHWIO s:rest-room-1 s:Lab i:1 i:2",
                                      "/roomosc/channelCountDante s:rest-room-1 s:Lab i:1 i:3"}));

    // Mode 2 chooses the second of a channel's modes, as the operator does in the table: the model asks the room.
    hwio.updateHWIODevices(hwiofx::info({hwiofx::device(1, {hwiofx::bothWaysChannel(1)})}));
    ASSERT_EQ(hwio.rowCount(), 1);
    modelCalls.clear();
    control.calls.clear();
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("sethwiomode"), {"room-1", "1", "2"});
    EXPECT_EQ(hwio.channel(0)->shownMode(), QStringLiteral("Input"));
    EXPECT_EQ(modelCalls, QStringList{"hwio model 1"});
    EXPECT_EQ(control.calls, QStringList());
}

TEST_F(OscCommands, RejectedCommandsLogWhyAndDoNothing) {
    struct Case {
        const char *command;
        QList<QString> args;
        const char *line;
    };
    const Case cases[] = {
        {"nosuchcommand", {"room-1"}, "critical:onRoomCommand Invalid room command"},
        {"setndicontentoff", {"room-1"}, "critical:onSetNdiContentCommand Invalid argument count"},
        {"setndicontentoff", {"room-1", "0"}, "critical:onSetNdiContentCommand Invalid channel number"},
        {"setndicontentoff", {"room-1", "-1"}, "critical:onSetNdiContentCommand Invalid channel number"},
        {"setndicontentoff", {"room-1", "abc"}, "critical:onSetNdiContentCommand Invalid channel number"},
        {"setndicontentoff", {"room-1", "99999999999"}, "critical:onSetNdiContentCommand Invalid channel number"},
        {"setndicontentoff", {"room-1", ""}, "critical:onSetNdiContentCommand Invalid channel number"},
        {"setndigalleryselection", {"room-1", "2"}, "critical:onSetNdiSelectionCommand Invalid argument count"},
        {"sethwiomode", {"room-1", "1", "3"}, "critical:onSetHwioModeCommand Invalid mode index"},
        {"sethwiomode", {"room-1", "1", "0"}, "critical:onSetHwioModeCommand Invalid mode index"},
        {"sethwiocontentoff", {"room-1", "x"}, "critical:onSetHwioContentCommand Invalid channel number"},
        {"sethwioaudiomix", {"room-1", "1"}, "critical:onSetHwioAudioMixCommand Invalid argument count"},
        {"setdantecontentmix", {"room-1"}, "critical:onSetDanteContentCommand Invalid argument count"},
        {"getndichannelconfig", {"room-1", "0"}, "critical:onGetNdiChannelConfigCommand Invalid channel number"},
        {"gethwiochannelconfig", {"room-1"}, "critical:onGetHwioChannelConfigCommand Invalid argument count"},
        {"activatecamerapreset", {"room-1", "4"}, "critical:onActivateCameraPresetCommand Invalid preset index"},
        {"activatecamerapreset", {"room-1", "0"}, "critical:onActivateCameraPresetCommand Invalid preset index"},
        {"activatecamerapreset", {"room-1"}, "critical:onActivateCameraPresetCommand Invalid argument count"},
        {"renameparticipant", {"room-1", "Bo"}, "critical:onRenameParticipantCommand Invalid argument count"},
        {"setroommic", {"room-1"}, "critical:onSetRoomMicCommand Invalid argument count"},
        {"startcamerashare", {"room-1"}, "critical:onStartCameraShareCommand Invalid argument count"},
        {"setnametagalignment", {"room-1"}, "critical:onSetNameTagAlignmentCommand Invalid argument count"},
        {"getselectedmic", {"room-1"}, "warning:onGetSelectedMicCommand No mic device found"},
        {"getselectedspeaker", {"room-1"}, "warning:onGetSelectedSpeakerCommand No speaker device found"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        control.calls.clear();
        dispatcher->onRoomCommand({kRoom1}, QString::fromLatin1(c.command), c.args);
        EXPECT_EQ(log.take(), QStringList{QString::fromLatin1(c.line)}) << c.command;
        EXPECT_TRUE(control.calls.isEmpty()) << c.command << ": " << control.calls.join(' ').toStdString();
    }
    {
        LogCapture log;
        dispatcher->onGlobalCommand(QStringLiteral("roomid"), {});
        control.overlayKnown = false;
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("getoverlaysettings"), {});
        control.cameras = {device("c1", "Front")};
        control.ndiCameras.clear();
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("getselectedmulticameras"), {});
        // A selection in a meeting without participants stops without a word.
        control.participants.clear();
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("renameparticipant"), {"room-1", "Bo", "Bea"});
        EXPECT_EQ(log.take(), (QStringList{"critical:onGlobalCommand Invalid global command",
                                           "critical:onGetOverlaySettingsCommand Error getting overlay settings",
                                           "warning:onGetSelectedMultiCamerasCommand No multi cameras found"}));
    }
    EXPECT_TRUE(control.calls.isEmpty()) << control.calls.join(' ').toStdString();
    EXPECT_EQ(replies(), QStringList());
}

TEST_F(OscCommands, RepliesCarryTheRoomsIdentityAndTheirValues) {
    control.overlay.nameStrapPosition = KRCSDK::ProAVVideoNameStrapPositionRight;
    control.currentMic = "Ceiling";
    dispatcher->onGlobalCommand(QStringLiteral("getaddedroomlist"), {});
    dispatcher->onGlobalCommand(QStringLiteral("getpairedroomlist"), {});
    dispatcher->onGlobalCommand(QStringLiteral("getpairedroomcount"), {});
    command("/kalorooms/roomid/getroomcameralist", {"room-1"});
    command("/kalorooms/roomid/getoverlaysettings", {"room-1"});
    command("/kalorooms/roomname/getparticipantcount", {"Hall"});
    command("/kalorooms/roomid/getselectedmic", {"room-1"});
    command("/kalorooms/roomid/getselectedprimarycamera", {"room-1"});
    command("/kalorooms/roomid/getselectedmulticameras", {"room-1"});
    command("/kalorooms/roomid/getroommiclist", {"room-2"});
    command("/kalorooms/roomid/getmeetingstatus", {"room-3"});
    // The page's text, whatever it says of an unpaired room.
    const QString hallStatus = window->GetKRPageWidget(QStringLiteral("room-3"))->getMeetingStatus();
    ASSERT_FALSE(hallStatus.isEmpty());
    command("/kalorooms/roomid/getmeetingstatus", {"room-2"}); // no page: nothing
    EXPECT_EQ(replies(), (QStringList{
                             "/roomosc/addedRoomList i:3 i:1 s:room-1 s:Lab",
                             "/roomosc/addedRoomList i:3 i:2 s:room-2 s:Studio",
                             "/roomosc/addedRoomList i:3 i:3 s:room-3 s:Hall",
                             "/roomosc/pairedRoomList h:2 i:1 s:room-1 s:Lab",
                             "/roomosc/pairedRoomList h:2 i:2 s:room-3 s:Hall",
                             "/roomosc/pairedRoomsCount h:2",
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:1 s:Front",
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:2 s:Rear",
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:3 s:Stage NDI",
                             "/roomosc/roomOverlayConfig s:rest-room-1 s:Lab i:1 i:3 F F F F",
                             "/roomosc/participantCount s:rest-room-3 s:Hall i:3 i:2",
                             "/roomosc/selectedMic s:rest-room-1 s:Lab i:1 s:Ceiling",
                             "/roomosc/selectedPrimaryCamera s:rest-room-1 s:Lab i:1 s:",
                             "/roomosc/selectedMultiCameras s:rest-room-1 s:Lab i:1 s:Front s:Stage NDI",
                             "/roomosc/roomMicList s:rest-room-2 s:Studio i:2 i:3 i:1 s:Desk mic",
                             "/roomosc/roomMicList s:rest-room-2 s:Studio i:2 i:3 i:2 s:Ceiling",
                             "/roomosc/roomMicList s:rest-room-2 s:Studio i:2 i:3 i:3 s:Desk mic",
                             "/roomosc/meetingStatus s:rest-room-3 s:Hall i:3 s:" + hallStatus,
                         }));

    // Another prefix begins every address; a room the model lacks is replied to without its identity.
    dispatcher->setOscOutputPrefix(QStringLiteral("/desk"));
    dispatcher->onMicrophoneNotification(kRoom1, true);
    dispatcher->onVideoNotification(QStringLiteral("room-9"), false);
    dispatcher->onShareChanged(kRoom1, true);
    dispatcher->onShareChanged(kRoom1, false);
    EXPECT_EQ(replies(), (QStringList{"/desk/muteStatus s:rest-room-1 s:Lab i:1 T", "/desk/cameraStatus F",
                                      "/desk/shareStarted s:rest-room-1 s:Lab i:1",
                                      "/desk/shareStopped s:rest-room-1 s:Lab i:1"}));
}

TEST_F(OscCommands, RoomInformationNeverWaitsForTheTokenRenewal) {
    // The handler asks for a renewal and returns: the chain goes on from the renewal's answer, so a flood of the
    // command nests nothing and each command leaves one renewal waiting.
    for (int i = 0; i < 2000; ++i)
        command("/kalorooms/allrooms/getroominfo");
    EXPECT_EQ(control.renewals.size(), 4000u);
    // A renewal that ends after the dispatcher is gone starts nothing.
    std::vector<std::function<void()>> pending = std::move(control.renewals);
    {
        OSCDispatcher gone(window.get());
        gone.setKrcSdkDelegate(&control);
        gone.setOscInterface(listener.getOSCInterface());
        gone.onRoomCommand({kRoom1}, QStringLiteral("getroominfo"), {});
    }
    ASSERT_EQ(control.renewals.size(), 1u);
    control.renewals.front()();
    EXPECT_EQ(replies(), QStringList());
}

TEST_F(OscCommands, CommandsInsideABundleAreNotRun) {
    // The endpoint reports only messages that arrive on their own; a bundle's messages go to registered methods,
    // and the server registers none.
    QUdpSocket sender;
    const quint16 port = static_cast<quint16>(listener.getListeningPort());
    ASSERT_TRUE(listener.isListening());
    QOscBundle bundle;
    bundle << QOscMessage(QStringLiteral("/kalorooms/allrooms/mutemic"))
           << QOscMessage(QStringLiteral("/kalorooms/allrooms/stopcamera"));
    sender.writeDatagram(bundle.package(), QHostAddress::LocalHost, port);
    sender.writeDatagram(QOscMessage(QStringLiteral("/kalorooms/allrooms/startmeeting")).package(),
                         QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitUntil([&] { return control.calls.size() >= 2; })) << "the message after the bundle within 5 s";
    EXPECT_EQ(control.calls, (QStringList{"startMeeting(room-1)", "startMeeting(room-3)"}));
}

// Commands as a control system sends them: datagrams to the listener's port.
class OscDatagrams : public OscCommands {
protected:
    void sendFrom(QUdpSocket &socket, const QOscMessage &message) {
        socket.writeDatagram(message.package(), QHostAddress::LocalHost,
                             static_cast<quint16>(listener.getListeningPort()));
    }
    static QOscMessage message(const char *address, const QStringList &args) {
        QOscMessage m{QString::fromLatin1(address)};
        for (const QString &a : args)
            m << QOscValue(a);
        return m;
    }
};

TEST_F(OscDatagrams, OnlyTheConfiguredHostIsObeyed) {
    LogCapture log;
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), krctest::FreeUdpPortOn("127.0.0.2")));
    QUdpSocket controller;
    ASSERT_TRUE(listener.isListening());
    EXPECT_EQ(listener.getListeningAddress(), QStringLiteral("127.0.0.1"));
    const QOscMessage leave = message("/kalorooms/roomid/leavemeeting", {"room-1"});
    // The stranger's first: once the controller's has been run, the stranger's has been dealt with.
    sendFrom(stranger, leave);
    sendFrom(stranger, message("/kalorooms/roomid/unpairroom", {"room-1"}));
    QSignalSpy unpairs(window->GetKRPageWidget(kRoom1), &KRPageWidget::unpairRoom);
    sendFrom(controller, leave);
    ASSERT_TRUE(waitUntil([&] { return !control.calls.isEmpty(); })) << "the controller's command within 5 s";
    EXPECT_EQ(control.calls, QStringList{"leaveMeeting(room-1)"});
    EXPECT_EQ(unpairs.count(), 0);
    EXPECT_EQ(listener.getOSCInterface()->foreignDatagrams(), 2u);
    EXPECT_EQ(log.take().filter(QStringLiteral("127.0.0.2")).size(), 1);
}

TEST_F(OscDatagrams, NamesOutsideAsciiArriveAndLeaveAsTheyAre) {
    const QString zoe = QString::fromUtf8("Zo\u00eb");
    const QString renamed = QString::fromUtf8("Zo\u00eb \u674e\u96f7 \U0001F600");
    control.participants = {participant(16778241, "Zo\u00eb"), participant(16779265, "\u674e\u96f7")};
    control.mics = {device("m1", "Micr\u00f3fono \u2116 1")};
    QUdpSocket controller;
    sendFrom(controller, message("/kalorooms/roomid/renameparticipant", {"room-1", zoe, renamed}));
    sendFrom(controller, message("/kalorooms/roomid/getroommiclist", {"room-1"}));
    ASSERT_TRUE(waitUntil([&] { return !control.calls.isEmpty(); })) << "the rename within 5 s";
    EXPECT_EQ(control.calls, QStringList{"renameUser(room-1,16778241," + renamed + ")"});
    EXPECT_EQ(replies(), QStringList{QString::fromUtf8(
                             "/roomosc/roomMicList s:rest-room-1 s:Lab i:1 i:1 i:1 s:Micr\u00f3fono \u2116 1")});
}

TEST(OscSettingsDialogTest, CollectsThePortsAddressAndHeaderAndSignalsOnlyOk) {
    OscSettingsDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.getTranmissionIp(), QString());
    EXPECT_EQ(dialog.getTransmissionPort(), 0);
    EXPECT_EQ(dialog.getReceivingPort(), 0);
    EXPECT_EQ(dialog.getOutputHeader(), QStringLiteral("/roomosc"));
    EXPECT_EQ(dialog.getOscInterface(), QString());
    // The local address to receive on: an IPv4 address, loopback when left empty.
    auto *listening = dialog.findChild<QLineEdit *>("oscInterfaceLe");
    EXPECT_TRUE(listening->isVisible());
    QTest::keyClicks(listening, "10.0.0.256");
    EXPECT_EQ(dialog.getOscInterface(), QStringLiteral("10.0.0.25"));

    auto *ip = dialog.findChild<QLineEdit *>("transmissionIpLe");
    auto *port = dialog.findChild<QLineEdit *>("transmissionPortLe");
    auto *receiving = dialog.findChild<QLineEdit *>("receivingPortLe");
    auto *header = dialog.findChild<QLineEdit *>("oscHeaderLe");
    QTest::keyClicks(ip, "192.168.1.300");
    QTest::keyClicks(port, "70000");
    QTest::keyClicks(receiving, "9000");
    header->clear();
    QTest::keyClicks(header, "/desk/out");
    EXPECT_EQ(dialog.getTranmissionIp(), QStringLiteral("192.168.1.30"));
    EXPECT_EQ(dialog.getTransmissionPort(), 7000);
    EXPECT_EQ(dialog.getReceivingPort(), 9000);
    EXPECT_EQ(dialog.getOutputHeader(), QStringLiteral("/desk/out"));

    QSignalSpy accepted(&dialog, &OscSettingsDialog::oscDialogAccepted);
    QString readInSlot;
    QObject::connect(&dialog, &OscSettingsDialog::oscDialogAccepted, [&] { readInSlot = dialog.getOutputHeader(); });
    dialog.findChild<QPushButton *>("closeBtn")->click();
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    dialog.findChild<QPushButton *>("okBtn")->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(readInSlot, QStringLiteral("/desk/out"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

} // namespace
