// The processor-instruction decryption of values against the library's own AES-256-GCM: every
// length around the block and batch edges opens to the text the library encrypted, in place as
// well, and any altered byte of nonce, ciphertext or tag is refused with nothing written.

#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "GcmOpener.h"

namespace gcm_opener_test {
namespace {

using Bytes = std::vector<unsigned char>;

// A value as it is stored, decoded: nonce, ciphertext, tag.
Bytes Seal(const Bytes &key, const Bytes &nonce, const Bytes &clear) {
    // A text of 5 bytes gives 33 in all: nonce at 0 to 11, ciphertext at 12 to 16, tag from 17.
    Bytes sealed(12 + clear.size() + 16);
    std::memcpy(sealed.data(), nonce.data(), 12);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()), 1);
    EXPECT_EQ(EVP_EncryptUpdate(ctx, sealed.data() + 12, &n, clear.data(), static_cast<int>(clear.size())), 1);
    // In GCM this call adds no ciphertext but completes the tag, so the tag can be fetched only
    // after it.
    EXPECT_EQ(EVP_EncryptFinal_ex(ctx, sealed.data() + 12 + n, &n), 1);
    EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, sealed.data() + 12 + clear.size()), 1);
    EVP_CIPHER_CTX_free(ctx);
    return sealed;
}

// Takes the generator by reference, so successive calls go on in one sequence and keys, nonces and
// texts differ.
Bytes Random(std::mt19937 &rng, size_t n) {
    Bytes b(n);
    for (auto &c : b)
        c = static_cast<unsigned char>(rng());
    return b;
}

class GcmOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no opener is built on a processor
        // without these instructions.
        if (!KMDB::GcmOpener::Supported()) GTEST_SKIP() << "no AES and carry-less multiply instructions";
    }
    // The fixed seed repeats the same bytes on every run; each test has its own fixture and starts
    // the sequence afresh.
    std::mt19937 rng{20261220};
};

TEST_F(GcmOpenerTest, EveryLengthOpensToTheEncryptedText) {
    for (int k = 0; k < 3; ++k) {
        const Bytes key = Random(rng, 32);
        KMDB::GcmOpener opener(key.data());
        std::vector<size_t> sizes;
        for (size_t n = 0; n <= 300; ++n)
            sizes.push_back(n);
        for (size_t n : {511, 512, 513, 4096 + 7, 100000})
            sizes.push_back(n);
        for (size_t n : sizes) {
            const Bytes clear = Random(rng, n);
            Bytes sealed = Seal(key, Random(rng, 12), clear);
            // The one byte more is a guard: it must still hold 0xAA after the text is written.
            Bytes out(n + 1, 0xAA);
            ASSERT_TRUE(opener.Open(sealed.data(), n, out.data())) << n;
            EXPECT_TRUE(std::memcmp(out.data(), clear.data(), n) == 0) << n;
            EXPECT_EQ(out[n], 0xAA) << "wrote past the text, size " << n;
            // This overwrites the ciphertext with the text, so it has to follow the open into the
            // separate buffer.
            ASSERT_TRUE(opener.Open(sealed.data(), n, sealed.data() + 12)) << n;
            const Bytes inPlace(sealed.begin() + 12, sealed.end() - 16);
            EXPECT_EQ(inPlace, clear) << n;
        }
    }
}

TEST_F(GcmOpenerTest, AnAlteredByteOrAnotherKeyIsRefusedAndNothingIsWritten) {
    const Bytes key = Random(rng, 32);
    KMDB::GcmOpener opener(key.data());
    Bytes otherKey = key;
    // The keys differ in a single bit of their last byte.
    otherKey[31] ^= 1;
    KMDB::GcmOpener other(otherKey.data());
    // 112 is seven blocks of 16 bytes, 113 starts an eighth. With 0 there is no text to compare,
    // and only the returned value tells.
    for (size_t n : {0, 1, 16, 17, 112, 113, 400}) {
        const Bytes good = Seal(key, Random(rng, 12), Random(rng, n));
        const Bytes untouched(n, 0x5C);
        Bytes out = untouched;
        EXPECT_FALSE(other.Open(good.data(), n, out.data())) << n;
        EXPECT_EQ(out, untouched);
        // Every byte of nonce, ciphertext and tag.
        for (size_t at = 0; at < good.size(); ++at) {
            for (unsigned char bit : {0x01, 0x80}) {
                Bytes bad = good;
                bad[at] ^= bit;
                EXPECT_FALSE(opener.Open(bad.data(), n, out.data())) << "size " << n << " byte " << at;
                // The buffer is not reset between attempts, so one stray write would fail the
                // later comparisons too.
                EXPECT_EQ(out, untouched);
            }
        }
    }
}

} // namespace
} // namespace gcm_opener_test
