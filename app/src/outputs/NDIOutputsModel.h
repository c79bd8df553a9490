#pragma once
// One room's NDI output channels, keyed by channel id: for each channel what the room last confirmed, what the operator
// (or automatic assignment) asked and the room has not answered yet, and the room's last refusal with its reason. The
// NDI table is a view of it; nothing else keeps a copy.
//
// What the room confirmed is drawn from its reports: the source live on a channel (the usage info and the pinned
// sources), else the channel's persistent source (kept by the room for its meetings, without a participant), else
// nothing. A request is pending until the room answers it or the answer window passes; meanwhile the row shows what
// was asked as "Assigning…". In a meeting the room answers every pin and unpin with its usage report, in the order it
// got them: the report that answers a request shows the asked source on the channel (confirmed) or not (refused: the
// row shows what the room kept). Outside a meeting a request is answered when the room's persistent sources show it.
// A refusal restores the room's state and is shown with its reason until the operator changes the channel again.
// After no answer the room is asked for its persistent sources (RequestedChannels::givenUp); a later report that shows
// the request taken takes the silence off the row. In a meeting every pin is also kept as the channel's persistent
// source, participant included: a list that shows the unanswered request on its channel shows it taken, and the row
// shows it until the room's next usage report.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "common/KRConnectionState.h"
#include "outputs/ChannelRequestState.h"
#include "outputs/OutputsModel.h"

class QAbstractItemModel;

class NDIOutputsModel : public OutputsModel {
    Q_OBJECT
public:
    // The last column, without a title (its header shows the marker), holds the marker of the channel automatic
    // assignment fills next.
    enum Column { StatusColumn = 0, ContentColumn = 1, SelectionColumn = 2, AutoAssignColumn = 3, ColumnCount = 4 };
    // The content choices, in the order the content box offers them (the table's NDI_OUTPUT_TYPES_INDEXES).
    enum Choice { Off = 0, Participant, GalleryView, ActiveSpeaker, Screenshare, Spotlight, PinGroup, ChoiceCount };
    enum State { Confirmed = 0, Pending, Refused };
    // What the room reports of a channel: a source live on it (pinned), one it keeps for it (persistent), or neither.
    enum ChannelStatus : int { NotLive = 0, Kept = 1, Live = 2 };
    enum Role {
        ChannelRole = Qt::UserRole + 1, // int: the channel id (1-based)
        ChoiceRole,                     // int: the content choice shown, -1 for a type the table does not know
        SourceTypeRole,                 // int: the NDISourceType shown
        SourceIdRole,                   // int: the user id (participant) or the room's source id (share) shown
        NumberRole,                     // int: gallery page, screenshare or pin group number shown (1-based), else 0
        StateRole,                      // int: State
        RefusalRole,                    // QString: the room's last refusal of this channel, empty when none
        LiveRole,                       // int: ChannelStatus
        NextAutoAssignRole,             // bool: the next channel automatic assignment fills
        ByHandRole,                     // bool: the operator put the participant there
    };
    struct Source {
        int type = 0;     // KRCSDK::NDISourceType
        int sourceId = 0; // user id of a participant; the room's id of a share
        int number = 0;   // gallery page, screenshare or pin group (1-based); 1 for spotlight; else 0
        bool operator==(const Source &o) const {
            return type == o.type && sourceId == o.sourceId && number == o.number;
        }
    };
    static constexpr int kMaxChannels = 64;
    static constexpr int kDefaultChannels = 12;

    static constexpr OutputFamily kFamily = OutputFamily::Ndi;

    explicit NDIOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString choiceText(int choice);
    static QString choiceIcon(int choice);
    static QIcon icon(int choice);
    static bool choiceOnlyInMeeting(int choice);
    static int typeOfChoice(int choice);
    // The numbers a selection box offers for a choice (0 when the choice has no selection box) and their texts.
    static int selectionCount(int choice);
    static QString selectionText(int choice, int number);

