// The controller database against plain SQLite in the same run: reopening a file of 1,000
// paired rooms and reading their rows, and one value written and read with and without the field
// encryption. Both sides use the same journal and sync settings (WAL, synchronous=FULL), and the
// same default page cache; the files lie in the system's page cache on both sides. The controller
// database reads its file mapped, through a handle without locks of its own:
// BM_ReopenPlainSqliteMapped opens and maps the plain file the same way, so that ratio compares
// like for like, while BM_ReopenPlainSqlite keeps the earlier baseline (default handle, unmapped).
// The controller database keeps its (emptied) log files beside the file between opens:
// BM_ReopenPlainSqliteKeptLog opens a copy of the plain file mapped and keeps its log files too.
// BM_ReopenPlainSqliteSameFile reads a copy of the controller's own file that way: its encrypted
// values are longer than the clear ones of the plain file (the file has about twice the pages), so
// it is the floor of the stored format.
// Every encrypted value of a row is decrypted as the row is read, whether its field is read or not:
// BM_ReopenControllerDatabase reads the rows and their room ids, as the controller does when it
// starts; BM_ReopenControllerDatabaseReadAll reads every field of every row as well, so the two
// differ only by the reading of the decrypted texts. The headline is the
// process's processor time per reopen (all_threads_us), the calling thread's (thread_us) beside it. The
// ratios to plain SQLite are printed at the end from the medians of the repetitions (run with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true).
// BM_ReopenAgainstPlainSqlite measures the controller's reopen and mapped plain SQLite's in turn in
// each iteration: its ratio holds on a machine whose load changes while the program runs, where
// the ratio of two benchmarks run seconds apart compares two different machines.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <kmdb/Database.h>
#include <kmdb/Statement.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "TempDir.h"

namespace {

constexpr int kRooms = 1000;

struct Files {
    Files() {
        pmxbiz::SystemInfoProvider::SetKeyDirectory(dir.File("keys"));
        FillControllerDatabase();
        // The controller's own file, closed, as plain SQLite reads it (see BM_ReopenPlainSqliteSameFile).
        std::filesystem::copy_file(dir.File(KRC::ThirdKRCDataBase::kFileName), dir.File("same.db"));
        sqlite3 *plain = PlainOpen();
        sqlite3_exec(plain,
                     "CREATE TABLE r (k TEXT PRIMARY KEY, a TEXT, b TEXT, c TEXT, d TEXT, e TEXT);"
                     "CREATE TABLE kv (k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES ('k', 'v');",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRooms; ++i) {
            std::string sql = "INSERT INTO r VALUES ('room-" + std::to_string(i) + "', 'Conference room', 'CR', '" +
                              std::string(400, 't') + "', 'fgp-key', '" + std::string(64, 'f') + "')";
            sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(plain);
        std::filesystem::copy_file(dir.File("plain.db"), dir.File("plain-kept.db"));
    }
    void FillControllerDatabase() const {
        KRC::ThirdKRCDataBase db;
        Open(db);
        for (int i = 0; i < kRooms; ++i) {
            KRC::ThirdRoomInfoParams_s r;
            auto id = Pmx::CStringT<char>("room-" + std::to_string(i));
            r.pk_room_id = id;
            r.room_name = Pmx::CStringT<char>("Conference room " + std::to_string(i));
            r.room_short_name = Pmx::CStringT<char>("CR" + std::to_string(i));
            r.nws_token = Pmx::CStringT<char>(std::string(400, 't'));
            r.nws_sec_fgp_key = Pmx::CStringT<char>("fgp-key");
            r.nws_sec_fgp = Pmx::CStringT<char>(std::string(64, 'f'));
            db.AddRow_ThirdRoomInfo(r);
        }
    }
    bool Open(KRC::ThirdKRCDataBase &db) const {
        return db.Init(Pmx::CStringT<char>(dir.File(KRC::ThirdKRCDataBase::kFileName)), KMDB::kEncryptionField,
                       Pmx::CStringT<char>(), KMDB::GetEncDBKeyParams_s{0, 1});
    }
    // `mapped`: opened and read as the controller database opens and reads its file (the handle
    // without its own locks, the file mapped). `keptLog`: its copy, mapped, whose log files stay
    // beside it between opens, emptied at each close, as the controller database keeps its own.
    // `file`: another file, opened as with `keptLog`.
    sqlite3 *PlainOpen(bool mapped = false, bool keptLog = false, const char *file = nullptr) const {
        sqlite3 *db = nullptr;
        if (file) keptLog = true;
        const char *name = file ? file : (keptLog ? "plain-kept.db" : "plain.db");
        if (mapped || keptLog)
            sqlite3_open_v2(dir.File(name).c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        else
            sqlite3_open(dir.File("plain.db").c_str(), &db);
        if (mapped || keptLog) sqlite3_exec(db, "PRAGMA mmap_size=268435456;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (keptLog) {
            sqlite3_exec(db, "PRAGMA journal_size_limit=4194304;", nullptr, nullptr, nullptr);
            int keep = 1;
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        }
        return db;
    }
    krc_test::TempDir dir;
};

// Minor page faults of the process so far (memory the system hands out page by page), and the
// times its threads were put off their processor for another's turn: on a loaded machine a
// reopen's caches are then refilled, and a path that touches more memory pays more for it.
struct Usage {
    long faults = 0;
    long preempted = 0;
};
Usage UsageNow() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_minflt, usage.ru_nivcsw};
}
// Shows the page faults and preemptions per iteration beside the time.
void CountFaults(benchmark::State &state, Usage before) {
    const Usage now = UsageNow();
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(now.faults - before.faults), benchmark::Counter::kAvgIterations);
    state.counters["preempted"] =
        benchmark::Counter(static_cast<double>(now.preempted - before.preempted), benchmark::Counter::kAvgIterations);
}

