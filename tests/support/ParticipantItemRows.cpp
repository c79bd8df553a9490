#include "ParticipantItemRows.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

#include <vector>

namespace {
// The model's rows by the text of one column (the user id, the GUID): a refresh of a large meeting looks users up once
// per channel and table, and a scan of every row for each of those was most of its time. Rows inserted or removed and
// texts changed in the column are followed as they come (a change of another column leaves the index as it is); any
// other change of the model's shape has it built again on the next look-up.
class ParticipantRowIndex : public QObject {
public:
    static QString nameFor(int column) { return QStringLiteral("participantRowIndex:") + QString::number(column); }
    ParticipantRowIndex(QAbstractItemModel *model, int column) : QObject(model), m_model(model), m_column(column) {
        setObjectName(nameFor(column));
        const auto stale = [this] { m_dirty = true; };
        connect(model, &QAbstractItemModel::dataChanged, this, &ParticipantRowIndex::changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ParticipantRowIndex::inserted);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ParticipantRowIndex::removed);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::columnsInserted, this, stale);
        connect(model, &QAbstractItemModel::columnsRemoved, this, stale);
        connect(model, &QAbstractItemModel::columnsMoved, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
    }
    // The one row holding this id, or -1 when none or several do.
    int rowOf(const QString &id) {
        if (m_dirty) rebuild();
        const auto it = m_entryOf.constFind(id);
        return it == m_entryOf.cend() ? -1 : m_entries[size_t(*it)].row;
    }
    // Whether any row holds it.
    bool holds(const QString &id) {
        if (m_dirty) rebuild();
        return m_entryOf.contains(id);
    }

private:
    // The rows holding one text: how many, and which when it is one (-1 when several). The entries lie side by side,
    // so that following rows inserted or removed above others is one pass over a small array.
    struct Rows {
        int row = -1;
        int count = 0;
    };

    QString textAt(int row) const { return m_model->index(row, m_column).data(Qt::DisplayRole).toString(); }

    void add(const QString &id, int row) {
        const auto it = m_entryOf.constFind(id);
        if (it != m_entryOf.cend()) {
            Rows &rows = m_entries[size_t(*it)];
            ++rows.count;
            rows.row = -1;
            return;
        }
        int entry;
        if (m_free.empty()) {
            entry = int(m_entries.size());
            m_entries.push_back({row, 1});
        } else {
            entry = m_free.back();
            m_free.pop_back();
            m_entries[size_t(entry)] = {row, 1};
        }
        m_entryOf.insert(id, entry);
    }
    // Whether the index still holds without a scan: a text left on one row is not known to be on which.
    bool drop(const QString &id) {
        const auto it = m_entryOf.find(id);
        if (it == m_entryOf.end()) return false;
        Rows &rows = m_entries[size_t(*it)];
        if (--rows.count == 0) {
            rows.row = -1;
            m_free.push_back(*it);
            m_entryOf.erase(it);
            return true;
        }
        return rows.count != 1;
    }
    void shiftFrom(int first, int by) {
        for (Rows &rows : m_entries)
            if (rows.row >= first) rows.row += by;
    }

    void rebuild() {
        m_entryOf.clear();
        m_entries.clear();
        m_free.clear();
        const int rows = m_model->rowCount();
        m_texts.resize(rows);
        m_entryOf.reserve(rows);
        m_entries.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            m_texts[r] = textAt(r);
            add(m_texts[r], r);
        }
        m_dirty = false;
    }
    void inserted(const QModelIndex &parent, int first, int last) {
        if (m_dirty || parent.isValid()) return;
        if (first > m_texts.size()) {
            m_dirty = true;
            return;
        }
        const int n = last - first + 1;
        shiftFrom(first, n);
        m_texts.insert(first, n, QString());
        for (int r = first; r <= last; ++r) {
            m_texts[r] = textAt(r);
            add(m_texts[r], r);
        }
    }
    void removed(const QModelIndex &parent, int first, int last) {
        if (m_dirty || parent.isValid()) return;
        if (last >= m_texts.size()) {
            m_dirty = true;
            return;
        }
        for (int r = first; r <= last && !m_dirty; ++r)
            m_dirty = !drop(m_texts[r]);
        m_texts.remove(first, last - first + 1);
        if (!m_dirty) shiftFrom(last + 1, -(last - first + 1));
    }
    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        if (m_dirty || topLeft.parent().isValid() || m_column < topLeft.column() || m_column > bottomRight.column())
            return;
        if (bottomRight.row() >= m_texts.size()) {
            m_dirty = true;
            return;
        }
        for (int r = topLeft.row(); r <= bottomRight.row() && !m_dirty; ++r) {
            QString text = textAt(r);
            if (text == m_texts[r]) continue;
            m_dirty = !drop(m_texts[r]);
            add(text, r);
            m_texts[r] = std::move(text);
        }
    }

    QAbstractItemModel *m_model;
    const int m_column;
    QHash<QString, int> m_entryOf; // a text's place in m_entries
    std::vector<Rows> m_entries;
    std::vector<int> m_free; // places in m_entries no text holds
    QList<QString> m_texts;  // each row's text, in the model's order
    bool m_dirty = true;
};

ParticipantRowIndex *rowIndex(const QAbstractItemModel *model, int column) {
    // The index belongs to the model (its child), so it goes with it; it changes nothing the model shows.
    auto *mutableModel = const_cast<QAbstractItemModel *>(model);
    auto *index = mutableModel->findChild<ParticipantRowIndex *>(ParticipantRowIndex::nameFor(column),
                                                                 Qt::FindDirectChildrenOnly);
    return index ? index : new ParticipantRowIndex(mutableModel, column);
}
} // namespace

int ParticipantItemRows::findUniqueRow(const QAbstractItemModel *model, int column, const QString &text) {
    return model ? rowIndex(model, column)->rowOf(text) : -1;
}

int ParticipantItemRows::findParticipantRow(const QAbstractItemModel *model, int userId) {
    return findUniqueRow(model, 1, QString::number(userId));
}

bool ParticipantItemRows::hasParticipant(const QAbstractItemModel *model, int userId) {
    return model && rowIndex(model, 1)->holds(QString::number(userId));
}

QString ParticipantItemRows::participantName(const QAbstractItemModel *model, int userId) {
    const int row = findParticipantRow(model, userId);
    return row < 0 ? QString() : model->index(row, 0).data(Qt::DisplayRole).toString();
}
