#pragma once
// One room's hardware video and audio channels, keyed by (device id, channel id): for each channel what the room
// last confirmed, what the operator (or automatic assignment) asked and the room has not answered yet, and the
// room's last refusal with its reason. The HWIO table is a view of it; nothing else keeps a copy.
//
// One model row per channel, in the order the room lists them. The room's events (device list, device changes,
// assignment and configuration results) write the confirmed state; the operator's choices become a pending request
// that leaves as assignChannel / configureChannel and is shown until the room answers (its assignment result or its
// refusal) or the answer window passes. A refusal, or no answer, restores what the room holds and says why in the row
// until the operator acts on that channel again or the room reports a change of the channel. After no answer the room
// is asked for its device list (RequestedChannels::givenUp), and the list replaces the row's silence. A new pairing
// forgets every request and refusal.

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "DataUtil/HWIORecords.h"
#include "outputs/ChannelRequestState.h"
#include "outputs/OutputsModel.h"

class QAbstractItemModel;

class HWIOOutputsModel : public OutputsModel {
    Q_OBJECT
public:
    // What a channel's output carries: the index of the content choice.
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
        COL_AUTOASSIGN, // the marker of the channel automatic assignment fills next (no title: the header shows it)
        COL_RESOLUTION,
        COL_AUDIO,
        COLUMN_COUNT
    };
    enum Roles {
        // The texts an editor of the cell offers (QStringList), in order.
        ChoicesRole = Qt::UserRole + 1,
        // The position of the shown choice among them, -1 for none (int).
        ChoiceRole,
        // Which editor the cell takes: "", "mode", "content", "participant", "galleryPage", "activeScreenshare",
        // "pinGroup", "virtualInputs", "resolution", "audio".
        EditorKindRole,
        // The channel's state (ChannelState, int).
        StateRole,
        // True on the channel that automatic assignment fills next.
        NextAutoAssignRole,
    };
    enum ChannelState { Idle = 0, Active, Pending, Refused };
    static constexpr int kTestSignalColour = 0xFF00FF;

    // What a channel carries: the direction it is used in ("Output", "Input") and its assignment.
    struct Assignment {
        QString mode;
        KRCSDK::HWIOAssignmentStatus status;
    };
    struct Channel {
        int deviceID = 0;
        int channelID = 0;
        QString name;
        QStringList modes;     // the directions of the channel's modality, "Output" before "Input"
        QStringList modeItems; // the directions the mode choice lists: those with usable settings when the row was
                               // made, then every direction the room's changes of the channel name
        QList<QPair<QString, KRCSDK::HWIOVideoSettings>> videoOutputs, videoInputs; // usable settings by text
        QStringList audioOutputs, audioInputs;                                      // supported audio texts
        KRCSDK::HWIOConfiguration outputConfiguration, inputConfiguration;          // remembered per direction
        // What the room holds, the last request while any is unanswered, and the room's last refusal, until the
        // operator acts.
        ChannelRequestState<Assignment> request;
        int outstanding = 0;     // requests the room has not answered: the channel waits until none is left
        QString participantName; // display name of the participant the video shows, empty when unknown
        std::string nameGuid;    // the GUID participantName was looked up for

        const KRCSDK::HWIOAssignmentStatus &shown() const { return request.shown().status; }
        const QString &shownMode() const { return request.shown().mode; }
    };

    static constexpr OutputFamily kFamily = OutputFamily::Hwio;

    explicit HWIOOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An editor's choice: the mode or resolution text, the content or audio mix index, the selection's number.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // --- The room's events ---
    void updateHWIODevices(const KRCSDK::HWIOInfo &info);
    void processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update);
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info);
    // A refused or failed assignment: `result` is the room's or the SDK's code (-1 when unknown).
    void processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info, int result = -1);
    void processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &config);
    // The rows of one device, or of one channel, as the device list and the room's device changes give them.
    void addHWIODevice(const KRCSDK::HWIODeviceInfo &device);
    void addChannel(const QString &name, const QList<QString> &modes, const KRCSDK::HWIOChannelInfo &channel,
                    int deviceID, int channelID);
    void findAndDeleteChannel(int deviceID, int channelID);
    void findAndUpdateChannel(int deviceID, const KRCSDK::HWIOChannelInfo &channel);
    // One row's parts as the room reports them: one direction's configuration ("Output" or "Input"), the
    // assignment, the settings the channel supports.
    void rowForChannel_updateConfig(int row, const KRCSDK::HWIOConfiguration &configuration, const QString &mode);
    void rowForChannel_updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status);
    void rowForChannel_updateSupportedSettings(int row, const KRCSDK::HWIOChannelInfo &channel);
    void participantsChanged() override;
    // The channels are told by GUID: a channel showing one of `guids` shows nobody again.
    void participantsLeft(const QList<int> &userIds, const QStringList &guids) override;
    // Forgets a participant on the Output rows at the top of the table (the scan ends at the first other row): a
    // row showing them goes to "Off", an ISO audio of theirs to "Disabled". Nothing is sent.
    void removeParticipant(const QString &guid);
    // The room's meeting ended: the channels on its participants are asked to show nobody (nothing of the meeting
    // is left on an output), and the rows show the room's answers.
    void meetingEnded() override;
    void forgetRequests() override;
    void setGridSize(int rows, int columns);
    int gridRows() const { return m_gridRows; }
    int gridColumns() const { return m_gridColumns; }

    // --- The operator's requests, by the channel's row ---
    bool setMode(int row, const QString &mode);
    bool setContent(int row, int content);
    bool setSelection(int row, int number);
    bool setResolution(int row, const QString &text);
    bool setAudioMix(int row, int mix);
    // A participant for a Participant output; `byOperator` false for automatic assignment (no refreshAutoAssigns).
    bool chooseParticipant(int row, int userId, bool byOperator);
    bool clearParticipant(int row);

    // The states the status column shows on one line, for the column's width (a refusal wraps in its row).
    static QStringList statusTexts();

    // --- Reading ---
    const Channel *channel(int row) const;
    int findRowForChannel(int deviceID, int channelID) const;
    // The row an assignment's answer is for. The answer reads a channel of 0 (a device's first) as none, which reaches
    // the model as -1: both are the device's channel 0.
    int findRowForAssignAnswer(const KRCSDK::HWIOAssignDeviceInfo &info) const;
    int virtualInputCount() const { return int(m_virtualVideoInputIDs.size()); }
    // The assignment the channel shows (what is asked, else what the room holds), as it would be sent.
    bool assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const;
    // The configuration of the direction the channel shows.
    bool deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const;
    // An assignment of the channel with these types and GUIDs; `index` is the number the video type selects (virtual
    // camera, share, pin group, gallery page with the grid size) and the audio's virtual camera for an input.
    KRCSDK::HWIOAssignDeviceInfo create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType videoType,
                                                         KRCSDK::HWIOAudioAssignmentType audioType, int deviceID,
                                                         int channelID, QString videoGuid, QString audioGuid,
                                                         int index) const;
    // The channel's ids, directions and the video settings it supports that the table offers (4:2:2 ones with a
    // text, each text once), as a record of the room's: what the resolution choice is filled from.
    KRCSDK::HWIOChannelInfo channelInfo(int row) const;
    QStringList getSupportedHwioVideoSettings(int row) const;
    bool getSupportedHwioVideoSettingFromString(int row, const QString &text, KRCSDK::HWIOVideoSettings &out) const;
    int contentOf(int row) const;  // content index the channel shows, -1 when none
    int audioMixOf(int row) const; // audio mix index shown, -1 when none
    QString getSelectedPartcipantGuid(int row) const;
    int guid_to_userid(const QString &guid) const;
    // The lowest page, share or pin group (from 0) that no Output row of that content shows, 0 when all are shown
    // or the content has none; the lowest virtual camera (from 0) no Input row feeds, -1 when all are fed.
    int findLowestAvailableIndexForContentType(HWIO_OUTPUT_TYPES_INDEXES type) const;
    int findLowestAvailableIndexForVirtualInput() const;
    // The video settings a direction offers, by text, in the room's order: 4:2:2 ones whose resolution and frame rate
    // have a text, each text once.
    static QList<QPair<QString, KRCSDK::HWIOVideoSettings>>
    usableVideoSettings(const std::vector<KRCSDK::HWIOVideoSettings> &list);
    // The HWIOVideoAssignmentType a content index sends.
    static int videoTypeOfContent(int content);
    // The field of a video assignment that holds the number its content selects (page, share, group, virtual
    // camera); null for a content without one.
    static int32_t *numberField(KRCSDK::HWIOVideoAssignment &video);

    // --- Automatic assignment ---
    int getNumberOfUnassignedParticipantsChannels() const override;
    QSet<int> getAssignedUserIDs() const override;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) override;
    void updateNextAutoAssignIconRow() override;
    void clearNextAutoAssignIcon() override;
    int nextAutoAssignRow() const { return m_nextAutoRow; }

