#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <kmdb/Database.h>
#include <kmdb/MetaTable.h>
#include <kmdb/SealedValue.h>
#include <kmdb/Statement.h>
#include <kmdb/Transaction.h>
#include <pmx/Logging.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "TempDir.h"

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The permission bits of a file, -1 when there is none.
int ModeOf(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
// The size of a file, -1 when there is none.
long SizeOf(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1L;
}

// Reads a column straight from the file, as any other reader of the file would see it.
std::vector<std::string> RawColumn(const std::string &path, const char *sql) {
    std::vector<std::string> out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto *t = sqlite3_column_text(st, 0);
                out.emplace_back(t ? reinterpret_cast<const char *>(t) : "");
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class KmdbTest : public ::testing::Test {
protected:
    void SetUp() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(m_dir.File("keys")); }
    void TearDown() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(std::string()); }

    std::unique_ptr<KMDB::Database> OpenDb(KMDB::EncryptionMode mode = KMDB::kEncryptionField) {
        KMDB::DatabaseOptions options;
        options.mode = mode;
        auto db = std::make_unique<KMDB::Database>(options);
        db->set_error_callback([this](int error, KMDB::Statement *) { m_errors.push_back(error); });
        if (!db->Open(Pmx::FilePath(path()))) return nullptr;
        if (!db->DoesTableExist("t")) db->Execute("CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT, v_enc_ BOOL);");
        return db;
    }
    bool Put(KMDB::Database &db, const std::string &k, const std::string &v, bool encrypt) {
        KMDB::Statement s(
            db.GetCachedStatement(KMDB_FROM_HERE, "INSERT OR REPLACE INTO t (k, v, v_enc_) VALUES (?, ?, ?)"));
        return s.BindCString(0, k.c_str()) && s.BindEncString(1, 2, v, encrypt) && s.Run();
    }
    std::string Get(KMDB::Database &db, const std::string &k) {
        KMDB::Statement s(db.GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t WHERE k = ?"));
        if (!s.BindCString(0, k.c_str()) || !s.Step()) return "<none>";
        return s.ColumnDecString(0, 1);
    }
    // Reads the value as a row's field is read: kept as stored, opened afterwards.
    std::string GetOpenedLater(KMDB::Database &db, const std::string &k) {
        KMDB::SealedValue sealed;
        std::string text;
        {
            KMDB::Statement s(db.GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t WHERE k = ?"));
            if (!s.BindCString(0, k.c_str()) || !s.Step()) return "<none>";
            s.ReadSealedString(0, 1, text, sealed);
        }
        sealed.Open(text);
        return text;
    }
    // The value cases below are read both ways.
    using Reader = std::string (KmdbTest::*)(KMDB::Database &, const std::string &);
    static constexpr Reader kReaders[] = {&KmdbTest::Get, &KmdbTest::GetOpenedLater};
    std::string path() const { return m_dir.File("test.db"); }

    krc_test::TempDir m_dir;
    std::vector<int> m_errors;
};

TEST_F(KmdbTest, EncryptedValuesAreNeverInClearOnDiskAndReadBackAfterReopen) {
    const std::string secret = "refresh-token-7f3a9c";
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        ASSERT_TRUE(Put(*db, "a", secret, true));
        ASSERT_TRUE(Put(*db, "b", secret, true));
        ASSERT_TRUE(Put(*db, "c", "plain", false));
        ASSERT_TRUE(Put(*db, "e", "", true));
    }
    const auto stored = RawColumn(path(), "SELECT v FROM t ORDER BY k");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].rfind("v1:", 0), 0u);
    EXPECT_NE(stored[0], stored[1]) << "each value has a nonce of its own";
    EXPECT_EQ(stored[2], "plain");
    EXPECT_EQ(ReadAll(path()).find(secret), std::string::npos);
    EXPECT_EQ(ReadAll(path() + "-wal").find(secret), std::string::npos);

    auto db = OpenDb();
    ASSERT_TRUE(db);
    EXPECT_EQ(Get(*db, "a"), secret);
    EXPECT_EQ(Get(*db, "b"), secret);
    EXPECT_EQ(Get(*db, "c"), "plain");
    EXPECT_EQ(Get(*db, "e"), "");
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(KmdbTest, TheDatabaseAndItsWalFilesAreTheOwnersOnly) {
    const mode_t savedMask = ::umask(022);
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        ASSERT_TRUE(Put(*db, "a", "x", true));
        for (const char *suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(ModeOf(path() + suffix), 0600) << "test.db" << suffix;
    }
    // A file left readable by others is narrowed when it is opened.
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    auto db = OpenDb();
    ASSERT_TRUE(db);
    EXPECT_EQ(ModeOf(path()), 0600);
    EXPECT_EQ(Get(*db, "a"), "x");
    ::umask(savedMask);
}

