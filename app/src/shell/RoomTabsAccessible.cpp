/*
 * A factory registered with Qt's accessibility picks the tab bar and the pages widget by class and
 * object name, and gives each its own interface. The bar's interface numbers its children in one
 * run, tabs first and then the tabs' buttons, and child(), childCount() and indexOfChild() must
 * agree on that order. Tab interfaces are made on demand and kept by id in m_tabs; each stands for
 * a position in the bar, not for a certain room. Qt caches the interface of an object, so
 * install() has to run before the bar is first asked for one.
 */
#include "shell/RoomTabsAccessible.h"

#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace {

// One room's tab: what it says is read from the bar each time, by the tab's index.
class RoomTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RoomTabAccessible(QTabBar *bar, int index) : m_bar(bar), m_index(index) {}

    void *interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters because the result is a void pointer: the action interface is the
        // second base, and a plain `this` would point at the first.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // A tab is not a QObject. indexOfChild() relies on this null, with the PageTab role, to tell a
    // tab from a button.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    // The bar may be destroyed or lose tabs while a reader still holds this interface, so the
    // methods that use the index check here first.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return QString();
        if (t == QAccessible::Name) return m_bar->tabText(m_index).trimmed();
        if (t == QAccessible::Description) return m_bar->tabToolTip(m_index);
        return QString();
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = m_index == m_bar->currentIndex();
        s.focused = s.selected && m_bar->hasFocus();
        s.disabled = !m_bar->isTabEnabled(m_index);
        // A tab scrolled out of a crowded bar still has a rectangle, but one outside the bar's
        // own, and counts as invisible.
        s.invisible = !m_bar->isVisible() || !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return QRect();
        const QRect r = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override {
        if (name == pressAction() && isValid()) m_bar->setCurrentIndex(m_index);
    }

private:
    QPointer<QTabBar> m_bar;
    const int m_index;
};

// Qt asks with the object's class name and then with those of its base classes, so a subclass of
// QTabBar is matched too. Returning null leaves the object to other factories and Qt's own
// interfaces.
QAccessibleInterface *roomTabsFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("QStackedWidget") && object &&
        object->objectName() == QLatin1String(RoomTabsAccessible::kPagesObjectName))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Client);
    if (className != QLatin1String("QTabBar") || !object ||
        object->objectName() != QLatin1String(RoomTabsAccessible::kObjectName))
        return nullptr;
    return new RoomTabsAccessible(static_cast<QTabBar *>(object));
}

} // namespace

void RoomTabsAccessible::install() {
    // The static's initializer runs once, which keeps repeated calls from registering the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(roomTabsFactory);
        return true;
    }();
    (void)installed;
}

RoomTabsAccessible::RoomTabsAccessible(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}

// The accessibility cache owns the registered tab interfaces, so they are deleted through it by
// id; an id of 0 marks a tab that was never asked for.
RoomTabsAccessible::~RoomTabsAccessible() {
    for (QAccessible::Id id : std::as_const(m_tabs))
        if (id) QAccessible::deleteAccessibleInterface(id);
}

QTabBar *RoomTabsAccessible::bar() const { return static_cast<QTabBar *>(widget()); }

// Tabs without a right-side button are skipped, so a place in this list need not be the tab's
// index.
QList<QWidget *> RoomTabsAccessible::buttons() const {
    QList<QWidget *> all;
    for (int tab = 0; tab < bar()->count(); ++tab)
        if (QWidget *b = bar()->tabButton(tab, QTabBar::RightSide)) all << b;
    return all;
}

int RoomTabsAccessible::childCount() const { return bar()->count() + int(buttons().size()); }

// With three tabs and buttons on the first and third, children 0 to 2 are tabs and 3 and 4 are
// buttons: index 4 gives 4 - 3 = 1, the third tab's button.
QAccessibleInterface *RoomTabsAccessible::child(int index) const {
    const int tabs = bar()->count();
    if (index < 0) return nullptr;
    if (index < tabs) {
        while (m_tabs.size() <= index)
            m_tabs << QAccessible::Id(0);
        if (!m_tabs[index])
            m_tabs[index] = QAccessible::registerAccessibleInterface(new RoomTabAccessible(bar(), index));
        return QAccessible::accessibleInterface(m_tabs[index]);
    }
    const QList<QWidget *> all = buttons();
    return index - tabs < all.size() ? QAccessible::queryAccessibleInterface(all[index - tabs]) : nullptr;
}

// The reverse of child(). A tab is found by comparing registered interfaces, without making new
// ones; a button's place is offset by the tab count, and an unknown child gives -1.
int RoomTabsAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (!child) return -1;
    if (child->role() == QAccessible::PageTab && !child->object()) {
        for (int i = 0; i < m_tabs.size() && i < bar()->count(); ++i)
            if (m_tabs[i] && QAccessible::accessibleInterface(m_tabs[i]) == child) return i;
        return -1;
    }
    const int at = int(buttons().indexOf(qobject_cast<QWidget *>(child->object())));
    return at < 0 ? -1 : bar()->count() + at;
}

QAccessibleInterface *RoomTabsAccessible::focusChild() const {
    // Only focus on the bar itself counts here; with focus on a tab's button this gives null.
    if (!bar()->hasFocus()) return nullptr;
    return bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
}

QString RoomTabsAccessible::text(QAccessible::Text t) const {
    // Named by the room shown, as a reader that comes to the tabs says where it is.
    if (t == QAccessible::Name && bar()->currentIndex() >= 0) return bar()->tabText(bar()->currentIndex()).trimmed();
    return QAccessibleWidget::text(t);
}
