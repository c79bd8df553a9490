#pragma once
// An index from a text that records hold (a GUID, a conference user id, a JID) to the records, as one flat array of
// slots with open addressing. A slot holds the text's hash, the record's address and a weak pointer to it; the text
// itself is read from the record, never copied, so indexing a record allocates nothing (the array grows by doubling)
// and a look-up reads one or two cache lines of slots before the record it finds.
//
// Several records may be indexed under one text; the one indexed most recently comes first. A record must not change
// the indexed text while it is indexed: take it out, change it, index it again. A record that has gone (its weak
// pointer expired) is never read; its slot is dropped when the array grows.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

namespace KRC {

template <typename Record, auto Field, typename Hash = std::hash<Pmx::CStringT<char>>> class KRCRecordTextIndex {
public:
    using Text = Pmx::CStringT<char>;
    using Weak = std::weak_ptr<Record>;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_slots.size(); }

    // The record indexed most recently under text (none for an empty text).
    Weak Find(const Text &text) const {
        const Slot *best = FrontSlot(text);
        return best ? best->weak : Weak();
    }

    // Puts p first under text (adding it when it is not there). Several records stay under one text.
    void IndexFirst(const Text &text, const std::shared_ptr<Record> &p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        Slot *front = nullptr;
        Slot *own = nullptr;
        for (size_t i = m_size ? Home(hash) : 0; m_size && !Free(m_slots[i]); i = Next(i)) {
            Slot &s = m_slots[i];
            if (!Holds(s, hash, text)) continue;
            if (s.record == p.get()) own = &s;
            if (!front || s.stamp > front->stamp) front = &s;
        }
        if (own) {
            if (own != front) own->stamp = ++m_stamp;
            return;
        }
        Insert(hash, p);
    }

    // Lets p alone be found under text: a record indexed there before gives its slot to p.
    void IndexOnly(const Text &text, const std::shared_ptr<Record> &p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        if (Slot *s = FrontSlot(text, hash)) {
            if (s->record != p.get()) {
                s->record = p.get();
                s->weak = p;
            }
            return;
        }
        Insert(hash, p);
    }

    // Takes p out from under text (it is there at most once); the other records there stay, in their order.
    void Remove(const Text &text, const Record *p) {
        if (text.empty() || m_size == 0) return;
        const uint32_t hash = HashOf(text);
        for (size_t i = Home(hash); !Free(m_slots[i]); i = Next(i))
            if (m_slots[i].record == p && Holds(m_slots[i], hash, text)) return EraseAt(i);
    }

    // Room for count records without growing.
    void Reserve(size_t count) {
        if (count > Limit(m_slots.size())) Rehash(CapacityFor(count));
    }

    // Empties the index and gives its memory back.
    void Reset() {
        std::vector<Slot>().swap(m_slots);
        m_size = 0;
        m_stamp = 0;
    }

private:
    struct Slot {
        const Record *record = nullptr; // null: the slot is free
        Weak weak;
        uint64_t stamp = 0; // the larger, the more recently indexed
        uint32_t hash = 0;
    };

    static constexpr size_t kMinCapacity = 16;

    static uint32_t HashOf(const Text &text) { return static_cast<uint32_t>(Hash()(text)); }
    // At most half the slots hold records, so that a probe ends at a free slot within a few steps.
    static size_t Limit(size_t capacity) { return capacity / 2; }
    static size_t CapacityFor(size_t count) { return std::bit_ceil(std::max(kMinCapacity, count * 2)); }
    static bool Free(const Slot &s) { return s.record == nullptr; }

    // The hash's bits are spread over the whole position, so texts whose hashes differ only high up still part.
    size_t Home(uint32_t hash) const {
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    // Whether s holds a live record under text. The record is read only while it lives.
    static bool Holds(const Slot &s, uint32_t hash, const Text &text) {
        return s.hash == hash && !s.weak.expired() && s.record->*Field == text;
    }

    const Slot *FrontSlot(const Text &text) const {
        return text.empty() || m_size == 0 ? nullptr : FrontSlot(m_slots, text, HashOf(text));
    }
    Slot *FrontSlot(const Text &text, uint32_t hash) { return m_size == 0 ? nullptr : FrontSlot(m_slots, text, hash); }
    // Among the live records under text, the one indexed last.
    template <typename Slots> auto FrontSlot(Slots &slots, const Text &text, uint32_t hash) const {
        decltype(&slots[0]) front = nullptr;
        for (size_t i = Home(hash); !Free(slots[i]); i = Next(i))
            if (Holds(slots[i], hash, text) && (!front || slots[i].stamp > front->stamp)) front = &slots[i];
        return front;
    }

    void Insert(uint32_t hash, const std::shared_ptr<Record> &p) {
        if (m_size + 1 > Limit(m_slots.size())) Rehash(CapacityFor(m_size + 1));
        size_t i = Home(hash);
        while (!Free(m_slots[i]))
            i = Next(i);
        m_slots[i] = Slot{p.get(), p, ++m_stamp, hash};
        ++m_size;
    }

    // Backward shift: each slot after the freed one that may sit there (its home is not between the free slot and
    // itself) moves back, so no probe ever runs into a hole and no slot is marked as deleted.
    void EraseAt(size_t hole) {
        const size_t mask = m_slots.size() - 1;
        for (size_t j = Next(hole); !Free(m_slots[j]); j = Next(j)) {
            const size_t home = Home(m_slots[j].hash);
            if (((j - home) & mask) >= ((j - hole) & mask)) {
                m_slots[hole] = std::move(m_slots[j]);
                hole = j;
            }
        }
        m_slots[hole] = Slot{};
        --m_size;
    }

    void Rehash(size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_size = 0;
        for (Slot &s : old) {
            if (Free(s) || s.weak.expired()) continue;
            size_t i = Home(s.hash);
            while (!Free(m_slots[i]))
                i = Next(i);
            m_slots[i] = std::move(s);
            ++m_size;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_size = 0;
    uint64_t m_stamp = 0;
};

} // namespace KRC
