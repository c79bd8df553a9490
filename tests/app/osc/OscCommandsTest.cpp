// The OSC control server's address parser and its command tables over a main window signed in against the fake web,
// whose room model and room pages the dispatcher reads, and whose facade it calls: what a command asks of a room is
// seen at the simulated room paired as the first room. The replies travel over loopback UDP and are read back with
// the OSC library. Also the settings dialog.

#include <QApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "FacadeTestProbe.h"
#include "FreePort.h"
#include "LogCapture.h"
#include "PairedRoom.h"
#include "QtWaitUntil.h"
#include "RoomAudioModel.h"
#include "RoomCameraModel.h"
#include "RoomMediaDevices.h"
#include "RoomShareModel.h"
#include "RoomVideoModel.h"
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
#include "room/RoomSession.h"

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

namespace pb = roomsim::pb;
using pairedroom::g_web;

// A room device record.
pb::MediaDeviceInfo roomDevice(const char *id, const char *name, bool selected = false) {
    pb::MediaDeviceInfo d;
    d.set_device_id(id);
    d.set_device_name(name);
    d.set_selected(selected);
    return d;
}

// The parser and the dispatcher joined as the server joins them, both over a main window whose account holds Lab
// (room-1), Studio (room-2) and Hall (room-3) and which has pages of Lab, paired with the simulated room (which
// offers Dante output and lets its controller rename participants), and of Hall, which is not paired. The dispatcher
// calls the window's facade; its replies go to a socket of the test.
class OscCommands : public pairedroom::PairedRoom {
protected:
    void ConfigureRoom(roomsim::RoomSimOptions &options) override {
        options.renamesParticipants = true;
        options.dante.supportsNetworkAudioBroadcast = true;
    }

    void SetUp() override {
        account = g_web->Rooms();
        g_web->SetRooms({{"room-1", "Lab", "HQ/1"}, {"room-2", "Studio", "HQ/2"}, {"room-3", "Hall", "HQ/3"}});
        PairedRoom::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(window->getRoomModel()->rowCount(), 3);
        window->pairRoom(QStringLiteral("room-3"), false);
        ASSERT_EQ(window->getKrPageWidgets().size(), 2);
        parser = std::make_unique<OSCParser>(window.get());
        dispatcher = std::make_unique<OSCDispatcher>(window.get());
        ASSERT_TRUE(catcher.bind(QHostAddress::LocalHost, krctest::FreeUdpPortOn()));
        QObject::connect(parser.get(), &OSCParser::globalCommand, dispatcher.get(), &OSCDispatcher::onGlobalCommand);
        QObject::connect(parser.get(), &OSCParser::roomCommand, dispatcher.get(), &OSCDispatcher::onRoomCommand);
        listener.setOsc_parser(parser.get());
        listener.setRemoteHost(QStringLiteral("127.0.0.1"), catcher.localPort());
        dispatcher->setKrcSdkDelegate(facade);
        dispatcher->setOscInterface(listener.getOSCInterface());
    }

    void TearDown() override {
        listener.setOsc_parser(nullptr);
        dispatcher.reset();
        parser.reset();
        PairedRoom::TearDown();
        if (!account.empty()) g_web->SetRooms(account);
    }

    void command(const QString &address, const QList<QString> &args = {}) { parser->parseOSCMessage(address, args); }

    // The replies the dispatcher sent before a marker reply that the test asks for now, under the output prefix.
    QStringList replies(const QString &prefix = QStringLiteral("/roomosc")) {
        dispatcher->onGlobalCommand(QStringLiteral("getaddedroomcount"), {});
        const QString marker = prefix + QStringLiteral("/addedRoomsCount i:3");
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

    // The room in a meeting with Ada and Bo, whom the facade lists.
    void JoinAdaAndBo() {
        sim->StartMeeting();
        ASSERT_TRUE(waitUntil([&] { return facade->getParticipantsInMeeting(kRoom1).size() > 0; }, 15000))
            << "the room in its meeting";
        sim->AddParticipant(16778241, "Ada");
        sim->AddParticipant(16779265, "Bo");
        ASSERT_TRUE(waitUntil([&] {
            int found = 0;
            for (const KRCSDK::MeetingParticipant &p : facade->getParticipantsInMeeting(kRoom1))
                found += p.userName == "Ada" || p.userName == "Bo";
            return found == 2;
        })) << "Ada and Bo in the room's participant list";
    }

    // What the room commands change at the room, each as "key=value".
    std::map<QString, QString> roomState() const {
        std::map<QString, QString> s;
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        s["meeting"] = sim->InMeeting() ? QString::fromStdString(sim->MeetingId()) : QStringLiteral("-");
        sim->Audio(
            [&](roomsim::RoomAudioModel &audio, roomsim::DeviceOutcome &) { s["muted"] = flag(audio.selfMuted); });
        sim->InspectVideo([&](const roomsim::RoomVideoModel &video) {
            s["video"] = flag(video.MyVideoNotification().update_my_video().status().is_sending());
        });
        const pb::ProAVVideoOverlaySettings overlay = sim->ProAvOverlay();
        s["nameTag"] = flag(overlay.enable_show_name_strap());
        s["emoji"] = flag(overlay.enable_show_reaction_icons());
        s["activeSpeaker"] = flag(overlay.enable_show_active_speaker_green_outline());
        s["handRaise"] = flag(overlay.enable_show_raise_hand_icon());
        s["nameTagPosition"] = QString::number(overlay.name_strap_position());
        sim->Sharing([&](roomsim::RoomShareModel &share) {
            s["share"] = share.sharingCaptureCard ? QStringLiteral("device")
                         : share.sharingCamera    ? "camera " + QString::fromStdString(share.sharedCamera)
                                                  : QStringLiteral("none");
        });
        sim->InspectCameras([&](const roomsim::RoomCameraModel &cameras) {
            s["preset"] = QString::number(cameras.lastGoToPreset);
            s["camera"] = QString::fromStdString(cameras.currentCamera);
        });
        const pb::PTSettingsDeviceInfos devices = sim->MediaDevices();
        for (const auto &mic : devices.microphones())
            if (mic.selected()) s["mic"] = QString::fromStdString(mic.device_id());
        for (const auto &speaker : devices.speakers())
            if (speaker.selected()) s["speaker"] = QString::fromStdString(speaker.device_id());
        sim->EditMediaDevices([&](roomsim::RoomMediaDevices &media) {
            QStringList multi;
            for (const std::string &id : media.multiCameras)
                multi << QString::fromStdString(id);
            s["multiCameras"] = multi.join(',');
        });
        QStringList names;
        for (const pb::MeetingUserItem &user : sim->ParticipantList())
            names << QString::fromStdString(user.user_name());
        names.sort();
        s["names"] = names.join(',');
        return s;
    }
    static QStringList changes(const std::map<QString, QString> &before, const std::map<QString, QString> &after) {
        QStringList changed;
        for (const auto &[key, value] : after)
            if (before.at(key) != value) changed << key + '=' + value;
        return changed;
    }

    // The room's requests that the application sent since the first `from`, up to a marker sent now, without those it
    // sends on its own (the participant pages) and the markers' kind.
    // What the application sent the room after the first `from` requests, up to a marker of the kind given: the
    // room may take the requests of a meeting and those of its devices in their own orders, so a command is followed
    // by a marker of its own kind.
    std::vector<roomsim::Frame> sentSince(size_t from, Marker marker = Marker::DeviceList) {
        std::vector<roomsim::Frame> sent = RequestsBeforeMarker(from, marker);
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [marker](const roomsim::Frame &f) {
                                      return f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS) ||
                                             IsMarker(f, marker);
                                  }),
                   sent.end());
        return sent;
    }

    std::vector<fakeweb::FakeRoom> account;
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

