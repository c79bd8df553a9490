#include "Util/KRCServerClock.h"

#include <atomic>

#include <pmx/Time.h>

namespace KRC {

namespace {
std::atomic<int64_t> g_offsetMs{0};
int64_t LocalNowMs() { return Pmx::Time::Now().ToMillisecondsSinceEpoch(); }
} // namespace

int64_t KRCServerClock::NowMs() { return LocalNowMs() + g_offsetMs.load(); }

void KRCServerClock::InitWithServerTime(int64_t serverTimeMs) { g_offsetMs.store(serverTimeMs - LocalNowMs()); }

void KRCServerClock::Reset() { g_offsetMs.store(0); }

} // namespace KRC
