// Joins and leaves reaching a shown participant picker after an accessibility client (a screen reader) read every
// cell of its list, offscreen, in this thread's processor time (all the work is in it), at 100 and 1,000 people.
// x_unread: their time over the same joins and leaves reaching a picker of another meeting of as many that nobody
// read, measured in turn with them in the same run (unread_ms its time), an error past fifty; x_unread_all_threads:
// the same over every thread of the process; first_ms: the first of them after the reading, and read_ms the reading,
// both outside the iterations. Args: the meeting, and the people who join together, then leave together (1: one at a
// time; 10: a burst).
// BM_PickerWholeListAfterEveryCellWasRead: the page's form of a join or a leave before it followed a list by what
// changed, the room's whole list written again (every row removed, then the listed ones appended), with one person
// more or one fewer than before, after a reading of every cell; x_unread as above.
// BM_PickerListByChangeAfterEveryCellWasRead: the page's form now (ParticipantRows::follow) of the same lists, after a
// reading of every cell; x_whole: its time over the whole rewrite's of the same lists reaching another picker read
// alike, measured in turn in the same run (whole_ms its time; about 0.4 at 1,000 people), an error
// past three quarters.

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

KRCSDK::MeetingParticipant person(int i) { return pickerbench::Person(i, 5); }

std::vector<KRCSDK::MeetingParticipant> meeting(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i)
        list.push_back(person(i * 2)); // even numbers: each newcomer's name falls between two of them
    return list;
}

// A shown picker over a meeting of its own, its table known to the accessibility client.
struct Picker {
    const int people;
    ParticipantListModel model;
    ParticipantsSelectionDialog dialog;
    QTableView *list() { return dialog.findChild<QTableView *>(QStringLiteral("dante_tableview")); }
    explicit Picker(int n) : people(n) {
        for (const KRCSDK::MeetingParticipant &p : meeting(people))
            ParticipantRowEdits::put(model, p);
        dialog.setParticipantsModel(&model);
        dialog.show();
        QAccessible::queryAccessibleInterface(list());
    }
    void readEveryCell() { pickerbench::ReadEveryCell(list()); }
    // `together` people join, then leave, in the middle of the meeting.
    Cost joinAndLeave(int together, int round) {
        const double start = threadMs(), startAll = processMs();
        for (int i = 0; i < together; ++i)
            ParticipantRowEdits::put(model, person(1 + 2 * ((round * together + i) % (people - 1))));
        for (int i = 0; i < together; ++i)
            ParticipantRowEdits::remove(model, 1000 + 1 + 2 * ((round * together + i) % (people - 1)));
        return {threadMs() - start, processMs() - startAll};
    }
    // The room's whole list written as the page writes it: one more than the meeting on even rounds (a join), the
    // meeting again on odd ones (the newcomer left).
    Cost writeWholeList(int round) {
        std::vector<KRCSDK::MeetingParticipant> list = meeting(people);
        if (round % 2 == 0) list.insert(list.begin() + people / 2, person(people + 1));
        const double start = threadMs(), startAll = processMs();
        model.removeRows(0, model.rowCount());
        for (const KRCSDK::MeetingParticipant &p : list)
            ParticipantRows::append(model, p);
        return {threadMs() - start, processMs() - startAll};
    }
    // The same lists as the page writes them now: the rows made the list's by what changed (one insertion, or one
    // removal).
    Cost followList(int round) {
        std::vector<KRCSDK::MeetingParticipant> list = meeting(people);
        if (round % 2 == 0) list.insert(list.begin() + people / 2, person(people + 1));
        const double start = threadMs(), startAll = processMs();
        ParticipantRows::follow(model, list);
        return {threadMs() - start, processMs() - startAll};
    }
};

template <typename Change> void measure(benchmark::State &state, int people, Change change) {
    QAccessible::setActive(true);
    {
        Picker read(people), unread(people);
        int round = 0;
        for (constexpr int kWarmUp = 4; round < kWarmUp; ++round) {
            change(read, round);
            change(unread, round);
        }
        read.readEveryCell();
        const double start = threadMs();
        read.readEveryCell();
        const double reading = threadMs() - start;
        const double first = change(read, round++).thread;
        Cost readMs, unreadMs;
        for (auto _ : state) {
            unreadMs += change(unread, round);
            read.readEveryCell(); // outside the measure: each change meets a reading of every cell
            const Cost ms = change(read, round++);
            state.SetIterationTime(ms.thread / 1e3);
            readMs += ms;
        }
        const double n = double(state.iterations());
        state.counters["unread_ms"] = unreadMs.thread / n;
        state.counters["read_ms"] = reading;
        state.counters["first_ms"] = first;
        const double ratio = unreadMs.thread > 0 ? readMs.thread / unreadMs.thread : 0;
        state.counters["x_unread"] = ratio;
        // The most over the same unread (about three at 1,000 people; thousands when each change walked every cell).
        if (ratio > 50) state.SkipWithError("a change after a full reading costs more than fifty times one unread");
        state.counters["x_unread_all_threads"] = unreadMs.all > 0 ? readMs.all / unreadMs.all : 0;
    }
    QAccessible::setActive(false);
}

void BM_PickerJoinsAndLeavesAfterEveryCellWasRead(benchmark::State &state) {
    const int together = int(state.range(1));
    measure(state, int(state.range(0)),
            [together](Picker &picker, int round) { return picker.joinAndLeave(together, round); });
}

BENCHMARK(BM_PickerJoinsAndLeavesAfterEveryCellWasRead)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({1000, 10})
    ->Iterations(benchsmoke::Iterations(10))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PickerWholeListAfterEveryCellWasRead(benchmark::State &state) {
    measure(state, int(state.range(0)), [](Picker &picker, int round) { return picker.writeWholeList(round); });
}

BENCHMARK(BM_PickerWholeListAfterEveryCellWasRead)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(benchsmoke::Iterations(6))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PickerListByChangeAfterEveryCellWasRead(benchmark::State &state) {
    const int people = int(state.range(0));
    QAccessible::setActive(true);
    {
        Picker byChange(people), whole(people);
        int round = 0;
        for (constexpr int kWarmUp = 4; round < kWarmUp; ++round) {
            byChange.followList(round);
            whole.writeWholeList(round);
        }
        Cost changeMs, wholeMs;
        for (auto _ : state) {
            whole.readEveryCell(); // outside the measure: each list meets a reading of every cell
            wholeMs += whole.writeWholeList(round);
            byChange.readEveryCell();
            const Cost ms = byChange.followList(round++);
            state.SetIterationTime(ms.thread / 1e3);
            changeMs += ms;
        }
        const double n = double(state.iterations());
        state.counters["whole_ms"] = wholeMs.thread / n;
        const double ratio = wholeMs.thread > 0 ? changeMs.thread / wholeMs.thread : 0;
        state.counters["x_whole"] = ratio;
        // A join or a leave is one row to the views, against a thousand removals and insertions.
        if (ratio > 0.75)
            state.SkipWithError("a list followed by change costs more than three quarters of its rewrite");
    }
    QAccessible::setActive(false);
}

// Its bound is a ratio of two lists' costs: in the brief run too, over as many iterations as in the full one (one
// iteration alone, on a loaded machine, gave the ratio of whichever list the scheduler slowed).
BENCHMARK(BM_PickerListByChangeAfterEveryCellWasRead)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(benchsmoke::Iterations(6, 6))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
