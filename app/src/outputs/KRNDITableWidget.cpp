#include "outputs/KRNDITableWidget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/NDIOutputDelegate.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"

namespace {
const char *const kRowProperty = "rowForClickedParticipantSelectionButton";
}

KRNDITableWidget::KRNDITableWidget(QWidget *parent) : QTableView(parent) {
    setObjectName(QStringLiteral("KRNDITableWidget"));
    setItemDelegate(new NDIOutputDelegate(this));
    setHorizontalHeader(new TitleHeader(this));
    setMouseTracking(true);
    OutputTableCells::takeKeyboard(this);
    connect(this, &QAbstractItemView::clicked, this, &KRNDITableWidget::onCellClicked);
    setOutputsModel(new NDIOutputsModel(this));
}

void KRNDITableWidget::setOutputsModel(NDIOutputsModel *model) {
    if (!model || model == m_model) return;
    disconnect(m_assignForward);
    disconnect(m_refreshForward);
    NDIOutputsModel *own = m_model && m_model->parent() == this ? m_model : nullptr;
    m_model = model;
    setModel(model);
    m_assignForward = connect(model, &NDIOutputsModel::assign_channel, this, &KRNDITableWidget::assign_channel);
    m_refreshForward = connect(model, &NDIOutputsModel::refreshAutoAssigns, this, &KRNDITableWidget::refreshAutoAssigns);
    if (m_participants) model->setParticipantsModel(m_participants);
    if (own) own->deleteLater();
}

void KRNDITableWidget::setParticipants_model(QAbstractItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRNDITableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
}

// ---- The operator ---------------------------------------------------------------------------------------------

void KRNDITableWidget::onCellClicked(const QModelIndex &index) {
    if (!index.isValid()) return;
    const int channel = index.data(NDIOutputsModel::ChannelRole).toInt();
    if (index.column() == NDIOutputsModel::SelectionColumn &&
        index.data(NDIOutputsModel::ChoiceRole).toInt() == NDI_PARTICIPANT) {
        openParticipantPicker(channel);
        return;
    }
    if (!(index.flags() & Qt::ItemIsEditable)) return;
    edit(index);
    if (auto *box = qobject_cast<QComboBox *>(indexWidget(index))) box->showPopup();
}

void KRNDITableWidget::keyPressEvent(QKeyEvent *event) {
    if (!OutputTableCells::worksCell(event) || !currentIndex().isValid()) return QTableView::keyPressEvent(event);
    onCellClicked(currentIndex());
    event->accept();
}

void KRNDITableWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    OutputTableCells::revealCell(this, current);
}

void KRNDITableWidget::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool hadKeys = editor && editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (hadKeys) setFocus(Qt::OtherFocusReason);
}

void KRNDITableWidget::openParticipantPicker(int channel) {
    m_clickedChannel = channel;
    onParticipantsButtonClicked();
}

void KRNDITableWidget::onParticipantsButtonClicked() {
    if (!m_dialog || m_model->choiceOf(m_clickedChannel) != NDI_PARTICIPANT) return;
    m_dialog->setProperty(kRowProperty, m_model->rowOfChannel(m_clickedChannel));
    m_dialog->open();
}

void KRNDITableWidget::onParticipantSelected(int userID, int forRow) {
    int row = forRow;
    if (forRow == -1) {
        if (!m_dialog) return;
        const QVariant v = m_dialog->property(kRowProperty);
        if (!v.isValid()) return;
        row = v.toInt();
    }
    // A dialog closed without a choice finishes with 0: the channel keeps what it has.
    if (row < 0 || row >= m_model->rowCount()) return;
    m_model->chooseParticipant(m_model->index(row, 0).data(NDIOutputsModel::ChannelRole).toInt(), userID,
                               forRow == -1);
}

void KRNDITableWidget::onClearParticipantAssignment() {
    if (!m_dialog) return;
    const QVariant v = m_dialog->property(kRowProperty);
    if (!v.isValid() || v.toInt() < 0 || v.toInt() >= m_model->rowCount()) return;
    m_model->clearParticipant(m_model->index(v.toInt(), 0).data(NDIOutputsModel::ChannelRole).toInt());
}

// ---- The room -------------------------------------------------------------------------------------------------

void KRNDITableWidget::processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo) {
    m_model->applyUsage(usageInfo.maxNDICount, usageInfo.ndiSources);
}

void KRNDITableWidget::processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_model->applyPinned(sources);
}

void KRNDITableWidget::processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_model->applyPersistent(sources);
}

// The statuses are drawn from the model with every change.
void KRNDITableWidget::updateAllChannelStatus() {}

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

KR_CONNECTION_STATE KRNDITableWidget::connectionState() const { return m_model->connectionState(); }

void KRNDITableWidget::updateNamesOfAssignedParticipants() { m_model->participantsChanged(); }

// ---- Automatic assignment -------------------------------------------------------------------------------------

void KRNDITableWidget::setAutoAssign_enabled(bool enabled) { m_model->setAutoAssign_enabled(enabled); }
int KRNDITableWidget::getNumberOfUnassignedParticipantsChannels() const {
    return m_model->getNumberOfUnassignedParticipantsChannels();
}
QSet<int> KRNDITableWidget::getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }
void KRNDITableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
}
void KRNDITableWidget::updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }
void KRNDITableWidget::clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

// ---- Reading rows (row r is channel r + 1) ---------------------------------------------------------------------

QString KRNDITableWidget::getChannelContentString(int row) const { return m_model->contentText(row + 1); }
QString KRNDITableWidget::getChannelSelectionString(int row) const { return m_model->selectionBoxText(row + 1); }
int KRNDITableWidget::getChannelSourceType(int row) const { return m_model->shownSource(row + 1).type; }
int KRNDITableWidget::channelStatus(int channel) const { return m_model->channelStatus(channel); }
int KRNDITableWidget::channelCount() const { return m_model->channelCount(); }
int KRNDITableWidget::galleryGridWidth() const { return m_model->galleryGridWidth(); }
int KRNDITableWidget::galleryGridHeight() const { return m_model->galleryGridHeight(); }
