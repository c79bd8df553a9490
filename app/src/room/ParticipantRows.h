#pragma once
// The room's participants in the meeting as the page lists them, in its ParticipantListModel: one row a participant,
// the nine columns of ParticipantColumns filled (the Id column holds the user id as a number, every other one a text),
// the output columns labelled and empty. These functions fill, find and change its rows.

#include <QList>
#include <QString>

#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "common/ParticipantColumns.h"
#include "common/ParticipantListModel.h"

class QObject;

namespace ParticipantRows {
// A model with no rows and every column labelled: the shown columns' titles, then "NDI 1".."NDI 12", "I/O 1".."I/O 16"
// and "Channel 1".."Channel 64".
ParticipantListModel *create(QObject *parent = nullptr);

// Writes the participant's texts into the nine columns of `row`, in column order, each one that differs.
void write(ParticipantListModel &model, int row, const KRCSDK::MeetingParticipant &participant);
// The row of the one row holding the participant's id written, or a new row at the end when none or several do.
void addOrUpdate(ParticipantListModel &model, const KRCSDK::MeetingParticipant &participant);
// A new row at the end for a participant no row holds yet, in one insertion.
void append(ParticipantListModel &model, const KRCSDK::MeetingParticipant &participant);
// A new row at `row`, in one insertion.
void insert(ParticipantListModel &model, int row, const KRCSDK::MeetingParticipant &participant);
// Removes every row, in one removal.
void clear(ParticipantListModel &model);
// Makes the rows the list's, in its order, as a whole list written into an emptied model would leave them (each user's
// row at the place of their first entry, with the values of their last), changing only what differs: the rows of
// users the list lacks are removed, each run of them in one removal; each run of newcomers is inserted in its place in
// one insertion; a row whose place changed is taken out and put back there; a kept row's cells are written where they
// differ. So a join or a leave is one insertion or one removal to every view and reader of the model, not one for
// each row. When that would take many removals and insertions (people joining and leaving all through the list, or a
// few through a large one), or most of the rows go, the rows are replaced whole in one reset, which every view and reader takes at the cost of
// the rows left. Returns false when the model held some user in more than one row (or a row without an id): its rows
// were then replaced whole.
bool follow(ParticipantListModel &model, const std::vector<KRCSDK::MeetingParticipant> &participants);
// Changes that follow() makes one at a time before it replaces the rows whole: at most kMostBlocks, and at most as many
// as leave kMostBlockRows when multiplied by the rows (24 at 1,000 people, 2 at 10,000).
constexpr int kMostBlocks = 64;
constexpr int kMostBlockRows = 24000;

// The rows whose Id column holds this user id, top down.
QList<int> rowsOfUser(const ParticipantListModel &model, int userId);
// The text a column shows in the one row holding this user id; empty when none or several rows do.
QString textOf(const ParticipantListModel &model, int userId, int column);
} // namespace ParticipantRows
