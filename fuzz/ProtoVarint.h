#pragma once
// The varint of the protobuf wire format, read and written by the targets' own message mutators.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsession {

// Reads a varint at `at` (moved past it); false when the bytes end first or it runs past 64 bits.
inline bool ReadVarint(const std::string &in, size_t &at, uint64_t &out) {
    out = 0;
    for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
        const uint8_t b = static_cast<uint8_t>(in[at++]);
        out |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

inline void WriteVarint(std::string &out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

} // namespace fuzzsession
