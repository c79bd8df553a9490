#pragma once
// What the models of a room's output families (NDI, HWIO, Dante) have in common; each family's model names only its
// differences. A model holds one row per channel of its family, each channel keeping its ChannelRequestState (what
// the room confirmed, what is asked and unanswered, the room's last refusal); it reads the room's participant model
// for names, starts its answer clock (RequestedChannels) when it asks, and is told by the clock of a channel whose
// window passed (unanswered()). Automatic assignment, the room's object and the page reach every family through this
// face, by OutputFamily.

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include "common/RecentLeavers.h"
#include "outputs/OutputFamily.h"
#include "outputs/RequestedChannels.h"
#include "outputs/RowChangeBatch.h"

class OutputsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    OutputFamily family() const { return m_family; }

    // ---- the room's side ----
    // The participants the names come from (the room's participant model); not owned.
    virtual void setParticipantsModel(const QAbstractItemModel *participants) { m_participants = participants; }
    const QAbstractItemModel *participantsModel() const { return m_participants; }
    // The participant list changed: the names follow it. A list frees no channel: one read again from its start holds
    // only its first people for a while.
    virtual void participantsChanged() = 0;
    // The room reports these participants gone from the meeting (by user id and by GUID): their channels show nobody.
    virtual void participantsLeft(const QList<int> &userIds, const QStringList &guids) = 0;
    // The room paired again: nothing asked or refused on the old link stands.
    virtual void forgetRequests() = 0;
    // The room's meeting ended. What the room frees with it is free; where the room keeps one of the meeting's
    // participants on a channel, the room is asked to free it (at once, or once the room takes such requests again:
    // in its next meeting); the rows show what the room holds.
    virtual void meetingEnded() = 0;
    // The room joined a meeting.
    virtual void meetingJoined() {}
    // How many of those who left are remembered: the meeting's size as the room listed it (RoomSession), at least
    // kLeastDeparted. A change in which the whole meeting leaves, which the room sends as several notices, is
    // remembered whole until the room's answers to it have come, and an answer can only name someone who was in the
    // meeting when it was asked for.
    static constexpr int kLeastDeparted = 1000;
    void setDepartedLimit(int limit) { m_departed.setLimit(std::max(limit, kLeastDeparted)); }
    int departedLimit() const { return m_departed.limit(); }
    // The meeting is over: who left it is forgotten, and the memory that held them given back.
    void forgetDeparted();
    // Those who left it remembers, and the entries its memory holds (each key and each leave), for the tests that look
    // at what a meeting leaves behind.
    int departedKept() const { return m_departed.size(); }
    qsizetype departedHeld() const { return m_departed.heldEntries(); }
    // The answer clock of the channels' requests.
    RequestedChannels *requests() const { return m_requests; }
    // How long a request waits for the room's answer before its row says that none came.
    void setAnswerTime(int ms) { m_requests->setWindow(ms); }

    // ---- automatic assignment ----
    void setAutoAssign_enabled(bool enabled) { m_autoAssign = enabled; }
    bool autoAssignEnabled() const { return m_autoAssign; }
    // Participant channels that show nobody, are not waiting for the room and were not refused.
    virtual int getNumberOfUnassignedParticipantsChannels() const = 0;
    // The users the participant channels show or were asked to show.
    virtual QSet<int> getAssignedUserIDs() const = 0;
    // Fills the free participant channels from the top with the ids at the front of the list, taking them off it.
    virtual void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) = 0;
    // The mark of the channel the next pass fills (none while automatic assignment is off).
    virtual void updateNextAutoAssignIconRow() = 0;
    virtual void clearNextAutoAssignIcon() = 0;
    // The operator changed a channel: with automatic assignment on, the mark moves and a pass is asked for.
    void operatorChanged();

signals:
    // The operator changed a channel while automatic assignment is on.
    void refreshAutoAssigns();

protected:
    OutputsModel(OutputFamily family, QObject *parent);
    // The answer window of the channel's request passed without the room's answer.
    virtual void unanswered(RequestedChannels::Key channel) = 0;

    // Who the room reported gone, the most recent departedLimit() kept, by the key the family's channels name people
    // by: the GUID for the hardware outputs, the user id for the others. An answer that comes after someone left can
    // put them on a channel all the same (a request for them was on its way, or the room took a later request as a
    // change that changes nothing); such a channel is freed once the participant list no longer holds them.
    void noteDeparted(const QList<int> &userIds, const QStringList &guids);
    // Chosen again (the list holds them, by this user id and GUID): no longer taken for gone.
    void noteChosen(int userId, const QString &guid = QString()) {
        m_departed.forgetUser(userId);
        m_departed.forgetGuid(guid);
    }
    bool departedUser(int userId) const { return m_departed.hasUser(userId); }
    bool departedGuid(const QString &guid) const { return m_departed.hasGuid(guid); }

    const QAbstractItemModel *m_participants = nullptr;
    RequestedChannels *m_requests;
    // The rows that changed, told as one change of whole rows when a batch closes (or at once outside one).
    RowChangeBatch m_rowChanges;

private:
    const OutputFamily m_family;
    bool m_autoAssign = false;
    RecentLeavers m_departed{kLeastDeparted};
};
