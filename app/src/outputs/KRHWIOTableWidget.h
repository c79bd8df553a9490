#pragma once
// The editor of one room's hardware video and audio channels: one row per channel of the room's HWIO outputs model,
// made of cell widgets (the mode, content, selection, video setting and audio mix boxes, the participant button, the
// status cell and the automatic assignment's mark). The rows are drawn from the model, with the boxes' signals
// blocked, whenever the model says they changed; a box's choice goes to the model's request operations, which send
// it (assignChannel / configureChannel, passed on by this table), and the row then shows what the model says: the
// request while the room has not answered, what the room holds after its answer, its refusal or its silence.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTableWidget>

#include <utility>

#include "DataUtil/HWIORecords.h"
#include "outputs/HWIOOutputsModel.h"

class QComboBox;
class QPushButton;
class QAbstractItemModel;
class QStandardItemModel;
class ParticipantsSelectionDialog;

class KRHWIOTableWidget : public QTableWidget {
    Q_OBJECT
public:
    using HWIO_OUTPUT_TYPES_INDEXES = HWIOOutputsModel::HWIO_OUTPUT_TYPES_INDEXES;
    using enum HWIOOutputsModel::HWIO_OUTPUT_TYPES_INDEXES;
    using Columns = HWIOOutputsModel::Columns;
    using enum HWIOOutputsModel::Columns;
    static constexpr int kTestSignalColour = HWIOOutputsModel::kTestSignalColour;
    // The supported video settings of one direction of a channel, by their text.
    using VideoSettingsMap = QMap<QString, KRCSDK::HWIOVideoSettings>;

    // The eight columns and no rows; a model of its own until setOutputsModel gives it the room's.
    explicit KRHWIOTableWidget(QWidget *parent = nullptr);

    void setOutputsModel(HWIOOutputsModel *model);
    HWIOOutputsModel *outputsModel() const { return m_model; }
    void setParticipants_model(QStandardItemModel *model);

    // The room's device list, changes and results.
    void updateHWIODevices(const KRCSDK::HWIOInfo &info) { m_model->updateHWIODevices(info); }
    void processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update) { m_model->processHWIODeviceUpdate(update); }
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
        m_model->processHWIOAssignDeviceUpdate(info);
    }
    void processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info, int result = -1) {
        m_model->processHWIOAssignDeviceError(info, result);
    }
    void processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &config) {
        m_model->processHWIOConfigureDeviceUpdate(config);
    }
    void addHWIODevice(const KRCSDK::HWIODeviceInfo &device) { m_model->addHWIODevice(device); }
    void addChannel(const QString &name, const QList<QString> &modes, const KRCSDK::HWIOChannelInfo &channel,
                    int deviceID, int channelID) {
        m_model->addChannel(name, modes, channel, deviceID, channelID);
    }
    void findAndDeleteChannel(int deviceID, int channelID) { m_model->findAndDeleteChannel(deviceID, channelID); }
    void findAndUpdateChannel(int deviceID, const KRCSDK::HWIOChannelInfo &channel) {
        m_model->findAndUpdateChannel(deviceID, channel);
    }
    void rowForChannel_updateConfig(int row, const KRCSDK::HWIOConfiguration &configuration, QString mode) {
        m_model->rowForChannel_updateConfig(row, configuration, mode);
    }
    void rowForChannel_updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status) {
        m_model->rowForChannel_updateAssignStatus(row, status);
    }
    void rowForChannel_updateSupportedSettings(int row, const KRCSDK::HWIOChannelInfo &channel) {
        m_model->rowForChannel_updateSupportedSettings(row, channel);
    }
    // Fills a resolution box with the usable video settings of the channel's direction `mode`, selects the first,
    // and sets its two maps of the channel's supported settings; the box's signals are blocked meanwhile.
    static void populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box, const QString &mode);
    void setGridSize(int rows, int columns) { m_model->setGridSize(rows, columns); }

    // Participants and automatic assignment.
    void clearInMeetingData() { m_model->meetingEnded(); }
    void updateNamesOfAssignedParticipants() { m_model->participantsChanged(); }
    void removeParticipant(const QString &guid) { m_model->removeParticipant(guid); }
    int findLowestAvailableIndexForContentType(HWIO_OUTPUT_TYPES_INDEXES type) const {
        return m_model->findLowestAvailableIndexForContentType(type);
    }
    int findLowestAvailableIndexForVirtualInput() const { return m_model->findLowestAvailableIndexForVirtualInput(); }
    int guid_to_userid(const QString &guid) const { return m_model->guid_to_userid(guid); }
    void setAutoAssign_enabled(bool enabled) { m_model->setAutoAssign_enabled(enabled); }
    int getNumberOfUnassignedParticipantsChannels() const {
        return m_model->getNumberOfUnassignedParticipantsChannels();
    }
    QSet<int> getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
        m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
    }
    void updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }
    void clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

    // The cell widget, or null; the same when it is a combo box, or a push button.
    QWidget *get_cell_widget(int row, int column) const;
    QComboBox *get_cell_comboBox(int row, int column) const;
    QPushButton *get_cell_pushbtn(int row, int column) const;

    // The display text of the row's channel name, empty when the row has none.
    QString getChannelName(int row) const;
    // What the room's model says of the row's channel: the participant its video follows, the video settings of its
    // direction, and the records that send it as it stands.
    QString getSelectedPartcipantGuid(int row) const { return m_model->getSelectedPartcipantGuid(row); }
    QList<QString> getSupportedHwioVideoSettings(int row) const { return m_model->getSupportedHwioVideoSettings(row); }
    bool getSupportedHwioVideoSettingFromString(int row, QString text, KRCSDK::HWIOVideoSettings &out) const {
        return m_model->getSupportedHwioVideoSettingFromString(row, text, out);
    }
    bool assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const {
        return m_model->assignDeviceInfo_forRow(row, out);
    }
    bool deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const {
        return m_model->deviceConfiguration_forRow(row, out);
    }
    int findRowForChannel(unsigned deviceID, unsigned channelID) const {
        return m_model->findRowForChannel(int(deviceID), int(channelID));
    }
    KRCSDK::HWIOAssignDeviceInfo create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType videoType,
                                                         KRCSDK::HWIOAudioAssignmentType audioType, int deviceID,
                                                         int channelID, QString videoGuid, QString audioGuid,
                                                         int index) const {
        return m_model->create_assigndeviceinfo(videoType, audioType, deviceID, channelID, videoGuid, audioGuid, index);
    }
    static KRCSDK::HWIODeviceConfiguration create_deviceconfiguration(const KRCSDK::HWIOConfiguration &configuration,
                                                                      const KRCSDK::HWIOChannelModality &modality,
                                                                      int deviceID, int channelID);
    void debug_assignDeviceInfo(const KRCSDK::HWIOAssignDeviceInfo &) const {}

    // Texts of the channel settings and their conversions.
    static QList<QString> getAvailableModes(const KRCSDK::HWIOChannelModality &modality);
    static QString connectorType_toStr(const KRCSDK::HWIOChannelConnectorType &connector);
    static QString hwio_resolution_toStr(const KRCSDK::HWIOVideoResolution &resolution);
    static QString hwio_framerate_toStr(const KRCSDK::HWIOVideoFrameRate &frameRate);
    static QString hwio_channels_toStr(const KRCSDK::HWIOAudioChannels &channels);
    static QString hwio_sampleRate_toStr(const KRCSDK::HWIOAudioSampleRate &sampleRate);
    static QString hwio_audioFormat_toStr(const KRCSDK::HWIOAudioFormat &format);
    static QString hwioAudioSettings_toStr(KRCSDK::HWIOAudioSettings &settings);
    static QString hwioVideoSettings_toStr(const KRCSDK::HWIOVideoSettings &settings);
    static int audioChannels_str_to_audioChannels(const QString &text);
    static int sampleRate_str_to_sampleRate(const QString &text);
    static int audioFormat_str_to_audioFormat(const QString &text);
    static int audiomix_str_to_audioAssignmentType(const QString &text);
    static KRCSDK::HWIOAudioSettings fullAudioSettings_str_to_audioSettings(const QString &text);
    static QList<QList<QString>> getSupportedAudioConfigurations(const KRCSDK::HWIOChannelInfo &channel);

