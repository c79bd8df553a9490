#include "osc/OSCListener.h"
#include "common/AppLog.h"

#include <QDebug>

#include "osc/OSCParser.h"
#include "qoscinterface.h"

OSCListener::OSCListener(QObject *parent) : QObject(parent), m_interface(new QOscInterface(this)) {
    connect(m_interface, &QOscInterface::messageReceived, this, &OSCListener::onOSCMessageReceived);
}

void OSCListener::startListening(int port) {
    if (m_interface) m_interface->setLocalPort(static_cast<unsigned short>(port));
}

void OSCListener::stopListening() {
    if (m_interface) m_interface->setLocalPort(0);
}

bool OSCListener::isListening() const { return m_interface && m_interface->isListening(); }

int OSCListener::getListeningPort() const { return m_interface ? m_interface->localPort() : 0; }

void OSCListener::setListeningAddress(const QString &address) {
    if (m_interface) m_interface->setBindAddr(address);
}

void OSCListener::setRemoteHost(const QString &address, int port) {
    if (!m_interface) return;
    m_interface->setRemoteAddr(address);
    m_interface->setRemotePort(static_cast<unsigned short>(port));
}

void OSCListener::setRemoteHostAddress(QString &address) {
    if (m_interface) m_interface->setRemoteAddr(address);
}

void OSCListener::setRemoteHostPort(int port) {
    if (m_interface) m_interface->setRemotePort(static_cast<unsigned short>(port));
}

void OSCListener::onOSCMessageReceived(const QOscMessage &msg) {
    if (!m_parser) return;
    // Commands read only texts and 32-bit integers, by position: a message with an argument of any other type is
    // refused whole, since leaving that argument out would hand its successors the meaning of the ones before.
    QList<QString> args;
    for (const QOscValue &value : msg) {
        if (value.isString()) {
            args.append(value.toString(QString()));
        } else if (value.isInt32()) {
            args.append(QString::number(value.toInt32(0)));
        } else {
            quint64 heldBack = 0;
            if (m_refusals.admit(QStringLiteral("argument type"), heldBack))
                AppLog::critical(QOscLogThrottle::withHeldBack(
                    QStringLiteral("onOSCMessageReceived Invalid argument type for OSC command at position %1")
                        .arg(args.size()),
                    heldBack));
            return;
        }
    }
    m_parser->parseOSCMessage(msg.pattern(), args);
}
