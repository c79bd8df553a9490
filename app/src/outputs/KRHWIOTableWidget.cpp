// The HWIO table: its columns, the accessors that read a row's widgets, the record factories and the resolution box's
// filling.

#include "outputs/KRHWIOTableWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "common/AppLog.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/OutputTableCells.h"
#include "outputs/TitleHeader.h"

namespace {
constexpr int kAudioTypeOfMixChoice[] = {0, 3, 1};

bool isBox(const QWidget *w, const char *role) {
    return w && qobject_cast<const QComboBox *>(w) && w->property("role").toString() == QLatin1String(role);
}
} // namespace

KRHWIOTableWidget::KRHWIOTableWidget(QWidget *parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("KRHWIOTableWidget"));
    setHorizontalHeader(new TitleHeader(this));
    setColumnCount(COLUMN_COUNT);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Device channel name"), QStringLiteral("Mode"),
                               QStringLiteral("Content"), QStringLiteral("Video Selection"), QString(),
                               QStringLiteral("Resolution/Framerate"), QStringLiteral("Audio Mix")});
    // The untitled column of the automatic assignment's mark has a name for a screen reader.
    horizontalHeaderItem(COL_AUTOASSIGN)->setData(Qt::AccessibleTextRole, OutputTableCells::autoAssignColumnName());
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { fitParticipantNames(column); });
    // Tab goes from one cell widget to the next, and on to the page's next control after the last.
    OutputTableCells::showOnly(this);
    setOutputsModel(new HWIOOutputsModel(this));
}

