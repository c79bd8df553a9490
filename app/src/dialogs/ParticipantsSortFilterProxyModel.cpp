#include "dialogs/ParticipantsSortFilterProxyModel.h"

#include <QRegularExpression>

#include "common/ParticipantColumns.h"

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
    using C = ParticipantColumns;
    if (!text(C::Name).contains(re) && !text(C::Id).contains(re)) return false;

    // Each set flag adds one case-sensitive condition; the NDI, HWIO and Dante flags add none.
    struct Condition {
        bool on;
        int column;
        const char *literal;
    };
    const Condition conditions[] = {
        {m_host, C::Role, "Host"},         {m_coHost, C::Role, "Co-host"},
        {m_audioMuted, C::Audio, "Muted"}, {m_audioUnmuted, C::Audio, "Unmuted"},
        {m_videoOn, C::Video, "On"},       {m_videoOff, C::Video, "Off"},
        {m_handRaised, C::Hand, "Raised"}, {m_interpreter, C::Interpreter, "Interpreter"},
    };
    for (const Condition &c : conditions)
        if (c.on && !text(c.column).contains(QLatin1String(c.literal), Qt::CaseSensitive)) return false;
    return true;
}

QVariant ParticipantsSortFilterProxyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}
