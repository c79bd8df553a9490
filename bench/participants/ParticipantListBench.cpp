// What a meeting of n participants (1,000 and 10,000) costs the core once the link has handed the
// room's messages over: each encrypted as the room sends it (see SealedLink.h) and taken in by the room
// session's own receive (decrypted, decoded, routed, converted and applied to the meeting's participant
// list), with the room's messages made by the simulated room's own models:
//  - BM_Load/<n>: the meeting-ready notice (snapshot with the first page) and the answers to the
//    further page requests and the left-participants request; the counter per_page is the time per
//    message. Each iteration starts from an empty list.
//  - BM_ApplyBatch/<k>/<n>: one batch of 100 changes into the loaded list (k 0: 100 updates, hands up
//    and down in turns; k 1: 50 leave and 50 updates, then the same 50 come back with 50 updates).
//  - BM_HeartbeatTick/<n>: the room session's timer tick with the list loaded and nothing pending.
//  - BM_LoadAgainstFloor/<n>: the load of BM_Load and its decrypt-and-parse floor (below) measured in turn in every
//    iteration, so that both see the same machine; main prints the one against the other.
// The floors: the same messages unencrypted, each parsed into a fresh envelope (no decryption):
// BM_BareParseLoad/<n>, every message of the load; BM_BareParse/<k>/<n>, one 100-change batch of kind
// k; and the fair ones, the messages as the session receives them, each opened (envelope parsed, payload
// AES-256-GCM decrypted, as the session must) and parsed: BM_DecryptParseLoad/<n> and
// BM_DecryptParse/<k>/<n>. The core runs with only problems logged (3) unless --log_level=2 (the SDK's
// own, every participant's record dumped) is given. The headline is the process's processor time
// (all_threads_us, the logging thread's flushed at the end of the run), the calling thread's (thread_us)
// beside it. The program prints each path against its floors from the medians of the run's repetitions
// (run with --benchmark_repetitions and --benchmark_enable_random_interleaving).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "SealedLink.h"
#include "SimulatedMeeting.h"