Files &Shared() {
    static Files files;
    return files;
}

// What a reopen reads after it opens the file: nothing (the open alone), the rows and their room
// ids, or every field as well.
enum class Read { kNothing, kRoomIds, kEveryField };

// One reopen of the controller database; false when its rows or values are missing.
bool ReopenControllerOnce(const Files &f, Read read) {
    KRC::ThirdKRCDataBase db;
    if (!f.Open(db)) return false;
    if (read == Read::kNothing) return true;
    std::vector<KRC::ThirdRoomInfoParams_s> rows;
    db.QueryAllRows_ThirdRoomInfo(rows);
    const bool everyField = read == Read::kEveryField;
    size_t bytes = 0;
    for (const KRC::ThirdRoomInfoParams_s &r : rows) {
        bytes += r.pk_room_id.Get().GetLength();
        if (everyField)
            for (const KRC::DBText *field :
                 {&r.room_name, &r.room_short_name, &r.nws_token, &r.nws_sec_fgp_key, &r.nws_sec_fgp})
                bytes += field->Get().GetLength();
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(rows.data());
    return rows.size() == kRooms && (!everyField || bytes >= kRooms * 470);
}

void ReopenControllerDatabase(benchmark::State &state, Read read) {
    auto &f = Shared();
    const Usage faults = UsageNow();
    benchcpu::Meter meter;
    for (auto _ : state)
        if (!ReopenControllerOnce(f, read)) state.SkipWithError("open failed, or rows or values missing");
    meter.Finish(state);
    CountFaults(state, faults);
    state.SetItemsProcessed(state.iterations());
}
void BM_ReopenControllerDatabase(benchmark::State &state) { ReopenControllerDatabase(state, Read::kRoomIds); }
void BM_ReopenControllerDatabaseReadAll(benchmark::State &state) { ReopenControllerDatabase(state, Read::kEveryField); }
BENCHMARK(BM_ReopenControllerDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenControllerDatabaseReadAll)->Unit(benchmark::kMillisecond);

// One reopen of the plain file, every column of every row read; false when rows are missing.
bool ReopenPlainOnce(const Files &f, bool mapped, bool keptLog) {
    sqlite3 *db = f.PlainOpen(mapped, keptLog);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM r", -1, &st, nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 6; ++c)
            rows.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(rows.data());
    return rows.size() == 6 * kRooms;
}

void ReopenPlainSqlite(benchmark::State &state, bool mapped, bool keptLog = false) {
    auto &f = Shared();
    const Usage faults = UsageNow();
    benchcpu::Meter meter;
    for (auto _ : state)
        if (!ReopenPlainOnce(f, mapped, keptLog)) state.SkipWithError("rows missing");
    meter.Finish(state);
    CountFaults(state, faults);
    state.SetItemsProcessed(state.iterations());
}

// The controller's reopen (its rows and room ids, as BM_ReopenControllerDatabase) and mapped plain
// SQLite's (as BM_ReopenPlainSqliteMapped) measured in turn in every iteration, the first of the two
// taking turns, so that both see the same machine: load that comes and goes between repetitions
// moves both sides alike. Counters: the process's processor time of each (controller_us, plain_us).
void BM_ReopenAgainstPlainSqlite(benchmark::State &state) {
    auto &f = Shared();
    double controllerMicros = 0, plainMicros = 0;
    bool ok = true;
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool controller = (turn + k) % 2 == 0;
            const double start = benchcpu::ProcessMicros();
            ok &= controller ? ReopenControllerOnce(f, Read::kRoomIds) : ReopenPlainOnce(f, true, false);
            (controller ? controllerMicros : plainMicros) += benchcpu::ProcessMicros() - start;
        }
        ++turn;
    }
    if (!ok) state.SkipWithError("a reopen failed, or its rows were missing");
    const double iterations = double(state.iterations());
    state.counters["controller_us"] = controllerMicros / iterations;
    state.counters["plain_us"] = plainMicros / iterations;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReopenAgainstPlainSqlite)->Unit(benchmark::kMillisecond);

