#pragma once
// The cells of the HWIO table: a combo box for the mode, content, selection, video setting and audio mix, a button
// for a Participant output's participant. A cell is painted from the model as its control looks; the control itself
// (the editor) exists only while the operator uses it: it is drawn from the model (its choices and the choice
// shown), hands the operator's choice back to the model and keeps nothing of its own.

#include <QStyledItemDelegate>

#include <functional>

#include "outputs/ControlLook.h"

class HWIOItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HWIOItemDelegate(QObject *parent = nullptr);
    ~HWIOItemDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // A cell with an editor is as wide as its text in the editor's frame and drop-down arrow.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The editor kind a cell's editor was made for ("" for none).
    static QString kindOf(const QWidget *editor);
    // Called when the drop-down list of a combo box editor closes (the operator chose or left it).
    void setPopupClosed(std::function<void(QWidget *editor)> closed) { m_popupClosed = std::move(closed); }
    // Where a cell's control sits in the cell.
    static QRect controlRect(const QRect &cell, int preferredHeight);

signals:
    void participantButtonPressed(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<void(QWidget *)> m_popupClosed;
    ControlLook m_look;
};
