// Joins and leaves reaching a shown participant picker of a 1,000-person meeting after an accessibility client (a
// screen reader) read every cell, offscreen. x_unread: their time over the same joins and leaves reaching a picker
// nobody read, measured in the same run; first_ms: the first of them after the reading, which lets go of the cells
// read (once, about half what the reading took), and read_ms the reading, both outside the iterations. Arg: people
// who join together, then leave together (1: one at a time; 100: a burst).

#include <QAccessible>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "PickerPeople.h"
#include "room/ParticipantTableModel.h"

namespace {

using Clock = std::chrono::steady_clock;

KRCSDK::MeetingParticipant person(int i) { return pickerbench::Person(i, 5); }

std::vector<KRCSDK::MeetingParticipant> meeting(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i)
        list.push_back(person(i * 2)); // even numbers: each newcomer's name falls between two of them
    return list;
}

void readEveryCell(ParticipantsSelectionDialog &dialog) {
    QAccessibleTableInterface *cells = QAccessible::queryAccessibleInterface(dialog.tableView())->tableInterface();
    int read = 0;
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (QAccessibleInterface *cell = cells->cellAt(r, c)) read += !cell->text(QAccessible::Name).isNull();
    benchmark::DoNotOptimize(read);
}

// `together` people join, then leave, in the middle of the meeting, in milliseconds.
double joinAndLeaveMs(ParticipantTableModel &model, int together, int round) {
    const auto start = Clock::now();
    for (int i = 0; i < together; ++i)
        model.put(person(1001 + 2 * ((round * together + i) % 500)));
    for (int i = 0; i < together; ++i)
        model.remove(1000 + 1001 + 2 * ((round * together + i) % 500));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_PickerJoinsAndLeavesAfterEveryCellWasRead(benchmark::State &state) {
    const int together = int(state.range(0));
    ParticipantTableModel model;
    model.follow(meeting(1000));
    ParticipantsSelectionDialog dialog;
    dialog.setParticipantsModel(&model);
    dialog.show();
    QAccessible::setActive(true);
    QAccessible::queryAccessibleInterface(dialog.tableView());
    double unread = 0;
    constexpr int kUnreadRounds = 10;
    for (int i = 0; i < kUnreadRounds; ++i)
        unread += joinAndLeaveMs(model, together, i);
    unread /= kUnreadRounds;
    auto start = Clock::now();
    readEveryCell(dialog);
    const double reading = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int round = kUnreadRounds;
    const double first = joinAndLeaveMs(model, together, round++);
    double read = 0;
    for (auto _ : state) {
        const double ms = joinAndLeaveMs(model, together, round++);
        state.SetIterationTime(ms / 1e3);
        read += ms;
    }
    QAccessible::setActive(false);
    const double n = double(state.iterations());
    state.counters["unread_ms"] = unread;
    state.counters["read_ms"] = reading;
    state.counters["first_ms"] = first;
    state.counters["x_unread"] = unread > 0 ? read / n / unread : 0;
}

BENCHMARK(BM_PickerJoinsAndLeavesAfterEveryCellWasRead)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerJoinsAndLeavesAfterEveryCellWasRead)
    ->Arg(100)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
