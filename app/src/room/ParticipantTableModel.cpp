/*
 * Keeps one heap-allocated record a user in a vector of rows, and two hashes, by user id and by
 * GUID, that point at the same records. insertAt, removeAt and writeInPlace change the vector and
 * the hashes together and tell the views; put, remove, clear and the batch in apply all end in
 * them. orderAs only moves the owning pointers, so the hashes stay valid. A look-up goes from hash
 * to record, then rowOf searches the rows by name.
 */
#include "room/ParticipantTableModel.h"

#include <algorithm>

#include "room/ParticipantChanges.h"
#include "room/ParticipantListByUser.h"
#include "room/ParticipantTexts.h"

struct ParticipantTableModel::Record {
    // Kept as bytes beside the shown text: QString compares UTF-16 units, which order some
    // characters differently from UTF-8.
    std::string name; // as the list orders names
    int userId = 0;
    quint64 digest = 0;          // of what the row shows (ParticipantTexts::digest)
    QString texts[ShownColumns]; // the Id column's holds the number's text
};

namespace {
// Built once, on first use. The titles must stand in column order and number Columns, since
// headerData takes them by section without a further check.
const QStringList &headers() {
    static const QStringList all = [] {
        QStringList h;
        for (int c = 0; c < ParticipantColumns::ShownColumns; ++c)
            h << QString::fromLatin1(ParticipantColumns::title(ParticipantColumns::Column(c)));
        for (int i = 1; i <= ParticipantColumns::kNdiChannels; ++i)
            h << QStringLiteral("NDI %1").arg(i);
        for (int i = 1; i <= ParticipantColumns::kHwioChannels; ++i)
            h << QStringLiteral("I/O %1").arg(i);
        for (int i = 1; i <= ParticipantColumns::kDanteChannels; ++i)
            h << QStringLiteral("Channel %1").arg(i);
        return h;
    }();
    return all;
}
} // namespace

ParticipantTableModel::ParticipantTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Defined here because destroying the rows needs the complete Record, which the header only
// declares.
ParticipantTableModel::~ParticipantTableModel() = default;

int ParticipantTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParticipantTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant ParticipantTableModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // The output columns lie from ShownColumns on and hold no text, so they give an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ShownColumns) return {};
    const Record &r = *m_rows[size_t(index.row())];
    if (index.column() == Id) return r.userId;
    return r.texts[index.column()];
}

QVariant ParticipantTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers()[section];
}

std::unique_ptr<ParticipantTableModel::Record> ParticipantTableModel::recordOf(const KRCSDK::MeetingParticipant &p) {
    auto r = std::make_unique<Record>();
    r->name = p.userName;
    r->userId = p.userID;
    r->digest = ParticipantTexts::digest(p);
    for (int c = 0; c < ShownColumns; ++c)
        r->texts[c] = ParticipantTexts::text(Column(c), p);
    return r;
}

// Takes the end of a run of equal names: with Ann, Bob, Bob, Cy a new Bob gets row 3. The rows
// must be in name order for this.
int ParticipantTableModel::rowAfter(const std::string &name) const {
    const auto it =
        std::upper_bound(m_rows.begin(), m_rows.end(), name,
                         [](const std::string &n, const std::unique_ptr<Record> &r) { return n < r->name; });
    return int(it - m_rows.begin());
}

int ParticipantTableModel::rowOf(const Record *record) const {
    // Among the rows of its name, where the list's order puts them; then anywhere (a list handed on in another order).
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), record->name,
                               [](const std::unique_ptr<Record> &r, const std::string &n) { return r->name < n; });
    for (; it != m_rows.end() && (*it)->name == record->name; ++it)
        if (it->get() == record) return int(it - m_rows.begin());
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].get() == record) return int(row);
    return -1;
}

// The id hash keeps one record an id, so a user's old record has to be untracked before the new
// one is tracked. Several records may share a GUID.
void ParticipantTableModel::track(Record *record) {
    m_byId.insert(record->userId, record);
    m_byGuid.insert(record->texts[Guid], record);
}

void ParticipantTableModel::untrack(const Record *record) {
    m_byId.remove(record->userId);
    // Removes this record's pair only, so others with the same GUID stay findable. The cast just
    // matches the hash's value type.
    m_byGuid.remove(record->texts[Guid], const_cast<Record *>(record));
}

void ParticipantTableModel::insertAt(int row, std::unique_ptr<Record> record) {
    beginInsertRows(QModelIndex(), row, row);
    // Must come before the move, which leaves `record` null.
    track(record.get());
    m_rows.insert(m_rows.begin() + row, std::move(record));
    endInsertRows();
}

void ParticipantTableModel::removeAt(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
    // `last` is included in the range. The hashes let go of the records first, because the erase
    // below frees them.
    for (int row = first; row <= last; ++row)
        untrack(m_rows[size_t(row)].get());
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
}

// Only for a record of the same user and name, since the row does not move. The signal spans the
// first to the last differing column: changes in columns 4 and 7 are told as 4 to 7.
void ParticipantTableModel::writeInPlace(int row, std::unique_ptr<Record> record) {
    std::unique_ptr<Record> &held = m_rows[size_t(row)];
    int first = ShownColumns, last = -1;
    for (int c = 0; c < ShownColumns; ++c)
        if (held->texts[c] != record->texts[c]) {
            first = std::min(first, c);
            last = c;
        }
    // Needs the old record's id and GUID, so it runs before the assignment destroys that record.
    untrack(held.get());
    held = std::move(record);
    track(held.get());
    // `last` stays -1 when the digest changed but no text did, as when isMuted flips while
    // audioType is 0; nothing is told then.
    if (last >= 0) emit dataChanged(createIndex(row, first), createIndex(row, last), {Qt::DisplayRole, Qt::EditRole});
}