signals:
    void assignChannel(const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void configureChannel(const KRCSDK::HWIODeviceConfiguration &deviceConfig);
    void gridSizeReceived(int row, int col);

private:
    // A Participant output that shows nobody and that the room did not refuse.
    bool isFreeParticipantChannel(int row) const;
    void removeRow(int row);
    void refreshSettings(Channel &c, const KRCSDK::HWIOChannelInfo &info) const;
    void applyStatus(Channel &c, const KRCSDK::HWIOAssignmentStatus &status) const;
    bool buildConfiguration(const Channel &c, const QString &mode, KRCSDK::HWIODeviceConfiguration &out) const;
    // Looks up the name of the participant the channel's video shows (again when `force`).
    // rows: the participant rows of the channels' GUIDs found at once (OutputTableCells::guidRows), else the GUID is
    // looked up alone.
    void resolveName(Channel &c, bool force = false, const QHash<QString, int> *rows = nullptr) const;
    // The GUIDs the participant channels show.
    QSet<QString> shownGuids() const;
    // Sends `status` for the row's channel as the operator's (or the pass's) request, and shows it as pending.
    void ask(int row, const KRCSDK::HWIOAssignmentStatus &status, const QString &mode);
    void operatorActed(int row);
    void rowChanged(int row);
    // The room answered one of the channel's requests; its clock stops once none is left.
    void answeredOne(Channel &c);
    void unanswered(RequestedChannels::Key k) override;
    // The row's channel shows nobody where it showed the participant with this GUID (the room's assignment and the
    // one asked, which nothing sends); whether it did.
    bool showNobody(int row, const std::string &guid);
    // Channels the room shows holding someone who left, and whom the list no longer holds, show nobody again and
    // are free for the next participant.
    void releaseDeparted();
    QVariant selectionData(const Channel &c, int role) const;
    QVariant statusData(const Channel &c, int role) const;

    QList<Channel> m_channels;
    QList<int> m_virtualVideoInputIDs;
    int m_gridRows = 2;
    int m_gridColumns = 2;
    int m_nextAutoRow = -1;
    // While a device list is read (updateHWIODevices): the row the next channel of the list takes. A channel found
    // where it was is drawn again in its row; from the first that is not, the rows are made anew.
    int m_refillAt = -1;
};
