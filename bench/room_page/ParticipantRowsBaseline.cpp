#include "ParticipantRowsBaseline.h"

#include <functional>
#include <string>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/OutputTableCells.h"
#include "room/AutoAssignCandidates.h"
#include "room/KRPageWidget.h"

namespace {
QString roleText(const KRCSDK::MeetingParticipant &p) {
    QString role;
    if (p.isHost)
        role = QStringLiteral("Host");
    else if (p.isCohost)
        role = QStringLiteral("Co-host");
    else if (p.isGuest)
        role = QStringLiteral("Guest");
    if (p.isMyself) role += QStringLiteral("-(Me)");
    return role;
}

QString audioText(const KRCSDK::AudioStatus &a) {
    if (a.audioType == 0) return QStringLiteral("N/A");
    return a.isMuted ? QStringLiteral("Muted") : QStringLiteral("Unmuted");
}

QString videoText(const KRCSDK::VideoStatus &v) {
    if (!v.hasSource) return QStringLiteral("No source");
    return v.isSending ? QStringLiteral("On") : QStringLiteral("Off");
}
QList<QVariant> rowValues(const KRCSDK::MeetingParticipant &p) {
    return {QString::fromStdString(p.userName),
            p.userID,
            QString::fromStdString(p.userGuid),
            roleText(p),
            audioText(p.audioStatus),
            videoText(p.videoStatus),
            QString(),
            p.handStatus.isRaised ? QStringLiteral("Raised") : QStringLiteral(" "),
            p.isInterpreter ? QStringLiteral("Interpreter") : QString()};
}
quint64 rowDigest(const KRCSDK::MeetingParticipant &p) {
    const quint64 flags = quint64(p.isHost) | quint64(p.isCohost) << 1 | quint64(p.isGuest) << 2 |
                          quint64(p.isMyself) << 3 | quint64(p.audioStatus.audioType != 0) << 4 |
                          quint64(p.audioStatus.isMuted) << 5 | quint64(p.videoStatus.hasSource) << 6 |
                          quint64(p.videoStatus.isSending) << 7 | quint64(p.handStatus.isRaised) << 8 |
                          quint64(p.isInterpreter) << 9;
    const size_t name = std::hash<std::string>{}(p.userName);
    const size_t guid = std::hash<std::string>{}(p.userGuid);
    return (quint64(name) * 0x9E3779B97F4A7C15ull) ^ (quint64(guid) + 0x7F4A7C15ull + (flags << 20)) ^
           quint64(quint32(p.userID));
}
QList<QStandardItem *> newRow(const QList<QVariant> &values) {
    QList<QStandardItem *> row;
    row.reserve(values.size());
    for (const QVariant &v : values) {
        auto *item = new QStandardItem();
        item->setData(v, Qt::EditRole);
        row << item;
    }
    return row;
}

} // namespace

ParticipantRowsBaseline::ParticipantRowsBaseline() : m_model(0, KRPageWidget::PARTICIPANT_COLUMNS) {
    // What followed the page's model: the candidates of automatic assignment, the row indexes of user ids and GUIDs,
    // and the two pickers.
    m_candidates = std::make_unique<AutoAssignCandidates>(&m_model);
    m_candidates->eligible(true, true, true, 0);
    OutputTableCells::findUniqueRow(&m_model, KRPageWidget::COL_ID, QString());
    OutputTableCells::findUniqueRow(&m_model, KRPageWidget::COL_GUID, QString());
    for (std::unique_ptr<ParticipantsSelectionDialog> &picker : m_pickers) {
        picker = std::make_unique<ParticipantsSelectionDialog>();
        picker->setParticipantsModel(&m_model);
    }
}

ParticipantRowsBaseline::~ParticipantRowsBaseline() = default;

void ParticipantRowsBaseline::follow(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    QHash<int, const KRCSDK::MeetingParticipant *> latest;
    latest.reserve(int(participants.size()));
    std::vector<int> order;
    order.reserve(participants.size());
    for (const KRCSDK::MeetingParticipant &p : participants) {
        auto it = latest.find(p.userID);
        if (it == latest.end()) {
            latest.insert(p.userID, &p);
            order.push_back(p.userID);
        } else {
            *it = &p;
        }
    }
    // The model's user ids, read once and kept in step with the rows removed and inserted below.
    std::vector<int> ids(size_t(m_model.rowCount()));
    for (size_t row = 0; row < ids.size(); ++row)
        ids[row] = m_model.index(int(row), KRPageWidget::COL_ID).data(Qt::EditRole).toInt();
    const auto idAt = [&ids](int row) { return ids[size_t(row)]; };
    // Rows of participants no longer listed go, in runs from the bottom up.
    for (int row = m_model.rowCount() - 1; row >= 0;) {
        if (latest.contains(idAt(row))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !latest.contains(idAt(first - 1)))
            --first;
        for (int gone = first; gone <= row; ++gone)
            m_rowDigests.remove(idAt(gone));
        m_model.removeRows(first, row - first + 1);
        ids.erase(ids.begin() + first, ids.begin() + row + 1);
        row = first - 1;
    }
    QHash<int, int> present;
    present.reserve(m_model.rowCount());
    for (int row = 0; row < m_model.rowCount(); ++row)
        present.insert(idAt(row), row);
    int row = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int id = order[i];
        const quint64 digest = rowDigest(*latest.value(id));
        if (row < m_model.rowCount() && idAt(row) == id) {
            quint64 &shown = m_rowDigests[id];
            if (shown == digest) {
                ++row;
                continue;
            }
            shown = digest;
            const QList<QVariant> values = rowValues(*latest.value(id));
            for (int c = 0; c <= KRPageWidget::COL_INTERPRETER; ++c) {
                const QModelIndex cell = m_model.index(row, c);
                if (cell.data(Qt::EditRole) != values[c]) m_model.setData(cell, values[c], Qt::EditRole);
            }
            ++row;
            continue;
        }
        if (present.contains(id)) {
            // A known participant in another place: the list's order is laid out again.
            m_model.removeRows(0, m_model.rowCount());
            m_rowDigests.clear();
            for (const int each : order) {
                m_model.appendRow(newRow(rowValues(*latest.value(each))));
                m_rowDigests.insert(each, rowDigest(*latest.value(each)));
            }
            return;
        }
        m_model.insertRow(row, newRow(rowValues(*latest.value(id))));
        ids.insert(ids.begin() + row, id);
        m_rowDigests.insert(id, digest);
        ++row;
    }
}
