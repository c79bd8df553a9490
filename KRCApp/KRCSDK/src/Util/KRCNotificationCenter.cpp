#include "Util/KRCNotificationCenter.h"

#include <algorithm>
#include <iterator>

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

void KRCNotificationCenter::Remove(std::shared_ptr<List>& list, void* owner, bool removeAll) {
    if (!list) return;
    const auto removed = [&](const Entry& e) { return removeAll || e->GetOwner() == owner; };
    // Removal by owner walks every name: a list without the owner is left alone (and not copied).
    if (std::none_of(list->begin(), list->end(), removed)) return;
    List& entries = Writable(list);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) {
                                     if (!removed(e)) return false;
                                     e->MarkRemoved(); // a post in progress must not call it
                                     return true;
                                 }),
                  entries.end());
    if (entries.empty()) list.reset();
}

void KRCNotificationCenter::RemoveObserver(const std::string& name, void* owner, bool removeAll) {
    const auto it = m_observers.find(name);
    if (it == m_observers.end()) return;
    Remove(it->second, owner, removeAll);
    if (!it->second) m_observers.erase(it);
}

void KRCNotificationCenter::Append(const std::string& name, Entry entry) {
    List &entries = Writable(m_observers[name]);
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) {
                                     if (!e->IsExpired()) return false;
                                     e->MarkRemoved();
                                     return true;
                                 }),
                  entries.end());
    entries.push_back(std::move(entry));
}

void KRCNotificationCenter::RemoveObserver(void* owner) {
    for (auto it = m_observers.begin(); it != m_observers.end();) {
        Remove(it->second, owner, false);
        it = it->second ? std::next(it) : m_observers.erase(it);
    }
}

bool KRCNotificationCenter::FindNotification(const std::string &name) const { return ObserverCount(name) != 0; }

size_t KRCNotificationCenter::ObserverCount(std::string_view name) const {
    const auto it = m_observers.find(name);
    return it == m_observers.end() || !it->second ? 0 : it->second->size();
}

KRCNotificationCenter::Snapshot KRCNotificationCenter::Observers(std::string_view name) const {
    const auto it = m_observers.find(name);
    return it == m_observers.end() ? nullptr : Snapshot(it->second);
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
    for (const auto& entry : *observers) {
        if (const auto *plain = Callable<Callback>(*entry)) plain->GetCallable()(notification);
    }
}

void KRCNotificationCenter::Cleanup() {
    for (auto &[name, list] : m_observers)
        if (list)
            for (auto &e : *list)
                e->MarkRemoved();
    m_observers.clear();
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
