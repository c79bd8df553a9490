#pragma once
// The editor of one room's NDI outputs: one row per output channel, each cell a widget (the status label, the content
// box, the participant button or the page, share or pin group box, the marker of the channel automatic assignment
// fills next). The room's state of its channels is the room's NDIOutputsModel; the table draws its rows from it,
// with the boxes' signals blocked, so that nothing drawn from the room goes back to it, and hands the operator's
// choices to it, which sends them as assign_channel and shows them as asked until the room answers. The room's
// reports reach the model through the process* operations.

#include <QSet>
#include <QTableWidget>

#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "common/KRConnectionState.h"

class NDIOutputsModel;
class QAbstractItemModel;
class QStandardItemModel;
class QComboBox;
class QPushButton;
class ParticipantsSelectionDialog;

class KRNDITableWidget : public QTableWidget {
    Q_OBJECT
public:
    // Content box index.
    enum NDI_OUTPUT_TYPES_INDEXES {
        NDI_OFF = 0,
        NDI_PARTICIPANT = 1,
        NDI_GALLERY_VIEW = 2,
        NDI_ACTIVE_SPEAKER = 3,
        NDI_SCREENSHARE = 4,
        NDI_SPOTLIGHT = 5,
        NDI_PIN_GROUP = 6,
    };
    explicit KRNDITableWidget(QWidget *parent = nullptr);

    // The room's model the table shows; until one is set the table shows a model of its own.
    void setOutputsModel(NDIOutputsModel *model);
    NDIOutputsModel *outputsModel() const { return m_model; }
    void setParticipants_model(QStandardItemModel *model);

    // The room's NDI usage: its channel count (at most NDIOutputsModel::kMaxChannels rows are kept) and the sources
    // live on them.
    void processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo);
    void processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void updateAllChannelStatus();
    void setGalleryGridSize(int height, int width);
    void setShareSources(const std::vector<KRCSDK::ShareSource> &first, const std::vector<KRCSDK::ShareSource> &second);
    void clearSavedShareStates();
    void clearInMeetingData();
    // 1 paired and not in a meeting, 2 in the waiting room, 3 in a meeting.
    void updateContentChoicesForKRConnectionState(const KR_CONNECTION_STATE &state);
    void updateNamesOfAssignedParticipants();

    void setAutoAssign_enabled(bool enabled);
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    // What a row's widgets show (rows from 0).
    QString getChannelContentString(int row) const;
    QString getChannelSelectionString(int row) const;
    int getChannelSourceType(int row) const;
    int channelStatus(int channel) const;

signals:
    void assign_channel(int sourceID, const KRCSDK::NDISourceType &type, int index,
                        const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                        int galleryGridSizeWidth = 2, int galleryGridSizeHeight = 2);
    void refreshAutoAssigns();

private slots:
    void onOutputTypeChanged(int newIndex);
    void onParticipantsButtonClicked();
    void onParticipantSelected(int userID, int forRow = -1);
    void onScreenshareSelectionChanged(int newIndex);
    void onPingroupSelectionChanged(int newIndex);
    void onGalleryPageSelectionChanged(int newIndex);
    void onClearParticipantAssignment();

private:
    // What a row's widgets show of its channel.
    struct RowLook {
        int choice = 0;
        int sourceType = 0;
        int sourceId = 0;
        int number = 0;
        QString selection;
        QString selectionTip;
        QString status;
        QString statusTip;
        bool next = false;
    };

    // The rows follow the model's channels.
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void redrawAll();
    // With `status` false (a change of names only) the status cells stay as they are.
    void drawRows(int first, int last, bool status = true);
    void drawRow(int row, bool status);
    RowLook lookOf(int row) const;
    QComboBox *contentBox(int row) const;
    QComboBox *selectionBox(int row) const;
    QPushButton *participantButton(int row) const;
    QComboBox *placeSelectionBox(int row, int choice);
    QPushButton *placeParticipantButton(int row);
    // The row's status cell is built anew; an "Off" row without a status to show has none.
    void showStatus(int row, const RowLook &look);
    void placeStatusCell(int row, const QString &html, const QString &tip);
    // The row of a cell widget, from its place in the table; -1 when it is over no cell.
    int rowAt(const QWidget *cell);
    // The channel a selection box's choice goes to, -1 when the sender is no selection box of a row.
    int selectionChannel(QObject *sender);
    void chosenSelection(QObject *sender);
    void openPicker(int row);
    int pickerRow() const;
    // Tab and Backtab go through the rows' controls in reading order.
    void orderTabs();

    NDIOutputsModel *m_model = nullptr;
    QList<QMetaObject::Connection> m_modelConnections;
    QAbstractItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    std::vector<KRCSDK::ShareSource> m_shareSources;
    std::vector<KRCSDK::ShareSource> m_shareSources2;
    int m_currentShareSourceId = 0;
    bool m_tabsDirty = false;
};
