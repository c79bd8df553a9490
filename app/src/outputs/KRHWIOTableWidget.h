#pragma once
// The view of one room's hardware video and audio channels: one row per channel of the room's HWIO outputs model,
// whose editors (mode, content, selection, video setting, audio mix, the participant button) are drawn from the
// model and hand the operator's choices back to it. The model sends them; this table passes its requests on as
// assignChannel / configureChannel, and the room's events reach the model through the operations below.

#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QTableView>

#include "DataUtil/HWIORecords.h"
#include "outputs/HWIOOutputsModel.h"

class QComboBox;
class QPushButton;
class QAbstractItemModel;
class HWIOItemDelegate;
class ParticipantsSelectionDialog;

class KRHWIOTableWidget : public QTableView {
    Q_OBJECT
public:
    using HWIO_OUTPUT_TYPES_INDEXES = HWIOOutputsModel::HWIO_OUTPUT_TYPES_INDEXES;
    using enum HWIOOutputsModel::HWIO_OUTPUT_TYPES_INDEXES;
    using Columns = HWIOOutputsModel::Columns;
    using enum HWIOOutputsModel::Columns;
    static constexpr int kMaxRows = HWIOOutputsModel::kMaxRows;
    static constexpr int kTestSignalColour = HWIOOutputsModel::kTestSignalColour;

    // A table with a model of its own until setOutputsModel gives it the room's.
    explicit KRHWIOTableWidget(QWidget *parent = nullptr);

    void setOutputsModel(HWIOOutputsModel *model);
    HWIOOutputsModel *outputsModel() const { return m_model; }
    void setParticipants_model(QAbstractItemModel *model);
    ParticipantsSelectionDialog *participantsDialog() const { return m_dialog; }
    int rowCount() const { return m_model->rowCount(); }
    int columnCount() const { return m_model->columnCount(); }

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
    // Fills a resolution box with the usable video settings of the channel's direction `mode` and selects the first;
    // the box's signals are blocked meanwhile.
    static void populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box, const QString &mode);
    void setGridSize(int rows, int columns) { m_model->setGridSize(rows, columns); }
    int gridRows() const { return m_model->gridRows(); }
    int gridColumns() const { return m_model->gridColumns(); }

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
    int getNumberOfUnassignedParticipantsChannels() const { return m_model->getNumberOfUnassignedParticipantsChannels(); }
    QSet<int> getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
        m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
    }
    void updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }
    void clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

    // The control of a cell (a combo box or the participant button), opened for the caller when it is not open:
    // drawn from the model, it holds nothing of its own and closes when its cell takes another kind of control.
    QWidget *get_cell_widget(int row, int column) const;
    QComboBox *get_cell_comboBox(int row, int column) const;
    QPushButton *get_cell_pushbtn(int row, int column) const;
    // What a cell shows, as text.
    QString cellText(int row, int column) const;

    // Accessors by row.
    QString getChannelName(int row) const { return cellText(row, COL_NAME); }
    QString getSelectedPartcipantGuid(int row) const { return m_model->selectedParticipantGuid(row); }
    QList<QString> getSupportedHwioVideoSettings(int row) const { return m_model->supportedVideoSettings(row); }
    bool getSupportedHwioVideoSettingFromString(int row, QString text, KRCSDK::HWIOVideoSettings &out) const {
        return m_model->videoSettingFromText(row, text, out);
    }
    bool assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const {
        return m_model->assignmentFor(row, out);
    }
    bool deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const {
        return m_model->configurationFor(row, out);
    }
    int findRowForChannel(unsigned deviceID, unsigned channelID) const {
        return m_model->findRow(int(deviceID), int(channelID));
    }
    KRCSDK::HWIOAssignDeviceInfo create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType videoType,
                                                         KRCSDK::HWIOAudioAssignmentType audioType, int deviceID,
                                                         int channelID, QString videoGuid, QString audioGuid,
                                                         int index) const;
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
    static QString hwioAudioSettings_toStr(const KRCSDK::HWIOAudioSettings &settings);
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

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    // A press on a cell's painted control opens it: the drop-down list of a combo box, the participant picker.
    void mousePressEvent(QMouseEvent *event) override;
    // Space and Return work the current cell's control as a press does.
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private slots:
    void onParticipantSelected(int userID, int forRow = -1);
    void onParticipantsButtonClicked(const QModelIndex &index);
    void onClearParticipantAssignment();

private:
    // Opens the cell's control: the drop-down list of its combo box, or the participant picker.
    void openControl(const QModelIndex &cell);
    // Closes the open controls of these rows whose cells no longer take that kind of control.
    void syncEditors(int firstRow, int lastRow);
    // The row of the channel the participant dialog was opened for; -1 when it has none (any more).
    int dialogTargetRow() const;

    HWIOOutputsModel *m_model = nullptr;
    HWIOItemDelegate *m_delegate = nullptr;
    QAbstractItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    int m_dialogDevice = 0;
    int m_dialogChannel = -1;
    QList<QMetaObject::Connection> m_modelConnections;
};
