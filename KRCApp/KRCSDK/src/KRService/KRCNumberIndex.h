#pragma once
// A map from a number key (a user id key, a unique user id, a join index, a record's address) to a small value, with
// open addressing over the list's probe slots and the entries kept one after the other: adding an entry allocates
// nothing once the arrays have grown (they grow by doubling), a look-up reads a cache line of slots and one entry,
// and a walk reads the entries in sequence. A walk visits the entries in no defined order: an erase moves the last
// entry into the place of the one that goes.
//
// The subset of a hash map's interface the participant list uses: find, operator[], erase by key or position, size,
// reserve and a walk over (key, value) pairs. An entry's address is valid until the next insertion or erase.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "KRService/KRCProbeSlots.h"

namespace KRC {

template <typename Key, typename Value> class KRCNumberIndex {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = value_type *;
    using const_iterator = const value_type *;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    iterator begin() { return m_entries.data(); }
    iterator end() { return m_entries.data() + m_entries.size(); }
    const_iterator begin() const { return m_entries.data(); }
    const_iterator end() const { return m_entries.data() + m_entries.size(); }

    iterator find(Key key) {
        const size_t at = Position(key);
        return at == kNone ? end() : begin() + at;
    }
    const_iterator find(Key key) const {
        const size_t at = Position(key);
        return at == kNone ? end() : begin() + at;
    }

    // The value under key, added (value-initialised) when the key is not there. One probe serves the look-up and the
    // insertion: a key that is not there goes into the free slot its look-up ended at, unless the slots must grow.
    Value &operator[](Key key) {
        const uint32_t hash = HashOf(key);
        size_t slot = 0;
        const size_t at = Position(key, hash, slot);
        if (at != kNone) return m_entries[at].second;
        if (!m_probes.Fits(size() + 1)) {
            Rehash(KRCProbeSlots::CapacityFor(size() + 1));
            slot = m_probes.FreeSlotFor(hash);
        }
        m_entries.emplace_back(key, Value());
        m_probes.Put(slot, hash, m_entries.size() - 1);
        return m_entries.back().second;
    }

    void erase(const_iterator it) {
        const size_t at = static_cast<size_t>(it - begin());
        size_t slot = m_probes.Home(HashOf(it->first));
        while (m_probes.EntryAt(slot) != at)
            slot = m_probes.Next(slot);
        m_probes.Erase(slot, m_entries, EntryHash);
    }
    size_t erase(Key key) {
        const const_iterator it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }

    // Asks for the slots a look-up of key starts at (see KRCProbeSlots::Prefetch).
    void Prefetch(Key key) const { m_probes.Prefetch(HashOf(key)); }

    // Room for count entries without growing.
    void reserve(size_t count) {
        m_entries.reserve(count);
        if (!m_probes.Fits(count)) Rehash(KRCProbeSlots::CapacityFor(count));
    }

    // Empties the index and gives its memory back.
    void release() {
        m_probes.Release();
        std::vector<value_type>().swap(m_entries);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static uint32_t HashOf(Key key) {
        const uint64_t k = static_cast<uint64_t>(key);
        return static_cast<uint32_t>(k ^ (k >> 32));
    }

    static uint32_t EntryHash(const value_type &e) { return HashOf(e.first); }

    size_t Position(Key key) const {
        size_t end = 0;
        return m_entries.empty() ? kNone : Position(key, HashOf(key), end);
    }
    // The same for key of this hash; end is set to the free slot the probe ended at when there are slots.
    size_t Position(Key key, uint32_t hash, size_t &end) const {
        if (m_probes.empty()) return kNone;
        for (end = m_probes.Home(hash); m_probes.Taken(end); end = m_probes.Next(end)) {
            const size_t at = m_probes.EntryAt(end);
            if (m_probes[end].hash == hash && m_entries[at].first == key) return at;
        }
        return kNone;
    }

    void Rehash(size_t capacity) {
        m_probes.Rebuild(capacity, m_entries, EntryHash);
    }

    KRCProbeSlots m_probes;
    std::vector<value_type> m_entries;
};

} // namespace KRC
