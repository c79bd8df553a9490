#pragma once
// The editor of one room's hardware video and audio channels: one row per usable channel of every device the room
// reports (at most kMaxRows), identified by the (device id, channel id) in its mode box. The operator's choices
// leave as assignChannel / configureChannel; the room's device list, device changes and results redraw the rows
// with the boxes' signals blocked.

#include <QList>
#include <QSet>
#include <QString>
#include <QTableWidget>

#include "DataUtil/HWIORecords.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;
class ParticipantsSelectionDialog;

class KRHWIOTableWidget : public QTableWidget {
    Q_OBJECT
public:
    enum HWIO_OUTPUT_TYPES_INDEXES {
        HWIO_OFF = 0,
        HWIO_PARTICIPANT = 1,
        HWIO_GALLERY_VIEW = 2,
        HWIO_ACTIVE_SPEAKER = 3,
        HWIO_SCREENSHARE = 4,
        HWIO_SPOTLIGHT = 5,
        HWIO_TEST_SIGNAL = 6,
        HWIO_PIN_GROUP = 7,
    };
    enum Columns {
        COL_STATUS = 0,
        COL_NAME,
        COL_MODE,
        COL_CONTENT,
        COL_SELECTION,
        COL_AUTO,
        COL_RESOLUTION,
        COL_AUDIO
    };
    static constexpr int kMaxRows = 16;
    static constexpr int kTestSignalColour = 0xFF00FF;

    explicit KRHWIOTableWidget(QWidget *parent = nullptr);

    void setParticipants_model(QStandardItemModel *model);
    ParticipantsSelectionDialog *participantsDialog() const { return m_dialog; }

    // Rows from the room's devices.
    void updateHWIODevices(const KRCSDK::HWIOInfo &info);
    void addHWIODevice(const KRCSDK::HWIODeviceInfo &device);
    void addChannel(const QString &name, const QList<QString> &modes, const KRCSDK::HWIOChannelInfo &channel,
                    int deviceID, int channelID);
    void populateResolutionCb(const KRCSDK::HWIOChannelInfo &channel, QComboBox *box, const QString &mode);
    void rowForChannel_updateConfig(int row, const KRCSDK::HWIOConfiguration &configuration, QString mode);
    void rowForChannel_updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status);
    void rowForChannel_updateSupportedSettings(int row, const KRCSDK::HWIOChannelInfo &channel);

    // The room's later changes and results.
    void processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update);
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info);
    void processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info);
    void processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &config);
    void findAndDeleteChannel(int deviceID, int channelID);
    void findAndUpdateChannel(int deviceID, const KRCSDK::HWIOChannelInfo &channel);

    void setGridSize(int rows, int columns);
    int gridRows() const { return m_gridRows; }
    int gridColumns() const { return m_gridColumns; }

    // Participants and automatic assignment.
    void clearInMeetingData();
    void updateNamesOfAssignedParticipants();
    void removeParticipant(const QString &guid);
    int guid_to_userid(const QString &guid) const;
    void setAutoAssign_enabled(bool enabled) { m_autoAssignEnabled = enabled; }
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    // Accessors.
    QWidget *get_cell_widget(int row, int column) const;
    QComboBox *get_cell_comboBox(int row, int column) const;
    QPushButton *get_cell_pushbtn(int row, int column) const;
    QString getChannelName(int row) const;
    QString getSelectedPartcipantGuid(int row) const;
    QList<QString> getSupportedHwioVideoSettings(int row) const;
    bool getSupportedHwioVideoSettingFromString(int row, QString text, KRCSDK::HWIOVideoSettings &out) const;
    bool assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const;
    bool deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const;
    int findRowForChannel(unsigned deviceID, unsigned channelID) const;
    KRCSDK::HWIOAssignDeviceInfo create_assigndeviceinfo(int videoType, int audioType, int deviceID, int channelID,
                                                         QString videoGuid, QString audioGuid, int index) const;
    static KRCSDK::HWIODeviceConfiguration create_deviceconfiguration(const KRCSDK::HWIOConfiguration &configuration,
                                                                      const int &modality, int deviceID, int channelID);
    void debug_assignDeviceInfo(const KRCSDK::HWIOAssignDeviceInfo &) const {}

    // Texts of the channel settings and their conversions.
    static QList<QString> getAvailableModes(const int &modality);
    static QString connectorType_toStr(const int &connector);
    static QString hwio_resolution_toStr(const int &resolution);
    static QString hwio_framerate_toStr(const int &frameRate);
    static QString hwio_channels_toStr(const int &channels);
    static QString hwio_sampleRate_toStr(const int &sampleRate);
    static QString hwio_audioFormat_toStr(const int &format);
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
    int rowOfSender() const;
    // The row of the channel the participant dialog was opened for; -1 when it has none (any more).
    int dialogTargetRow() const;
    QComboBox *modeBox(int row) const { return get_cell_comboBox(row, COL_MODE); }
    QComboBox *resolutionBox(int row) const { return get_cell_comboBox(row, COL_RESOLUTION); }
    QComboBox *contentBox(int row) const { return get_cell_comboBox(row, COL_CONTENT); }
    QComboBox *audioMixBox(int row) const { return get_cell_comboBox(row, COL_AUDIO); }
    QString selectionRole(int row) const;
    bool showsMode(int row, const char *mode) const;
    QComboBox *placeContentBox(int row);
    QComboBox *placeAudioMixBox(int row);
    QComboBox *placeVirtualInputBox(int row);
    QComboBox *placeSelectionBox(int row, int content);
    QPushButton *placeParticipantButton(int row);
    void placeStatus(int row);
    void sendAssignment(int row, bool placeStatusWhenAssigned);
    void sendSelectionAssignment();
    int findLowestAvailableIndexForContentType(int type) const;
    int findLowestAvailableIndexForVirtualInput() const;
    bool isFreeParticipantRow(int row) const;
    void setVideoGuid(int row, const QString &guid);
    void fillResolutionItems(QComboBox *box, const QVariantMap &map);

    QStandardItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    QList<int> m_virtualVideoInputIDs;
    int m_gridRows = 2;
    int m_gridColumns = 2;
    bool m_autoAssignEnabled = false;
};
