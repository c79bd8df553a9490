#pragma once
// Draws the NDI table's cells from the model (the room's status, the content and selection as controls, the
// participant as a button, the marker of the next channel automatic assignment fills in its own column) and, while
// a cell is edited,
// gives it a combo box whose choice goes back through the model.

#include <QStyledItemDelegate>

class NDIOutputDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit NDIOutputDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // Where a cell draws its control.
    static QRect controlRect(const QRect &cell);
};
