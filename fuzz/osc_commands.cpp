// The OSC command layer as the control system drives it: the address parser (global commands and the
// room selectors by id, name, index and all rooms) and the dispatcher's command tables and handlers, over a main
// window that holds the account's rooms (three, two with pages, put into its room model and page table here; it is
// never signed in), with an SDK facade of its own that has no room paired (so it refuses every operation on a room),
// and the first room page's NDI and HWIO output models; the replies go over loopback UDP to a socket of this target.
// The web API and the token service are a loopback HTTP server of this target: the facade's token renewals are
// answered at once (with no new token), and each request of the room information with the next of the input's web
// replies (the window's own account requests are answered 404 and are not the input's).
// Input: lines, the first the address, the others the arguments (at most eight), as the listener hands
// them on (texts and integers alike as texts); after a byte 0x1e, the web replies (bodies), separated by 0x1e;
// a request beyond them is answered 404. An input whose first byte is 0 is, after it, one datagram from the
// control system to the listener's endpoint (the datagram-to-command glue: the packet's kind, a message's
// arguments as texts, a bundle and its time tag); a marker message follows it, and the input ends when the
// listener has handed the marker on. (Only a datagram's own message reaches the parser: a bundle's messages go to
// the interface's methods at their time; the target registers one at kBundleMethod.) A bundle whose time tag's
// last byte is odd (and is not "immediately") is given a time 0-31 ms ahead (that byte's upper bits), and the input
// waits for it to run. Checked: a room command and the pages made go only to known rooms;
// every reply is a well-formed OSC message under the output prefix, and one command gives a bounded number; the web
// requests name only known rooms' paths, and the room information never carries the web controller address; no
// message of a bundle runs before the bundle's time.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkReply>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "HWIOFixture.h"
#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OSCParser.h"
#include "osc/OscRoomAccess.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscbundle.h"
#include "qoscinterface.h"
#include "qoscmessage.h"
#include "room/KRPageWidget.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

namespace {

const QStringList kRoomIds{QStringLiteral("room-1"), QStringLiteral("room-2"), QStringLiteral("room-3")};

// The web API of the room information: each request is answered with the next body of the input (then 404) and
// the connection closed; the paths asked are kept. A renewal of the token service is answered with no new token.
class WebApi : public QObject {
public:
    WebApi() {
        if (!server.listen(QHostAddress::LocalHost, 0)) std::abort();
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++open;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    --open;
                    socket->deleteLater();
                });
            }
        });
    }
    void answer(QTcpSocket *socket) {
        QByteArray &request = requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        requests.remove(socket);
        const bool renewal = path.startsWith(QLatin1String("/refresh"));
        const bool account =
            renewal || path == QLatin1String("/v2/rooms") || path.startsWith(QLatin1String("/v2/rooms?")) ||
            path == QLatin1String("/v2/rooms/") || path.startsWith(QLatin1String("/v2/rooms/?")) ||
            path.startsWith(QLatin1String("/v2/rooms/tags")) || path.startsWith(QLatin1String("/v2/users/"));
        if (!account) paths << path;
        QByteArray response;
        if (renewal) {
            ++renewals;
            response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: "
                       "close\r\n\r\n{}";
        } else if (!account && next < bodies.size()) {
            const QByteArray &body = bodies[next++];
            response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(response);
        socket->disconnectFromHost();
    }
    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> requests;
    QList<QByteArray> bodies;
    qsizetype next = 0;
    QStringList paths;
    int open = 0;
    int renewals = 0;
};

constexpr const char *kBundleMethod = "/krc-fuzz/bundle";

// The target's method of the listener's interface: when each message of a bundle ran.
class BundleMethod : public QOscMethod {
public:
    BundleMethod() : QOscMethod(QLatin1String(kBundleMethod)) {}
    void call(const QOscMessage &) override { ranAt << QDateTime::currentMSecsSinceEpoch(); }
    QList<qint64> ranAt;
};

