#pragma once
// The receiving end of the OSC control server: its UDP endpoint, where commands arrive and replies leave, and the
// hand-over of each received message to the parser with its string and int32 arguments as text (a message with an
// argument of another type is refused). Only the remote host that replies go to is obeyed; the endpoint drops every
// other sender's datagrams.

#include <QObject>
#include <QString>

#include "qosclogthrottle.h"

class OSCParser;
class QOscInterface;
class QOscMessage;

class OSCListener : public QObject {
    Q_OBJECT
public:
    explicit OSCListener(QObject *parent = nullptr);

    OSCParser *getOsc_parser() const { return m_parser; }
    // The parser is not owned and must outlive the listener; without one, messages are dropped.
    void setOsc_parser(OSCParser *parser) { m_parser = parser; }

    // Receives on the port (reduced to 16 bits). Stopping moves the endpoint to a port the system chooses.
    void startListening(int port);
    void stopListening();
    bool isListening() const;
    int getListeningPort() const;
    // The local address commands are received on (loopback until set); the endpoint binds to it again at once.
    void setListeningAddress(const QString &address);

    // Where replies go.
    void setRemoteHost(const QString &address, int port);
    void setRemoteHostAddress(QString &address);
    void setRemoteHostPort(int port);

    QOscInterface *getOSCInterface() const { return m_interface; }

public slots:
    void onOSCMessageReceived(const QOscMessage &msg);

private:
    QOscInterface *m_interface = nullptr;
    OSCParser *m_parser = nullptr;
    // The refused commands' log lines: the controller may repeat a command at will.
    QOscLogThrottle m_refusals;
};
