#pragma once
// Look-ups of participants in an item model that keeps no look-ups of its own (columns 0 Name, 1 Id as decimal text,
// 2 GUID), as the output tables made them before the room's participant table found its users itself: through an
// index of the model's rows by the text of one column, which the model owns. The widget tables the benchmarks measure
// against look their participants up this way.

#include <QString>

class QAbstractItemModel;

namespace ParticipantItemRows {
// The one row whose `column` shows exactly this text; -1 when none or several do.
int findUniqueRow(const QAbstractItemModel *model, int column, const QString &text);
// The one row that holds this user id in column 1 as decimal text; -1 when none or several do.
int findParticipantRow(const QAbstractItemModel *model, int userId);
// Whether any row holds this user id in column 1.
bool hasParticipant(const QAbstractItemModel *model, int userId);
// The name (column 0) of that one row, or an empty string.
QString participantName(const QAbstractItemModel *model, int userId);
} // namespace ParticipantItemRows
