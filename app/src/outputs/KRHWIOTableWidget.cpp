// The HWIO table: its cells, the records built from a row, the rows built from the room's devices and the room's
// later changes and results.

#include "outputs/KRHWIOTableWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "outputs/OutputTableCells.h"
#include "dialogs/ParticipantsSelectionDialog.h"

namespace {
// HWIOVideoAssignmentType of each content box index.
const int kVideoTypeOfContent[] = {0, 1, 8, 5, 4, 7, 3, 6};

QVariant videoSettingsValue(const KRCSDK::HWIOVideoSettings &s) {
    return QVariantList{s.resolution, s.frameRate, s.format};
}

KRCSDK::HWIOVideoSettings videoSettingsFrom(const QVariant &v) {
    const QVariantList l = v.toList();
    KRCSDK::HWIOVideoSettings s;
    if (l.size() == 3) {
        s.resolution = l[0].toInt();
        s.frameRate = l[1].toInt();
        s.format = l[2].toInt();
    }
    return s;
}

bool validInt(const QObject *o, const char *name, int *value) {
    const QVariant v = o ? o->property(name) : QVariant();
    if (!v.isValid()) return false;
    bool ok = false;
    *value = v.toInt(&ok);
    return ok;
}
} // namespace

KRHWIOTableWidget::KRHWIOTableWidget(QWidget *parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("KRHWIOTableWidget"));
    setColumnCount(8);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Device channel name"), QStringLiteral("Mode"),
                               QStringLiteral("Content"), QStringLiteral("Video Selection"), QString(),
                               QStringLiteral("Resolution/Framerate"), QStringLiteral("Audio Mix")});
}

void KRHWIOTableWidget::setParticipants_model(QStandardItemModel *model) {
    m_participants = model;
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRHWIOTableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
}

// --- Cells --------------------------------------------------------------------------------------------------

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

int KRHWIOTableWidget::rowOfSender() const {
    const QObject *s = sender();
    if (!s || !s->isWidgetType()) return -1;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (cellWidget(r, c) == s) return r;
    return -1;
}

QString KRHWIOTableWidget::selectionRole(int row) const {
    const QComboBox *box = get_cell_comboBox(row, COL_SELECTION);
    const QVariant role = box ? box->property("role") : QVariant();
    return role.isValid() ? role.toString() : QString();
}

bool KRHWIOTableWidget::showsMode(int row, const char *mode) const {
    const QComboBox *box = modeBox(row);
    return box && box->currentText() == QLatin1String(mode);
}

QComboBox *KRHWIOTableWidget::placeContentBox(int row) {
    static const struct {
        const char *text;
        const char *icon;
    } choices[] = {{"Off", nullptr},
                   {"Participant", "://icons/png/team-outline.png"},
                   {"Gallery View", "://icons/png/gallery.png"},
                   {"Active Speaker", "://icons/png/speaker-outline.png"},
                   {"Screenshare", "://icons/png/screenshare-outline.png"},
                   {"Spotlight", "://icons/png/spotlight-outline.png"},
                   {"Test Signal", nullptr},
                   {"Pin Group", "://icons/png/pin-outline.png"}};
    auto *box = new QComboBox();
    box->setIconSize(QSize(16, 16));
    for (const auto &c : choices)
        c.icon ? box->addItem(QIcon(QLatin1String(c.icon)), QLatin1String(c.text))
               : box->addItem(QLatin1String(c.text));
    box->setCurrentIndex(HWIO_OFF);
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onContentChanged);
    setCellWidget(row, COL_CONTENT, box);
    return box;
}

QComboBox *KRHWIOTableWidget::placeAudioMixBox(int row) {
    auto *box = new QComboBox();
    box->addItems({QStringLiteral("Disabled"), QStringLiteral("Mixed"), QStringLiteral("ISO")});
    box->setCurrentIndex(0);
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onAudiomixChanged);
    setCellWidget(row, COL_AUDIO, box);
    return box;
}

