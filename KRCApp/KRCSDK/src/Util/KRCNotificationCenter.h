#pragma once
// Named notification centres: synchronous posting to observers registered per notification
// name, in registration order, on the posting thread. See KRCNotificationCenterManager for the
// process-wide registry of centres.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Util/KRCLog.h"
#include "Util/KRCNotification.h"

namespace KRC {

class KRCNotificationObserver {
public:
    explicit KRCNotificationObserver(void *owner) : m_owner(owner) {}
    virtual ~KRCNotificationObserver() = default;
    virtual bool HasCallable() const = 0;
    // The run-time type name of the callable's type, empty when no callable is set.
    virtual std::string GetCallableTypeName() const = 0;

    void* GetOwner() const { return m_owner; }
    bool IsRemoved() const { return m_removed; }
    void MarkRemoved() { m_removed = true; }
    // A weak owner: once it is gone the entry can never be called and is dropped.
    void SetLife(std::weak_ptr<const void> life) {
        m_life = std::move(life);
        m_hasLife = true;
    }
    bool IsExpired() const { return m_hasLife && m_life.expired(); }

private:
    void *m_owner;
    bool m_removed = false; // set when removed while a post may still hold it
    bool m_hasLife = false;
    std::weak_ptr<const void> m_life;
};

template <typename F> class KRCNotificationObserverImp : public KRCNotificationObserver {
public:
    KRCNotificationObserverImp(void *owner, F callable)
        : KRCNotificationObserver(owner), m_callable(std::move(callable)) {}
    bool HasCallable() const override { return static_cast<bool>(m_callable); }
    std::string GetCallableTypeName() const override { return HasCallable() ? typeid(F).name() : std::string(); }
    const F& GetCallable() const { return m_callable; }

private:
    F m_callable;
};

void LogExpiredOwner(const char* typeName);

// Calls callable with args while holding the owner; when the owner is gone, logs and skips.
template <typename T, typename F, typename... Args> void safe_call_function(std::weak_ptr<T> owner, F callable, Args... args) {
    std::shared_ptr<T> locked = owner.lock();
    if (!locked || !locked.get()) {
        LogExpiredOwner(typeid(T).name());
        return;
    }
    if constexpr (std::is_member_function_pointer_v<F>) std::invoke(callable, locked.get(), args...);
    else std::invoke(callable, args...);
}

class KRCNotificationCenter {
    using Entry = std::shared_ptr<KRCNotificationObserver>;
    // An entry with its owner beside it: removal by owner looks along the list itself, not into every entry (a name
    // that every room observes holds thousands).
    struct Slot {
        void* owner;
        Entry entry;
    };
    using List = std::vector<Slot>;

public:
    using Callback = std::function<void(KRCNotification*)>;
    // What a post walks: the list of its name as it was when the post began, held, not copied. A list that a
    // post holds is never changed: a registration or removal meanwhile gives the name a new list (see Writable).
    // Null when the name has no observer.
    using Snapshot = std::shared_ptr<const List>;

    explicit KRCNotificationCenter(std::string senderID) : m_senderID(std::move(senderID)) {}
    ~KRCNotificationCenter();
    KRCNotificationCenter(const KRCNotificationCenter&) = delete;
    KRCNotificationCenter& operator=(const KRCNotificationCenter&) = delete;

    void AddObserver(const std::string& name, void* owner, Callback callable) {
        Append(name, std::make_shared<KRCNotificationObserverImp<Callback>>(owner, std::move(callable)));
    }

    // A typed observer, called by the typed PostNotification<Args...>.
    template <typename... Args> void AddObserver(const std::string& name, void* owner, std::function<void(Args...)> callable) {
        using F = std::function<void(Args...)>;
        Append(name, std::make_shared<KRCNotificationObserverImp<F>>(owner, std::move(callable)));
    }

