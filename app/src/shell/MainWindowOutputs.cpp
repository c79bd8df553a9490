// The main window's way to one room's output tables until the room page holds them.

#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include "sdk/KRCSDKDelegate.h"
#include "room/KRPageWidget.h"
#include "shell/MainWindow.h"
#include "outputs/OutputTablesWindow.h"

QMenu *MainWindow::outputsMenu(QWidget *parent) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("outputsMenu"));
    const struct {
        const char *text;
        int tab;
    } entries[] = {{"NDI Outputs", OutputTablesWindow::NdiTab},
                   {"Hardware Outputs", OutputTablesWindow::HwioTab},
                   {"Dante Outputs", OutputTablesWindow::DanteTab}};
    for (const auto &e : entries) {
        const int tab = e.tab;
        menu->addAction(QLatin1String(e.text), this, [this, tab] { openOutputTables(tab); });
    }
    return menu;
}

OutputTablesWindow *MainWindow::openOutputTables(int tab) {
    const auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget());
    const QString roomId = page ? page->property("roomid").toString() : QString();
    const QString roomName = page ? page->getRoomName() : QString();
    QPointer<OutputTablesWindow> &window = m_outputWindows[roomId];
    if (!window) {
        window = new OutputTablesWindow(roomId, roomName, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (m_facade && m_facade->hasRoom(roomId)) window->attachFacade(m_facade);
    }
    window->showTab(static_cast<OutputTablesWindow::Tab>(tab));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
