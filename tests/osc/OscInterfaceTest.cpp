// The UDP endpoint on loopback: liblo's oscsend as the sender, oscdump as the receiver of what it
// sends, and a socket of our own for bundles and hostile datagrams.

#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <iterator>

#include "FreePort.h"
#include "LogCapture.h"
#include "RequireFixture.h"
#include "qoscinterface.h"

namespace {

// Records the order in which registered methods are called.
class Recorder : public QObject {
  Q_OBJECT
 public:
  QStringList calls;
  QList<QOscMessage> messages;
  Q_INVOKABLE void onOne(const QOscMessage& m) {
    calls << QStringLiteral("one");
    messages << m;
  }
  Q_INVOKABLE void onTwo(const QOscMessage&) { calls << QStringLiteral("two"); }
};

class OscInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(iface.isListening());
    iface.connect(QStringLiteral("/x/1"), &rec, "onOne");
    iface.connect(QStringLiteral("/x/2"), &rec, "onTwo");
  }

  // Sends raw bytes to the interface from a socket of our own.
  void sendRaw(const QByteArray& data) {
    sender.writeDatagram(data, QHostAddress::LocalHost, iface.localPort());
  }

  // Every datagram before it has been handled once this immediate message to /x/2 has been.
  void barrier() {
    const int before = int(rec.calls.count(QStringLiteral("two")));
    sendRaw(QOscMessage(QStringLiteral("/x/2")).package());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rec.calls.count(QStringLiteral("two")) > before; }, 5000))
        << "the barrier message";
    rec.calls.removeAll(QStringLiteral("two"));
  }

  static bool haveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

  QOscInterface iface;
  Recorder rec;
  QUdpSocket sender;
};

TEST_F(OscInterface, StartsListeningOnAChosenPortWithItsInitialAddresses) {
  EXPECT_EQ(iface.remoteAddr(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(iface.remotePort(), 0);
  EXPECT_EQ(iface.localAddr(), QStringLiteral("127.0.0.1"));
  EXPECT_NE(iface.localPort(), 0);
  EXPECT_EQ(QOsc::displayVersion(), QStringLiteral("QOsc v1.2 (75525ed)"));

  QSignalSpy remoteAddr(&iface, &QOscInterface::remoteAddrChanged);
  QSignalSpy remotePort(&iface, &QOscInterface::remotePortChanged);
  QSignalSpy localAddr(&iface, &QOscInterface::localAddrChanged);
  iface.setRemoteAddr(QStringLiteral("127.0.0.1"));
  iface.setRemotePort(0);
  EXPECT_EQ(remoteAddr.count() + remotePort.count(), 0);
  // No local subnet holds a documentation address: the local address stays.
  iface.setRemoteAddr(QStringLiteral("2001:db8::7"));
  EXPECT_EQ(remoteAddr.count(), 1);
  EXPECT_EQ(localAddr.count(), 0);
  EXPECT_EQ(iface.localAddr(), QStringLiteral("127.0.0.1"));

  // A peer on the subnet of an interface that is up is reached from that interface's address.
  for (const QNetworkInterface& net : QNetworkInterface::allInterfaces()) {
    if (!net.flags().testFlag(QNetworkInterface::IsUp) || net.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : net.addressEntries()) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      iface.setRemoteAddr(entry.ip().toString());
      EXPECT_EQ(iface.localAddr(), entry.ip().toString());
      EXPECT_EQ(localAddr.count(), 1);
      return;
    }
  }
}

TEST_F(OscInterface, APortInUseStopsListening) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::Any, krctest::FreeUdpPortOn("0.0.0.0"), QUdpSocket::DontShareAddress));
  const quint16 taken = holder.localPort();
  QSignalSpy port(&iface, &QOscInterface::localPortChanged);
  QSignalSpy listening(&iface, &QOscInterface::isListeningChanged);
  iface.setLocalPort(taken);
  ASSERT_EQ(port.count(), 2);
  EXPECT_EQ(port[0][0].toUInt(), taken);
  EXPECT_EQ(port[1][0].toUInt(), 0u);
  EXPECT_EQ(listening.count(), 1);
  EXPECT_FALSE(iface.isListening());

  holder.close();
  port.clear();
  iface.setLocalPort(taken);
  EXPECT_TRUE(iface.isListening());
  EXPECT_EQ(iface.localPort(), taken);
  EXPECT_EQ(port.count(), 1);
  // Port 0 binds again, to a port of the system's choice.
  iface.setLocalPort(0);
  EXPECT_TRUE(iface.isListening());
  EXPECT_NE(iface.localPort(), 0);
}

