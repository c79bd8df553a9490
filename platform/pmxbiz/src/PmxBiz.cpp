#include "pmxbiz/PmxBiz.h"

#include <atomic>
#include <openssl/crypto.h>

#ifndef KRC_PRODUCT_VERSION
#define KRC_PRODUCT_VERSION "0.0.0"
#endif

namespace pmxbiz {

namespace {
std::atomic<int> g_initCount{0};
} // namespace

void Init() {
    if (g_initCount.fetch_add(1) == 0) OPENSSL_init_crypto(0, nullptr);
}

void Terminate() {
    int current = g_initCount.load();
    while (current > 0 && !g_initCount.compare_exchange_weak(current, current - 1)) {
    }
}

bool IsInitialized() { return g_initCount.load() > 0; }

std::string GetProductVersion() { return KRC_PRODUCT_VERSION; }

} // namespace pmxbiz
