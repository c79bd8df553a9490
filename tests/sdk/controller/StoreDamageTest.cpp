// The controller's database damaged, without a usable key or on a disk with no room, each between
// two starts of the core: the start keeps an unreadable file aside and starts a fresh one, saying
// so once; a pairing whose room cannot be written is reported as failed (-1), one that can is
// kept, and the start after it finds the room. A sound file another process holds at a start is
// left as it is: that start keeps no pairing, and the next one finds the rooms it holds.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pmx/Logging.h>

#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "PairingFixture.h"

using namespace controllertest;
namespace fs = std::filesystem;

namespace {

// The sqlite3 tool in a process of its own, holding the file locked until it is let go.
class LockingProcess {
public:
    explicit LockingProcess(const std::string &path) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::execlp("sqlite3", "sqlite3", path.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        const std::string commands = "PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n"
                                     "SELECT count(*) FROM sqlite_master;\nSELECT 'held';\n";
        if (::write(m_in, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) return;
        std::string seen;
        char c;
        while (seen.find("held") == std::string::npos && ::read(out[0], &c, 1) == 1)
            seen.push_back(c);
        ::close(out[0]);
        m_held = seen.find("held") != std::string::npos;
    }
    ~LockingProcess() { Release(); }
    bool held() const { return m_held; }
    void Release() {
        if (m_in >= 0) ::close(m_in); // the tool ends at the end of its input, letting the lock go
        m_in = -1;
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    bool m_held = false;
};

// Files of the process may not grow past `bytes` while it lives: a disk with no room left.
class NoRoomOnDisk {
public:
    explicit NoRoomOnDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NoRoomOnDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before {};
    void (*m_handler)(int) = nullptr;
};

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

// A sound store with a paired room, held locked by another process for the whole of a start (longer
// than the start waits for it): nothing is set aside, the start says the store is held, a pairing
// made meanwhile is reported as not kept, and the start after the lock went finds the room.
TEST_F(StoreDamage, AStoreHeldByAnotherProcessIsLeftAsItIsAndItsRoomIsThereAtTheNextStart) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    int result = 0;
    ASSERT_TRUE(Pair(result)) << "result " << result;
    const std::string db = DbPath();
    std::unique_ptr<LockingProcess> locker;
    {
        logging::ScopedLogCapture log;
        ASSERT_TRUE(env.Restart([&] {
            locker = std::make_unique<LockingProcess>(db);
            ASSERT_TRUE(locker->held());
        }));
        EXPECT_TRUE(env.reloaded.empty());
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
    locker->Release();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
    EXPECT_EQ(log.Count("held by another process"), 0u);
    EXPECT_TRUE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
}

// The store's folder made read-only, as the kernel remounts a home after an I/O error: a bind mount of the folder
// onto itself, remounted read-only (made while the core is down, as a remount with files open for writing is
// refused), let go when this ends.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string &dir) : m_dir(dir) {
        m_bound = ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0;
        m_readOnly = m_bound && ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_bound) ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool readOnly() const { return m_readOnly; }

private:
    std::string m_dir;
    bool m_bound = false, m_readOnly = false;
};

enum class Unwritable { FullDisk, ReadOnlyHome };

class UnpairOnAStore : public StoreFixture, public ::testing::WithParamInterface<Unwritable> {};

// An unpair whose row cannot be removed: its row stays in the file, the unpair is reported as not kept, and no start
// of the core in this process reads the room back or retries its pairing, also once the store can be written again;
// a pairing of the room made again is kept as any other.
TEST_P(UnpairOnAStore, WhoseRowCannotBeRemovedIsReportedAndNoStartBringsTheRoomBack) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    int result = 0;
    ASSERT_TRUE(Pair(result)) << "result " << result;
    std::unique_ptr<NoRoomOnDisk> full;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (GetParam() == Unwritable::ReadOnlyHome) {
        if (::geteuid() != 0 && !std::getenv("CI")) GTEST_SKIP() << "a read-only mount needs root";
        ASSERT_TRUE(env.Restart([&] {
            readOnly = std::make_unique<ReadOnlyFolder>(env.dir());
            ASSERT_TRUE(readOnly->readOnly());
        }));
        ASSERT_EQ(env.reloaded, std::vector<std::string>{kRoom}) << "a read-only store is read";
        ASSERT_TRUE(env.controller().GetKaloRoomsService(kRoom) || env.controller().AddKaloRoomsService(kRoom));
    } else {
        full = std::make_unique<NoRoomOnDisk>(0);
    }
    {
        logging::ScopedLogCapture log;
        EXPECT_TRUE(env.controller().ThirdParty_UnpairRoom(0, kRoom));
        EXPECT_TRUE(env.controller().RemoveKaloRoomsService(kRoom));
        EXPECT_GE(log.Count("the unpair would not be kept after this run"), 1u);
        EXPECT_TRUE(env.controller().ThirdParty_IsUnpairedButStored(kRoom));
    }
    ASSERT_TRUE(env.Restart());
    EXPECT_TRUE(env.reloaded.empty()) << "the room's row is in the file, the operator unpaired it";
    EXPECT_FALSE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
    EXPECT_FALSE(env.controller().ThirdParty_RetryToPairRoom(kRoom));

    full.reset();
    ASSERT_TRUE(env.Restart([&] { readOnly.reset(); }));
    EXPECT_TRUE(env.reloaded.empty()) << "nor once the store can be written again";
    ASSERT_TRUE(Pair(result)) << "result " << result;
    EXPECT_FALSE(env.controller().ThirdParty_IsUnpairedButStored(kRoom));
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
}

INSTANTIATE_TEST_SUITE_P(Stores, UnpairOnAStore, ::testing::Values(Unwritable::FullDisk, Unwritable::ReadOnlyHome),
                         [](const ::testing::TestParamInfo<Unwritable> &info) {
                             return std::string(info.param == Unwritable::FullDisk ? "FullDisk" : "ReadOnlyHome");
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