    // ---- The room's side ----
    // The room's NDI usage: its channel count (at most kMaxChannels are kept) and the sources live on them.
    void applyUsage(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources);
    // The room's output count from its NDI settings: sizes the channels while no usage info has arrived.
    void applyOutputCount(int outputCount);
    void applyPinned(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void applyPersistent(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    // The room refused or could not take a request for the channel (an SDK result other than success).
    void refuse(int channel, int result);
    void forgetRequests() override;
    // The meeting ended: nothing is live any more; participant channels stay, showing nobody.
    void meetingEnded() override;
    // 1 paired and not in a meeting, 2 in the waiting room, 3 in a meeting.
    void setConnectionState(KR_CONNECTION_STATE state);
    void participantsChanged() override;
    // Their channels go back to participant channels that show nobody.
    void participantsLeft(const QList<int> &userIds, const QStringList &guids = {}) override;

    // ---- The operator's side (each sends one request) ----
    void chooseContent(int channel, int choice);
    void chooseSelection(int channel, int number);
    void chooseParticipant(int channel, int userId, bool byHand = true);
    void clearParticipant(int channel);
    // Gallery grid: first the height, then the width; every gallery channel is sent again with it.
    void setGalleryGridSize(int height, int width);

    // ---- Automatic assignment ----
    int getNumberOfUnassignedParticipantsChannels() const override;
    QSet<int> getAssignedUserIDs() const override;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) override;
    void updateNextAutoAssignIconRow() override;
    void clearNextAutoAssignIcon() override;

    // ---- Reading a channel ----
    ChannelStatus channelStatus(int channel) const;
    Source shownSource(int channel) const;
    State stateOf(int channel) const;
    QString participantNameOf(int channel) const;
    QString contentText(int channel) const;
    QString selectionText(int channel) const;
    // The selection box's text (a page, share or pin group), empty for a channel without one (a participant's too).
    QString selectionBoxText(int channel) const;
    int rowOfChannel(int channel) const;
    // The statuses' texts.
    static QString statusText(ChannelStatus live, State state, const QString &refusal);

signals:
    // A request for the room: as the table's assign_channel.
    void assign_channel(int sourceID, const KRCSDK::NDISourceType &type, int index,
                        const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                        int galleryGridSizeWidth = 2, int galleryGridSizeHeight = 2);

private:
    static int choiceOfType(int sourceType);
    int channelCount() const { return int(m_channels.size()); }
    int choiceOf(int channel) const;

    struct Channel {
        int id = 0;
        ChannelRequestState<Source> request; // the room's state, what is asked of it, its last refusal
        int askSerial = 0;                   // which request is asked (the room's usage reports answer them in order)
        std::optional<Source> late;          // a request given up for want of an answer: a later report may show it
        // What the room's list of kept sources showed taken on the channel after its request went unanswered, in a
        // meeting (where every pin is kept too): newer than the room's last usage report, which the live sources
        // still give until the next one comes.
        std::optional<Source> listed;
        bool byHand = false; // the participant was put there by the operator
        QString name;        // the name the participant list last gave for nameId
        int nameId = 0;
    };
    Channel *find(int channel);
    const Channel *find(int channel) const;
    Source shown(const Channel &c) const;
    Source roomSource(int channel) const;
    // What the room holds on the channel: what its list showed taken since its last usage report, else roomSource.
    Source held(const Channel &c) const;
    // The channel's kept source as the room's list gives it, with its participant.
    Source keptSource(int channel) const;
    void recompute(Channel &c);
    void settle(Channel &c);
    void resize(int count);
    void send(int channel, const Source &source, bool byHand);
    void release(int channel);
    // A request for the channel goes out now: it is numbered and its answer clock starts.
    void asked(Channel &c);
    void changed(const Channel &c);
    int lowestFreeNumber(int choice, int except) const;
    QString nameOf(int userId) const;
    void rememberName(Channel &c, int userId, const QString &name);
    // The room's usage report answers the oldest pin or unpin it has not answered yet.
    void answerOldestPin();
    // Channels the room shows holding someone who left, and whom the list no longer holds, show nobody again.
    void releaseDeparted();
    void unanswered(RequestedChannels::Key k) override;
    // The clocks of the channels the room has answered stop.
    void settleClocks();
    QString keptText(const Source &s) const;

    std::vector<Channel> m_channels;
    std::vector<KRCSDK::NDIPinnedSource> m_pinned;
    std::vector<KRCSDK::NDIPinnedSource> m_persistent;
    bool m_usageKnown = false;
    KR_CONNECTION_STATE m_connectionState = KR_NOT_CONNECTED;
    int m_gridWidth = 2;
    int m_gridHeight = 2;
    int m_nextAutoAssign = 0; // channel id, 0 none
    // The pins and unpins sent in a meeting and not answered by a usage report yet, oldest first: (channel, serial).
    QList<QPair<int, int>> m_pinOrder;
    int m_serial = 0;
};
