#include "room/AutoAssigner.h"

#include <algorithm>

AutoAssigner::AutoAssigner() {
    m_clock.start();
    // A leaver forgotten for a newer one is offered again, unless refused.
    m_left.setOnTrimmed([this](int userId) {
        for (Family &f : m_families)
            if (!f.refused.contains(userId)) f.over.remove(userId);
    });
}

void AutoAssigner::refuse(Family &f, int userId) {
    f.refused.insert(userId);
    f.over.insert(userId);
}

void AutoAssigner::remakeOver(Family &f) {
    QSet<int> over;
    over.reserve(f.refused.size() + m_left.size());
    for (int userId : std::as_const(f.refused))
        over.insert(userId);
    m_left.forEachUser([&over](int userId) { over.insert(userId); });
    f.over.swap(over);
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
            refuse(of(family), it.key());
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
        refuse(f, it.key());
    f.asked.clear();
}

void AutoAssigner::keepShown(OutputFamily family, const QSet<int> &shown) {
    of(family).asked.removeIf([&](const auto &entry) { return !shown.contains(entry.key()); });
}

void AutoAssigner::forgetRequests() {
    for (Family &f : m_families) {
        f = Family{};
        remakeOver(f);
    }
}

void AutoAssigner::noteLeft(int userId) {
    m_left.note(userId, QString());
    if (m_left.hasUser(userId))
        for (Family &f : m_families)
            f.over.insert(userId);
}

void AutoAssigner::forgetLeavers() {
    m_left.release();
    for (Family &f : m_families)
        remakeOver(f);
}

void AutoAssigner::forgetGone(const std::function<bool(int)> &gone) {
    for (Family &f : m_families) {
        f.refused.removeIf(gone);
        f.asked.removeIf([&](const auto &entry) { return gone(entry.key()); });
    }
    m_left.forgetUsersIf(gone);
    // What is left of them is made again: a list that ends a change keeps few of its leavers, and a walk of the
    // thousands it drops for each family would cost more.
    for (Family &f : m_families)
        remakeOver(f);
}

qsizetype AutoAssigner::heldEntries() const {
    qsizetype n = m_left.heldEntries();
    for (const Family &f : m_families)
        n += f.asked.size() + f.refused.size() + f.over.size();
    return n;
}
