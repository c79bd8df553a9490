#pragma once
// Draws a true/false cell as a centred check box and toggles it on a left click inside the box or on Space/Select,
// without ever opening an editor.

#include <QStyledItemDelegate>

class CheckBoxItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckBoxItemDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
