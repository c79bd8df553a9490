#pragma once
// The cells of the Dante table, drawn from the model: the content and signal as combo boxes, the participant as a
// button, the status and the channel's name as text, the mark of the next channel automatic assignment fills. A
// control is painted as it looks (each look drawn once and kept); the control itself (the editor) exists only while
// the operator uses it or a caller asks for it, is drawn from the model and keeps nothing of its own.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "outputs/ControlLook.h"

class DanteItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DanteItemDelegate(QObject *parent = nullptr);
    ~DanteItemDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // The choices reach the model through the table, which also runs the automatic assignment's steps.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Whether the cell shows a control: the content always, the participant on a participant channel, the signal
    // on a channel that carries audio.
    static bool hasControl(const QModelIndex &index);
    // Where a cell's control sits in the cell.
    static QRect controlRect(const QRect &cell);
    static QRect controlRect(const QModelIndex &index, const QRect &cell);
    // The table's controls take choices (a reserved channel's never do).
    void setControlsEnabled(bool enabled) { m_enabled = enabled; }
    // The cell whose control the mouse is over (drawn as hovered); an invalid index for none.
    void setHovered(const QModelIndex &index) { m_hovered = index; }
    QModelIndex hovered() const { return m_hovered; }
    bool controlEnabled(const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

signals:
    // An editor was made for the cell; the table connects its signals.
    void editorCreated(QWidget *editor, const QModelIndex &index);
    // A combo box editor's drop-down list closed (the operator chose or left it).
    void popupClosed(QWidget *editor);

private:
    void paintControl(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    bool m_enabled = true;
    QPersistentModelIndex m_hovered;
    ControlLook m_look;
};