    // Weak-owner form: registers nothing when the owner is gone; the owner's address is the key.
    // callable is a member function of T or any callable taking the notification.
    template <typename T, typename F> void AddObserver(const std::string& name, std::weak_ptr<T> owner, F callable) {
        std::shared_ptr<T> locked = owner.lock();
        if (!locked || !locked.get()) return;
        void* key = const_cast<void*>(static_cast<const void*>(locked.get()));
        auto entry = std::make_shared<KRCNotificationObserverImp<Callback>>(
            key, Callback([owner, callable](KRCNotification* n) { safe_call_function(owner, callable, n); }));
        entry->SetLife(std::weak_ptr<const void>(locked));
        Append(name, std::move(entry));
    }

    void RemoveObserver(const std::string& name, void* owner, bool removeAll);
    void RemoveObserver(const std::string& name, void* owner) { RemoveObserver(name, owner, false); }
    void RemoveObserver(void* owner);
    bool FindNotification(const std::string &name) const;

    void PostNotification(KRCNotification* notification);
    // The observers of name now, for a poster whose notification costs something to make: it makes one only when
    // there are any, and posts it (under the same name) to exactly these.
    Snapshot Observers(std::string_view name) const;
    void PostNotification(KRCNotification* notification, const Snapshot& observers);

    // Typed post without a notification object: calls the observers of name whose callable is
    // exactly std::function<void(Args...)>. Give Args explicitly for reference parameters.
    template <typename... Args> void PostNotification(const std::string &name, std::type_identity_t<Args>... args) {
        using F = std::function<void(Args...)>;
        const Snapshot list = Observers(name);
        if (!list) return;
        for (const auto &slot : *list)
            if (const auto *typed = Callable<F>(*slot.entry)) typed->GetCallable()(args...);
    }

    void Cleanup();
    size_t ObserverCount(std::string_view name) const;

private:
    // The observers of one name, and when Append next looks for entries whose owner is gone.
    struct Observed {
        std::shared_ptr<List> list;
        size_t sweepAt = 0;
    };

    // Entries of owners that are gone are dropped here, so a list does not grow with every owner
    // that comes and goes.
    void Append(const std::string& name, Entry entry);
    // Removes the entries of owner (every entry when removeAll) from the observers of name; false when none is left.
    bool Remove(const std::string& name, Observed& observed, void* owner, bool removeAll);
    // One entry of owner under name is gone.
    void Forget(void* owner, const std::string& name);
    // The list to change: a copy of it first when a post holds it (a new one when there is none).
    static List& Writable(std::shared_ptr<List>& list);
    // The entry as an observer of callable type F, or null when it is of another type, removed, ownerless or empty.
    template <typename F> static const KRCNotificationObserverImp<F> *Callable(const KRCNotificationObserver &e) {
        if (e.IsRemoved() || e.GetOwner() == nullptr || !e.HasCallable()) return nullptr;
        return dynamic_cast<const KRCNotificationObserverImp<F> *>(&e);
    }

    // Notification name (byte order) to its observers in registration order; a name leaves the table with its last
    // observer. The list is shared with the posts that walk it (see Snapshot).
    std::map<std::string, Observed, std::less<>> m_observers;
    // Owner to the names it has entries under (byte order), with their number: removal by owner goes to those names
    // only, rather than through every list of the centre.
    std::unordered_map<void*, std::map<std::string, size_t, std::less<>>> m_names;
    std::string m_senderID;
};

// The process-wide registry of centres, created on first use.
class KRCNotificationCenterManager {
public:
    static KRCNotificationCenterManager* SharedInstance();
    // The centre of that name, created empty when unknown. Never null.
    KRCNotificationCenter *GetNotificationCenter(const std::string &name);
    // Frees every centre with its observers, in name order; later lookups create fresh centres.
    void Cleanup();
    bool HasCenter(std::string_view name) const { return m_centers.find(name) != m_centers.end(); }

private:
    KRCNotificationCenterManager() = default;
    // Centre name to the centre, which the registry owns. Only Cleanup frees the centres: the registry lives to the
    // end of the process, and its map alone is freed then.
    std::map<std::string, KRCNotificationCenter *, std::less<>> m_centers;
};

} // namespace KRC
