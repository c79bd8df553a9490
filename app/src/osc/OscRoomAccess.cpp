#include "osc/OscRoomAccess.h"

#include <QAbstractItemModel>

#include <algorithm>

QStringList OscRooms::pairedRoomIds() const {
    QStringList pages = pageRoomIds();
    QStringList ordered;
    const QAbstractItemModel *model = roomModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString roomId = model->index(row, 0).data(kOscRoomIdRole).toString();
        if (pages.removeAll(roomId) > 0) ordered.append(roomId);
    }
    std::sort(pages.begin(), pages.end());
    return ordered + pages;
}
