#include "room/PageScrollArea.h"

#include <QApplication>

PageScrollArea::PageScrollArea(QWidget *parent) : QScrollArea(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!now || !widget() || !widget()->isAncestorOf(now) || !now->isVisible()) return;
        // Within the window the keys go where the operator moves them (Tab scrolls, a click is on what is seen).
        if (old && old->window() == now->window()) return;
        ensureWidgetVisible(now);
    });
}

bool PageScrollArea::focusNextPrevChild(bool next) {
    // A control that is going is hidden by the time it hands the focus on; one the operator tabs from is not.
    const QWidget *from = QApplication::focusWidget();
    if (from && !from->isVisible() && widget() && widget()->isAncestorOf(from))
        return QWidget::focusNextPrevChild(next);
    return QScrollArea::focusNextPrevChild(next);
}