QComboBox *KRHWIOTableWidget::placeVirtualInputBox(int row) {
    auto *box = new QComboBox();
    box->setProperty("role", QStringLiteral("virtualInputs"));
    for (int id : m_virtualVideoInputIDs)
        box->addItem(QStringLiteral("Hardware Virtual Camera ") + QString::number(id));
    box->setCurrentIndex(-1);
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onVirtualInputChanged);
    setCellWidget(row, COL_SELECTION, box);
    return box;
}

QComboBox *KRHWIOTableWidget::placeSelectionBox(int row, int content) {
    QComboBox *box = nullptr;
    if (content == HWIO_GALLERY_VIEW) {
        box = OutputTableCells::makeNumberedBox(QStringLiteral("galleryPage"), QStringLiteral("Gallery Page "), 100);
        connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onGalleryPageSelectionChanged);
    } else if (content == HWIO_SCREENSHARE) {
        box =
            OutputTableCells::makeNumberedBox(QStringLiteral("activeScreenshare"), QStringLiteral("Screenshare "), 12);
        connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onScreenshareSelectionChanged);
    } else if (content == HWIO_PIN_GROUP) {
        box = OutputTableCells::makeNumberedBox(QStringLiteral("pinGroup"), QStringLiteral("PinGroup "), 4);
        connect(box, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onPingroupSelectionChanged);
    } else {
        return nullptr;
    }
    setCellWidget(row, COL_SELECTION, box);
    return box;
}

QPushButton *KRHWIOTableWidget::placeParticipantButton(int row) {
    auto *button = new QPushButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    connect(button, &QPushButton::pressed, this, &KRHWIOTableWidget::onParticipantsButtonClicked);
    setCellWidget(row, COL_SELECTION, button);
    return button;
}

void KRHWIOTableWidget::placeStatus(int row) {
    // A status cell already there stays: it carries no state of its own.
    if (QWidget *cell = cellWidget(row, COL_STATUS); cell && cell->findChild<QLabel *>(QStringLiteral("statusLabel")))
        return;
    auto *cell = new QWidget(this);
    cell->setStyleSheet(QStringLiteral("background-color: transparent;"));
    cell->setFixedWidth(70);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active"), cell);
    label->setObjectName(QStringLiteral("statusLabel"));
    label->setStyleSheet(QStringLiteral("color:#268543; font-size:16px; max-width: 70px;"));
    // In the layout, on the row's centre line like the other cells (left alone, it sat at the cell's top).
    layout->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
    setCellWidget(row, COL_STATUS, cell);
}

// --- Accessors and record builders --------------------------------------------------------------------------

QString KRHWIOTableWidget::getChannelName(int row) const {
    const QTableWidgetItem *it = item(row, COL_NAME);
    return it ? it->text() : QString();
}

QString KRHWIOTableWidget::getSelectedPartcipantGuid(int row) const {
    const QComboBox *mode = modeBox(row);
    const QComboBox *content = contentBox(row);
    if (!mode || !content || content->currentIndex() != HWIO_PARTICIPANT) return QStringLiteral("0");
    return mode->property("video_guid").toString();
}

