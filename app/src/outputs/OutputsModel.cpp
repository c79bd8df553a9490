/*
 * Shared half of the output models: reports row changes, passes on requests that ran out of time,
 * and records who left for the family's own model.
 */
#include "outputs/OutputsModel.h"

#include <algorithm>

OutputsModel::OutputsModel(OutputFamily family, QObject *parent)
    : QAbstractTableModel(parent), m_requests(new RequestedChannels(this)), m_rowChanges([this](int first, int last) {
          // Rows may have gone before a batch closes, so the range is cut to those left: with 3
          // rows, 1 to 5 becomes 1 to 2, and 4 to 5 is dropped.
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
    // The notice gives each one by id and by GUID, in the same order; either may be missing ("0" is no GUID).
    if (m_family == OutputFamily::Hwio) {
        for (const QString &guid : guids)
            if (guid != QLatin1String("0")) m_departed.note(0, guid);
    } else {
        for (int userId : userIds)
            m_departed.note(userId, QString());
    }
}

void OutputsModel::forgetDeparted() { m_departed.release(); }
