#pragma once
// Reference counting of the transport library's objects. A new object holds one reference for
// its creator unless its type says otherwise; release() of the last reference deletes it.

#include <cstdint>
#include <mutex>

namespace tnx {

// Interface identifiers answered by query_interface().
using iid_t = uint32_t;
constexpr iid_t IID_ref_count = 1;
constexpr iid_t IID_async_socket_sink = 2;

class ref_count_it {
public:
    virtual long add_ref() = 0;
    virtual long release() = 0;
    virtual long get_ref_count() const = 0;

protected:
    virtual ~ref_count_it() = default;
};

// No locking: the object is used by one thread at a time.
struct null_lock {
    void lock() {}
    void unlock() {}
};

// The counter starts at 0; release() deletes the object when it reaches 0.
template <typename Lock> class ref_count_t : public ref_count_it {
public:
    long add_ref() override {
        std::lock_guard<Lock> g(m_lock);
        return ++m_count;
    }
    long release() override {
        long left;
        {
            std::lock_guard<Lock> g(m_lock);
            left = --m_count;
        }
        if (left == 0) delete this;
        return left;
    }
    long get_ref_count() const override {
        std::lock_guard<Lock> g(m_lock);
        return m_count;
    }

protected:
    ref_count_t() = default;
    ref_count_t(const ref_count_t &) = delete;
    ref_count_t &operator=(const ref_count_t &) = delete;
    ~ref_count_t() override = default;

private:
    mutable Lock m_lock;
    long m_count = 0;
};

} // namespace tnx