signals:
    void assignChannel(const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void configureChannel(const KRCSDK::HWIODeviceConfiguration &deviceConfig);
    void gridSizeReceived(int row, int col);
    void refreshAutoAssigns();

private slots:
    void onParticipantSelected(int userID, int forRow = -1);
    void onParticipantsButtonClicked();
    void onIOmodeChanged(int newIndex);
    void onContentChanged(int newContentIndex);
    void onResolutionChanged(int newIndex);
    void onAudiomixChanged(int newIndex);
    void onVirtualInputChanged(int newIndex);
    void onScreenshareSelectionChanged(int newIndex);
    void onPingroupSelectionChanged(int newIndex);
    void onGalleryPageSelectionChanged(int newIndex);
    void onClearParticipantAssignment();

private:
    // --- drawing the rows from the model (KRHWIOTableWidgetCells.cpp) ---
    // The columns the header sizes to their contents (the mode, resolution and audio mix boxes), measured now.
    void fitContentColumns();
    void followModel();
    void redrawAll();
    void insertRowsFromModel(int first, int last);
    void removeRowsFromModel(int first, int last);
    // Draws the row's cells from the model's row, reusing every cell widget whose kind did not change.
    void drawRow(int row);
    void drawModeBox(int row, const HWIOOutputsModel::Channel &c);
    void drawResolutionBox(int row, const HWIOOutputsModel::Channel &c);
    void drawContentBox(int row);
    void drawSelection(int row);
    void drawAudioMixBox(int row);
    void drawStatus(int row);
    void add_auto_assign_icon_label(int row, int column);
    // Places a new widget in a cell, in the tab chain after the row's earlier cells.
    void placeCellWidget(int row, int column, QWidget *widget);
    void removeCell(int row, int column);
    QComboBox *newBox(void (KRHWIOTableWidget::*slot)(int));
    // The Tab order of the cell widgets: row by row, left to right, right after the table.
    void chainCellWidgets();

    // --- the operator's edits ---
    // The row under the widget that sent the signal; -1 when the sender is no widget over a row.
    int senderRow() const;
    // The operator's choice was not taken: the row shows the model's state again.
    void refuseChoice(int row);
    // The row the participant dialog was opened for; -1 when it has none (any more).
    int dialogTargetRow() const;

    HWIOOutputsModel *m_model = nullptr;
    QAbstractItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    // The channel the dialog was opened for: the rows may be rebuilt from the room's devices while it is open.
    int m_dialogDevice = 0;
    int m_dialogChannel = -1;
    QList<QMetaObject::Connection> m_modelConnections;
    // Cells whose new widget is not in the tab chain yet, by row and column.
    QList<std::pair<int, int>> m_unchained;
};
