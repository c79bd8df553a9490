// The HWIO table: the view over the room's HWIO outputs model, its editors and the record factories.

#include "outputs/KRHWIOTableWidget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/HWIOItemDelegate.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"

KRHWIOTableWidget::KRHWIOTableWidget(QWidget *parent) : QTableView(parent) {
    setObjectName(QStringLiteral("KRHWIOTableWidget"));
    m_delegate = new HWIOItemDelegate(this);
    setItemDelegate(m_delegate);
    setHorizontalHeader(new TitleHeader(this));
    OutputTableCells::takeKeyboard(this);
    connect(m_delegate, &HWIOItemDelegate::participantButtonPressed, this,
            &KRHWIOTableWidget::onParticipantsButtonClicked);
    // A combo box opened by a press closes with its drop-down list: the cell is painted from the model again.
    m_delegate->setPopupClosed([this](QWidget *editor) {
        const QPointer<QWidget> closing(editor);
        QTimer::singleShot(0, this, [this, closing] {
            if (!closing) return;
            for (int r = 0; r < m_model->rowCount(); ++r)
                for (int c = 0; c < m_model->columnCount(); ++c)
                    if (indexWidget(m_model->index(r, c)) == closing) return closePersistentEditor(m_model->index(r, c));
        });
    });
    setOutputsModel(new HWIOOutputsModel(this));
}

void KRHWIOTableWidget::setOutputsModel(HWIOOutputsModel *model) {
    if (!model || model == m_model) return;
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    if (m_model && m_model->parent() == this) m_model->deleteLater();
    m_model = model;
    m_model->setParticipantsModel(m_participants);
    setModel(m_model);
    m_modelConnections = {
        connect(m_model, &HWIOOutputsModel::assignChannel, this, &KRHWIOTableWidget::assignChannel),
        connect(m_model, &HWIOOutputsModel::configureChannel, this, &KRHWIOTableWidget::configureChannel),
        connect(m_model, &HWIOOutputsModel::gridSizeReceived, this, &KRHWIOTableWidget::gridSizeReceived),
        connect(m_model, &HWIOOutputsModel::refreshAutoAssigns, this, &KRHWIOTableWidget::refreshAutoAssigns)};
}

void KRHWIOTableWidget::setParticipants_model(QAbstractItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRHWIOTableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
}

// --- Editors ------------------------------------------------------------------------------------------------

void KRHWIOTableWidget::syncEditors(int firstRow, int lastRow) {
    static const int editable[] = {COL_MODE, COL_CONTENT, COL_SELECTION, COL_RESOLUTION, COL_AUDIO};
    for (int r = std::max(0, firstRow); r <= lastRow && r < m_model->rowCount(); ++r)
        for (int column : editable) {
            const QModelIndex cell = m_model->index(r, column);
            QWidget *editor = indexWidget(cell);
            if (editor && HWIOItemDelegate::kindOf(editor) != cell.data(HWIOOutputsModel::EditorKindRole).toString())
                closePersistentEditor(cell);
        }
}

void KRHWIOTableWidget::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                    const QList<int> &roles) {
    // An open control whose cell takes another kind of control now (a content that selects a page, a direction
    // without content) closes; the others are redrawn from the model.
    if (topLeft.isValid() && bottomRight.isValid()) syncEditors(topLeft.row(), bottomRight.row());
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void KRHWIOTableWidget::mousePressEvent(QMouseEvent *event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    const QString kind = cell.data(HWIOOutputsModel::EditorKindRole).toString();
    if (event->button() != Qt::LeftButton || kind.isEmpty()) return QTableView::mousePressEvent(event);
    openControl(cell);
}

void KRHWIOTableWidget::keyPressEvent(QKeyEvent *event) {
    const QModelIndex cell = currentIndex();
    if (!OutputTableCells::worksCell(event) || !cell.isValid()) return QTableView::keyPressEvent(event);
    event->accept();
    if (!cell.data(HWIOOutputsModel::EditorKindRole).toString().isEmpty()) openControl(cell);
}

void KRHWIOTableWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    OutputTableCells::revealCell(this, current);
}