TEST_F(OscInterface, DispatchesMessagesFromOscsendByPattern) {
  KRC_REQUIRE_FIXTURE(haveTool("oscsend"), "liblo's oscsend (package liblo-tools)");
  QSignalSpy received(&iface, &QOscInterface::messageReceived);
  const QString url = QStringLiteral("osc.udp://127.0.0.1:%1").arg(iface.localPort());
  ASSERT_EQ(QProcess::execute(QStringLiteral("oscsend"), {url, QStringLiteral("/x/1"), QStringLiteral("is"),
                                                          QStringLiteral("5"), QStringLiteral("hi")}),
            0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 5000)) << "the message /x/1";
  EXPECT_EQ(rec.calls, QStringList{QStringLiteral("one")});
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0].size(), 2);
  EXPECT_EQ(rec.messages[0][0].toInt32(), 5);
  EXPECT_EQ(rec.messages[0][1].toString(), QStringLiteral("hi"));

  rec.calls.clear();
  ASSERT_EQ(QProcess::execute(QStringLiteral("oscsend"), {url, QStringLiteral("/x/*")}), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 2; }, 5000)) << "the message /x/*";
  EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  EXPECT_EQ(received[1][0].value<QOscMessage>().pattern(), QStringLiteral("/x/*"));
}

TEST_F(OscInterface, SendsToOscdump) {
  KRC_REQUIRE_FIXTURE(haveTool("oscdump"), "liblo's oscdump (package liblo-tools)");
  QUdpSocket probe;
  ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, krctest::FreeUdpPortOn()));
  const quint16 port = probe.localPort();
  probe.close();
  QProcess dump;
  dump.start(QStringLiteral("oscdump"), {QStringLiteral("-L"), QString::number(port)});
  ASSERT_TRUE(dump.waitForStarted(5000));
  iface.setRemotePort(port);
  QSignalSpy sent(&iface, &QOscInterface::messageSent);
  iface.send(QOscMessage());
  EXPECT_EQ(sent.count(), 0);

  const QOscMessage reply = QOscMessage(QStringLiteral("/reply")) << 3 << 1.5f << QOscValue(QStringLiteral("ok"));
  QByteArray out;
  // oscdump may not be bound yet when the first datagrams leave: send until it prints one.
  const bool arrived = QTest::qWaitFor(
      [&] {
        iface.send(reply);
        out += dump.readAllStandardOutput();
        return out.contains('\n');
      },
      10000);
  dump.kill();
  dump.waitForFinished(5000);
  ASSERT_TRUE(arrived) << "oscdump's line for /reply";
  EXPECT_NE(sent.count(), 0);
  EXPECT_TRUE(out.contains("/reply ifs 3 1.5")) << out.constData();
  EXPECT_TRUE(out.contains("\"ok\"")) << out.constData();
}

