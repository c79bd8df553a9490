/*
 * Connects one room's NDI outputs model to the table an operator edits. Model signals come in
 * through connections made in setOutputsModel and end in row inserts, removals or redraws; widget
 * signals come in through the slots, which find the sender's row, pass the choice to the model
 * under the row's channel number and redraw that row. The room's reports and the automatic
 * assignment calls go straight to the model. The participant picker is one dialog shared by all
 * rows, so the row it was opened for is kept on the dialog between opening and result.
 */
#include "outputs/KRNDITableWidget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableAccessible.h"
#include "outputs/OutputTableCells.h"

namespace {
// Names the dynamic property of the dialog that holds the row, counted from 0, whose button opened
// the picker.
const char *const kRowProperty = "rowForClickedParticipantSelectionButton";
using N = NDIOutputsModel;
} // namespace

KRNDITableWidget::KRNDITableWidget(QWidget *parent) : QTableWidget(parent) {
    // Before the first change of the table: a screen reader on at that moment would be handed the desktop's own
    // interface for it, which reads none of its cells, and keep it for the table's life.
    OutputTableAccessible::install();
    setObjectName(QStringLiteral("KRNDITableWidget"));
    // The columns have to exist before the labels are set, because QTableWidget labels only the
    // columns it has.
    setColumnCount(N::ColumnCount);
    setHorizontalHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Content"), QStringLiteral("Selection"), QString()});
    OutputTableCells::titleAutoAssignColumn(this, N::AutoAssignColumn);
    OutputTableCells::showOnly(this);
    // The table is the parent of this first model; setOutputsModel later recognises by that parent
    // a model it has to delete itself.
    setOutputsModel(new NDIOutputsModel(this));
}

// Null and the model already shown are ignored, so once the constructor has run m_model is not
// null again, and the other methods use it without a check.
void KRNDITableWidget::setOutputsModel(NDIOutputsModel *model) {
    if (!model || model == m_model) return;
    // The old model's connections are cut before the new one is connected, otherwise its later row
    // signals would insert or remove rows that belong to the new model.
    for (const QMetaObject::Connection &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // Worked out before m_model is overwritten. A model with another parent belongs to someone
    // else and stays alive when it is replaced.
    NDIOutputsModel *own = m_model && m_model->parent() == this ? m_model : nullptr;
    m_model = model;
    m_modelConnections << connect(model, &NDIOutputsModel::assign_channel, this, &KRNDITableWidget::assign_channel)
                       << connect(model, &NDIOutputsModel::refreshAutoAssigns, this,
                                  &KRNDITableWidget::refreshAutoAssigns)
                       << connect(model, &QAbstractItemModel::modelReset, this, &KRNDITableWidget::redrawAll)
                       << connect(model, &QAbstractItemModel::rowsInserted, this,
                                  [this](const QModelIndex &, int first, int last) { insertRows(first, last); })
                       << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                  [this](const QModelIndex &, int first, int last) { removeRows(first, last); })
                       << connect(model, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex &from, const QModelIndex &to) {
                                      // A change that begins to the right of the status column
                                      // redraws the row's other widgets but leaves its status cell
                                      // alone.
                                      drawRows(from.row(), to.row(), from.column() <= N::StatusColumn);
                                  });
    // The participants go to the model ahead of the redraw, since the texts on the participant
    // buttons are read from the model.
    if (m_participants) model->setParticipantsModel(m_participants);
    redrawAll();
    if (own) own->deleteLater();
}

// The picker is made on the first call and reused for later participant models. Until then
// m_dialog is null and pressing a participant button does nothing.
void KRNDITableWidget::setParticipants_model(QStandardItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        // The dialog's finish code is taken as the chosen user's id, and -1 makes the slot use the
        // row stored on the dialog.
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRNDITableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
    // The names on the buttons come from it.
    drawRows(0, rowCount() - 1);
}

// ---- The operator ---------------------------------------------------------------------------------------------

void KRNDITableWidget::onOutputTypeChanged(int newIndex) {
    // sender() is set only while a signal is being delivered. Without a combo box as sender, rowAt
    // gives -1 and nothing is asked of the model.
    auto *box = qobject_cast<QComboBox *>(sender());
    const int at = rowAt(box);
    if (at < 0) return;
    const QVariant sourceIndex = box->property("sourceIndex");
    // The box's own channel number, counted from 1, goes before its place on screen: a sourceIndex
    // of 3 means row 2. If that row holds another box, the choice is dropped.
    const int row = sourceIndex.isValid() ? sourceIndex.toInt() - 1 : at;
    if (contentBox(row) != box) return;
    m_model->chooseContent(m_model->index(row, 0).data(N::ChannelRole).toInt(), newIndex);
    // The row shows what the model now holds: the asked choice, or the room's state where nothing was asked.
    drawRows(row, row);
}

// Shared by the gallery, screenshare and pin group slots. The sender must still be the box held by
// its row, so a signal from a box already replaced is ignored, as is index -1, which means nothing
// is chosen.
void KRNDITableWidget::chosenSelection(QObject *sender) {
    auto *box = qobject_cast<QComboBox *>(sender);
    const int row = rowAt(box);
    if (row < 0 || selectionBox(row) != box || box->currentIndex() < 0) return;
    // Box entries count from 0 and the model's numbers from 1: the third entry, index 2, is sent
    // as 3, and drawRow turns 3 back into index 2.
    m_model->chooseSelection(m_model->index(row, 0).data(N::ChannelRole).toInt(), box->currentIndex() + 1);
    drawRows(row, row);
}

