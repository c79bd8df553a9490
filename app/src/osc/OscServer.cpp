#include "osc/OscServer.h"
#include "common/AppLog.h"

#include <QDebug>
#include <QStandardItemModel>

#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OSCParser.h"
#include "osc/OscRoomAccess.h"
#include "osc/OscSettingsDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

OscServer::OscServer(MainWindow *window, QObject *parent)
    : QObject(parent), m_parser(new OSCParser(window, this)), m_dispatcher(new OSCDispatcher(window, this)),
      m_listener(new OSCListener(this)) {
    m_listener->setOsc_parser(m_parser);
    connect(m_parser, &OSCParser::globalCommand, m_dispatcher, &OSCDispatcher::onGlobalCommand);
    connect(m_parser, &OSCParser::roomCommand, m_dispatcher, &OSCDispatcher::onRoomCommand);
    m_dispatcher->setOscInterface(m_listener->getOSCInterface());
    // The window makes its facade at sign-in and lets it go at sign-out: the dispatcher has it only while it is the
    // window's, so no command reaches a facade that is gone.
    if (window) {
        connect(window, &MainWindow::krcSdkDelegateChanged, this, &OscServer::useFacade);
        useFacade(window->facade());
    }
}

void OscServer::useFacade(KRCSDK::KRCSDKDelegate *facade) {
    disconnect(m_facadeGone);
    m_dispatcher->setKrcSdkDelegate(facade);
    // A facade that goes with its window, without a sign-out, is let go as well.
    if (facade) m_facadeGone = connect(facade, &QObject::destroyed, this, [this] { useFacade(nullptr); });
}

OscServer::~OscServer() {
    // The listener first: no message reaches the parser or the dispatcher while they go.
    delete m_listener;
    delete m_dispatcher;
    delete m_parser;
}

void OscServer::configure(const QString &remoteHost, int remotePort, int receivingPort, const QString &outputPrefix,
                          const QString &listeningAddress) {
    m_listener->setRemoteHost(remoteHost, remotePort);
    m_dispatcher->setOscOutputPrefix(outputPrefix);
    m_listener->setListeningAddress(listeningAddress.isEmpty() ? QStringLiteral("127.0.0.1") : listeningAddress);
    m_listener->startListening(receivingPort);
}

void OscServer::configure(const OscSettingsDialog &dialog) {
    configure(dialog.getTranmissionIp(), dialog.getTransmissionPort(), dialog.getReceivingPort(),
              dialog.getOutputHeader(), dialog.getOscInterface());
}