void ParticipantTableModel::removeUnlisted(const ParticipantListByUser &listed) {
    listed.removeUnlisted(
        rowCount(), [this](int row) { return m_rows[size_t(row)]->userId; },
        [this](int first, int last) { removeAt(first, last); });
}

void ParticipantTableModel::orderAs(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    // Most lists leave every row where it is: walked beside the rows, nothing is built. The rows above `row` hold the
    // users of the list met so far, in its order.
    int row = 0;
    bool inPlace = true;
    for (const KRCSDK::MeetingParticipant &p : participants) {
        if (row < rowCount() && m_rows[size_t(row)]->userId == p.userID) {
            ++row;
            continue;
        }
        // With rows 1, 2, 3 and the list 1, 1, 2, 3, the second 1 is held above `row` and is
        // skipped. With the list 2, 1, 3, user 2 is held at row 1, not above row 0, so the rows
        // need ordering.
        const Record *held = m_byId.value(p.userID);
        if (!held || rowOf(held) < row) continue; // not held, or listed before
        inPlace = false;
        break;
    }
    if (inPlace) return;
    // Each user where the list first names it, those it lacks after them as they stood: one change of the layout
    // however many rows move (a view's filter sorts itself again once, not once a row).
    QHash<int, int> place;
    place.reserve(int(participants.size()));
    for (const KRCSDK::MeetingParticipant &p : participants)
        if (m_byId.contains(p.userID) && !place.contains(p.userID)) place.insert(p.userID, int(place.size()));
    // With users 5, 6, 7, 8 in the rows and the list 7, 5, the places are 7:0 and 5:1, byPlace
    // becomes 2, 0, 1, 3 and newRow, its inverse, 1, 2, 0, 3.
    std::vector<int> byPlace(m_rows.size()); // old rows in their new order
    for (size_t r = 0; r < byPlace.size(); ++r)
        byPlace[r] = int(r);
    // A user the list lacks gets the row count, which is above every place given; the stable sort
    // then keeps such rows in their old order.
    const auto placeOf = [&](int r) { return place.value(m_rows[size_t(r)]->userId, int(m_rows.size())); };
    std::stable_sort(byPlace.begin(), byPlace.end(), [&](int a, int b) { return placeOf(a) < placeOf(b); });
    std::vector<int> newRow(m_rows.size());
    for (size_t r = 0; r < byPlace.size(); ++r)
        newRow[size_t(byPlace[r])] = int(r);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after the signal above, because a view or proxy may create persistent indexes in answer
    // to it.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << createIndex(newRow[size_t(index.row())], index.column());
    Records ordered;
    ordered.reserve(m_rows.size());
    for (int r : byPlace)
        ordered.push_back(std::move(m_rows[size_t(r)]));
    m_rows = std::move(ordered);
    // Moves selections and other held indexes along with their users; it has to happen before
    // layoutChanged, when listeners read them again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ParticipantTableModel::put(const KRCSDK::MeetingParticipant &participant) {
    const Record *held = m_byId.value(participant.userID);
    if (held) {
        // An equal digest means nothing shown has changed, so neither texts are built nor a row
        // searched.
        if (held->digest == ParticipantTexts::digest(participant)) return;
        const int row = rowOf(held);
        if (held->name == participant.userName) {
            writeInPlace(row, recordOf(participant));
            return;
        }
        // A rename takes the old row out first. Inserted the other way round, the new record would
        // take over the id in the hash and untracking the old one would then drop it. `held` is
        // dangling from here on.
        removeAt(row, row);
    }
    insertAt(rowAfter(participant.userName), recordOf(participant));
}

bool ParticipantTableModel::remove(int userId) {
    const Record *held = m_byId.value(userId);
    if (!held) return false;
    const int row = rowOf(held);
    removeAt(row, row);
    return true;
}

void ParticipantTableModel::apply(const ParticipantChanges &changes) {
    for (const ParticipantChanges::Change &change : changes.changes()) {
        if (change.left)
            remove(change.participant.userID);
        else
            put(change.participant);
    }
}

void ParticipantTableModel::clear() {
    // Without rows the range would be 0 to -1, which beginRemoveRows does not accept.
    if (!m_rows.empty()) removeAt(0, rowCount() - 1);
}

int ParticipantTableModel::rowOfUser(int userId) const {
    const Record *held = m_byId.value(userId);
    return held ? rowOf(held) : -1;
}

int ParticipantTableModel::rowOfGuid(const QString &guid) const {
    // A GUID shared by several records names no single row, so it counts as not found.
    return m_byGuid.count(guid) == 1 ? rowOf(m_byGuid.value(guid)) : -1;
}

QString ParticipantTableModel::nameOf(int userId) const { return textOf(userId, Name); }

QString ParticipantTableModel::textOf(int userId, int column) const {
    const Record *held = m_byId.value(userId);
    if (!held || column < 0 || column >= ShownColumns) return {};
    return held->texts[column];
}
