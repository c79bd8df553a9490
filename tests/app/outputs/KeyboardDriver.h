#pragma once
// Works the lists of an output table's boxes with the keys alone, as an operator without a pointer does.

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest/QTest>

namespace keyboard {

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
