/*
 * Holds the participants' rows in a vector of plain values and answers Qt's model interface from
 * it, leaving only columns and headers to the base class. Edits reach the vector through
 * writeCell(), insertBlock(), replaceAll() or removeRows(), which pair the change with the signals
 * views rely on and keep the two look-up hashes true to the rows. Reads go through cell() or
 * data(). The look-ups are const yet update counters and hashes, so two threads must not run them
 * at once.
 */
#include "common/ParticipantListModel.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// The order here fixes which column a header lands on: 9 shown columns (0-8), NDI from 9, I/O from
// 21, Channel from 37 to 100, 101 in all. It has to match the order in which ParticipantColumns
// adds up its counts.
QStringList headerLabels() {
    QStringList labels;
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c)
        labels << QString::fromLatin1(ParticipantColumns::title(ParticipantColumns::Column(c)));
    for (int i = 1; i <= ParticipantColumns::kNdiChannels; ++i)
        labels << QStringLiteral("NDI %1").arg(i);
    for (int i = 1; i <= ParticipantColumns::kHwioChannels; ++i)
        labels << QStringLiteral("I/O %1").arg(i);
    for (int i = 1; i <= ParticipantColumns::kDanteChannels; ++i)
        labels << QStringLiteral("Channel %1").arg(i);
    return labels;
}

// Both roles read and write the same single value; a cell keeps nothing for other roles.
bool displayed(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }

// The user id an Id cell holds: the number, or a text that is exactly a number's decimal form; 0 when it holds none.
bool userIdOf(const QVariant &value, int *userId) {
    if (value.typeId() == QMetaType::Int) {
        *userId = value.toInt();
        return true;
    }
    const QString text = value.toString();
    bool ok = false;
    *userId = text.toInt(&ok);
    // Text that parses but is written otherwise is refused: "007" gives 7, which prints as "7", so
    // it matches no user. Callers go by the returned bool, not by userId.
    return ok && QString::number(*userId) == text;
}
} // namespace

ParticipantListModel::ParticipantListModel(QObject *parent) : QStandardItemModel(parent) {
    // The base keeps the columns and their header items; it holds no rows.
    const QStringList labels = headerLabels();
    QStandardItemModel::setColumnCount(int(labels.size()));
    setHorizontalHeaderLabels(labels);
}

// The reference points into the rows, so it must not be kept across an insertion, removal, reset
// or squeeze().
const QVariant &ParticipantListModel::cell(int row, int column) const {
    static const QVariant none;
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= ParticipantColumns::ShownColumns) return none;
    return m_rows[size_t(row)][size_t(column)];
}

bool ParticipantListModel::writeCell(int row, int column, const QVariant &value) {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= ParticipantColumns::ShownColumns) return false;
    QVariant &held = m_rows[size_t(row)][size_t(column)];
    // QVariant finds numbers of different types equal, such as an int 5 and a 64-bit 5, so the
    // type is compared too.
    if (held.typeId() == value.typeId() && held == value) return false;
    held = value;
    // Dropped before dataChanged goes out, so that a slot looking up a participant finds the new
    // value. Other columns leave the indexes standing.
    if (column == ParticipantColumns::Id || column == ParticipantColumns::Guid) dropIndex();
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

