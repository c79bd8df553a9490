#pragma once
// The new value of a change notification of the expected type; null for a notification of another type.

#include "Util/KRCNotification.h"

namespace KRCSDK {

template <typename T> const T *NewValueOf(KRC::KRCNotification *notification) {
    auto *kvo = KRC::AsKVO<T>(notification);
    return kvo ? &kvo->GetNewValue() : nullptr;
}

} // namespace KRCSDK
