#pragma once
// Drives a participant selection dialog as the operator would.

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"

inline void selectParticipantRow(ParticipantsSelectionDialog *dialog, int userId) {
    auto *proxy = dialog->proxyModel();
    for (int r = 0; r < proxy->rowCount(); ++r)
        if (proxy->index(r, 1).data().toString() == QString::number(userId))
            dialog->tableView()->setCurrentIndex(dialog->tableView()->model()->index(r, 0));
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