// The account's rooms: Lab (room-1), Studio (room-2) and Hall (room-3); Hall and Lab have pages.
// Each input starts from the same rooms and fresh pages: the window empties its room model when it reads its
// account's lists anew, which this window's account never answers, so the model is filled again when it differs,
// and the pages are made anew (a command may have paired another room or pressed a page's buttons).
void FillWindow(MainWindow &window) {
    const char *const rooms[][3] = {
        {"Lab", "rest-room-1", "room-1"}, {"Studio", "rest-room-2", "room-2"}, {"Hall", "rest-room-3", "room-3"}};
    QStandardItemModel *model = window.getRoomModel();
    bool same = model->rowCount() == int(std::size(rooms));
    for (int row = 0; same && row < model->rowCount(); ++row)
        same = model->index(row, 0).data(kOscRoomIdRole).toString() == QLatin1String(rooms[row][2]);
    if (!same) {
        model->clear();
        for (const auto &r : rooms) {
            auto *item = new QStandardItem(QString::fromLatin1(r[0]));
            item->setData(QString::fromLatin1(r[1]), kOscRestIdRole);
            item->setData(QString::fromLatin1(r[2]), kOscRoomIdRole);
            model->appendRow(item);
        }
    }
    window.sl_handleKRTabSelectionChange({}, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.sl_handleKRTabSelectionChange({QStringLiteral("room-3"), QStringLiteral("room-1")}, false);
}

MainWindow *NewWindow() {
    auto *window = new MainWindow(nullptr, QStringLiteral("http://127.0.0.1:1"));
    FillWindow(*window);
    return window;
}

struct World {
    MainWindow *window = NewWindow();
    KRCSDK::KRCSDKDelegate *facade = new KRCSDK::KRCSDKDelegate(window, QString(), QStringLiteral("fuzz"));
    OSCParser parser{window};
    OSCDispatcher dispatcher{window};
    QOscInterface oscInterface;
    QUdpSocket catcher;
    OSCListener listener;
    QUdpSocket controlSystem; // sends the datagram inputs to the listener
    WebApi web;
    QSharedPointer<BundleMethod> bundleMethod{new BundleMethod};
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
        FUZZ_CHECK(m.pattern().startsWith(QLatin1String("/roomosc/")));
        // The room information keeps the web controller address's place, empty: the last but one of its five values,
        // after the room's three when the window's room model still lists the room (it empties the model when it
        // reads its account's lists anew, which the room information's requests give it time to do).
        if (m.pattern().endsWith(QLatin1String("/roomInfo")))
            FUZZ_CHECK((m.size() == 8 || m.size() == 5) && m[m.size() - 2].toString().isEmpty());
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_LOGGING_RULES", "*=false"); // the command layer's log lines cost time and say nothing here
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's own requests (its account, the token service) go to a port where nothing listens until the web
    // API below is set up; later ones reach it and are answered 404.
    qputenv("AVDESK_REST_API", "http://127.0.0.1:1");
    qputenv("AVDESK_TOKEN_SERVICE", "http://127.0.0.1:1");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    new QApplication(*argc, *argv);
    qApp->setProperty("km_api_access_token", QStringLiteral("fuzz-token"));
    g_world = new World();
    const QByteArray web = "http://127.0.0.1:" + QByteArray::number(g_world->web.server.serverPort());
    qputenv("AVDESK_REST_API", web);
    qputenv("AVDESK_TOKEN_SERVICE", web);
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
    w.dispatcher.setKrcSdkDelegate(w.facade);
    w.dispatcher.setOscInterface(&w.oscInterface);
    // The listener obeys the control system's address; the marker does not reach the parser.
    if (!w.controlSystem.bind(QHostAddress::LocalHost, 0)) std::abort();
    w.listener.startListening(0);
    w.listener.setRemoteHost(QStringLiteral("127.0.0.1"), w.catcher.localPort());
    w.listener.setOsc_parser(&w.parser);
    w.listener.getOSCInterface()->connect(w.bundleMethod);
    QObject::connect(w.listener.getOSCInterface(), &QOscInterface::messageReceived, [&w](const QOscMessage &m) {
        if (m.pattern() == QLatin1String(kMarker)) w.markerSeen = true;
    });
    return 0;
}

namespace {

// Runs the events that come within ms, sleeping between them: the reading's time bound counts this thread's
// processor time, which a loop that only polled would spend while the web's thread or the listener's datagrams
// kept it waiting on a loaded machine.
void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The datagram goes to the listener, then the marker; true once the listener handed the marker on (within 5 s).
// A bundle to run later (see above) is waited for until its time and 50 ms more.
bool SendDatagram(QByteArray datagram) {
    World &w = *g_world;
    const quint16 port = quint16(w.listener.getListeningPort());
    qint64 dueMs = 0;
    const QByteArray immediately("\0\0\0\0\0\0\0\1", 8);
    if (datagram.startsWith(QByteArrayLiteral("#bundle\0")) && datagram.size() >= 16 && (datagram[15] & 1) &&
        datagram.mid(8, 8) != immediately) {
        dueMs = QDateTime::currentMSecsSinceEpoch() + (uchar(datagram[15]) >> 3);
        QOscBundle timed;
        timed.setTime(QOscValue(QDateTime::fromMSecsSinceEpoch(dueMs)));
        datagram.replace(8, 8, timed.package().mid(8, 8));
    }
    w.markerSeen = false;
    w.bundleMethod->ranAt.clear();
    w.controlSystem.writeDatagram(datagram, QHostAddress::LocalHost, port);
    w.controlSystem.writeDatagram(QOscMessage(QLatin1String(kMarker)).package(), QHostAddress::LocalHost, port);
    QElapsedTimer waited;
    waited.start();
    while ((!w.markerSeen || QDateTime::currentMSecsSinceEpoch() < dueMs + 50) && waited.elapsed() < 5000)
        RunEventsFor(2);
    // (The time tag keeps the time to a fraction of a millisecond, which may put it one earlier.)
    for (const qint64 ran : w.bundleMethod->ranAt)
        FUZZ_CHECK(ran >= dueMs - 1);
    return w.markerSeen;
}

// The facade's renewals and the web requests answered, until nothing has happened for 20 ms (at most 5 s in all).
// The room information starts with a renewal, which the facade sends at once: a command that left none under way
// asks the web nothing.
bool WebBusy() {
    const World &w = *g_world;
    return w.web.open > 0 || !w.facade->findChildren<QNetworkReply *>().isEmpty() ||
           !w.dispatcher.findChildren<QNetworkReply *>().isEmpty();
}

void RunWebChain() {
    World &w = *g_world;
    if (!WebBusy()) return;
    QElapsedTimer waited, quiet;
    waited.start();
    quiet.start();
    while (quiet.elapsed() < 20 && waited.elapsed() < 5000) {
        const int renewed = w.web.renewals;
        const qsizetype asked = w.web.paths.size();
        RunEventsFor(5);
        if (WebBusy() || w.web.renewals != renewed || w.web.paths.size() != asked) quiet.restart();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const bool datagram = size > 0 && data[0] == 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype webAt = datagram ? -1 : input.indexOf('\x1e');
    const QStringList lines =
        datagram ? QStringList{QString()} : QString::fromUtf8(webAt < 0 ? input : input.left(webAt)).split('\n');
    g_world->web.bodies = webAt < 0 ? QList<QByteArray>() : input.mid(webAt + 1).split('\x1e');
    g_world->web.next = 0;
    g_world->web.paths.clear();
    FillWindow(*g_world->window);
    const QString address = lines.first();
    QList<QString> args = lines.mid(1, 8);
    // The fresh first page's output models: four NDI channels and an HWIO device of two channels.
    const KRPageWidget *page = g_world->window->GetKRPageWidget(kRoomIds.first());
    FUZZ_CHECK(page);
    page->getNDITableWidget()->outputsModel()->applyUsage(4, {});
    page->getHWIOTableWidget()->outputsModel()->updateHWIODevices(
        hwiofx::info({hwiofx::device(1, {hwiofx::outputChannel(1, "Out"), hwiofx::inputChannel(2)})}));
    if (datagram)
        FUZZ_CHECK(SendDatagram(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))));
    else
        g_world->parser.parseOSCMessage(address, args);
    RunWebChain();
    // The web is asked of known rooms' records only, whatever a room id or a reply holds.
    for (const QString &path : g_world->web.paths) {
        bool known = path == QLatin1String("/v2/rooms/locations");
        for (const QString &room : kRoomIds)
            known = known || path == "/v2/rooms/" + room || path == "/v2/rooms/" + room + "/devices";
        FUZZ_CHECK(known);
    }
    // The rooms that have pages: known rooms only.
    for (const QString &room : g_world->window->getKrPageWidgets().keys())
        FUZZ_CHECK(kRoomIds.contains(room));
    // A command answers with a few messages per room or device at most.
    FUZZ_CHECK(DrainReplies() <= 64);
    return 0;
}
