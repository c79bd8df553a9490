// The HWIO table's edits: a box's choice, a participant picked or cleared in the dialog, each handed to the room's
// HWIO outputs model, which sends it and says what the row shows next. A choice the model does not take leaves the
// row showing the model's state again.

#include <QComboBox>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/KRHWIOTableWidget.h"

int KRHWIOTableWidget::senderRow() const {
    auto *widget = qobject_cast<QWidget *>(sender());
    if (!widget) return -1;
    // A row inserted or removed above moves the widgets when the view next lays out its cells.
    const_cast<KRHWIOTableWidget *>(this)->executeDelayedItemsLayout();
    const QModelIndex at = indexAt(widget->pos());
    if (at.isValid() && cellWidget(at.row(), at.column()) == widget) return at.row();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (cellWidget(r, c) == widget) return r;
    return -1;
}

void KRHWIOTableWidget::refuseChoice(int row) {
    drawRow(row);
    chainCellWidgets();
}

void KRHWIOTableWidget::onIOmodeChanged(int newIndex) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) return;
    const QVariant device = box->property("deviceID"), channel = box->property("channelID");
    if (!device.isValid() || !channel.isValid()) return;
    const int row = findRowForChannel(device.toUInt(), channel.toUInt());
    if (row < 0) return;
    if (!m_model->setMode(row, box->itemText(newIndex))) refuseChoice(row);
}

void KRHWIOTableWidget::onContentChanged(int newContentIndex) {
    const int row = senderRow();
    if (row >= 0 && !m_model->setContent(row, newContentIndex)) refuseChoice(row);
}

void KRHWIOTableWidget::onResolutionChanged(int newIndex) {
    const int row = senderRow();
    auto *box = qobject_cast<QComboBox *>(sender());
    if (row >= 0 && box && !m_model->setResolution(row, box->itemText(newIndex))) refuseChoice(row);
}

void KRHWIOTableWidget::onAudiomixChanged(int newIndex) {
    const int row = senderRow();
    if (row >= 0 && !m_model->setAudioMix(row, newIndex)) refuseChoice(row);
}

// The four selection boxes: item i is number i + 1.
void KRHWIOTableWidget::onVirtualInputChanged(int newIndex) {
    const int row = senderRow();
    if (row >= 0 && !m_model->setSelection(row, newIndex + 1)) refuseChoice(row);
}

void KRHWIOTableWidget::onScreenshareSelectionChanged(int newIndex) { onVirtualInputChanged(newIndex); }

void KRHWIOTableWidget::onPingroupSelectionChanged(int newIndex) { onVirtualInputChanged(newIndex); }

void KRHWIOTableWidget::onGalleryPageSelectionChanged(int newIndex) { onVirtualInputChanged(newIndex); }

void KRHWIOTableWidget::onParticipantsButtonClicked() {
    const int row = senderRow();
    const HWIOOutputsModel::Channel *c = m_model->channel(row);
    if (!c || !m_dialog) return;
    m_dialog->setProperty("rowForClickedParticipantSelectionButton", row);
    // The rows may be rebuilt from the room's device list while the dialog is open: the channel is kept by id.
    m_dialogDevice = c->deviceID;
    m_dialogChannel = c->channelID;
    m_dialog->open();
}

int KRHWIOTableWidget::dialogTargetRow() const {
    if (!m_dialog || m_dialog->property("rowForClickedParticipantSelectionButton").isNull()) return -1;
    return m_model->findRowForChannel(m_dialogDevice, m_dialogChannel);
}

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
