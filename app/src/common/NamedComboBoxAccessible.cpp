#include "common/NamedComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {
QAccessibleInterface *namedComboBoxFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto *box = qobject_cast<QComboBox *>(object);
    // An editable box's text field is a child of its own: the desktop's interface keeps it.
    if (!box || box->isEditable()) return nullptr;
    return new NamedComboBoxAccessible(box);
}
} // namespace

NamedComboBoxAccessible::NamedComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

void NamedComboBoxAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxFactory);
        return true;
    }();
    (void)installed;
}

QComboBox *NamedComboBoxAccessible::box() const { return static_cast<QComboBox *>(widget()); }

QString NamedComboBoxAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = box()->accessibleName();
        return name.isEmpty() ? box()->currentText() : name;
    }
    case QAccessible::Value:
        return box()->currentText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State NamedComboBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view() && box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
}

int NamedComboBoxAccessible::childCount() const { return box()->view() ? 1 : 0; }

QAccessibleInterface *NamedComboBoxAccessible::child(int index) const {
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int NamedComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const {
    return child && box()->view() && child->object() == box()->view() ? 0 : -1;
}

QStringList NamedComboBoxAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void NamedComboBoxAccessible::doAction(const QString &actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
