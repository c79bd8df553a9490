#include "outputs/OutputsModel.h"

#include <algorithm>

OutputsModel::OutputsModel(OutputFamily family, QObject *parent)
    : QAbstractTableModel(parent), m_requests(new RequestedChannels(this)), m_rowChanges([this](int first, int last) {
          last = std::min(last, rowCount() - 1);
          if (first <= last) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
      }),
      m_family(family) {
    connect(m_requests, &RequestedChannels::unanswered, this, [this](RequestedChannels::Key k) { unanswered(k); });
}

void OutputsModel::operatorChanged() {
    if (!m_autoAssign) return;
    updateNextAutoAssignIconRow();
    emit refreshAutoAssigns();
}

void OutputsModel::noteDeparted(const QList<int> &userIds, const QStringList &guids) {
    // The notice gives each one by id and by GUID, in the same order; either may be missing.
    for (qsizetype i = 0; i < std::max(userIds.size(), guids.size()); ++i) {
        const int userId = i < userIds.size() ? userIds[i] : 0;
        QString guid = i < guids.size() ? guids[i] : QString();
        if (guid == QLatin1String("0")) guid.clear();
        if ((userId == 0 || m_departedIds.contains(userId)) && (guid.isEmpty() || m_departedGuids.contains(guid)))
            continue;
        if (userId != 0) m_departedIds.insert(userId);
        if (!guid.isEmpty()) m_departedGuids.insert(guid);
        m_departedOrder.append({userId, guid});
    }
    while (m_departedOrder.size() > kMaxDeparted) {
        const auto [userId, guid] = m_departedOrder.takeFirst();
        m_departedIds.remove(userId);
        m_departedGuids.remove(guid);
    }
}

void OutputsModel::noteChosen(int userId) {
    if (userId == 0 || !m_departedIds.remove(userId)) return;
    const auto it = std::find_if(m_departedOrder.begin(), m_departedOrder.end(),
                                 [userId](const auto &entry) { return entry.first == userId; });
    if (it == m_departedOrder.end()) return;
    m_departedGuids.remove(it->second);
    m_departedOrder.erase(it);
}
