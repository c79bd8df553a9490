#include "qoscinterface.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <algorithm>

#include "qoscbundle_p.h"
#include "qoscinterface_p.h"
#include "qoscmessage_p.h"

QString QOsc::version() { return QStringLiteral("1.2"); }
QString QOsc::commit() { return QStringLiteral("75525ed"); }
QString QOsc::displayVersion() { return QStringLiteral("QOsc v%1 (%2)").arg(version(), commit()); }

QOscMethod::~QOscMethod() = default;

QOscSlotMethod::QOscSlotMethod(const QString& address, QObject* receiver, const char* method)
    : QOscMethod(address), receiver(receiver), method(method) {}

void QOscSlotMethod::call(const QOscMessage& msg) {
  // A receiver destroyed while registered is no longer called.
  if (!receiver || !method) return;
  QMetaObject::invokeMethod(receiver, method, Qt::DirectConnection, Q_ARG(QOscMessage, msg));
}

// ---- private ----

void QOscInterfacePrivate::rebind() {
  if (socket.isValid()) socket.close();
  const bool bound = socket.bind(bindAddr, localPort);
  if (bound != isListening) {
    isListening = bound;
    emit q->isListeningChanged();
  }
  const quint16 actual = bound ? socket.localPort() : quint16(0);
  if (actual != localPort) {
    localPort = actual;
    emit q->localPortChanged(actual);
  }
}

void QOscInterfacePrivate::updateLocalAddr() {
  const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& iface : interfaces) {
    if (!iface.flags().testFlag(QNetworkInterface::IsUp)) continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      const auto subnet =
          QHostAddress::parseSubnet(QStringLiteral("%1/%2").arg(entry.ip().toString(), entry.netmask().toString()));
      if (!remoteAddr.isInSubnet(subnet)) continue;
      const QHostAddress candidate(entry.ip().toString());
      if (!candidate.isNull() && !candidate.isEqual(localAddr, QHostAddress::TolerantConversion)) {
        localAddr = candidate;
        emit q->localAddrChanged(candidate.toString());
      }
      return;
    }
  }
}

void QOscInterfacePrivate::setLocalAddr(const QString& addr) {
  const QHostAddress a(addr);
  if (a.isNull() || a == localAddr) return;
  localAddr = a;
  emit q->localAddrChanged(addr);
}

void QOscInterfacePrivate::send(const QByteArray& data) {
  socket.writeDatagram(data, remoteAddr, remotePort);
  emit q->messageSent();
}

void QOscInterfacePrivate::readReady() {
  while (socket.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket.receiveDatagram();
    const QHostAddress sender = datagram.senderAddress();
    const quint16 port = quint16(datagram.senderPort());
    const QByteArray data = datagram.data();
    // Nothing of a stranger's datagram is read.
    if (!fromController(sender, port, data.size())) continue;
    QOsc::ReadError error = QOsc::NotOscPacket;
    qsizetype latin1At = -1;
    switch (QOsc::detectType(data)) {
      case QOsc::MessagePacket: {
        const QOscMessage msg = QOscMessagePrivate::readPacket(data, error, &latin1At);
        if (error != QOsc::NoReadError) break;
        noteLatin1(sender, port, data.size(), latin1At);
        processMessage(msg);
        emit q->messageReceived(msg);
        continue;
      }
      case QOsc::BundlePacket: {
        const QOscBundle bundle = QOscBundlePrivate::readPacket(data, error, &latin1At);
        if (error != QOsc::NoReadError) break;
        // A bundle that carries no message breaks no rule of the format, but is no bundle to run or report.
        if (!bundle.isValid()) continue;
        noteLatin1(sender, port, data.size(), latin1At);
        processBundle(bundle);
        emit q->bundleReceived(bundle);
        continue;
      }
      case QOsc::UnknownPacket: break;
    }
    refuse(sender, port, data.size(), error);
  }
}

bool QOscInterfacePrivate::fromController(const QHostAddress& sender, quint16 port, qsizetype size) {
  // A dual-stack socket may see an IPv4 sender in its mapped IPv6 form.
  if (!remoteAddr.isNull() && sender.isEqual(remoteAddr, QHostAddress::TolerantConversion)) return true;
  note('f', sender, port, size, "dropped: not from the controller");
  return false;
}

void QOscInterfacePrivate::refuse(const QHostAddress& sender, quint16 port, qsizetype size, QOsc::ReadError reason) {
  const QByteArray why = QByteArray("refused: ") + QOsc::readErrorText(reason);
  note('r', sender, port, size, why.constData());
}

void QOscInterfacePrivate::noteLatin1(const QHostAddress& sender, quint16 port, qsizetype size, qsizetype at) {
  if (at < 0) return;
  const QByteArray why = "read as Latin-1: not UTF-8 at byte " + QByteArray::number(at);
  note('l', sender, port, size, why.constData());
}

