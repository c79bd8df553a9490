#include "dialogs/ScrollEventFilter.h"

#include <QEvent>

bool ScrollEventFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
