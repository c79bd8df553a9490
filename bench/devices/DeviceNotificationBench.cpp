// What one HWIO device notification (a card with 16 output channels, each with its assignment,
// configurations and supported formats) and one NDI usage notification (12 outputs with their pinned
// sources) cost the core after the link has handed the message over (a room paired over the broker
// sends it in the clear): decode the envelope, route it, convert it, post it, and let the helper apply
// it (HWIO: its sinks receive the device list; NDI: the meeting context stores the usage with its
// change notification, then the sinks).
// The floor beside each is the bare protobuf parse of the same bytes. Compare BM_ParseAndApply/<n>/<l>
// with BM_BareParse/<n> of the same run (n: 0 HWIO, 1 NDI; l: the minimum log level; toFile:1 the lines
// written to a log file as in the product, toFile:0 no sink taking them). The headline is the whole
// process's processor time per notification (all_threads_us: the logging thread, which makes and writes
// the lines, among it, flushed at the end of the run), the routing thread's (thread_us) beside it. The
// ratios to the bare parse are printed at the end from the medians of the repetitions (run with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true). BM_LogWriteFloor/<n>: the bytes one
// notification writes to the log file at level 2, written again with nothing formatted (see LogWriteFloor.h);
// the program prints each notification's routing thread, this floor and the making of its lines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "BenchLogFile.h"
#include "Common/KRCServiceManager.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCNDIHelper.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "LogWriteFloor.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "RoomOutputPayloads.h"

namespace {

namespace kp = us::kalo::kalopresence;
using namespace benchpayloads;

std::string Bytes(int64_t which) { return (which ? NdiUsage(12) : HwioList(16)).SerializeAsString(); }

// A public-layer sink that keeps what it is told, as the SDK's public helpers do.
struct KeepingSink : KRC::IKRCHWIOHelperSink, KRC::IKRCNDIHelperSink {
    KRC::KRCHWIOInfo devices;
    KRC::KRCNDIUsageInfo usage;
    int calls = 0;
    void OnHWIOListDevicesResult(int, const KRC::KRCHWIOInfo &info) override {
        devices = info;
        ++calls;
    }
    void OnNDIUsageNotification(const KRC::KRCNDIUsageInfo &info) override {
        usage = info;
        ++calls;
    }
    // One sink on the session's HWIO and NDI helpers.
    static std::shared_ptr<KeepingSink> On(KRC::KRCKaloRoomsService &session) {
        auto sink = std::make_shared<KeepingSink>();
        std::dynamic_pointer_cast<KRC::KRCHWIOHelper>(session.GetServiceHelper("KRCHWIO").lock())->AddSink(sink);
        std::dynamic_pointer_cast<KRC::KRCNDIHelper>(session.GetServiceHelper("KRCNDI").lock())->AddSink(sink);
        return sink;
    }
};

void BM_ParseAndApply(benchmark::State &state) {
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session("bench-devices", 0);
        PairOverBroker(session);
        const std::shared_ptr<KeepingSink> sink = KeepingSink::On(session);
        std::unique_ptr<benchlog::FileSink> file;
        if (state.range(2)) {
            file = std::make_unique<benchlog::FileSink>("devices");
            if (!file->ok()) state.SkipWithError("no log file");
        }
        logging::SetMinLogLevel(static_cast<int>(state.range(1)));
        const std::string wire = Bytes(state.range(0));
        benchcpu::Meter meter;
        for (auto _ : state)
            Route(session, wire);
        meter.Finish(state); // the lines of the run made and written
        logging::SetMinLogLevel(2);
        if (sink->calls != state.iterations()) state.SkipWithError("a notification did not reach the sink");
        const bool applied = state.range(0) ? session.GetRawMeetingContext()->GetNdiUsageInfo().sources.size() == 12
                                            : sink->devices.deviceInfos.size() == 1 &&
                                                  sink->devices.deviceInfos[0].channelInfos.size() == 16;
        if (!applied) state.SkipWithError("the notification was not applied whole");
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_ParseAndApply)
    ->ArgsProduct({{0, 1}, {2, 3}, {0}})
    ->ArgsProduct({{0, 1}, {2}, {1}})
    ->ArgNames({"kind", "logLevel", "toFile"});

// The log's write floor of a notification (see LogWriteFloor.h): the bytes one notification at level 2 writes
// to the log file (after a first one, as the loop's are), written again with one write per MiB of notifications.
void BM_LogWriteFloor(benchmark::State &state) {
    std::string bytes;
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session("bench-devices", 0);
        PairOverBroker(session);
        const std::shared_ptr<KeepingSink> sink = KeepingSink::On(session);
        logging::SetMinLogLevel(2);
        const std::string wire = Bytes(state.range(0));
        const auto notify = [&] { Route(session, wire); };
        notify();
        bytes = benchlog::BytesLogged(notify);
    }
    KRC::IKRCServiceManager::DestroyInstance();
    benchlog::RunWriteFloor(state, bytes);
}
BENCHMARK(BM_LogWriteFloor)->Arg(0)->Arg(1)->ArgName("kind");

