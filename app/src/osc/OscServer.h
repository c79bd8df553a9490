#pragma once
// The OSC control server of a main window: the listener, the parser and the dispatcher joined to each other, to the
// window's rooms and pages and to its SDK facade, and set up from the values of the OSC settings dialog. The program's
// start-up makes none; whoever wants the server makes one for the window.

#include <QObject>
#include <QString>

class MainWindow;
class OSCDispatcher;
class OSCListener;
class OSCParser;
class OscSettingsDialog;
namespace KRCSDK {
class KRCSDKDelegate;
}

class OscServer : public QObject {
    Q_OBJECT
public:
    // The window must outlive the server; the dispatcher is given the window's facade whenever the window changes it
    // (none while the operator is signed out).
    explicit OscServer(MainWindow *window, QObject *parent = nullptr);
    ~OscServer() override;

    // Replies go to remoteHost:remotePort under outputPrefix, and only remoteHost's commands are obeyed; commands are
    // received on receivingPort of listeningAddress (empty: loopback).
    void configure(const QString &remoteHost, int remotePort, int receivingPort, const QString &outputPrefix,
                   const QString &listeningAddress = QString());
    // The same with the dialog's values, as they are when it is accepted.
    void configure(const OscSettingsDialog &dialog);

    OSCListener *listener() const { return m_listener; }
    OSCDispatcher *dispatcher() const { return m_dispatcher; }

private:
    void useFacade(KRCSDK::KRCSDKDelegate *facade);

    QMetaObject::Connection m_facadeGone;
    OSCParser *m_parser = nullptr;
    OSCDispatcher *m_dispatcher = nullptr;
    OSCListener *m_listener = nullptr;
};
