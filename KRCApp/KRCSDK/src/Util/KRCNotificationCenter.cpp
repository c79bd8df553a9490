#include "Util/KRCNotificationCenter.h"

#include <algorithm>

namespace KRC {

void LogExpiredOwner(const char* typeName) {
    KRC_LINE_PLAIN(4) << "Unsafe Call: pointer to object of " << typeName << " has expired";
}

KRCNotificationCenter::~KRCNotificationCenter() { Cleanup(); }

KRCNotificationCenter::List& KRCNotificationCenter::Writable(std::shared_ptr<List>& list) {
    if (!list)
        list = std::make_shared<List>();
    else if (list.use_count() > 1)
        list = std::make_shared<List>(*list); // a post holds it: it stays as it is
    return *list;
}

void KRCNotificationCenter::Forget(void* owner, const std::string& name) {
    const auto owned = m_names.find(owner);
    if (owned == m_names.end()) return;
    const auto it = owned->second.find(name);
    if (it != owned->second.end() && --it->second == 0) owned->second.erase(it);
    if (owned->second.empty()) m_names.erase(owned);
}

bool KRCNotificationCenter::Remove(const std::string& name, Observed& observed, void* owner, bool removeAll) {
    std::shared_ptr<List>& list = observed.list;
    if (!list) return false;
    const auto removed = [&](const Slot& s) { return removeAll || s.owner == owner; };
    // A list without the owner is left alone (and not copied).
    if (std::none_of(list->begin(), list->end(), removed)) return true;
    List& entries = Writable(list);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Slot& s) {
                                     if (!removed(s)) return false;
                                     s.entry->MarkRemoved(); // a post in progress must not call it
                                     Forget(s.owner, name);
                                     return true;
                                 }),
                  entries.end());
    if (!entries.empty()) return true;
    list.reset();
    return false;
}

void KRCNotificationCenter::RemoveObserver(const std::string& name, void* owner, bool removeAll) {
    const auto it = m_observers.find(name);
    if (it == m_observers.end()) return;
    if (!Remove(it->first, it->second, owner, removeAll)) m_observers.erase(it);
}

void KRCNotificationCenter::Append(const std::string& name, Entry entry) {
    Observed& observed = m_observers[name];
    List& entries = Writable(observed.list);
    // The entries of owners that are gone are looked for once the list has doubled since the last look, not at every
    // registration: a thousand rooms registering under one name cost what they are, not their square, and the list
    // still holds at most about twice the entries whose owner lives.
    if (entries.size() >= observed.sweepAt) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Slot& s) {
                                         if (!s.entry->IsExpired()) return false;
                                         s.entry->MarkRemoved();
                                         Forget(s.owner, name);
                                         return true;
                                     }),
                      entries.end());
        observed.sweepAt = std::max<size_t>(2 * entries.size(), 2);
    }
    void* owner = entry->GetOwner();
    ++m_names[owner][name];
    entries.push_back(Slot{owner, std::move(entry)});
}

void KRCNotificationCenter::RemoveObserver(void* owner) {
    const auto owned = m_names.find(owner);
    if (owned == m_names.end()) return;
    // Name by name in byte order, as a walk of the table would go; the removals shrink the owner's own record.
    std::vector<std::string> names;
    names.reserve(owned->second.size());
    for (const auto& [name, count] : owned->second) names.push_back(name);
    for (const auto& name : names) RemoveObserver(name, owner, false);
}

bool KRCNotificationCenter::FindNotification(const std::string &name) const { return ObserverCount(name) != 0; }

size_t KRCNotificationCenter::ObserverCount(std::string_view name) const {
    const auto it = m_observers.find(name);
    return it == m_observers.end() || !it->second.list ? 0 : it->second.list->size();
}

KRCNotificationCenter::Snapshot KRCNotificationCenter::Observers(std::string_view name) const {
    const auto it = m_observers.find(name);
    return it == m_observers.end() ? nullptr : Snapshot(it->second.list);
}

void KRCNotificationCenter::PostNotification(KRCNotification* notification) {
    PostNotification(notification, notification ? Observers(notification->GetName()) : nullptr);
}

void KRCNotificationCenter::PostNotification(KRCNotification* notification, const Snapshot& observers) {
    if (!notification) {
        KRC_LINE(4) << "Unsafe Call: [notification](nullptr) call SetSender(m_senderID)";
        return;
    }
    notification->SetSender(m_senderID);
    // The snapshot holds each entry while the post runs: an observer that is removed meanwhile is called no
    // more, and one that removes itself (or every observer of its name) finishes on its entry, which the
    // snapshot keeps whole (an entry's callable never changes once it is registered). One added meanwhile
    // goes into a new list of the name, which this post does not see.
    if (!observers) return;
    for (const auto& slot : *observers) {
        if (const auto *plain = Callable<Callback>(*slot.entry)) plain->GetCallable()(notification);
    }
}

void KRCNotificationCenter::Cleanup() {
    for (auto &[name, observed] : m_observers)
        if (observed.list)
            for (auto &slot : *observed.list)
                slot.entry->MarkRemoved();
    m_observers.clear();
    m_names.clear();
}

KRCNotificationCenterManager* KRCNotificationCenterManager::SharedInstance() {
    static KRCNotificationCenterManager* instance = new KRCNotificationCenterManager;
    return instance;
}

KRCNotificationCenter *KRCNotificationCenterManager::GetNotificationCenter(const std::string &name) {
    auto [it, added] = m_centers.try_emplace(name, nullptr);
    if (added) it->second = new KRCNotificationCenter(name);
    return it->second;
}

void KRCNotificationCenterManager::Cleanup() {
    std::map<std::string, KRCNotificationCenter *, std::less<>> centers;
    centers.swap(m_centers);
    for (auto &[name, center] : centers) {
        center->Cleanup();
        delete center;
    }
}

} // namespace KRC
