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
    if (Named* named = m_index.Find(name)) Remove(named->list, owner, removeAll);
}

void KRCNotificationCenter::Append(const std::string& name, Entry entry) {
    Named* named = m_index.Find(name);
    if (!named) {
        named = &m_entries.emplace_back(Named{name, nullptr});
        m_index.Insert(named);
        const auto before = [](const Named* slot, const std::string& key) { return slot->name < key; };
        m_names.insert(std::lower_bound(m_names.begin(), m_names.end(), name, before), named);
    }
    List& entries = Writable(named->list);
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
    for (Named* named : m_names) Remove(named->list, owner, false);
}

bool KRCNotificationCenter::FindNotification(std::string_view name) const { return ObserverCount(name) != 0; }

size_t KRCNotificationCenter::ObserverCount(std::string_view name) const {
    const Named* named = m_index.Find(name);
    return !named || !named->list ? 0 : named->list->size();
}

KRCNotificationCenter::Snapshot KRCNotificationCenter::Observers(std::string_view name) const {
    const Named* named = m_index.Find(name);
    return named ? Snapshot(named->list) : nullptr;
}

bool KRCNotificationCenter::Callable(const KRCNotificationObserver& e, const std::type_info& expected) {
    return !e.IsRemoved() && e.GetOwner() != nullptr && e.HasCallable() && e.CallableType() == expected;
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
        if (!Callable(*entry, typeid(Callback))) continue;
        static_cast<KRCNotificationObserverImp<Callback>*>(entry.get())->GetCallable()(notification);
    }
}

void KRCNotificationCenter::Cleanup() {
    for (Named* named : m_names)
        if (named->list)
            for (auto& e : *named->list) e->MarkRemoved();
    m_names.clear();
    m_index.Clear();
    m_entries.clear();
}

KRCNotificationCenterManager* KRCNotificationCenterManager::SharedInstance() {
    static KRCNotificationCenterManager* instance = new KRCNotificationCenterManager;
    return instance;
}

KRCNotificationCenter* KRCNotificationCenterManager::GetNotificationCenter(std::string_view name) {
    if (KRCNotificationCenter* center = m_index.Find(name)) return center;
    auto* center = new KRCNotificationCenter(std::string(name));
    m_centers.push_back(center);
    m_index.Insert(center);
    return center;
}

void KRCNotificationCenterManager::Cleanup() {
    std::vector<KRCNotificationCenter*> centers;
    centers.swap(m_centers);
    m_index.Clear();
    ++m_generation;
    std::sort(centers.begin(), centers.end(), [](const KRCNotificationCenter* a, const KRCNotificationCenter* b) {
        return a->GetSenderID() < b->GetSenderID();
    });
    for (KRCNotificationCenter* center : centers) {
        center->Cleanup();
        delete center;
    }
}

} // namespace KRC