void QOscInterfacePrivate::note(char kind, const QHostAddress& sender, quint16 port, qsizetype size, const char* why) {
  quint64 heldBack = 0;
  if (!notes.admit(QLatin1Char(kind) + sender.toString(), heldBack)) return;
  const QString line = QStringLiteral("OSC datagram from %1 port %2 (%3 bytes) %4")
                           .arg(sender.toString())
                           .arg(port)
                           .arg(size)
                           .arg(QLatin1String(why));
  qWarning().noquote() << QOscLogThrottle::withHeldBack(line, heldBack);
}

void QOscInterfacePrivate::processMessage(const QOscMessage& msg) {
  // A method may register or remove methods while it runs: dispatch over the list as it was.
  const QList<QSharedPointer<QOscMethod>> targets = methods;
  for (const QSharedPointer<QOscMethod>& m : targets)
    if (msg.match(m->address)) m->call(msg);
}

void QOscInterfacePrivate::processBundle(const QOscBundle& bundle) {
  // A bundle of no message has nothing to run, nor to wait for.
  if (bundle.isEmpty()) return;
  const QOscValue time = bundle.time();
  if (time.isNow()) {
    executeBundle(bundle);
    return;
  }
  const qint64 dueMs = time.toDateTime().toMSecsSinceEpoch();
  if (dueMs - QDateTime::currentMSecsSinceEpoch() <= 0) {
    executeBundle(bundle);
    return;
  }
  if (scheduled >= kMaxScheduled) return;
  ++scheduled;
  QOscBundle later = bundle;
  later.setTime(QOscValue::asap());
  schedule(later, dueMs);
}

void QOscInterfacePrivate::schedule(const QOscBundle& bundle, qint64 dueMs) {
  const qint64 wait = dueMs - QDateTime::currentMSecsSinceEpoch();
  const bool last = wait <= kMaxTimerStepMs;
  QTimer::singleShot(int(std::clamp<qint64>(wait, 0, kMaxTimerStepMs)), q, [this, bundle, dueMs, last] {
    if (!last) {
      schedule(bundle, dueMs);
      return;
    }
    --scheduled;
    executeBundle(bundle);
  });
}

void QOscInterfacePrivate::executeBundle(const QOscBundle& bundle) {
  for (const QOscMessage& m : bundle) processMessage(m);
}

// ---- QOscInterface ----

QOscInterface::QOscInterface(QObject* parent) : QObject(parent), d(new QOscInterfacePrivate(this)) {
  qRegisterMetaType<QOscMessage>("QOscMessage");
  qRegisterMetaType<QOscBundle>("QOscBundle");
  QObject::connect(&d->socket, &QUdpSocket::readyRead, this, &QOscInterface::readReady);
  d->rebind();
}

QOscInterface::~QOscInterface() {
  delete d;
  d = nullptr;
}

QString QOscInterface::remoteAddr() const { return d->remoteAddr.toString(); }

bool QOscInterfacePrivate::changeAddress(QHostAddress& field, const QString& text) {
  const QHostAddress a(text);
  if (a == field) return false;
  field = a;
  return true;
}

void QOscInterface::setRemoteAddr(const QString& addr) {
  if (!d->changeAddress(d->remoteAddr, addr)) return;
  emit remoteAddrChanged(addr);
  d->updateLocalAddr();
}

unsigned short QOscInterface::remotePort() const { return d->remotePort; }

void QOscInterface::setRemotePort(unsigned short port) {
  if (port == d->remotePort) return;
  d->remotePort = port;
  emit remotePortChanged(port);
}

QString QOscInterface::localAddr() const { return d->localAddr.toString(); }
unsigned short QOscInterface::localPort() const { return d->localPort; }

void QOscInterface::setLocalPort(unsigned short port) {
  if (port == d->localPort) return;
  d->localPort = port;
  emit localPortChanged(port);
  d->rebind();
}

bool QOscInterface::isListening() const { return d->isListening; }

QString QOscInterface::bindAddr() const { return d->bindAddr.toString(); }

void QOscInterface::setBindAddr(const QString& addr) {
  if (!d->changeAddress(d->bindAddr, addr)) return;
  emit bindAddrChanged(addr);
  d->rebind();
}

void QOscInterface::connect(const QString& address, QObject* receiver, const char* method) {
  d->methods.append(QSharedPointer<QOscMethod>(new QOscSlotMethod(address, receiver, method)));
}

void QOscInterface::connect(const QSharedPointer<QOscMethod>& method) {
  if (method) d->methods.append(method);
}

void QOscInterface::disconnect() { d->methods.clear(); }

void QOscInterface::disconnect(const QString& address) {
  d->methods.removeIf([&](const QSharedPointer<QOscMethod>& m) { return m->address == address; });
}

void QOscInterface::send(const QOscMessage& m) {
  if (m.isValid()) d->send(m.package());
}

void QOscInterface::send(const QOscBundle& b) {
  if (b.isValid()) d->send(b.package());
}

void QOscInterface::readReady() { d->readReady(); }
