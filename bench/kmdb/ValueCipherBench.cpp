// AES-256-GCM of one room's encrypted values (the sizes the room rows of KmdbBench hold), opened
// the ways a value can be decrypted: with Nettle's generic GCM over a block function (keyed once,
// the nonce set per value), with Nettle's AES-256 GCM context, and with one OpenSSL EVP context
// keyed once whose nonce alone is set per value. Each iteration decrypts and checks the five
// values of a row from their raw bytes (nonce 12, ciphertext, tag 16); decoding is not included.
// The ratios to the first are printed at the end from the medians of the repetitions.

#include <benchmark/benchmark.h>

#include <nettle/aes.h>
#include <nettle/gcm.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MedianRatioReporter.h"

namespace {

constexpr size_t kNonce = 12;
constexpr size_t kTag = 16;

// One row's values as KmdbBench writes them: room name, short name, token, key name, fingerprint.
const size_t kValueSizes[] = {18, 5, 400, 7, 64};

struct Sealed {
    std::vector<unsigned char> key;
    std::vector<std::vector<unsigned char>> values; // nonce ‖ ciphertext ‖ tag
    size_t clearBytes = 0;
};

// Encrypted once with OpenSSL, so that every variant reads the same bytes.
const Sealed &Row() {
    static const Sealed row = [] {
        Sealed s;
        for (int i = 0; i < 32; ++i)
            s.key.push_back(static_cast<unsigned char>(i * 11 + 3));
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        int n = 0;
        for (size_t v = 0; v < std::size(kValueSizes); ++v) {
            const size_t size = kValueSizes[v];
            std::vector<unsigned char> out(kNonce + size + kTag);
            for (size_t i = 0; i < kNonce; ++i)
                out[i] = static_cast<unsigned char>(v * 31 + i);
            std::string clear(size, static_cast<char>('a' + v));
            EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, s.key.data(), out.data());
            EVP_EncryptUpdate(ctx, out.data() + kNonce, &n, reinterpret_cast<const unsigned char *>(clear.data()),
                              static_cast<int>(size));
            EVP_EncryptFinal_ex(ctx, out.data() + kNonce + size, &n);
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, out.data() + kNonce + size);
            s.values.push_back(std::move(out));
            s.clearBytes += size;
        }
        EVP_CIPHER_CTX_free(ctx);
        return s;
    }();
    return row;
}

template <typename Open> void DecryptRows(benchmark::State &state, Open open) {
    const Sealed &row = Row();
    std::string clear;
    for (auto _ : state) {
        for (const auto &v : row.values) {
            const size_t size = v.size() - kNonce - kTag;
            clear.resize(size);
            if (!open(v.data(), size, reinterpret_cast<unsigned char *>(clear.data())))
                state.SkipWithError("tag refused");
            benchmark::DoNotOptimize(clear.data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RowDecryptNettleGeneric(benchmark::State &state) {
    struct aes256_ctx aes;
    struct gcm_key hashKey;
    aes256_set_encrypt_key(&aes, Row().key.data());
    auto *block = reinterpret_cast<nettle_cipher_func *>(aes256_encrypt);
    gcm_set_key(&hashKey, &aes, block);
    DecryptRows(state, [&](const unsigned char *v, size_t size, unsigned char *out) {
        struct gcm_ctx gcm;
        unsigned char tag[kTag];
        gcm_set_iv(&gcm, &hashKey, kNonce, v);
        gcm_decrypt(&gcm, &hashKey, &aes, block, size, out, v + kNonce);
        gcm_digest(&gcm, &hashKey, &aes, block, kTag, tag);
        return CRYPTO_memcmp(tag, v + kNonce + size, kTag) == 0;
    });
}

void BM_RowDecryptNettleGcmAes256(benchmark::State &state) {
    struct gcm_aes256_ctx ctx;
    gcm_aes256_set_key(&ctx, Row().key.data());
    DecryptRows(state, [&](const unsigned char *v, size_t size, unsigned char *out) {
        unsigned char tag[kTag];
        gcm_aes256_set_iv(&ctx, kNonce, v);
        gcm_aes256_decrypt(&ctx, size, out, v + kNonce);
        gcm_aes256_digest(&ctx, kTag, tag);
        return CRYPTO_memcmp(tag, v + kNonce + size, kTag) == 0;
    });
}

void BM_RowDecryptOpenSslEvp(benchmark::State &state) {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, Row().key.data(), nullptr);
    DecryptRows(state, [&](const unsigned char *v, size_t size, unsigned char *out) {
        int n = 0;
        return EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, v) == 1 &&
               EVP_DecryptUpdate(ctx, out, &n, v + kNonce, static_cast<int>(size)) == 1 &&
               EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, const_cast<unsigned char *>(v + kNonce + size)) ==
                   1 &&
               EVP_DecryptFinal_ex(ctx, out + n, &n) == 1;
    });
    EVP_CIPHER_CTX_free(ctx);
}

BENCHMARK(BM_RowDecryptNettleGeneric);
BENCHMARK(BM_RowDecryptNettleGcmAes256);
BENCHMARK(BM_RowDecryptOpenSslEvp);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double generic = 0;
    if (reporter.Median("BM_RowDecryptNettleGeneric", generic) && generic > 0)
        for (const char *name : {"BM_RowDecryptNettleGcmAes256", "BM_RowDecryptOpenSslEvp"}) {
            double other = 0;
            if (reporter.Median(name, other) && other > 0)
                std::printf("%s / Nettle generic GCM, one row's values (time): %.2f\n", name, generic / other);
        }
    benchmark::Shutdown();
    return 0;
}
