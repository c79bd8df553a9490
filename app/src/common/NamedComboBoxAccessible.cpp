#include "common/NamedComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace {
QAccessibleInterface *namedComboBoxFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto *box = qobject_cast<QComboBox *>(object);
    // An editable box's text field is a child of its own: the desktop's interface keeps it.
    if (!box || box->isEditable()) return nullptr;
    // The interface is made once for the box, on the first question a reader asks of it: from then on a choice the
    // operator makes in the box that has the keys is told. The room's own changes are drawn with the box's signals
    // blocked and are read at the next visit.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
        if (!QAccessible::isActive() || !box->hasFocus() || box->isEditable()) return;
        const QString shown = box->currentText();
        if (shown.isEmpty()) return;
        QAccessibleTextInsertEvent told(box, 0, shown);
        QAccessible::updateAccessibility(&told);
    });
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

QString NamedComboBoxAccessible::shown() const {
    // A box that shows no choice says so: a reader says nothing of an empty value.
    const QString text = box()->currentText();
    return text.isEmpty() && box()->currentIndex() < 0 ? QStringLiteral("No choice") : text;
}

QString NamedComboBoxAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = box()->accessibleName();
        return name.isEmpty() ? box()->currentText() : name;
    }
    case QAccessible::Value:
        return shown();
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

void *NamedComboBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString NamedComboBoxAccessible::text(int startOffset, int endOffset) const {
    const QString shown = this->shown();
    startOffset = std::clamp(startOffset, 0, int(shown.size()));
    endOffset = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int NamedComboBoxAccessible::characterCount() const { return int(shown().size()); }

int NamedComboBoxAccessible::selectionCount() const { return shown().isEmpty() ? 0 : 1; }

void NamedComboBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

QString NamedComboBoxAccessible::attributes(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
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