// A notification with the log file and the work it cannot leave out, measured in turn in every iteration, as the
// session's receive is against its floors: a batch of notifications parsed and applied (their lines made and
// written: a flush ends the batch), the same number of bare parses of their bytes (the parse floor), and one write
// of the bytes the batch writes to its log file (the write floor, as BM_LogWriteFloor writes them). The order turns
// from one iteration to the next, so that the parts see the same machine a few milliseconds apart and their ratio
// holds on a loaded one. Counters: each part's processor time per notification, all threads.
void BM_NotificationAgainstFloors(benchmark::State &state) {
    constexpr int kBatch = 64;
    const std::string wire = Bytes(state.range(0));
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session("bench-devices", 0);
        PairOverBroker(session);
        const std::shared_ptr<KeepingSink> sink = KeepingSink::On(session);
        logging::SetMinLogLevel(2);
        const auto notify = [&] { Route(session, wire); };
        notify();
        std::string batchBytes;
        const std::string bytes = benchlog::BytesLogged(notify);
        for (int i = 0; i < kBatch; ++i)
            batchBytes += bytes;
        benchlog::FileSink file("devices");
        benchlog::FileWriteFloor floor;
        if (!file.ok() || !floor.ok() || bytes.empty()) {
            state.SkipWithError("no log file");
        } else {
            logging::SetMinLogLevel(2);
            enum Part { kApply, kParse, kWrite, kParts };
            double spent[kParts] = {};
            bool ok = true;
            int turn = 0;
            const int callsBefore = sink->calls;
            for (auto _ : state) {
                for (int k = 0; k < kParts; ++k) {
                    const int part = (turn + k) % kParts;
                    const double start = benchcpu::ProcessMicros();
                    switch (part) {
                    case kApply:
                        for (int i = 0; i < kBatch; ++i)
                            notify();
                        logging::Logging_Flush();
                        break;
                    case kParse:
                        for (int i = 0; i < kBatch; ++i) {
                            kp::KaloPresenceMessage env;
                            ok &= env.ParseFromString(wire);
                            benchmark::DoNotOptimize(env);
                        }
                        break;
                    default:
                        ok &= floor.Write(batchBytes);
                        break;
                    }
                    spent[part] += benchcpu::ProcessMicros() - start;
                }
                ++turn;
            }
            const double n = double(state.iterations()) * kBatch;
            if (!ok || sink->calls - callsBefore != int(n)) state.SkipWithError("a part failed");
            state.counters["apply_us"] = spent[kApply] / n;
            state.counters["parse_floor_us"] = spent[kParse] / n;
            state.counters["write_floor_us"] = spent[kWrite] / n;
            state.counters["bytes"] = double(bytes.size());
        }
        logging::SetMinLogLevel(2);
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_NotificationAgainstFloors)->Arg(0)->Arg(1)->ArgName("kind")->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State &state) { BareParse(state, Bytes(state.range(0))); }
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1);

} // namespace

// Each notification's time against the bare parse of its bytes, from the medians of the run's repetitions.
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nparse and apply / bare parse (processor time per notification):\n");
    for (const char *kind : {"0", "1"})
        for (const char *level : {"2/toFile:0", "3/toFile:0", "2/toFile:1"}) {
            const std::string name = std::string("BM_ParseAndApply/kind:") + kind + "/logLevel:" + level;
            benchcpu::PrintRatio(reporter, name, std::string("BM_BareParse/") + kind,
                                 (name + (kind[0] == '0' ? " HWIO" : " NDI")).c_str());
        }
    // Where a notification with the log file goes: the routing thread, the kernel's least for writing the bytes of
    // its lines (the write floor), and the rest, the making of the lines.
    for (const char *kind : {"0", "1"}) {
        const std::string name = std::string("BM_ParseAndApply/kind:") + kind + "/logLevel:2/toFile:1";
        const std::string floor = std::string("BM_LogWriteFloor/kind:") + kind;
        double all = 0, routing = 0, write = 0, bytes = 0, parse = 0;
        if (reporter.Median(name, all, "all_threads_us") && reporter.Median(name, routing, "thread_us") &&
            reporter.Median(floor, write, "all_threads_us") && reporter.Median(floor, bytes, "bytes") &&
            reporter.Median(std::string("BM_BareParse/") + kind, parse, "all_threads_us") && parse > 0)
            std::printf("%s with the log file, per notification: %.2f us (%.2fx the parse): routing thread %.2f, "
                        "writing its %.0f bytes at least %.2f (%.2fx), making the lines %.2f; %.2fx (parse + write "
                        "floor)\n",
                        kind[0] == '0' ? "HWIO" : "NDI", all, all / parse, routing, bytes, write, write / parse,
                        all - routing - write, all / (parse + write));
    }
    // The same from the parts measured in turn (BM_NotificationAgainstFloors).
    for (const char *kind : {"0", "1"}) {
        const std::string paired = std::string("BM_NotificationAgainstFloors/kind:") + kind + "/min_time:1.000";
        double apply = 0, parse = 0, write = 0;
        if (reporter.Median(paired, apply, "apply_us") && reporter.Median(paired, parse, "parse_floor_us") &&
            reporter.Median(paired, write, "write_floor_us") && parse + write > 0)
            std::printf("%s with the log file, measured in turn with its floors: %.2f us = %.2fx (parse %.2f + write "
                        "floor %.2f)\n",
                        kind[0] == '0' ? "HWIO" : "NDI", apply, apply / (parse + write), parse, write);
    }
    benchmark::Shutdown();
    return 0;
}
