#pragma once
#include <QHostAddress>
#include <QList>
#include <QSharedPointer>
#include <QUdpSocket>

#include "qoscinterface.h"
#include "qosclogthrottle.h"

class QOscInterfacePrivate {
 public:
  explicit QOscInterfacePrivate(QOscInterface* q) : q(q) {}

  void rebind();
  // Takes the address the text gives when it differs from the field's; true when it did.
  static bool changeAddress(QHostAddress& field, const QString& text);
  void updateLocalAddr();
  void setLocalAddr(const QString& addr);
  void send(const QByteArray& data);
  void readReady();
  // Whether the sender is the controller; counts and notes the datagram when it is not.
  bool fromController(const QHostAddress& sender, quint16 port, qsizetype size);
  void refuse(const QHostAddress& sender, quint16 port, qsizetype size, QOsc::ReadError reason);
  // Obeyed, with its texts that are not UTF-8 read as Latin-1: noted with where the first byte that is not
  // UTF-8 stands in the datagram (at; -1 for none, which notes nothing).
  void noteLatin1(const QHostAddress& sender, quint16 port, qsizetype size, qsizetype at);
  // One log line per kind of drop, sender address and minute at most; the ones held back are counted in the next.
  void note(char kind, const QHostAddress& sender, quint16 port, qsizetype size, const char* why);
  void processMessage(const QOscMessage& msg);
  void processBundle(const QOscBundle& bundle);
  void executeBundle(const QOscBundle& bundle);
  // Runs the bundle when its time (milliseconds since 1970) has come, waiting in steps no longer than a
  // timer can hold.
  void schedule(const QOscBundle& bundle, qint64 dueMs);

  // A far-future bundle waits in steps of at most a day; the wait of a timer is an int of milliseconds.
  static constexpr qint64 kMaxTimerStepMs = 24 * 3600 * 1000;
  // Bundles waiting for their time at once; more are dropped as they arrive.
  static constexpr int kMaxScheduled = 256;

  QOscInterface* q;
  QHostAddress remoteAddr{QHostAddress::LocalHost};
  quint16 remotePort = 0;
  QHostAddress localAddr{QHostAddress::LocalHost};
  quint16 localPort = 0;
  QUdpSocket socket;
  bool isListening = false;
  QList<QSharedPointer<QOscMethod>> methods;

  // Beside the endpoint's state: what keeps it to its controller and bounds its input.
  QHostAddress bindAddr{QHostAddress::LocalHost};
  int scheduled = 0;
  QOscLogThrottle notes;
};