QList<QString> KRHWIOTableWidget::getSupportedHwioVideoSettings(int row) const {
    QList<QString> texts;
    const QComboBox *box = resolutionBox(row);
    for (int i = 0; box && i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

bool KRHWIOTableWidget::getSupportedHwioVideoSettingFromString(int row, QString text,
                                                               KRCSDK::HWIOVideoSettings &out) const {
    qDebug() << "getSupportedHwioVideoSettingFromString" << text;
    const QComboBox *mode = modeBox(row);
    const QComboBox *res = resolutionBox(row);
    if (!mode || !res) return false;
    const char *mapName = mode->currentText() == QLatin1String("Input")    ? "supportedVideoInputs"
                          : mode->currentText() == QLatin1String("Output") ? "supportedVideoOutputs"
                                                                           : nullptr;
    if (!mapName) return false;
    const QVariantMap map = res->property(mapName).toMap();
    const auto it = map.find(text);
    if (it == map.end()) return false;
    out = videoSettingsFrom(*it);
    return true;
}

bool KRHWIOTableWidget::assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const {
    const QComboBox *mode = modeBox(row);
    if (!mode) return false;
    int deviceID = 0, channelID = 0;
    const QVariant videoGuid = mode->property("video_guid");
    const QVariant audioGuid = mode->property("audio_guid");
    if (!validInt(mode, "deviceID", &deviceID) || !validInt(mode, "channelID", &channelID) || !videoGuid.isValid() ||
        !audioGuid.isValid())
        return false;
    out = KRCSDK::HWIOAssignDeviceInfo();
    out.deviceID = deviceID;
    out.channelID = channelID;
    KRCSDK::HWIOVideoAssignment &video = out.assignmentStatus.videoAssignment;
    KRCSDK::HWIOAudioAssignment &audio = out.assignmentStatus.audioAssignment;
    video.userGuid = videoGuid.toString().toStdString();
    audio.userGuid = audioGuid.toString().toStdString();

    if (mode->currentText() == QLatin1String("Input")) {
        const QComboBox *inputs = get_cell_comboBox(row, COL_SELECTION);
        if (!inputs || inputs->property("role").toString() != QLatin1String("virtualInputs")) return false;
        const int n = inputs->currentIndex() + 1;
        video.assignmentType = 2;
        video.virtualInputID = n;
        audio.assignmentType = 2;
        audio.virtualInputID = n;
    } else if (mode->currentText() == QLatin1String("Output")) {
        const QComboBox *content = contentBox(row);
        if (!content) return false;
        const int index = content->currentIndex();
        video.assignmentType = index >= 0 && index <= 7 ? kVideoTypeOfContent[index] : 0;
        auto numberFrom = [&](const char *role, int *number) {
            const QComboBox *box = get_cell_comboBox(row, COL_SELECTION);
            if (!box || box->property("role").toString() != QLatin1String(role)) return false;
            *number = box->currentIndex() + 1;
            return true;
        };
        switch (index) {
        case HWIO_GALLERY_VIEW:
            if (!numberFrom("galleryPage", &video.galleryPage)) return false;
            video.maxRows = m_gridRows;
            video.maxColumns = m_gridColumns;
            break;
        case HWIO_SCREENSHARE:
            if (!numberFrom("activeScreenshare", &video.screenShare)) return false;
            break;
        case HWIO_PIN_GROUP:
            if (!numberFrom("pinGroup", &video.pinGroupScreen)) return false;
            break;
        case HWIO_TEST_SIGNAL:
            video.testSignalFrameRGB = kTestSignalColour;
            break;
        default:
            break;
        }
        const QComboBox *mix = audioMixBox(row);
        if (!mix) return false;
        const int m = mix->currentIndex();
        audio.assignmentType = m == 1 ? 3 : m == 2 ? 1 : 0;
    }
    return true;
}

bool KRHWIOTableWidget::deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const {
    const QComboBox *mode = modeBox(row);
    const QComboBox *res = resolutionBox(row);
    int deviceID = 0, channelID = 0;
    if (!mode || !res || !validInt(mode, "deviceID", &deviceID) || !validInt(mode, "channelID", &channelID))
        return false;
    out.deviceID = deviceID;
    out.channelID = channelID;
    KRCSDK::HWIOVideoSettings video;
    if (!getSupportedHwioVideoSettingFromString(row, res->currentText(), video)) {
        qCritical() << "deviceConfiguration_forRow"
                    << "Failed to get HWIO channel video setting";
        return false;
    }
    int format = 0;
    KRCSDK::HWIOAudioSettings audio;
    if (mode->currentText() == QLatin1String("Output")) {
        out.modality = 2;
        validInt(res, "outputVideoFormat", &format);
        if (mode->property("outputAudioSettings").isValid())
            audio = fullAudioSettings_str_to_audioSettings(mode->property("outputAudioSettings").toString());
    } else if (mode->currentText() == QLatin1String("Input")) {
        out.modality = 1;
        validInt(res, "inputVideoFormat", &format);
        if (mode->property("inputAudioSettings").isValid())
            audio = fullAudioSettings_str_to_audioSettings(mode->property("inputAudioSettings").toString());
    }
    out.configuration.videoSettings = {video.resolution, video.frameRate, format};
    out.configuration.audioSettings = audio;
    return true;
}

int KRHWIOTableWidget::findRowForChannel(unsigned deviceID, unsigned channelID) const {
    for (int r = 0; r < rowCount(); ++r) {
        const QWidget *w = cellWidget(r, COL_MODE);
        int d = 0, c = 0;
        if (validInt(w, "deviceID", &d) && validInt(w, "channelID", &c) && static_cast<unsigned>(d) == deviceID &&
            static_cast<unsigned>(c) == channelID)
            return r;
    }
    return -1;
}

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
        video.maxRows = m_gridRows;
        video.maxColumns = m_gridColumns;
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

void KRHWIOTableWidget::setGridSize(int rows, int columns) {
    m_gridRows = rows;
    m_gridColumns = columns;
    for (int r = 0; r < rowCount(); ++r) {
        KRCSDK::HWIOAssignDeviceInfo info;
        if (assignDeviceInfo_forRow(r, info)) emit assignChannel(info);
    }
}

// --- Rows from the room's devices ---------------------------------------------------------------------------

void KRHWIOTableWidget::updateHWIODevices(const KRCSDK::HWIOInfo &info) {
    qDebug() << "updateHWIODevices: hwioInfo.virtualVideoInputIDs size: " << info.virtualVideoInputIDs.size();
    m_virtualVideoInputIDs = QList<int>(info.virtualVideoInputIDs.begin(), info.virtualVideoInputIDs.end());
    for (int r = rowCount() - 1; r >= 0; --r)
        removeRow(r);
    for (const auto &device : info.deviceInfos)
        addHWIODevice(device);
}

void KRHWIOTableWidget::addHWIODevice(const KRCSDK::HWIODeviceInfo &device) {
    for (const auto &channel : device.channelInfos) {
        QString name;
        if (!channel.name.empty() && device.manufacturer != 2) {
            name = QString::fromStdString(channel.name);
            qDebug() << "Custom Channel Name: " << name;
        } else {
            name = QString::fromStdString(device.name) + QLatin1Char(' ') + QString::number(channel.channelID) +
                   QStringLiteral(" (") + connectorType_toStr(channel.connectorType) + QLatin1Char(')');
        }
        const QList<QString> modes = getAvailableModes(channel.modality);
        const auto &video = channel.assignmentStatus.videoAssignment;
        if (video.assignmentType == 8) emit gridSizeReceived(video.maxRows, video.maxColumns);
        if (!modes.isEmpty()) addChannel(name, modes, channel, device.deviceID, channel.channelID);
    }
}

void KRHWIOTableWidget::populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box,
                                             const QString &mode) {
    if (!box) return;
    const QSignalBlocker block(box);
    box->clear();
    auto fill = [&](const std::vector<KRCSDK::HWIOVideoSettings> &list, bool show) {
        QVariantMap map;
        for (const auto &s : list) {
            if (s.format != 2) continue;
            const QString res = hwio_resolution_toStr(s.resolution);
            const QString rate = hwio_framerate_toStr(s.frameRate);
            if (res == QLatin1String("ERROR") || rate == QLatin1String("ERROR")) continue;
            map.insert(res + rate, videoSettingsValue(s));
            if (show) box->addItem(res + rate);
        }
        return map;
    };
    const QVariantMap outputs = fill(channel.supportedOutputVideoSettings, mode == QLatin1String("Output"));
    const QVariantMap inputs = fill(channel.supportedInputVideoSettings, mode == QLatin1String("Input"));
    box->setProperty("supportedVideoInputs", inputs);
    box->setProperty("supportedVideoOutputs", outputs);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void KRHWIOTableWidget::addChannel(const QString &name, const QList<QString> &modes,
                                   const KRCSDK::HWIOChannelInfo &channel, int deviceID, int channelID) {
    if (modes.isEmpty()) return;
    // The table shows at most kMaxRows channels, whatever the room lists.
    if (rowCount() >= kMaxRows) {
        qWarning() << "addChannel"
                   << "more hardware channels than the table shows; left out:" << name;
        return;
    }
    const int row = rowCount();
    insertRow(row);
    setItem(row, COL_NAME, new QTableWidgetItem(name));
    auto *mode = new QComboBox();
    mode->setProperty("deviceID", 0);
    mode->setProperty("channelID", 0);
    mode->setProperty("video_guid", QStringLiteral("0"));
    mode->setProperty("audio_guid", QStringLiteral("0"));
    mode->setProperty("inputAudioSettings", QString());
    mode->setProperty("outputAudioSettings", QString());
    mode->setProperty("supportedAudioInputs", QStringList());
    mode->setProperty("supportedAudioOutputs", QStringList());
    mode->view()->setTextElideMode(Qt::ElideRight);
    OutputTableCells::guardWheel(mode);
    setCellWidget(row, COL_MODE, mode);
    auto *res = new QComboBox();
    res->setProperty("supportedVideoInputs", QVariantMap());
    res->setProperty("supportedVideoOutputs", QVariantMap());
    res->setProperty("inputVideoSettings", QString());
    res->setProperty("outputVideoSettings", QString());
    res->setProperty("inputVideoFormat", 0);
    res->setProperty("outputVideoFormat", 0);
    OutputTableCells::guardWheel(res);
    setCellWidget(row, COL_RESOLUTION, res);

    populateResolutionCb(channel, res, modes.first());
    if (modes.contains(QStringLiteral("Output")) && !res->property("supportedVideoOutputs").toMap().isEmpty())
        mode->addItem(QStringLiteral("Output"));
    if (modes.contains(QStringLiteral("Input")) && !res->property("supportedVideoInputs").toMap().isEmpty())
        mode->addItem(QStringLiteral("Input"));
    mode->setCurrentIndex(mode->count() > 0 ? 0 : -1);

    rowForChannel_updateAssignStatus(row, channel.assignmentStatus);

    bool configure = false;
    for (const QString &direction : {QStringLiteral("Output"), QStringLiteral("Input")}) {
        if (!modes.contains(direction)) continue;
        const bool output = direction == QLatin1String("Output");
        const KRCSDK::HWIOConfiguration &current = output ? channel.outputConfiguration : channel.inputConfiguration;
        const auto &videoList = output ? channel.supportedOutputVideoSettings : channel.supportedInputVideoSettings;
        const auto &audioList = output ? channel.supportedOutputAudioSettings : channel.supportedInputAudioSettings;
        KRCSDK::HWIOConfiguration start;
        bool fromList = false;
        bool complete = true;
        const auto &cv = current.videoSettings;
        if (cv.format == 2 && cv.resolution != 0 && cv.frameRate != 0) {
            start.videoSettings = cv;
        } else if (!videoList.empty()) {
            start.videoSettings = videoList.front();
            for (const auto &s : videoList)
                if (s.format == 2) start.videoSettings = s;
            fromList = true;
        } else {
            complete = false; // nothing to fall back on: the direction keeps empty settings and is not configured
        }
        const auto &ca = current.audioSettings;
        if (ca.sampleRate != 0 && ca.channels != 0 && ca.format != 0) {
            start.audioSettings = ca;
        } else if (!audioList.empty()) {
            start.audioSettings = audioList.front();
            fromList = true;
        } else {
            complete = false;
        }
        rowForChannel_updateConfig(row, start, direction);
        if (output && fromList && complete) configure = true;
    }

    connect(mode, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onIOmodeChanged);
    connect(res, &QComboBox::currentIndexChanged, this, &KRHWIOTableWidget::onResolutionChanged);
    mode->setProperty("deviceID", deviceID);
    mode->setProperty("channelID", channelID);
    const QList<QList<QString>> audioTexts = getSupportedAudioConfigurations(channel);
    mode->setProperty("supportedAudioInputs", QStringList(audioTexts[0]));
    mode->setProperty("supportedAudioOutputs", QStringList(audioTexts[1]));

    if (configure) {
        KRCSDK::HWIODeviceConfiguration config;
        if (deviceConfiguration_forRow(row, config)) emit configureChannel(config);
    }
    resizeColumnToContents(COL_MODE);
}

void KRHWIOTableWidget::rowForChannel_updateConfig(int row, const KRCSDK::HWIOConfiguration &configuration,
                                                   QString mode) {
    QComboBox *modeCb = modeBox(row);
    QComboBox *res = resolutionBox(row);
    if (!modeCb || !res) return;
    const QString m = mode.toLower();
    const QString videoText = hwioVideoSettings_toStr(configuration.videoSettings);
    res->setProperty((m + QStringLiteral("VideoSettings")).toLatin1().constData(), videoText);
    res->setProperty((m + QStringLiteral("VideoFormat")).toLatin1().constData(), configuration.videoSettings.format);
    if (modeCb->currentText().toLower() == m) {
        const QSignalBlocker block(res);
        res->setCurrentIndex(res->findText(videoText));
    }
    modeCb->setProperty((m + QStringLiteral("AudioSettings")).toLatin1().constData(),
                        hwioAudioSettings_toStr(configuration.audioSettings));
}

void KRHWIOTableWidget::rowForChannel_updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status) {
    QComboBox *mode = modeBox(row);
    if (!mode) return;
    const QString role = selectionRole(row);
    const auto &video = status.videoAssignment;
    const auto &audio = status.audioAssignment;
    mode->setProperty("video_guid", QString::fromStdString(video.userGuid));
    const QSignalBlocker blockMode(mode);

    const int inputItem = mode->findText(QStringLiteral("Input"));
    const int outputItem = mode->findText(QStringLiteral("Output"));
    if (video.assignmentType == 2 && inputItem >= 0) {
        mode->setCurrentIndex(inputItem);
        removeCellWidget(row, COL_CONTENT);
        removeCellWidget(row, COL_AUDIO);
        if (role != QLatin1String("virtualInputs")) placeVirtualInputBox(row);
        if (QComboBox *inputs = get_cell_comboBox(row, COL_SELECTION); inputs && video.virtualInputID != 0) {
            // A virtual camera the table does not list is ignored.
            const int item = video.virtualInputID - 1;
            if (item >= 0 && item < inputs->count()) {
                const QSignalBlocker block(inputs);
                inputs->setCurrentIndex(item);
            }
        }
    } else if (outputItem >= 0) {
        mode->setCurrentIndex(outputItem);
        QComboBox *content = contentBox(row);
        if (!content) content = placeContentBox(row);
        const QSignalBlocker blockContent(content);
        auto selectNumbered = [&](int contentIndex, const char *wantedRole, int number) {
            QComboBox *box = get_cell_comboBox(row, COL_SELECTION);
            if (role != QLatin1String(wantedRole) || !box) box = placeSelectionBox(row, contentIndex);
            if (number != 0 && number - 1 < box->count() && number > 0) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(number - 1);
            }
            content->setCurrentIndex(contentIndex);
        };
        switch (video.assignmentType) {
        case 0:
            removeCellWidget(row, COL_SELECTION);
            content->setCurrentIndex(HWIO_OFF);
            break;
        case 1: {
            QPushButton *button = get_cell_pushbtn(row, COL_SELECTION);
            if (!button) button = placeParticipantButton(row);
            const int userId = guid_to_userid(QString::fromStdString(video.userGuid));
            const QString name = userId ? OutputTableCells::participantName(m_participants, userId) : QString();
            if (!name.isEmpty()) button->setText(name);
            content->setCurrentIndex(HWIO_PARTICIPANT);
            break;
        }
        case 3:
            removeCellWidget(row, COL_SELECTION);
            content->setCurrentIndex(HWIO_TEST_SIGNAL);
            break;
        case 4:
            selectNumbered(HWIO_SCREENSHARE, "activeScreenshare", video.screenShare);
            break;
        case 5:
            removeCellWidget(row, COL_SELECTION);
            content->setCurrentIndex(HWIO_ACTIVE_SPEAKER);
            break;
        case 6:
            selectNumbered(HWIO_PIN_GROUP, "pinGroup", video.pinGroupScreen);
            break;
        case 7:
            removeCellWidget(row, COL_SELECTION);
            content->setCurrentIndex(HWIO_SPOTLIGHT);
            break;
        case 8:
            selectNumbered(HWIO_GALLERY_VIEW, "galleryPage", video.galleryPage);
            break;
        default:
            content->setCurrentIndex(-1);
            break;
        }
    }

    int audioType = 0;
    QString audioGuid;
    int audioInput = 0;
    if (mode->currentText() == QLatin1String("Output")) {
        QComboBox *mix = audioMixBox(row);
        if (!mix) mix = placeAudioMixBox(row);
        mode->setProperty("audio_guid", QString::fromStdString(audio.userGuid));
        const QSignalBlocker block(mix);
        mix->setCurrentIndex(audio.assignmentType == 0   ? 0
                             : audio.assignmentType == 1 ? 2
                             : audio.assignmentType == 3 ? 1
                                                         : -1);
        audioType = audio.assignmentType;
        audioGuid = QString::fromStdString(audio.userGuid);
        audioInput = audio.virtualInputID;
    }
    const bool nothing = audioGuid == QLatin1String("0") && audioInput == 0 && video.userGuid == "0" &&
                         video.galleryPage == 0 && video.pinGroupScreen == 0 && video.screenShare == 0 &&
                         video.testSignalFrameRGB == 0 && video.virtualInputID == 0;
    if ((video.assignmentType == 0 && audioType == 0) || nothing)
        removeCellWidget(row, COL_STATUS);
    else
        placeStatus(row);
}

