// The room page at 1,000 and 10,000 participants, offscreen. Each benchmark reports, beside its time, "x_floor": its
// time per iteration over the time of its floor measured in the same run:
// - the refresh per change tick (the facade's sort of the list, the model rebuilt, the three tables told, one
//   assignment pass) against copying and sorting the same list;
// - the refresh per change tick at 10,000 participants, outside a meeting and in one, against the participant model
//   rebuilt whole as the page did before it followed the list by change;
// - the assignment pass over 1,000 and 10,000 rows with free channels on all three tables and no eligible participant
//   (every row is read) against reading the three columns the pass reads of every row once per table, and at 10,000
//   its cost per participant against the 1,000-row pass's;
// - the assignment pass's worst case: 10,000 rows, every one eligible (all sending video), every channel of the three
//   tables free, so the pass reads the whole index of candidates and fills every participant channel of the page
//   (pass_ms: its time; choose_ms: the choice of as many candidates from the index alone).
// Each benchmark of a page prints "channels": the participant channels its page has.
// - a change of 100 people at 1,000 and 10,000 in a meeting, the list read, sorted and written whole by the page,
//   against the list copied, sorted and a bare model rebuilt from it.

#include <QAccessible>
#include <QApplication>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "PageLookup.h"
#include "PageOutputs.h"
#include "common/ParticipantColumns.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableCells.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantRows.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<KRCSDK::MeetingParticipant> meeting(int n, int firstId, bool video) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < n; ++i) {
        KRCSDK::MeetingParticipant p;
        p.userID = firstId + i;
        // Names in an order other than the ids', so the sort has work to do.
        p.userName = "Participant " + std::to_string((firstId + i) * 7919 % 100000);
        p.userGuid = "guid-" + std::to_string(firstId + i);
        p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
        p.videoStatus.hasSource = true;
        p.videoStatus.isSending = video;
        list.push_back(p);
    }
    return list;
}

// A paired page in a meeting offered 12 NDI outputs, 16 hardware channels and 64 Dante transmit channels, every one of
// them the page shows made a participant channel. `channels` is the count of participant channels the page ended up
// with, read from its three tables.
int freeChannels(KRPageWidget &page);
struct Page {
    RoomSession room{QStringLiteral("room-1")};
    KRPageWidget page{nullptr, &room};
    int channels = 0;
    Page() {
        page.setRoomId(QStringLiteral("room-1"));
        page.loadUnpairedRoomElements();
        page.roomPaired();
        page.meetingJoined();
        benchpage::offerParticipantOutputs(room, page, 12, 16, 64);
        PageView::getSettingsDialog(page)->setAutoAssignEnabled(true);
        PageView::getSettingsDialog(page)->setAutoAssign_includeHosts(true);
        channels = freeChannels(page);
    }
};

// Mean time of one call of `work`, over enough calls to be steady.
template <typename Work> double meanNs(Work &&work, int runs) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / runs;
}

// Returns the mean time of one iteration.
template <typename Body> double timed(benchmark::State &state, double floorNs, Body &&body) {
    const auto start = Clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        body();
        ++n;
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(n);
    state.counters["floor_us"] = floorNs / 1000.0;
    state.counters["x_floor"] = ns / floorNs;
    return ns;
}