void KRNDITableWidget::onGalleryPageSelectionChanged(int) { chosenSelection(sender()); }
void KRNDITableWidget::onScreenshareSelectionChanged(int) { chosenSelection(sender()); }
void KRNDITableWidget::onPingroupSelectionChanged(int) { chosenSelection(sender()); }

void KRNDITableWidget::onParticipantsButtonClicked() {
    auto *button = qobject_cast<QPushButton *>(sender());
    const int row = rowAt(button);
    if (row < 0 || participantButton(row) != button || !m_dialog) return;
    // open() returns at once and the result comes later through finished, so the row must be
    // stored where it outlives this call.
    m_dialog->setProperty(kRowProperty, row);
    m_dialog->open();
}

// Gives -1 while there is no dialog or no button has opened it yet. Closing the picker does not
// reset the row.
int KRNDITableWidget::pickerRow() const {
    if (!m_dialog) return -1;
    const QVariant row = m_dialog->property(kRowProperty);
    return row.isValid() ? row.toInt() : -1;
}

void KRNDITableWidget::onParticipantSelected(int userID, int forRow) {
    // A forRow of -1 means the choice came from the picker; the same test is passed to the model
    // as the last argument, telling it apart from a call that names its row.
    const int row = forRow == -1 ? pickerRow() : forRow;
    // The row may have changed while the picker was open: only a participant channel takes a participant.
    if (row < 0 || row >= rowCount() || !contentBox(row) || !participantButton(row)) return;
    // A picker closed without a choice finishes with 0, which the model takes for no one: the channel keeps what it
    // has.
    m_model->chooseParticipant(m_model->index(row, 0).data(N::ChannelRole).toInt(), userID, forRow == -1);
    drawRows(row, row);
}

void KRNDITableWidget::onClearParticipantAssignment() {
    const int row = pickerRow();
    if (row < 0 || row >= rowCount() || !contentBox(row) || !participantButton(row)) return;
    m_model->clearParticipant(m_model->index(row, 0).data(N::ChannelRole).toInt());
    drawRows(row, row);
}

// ---- The room -------------------------------------------------------------------------------------------------

void KRNDITableWidget::processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo) {
    // Nothing is drawn here: the rows follow when the model emits its own change signals.
    m_model->applyUsage(usageInfo.maxNDICount, usageInfo.ndiSources);
}

void KRNDITableWidget::processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_model->applyPinned(sources);
}

void KRNDITableWidget::processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_model->applyPersistent(sources);
}

// Every row gets a status cell showing its status, an "Off" row an empty one.
void KRNDITableWidget::updateAllChannelStatus() {
    // Only rows present on both sides are refreshed: with 4 table rows and 3 channels, rows 0 to
    // 2.
    const int rows = std::min(rowCount(), m_model->rowCount());
    for (int row = 0; row < rows; ++row) {
        if (!contentBox(row)) continue;
        const RowLook look = lookOf(row);
        placeStatusCell(row, look.status, look.statusTip);
    }
}

void KRNDITableWidget::setGalleryGridSize(int height, int width) { m_model->setGalleryGridSize(height, width); }

void KRNDITableWidget::setShareSources(const std::vector<KRCSDK::ShareSource> &first,
                                       const std::vector<KRCSDK::ShareSource> &second) {
    m_shareSources = first;
    m_shareSources2 = second;
}

void KRNDITableWidget::clearSavedShareStates() {
    m_shareSources.clear();
    m_shareSources2.clear();
    m_currentShareSourceId = 0;
}

void KRNDITableWidget::clearInMeetingData() { m_model->meetingEnded(); }

void KRNDITableWidget::updateContentChoicesForKRConnectionState(const KR_CONNECTION_STATE &state) {
    m_model->setConnectionState(state);
}

void KRNDITableWidget::updateNamesOfAssignedParticipants() { m_model->participantsChanged(); }

// ---- Automatic assignment -------------------------------------------------------------------------------------

void KRNDITableWidget::setAutoAssign_enabled(bool enabled) { m_model->setAutoAssign_enabled(enabled); }
int KRNDITableWidget::getNumberOfUnassignedParticipantsChannels() const {
    return m_model->getNumberOfUnassignedParticipantsChannels();
}
QSet<int> KRNDITableWidget::getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }
// The list is passed on by reference, so a change the model makes to it is seen by the caller.
void KRNDITableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
}
void KRNDITableWidget::updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }
void KRNDITableWidget::clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

// ---- Reading rows ---------------------------------------------------------------------------------------------

QString KRNDITableWidget::getChannelContentString(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? box->currentText() : QString();
}

// A participant row holds a button in this column, not a combo box, so it gives an empty string
// here, not the participant's name.
QString KRNDITableWidget::getChannelSelectionString(int row) const {
    const QComboBox *box = selectionBox(row);
    return box ? box->currentText() : QString();
}

// Reads the property drawRow last wrote on the content box; a row without a box gives 0.
int KRNDITableWidget::getChannelSourceType(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? box->property("sourceType").toInt() : 0;
}

int KRNDITableWidget::channelStatus(int channel) const { return m_model->channelStatus(channel); }
