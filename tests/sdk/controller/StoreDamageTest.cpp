// The controller's database damaged, without a usable key or on a disk with no room, each between
// two starts of the core: the start keeps an unreadable file aside and starts a fresh one, saying
// so once; a pairing whose room cannot be written is reported as failed (-1), one that can is
// kept, and the start after it finds the room. A sound file another process holds at a start is
// left as it is and read again once it is let go, its rooms then read in that run. An unpair the
// store cannot take is kept as a mark that the first start able to write the store applies.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <pmx/Logging.h>

#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "DataBase/ThirdKRC/UnpairMarks.h"
#include "PairingFixture.h"
#include "StoreFaults.h"
#include "TempDir.h"

using namespace controllertest;
using krctest::LockingProcess;
using krctest::NoRoomOnDisk;
using krctest::ReadOnlyFolder;
namespace fs = std::filesystem;

namespace {

void Overwrite(const std::string &path, off_t offset, const std::string &bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

enum class Store { SetAside, KeyAlsoSetAside, NotWritable };

struct DamageCase {
    const char *name;
    Store expect;
    // Run while the core is down; `db` is the database file, `key` its key file.
    std::function<void(const std::string &db, const std::string &key)> damage;
};

class StoreFixture : public Pairing {
protected:
    std::string DbPath() { return env.dir() + "/" + KRC::ThirdKRCDataBase::kFileName; }
    std::string KeyPath() { return env.dir() + "/keys/database-0-v1.key"; }
    // Files in `dir` whose names start with `prefix`.
    static std::vector<std::string> Named(const std::string &dir, const std::string &prefix) {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(dir))
            if (const std::string name = entry.path().filename().string();
                name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }
    // Pairs the room by its code; true when it was reached, false when the pairing reported a failure.
    bool Pair(int &result) {
        env.thirdPartySink->pairResults.clear();
        if (!env.controller().GetKaloRoomsService(kRoom) && !env.controller().AddKaloRoomsService(kRoom)) return false;
        if (!env.controller().ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom)) return false;
        if (!Wait([&] { return Connected() || !env.thirdPartySink->pairResults.empty(); })) return false;
        result = env.thirdPartySink->pairResults.empty() ? 0 : env.thirdPartySink->pairResults[0].second;
        return Connected();
    }
    // The operator's unpair of the room as the SDK root makes it; false when the store did not take it.
    bool Unpair() {
        if (!env.controller().GetKaloRoomsService(kRoom) && !env.controller().AddKaloRoomsService(kRoom)) return false;
        env.controller().ThirdParty_UnpairRoom(0, kRoom);
        env.controller().RemoveKaloRoomsService(kRoom);
        return !env.controller().ThirdParty_IsUnpairedButStored(kRoom);
    }
    // Reads the held store again until it is read (each read answers at once); false when it never was.
    bool ReadOnceLetGo() {
        bool read = false;
        Wait([&] {
            read = read || env.controller().ThirdParty_ReadHeldStore();
            return read;
        });
        return read && !env.controller().ThirdParty_StoredRoomsHeld();
    }
    // The room's rows in the file as another program reads it.
    int RowsOfRoomInFile() {
        const std::string command = "sqlite3 -readonly '" + DbPath() +
                                    "' \"SELECT count(*) FROM ThirdRoomInfo WHERE pk_room_id='" + kRoom + "';\"";
        FILE *out = ::popen(command.c_str(), "r");
        if (!out) return -1;
        char line[32] = {};
        const bool read = std::fgets(line, sizeof line, out) != nullptr;
        return ::pclose(out) == 0 && read ? std::atoi(line) : -1;
    }
};

class StoreDamage : public StoreFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamage, TheNextStartKeepsAFreshStoreAndTheStartAfterAPairingFindsTheRoom) {
    const DamageCase &c = GetParam();
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    const std::string db = DbPath(), key = KeyPath();
    std::string damaged;
    std::unique_ptr<NoRoomOnDisk> full;
    {
        logging::ScopedLogCapture log;
        ASSERT_TRUE(env.Restart([&] {
            c.damage(db, key);
            std::ifstream in(db, std::ios::binary);
            damaged.assign(std::istreambuf_iterator<char>(in), {});
            if (c.expect == Store::NotWritable) full = std::make_unique<NoRoomOnDisk>(0);
        }));
        const std::vector<std::string> aside = Named(env.dir(), std::string(KRC::ThirdKRCDataBase::kFileName) + ".unreadable-");
        const std::vector<std::string> keyAside = Named(env.dir() + "/keys", "database-0-v1.key.unreadable-");
        if (c.expect == Store::NotWritable) {
            EXPECT_EQ(log.Count("and a fresh one is started"), 0u);
            EXPECT_TRUE(aside.empty());
        } else {
            EXPECT_EQ(log.Count("and a fresh one is started"), 1u) << "told once";
            ASSERT_EQ(aside.size(), 1u);
            std::ifstream in(aside[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "kept whole";
            EXPECT_EQ(keyAside.size(), c.expect == Store::KeyAlsoSetAside ? 1u : 0u);
        }
        EXPECT_EQ(env.controller().ThirdParty_StoredRoomsSetAside(), c.expect != Store::NotWritable);
        EXPECT_TRUE(env.reloaded.empty());
    }

    int result = 0;
    if (c.expect == Store::NotWritable) {
        {
            logging::ScopedLogCapture log;
            EXPECT_FALSE(Pair(result));
            EXPECT_EQ(result, -1) << "a pairing that would not be kept is not reported as made";
            EXPECT_TRUE(log.Contains("the pairing would not be kept"));
        }
        full.reset(); // room on the disk again
        ASSERT_TRUE(env.Restart());
        EXPECT_TRUE(env.reloaded.empty());
    }
    ASSERT_TRUE(Pair(result)) << "result " << result;
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty() || result == 0);

    logging::ScopedLogCapture log;
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
    EXPECT_EQ(log.Count("and a fresh one is started"), 0u);
    EXPECT_TRUE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
}

// A sound store with a paired room, held locked by another process over a start (longer than the
// start waits for it): nothing is set aside, the start says the store is held, a pairing made
// meanwhile is reported as not kept, an unpair made meanwhile is kept as a mark; once the lock goes
// the store is read again in that run (no wait on the lock: a read while it is held answers at
// once), its rooms are read as at a start, and the unpair made while it was held is applied.
TEST_F(StoreDamage, AStoreHeldByAnotherProcessIsReadOnceItIsLetGoInTheSameRun) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    int result = 0;
    ASSERT_TRUE(Pair(result)) << "result " << result;
    const std::string db = DbPath();
    std::unique_ptr<LockingProcess> locker;
    auto holdAtRestart = [&] {
        return env.Restart([&] {
            locker = std::make_unique<LockingProcess>(db);
            ASSERT_TRUE(locker->held());
        });
    };
    {
        logging::ScopedLogCapture log;
        ASSERT_TRUE(holdAtRestart());
        EXPECT_TRUE(env.reloaded.empty());
        EXPECT_TRUE(env.controller().ThirdParty_StoredRoomsHeld());
        EXPECT_EQ(log.Count("held by another process"), 1u) << "told once";
        EXPECT_EQ(log.Count("and a fresh one is started"), 0u);
        EXPECT_TRUE(Named(env.dir(), std::string(KRC::ThirdKRCDataBase::kFileName) + ".unreadable-").empty());
        EXPECT_TRUE(Named(env.dir() + "/keys", "database-0-v1.key.unreadable-").empty());
        EXPECT_FALSE(env.controller().ThirdParty_StoredRoomsSetAside());
    }
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(Pair(result));
        EXPECT_EQ(result, -1) << "a pairing that would not be kept is not reported as made";
        EXPECT_TRUE(log.Contains("the pairing would not be kept"));
    }
    {
        logging::ScopedLogCapture log;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(env.controller().ThirdParty_ReadHeldStore());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500)) << "no wait on the lock";
        EXPECT_TRUE(env.controller().ThirdParty_StoredRoomsHeld());
        EXPECT_EQ(log.Count("ThirdKRCDataBase"), 0u) << "a store still held is read again quietly";
    }
    locker->Release();
    ASSERT_TRUE(ReadOnceLetGo());
    std::vector<std::string> read;
    for (const auto &room : env.controller().ReloadKaloRoomsServices())
        read.push_back(room.str());
    EXPECT_EQ(read, std::vector<std::string>{kRoom}) << "the held start's rooms, in the same run";
    EXPECT_TRUE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom)) << "with the token stored";

    // Unpaired while held: the file is not read, so the row may be there; the unpair waits in a mark.
    ASSERT_TRUE(holdAtRestart());
    EXPECT_FALSE(Unpair()) << "the store did not take it";
    EXPECT_EQ(Named(env.dir() + "/unpaired", "").size(), 1u);
    locker->Release();
    ASSERT_TRUE(ReadOnceLetGo());
    EXPECT_TRUE(env.controller().ReloadKaloRoomsServices().empty());
    EXPECT_EQ(RowsOfRoomInFile(), 0);
    EXPECT_TRUE(Named(env.dir() + "/unpaired", "").empty()) << "the mark goes with the row";
    ASSERT_TRUE(env.Restart());
    EXPECT_TRUE(env.reloaded.empty());
}

