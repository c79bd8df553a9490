#pragma once
// What the HWIO table shows, read as the operator sees it: a cell's text (its box's choice, its button's or its
// status label's text, its item's), the label of a row's status cell, and the participant picker the table opens.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/KRHWIOTableWidget.h"

namespace hwiofx {

inline QLabel *statusLabelOf(const KRHWIOTableWidget &table, int row) {
    QWidget *cell = table.get_cell_widget(row, KRHWIOTableWidget::COL_STATUS);
    return cell ? cell->findChild<QLabel *>() : nullptr;
}

inline QString shownText(const KRHWIOTableWidget &table, int row, int column) {
    if (column == KRHWIOTableWidget::COL_STATUS) {
        const QLabel *label = statusLabelOf(table, row);
        return label ? label->text() : QString();
    }
    if (const QComboBox *box = table.get_cell_comboBox(row, column)) return box->currentText();
    if (const QPushButton *button = table.get_cell_pushbtn(row, column)) return button->text();
    const QTableWidgetItem *cell = row >= 0 && row < table.rowCount() ? table.item(row, column) : nullptr;
    return cell ? cell->text() : QString();
}

// The picker is the table's own child dialog.
inline ParticipantsSelectionDialog *pickerOf(const KRHWIOTableWidget &table) {
    return table.findChild<ParticipantsSelectionDialog *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace hwiofx
