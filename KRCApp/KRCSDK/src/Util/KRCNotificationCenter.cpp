#include "Util/KRCNotificationCenter.h"

#include <algorithm>

namespace KRC {

void LogExpiredOwner(const char* typeName) {
    KRC_LINE_PLAIN(4) << "Unsafe Call: pointer to object of " << typeName << " has expired";
}

KRCNotificationCenter::~KRCNotificationCenter() { Cleanup(); }

void KRCNotificationCenter::RemoveObserver(const std::string& name, void* owner, bool removeAll) {
    auto it = m_observers.find(name);
    if (it == m_observers.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) {
                                  if (!removeAll && e->GetOwner() != owner) return false;
                                  e->MarkRemoved(); // a post in progress must not call it
                                  return true;
                              }),
               list.end());
}

void KRCNotificationCenter::Append(const std::string& name, Entry entry) {
    auto& list = m_observers[name];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Entry& e) {
                                  if (!e->IsExpired()) return false;
                                  e->MarkRemoved();
                                  return true;
                              }),
               list.end());
    list.push_back(std::move(entry));
}

void KRCNotificationCenter::RemoveObserver(void* owner) {
    for (auto& [name, list] : m_observers) RemoveObserver(name, owner, false);
}

bool KRCNotificationCenter::FindNotification(const std::string& name) const {
    auto it = m_observers.find(name);
    return it != m_observers.end() && !it->second.empty();
}

size_t KRCNotificationCenter::ObserverCount(const std::string& name) const {
    auto it = m_observers.find(name);
    return it == m_observers.end() ? 0 : it->second.size();
}

std::vector<KRCNotificationCenter::Entry> KRCNotificationCenter::Snapshot(const std::string& name) const {
    auto it = m_observers.find(name);
    return it == m_observers.end() ? std::vector<Entry>() : it->second;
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
    // snapshot keeps whole (an entry's callable never changes once it is registered).
    for (const auto& entry : Snapshot(notification->GetName())) {
        if (!Callable(*entry, typeid(Callback))) continue;
        static_cast<KRCNotificationObserverImp<Callback>*>(entry.get())->GetCallable()(notification);
    }
}

void KRCNotificationCenter::Cleanup() {
    for (auto& [name, list] : m_observers)
        for (auto& e : list) e->MarkRemoved();
    m_observers.clear();
}

KRCNotificationCenterManager* KRCNotificationCenterManager::SharedInstance() {
    static KRCNotificationCenterManager* instance = new KRCNotificationCenterManager;
    return instance;
}

KRCNotificationCenter* KRCNotificationCenterManager::GetNotificationCenter(const std::string& name) {
    auto it = m_centers.find(name);
    if (it != m_centers.end()) return it->second;
    auto* center = new KRCNotificationCenter(name);
    m_centers.emplace(name, center);
    return center;
}

void KRCNotificationCenterManager::Cleanup() {
    for (auto& [name, center] : m_centers) {
        center->Cleanup();
        delete center;
    }
    m_centers.clear();
}

} // namespace KRC