void KRHWIOTableWidget::rowForChannel_updateSupportedSettings(int row, const KRCSDK::HWIOChannelInfo &channel) {
    QComboBox *mode = modeBox(row);
    QComboBox *res = resolutionBox(row);
    if (!mode || !res) return;
    populateResolutionCb(channel, res, mode->currentText());
    const QList<QList<QString>> audioTexts = getSupportedAudioConfigurations(channel);
    mode->setProperty("supportedAudioInputs", QStringList(audioTexts[0]));
    mode->setProperty("supportedAudioOutputs", QStringList(audioTexts[1]));
}

// --- The room's later changes -------------------------------------------------------------------------------

void KRHWIOTableWidget::processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update) {
    switch (update.eventType) {
    case 0:
        addHWIODevice(update.deviceInfo);
        break;
    case 1:
        for (const auto &channel : update.deviceInfo.channelInfos)
            findAndDeleteChannel(update.deviceInfo.deviceID, channel.channelID);
        break;
    case 2:
        for (const auto &channel : update.deviceInfo.channelInfos)
            findAndUpdateChannel(update.deviceInfo.deviceID, channel);
        break;
    default:
        break;
    }
    updateNextAutoAssignIconRow();
}

void KRHWIOTableWidget::findAndDeleteChannel(int deviceID, int channelID) {
    for (int r = 0; r < rowCount();) {
        int d = 0, c = 0;
        const QWidget *w = cellWidget(r, COL_MODE);
        if (validInt(w, "deviceID", &d) && validInt(w, "channelID", &c) && d == deviceID && c == channelID)
            removeRow(r);
        else
            ++r;
    }
}

