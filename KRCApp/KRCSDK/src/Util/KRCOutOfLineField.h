#pragma once
// An optional record field kept out of line: for a large sub-record that is usually absent, so the
// record that holds it stays small (a participant list holds ten thousand of them).
//
// It reads and writes as Pmx::OptionalField does: a present flag and a value that is meaningful only
// while the flag is set. While nothing was ever written, it holds no memory and reads the absent value
// (`Absent::Value()`, a default-made T unless the field names another). Writing the value, or taking it
// for writing, gives the field its own copy; a copy of the field copies that value deeply.

#include <memory>
#include <utility>

namespace KRC {

// The value an out-of-line field reads while it holds none: a default-made T.
template <typename T> struct KRCDefaultAbsentValue {
    static const T &Value() {
        static const T value{};
        return value;
    }
};

template <typename T, typename Absent = KRCDefaultAbsentValue<T>> class KRCOutOfLineField {
public:
    KRCOutOfLineField() = default;
    KRCOutOfLineField(const T &v) : m_box(std::make_unique<Box>(v, true)) {}
    KRCOutOfLineField(T &&v) : m_box(std::make_unique<Box>(std::move(v), true)) {}
    KRCOutOfLineField(const KRCOutOfLineField &o) : m_box(o.m_box ? std::make_unique<Box>(*o.m_box) : nullptr) {}
    KRCOutOfLineField(KRCOutOfLineField &&) noexcept = default;
    ~KRCOutOfLineField() = default;

    KRCOutOfLineField &operator=(const KRCOutOfLineField &o) {
        if (m_box || o.m_box) Assign(o); // neither holding a value, as mostly, there is nothing to copy
        return *this;
    }
    KRCOutOfLineField &operator=(KRCOutOfLineField &&) noexcept = default;
    KRCOutOfLineField &operator=(const T &v) {
        if (!m_box) {
            m_box = std::make_unique<Box>(v, true);
        } else {
            if (&m_box->value != &v) m_box->value = v;
            m_box->present = true;
        }
        return *this;
    }
    KRCOutOfLineField &operator=(T &&v) {
        if (!m_box) {
            m_box = std::make_unique<Box>(std::move(v), true);
        } else {
            if (&m_box->value != &v) m_box->value = std::move(v);
            m_box->present = true;
        }
        return *this;
    }

    bool has_value() const { return m_box && m_box->present; }
    explicit operator bool() const { return has_value(); }
    const T &Get() const { return m_box ? m_box->value : Absent::Value(); }
    T &Get() { return Writable(); }
    const T &get() const { return Get(); }
    T &get() { return Writable(); }
    const T &value() const { return Get(); }
    const T *operator->() const { return &Get(); }
    T *operator->() { return &Writable(); }
    const T &operator*() const { return Get(); }
    T &operator*() { return Writable(); }
    T value_or(const T &fallback) const { return has_value() ? m_box->value : fallback; }
    // Absent again, reading the absent value, and holding no memory.
    void reset() { m_box.reset(); }

    bool operator==(const KRCOutOfLineField &o) const {
        return has_value() == o.has_value() && (!has_value() || m_box->value == o.m_box->value);
    }
    bool operator!=(const KRCOutOfLineField &o) const { return !(*this == o); }

private:
    struct Box {
        Box(const T &v, bool p) : value(v), present(p) {}
        Box(T &&v, bool p) : value(std::move(v)), present(p) {}
        T value;
        bool present;
    };

    void Assign(const KRCOutOfLineField &o) {
        if (this == &o) return;
        if (!o.m_box)
            m_box.reset();
        else if (m_box)
            *m_box = *o.m_box;
        else
            m_box = std::make_unique<Box>(*o.m_box);
    }

    T &Writable() {
        if (!m_box) m_box = std::make_unique<Box>(Absent::Value(), false);
        return m_box->value;
    }

    std::unique_ptr<Box> m_box;
};

} // namespace KRC
