#pragma once
// What a screen reader is told of the room tabs: a page tab list, named by the room shown, whose children are the
// rooms' tabs (each a page tab named by its room, described by its pairing status, selected while its page shows) and
// then the tabs' "×" buttons, so that a reader that reaches a "×" by the keys finds it in the window's tree. The
// desktop's own interface of a tab bar lists its tabs and scroll buttons only: a "×" with the keys is not in the tree,
// and a reader passes over it.
//
// The rooms' pages under the tabs (the stacked widget named kPagesObjectName) are a plain container for a reader: the
// desktop's interface reports a stacked widget as a layered pane, which a reader names on every move of the keys into
// a page and whenever the keys come back to the window.

#include <QAccessibleWidget>
#include <QList>

class QTabBar;

class RoomTabsAccessible : public QAccessibleWidget {
public:
    // The tab bar named kObjectName is read through this interface, and the pages named kPagesObjectName as a plain
    // container; once is enough, later calls do nothing.
    static void install();
    static constexpr const char *kObjectName = "roomTabs";
    static constexpr const char *kPagesObjectName = "roomPages";

    explicit RoomTabsAccessible(QTabBar *bar);
    ~RoomTabsAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

private:
    QTabBar *bar() const;
    // The tabs' "×" buttons, in the order of their tabs.
    QList<QWidget *> buttons() const;
    // The tabs' interfaces, one an index, made as they are asked for and registered with the accessibility cache.
    mutable QList<QAccessible::Id> m_tabs;
};
