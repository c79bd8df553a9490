/*
 * Keeps a plain copy of three cells of each participant row and answers from it which user ids an
 * assignment pass may take. The model's signals either patch the copy in place or mark it stale,
 * and a stale copy is rebuilt by the next `first` call that asks for at least one id. The caller's
 * `Reading` carries the pass's progress between calls, so rows already walked are not filtered
 * again.
 */
#include "AutoAssignCandidates.h"

#include <QAbstractItemModel>

#include <algorithm>

#include "room/KRPageWidget.h"

// Reads no rows here: the copy starts stale, so the first pass loads it.
AutoAssignCandidates::AutoAssignCandidates(const QAbstractItemModel *model, QObject *parent)
    : QObject(parent), m_model(model) {
    using M = QAbstractItemModel;
    connect(model, &M::rowsInserted, this, [this](const QModelIndex &, int first, int last) { inserted(first, last); });
    connect(model, &M::rowsRemoved, this, [this](const QModelIndex &, int first, int last) { removed(first, last); });
    connect(model, &M::dataChanged, this, [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        // Only the id, role and video columns matter.
        if (bottomRight.column() < KRPageWidget::COL_ID || topLeft.column() > KRPageWidget::COL_VIDEO) return;
        readRows(topLeft.row(), bottomRight.row());
    });
    // Whatever else moves rows or columns is read again whole, at the next pass.
    connect(model, &M::rowsMoved, this, &AutoAssignCandidates::stale);
    connect(model, &M::columnsInserted, this, &AutoAssignCandidates::stale);
    connect(model, &M::columnsRemoved, this, &AutoAssignCandidates::stale);
    connect(model, &M::columnsMoved, this, &AutoAssignCandidates::stale);
    connect(model, &M::layoutChanged, this, &AutoAssignCandidates::stale);
    connect(model, &M::modelReset, this, &AutoAssignCandidates::stale);
}

AutoAssignCandidates::Row AutoAssignCandidates::read(int row) const {
    Row r;
    bool ok = false;
    const int id = m_model->index(row, KRPageWidget::COL_ID).data().toInt(&ok);
    r.userId = ok ? id : 0;
    const QString role = m_model->index(row, KRPageWidget::COL_ROLE).data().toString();
    r.hostOrCohost = role == QLatin1String("Host") || role == QLatin1String("Co-host");
    r.videoOn = m_model->index(row, KRPageWidget::COL_VIDEO).data().toString() == QLatin1String("On");
    return r;
}

// A stale copy is left alone because the rebuild reads every row anyway.
void AutoAssignCandidates::readRows(int first, int last) {
    if (m_stale) return;
    for (int row = first; row <= last; ++row)
        if (row >= 0 && size_t(row) < m_rows.size()) m_rows[size_t(row)] = read(row);
}

void AutoAssignCandidates::inserted(int first, int last) {
    // `first` equal to the size is an append: with 3 rows, 3 to 4 gives 5 rows. A position past
    // the end means the copy has lost step with the model.
    if (m_stale || first < 0 || size_t(first) > m_rows.size()) return stale();
    std::vector<Row> added;
    added.reserve(size_t(last - first + 1));
    for (int row = first; row <= last; ++row)
        added.push_back(read(row));
    m_rows.insert(m_rows.begin() + first, added.begin(), added.end());
}

void AutoAssignCandidates::removed(int first, int last) {
    if (m_stale || first < 0 || size_t(last) >= m_rows.size()) return stale();
    // `last` is inclusive while erase takes an exclusive end, hence the + 1: removing 1 to 2 of 5
    // rows leaves 3.
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
}

// For example, with allowed ids 5, 7, 9 and a count of 2, the first call returns 5 and 7 and stops
// at row 2. A second call on the same reading that excludes 5 takes 7 from the kept ids, then
// resumes at row 2 for 9.
QList<int> AutoAssignCandidates::first(Reading &reading, int count, const QSet<int> &excluded) const {
    if (count <= 0) return {};
    if (m_stale || m_rows.size() != size_t(m_model->rowCount())) {
        m_rows.clear();
        m_rows.reserve(size_t(m_model->rowCount()));
        for (int row = 0; row < m_model->rowCount(); ++row)
            m_rows.push_back(read(row));
        m_stale = false;
        // The position and ids belong to the replaced rows, so the reading starts over.
        reading.next = 0;
        reading.ids.clear();
    }
    QList<int> chosen;
    QSet<int> taken;
    // Whether the id completes the choice.
    const auto take = [&](int userId) {
        if (excluded.contains(userId) || taken.contains(userId)) return false;
        taken.insert(userId);
        chosen << userId;
        return int(chosen.size()) == count;
    };
    for (int userId : std::as_const(reading.ids))
        if (take(userId)) return chosen;
    // The settings read once, not through the reading at every row.
    const bool hosts = reading.hosts, nonVideo = reading.nonVideo, self = reading.self;
    const int myUserId = reading.myUserId;
    const auto allowed = [=](const Row &r) {
        return r.userId != 0 && (self || r.userId != myUserId) && (hosts || !r.hostOrCohost) && (nonVideo || r.videoOn);
    };
    const auto end = m_rows.cend();
    // Rows removed during the pass end the reading where they were.
    for (auto it = m_rows.cbegin() + std::ptrdiff_t(std::min(reading.next, m_rows.size())); it != end;) {
        const Row &r = *it++;
        if (!allowed(r)) continue;
        // Kept before `take` can reject it, since a later call may exclude other ids.
        reading.ids << r.userId;
        if (take(r.userId)) {
            reading.next = size_t(it - m_rows.cbegin());
            return chosen;
        }
    }
    reading.next = m_rows.size();
    return chosen;
}
