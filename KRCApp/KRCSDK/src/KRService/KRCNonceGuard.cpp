#include "KRService/KRCNonceGuard.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace KRC {

namespace {
uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

void SipRound(uint64_t &v0, uint64_t &v1, uint64_t &v2, uint64_t &v3) {
    v0 += v1;
    v1 = Rotl(v1, 13);
    v1 ^= v0;
    v0 = Rotl(v0, 32);
    v2 += v3;
    v3 = Rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotl(v1, 17);
    v1 ^= v2;
    v2 = Rotl(v2, 32);
}

uint64_t LittleEndian(const unsigned char *p, size_t n) {
    uint64_t x = 0;
    for (size_t i = 0; i < n; ++i)
        x |= uint64_t(p[i]) << (8 * i);
    return x;
}

// One source for both words: opening the system's entropy source costs far more than reading it, and every
// room's link makes a guard.
std::array<uint64_t, 2> RandomSecret() {
    std::random_device device;
    std::array<uint64_t, 2> secret{};
    for (uint64_t &word : secret)
        word = (uint64_t(device()) << 32) ^ device();
    return secret;
}
} // namespace

uint64_t KRCNonceGuard::SipHash24(const std::array<uint64_t, 2> &key, std::string_view bytes) {
    uint64_t v0 = 0x736f6d6570736575ULL ^ key[0], v1 = 0x646f72616e646f6dULL ^ key[1];
    uint64_t v2 = 0x6c7967656e657261ULL ^ key[0], v3 = 0x7465646279746573ULL ^ key[1];
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t whole = bytes.size() / 8 * 8;
    for (size_t at = 0; at < whole; at += 8) {
        const uint64_t m = LittleEndian(p + at, 8);
        v3 ^= m;
        SipRound(v0, v1, v2, v3);
        SipRound(v0, v1, v2, v3);
        v0 ^= m;
    }
    const uint64_t last = (uint64_t(bytes.size() & 0xff) << 56) | LittleEndian(p + whole, bytes.size() - whole);
    v3 ^= last;
    SipRound(v0, v1, v2, v3);
    SipRound(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        SipRound(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}

// The peer picks the nonces: the tags are keyed with a secret of the guard's, so that nonces chosen to share a chain
// (or a tag) cannot be made.
KRCNonceGuard::KRCNonceGuard(size_t window, uint64_t keyLife)
    : m_window(std::clamp<size_t>(window, 1, kMaxWindow)), m_keyLife(std::max<uint64_t>(keyLife, 1)),
      m_secret(RandomSecret()) {}

KRCNonceGuard::Verdict KRCNonceGuard::Take(std::string_view nonce) {
    std::array<char, kNonceBytes> bytes{};
    std::memcpy(bytes.data(), nonce.data(), std::min(nonce.size(), kNonceBytes));
    const uint64_t tag = SipHash24(m_secret, std::string_view(bytes.data(), bytes.size()));
    if (Holds(tag)) return Verdict::Replayed;
    if (m_taken >= m_keyLife) return Verdict::KeySpent;
    Keep(tag);
    ++m_taken;
    return Verdict::Fresh;
}

void KRCNonceGuard::Reset() {
    std::vector<uint64_t>().swap(m_tags);
    std::vector<uint16_t>().swap(m_next);
    std::vector<uint16_t>().swap(m_heads);
    m_oldest = 0;
    m_taken = 0;
    m_warned = false;
}

size_t KRCNonceGuard::HeldBytes() const {
    return m_tags.capacity() * sizeof(uint64_t) + (m_next.capacity() + m_heads.capacity()) * sizeof(uint16_t);
}

bool KRCNonceGuard::TakeFirstWarning() {
    const bool first = !m_warned;
    m_warned = true;
    return first;
}

bool KRCNonceGuard::Holds(uint64_t tag) const {
    if (m_heads.empty()) return false;
    for (uint16_t at = m_heads[tag & (m_heads.size() - 1)]; at != kNone; at = m_next[at])
        if (m_tags[at] == tag) return true;
    return false;
}

// A chain holds its slots newest first, so the oldest slot of the ring is the last of its chain.
// The chain heads grow with the ring, one for every two slots it has room for (up to half the window): an idle link
// that has opened a handful of frames holds a small index, not the full window's.
void KRCNonceGuard::Keep(uint64_t tag) {
    if (m_tags.size() < m_window && m_tags.size() == m_tags.capacity()) {
        // The ring grows with the frames, by doubling, to the window and no further.
        const size_t grown = std::min(m_window, std::max<size_t>(64, m_tags.capacity() * 2));
        m_tags.reserve(grown);
        m_next.reserve(grown);
        size_t chains = 1;
        while (chains * 2 < grown)
            chains *= 2;
        if (chains != m_heads.size()) Rechain(chains);
    }
    const size_t mask = m_heads.size() - 1;
    size_t slot;
    if (m_tags.size() < m_window) {
        slot = m_tags.size();
        m_tags.push_back(tag);
        m_next.push_back(kNone);
    } else {
        slot = m_oldest;
        m_oldest = (m_oldest + 1) % m_window;
        uint16_t *link = &m_heads[m_tags[slot] & mask];
        while (*link != slot)
            link = &m_next[*link];
        *link = kNone;
        m_tags[slot] = tag;
    }
    uint16_t &head = m_heads[tag & mask];
    m_next[slot] = head;
    head = static_cast<uint16_t>(slot);
}

// Spreads the kept slots over `chains` heads. Only while the ring is still filling: its slots are then in the order
// they were taken, so putting each in front of its chain, oldest first, leaves every chain newest first.
void KRCNonceGuard::Rechain(size_t chains) {
    std::vector<uint16_t>(chains, kNone).swap(m_heads);
    const size_t mask = chains - 1;
    for (size_t slot = 0; slot < m_tags.size(); ++slot) {
        uint16_t &head = m_heads[m_tags[slot] & mask];
        m_next[slot] = head;
        head = static_cast<uint16_t>(slot);
    }
}

} // namespace KRC
