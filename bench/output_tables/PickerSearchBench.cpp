// One search in the participant picker over the room's participant table, offscreen, after an accessibility client
// (a screen reader) read every cell of the picker's list, at 100 and 1,000 participants, in this thread's processor
// time (all the work is in it: a machine busy with other work, as a small one running the tests beside, makes the
// wall time of one reading or one search grow without the work growing). x_floor: its time over the
// same search in a picker nobody read, measured in the same run (floor_ms); read_ms: the client's reading, which is
// not measured, and read_us_per_cell the same per cell read. Each search runs in a fresh picker, for a reading holds
// its cells until the next reset of the rows.
// Each reports an error past fifty times the floor.
// BM_PickerReadingGrowsWithTheMeeting: a full reading at 1,000 people over one at 100, per cell read (x_per_cell; a
// reading that grew with the square of the meeting would give ten): it reports an error above three.

#include <QAccessible>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BenchSmoke.h"
#include "PickerPeople.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include <QStandardItemModel>

#include "ParticipantRowEdits.h"
#include "room/ParticipantRows.h"

namespace {

// The most a search, a join or a leave after a full reading may cost over the same unread (about five at 1,000 people).
constexpr double kBound = 50;

void fill(ParticipantListModel &model, int people) {
    for (int i = 0; i < people; ++i)
        ParticipantRowEdits::put(model, pickerbench::Person(i, 4));
}

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double msSince(double start) { return threadMs() - start; }

struct Picker {
    ParticipantsSelectionDialog dialog;
    QTableView *list() { return dialog.findChild<QTableView *>(QStringLiteral("dante_tableview")); }
    explicit Picker(QStandardItemModel &model) {
        dialog.setParticipantsModel(&model);
        dialog.show();
    }
    // The cells read, and the reading's time in milliseconds.
    std::pair<int, double> readEveryCell() {
        const double start = threadMs();
        const int cells = pickerbench::ReadEveryCell(list());
        return {cells, msSince(start)};
    }
    // One search that leaves the people whose number holds a 7 (one in ten at 100, 271 of 1,000), in milliseconds.
    double searchMs() {
        const double start = threadMs();
        dialog.findChild<QLineEdit *>(QStringLiteral("search_lineEdit"))->setText(QStringLiteral("7"));
        return msSince(start);
    }
};

void BM_PickerSearchAfterEveryCellWasRead(benchmark::State &state) {
    ParticipantListModel model;
    fill(model, int(state.range(0)));
    QAccessible::setActive(true);
    double floor = 0;
    constexpr int kFloorRuns = 5;
    for (int i = 0; i < kFloorRuns; ++i)
        floor += Picker(model).searchMs();
    floor /= kFloorRuns;
    double searched = 0, read = 0, cells = 0;
    for (auto _ : state) {
        auto picker = std::make_unique<Picker>(model);
        const auto [count, ms] = picker->readEveryCell();
        read += ms;
        cells += count;
        const double search = picker->searchMs();
        state.SetIterationTime(search / 1e3);
        searched += search;
    }
    QAccessible::setActive(false);
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["read_ms"] = read / n;
    state.counters["read_us_per_cell"] = cells > 0 ? read * 1e3 / cells : 0;
    const double ratio = floor > 0 ? searched / n / floor : 0;
    state.counters["x_floor"] = ratio;
    // A reading that made each search walk every cell it holds, once a run of rows, costs thousands of times the floor.
    if (ratio > kBound) state.SkipWithError("a search after a full reading costs more than fifty times one unread");
}

BENCHMARK(BM_PickerSearchAfterEveryCellWasRead)
    ->Arg(100)
    ->Iterations(benchsmoke::Iterations(10))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerSearchAfterEveryCellWasRead)
    ->Arg(1000)
    ->Iterations(benchsmoke::Iterations(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PickerReadingGrowsWithTheMeeting(benchmark::State &state) {
    ParticipantListModel small, large;
    fill(small, 100);
    fill(large, 1000);
    QAccessible::setActive(true);
    // The least of each over the iterations: a pause of the machine in one reading does not make it grow.
    double smallPerCell = 0, largePerCell = 0;
    for (auto _ : state) {
        // Each reading in a fresh picker, the smaller first and the larger measured.
        const auto [smallCells, smallMs] = Picker(small).readEveryCell();
        const auto [largeCells, largeMs] = Picker(large).readEveryCell();
        state.SetIterationTime(largeMs / 1e3);
        const double smallNow = smallMs / smallCells, largeNow = largeMs / largeCells;
        smallPerCell = smallPerCell > 0 ? std::min(smallPerCell, smallNow) : smallNow;
        largePerCell = largePerCell > 0 ? std::min(largePerCell, largeNow) : largeNow;
    }
    QAccessible::setActive(false);
    const double ratio = smallPerCell > 0 ? largePerCell / smallPerCell : 0;
    state.counters["x_per_cell"] = ratio;
    if (ratio > 3)
        state.SkipWithError("a reading of 1,000 people costs more than three times as much a cell as one of 100");
}

BENCHMARK(BM_PickerReadingGrowsWithTheMeeting)
    ->Iterations(benchsmoke::Iterations(10, 5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
