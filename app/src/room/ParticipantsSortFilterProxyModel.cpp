/*
 * Shows a source row when the search matches its first or second column and every set flag finds
 * its word in its own column. The flags are only stored; applyFilter sets the search and makes the
 * views read the rows again.
 */
#include "room/ParticipantsSortFilterProxyModel.h"

#include <QRegularExpression>
#include <QSignalBlocker>

ParticipantsSortFilterProxyModel::ParticipantsSortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void ParticipantsSortFilterProxyModel::resetFilters() {
    m_host = m_coHost = m_audioMuted = m_audioUnmuted = false;
    m_videoOn = m_videoOff = m_handRaised = false;
    m_ndi = m_hwio = m_dante = m_interpreter = false;
}

bool ParticipantsSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
    const QAbstractItemModel *model = sourceModel();
    if (!model) return false;
    auto text = [&](int column) {
        return model->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString();
    };

    const QRegularExpression &re = filterRegularExpression();
    // An empty pattern matches any text, leaving the decision to the flags.
    if (!text(0).contains(re) && !text(1).contains(re)) return false;

    // Each set flag adds one case-sensitive condition; the NDI, HWIO and Dante flags add none.
    struct Condition {
        bool on;
        int column;
        const char *literal;
    };
    // Case keeps "Host" from matching "Co-host" and "Muted" from matching "Unmuted"; searching
    // within the text lets "Host-(Me)" pass.
    const Condition conditions[] = {
        {m_host, 3, "Host"},  {m_coHost, 3, "Co-host"}, {m_audioMuted, 4, "Muted"},  {m_audioUnmuted, 4, "Unmuted"},
        {m_videoOn, 5, "On"}, {m_videoOff, 5, "Off"},   {m_handRaised, 7, "Raised"}, {m_interpreter, 8, "Interpreter"},
    };
    for (const Condition &c : conditions)
        if (c.on && !text(c.column).contains(QLatin1String(c.literal), Qt::CaseSensitive)) return false;
    return true;
}

void ParticipantsSortFilterProxyModel::applyFilter(const QRegularExpression &search) {
    beginResetModel();
    {
        // Views get the one reset instead of the filter's own row signals. The block must close
        // before endResetModel, whose signal would otherwise be lost.
        const QSignalBlocker quiet(this);
        setFilterRegularExpression(search);
    }
    endResetModel();
}
