// The OSC command layer as the control system drives it: the address parser (global commands and the
// room selectors by id, name, index and all rooms) and the dispatcher's command tables and handlers,
// against the stand-ins of the account's rooms (three, two with pages) and of the SDK facade that the
// command tests use, with the first room's NDI and HWIO output models; the replies go over loopback UDP
// to a socket of this target.
// Input: lines, the first the address, the others the arguments (at most eight), as the listener hands
// them on (texts and integers alike as texts). An input whose first byte is 0 is, after it, one datagram from the
// control system to the listener's endpoint (the datagram-to-command glue: the packet's kind, a message's
// arguments as texts, a bundle and its time tag); a marker message follows it, and the input ends when the
// listener has handed the marker on. (Only a datagram's own message reaches the parser: a bundle's messages go to
// the interface's methods at their time, and the listener registers none.)
// Checked: a room command, and what the rooms and the facade are asked, go only to known rooms; every
// reply is a well-formed OSC message under the output prefix, and one command gives a bounded number.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "HWIOFixture.h"
#include "OscFakeControl.h"
#include "OscFakeRooms.h"
#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OSCParser.h"
#include "osc/OscRoomAccess.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscinterface.h"
#include "qoscmessage.h"

namespace {

const QStringList kRoomIds{QStringLiteral("room-1"), QStringLiteral("room-2"), QStringLiteral("room-3")};

// The room a stand-in's call names first ("op(room,...)").
QString RoomOf(const QString &call) {
    return call.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0).remove(')');
}

struct World {
    FakeRooms rooms;
    FakeControl control;
    OSCParser parser{&rooms};
    OSCDispatcher dispatcher{&rooms};
    QOscInterface oscInterface;
    QUdpSocket catcher;
    OSCListener listener;
    QUdpSocket controlSystem; // sends the datagram inputs to the listener
    int roomCommands = 0;
    bool markerSeen = false;
};

constexpr const char *kMarker = "/krc-fuzz/marker";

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
    // The listener obeys only the control system's socket; the marker does not reach the parser.
    if (!w.controlSystem.bind(QHostAddress::LocalHost, 0)) std::abort();
    w.listener.startListening(0);
    w.listener.setRemoteHost(QStringLiteral("127.0.0.1"), w.catcher.localPort());
    w.listener.setControllerPort(w.controlSystem.localPort());
    w.listener.setOsc_parser(&w.parser);
    QObject::connect(w.listener.getOSCInterface(), &QOscInterface::messageReceived, [&w](const QOscMessage &m) {
        if (m.pattern() == QLatin1String(kMarker)) w.markerSeen = true;
    });
    return 0;
}

namespace {

// The datagram goes to the listener, then the marker; true once the listener handed the marker on (within 5 s).
bool SendDatagram(const QByteArray &datagram) {
    World &w = *g_world;
    const quint16 port = quint16(w.listener.getListeningPort());
    w.markerSeen = false;
    w.controlSystem.writeDatagram(datagram, QHostAddress::LocalHost, port);
    w.controlSystem.writeDatagram(QOscMessage(QLatin1String(kMarker)).package(), QHostAddress::LocalHost, port);
    QElapsedTimer waited;
    waited.start();
    while (!w.markerSeen && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return w.markerSeen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const bool datagram = size > 0 && data[0] == 0;
    const QStringList lines = datagram ? QStringList{QString()}
                                       : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size))
                                             .split('\n');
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
    if (datagram)
        FUZZ_CHECK(SendDatagram(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))));
    else
        g_world->parser.parseOSCMessage(address, args);
    g_world->rooms.ndi = nullptr;
    g_world->rooms.hwio = nullptr;
    // What the rooms and the facade were asked: of known rooms only. (The token renewal the room
    // information waits for never completes: no web request leaves the target.)
    for (const QStringList *calls : {&g_world->rooms.calls, &g_world->control.calls})
        for (const QString &call : *calls)
            FUZZ_CHECK(kRoomIds.contains(RoomOf(call)));
    g_world->rooms.calls.clear();
    g_world->control.calls.clear();
    g_world->control.renewals.clear();
    // A command answers with a few messages per room or device at most.
    FUZZ_CHECK(DrainReplies() <= 64);
    return 0;
}
