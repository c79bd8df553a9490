#include "room/AutoAssigner.h"

#include <algorithm>

AutoAssigner::AutoAssigner() { m_clock.start(); }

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

QSet<int> AutoAssigner::passedOver(OutputFamily family) const {
    QSet<int> over = of(family).refused;
    over.reserve(over.size() + m_left.size());
    for (auto it = m_left.cbegin(); it != m_left.cend(); ++it)
        over.insert(it.key());
    return over;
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
    if (m_left.contains(userId)) return;
    m_left.insert(userId, ++m_leaves);
    m_leftOrder.append({userId, m_leaves});
    // Each leave costs the same however many are kept: the oldest live entry goes from the front, the stale ones
    // go in one sweep once they make up half the order.
    while (m_left.size() > kMaxRecentLeavers) {
        const auto [id, leave] = m_leftOrder.takeFirst();
        const auto it = m_left.constFind(id);
        if (it != m_left.cend() && it.value() == leave) m_left.erase(it);
    }
    if (m_leftOrder.size() > 2 * std::max<qsizetype>(m_left.size(), 64))
        m_leftOrder.removeIf([this](const QPair<int, quint64> &entry) {
            const auto it = m_left.constFind(entry.first);
            return it == m_left.cend() || it.value() != entry.second;
        });
}

void AutoAssigner::forgetLeavers() {
    m_left.clear();
    m_leftOrder.clear();
}

void AutoAssigner::forgetGone(const std::function<bool(int)> &gone) {
    for (Family &f : m_families) {
        f.refused.removeIf(gone);
        f.asked.removeIf([&](const auto &entry) { return gone(entry.key()); });
    }
    m_left.removeIf([&](const auto &entry) { return gone(entry.key()); });
}
