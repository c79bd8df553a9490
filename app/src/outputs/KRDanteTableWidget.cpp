#include "outputs/KRDanteTableWidget.h"
#include "common/AppLog.h"
#include "outputs/OutputTableCells.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/DanteItemDelegate.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/PersistentHeader.h"
#include "outputs/TitleHeader.h"

using DanteModel = DanteOutputsModel;

KRDanteTableWidget::KRDanteTableWidget(QWidget *parent) : QTableView(parent) {
    setObjectName(QStringLiteral("KRDanteTableWidget"));
    setVerticalHeader(new PersistentHeader(Qt::Vertical, this));
    setHorizontalHeader(new TitleHeader(this));
    m_delegate = new DanteItemDelegate(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &DanteItemDelegate::editorCreated, this, &KRDanteTableWidget::editorMade);
    // A combo box opened by a press closes with its drop-down list: the cell is painted from the model again.
    connect(m_delegate, &DanteItemDelegate::popupClosed, this, [this](QWidget *editor) {
        const QPointer<QWidget> closing(editor);
        QTimer::singleShot(0, this, [this, closing] {
            if (!closing) return;
            const QPersistentModelIndex cell = m_editorIndex.value(closing);
            if (cell.isValid()) closePersistentEditor(cell);
        });
    });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    OutputTableCells::takeKeyboard(this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(50);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ownModel = new DanteOutputsModel(this);
    setOutputsModel(m_ownModel);
}

KRDanteTableWidget::~KRDanteTableWidget() {
    // The editors go with the viewport, after this table's members.
    for (auto it = m_editorIndex.cbegin(); it != m_editorIndex.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

void KRDanteTableWidget::setOutputsModel(DanteOutputsModel *model) {
    if (!model || model == m_model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    // The view closes the editors of the model it leaves.
    m_editorIndex.clear();
    m_model = model;
    setModel(model);
    connect(model, &DanteModel::requested, this, &KRDanteTableWidget::onRequested);
    connect(model, &DanteModel::refreshAutoAssigns, this, &KRDanteTableWidget::refreshAutoAssigns);
    if (m_participants) model->setParticipantsModel(m_participants);
    // The columns: the status as wide as its longest text (a refusal's reason is read whole, and the column keeps its
    // width as the text changes), the name, then the content, the participant, the untitled column of the
    // auto-assignment mark and the signal; the name, the mark's column and the signal share the room that is left.
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(DanteModel::ColName, QHeaderView::Stretch);
    OutputTableCells::fixStatusColumn(header, DanteModel::ColStatus, DanteModel::statusTexts());
    header->resizeSection(DanteModel::ColContent, 200);
    header->resizeSection(DanteModel::ColSelection, 240);
    header->resizeSection(DanteModel::ColAutoAssign, 20);
    header->setSectionResizeMode(DanteModel::ColAutoAssign, QHeaderView::Stretch);
}

void KRDanteTableWidget::setParticipantModel(QAbstractItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
}

int KRDanteTableWidget::rowCount() const { return m_model->rowCount(); }

int KRDanteTableWidget::channelIdAt(int row) const {
    const DanteModel::Channel *c = m_model->channelAt(row);
    return c ? c->info.channelID : -1;
}

void KRDanteTableWidget::editorMade(QWidget *editor, const QModelIndex &index) {
    m_editorIndex.insert(editor, QPersistentModelIndex(index));
    connect(editor, &QObject::destroyed, this, [this](QObject *gone) { m_editorIndex.remove(gone); });
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (index.column() == DanteModel::ColContent)
            connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onResourceTypeChanged);
        else
            connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onSignalTypeChanged);
    } else if (auto *button = qobject_cast<QPushButton *>(editor)) {
        const QPersistentModelIndex at(index);
        connect(button, &QPushButton::pressed, this, [this, at] {
            if (at.isValid()) onParticipantsButtonClicked(at.row());
        });
    }
}

int KRDanteTableWidget::rowOfEditor(QObject *editor) const {
    const QPersistentModelIndex index = m_editorIndex.value(editor);
    return index.isValid() ? index.row() : -1;
}

QWidget *KRDanteTableWidget::cellWidget(int row, int column) const {
    const QModelIndex index = m_model->index(row, column);
    if (!DanteItemDelegate::hasControl(index)) return nullptr;
    if (QWidget *open = indexWidget(index)) return open;
    // Opening a control changes nothing the table shows: it is drawn from the model as the painted cell is.
    const_cast<KRDanteTableWidget *>(this)->openPersistentEditor(index);
    return indexWidget(index);
}

void KRDanteTableWidget::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &) {
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    // The open controls of the changed cells follow the model, or close when their cell takes none now; only the
    // changed cells are drawn again (a view redraws all it shows for a change of several cells).
    QList<QPersistentModelIndex> closing;
    for (auto it = m_editorIndex.cbegin(); it != m_editorIndex.cend(); ++it) {
        const QPersistentModelIndex &cell = it.value();
        if (!cell.isValid() || cell.row() < topLeft.row() || cell.row() > bottomRight.row() ||
            cell.column() < topLeft.column() || cell.column() > bottomRight.column())
            continue;
        if (DanteItemDelegate::hasControl(cell))
            m_delegate->setEditorData(static_cast<QWidget *>(it.key()), cell);
        else
            closing << cell;
    }
    for (const QPersistentModelIndex &cell : std::as_const(closing))
        closePersistentEditor(cell);
    if (!isVisible()) return;
    const QRect dirty = (visualRect(topLeft) | visualRect(bottomRight)) & viewport()->rect();
    if (!dirty.isEmpty()) viewport()->update(dirty);
}

