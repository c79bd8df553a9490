#pragma once
// The status cell of the widget tables the benchmarks measure against: the text in the row's status cell, the cell's
// label reused where there is one (as those tables did).

#include <QLabel>
#include <QString>
#include <QTableWidget>

#include "outputs/OutputTableCells.h"

namespace baseline {

inline void showStatus(QTableWidget *table, int row, int column, const QString &html) {
    if (QWidget *cell = table->cellWidget(row, column))
        if (auto *label = cell->findChild<QLabel *>(QStringLiteral("statusLabel"))) {
            label->setText(html);
            return;
        }
    table->setCellWidget(row, column, OutputTableCells::makeStatusCell(html));
}

} // namespace baseline