// Each command changes at the room what it names, once for each room; the room without its paired room refuses. The
// cases run in order on one room, each from the state the last left.
TEST_F(OscCommands, RoomCommandsReachEachRoomOnce) {
    ASSERT_NO_FATAL_FAILURE(JoinAdaAndBo());
    // Two microphones of one name beside a third, and an NDI camera besides the room's two cameras.
    pb::PTNotificationProto devices;
    sim->EditMediaDevices([&](roomsim::RoomMediaDevices &media) {
        media.SetAudioDevices(
            {roomDevice("m1", "Desk mic", true), roomDevice("m2", "Ceiling"), roomDevice("m3", "Desk mic")},
            {roomDevice("s1", "Soundbar", true), roomDevice("s2", "Ceiling speaker")});
        devices = media.SnapshotNotification();
    });
    sim->PushPtNotification(devices);
    sim->SetNdiDevices({roomDevice("n1", "Stage NDI")});
    // The meeting lets the room share and its capture card has a picture; its main camera has a third preset.
    pb::MeetingNotificationProto shareSetting;
    sim->Sharing([&](roomsim::RoomShareModel &share) { shareSetting = share.ShareSettingNotice(); });
    sim->PushMeetingNotification(shareSetting);
    pb::MeetingNotificationProto card = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_AIRPLAY_BLACKMGIC_STATUS);
    card.mutable_airplay_blackmagic_status()->mutable_status()->set_is_blackmagic_connected(true);
    card.mutable_airplay_blackmagic_status()->mutable_status()->set_is_blackmagic_data_available(true);
    sim->PushMeetingNotification(card);
    ASSERT_TRUE(waitUntil([&] {
        return facade->getRoomMicDeviceAry(kRoom1).size() == 3 && facade->getRoomNdiDeviceAry(kRoom1).size() == 1;
    })) << "the room's devices";
    ASSERT_EQ(facade->GetRoomCameraControlHelper(kRoom1)->SetCameraPreset(2, "cam-1", std::string()),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    const QString refusedHall = QStringLiteral("critical:%1 Refused for room room-3 with result code %2");
    const int unknownRoom = int(KRCSDK::KRCSDKErrorInvalidParameter);
    struct Case {
        const char *address;
        QList<QString> args;
        QStringList changed; // at the room, "key=value"
        QStringList log;     // the critical lines
    };
    const Case cases[] = {
        {"/kalorooms/roomid/mutemic", {"room-1"}, {"muted=1"}, {}},
        {"/kalorooms/roomid/unmutemic", {"room-1"}, {"muted=0"}, {}},
        {"/kalorooms/roomid/stopcamera", {"room-1"}, {"video=0"}, {}},
        {"/kalorooms/roomid/startcamera", {"room-1"}, {"video=1"}, {}},
        {"/kalorooms/roomid/disablenametagoverlay", {"room-1"}, {"nameTag=0"}, {}},
        {"/kalorooms/roomid/enablenametagoverlay", {"room-1"}, {"nameTag=1"}, {}},
        {"/kalorooms/roomid/enableemojioverlay", {"room-1"}, {"emoji=1"}, {}},
        {"/kalorooms/roomid/disableemojioverlay", {"room-1"}, {"emoji=0"}, {}},
        {"/kalorooms/roomid/disableactivespeakeroverlay", {"room-1"}, {"activeSpeaker=0"}, {}},
        {"/kalorooms/roomid/enableactivespeakeroverlay", {"room-1"}, {"activeSpeaker=1"}, {}},
        {"/kalorooms/roomid/enablehandraiseoverlay", {"room-1"}, {"handRaise=1"}, {}},
        {"/kalorooms/roomid/disablehandraiseoverlay", {"room-1"}, {"handRaise=0"}, {}},
        {"/kalorooms/roomid/setnametagalignment", {"room-1", "2"}, {"nameTagPosition=1"}, {}},
        // A position that is not a number goes as none, a number past the positions as it is: the room takes
        // neither.
        {"/kalorooms/roomid/setnametagalignment",
         {"room-1", "x"},
         {"refused=proav settings: overlay request changes 0 switches"},
         {}},
        {"/kalorooms/roomid/setnametagalignment",
         {"room-1", "7"},
         {"refused=proav settings: overlay request changes 0 switches"},
         {}},
        {"/kalorooms/roomid/startdeviceshare", {"room-1"}, {"share=device"}, {}},
        {"/kalorooms/roomid/stopshare", {"room-1"}, {"share=none"}, {}},
        {"/kalorooms/roomid/startcamerashare", {"room-1", "Wide Camera"}, {"share=camera cam-2"}, {}},
        {"/kalorooms/roomid/stopshare", {"room-1"}, {"share=none"}, {}},
        {"/kalorooms/roomid/activatecamerapreset", {"room-1", "3"}, {"preset=2"}, {}},
        // The last device of that exact name; the cameras include the NDI cameras.
        {"/kalorooms/roomid/setroommic", {"room-1", "Desk mic"}, {"mic=m3"}, {}},
        {"/kalorooms/roomid/setroommic", {"room-1", "desk mic"}, {}, {}},
        {"/kalorooms/roomid/setroomspeaker", {"room-1", "Ceiling speaker"}, {"speaker=s2"}, {}},
        {"/kalorooms/roomid/setroommulticameraon", {"room-1", "Wide Camera"}, {"multiCameras=cam-2"}, {}},
        {"/kalorooms/roomid/setroommulticameraoff", {"room-1", "Wide Camera"}, {"multiCameras="}, {}},
        {"/kalorooms/roomid/setroommaincamera", {"room-1", "Wide Camera"}, {"camera=cam-2"}, {}},
        // The room takes no NDI camera as its main one: it refuses the camera it is asked for.
        {"/kalorooms/roomid/setroommaincamera",
         {"room-1", "Stage NDI"},
         {"refused=switch camera: unknown camera n1"},
         {}},
        {"/kalorooms/roomid/renameparticipant", {"room-1", "Bo", "Bea"}, {"names=Ada,Bea,Simulated Room"}, {}},
        // Nobody of that name: the facade is asked with no user id, which names nobody.
        {"/kalorooms/roomid/renameparticipant",
         {"room-1", "Nobody", "X"},
         {},
         {QStringLiteral("critical:renameUser Refused for room room-1 with result code %1").arg(unknownRoom)}},
        {"/kalorooms/allrooms/leavemeeting",
         {},
         {"meeting=-", "names="},
         {refusedHall.arg("leaveMeeting").arg(unknownRoom)}},
        {"/kalorooms/roomid/startmeeting", {"room-1"}, {"meeting=123456789", "names=Simulated Room"}, {}},
        {"/kalorooms/roomid/leavemeeting", {"room-1"}, {"meeting=-", "names="}, {}},
        {"/kalorooms/roomid/joinmeeting",
         {"room-1", "555666777", "pw", "Desk"},
         {"meeting=555666777", "names=Simulated Room"},
         {}},
        {"/kalorooms/roomid/leavemeeting", {"room-1"}, {"meeting=-", "names="}, {}},
        // No meeting number: the room is not asked.
        {"/kalorooms/roomid/joinmeeting",
         {"room-1"},
         {},
         {QStringLiteral("critical:joinMeeting JoinMeeting returned %1")
              .arg(int(KRCSDK::KRCSDKErrorInvalidMeetingNumber)),
          QStringLiteral("critical:joinMeeting Refused for room room-1 with result code %1")
              .arg(int(KRCSDK::KRCSDKErrorInvalidMeetingNumber))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address + (' ' + c.args.join(',')).toStdString());
        const std::map<QString, QString> before = roomState();
        const size_t refusedBefore = sim->Violations().size();
        LogCapture log;
        command(QString::fromLatin1(c.address), c.args);
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
        // A meeting the room enters or leaves settles at the facade before the next case, with the device list the
        // application asks for on joining.
        if (c.changed.filter(QRegularExpression("^meeting=")).size()) {
            ASSERT_TRUE(waitUntil(
                [&] { return (FacadeProbe::meetingState(*facade, kRoom1) == KR_IN_MEETING) == sim->InMeeting(); },
                15000));
            ASSERT_NO_FATAL_FAILURE(AwaitDeviceListAnswers());
        }
        QStringList changed = changes(before, roomState());
        const std::vector<roomsim::Violation> refused = sim->Violations();
        for (size_t i = refusedBefore; i < refused.size(); ++i)
            changed << "refused=" + QString::fromStdString(refused[i].what);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(log.take().filter(QRegularExpression("^critical:")), c.log);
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

// The output requests among what the room received, as text: ndi(action,persistent,type ("-" for none),index,source,
// typeIndex,rows,columns), hwio(device,channel,videoType,videoGuid,number of the type,audioType,audioGuid,
// audioVirtualInput), configure(device,channel,modality,resolution,frameRate,format) and dante(operation,channel,user,
// signal), with the room's values.
QStringList outputRequests(const std::vector<roomsim::Frame> &sent) {
    QStringList out;
    const auto n = [](qint64 v) { return QString::number(v); };
    const auto call = [&](const char *name, const QStringList &values) {
        out << QLatin1String(name) + '(' + values.join(',') + ')';
    };
    for (const roomsim::Frame &f : sent) {
        const pb::MeetingRequestProto &meeting = f.envelope.meeting_request();
        const pb::PTRequestProto &pt = f.envelope.pt_request();
        if (f.envelope.has_meeting_request() && meeting.has_ndi_usage()) {
            const pb::NDIUsageREQ &r = meeting.ndi_usage();
            if (r.action() == pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST) continue;
            const pb::NDISourceInfo &s = r.ndi_source_info();
            call("ndi", {QString::fromStdString(pb::NDIUsageREQ::NDIUsageAction_Name(r.action())), n(r.persistent()),
                         s.has_source_type() ? n(s.source_type()) : QStringLiteral("-"), n(s.index()), n(s.source_id()),
                         n(s.source_type_index()), n(s.grid_size().max_rows()), n(s.grid_size().max_columns())});
        } else if (f.envelope.has_pt_request() && pt.has_hwio_device()) {
            const pb::HWIODeviceREQ &r = pt.hwio_device();
            if (r.request_type() == pb::HWIODeviceREQ::ASSIGN_DEVICE) {
                const pb::HWIOAssignDeviceInfo &a = r.assign_device();
                const pb::HWIOVideoAssignment &v = a.assignment_status().video_assignment();
                const pb::HWIOAudioAssignment &au = a.assignment_status().audio_assignment();
                const qint64 number = v.has_virtual_input_id()   ? v.virtual_input_id()
                                      : v.has_screen_share()     ? v.screen_share()
                                      : v.has_pin_group_screen() ? v.pin_group_screen()
                                      : v.has_gallery_page()     ? v.gallery_page()
                                                                 : 0;
                call("hwio", {n(a.device_id()), n(a.channel_id()), n(v.assignment_type()),
                              QString::fromStdString(v.user_guid()), n(number), n(au.assignment_type()),
                              QString::fromStdString(au.user_guid()), n(au.virtual_input_id())});
            } else if (r.request_type() == pb::HWIODeviceREQ::CONFIGURE_DEVICE) {
                const pb::HWIODeviceConfiguration &c = r.configure_device();
                const pb::HWIOVideoSettings &v = c.configuration().video_settings();
                call("configure", {n(c.deviced_id()), n(c.channel_id()), n(c.modality()), n(v.resolution()),
                                   n(v.frame_rate()), n(v.format())});
            }
        } else if (f.envelope.has_meeting_request() && meeting.has_network_audio_broadcast()) {
            const pb::NetworkAudioBroadcastREQ &r = meeting.network_audio_broadcast();
            if (r.operation_type() == pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION ||
                r.operation_type() == pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL)
                continue;
            call("dante", {QString::fromStdString(pb::NetworkAudioBroadcastREQ::OperationType_Name(r.operation_type())),
                           n(r.tx_channel().channel_id()), n(r.user_id()), n(r.signal_type())});
        }
    }
    return out;
}

// The first room's outputs as the room reports them: NDI on four outputs, its capture card's input (row 1) and HDMI
// output (row 2), eight Dante channels; the room in a meeting with Ada and Bo. What a channel shows first is asked
// through its model, as the operator asks it, and the room's answer awaited; then what the room receives of each
// command.
TEST_F(OscCommands, OutputCommandsAskTheRoomWithWhatTheChannelShows) {
    ASSERT_NO_FATAL_FAILURE(JoinAdaAndBo());
    pb::NDIUsageSettings ndiSettings = sim->NdiSettings();
    ndiSettings.set_output_count(4);
    sim->SetNdiSettings(ndiSettings);
    ASSERT_NO_FATAL_FAILURE(ReportNdiUsage(4));
    KRPageWidget *page = window->GetKRPageWidget(kRoom1);
    NDIOutputsModel &ndi = *page->getNDITableWidget()->outputsModel();
    HWIOOutputsModel &hwio = *page->getHWIOTableWidget()->outputsModel();
    DanteOutputsModel &dante = *page->getDanteTableWidget()->outputsModel();
    ASSERT_TRUE(waitUntil([&] {
        return ndi.rowCount() == 4 && hwio.rowCount() == 2 && page->getDanteTableWidget()->rowCount() == 8;
    })) << ndi.rowCount()
        << " " << hwio.rowCount() << " " << page->getDanteTableWidget()->rowCount();
    QString boGuid;
    for (const pb::MeetingUserItem &user : sim->ParticipantList())
        if (user.user_id() == 16779265) boGuid = QString::fromStdString(user.user_guid());
    const QList<QString> settings = hwio.getSupportedHwioVideoSettings(1);
    ASSERT_GE(settings.size(), 2);
    KRCSDK::HWIOVideoSettings second;
    ASSERT_TRUE(hwio.getSupportedHwioVideoSettingFromString(1, settings.at(1), second));
    const QString configured = QStringLiteral("configure(1,2,%1,%2,%3,%4)")
                                   .arg(int(pb::HWIOChannelInfo::OUTPUT))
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
        QStringList requests;
        const char *log;
    };
    const std::function<void()> asIs;
    // A content shown on an NDI channel is set once the room's report confirms it, whatever the answer's pace.
    const auto ndiShows = [&](int channel, int choice) {
        return [&ndi, channel, choice] {
            ndi.chooseContent(channel, choice);
            ASSERT_TRUE(waitUntil([&] {
                return ndi.index(channel - 1, 0).data(NDIOutputsModel::ChoiceRole).toInt() == choice &&
                       ndi.stateOf(channel) == NDIOutputsModel::Confirmed;
            })) << "the room's report of channel "
                << channel << " within 10 s";
        };
    };
    const auto hwioShows = [&](int content) { return [&hwio, content] { hwio.setContent(1, content); }; };
    // Channel 3's user audio shows Ada, whom the room binds there itself. The case starts once the row shows the
    // content as the room confirmed it, whatever the pace of the room's answers.
    const auto danteShows = [&](int content) {
        return [this, &dante, content] {
            if (content == DanteOutputsModel::kUserAudio)
                facade->onBindDanteChannelUserAudio(kRoom1, dante.channelAt(2)->info, 16778241,
                                                    KRCSDK::AudioSignalTypeMono);
            else
                dante.requestContent(3, content);
            ASSERT_TRUE(waitUntil([&] {
                return dante.shown(2).content == content &&
                       !dante.index(2, DanteOutputsModel::ColContent).data(DanteOutputsModel::PendingRole).toBool();
            })) << "the room's confirmation of channel 3's content "
                << content << " within 10 s; the row shows " << dante.shown(2).content;
        };
    };
    const Case cases[] = {
        // The channel number is the NDI index, always with type index 1 and a 2 x 2 gallery; in a meeting the room
        // pins the source and keeps it for the output.
        {asIs,
         "setndicontentgallery",
         {"room-1", "3"},
         {"ndi(NDI_ACTION_PIN,0,5,3,0,1,2,2)", "ndi(NDI_ACTION_PIN,1,5,3,0,1,2,2)"},
         nullptr},
        {asIs, "setndicontentgallery", {"room-2", "3"}, {}, nullptr},
        {asIs,
         "setndicontentoff",
         {"room-1", "3"},
         {"ndi(NDI_ACTION_PIN,0,-,3,0,1,2,2)", "ndi(NDI_ACTION_PIN,1,-,3,0,1,2,2)"},
         nullptr},
        {asIs,
         "setndicontentspotlight",
         {"room-1", "4"},
         {"ndi(NDI_ACTION_PIN,0,4,4,0,1,2,2)", "ndi(NDI_ACTION_PIN,1,4,4,0,1,2,2)"},
         nullptr},
        // A selection refines only a channel whose content has its kind; its number is the type index.
        {ndiShows(2, NDIOutputsModel::Participant), "setndigalleryselection", {"room-1", "2", "4"}, {}, mismatchNdi},
        {ndiShows(2, NDIOutputsModel::GalleryView),
         "setndigalleryselection",
         {"room-1", "2", "4"},
         {"ndi(NDI_ACTION_PIN,0,5,2,0,4,2,2)", "ndi(NDI_ACTION_PIN,1,5,2,0,4,2,2)"},
         nullptr},
        // A number that is none is type index 0, which the room only keeps for the output.
        {ndiShows(2, NDIOutputsModel::Screenshare),
         "setndiscreenshareselection",
         {"room-1", "2", "x"},
         {"ndi(NDI_ACTION_PIN,1,2,2,0,0,2,2)"},
         nullptr},
        {asIs, "setndipingroupselection", {"room-2", "2", "1"}, {}, nullptr},
        // The first participant of that name, user 0 when nobody has it.
        {ndiShows(1, NDIOutputsModel::Participant),
         "setndiparticipantselection",
         {"room-1", "1", "Bo"},
         {"ndi(NDI_ACTION_PIN,0,1,1,16779265,1,2,2)", "ndi(NDI_ACTION_PIN,1,1,1,16779265,1,2,2)"},
         nullptr},
        {asIs,
         "setndiparticipantselection",
         {"room-1", "1", "Nobody"},
         {"ndi(NDI_ACTION_PIN,0,1,1,0,1,2,2)", "ndi(NDI_ACTION_PIN,1,1,1,0,1,2,2)"},
         nullptr},

        // HWIO (row 2 the HDMI output, channel 2): the row's record, no audio, the GUIDs "0" (which reach the room as
        // none but a participant's); a content word uses number 1 where its type has one.
        {asIs, "sethwiocontentgallery", {"room-1", "2"}, {"hwio(1,2,8,,1,0,,0)"}, nullptr},
        {asIs, "sethwiocontenttestsignal", {"room-1", "2"}, {"hwio(1,2,3,,0,0,,0)"}, nullptr},
        // A selection word with its number refines only a row of its type; without it the row is checked against
        // nothing.
        {asIs, "sethwiogalleryselection", {"room-1", "2", "4"}, {}, mismatchHwio},
        {asIs, "sethwiocontentscreenshare", {"room-1", "2"}, {"hwio(1,2,4,,1,0,,0)"}, nullptr},
        {asIs, "sethwiogalleryselection", {"room-1", "2"}, {"hwio(1,2,8,,1,0,,0)"}, nullptr},
        {hwioShows(HWIOOutputsModel::HWIO_GALLERY_VIEW),
         "sethwiogalleryselection",
         {"room-1", "2", "4"},
         {"hwio(1,2,8,,4,0,,0)"},
         nullptr},
        {asIs, "sethwiopingroupselection", {"room-1", "2", "2"}, {}, mismatchHwio},
        // An input (row 1) feeds virtual camera m, video and audio.
        {asIs, "sethwioinputselection", {"room-1", "1", "2"}, {"hwio(1,1,2,,2,2,,2)"}, nullptr},
        {asIs, "sethwioinputselection", {"room-1", "1"}, {"hwio(1,1,2,,1,2,,1)"}, nullptr},
        {hwioShows(HWIOOutputsModel::HWIO_PARTICIPANT),
         "sethwioparticipantselection",
         {"room-1", "2", "Bo"},
         {"hwio(1,2,1," + boGuid + ",0,0,,0)"},
         nullptr},
        {asIs, "sethwioparticipantselection", {"room-1", "2", "Nobody"}, {"hwio(1,2,1,0,0,0,,0)"}, nullptr},
        {asIs, "sethwiocontentoff", {"room-1", "9"}, {}, nullptr},
        // Audio mix 2 is the mixed audio, 3 the participant the row shows ("0" for a row without one), anything else
        // none; the video goes as the row has it.
        {hwioShows(HWIOOutputsModel::HWIO_GALLERY_VIEW),
         "sethwioaudiomix",
         {"room-1", "2", "2"},
         {"hwio(1,2,8,,1,3,,0)"},
         nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "2", "3"}, {"hwio(1,2,8,,1,1,0,0)"}, nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "2", "1"}, {"hwio(1,2,8,,1,0,,0)"}, nullptr},
        {asIs, "sethwioaudiomix", {"room-1", "2", "4"}, {"hwio(1,2,8,,1,0,,0)"}, nullptr},
        // The resolution goes to the room as the row's configuration (an output) with the setting of that text.
        {asIs, "sethwioresolutionframerate", {"room-1", "2", "no such setting"}, {}, nullptr},
        {asIs, "sethwioresolutionframerate", {"room-1", "2", settings.at(1)}, {configured}, nullptr},
        // The input channel offers one mode: a second one is not chosen.
        {asIs, "sethwiomode", {"room-1", "1", "2"}, {}, nullptr},

        // Dante: the row's channel, always mono; a participant content binds nobody yet.
        {asIs, "setdantecontentmix", {"room-1", "3"}, {"dante(BIND_MIXED_AUDIO,3,0,0)"}, nullptr},
        {asIs, "setdantecontentscreenshare", {"room-1", "3"}, {"dante(BIND_SHARE_CONTENT_AUDIO,3,0,0)"}, nullptr},
        {asIs, "setdantecontentoff", {"room-1", "3"}, {"dante(UNBIND_CHANNEL_AUDIO,3,0,0)"}, nullptr},
        {asIs, "setdantecontentparticipant", {"room-1", "3"}, {"dante(BIND_USER_AUDIO,3,0,0)"}, nullptr},
        {danteShows(DanteOutputsModel::kMixedAudio),
         "setdanteparticipantselection",
         {"room-1", "3", "Bo"},
         {},
         notParticipant},
        {asIs, "setdanteparticipantselection", {"room-1", "3"}, {"dante(BIND_USER_AUDIO,3,0,0)"}, nullptr},
        {danteShows(DanteOutputsModel::kUserAudio),
         "setdanteparticipantselection",
         {"room-1", "3", "Bo"},
         {"dante(BIND_USER_AUDIO,3,16779265,0)"},
         nullptr},
        {asIs, "setdanteparticipantselection", {"room-1", "3", "Nobody"}, {"dante(BIND_USER_AUDIO,3,0,0)"}, nullptr},
        {asIs, "setdantecontentmix", {"room-1", "9"}, {}, nullptr},
        {asIs, "setdantecontentmix", {"room-2", "3"}, {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command + (' ' + c.args.join(',')).toStdString());
        if (c.show) {
            ASSERT_NO_FATAL_FAILURE(c.show());
            ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
        }
        const size_t from = sim->Requests().size();
        LogCapture log;
        dispatcher->onRoomCommand({c.args.at(0)}, QString::fromLatin1(c.command), c.args);
        // NDI and Dante commands are a meeting's requests and are followed by a meeting's marker; HWIO commands are
        // device requests, followed by the device list's.
        const Marker marker = QLatin1String(c.command).startsWith(QLatin1String("sethwio")) ? Marker::DeviceList
                                                                                            : Marker::AudioConnections;
        EXPECT_EQ(outputRequests(sentSince(from, marker)), c.requests);
        EXPECT_EQ(log.take().filter(QRegularExpression("^(critical|warning):")),
                  c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList());
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    }

    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("getndichannelconfig"), {"room-1", "2"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("gethwiochannelconfig"), {"room-1", "3"});
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("gethwiosupportedresolutionframerate"), {"room-1", "2"});
    dispatcher->onRoomCommand({kRoom2}, QStringLiteral("getdantechannelcount"), {"room-2"}); // no page
    QStringList supported;
    for (const QString &text : settings)
        supported << "s:" + text;
    // The read-back gives what the channel shows: the screen share asked last.
    EXPECT_EQ(replies(), (QStringList{"/roomosc/channelConfigNDI s:rest-room-1 s:Lab i:1 i:2 i:2 s:Screenshare "
                                      "s:Screenshare 1",
                                      "/roomosc/channelConfigHWIO s:rest-room-1 s:Lab i:1 F s: i:0 i:0 s: s: i:0",
                                      "/roomosc/supportedResolutionFrameRateHWIO s:rest-room-1 s:Lab i:1 " +
                                          supported.join(' ')}));

    // Each family's count word reads that family's model, whose counts differ here.
    for (const char *word : {"getndichannelcount", "gethwiochannelcount", "getdantechannelcount"})
        dispatcher->onRoomCommand({kRoom1}, QLatin1String(word), {"room-1"});
    EXPECT_EQ(replies(), (QStringList{"/roomosc/channelCountNDI s:rest-room-1 s:Lab i:1 i:4",
                                      "/roomosc/channelCountHWIO s:rest-room-1 s:Lab i:1 i:2",
                                      "/roomosc/channelCountDante s:rest-room-1 s:Lab i:1 i:8"}));

    // A selection by name in a meeting without participants asks nothing: the rows show a participant, and the
    // handlers stop before a word of their own.
    ASSERT_TRUE(hwio.setContent(1, HWIOOutputsModel::HWIO_PARTICIPANT));
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    sim->EndMeeting();
    ASSERT_TRUE(waitUntil([&] { return facade->getParticipantsInMeeting(kRoom1).empty(); }, 15000));
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    size_t from = sim->Requests().size();
    {
        LogCapture log;
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("setndiparticipantselection"), {"room-1", "1", "Bo"});
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("sethwioparticipantselection"), {"room-1", "2", "Bo"});
        dispatcher->onRoomCommand({kRoom1}, QStringLiteral("setdanteparticipantselection"), {"room-1", "3", "Bo"});
        EXPECT_EQ(outputRequests(sentSince(from)), QStringList());
        EXPECT_EQ(log.take().filter(QStringLiteral("onSet")), QStringList());
    }

    // Mode 2 chooses the second of a channel's modes, as the operator does in the table: the model asks the room.
    pb::HWIOInfo info = sim->HwioInfo();
    // The HDMI channel works both ways, with the input settings of the room's input.
    pb::HWIOChannelInfo *both = info.mutable_device_infos(0)->mutable_channel_infos(1);
    const pb::HWIOChannelInfo &input = info.device_infos(0).channel_infos(0);
    both->set_modality(pb::HWIOChannelInfo::INPUT_AND_OUTPUT);
    // A second virtual camera, which no input feeds yet.
    info.add_virtual_video_input_ids(2);
    info.add_virtual_audio_input_ids(2);
    *both->mutable_supported_input_video_settings() = input.supported_input_video_settings();
    *both->mutable_supported_input_audio_settings() = input.supported_input_audio_settings();
    *both->mutable_input_configuration() = input.input_configuration();
    sim->SetHwioInfo(info);
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers()); // the marker's device list carries it
    ASSERT_TRUE(waitUntil([&] {
        return hwio.index(1, HWIOOutputsModel::COL_MODE).data(HWIOOutputsModel::ChoicesRole).toStringList().size() == 2;
    })) << "the HDMI channel offers both ways";
    from = sim->Requests().size();
    dispatcher->onRoomCommand({kRoom1}, QStringLiteral("sethwiomode"), {"room-1", "2", "2"});
    EXPECT_EQ(hwio.channel(1)->shownMode(), QStringLiteral("Input"));
    EXPECT_EQ(outputRequests(sentSince(from)), QStringList{"hwio(1,2,2,,2,2,,2)"});
}

