#pragma once
// What a screen reader is told of a closed, non-editable combo box: its name is the name the application gave it (its
// label's text, or its column and row in a table), its value the choice it shows. The desktop's own interface names
// such a box by its value alone ('8', '1080p', 'Left'), so that a reader cannot tell one box from the next. A box
// with no name of its own is still named by its value. The open list is the box's one child.

#include <QAccessibleWidget>

class QComboBox;

class NamedComboBoxAccessible : public QAccessibleWidget {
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

private:
    QComboBox *box() const;
};
