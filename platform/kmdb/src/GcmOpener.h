#pragma once
// AES-256-GCM decryption of stored values with the processor's AES and carry-less multiply
// instructions. A row's values are short (a few bytes to a few hundred), so a value's cost is
// mostly the latency of its few blocks: here the counter blocks of a value go through the rounds
// eight at a time (the first of them the tag's block), and the hash takes up to eight blocks
// with one reduction. The tag is checked before any clear text is written. Processors without
// these instructions (and other architectures) keep the library's general decryption.

#include <cstddef>
#include <cstdint>

namespace KMDB {

class GcmOpener {
public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kTagBytes = 16;

    // Whether this processor has what the opener needs; an opener is made only when it has.
    static bool Supported();

    // `key` holds kKeyBytes bytes; only its round keys and hash key powers are kept.
    explicit GcmOpener(const unsigned char *key);
    ~GcmOpener();
    GcmOpener(const GcmOpener &) = delete;
    GcmOpener &operator=(const GcmOpener &) = delete;

    // `sealed` holds a value as it is stored, decoded: the nonce, `size` bytes of ciphertext and
    // the tag. Checks the tag and, only when it is right, writes the clear text to `out` (which
    // may be the ciphertext itself). Without additional data, as the values are written.
    bool Open(const unsigned char *sealed, size_t size, unsigned char *out) const;

private:
    static constexpr int kRounds = 14;
    static constexpr int kPowers = 8;
    // 16-byte blocks: the round keys, then H, H^2, ... H^8 in the byte order the hash multiplies in.
    alignas(16) unsigned char m_roundKeys[kRounds + 1][16];
    alignas(16) unsigned char m_powers[kPowers][16];
};

} // namespace KMDB
