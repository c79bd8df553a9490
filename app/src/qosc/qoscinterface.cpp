/*
 * Answers version queries and gives the method and interface classes bodies that do no network
 * work. Setters, connect and send drop their arguments and the getters return fixed values, so
 * isListening() is false and both ports are 0 whatever was set before.
 */
#include "qoscinterface.h"

QString QOsc::version() { return QStringLiteral("1.2"); }
QString QOsc::commit() { return QStringLiteral("75525ed"); }
// The two-argument arg() fills both places in one pass, so a percent sign in the version text
// would not be taken for a place marker. Gives "QOsc v1.2 (75525ed)".
QString QOsc::displayVersion() { return QStringLiteral("QOsc v%1 (%2)").arg(version(), commit()); }

QOscMethod::~QOscMethod() = default;

QOscSlotMethod::QOscSlotMethod(const QString& address, QObject* receiver, const char* method)
    : QOscMethod(address), method(method), m_receiver(receiver) {}
void QOscSlotMethod::call(const QOscMessage&) {}
QObject* QOscSlotMethod::receiver() const { return m_receiver; }

// Must be a complete type before the interface's destructor, which deletes it.
class QOscInterfacePrivate {};

QOscInterface::QOscInterface(QObject* parent) : QObject(parent), d(new QOscInterfacePrivate) {}
QOscInterface::~QOscInterface() { delete d; }
QString QOscInterface::remoteAddr() const { return {}; }
void QOscInterface::setRemoteAddr(const QString&) {}
unsigned short QOscInterface::remotePort() const { return 0; }
void QOscInterface::setRemotePort(unsigned short) {}
QString QOscInterface::localAddr() const { return {}; }
unsigned short QOscInterface::localPort() const { return 0; }
void QOscInterface::setLocalPort(unsigned short) {}
bool QOscInterface::isListening() const { return false; }
void QOscInterface::connect(const QString&, QObject*, const char*) {}
void QOscInterface::connect(const QSharedPointer<QOscMethod>&) {}
void QOscInterface::disconnect() {}
void QOscInterface::disconnect(const QString&) {}
void QOscInterface::send(const QOscMessage&) {}
void QOscInterface::send(const QOscBundle&) {}
void QOscInterface::readReady() {}
