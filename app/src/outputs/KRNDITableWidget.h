#pragma once
// The editor of one room's NDI video outputs: one row per output channel (row r is channel r + 1), with what the
// channel carries, the participant, page, share or pin group it carries, and whether the room reports it live.
// Operator changes leave as assign_channel; the room's NDI state comes back through the process* operations and is
// drawn with the boxes' signals blocked, so nothing drawn from the room is sent back to it.

#include <QSet>
#include <QTableWidget>

#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;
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
    static constexpr int kMaxChannels = 12;

    explicit KRNDITableWidget(QWidget *parent = nullptr);

    void setParticipants_model(QStandardItemModel *model);
    ParticipantsSelectionDialog *participantsDialog() const { return m_dialog; }

    // The room's NDI usage: its channel count (at most kMaxChannels rows are kept) and the sources live on them.
    void processNDIEvents(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources);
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
    void updateContentChoicesForKRConnectionState(const int &state);
    int connectionState() const { return m_connectionState; }
    void updateNamesOfAssignedParticipants();

    void setAutoAssign_enabled(bool enabled) { m_autoAssignEnabled = enabled; }
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    QString getChannelContentString(int row) const;
    QString getChannelSelectionString(int row) const;
    int getChannelSourceType(int row) const;
    int channelStatus(int channel) const;

    int channelCount() const { return m_channelCount; }
    int galleryGridWidth() const { return m_gridWidth; }
    int galleryGridHeight() const { return m_gridHeight; }

signals:
    void assign_channel(int sourceID, const int &type, int index, const int &fromType, int sourceTypeIndex,
                        bool startstop, int galleryGridSizeWidth = 2, int galleryGridSizeHeight = 2);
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
    void appendRow();
    QComboBox *contentBox(int row) const;
    QComboBox *selectionBox(int row) const;
    QPushButton *participantButton(int row) const;
    int rowOfSender() const;
    QPushButton *placeParticipantButton(int row);
    QComboBox *placeSelectionBox(int row, int content);
    int findLowestAvailableIndexForContentType(int content) const;
    void add_status_widget(int row);
    void clearPreviousAssignment(int row);
    void sendSelection(int row, int type);
    void editNDISource(const KRCSDK::NDIPinnedSource &source);
    KRCSDK::NDIPinnedSource withPersistentFallback(const KRCSDK::NDIPinnedSource &source) const;
    void applyPersistentSource(const KRCSDK::NDIPinnedSource &source);
    static bool isFreeParticipantRow(const QComboBox *box);

    QStandardItemModel *m_participants = nullptr;
    ParticipantsSelectionDialog *m_dialog = nullptr;
    int m_gridWidth = 2;
    int m_gridHeight = 2;
    std::vector<KRCSDK::NDIPinnedSource> m_pinned;
    std::vector<KRCSDK::NDIPinnedSource> m_persistent;
    int m_channelCount = 0;
    std::vector<KRCSDK::ShareSource> m_shareSources;
    std::vector<KRCSDK::ShareSource> m_shareSources2;
    int m_currentShareSourceId = 0;
    int m_connectionState = 0;
    bool m_autoAssignEnabled = false;
};
