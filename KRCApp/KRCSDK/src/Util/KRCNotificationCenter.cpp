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
    auto it = m_observers.find(name);
    if (it != m_observers.end()) Remove(it->second, owner, removeAll);
}

void KRCNotificationCenter::Append(const std::string& name, Entry entry) {
    auto [it, added] = m_observers.try_emplace(name);
    if (added) {
        const auto before = [](const Table::value_type* slot, const std::string& key) { return slot->first < key; };
        m_names.insert(std::lower_bound(m_names.begin(), m_names.end(), name, before), &*it);
    }
    List& entries = Writable(it->second);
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
    for (Table::value_type* slot : m_names) Remove(slot->second, owner, false);
}

bool KRCNotificationCenter::FindNotification(std::string_view name) const { return ObserverCount(name) != 0; }

size_t KRCNotificationCenter::ObserverCount(std::string_view name) const {
    auto it = m_observers.find(name);
    return it == m_observers.end() || !it->second ? 0 : it->second->size();
}

KRCNotificationCenter::Snapshot KRCNotificationCenter::Observers(std::string_view name) const {
    auto it = m_observers.find(name);
    return it == m_observers.end() ? nullptr : Snapshot(it->second);
}

bool KRCNotificationCenter::Callable(const KRCNotificationObserver& e, const std::type_info& expected) {
    return !e.IsRemoved() && e.GetOwner() != nullptr && e.HasCallable() && e.CallableType() == expected;
}

void KRCNotificationCenter::PostNotification(KRCNotification* notification) {
    if (!notification) {
        KRC_LINE(4) << "Unsafe Call: [notification](nullptr) call SetSender(m_senderID)";
        return;
    }
    notification->SetSender(m_senderID);
    // The snapshot holds each entry while the post runs: an observer that is removed meanwhile is called no
    // more, and one that removes itself (or every observer of its name) finishes on its entry, which the
    // snapshot keeps whole (an entry's callable never changes once it is registered). One added meanwhile
    // goes into a new list of the name, which this post does not see.
    const Snapshot list = Observers(notification->GetName());
    if (!list) return;
    for (const auto& entry : *list) {
        if (!Callable(*entry, typeid(Callback))) continue;
        static_cast<KRCNotificationObserverImp<Callback>*>(entry.get())->GetCallable()(notification);
    }
}

void KRCNotificationCenter::Cleanup() {
    for (Table::value_type* slot : m_names)
        if (slot->second)
            for (auto& e : *slot->second) e->MarkRemoved();
    m_names.clear();
    m_observers.clear();
}

KRCNotificationCenterManager* KRCNotificationCenterManager::SharedInstance() {
    static KRCNotificationCenterManager* instance = new KRCNotificationCenterManager;
    return instance;
}

KRCNotificationCenter* KRCNotificationCenterManager::GetNotificationCenter(std::string_view name) {
    auto it = m_centers.find(name);
    if (it != m_centers.end()) return it->second;
    auto* center = new KRCNotificationCenter(std::string(name));
    m_centers.emplace(std::string(name), center);
    return center;
}

void KRCNotificationCenterManager::Cleanup() {
    std::vector<std::pair<std::string, KRCNotificationCenter*>> centers(m_centers.begin(), m_centers.end());
    std::sort(centers.begin(), centers.end());
    m_centers.clear();
    for (auto& [name, center] : centers) {
        center->Cleanup();
        delete center;
    }
}

} // namespace KRC