void KRHWIOTableWidget::openControl(const QModelIndex &cell) {
    if (cell.data(HWIOOutputsModel::EditorKindRole).toString() == QLatin1String("participant"))
        return onParticipantsButtonClicked(cell);
    if (auto *box = get_cell_comboBox(cell.row(), cell.column())) box->showPopup();
}

QWidget *KRHWIOTableWidget::get_cell_widget(int row, int column) const {
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount()) return nullptr;
    const QModelIndex cell = m_model->index(row, column);
    if (QWidget *open = indexWidget(cell)) return open;
    if (cell.data(HWIOOutputsModel::EditorKindRole).toString().isEmpty()) return nullptr;
    // Opening a control changes no state the table shows: it is drawn from the model as the painted cell is.
    const_cast<KRHWIOTableWidget *>(this)->openPersistentEditor(cell);
    return indexWidget(cell);
}

QComboBox *KRHWIOTableWidget::get_cell_comboBox(int row, int column) const {
    return qobject_cast<QComboBox *>(get_cell_widget(row, column));
}

QPushButton *KRHWIOTableWidget::get_cell_pushbtn(int row, int column) const {
    return qobject_cast<QPushButton *>(get_cell_widget(row, column));
}

QString KRHWIOTableWidget::cellText(int row, int column) const {
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

// --- Record factories ---------------------------------------------------------------------------------------

KRCSDK::HWIOAssignDeviceInfo KRHWIOTableWidget::create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType videoType,
                                                                        KRCSDK::HWIOAudioAssignmentType audioType,
                                                                        int deviceID, int channelID, QString videoGuid,
                                                                        QString audioGuid, int index) const {
    KRCSDK::HWIOAssignDeviceInfo info;
    info.deviceID = deviceID;
    info.channelID = channelID;
    KRCSDK::HWIOVideoAssignment &video = info.assignmentStatus.videoAssignment;
    KRCSDK::HWIOAudioAssignment &audio = info.assignmentStatus.audioAssignment;
    video.assignmentType = videoType;
    video.userGuid = videoGuid.toStdString();
    audio.assignmentType = audioType;
    audio.userGuid = audioGuid.toStdString();
    switch (videoType) {
    case KRCSDK::HWIOVideoAssignmentTypeInputToVirtualInput:
        video.virtualInputID = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputTestSignal:
        video.testSignalFrameRGB = kTestSignalColour;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputScreenShare:
        video.screenShare = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputPinGroup:
        video.pinGroupScreen = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputGalleryView:
        video.galleryPage = index;
        video.maxRows = m_model->gridRows();
        video.maxColumns = m_model->gridColumns();
        break;
    default:
        break;
    }
    if (audioType == KRCSDK::HWIOAudioAssignmentTypeInputToVirtualInput) audio.virtualInputID = index;
    return info;
}

KRCSDK::HWIODeviceConfiguration
KRHWIOTableWidget::create_deviceconfiguration(const KRCSDK::HWIOConfiguration &configuration,
                                              const KRCSDK::HWIOChannelModality &modality, int deviceID,
                                              int channelID) {
    KRCSDK::HWIODeviceConfiguration config;
    config.configuration = configuration;
    config.modality = modality;
    config.deviceID = deviceID;
    config.channelID = channelID;
    return config;
}

void KRHWIOTableWidget::populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box,
                                             const QString &mode) {
    if (!box) return;
    const QSignalBlocker block(box);
    box->clear();
    const bool output = mode == QLatin1String("Output");
    if (output || mode == QLatin1String("Input"))
        for (const auto &entry : HWIOOutputsModel::usableVideoSettings(output ? channel.supportedOutputVideoSettings
                                                                              : channel.supportedInputVideoSettings))
            box->addItem(entry.first);
    box->setCurrentIndex(0);
}
