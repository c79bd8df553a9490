#pragma once
// Notifications posted on the core's named notification centres.

#include <string>
#include <utility>

namespace KRC {

template <typename T> class KRCKVONotification;

class KRCNotification {
public:
    explicit KRCNotification(std::string name) : m_name(std::move(name)) {}
    virtual ~KRCNotification() = default;
    KRCNotification(const KRCNotification&) = default;
    KRCNotification& operator=(const KRCNotification&) = default;

    const std::string& GetName() const { return m_name; }
    const std::string& GetSender() const { return m_sender; }
    void SetSender(const std::string& sender) { m_sender = sender; }

    // This notification as the change of a T field; null when it is not one.
    template <typename T> const KRCKVONotification<T>* AsKVO() const {
        return dynamic_cast<const KRCKVONotification<T>*>(this);
    }
    // The new value of a change of a T field; null when this is not one.
    template <typename T> const T* NewValueOf() const {
        const KRCKVONotification<T>* kvo = AsKVO<T>();
        return kvo ? &kvo->GetNewValue() : nullptr;
    }

private:
    std::string m_name;
    std::string m_sender;
};

// A notification carrying one value, assigned by the poster before posting.
template <typename T> class KRCValueNotification : public KRCNotification {
public:
    explicit KRCValueNotification(std::string name) : KRCNotification(std::move(name)), m_value() {}
    const T& GetValue() const { return m_value; }
    void SetValue(const T& v) { m_value = v; }
    void SetValue(T&& v) { m_value = std::move(v); }
    // The value moves out (the poster passing it on once the observers have seen it).
    T TakeValue() { return std::move(m_value); }

private:
    T m_value;
};

// The change of one state field: new and old value, each with a set flag.
template <typename T> class KRCKVONotification : public KRCNotification {
public:
    explicit KRCKVONotification(std::string name) : KRCNotification(std::move(name)), m_newValue(), m_oldValue() {}
    void SetNewValue(const T& v) { m_newValue = v; m_hasNewValue = true; }
    void SetOldValue(const T& v) { m_oldValue = v; m_hasOldValue = true; }
    const T& GetNewValue() const { return m_newValue; }
    const T& GetOldValue() const { return m_oldValue; }

private:
    T m_newValue;
    bool m_hasNewValue = false;
    T m_oldValue;
    bool m_hasOldValue = false;
};

// The notification as the change of a T field; null for none or another kind.
template <typename T> const KRCKVONotification<T>* AsKVO(const KRCNotification* notification) {
    return notification ? notification->AsKVO<T>() : nullptr;
}

} // namespace KRC
