#include "common/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
QAccessibleInterface *announcerFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("Announcer") || !object || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}
} // namespace

Announcer::Announcer(QWidget *window) : QWidget(window) {
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("announcer"));
    // Outside every layout, no size, no focus, no pointer: nothing of it is seen or reached, a reader only hears it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    show();
}

Announcer *Announcer::of(QWidget *from) {
    if (!from) return nullptr;
    QWidget *window = from->window();
    if (auto *own = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly)) return own;
    return new Announcer(window);
}

void Announcer::say(QWidget *from, const QString &text) {
    // What is not shown says nothing: a page behind another tab, a closed dialog.
    if (text.isEmpty() || !from || !from->isVisible()) return;
    of(from)->announce(text);
}

void Announcer::announce(const QString &text) {
    setAccessibleName(text);
    // A notification is spoken as it shows: its role and its name.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit said(text);
}
