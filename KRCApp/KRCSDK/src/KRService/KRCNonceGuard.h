#pragma once
// The nonces that a room link's key has opened lately. The link's AES-GCM frames carry a fresh random nonce each and
// the wire no sequence number: a frame recorded on the way and sent again opens as well as the first time, so the
// session asks here before it hands a frame of the link on, and a nonce among the last `window` frames the key
// opened marks a replay. The session empties the guard whenever the key changes (Reset).
//
// Window: the nonces are random, so no order tells a frame older than the kept ones from a new one; the guard keeps
// the last `window` nonces (4,096 by default) and forgets the oldest as a new one comes. A frame replayed within
// 4,096 frames of its first copy is refused; one replayed later is taken again, as any frame of a link with no
// sequence number would be. What is kept is a 64-bit tag of each nonce, keyed with a secret drawn for the guard
// (SipHash-2-4), not the nonce: a genuine frame is refused only when its tag equals one of the 4,096 kept, at most
// 4,096 / 2^64 (2.2e-16) a frame. The tags fill a ring, and a chained index over it finds one in a couple of
// compares: 44 KB at most (32 KB of tags, 8 KB of links, 4 KB of chain heads), taken as frames come (the chain heads
// too: a link that has opened a few frames holds well under a kilobyte).
//
// Key life: AES-GCM with random 96-bit nonces is good for some 2^32 messages a key. A key that has opened 2^32
// frames opens no more (KeySpent): the session ends the link, and the next link is set up with a new key. At a
// hundred frames a second without a pause that is 16 months of one link; an idle room (a few frames a minute)
// never gets there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace KRC {

class KRCNonceGuard {
public:
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kDefaultWindow = 4096;
    static constexpr size_t kMaxWindow = 32768; // a ring slot's number fits the index's 16 bits
    static constexpr uint64_t kDefaultKeyLife = uint64_t(1) << 32;

    enum class Verdict {
        Fresh,    // taken now
        Replayed, // among the last `window` nonces taken under this key
        KeySpent, // the key has opened its life's frames: nothing more is taken under it
    };

    // window: how many of the last nonces are kept (1 to kMaxWindow); keyLife: how many frames a key opens.
    explicit KRCNonceGuard(size_t window = kDefaultWindow, uint64_t keyLife = kDefaultKeyLife);

    // Takes the nonce of a frame that opened under the key. A nonce of another length than kNonceBytes is read as
    // that many bytes, cut or padded with zeros.
    Verdict Take(std::string_view nonce);
    // Forgets every nonce: the key is another one, or none.
    void Reset();

    uint64_t Taken() const { return m_taken; }    // frames taken under this key
    size_t Held() const { return m_tags.size(); } // nonces kept: the window, once it is full
    size_t Window() const { return m_window; }
    uint64_t KeyLife() const { return m_keyLife; }
    // The memory the guard holds for its nonces, whatever the key's age.
    size_t HeldBytes() const;
    // Whether this key's replay (or its end) has been told: a link's log gets one line, not one per frame.
    bool TakeFirstWarning();

    // The 64-bit SipHash-2-4 of `bytes` under a 16-byte key (its two halves little-endian).
    static uint64_t SipHash24(const std::array<uint64_t, 2> &key, std::string_view bytes);

private:
    static constexpr uint16_t kNone = 0xFFFF;
    bool Holds(uint64_t tag) const;
    void Keep(uint64_t tag);
    void Rechain(size_t chains);

    size_t m_window;
    uint64_t m_keyLife;
    bool m_warned = false;
    std::array<uint64_t, 2> m_secret;
    std::vector<uint64_t> m_tags;  // the ring: slot m_oldest is overwritten next once it is full
    std::vector<uint16_t> m_next;  // for each slot, the next older slot of its chain (kNone: the chain's last)
    std::vector<uint16_t> m_heads; // for each chain, its newest slot (kNone: empty)
    size_t m_oldest = 0;
    uint64_t m_taken = 0;
};

} // namespace KRC
