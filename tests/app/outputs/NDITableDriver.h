#pragma once
// Drives the NDI table as the operator does: a cell's editor is opened, an item of its combo box chosen (which
// closes it and sends the choice through the model), or a participant cell clicked; and reads what a row shows.

#include <QComboBox>

#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"

namespace ndidriver {

inline QModelIndex cell(const KRNDITableWidget *t, int row, int column) { return t->model()->index(row, column); }

// The cell's open editor, opened when it is not.
inline QComboBox *openEditor(KRNDITableWidget *t, int row, int column) {
    const QModelIndex index = cell(t, row, column);
    if (!t->indexWidget(index)) t->edit(index);
    return qobject_cast<QComboBox *>(t->indexWidget(index));
}

// Closes the cell's editor without a choice (the operator clicks elsewhere).
inline void closeEditor(KRNDITableWidget *t, int row, int column) {
    if (QWidget *editor = t->indexWidget(cell(t, row, column)))
        emit t->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Opens the cell's combo box and chooses the item; false when the cell offers no combo box.
inline bool choose(KRNDITableWidget *t, int row, int column, int item) {
    QComboBox *box = openEditor(t, row, column);
    if (!box) return false;
    if (box->currentIndex() == item) {
        // The same item again: the box closes unchanged.
        closeEditor(t, row, column);
        return true;
    }
    box->setCurrentIndex(item);
    return true;
}

inline bool chooseContent(KRNDITableWidget *t, int row, int choice) {
    return choose(t, row, NDIOutputsModel::ContentColumn, choice);
}

// The selection box's item (0-based: "Gallery Page 1" is 0).
inline bool chooseSelection(KRNDITableWidget *t, int row, int item) {
    return choose(t, row, NDIOutputsModel::SelectionColumn, item);
}

// A click on the row's participant cell (opens the picker).
inline void clickParticipant(KRNDITableWidget *t, int row) { emit t->clicked(cell(t, row, NDIOutputsModel::SelectionColumn)); }

inline QString status(const KRNDITableWidget *t, int row) {
    return cell(t, row, NDIOutputsModel::StatusColumn).data().toString();
}
inline QString content(const KRNDITableWidget *t, int row) {
    return cell(t, row, NDIOutputsModel::ContentColumn).data().toString();
}
inline QString selection(const KRNDITableWidget *t, int row) {
    return cell(t, row, NDIOutputsModel::SelectionColumn).data().toString();
}
inline int sourceId(const KRNDITableWidget *t, int row) {
    return cell(t, row, 0).data(NDIOutputsModel::SourceIdRole).toInt();
}

} // namespace ndidriver