QModelIndex KRDanteTableWidget::controlAt(const QPoint &at) const {
    const QModelIndex cell = indexAt(at);
    if (!DanteItemDelegate::hasControl(cell) || !m_delegate->controlEnabled(cell) ||
        !DanteItemDelegate::controlRect(cell, visualRect(cell)).contains(at))
        return {};
    return cell;
}

void KRDanteTableWidget::mousePressEvent(QMouseEvent *event) {
    const QModelIndex cell = controlAt(event->position().toPoint());
    // A press on a cell's painted control opens it: the drop-down list of a box, the participant picker.
    if (event->button() != Qt::LeftButton || !cell.isValid()) return QTableView::mousePressEvent(event);
    openControl(cell);
}

void KRDanteTableWidget::keyPressEvent(QKeyEvent *event) {
    const QModelIndex cell = currentIndex();
    if (!OutputTableCells::worksCell(event) || !cell.isValid()) return QTableView::keyPressEvent(event);
    event->accept();
    if (DanteItemDelegate::hasControl(cell) && m_delegate->controlEnabled(cell)) openControl(cell);
}

void KRDanteTableWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    OutputTableCells::revealCell(this, current);
}

void KRDanteTableWidget::openControl(const QModelIndex &cell) {
    if (cell.column() == DanteModel::ColSelection) return onParticipantsButtonClicked(cell.row());
    if (auto *box = qobject_cast<QComboBox *>(cellWidget(cell.row(), cell.column()))) box->showPopup();
}

void KRDanteTableWidget::hover(const QModelIndex &cell) {
    const QModelIndex before = m_delegate->hovered();
    if (before == cell) return;
    m_delegate->setHovered(cell);
    if (before.isValid()) viewport()->update(visualRect(before));
    if (cell.isValid()) viewport()->update(visualRect(cell));
}

void KRDanteTableWidget::mouseMoveEvent(QMouseEvent *event) {
    hover(controlAt(event->position().toPoint()));
    QTableView::mouseMoveEvent(event);
}

void KRDanteTableWidget::leaveEvent(QEvent *event) {
    hover({});
    QTableView::leaveEvent(event);
}

void KRDanteTableWidget::onRequested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId,
                                     int signal) {
    switch (content) {
    case DanteModel::kOff:
        emit unbindDanteChannel(info);
        break;
    case DanteModel::kUserAudio:
        emit bindDanteChannelUserAudio(info, userId, KRCSDK::AudioSignalType(signal));
        break;
    case DanteModel::kMixedAudio:
        emit bindDanteChannelMixedAudio(info, KRCSDK::AudioSignalType(signal));
        break;
    case DanteModel::kShareAudio:
        emit bindDanteChannelScreenShareAudio(info, KRCSDK::AudioSignalType(signal));
        break;
    default:
        break;
    }
}

// ---- the room's events ----

void KRDanteTableWidget::onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    m_model->setDevice(info);
}

void KRDanteTableWidget::clearChannels() { m_model->clearDevice(); }

void KRDanteTableWidget::onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, true);
}
void KRDanteTableWidget::onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, false);
}
void KRDanteTableWidget::onBindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, false);
}
void KRDanteTableWidget::onUnbindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    m_model->applyUnbinds(list);
}

void KRDanteTableWidget::onAudioConnectionRefused(int channelId, int result) { m_model->refuse(channelId, result); }