TEST_F(OscCommands, RejectedCommandsLogWhyAndDoNothing) {
    struct Case {
        const char *command;
        QList<QString> args; // the first is the room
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
        // The room without its paired room has no devices to name and no overlay settings to give.
        {"getselectedmic", {"room-3"}, "warning:onGetSelectedMicCommand No mic device found"},
        {"getselectedspeaker", {"room-3"}, "warning:onGetSelectedSpeakerCommand No speaker device found"},
        {"getoverlaysettings", {"room-3"}, "critical:onGetOverlaySettingsCommand Error getting overlay settings"},
        // None of the room's cameras is chosen for its multi-camera view.
        {"getselectedmulticameras", {"room-1"}, "warning:onGetSelectedMultiCamerasCommand No multi cameras found"},
    };
    const size_t from = sim->Requests().size();
    for (const Case &c : cases) {
        LogCapture log;
        dispatcher->onRoomCommand({c.args.at(0)}, QString::fromLatin1(c.command), c.args);
        EXPECT_EQ(log.take().filter(QRegularExpression("^(critical|warning):")),
                  QStringList{QString::fromLatin1(c.line)})
            << c.command;
    }
    {
        LogCapture log;
        dispatcher->onGlobalCommand(QStringLiteral("roomid"), {});
        // A selection in a meeting without participants stops without a word.
        dispatcher->onRoomCommand({QStringLiteral("room-3")}, QStringLiteral("renameparticipant"),
                                  {"room-3", "Bo", "Bea"});
        EXPECT_EQ(log.take().filter(QRegularExpression("^(critical|warning):")),
                  QStringList{"critical:onGlobalCommand Invalid global command"});
    }
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(replies(), QStringList());
}

