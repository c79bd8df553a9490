#pragma once
// The OSC endpoint: one UDP socket that receives OSC packets on a local port, hands received messages
// to the methods registered for the addresses their patterns match, runs bundles at their time tags,
// and sends messages and bundles as single datagrams to one remote address and port.
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "qoscbundle.h"
#include "qoscmessage.h"

namespace QOsc {
QString version();
QString commit();
QString displayVersion();
}  // namespace QOsc

// A registered receiver of the messages whose pattern matches its address.
class QOscMethod {
 public:
  explicit QOscMethod(const QString& address) : address(address) {}
  virtual ~QOscMethod();
  virtual void call(const QOscMessage& msg) = 0;
  QString address;
};

// Calls a slot or invokable method, taking one const QOscMessage&, of a receiver. The method is given by
// its bare name; the text is kept by pointer and must stay valid while registered.
class QOscSlotMethod : public QOscMethod {
 public:
  QOscSlotMethod(const QString& address, QObject* receiver, const char* method);
  void call(const QOscMessage& msg) override;
  QObject* receiver() const;
  const char* method;

 private:
  QPointer<QObject> m_receiver;
};

class QOscInterfacePrivate;

class QOscInterface : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString remoteAddr READ remoteAddr WRITE setRemoteAddr NOTIFY remoteAddrChanged)
  Q_PROPERTY(unsigned short remotePort READ remotePort WRITE setRemotePort NOTIFY remotePortChanged)
  Q_PROPERTY(QString localAddr READ localAddr NOTIFY localAddrChanged)
  Q_PROPERTY(unsigned short localPort READ localPort WRITE setLocalPort NOTIFY localPortChanged)
  Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)

 public:
  explicit QOscInterface(QObject* parent = nullptr);
  ~QOscInterface() override;

  QString remoteAddr() const;
  void setRemoteAddr(const QString& addr);
  unsigned short remotePort() const;
  void setRemotePort(unsigned short port);
  QString localAddr() const;
  unsigned short localPort() const;
  void setLocalPort(unsigned short port);
  bool isListening() const;

  void connect(const QString& address, QObject* receiver, const char* method);
  void connect(const QSharedPointer<QOscMethod>& method);
  void disconnect();
  void disconnect(const QString& address);

 public slots:
  void send(const QOscMessage& m);
  void send(const QOscBundle& b);

 signals:
  void remoteAddrChanged(const QString& addr);
  void remotePortChanged(unsigned short port);
  void localAddrChanged(const QString& addr);
  void localPortChanged(unsigned short port);
  void isListeningChanged();
  void messageReceived(const QOscMessage& msg);
  void bundleReceived(const QOscBundle& bundle);
  void messageSent();

 private slots:
  void readReady();

 private:
  friend class QOscInterfacePrivate;
  QOscInterfacePrivate* d;
};