TEST_F(OscInterface, BundlesRunAtTheirTime) {
  // Each bundle's report, with the number of method calls made when it came.
  QList<qsizetype> events;
  QObject::connect(&iface, &QOscInterface::bundleReceived, [&] { events << rec.calls.size(); });
  QSignalSpy messages(&iface, &QOscInterface::messageReceived);

  QOscBundle now;
  now << QOscMessage(QStringLiteral("/x/1"));
  sendRaw(now.package());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 1; }, 5000)) << "the immediate bundle";
  EXPECT_EQ(events[0], 1);  // its method ran before it was reported

  // A time already past runs at once too.
  now.setTime(QOscValue::fromUnixTimestamp(1000));
  sendRaw(now.package());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 5000)) << "the late bundle";
  EXPECT_EQ(events[1], 2);

  // A bundle inside another gives its messages to the outer one, which runs them at its own time: the inner
  // bundle's time tag, an hour ahead, is dropped.
  QOscBundle inner;
  inner << QOscMessage(QStringLiteral("/x/1"));
  inner.setTime(QOscValue(QDateTime::currentDateTimeUtc().addSecs(3600)));
  const QByteArray innerBytes = inner.package();
  QByteArray outer = QOscBundle().package() + QByteArray(4, '\0') + innerBytes;
  qToBigEndian(quint32(innerBytes.size()), outer.data() + 16);
  sendRaw(outer);
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 3; }, 5000)) << "the bundle with a bundle inside";
  EXPECT_EQ(events[2], 3);

  QOscBundle later;
  later << QOscMessage(QStringLiteral("/x/1"));
  later.setTime(QOscValue(QDateTime::currentDateTimeUtc().addMSecs(700)));
  rec.calls.clear();
  QElapsedTimer clock;
  clock.start();
  sendRaw(later.package());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 4; }, 5000)) << "the later bundle";
  EXPECT_EQ(events[3], 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.calls.isEmpty(); }, 5000)) << "the later bundle's method";
  EXPECT_GE(clock.elapsed(), 500);
  // Messages inside bundles are not reported one by one.
  EXPECT_EQ(messages.count(), 0);
}

TEST_F(OscInterface, FarFutureBundlesNeitherRunNorOverflowAndTheirNumberIsCapped) {
  LogCapture log;
  QOscBundle far;
  far << QOscMessage(QStringLiteral("/x/1"));
  far.setTime(QOscValue(QDateTime::currentDateTimeUtc().addYears(10)));
  sendRaw(far.package());
  barrier();
  EXPECT_TRUE(rec.calls.isEmpty());

  // As many as are allowed wait; the rest are dropped.
  QOscBundle soon;
  soon << QOscMessage(QStringLiteral("/x/1"));
  // Far enough ahead that none is due before the last one has arrived, even on a busy machine.
  soon.setTime(QOscValue(QDateTime::currentDateTimeUtc().addMSecs(1500)));
  // In batches, so that the socket's receive buffer never overflows.
  for (int batch = 0; batch < 6; ++batch) {
    for (int i = 0; i < 50; ++i) sendRaw(soon.package());
    barrier();
  }
  ASSERT_TRUE(rec.calls.isEmpty()) << "a bundle came due before the last one arrived";
  ASSERT_TRUE(QTest::qWaitFor([&] { return rec.calls.size() >= 255; }, 5000)) << "the waiting bundles";
  barrier();
  // One is the far-future bundle, still waiting.
  EXPECT_EQ(rec.calls.size(), 255);
  EXPECT_EQ(log.take().filter(QRegularExpression(QStringLiteral("^(warning|critical|fatal):"))), QStringList());
}

