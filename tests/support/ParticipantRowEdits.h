#pragma once
// One participant's join, change or leave applied to a room's participant model, for tests and benchmarks that move
// people one at a time where the page takes the room's whole list. Only the model's own functions are used, so the
// rows look as the page's do: a row arrives whole in one insertion, a change writes only the cells that differ.

#include <QByteArray>
#include <QList>

#include "room/ParticipantRows.h"

namespace ParticipantRowEdits {

// The user's one row written where it is; for a user not held (or held more than once, or renamed), the user's rows
// removed and one row inserted where the name goes among names in UTF-8 byte order.
inline void put(ParticipantListModel &model, const KRCSDK::MeetingParticipant &participant) {
    const QList<int> rows = ParticipantRows::rowsOfUser(model, participant.userID);
    const QString name = QString::fromStdString(participant.userName);
    if (rows.size() == 1 && model.index(rows.front(), ParticipantColumns::Name).data(Qt::EditRole).toString() == name) {
        ParticipantRows::write(model, rows.front(), participant);
        return;
    }
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        model.removeRow(*it);
    const QByteArray key = QByteArray::fromStdString(participant.userName);
    int low = 0, high = model.rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (key < model.index(mid, ParticipantColumns::Name).data(Qt::EditRole).toString().toUtf8())
            high = mid;
        else
            low = mid + 1;
    }
    ParticipantRows::insert(model, low, participant);
}

// Removes every row holding this user id; false when none did.
inline bool remove(ParticipantListModel &model, int userId) {
    const QList<int> rows = ParticipantRows::rowsOfUser(model, userId);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        model.removeRow(*it);
    return !rows.isEmpty();
}

} // namespace ParticipantRowEdits
