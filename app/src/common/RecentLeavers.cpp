#include "common/RecentLeavers.h"

#include <algorithm>

void RecentLeavers::setLimit(int limit) {
    m_limit = std::max(limit, 0);
    trim();
}

RecentLeavers::Leave *RecentLeavers::leaveOf(quint64 serial) {
    const auto at = std::lower_bound(m_order.begin(), m_order.end(), serial,
                                     [](const Leave &leave, quint64 s) { return leave.serial < s; });
    return at != m_order.end() && at->serial == serial ? &*at : nullptr;
}

void RecentLeavers::unhook(quint64 serial) {
    Leave *leave = leaveOf(serial);
    if (leave && --leave->keys == 0) ++m_stale;
}

namespace {
// The slot of the key, made when it is new (true then). A look-up grows its table four times over when full, up to
// the limit: the leaves of a large change come a thousand to a notice, and each growth hashes every key again.
template <typename Key> bool slotOf(QHash<Key, quint64> &byKey, const Key &key, int limit, quint64 **slot) {
    if (byKey.size() >= byKey.capacity())
        byKey.reserve(std::max<qsizetype>(std::min<qsizetype>(4 * byKey.size(), limit), 64));
    const qsizetype before = byKey.size();
    *slot = &byKey[key];
    return byKey.size() != before;
}
} // namespace

void RecentLeavers::note(int userId, const QString &guid) {
    quint64 *userSlot = nullptr;
    quint64 *guidSlot = nullptr;
    bool fresh = false;
    if (userId != 0) fresh = slotOf(m_byUser, userId, m_limit, &userSlot) || fresh;
    if (!guid.isEmpty()) fresh = slotOf(m_byGuid, guid, m_limit, &guidSlot) || fresh;
    // Known by every key it has (or by none): nothing new.
    if (!fresh) return;
    Leave leave{userId, guid, ++m_serial, 0};
    for (quint64 *slot : {userSlot, guidSlot}) {
        if (!slot) continue;
        if (*slot != 0) unhook(*slot);
        *slot = leave.serial;
        ++leave.keys;
    }
    m_order.push_back(std::move(leave));
    trim();
}

void RecentLeavers::dropKeys(Leave &leave) {
    if (leave.userId != 0) {
        const auto it = m_byUser.constFind(leave.userId);
        if (it != m_byUser.cend() && *it == leave.serial) m_byUser.erase(it);
    }
    if (!leave.guid.isEmpty()) {
        const auto it = m_byGuid.constFind(leave.guid);
        if (it != m_byGuid.cend() && *it == leave.serial) m_byGuid.erase(it);
    }
    if (leave.keys > 0) ++m_stale;
    leave.keys = 0;
}

void RecentLeavers::forgetUser(int userId) {
    const auto it = m_byUser.constFind(userId);
    if (userId == 0 || it == m_byUser.cend()) return;
    Leave *leave = leaveOf(*it);
    m_byUser.erase(it);
    if (leave) dropKeys(*leave);
    sweep();
}

void RecentLeavers::forgetGuid(const QString &guid) {
    const auto it = m_byGuid.constFind(guid);
    if (guid.isEmpty() || it == m_byGuid.cend()) return;
    Leave *leave = leaveOf(*it);
    m_byGuid.erase(it);
    if (leave) dropKeys(*leave);
    sweep();
}

void RecentLeavers::forgetUsersIf(const std::function<bool(int)> &drop) {
    // One walk of the leaves: each user id points to one of them.
    for (Leave &leave : m_order)
        if (leave.keys > 0 && leave.userId != 0 && m_byUser.value(leave.userId) == leave.serial && drop(leave.userId))
            dropKeys(leave);
    sweep();
}

void RecentLeavers::trim() {
    while (size() > m_limit && !m_order.empty()) {
        Leave &oldest = m_order.front();
        const int trimmedUser =
            oldest.userId != 0 && m_byUser.value(oldest.userId) == oldest.serial ? oldest.userId : 0;
        if (oldest.keys > 0) dropKeys(oldest);
        --m_stale;
        m_order.pop_front();
        if (trimmedUser != 0 && m_trimmed) m_trimmed(trimmedUser);
    }
    sweep();
}

void RecentLeavers::sweep() {
    // Once the stale entries outnumber the live ones: each is swept once, so a leave costs the same on average.
    if (m_stale <= 64 || m_stale <= size()) return;
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](const Leave &leave) { return leave.keys == 0; }),
                  m_order.end());
    m_stale = 0;
    if (m_order.empty()) std::deque<Leave>().swap(m_order);
}

void RecentLeavers::release() {
    QHash<int, quint64>().swap(m_byUser);
    QHash<QString, quint64>().swap(m_byGuid);
    std::deque<Leave>().swap(m_order);
    m_stale = 0;
}