// An empty block or a row outside 0 to the row count is ignored without a signal.
void ParticipantListModel::insertBlock(int row, std::vector<Row> rows) {
    if (rows.empty() || row < 0 || row > int(m_rows.size())) return;
    const bool atEnd = row == int(m_rows.size());
    // Rows put in above others shift them down, and the row numbers held in the indexes would
    // point at the wrong people.
    if (!atEnd) dropIndex();
    // Qt takes the last row inclusively: 3 rows put in at 10 are told as 10 to 12.
    beginInsertRows(QModelIndex(), row, row + int(rows.size()) - 1);
    m_rows.insert(m_rows.begin() + row, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    m_most = std::max(m_most, m_rows.size());
    // Appended rows move nobody, so an existing index is extended, and this happens before
    // endInsertRows() lets slots look up the new rows.
    for (int r = row; atEnd && r < int(m_rows.size()); ++r) {
        if (m_usersIndexed) indexRowUser(r);
        if (m_guidsIndexed) indexRowGuid(r);
    }
    endInsertRows();
}

void ParticipantListModel::replaceAll(std::vector<Row> rows) {
    beginResetModel();
    // After beginResetModel(), so that an index a slot builds from the old rows during that signal
    // is dropped as well.
    dropIndex();
    m_rows = std::move(rows);
    m_most = std::max(m_most, m_rows.size());
    endResetModel();
}

// Columns and headers stay. On an empty model removeRows() refuses the count of 0 and nothing is
// told.
void ParticipantListModel::clear() { removeRows(0, rowCount()); }

void ParticipantListModel::dropIndex() {
    // Given back, not only emptied: the index of a meeting of 10,000 is as large as its rows' texts.
    if (m_usersIndexed) QHash<int, Held>().swap(m_byUser);
    if (m_guidsIndexed) QHash<QString, Held>().swap(m_byGuid);
    m_usersIndexed = m_guidsIndexed = false;
    m_userWalks = m_guidWalks = 0;
}

bool ParticipantListModel::indexUsers() const {
    // The first 16 look-ups walk the rows and the 17th builds the index. onlyRowOfUser() and
    // rowsHoldingUser() share this count.
    if (!m_usersIndexed && ++m_userWalks > kWalksBeforeIndex) makeUserIndex();
    return m_usersIndexed;
}

bool ParticipantListModel::indexGuids() const {
    if (!m_guidsIndexed && ++m_guidWalks > kWalksBeforeIndex) makeGuidIndex();
    return m_guidsIndexed;
}

void ParticipantListModel::indexRowUser(int row) const {
    int userId = 0;
    if (!userIdOf(m_rows[size_t(row)][ParticipantColumns::Id], &userId)) return;
    Held &held = m_byUser[userId];
    // Rows come in ascending order, so the first one is kept: if rows 3 and 8 hold user 42, the
    // entry is row 3, count 2, and onlyRowOfUser(42) gives -1.
    if (held.count++ == 0) held.row = row;
}

void ParticipantListModel::indexRowGuid(int row) const {
    // Rows without a GUID gather under the empty text, just as the walk in onlyRowOfGuid() matches
    // them.
    Held &held = m_byGuid[m_rows[size_t(row)][ParticipantColumns::Guid].toString()];
    if (held.count++ == 0) held.row = row;
}

void ParticipantListModel::makeUserIndex() const {
    if (m_usersIndexed) return;
    m_byUser.reserve(qsizetype(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r)
        indexRowUser(r);
    m_usersIndexed = true;
}

void ParticipantListModel::makeGuidIndex() const {
    if (m_guidsIndexed) return;
    m_byGuid.reserve(qsizetype(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r)
        indexRowGuid(r);
    m_guidsIndexed = true;
}

int ParticipantListModel::onlyRowOfUser(int userId) const {
    if (!indexUsers()) {
        int found = -1;
        int id = 0;
        for (int r = 0; r < int(m_rows.size()); ++r)
            if (userIdOf(m_rows[size_t(r)][ParticipantColumns::Id], &id) && id == userId) {
                if (found >= 0) return -1;
                found = r;
            }
        return found;
    }
    const auto it = m_byUser.constFind(userId);
    return it == m_byUser.cend() || it->count != 1 ? -1 : it->row;
}

int ParticipantListModel::rowsHoldingUser(int userId) const {
    if (!indexUsers()) {
        int n = 0;
        int id = 0;
        for (const Row &row : m_rows)
            if (userIdOf(row[ParticipantColumns::Id], &id) && id == userId) ++n;
        return n;
    }
    // An unknown id yields a default entry with count 0, and value() adds nothing to the hash.
    return m_byUser.value(userId).count;
}

int ParticipantListModel::onlyRowOfGuid(const QString &guid) const {
    if (!indexGuids()) {
        int found = -1;
        for (int r = 0; r < int(m_rows.size()); ++r)
            if (m_rows[size_t(r)][ParticipantColumns::Guid].toString() == guid) {
                if (found >= 0) return -1;
                found = r;
            }
        return found;
    }
    const auto it = m_byGuid.constFind(guid);
    return it == m_byGuid.cend() || it->count != 1 ? -1 : it->row;
}

void ParticipantListModel::squeeze() {
    // With a peak of 10,000 rows, 5,000 left does nothing and 4,999 goes on. The peak then
    // restarts at the present size, so another fall by more than half is needed next time.
    if (m_rows.size() >= m_most / 2) return;
    m_most = m_rows.size();
    m_rows.shrink_to_fit();
#if defined(__GLIBC__)
    // The allocator keeps freed memory for the process unless told: a meeting that fell from 10,000 to 1,000 people
    // would hold what the 9,000 rows, their texts and every view's bookkeeping of them took.
    malloc_trim(0);
#endif
}

int ParticipantListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParticipantListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : QStandardItemModel::columnCount();
}

QModelIndex ParticipantListModel::index(int row, int column, const QModelIndex &parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return QModelIndex();
    // An index carries only row and column, no pointer to a participant, so a plain index kept
    // across a removal may name somebody else.
    return createIndex(row, column);
}

QModelIndex ParticipantListModel::parent(const QModelIndex &) const { return QModelIndex(); }

QModelIndex ParticipantListModel::sibling(int row, int column, const QModelIndex &) const { return index(row, column); }

bool ParticipantListModel::hasChildren(const QModelIndex &parent) const { return !parent.isValid() && !m_rows.empty(); }

Qt::ItemFlags ParticipantListModel::flags(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != this) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

// The row is checked again because a kept index may outlast its row.
bool ParticipantListModel::shownCell(const QModelIndex &index) const {
    return index.isValid() && index.model() == this && !index.parent().isValid() && index.row() < rowCount() &&
           index.column() < ParticipantColumns::ShownColumns;
}

QVariant ParticipantListModel::data(const QModelIndex &index, int role) const {
    if (!displayed(role) || !shownCell(index)) return QVariant();
    return m_rows[size_t(index.row())][size_t(index.column())];
}

void ParticipantListModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const {
    // Each role is answered by data(), as the base would look for an item that is not there.
    for (QModelRoleData &roleData : roleDataSpan)
        roleData.setData(data(index, roleData.role()));
}

bool ParticipantListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!displayed(role) || !shownCell(index)) return false;
    // True means the cell takes the value, even when it already held it and no signal was sent.
    writeCell(index.row(), index.column(), value);
    return true;
}

