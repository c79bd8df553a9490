// Joins and leaves reaching a shown participant picker of a 50-person meeting after an accessibility client (a
// screen reader) read every cell (the hidden columns too; the cells it holds make each change cost time that grows
// faster than their number, so larger meetings are left out of the run), offscreen, in this thread's processor time
// (all the work is in it). x_unread: their time over the same joins and leaves reaching a picker of another meeting of
// 50 that nobody read, measured in turn with them in the same run (unread_ms its time); x_unread_all_threads: the same
// over every thread of the process; first_ms: the first of them after the reading, which lets go of the cells read
// (once, about half what the reading took), and read_ms the reading, both outside the iterations. Arg: people who join
// together, then leave together (1: one at a time; 10: a burst).

#include <QAccessible>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "BenchSmoke.h"
#include "PickerPeople.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include <QStandardItemModel>

#include "ParticipantRowEdits.h"
#include "room/ParticipantRows.h"

namespace {

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double threadMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
// Every thread's, an accessibility bridge's among them.
double processMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

// The processor time of some joins and leaves: this thread's and the whole process's.
struct Cost {
    double thread = 0, all = 0;
    Cost &operator+=(const Cost &o) {
        thread += o.thread;
        all += o.all;
        return *this;
    }
};

constexpr int kPeople = 50;

KRCSDK::MeetingParticipant person(int i) { return pickerbench::Person(i, 5); }

std::vector<KRCSDK::MeetingParticipant> meeting(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i)
        list.push_back(person(i * 2)); // even numbers: each newcomer's name falls between two of them
    return list;
}

// A shown picker over a meeting of its own, its table known to the accessibility client.
struct Picker {
    QStandardItemModel model;
    ParticipantsSelectionDialog dialog;
    QTableView *list() { return dialog.findChild<QTableView *>(QStringLiteral("dante_tableview")); }
    Picker() {
        ParticipantRows::setUp(model);
        for (const KRCSDK::MeetingParticipant &p : meeting(kPeople))
            ParticipantRowEdits::put(model, p);
        dialog.setParticipantsModel(&model);
        dialog.show();
        QAccessible::queryAccessibleInterface(list());
    }
    void readEveryCell() { pickerbench::ReadEveryCell(list()); }
    // `together` people join, then leave, in the middle of the meeting, in milliseconds.
    Cost joinAndLeaveMs(int together, int round) {
        const double start = threadMs(), startAll = processMs();
        for (int i = 0; i < together; ++i)
            ParticipantRowEdits::put(model, person(1 + 2 * ((round * together + i) % (kPeople - 1))));
        for (int i = 0; i < together; ++i)
            ParticipantRowEdits::remove(model, 1000 + 1 + 2 * ((round * together + i) % (kPeople - 1)));
        return {threadMs() - start, processMs() - startAll};
    }
};

void BM_PickerJoinsAndLeavesAfterEveryCellWasRead(benchmark::State &state) {
    const int together = int(state.range(0));
    QAccessible::setActive(true);
    {
        Picker read, unread;
        int round = 0;
        for (constexpr int kWarmUp = 5; round < kWarmUp; ++round) {
            read.joinAndLeaveMs(together, round);
            unread.joinAndLeaveMs(together, round);
        }
        const double start = threadMs();
        read.readEveryCell();
        const double reading = threadMs() - start;
        const double first = read.joinAndLeaveMs(together, round++).thread;
        Cost readMs, unreadMs;
        for (auto _ : state) {
            unreadMs += unread.joinAndLeaveMs(together, round);
            const Cost ms = read.joinAndLeaveMs(together, round++);
            state.SetIterationTime(ms.thread / 1e3);
            readMs += ms;
        }
        const double n = double(state.iterations());
        state.counters["unread_ms"] = unreadMs.thread / n;
        state.counters["read_ms"] = reading;
        state.counters["first_ms"] = first;
        state.counters["x_unread"] = unreadMs.thread > 0 ? readMs.thread / unreadMs.thread : 0;
        state.counters["x_unread_all_threads"] = unreadMs.all > 0 ? readMs.all / unreadMs.all : 0;
    }
    QAccessible::setActive(false);
}

BENCHMARK(BM_PickerJoinsAndLeavesAfterEveryCellWasRead)
    ->Arg(1)
    ->Iterations(benchsmoke::Iterations(20))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerJoinsAndLeavesAfterEveryCellWasRead)
    ->Arg(10)
    ->Iterations(benchsmoke::Iterations(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
