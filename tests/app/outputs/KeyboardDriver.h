#pragma once
// Works an output table with the keys alone, as an operator without a pointer does.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableView>
#include <QtTest/QTest>

namespace keyboard {

// Moves the table's current cell to (row, column) with the arrow keys; false when the arrows do not get there.
inline bool arrowTo(QTableView *table, int row, int column) {
    const QModelIndex target = table->model()->index(row, column);
    for (int i = 0; i < 64 && table->currentIndex() != target; ++i) {
        const QModelIndex at = table->currentIndex();
        const Qt::Key key = !at.isValid() || at.row() < row ? Qt::Key_Down
                            : at.row() > row                ? Qt::Key_Up
                            : at.column() < column          ? Qt::Key_Right
                                                            : Qt::Key_Left;
        QTest::keyClick(table, key);
    }
    return table->currentIndex() == target;
}

// In the open list of a combo box, goes to the item with the arrows and takes it with Return; false when the list is
// not open or the arrows do not reach the item.
inline bool chooseInList(QComboBox *box, int item) {
    if (!box || !box->view()->isVisible()) return false;
    QAbstractItemView *list = box->view();
    for (int i = 0; i < 32 && list->currentIndex().row() != item; ++i)
        QTest::keyClick(list, list->currentIndex().row() < item ? Qt::Key_Down : Qt::Key_Up);
    if (list->currentIndex().row() != item) return false;
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

} // namespace keyboard