// A read-only home with or without a shared folder (/var/tmp) that takes the user's own folder.
enum class Unwritable { FullDisk, ReadOnlyHome, ReadOnlyHomeNoSharedFolder };

// The user's runtime directory and the shared folder are ones of the test's own for as long as it runs.
class UnpairOnAStore : public StoreFixture, public ::testing::WithParamInterface<Unwritable> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        if (const char *before = std::getenv("XDG_RUNTIME_DIR")) m_runtimeBefore = before;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1);
        KRC::UnpairMarks::SetSharedFolder(GetParam() == Unwritable::ReadOnlyHomeNoSharedFolder ? m_shared.File("gone")
                                                                                               : m_shared.path());
    }
    void TearDown() override {
        StoreFixture::TearDown();
        KRC::UnpairMarks::SetSharedFolder("/var/tmp");
        if (m_runtimeBefore.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", m_runtimeBefore.c_str(), 1);
    }
    // The marks of unpairs the store did not take, beside it, in the shared folder and in the runtime directory.
    size_t Marks() { return Files(env.dir() + "/unpaired") + MarksIn(m_shared) + MarksIn(m_runtime); }
    size_t MarksInRuntimeDirectory() { return MarksIn(m_runtime); }
    size_t MarksInSharedFolder() { return MarksIn(m_shared); }
    // The folder that holds a mark (the first found), empty when none does.
    std::string MarkFolder() {
        if (Files(env.dir() + "/unpaired")) return env.dir() + "/unpaired";
        for (const krc_test::TempDir *dir : {&m_shared, &m_runtime})
            for (const auto &folder : fs::directory_iterator(dir->path()))
                if (Files(folder.path().string())) return folder.path().string();
        return {};
    }
    // A logout: the runtime directory is emptied.
    void EmptyRuntimeDirectory() {
        for (const auto &entry : fs::directory_iterator(m_runtime.path()))
            fs::remove_all(entry.path());
    }
    static size_t Files(const std::string &dir) { return fs::is_directory(dir) ? Named(dir, "").size() : 0; }

private:
    static size_t MarksIn(const krc_test::TempDir &dir) {
        size_t marks = 0;
        for (const auto &folder : fs::directory_iterator(dir.path()))
            marks += Files(folder.path().string());
        return marks;
    }
    krc_test::TempDir m_runtime;
    krc_test::TempDir m_shared;
    std::string m_runtimeBefore;
};

