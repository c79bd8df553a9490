#pragma once
// Reads and works the Dante table's cells as the operator sees them: its content and signal boxes, the participant
// button, the status label and the automatic assignment's mark.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"

namespace dantetable {

inline QComboBox *content(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QComboBox *>(table->cellWidget(row, DanteOutputsModel::ColContent));
}

inline QComboBox *signal(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QComboBox *>(table->cellWidget(row, DanteOutputsModel::ColSignal));
}

inline QPushButton *button(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QPushButton *>(table->cellWidget(row, DanteOutputsModel::ColSelection));
}

inline QLabel *statusLabel(const KRDanteTableWidget *table, int row) {
    QWidget *cell = table->cellWidget(row, DanteOutputsModel::ColStatus);
    return cell ? cell->findChild<QLabel *>() : nullptr;
}

// The state the status label shows, whole (the label elides it where the column is too narrow); "" without one.
inline QString status(const KRDanteTableWidget *table, int row) {
    const QLabel *label = statusLabel(table, row);
    return label ? label->accessibleName() : QString();
}

// What the participant cell shows: the button's text, "" without a button.
inline QString selection(const KRDanteTableWidget *table, int row) {
    const QPushButton *b = button(table, row);
    return b ? b->text() : QString();
}

inline bool marked(const KRDanteTableWidget *table, int row) {
    return table->cellWidget(row, DanteOutputsModel::ColAutoAssign) != nullptr;
}

} // namespace dantetable
