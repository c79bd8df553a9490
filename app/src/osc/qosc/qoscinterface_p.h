#pragma once
#include <QHostAddress>
#include <QList>
#include <QSharedPointer>
#include <QUdpSocket>

#include "qoscinterface.h"

class QOscInterfacePrivate {
 public:
  explicit QOscInterfacePrivate(QOscInterface* q) : q(q) {}

  void rebind();
  void updateLocalAddr();
  void setLocalAddr(const QString& addr);
  void send(const QByteArray& data);
  void readReady();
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
  int scheduled = 0;
};
