#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace Pmx {

// Whether an optional field of T holds its value apart, in memory of its own made when a value is first written (see
// the second form below). Set, right after T, for a large value that a record rarely has.
template <typename T> struct OptionalFieldHeldApart : std::false_type {};

// An optional record field: a present flag followed by the value. The value is meaningful
// only while the flag is set; assigning a value copies (or, from a temporary, moves) it and sets
// the flag.
template <typename T, bool = OptionalFieldHeldApart<T>::value> class OptionalField {
public:
    OptionalField() : m_present(false), m_value() {}
    OptionalField(const T& v) : m_present(true), m_value(v) {}
    OptionalField(T&& v) : m_present(true), m_value(std::move(v)) {}
    OptionalField(const OptionalField&) = default;
    OptionalField(OptionalField&&) = default;
    OptionalField& operator=(const OptionalField&) = default;
    OptionalField& operator=(OptionalField&&) = default;
    OptionalField& operator=(const T& v) {
        if (&m_value != &v) m_value = v;
        m_present = true;
        return *this;
    }
    OptionalField& operator=(T&& v) {
        if (&m_value != &v) m_value = std::move(v);
        m_present = true;
        return *this;
    }

    bool has_value() const { return m_present; }
    explicit operator bool() const { return m_present; }
    const T& Get() const { return m_value; }
    T& Get() { return m_value; }
    const T& get() const { return m_value; }
    T& get() { return m_value; }
    const T& value() const { return m_value; }
    const T* operator->() const { return &m_value; }
    T* operator->() { return &m_value; }
    const T& operator*() const { return m_value; }
    T& operator*() { return m_value; }
    T value_or(const T& fallback) const { return m_present ? m_value : fallback; }
    void reset() { m_present = false; m_value = T(); }

    bool operator==(const OptionalField& o) const {
        return m_present == o.m_present && (!m_present || m_value == o.m_value);
    }
    bool operator!=(const OptionalField& o) const { return !(*this == o); }

private:
    bool m_present;
    T m_value;
};

// The same field with its value held apart: a record that has none holds a flag and a null pointer, not the value's
// bytes, so that copying, resetting and walking thousands of records does not move them. Read while none was written
// (or after a reset, or a copy of such a field), the value is T's as constructed, as the first form's is; writing
// through Get() or -> makes the value without setting the flag, as there.
template <typename T> class OptionalField<T, true> {
public:
    OptionalField() : m_present(false) {}
    OptionalField(const T& v) : m_present(true), m_value(std::make_unique<T>(v)) {}
    OptionalField(T&& v) : m_present(true), m_value(std::make_unique<T>(std::move(v))) {}
    OptionalField(const OptionalField& o)
        : m_present(o.m_present), m_value(o.m_value ? std::make_unique<T>(*o.m_value) : nullptr) {}
    OptionalField(OptionalField&& o) noexcept : m_present(o.m_present), m_value(std::move(o.m_value)) {}
    OptionalField& operator=(const OptionalField& o) {
        if (this == &o) return *this;
        m_present = o.m_present;
        if (!o.m_value)
            m_value.reset();
        else if (m_value)
            *m_value = *o.m_value;
        else
            m_value = std::make_unique<T>(*o.m_value);
        return *this;
    }
    OptionalField& operator=(OptionalField&& o) noexcept {
        if (this == &o) return *this;
        m_present = o.m_present;
        m_value = std::move(o.m_value);
        return *this;
    }
    OptionalField& operator=(const T& v) {
        if (!m_value)
            m_value = std::make_unique<T>(v);
        else if (m_value.get() != &v)
            *m_value = v;
        m_present = true;
        return *this;
    }
    OptionalField& operator=(T&& v) {
        if (!m_value)
            m_value = std::make_unique<T>(std::move(v));
        else if (m_value.get() != &v)
            *m_value = std::move(v);
        m_present = true;
        return *this;
    }

    bool has_value() const { return m_present; }
    explicit operator bool() const { return m_present; }
    const T& Get() const { return m_value ? *m_value : Constructed(); }
    T& Get() { return Made(); }
    const T& get() const { return Get(); }
    T& get() { return Made(); }
    const T& value() const { return Get(); }
    const T* operator->() const { return &Get(); }
    T* operator->() { return &Made(); }
    const T& operator*() const { return Get(); }
    T& operator*() { return Made(); }
    T value_or(const T& fallback) const { return m_present ? Get() : fallback; }
    void reset() {
        m_present = false;
        m_value.reset();
    }

    bool operator==(const OptionalField& o) const {
        return m_present == o.m_present && (!m_present || Get() == o.Get());
    }
    bool operator!=(const OptionalField& o) const { return !(*this == o); }

private:
    static const T& Constructed() {
        static const T constructed{};
        return constructed;
    }
    T& Made() {
        if (!m_value) m_value = std::make_unique<T>();
        return *m_value;
    }

    bool m_present;
    std::unique_ptr<T> m_value;
};

} // namespace Pmx
