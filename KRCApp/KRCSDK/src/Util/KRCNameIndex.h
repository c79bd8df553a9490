#pragma once
// Named entries found by their names' text. The index is an open table of (hash, entry) pairs side by side: a look-up
// reads one run of slots and reaches an entry only when its hash is the name's, so a name that has no entry costs a
// single read of the table, and one that has costs that and its entry. A centre of a thousand rooms' is looked at
// once for every message a room sends, and each is cold by then: every read saved is a cache miss saved.
//
// The entries belong to the caller and keep their addresses while they are indexed; NameOf gives an entry's name.
// Nothing is taken out one at a time: an index is emptied whole.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace KRC {

template <typename T, typename NameOf> class KRCNameIndex {
public:
    T *Find(std::string_view name) const {
        if (m_slots.empty()) return nullptr;
        const size_t hash = Hash(name);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask; m_slots[i].entry; i = (i + 1) & mask)
            if (m_slots[i].hash == hash && std::string_view(NameOf{}(*m_slots[i].entry)) == name)
                return m_slots[i].entry;
        return nullptr;
    }

    // entry's name is not in the index yet.
    void Insert(T *entry) {
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        Place(Slot{Hash(NameOf{}(*entry)), entry});
        ++m_count;
    }

    void Clear() {
        std::vector<Slot>().swap(m_slots);
        m_count = 0;
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        size_t hash = 0;
        T *entry = nullptr; // null: a free slot
    };

    static size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // Into the first free slot from its hash on (the table, at most half full, has one).
    void Place(const Slot &slot) {
        const size_t mask = m_slots.size() - 1;
        size_t i = slot.hash & mask;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void Grow() {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &slot : old)
            if (slot.entry) Place(slot);
    }

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_count = 0;
};

} // namespace KRC