TEST_F(KmdbTest, TamperedOrForeignValuesReadAsEmptyAndAreReported) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    ASSERT_TRUE(Put(*db, "a", "secret", true));
    std::string stored = RawColumn(path(), "SELECT v FROM t WHERE k='a'").at(0);
    struct Case {
        const char *name;
        std::string value;
    } cases[] = {
        {"flipped byte", stored.substr(0, 10) + (stored[10] == 'A' ? 'B' : 'A') + stored.substr(11)},
        {"cut short", stored.substr(0, 12)},
        {"no prefix", stored.substr(3)},
        {"not base64", "v1:@@@@"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db->Execute(("UPDATE t SET v = '" + c.value + "' WHERE k = 'a'").c_str())) << c.name;
        for (Reader read : kReaders) {
            m_errors.clear();
            logging::ScopedLogCapture log;
            EXPECT_EQ((this->*read)(*db, "a"), "") << c.name;
            EXPECT_EQ(m_errors, std::vector<int>{KMDB::kErrorDecrypt}) << c.name;
            EXPECT_EQ(log.Count("KMDB: a value does not decrypt, length:" + std::to_string(c.value.size())), 1u)
                << c.name;
        }
    }
}

// A value as this library has always stored it, made outside it from a known key and nonce:
// it reads back after any change to how values are decrypted, and with its tag altered it is
// refused.
TEST_F(KmdbTest, AValueStoredWithAKnownKeyReadsBackAndItsTagIsChecked) {
    std::string key;
    for (int i = 0; i < 32; ++i)
        key += static_cast<char>(i * 7 + 1);
    ASSERT_EQ(::mkdir(m_dir.File("keys").c_str(), 0700), 0);
    {
        std::ofstream out(m_dir.File("keys") + "/database-0-v1.key", std::ios::binary);
        out << key;
    }
    ASSERT_EQ(::chmod((m_dir.File("keys") + "/database-0-v1.key").c_str(), 0600), 0);
    const std::string stored = "v1:oKGio6SlpqeoqaqrIxqB4sL3c4BixlBytPnvY+ztyFD4fnv6DDzqwMmhih/8S0R6FsCV1T70xeE=";
    std::string badTag = stored; // the tag's last whole bytes altered (the final character is partly padding)
    badTag[badTag.size() - 3] = badTag[badTag.size() - 3] == 'x' ? 'y' : 'x';
    auto db = OpenDb();
    ASSERT_TRUE(db);
    struct Case {
        const std::string &value;
        const char *clear;
        std::vector<int> errors;
    } cases[] = {
        {stored, "refresh-token-written-before", {}},
        {badTag, "", {KMDB::kErrorDecrypt}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(db->Execute(("INSERT OR REPLACE INTO t VALUES ('a', '" + c.value + "', 1)").c_str()));
        for (Reader read : kReaders) {
            m_errors.clear();
            EXPECT_EQ((this->*read)(*db, "a"), c.clear) << c.value;
            EXPECT_EQ(m_errors, c.errors) << c.value;
        }
    }
}

// Values of every Base64 tail (no, one and two padding characters) read back, and text that the
// general Base64 decoder reads beyond the encoder's own form (here blanks after or before the
// encoded text) reads as it did.
TEST_F(KmdbTest, EveryEncodingTailReadsBack) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    for (const std::string &value : std::vector<std::string>{"", "1", "12", "123", std::string(400, 't')}) {
        ASSERT_TRUE(Put(*db, "a", value, true));
        for (Reader read : kReaders)
            EXPECT_EQ((this->*read)(*db, "a"), value) << value.size();
    }
    const std::string value(20, 'v'); // 12 + 20 + 16 bytes: no padding
    ASSERT_TRUE(Put(*db, "a", value, true));
    const std::string stored = RawColumn(path(), "SELECT v FROM t WHERE k='a'").at(0);
    for (const std::string &text : {stored + "    ", "v1:    " + stored.substr(3)}) {
        ASSERT_TRUE(db->Execute(("UPDATE t SET v = '" + text + "' WHERE k = 'a'").c_str()));
        for (Reader read : kReaders)
            EXPECT_EQ((this->*read)(*db, "a"), value) << text;
    }
    EXPECT_TRUE(m_errors.empty());
}

