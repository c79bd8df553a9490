#pragma once
// What the automatic assignment of one room remembers between its passes, per output family: the users the page
// asked the room to put on the family's channels, with the time of the request, and the users the room refused (it
// said so, or did not show them within the answer time), which are not offered to that family again until the
// operator changes the family's table or the auto-assignment settings, or the meeting ends. A request still
// unanswered holds its channel, so that a channel list the room sent before it took the request does not get a
// second participant; a room that refuses every assignment gets at most one request per participant and family.
// Who the room reported gone is not taken back from a participant list read before they left (a reload in flight
// still holds them): the most recent leaversLimit() are kept (the meeting's size), until a list without them arrives
// or the meeting ends. A request for someone who has left still holds its channel until the room answers it (or its
// answer time passes): a change that the room sends as several notices then asks nothing more of a channel per
// notice, and the room's answer putting someone who left on a channel frees it for the next choice (the outputs
// remember the leavers as long as this does).

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

#include "common/RecentLeavers.h"
#include "outputs/OutputFamily.h"

class AutoAssigner {
public:
    // The fewest leavers kept, however small the meeting.
    static constexpr int kLeastLeavers = 1000;

    AutoAssigner();
    // Its memory of leavers calls back into it.
    AutoAssigner(const AutoAssigner &) = delete;
    AutoAssigner &operator=(const AutoAssigner &) = delete;

    // How long a user asked for may take to appear on a channel before they count as refused.
    void setAnswerTime(qint64 ms) { m_answerMs = ms; }
    // The family's table shows `shown` now: requests it shows past the answer time are done, those it does not show
    // by then are refused. Returns the users still waiting for the room's answer (they hold a channel each).
    QSet<int> settle(OutputFamily family, const QSet<int> &shown);
    // The users the family is not offered: those the room refused on it and those who left.
    QSet<int> passedOver(OutputFamily family) const;
    // Runs choose(passedOver) with those the family is not offered and `held` (those its channels show or wait for),
    // and returns what it returns. The set of those who left is lent, the family's refusals and `held` added to it for
    // the call's length, so that a pass does not copy every leaver of a change still under way: choose must keep no
    // copy of it.
    template <typename Choose> QList<int> choosePassingOver(OutputFamily family, const QSet<int> &held, Choose choose) {
        QList<int> added;
        const auto lend = [&](const QSet<int> &users) {
            for (int userId : users)
                if (!m_leftSet.contains(userId)) {
                    m_leftSet.insert(userId);
                    added << userId;
                }
        };
        lend(of(family).refused);
        lend(held);
        QList<int> chosen = choose(std::as_const(m_leftSet));
        for (int userId : added)
            m_leftSet.remove(userId);
        return chosen;
    }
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
    // The meeting's end: every leaver is forgotten and the memory that held them given back.
    void forgetLeavers();
    // How many of those who left are remembered: the meeting's size as the room listed it, at least kLeastLeavers. A
    // change in which the whole meeting leaves, which the room sends as several notices and the participant list
    // shows only after the last, is remembered whole.
    void setLeaversLimit(int limit) { m_left.setLimit(std::max(limit, kLeastLeavers)); }
    int leaversLimit() const { return m_left.limit(); }
    // How many of those who left are remembered (at most leaversLimit()).
    int leaversKept() const { return m_left.size(); }
    // The entries the assigner's containers hold (requests, refusals, leavers with their bookkeeping), for the tests
    // that look at what a meeting leaves behind.
    qsizetype heldEntries() const;
    // Users gone from the meeting's list: they are offered again when they come back.
    void forgetGone(const std::function<bool(int)> &gone);

private:
    struct Family {
        QHash<int, qint64> asked;
        QSet<int> refused;
    };
    // The set of the leavers' user ids made again from the leavers kept.
    void remakeLeftSet();
    Family &of(OutputFamily family) { return m_families[int(family)]; }
    const Family &of(OutputFamily family) const { return m_families[int(family)]; }

    Family m_families[kOutputFamilyCount];
    // Who left, by user id, and the same users as a set, which a pass borrows (choosePassingOver).
    RecentLeavers m_left{kLeastLeavers};
    QSet<int> m_leftSet;
    QElapsedTimer m_clock;
    qint64 m_answerMs = 5000;
};
