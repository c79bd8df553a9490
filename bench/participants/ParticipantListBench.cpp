// What a 1,000-participant meeting costs the core once the link has handed the decrypted messages
// over, with the room's messages made by the simulated room's own models:
//  - BM_LoadThousand: the meeting-ready notice (snapshot with the first page) and the answers to the
//    19 further page requests and the left-participants request, routed, converted and applied to the
//    meeting's participant list; the counter per_page is the time per page (20 pages, the notice
//    included). Each iteration starts from an empty list.
//  - BM_ApplyBatch/<k>: one batch of 100 changes into the loaded list (k 0: 100 updates, hands up and
//    down in turns; k 1: 50 leave and 50 updates, then the same 50 come back with 50 updates).
//  - BM_HeartbeatTick: the room session's timer tick with the list loaded and nothing pending.
// The floor: BM_BareParse/<k>, the bare protobuf parse of one page of 50 (k 0) and of one 100-change
// batch (k 1). Compare each with its floor from the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "RoomOutputPayloads.h"
#include "SimulatedMeeting.h"

namespace {

constexpr int kParticipants = 1000;
constexpr int kBatch = 100;

// A room session of the core, fed as the link feeds it.
class CoreMeeting {
public:
    CoreMeeting() { logging::SetMinLogLevel(3); }
    ~CoreMeeting() { logging::SetMinLogLevel(2); }
    KRC::KRCParticipantList &List() { return *m_session.GetRawMeetingContext()->MeetingParticipantList; }
    void Feed(const std::string &wire) { benchpayloads::Route(m_session.GetParserManager(), wire); }
    void Load(const std::vector<std::string> &messages) {
        for (const auto &m : messages)
            Feed(m);
    }
    void Tick() { m_session.OnTimer(); }

private:
    KRC::KRCKaloRoomsService m_session{"bench-participants", 0};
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

void BM_LoadThousand(benchmark::State &state) {
    const benchmeeting::SimulatedMeeting room(kParticipants);
    const std::vector<std::string> load = room.FullLoad();
    WithCore([&](CoreMeeting &core) {
        for (auto _ : state) {
            state.PauseTiming();
            core.List().CleanUp();
            state.ResumeTiming();
            core.Load(load);
        }
        if (core.List().ParticipantCount() != kParticipants) state.SkipWithError("the list was not loaded whole");
    });
    state.counters["pages"] = static_cast<double>(load.size());
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.iterations() * load.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadThousand)->Unit(benchmark::kMillisecond);

void BM_ApplyBatch(benchmark::State &state) {
    const benchmeeting::SimulatedMeeting room(kParticipants);
    const bool churn = state.range(0) != 0;
    const std::string batches[2] = {churn ? room.LeaveOrReturnBatch(kBatch / 2, true) : room.HandsBatch(kBatch, true),
                                    churn ? room.LeaveOrReturnBatch(kBatch / 2, false)
                                          : room.HandsBatch(kBatch, false)};
    WithCore([&](CoreMeeting &core) {
        core.Load(room.FullLoad());
        if (core.List().ParticipantCount() != kParticipants) return state.SkipWithError("the list was not loaded");
        size_t turn = 0;
        for (auto _ : state)
            core.Feed(batches[turn++ & 1]);
        const int expected = churn && (turn & 1) ? kParticipants - kBatch / 2 : kParticipants;
        if (core.List().ParticipantCount() != expected) state.SkipWithError("a batch was not applied");
    });
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ApplyBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeartbeatTick(benchmark::State &state) {
    const benchmeeting::SimulatedMeeting room(kParticipants);
    WithCore([&](CoreMeeting &core) {
        core.Load(room.FullLoad());
        for (int i = 0; i < 4; ++i)
            core.Tick(); // what the load left pending is announced
        for (auto _ : state)
            core.Tick();
        if (core.List().ParticipantCount() != kParticipants) state.SkipWithError("the list was not loaded");
    });
}
BENCHMARK(BM_HeartbeatTick)->Unit(benchmark::kMicrosecond);

void BM_BareParse(benchmark::State &state) {
    const benchmeeting::SimulatedMeeting room(kParticipants);
    benchpayloads::BareParse(state, state.range(0) ? room.HandsBatch(kBatch, true) : room.ListPage(50, false));
}
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
