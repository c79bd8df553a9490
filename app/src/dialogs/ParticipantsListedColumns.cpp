/*
 * Puts a narrower table over a flat source model: the same top-level rows, but only the columns
 * that listed() accepts. m_listed holds the source's number for each column shown, and both
 * mappings, the headers and the change signals are translated through it. follow() repeats the
 * source's changes as this model's own, while refilter() holds back the row changes and covers
 * them with a single reset. m_listed is rebuilt whenever the source or its columns change, before
 * views are told to read again.
 */
#include "dialogs/ParticipantsListedColumns.h"

#include <algorithm>

#include "common/ParticipantColumns.h"

namespace {
using C = ParticipantColumns;
using M = QAbstractItemModel;
bool top(const QModelIndex &parent) { return !parent.isValid(); }
} // namespace

ParticipantsListedColumns::ParticipantsListedColumns(QObject *parent) : QAbstractProxyModel(parent) {}

bool ParticipantsListedColumns::listed(int column) {
    // Who each participant is and what they do: not their ids, nor the model's output columns.
    return column >= 0 && column < C::ShownColumns && column != C::Id && column != C::Guid;
}

// The old connections go first, so the former source can no longer reach this model. listColumns()
// reads sourceModel(), so it must follow the base call. A null source leaves no rows and no
// columns.
void ParticipantsListedColumns::setSourceModel(QAbstractItemModel *source) {
    beginResetModel();
    for (const QMetaObject::Connection &c : m_followed)
        disconnect(c);
    m_followed.clear();
    QAbstractProxyModel::setSourceModel(source);
    listColumns();
    if (source) follow(source);
    endResetModel();
}

// `change` must do its work before it returns, since the source's row signals are held back only
// while it runs. The reset also drops the view's current row and selection, so the picker's search
// chooses the person again afterwards.
void ParticipantsListedColumns::refilter(const std::function<void()> &change) {
    // A call from within a refilter is already covered by the outer reset, and without a source
    // there are no rows to reset.
    if (m_refiltering || !sourceModel()) {
        change();
        return;
    }
    beginResetModel();
    m_refiltering = true;
    change();
    m_refiltering = false;
    endResetModel();
}

QModelIndex ParticipantsListedColumns::index(int row, int column, const QModelIndex &parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

int ParticipantsListedColumns::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int ParticipantsListedColumns::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_listed.size());
}

bool ParticipantsListedColumns::hasChildren(const QModelIndex &parent) const {
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex ParticipantsListedColumns::mapToSource(const QModelIndex &proxy) const {
    if (!proxy.isValid() || proxy.model() != this || !sourceModel() || size_t(proxy.column()) >= m_listed.size())
        return {};
    // The row stays and only the column is looked up: with m_listed {1, 3, 4}, column 1 here is
    // the source's column 3.
    return sourceModel()->index(proxy.row(), m_listed[size_t(proxy.column())]);
}

// An index of another model, of a child row or of a column not listed has no counterpart and gives
// an invalid index.
QModelIndex ParticipantsListedColumns::mapFromSource(const QModelIndex &source) const {
    if (!source.isValid() || source.model() != sourceModel() || source.parent().isValid()) return {};
    const int column = listedAt(source.column());
    return column < 0 ? QModelIndex() : createIndex(source.row(), column);
}

QVariant ParticipantsListedColumns::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sourceModel()) return {};
    // Rows are the same on both sides, so a vertical section needs no translation.
    if (orientation == Qt::Vertical) return sourceModel()->headerData(section, orientation, role);
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::ToolTipRole) role = Qt::DisplayRole;
    return sourceModel()->headerData(m_listed[size_t(section)], orientation, role);
}

QVariant ParticipantsListedColumns::data(const QModelIndex &index, int role) const {
    // The comparison uses the source's column number, as C::Name counts the source's columns, not
    // those shown here.
    if (role == Qt::ToolTipRole && mapToSource(index).column() == C::Name) role = Qt::DisplayRole;
    return QAbstractProxyModel::data(index, role);
}

void ParticipantsListedColumns::listColumns() {
    m_listed.clear();
    const int columns = sourceModel() ? sourceModel()->columnCount() : 0;
    // Going upwards keeps m_listed sorted, which the binary searches in listedAt and listedBetween
    // rely on.
    for (int c = 0; c < columns; ++c)
        if (listed(c)) m_listed.push_back(c);
}

int ParticipantsListedColumns::listedAt(int column) const {
    const auto it = std::lower_bound(m_listed.begin(), m_listed.end(), column);
    return it != m_listed.end() && *it == column ? int(it - m_listed.begin()) : -1;
}

// With m_listed {1, 3, 4}, source columns 2 to 4 give {1, 2}. Column 2 alone gives {1, 0}: a first
// greater than the last means that nothing listed lies between, and callers test for that.
std::pair<int, int> ParticipantsListedColumns::listedBetween(int first, int last) const {
    const int from = int(std::lower_bound(m_listed.begin(), m_listed.end(), first) - m_listed.begin());
    const int to = int(std::upper_bound(m_listed.begin(), m_listed.end(), last) - m_listed.begin()) - 1;
    return {from, to};
}