TEST_F(OscCommands, RepliesCarryTheRoomsIdentityAndTheirValues) {
    ASSERT_NO_FATAL_FAILURE(JoinAdaAndBo());
    // Two microphones of one name beside a third; the room's NDI camera and its wide camera in its multi-camera view,
    // and the name tags on the right.
    pb::PTNotificationProto devices;
    sim->EditMediaDevices([&](roomsim::RoomMediaDevices &media) {
        media.SetAudioDevices(
            {roomDevice("m1", "Desk mic"), roomDevice("m2", "Ceiling", true), roomDevice("m3", "Desk mic")},
            {roomDevice("s1", "Soundbar", true)});
        media.multiCameras = {"cam-2"};
        devices = media.SnapshotNotification();
    });
    pb::MediaDeviceInfo stage = roomDevice("n1", "Stage NDI");
    stage.set_selected_multi_device(true);
    sim->SetNdiDevices({stage});
    sim->PushPtNotification(devices);
    pb::ProAVVideoOverlaySettings overlay = sim->ProAvOverlay();
    overlay.set_name_strap_position(pb::ProAVVideoOverlaySettings::RIGHT);
    sim->SetProAvOverlay(overlay);
    ASSERT_TRUE(waitUntil([&] {
        KRCSDK::ProAVVideoOverlaySettings settings;
        return facade->getRoomMicDeviceAry(kRoom1).size() == 3 && facade->getRoomNdiDeviceAry(kRoom1).size() == 1 &&
               facade->GetProAVVideoOverlaySettings(kRoom1, settings) &&
               settings.nameStrapPosition == KRCSDK::ProAVVideoNameStrapPositionRight;
    })) << "the room's devices and overlay settings";
    dispatcher->onGlobalCommand(QStringLiteral("getaddedroomlist"), {});
    dispatcher->onGlobalCommand(QStringLiteral("getpairedroomlist"), {});
    dispatcher->onGlobalCommand(QStringLiteral("getpairedroomcount"), {});
    command("/kalorooms/roomid/getroomcameralist", {"room-1"});
    command("/kalorooms/roomid/getoverlaysettings", {"room-1"});
    command("/kalorooms/roomname/getparticipantcount", {"Lab"});
    command("/kalorooms/roomname/getparticipantcount", {"Hall"});
    command("/kalorooms/roomid/getselectedmic", {"room-1"});
    command("/kalorooms/roomid/getselectedprimarycamera", {"room-1"});
    command("/kalorooms/roomid/getselectedmulticameras", {"room-1"});
    command("/kalorooms/roomid/getroommiclist", {"room-1"});
    command("/kalorooms/roomid/getroommiclist", {"room-2"}); // no room: no devices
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
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:1 s:Room Camera",
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:2 s:Wide Camera",
                             "/roomosc/roomCameraList s:rest-room-1 s:Lab i:1 i:3 i:3 s:Stage NDI",
                             "/roomosc/roomOverlayConfig s:rest-room-1 s:Lab i:1 i:3 T F F T",
                             "/roomosc/participantCount s:rest-room-1 s:Lab i:1 i:3",
                             "/roomosc/participantCount s:rest-room-3 s:Hall i:3 i:0",
                             "/roomosc/selectedMic s:rest-room-1 s:Lab i:1 s:Ceiling",
                             "/roomosc/selectedPrimaryCamera s:rest-room-1 s:Lab i:1 s:Room Camera",
                             "/roomosc/selectedMultiCameras s:rest-room-1 s:Lab i:1 s:Wide Camera s:Stage NDI",
                             "/roomosc/roomMicList s:rest-room-1 s:Lab i:1 i:3 i:1 s:Desk mic",
                             "/roomosc/roomMicList s:rest-room-1 s:Lab i:1 i:3 i:2 s:Ceiling",
                             "/roomosc/roomMicList s:rest-room-1 s:Lab i:1 i:3 i:3 s:Desk mic",
                             "/roomosc/meetingStatus s:rest-room-3 s:Hall i:3 s:" + hallStatus,
                         }));

    // Another prefix begins every address; a room the model lacks is replied to without its identity.
    dispatcher->setOscOutputPrefix(QStringLiteral("/desk"));
    dispatcher->onMicrophoneNotification(kRoom1, true);
    dispatcher->onVideoNotification(QStringLiteral("room-9"), false);
    dispatcher->onShareChanged(kRoom1, true);
    dispatcher->onShareChanged(kRoom1, false);
    EXPECT_EQ(
        replies(QStringLiteral("/desk")),
        (QStringList{"/desk/muteStatus s:rest-room-1 s:Lab i:1 T", "/desk/cameraStatus F",
                     "/desk/shareStarted s:rest-room-1 s:Lab i:1", "/desk/shareStopped s:rest-room-1 s:Lab i:1"}));
}

