#pragma once
// The nonces that a room link's key has taken. The link's AES-GCM frames carry a fresh random nonce each and
// the wire no sequence number: a frame recorded on the way and sent again opens as well as the first time, so
// the session asks here before it hands a frame of the link on, and a nonce taken before under the key marks a
// replay. The session empties the guard whenever the key changes (Reset).
//
// Bound: the nonces are random, so no order tells a frame older than the kept ones from a new one; a set that
// forgets its oldest nonce would take that frame again when it is replayed. The guard therefore forgets nothing
// while its key lives and bounds the key's life instead: a key takes at most `capacity` frames (2^17, some 4 MB
// of table at most, filled as frames come). The frame past that is refused, and the key is spent: the session
// ends the link, and the next link is set up with a new key, under which the guard starts empty.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace KRC {

class KRCNonceGuard {
public:
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kDefaultCapacity = size_t(1) << 17;

    enum class Verdict {
        Fresh,    // taken now
        Replayed, // taken before under this key
        KeySpent, // the key has taken its capacity of nonces: nothing more is taken under it
    };

    explicit KRCNonceGuard(size_t capacity = kDefaultCapacity);

    // Takes the nonce of a frame that opened under the key. A nonce of another length than kNonceBytes is read as
    // that many bytes, cut or padded with zeros.
    Verdict Take(std::string_view nonce);
    // Forgets every nonce: the key is another one, or none.
    void Reset();

    size_t Size() const { return m_count; }
    size_t Capacity() const { return m_capacity; }
    // Whether this key's replay (or its end) has been told: a link's log gets one line, not one per frame.
    bool TakeFirstWarning();

private:
    using Slot = std::array<uint8_t, 16>; // the nonce, then 1 in its last byte when the slot is used
    size_t SlotOf(const Slot &nonce) const;
    void Grow();

    size_t m_capacity;
    bool m_warned = false;
    uint64_t m_seed;
    std::vector<Slot> m_slots; // open addressing, kept at most half full
    size_t m_count = 0;
};

} // namespace KRC
