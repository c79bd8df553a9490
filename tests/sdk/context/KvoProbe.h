#pragma once
// Helpers of the context tests: a probe that records the change notifications of one name with
// their new and old values, and a generic check of one notifying setter.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

namespace ctxtest {

inline const char *kRoom = "room-ctx";

inline KRC::KRCNotificationCenter *RoomCenter() {
    return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom);
}

// Records every KRCKVONotification<T> posted under one name on the room's centre.
template <typename T> class KvoProbe {
public:
    struct Post {
        T newValue;
        T oldValue;
    };
    explicit KvoProbe(const std::string &name) : m_name(name) {
        RoomCenter()->AddObserver(name, this, [this](KRC::KRCNotification *n) {
            auto *kvo = dynamic_cast<KRC::KRCKVONotification<T> *>(n);
            if (!kvo) {
                ++wrongType;
                return;
            }
            posts.push_back({kvo->GetNewValue(), kvo->GetOldValue()});
        });
    }
    ~KvoProbe() { RoomCenter()->RemoveObserver(this); }
    KvoProbe(const KvoProbe &) = delete;
    KvoProbe &operator=(const KvoProbe &) = delete;

    std::vector<Post> posts;
    int wrongType = 0;

private:
    std::string m_name;
};

// Counts plain posts of one name.
class PostCounter {
public:
    explicit PostCounter(const std::string &name) {
        RoomCenter()->AddObserver(name, this, [this](KRC::KRCNotification *) { ++count; });
    }
    ~PostCounter() { RoomCenter()->RemoveObserver(this); }
    PostCounter(const PostCounter &) = delete;
    PostCounter &operator=(const PostCounter &) = delete;
    int count = 0;
};

template <typename T> struct IsVector : std::false_type {};
template <typename E> struct IsVector<std::vector<E>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename E> struct IsOptional<Pmx::OptionalField<E>> : std::true_type {};

// A value of T told apart from T() and from Sample<T>(m) for m != n where T allows it: numbers
// and enumerations n, texts "value-n", lists of n elements, present optionals. Records carry
// no comparable member here and are default-constructed.
template <typename T> T Sample(int n) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return static_cast<T>(n);
    else if constexpr (std::is_same_v<T, Pmx::CStringT<char>>)
        return Pmx::CStringT<char>("value-" + std::to_string(n));
    else if constexpr (IsVector<T>::value)
        return T(static_cast<size_t>(n));
    else if constexpr (IsOptional<T>::value) {
        using E = std::remove_cvref_t<decltype(std::declval<T>().Get())>;
        return T(Sample<E>(n));
    } else
        return T();
}

// Equality on what Sample varies.
template <typename T> bool Same(const T &a, const T &b) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Pmx::CStringT<char>>)
        return a == b;
    else if constexpr (IsVector<T>::value)
        return a.size() == b.size();
    else if constexpr (IsOptional<T>::value)
        return a.has_value() == b.has_value() && (!a.has_value() || Same(a.Get(), b.Get()));
    else
        return true;
}

// One notifying setter: every call stores and posts name with (new, old), both set, also when
// the value does not change; the first old value is the field's initial value.
template <typename Ctx, typename A>
void CheckNotifyingSetter(Ctx &ctx, void (Ctx::*setter)(A), const char *name,
                          std::decay_t<A> initial = std::decay_t<A>()) {
    using T = std::decay_t<A>;
    SCOPED_TRACE(name);
    KvoProbe<T> probe(name);
    const T a = Sample<T>(3), b = Sample<T>(5);
    (ctx.*setter)(a);
    (ctx.*setter)(b);
    (ctx.*setter)(b);
    EXPECT_EQ(probe.wrongType, 0) << "posted with another value type";
    ASSERT_EQ(probe.posts.size(), 3u);
    const T expectOld[] = {initial, a, b};
    const T expectNew[] = {a, b, b};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Same(probe.posts[i].oldValue, expectOld[i])) << "old value of call " << i;
        EXPECT_TRUE(Same(probe.posts[i].newValue, expectNew[i])) << "new value of call " << i;
    }
}

} // namespace ctxtest
