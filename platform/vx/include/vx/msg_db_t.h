#pragma once
// A message block: a buffer of fixed capacity filled by write() and emptied by read(), with an
// optional chain of further blocks that belong to the same message.

#include <cstdint>

#include "vx/ref_count_t.h"

namespace tnx {

class msg_db_t : public ref_count_t<null_lock> {
public:
    // A block of `capacity` bytes (1 to VX_MAX_PAYLOAD) holding one reference for the caller;
    // null when the capacity is out of range or the memory cannot be had.
    static msg_db_t *new_instance(uint32_t capacity);

    // Appends len bytes; 0, or VX_ERR_BLOCKED when they do not fit or data is null (nothing is
    // written).
    int write(const void *data, uint32_t len);
    // Copies up to len unread bytes of the whole chain into dst; returns the count copied.
    uint32_t read(void *dst, uint32_t len);

    uint32_t get_length() const { return m_length - m_readPos; } // unread bytes of this block
    uint32_t get_capacity() const { return m_capacity; }
    msg_db_t *get_next() const { return m_next; }
    // Appends a block (and its chain) at the end of this chain; takes over the caller's reference.
    void append(msg_db_t *tail);
    // Unread bytes of the whole chain.
    uint32_t get_chain_length() const;

    // Bytes ever allocated for block storage in this process (statistics and tests).
    static uint64_t total_allocated_bytes();

    // For the library: the unread bytes of this block; its free space, filled then committed.
    const uint8_t *get_rd_ptr() const { return m_data + m_readPos; }
    uint8_t *tail_space() { return m_data + m_length; }
    void commit(uint32_t len) { m_length += len; }
    // For the library: a block that shows bytes it does not own (a received message handed over
    // without being copied out of the read buffer). show() points it at them, nothing read yet;
    // they must stay as they are while it shows them. own_bytes() gives it a copy of its own (for
    // a receiver that keeps a reference beyond its call); false, the block then empty, without
    // the memory for it.
    static msg_db_t *new_view();
    void show(const uint8_t *data, uint32_t len);
    bool own_bytes();

private:
    msg_db_t(uint8_t *data, uint32_t capacity);
    ~msg_db_t() override;

    uint8_t *m_data;
    uint32_t m_capacity;
    uint32_t m_length = 0;
    uint32_t m_readPos = 0;
    msg_db_t *m_next = nullptr;
    bool m_owns = true; // m_data, freed with the block
};

} // namespace tnx