QMap<int, QVariant> ParticipantListModel::itemData(const QModelIndex &index) const {
    QMap<int, QVariant> roles;
    const QVariant value = data(index, Qt::DisplayRole);
    if (value.isValid()) {
        roles.insert(Qt::DisplayRole, value);
        roles.insert(Qt::EditRole, value);
    }
    return roles;
}

bool ParticipantListModel::setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) {
    if (!shownCell(index)) return false;
    // The edit role wins when both are given; other roles are passed over.
    const auto it = roles.constFind(Qt::EditRole) != roles.constEnd() ? roles.constFind(Qt::EditRole)
                                                                      : roles.constFind(Qt::DisplayRole);
    if (it != roles.constEnd()) writeCell(index.row(), index.column(), *it);
    return true;
}

bool ParticipantListModel::clearItemData(const QModelIndex &index) {
    if (!shownCell(index)) return false;
    writeCell(index.row(), index.column(), QVariant());
    return true;
}

// A row's header is Qt's default, its number counted from 1.
QVariant ParticipantListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The base keeps no row headers for rows it does not hold.
    if (orientation == Qt::Vertical) return QAbstractItemModel::headerData(section, orientation, role);
    return QStandardItemModel::headerData(section, orientation, role);
}

bool ParticipantListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
    if (orientation == Qt::Vertical) return false;
    return QStandardItemModel::setHeaderData(section, orientation, value, role);
}

bool ParticipantListModel::insertRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || count < 1 || row < 0 || row > rowCount()) return false;
    insertBlock(row, std::vector<Row>(size_t(count)));
    return true;
}

bool ParticipantListModel::removeRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || count < 1 || row < 0 || row + count > rowCount()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // Look-ups made during the about-to-be-removed signal still match the old rows; from here on
    // they would not.
    dropIndex();
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}