// An unpair whose row cannot be removed is reported as not saved, and is kept as a mark: beside the store on a full
// disk (an empty file takes no block); when the store's folder is read-only, in the user's own folder of the shared
// one, which a logout does not empty, or else in the runtime directory. No start reads
// the room back while its row stays; the first start that can write the store removes the row and the mark, so that
// the room stays unpaired in every later process. A start of the core here is what a new process meets: nothing of
// the unpair is held in the process (no line says it would not be kept). A pairing of the room made again is kept.
TEST_P(UnpairOnAStore, WhoseRowCannotBeRemovedIsKeptAndTheFirstWritableStartRemovesTheRow) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    int result = 0;
    ASSERT_TRUE(Pair(result)) << "result " << result;
    std::unique_ptr<NoRoomOnDisk> full;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    const bool readOnlyHome = GetParam() != Unwritable::FullDisk;
    if (readOnlyHome) {
        if (::geteuid() != 0 && !std::getenv("CI")) GTEST_SKIP() << "a read-only mount needs root";
        ASSERT_TRUE(env.Restart([&] {
            readOnly = std::make_unique<ReadOnlyFolder>(env.dir());
            ASSERT_TRUE(readOnly->readOnly());
        }));
        ASSERT_EQ(env.reloaded, std::vector<std::string>{kRoom}) << "a read-only store is read";
    } else {
        full = std::make_unique<NoRoomOnDisk>(0);
    }
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(Unpair()) << "reported as not saved";
        ASSERT_FALSE(MarkFolder().empty());
        EXPECT_EQ(log.Count("the unpair is kept in " + MarkFolder() + " and applied once it can be written"), 1u)
            << "one line says where the mark is";
        EXPECT_EQ(log.Count("would not be kept after this run"), 0u);
        EXPECT_EQ(Marks(), 1u);
        EXPECT_EQ(MarksInSharedFolder(), GetParam() == Unwritable::ReadOnlyHome ? 1u : 0u);
        EXPECT_EQ(MarksInRuntimeDirectory(), GetParam() == Unwritable::ReadOnlyHomeNoSharedFolder ? 1u : 0u);
    }
    if (GetParam() == Unwritable::ReadOnlyHome) EmptyRuntimeDirectory();
    ASSERT_TRUE(env.Restart());
    EXPECT_TRUE(env.reloaded.empty()) << "the room's row is in the file, the operator unpaired it";
    EXPECT_FALSE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
    EXPECT_FALSE(env.controller().ThirdParty_RetryToPairRoom(kRoom));
    EXPECT_EQ(Marks(), 1u) << "kept while the store cannot be written";

    full.reset();
    {
        logging::ScopedLogCapture log;
        ASSERT_TRUE(env.Restart([&] { readOnly.reset(); }));
        EXPECT_TRUE(env.reloaded.empty()) << "nor once the store can be written again";
        EXPECT_EQ(log.Count("is removed from it now"), 1u);
    }
    EXPECT_EQ(RowsOfRoomInFile(), 0);
    EXPECT_EQ(Marks(), 0u);
    ASSERT_TRUE(env.Restart());
    EXPECT_TRUE(env.reloaded.empty());

    ASSERT_TRUE(Pair(result)) << "result " << result;
    EXPECT_FALSE(env.controller().ThirdParty_IsUnpairedButStored(kRoom));
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
}

