// The HWIO table: the view over the room's HWIO outputs model, its editors and the record factories.

#include "outputs/KRHWIOTableWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/HWIOItemDelegate.h"

KRHWIOTableWidget::KRHWIOTableWidget(QWidget *parent) : QTableView(parent) {
    setObjectName(QStringLiteral("KRHWIOTableWidget"));
    m_delegate = new HWIOItemDelegate(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &HWIOItemDelegate::participantButtonPressed, this,
            &KRHWIOTableWidget::onParticipantsButtonClicked);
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
    // The auto-assign marker is drawn in the status cell of its channel: the marker column of its own stays hidden.
    setColumnHidden(COL_AUTO, true);
    syncEditors(0, m_model->rowCount() - 1);
}

void KRHWIOTableWidget::setParticipants_model(QStandardItemModel *model) {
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
            const QString kind = cell.data(HWIOOutputsModel::EditorKindRole).toString();
            QWidget *editor = indexWidget(cell);
            if (editor && HWIOItemDelegate::kindOf(editor) == kind) continue;
            if (editor) closePersistentEditor(cell);
            if (!kind.isEmpty()) openPersistentEditor(cell);
        }
}

void KRHWIOTableWidget::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                    const QList<int> &roles) {
    // A cell whose kind of editor changed (a content that selects a page, a direction without content) gets its
    // new editor first; the others are redrawn from the model.
    if (topLeft.isValid() && bottomRight.isValid()) syncEditors(topLeft.row(), bottomRight.row());
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void KRHWIOTableWidget::rowsInserted(const QModelIndex &parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    syncEditors(start, end);
}

QWidget *KRHWIOTableWidget::get_cell_widget(int row, int column) const {
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount()) return nullptr;
    return indexWidget(m_model->index(row, column));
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

KRCSDK::HWIOAssignDeviceInfo KRHWIOTableWidget::create_assigndeviceinfo(int videoType, int audioType, int deviceID,
                                                                        int channelID, QString videoGuid,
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
    case 2:
        video.virtualInputID = index;
        break;
    case 3:
        video.testSignalFrameRGB = kTestSignalColour;
        break;
    case 4:
        video.screenShare = index;
        break;
    case 6:
        video.pinGroupScreen = index;
        break;
    case 8:
        video.galleryPage = index;
        video.maxRows = m_model->gridRows();
        video.maxColumns = m_model->gridColumns();
        break;
    default:
        break;
    }
    if (audioType == 2) audio.virtualInputID = index;
    return info;
}

KRCSDK::HWIODeviceConfiguration
KRHWIOTableWidget::create_deviceconfiguration(const KRCSDK::HWIOConfiguration &configuration, const int &modality,
                                              int deviceID, int channelID) {
    KRCSDK::HWIODeviceConfiguration config;
    config.configuration = configuration;
    config.modality = modality;
    config.deviceID = deviceID;
    config.channelID = channelID;
    return config;
}
