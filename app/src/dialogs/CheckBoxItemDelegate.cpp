/*
 * Shows a boolean model cell as a check box and flips it in place. Painting and clicking both take
 * the box's position from checkBoxRect, so the spot that reacts is the spot that is drawn. The
 * value is read from the display role and written through the edit role, and no copy of it is kept
 * here.
 */
#include "dialogs/CheckBoxItemDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The style's check box indicator, centred in the cell.
QRect checkBoxRect(const QStyleOptionViewItem &option) {
    QStyleOptionButton button;
    const QRect box = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button);
    const QRect &cell = option.rect;
    // Halves are taken separately for cell and box: a cell at x 10 that is 101 wide puts a 16 wide
    // box at 10 + 51 - 8 = 53.
    const QPoint topLeft(cell.x() + (cell.width() + 1) / 2 - box.width() / 2,
                         cell.y() + (cell.height() + 1) / 2 - box.height() / 2);
    return QRect(topLeft, box.size());
}

} // namespace

CheckBoxItemDelegate::CheckBoxItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *CheckBoxItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const {
    return nullptr;
}

void CheckBoxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    const bool checked = index.data(Qt::DisplayRole).toBool();
    QStyleOptionButton button;
    button.state = (index.flags() & Qt::ItemIsEditable) ? QStyle::State_Enabled : QStyle::State_ReadOnly;
    button.state |= checked ? QStyle::State_On : QStyle::State_Off;
    button.rect = checkBoxRect(option);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter);
}

bool CheckBoxItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !checkBoxRect(option).contains(mouse->position().toPoint()))
            return false;
        // Two quick clicks toggle twice, by their releases; the double click between them is taken
        // without a toggle, or it would count as a third.
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::DisplayRole).toBool();
    // A model that refuses the value leaves the event reported as unhandled.
    return model->setData(index, !checked, Qt::EditRole);
}
