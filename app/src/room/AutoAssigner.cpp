#include "room/AutoAssigner.h"

#include <algorithm>

AutoAssigner::AutoAssigner() {
    m_clock.start();
    // A leaver forgotten for a newer one is offered again.
    m_left.setOnTrimmed([this](int userId) { m_leftSet.remove(userId); });
}

void AutoAssigner::remakeLeftSet() {
    QSet<int> left;
    left.reserve(m_left.size());
    m_left.forEachUser([&left](int userId) { left.insert(userId); });
    m_leftSet.swap(left);
}

QSet<int> AutoAssigner::passedOver(OutputFamily family) const {
    QSet<int> over = of(family).refused;
    over.unite(m_leftSet);
    return over;
}

QSet<int> AutoAssigner::settle(OutputFamily family, const QSet<int> &shown) {
    QHash<int, qint64> &asked = of(family).asked;
    const qint64 now = m_clock.elapsed();
    // Within the answer time a request holds its channel, shown or not: a channel list the room sent before it took
    // the request may come after one that shows it. Past that time a user the room shows has been taken, and one it
    // does not show was refused or dropped.
    QSet<int> waiting;
    for (auto it = asked.begin(); it != asked.end();) {
        const bool answered = now - it.value() >= m_answerMs;
        if (shown.contains(it.key())) {
            it = answered ? asked.erase(it) : std::next(it);
        } else if (answered) {
            of(family).refused.insert(it.key());
            it = asked.erase(it);
        } else {
            waiting.insert(it.key());
            ++it;
        }
    }
    return waiting;
}

void AutoAssigner::noteAsked(OutputFamily family, const QList<int> &userIds) {
    const qint64 now = m_clock.elapsed();
    for (int userId : userIds)
        of(family).asked.insert(userId, now);
}

void AutoAssigner::refuseWaiting(OutputFamily family) {
    Family &f = of(family);
    for (auto it = f.asked.cbegin(); it != f.asked.cend(); ++it)
        f.refused.insert(it.key());
    f.asked.clear();
}

void AutoAssigner::keepShown(OutputFamily family, const QSet<int> &shown) {
    of(family).asked.removeIf([&](const auto &entry) { return !shown.contains(entry.key()); });
}

void AutoAssigner::forgetRequests() {
    for (Family &f : m_families)
        f = Family{};
}

void AutoAssigner::noteLeft(int userId) {
    m_left.note(userId, QString());
    if (m_left.hasUser(userId)) m_leftSet.insert(userId);
}

void AutoAssigner::forgetLeavers() {
    m_left.release();
    QSet<int>().swap(m_leftSet);
}

void AutoAssigner::forgetGone(const std::function<bool(int)> &gone) {
    for (Family &f : m_families) {
        f.refused.removeIf(gone);
        f.asked.removeIf([&](const auto &entry) { return gone(entry.key()); });
    }
    m_left.forgetUsersIf(gone);
    // What is left of them is made again: a list that ends a change keeps few of its leavers.
    remakeLeftSet();
}

qsizetype AutoAssigner::heldEntries() const {
    qsizetype n = m_left.heldEntries() + m_leftSet.size();
    for (const Family &f : m_families)
        n += f.asked.size() + f.refused.size();
    return n;
}
