// N rooms paired at once in one core (1, 10, 100, 1,000): each room added to the controller service
// as a stored room is (its session with every helper, its token entry) and given a refresh and an access
// token that are far from expiry, so that the heartbeat finds nothing to do. Nothing is connected.
//
// BM_IdleTick/<n>: one heartbeat of the service manager (all services, the controller's walk over
// its rooms, each room session's timer). Counters:
//  - empty_tick_us: the same tick measured in the same run before any room was added (the floor);
//  - per_room_us: (tick - empty tick) / n, the CPU one idle paired room adds to a tick;
//  - heap_per_room_kib: the heap memory in use that the n rooms added, per room (the heap's own count:
//    resident pages would hide rooms that reuse memory freed by an earlier run of the benchmark).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "LongLivedToken.h"
#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

namespace {

using benchrooms::LongLivedToken;
using Text = Pmx::CStringT<char>;

// Heap bytes in use now (small blocks and mapped ones).
double HeapInUseKiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

// CPU time of this thread, in microseconds.
double ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// The time of one tick, averaged over enough ticks to be read by a thread CPU clock.
double TickMicros(KRC::KRCServiceManager &manager) {
    constexpr int kTicks = 2000;
    const double start = ThreadCpuMicros();
    for (int i = 0; i < kTicks; ++i)
        manager.HeartBeat();
    return (ThreadCpuMicros() - start) / kTicks;
}

void BM_IdleTick(benchmark::State &state) {
    const int rooms = static_cast<int>(state.range(0));
    logging::SetMinLogLevel(2); // the SDK's own level
    KRC::KRCServiceManager &manager = *KRC::KRCServiceManager::SharedInstance();
    auto controller = std::dynamic_pointer_cast<KRC::KRCThirdPartyControllerService>(
        manager.GetService(Text(KRC::kThirdPartyControllerServiceName)));
    if (!controller) {
        KRC::IKRCServiceManager::DestroyInstance();
        return state.SkipWithError("no controller service");
    }
    const double emptyTick = TickMicros(manager);
    const double before = HeapInUseKiB();
    for (int i = 0; i < rooms; ++i) {
        const Text room("bench-room-" + std::to_string(i));
        const TX_webservice::KRNwsTokenResponse_s refresh = LongLivedToken("refresh", i);
        if (!controller->AddKaloRoomsService(room) ||
            !controller->UpdateNwsAccessToken(room, LongLivedToken("access", i)) ||
            !controller->UpdateNwsRefreshToken(room, refresh)) {
            controller.reset();
            KRC::IKRCServiceManager::DestroyInstance();
            return state.SkipWithError("a room was not paired");
        }
        controller->ThirdParty_SaveRoomToken(room, refresh); // the table entry; no database is open here
    }
    for (int i = 0; i < 4; ++i)
        manager.HeartBeat(); // what pairing left pending is done
    const double added = HeapInUseKiB() - before;
    // An idle tick starts no token refresh (nor the unpairing a refused one ends in): its line would show here,
    // and a tick that writes nothing captures nothing.
    logging::ScopedLogCapture log;
    for (auto _ : state)
        manager.HeartBeat();
    const double tick = TickMicros(manager);
    const bool idle = !log.Contains("do refresh ");
    controller.reset();
    KRC::IKRCServiceManager::DestroyInstance();
    if (!idle) return state.SkipWithError("a room's tick was not idle");
    state.counters["empty_tick_us"] = emptyTick;
    state.counters["per_room_us"] = rooms ? (tick - emptyTick) / rooms : 0.0;
    state.counters["heap_per_room_kib"] = rooms ? added / rooms : 0.0;
}
BENCHMARK(BM_IdleTick)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->ArgName("rooms")->Unit(benchmark::kMicrosecond);

} // namespace
