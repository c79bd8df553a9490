#include "KRService/KRCNonceGuard.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace KRC {

namespace {
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
} // namespace

// The peer picks the nonces: the table's hash is seeded, so that nonces chosen to share a slot cannot be made.
KRCNonceGuard::KRCNonceGuard(size_t capacity)
    : m_capacity(std::max<size_t>(capacity, 1)),
      m_seed((uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()) {}

KRCNonceGuard::Verdict KRCNonceGuard::Take(std::string_view nonce) {
    Slot wanted{};
    std::memcpy(wanted.data(), nonce.data(), std::min(nonce.size(), kNonceBytes));
    wanted[15] = 1;
    if (!m_slots.empty()) {
        const size_t at = SlotOf(wanted);
        if (m_slots[at] == wanted) return Verdict::Replayed;
    }
    if (m_count >= m_capacity) return Verdict::KeySpent;
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    m_slots[SlotOf(wanted)] = wanted;
    ++m_count;
    return Verdict::Fresh;
}

void KRCNonceGuard::Reset() {
    std::vector<Slot>().swap(m_slots);
    m_count = 0;
    m_warned = false;
}

bool KRCNonceGuard::TakeFirstWarning() {
    const bool first = !m_warned;
    m_warned = true;
    return first;
}

// The slot that holds the nonce, or the empty one where it would go.
size_t KRCNonceGuard::SlotOf(const Slot &nonce) const {
    uint64_t a, b;
    std::memcpy(&a, nonce.data(), 8);
    std::memcpy(&b, nonce.data() + 8, 8);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = Mix(Mix(a ^ m_seed) ^ b) & mask;; at = (at + 1) & mask)
        if (m_slots[at][15] == 0 || m_slots[at] == nonce) return at;
}

void KRCNonceGuard::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(std::max<size_t>(old.size() * 2, 64), Slot{});
    for (const Slot &s : old)
        if (s[15] != 0) m_slots[SlotOf(s)] = s;
}

} // namespace KRC
