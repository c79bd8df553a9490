#pragma once
// Drives a participant selection dialog as the operator would.

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>

#include "common/ParticipantColumns.h"
#include "dialogs/ParticipantsSelectionDialog.h"

// The dialog's list of participants, as the operator sees it.
inline QTableView *participantList(const ParticipantsSelectionDialog *dialog) {
    return dialog->findChild<QTableView *>(QStringLiteral("dante_tableview"));
}

// The user id on a row of the list; 0 when the row holds none.
inline int userOnRow(const ParticipantsSelectionDialog *dialog, int row) {
    // The list shows no id: the row's id is read from the participant model's row behind it.
    const auto *rows = qobject_cast<const QAbstractProxyModel *>(participantList(dialog)->model());
    if (!rows) return 0;
    return rows->mapToSource(rows->index(row, 0)).siblingAtColumn(ParticipantColumns::Id).data().toInt();
}

// The list's column titles, left to right.
inline QStringList listedHeaders(const ParticipantsSelectionDialog *dialog) {
    QStringList headers;
    const QAbstractItemModel *rows = participantList(dialog)->model();
    for (int c = 0; rows && c < rows->columnCount(); ++c)
        headers << rows->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// The user id of the row the operator chose (current and selected); 0 when nobody is chosen.
inline int chosenUser(const ParticipantsSelectionDialog *dialog) {
    const QTableView *list = participantList(dialog);
    const QModelIndex current = list->currentIndex();
    if (!current.isValid() || !list->selectionModel()->isRowSelected(current.row())) return 0;
    return userOnRow(dialog, current.row());
}

// The names the list shows, top to bottom.
inline QStringList listedNames(const ParticipantsSelectionDialog *dialog) {
    QStringList names;
    const QAbstractItemModel *rows = participantList(dialog)->model();
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        names << rows->index(r, ParticipantColumns::Name).data().toString();
    return names;
}

inline void selectParticipantRow(ParticipantsSelectionDialog *dialog, int userId) {
    QTableView *list = participantList(dialog);
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (userOnRow(dialog, r) == userId) list->setCurrentIndex(list->model()->index(r, 0));
}

inline void pressConfirm(ParticipantsSelectionDialog *dialog) {
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Apply)->click();
}

inline void pressCancel(ParticipantsSelectionDialog *dialog) {
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
}

inline void pressClear(ParticipantsSelectionDialog *dialog) {
    QPushButton *clear = dialog->findChild<QPushButton *>(QStringLiteral("clearCurrentAssignment_btn"));
    emit clear->pressed();
}