INSTANTIATE_TEST_SUITE_P(Stores, UnpairOnAStore,
                         ::testing::Values(Unwritable::FullDisk, Unwritable::ReadOnlyHome,
                                           Unwritable::ReadOnlyHomeNoSharedFolder),
                         [](const ::testing::TestParamInfo<Unwritable> &info) {
                             switch (info.param) {
                             case Unwritable::FullDisk:
                                 return std::string("FullDisk");
                             case Unwritable::ReadOnlyHome:
                                 return std::string("ReadOnlyHome");
                             case Unwritable::ReadOnlyHomeNoSharedFolder:
                                 break;
                             }
                             return std::string("ReadOnlyHomeNoSharedFolder");
                         });

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreDamage,
    ::testing::Values(
        DamageCase{"Truncated", Store::SetAside,
                   [](const std::string &db, const std::string &) { fs::resize_file(db, 6000); }},
        DamageCase{"OverwrittenWithGarbage", Store::SetAside,
                   [](const std::string &db, const std::string &) {
                       std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(16384, '\x5a');
                   }},
        DamageCase{"BadPages", Store::SetAside,
                   [](const std::string &db, const std::string &) { Overwrite(db, 4096, std::string(8192, '\xa5')); }},
        DamageCase{"KeyFileOfNoBytes", Store::KeyAlsoSetAside,
                   [](const std::string &, const std::string &key) { fs::resize_file(key, 0); }},
        DamageCase{"KeyFileOf16Bytes", Store::KeyAlsoSetAside,
                   [](const std::string &, const std::string &key) { fs::resize_file(key, 16); }},
        // Before the first pairing: the store is not there and cannot be made.
        DamageCase{"FullDisk", Store::NotWritable,
                   [](const std::string &db, const std::string &) {
                       for (const char *beside : {"", "-wal", "-shm"})
                           fs::remove(db + beside);
                   }}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

} // namespace