// The facade's renewals under way.
int renewalsUnderWay(const KRCSDK::KRCSDKDelegate &facade) {
    int count = 0;
    for (const QNetworkReply *reply : facade.findChildren<QNetworkReply *>())
        count += reply->isRunning() && reply->url().path().endsWith(QLatin1String("/refresh"));
    return count;
}

TEST_F(OscCommands, RoomInformationNeverWaitsForTheTokenRenewal) {
    // The handler asks the facade for a renewal and returns: the chain goes on from the renewal's answer, so a flood
    // of the command nests nothing and each command leaves one renewal under way.
    g_web->ClearRequests();
    const int before = renewalsUnderWay(*facade);
    {
        OSCDispatcher flooded(window.get());
        flooded.setKrcSdkDelegate(facade);
        flooded.setOscInterface(listener.getOSCInterface());
        QObject::connect(parser.get(), &OSCParser::roomCommand, &flooded, &OSCDispatcher::onRoomCommand);
        QObject::disconnect(parser.get(), &OSCParser::roomCommand, dispatcher.get(), &OSCDispatcher::onRoomCommand);
        for (int i = 0; i < 500; ++i)
            command("/kalorooms/allrooms/getroominfo");
        EXPECT_EQ(renewalsUnderWay(*facade) - before, 1000);
    }
    // The renewals end after their dispatcher is gone: they start nothing.
    ASSERT_TRUE(waitUntil([&] { return renewalsUnderWay(*facade) == 0; }, 120000))
        << renewalsUnderWay(*facade) << " renewals still under way after 120 s";
    // Each renewal went to the token service at most once (on a busy machine some end by the transfer time-out while
    // still queued, never having been sent).
    EXPECT_LE(g_web->RequestsTo("/refresh").size(), 1000u);
    // No room's record or devices were asked for.
    for (const fakeweb::LoggedRequest &request : g_web->Requests())
        EXPECT_NE(request.path.rfind("/v2/rooms/room-", 0), 0u) << request.path;
    EXPECT_EQ(replies(), QStringList());
}