void KRHWIOTableWidget::findAndUpdateChannel(int deviceID, const KRCSDK::HWIOChannelInfo &channel) {
    for (int r = 0; r < rowCount();) {
        QComboBox *mode = modeBox(r);
        int d = 0, c = 0;
        if (!validInt(mode, "deviceID", &d) || !validInt(mode, "channelID", &c) || d != deviceID ||
            c != channel.channelID) {
            ++r;
            continue;
        }
        const QList<QString> modes = getAvailableModes(channel.modality);
        if (modes.isEmpty()) {
            removeRow(r);
            continue;
        }
        {
            const QSignalBlocker block(mode);
            for (int i = 0; i < mode->count();) {
                const QString text = mode->itemText(i);
                if (modes.contains(text)) {
                    ++i;
                    continue;
                }
                const QString role = selectionRole(r);
                if (text == QLatin1String("Input") && role == QLatin1String("virtualInputs")) {
                    removeCellWidget(r, COL_SELECTION);
                } else if (text == QLatin1String("Output")) {
                    removeCellWidget(r, COL_AUDIO);
                    removeCellWidget(r, COL_CONTENT);
                    if (role != QLatin1String("virtualInputs")) removeCellWidget(r, COL_SELECTION);
                }
                mode->removeItem(i);
            }
            for (const QString &m : modes)
                if (mode->findText(m) < 0) mode->addItem(m);
        }
        rowForChannel_updateAssignStatus(r, channel.assignmentStatus);
        rowForChannel_updateSupportedSettings(r, channel);
        rowForChannel_updateConfig(r, channel.inputConfiguration, QStringLiteral("Input"));
        rowForChannel_updateConfig(r, channel.outputConfiguration, QStringLiteral("Output"));
        ++r;
    }
}

