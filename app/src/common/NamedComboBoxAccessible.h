#pragma once
// What a screen reader is told of a closed, non-editable combo box: its name is the name the application gave it (its
// label's text, or its column and row in a table), its value the choice it shows ("No choice" when it shows none). The desktop's own interface names
// such a box by its value alone ('8', '1080p', 'Left'), so that a reader cannot tell one box from the next. A box
// with no name of its own is still named by its value. The open list is the box's one child.
//
// The choice is also the box's text, the one place the desktop's readers look for a closed box's value, offered as one
// selected run as a box with a text field shows it after a choice; when the operator changes the choice of the box
// that has the keys, the new choice is told as text put in its place, which a reader says.

#include <QAccessibleWidget>

class QComboBox;

class NamedComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedComboBoxAccessible(QComboBox *box);

    // Makes every non-editable combo box of the application use this interface; once is enough, later calls do
    // nothing.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // The choice as text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override;

private:
    QComboBox *box() const;
    // The choice the box shows, or "No choice" when it shows none.
    QString shown() const;
};
