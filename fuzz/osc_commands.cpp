// The OSC command layer as the control system drives it: the address parser (global commands and the
// room selectors by id, name, index and all rooms) and the dispatcher's command tables and handlers,
// against stand-ins of the account's rooms (three, two with pages) and of the SDK facade, with the
// first room's NDI and HWIO output models; the replies go over loopback UDP to a socket of this target.
// Input: lines, the first the address, the others the arguments (at most eight), as the listener hands
// them on (texts and integers alike as texts).
// Checked: a room command goes only to known rooms; every reply is a well-formed OSC message under the
// output prefix, and one command gives a bounded number of them.

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStandardItemModel>
#include <QUdpSocket>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "HWIOFixture.h"
#include "osc/OSCDispatcher.h"
#include "osc/OSCParser.h"
#include "osc/OscRoomAccess.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscinterface.h"
#include "qoscmessage.h"

namespace {

const QStringList kRoomIds{QStringLiteral("room-1"), QStringLiteral("room-2"), QStringLiteral("room-3")};

class Rooms final : public OscRooms {
public:
    Rooms() {
        const char *const rooms[][3] = {
            {"Lab", "rest-room-1", "room-1"}, {"Studio", "rest-room-2", "room-2"}, {"Hall", "rest-room-3", "room-3"}};
        for (const auto &r : rooms) {
            auto *item = new QStandardItem(QString::fromLatin1(r[0]));
            item->setData(QString::fromLatin1(r[1]), kOscRestIdRole);
            item->setData(QString::fromLatin1(r[2]), kOscRoomIdRole);
            model.appendRow(item);
        }
    }
    QAbstractItemModel *roomModel() const override { return const_cast<QStandardItemModel *>(&model); }
    QStringList pageRoomIds() const override { return pages; }
    bool hasPage(const QString &roomId) const override { return pages.contains(roomId); }
    QString pageRoomName(const QString &roomId) const override { return hasPage(roomId) ? "page " + roomId : ""; }
    NDIOutputsModel *ndiOutputs(const QString &roomId) const override { return roomId == kRoomIds[0] ? ndi : nullptr; }
    HWIOOutputsModel *hwioOutputs(const QString &roomId) const override {
        return roomId == kRoomIds[0] ? hwio : nullptr;
    }
    DanteOutputsModel *danteOutputs(const QString &) const override { return nullptr; }
    QString meetingStatus(const QString &roomId) const override { return hasPage(roomId) ? "In meeting" : ""; }
    void pressPair(const QString &roomId) override { FUZZ_CHECK(kRoomIds.contains(roomId)); }
    void pressUnpair(const QString &roomId) override { FUZZ_CHECK(kRoomIds.contains(roomId)); }
    void pairRoom(const QString &roomId) override { FUZZ_CHECK(kRoomIds.contains(roomId)); }

    QStandardItemModel model;
    QStringList pages{QStringLiteral("room-3"), QStringLiteral("room-1")};
    NDIOutputsModel *ndi = nullptr;
    HWIOOutputsModel *hwio = nullptr;
};

KRCSDK::Device device(const char *id, const char *name, bool multi = false) {
    KRCSDK::Device d;
    d.id = id;
    d.name = name;
    d.isSelectedMultiDevice = multi;
    return d;
}

KRCSDK::MeetingParticipant participant(int id, const char *name) {
    KRCSDK::MeetingParticipant p;
    p.userID = id;
    p.userName = name;
    p.userGuid = "guid-" + std::to_string(id);
    return p;
}

// Answers with fixed lists; the token renewal never completes (no web request leaves the target).
class Control final : public OscRoomControl {
public:
    void refreshAccessToken(std::function<void()>) override {}
    void joinMeeting(const QString &, const QString &, const QString &, const QString &) override {}
    void startMeeting(const QString &) override {}
    void leaveMeeting(const QString &) override {}
    void changeMyAudioState(const QString &, bool) override {}
    void changeMyVideoState(const QString &, bool) override {}
    void onNameStrapEnabledChanged(const QString &, bool) override {}
    void onReactionIconsEnabledChanged(const QString &, bool) override {}
    void onRaiseHandIconEnabledChanged(const QString &, bool) override {}
    void onGreenOutlineEnabledChanged(const QString &, bool) override {}
    void onNameStrapPositionChanged(const QString &, int) override {}
    bool GetProAVVideoOverlaySettings(const QString &, KRCSDK::ProAVVideoOverlaySettings &) override { return true; }
    void startDeviceShare(const QString &) override {}
    void startCameraShare(const QString &, const QString &) override {}
    void stopShare(const QString &) override {}
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &) override { return mics; }
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &) override { return speakers; }
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &) override { return cameras; }
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &) override { return ndiCameras; }
    void setMicDevice(const QString &, const KRCSDK::Device &) override {}
    void setSpeakerDevice(const QString &, const KRCSDK::Device &) override {}
    void setMainCameraSelection(const QString &, const KRCSDK::Device &) override {}
    void setMultipleCameraSelection(const QString &, const QString &, bool) override {}
    bool getMicDevice(const QString &, KRCSDK::Device &d) override { return current(d); }
    bool getSpeakerDevice(const QString &, KRCSDK::Device &d) override { return current(d); }
    bool getCameraDevice(const QString &, KRCSDK::Device &d) override { return current(d); }
    void activateCameraPreset(const QString &, int) override {}
    void renameUser(const QString &, const QString &, const QString &) override {}
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &) override { return participants; }