// Stored texts of every length from a few groups of Base64 to several vector widths read back
// (each count of groups, whole or not, of the wide decoder), and one character outside the
// alphabet anywhere in a text, padding included, is refused.
TEST_F(KmdbTest, EveryStoredLengthReadsBackAndABadCharacterAnywhereIsRefused) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    for (size_t length = 0; length <= 60; ++length) {
        std::string value;
        for (size_t i = 0; i < length; ++i)
            value += static_cast<char>('!' + (i * 37 + length) % 90);
        ASSERT_TRUE(Put(*db, "a", value, true));
        for (Reader read : kReaders)
            EXPECT_EQ((this->*read)(*db, "a"), value) << length;
    }
    ASSERT_TRUE(Put(*db, "a", std::string(21, 'p'), true)); // 49 bytes: two padding characters
    const std::string stored = RawColumn(path(), "SELECT v FROM t WHERE k='a'").at(0);
    ASSERT_EQ(stored.substr(stored.size() - 2), "==");
    EXPECT_TRUE(m_errors.empty());
    for (size_t at = 3; at < stored.size(); ++at) {
        std::string bad = stored;
        bad[at] = '@';
        ASSERT_TRUE(db->Execute(("UPDATE t SET v = '" + bad + "' WHERE k = 'a'").c_str()));
        for (Reader read : kReaders) {
            m_errors.clear();
            EXPECT_EQ((this->*read)(*db, "a"), "") << at;
            EXPECT_EQ(m_errors, std::vector<int>{KMDB::kErrorDecrypt}) << at;
        }
    }
}

// The values of one select are kept together until opened: many of them fill several blocks, a
// value longer than a block gets its own, and a stored text that is not an encrypted value takes
// no room. Each opens to its own text after the statement is gone; only the bad one is refused.
TEST_F(KmdbTest, ManyValuesOfOneSelectOpenToTheirOwnTexts) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    std::vector<std::string> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(std::to_string(i) + std::string(static_cast<size_t>(i % 7) * 90, 'a' + i % 26));
    values[150] = std::string(100 * 1024, 'L');
    const size_t bad = 200;
    for (size_t i = 0; i < values.size(); ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "%04zu", i);
        ASSERT_TRUE(Put(*db, key, values[i], true));
    }
    ASSERT_TRUE(db->Execute("UPDATE t SET v = 'v1:@@@@' WHERE k = '0200'"));
    std::vector<std::pair<std::string, KMDB::SealedValue>> read(values.size());
    {
        KMDB::Statement s(db->GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t ORDER BY k"));
        for (auto &r : read) {
            ASSERT_TRUE(s.Step());
            s.ReadSealedString(0, 1, r.first, r.second);
            EXPECT_TRUE(r.second.pending());
        }
    }
    logging::ScopedLogCapture log;
    for (size_t i = read.size(); i-- > 0;) {
        read[i].second.Open(read[i].first);
        EXPECT_EQ(read[i].first, i == bad ? std::string() : values[i]) << i;
    }
    EXPECT_EQ(m_errors, std::vector<int>{KMDB::kErrorDecrypt});
    EXPECT_EQ(log.Count("KMDB: a value does not decrypt, length:7"), 1u);
}

