#pragma once
// What the automatic assignment of one room remembers between its passes, per output family: the users the page
// asked the room to put on the family's channels, with the time of the request, and the users the room refused (it
// said so, or did not show them within the answer time), which are not offered to that family again until the
// operator changes the family's table or the auto-assignment settings, or the meeting ends. A request still
// unanswered holds its channel, so that a channel list the room sent before it took the request does not get a
// second participant; a room that refuses every assignment gets at most one request per participant and family.
// Who the room reported gone is not taken back from a participant list read before they left (a reload in flight
// still holds them): the most recent kMaxRecentLeavers are kept, until a list without them arrives. A request for
// someone who has left still holds its channel until the room answers it (or its answer time passes): a change that
// the room sends as several notices then asks nothing more of a channel per notice, and the room's answer putting
// someone who left on a channel frees it for the next choice (the outputs remember the leavers as long as this does).

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

#include "outputs/OutputFamily.h"

class AutoAssigner {
public:
    // Twice the largest meeting a room holds (10,000): a change in which nearly all of it leaves, which the room sends
    // as several notices and the participant list shows only after the last, is remembered whole.
    static constexpr int kMaxRecentLeavers = 20000;

    AutoAssigner();

    // How long a user asked for may take to appear on a channel before they count as refused.
    void setAnswerTime(qint64 ms) { m_answerMs = ms; }
    // The family's table shows `shown` now: requests it shows past the answer time are done, those it does not show
    // by then are refused. Returns the users still waiting for the room's answer (they hold a channel each).
    QSet<int> settle(OutputFamily family, const QSet<int> &shown);
    // The users the family is not offered: those the room refused on it and those who left.
    QSet<int> passedOver(OutputFamily family) const;
    // The page asked the room to put these users on the family's channels.
    void noteAsked(OutputFamily family, const QList<int> &userIds);
    // The room said no to the family's assignment: every user still waiting on it is refused at once.
    void refuseWaiting(OutputFamily family);
    // The operator changed the family's table: requests for users it does not show are forgotten, so that a user the
    // operator took off a channel is not taken for one the room refused.
    void keepShown(OutputFamily family, const QSet<int> &shown);
    // The operator changed the settings or the meeting ended: every family offers every participant again.
    void forgetRequests();

    // The user left: passed over by every family from now on (a request for them still waits for its answer).
    void noteLeft(int userId);
    void forgetLeavers();
    // How many of those who left are remembered (at most kMaxRecentLeavers).
    int leaversKept() const { return int(m_left.size()); }
    // Users gone from the meeting's list: they are offered again when they come back.
    void forgetGone(const std::function<bool(int)> &gone);

private:
    struct Family {
        QHash<int, qint64> asked;
        QSet<int> refused;
    };
    Family &of(OutputFamily family) { return m_families[int(family)]; }
    const Family &of(OutputFamily family) const { return m_families[int(family)]; }

    Family m_families[kOutputFamilyCount];
    // Who left, each with the number of their leave; m_leftOrder holds the leaves as they came, oldest first. An entry
    // of m_leftOrder whose number is no longer its user's in m_left (forgotten, or left again since) is stale: it is
    // skipped when it comes to the front, and the stale ones are swept out once they outnumber the live ones.
    QHash<int, quint64> m_left;
    QList<QPair<int, quint64>> m_leftOrder;
    quint64 m_leaves = 0;
    QElapsedTimer m_clock;
    qint64 m_answerMs = 5000;
};