// Each begin call needs its matching end, so both halves of a pair test the same conditions.
// Changes below a top-level row are ignored, as this model has no children.
void ParticipantsListedColumns::follow(QAbstractItemModel *source) {
    // The rows are the source's own, so each change of them passes through as it is: nothing of the rows is mapped or
    // kept here.
    m_followed = {
        connect(source, &M::rowsAboutToBeInserted, this,
                [this](const QModelIndex &p, int first, int last) {
                    if (top(p) && !m_refiltering) beginInsertRows(QModelIndex(), first, last);
                }),
        connect(source, &M::rowsInserted, this,
                [this](const QModelIndex &p) {
                    if (top(p) && !m_refiltering) endInsertRows();
                }),
        connect(source, &M::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &p, int first, int last) {
                    if (top(p) && !m_refiltering) beginRemoveRows(QModelIndex(), first, last);
                }),
        connect(source, &M::rowsRemoved, this,
                [this](const QModelIndex &p) {
                    if (top(p) && !m_refiltering) endRemoveRows();
                }),
        connect(source, &M::rowsAboutToBeMoved, this,
                [this](const QModelIndex &from, int first, int last, const QModelIndex &to, int row) {
                    // beginMoveRows refuses a move that changes nothing, such as rows 2 to 3
                    // placed before row 4. m_moving remembers the answer, so that endMoveRows is
                    // called only after a begin that succeeded.
                    m_moving = !m_refiltering && top(from) && top(to) &&
                               beginMoveRows(QModelIndex(), first, last, QModelIndex(), row);
                }),
        connect(source, &M::rowsMoved, this,
                [this] {
                    if (m_moving) endMoveRows();
                    m_moving = false;
                }),
        connect(source, &M::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    if (m_refiltering || !topLeft.isValid() || topLeft.parent().isValid()) return;
                    const auto [from, to] = listedBetween(topLeft.column(), bottomRight.column());
                    // A change that touches only unlisted columns is not passed on.
                    if (from <= to) emit dataChanged(index(topLeft.row(), from), index(bottomRight.row(), to), roles);
                }),
        connect(source, &M::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    if (orientation == Qt::Vertical) {
                        emit headerDataChanged(orientation, first, last);
                        return;
                    }
                    const auto [from, to] = listedBetween(first, last);
                    if (from <= to) emit headerDataChanged(orientation, from, to);
                }),
        connect(source, &M::layoutAboutToBeChanged, this,
                [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                    if (m_refiltering) return;
                    // Sent before the indexes are collected, because views and selection models
                    // may make persistent indexes of their own in answer to it, and those must be
                    // carried over too.
                    emit layoutAboutToBeChanged({}, hint);
                    const QModelIndexList held = persistentIndexList();
                    m_laidOut.clear();
                    m_laidOut.reserve(size_t(held.size()));
                    // Each persistent index here is paired with a persistent index of the source,
                    // which the source moves to the cell's new place while it sorts.
                    for (const QModelIndex &index : held)
                        m_laidOut.push_back({index, QPersistentModelIndex(mapToSource(index))});
                }),
        connect(source, &M::layoutChanged, this,
                [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                    if (m_refiltering) return;
                    // A cell held at row 5 whose source row went to 0 is pointed at row 0; one
                    // whose source index became invalid turns invalid as well. This precedes
                    // layoutChanged, at which views read their indexes again.
                    for (const auto &[held, from] : m_laidOut)
                        changePersistentIndex(held, mapFromSource(from));
                    m_laidOut.clear();
                    emit layoutChanged({}, hint);
                }),
        connect(source, &M::modelAboutToBeReset, this,
                [this] {
                    if (!m_refiltering) beginResetModel();
                }),
        connect(source, &M::modelReset, this,
                [this] {
                    // Done during a refilter as well, as the column list must be right by the time
                    // the outer reset ends.
                    listColumns();
                    if (!m_refiltering) endResetModel();
                }),
    };
    // The columns change only with the model's make-up: they are listed again, inside a reset of these rows.
    for (auto about : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
        m_followed.push_back(connect(source, about, this, [this] { beginResetModel(); }));
    for (auto done : {&M::columnsInserted, &M::columnsRemoved})
        m_followed.push_back(connect(source, done, this, [this] {
            // The source now reports its new column count, and views ask for this model's count
            // once the reset ends, so the list is rebuilt between the two.
            listColumns();
            endResetModel();
        }));
    // A move leaves the listed numbers as they were, but other data may now stand under them, so
    // views have to read everything again.
    m_followed.push_back(connect(source, &M::columnsAboutToBeMoved, this, [this] { beginResetModel(); }));
    m_followed.push_back(connect(source, &M::columnsMoved, this, [this] {
        listColumns();
        endResetModel();
    }));
}
