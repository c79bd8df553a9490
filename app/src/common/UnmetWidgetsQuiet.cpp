#include "common/UnmetWidgetsQuiet.h"

#include <QAccessible>
#include <QWidget>

namespace {
// The property that marks a widget that has been shown.
const char *const kMet = "_readerMet";

QAccessible::UpdateHandler g_next = nullptr;

// Changes of what a widget is and shows; its coming and going (made, shown, hidden, destroyed), the focus and the
// rest are always told.
bool isChange(QAccessible::Event type) {
    switch (type) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::StateChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

void filter(QAccessibleEvent *event);

void forward(QAccessibleEvent *event) {
    // The next handler (the platform's bridge when there is none) takes the event as it would without this one.
    QAccessible::installUpdateHandler(g_next);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filter);
}

void filter(QAccessibleEvent *event) {
    // A table's change was taken by the table's interface before any handler runs; given on, it would be taken twice.
    // The desktop's bridge tells readers nothing of it.
    if (event->type() == QAccessible::TableModelChanged) return;
    QObject *object = event->object();
    if (object && object->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(object);
        if (event->type() == QAccessible::ObjectShow)
            widget->setProperty(kMet, true);
        else if (isChange(event->type()) && !widget->isVisible() && !widget->property(kMet).toBool())
            return;
    }
    forward(event);
}
} // namespace

void UnmetWidgetsQuiet::install() {
    static const bool installed = [] {
        g_next = QAccessible::installUpdateHandler(&filter);
        return true;
    }();
    (void)installed;
}
