#pragma once
// The view of one room's NDI outputs (NDIOutputsModel): one row per output channel, with the room's status of the
// channel, what it carries and the participant, page, share or pin group it carries. A click on a cell opens its
// editor (a combo box, or the participant picker); the choice goes to the model, which sends it as assign_channel
// and shows it as asked until the room answers. The room's reports reach the model through the process* operations.

#include <QSet>
#include <QTableView>

#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "common/KRConnectionState.h"

class NDIOutputsModel;
class QAbstractItemModel;
class ParticipantsSelectionDialog;

class KRNDITableWidget : public QTableView {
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
    static constexpr int kMaxChannels = 64;

    explicit KRNDITableWidget(QWidget *parent = nullptr);

    // The room's model the table shows; until one is set the table shows a model of its own.
    void setOutputsModel(NDIOutputsModel *model);
    NDIOutputsModel *outputsModel() const { return m_model; }
    void setParticipants_model(QAbstractItemModel *model);
    ParticipantsSelectionDialog *participantsDialog() const { return m_dialog; }

    // The room's NDI usage: its channel count (at most kMaxChannels rows are kept) and the sources live on them.
    void processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo);
    void processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void updateAllChannelStatus();
    void setGalleryGridSize(int height, int width);
    void setShareSources(const std::vector<KRCSDK::ShareSource> &first, const std::vector<KRCSDK::ShareSource> &second);
    void clearSavedShareStates();
    // The room's share sources as the page last handed them over (the whiteboard sources aside).
    const std::vector<KRCSDK::ShareSource> &shareSources() const { return m_shareSources; }
    void clearInMeetingData();
    // 1 paired and not in a meeting, 2 in the waiting room, 3 in a meeting.
    void updateContentChoicesForKRConnectionState(const KR_CONNECTION_STATE &state);
    KR_CONNECTION_STATE connectionState() const;
    void updateNamesOfAssignedParticipants();

    void setAutoAssign_enabled(bool enabled);
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    QString getChannelContentString(int row) const;
    QString getChannelSelectionString(int row) const;
    int getChannelSourceType(int row) const;
    int channelStatus(int channel) const;

    int channelCount() const;
    int galleryGridWidth() const;
    int galleryGridHeight() const;

    // Opens the participant picker for the channel (as a click on its participant cell does).
    void openParticipantPicker(int channel);

signals:
    void assign_channel(int sourceID, const KRCSDK::NDISourceType &type, int index,
                        const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                        int galleryGridSizeWidth = 2, int galleryGridSizeHeight = 2);
    void refreshAutoAssigns();

protected:
    // Space and Return work the current cell as a click does.
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // The keyboard comes back to the table from an editor that had it, whether the window is active at that moment
    // or (the editor's list just closed) not yet again.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private slots:
    void onCellClicked(const QModelIndex &index);
    void onParticipantsButtonClicked();
    void onParticipantSelected(int userID, int forRow = -1);
    void onClearParticipantAssignment();

private:
    NDIOutputsModel *m_model = nullptr;
    QMetaObject::Connection m_assignForward;
    QMetaObject::Connection m_refreshForward;
    QAbstractItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    std::vector<KRCSDK::ShareSource> m_shareSources;
    std::vector<KRCSDK::ShareSource> m_shareSources2;
    int m_currentShareSourceId = 0;
    int m_clickedChannel = 0;
};
