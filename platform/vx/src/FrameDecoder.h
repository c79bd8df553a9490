#pragma once
// Cuts a byte stream into messages: 4-byte big-endian length, then that many bytes. A length
// over the limit is refused before anything is allocated; a zero length carries nothing and is
// skipped.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vx/msg_db_t.h"

namespace tnx {

class FrameDecoder {
public:
    enum class Status { Ok, Oversize, NoMemory };

    explicit FrameDecoder(uint32_t maxPayload) : m_max(maxPayload) {}
    ~FrameDecoder() { Reset(); }
    FrameDecoder(const FrameDecoder &) = delete;
    FrameDecoder &operator=(const FrameDecoder &) = delete;

    // Feeds n bytes; every completed message goes to deliver(msg_db_t*), which takes over its
    // reference. Stops at the first error; the decoder is then unusable.
    template <typename Deliver> Status Feed(const uint8_t *data, size_t n, Deliver &&deliver) {
        return Feed(data, n, deliver, nullptr);
    }
    // The same, but a message that lies whole in these n bytes goes to show(const uint8_t *, uint32_t) instead,
    // without being copied out of them; one begun or ended by another feed still goes to deliver.
    template <typename Deliver, typename Show>
    Status Feed(const uint8_t *data, size_t n, Deliver &&deliver, Show &&show);

    // True when a message or its length has begun but not ended.
    bool MidFrame() const { return m_headerHave > 0 || m_msg != nullptr; }
    void Reset();

private:
    Status BeginBody();

    uint32_t m_max;
    uint8_t m_header[4] = {};
    uint32_t m_headerHave = 0;
    msg_db_t *m_msg = nullptr; // body being filled
    uint32_t m_bodyLeft = 0;
};

template <typename Deliver, typename Show>
FrameDecoder::Status FrameDecoder::Feed(const uint8_t *data, size_t n, Deliver &&deliver, Show &&show) {
    constexpr bool shows = !std::is_null_pointer_v<std::decay_t<Show>>;
    while (n > 0) {
        if constexpr (shows) {
            if (!m_msg && m_headerHave == 0 && n >= 4) {
                const uint32_t len = (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) |
                                     uint32_t(data[3]);
                if (len > m_max) return Status::Oversize;
                if (len <= n - 4) {
                    if (len > 0) show(data + 4, len); // zero length: nothing to hand over
                    data += 4 + size_t(len);
                    n -= 4 + size_t(len);
                    continue;
                }
            }
        }
        if (!m_msg) {
            const size_t take = n < 4 - m_headerHave ? n : 4 - m_headerHave;
            std::memcpy(m_header + m_headerHave, data, take);
            m_headerHave += static_cast<uint32_t>(take);
            data += take;
            n -= take;
            if (m_headerHave < 4) break;
            const Status st = BeginBody();
            if (st != Status::Ok) return st;
            continue; // zero length: nothing allocated, next header
        }
        const size_t take = n < m_bodyLeft ? n : m_bodyLeft;
        std::memcpy(m_msg->tail_space(), data, take);
        m_msg->commit(static_cast<uint32_t>(take));
        m_bodyLeft -= static_cast<uint32_t>(take);
        data += take;
        n -= take;
        if (m_bodyLeft == 0) {
            msg_db_t *done = m_msg;
            m_msg = nullptr;
            deliver(done);
        }
    }
    return Status::Ok;
}

} // namespace tnx
