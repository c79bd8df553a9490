#pragma once
// The braced form of an optional item in the records' log dumps: "{ " + value + "}" when the value
// is present, nothing at all when it is absent.

#include <ostream>

#include <pmx/OptionalField.h>

namespace KRC {

template <typename T> struct BracedOptional { const Pmx::OptionalField<T> &field; };

template <typename T> BracedOptional<T> DumpBraced(const Pmx::OptionalField<T> &field) { return {field}; }

template <typename T> std::ostream &operator<<(std::ostream &os, const BracedOptional<T> &item) {
    if (item.field) os << "{ " << item.field.Get() << "}";
    return os;
}

} // namespace KRC
