/*
 * Runs ThirdKRCDataManager against a real database file in a temporary directory, so what the
 * checks see has gone through storage and not through a stub. Nearly every test follows the same
 * path: Initialize opens the file, a row is added for a room or a key, later calls update it, and
 * read calls show what was kept. The order matters, because names and tokens can be saved only to
 * a room row that already exists. Several tests build a second manager on the same directory to
 * show what survives a restart, a killed process or a competing handle. Captured log lines are
 * checked as closely as return values.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "DataBase/ThirdKRC/KRCSetting.h"
#include "DataBase/ThirdKRC/ThirdKRCDataManager.h"
#include "TempDir.h"

using namespace KRC;
using CString = Pmx::CStringT<char>;

namespace {

// A null argument leaves its field absent, with the has flag as the struct sets it; Token("t",
// nullptr, nullptr) carries a token and nothing else. The comma joins flag and value into one
// statement under the if, so the two cannot get out of step.
TX_webservice::KRNwsTokenResponse_s Token(const char *token, const char *key, const char *fgp) {
    TX_webservice::KRNwsTokenResponse_s t;
    if (token) t.hasNwsToken = true, t.nwsToken = token;
    if (key) t.hasNwsSecFgpKey = true, t.nwsSecFgpKey = key;
    if (fgp) t.hasNwsSecFgp = true, t.nwsSecFgp = fgp;
    return t;
}

// The key directory is a static setting that outlives the fixture. SetUp points it into this
// test's own directory and TearDown replaces it, so that no later test in the process goes on
// using this path.
class ThirdKRCDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(m_dir.File("keys")); }
    void TearDown() override { pmxbiz::SystemInfoProvider::SetKeyDirectory(std::string()); }
    krc_test::TempDir m_dir;
};

TEST_F(ThirdKRCDataManagerTest, EveryOperationFailsBeforeInitialisation) {
    ThirdKRCDataManager m;
    logging::ScopedLogCapture log;
    CString out;
    std::vector<ThirdRoomInfoParams_s> rows;
    auto token = Token("t", nullptr, nullptr);
    EXPECT_FALSE(m.SetKeyValue("k", "v"));
    EXPECT_FALSE(m.QueryWithKey("k", out));
    EXPECT_FALSE(m.RemoveKeyItem("k"));
    EXPECT_FALSE(m.AddRow_ThirdRoomInfo("room"));
    EXPECT_FALSE(m.SaveRoomToken("room", token));
    EXPECT_FALSE(m.ReadAllRoomInfos(rows));
    // Six refused calls must give six lines in total; an operation that failed silently or logged
    // twice would break the count.
    EXPECT_EQ(log.Count("Database not init!!"), 6u);

    // A refused Initialize does not spoil the object: the same manager accepts a valid directory
    // two lines further on.
    EXPECT_FALSE(m.Initialize(""));
    EXPECT_FALSE(m.SetKeyValue("k", "v")) << "an empty directory leaves it uninitialised";
    EXPECT_TRUE(m.Initialize(m_dir.path().c_str()));
    EXPECT_TRUE(m.SetKeyValue("k", "v"));
}

TEST_F(ThirdKRCDataManagerTest, AnUnopenableFileLeavesAnInitialisedManagerThatFindsNothing) {
    // A directory where the file should be: no database can be opened there, whoever runs it.
    ASSERT_EQ(::mkdir(m_dir.File(ThirdKRCDataBase::kFileName).c_str(), 0700), 0);
    ThirdKRCDataManager m;
    logging::ScopedLogCapture log;
    // Initialize returns true even though the file could not be opened. The outcome shows only in
    // the log, as success:0, so a caller cannot take the return value as proof of an open
    // database.
    EXPECT_TRUE(m.Initialize(m_dir.path().c_str()));
    CString id;
    EXPECT_FALSE(m.ReadDeviceID(id));
    EXPECT_FALSE(log.Contains("Database not init!!"));
    EXPECT_TRUE(log.Contains("ThirdKRCDataBase::Init db open failed :  length:"));
    EXPECT_TRUE(log.Contains("Do initialize success:0 "));
    EXPECT_TRUE(m.RemoveKeyItem("k")) << "nothing to delete";
}

TEST_F(ThirdKRCDataManagerTest, SettingsAndRoomListKeepOneRowPerKey) {
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    CString value, key, internal, publicID;

    EXPECT_TRUE(m.SetKeyValue("proxyType", "manual"));
    EXPECT_TRUE(m.SetKeyValue("proxyType", "pacfile"));
    ASSERT_TRUE(m.QueryWithKey("proxyType", value));
    EXPECT_EQ(value.str(), "pacfile");
    ASSERT_TRUE(m.QueryKeyWithValue(key, "pacfile"));
    EXPECT_EQ(key.str(), "proxyType");
    // Storing an empty value succeeds, but the query then answers false, so a reader cannot tell
    // an empty setting from one that was never stored.
    EXPECT_TRUE(m.SetKeyValue("empty", ""));
    EXPECT_FALSE(m.QueryWithKey("empty", value));
    EXPECT_TRUE(m.RemoveKeyItem("never-stored"));
    EXPECT_TRUE(m.RemoveKeyItem("proxyType"));
    EXPECT_FALSE(m.QueryWithKey("proxyType", value));

    logging::ScopedLogCapture log;
    // An empty public ID is turned down without a log line, unlike a call on an uninitialised
    // manager.
    EXPECT_FALSE(m.AddRow_ThirdRoomList("", "room-1"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(m.AddRow_ThirdRoomList("public-1", "room-1"));
    // The public ID is the key: the second add replaces room-1 with room-2. That is why the
    // reverse lookup further down finds public-1 for room-2 and nothing for room-1.
    EXPECT_TRUE(m.AddRow_ThirdRoomList("public-1", "room-2"));
    ASSERT_TRUE(m.QueryInternalID("public-1", internal));
    EXPECT_EQ(internal.str(), "room-2");
    ASSERT_TRUE(m.QueryPublicID(publicID, "room-2"));
    EXPECT_EQ(publicID.str(), "public-1");
    EXPECT_FALSE(m.QueryPublicID(publicID, "room-1"));
    EXPECT_TRUE(m.DeleteRow_ThirdRoomList("public-1"));
    // Deleting a row that is already gone counts as success, so callers may repeat a delete.
    EXPECT_TRUE(m.DeleteRow_ThirdRoomList("public-1"));
    EXPECT_FALSE(m.QueryInternalID("public-1", internal));
}

TEST_F(ThirdKRCDataManagerTest, RoomRowsKeepNamesAndTokensAndNeverLogThem) {
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    // The lower threshold lets more detailed lines into the capture, which makes the search for
    // secrets below stricter. It goes back to 2 once the lines have been searched.
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;

    // Saving a token updates a row and does not create one; for an unknown room it fails and names
    // the room ID in the log.
    EXPECT_FALSE(m.SaveRoomToken("room-1", Token("secret-refresh-token", "k", "f")));
    EXPECT_TRUE(log.Contains("Error, adding a never-added room ID:room-1"));

    ASSERT_TRUE(m.AddRow_ThirdRoomInfo("room-1"));
    CString name, shortName;
    ASSERT_TRUE(m.ReadRoomName("room-1", name, shortName));
    EXPECT_TRUE(name.IsEmpty());
    ASSERT_TRUE(m.SaveRoomName("room-1", "Board Room", "BR"));
    ASSERT_TRUE(m.SaveRoomToken("room-1", Token("secret-refresh-token", nullptr, "secret-fingerprint")));
    // The repeated add comes after the name and token were saved and before they are read back, so
    // the reads below would show it if the add had reset the row.
    EXPECT_TRUE(m.AddRow_ThirdRoomInfo("room-1")) << "an existing row is kept";

    TX_webservice::KRNwsTokenResponse_s read;
    ASSERT_TRUE(m.ReadRoomToken("room-1", read));
    EXPECT_TRUE(read.hasNwsToken);
    EXPECT_EQ(read.nwsToken.str(), "secret-refresh-token");
    EXPECT_FALSE(read.hasNwsSecFgpKey) << "an absent field is stored empty and read back absent";
    EXPECT_EQ(read.nwsSecFgp.str(), "secret-fingerprint");
    ASSERT_TRUE(m.ReadRoomName("room-1", name, shortName));
    EXPECT_EQ(name.str(), "Board Room");
    EXPECT_EQ(shortName.str(), "BR");

    for (const auto &line : log.Lines()) {
        // Both the token and the fingerprint used here contain the word secret, so one search
        // covers them. The directory path is searched for separately.
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(m_dir.path()), std::string::npos) << line.text;
    }
    logging::SetMinLogLevel(2);

    EXPECT_TRUE(m.DeleteRow_ThirdRoomInfo("room-1"));
    EXPECT_FALSE(m.ReadRoomToken("room-1", read));
    std::vector<ThirdRoomInfoParams_s> rows;
    // With the last row deleted, reading all rooms answers false: an empty table is reported the
    // same way as a failed read.
    EXPECT_FALSE(m.ReadAllRoomInfos(rows));
}

TEST_F(ThirdKRCDataManagerTest, ATokenSavedJustBeforeTheProcessIsKilledIsThereOnTheNextStart) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGKILL ends the child without destructors or exit handlers, so only what SaveRoomToken had
    // already put in the file can survive. The signal also carries the result: SIGKILL when all
    // three calls succeeded, SIGTERM otherwise, and the parent accepts just the first.
    if (child == 0) {
        ThirdKRCDataManager m;
        bool ok = m.Initialize(m_dir.path().c_str()) && m.AddRow_ThirdRoomInfo("room-9") &&
                  m.SaveRoomToken("room-9", Token("rt-9", "k", "f"));
        ::raise(ok ? SIGKILL : SIGTERM);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The parent opens its manager after waitpid has returned, so the two processes do not hold
    // the file at the same time.
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    TX_webservice::KRNwsTokenResponse_s read;
    ASSERT_TRUE(m.ReadRoomToken("room-9", read));
    EXPECT_EQ(read.nwsToken.str(), "rt-9");
}

// The writes of one change land in the file together or not at all, and a change made inside
// another is part of it. A write that fails, or a file another handle holds locked, leaves
// nothing of the change, and the change says so.
TEST_F(ThirdKRCDataManagerTest, TheWritesOfOneChangeAreKeptTogetherOrNotAtAll) {
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    logging::ScopedLogCapture log;
    // The callback's return value decides whether the change is kept. The && chain stops at the
    // first failed write and passes false on, and the inner change hands its result to the outer
    // one in the same way.
    ASSERT_TRUE(m.WriteTogether("Pair", [&] {
        return m.AddRow_ThirdRoomInfo("room-1") && m.SaveRoomName("room-1", "Board Room", "BR") &&
               m.WriteTogether("Token", [&] { return m.SaveRoomToken("room-1", Token("rt-1", nullptr, nullptr)); });
    }));
    CString name, shortName;
    ASSERT_TRUE(m.ReadRoomName("room-1", name, shortName));
    EXPECT_EQ(name.str(), "Board Room");
    TX_webservice::KRNwsTokenResponse_s read;
    ASSERT_TRUE(m.ReadRoomToken("room-1", read));
    EXPECT_EQ(read.nwsToken.str(), "rt-1");

    // Adding room-2 works, but room-3 has no row, so its token cannot be saved and the callback
    // returns false. The row of room-2 must then disappear as well.
    EXPECT_FALSE(m.WriteTogether("Pair", [&] {
        return m.AddRow_ThirdRoomInfo("room-2") && m.SaveRoomToken("room-3", Token("rt-3", nullptr, nullptr));
    }));
    EXPECT_FALSE(m.ReadRoomName("room-2", name, shortName));
    EXPECT_TRUE(log.Contains("Pair] a write failed, none of the change is kept"));

    // Another handle on the file holds it locked for its own change meanwhile.
    ThirdKRCDataManager other;
    ASSERT_TRUE(other.Initialize(m_dir.path().c_str()));
    // The attempt through m runs inside the callback of the other handle, because the lock lasts
    // only as long as that change. Returning false drops the other handle's own change too.
    EXPECT_FALSE(other.WriteTogether("Other", [&] {
        EXPECT_FALSE(m.WriteTogether("Pair", [&] { return m.AddRow_ThirdRoomInfo("room-4"); }));
        return false;
    }));
    EXPECT_TRUE(log.Contains("ThirdKRCDataBase error_callback: 5"));
    EXPECT_TRUE(log.Contains("Pair] written without a transaction, written:0"));
    EXPECT_FALSE(m.ReadRoomName("room-4", name, shortName));
    std::vector<ThirdRoomInfoParams_s> rows;
    ASSERT_TRUE(m.ReadAllRoomInfos(rows));
    // Only room-1 is left: room-2 was undone, room-3 was never added and room-4 met the lock.
    EXPECT_EQ(rows.size(), 1u);
}

// A pairing stores the room's pair first and the room's row when its tokens come: a process ended
// in between leaves a pair without its room. The next start clears it, with one line, and keeps
// the pair of a room that was kept.
TEST_F(ThirdKRCDataManagerTest, APairWithoutItsRoomIsClearedAtTheNextStart) {
    {
        ThirdKRCDataManager m;
        ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
        ASSERT_TRUE(m.AddRow_ThirdRoomList("public-kept", "room-kept"));
        ASSERT_TRUE(m.AddRow_ThirdRoomInfo("room-kept"));
        ASSERT_TRUE(m.AddRow_ThirdRoomList("public-cut", "room-cut"));
    }
    // The capture starts after the first manager has gone, so the count below covers the second
    // start alone.
    logging::ScopedLogCapture log;
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    EXPECT_EQ(log.Count("cleared 1 room list rows of rooms never kept"), 1u);
    CString internalID;
    EXPECT_FALSE(m.QueryInternalID("public-cut", internalID));
    ASSERT_TRUE(m.QueryInternalID("public-kept", internalID));
    EXPECT_EQ(internalID.str(), "room-kept");
}

TEST_F(ThirdKRCDataManagerTest, DeviceIdAndSettingsFacadeWithoutAControllerService) {
    ThirdKRCDataManager m;
    ASSERT_TRUE(m.Initialize(m_dir.path().c_str()));
    CString id;
    EXPECT_FALSE(m.ReadDeviceID(id));
    EXPECT_FALSE(m.SaveDeviceID(""));
    ASSERT_TRUE(m.SaveDeviceID("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));
    ASSERT_TRUE(m.ReadDeviceID(id));
    EXPECT_EQ(id.str(), "3F2504E0-4F89-41D3-9A0C-0305E82C3301");

    // The static Setting functions do not reach the manager opened above: the query returns the
    // default passed to it and the write is refused.
    EXPECT_EQ(Setting::QueryWithKey("proxyType", "noproxy").str(), "noproxy");
    EXPECT_FALSE(Setting::SetKeyValue("proxyType", "manual"));
}

} // namespace
