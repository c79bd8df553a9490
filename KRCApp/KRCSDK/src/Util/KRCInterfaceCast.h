#pragma once
// dynamic_pointer_cast for the look-ups a public operation makes at every call (a service by its name, a room's
// helper by its name). dynamic_cast walks the object's class and all its bases at each call, comparing type names;
// yet within one concrete class the distance from one of its interfaces to another never changes. So the walk is
// made once for each concrete class met (on each thread, the last one met for each pair of interfaces) and an
// object of that class is then converted by the distance found. Only this fact about the class is kept: the object
// itself is the one handed over, found anew by the caller each time.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace KRC {

template <typename To, typename From> To *InterfaceCast(From *object) {
    static_assert(std::is_polymorphic_v<From> && std::is_polymorphic_v<To>);
    if (!object) return nullptr;
    struct ClassMet {
        const std::type_info *type = nullptr; // the concrete class, as typeid names it
        bool isTo = false;                    // whether that class is a To at all
        std::ptrdiff_t distance = 0;          // from its From to its To, in bytes
    };
    thread_local ClassMet met;
    // A class can have two type_info objects (one in each shared library that uses it): then they differ here and
    // the walk is made again, which costs time, never a wrong answer.
    const std::type_info *const type = &typeid(*object);
    if (met.type != type) {
        To *const to = dynamic_cast<To *>(object);
        met.isTo = to != nullptr;
        met.distance = to ? reinterpret_cast<const char *>(to) - reinterpret_cast<const char *>(object) : 0;
        met.type = type;
    }
    return met.isTo ? reinterpret_cast<To *>(reinterpret_cast<char *>(object) + met.distance) : nullptr;
}

// The same for a shared object: the result shares the one handed over, which it takes.
template <typename To, typename From> std::shared_ptr<To> InterfaceCast(std::shared_ptr<From> &&from) {
    To *const to = InterfaceCast<To>(from.get());
    return to ? std::shared_ptr<To>(std::move(from), to) : nullptr;
}

} // namespace KRC