// The floor of the stored format: plain SQLite reopening a copy of the controller's own file as the
// controller keeps it (mapped, its log files kept) and reading every column of every room row, each
// text copied as it is stored (an encrypted value in its Base64, not decrypted) and each flag read:
// the same pages, bytes and columns, without the controller's key, schema and version checks, row
// records or values kept for opening.
void BM_ReopenPlainSqliteSameFile(benchmark::State &state) {
    auto &f = Shared();
    const Usage faults = UsageNow();
    benchcpu::Meter meter;
    // The texts go into one buffer that the next reopen uses again, as the controller keeps the
    // blocks its stored values are copied into: the floor allocates nothing per value.
    std::string bytes;
    for (auto _ : state) {
        sqlite3 *db = f.PlainOpen(true, true, "same.db");
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM ThirdRoomInfo", -1, &st, nullptr);
        bytes.clear();
        int rows = 0, flags = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 11; ++c) {
                if (c % 2 == 0 && c > 0) {
                    flags += sqlite3_column_int(st, c);
                    continue;
                }
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                bytes.append(text, size_t(sqlite3_column_bytes(st, c)));
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (rows != kRooms || flags != 5 * kRooms) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(bytes.data());
    }
    meter.Finish(state);
    CountFaults(state, faults);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReopenPlainSqliteSameFile)->Unit(benchmark::kMillisecond);