TEST_F(OscInterface, MalformedDatagramsAreRefusedWholeAndLoggedWithoutTheirBytes) {
  LogCapture log;
  QSignalSpy messages(&iface, &QOscInterface::messageReceived);
  QSignalSpy bundles(&iface, &QOscInterface::bundleReceived);
  auto bundleOf = [](const QByteArray& element) {
    QByteArray out = QOscBundle().package();
    QByteArray size(4, 0);
    qToBigEndian(quint32(element.size()), size.data());
    return out + size + element;
  };
  QByteArray deep = bundleOf(QOscMessage(QStringLiteral("/x/1")).package());
  for (int i = 0; i < 1000; ++i) deep = bundleOf(deep);
  const QByteArray refused[] = {
      QByteArray("/x/1\0\0\0\0,i\0\0\0\0", 12),                  // a number cut off by the end
      QByteArray("/x/1\0\0\0\0,s\0\0s3cr3t", 14),                 // a string without its zero
      QByteArray("/x/1\0\0\0\0,s\0\0ab\0x", 12),                  // padding that is not zero
      QByteArray("/x/1\0\0\0\0,b\0\0\x7f\xff\xff\xff", 16),   // a blob larger than the datagram
      bundleOf(QByteArray("/x/1\0\0\0\0,\0\0\0", 12)).chopped(4),  // an element larger than the rest
      deep,                                                         // a thousand bundles deep
      QByteArray("/x/[\0\0\0\0,\0\0\0", 12),                     // a pattern that does not compile
      QByteArray("xyz\0", 4),                                      // neither message nor bundle
  };
  // Without type tags, or with tags not known here, the rest of the message is one blob: obeyed, not refused.
  const QByteArray oneBlob[] = {
      QByteArray("/x/1\0\0\0\0,q\0\0\0\0\0\7", 16),  // an unknown tag
      QByteArray("/x/1\0\0\0\0,[]\0", 12),              // an array
      QByteArray("/x/1\0\0\0\0", 8),                     // no type tags
  };
  // Bytes after a message are not looked at.
  sendRaw(QByteArray("/x/1\0\0\0\0,\0\0\0\0\0\0\0", 16));
  for (const QByteArray& data : refused) sendRaw(data);
  for (const QByteArray& data : oneBlob) sendRaw(data);
  barrier();
  EXPECT_EQ(bundles.count(), 0);
  EXPECT_EQ(messages.count(), 2 + int(std::size(oneBlob)));  // and the barrier
  ASSERT_EQ(rec.messages.size(), 1 + qsizetype(std::size(oneBlob)));
  EXPECT_TRUE(rec.messages.takeFirst().isEmpty());
  EXPECT_EQ(rec.messages[0][0].toByteArray(), QByteArray("\0\0\0\7", 4));
  for (const QOscMessage& m : rec.messages) EXPECT_TRUE(m.size() == 1 && m[0].isBlob());
  // One line for the sender within the minute: who sent how much and why, not what.
  const QStringList lines = log.take();
  ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
  const QString line = lines.first();
  EXPECT_TRUE(line.startsWith(QStringLiteral("warning:OSC datagram from 127.0.0.1 port %1 (12 bytes) refused: cut off")
                                  .arg(sender.localPort())))
      << line.toStdString();
  EXPECT_FALSE(line.contains(QStringLiteral("x/1")) || line.contains(QStringLiteral("s3cr3t")));
}

// A controller that sends Latin-1 is obeyed: its texts read a character a byte, with one line a minute that
// says where the first byte that is not UTF-8 stood. An empty bundle is not valid: it is neither reported nor
// counted as malformed, and one is never sent.
TEST_F(OscInterface, TextsInLatin1AreObeyedWithOneLineAndAnEmptyBundleIsDroppedSilently) {
  LogCapture log;
  QSignalSpy bundles(&iface, &QOscInterface::bundleReceived);
  QSignalSpy sent(&iface, &QOscInterface::messageSent);
  iface.send(QOscBundle());
  EXPECT_EQ(sent.count(), 0);
  const QByteArray room("/x/1\0\0\0\0,s\0\0Salle d\xe9\0\0\0\0", 24);
  const QByteArray address("/x/\xe9\0\0\0\0,\0\0\0", 12);
  iface.connect(QString::fromLatin1("/x/\xe9"), &rec, "onOne");
  sendRaw(room);
  sendRaw(address);
  sendRaw(QOscBundle().package());
  barrier();
  EXPECT_EQ(rec.calls, QStringList({"one", "one"}));
  ASSERT_EQ(rec.messages.size(), 2);
  ASSERT_EQ(rec.messages[0].size(), 1);
  EXPECT_EQ(rec.messages[0][0].toString(), QString::fromLatin1("Salle d\xe9"));
  EXPECT_EQ(rec.messages[1].pattern(), QString::fromLatin1("/x/\xe9"));
  EXPECT_EQ(bundles.count(), 0);
  // Nothing was refused: the only line is the Latin-1 one.
  EXPECT_EQ(log.take(), QStringList{QStringLiteral("warning:OSC datagram from 127.0.0.1 port %1 (24 bytes) read as "
                                                   "Latin-1: not UTF-8 at byte 19")
                                        .arg(sender.localPort())});
}

