#pragma once
#include <utility>

namespace Pmx {

// An optional record field: a present flag followed by the value. The value is meaningful
// only while the flag is set; assigning a value copies (or, from a temporary, moves) it and sets
// the flag.
template <typename T> class OptionalField {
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

} // namespace Pmx
