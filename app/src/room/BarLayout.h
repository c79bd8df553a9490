#pragma once
// The room page's bottom bar: one row, the widgets before the spacer at its left and those after it at its right;
// where the row is too narrow for them all, those after the spacer go to a second row, at its right, so that every
// button keeps its whole text.

#include <QLayout>
#include <QList>

class BarLayout : public QLayout {
public:
    explicit BarLayout(QWidget *parent = nullptr) : QLayout(parent) {}
    ~BarLayout() override;

    // The widget that parts the left group from the right one and takes the width between them.
    void setSpacer(QWidget *spacer) { m_spacer = spacer; }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

    // True when the right group has a row of its own at this width.
    bool wraps(int width) const;

private:
    struct Row {
        int width = 0;
        int height = 0;
    };
    // The left group (before the spacer) and the right one, shown widgets only.
    Row group(bool right) const;
    bool isSpacer(const QLayoutItem *item) const { return m_spacer && item->widget() == m_spacer; }

    QList<QLayoutItem *> m_items;
    QWidget *m_spacer = nullptr;
};