TEST_F(OscInterface, OnlyTheControllerIsObeyed) {
  LogCapture log;
  QUdpSocket stranger;
  ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2")), krctest::FreeUdpPortOn("127.0.0.2")));
  QSignalSpy messages(&iface, &QOscInterface::messageReceived);
  const QByteArray command = QOscMessage(QStringLiteral("/x/1")).package();
  for (int i = 0; i < 3; ++i) stranger.writeDatagram(command, QHostAddress::LocalHost, iface.localPort());
  sendRaw(QByteArray("/x/1\0\0\0\0,i\0\0", 12));
  barrier();
  EXPECT_TRUE(rec.calls.isEmpty());
  EXPECT_EQ(messages.count(), 1);  // the barrier
  // One line a sender and minute: the stranger's three datagrams were dropped unread, the controller's cut-off one
  // was read and refused.
  const QStringList lines = log.take();
  EXPECT_EQ(lines.filter(QStringLiteral("127.0.0.2")),
            QStringList{QStringLiteral("warning:OSC datagram from 127.0.0.2 port %1 (12 bytes) dropped: not from the controller")
                            .arg(stranger.localPort())});
  const QStringList controllers = lines.filter(QStringLiteral("from 127.0.0.1"));
  ASSERT_EQ(controllers.size(), 1) << controllers.join(u'\n').toStdString();
  EXPECT_TRUE(controllers.first().startsWith(
      QStringLiteral("warning:OSC datagram from 127.0.0.1 port %1 (12 bytes) refused: cut off").arg(sender.localPort())))
      << controllers.first().toStdString();

  // Replies go to the remote address, which is the one obeyed: a new one is obeyed instead of the old.
  iface.setRemoteAddr(QStringLiteral("127.0.0.2"));
  rec.calls.clear();
  sendRaw(command);
  stranger.writeDatagram(command, QHostAddress::LocalHost, iface.localPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return rec.calls.size() == 1; }, 5000)) << "the new controller's command";
  EXPECT_EQ(messages.count(), 2);
  EXPECT_EQ(log.take().filter(QStringLiteral("from 127.0.0.1")),
            QStringList{QStringLiteral("warning:OSC datagram from 127.0.0.1 port %1 (%2 bytes) dropped: not from the controller")
                            .arg(sender.localPort())
                            .arg(command.size())});
}

TEST_F(OscInterface, ListensOnLoopbackUnlessAnotherAddressIsSet) {
  EXPECT_EQ(iface.bindAddr(), QStringLiteral("127.0.0.1"));
  QSignalSpy messages(&iface, &QOscInterface::messageReceived);
  const QByteArray command = QOscMessage(QStringLiteral("/x/1")).package();
  // 127.0.0.2 is this machine too, but not the address the endpoint is bound to.
  sender.writeDatagram(command, QHostAddress(QStringLiteral("127.0.0.2")), iface.localPort());
  barrier();
  EXPECT_TRUE(rec.calls.isEmpty());

  QSignalSpy bound(&iface, &QOscInterface::bindAddrChanged);
  const quint16 port = iface.localPort();
  iface.setBindAddr(QStringLiteral("0.0.0.0"));
  EXPECT_EQ(bound.count(), 1);
  ASSERT_TRUE(iface.isListening());
  EXPECT_EQ(iface.localPort(), port);
  sender.writeDatagram(command, QHostAddress(QStringLiteral("127.0.0.2")), iface.localPort());
  ASSERT_TRUE(QTest::qWaitFor([&] { return rec.calls.size() == 1; }, 5000)) << "the command to 127.0.0.2";
}

TEST_F(OscInterface, MethodsComeAndGo) {
  auto* gone = new Recorder;
  iface.connect(QStringLiteral("/x/1"), gone, "onOne");
  struct Counting : QOscMethod {
    using QOscMethod::QOscMethod;
    int calls = 0;
    void call(const QOscMessage&) override { ++calls; }
  };
  auto kept = QSharedPointer<Counting>::create(QStringLiteral("/x/3"));
  iface.connect(kept);
  delete gone;
  sendRaw(QOscMessage(QStringLiteral("/x/*")).package());
  barrier();
  EXPECT_EQ(rec.calls, QStringList{QStringLiteral("one")});
  EXPECT_EQ(kept->calls, 1);

  iface.disconnect(QStringLiteral("/x/1"));
  rec.calls.clear();
  sendRaw(QOscMessage(QStringLiteral("/x/*")).package());
  barrier();
  EXPECT_TRUE(rec.calls.isEmpty());
  EXPECT_EQ(kept->calls, 2);
}

}  // namespace

#include "OscInterfaceTest.moc"
