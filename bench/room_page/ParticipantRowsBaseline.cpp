/*
 * Brings an item model into line with a participant list handed over whole. Rows whose ids are
 * gone are removed first; one walk over the list then skips, updates or inserts a row at each
 * place, and a known id met out of place ends the walk in a full rebuild. A digest kept per user
 * id lets an unchanged row pass without its values being built again.
 */
#include "ParticipantRowsBaseline.h"

#include "ParticipantItemRows.h"

#include "AutoAssignCandidates.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantListByUser.h"
#include "room/ParticipantTexts.h"

namespace {
// A value's position is its column number: follow reads this list by index up to COL_INTERPRETER,
// so order and length must match the columns.
QList<QVariant> rowValues(const KRCSDK::MeetingParticipant &p) {
    return {QString::fromStdString(p.userName),
            p.userID,
            QString::fromStdString(p.userGuid),
            ParticipantTexts::role(p),
            ParticipantTexts::audio(p.audioStatus),
            ParticipantTexts::video(p.videoStatus),
            QString(),
            ParticipantTexts::hand(p),
            ParticipantTexts::interpreter(p)};
}
// The items have no owner until the caller hands the row to the model, which then deletes them.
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
    // The answers of this call and of the two look-ups below are dropped; they run while the model
    // has no rows.
    AutoAssignCandidates::Reading reading(true, true, true, 0);
    m_candidates->first(reading, 1, {});
    ParticipantItemRows::findUniqueRow(&m_model, KRPageWidget::COL_ID, QString());
    ParticipantItemRows::findUniqueRow(&m_model, KRPageWidget::COL_GUID, QString());
    for (std::unique_ptr<ParticipantsSelectionDialog> &picker : m_pickers) {
        picker = std::make_unique<ParticipantsSelectionDialog>();
        picker->setParticipantsModel(&m_model);
    }
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
ParticipantRowsBaseline::~ParticipantRowsBaseline() = default;

void ParticipantRowsBaseline::follow(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    const ParticipantListByUser byUser(participants);
    const auto &latest = byUser.latest;
    const auto &order = byUser.order;
    // The model's user ids, read once and kept in step with the rows removed and inserted below.
    std::vector<int> ids(size_t(m_model.rowCount()));
    for (size_t row = 0; row < ids.size(); ++row)
        ids[row] = m_model.index(int(row), KRPageWidget::COL_ID).data(Qt::EditRole).toInt();
    const auto idAt = [&ids](int row) { return ids[size_t(row)]; };
    // Rows of participants no longer listed go, in runs from the bottom up.
    byUser.removeUnlisted(m_model.rowCount(), idAt, [&](int first, int last) {
        // Digests go before the ids are erased, since idAt reads those ids.
        for (int gone = first; gone <= last; ++gone)
            m_rowDigests.remove(idAt(gone));
        m_model.removeRows(first, last - first + 1);
        ids.erase(ids.begin() + first, ids.begin() + last + 1);
    });
    // Only membership is asked of this map: the row numbers go stale once a row is inserted below.
    QHash<int, int> present;
    present.reserve(m_model.rowCount());
    for (int row = 0; row < m_model.rowCount(); ++row)
        present.insert(idAt(row), row);
    int row = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int id = order[i];
        const quint64 digest = ParticipantTexts::digest(*latest.value(id));
        // Rows above `row` already match the list. With rows 1, 3 and list 1, 2, 3, id 2 is
        // inserted at row 1, and 3 then matches at row 2.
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
                // Cells are compared one by one, so equal ones are not written.
                if (cell.data(Qt::EditRole) != values[c]) m_model.setData(cell, values[c], Qt::EditRole);
            }
            ++row;
            continue;
        }
        // With rows 1, 2, 3 and list 2, 1, 3, row 0 holds 1 while 2 is present further down;
        // inserting 2 would list it twice.
        if (present.contains(id)) {
            // A known participant in another place: the list's order is laid out again.
            m_model.removeRows(0, m_model.rowCount());
            m_rowDigests.clear();
            for (const int each : order) {
                m_model.appendRow(newRow(rowValues(*latest.value(each))));
                m_rowDigests.insert(each, ParticipantTexts::digest(*latest.value(each)));
            }
            // The whole list is laid out by now, and `ids` and `present` no longer describe the
            // model.
            return;
        }
        m_model.insertRow(row, newRow(rowValues(*latest.value(id))));
        ids.insert(ids.begin() + row, id);
        m_rowDigests.insert(id, digest);
        ++row;
    }
}
