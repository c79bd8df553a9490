#pragma once
// Prints the table as usual and keeps each run's counters (items per second and any other), so that
// ratios between two benchmarks of the same run come from the medians of their repetitions (a single
// run is its own median).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

class MedianRatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a run written to a file stays plain text.
    MedianRatioReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            for (const auto &[counter, value] : r.counters)
                rates[r.benchmark_name() + '\n' + counter].push_back(double(value));
        }
    }
    bool Median(const std::string &name, double &out, const std::string &counter = "items_per_second") const {
        auto it = rates.find(name + '\n' + counter);
        if (it == rates.end() || it->second.empty()) return false;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        out = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        return true;
    }

private:
    std::map<std::string, std::vector<double>> rates;
};

} // namespace benchratio
