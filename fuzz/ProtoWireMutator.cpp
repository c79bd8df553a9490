/*
 * Decodes an encoded message into a tree of fields, changes one node and encodes the tree again,
 * so the enclosing lengths follow from the new contents. Read builds the tree, Collect flattens it
 * into pairs of list and position, MutateWireMessage picks one pair, and Write encodes the result.
 * The pairs point into the tree's vectors, so they hold only until the first insert or erase.
 */
#include "ProtoWireMutator.h"

#include <cstring>
#include <vector>

#include "ProtoVarint.h"

namespace fuzzsession {

namespace {

constexpr int kMaxDepth = 12;

struct Field {
    uint64_t number = 0;
    int wireType = 0;
    uint64_t value = 0;         // varint, fixed64, fixed32
    std::string bytes;          // length-delimited that is no message
    std::vector<Field> message; // length-delimited read as a message
    bool isMessage = false;
};

// Empty input succeeds with no fields. On failure the fields read so far stay in the list, so the
// caller has to discard them.
bool Read(const std::string &in, std::vector<Field> &fields, int depth) {
    size_t at = 0;
    while (at < in.size()) {
        uint64_t tag = 0;
        // The tag's low three bits are the wire type, the rest the field number: 0x12 is field 2,
        // type 2. Number 0 is invalid.
        if (!ReadVarint(in, at, tag) || (tag >> 3) == 0) return false;
        Field f;
        f.number = tag >> 3;
        f.wireType = static_cast<int>(tag & 7);
        switch (f.wireType) {
        case 0:
            if (!ReadVarint(in, at, f.value)) return false;
            break;
        case 1:
        case 5: {
            const size_t n = f.wireType == 1 ? 8 : 4;
            if (in.size() - at < n) return false;
            // Write copies the same bytes back out; for four bytes the rest of value stays zero.
            std::memcpy(&f.value, in.data() + at, n);
            at += n;
            break;
        }
        case 2: {
            uint64_t length = 0;
            // Comparing with the bytes left, rather than adding length to at, cannot overflow on a
            // huge length.
            if (!ReadVarint(in, at, length) || length > in.size() - at) return false;
            f.bytes = in.substr(at, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
            if (depth < kMaxDepth && !f.bytes.empty() && Read(f.bytes, f.message, depth + 1)) {
                f.isMessage = true;
                f.bytes.clear();
            } else {
                f.message.clear();
            }
            break;
        }
        default:
            return false; // groups and reserved types: not taken apart
        }
        fields.push_back(std::move(f));
    }
    return true;
}

std::string Write(const std::vector<Field> &fields) {
    std::string out;
    for (const Field &f : fields) {
        WriteVarint(out, (f.number << 3) | static_cast<uint64_t>(f.wireType));
        switch (f.wireType) {
        case 0:
            WriteVarint(out, f.value);
            break;
        case 1:
        case 5:
            out.append(reinterpret_cast<const char *>(&f.value), f.wireType == 1 ? 8 : 4);
            break;
        default: {
            // The contents are encoded first because their length goes in front of them.
            const std::string inner = f.isMessage ? Write(f.message) : f.bytes;
            WriteVarint(out, inner.size());
            out += inner;
            break;
        }
        }
    }
    return out;
}

// Every field of the message and its sub-messages, with the list that holds it.
void Collect(std::vector<Field> &fields, std::vector<std::pair<std::vector<Field> *, size_t>> &all) {
    for (size_t i = 0; i < fields.size(); ++i) {
        // List and index are kept, not a field pointer, since inserting and erasing need the list.
        all.emplace_back(&fields, i);
        if (fields[i].isMessage) Collect(fields[i].message, all);
    }
}

uint64_t Boundary(std::mt19937 &random) {
    static const uint64_t kValues[] = {0,          1,          0xffffffffffffffffull, 0x7fffffff, 0x80000000,
                                       0xffffffff, 1000000,    10000000,              100000000,  1000000000,
                                       0x7fffffffffffffffull,  0xffffffff80000000ull, 65535,      65536};
    if (random() % 4 == 0) return (static_cast<uint64_t>(random()) << 32) | random();
    return kValues[random() % (sizeof(kValues) / sizeof(kValues[0]))];
}

} // namespace

bool MutateWireMessage(std::string &message, std::mt19937 &random) {
    std::vector<Field> fields;
    if (message.empty() || !Read(message, fields, 0)) return false;
    std::vector<std::pair<std::vector<Field> *, size_t>> all;
    Collect(fields, all);
    if (all.empty()) return false;
    std::vector<size_t> numbers;
    for (size_t i = 0; i < all.size(); ++i)
        if ((*all[i].first)[all[i].second].wireType != 2) numbers.push_back(i);
    // 0-4 set a number, 5-6 repeat a field, 7 drops one; with no number field, 0-4 repeat too.
    const unsigned what = random() % 8;
    if (what < 5 && !numbers.empty()) {
        auto [list, index] = all[numbers[random() % numbers.size()]];
        Field &f = (*list)[index];
        f.value = Boundary(random);
        // A fixed32 holds 32 bits: 0xffffffff80000000 becomes 0x80000000.
        if (f.wireType == 5) f.value &= 0xffffffffu;
    } else if (what < 7) {
        auto [list, index] = all[random() % all.size()];
        // A sub-message is copied with its whole sub-tree.
        const Field copy = (*list)[index];
        list->insert(list->begin() + static_cast<long>(index), copy);
    } else {
        auto [list, index] = all[random() % all.size()];
        list->erase(list->begin() + static_cast<long>(index));
    }
    message = Write(fields);
    return true;
}

} // namespace fuzzsession