// The open alone, without reading a row: the controller's Init (key, file checks, schema and version)
// against plain SQLite opening the same file as the floor does and preparing its select. The
// difference of a reopen and its open is the reading of the rows.
void BM_OpenControllerDatabase(benchmark::State &state) { ReopenControllerDatabase(state, Read::kNothing); }
BENCHMARK(BM_OpenControllerDatabase)->Unit(benchmark::kMicrosecond);
void BM_OpenPlainSqliteSameFile(benchmark::State &state) {
    auto &f = Shared();
    const Usage faults = UsageNow();
    benchcpu::Meter meter;
    for (auto _ : state) {
        sqlite3 *db = f.PlainOpen(true, true, "same.db");
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM ThirdRoomInfo", -1, &st, nullptr) != SQLITE_OK)
            state.SkipWithError("prepare failed");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    meter.Finish(state);
    CountFaults(state, faults);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenPlainSqliteSameFile)->Unit(benchmark::kMicrosecond);

void BM_ReopenPlainSqlite(benchmark::State &state) { ReopenPlainSqlite(state, false); }
void BM_ReopenPlainSqliteMapped(benchmark::State &state) { ReopenPlainSqlite(state, true); }
BENCHMARK(BM_ReopenPlainSqlite)->Unit(benchmark::kMillisecond);
void BM_ReopenPlainSqliteKeptLog(benchmark::State &state) { ReopenPlainSqlite(state, true, true); }
BENCHMARK(BM_ReopenPlainSqliteMapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenPlainSqliteKeptLog)->Unit(benchmark::kMillisecond);

// One settings value: written (committed) and read back.
void FieldRoundTrip(benchmark::State &state, bool encrypt) {
    auto &f = Shared();
    KMDB::DatabaseOptions options;
    options.mode = KMDB::kEncryptionField;
    KMDB::Database db(options);
    db.Open(Pmx::FilePath(f.dir.File("field.db")));
    db.Execute("CREATE TABLE IF NOT EXISTS s (k TEXT PRIMARY KEY, v TEXT, v_enc_ BOOL)");
    const std::string value(64, 'v');
    for (auto _ : state) {
        {
            KMDB::Statement w(db.GetCachedStatement(KMDB_FROM_HERE, "INSERT OR REPLACE INTO s VALUES (?, ?, ?)"));
            w.BindCString(0, "proxyString");
            w.BindEncString(1, 2, value, encrypt);
            if (!w.Run()) state.SkipWithError("write failed");
        }
        KMDB::Statement r(db.GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM s WHERE k = ?"));
        r.BindCString(0, "proxyString");
        r.Step();
        if (r.ColumnDecString(0, 1) != value) state.SkipWithError("read failed");
    }
}
void BM_FieldWriteReadEncrypted(benchmark::State &state) { FieldRoundTrip(state, true); }
void BM_FieldWriteReadClear(benchmark::State &state) { FieldRoundTrip(state, false); }
BENCHMARK(BM_FieldWriteReadEncrypted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldWriteReadClear)->Unit(benchmark::kMicrosecond);

void BM_PlainSqliteWriteRead(benchmark::State &state) {
    auto &f = Shared();
    sqlite3 *db = f.PlainOpen();
    sqlite3_stmt *w = nullptr;
    sqlite3_stmt *r = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES (?, ?)", -1, &w, nullptr);
    sqlite3_prepare_v2(db, "SELECT v FROM kv WHERE k = ?", -1, &r, nullptr);
    const std::string value(64, 'v');
    for (auto _ : state) {
        sqlite3_bind_text(w, 1, "proxyString", -1, SQLITE_STATIC);
        sqlite3_bind_text(w, 2, value.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(w) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(w);
        sqlite3_bind_text(r, 1, "proxyString", -1, SQLITE_STATIC);
        sqlite3_step(r);
        std::string got(reinterpret_cast<const char *>(sqlite3_column_text(r, 0)));
        sqlite3_reset(r);
        if (got != value) state.SkipWithError("read failed");
    }
    sqlite3_finalize(w);
    sqlite3_finalize(r);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteWriteRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nreopen of %d rooms / plain SQLite (processor time):\n", kRooms);
    for (const char *baseline : {"BM_ReopenPlainSqlite", "BM_ReopenPlainSqliteMapped", "BM_ReopenPlainSqliteKeptLog",
                                 "BM_ReopenPlainSqliteSameFile"})
        for (const char *name : {"BM_ReopenControllerDatabase", "BM_ReopenControllerDatabaseReadAll"})
            benchcpu::PrintRatio(reporter, name, baseline);
    benchcpu::PrintRatio(reporter, "BM_OpenControllerDatabase", "BM_OpenPlainSqliteSameFile");
    // What the stored format alone costs plain SQLite: the controller's file against the clear one.
    benchcpu::PrintRatio(reporter, "BM_ReopenPlainSqliteSameFile", "BM_ReopenPlainSqliteMapped");
    // The same ratio from the two reopens measured in turn (BM_ReopenAgainstPlainSqlite).
    double controller = 0, plain = 0;
    if (reporter.Median("BM_ReopenAgainstPlainSqlite", controller, "controller_us") &&
        reporter.Median("BM_ReopenAgainstPlainSqlite", plain, "plain_us") && plain > 0)
        std::printf("  reopen measured in turn with mapped plain SQLite: %.0f us / %.0f us = %.2f\n", controller, plain,
                    controller / plain);
    benchmark::Shutdown();
    return 0;
}
