/*
 * Runs ThirdKRCDataBase against a real file in a temporary folder and checks it from two sides:
 * through the class itself and through the sqlite3 command-line tool, which sees the raw stored
 * text. The fixture points the process-wide key directory into the same folder, so handles opened
 * one after another within a test work with the same file and the same keys. Tests that need a
 * closed store put the handle in an inner block, then read or alter the file from outside and open
 * it again. The sqlite3 tool must be on the path for the tests that dump or edit the file.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "TempDir.h"

using namespace KRC;

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the sqlite3 command-line tool prints of the whole file.
std::string Dump(const std::string &path) {
    std::string out;
    // The tool's error output is merged into the result, so a failed dump shows its reason where a
    // test prints the text. If the shell cannot be started the result is empty, which is why a
    // test that looks for the absence of a text should first establish that the dump holds
    // something.
    if (FILE *p = ::popen(("sqlite3 '" + path + "' .dump 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

DBText T(const char *s) { return DBText(Pmx::CStringT<char>(s)); }

// Fills every field that a room row needs, since a row with a missing field is refused. The short
// name is present but empty, which counts as a value. The encryption flags keep the record's
// defaults, and a test changes them on the returned row.
ThirdRoomInfoParams_s RoomRow(const char *id, const char *name, const char *token) {
    ThirdRoomInfoParams_s r;
    r.pk_room_id = T(id);
    r.room_name = T(name);
    r.room_short_name = T("");
    r.nws_token = T(token);
    r.nws_sec_fgp_key = T("fgp-key");
    r.nws_sec_fgp = T("fgp-value");
    return r;
}

class ThirdKRCDataBaseTest : public ::testing::Test {
protected:
    // The key directory is static state shared by the whole process, so it is set before each test
    // and reset after it. Otherwise a later test would still point into a folder that goes away
    // with this fixture.
    void SetUp() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(m_dir.File("keys")); }
    void TearDown() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(std::string()); }
    // Every handle gets the same path and key parameters, so a second one can decrypt what the
    // first wrote. The result is returned rather than asserted, because a refused open is an
    // expected outcome in one test.
    bool Open(ThirdKRCDataBase &db) {
        return db.Init(Pmx::CStringT<char>(path()), KMDB::kEncryptionField, Pmx::CStringT<char>(),
                       KMDB::GetEncDBKeyParams_s{0, 1});
    }
    std::string path() const { return m_dir.File(ThirdKRCDataBase::kFileName); }
    krc_test::TempDir m_dir;
};

TEST_F(ThirdKRCDataBaseTest, RowsSurviveAReopenAndNoSecretIsInClearOnDisk) {
    const char *token = "rfs-token-0c1d2e3f";
    {
        ThirdKRCDataBase db;
        ASSERT_TRUE(Open(db));
        auto room = RoomRow("room-1", "Board Room", token);
        ASSERT_TRUE(db.AddRow_ThirdRoomInfo(room));
        ThirdSettingsParams_s setting;
        setting.settings_key = T("proxyType");
        setting.settings_value = T("manual-proxy-secret");
        ASSERT_TRUE(db.AddRow_ThirdSettings(setting));
        ThirdRoomListParams_s pair;
        pair.pk_id = T("public-1");
        pair.room_id = T("room-1");
        ASSERT_TRUE(db.AddRow_ThirdRoomList(pair));
    }
    const std::string dump = Dump(path());
    // Shows that the dump worked before the absence of secrets is checked; an empty or failed dump
    // would pass the loop below without proving anything.
    ASSERT_NE(dump.find("CREATE TABLE ThirdRoomInfo"), std::string::npos) << dump;
    for (const char *secret : {token, "Board Room", "fgp-key", "fgp-value", "manual-proxy-secret"})
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
    EXPECT_NE(dump.find("'room-1'"), std::string::npos) << "keys stay in clear";

    ThirdKRCDataBase db;
    ASSERT_TRUE(Open(db));
    std::vector<ThirdRoomInfoParams_s> rows;
    ASSERT_TRUE(db.QueryAllRows_ThirdRoomInfo(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nws_token.Get().str(), token);
    EXPECT_EQ(rows[0].room_name.Get().str(), "Board Room");
    // An empty text must come back as present and empty, not as a missing field.
    EXPECT_TRUE(rows[0].room_short_name.has_value());
    EXPECT_EQ(rows[0].room_short_name.Get().str(), "");

    std::vector<ThirdRoomListParams_s> pairs;
    // The lookup uses a column that is not the key. It can match here because the row was added
    // with its room_id left in clear.
    ThirdRoomListParams_s byValue;
    byValue.room_id = T("room-1");
    ASSERT_TRUE(db.QueryRowWithValue_ThirdRoomList(pairs, byValue, 1));
    EXPECT_EQ(pairs[0].pk_id.Get().str(), "public-1");
}

// All rows read into a list that holds rows already are added after those, and every row, of
// either read, opens to its own values.
TEST_F(ThirdKRCDataBaseTest, AllRowsReadIntoAListThatHoldsRowsAreAddedAfterThem) {
    ThirdKRCDataBase db;
    ASSERT_TRUE(Open(db));
    for (int i = 0; i < 40; ++i) {
        const std::string id = "room-" + std::to_string(i);
        auto room = RoomRow(id.c_str(), "Room", ("token-of-" + id).c_str());
        ASSERT_TRUE(db.AddRow_ThirdRoomInfo(room));
    }
    std::vector<ThirdRoomInfoParams_s> rows;
    ASSERT_TRUE(db.QueryAllRows_ThirdRoomInfo(rows));
    ASSERT_TRUE(db.QueryAllRows_ThirdRoomInfo(rows));
    ASSERT_EQ(rows.size(), 80u);
    // Two reads of 40 rows give 80 entries in insertion order, so entry 45 is the sixth row of the
    // second read and must be room-5. Checking the first 40 after the second read also shows that
    // they survived the growth of the list.
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string id = "room-" + std::to_string(i % 40);
        EXPECT_EQ(rows[i].pk_room_id.Get().str(), id) << i;
        EXPECT_EQ(rows[i].nws_token.Get().str(), "token-of-" + id) << i;
    }
}

TEST_F(ThirdKRCDataBaseTest, ValuesWrittenInClearReadBackAndAreEncryptedWhenWrittenBack) {
    ThirdKRCDataBase db;
    ASSERT_TRUE(Open(db));
    auto room = RoomRow("room-2", "Huddle", "tok");
    room.nws_token_enc = false;
    ASSERT_TRUE(db.AddRow_ThirdRoomInfo(room));
    // The quotes make the search match a whole stored value. Without them it would also hit the
    // column name nws_token in the table definition, and the later check for absence could not
    // succeed.
    ASSERT_NE(Dump(path()).find("'tok'"), std::string::npos);

    std::vector<ThirdRoomInfoParams_s> rows;
    ThirdRoomInfoParams_s key;
    key.pk_room_id = T("room-2");
    ASSERT_TRUE(db.QueryRow_ThirdRoomInfo(rows, key, 1));
    EXPECT_EQ(rows[0].nws_token.Get().str(), "tok");
    EXPECT_TRUE(rows[0].nws_token_enc) << "a read row carries the record's defaults";
    // The row read back has its flag set again, so writing it unchanged is enough to replace the
    // clear text with an encrypted value.
    ASSERT_TRUE(db.UpdateRow_ThirdRoomInfo(rows[0]));
    EXPECT_EQ(Dump(path()).find("'tok'"), std::string::npos);
}

// Encrypted values are decrypted as their row is read: an altered value is refused (read as a
// present empty text and reported once), the others read back, also after the handle is gone.
TEST_F(ThirdKRCDataBaseTest, AnAlteredValueIsRefusedAndTheOthersReadBack) {
    {
        ThirdKRCDataBase db;
        ASSERT_TRUE(Open(db));
        for (auto room : {RoomRow("room-1", "Board Room", "token-1"), RoomRow("room-2", "Huddle", "token-2")})
            ASSERT_TRUE(db.AddRow_ThirdRoomInfo(room));
    }
    // Changes exactly the eleventh character of the stored text and keeps its length: an A becomes
    // B, anything else becomes A. ABCDEFGHIJKLM, for example, turns into ABCDEFGHIJALM. Testing
    // for A first guarantees that the value really differs.
    ASSERT_EQ(std::system(("sqlite3 '" + path() +
                           "' \"UPDATE ThirdRoomInfo SET nws_token = substr(nws_token, 1, 10) || CASE "
                           "substr(nws_token, 11, 1) WHEN 'A' THEN 'B' ELSE 'A' END || substr(nws_token, 12) "
                           "WHERE pk_room_id = 'room-2'\"")
                              .c_str()),
              0);
    logging::ScopedLogCapture log;
    // Declared outside the block so that the rows outlive the handle that read them.
    std::vector<ThirdRoomInfoParams_s> rows;
    {
        ThirdKRCDataBase db;
        ASSERT_TRUE(Open(db));
        ASSERT_TRUE(db.QueryAllRows_ThirdRoomInfo(rows));
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[1].pk_room_id.Get().str(), "room-2");
        EXPECT_TRUE(rows[1].nws_token.has_value());
        EXPECT_EQ(rows[1].nws_token.Get().str(), "");
        EXPECT_EQ(log.Count("KMDB: a value does not decrypt, length:"), 1u);
        EXPECT_EQ(log.Count("ThirdKRCDataBase error_callback: -2 db path: length:"), 1u);
        EXPECT_EQ(rows[0].nws_token.Get().str(), "token-1");
    }
    EXPECT_EQ(rows[1].room_name.Get().str(), "Huddle");
    EXPECT_EQ(rows[0].nws_sec_fgp.Get().str(), "fgp-value");
    // Copying the rows and reading the refused value again must not try to decrypt it again, so
    // the count below stays at one.
    const std::vector<ThirdRoomInfoParams_s> copies = rows;
    EXPECT_EQ(copies[0].room_name.Get().str(), "Board Room");
    EXPECT_EQ(copies[1].nws_token.Get().str(), "");
    EXPECT_EQ(log.Count("KMDB: a value does not decrypt, length:"), 1u) << "a refused value reads as empty once";
}

TEST_F(ThirdKRCDataBaseTest, RoomListValuesAreFoundByValueOnlyWhenStoredInClear) {
    ThirdKRCDataBase db;
    ASSERT_TRUE(Open(db));
    ThirdRoomListParams_s encrypted;
    encrypted.pk_id = T("public-enc");
    encrypted.room_id = T("room-x");
    encrypted.room_id_enc = true;
    ASSERT_TRUE(db.AddRow_ThirdRoomList(encrypted));
    std::vector<ThirdRoomListParams_s> out;
    ThirdRoomListParams_s byValue;
    byValue.room_id = T("room-x");
    EXPECT_FALSE(db.QueryRowWithValue_ThirdRoomList(out, byValue, 1));
    // The same row is found by its key, and its value is decrypted on the way out; only the search
    // by value fails on encrypted text.
    ThirdRoomListParams_s byKey;
    byKey.pk_id = T("public-enc");
    ASSERT_TRUE(db.QueryRow_ThirdRoomList(out, byKey, 1));
    EXPECT_EQ(out[0].room_id.Get().str(), "room-x");
}

TEST_F(ThirdKRCDataBaseTest, RefusesRowsWithMissingFieldsAndQueriesWithoutALimit) {
    ThirdKRCDataBase db;
    ASSERT_TRUE(Open(db));
    auto partial = RoomRow("room-3", "n", "t");
    // A field that was reset is missing, unlike one set to an empty text, and a single missing
    // field is enough to refuse the whole row.
    partial.nws_sec_fgp.reset();
    EXPECT_FALSE(db.AddRow_ThirdRoomInfo(partial));
    ThirdSettingsParams_s noValue;
    noValue.settings_key = T("k");
    EXPECT_FALSE(db.AddRow_ThirdSettings(noValue));
    std::vector<ThirdSettingsParams_s> out;
    ThirdSettingsParams_s key;
    key.settings_key = T("k");
    EXPECT_FALSE(db.QueryRow_ThirdSettings(out, key, 0));
    auto dup = RoomRow("room-4", "a", "b");
    ASSERT_TRUE(db.AddRow_ThirdRoomInfo(dup));
    EXPECT_FALSE(db.AddRow_ThirdRoomInfo(dup)) << "the key is unique";
}

// A file of a later version is kept as it is for that version; one that is not a database is
// kept aside under a dated name, whole, and a fresh file takes its place.
TEST_F(ThirdKRCDataBaseTest, ATooNewFileIsLeftUntouchedAndAnUnreadableOneSetAside) {
    {
        ThirdKRCDataBase db;
        ASSERT_TRUE(Open(db));
    }
    // A later version of the program raised the compatible version.
    ASSERT_EQ(
        std::system(
            ("sqlite3 '" + path() + "' \"UPDATE meta SET value='2' WHERE key='last_compatible_version'\"").c_str()),
        0);
    // Taken after the version was raised, so the later comparison shows any byte that the refused
    // open or the refused write would have changed.
    const std::string before = ReadAll(path());
    {
        logging::ScopedLogCapture log;
        ThirdKRCDataBase db;
        EXPECT_FALSE(Open(db));
        EXPECT_TRUE(log.Contains("database is too new, current version: 1 compatible version:2"));
        // A handle whose open was refused must also refuse writes.
        ThirdSettingsParams_s s;
        s.settings_key = T("k");
        s.settings_value = T("v");
        EXPECT_FALSE(db.AddRow_ThirdSettings(s));
    }
    EXPECT_EQ(ReadAll(path()), before);
    // Nothing is left beside the refused file either.
    for (const char *log : {"-wal", "-shm"})
        EXPECT_NE(::access((path() + log).c_str(), F_OK), 0) << log;

    // Replaces the whole database with bytes that are no database. The stream is a temporary, so
    // it is flushed and closed before the next open reads the file.
    const std::string junk(4096, '\x01');
    { std::ofstream(path(), std::ios::binary | std::ios::trunc) << junk; }
    logging::ScopedLogCapture log;
    ThirdKRCDataBase db;
    EXPECT_TRUE(Open(db));
    EXPECT_TRUE(log.Contains("ThirdKRCDataBase::Init db open failed :  length:"));
    EXPECT_EQ(log.Count("and a fresh one is started"), 1u);
    // The log may tell of the failure but must not reveal the folder's path.
    EXPECT_FALSE(log.Contains(m_dir.path()));
    std::vector<std::string> aside;
    for (const auto &entry : std::filesystem::directory_iterator(m_dir.path()))
        if (entry.path().filename().string().rfind(std::string(ThirdKRCDataBase::kFileName) + ".unreadable-", 0) == 0)
            aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), junk);
    // The same handle that set the old file aside is usable at once, with no second open.
    ThirdSettingsParams_s s;
    s.settings_key = T("k");
    s.settings_value = T("v");
    EXPECT_TRUE(db.AddRow_ThirdSettings(s));
}

} // namespace
