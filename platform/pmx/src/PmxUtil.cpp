/*
 * Calls OPENSSL_init_crypto whenever the count of initialisations rises from zero; terminating
 * only lowers the count.
 */
#include "pmx/PmxUtil.h"

#include <atomic>

#include <openssl/crypto.h>

namespace Pmx {

namespace {
std::atomic<int> g_initCount{0};
} // namespace

void PmxUtilInitializer::DoInitialize() {
    if (g_initCount.fetch_add(1) == 0) OPENSSL_init_crypto(0, nullptr);
}

void PmxUtilTerminator::DoTerminate() {
    int current = g_initCount.load();
    // A failed exchange reloads current, and the loop ends at zero, so an unmatched terminate
    // cannot make the count negative.
    while (current > 0 && !g_initCount.compare_exchange_weak(current, current - 1)) {
    }
}

} // namespace Pmx
