#include <benchmark/benchmark.h>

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

void BM_LogBelowMinimumLevel(benchmark::State& state) {
    logging::SetMinLogLevel(2);
    const std::string text(200, 'x');
    for (auto _ : state) PMX_LOG(1) << "dropped " << text << " " << 12345 << " " << 3.14;
}
BENCHMARK(BM_LogBelowMinimumLevel);

} // namespace