// A row's field is read into the text and the pending value it already holds: each read replaces
// both, so nothing of the field's earlier value (a text, or a value still to be opened) is left.
TEST_F(KmdbTest, AFieldReadInPlaceKeepsNothingOfItsEarlierValue) {
    const struct {
        const char *key;
        const char *value;
        bool encrypt;
    } rows[] = {{"1", "clear-1", false}, {"2", "secret-2", true}, {"3", "secret-3", true}, {"4", "", false},
                {"5", "", true},         {"6", "clear-6", false}, {"7", "secret-7", true}};
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        for (const auto &r : rows)
            ASSERT_TRUE(Put(*db, r.key, r.value, r.encrypt));
    }
    std::string text = "stale";
    KMDB::SealedValue sealed;
    for (KMDB::EncryptionMode mode : {KMDB::kEncryptionField, KMDB::kEncryptionNone}) {
        SCOPED_TRACE(mode);
        auto db = OpenDb(mode);
        ASSERT_TRUE(db);
        m_errors.clear();
        KMDB::Statement s(db->GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t ORDER BY k"));
        for (const auto &r : rows) {
            SCOPED_TRACE(r.key);
            ASSERT_TRUE(s.Step());
            s.ReadSealedString(0, 1, text, sealed);
            const bool opensLater = r.encrypt && mode == KMDB::kEncryptionField;
            EXPECT_EQ(sealed.pending(), opensLater);
            // Without a key an encrypted value is refused at once: empty, as one that does not open.
            EXPECT_EQ(text, r.encrypt ? "" : r.value);
            // Opened from a copy, so that the next row is read over a value still pending.
            KMDB::SealedValue later = sealed;
            std::string opened = text;
            later.Open(opened);
            EXPECT_EQ(opened, r.encrypt && !opensLater ? "" : r.value);
        }
        EXPECT_EQ(m_errors,
                  mode == KMDB::kEncryptionField ? std::vector<int>{} : std::vector<int>(4, KMDB::kErrorDecrypt));
    }
}

// Values read by one select may be opened on another thread while the handle goes on encrypting
// values on its own: each value opens to its own text, none is refused, and what the handle
// encrypted meanwhile reads back.
TEST_F(KmdbTest, ValuesOpenOnAnotherThreadWhileTheHandleEncrypts) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    constexpr int kValues = 3000;
    auto text = [](int i) { return std::to_string(i) + std::string(static_cast<size_t>(i % 9) * 20, 'a' + i % 26); };
    ASSERT_TRUE(db->Execute("BEGIN"));
    for (int i = 0; i < kValues; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "%04d", i);
        ASSERT_TRUE(Put(*db, key, text(i), true));
    }
    ASSERT_TRUE(db->Execute("COMMIT"));
    std::vector<std::pair<std::string, KMDB::SealedValue>> read(kValues);
    {
        KMDB::Statement s(db->GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t ORDER BY k"));
        for (auto &r : read) {
            ASSERT_TRUE(s.Step());
            s.ReadSealedString(0, 1, r.first, r.second);
        }
    }
    std::atomic<bool> started{false}, done{false};
    std::thread opener([&] {
        while (!started)
            std::this_thread::yield();
        for (auto &r : read)
            r.second.Open(r.first);
        done = true;
    });
    {
        // Bound (and so encrypted) over and over while the other thread opens; the last one is written.
        KMDB::Statement w(
            db->GetCachedStatement(KMDB_FROM_HERE, "INSERT OR REPLACE INTO t (k, v, v_enc_) VALUES ('w', ?, ?)"));
        int bound = 0;
        bool ok = true;
        for (; ok && (bound < 1000 || !done); ++bound) {
            ok = w.BindEncString(0, 1, text(bound), true);
            started = true;
        }
        opener.join();
        EXPECT_TRUE(ok);
        EXPECT_TRUE(w.Run());
        EXPECT_EQ(Get(*db, "w"), text(bound - 1));
    }
    for (int i = 0; i < kValues; ++i)
        EXPECT_EQ(read[static_cast<size_t>(i)].first, text(i)) << i;
    EXPECT_TRUE(m_errors.empty());
}

