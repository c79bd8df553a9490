#pragma once
// Who left a room's meeting most recently, by user id and by GUID (either may be missing): the most recent `limit()`
// leaves are kept, the oldest forgotten first. Each leave, look-up and forgetting costs the same however many are
// kept; a leave repeated or forgotten leaves a stale entry in the order of leaves, which is skipped when it reaches the
// front and swept out once the stale entries outnumber the live ones. release() gives every container's memory back.

#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <utility>

class RecentLeavers {
public:
    explicit RecentLeavers(int limit) : m_limit(limit) {}

    // The most leaves kept; a lower limit forgets the oldest at once.
    void setLimit(int limit);
    // Told the user id of each leave forgotten for a newer one (the limit's), when it was still the user's.
    void setOnTrimmed(std::function<void(int userId)> trimmed) { m_trimmed = std::move(trimmed); }
    int limit() const { return m_limit; }

    // The participant left (0 and an empty GUID: none). A leave already known by its id and its GUID (those it has)
    // is not noted again.
    void note(int userId, const QString &guid);
    bool hasUser(int userId) const { return userId != 0 && m_byUser.contains(userId); }
    bool hasGuid(const QString &guid) const { return !guid.isEmpty() && m_byGuid.contains(guid); }
    // No longer taken for gone (back in the meeting): the user id or the GUID, with the other key of that leave, is
    // forgotten.
    void forgetUser(int userId);
    void forgetGuid(const QString &guid);
    // Forgets every user id for which `drop` holds, with the GUIDs of their leaves.
    void forgetUsersIf(const std::function<bool(int)> &drop);
    // Calls visit(userId) for each user id kept.
    template <typename Visit> void forEachUser(Visit visit) const {
        for (auto it = m_byUser.cbegin(); it != m_byUser.cend(); ++it)
            visit(it.key());
    }
    // The leaves kept (each counted once, whether known by its id, its GUID or both).
    int size() const { return int(m_order.size()) - m_stale; }
    // What the containers hold, live or stale: the user ids, the GUIDs and the entries of the order of leaves.
    qsizetype heldEntries() const { return m_byUser.size() + m_byGuid.size() + qsizetype(m_order.size()); }
    // Forgets everyone and gives the memory back.
    void release();

private:
    struct Leave {
        int userId;
        QString guid;
        quint64 serial;
        int keys; // how many of its id and GUID still point to it: 0 makes it stale
    };
    // The leave of that serial, by its place in the order (the serials rise along it); null when it is gone.
    Leave *leaveOf(quint64 serial);
    // The key no longer points to the leave it pointed to.
    void unhook(quint64 serial);
    // Takes the leave's keys that still point to it out of the look-ups.
    void dropKeys(Leave &leave);
    void trim();
    void sweep();

    int m_limit;
    std::function<void(int)> m_trimmed;
    // Each key with the serial of the leave that holds it.
    QHash<int, quint64> m_byUser;
    QHash<QString, quint64> m_byGuid;
    // The leaves as they came, oldest first.
    std::deque<Leave> m_order;
    // The entries of m_order no key points to any more.
    int m_stale = 0;
    quint64 m_serial = 0;
};
