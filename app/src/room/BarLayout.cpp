/*
 * Measures and places the bar's items as two groups, split where the spacer sits in the item list.
 * Every size answer and the placement start from the same group measurements, taken afresh on each
 * call, and one width test picks one row or two, so the height reported for a width matches the
 * rows then laid out.
 */
#include "room/BarLayout.h"

#include <QWidget>

#include <algorithm>

// Ends when takeAt returns null on the empty list. Only the layout items are deleted, not their
// widgets.
BarLayout::~BarLayout() {
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

// The caller owns the returned item.
QLayoutItem *BarLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

BarLayout::Row BarLayout::group(bool right) const {
    Row row;
    bool after = false;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        // The spacer adds no width of its own; with no spacer in the list, every item counts as
        // left.
        if (isSpacer(item)) {
            after = true;
            continue;
        }
        if (after != right || item->isEmpty()) continue;
        // setGeometry must size items by this same expression, or the right group would miss the
        // edge.
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        row.width += hint.width();
        row.height = std::max(row.height, hint.height());
        ++shown;
    }
    // Gaps lie only between shown items: three of 100 with spacing 8 give 316.
    if (shown > 1) row.width += (shown - 1) * spacing();
    return row;
}

bool BarLayout::wraps(int width) const {
    const QMargins m = contentsMargins();
    const Row left = group(false), right = group(true);
    const int gap = left.width && right.width ? spacing() : 0;
    // An exact fit stays on one row: groups of 300 and 200, spacing 8 and side margins of 12 wrap
    // at 531, not at 532.
    return left.width + gap + right.width > width - m.left() - m.right();
}

QSize BarLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    const Row left = group(false), right = group(true);
    const int gap = left.width && right.width ? spacing() : 0;
    return {left.width + gap + right.width + m.left() + m.right(),
            std::max(left.height, right.height) + m.top() + m.bottom()};
}

// As narrow as the wider group, since the groups can stack.
QSize BarLayout::minimumSize() const {
    const QMargins m = contentsMargins();
    const Row left = group(false), right = group(true);
    return {std::max(left.width, right.width) + m.left() + m.right(),
            left.height + right.height + spacing() + m.top() + m.bottom()};
}

int BarLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const Row left = group(false), right = group(true);
    if (!wraps(width)) return std::max(left.height, right.height) + m.top() + m.bottom();
    return left.height + (left.height && right.height ? spacing() : 0) + right.height + m.top() + m.bottom();
}

void BarLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Takes the full width, because wraps subtracts the margins itself.
    const bool twoRows = wraps(rect.width());
    const Row left = group(false), right = group(true);
    const int firstHeight = twoRows ? left.height : std::max(left.height, right.height);
    const QRect first(area.left(), area.top(), area.width(), firstHeight);
    const QRect second =
        twoRows ? QRect(area.left(), area.top() + left.height + spacing(), area.width(), right.height) : first;
    // The left group from the left edge, the right one up to the right edge, each centred on its row's height.
    int x = first.left();
    QLayoutItem *spacer = nullptr;
    bool after = false;
    for (QLayoutItem *item : m_items) {
        if (isSpacer(item)) {
            spacer = item;
            after = true;
            continue;
        }
        if (after || item->isEmpty()) continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        item->setGeometry(QRect(x, first.top() + (first.height() - hint.height()) / 2, hint.width(), hint.height()));
        x += hint.width() + spacing();
    }
    const int leftEnd = x;
    // QRect::right() is the last pixel inside, hence the + 1.
    x = second.right() + 1 - right.width;
    const int rightStart = x;
    after = false;
    for (QLayoutItem *item : m_items) {
        if (isSpacer(item)) {
            after = true;
            continue;
        }
        if (!after || item->isEmpty()) continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        item->setGeometry(QRect(x, second.top() + (second.height() - hint.height()) / 2, hint.width(), hint.height()));
        x += hint.width() + spacing();
    }
    if (spacer) {
        const int end = twoRows ? first.right() + 1 : rightStart;
        // leftEnd already includes a trailing gap, so a left group filling the row would give a
        // negative width without the clamp.
        spacer->setGeometry(QRect(leftEnd, first.top(), std::max(0, end - leftEnd), first.height()));
    }
}
