#pragma once
// The probe array of the list's flat indexes: open addressing over small slots, each holding a key's 32-bit hash and
// 1 + the position of its entry in the index's own entry vector (0: the slot is free). At most half the slots are
// taken, so a probe ends at a free slot within a few steps; a freed slot is filled by backward shift, so no slot is
// ever marked as deleted. The index keeps its entries one after the other and tells the slots when one moves.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace KRC {

class KRCProbeSlots {
public:
    struct Probe {
        uint32_t hash = 0;
        uint32_t entry = 0;
    };

    size_t capacity() const { return m_probes.size(); }
    bool empty() const { return m_probes.empty(); }
    const Probe &operator[](size_t i) const { return m_probes[i]; }
    // Whether slot i holds an entry.
    bool Taken(size_t i) const { return m_probes[i].entry != 0; }
    // The entry position that slot i holds.
    size_t EntryAt(size_t i) const { return m_probes[i].entry - 1; }

    // The hash's bits are spread over the whole position, so hashes that differ only high up still part.
    size_t Home(uint32_t hash) const {
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) & (m_probes.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (m_probes.size() - 1); }
    // Asks for the cache line where a probe for hash starts, so that a look-up soon after does not wait for it.
    void Prefetch(uint32_t hash) const {
        if (!m_probes.empty()) __builtin_prefetch(&m_probes[Home(hash)]);
    }

    // Whether count entries fit without growing.
    bool Fits(size_t count) const { return count <= m_probes.size() / 2; }
    static size_t CapacityFor(size_t count) { return std::bit_ceil(std::max<size_t>(16, count * 2)); }

    // Records that the entry at position at has this hash.
    void Add(uint32_t hash, size_t at) { Put(FreeSlotFor(hash), hash, at); }
    // The same in slot, the free slot where a probe for hash ended (no slot was taken or freed since): a look-up that
    // found nothing has walked to it already.
    void Put(size_t slot, uint32_t hash, size_t at) { m_probes[slot] = Probe{hash, static_cast<uint32_t>(at + 1)}; }

    // Frees slot hole by backward shift: each slot after it that may sit there (its home is not between the free slot
    // and itself) moves back.
    void Free(size_t hole) {
        const size_t mask = m_probes.size() - 1;
        for (size_t j = Next(hole); m_probes[j].entry; j = Next(j)) {
            const size_t home = Home(m_probes[j].hash);
            if (((j - home) & mask) >= ((j - hole) & mask)) {
                m_probes[hole] = m_probes[j];
                hole = j;
            }
        }
        m_probes[hole] = Probe{};
    }

    // The entry of this hash at position from now stands at position to.
    void Moved(uint32_t hash, size_t from, size_t to) {
        size_t i = Home(hash);
        while (m_probes[i].entry != from + 1)
            i = Next(i);
        m_probes[i].entry = static_cast<uint32_t>(to + 1);
    }

    // Frees slot and takes its entry out of entries (an index's entry vector): the last entry takes its place, and its
    // slot is told so.
    template <typename Entries, typename HashOfEntry> void Erase(size_t slot, Entries &entries, HashOfEntry hashOf) {
        const size_t at = EntryAt(slot);
        Free(slot);
        const size_t last = entries.size() - 1;
        if (at != last) {
            entries[at] = std::move(entries[last]);
            Moved(hashOf(entries[at]), last, at);
        }
        entries.pop_back();
    }

    // capacity slots (a power of two) for the entries, in their order.
    template <typename Entries, typename HashOfEntry>
    void Rebuild(size_t capacity, const Entries &entries, HashOfEntry hashOf) {
        std::vector<Probe>(capacity).swap(m_probes);
        for (size_t at = 0; at < entries.size(); ++at)
            Add(hashOf(entries[at]), at);
    }
    // No slots, no memory.
    void Release() { std::vector<Probe>().swap(m_probes); }

    // The free slot a probe for hash ends at (there are slots, and at most half of them are taken).
    size_t FreeSlotFor(uint32_t hash) const {
        size_t i = Home(hash);
        while (m_probes[i].entry)
            i = Next(i);
        return i;
    }

private:
    std::vector<Probe> m_probes;
};

} // namespace KRC
