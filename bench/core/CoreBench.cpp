#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCNotificationCenter.h"

namespace {

void BM_PostToObservers(benchmark::State& state) {
    KRC::KRCNotificationCenter center("bench");
    int calls = 0;
    int owners[128];
    for (int i = 0; i < state.range(0); ++i)
        center.AddObserver("nnBench", &owners[i], [&calls](KRC::KRCNotification*) { ++calls; });
    KRC::KRCNotification note("nnBench");
    for (auto _ : state) center.PostNotification(&note);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PostToObservers)->Arg(1)->Arg(10)->Arg(100);

// What a room's session pays for a post among n rooms (compare with BM_PostToObservers/1 of the same run): the
// room's centre found by its id, then the name among the fifty a room's helpers observe; the rooms are posted to
// in turn, so that each post finds its room's tables as far from the cache as an idle room's are. Each iteration
// posts one observed and one unobserved name, as a decoded message and the change it makes do.
void BM_PostOnRoomCentre(benchmark::State& state) {
    auto* centres = KRC::KRCNotificationCenterManager::SharedInstance();
    const int rooms = static_cast<int>(state.range(0));
    std::vector<std::string> ids;
    int calls = 0, owner = 0;
    for (int r = 0; r < rooms; ++r) {
        ids.push_back("bench-room-" + std::to_string(r));
        KRC::KRCNotificationCenter* centre = centres->GetNotificationCenter(ids.back());
        for (int n = 0; n < 50; ++n)
            centre->AddObserver("kvoBenchField" + std::to_string(n), &owner,
                                [&calls](KRC::KRCNotification*) { ++calls; });
    }
    size_t room = 0;
    for (auto _ : state) {
        KRC::KRCNotification observed("kvoBenchField17"), unobserved("kvoBenchFieldNobodyObserves");
        centres->GetNotificationCenter(ids[room])->PostNotification(&observed);
        centres->GetNotificationCenter(ids[room])->PostNotification(&unobserved);
        room = room + 1 == ids.size() ? 0 : room + 1;
    }
    if (calls != state.iterations()) state.SkipWithError("a post missed its observer");
    centres->Cleanup();
}
BENCHMARK(BM_PostOnRoomCentre)->Arg(1)->Arg(1000)->ArgName("rooms");

void BM_LogBelowMinimumLevel(benchmark::State& state) {
    logging::SetMinLogLevel(2);
    const std::string text(200, 'x');
    for (auto _ : state) PMX_LOG(1) << "dropped " << text << " " << 12345 << " " << 3.14;
}
BENCHMARK(BM_LogBelowMinimumLevel);

} // namespace
