#pragma once
// One room's Dante transmit channels of the room's network audio device, keyed by channel id: for each channel what
// the room last confirmed, what the operator (or automatic assignment) asked and the room has not answered yet, and
// the room's last refusal with its reason. The Dante table is a view of it; nothing else keeps a copy.
//
// A row stands for one transmit channel, in the device's order. A row shows what was asked while the room has not
// answered (for at most the answer window; then it shows what the room confirmed and that the room did not answer),
// else what the room confirmed. A channel the operator made a participant channel stays one while nobody
// is on it (a refusal or a departed participant leaves it free for the next pick), until the operator or the room
// gives it other content. Only the room's leave notice frees a participant's channel: the participant list says
// nothing of who left, since the room reads it again from its start at times, a page after another.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include "DataUtil/NetworkAudioRecords.h"
#include "outputs/ChannelRequestState.h"
#include "outputs/OutputsModel.h"

class QAbstractItemModel;

class DanteOutputsModel : public OutputsModel {
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 64;
    // ColAutoAssign, without a title (its header shows the marker), holds the marker of the channel automatic
    // assignment fills next.
    enum Column { ColStatus = 0, ColName, ColContent, ColSelection, ColAutoAssign, ColSignal, ColumnCount };
    // AudioResourceType values; kOff is a channel with nothing bound.
    enum Content : int { kOff = -1, kUserAudio = 0, kMixedAudio = 1, kShareAudio = 2 };
    // Roles beside the display ones, read by the view and its editors.
    enum Role : int {
        ContentRole = Qt::UserRole + 1, // int, the shown Content
        UserIdRole,                     // int, the shown participant (0 nobody)
        SignalRole,                     // int, the shown AudioSignalType
        ReservedRole,                   // bool
        PendingRole,                    // bool, asked and not answered
        RefusalRole,                    // QString, "" when none
        NextAutoRole,                   // bool, the channel automatic assignment fills next
    };
    // What a channel reads as for a control system: whether the room reports its connection connected.
    enum ChannelStatus : int { NotConnected = 0, Connected = 1 };

    // What a channel carries.
    struct Binding {
        int content = kOff;
        int userId = 0;
        int signal = 0;
        bool operator==(const Binding &o) const {
            return content == o.content && userId == o.userId && signal == o.signal;
        }
    };
    struct Channel {
        KRCSDK::LocalNetworkAudioChannelInfo info;
        // What the room last confirmed, what was sent to it and is not answered yet, and its last refusal, which
        // stays until the operator or the room changes the channel.
        ChannelRequestState<Binding> request;
        bool live = false;            // the room reports the connection connected
        bool unbindAsked = false;     // an unbind of the channel was sent and not answered yet
        bool participantSlot = false; // a participant channel with nobody on it, kept while the room holds nothing
        // Unbinds given up for want of an answer whose answers may still come (the oldest of the channel's in
        // m_unbindOrder), and whether the last was to free the channel for the next participant.
        int lateUnbinds = 0;
        bool lateForNext = false;
        // The participant the room kept on the channel when its meeting ended (0 none): the room takes no unbind
        // outside a meeting, so the channel is freed when the next one starts.
        int keptPastMeeting = 0;
    };

    static constexpr OutputFamily kFamily = OutputFamily::Dante;

    explicit DanteOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The operator's choice from an editor: ContentRole on the content column, SignalRole on the signal column,
    // UserIdRole on the selection column (0 clears).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setParticipantsModel(const QAbstractItemModel *participants) override;

