#pragma once
// The editors of the HWIO table's cells: a combo box for the mode, content, selection, video setting and audio
// mix, a button for a Participant output's participant. Each is drawn from the model (its choices and the choice
// shown) and hands the operator's choice back to the model; it keeps nothing of its own.

#include <QStyledItemDelegate>

class HWIOItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // A cell with an editor is as wide as its text in the editor's frame and drop-down arrow.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The editor kind a cell's editor was made for ("" for none).
    static QString kindOf(const QWidget *editor);

signals:
    void participantButtonPressed(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
