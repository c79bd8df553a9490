#pragma once
// An index from a text that records hold (a GUID, a conference user id, a JID) to the records, with open addressing
// over one flat array of small slots (the text's hash and where its entry is). An entry holds the record's address and
// a weak pointer to it; the text itself is read from the record, never copied, so indexing a record allocates nothing
// (the arrays grow by doubling) and a look-up reads a cache line of slots and one entry before the record it finds.
//
// Several records may be indexed under one text; the one indexed most recently comes first. A record must not change
// the indexed text while it is indexed: take it out, change it, index it again. A record that has gone (its weak
// pointer expired) is never read; its slot is dropped when the array grows.

#include <algorithm>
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

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    size_t capacity() const { return m_probes.size(); }

    // The record indexed most recently under text (none for an empty text).
    Weak Find(const Text &text) const {
        if (text.empty() || empty()) return {};
        const size_t at = FrontEntry(text, HashOf(text));
        return at == kNone ? Weak() : m_entries[at].weak;
    }

    // Puts p first under text (adding it when it is not there). Several records stay under one text.
    void IndexFirst(const Text &text, const std::shared_ptr<Record> &p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        size_t front = kNone, own = kNone;
        for (size_t i = empty() ? 0 : Home(hash); !empty() && m_probes[i].entry; i = Next(i)) {
            const size_t at = m_probes[i].entry - 1;
            if (m_probes[i].hash != hash || !Holds(m_entries[at], text)) continue;
            if (m_entries[at].record == p.get()) own = at;
            if (front == kNone || m_entries[at].stamp > m_entries[front].stamp) front = at;
        }
        if (own != kNone) {
            if (own != front) m_entries[own].stamp = ++m_stamp;
            return;
        }
        Insert(hash, p);
    }

    // Lets p alone be found under text: a record indexed there before gives its place to p.
    void IndexOnly(const Text &text, const std::shared_ptr<Record> &p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        const size_t at = empty() ? kNone : FrontEntry(text, hash);
        if (at == kNone) return Insert(hash, p);
        Entry &e = m_entries[at];
        if (e.record != p.get()) {
            e.record = p.get();
            e.weak = p;
        }
    }

    // Takes p out from under text (it is there at most once); the other records there stay, in their order.
    void Remove(const Text &text, const Record *p) {
        if (text.empty() || empty()) return;
        const uint32_t hash = HashOf(text);
        for (size_t i = Home(hash); m_probes[i].entry; i = Next(i)) {
            const Entry &e = m_entries[m_probes[i].entry - 1];
            if (m_probes[i].hash == hash && e.record == p && Holds(e, text)) return EraseAt(i);
        }
    }

    // Room for count records without growing.
    void Reserve(size_t count) {
        m_entries.reserve(count);
        if (count > Limit(m_probes.size())) Rehash(CapacityFor(count));
    }

    // Empties the index and gives its memory back.
    void Reset() {
        std::vector<Probe>().swap(m_probes);
        std::vector<Entry>().swap(m_entries);
        m_stamp = 0;
    }

private:
    // The records, in no order, one after the other: a probe reads only the small slots below, and a load writes
    // the records' entries in sequence.
    struct Entry {
        const Record *record = nullptr;
        Weak weak;
        uint64_t stamp = 0; // the larger, the more recently indexed
        uint32_t hash = 0;
    };
    // A slot of the probe array: the text's hash and 1 + the position of its entry (0: the slot is free).
    struct Probe {
        uint32_t hash = 0;
        uint32_t entry = 0;
    };

    static constexpr size_t kMinCapacity = 16;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static uint32_t HashOf(const Text &text) { return static_cast<uint32_t>(Hash()(text)); }
    // At most half the slots are taken, so that a probe ends at a free slot within a few steps.
    static size_t Limit(size_t capacity) { return capacity / 2; }
    static size_t CapacityFor(size_t count) { return std::bit_ceil(std::max(kMinCapacity, count * 2)); }

    // The hash's bits are spread over the whole position, so texts whose hashes differ only high up still part.
    size_t Home(uint32_t hash) const {
        return static_cast<size_t>((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) & (m_probes.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (m_probes.size() - 1); }

    // Whether e holds a live record under text. The record is read only while it lives.
    static bool Holds(const Entry &e, const Text &text) { return !e.weak.expired() && e.record->*Field == text; }

    // Among the live records under text, the position of the one indexed last.
    size_t FrontEntry(const Text &text, uint32_t hash) const {
        size_t front = kNone;
        for (size_t i = Home(hash); m_probes[i].entry; i = Next(i)) {
            const size_t at = m_probes[i].entry - 1;
            if (m_probes[i].hash == hash && Holds(m_entries[at], text) &&
                (front == kNone || m_entries[at].stamp > m_entries[front].stamp))
                front = at;
        }
        return front;
    }

    size_t FreeSlotFor(uint32_t hash) const {
        size_t i = Home(hash);
        while (m_probes[i].entry)
            i = Next(i);
        return i;
    }

    void Insert(uint32_t hash, const std::shared_ptr<Record> &p) {
        if (size() + 1 > Limit(m_probes.size())) Rehash(CapacityFor(size() + 1));
        m_entries.push_back(Entry{p.get(), p, ++m_stamp, hash});
        m_probes[FreeSlotFor(hash)] = Probe{hash, static_cast<uint32_t>(m_entries.size())};
    }

    // Backward shift: each slot after the freed one that may sit there (its home is not between the free slot and
    // itself) moves back, so no probe ever runs into a hole and no slot is marked as deleted. The last entry then
    // takes the place of the one that goes, and its slot is told so.
    void EraseAt(size_t hole) {
        const size_t at = m_probes[hole].entry - 1;
        const size_t mask = m_probes.size() - 1;
        for (size_t j = Next(hole); m_probes[j].entry; j = Next(j)) {
            const size_t home = Home(m_probes[j].hash);
            if (((j - home) & mask) >= ((j - hole) & mask)) {
                m_probes[hole] = m_probes[j];
                hole = j;
            }
        }
        m_probes[hole] = Probe{};
        const size_t last = m_entries.size() - 1;
        if (at != last) {
            m_entries[at] = std::move(m_entries[last]);
            size_t i = Home(m_entries[at].hash);
            while (m_probes[i].entry != last + 1)
                i = Next(i);
            m_probes[i].entry = static_cast<uint32_t>(at + 1);
        }
        m_entries.pop_back();
    }

    // Entries of records that went are dropped on the way.
    void Rehash(size_t capacity) {
        std::erase_if(m_entries, [](const Entry &e) { return e.weak.expired(); });
        std::vector<Probe>(capacity).swap(m_probes);
        for (size_t at = 0; at < m_entries.size(); ++at)
            m_probes[FreeSlotFor(m_entries[at].hash)] = Probe{m_entries[at].hash, static_cast<uint32_t>(at + 1)};
    }

    std::vector<Probe> m_probes;
    std::vector<Entry> m_entries;
    uint64_t m_stamp = 0;
};

} // namespace KRC
