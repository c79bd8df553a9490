#pragma once
// The room's participants in the meeting as the page lists them, in a QStandardItemModel: one row a participant, the
// nine columns of ParticipantColumns filled (the Id column holds the user id as a number, every other one a text), the
// output columns labelled and empty. These functions set the model up and fill, find and change its rows; they keep
// nothing of their own, so every look-up is a walk of one column of the model.

#include <QList>
#include <QString>

#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "common/ParticipantColumns.h"

class QObject;
class QStandardItemModel;

namespace ParticipantRows {
// A model with no rows and every column labelled: the shown columns' titles, then "NDI 1".."NDI 12", "I/O 1".."I/O 16"
// and "Channel 1".."Channel 64".
QStandardItemModel *create(QObject *parent = nullptr);
// Gives an empty model those columns and labels.
void setUp(QStandardItemModel &model);

// Writes the participant's texts into the nine columns of `row`, in column order.
void write(QStandardItemModel &model, int row, const KRCSDK::MeetingParticipant &participant);
// The row of the one row holding the participant's id written, or a new row at the end when none or several do.
void addOrUpdate(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant);
// A new row at the end for a participant no row holds yet, in one insertion.
void append(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant);
// Removes every row.
void clear(QStandardItemModel &model);
// Makes the rows the list's, in its order, as a whole list written into an emptied model would leave them (each user's
// row at the place of their first entry, with the values of their last), changing only what differs: the rows of
// users the list lacks are removed, a newcomer's row is inserted in its place, a row whose place changed is taken out
// and put back there, and a kept row's cells are written where they differ. So a join or a leave at 1,000 people is
// one insertion or one removal to every view and reader of the model, not a thousand of each. Returns false, having
// changed nothing, when the model holds some user in more than one row (or a row without an id): then only a whole
// rewrite gives the list's rows.
bool follow(QStandardItemModel &model, const std::vector<KRCSDK::MeetingParticipant> &participants);

// The rows whose Id column holds this user id, top down.
QList<int> rowsOfUser(const QStandardItemModel &model, int userId);
// The text a column shows in the one row holding this user id; empty when none or several rows do.
QString textOf(const QStandardItemModel &model, int userId, int column);
} // namespace ParticipantRows
