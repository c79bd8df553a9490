#pragma once
// The room's participants in the meeting as the page lists them: one record a user, in the list's order of names
// (their UTF-8 bytes as the facade sorts them; a user who joins after others of the same name comes after them), with
// the texts its columns show. A user is found by id or GUID through a hash and its row by a binary search on its name,
// so a join or a leave at 10,000 rows moves one pointer a row and touches nothing else.
//
// Its columns are named in ParticipantColumns; the Id column holds the user id as a number.

#include <QAbstractTableModel>
#include <QHash>
#include <QMultiHash>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "common/ParticipantColumns.h"
#include "outputs/ParticipantLookup.h"

class ParticipantChanges;
struct ParticipantListByUser;

class ParticipantTableModel : public QAbstractTableModel, public ParticipantColumns, public ParticipantLookup {
    Q_OBJECT
public:
    explicit ParticipantTableModel(QObject *parent = nullptr);
    ~ParticipantTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Removes the rows of the users the list lacks, in runs from the bottom up; the rows of those it holds stay.
    void removeUnlisted(const ParticipantListByUser &listed);
    // Puts the rows of the list's users in its order from the top (a user listed twice where it first stands), those
    // it lacks after them: `put` writes a row where its name goes, and a list may order equal names otherwise, or be
    // handed on in another order. Nothing is told when every row is in place; otherwise one change of the layout.
    void orderAs(const std::vector<KRCSDK::MeetingParticipant> &participants);
    // Applies a batch by user: a leave removes the user's row, a join is inserted where its name goes, a change writes
    // the cells that differ (a rename moves the row).
    void apply(const ParticipantChanges &changes);
    // The user's row written, or inserted where its name goes.
    void put(const KRCSDK::MeetingParticipant &participant);
    // Removes the user's row; false when there was none.
    bool remove(int userId);
    void clear();

    // Look-ups: -1 when nobody holds it.
    int rowOfUser(int userId) const override;
    bool holdsUser(int userId) const override { return m_byId.contains(userId); }
    // The one row holding this GUID, -1 when none or several do.
    int rowOfGuid(const QString &guid) const override;
    bool holdsGuid(const QString &guid) const { return m_byGuid.contains(guid); }
    // The name shown for the user, empty when not listed.
    QString nameOf(int userId) const override;
    // The text a column shows for the user (an empty string for none); the Id column's is the number's.
    QString textOf(int userId, int column) const;

private:
    struct Record;
    using Records = std::vector<std::unique_ptr<Record>>;

    static std::unique_ptr<Record> recordOf(const KRCSDK::MeetingParticipant &participant);
    // The row of a record the model holds.
    int rowOf(const Record *record) const;
    // The first row whose name comes after `name`.
    int rowAfter(const std::string &name) const;
    void insertAt(int row, std::unique_ptr<Record> record);
    void removeAt(int first, int last);
    // Puts the record in the row's place and tells of the cells whose text changed.
    void writeInPlace(int row, std::unique_ptr<Record> record);
    void track(Record *record);
    void untrack(const Record *record);

    Records m_rows;
    QHash<int, Record *> m_byId;
    QMultiHash<QString, Record *> m_byGuid;
};
