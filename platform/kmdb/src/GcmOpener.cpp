#include "GcmOpener.h"

#include <algorithm>
#include <cstring>

#include <openssl/crypto.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KMDB_GCM_X86 1
#define KMDB_GCM_TARGET __attribute__((target("aes,pclmul,ssse3,sse4.1")))
#endif

namespace KMDB {

#if defined(KMDB_GCM_X86)
namespace {

KMDB_GCM_TARGET inline __m128i Load(const unsigned char *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
KMDB_GCM_TARGET inline void Store(unsigned char *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }

// The hash works on blocks with their bytes reversed.
KMDB_GCM_TARGET inline __m128i Reversed(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

// One step of the AES-256 key schedule: the next even round key from the two before it, and the
// next odd one.
KMDB_GCM_TARGET inline __m128i NextKey(__m128i key, __m128i assist) {
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}
#define KMDB_EVEN_KEY(rk, i, rcon)                                                                                     \
    rk[i] = NextKey(rk[i - 2], _mm_shuffle_epi32(_mm_aeskeygenassist_si128(rk[i - 1], rcon), 0xff))
#define KMDB_ODD_KEY(rk, i) rk[i] = NextKey(rk[i - 2], _mm_shuffle_epi32(_mm_aeskeygenassist_si128(rk[i - 1], 0), 0xaa))

// Encrypts eight blocks side by side: each round's instructions of the eight do not wait on each
// other.
KMDB_GCM_TARGET inline void EncryptEight(const unsigned char (*rk)[16], __m128i b[8]) {
    const __m128i first = _mm_load_si128(reinterpret_cast<const __m128i *>(rk[0]));
    for (int i = 0; i < 8; ++i)
        b[i] = _mm_xor_si128(b[i], first);
    for (int r = 1; r < 14; ++r) {
        const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i *>(rk[r]));
        for (int i = 0; i < 8; ++i)
            b[i] = _mm_aesenc_si128(b[i], k);
    }
    const __m128i last = _mm_load_si128(reinterpret_cast<const __m128i *>(rk[14]));
    for (int i = 0; i < 8; ++i)
        b[i] = _mm_aesenclast_si128(b[i], last);
}

// The carry-less product of two blocks, added into the unreduced sum (low, middle, high parts).
KMDB_GCM_TARGET inline void MultiplyAdd(__m128i a, __m128i b, __m128i &lo, __m128i &mid, __m128i &hi) {
    lo = _mm_xor_si128(lo, _mm_clmulepi64_si128(a, b, 0x00));
    hi = _mm_xor_si128(hi, _mm_clmulepi64_si128(a, b, 0x11));
    mid = _mm_xor_si128(mid, _mm_xor_si128(_mm_clmulepi64_si128(a, b, 0x10), _mm_clmulepi64_si128(a, b, 0x01)));
}

// Reduces a sum of products to a field element: the shift by one bit that the reversed bit order
// asks for, then the reduction by the field's polynomial. Both are linear, so a sum of several
// products is reduced once.
KMDB_GCM_TARGET inline __m128i Reduce(__m128i lo, __m128i mid, __m128i hi) {
    __m128i low = _mm_xor_si128(lo, _mm_slli_si128(mid, 8));
    __m128i high = _mm_xor_si128(hi, _mm_srli_si128(mid, 8));
    __m128i lowCarry = _mm_srli_epi32(low, 31);
    __m128i highCarry = _mm_srli_epi32(high, 31);
    low = _mm_slli_epi32(low, 1);
    high = _mm_slli_epi32(high, 1);
    const __m128i across = _mm_srli_si128(lowCarry, 12);
    highCarry = _mm_slli_si128(highCarry, 4);
    lowCarry = _mm_slli_si128(lowCarry, 4);
    low = _mm_or_si128(low, lowCarry);
    high = _mm_or_si128(_mm_or_si128(high, highCarry), across);
    __m128i t = _mm_xor_si128(_mm_xor_si128(_mm_slli_epi32(low, 31), _mm_slli_epi32(low, 30)), _mm_slli_epi32(low, 25));
    const __m128i spill = _mm_srli_si128(t, 4);
    low = _mm_xor_si128(low, _mm_slli_si128(t, 12));
    __m128i u = _mm_xor_si128(_mm_xor_si128(_mm_srli_epi32(low, 1), _mm_srli_epi32(low, 2)), _mm_srli_epi32(low, 7));
    u = _mm_xor_si128(u, spill);
    low = _mm_xor_si128(low, u);
    return _mm_xor_si128(high, low);
}

KMDB_GCM_TARGET inline __m128i Multiply(__m128i a, __m128i b) {
    __m128i lo = _mm_setzero_si128(), mid = _mm_setzero_si128(), hi = _mm_setzero_si128();
    MultiplyAdd(a, b, lo, mid, hi);
    return Reduce(lo, mid, hi);
}

// The counter block `counter` of a nonce.
KMDB_GCM_TARGET inline __m128i CounterBlock(__m128i nonce, uint32_t counter) {
    return _mm_insert_epi32(nonce, static_cast<int>(__builtin_bswap32(counter)), 3);
}

// The first `bytes` (0 to 16) bytes of a block, the rest zero.
KMDB_GCM_TARGET inline __m128i Leading(__m128i v, size_t bytes) {
    static const unsigned char kMask[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return _mm_and_si128(v, Load(kMask + 16 - bytes));
}

// Writes the first `bytes` (below 16) bytes of a block, and nothing past them.
KMDB_GCM_TARGET inline void StorePart(unsigned char *out, __m128i v, size_t bytes) {
    alignas(16) unsigned char block[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(block), v);
    const unsigned char *from = block;
    if (bytes & 8) std::memcpy(out, from, 8), out += 8, from += 8;
    if (bytes & 4) std::memcpy(out, from, 4), out += 4, from += 4;
    if (bytes & 2) std::memcpy(out, from, 2), out += 2, from += 2;
    if (bytes & 1) *out = *from;
}

// Clear text of up to eight blocks from the key stream `ks`; the last may be partial (its whole
// block is read: the tag follows the text).
KMDB_GCM_TARGET inline void XorBlocks(const unsigned char *in, unsigned char *out, size_t size, const __m128i *ks) {
    size_t i = 0;
    for (; i + 16 <= size; i += 16, ++ks)
        Store(out + i, _mm_xor_si128(Load(in + i), *ks));
    if (i < size) StorePart(out + i, _mm_xor_si128(Load(in + i), *ks), size - i);
}

KMDB_GCM_TARGET void Schedule(const unsigned char *key, unsigned char (*roundKeys)[16], unsigned char (*powers)[16],
                              int powerCount) {
    __m128i rk[15];
    rk[0] = Load(key);
    rk[1] = Load(key + 16);
    KMDB_EVEN_KEY(rk, 2, 0x01);
    KMDB_ODD_KEY(rk, 3);
    KMDB_EVEN_KEY(rk, 4, 0x02);
    KMDB_ODD_KEY(rk, 5);
    KMDB_EVEN_KEY(rk, 6, 0x04);
    KMDB_ODD_KEY(rk, 7);
    KMDB_EVEN_KEY(rk, 8, 0x08);
    KMDB_ODD_KEY(rk, 9);
    KMDB_EVEN_KEY(rk, 10, 0x10);
    KMDB_ODD_KEY(rk, 11);
    KMDB_EVEN_KEY(rk, 12, 0x20);
    KMDB_ODD_KEY(rk, 13);
    KMDB_EVEN_KEY(rk, 14, 0x40);
    for (int i = 0; i < 15; ++i)
        _mm_store_si128(reinterpret_cast<__m128i *>(roundKeys[i]), rk[i]);
    // The hash key is the encrypted zero block.
    __m128i b[8] = {};
    EncryptEight(roundKeys, b);
    const __m128i h = Reversed(b[0]);
    __m128i power = h;
    for (int i = 0; i < powerCount; ++i) {
        _mm_store_si128(reinterpret_cast<__m128i *>(powers[i]), power);
        power = Multiply(power, h);
    }
    OPENSSL_cleanse(rk, sizeof rk);
    OPENSSL_cleanse(b, sizeof b);
}

// The hash of `size` bytes of ciphertext (no additional data): its blocks, the last padded with
// zeros (read whole: the tag follows the text), then the block of the lengths, taken up to eight
// at a time.
KMDB_GCM_TARGET __m128i Hash(const unsigned char (*powers)[16], int powerCount, const unsigned char *data,
                             size_t size) {
    const size_t full = size / 16;
    const size_t count = full + (size % 16 ? 1 : 0) + 1;
    // The lengths' block, reversed: the ciphertext's length in bits in the low half.
    const __m128i lengths = _mm_cvtsi64_si128(static_cast<long long>(size) * 8);
    __m128i x = _mm_setzero_si128();
    size_t j = 0;
    // Groups of whole text blocks, then the rest: the last text blocks, the partial one and the
    // lengths.
    for (; j + powerCount <= full; j += powerCount) {
        __m128i lo = _mm_setzero_si128(), mid = _mm_setzero_si128(), hi = _mm_setzero_si128();
        MultiplyAdd(_mm_xor_si128(Reversed(Load(data + 16 * j)), x),
                    _mm_load_si128(reinterpret_cast<const __m128i *>(powers[powerCount - 1])), lo, mid, hi);
        for (int i = 1; i < powerCount; ++i)
            MultiplyAdd(Reversed(Load(data + 16 * (j + i))),
                        _mm_load_si128(reinterpret_cast<const __m128i *>(powers[powerCount - 1 - i])), lo, mid, hi);
        x = Reduce(lo, mid, hi);
    }
    while (j < count) {
        const size_t group = std::min(count - j, static_cast<size_t>(powerCount));
        __m128i lo = _mm_setzero_si128(), mid = _mm_setzero_si128(), hi = _mm_setzero_si128();
        for (size_t i = 0; i < group; ++i, ++j) {
            __m128i block;
            if (j < full)
                block = Reversed(Load(data + 16 * j));
            else if (j + 1 < count)
                block = Reversed(Leading(Load(data + 16 * j), size % 16));
            else
                block = lengths;
            if (i == 0) block = _mm_xor_si128(block, x);
            MultiplyAdd(block, _mm_load_si128(reinterpret_cast<const __m128i *>(powers[group - 1 - i])), lo, mid, hi);
        }
        x = Reduce(lo, mid, hi);
    }
    return Reversed(x);
}

KMDB_GCM_TARGET bool OpenValue(const unsigned char (*rk)[16], const unsigned char (*powers)[16], int powerCount,
                               const unsigned char *sealed, size_t size, unsigned char *out) {
    const unsigned char *in = sealed + GcmOpener::kNonceBytes;
    const unsigned char *tag = in + size;
    // The nonce's block is read whole (the text or the tag follows it); its last four bytes are
    // the counter's.
    const __m128i nonce = Load(sealed);
    // Counter 1 encrypts the tag, 2 onwards the text: the first eight go through the rounds together.
    __m128i ks[8];
    for (uint32_t i = 0; i < 8; ++i)
        ks[i] = CounterBlock(nonce, 1 + i);
    EncryptEight(rk, ks);
    const __m128i expected = _mm_xor_si128(Hash(powers, powerCount, in, size), ks[0]);
    // All sixteen bytes are compared, whatever the first difference.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(expected, Load(tag))) != 0xFFFF) return false;
    size_t done = std::min(size, static_cast<size_t>(7 * 16));
    XorBlocks(in, out, done, ks + 1);
    for (uint32_t counter = 9; done < size; counter += 8) {
        for (uint32_t i = 0; i < 8; ++i)
            ks[i] = CounterBlock(nonce, counter + i);
        EncryptEight(rk, ks);
        const size_t n = std::min(size - done, static_cast<size_t>(8 * 16));
        XorBlocks(in + done, out + done, n, ks);
        done += n;
    }
    return true;
}

} // namespace

bool GcmOpener::Supported() {
    static const bool supported = __builtin_cpu_supports("aes") && __builtin_cpu_supports("pclmul") &&
                                  __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
    return supported;
}

GcmOpener::GcmOpener(const unsigned char *key) { Schedule(key, m_roundKeys, m_powers, kPowers); }

bool GcmOpener::Open(const unsigned char *sealed, size_t size, unsigned char *out) const {
    return OpenValue(m_roundKeys, m_powers, kPowers, sealed, size, out);
}

#else

bool GcmOpener::Supported() { return false; }
GcmOpener::GcmOpener(const unsigned char *) : m_roundKeys(), m_powers() {}
bool GcmOpener::Open(const unsigned char *, size_t, unsigned char *) const { return false; }

#endif

GcmOpener::~GcmOpener() {
    OPENSSL_cleanse(m_roundKeys, sizeof m_roundKeys);
    OPENSSL_cleanse(m_powers, sizeof m_powers);
}

} // namespace KMDB
