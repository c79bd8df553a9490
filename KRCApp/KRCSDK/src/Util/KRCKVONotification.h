#pragma once
// Store-and-notify: the one rule of the room's state stores. The value is stored, then a
// KRCKVONotification<T> with the new and the old value (both marked set) is posted
// synchronously on the room's notification centre, on every call, whether or not the value
// changed. The centre is looked up by name on every call and never cached, so a centre that was
// cleaned up in between is the current one again.

#include <string>
#include <utility>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

inline void PostOnRoomCenter(const Pmx::CStringT<char> &centreName, KRCNotification *notification) {
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(centreName.str())
        ->PostNotification(notification);
}

// field and value have the field's type; the notification carries that type. Old and new value are copies.
template <typename T>
void StoreAndNotify(const Pmx::CStringT<char> &centreName, const char *name, T &field, const T &value) {
    KRCKVONotification<T> notification(name);
    notification.SetOldValue(field);
    notification.SetNewValue(value);
    field = value;
    PostOnRoomCenter(centreName, &notification);
}

// An optional field set from a plain value: the old value is the stored value (its initial
// value when absent), the new one the argument; the field becomes present.
template <typename T>
void StoreAndNotifyPresent(const Pmx::CStringT<char> &centreName, const char *name, Pmx::OptionalField<T> &field,
                           const T &value) {
    KRCKVONotification<T> notification(name);
    notification.SetOldValue(field.Get());
    notification.SetNewValue(value);
    field = notification.GetNewValue();
    PostOnRoomCenter(centreName, &notification);
}

} // namespace KRC
