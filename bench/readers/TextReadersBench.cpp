// The readers that search outside text for a pattern, each on inputs of 1 KiB to 1 MiB: an invitation's
// description made of partner links of 4 KiB (below that, one link of the whole size), every one searched for the
// partner hosts and refused; one long meeting link; a room address of a web reply with a long host; a long
// meeting number; a long event-directory path. The figure of each size is ns_per_byte; printed last, for each reader, its ns_per_byte at 1 MiB over that
// at 1 KiB, from the medians of the repetitions: near 1 when the reader's time grows with the input and no faster.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "MedianRatioReporter.h"
#include "Network/KRCConnectionChannel.h"
#include "Utils.h"

namespace {

using Text = Pmx::CStringT<char>;

constexpr int64_t kSmall = 1 << 10, kLarge = 1 << 20;

void PerByte(benchmark::State &state, size_t bytes) {
    state.counters["ns_per_byte"] = benchmark::Counter(double(state.iterations()) * double(bytes) / 1e9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string PartnerLinks(size_t size) {
    const size_t length = std::min<size_t>(size, 4096);
    const std::string link = "https://ringcentral" + std::string(length - 40, 'a') + ".kalo.us/j/123456789 ";
    std::string text;
    while (text.size() + link.size() <= size)
        text += link;
    return text + std::string(size - text.size(), 'b');
}

void BM_InvitationPartnerLinks(benchmark::State &state) {
    const Text text(PartnerLinks(size_t(state.range(0))));
    for (auto _ : state) {
        GOOGCalendarEvent_s event;
        benchmark::DoNotOptimize(CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(text, event));
    }
    PerByte(state, text.length());
}

void BM_InvitationOneLongLink(benchmark::State &state) {
    const std::string head = "https://kalo.us/j/123456789?x=";
    const Text text(head + std::string(size_t(state.range(0)) - head.size(), 'a'));
    for (auto _ : state) {
        GOOGCalendarEvent_s event;
        benchmark::DoNotOptimize(CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(text, event));
    }
    PerByte(state, text.length());
}

void BM_RoomAddressHost(benchmark::State &state) {
    const std::string scheme = "ssl|pkg|rlb://";
    const Text address(scheme + std::string(size_t(state.range(0)) - scheme.size() - 4, 'h') + ":443");
    for (auto _ : state)
        benchmark::DoNotOptimize(KRC::KRCConnectionChannel::ExtractIPAddress(address));
    PerByte(state, address.length());
}

void BM_MeetingNumberDigitLeading(benchmark::State &state) {
    const std::string number(size_t(state.range(0)), '7');
    for (auto _ : state)
        benchmark::DoNotOptimize(KRCSDK::Utils::IsDigitNumberLeading(number));
    PerByte(state, number.size());
}

void BM_EventDirectoryPath(benchmark::State &state) {
    std::string path;
    while (path.size() + 5 <= size_t(state.range(0)))
        path += "/ejxy";
    path.resize(size_t(state.range(0)), 'x');
    const Text text(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(CKMCalenderUtility::IsEventDirectoryAttendeeJoinUrl(text));
    PerByte(state, path.size());
}

const char *const kReaders[] = {"BM_InvitationPartnerLinks", "BM_InvitationOneLongLink", "BM_RoomAddressHost",
                                "BM_MeetingNumberDigitLeading", "BM_EventDirectoryPath"};

} // namespace

BENCHMARK(BM_InvitationPartnerLinks)->RangeMultiplier(4)->Range(kSmall, kLarge);
BENCHMARK(BM_InvitationOneLongLink)->RangeMultiplier(4)->Range(kSmall, kLarge);
BENCHMARK(BM_RoomAddressHost)->RangeMultiplier(4)->Range(kSmall, kLarge);
BENCHMARK(BM_MeetingNumberDigitLeading)->RangeMultiplier(4)->Range(kSmall, kLarge);
BENCHMARK(BM_EventDirectoryPath)->RangeMultiplier(4)->Range(kSmall, kLarge);

int main(int argc, char **argv) {
    logging::SetMinLogLevel(4); // the readers' lines are not what is measured
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *reader : kReaders) {
        double small = 0, large = 0;
        if (!reporter.Median(std::string(reader) + "/" + std::to_string(kSmall), small, "ns_per_byte") ||
            !reporter.Median(std::string(reader) + "/" + std::to_string(kLarge), large, "ns_per_byte") || small <= 0)
            continue;
        std::printf("%s: ns_per_byte %.3f at 1 KiB, %.3f at 1 MiB, ratio 1 MiB/1 KiB %.2f\n", reader, small, large,
                    large / small);
    }
    benchmark::Shutdown();
    return 0;
}