    // ---- the room's events ----
    // The device's transmit channels (at most kMaxChannels); a channel still there keeps its state, unless the device
    // was made anew.
    void setDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &device);
    void clearDevice();
    // Connection records of a listing, an update or a bind success. A listing of all connections is the whole truth:
    // a channel it does not list carries nothing.
    void applyConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list, bool wholeList);
    void applyUnbinds(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    // The room refused (or could not take) the last request for this channel.
    void refuse(int channelId, int result);
    void forgetRequests() override;
    // A channel keeps the name of the participant it holds while the list lacks them.
    void participantsChanged() override;
    // Their channels are freed for the next participant.
    void participantsLeft(const QList<int> &userIds, const QStringList &guids = {}) override;
    // The rows keep what the room holds after the meeting; the channels the room still has on one of its
    // participants are freed for the next participant once the next meeting starts (meetingJoined).
    void meetingEnded() override;
    void meetingJoined() override;

    // ---- the operator's and automatic assignment's requests (each goes out as requested()) ----
    void requestContent(int channelId, int content);
    void requestSignal(int channelId, int signal);
    void requestParticipant(int channelId, int userId);

    // ---- automatic assignment ----
    int getNumberOfUnassignedParticipantsChannels() const override;
    QSet<int> getAssignedUserIDs() const override;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) override;
    void updateNextAutoAssignIconRow() override;
    void clearNextAutoAssignIcon() override;

    // ---- reading ----
    int rowOfChannel(int channelId) const { return m_rowOf.value(channelId, -1); }
    // Whether the room's records being applied name the row: `reported` follows for it once its changed cells were
    // told.
    bool isBeingReported(int row) const { return row >= 0 && size_t(row) < m_reporting.size() && m_reporting[row]; }
    const Channel *channelAt(int row) const;
    const Channel *channel(int channelId) const;
    Binding shown(int row) const;
    bool isReserved(int row) const { return m_channels.size() > 2 && (row == 0 || row == 1); }
    QString participantName(int userId) const;
    // What a row reads as for the OSC server: its connection's status, and the texts of its content and signal (""
    // for a row without a signal).
    ChannelStatus liveAt(int row) const;
    QString contentTextAt(int row) const;
    QString signalTextAt(int row) const;
    static QString contentText(int content);
    static QString signalText(int signal);
    // Every text the status column shows for the room's known answers, for the column's width.
    static QStringList statusTexts();

signals:
    // A request for the room: content kOff unbinds the channel, the others bind it (user audio with userId).
    void requested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId, int signal);
    // The room's records named these rows' channels (after the rows that changed were told): a view that keeps
    // widgets of its own draws them again from the room's word, whatever they show.
    void reported(const QList<int> &rows);

private:
    // The names of a participant channel come from the participant list: without one, says so.
    void needNames() const;
    void ask(int row, const Binding &binding);
    // Frees a participant channel whose participant left: the room stops sending them, the row waits for the next.
    void releaseDeparted(int row);
    void sent(const Channel &c);
    // The channel's unbinds are given up: their answers, which may still come, answer them and nothing else.
    void unbindsGivenUp(Channel &c);
    // An answer to one of the channel's given-up unbinds came: whether it had one.
    bool lateUnbindAnswered(int channelId);
    // The room has freed the channel.
    static void freed(Channel &c);
    void changedRow(int row);
    void changedRows(int first, int last);
    // What a row shows of a channel, and the columns whose look differs between two states of it.
    static Binding shownOf(const Channel &c);
    // The empty bind a participant channel gets while the operator picks who it carries.
    static bool emptyStep(const Channel &c);
    static unsigned changedColumns(const Channel &before, const Channel &after);
    // Says which cells changed, from a mask of changed columns (bit n for column n) per row.
    void changedCellsOf(const std::vector<unsigned> &columns);
    bool isFreeParticipantRow(int row) const;
    // The clocks of the channels the room has answered stop.
    void settleClocks();
    void unanswered(RequestedChannels::Key k) override;
    // Moves the mark to the first free participant channel, or takes it away.
    void markNext(bool shown);

    std::vector<Channel> m_channels;
    QHash<int, int> m_rowOf;
    std::string m_deviceName;
    // Names of participants by user id: those the list gave at its last change for the participants the channels
    // hold, and those looked up since.
    mutable QHash<int, QString> m_names;
    int m_nextAuto = 0;
    // The channels of the requests sent, oldest first: a room's refusal that names no channel answers the oldest
    // request still unanswered.
    QList<int> m_askOrder;
    // The channels of the unbinds sent, oldest first (a channel unbound twice is there twice): the room answers them
    // in that order.
    QList<int> m_unbindOrder;
    // The rows the records being applied name, while their changes are told (empty otherwise).
    std::vector<bool> m_reporting;
};