void KRHWIOTableWidget::setOutputsModel(HWIOOutputsModel *model) {
    if (!model || model == m_model) return;
    if (m_model && m_model->parent() == this) m_model->deleteLater();
    m_model = model;
    m_model->setParticipantsModel(m_participants);
    followModel();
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

// --- Reading the cells -----------------------------------------------------------------------------------------

QWidget *KRHWIOTableWidget::get_cell_widget(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return cellWidget(row, column);
}

QComboBox *KRHWIOTableWidget::get_cell_comboBox(int row, int column) const {
    return qobject_cast<QComboBox *>(get_cell_widget(row, column));
}

QPushButton *KRHWIOTableWidget::get_cell_pushbtn(int row, int column) const {
    return qobject_cast<QPushButton *>(get_cell_widget(row, column));
}

QLabel *KRHWIOTableWidget::statusLabel(int row) const {
    QWidget *cell = get_cell_widget(row, COL_STATUS);
    return cell ? cell->findChild<QLabel *>(QStringLiteral("statusLabel")) : nullptr;
}

QString KRHWIOTableWidget::cellText(int row, int column) const {
    if (column == COL_STATUS) {
        const QLabel *label = statusLabel(row);
        return label ? label->text() : QString();
    }
    if (const QComboBox *box = get_cell_comboBox(row, column)) return box->currentText();
    if (const QPushButton *button = get_cell_pushbtn(row, column)) return button->text();
    const QTableWidgetItem *cell = row >= 0 && row < rowCount() ? item(row, column) : nullptr;
    return cell ? cell->text() : QString();
}

QString KRHWIOTableWidget::getChannelName(int row) const {
    const QTableWidgetItem *name = row >= 0 && row < rowCount() ? item(row, COL_NAME) : nullptr;
    return name ? name->text() : QString();
}

QString KRHWIOTableWidget::getSelectedPartcipantGuid(int row) const {
    const QComboBox *mode = get_cell_comboBox(row, COL_MODE);
    const QComboBox *content = get_cell_comboBox(row, COL_CONTENT);
    if (!mode || !content || content->currentIndex() != HWIO_PARTICIPANT) return QStringLiteral("0");
    return mode->property("video_guid").toString();
}

QList<QString> KRHWIOTableWidget::getSupportedHwioVideoSettings(int row) const {
    const QComboBox *box = get_cell_comboBox(row, COL_RESOLUTION);
    QList<QString> texts;
    for (int i = 0; box && i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

bool KRHWIOTableWidget::getSupportedHwioVideoSettingFromString(int row, QString text,
                                                               KRCSDK::HWIOVideoSettings &out) const {
    AppLog::debug(text);
    const QComboBox *mode = get_cell_comboBox(row, COL_MODE);
    const QComboBox *resolution = get_cell_comboBox(row, COL_RESOLUTION);
    if (!mode || !resolution) return false;
    const char *map = mode->currentText() == QLatin1String("Input")    ? "supportedVideoInputs"
                      : mode->currentText() == QLatin1String("Output") ? "supportedVideoOutputs"
                                                                       : nullptr;
    if (!map) return false;
    const VideoSettingsMap settings = resolution->property(map).value<VideoSettingsMap>();
    const auto found = settings.constFind(text);
    if (found == settings.constEnd()) return false;
    out = *found;
    return true;
}

bool KRHWIOTableWidget::assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const {
    const QComboBox *mode = get_cell_comboBox(row, COL_MODE);
    if (!mode) return false;
    const QVariant device = mode->property("deviceID"), channel = mode->property("channelID"),
                   videoGuid = mode->property("video_guid"), audioGuid = mode->property("audio_guid");
    if (!device.isValid() || !channel.isValid() || !videoGuid.isValid() || !audioGuid.isValid()) return false;
    out = KRCSDK::HWIOAssignDeviceInfo();
    out.deviceID = device.toInt();
    out.channelID = channel.toInt();
    KRCSDK::HWIOVideoAssignment &video = out.assignmentStatus.videoAssignment;
    KRCSDK::HWIOAudioAssignment &audio = out.assignmentStatus.audioAssignment;
    video.userGuid = videoGuid.toString().toStdString();
    audio.userGuid = audioGuid.toString().toStdString();
    const QWidget *selection = get_cell_widget(row, COL_SELECTION);
    // The number the column's box shows, 0 when it shows none.
    const auto *selectionBox = qobject_cast<const QComboBox *>(selection);
    const int number = selectionBox ? selectionBox->currentIndex() + 1 : 0;
    if (mode->currentText() == QLatin1String("Input")) {
        if (!isBox(selection, "virtualInputs")) return false;
        video.assignmentType = 2;
        video.virtualInputID = number;
        audio.assignmentType = 2;
        audio.virtualInputID = number;
    } else if (mode->currentText() == QLatin1String("Output")) {
        const QComboBox *content = get_cell_comboBox(row, COL_CONTENT);
        if (!content) return false;
        const int index = content->currentIndex();
        video.assignmentType = HWIOOutputsModel::videoTypeOfContent(index);
        switch (index) {
        case HWIO_GALLERY_VIEW:
            if (!isBox(selection, "galleryPage")) return false;
            video.galleryPage = number;
            video.maxRows = m_model->gridRows();
            video.maxColumns = m_model->gridColumns();
            break;
        case HWIO_SCREENSHARE:
            if (!isBox(selection, "activeScreenshare")) return false;
            video.screenShare = number;
            break;
        case HWIO_PIN_GROUP:
            if (!isBox(selection, "pinGroup")) return false;
            video.pinGroupScreen = number;
            break;
        case HWIO_TEST_SIGNAL:
            video.testSignalFrameRGB = kTestSignalColour;
            break;
        default:
            break;
        }
        const QComboBox *mix = get_cell_comboBox(row, COL_AUDIO);
        if (!mix) return false;
        const int m = mix->currentIndex();
        audio.assignmentType = m >= 0 && m <= 2 ? kAudioTypeOfMixChoice[m] : 0;
    }
    return true;
}

bool KRHWIOTableWidget::deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const {
    const QComboBox *mode = get_cell_comboBox(row, COL_MODE);
    const QComboBox *resolution = get_cell_comboBox(row, COL_RESOLUTION);
    if (!mode || !resolution) return false;
    const QVariant device = mode->property("deviceID"), channel = mode->property("channelID");
    if (!device.isValid() || !channel.isValid()) return false;
    out.deviceID = device.toInt();
    out.channelID = channel.toInt();
    KRCSDK::HWIOVideoSettings found;
    if (!getSupportedHwioVideoSettingFromString(row, resolution->currentText(), found)) {
        AppLog::critical(AppLog::spaced("deviceConfiguration_forRow", "Failed to get HWIO channel video setting"));
        return false;
    }
    int format = 0;
    KRCSDK::HWIOAudioSettings audio;
    if (mode->currentText() == QLatin1String("Output")) {
        out.modality = 2;
        format = resolution->property("outputVideoFormat").toInt();
        audio = fullAudioSettings_str_to_audioSettings(mode->property("outputAudioSettings").toString());
    } else if (mode->currentText() == QLatin1String("Input")) {
        out.modality = 1;
        format = resolution->property("inputVideoFormat").toInt();
        audio = fullAudioSettings_str_to_audioSettings(mode->property("inputAudioSettings").toString());
    }
    out.configuration.videoSettings = {found.resolution, found.frameRate, format};
    out.configuration.audioSettings = audio;
    return true;
}

int KRHWIOTableWidget::findRowForChannel(unsigned deviceID, unsigned channelID) const {
    for (int r = 0; r < rowCount(); ++r) {
        const QWidget *mode = cellWidget(r, COL_MODE);
        if (!mode) continue;
        const QVariant device = mode->property("deviceID"), channel = mode->property("channelID");
        if (device.isValid() && channel.isValid() && device.toUInt() == deviceID && channel.toUInt() == channelID)
            return r;
    }
    return -1;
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
    VideoSettingsMap outputs, inputs;
    for (const auto &entry : HWIOOutputsModel::usableVideoSettings(channel.supportedOutputVideoSettings)) {
        outputs.insert(entry.first, entry.second);
        if (mode == QLatin1String("Output")) box->addItem(entry.first);
    }
    for (const auto &entry : HWIOOutputsModel::usableVideoSettings(channel.supportedInputVideoSettings)) {
        inputs.insert(entry.first, entry.second);
        if (mode == QLatin1String("Input")) box->addItem(entry.first);
    }
    box->setProperty("supportedVideoInputs", QVariant::fromValue(inputs));
    box->setProperty("supportedVideoOutputs", QVariant::fromValue(outputs));
    box->setCurrentIndex(0);
}