void KRHWIOTableWidget::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    const int row = findRowForChannel(info.deviceID, info.channelID);
    if (row < 0) return;
    rowForChannel_updateAssignStatus(row, info.assignmentStatus);
    updateNextAutoAssignIconRow();
}

void KRHWIOTableWidget::processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &) {}

void KRHWIOTableWidget::processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &config) {
    const int row = findRowForChannel(config.deviceID, config.channelID);
    if (row < 0) return;
    const QString videoText = hwioVideoSettings_toStr(config.configuration.videoSettings);
    const int format = config.configuration.videoSettings.format;
    const QString audioText = hwioAudioSettings_toStr(config.configuration.audioSettings);
    QComboBox *mode = modeBox(row);
    QComboBox *res = resolutionBox(row);
    if (!mode || !res) return;
    int item = -1;
    QVariantMap map;
    if (config.modality == 2) {
        item = mode->findText(QStringLiteral("Output"));
        if (item < 0) return;
        if (selectionRole(row) == QLatin1String("virtualInputs")) removeCellWidget(row, COL_SELECTION);
        if (!contentBox(row)) placeContentBox(row);
        if (!audioMixBox(row)) placeAudioMixBox(row);
        res->setProperty("outputVideoSettings", videoText);
        res->setProperty("outputVideoFormat", format);
        map = res->property("supportedVideoOutputs").toMap();
        mode->setProperty("outputAudioSettings", audioText);
    } else if (config.modality == 1) {
        item = mode->findText(QStringLiteral("Input"));
        if (item < 0) return;
        removeCellWidget(row, COL_AUDIO);
        removeCellWidget(row, COL_CONTENT);
        if (!get_cell_comboBox(row, COL_SELECTION)) placeVirtualInputBox(row);
        res->setProperty("inputVideoSettings", videoText);
        res->setProperty("inputVideoFormat", format);
        map = res->property("supportedVideoInputs").toMap();
        mode->setProperty("inputAudioSettings", audioText);
    }
    {
        const QSignalBlocker block(mode);
        mode->setCurrentIndex(item);
    }
    if (!map.isEmpty()) {
        const QSignalBlocker block(res);
        fillResolutionItems(res, map);
        res->setCurrentIndex(res->findText(videoText));
    }
    updateNextAutoAssignIconRow();
}

void KRHWIOTableWidget::fillResolutionItems(QComboBox *box, const QVariantMap &map) {
    box->clear();
    for (auto it = map.begin(); it != map.end(); ++it)
        box->addItem(it.key());
}