// A handle that keeps its log files leaves them beside the file after a clean close, the log
// empty; a later open narrows them to the owner again and reads what was written. A handle that
// does not keep them leaves nothing beside the file.
TEST_F(KmdbTest, KeptLogFilesAreEmptyAfterACloseAndNarrowedWhenReopened) {
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        ASSERT_TRUE(Put(*db, "a", "x", true));
    }
    EXPECT_EQ(SizeOf(path() + "-wal"), -1);
    EXPECT_EQ(SizeOf(path() + "-shm"), -1);
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->KeepLogFilesAtClose());
        ASSERT_TRUE(Put(*db, "b", std::string(20000, 'y'), true));
        EXPECT_GT(SizeOf(path() + "-wal"), 0);
    }
    EXPECT_EQ(SizeOf(path() + "-wal"), 0);
    EXPECT_GT(SizeOf(path() + "-shm"), 0);
    for (const char *log : {"-wal", "-shm"})
        ASSERT_EQ(::chmod((path() + log).c_str(), 0644), 0);
    auto db = OpenDb();
    ASSERT_TRUE(db);
    for (const char *log : {"-wal", "-shm"})
        EXPECT_EQ(ModeOf(path() + log), 0600) << log;
    EXPECT_EQ(Get(*db, "a"), "x");
    EXPECT_EQ(Get(*db, "b"), std::string(20000, 'y'));
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(KmdbTest, AFileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
    const std::string garbage(8192, '\x5a');
    { std::ofstream(path(), std::ios::binary) << garbage; }
    EXPECT_FALSE(OpenDb());
    EXPECT_FALSE(m_errors.empty());
    EXPECT_EQ(ReadAll(path()), garbage);
}

// The integrity check is left out only for a file exactly as this process closed it: a file cut short by someone else
// after a clean close (and after a second open that needed no check) is checked again and refused.
TEST_F(KmdbTest, AFileChangedAfterACleanCloseIsCheckedAgainAndRefused) {
    {
        auto db = OpenDb();
        ASSERT_TRUE(db);
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(Put(*db, "key-" + std::to_string(i), std::string(300, 'v'), false));
    }
    {
        auto db = OpenDb();
        ASSERT_TRUE(db) << "opened again as it was closed";
        EXPECT_EQ(Get(*db, "key-199"), std::string(300, 'v'));
    }
    const std::string bytes = ReadAll(path());
    ASSERT_GT(bytes.size(), 4u * 4096);
    { std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 2 * 4096); }
    m_errors.clear();
    EXPECT_FALSE(OpenDb());
    EXPECT_FALSE(m_errors.empty());
}

TEST_F(KmdbTest, MetaTableKeepsTheNumbersOfAnExistingFile) {
    {
        auto db = OpenDb();
        KMDB::MetaTable meta;
        ASSERT_TRUE(meta.Init(db.get(), 1, 1));
        ASSERT_TRUE(db->Execute("UPDATE meta SET value = '2' WHERE key = 'last_compatible_version'"));
    }
    auto db = OpenDb();
    KMDB::MetaTable meta;
    ASSERT_TRUE(meta.Init(db.get(), 1, 1));
    EXPECT_EQ(meta.GetVersionNumber(), 1);
    EXPECT_EQ(meta.GetCompatibleVersionNumber(), 2);
}

TEST_F(KmdbTest, ARowCommittedJustBeforeTheProcessIsKilledSurvives) {
    ASSERT_TRUE(OpenDb());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto db = OpenDb();
        bool ok = db && Put(*db, "k", "committed", true);
        ::raise(ok ? SIGKILL : SIGTERM); // no destructor, no close, no flush of our own
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    auto db = OpenDb();
    ASSERT_TRUE(db);
    EXPECT_EQ(Get(*db, "k"), "committed");
}