// The room's meeting ends: the test fails unless the room and the facade have both left it within 15 s.
#define ASSERT_MEETING_LEFT()                                                                                          \
    ASSERT_TRUE(waitUntil(                                                                                             \
        [&] { return !sim->InMeeting() && FacadeProbe::meetingState(*facade, kRoom1) != KR_IN_MEETING; }, 15000))      \
        << "the room out of its meeting within 15 s"

TEST_F(OscCommands, CommandsInsideABundleAreNotRun) {
    // The endpoint reports only messages that arrive on their own; a bundle's messages go to registered methods,
    // and the server registers none.
    ASSERT_NO_FATAL_FAILURE(JoinAdaAndBo());
    const std::map<QString, QString> before = roomState();
    QUdpSocket sender;
    const quint16 port = static_cast<quint16>(listener.getListeningPort());
    ASSERT_TRUE(listener.isListening());
    QOscBundle bundle;
    bundle << QOscMessage(QStringLiteral("/kalorooms/allrooms/mutemic"))
           << QOscMessage(QStringLiteral("/kalorooms/allrooms/stopcamera"));
    sender.writeDatagram(bundle.package(), QHostAddress::LocalHost, port);
    sender.writeDatagram(QOscMessage(QStringLiteral("/kalorooms/allrooms/leavemeeting")).package(),
                         QHostAddress::LocalHost, port);
    ASSERT_MEETING_LEFT() << " (the message after the bundle)";
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    EXPECT_EQ(changes(before, roomState()), (QStringList{"meeting=-", "names="}));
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
    ASSERT_NO_FATAL_FAILURE(JoinAdaAndBo());
    const size_t from = sim->Requests().size();
    LogCapture log;
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), krctest::FreeUdpPortOn("127.0.0.2")));
    QUdpSocket controller;
    ASSERT_TRUE(listener.isListening());
    const QOscMessage leave = message("/kalorooms/roomid/leavemeeting", {"room-1"});
    // The stranger's first: once the controller's has been run, the stranger's has been dealt with.
    sendFrom(stranger, leave);
    sendFrom(stranger, message("/kalorooms/roomid/unpairroom", {"room-1"}));
    QSignalSpy unpairs(window->GetKRPageWidget(kRoom1), &KRPageWidget::unpairRoom);
    sendFrom(controller, leave);
    ASSERT_MEETING_LEFT() << " (the controller's command)";
    // One leave reached the room.
    int leaves = 0;
    for (const roomsim::Frame &f : sentSince(from))
        leaves += f.IsMeetingRequest(pb::MeetingRequestProto::MT_EXIT_MEETING);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(unpairs.count(), 0);
    // The stranger's datagrams were dropped unread: one line for it, none of a refused or obeyed command.
    const QStringList lines = log.take().filter(QStringLiteral("127.0.0.2"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("dropped: not from the controller")))
        << lines.first().toStdString();
}

