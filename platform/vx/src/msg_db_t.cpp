/*
 * Holds message bytes in reference-counted blocks that can be linked into a chain. A block either
 * owns a malloc'd buffer, filled by write, or is a view of bytes kept elsewhere, which must
 * outlive it until own_bytes copies them. Reads drain the chain from the front, each block
 * remembering its own read position.
 */
#include "vx/msg_db_t.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "vx/vx.h"

namespace tnx {

namespace {
// Grows with each buffer and is never reduced on free, so it is a running total, not the memory in
// use.
std::atomic<uint64_t> g_allocated{0};
}

msg_db_t *msg_db_t::new_instance(uint32_t capacity) {
    if (capacity == 0 || capacity > VX_MAX_PAYLOAD) return nullptr;
    auto *data = static_cast<uint8_t *>(std::malloc(capacity));
    if (!data) return nullptr;
    g_allocated.fetch_add(capacity, std::memory_order_relaxed);
    auto *msg = new (std::nothrow) msg_db_t(data, capacity);
    if (!msg) {
        std::free(data);
        return nullptr;
    }
    msg->add_ref();
    return msg;
}

msg_db_t::msg_db_t(uint8_t *data, uint32_t capacity) : m_data(data), m_capacity(capacity) {}

msg_db_t *msg_db_t::new_view() {
    auto *msg = new (std::nothrow) msg_db_t(nullptr, 0);
    if (!msg) return nullptr;
    msg->m_owns = false;
    msg->add_ref();
    return msg;
}

void msg_db_t::show(const uint8_t *data, uint32_t len) {
    if (m_owns) std::free(m_data);
    m_owns = false;
    m_data = const_cast<uint8_t *>(data); // never written: a view has no room left
    m_capacity = m_length = len;
    m_readPos = 0;
}

bool msg_db_t::own_bytes() {
    if (m_owns) return true;
    uint8_t *copy = m_capacity > 0 ? static_cast<uint8_t *>(std::malloc(m_capacity)) : nullptr;
    if (m_capacity > 0 && copy) {
        std::memcpy(copy, m_data, m_length);
        g_allocated.fetch_add(m_capacity, std::memory_order_relaxed);
    }
    const bool copied = copy || m_capacity == 0;
    m_data = copy;
    m_owns = true;
    // After a failed copy the block is an empty owner, no longer pointing at the viewed bytes.
    if (!copied) m_capacity = m_length = m_readPos = 0;
    return copied;
}

msg_db_t::~msg_db_t() {
    if (m_owns) std::free(m_data);
    // The chain is released block by block, without recursion.
    msg_db_t *next = m_next;
    // Each link is cut before the release, so a dying block finds no next and cannot recurse down
    // a long chain. A block still referenced elsewhere survives, but alone.
    while (next) {
        msg_db_t *after = next->m_next;
        next->m_next = nullptr;
        next->release();
        next = after;
    }
}

int msg_db_t::write(const void *data, uint32_t len) {
    // Length never exceeds capacity, so the subtraction cannot wrap. In a view both are equal, so
    // only an empty write succeeds.
    if (len > m_capacity - m_length || (!data && len > 0)) return VX_ERR_BLOCKED;
    if (len > 0) std::memcpy(m_data + m_length, data, len);
    m_length += len;
    return VX_OK;
}

uint32_t msg_db_t::read(void *dst, uint32_t len) {
    uint32_t copied = 0;
    for (msg_db_t *b = this; b && copied < len; b = b->m_next) {
        // With 3 and 5 unread bytes in two blocks, a read of 6 takes 3 from each and leaves 2 in
        // the second.
        const uint32_t n = std::min(len - copied, b->m_length - b->m_readPos);
        if (n > 0) std::memcpy(static_cast<uint8_t *>(dst) + copied, b->m_data + b->m_readPos, n);
        b->m_readPos += n;
        copied += n;
    }
    return copied;
}

// Takes no reference of its own: the caller's reference to tail passes to the chain, whose
// destructor releases it.
void msg_db_t::append(msg_db_t *tail) {
    msg_db_t *last = this;
    while (last->m_next)
        last = last->m_next;
    last->m_next = tail;
}

uint32_t msg_db_t::get_chain_length() const {
    uint64_t total = 0;
    for (const msg_db_t *b = this; b; b = b->m_next)
        total += b->get_length();
    return total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}

uint64_t msg_db_t::total_allocated_bytes() { return g_allocated.load(std::memory_order_relaxed); }

} // namespace tnx