// Writes in a transaction reach the file together at its commit, or none of them: a scope left
// without a commit, or after a write failed, rolls back. A second one on the handle, or one that
// cannot take the file's write lock, never begins and is reported.
TEST_F(KmdbTest, ATransactionKeepsAllOfItsWritesOrNone) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    auto inFile = [&] { return RawColumn(path(), "SELECT k FROM t ORDER BY k"); };
    {
        KMDB::Transaction txn(*db);
        ASSERT_TRUE(txn.is_open());
        ASSERT_TRUE(Put(*db, "a", "1", true));
        ASSERT_TRUE(Put(*db, "b", "2", true));
        EXPECT_TRUE(inFile().empty()) << "nothing is visible before the commit";
        KMDB::Transaction nested(*db);
        EXPECT_FALSE(nested.is_open());
        EXPECT_FALSE(nested.Commit());
        EXPECT_EQ(m_errors, std::vector<int>{KMDB::kErrorNestedTransaction});
        EXPECT_TRUE(txn.Commit());
        EXPECT_FALSE(txn.Commit()) << "committed once";
    }
    EXPECT_EQ(inFile(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Get(*db, "b"), "2");

    m_errors.clear();
    {
        KMDB::Transaction txn(*db);
        ASSERT_TRUE(Put(*db, "c", "3", true));
        KMDB::Statement dup(db->GetCachedStatement(KMDB_FROM_HERE, "INSERT INTO t (k, v, v_enc_) VALUES ('a', '', 0)"));
        EXPECT_FALSE(dup.Run()) << "the key is taken";
        // The failed write's caller leaves without a commit.
    }
    EXPECT_EQ(m_errors, std::vector<int>{SQLITE_CONSTRAINT});
    EXPECT_EQ(inFile(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Get(*db, "c"), "<none>");
    {
        KMDB::Transaction txn(*db);
        ASSERT_TRUE(Put(*db, "d", "4", true));
        txn.Rollback();
        EXPECT_FALSE(txn.is_open());
        EXPECT_FALSE(txn.Commit());
        ASSERT_TRUE(Put(*db, "e", "5", true)) << "a write after the rollback stands on its own";
    }
    EXPECT_EQ(inFile(), (std::vector<std::string>{"a", "b", "e"}));

    m_errors.clear();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        KMDB::Transaction txn(*db);
        EXPECT_FALSE(txn.is_open()) << "another handle holds the write lock";
        EXPECT_FALSE(txn.Commit());
    }
    EXPECT_EQ(m_errors, std::vector<int>{SQLITE_BUSY});
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    m_errors.clear();
    db->Close();
    KMDB::Transaction closed(*db);
    EXPECT_FALSE(closed.is_open());
    EXPECT_EQ(m_errors, std::vector<int>{KMDB::kErrorNotOpen});
}

// A table is found whether this handle has seen it or another handle made it after this one
// opened the file; a view or a missing name is no table.
TEST_F(KmdbTest, DoesTableExistSeesTablesMadeByAnotherHandle) {
    auto db = OpenDb();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("CREATE VIEW w AS SELECT k FROM t"));
    ASSERT_FALSE(db->DoesTableExist("later"));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE later (k TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    for (const auto &[name, exists] :
         std::vector<std::pair<std::string, bool>>{{"t", true}, {"meta", false}, {"w", false}, {"later", true}}) {
        EXPECT_EQ(db->DoesTableExist(name), exists) << name;
    }
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(KmdbTest, ClosedHandleFailsEveryOperation) {
    KMDB::Database db(KMDB::DatabaseOptions{});
    db.set_error_callback([this](int error, KMDB::Statement *) { m_errors.push_back(error); });
    EXPECT_FALSE(db.Execute("SELECT 1"));
    EXPECT_FALSE(db.DoesTableExist("t"));
    KMDB::Statement s(db.GetCachedStatement(KMDB_FROM_HERE, "SELECT 1"));
    EXPECT_FALSE(s.BindCString(0, "x"));
    EXPECT_FALSE(s.Step());
    EXPECT_FALSE(s.Run());
    EXPECT_FALSE(m_errors.empty());
}

} // namespace
