#pragma once
// An index from a text that records hold (a GUID, a conference user id, a JID) to the records, with open addressing
// over one flat array of small slots (the text's hash and where its entry is). An entry holds the record's address
// (and, by default, a weak pointer to it); the text itself is read from the record, never copied, so indexing a record
// allocates nothing (the arrays grow by doubling) and a look-up reads a cache line of slots and one entry before the
// record it finds.
//
// Several records may be indexed under one text; the one indexed most recently comes first. A record must not change
// the indexed text while it is indexed: take it out, change it, index it again.
//
// How a record is held (KRCTextIndexHold): Weak, a record may go while indexed; it is then never read (its weak
// pointer has expired) and its slot is dropped when the array grows. Address, by its address alone, for an owner
// that takes every record out of the index before it lets the record go: indexing and finding touch no reference
// count, and the owner turns the address it finds back into its own pointer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/KRCProbeSlots.h"

namespace KRC {

enum class KRCTextIndexHold { Weak, Address };

template <typename Record, auto Field, typename Hash = std::hash<Pmx::CStringT<char>>,
          KRCTextIndexHold Hold = KRCTextIndexHold::Weak>
class KRCRecordTextIndex {
    static constexpr bool kWeak = Hold == KRCTextIndexHold::Weak;

public:
    using Text = Pmx::CStringT<char>;
    using Weak = std::weak_ptr<Record>;
    // What a record is indexed by, and what a look-up gives: its shared and weak pointers, or its address.
    using Given = std::conditional_t<kWeak, const std::shared_ptr<Record> &, const Record *>;
    using Found = std::conditional_t<kWeak, Weak, const Record *>;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    size_t capacity() const { return m_probes.capacity(); }

    // The record indexed most recently under text (none for an empty text).
    Found Find(const Text &text) const {
        if (text.empty() || empty()) return {};
        const size_t at = FrontEntry(text, HashOf(text));
        if (at == kNone) return {};
        if constexpr (kWeak)
            return m_entries[at].ref;
        else
            return m_entries[at].record;
    }

    // Puts p first under text (adding it when it is not there). Several records stay under one text.
    void IndexFirst(const Text &text, Given p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        size_t front = kNone, own = kNone, slot = 0;
        if (!m_probes.empty())
            for (slot = m_probes.Home(hash); m_probes.Taken(slot); slot = m_probes.Next(slot)) {
                const size_t at = m_probes.EntryAt(slot);
                if (m_probes[slot].hash != hash || !Holds(m_entries[at], text)) continue;
                if (m_entries[at].record == AddressOf(p)) own = at;
                if (front == kNone || m_entries[at].stamp > m_entries[front].stamp) front = at;
            }
        if (own != kNone) {
            if (own != front) m_entries[own].stamp = ++m_stamp;
            return;
        }
        Insert(hash, p, slot);
    }

    // Lets p alone be found under text: a record indexed there before gives its place to p.
    void IndexOnly(const Text &text, Given p) {
        if (text.empty()) return;
        const uint32_t hash = HashOf(text);
        size_t slot = 0;
        const size_t at = m_probes.empty() ? kNone : FrontEntry(text, hash, &slot);
        if (at == kNone) return Insert(hash, p, slot);
        Entry &e = m_entries[at];
        if (e.record != AddressOf(p)) {
            e.record = AddressOf(p);
            e.ref = RefOf(p);
        }
    }

    // Takes p out from under text (it is there at most once); the other records there stay, in their order.
    void Remove(const Text &text, const Record *p) {
        if (text.empty() || empty()) return;
        const uint32_t hash = HashOf(text);
        for (size_t i = m_probes.Home(hash); m_probes.Taken(i); i = m_probes.Next(i)) {
            const Entry &e = m_entries[m_probes.EntryAt(i)];
            if (m_probes[i].hash == hash && e.record == p && Holds(e, text)) return EraseAt(i);
        }
    }

    // Asks for the slots a look-up of text starts at (see KRCProbeSlots::Prefetch).
    void Prefetch(const Text &text) const {
        if (!text.empty()) m_probes.Prefetch(HashOf(text));
    }

    // Room for count records without growing.
    void Reserve(size_t count) {
        m_entries.reserve(count);
        if (!m_probes.Fits(count)) Rehash(KRCProbeSlots::CapacityFor(count));
    }

    // Empties the index and gives its memory back.
    void Reset() {
        m_probes.Release();
        std::vector<Entry>().swap(m_entries);
        m_stamp = 0;
    }

private:
    // Held by address alone: nothing beside the address, and the record is there while indexed.
    struct NoRef {
        bool expired() const { return false; }
    };
    using Ref = std::conditional_t<kWeak, Weak, NoRef>;
    // The records, in no order, one after the other: a probe reads only the small slots below, and a load writes
    // the records' entries in sequence.
    struct Entry {
        const Record *record = nullptr;
        [[no_unique_address]] Ref ref;
        uint64_t stamp = 0; // the larger, the more recently indexed
        uint32_t hash = 0;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static uint32_t HashOf(const Text &text) { return static_cast<uint32_t>(Hash()(text)); }
    // Whether e holds a live record under text. The record is read only while it lives.
    static bool Holds(const Entry &e, const Text &text) { return !e.ref.expired() && e.record->*Field == text; }
    static const Record *AddressOf(Given p) {
        if constexpr (kWeak)
            return p.get();
        else
            return p;
    }
    static Ref RefOf(Given p) {
        if constexpr (kWeak)
            return p;
        else
            return {};
    }

    // Among the live records under text, the position of the one indexed last; end (when given) is set to the free
    // slot the probe ended at.
    size_t FrontEntry(const Text &text, uint32_t hash, size_t *end = nullptr) const {
        size_t front = kNone, i = m_probes.Home(hash);
        for (; m_probes.Taken(i); i = m_probes.Next(i)) {
            const size_t at = m_probes.EntryAt(i);
            if (m_probes[i].hash == hash && Holds(m_entries[at], text) &&
                (front == kNone || m_entries[at].stamp > m_entries[front].stamp))
                front = at;
        }
        if (end) *end = i;
        return front;
    }

    // slot: the free slot a probe for hash ended at, when there are slots (it is not used when they must grow).
    void Insert(uint32_t hash, Given p, size_t slot) {
        if (!m_probes.Fits(size() + 1)) {
            Rehash(KRCProbeSlots::CapacityFor(size() + 1));
            slot = m_probes.FreeSlotFor(hash);
        }
        m_entries.push_back(Entry{AddressOf(p), RefOf(p), ++m_stamp, hash});
        m_probes.Put(slot, hash, m_entries.size() - 1);
    }

    // The slot is freed (by backward shift: no probe ever runs into a hole) and the last entry takes the place of the
    // one that goes.
    void EraseAt(size_t slot) { m_probes.Erase(slot, m_entries, EntryHash); }
    static uint32_t EntryHash(const Entry &e) { return e.hash; }

    // Entries of records that went are dropped on the way.
    void Rehash(size_t capacity) {
        if constexpr (kWeak) std::erase_if(m_entries, [](const Entry &e) { return e.ref.expired(); });
        m_probes.Rebuild(capacity, m_entries, EntryHash);
    }

    KRCProbeSlots m_probes;
    std::vector<Entry> m_entries;
    uint64_t m_stamp = 0;
};

} // namespace KRC
