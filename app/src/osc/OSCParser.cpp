#include "osc/OSCParser.h"
#include "common/AppLog.h"

#include <QAbstractItemModel>
#include <QDebug>

#include "osc/OscRoomAccess.h"

OSCParser::OSCParser(OscRooms *rooms, QObject *parent)
    : QObject(parent), m_rooms(rooms), m_selectors{QStringLiteral("roomid"), QStringLiteral("roomname"),
                                                   QStringLiteral("roomindex"), QStringLiteral("allrooms")} {}

OSCParser::~OSCParser() = default;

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
    if (!m_rooms) return false;
    if (selector == QLatin1String("allrooms")) {
        roomList = m_rooms->pairedRoomIds();
        return true;
    }
    if (selector == QLatin1String("roomindex")) {
        // Positions count the paired rooms in the order of the room model, from 1.
        const QStringList paired = m_rooms->pairedRoomIds();
        const int n = args.first().toInt();
        if (n > paired.size()) {
            AppLog::critical(AppLog::spaced("parseOSCMessage", "Room index out of bounds for OSC command"));
            return false;
        }
        if (n > 0) roomList.append(paired.at(n - 1));
        return true;
    }
    const QAbstractItemModel *model = m_rooms->roomModel();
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
