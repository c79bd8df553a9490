// A year of a daily meeting at 09:30 in Europe/Berlin (both daylight-saving changes inside), with
// every Sunday's occurrence cancelled, expanded by the calendar core (rule text read, zone looked
// up, exceptions left out), beside the bare libical iteration of the same rule and start in the
// same zone, which is what the core's expansion costs at least. The ratio, from the medians of the
// repetitions, is printed last.

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <cstdio>
#include <ctime>
#include <set>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Core/RecurrenceRuleHelper.h"
#include "MedianRatioReporter.h"

namespace {

constexpr const char *kRule = "RRULE:FREQ=DAILY";
constexpr const char *kStart = "2024-01-01T09:30:00";
constexpr const char *kZone = "Europe/Berlin";

int64_t BenchUtc(int y, int mo, int d) {
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    return static_cast<int64_t>(timegm(&t));
}

const int64_t kWindowStart = BenchUtc(2024, 1, 1);
const int64_t kWindowEnd = BenchUtc(2025, 1, 1);

// The cancelled Sundays, as the core receives them (epoch seconds of the occurrences' starts).
std::set<int64_t> Exceptions() {
    std::set<int64_t> out;
    std::vector<int64_t> all;
    kalo_calendarapp::RecurrenceRuleHelper::GetInstance()->ExpandRecurrence(kRule, kStart, kZone, kWindowStart,
                                                                             kWindowEnd, {}, all);
    for (int64_t t : all) {
        const time_t tt = static_cast<time_t>(t);
        struct tm parts {};
        gmtime_r(&tt, &parts);
        if (parts.tm_wday == 0) out.insert(t);
    }
    return out;
}

void BM_ExpandYear_core(benchmark::State &state) {
    logging::SetMinLogLevel(3);
    const std::set<int64_t> exceptions = Exceptions();
    std::vector<int64_t> starts;
    for (auto _ : state) {
        kalo_calendarapp::RecurrenceRuleHelper::GetInstance()->ExpandRecurrence(kRule, kStart, kZone, kWindowStart,
                                                                                 kWindowEnd, exceptions, starts);
        benchmark::DoNotOptimize(starts.data());
    }
    if (starts.size() != 366 - 52) state.SkipWithError("unexpected occurrence count");
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_ExpandYear_libical(benchmark::State &state) {
    const std::set<int64_t> exceptions = Exceptions();
    const struct icalrecurrencetype recur = icalrecurrencetype_from_string("FREQ=DAILY");
    icaltimezone *zone = icaltimezone_get_builtin_timezone(kZone);
    struct icaltimetype start = icaltime_from_string("20240101T093000");
    start = icaltime_set_timezone(&start, zone);
    std::vector<int64_t> starts;
    for (auto _ : state) {
        starts.clear();
        icalrecur_iterator *it = icalrecur_iterator_new(recur, start);
        for (struct icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
             t = icalrecur_iterator_next(it)) {
            const int64_t at = static_cast<int64_t>(icaltime_as_timet_with_zone(t, zone));
            if (at >= kWindowEnd) break;
            if (!exceptions.count(at)) starts.push_back(at);
        }
        icalrecur_iterator_free(it);
        benchmark::DoNotOptimize(starts.data());
    }
    if (starts.size() != 366 - 52) state.SkipWithError("unexpected occurrence count");
    state.SetItemsProcessed(int64_t(state.iterations()));
}

BENCHMARK(BM_ExpandYear_core);
BENCHMARK(BM_ExpandYear_libical);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double core = 0, bare = 0;
    if (reporter.Median("BM_ExpandYear_core", core) && reporter.Median("BM_ExpandYear_libical", bare))
        std::printf("\nyears expanded per second, core / bare libical: %.1f / %.1f = %.2f\n", core, bare, core / bare);
    benchmark::Shutdown();
    return 0;
}
