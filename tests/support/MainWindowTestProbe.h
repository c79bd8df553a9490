#pragma once
// What the tests read of the main window that the program itself never asks: its widgets, models and the account's
// state as the window holds them.

#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>

#include "shell/MainWindow.h"

struct MainWindowTestProbe {
    static QTabBar *tabBar(const MainWindow &w) { return w.m_tabBar; }
    static QStackedWidget *pages(const MainWindow &w) { return w.m_stack; }
    static QLabel *avatarLabel(const MainWindow &w) { return w.m_avatar; }
    static QStandardItemModel *getTagModel(const MainWindow &w) { return w.m_tagModel; }
    static const QMap<QString, QString> &roomStatusTable(const MainWindow &w) { return w.m_roomStatusTable; }
    static bool isSigningOut(const MainWindow &w) { return w.m_signingOut; }
    // A refresh of the room statuses waits on its token renewal.
    static bool statusRefreshing(const MainWindow &w) { return w.m_refreshingStatus; }
    // The room lists (rooms and tags) both reached their last page since the last onLogin.
    static bool accountListsComplete(const MainWindow &w) { return w.m_roomsComplete && w.m_tagsComplete; }
    // The window's notice about the services behind the rooms; empty while none is shown.
    static QString serviceNotice(const MainWindow &w) { return w.serviceNotice(); }
    static QString unpairNotice(const MainWindow &w) { return w.unpairNotice(); }
    static QString storeNotice(const MainWindow &w) { return w.storeNotice(); }
    static QString storedRoomsText(IKRCSdkSinkDelegate::StoredRooms news) { return MainWindow::storedRoomsText(news); }
    static QString unpairNotSavedText(UnpairedRoomMarks::Kept kept = UnpairedRoomMarks::Kept::Lasting,
                                      KeyringProbe::State keyring = KeyringProbe::State::Open) {
        return MainWindow::unpairNotSavedText(kept, keyring);
    }
    static QString keyringNotice(const MainWindow &w) { return w.keyringNotice(); }
    // The timer that asks the keyring again while something waits on it.
    static QTimer *keyringPoll(const MainWindow &w) { return w.m_keyringPoll; }
    static QString roomsUnreadText(KeyringProbe::State keyring, int error = 0) {
        return MainWindow::roomsUnreadText(keyring, error);
    }
    static QString tokenNotSavedText(KeyringProbe::State keyring) { return MainWindow::tokenNotSavedText(keyring); }
};

using WindowProbe = MainWindowTestProbe;
