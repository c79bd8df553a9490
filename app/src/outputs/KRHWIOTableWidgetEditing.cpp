// The HWIO table's participant picker flow: the dialog opens for one channel, by device and channel id, and its
// choice goes to the model for that channel.

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/KRHWIOTableWidget.h"

void KRHWIOTableWidget::onParticipantsButtonClicked(const QModelIndex &index) {
    const HWIOOutputsModel::Channel *c = m_model->channel(index.row());
    if (!c || !m_dialog) return;
    // The rows may be rebuilt from the room's device list while the dialog is open: the channel is kept by id.
    m_dialogDevice = c->deviceID;
    m_dialogChannel = c->channelID;
    m_dialog->open();
}

int KRHWIOTableWidget::dialogTargetRow() const { return m_model->findRow(m_dialogDevice, m_dialogChannel); }

void KRHWIOTableWidget::onParticipantSelected(int userID, int forRow) {
    const int row = forRow == -1 ? dialogTargetRow() : forRow;
    // The channel left the table while the dialog was open: the choice has no target.
    if (row < 0) return;
    m_model->chooseParticipant(row, userID, forRow == -1);
}

void KRHWIOTableWidget::onClearParticipantAssignment() {
    const int row = dialogTargetRow();
    if (row >= 0) m_model->clearParticipant(row);
}
