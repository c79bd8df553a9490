#include "room/PageScrollArea.h"

#include <QApplication>

bool PageScrollArea::focusNextPrevChild(bool next) {
    // A control that is going is hidden by the time it hands the focus on; one the operator tabs from is not.
    const QWidget *from = QApplication::focusWidget();
    if (from && !from->isVisible() && widget() && widget()->isAncestorOf(from))
        return QWidget::focusNextPrevChild(next);
    return QScrollArea::focusNextPrevChild(next);
}