TEST_F(OscDatagrams, NamesOutsideAsciiArriveAndLeaveAsTheyAre) {
    const QString zoe = QString::fromUtf8("Zo\u00eb");
    const QString renamed = QString::fromUtf8("Zo\u00eb \u674e\u96f7 \U0001F600");
    sim->StartMeeting();
    sim->AddParticipant(16778241, "Zo\u00eb");
    sim->AddParticipant(16779265, "\u674e\u96f7");
    pb::PTNotificationProto devices;
    sim->EditMediaDevices([&](roomsim::RoomMediaDevices &media) {
        media.SetAudioDevices({roomDevice("m1", "Micr\u00f3fono \u2116 1", true)},
                              {roomDevice("s1", "Soundbar", true)});
        devices = media.SnapshotNotification();
    });
    sim->PushPtNotification(devices);
    ASSERT_TRUE(waitUntil(
        [&] {
            int found = 0;
            for (const KRCSDK::MeetingParticipant &p : facade->getParticipantsInMeeting(kRoom1))
                found += QString::fromStdString(p.userName) == zoe;
            return found == 1 && facade->getRoomMicDeviceAry(kRoom1).size() == 1;
        },
        15000))
        << "Zoe in the room's meeting and its microphone";
    QUdpSocket controller;
    sendFrom(controller, message("/kalorooms/roomid/renameparticipant", {"room-1", zoe, renamed}));
    sendFrom(controller, message("/kalorooms/roomid/getroommiclist", {"room-1"}));
    const auto nameOf = [&](int userId) {
        for (const pb::MeetingUserItem &user : sim->ParticipantList())
            if (user.user_id() == userId) return QString::fromStdString(user.user_name());
        return QString();
    };
    ASSERT_TRUE(waitUntil([&] { return nameOf(16778241) == renamed; })) << "the rename at the room";
    EXPECT_EQ(nameOf(16779265), QString::fromUtf8("\u674e\u96f7"));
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
