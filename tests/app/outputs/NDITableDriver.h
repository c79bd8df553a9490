#pragma once
// Drives the NDI table as the operator does, through its cells' widgets: an item of a row's content or selection box
// chosen, a participant button pressed; and reads what a row's widgets show.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>

#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"

namespace ndidriver {

inline QComboBox *contentBox(const KRNDITableWidget *t, int row) {
    return qobject_cast<QComboBox *>(t->cellWidget(row, NDIOutputsModel::ContentColumn));
}
// The row's gallery page, screenshare or pin group box; null when the cell holds none.
inline QComboBox *selectionBox(const KRNDITableWidget *t, int row) {
    return qobject_cast<QComboBox *>(t->cellWidget(row, NDIOutputsModel::SelectionColumn));
}
inline QPushButton *participantButton(const KRNDITableWidget *t, int row) {
    return qobject_cast<QPushButton *>(t->cellWidget(row, NDIOutputsModel::SelectionColumn));
}
inline QLabel *statusLabel(const KRNDITableWidget *t, int row) {
    QWidget *cell = t->cellWidget(row, NDIOutputsModel::StatusColumn);
    return cell ? cell->findChild<QLabel *>() : nullptr;
}

// Chooses the item of the box as a click on it does; false when there is no box. The same item again changes
// nothing.
inline bool choose(QComboBox *box, int item) {
    if (!box) return false;
    if (box->currentIndex() != item) box->setCurrentIndex(item);
    return true;
}

inline bool chooseContent(KRNDITableWidget *t, int row, int choice) { return choose(contentBox(t, row), choice); }

// The selection box's item (0-based: "Gallery Page 1" is 0).
inline bool chooseSelection(KRNDITableWidget *t, int row, int item) { return choose(selectionBox(t, row), item); }

// Presses the row's participant button (which opens the picker); false when the row has none.
inline bool clickParticipant(KRNDITableWidget *t, int row) {
    QPushButton *button = participantButton(t, row);
    if (!button) return false;
    button->click();
    return true;
}

// The status as the operator reads it (the label's text without its markup).
inline QString status(const KRNDITableWidget *t, int row) {
    const QLabel *label = statusLabel(t, row);
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}
inline QString statusToolTip(const KRNDITableWidget *t, int row) {
    const QLabel *label = statusLabel(t, row);
    return label ? label->toolTip() : QString();
}
inline QString content(const KRNDITableWidget *t, int row) { return t->getChannelContentString(row); }
// The selection box's item or the participant button's text, empty when the cell holds neither.
inline QString selection(const KRNDITableWidget *t, int row) {
    if (const QPushButton *button = participantButton(t, row)) return button->text();
    return t->getChannelSelectionString(row);
}
inline int sourceId(const KRNDITableWidget *t, int row) {
    const QComboBox *box = contentBox(t, row);
    return box ? box->property("sourceID").toInt() : 0;
}
// The marker of the channel automatic assignment fills next.
inline bool marked(const KRNDITableWidget *t, int row) {
    return qobject_cast<QLabel *>(t->cellWidget(row, NDIOutputsModel::AutoAssignColumn)) != nullptr;
}

} // namespace ndidriver
