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
    for (qsizetype i = 0; i < userIds.size(); ++i) {
        const int userId = userIds[i];
        const QString guid = i < guids.size() ? guids[i] : QString();
        if (m_departedIds.contains(userId)) continue;
        m_departedIds.insert(userId);
        if (!guid.isEmpty() && guid != QLatin1String("0")) m_departedGuids.insert(guid);
        m_departedOrder.append({userId, guid});
    }
    while (m_departedOrder.size() > kMaxDeparted) {
        const auto [userId, guid] = m_departedOrder.takeFirst();
        m_departedIds.remove(userId);
        m_departedGuids.remove(guid);
    }
}

void OutputsModel::noteChosen(int userId) {
    if (!m_departedIds.remove(userId)) return;
    const auto it = std::find_if(m_departedOrder.begin(), m_departedOrder.end(),
                                 [userId](const auto &entry) { return entry.first == userId; });
    if (it == m_departedOrder.end()) return;
    m_departedGuids.remove(it->second);
    m_departedOrder.erase(it);
}
