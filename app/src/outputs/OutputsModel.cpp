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