private:
    static bool current(KRCSDK::Device &d) {
        d.name = "Desk mic";
        return true;
    }
    std::vector<KRCSDK::Device> mics{device("m1", "Desk mic"), device("m2", "Ceiling"), device("m3", "Desk mic")};
    std::vector<KRCSDK::Device> speakers{device("s1", "Soundbar")};
    std::vector<KRCSDK::Device> cameras{device("c1", "Front", true), device("c2", "Rear")};
    std::vector<KRCSDK::Device> ndiCameras{device("n1", "Stage NDI", true)};
    std::vector<KRCSDK::MeetingParticipant> participants{participant(16778241, "Ada"), participant(16779265, "Bo")};
};

struct World {
    Rooms rooms;
    Control control;
    OSCParser parser{&rooms};
    OSCDispatcher dispatcher{&rooms};
    QOscInterface oscInterface;
    QUdpSocket catcher;
    int roomCommands = 0;
};

World *g_world = nullptr;

// The replies sent so far: each one a valid message under the prefix.
int DrainReplies() {
    int n = 0;
    while (g_world->catcher.hasPendingDatagrams()) {
        const QNetworkDatagram d = g_world->catcher.receiveDatagram();
        QOsc::ReadError error = QOsc::NoReadError;
        const QOscMessage m = QOscMessage::read(d.data(), &error);
        FUZZ_CHECK(error == QOsc::NoReadError && m.isValid());
        FUZZ_CHECK(m.pattern().startsWith(g_world->dispatcher.oscOutputPrefix() + QLatin1Char('/')));
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_LOGGING_RULES", "*=false"); // the command layer's log lines cost time and say nothing here
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    new QCoreApplication(*argc, *argv);
    g_world = new World();
    World &w = *g_world;
    QObject::connect(&w.parser, &OSCParser::globalCommand, &w.dispatcher, &OSCDispatcher::onGlobalCommand);
    QObject::connect(&w.parser, &OSCParser::roomCommand, &w.dispatcher, &OSCDispatcher::onRoomCommand);
    QObject::connect(&w.parser, &OSCParser::roomCommand,
                     [&w](const QList<QString> &rooms, const QString &, const QList<QString> &) {
                         for (const QString &r : rooms)
                             FUZZ_CHECK(kRoomIds.contains(r));
                         ++w.roomCommands;
                     });
    if (!w.catcher.bind(QHostAddress::LocalHost, 0)) std::abort();
    w.oscInterface.setRemoteAddr(QStringLiteral("127.0.0.1"));
    w.oscInterface.setRemotePort(w.catcher.localPort());
    w.dispatcher.setKrcSdkDelegate(&w.control);
    w.dispatcher.setOscInterface(&w.oscInterface);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    const QString address = lines.first();
    QList<QString> args = lines.mid(1, 8);
    // Fresh output models each time: the first room's four NDI channels and an HWIO device of two channels.
    NDIOutputsModel ndi;
    ndi.applyUsage(4, {});
    HWIOOutputsModel hwio;
    hwio.updateHWIODevices(
        hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1, "Out"), hwiofx::inputChannel(2)})}));
    g_world->rooms.ndi = &ndi;
    g_world->rooms.hwio = &hwio;
    g_world->parser.parseOSCMessage(address, args);
    g_world->rooms.ndi = nullptr;
    g_world->rooms.hwio = nullptr;
    // A command answers with a few messages per room or device at most.
    FUZZ_CHECK(DrainReplies() <= 64);
    return 0;
}
