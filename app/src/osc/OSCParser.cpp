#include "osc/OSCParser.h"
#include "common/AppLog.h"

#include <QHash>
#include <QStandardItemModel>

#include <algorithm>

#include "osc/OscRoomAccess.h"
#include "room/KRPageWidget.h"
#include "shell/MainWindow.h"

namespace {

// The room ids of the window's pages in the order of its room model, which is the order the control system sees in
// the room list (the table of pages has no order of its own that lasts from one run to the next); pages of rooms
// that the model does not list follow, by room id. Entries that hold no page are left out.
QList<QString> pageRoomIds(const MainWindow &window) {
    const QHash<QString, KRPageWidget *> pages = window.getKrPageWidgets();
    QList<QString> unlisted;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        if (it.value()) unlisted.append(it.value()->getRoomId());
    QList<QString> ordered;
    const QStandardItemModel *model = window.getRoomModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString roomId = model->index(row, 0).data(kOscRoomIdRole).toString();
        if (unlisted.removeAll(roomId) > 0) ordered.append(roomId);
    }
    std::sort(unlisted.begin(), unlisted.end());
    return ordered + unlisted;
}

} // namespace

OSCParser::OSCParser(MainWindow *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_selectors{QStringLiteral("roomid"), QStringLiteral("roomname"),
                                                             QStringLiteral("roomindex"), QStringLiteral("allrooms")} {}

void OSCParser::parseOSCMessage(const QString &pattern, const QList<QString> &args) {
    QStringList parts = pattern.toLower().split(QLatin1Char('/'));
    if (parts.isEmpty() || !parts.first().isEmpty()) return;
    parts.removeFirst();
    if (parts.size() < 2 || parts.at(0) != QLatin1String("kalorooms")) return;
    const QString &word = parts.at(1);
    if (!m_selectors.contains(word) || parts.size() == 2) {
        emit globalCommand(word, args);
        return;
    }
    if (word != QLatin1String("allrooms") && args.isEmpty()) return;
    QList<QString> roomList;
    if (!selectRooms(word, args, roomList)) return;
    emit roomCommand(roomList, parts.at(2), args);
}

bool OSCParser::selectRooms(const QString &selector, const QList<QString> &args, QList<QString> &roomList) const {
    if (selector == QLatin1String("allrooms")) {
        if (m_mainWindow) roomList = pageRoomIds(*m_mainWindow);
        return true;
    }
    if (selector == QLatin1String("roomindex")) {
        // Positions count the pages in the order of the room model, from 1.
        const QList<QString> paged = m_mainWindow ? pageRoomIds(*m_mainWindow) : QList<QString>();
        const int n = args.first().toInt();
        if (n > paged.size()) {
            AppLog::critical(AppLog::spaced("parseOSCMessage", "Room index out of bounds for OSC command"));
            return false;
        }
        if (n > 0) roomList.append(paged.at(n - 1));
        return true;
    }
    const QStandardItemModel *model = m_mainWindow ? m_mainWindow->getRoomModel() : nullptr;
    const bool byId = selector == QLatin1String("roomid");
    const QModelIndexList hits = model && model->rowCount() > 0
                                     ? model->match(model->index(0, 0), byId ? kOscRoomIdRole : Qt::DisplayRole,
                                                    QVariant(args.first()), 1, Qt::MatchExactly)
                                     : QModelIndexList();
    if (hits.isEmpty()) {
        AppLog::critical(AppLog::spaced("parseOSCMessage", "Room not found for OSC command"));
        return false;
    }
    roomList.append(byId ? args.first() : hits.first().data(kOscRoomIdRole).toString());
    return true;
}