void BM_RefreshPerChangeTick_1000(benchmark::State &state) {
    Page p;
    std::vector<KRCSDK::MeetingParticipant> list = meeting(1000, 1, true);
    std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    p.page.setParticipants(list); // fills every channel
    const double floor = meanNs(
        [&] {
            auto copy = list;
            std::sort(copy.begin(), copy.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
            benchmark::DoNotOptimize(copy.data());
        },
        50);
    int tick = 0;
    timed(state, floor, [&] {
        // A tick of churn: five leave, five join, one raises a hand.
        std::vector<KRCSDK::MeetingParticipant> next = list;
        next.erase(next.begin() + (tick * 37) % 900, next.begin() + (tick * 37) % 900 + 5);
        for (const auto &joined : meeting(5, 100000 + tick * 5, true))
            next.push_back(joined);
        next[size_t(tick) % next.size()].handStatus.isRaised = true;
        std::sort(next.begin(), next.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        p.page.setParticipants(next);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++tick;
    });
    state.counters["channels"] = p.channels;
}

// A page in a meeting of `rows` participants, nobody sending video, with non-video participants left out: every free
// channel stays free, so each pass reads the whole participant model.
struct IdlePassPage : Page {
    explicit IdlePassPage(int rows) { page.setParticipants(meeting(rows, 1, false)); }
    // Reading the three columns the pass reads of every row, once per table.
    double floorNs() {
        QAbstractItemModel *model = page.getParticipantsModel();
        return meanNs(
            [&] {
                int sum = 0;
                for (int table = 0; table < 3; ++table)
                    for (int r = 0; r < model->rowCount(); ++r)
                        sum += model->index(r, 1).data().toInt() + model->index(r, 3).data().toString().size() +
                               model->index(r, 5).data().toString().size();
                benchmark::DoNotOptimize(sum);
            },
            20);
    }
};

// The assignment pass over `rows` participants with free channels on all three tables and no eligible participant,
// against its floor (x_floor). At 10,000 rows the pass of a 1,000-row page is measured in the same run as well:
// x_per_participant is the cost per participant at 10,000 over that at 1,000 (1.0 is linear).
void BM_AssignmentPass(benchmark::State &state) {
    const int rows = int(state.range(0));
    IdlePassPage p(rows);
    const double floor = p.floorNs();
    double small = 0;
    if (rows > 1000) {
        IdlePassPage thousand(1000);
        small = meanNs([&] { thousand.page.autoAssignParticipants(); }, 200);
    }
    const double ns = timed(state, floor, [&] { p.page.autoAssignParticipants(); });
    state.counters["ns_per_participant"] = ns / rows;
    state.counters["channels"] = p.channels;
    if (small > 0) state.counters["x_per_participant"] = (ns / rows) / (small / 1000.0);
}

// The free participant channels of the three tables.
int freeChannels(KRPageWidget &page) {
    return page.getNDITableWidget()->getNumberOfUnassignedParticipantsChannels() +
           page.getHWIOTableWidget()->getNumberOfUnassignedParticipantsChannels() +
           page.getDanteTableWidget()->getNumberOfUnassignedParticipantsChannels();
}

// The first pass of a page whose `rows` participants all send video (every row eligible) and whose participant
// channels are all free: each iteration makes such a page afresh and has its indexes read (none of it timed), and times
// the one pass that fills its channels. The indexes are those a look-up reads after the list was laid out (a reset of
// the model): the candidates' (choose_ms: reading as many of it as the page has channels) and the participant model's
// rows by user id and by GUID (index_ms: their first look-up, which builds them on a model that does not keep them
// itself).
void BM_AssignmentPassAllEligible(benchmark::State &state) {
    const int rows = int(state.range(0));
    const std::vector<KRCSDK::MeetingParticipant> list = meeting(rows, 1, true);
    double total = 0, choose = 0, index = 0;
    int channels = 0;
    for (auto _ : state) {
        auto p = std::make_unique<Page>();
        PageView::getSettingsDialog(p->page)->setAutoAssignEnabled(false);
        p->page.setParticipants(list);
        PageView::getSettingsDialog(p->page)->setAutoAssignEnabled(true);
        const int free = freeChannels(p->page);
        channels = p->channels;
        // The index of candidates is read whole once after the list was set; the pass reads it as it is kept by
        // change. Then the reading of the index alone: the first of the eligible, one for each channel.
        benchmark::DoNotOptimize(p->page.findUserIDsToAssign(channels, {}, true, false, false));
        const auto indexed = Clock::now();
        benchmark::DoNotOptimize(OutputTableCells::findParticipantRow(p->page.getParticipantsModel(), 1));
        benchmark::DoNotOptimize(
            OutputTableCells::findGuidRow(p->page.getParticipantsModel(), QStringLiteral("guid-1")));
        index += std::chrono::duration<double>(Clock::now() - indexed).count();
        const auto chosen = Clock::now();
        benchmark::DoNotOptimize(p->page.findUserIDsToAssign(channels, {}, true, false, false));
        choose += std::chrono::duration<double>(Clock::now() - chosen).count();
        const auto start = Clock::now();
        p->page.autoAssignParticipants();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (channels == 0 || free != channels || freeChannels(p->page) != 0)
            state.SkipWithError("the pass did not fill the free channels");
        p.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["pass_ms"] = total * 1e3 / double(state.iterations());
    state.counters["choose_ms"] = choose * 1e3 / double(state.iterations());
    state.counters["index_ms"] = index * 1e3 / double(state.iterations());
    state.counters["channels"] = channels;
}

// The list of a 10,000-participant meeting after `tick` ticks of churn (five leave, five join, one raises a hand),
// sorted as the facade hands it on.
std::vector<KRCSDK::MeetingParticipant> churned(const std::vector<KRCSDK::MeetingParticipant> &list, int tick) {
    std::vector<KRCSDK::MeetingParticipant> next = list;
    const size_t at = size_t(tick * 37) % (next.size() - 10);
    next.erase(next.begin() + std::ptrdiff_t(at), next.begin() + std::ptrdiff_t(at) + 5);
    for (const auto &joined : meeting(5, 1000000 + tick * 5, true))
        next.push_back(joined);
    next[size_t(tick) % next.size()].handStatus.isRaised = true;
    std::sort(next.begin(), next.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    return next;
}

// The participant model's refresh as the page did it before it followed the list by change (the baseline, kept here
// trimmed to the model): every row removed, then every row built and appended again.
void rebuildRowsBaseline(QStandardItemModel &model, const std::vector<KRCSDK::MeetingParticipant> &participants) {
    model.removeRows(0, model.rowCount());
    QHash<int, int> rowOfUser;
    for (const KRCSDK::MeetingParticipant &p : participants) {
        const QList<QVariant> values = {QString::fromStdString(p.userName),
                                        p.userID,
                                        QString::fromStdString(p.userGuid),
                                        QString(),
                                        p.audioStatus.isMuted ? QStringLiteral("Muted") : QStringLiteral("Unmuted"),
                                        p.videoStatus.isSending ? QStringLiteral("On") : QStringLiteral("Off"),
                                        QString(),
                                        p.handStatus.isRaised ? QStringLiteral("Raised") : QStringLiteral(" "),
                                        QString()};
        if (rowOfUser.contains(p.userID)) continue;
        QList<QStandardItem *> row;
        for (const QVariant &v : values) {
            auto *item = new QStandardItem();
            item->setData(v, Qt::EditRole);
            row << item;
        }
        rowOfUser.insert(p.userID, model.rowCount());
        model.appendRow(row);
    }
}

// The page's refresh on one churn tick at 10,000 participants, against the baseline's model rebuild measured in the
// same run (x_floor is the ratio to it). Arg 0: a paired page outside a meeting (the model, the count, the tables
// told); arg 1: in a meeting with every output channel a participant channel (plus the assignment pass).
void BM_Refresh10000_ByChange(benchmark::State &state) {
    std::vector<KRCSDK::MeetingParticipant> list = meeting(10000, 1, true);
    std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    QStandardItemModel baseline(0, ParticipantColumns::Columns);
    rebuildRowsBaseline(baseline, list);
    std::vector<std::vector<KRCSDK::MeetingParticipant>> ticks;
    for (int t = 0; t < 16; ++t)
        ticks.push_back(churned(list, t));
    int b = 0;
    const double floor = meanNs([&] { rebuildRowsBaseline(baseline, ticks[size_t(b++) % ticks.size()]); }, 8);
    std::unique_ptr<Page> inMeeting;
    std::unique_ptr<KRPageWidget> paired;
    KRPageWidget *page = nullptr;
    if (state.range(0) == 1) {
        inMeeting = std::make_unique<Page>();
        page = &inMeeting->page;
    } else {
        paired = std::make_unique<KRPageWidget>();
        paired->loadUnpairedRoomElements();
        paired->roomPaired();
        page = paired.get();
    }
    page->setParticipants(list);
    int tick = 0;
    timed(state, floor, [&] {
        page->setParticipants(ticks[size_t(tick++) % ticks.size()]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (inMeeting) state.counters["channels"] = inMeeting->channels;
}

// One change of 100 people (40 leave, 40 join, 20 change: a raised hand, a mute) in a meeting of `state.range(0)`
// participants with every output channel a participant channel, as the application takes it: the facade reads the
// whole list (a copy stands in for its read, which converts every record and costs more) and sorts it, and the page's
// setParticipants writes every row, tells its tables and runs an assignment pass ("read_sort_ms" and "write_ms" its two
// parts). The floor, measured in the same run over the same lists: the list copied and sorted, and a bare model of
// the nine shown columns rebuilt from it (x_floor is the ratio to it). The page's rows end as the last list's.
constexpr int kBatches = 32;

std::vector<std::vector<KRCSDK::MeetingParticipant>> listsAfterBatches(std::vector<KRCSDK::MeetingParticipant> list) {
    std::vector<std::vector<KRCSDK::MeetingParticipant>> lists;
    int nextId = 2000000;
    for (int k = 0; k < kBatches; ++k) {
        for (int i = 0; i < 40; ++i)
            list.erase(list.begin() + std::ptrdiff_t(size_t(k * 211 + i * 97) % list.size()));
        for (int i = 0; i < 20; ++i) {
            KRCSDK::MeetingParticipant &p = list[size_t(k * 131 + i * 389) % list.size()];
            p.handStatus.isRaised = !p.handStatus.isRaised;
            p.audioStatus.isMuted = !p.audioStatus.isMuted;
        }
        for (const auto &joined : meeting(40, nextId, true))
            list.push_back(joined);
        nextId += 40;
        lists.push_back(list); // unsorted, as the facade reads it
    }
    return lists;
}

void BM_Batch100(benchmark::State &state) {
    std::vector<KRCSDK::MeetingParticipant> list = meeting(int(state.range(0)), 1, true);
    std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    const std::vector<std::vector<KRCSDK::MeetingParticipant>> lists = listsAfterBatches(list);
    const auto readAndSort = [](const std::vector<KRCSDK::MeetingParticipant> &room) {
        std::vector<KRCSDK::MeetingParticipant> read = room;
        std::sort(read.begin(), read.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        return read;
    };
    QStandardItemModel bare(0, ParticipantColumns::Columns);
    size_t f = 0;
    const double floor = meanNs([&] { rebuildRowsBaseline(bare, readAndSort(lists[f++ % lists.size()])); }, kBatches);
    Page p;
    p.page.setParticipants(list);

    double readNs = 0, writeNs = 0;
    size_t k = 0;
    std::vector<KRCSDK::MeetingParticipant> last;
    timed(state, floor, [&] {
        const auto start = Clock::now();
        last = readAndSort(lists[k++ % lists.size()]);
        const auto read = Clock::now();
        p.page.setParticipants(last);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        readNs += std::chrono::duration<double, std::nano>(read - start).count();
        writeNs += std::chrono::duration<double, std::nano>(Clock::now() - read).count();
    });
    QStandardItemModel *rows = p.page.getParticipantsModel();
    bool same = rows->rowCount() == int(last.size());
    for (int r = 0; same && r < rows->rowCount(); ++r)
        same = rows->index(r, ParticipantColumns::Id).data().toInt() == last[size_t(r)].userID;
    if (!same) state.SkipWithError("the page's rows are not the last list's");
    state.counters["read_sort_ms"] = readNs / double(k) / 1e6;
    state.counters["write_ms"] = writeNs / double(k) / 1e6;
    state.counters["channels"] = p.channels;
}

BENCHMARK(BM_RefreshPerChangeTick_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch100)->Arg(1000)->Arg(10000)->Iterations(kBatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh10000_ByChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignmentPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssignmentPassAllEligible)->Arg(10000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// ---- the list at the scale of a large meeting, with a screen reader's events built ----
//
// Each benchmark times one kind of change on the page of `Page` (three tables, automatic assignment, the two pickers
// the NDI and HWIO tables keep) with an accessibility update handler installed, so every event the widgets raise is
// built and handed on as the desktop's bridge would be: the change at 10,000 people against the same change at 1,000,
// made in the same run (x_1000 is the ratio of their times; 10 is linear). Beside it: "ms" the time of the whole change
// at 10,000, "step_ms" the longest the window is kept from answering (one notice, with the event-loop turn that
// follows it), "events" the accessibility events the change at 10,000 raised, "bridge" whether the desktop's
// accessibility bridge was on (run under tests/app/screenreader/under_reader.sh for it; without it no event is built).
// The steps:
// - leave: 9,000 of 10,000 leave in nine notices of 1,000 (the last joiners, spread through the sorted list);
// - end: the meeting that grew to 10,000 in notices of 1,000 ends;
// - growth: 1,000 grow to 10,000 in notices of 1,000 joiners;
// - swap: 5,000 leave and 5,000 join in one notice.
namespace {
int g_events = 0;
void countEvent(QAccessibleEvent *) { ++g_events; }

struct ScaleRun {
    double ms = 0, stepMs = 0;
    int events = 0;
};

// Runs `steps` (a list of the page's steps, each a callable) on `page`, timing each step with the event-loop turn
// that follows it.
template <typename Steps> ScaleRun runSteps(Steps &steps) {
    ScaleRun run;
    const int before = g_events;
    for (auto &step : steps) {
        const auto start = Clock::now();
        step();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.ms += ms;
        run.stepMs = std::max(run.stepMs, ms);
    }
    run.events = g_events - before;
    return run;
}

std::vector<KRCSDK::MeetingParticipant> sortedMeeting(int n, int firstId) {
    std::vector<KRCSDK::MeetingParticipant> list = meeting(n, firstId, true);
    std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    return list;
}

// The participant lists a page is handed, one a notice: the first is set before the timing.
std::vector<std::vector<KRCSDK::MeetingParticipant>> scaleLists(int kind, int people) {
    std::vector<std::vector<KRCSDK::MeetingParticipant>> lists;
    const int notice = people / 10;
    switch (kind) {
    case 0: // leave: the last joiners go, a tenth of the meeting a notice
        for (int left = people; left >= notice; left -= notice)
            lists.push_back(sortedMeeting(left, 1));
        break;
    case 1: // end, of a meeting that grew to its size (the end meets the rows as a meeting leaves them)
        for (int n = notice; n <= people; n += notice)
            lists.push_back(sortedMeeting(n, 1));
        break;
    case 2: // growth
        for (int n = notice; n <= people; n += notice)
            lists.push_back(sortedMeeting(n, 1));
        break;
    default: { // swap: half leave and as many join
        lists.push_back(sortedMeeting(people, 1));
        std::vector<KRCSDK::MeetingParticipant> swapped = meeting(people / 2, 1, true);
        for (const auto &p : meeting(people / 2, 10 * people + 1, true))
            swapped.push_back(p);
        std::sort(swapped.begin(), swapped.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        lists.push_back(swapped);
    }
    }
    return lists;
}

ScaleRun scaleRun(int kind, int people) {
    Page p;
    const auto lists = scaleLists(kind, people);
    // The lists before the change timed.
    const size_t before = kind == 1 ? lists.size() : 1;
    for (size_t i = 0; i < before; ++i) {
        p.page.setParticipants(lists[i]);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::vector<std::function<void()>> steps;
    if (kind == 1)
        steps.push_back([&] { p.page.meetingLeft(); });
    for (size_t i = before; i < lists.size(); ++i)
        steps.push_back([&, i] { p.page.setParticipants(lists[i]); });
    return runSteps(steps);
}

void BM_ListAtScale(benchmark::State &state) {
    const int kind = int(state.range(0));
    // The desktop's bridge turns on once the session's accessibility bus answers (under_reader.sh gives one).
    const auto waited = Clock::now();
    while (!QAccessible::isActive() && Clock::now() - waited < std::chrono::seconds(10) &&
           QGuiApplication::platformName() == QLatin1String("xcb"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["bridge"] = QAccessible::isActive() ? 1 : 0;
    const auto previous = QAccessible::installUpdateHandler(countEvent);
    ScaleRun large, small;
    int64_t n = 0;
    for (auto _ : state) {
        const ScaleRun s = scaleRun(kind, 1000);
        const ScaleRun l = scaleRun(kind, 10000);
        state.SetIterationTime(l.ms / 1e3);
        small.ms += s.ms;
        large.ms += l.ms;
        large.stepMs = std::max(large.stepMs, l.stepMs);
        large.events = l.events;
        small.events = s.events;
        ++n;
    }
    QAccessible::installUpdateHandler(previous);
    state.counters["ms"] = large.ms / double(n);
    state.counters["ms_1000"] = small.ms / double(n);
    state.counters["x_1000"] = large.ms / small.ms;
    state.counters["step_ms"] = large.stepMs;
    state.counters["events"] = large.events;
    state.counters["events_1000"] = small.events;
}
// The process's resident memory, in MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The page's resident memory as its meeting grows from 1,000 to 10,000 in notices of 1,000 and falls back to 1,000 the
// same way (the last joiners leaving): rss_1000, rss_10000 and rss_back (MB, the whole process), and grown_mb and
// kept_mb, what the 10,000 and the fall back to 1,000 hold over the first 1,000.
void BM_ListMemory(benchmark::State &state) {
    double first = 0, grown = 0, back = 0;
    for (auto _ : state) {
        Page p;
        const auto settle = [] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        p.page.setParticipants(sortedMeeting(1000, 1));
        settle();
        first = residentMb();
        for (int n = 2000; n <= 10000; n += 1000) {
            p.page.setParticipants(sortedMeeting(n, 1));
            settle();
        }
        grown = residentMb();
        for (int n = 9000; n >= 1000; n -= 1000) {
            p.page.setParticipants(sortedMeeting(n, 1));
            settle();
        }
        back = residentMb();
    }
    state.counters["rss_1000"] = first;
    state.counters["rss_10000"] = grown;
    state.counters["rss_back"] = back;
    state.counters["grown_mb"] = grown - first;
    state.counters["kept_mb"] = back - first;
}
} // namespace

BENCHMARK(BM_ListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAtScale)
    ->ArgName("leave0_end1_growth2_swap3")
    ->DenseRange(0, 3)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