void KRDanteTableWidget::setTableWidgetsEnabled(bool enabled) {
    m_delegate->setControlsEnabled(enabled);
    for (auto it = m_editorIndex.cbegin(); it != m_editorIndex.cend(); ++it)
        if (it.value().isValid()) m_delegate->setEditorData(static_cast<QWidget *>(it.key()), it.value());
    viewport()->update();
}

void KRDanteTableWidget::updateParticipantButtons() { m_model->participantsChanged(); }

// ---- the operator's choices ----

void KRDanteTableWidget::afterManualChange() { m_model->operatorChanged(); }

void KRDanteTableWidget::onResourceTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        AppLog::critical(AppLog::spaced("onResourceTypeChanged", "Resource combobox was NULL"));
        return;
    }
    const int row = rowOfEditor(box);
    if (channelIdAt(row) < 0) {
        AppLog::critical(AppLog::spaced("onResourceTypeChanged", "Row out of bounds"));
        return;
    }
    m_model->requestContent(channelIdAt(row), box->currentData().toInt());
    afterManualChange();
}

void KRDanteTableWidget::onSignalTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        AppLog::critical(AppLog::spaced("onSignalTypeChanged", "Signal combobox was NULL"));
        return;
    }
    const int row = rowOfEditor(box);
    if (channelIdAt(row) < 0) {
        AppLog::critical(AppLog::spaced("onSignalTypeChanged", "Row out of bounds"));
        return;
    }
    m_model->requestSignal(channelIdAt(row), box->currentData().toInt());
}

void KRDanteTableWidget::onParticipantsButtonClicked(int row) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) return;
    // The dialog's choice goes to this channel, wherever its row is once the dialog closes.
    auto *dialog = new ParticipantsSelectionDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setParticipantsModel(m_participants);
    connect(dialog, &QDialog::finished, this, [this, channelId](int result) {
        // A dialog closed without a choice finishes with 0: the row keeps its participant.
        const int target = m_model->rowOfChannel(channelId);
        if (result != 0 && target >= 0) onParticipantSelected(target, result, true);
    });
    connect(dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this, [this, channelId] {
        const int target = m_model->rowOfChannel(channelId);
        if (target >= 0) onClearParticipantAssignment(target);
    });
    // Over this table, not wherever the window's centre is.
    const QPoint centre = mapToGlobal(rect().center());
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->open();
}

void KRDanteTableWidget::onParticipantSelected(int row, int userId, bool isManualSelection) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) {
        AppLog::critical(AppLog::spaced("onParticipantSelected", "Row out of bounds"));
        return;
    }
    m_model->requestParticipant(channelId, userId);
    if (isManualSelection) afterManualChange();
}

void KRDanteTableWidget::onClearParticipantAssignment(int row) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) {
        AppLog::critical(AppLog::spaced("onClearParticipantAssignment", "Row out of bounds"));
        return;
    }
    const DanteModel::Binding shown = m_model->shown(row);
    if (shown.content != DanteModel::kUserAudio || shown.userId == 0) return;
    m_model->requestParticipant(channelId, 0);
    afterManualChange();
}

// ---- automatic assignment ----

void KRDanteTableWidget::setAutoAssign_enabled(bool enabled) { m_model->setAutoAssign_enabled(enabled); }

int KRDanteTableWidget::getNumberOfUnassignedParticipantsChannels() const {
    return m_model->getNumberOfUnassignedParticipantsChannels();
}

QSet<int> KRDanteTableWidget::getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }

void KRDanteTableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
}

void KRDanteTableWidget::updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }

void KRDanteTableWidget::clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

// ---- reading ----

bool KRDanteTableWidget::getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const {
    const DanteModel::Channel *c = m_model->channelAt(row);
    if (!c) return false;
    info = c->info;
    return true;
}

bool KRDanteTableWidget::getChannelResourceType(int row, KRCSDK::AudioResourceType &resourceType) const {
    if (!m_model->channelAt(row)) {
        AppLog::critical(AppLog::spaced("getChannelResourceType", "Failed to fetch channel resource type"));
        return false;
    }
    resourceType = KRCSDK::AudioResourceType(m_model->shown(row).content);
    return true;
}

int KRDanteTableWidget::getChannelStatus(int row) const { return m_model->liveAt(row); }

QString KRDanteTableWidget::getChannelContentString(int row) const { return m_model->contentTextAt(row); }

// The selection cell holds a participant button, not a box: it reads as empty.
QString KRDanteTableWidget::getChannelSelectionString(int) const { return QString(); }

QString KRDanteTableWidget::getChannelSignalString(int row) const { return m_model->signalTextAt(row); }
