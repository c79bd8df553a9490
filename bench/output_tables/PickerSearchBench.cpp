// One search in the participant picker over the room's participant table (101 columns, 94 of them hidden), offscreen,
// after an accessibility client (a screen reader) read every cell, at 20 and 50 participants. x_floor: its time over
// the same search in a picker nobody read, measured in the same run; read_ms: the client's reading, which is not
// measured. Each search runs in a fresh picker, for a reading holds its cells until the next reset of the rows.
// The client reads the hidden columns too, and letting go of the cells it holds costs time that grows faster than
// their number (over a second at 50 people, tens of seconds at 100): larger meetings are left out of the run.

#include <QAccessible>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSmoke.h"
#include "PickerPeople.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include <QStandardItemModel>

#include "ParticipantRowEdits.h"
#include "room/ParticipantRows.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<KRCSDK::MeetingParticipant> meeting(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i)
        list.push_back(pickerbench::Person(i, 4));
    return list;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Picker {
    ParticipantsSelectionDialog dialog;
    QTableView *list() { return dialog.findChild<QTableView *>(QStringLiteral("dante_tableview")); }
    explicit Picker(QStandardItemModel &model) {
        dialog.setParticipantsModel(&model);
        dialog.show();
    }
    void readEveryCell() { pickerbench::ReadEveryCell(list()); }
    // One search that leaves the people whose number holds a 7 (one in ten at 20 and at 50), in milliseconds.
    double searchMs() {
        const auto start = Clock::now();
        dialog.findChild<QLineEdit *>(QStringLiteral("search_lineEdit"))->setText(QStringLiteral("7"));
        return msSince(start);
    }
};

void BM_PickerSearchAfterEveryCellWasRead(benchmark::State &state) {
    QStandardItemModel model;
    ParticipantRows::setUp(model);
    for (const KRCSDK::MeetingParticipant &p : meeting(int(state.range(0))))
        ParticipantRowEdits::put(model, p);
    QAccessible::setActive(true);
    double floor = 0;
    constexpr int kFloorRuns = 5;
    for (int i = 0; i < kFloorRuns; ++i)
        floor += Picker(model).searchMs();
    floor /= kFloorRuns;
    double searched = 0, read = 0;
    for (auto _ : state) {
        auto picker = std::make_unique<Picker>(model);
        const auto start = Clock::now();
        picker->readEveryCell();
        read += msSince(start);
        const double ms = picker->searchMs();
        state.SetIterationTime(ms / 1e3);
        searched += ms;
    }
    QAccessible::setActive(false);
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["read_ms"] = read / n;
    state.counters["x_floor"] = floor > 0 ? searched / n / floor : 0;
}

BENCHMARK(BM_PickerSearchAfterEveryCellWasRead)
    ->Arg(20)
    ->Iterations(benchsmoke::Iterations(10))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerSearchAfterEveryCellWasRead)
    ->Arg(50)
    ->Iterations(benchsmoke::Iterations(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
