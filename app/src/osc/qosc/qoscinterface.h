#pragma once
// The OSC endpoint: one UDP socket that receives OSC packets on a local address and port, hands received
// messages to the methods registered for the addresses their patterns match, runs bundles at their time
// tags, and sends messages and bundles as single datagrams to one remote address and port.
//
// The remote address is also the only sender obeyed: a datagram from any other address is dropped
// unread. A datagram cut short, with padding that is not zero or with a pattern that does not compile is
// refused (QOsc::ReadError). Both are logged with the sender and the length, never the bytes, at most one
// line per sender and minute (the next line says how many were held back). Text
// that is not UTF-8 is no breach: it is read as Latin-1, and the datagram obeyed and logged with where its
// first such byte stands, in the same measure.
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
// its bare name; the text is kept by pointer and must stay valid while registered. The receiver is not
// owned; once it is destroyed the pointer reads null and the method is no longer called.
class QOscSlotMethod : public QOscMethod {
 public:
  QOscSlotMethod(const QString& address, QObject* receiver, const char* method);
  void call(const QOscMessage& msg) override;
  QPointer<QObject> receiver;
  const char* method;
};

class QOscInterfacePrivate;

class QOscInterface : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString remoteAddr READ remoteAddr WRITE setRemoteAddr NOTIFY remoteAddrChanged)
  Q_PROPERTY(unsigned short remotePort READ remotePort WRITE setRemotePort NOTIFY remotePortChanged)
  Q_PROPERTY(QString localAddr READ localAddr NOTIFY localAddrChanged)
  Q_PROPERTY(unsigned short localPort READ localPort WRITE setLocalPort NOTIFY localPortChanged)
  Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)
  Q_PROPERTY(QString bindAddr READ bindAddr WRITE setBindAddr NOTIFY bindAddrChanged)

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
  // The local address the socket is bound to: loopback unless set.
  QString bindAddr() const;
  void setBindAddr(const QString& addr);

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
  void bindAddrChanged(const QString& addr);

 private slots:
  void readReady();

 private:
  friend class QOscInterfacePrivate;
  QOscInterfacePrivate* d;
};