namespace {

constexpr int kBatch = 100;
int g_logLevel = 3;

// The simulated meetings, made once per size.
const benchmeeting::SimulatedMeeting &Meeting(int participants) {
    static std::unique_ptr<benchmeeting::SimulatedMeeting> meetings[2];
    auto &m = meetings[participants > 1000 ? 1 : 0];
    if (!m) m = std::make_unique<benchmeeting::SimulatedMeeting>(participants);
    return *m;
}

// The messages as the link hands them over.
std::vector<std::string> Sealed(const std::vector<std::string> &messages) {
    std::vector<std::string> sealed;
    for (const std::string &m : messages)
        sealed.push_back(benchsealed::Sealed(m));
    return sealed;
}

// A room session of the core that holds the link's key, fed as the link feeds it.
class CoreMeeting {
public:
    CoreMeeting() {
        benchsealed::HoldKey(m_session);
        logging::SetMinLogLevel(g_logLevel);
    }
    ~CoreMeeting() { logging::SetMinLogLevel(2); }
    KRC::KRCParticipantList &List() { return *m_session.GetRawMeetingContext()->MeetingParticipantList; }
    void Feed(const std::string &sealed) {
        if (!m_session.ParseData(sealed.data(), static_cast<unsigned int>(sealed.size()))) ++m_unhandled;
    }
    void Load(const std::vector<std::string> &sealed) {
        for (const auto &m : sealed)
            Feed(m);
    }
    void Tick() { m_session.OnTimer(); }
    // Messages the session's receive did not take (none, when every one decrypted and parsed).
    int Unhandled() const { return m_unhandled; }

private:
    KRC::KRCKaloRoomsService m_session{"bench-participants", 0};
    int m_unhandled = 0;
};

// Runs body with the service manager the session needs.
template <typename F> void WithCore(F &&body) {
    KRC::KRCServiceManager::SharedInstance();
    {
        CoreMeeting core;
        body(core);
    }
    KRC::IKRCServiceManager::DestroyInstance();
}

void BM_Load(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> load = Sealed(Meeting(n).FullLoad());
    WithCore([&](CoreMeeting &core) {
        benchcpu::Meter meter;
        for (auto _ : state) {
            state.PauseTiming();
            meter.Pause();
            core.List().CleanUp();
            meter.Resume();
            state.ResumeTiming();
            core.Load(load);
        }
        meter.Finish(state);
        if (core.List().ParticipantCount() != n) state.SkipWithError("the list was not loaded whole");
        if (core.Unhandled()) state.SkipWithError("the session did not take a message");
    });
    state.counters["pages"] = static_cast<double>(load.size());
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.iterations() * load.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->ArgName("participants")->Unit(benchmark::kMillisecond);

void BM_BareParseLoad(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> load = Meeting(n).FullLoad();
    benchcpu::Meter meter;
    for (auto _ : state)
        for (const std::string &wire : load) {
            us::kalo::kalopresence::KaloPresenceMessage env;
            if (!env.ParseFromString(wire)) state.SkipWithError("a message did not parse");
            benchmark::DoNotOptimize(env);
        }
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareParseLoad)->Arg(1000)->Arg(10000)->ArgName("participants")->Unit(benchmark::kMillisecond);

// Opens (envelope, GCM) and parses one sealed message into a fresh envelope.
bool DecryptAndParse(benchsealed::Opener &opener, const std::string &sealed, std::string &plain) {
    us::kalo::kalopresence::KaloPresenceMessage env;
    const bool parsed = opener.Open(sealed, plain) && env.ParseFromString(plain);
    benchmark::DoNotOptimize(env);
    return parsed;
}

void BM_DecryptParseLoad(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> load = Sealed(Meeting(n).FullLoad());
    benchsealed::Opener opener;
    std::string plain;
    benchcpu::Meter meter;
    for (auto _ : state)
        for (const std::string &sealed : load)
            if (!DecryptAndParse(opener, sealed, plain)) state.SkipWithError("a message did not open");
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DecryptParseLoad)->Arg(1000)->Arg(10000)->ArgName("participants")->Unit(benchmark::kMillisecond);

// The load and its decrypt-and-parse floor measured in turn in every iteration (the order turns from one iteration to
// the next), each part's processor time (all threads) summed apart: on a shared machine the processor's speed and the
// cache the other cores leave drift over seconds, so BM_Load and BM_DecryptParseLoad, run seconds apart, move apart by
// a third from one repetition to the next, while parts measured milliseconds apart see the same machine. Each part
// stands as in its own benchmark: the load starts after the list's clean-up (left out, as BM_Load leaves it out), the
// floor decodes the messages once before it is measured, so that they are as warm as in BM_DecryptParseLoad's stream of
// decodes (coming in its turn after a load, the first decode is slower by a fifth to a third). Counters load_us,
// floor_us (warm) and cold_floor_us (the first decode in its turn) per iteration.
void BM_LoadAgainstFloor(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> load = Sealed(Meeting(n).FullLoad());
    benchsealed::Opener opener;
    std::string plain;
    double loadMicros = 0, floorMicros = 0, coldFloorMicros = 0;
    bool ok = true;
    WithCore([&](CoreMeeting &core) {
        int turn = 0;
        for (auto _ : state) {
            for (int k = 0; k < 2; ++k) {
                if ((turn + k) % 2 == 0) {
                    core.List().CleanUp();
                    const double start = benchcpu::ProcessMicros();
                    core.Load(load);
                    loadMicros += benchcpu::ProcessMicros() - start;
                    ok &= core.List().ParticipantCount() == n;
                } else {
                    for (double *spent : {&coldFloorMicros, &floorMicros}) {
                        const double start = benchcpu::ProcessMicros();
                        for (const std::string &sealed : load)
                            ok &= DecryptAndParse(opener, sealed, plain);
                        *spent += benchcpu::ProcessMicros() - start;
                    }
                }
            }
            ++turn;
        }
        logging::Logging_Flush(); // (level 3: nothing of the loads is left to write)
        if (core.Unhandled()) state.SkipWithError("the session did not take a message");
    });
    if (!ok) state.SkipWithError("a load or its floor failed");
    const double iterations = double(state.iterations());
    state.counters["load_us"] = loadMicros / iterations;
    state.counters["floor_us"] = floorMicros / iterations;
    state.counters["cold_floor_us"] = coldFloorMicros / iterations;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadAgainstFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("participants")
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// The two batches of kind churn (0 hands, 1 leave-and-return), applied in turns.
std::vector<std::string> Batches(int n, bool churn) {
    const auto &room = Meeting(n);
    return {churn ? room.LeaveOrReturnBatch(kBatch / 2, true) : room.HandsBatch(kBatch, true),
            churn ? room.LeaveOrReturnBatch(kBatch / 2, false) : room.HandsBatch(kBatch, false)};
}

void BM_ApplyBatch(benchmark::State &state) {
    const bool churn = state.range(0) != 0;
    const int n = static_cast<int>(state.range(1));
    const std::vector<std::string> batches = Sealed(Batches(n, churn));
    WithCore([&](CoreMeeting &core) {
        core.Load(Sealed(Meeting(n).FullLoad()));
        if (core.List().ParticipantCount() != n) return state.SkipWithError("the list was not loaded");
        size_t turn = 0;
        benchcpu::Meter meter;
        for (auto _ : state)
            core.Feed(batches[turn++ & 1]);
        meter.Finish(state);
        const int expected = churn && (turn & 1) ? n - kBatch / 2 : n;
        if (core.List().ParticipantCount() != expected) state.SkipWithError("a batch was not applied");
        if (core.Unhandled()) state.SkipWithError("the session did not take a message");
    });
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ApplyBatch)
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->ArgNames({"churn", "participants"})
    ->Unit(benchmark::kMicrosecond);

// The floor of a batch: both batches of the kind parsed in turns, as they are applied.
void BM_BareParse(benchmark::State &state) {
    const std::vector<std::string> batches = Batches(static_cast<int>(state.range(1)), state.range(0) != 0);
    size_t turn = 0;
    benchcpu::Meter meter;
    for (auto _ : state) {
        us::kalo::kalopresence::KaloPresenceMessage env;
        if (!env.ParseFromString(batches[turn++ & 1])) state.SkipWithError("a batch did not parse");
        benchmark::DoNotOptimize(env);
    }
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareParse)
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->ArgNames({"churn", "participants"})
    ->Unit(benchmark::kMicrosecond);

void BM_DecryptParse(benchmark::State &state) {
    const std::vector<std::string> batches = Sealed(Batches(static_cast<int>(state.range(1)), state.range(0) != 0));
    benchsealed::Opener opener;
    std::string plain;
    size_t turn = 0;
    benchcpu::Meter meter;
    for (auto _ : state)
        if (!DecryptAndParse(opener, batches[turn++ & 1], plain)) state.SkipWithError("a batch did not open");
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DecryptParse)
    ->ArgsProduct({{0, 1}, {1000, 10000}})
    ->ArgNames({"churn", "participants"})
    ->Unit(benchmark::kMicrosecond);

void BM_HeartbeatTick(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    WithCore([&](CoreMeeting &core) {
        core.Load(Sealed(Meeting(n).FullLoad()));
        for (int i = 0; i < 4; ++i)
            core.Tick(); // what the load left pending is announced
        for (auto _ : state)
            core.Tick();
        if (core.List().ParticipantCount() != n) state.SkipWithError("the list was not loaded");
    });
}
BENCHMARK(BM_HeartbeatTick)->Arg(1000)->Arg(10000)->ArgName("participants")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--log_level=", 12) == 0) {
            g_logLevel = std::atoi(argv[i] + 12);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            --i;
        }
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nlog level %d; each path against its floors (processor time), from the medians of the "
                "repetitions:\n",
                g_logLevel);
    for (const char *n : {"1000", "10000"}) {
        const std::string size = std::string("participants:") + n;
        for (const char *floor : {"BM_DecryptParseLoad/", "BM_BareParseLoad/"})
            benchcpu::PrintRatio(reporter, "BM_Load/" + size, floor + size);
        for (const char *k : {"0", "1"})
            for (const char *floor : {"BM_DecryptParse/churn:", "BM_BareParse/churn:"})
                benchcpu::PrintRatio(reporter, std::string("BM_ApplyBatch/churn:") + k + "/" + size,
                                     floor + std::string(k) + "/" + size);
    }
    // The same ratio from the load and its floor measured in turn (BM_LoadAgainstFloor).
    for (const char *n : {"1000", "10000"}) {
        const std::string paired = std::string("BM_LoadAgainstFloor/participants:") + n + "/min_time:2.000";
        double load = 0, floor = 0;
        if (reporter.Median(paired, load, "load_us") && reporter.Median(paired, floor, "floor_us") && floor > 0)
            std::printf(
                "  load of %s measured in turn with its decrypt-and-parse floor (warm): %.0f us / %.0f us = %.2f\n", n,
                load, floor, load / floor);
    }
    benchmark::Shutdown();
    return 0;
}
