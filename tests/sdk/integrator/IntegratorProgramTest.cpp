// What an integrator's program does with the SDK, through the exported entry points only: pair a
// room by activation code, stop the SDK, start it again and reconnect the room from the database,
// then unpair it. Nothing of the pairing's secrets may appear in the SDK's logs or database file.

#include <gtest/gtest.h>

#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "FakeWeb.h"
#include "HeapUse.h"
#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "IPreMeetingService.h"
#include "IProAVService.h"
#include "ISettingService.h"
#include "RequireFixture.h"
#include "RoomSimulator.h"
#include "RunLoopWait.h"
#include "StoreFaults.h"
#include "TempDir.h"
#include "TestPki.h"

namespace pb = us::kalo::kalopresence;

namespace {

// The program's side of the SDK: facts about the device, and where the SDK keeps its files.
struct ProgramSink : KRCSDK::IKRCSDKSink {
    std::string contentDir;
    std::string OnGetDeviceManufacturer() override { return "Integrator"; }
    std::string OnGetDeviceModel() override { return "Panel-7"; }
    std::string OnGetDeviceSerialNumber() override { return "SN-7"; }
    std::string OnGetDeviceMacAddress() override { return "02:00:00:00:00:07"; }
    std::string OnGetDeviceIP() override { return "127.0.0.1"; }
    std::string OnGetFirmwareVersion() override { return "fw-7"; }
    std::string OnGetAppName() override { return "panel"; }
    std::string OnGetAppVersion() override { return "7.0"; }
    std::string OnGetAppDeveloper() override { return "integrator"; }
    std::string OnGetAppContact() override { return "ops@example.invalid"; }
    std::string OnGetAppContentDirPath() override { return contentDir; }
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 0;
    }
    void OnStoredRoomsRead() override { ++storedRoomsRead; }
    int storedRoomsRead = 0;
};

struct RoomSink : KRCSDK::IKaloRoomsServiceSink {
    std::vector<unsigned> results;
    std::vector<int> reasons;
    void OnPairRoomResult(unsigned result) override { results.push_back(result); }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override { reasons.push_back(reason); }
};

struct ConnectionSink : KRCSDK::IPreMeetingServiceSink {
    std::vector<int> states;
    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override { states.push_back(state); }
    void RoDoruRoomShutdownOS(bool) override {}
    bool Reached(int state) const { return std::find(states.begin(), states.end(), state) != states.end(); }
};

// The application edition's root sink and room-app sink.
struct AppRootSink : KRCSDK::IKRCSDKSinkForVelmora {
    std::string logDir;
    std::vector<std::vector<KRCSDK::OpenAPIRoomInfo>> listings;
    std::string OnGetDeviceID() override { return "desk-device-1"; }
    std::string OnGetDeviceName() override { return "desk"; }
    std::string OnGetOSName() override { return "linux"; }
    std::string OnGetOSVersion() override { return "12"; }
    std::string OnGetDeviceIP() override { return "127.0.0.1"; }
    std::string OnGetDeviceModel() override { return "pc"; }
    std::string OnGetAppID() override { return "desk-app"; }
    std::string OnGetAppVersion() override { return "1.0"; }
    std::string OnGetLogDirPath() override { return logDir; }
    void OnGetDeviceCapability(KRCSDK::DeviceCapability &) override {}
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 0;
    }
    void OAuth_OnListKaloRoomsDone(unsigned, const std::vector<KRCSDK::OpenAPIRoomInfo> &rooms) override {
        listings.push_back(rooms);
    }
};

struct AppRoomSink : KRCSDK::IKRCRoomAppSink {
    std::vector<int> lan, wan, reasons;
    void OAuth_OnPairRoomOverLANDone(int result) override { lan.push_back(result); }
    void OAuth_OnPairRoomOverWANDone(int result) override { wan.push_back(result); }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override { reasons.push_back(reason); }
};

// The program's event loop: the SDK's heartbeat and callbacks run on the thread's GLib context. A pairing over the fake
// web and the room's broker may take a while on a loaded machine.
constexpr std::chrono::seconds kProgramWait{20};

// Registers the two sinks, pairs the worker by activation code and runs the loop until it is paired and connected or
// the room service answered with a failure.
::testing::AssertionResult PairByCode(KRCSDK::IKaloRoomsService *worker, const char *code, RoomSink &roomSink,
                                      ConnectionSink &connection) {
    worker->RegisterSink(&roomSink);
    worker->GetPreMeetingService()->RegisterSink(&connection);
    if (worker->PairRoomWithActivationCode(code) != KRCSDK::KRCSDKErrorSuccess)
        return ::testing::AssertionFailure() << "the pairing was not started";
    if (!krctest::RunUntil(
            [&] {
                return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected) ||
                       (!roomSink.results.empty() && roomSink.results.back() != 0);
            },
            kProgramWait))
        return ::testing::AssertionFailure() << "neither paired nor refused within 20 s";
    return ::testing::AssertionSuccess();
}

std::string ReadEverything(const std::string &dir) {
    std::string all;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

size_t Occurrences(const std::string &haystack, const std::string &needle) {
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Any part of a JWT-like token (header, payload or signature) of some length counts.
bool ShowsAnyPart(const std::string &haystack, const std::string &token) {
    std::stringstream parts(token);
    std::string part;
    while (std::getline(parts, part, '.'))
        if (part.size() >= 8 && haystack.find(part) != std::string::npos) return true;
    return false;
}

class IntegratorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pki.ok());
        ASSERT_FALSE(home.path().empty());
        setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
        setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
        // The deployment's settings: trust the fake web's authority, which serves as the maker's
        // development domain.
        setenv("KRCSDK_TRUSTED_CA_FILE", pki.caFile().c_str(), 1);
        setenv("KRCSDK_DEVELOPMENT_DOMAIN", "localhost", 1);
        sink.contentDir = home.File("content");
        std::filesystem::create_directories(sink.contentDir);

        web = std::make_unique<fakeweb::FakeWeb>(pki.certFile(), pki.keyFile());
        ASSERT_TRUE(web->Start()) << web->StartError();
        web->SetActivationCode("K7QD2M9XPL41");
        ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    }
    void TearDown() override {
        KRCSDK::IKRCSDK::DestroyInstance();
        if (room) room->Stop();
        if (web) web->Stop();
        for (const char *name :
             {"XDG_DATA_HOME", "XDG_STATE_HOME", "KRCSDK_TRUSTED_CA_FILE", "KRCSDK_DEVELOPMENT_DOMAIN"})
            unsetenv(name);
    }

    // Starts the simulated room and tells the fake web how to reach it; edit changes what the web says of the room.
    bool StartRoom(roomsim::Transport transport, const std::function<void(fakeweb::FakeRoom &)> &edit = {}) {
        if (room) room->Stop();
        roomsim::RoomSimOptions options;
        options.transport = transport;
        options.roomId.clear(); // the general edition names the room with an internal id of its own
        room = std::make_unique<roomsim::RoomSimulator>(options);
        if (!room->Start()) {
            error = room->error();
            return false;
        }
        const roomsim::ConnectionInfo info = room->connectionInfo();
        fakeweb::FakeRoom webRoom;
        webRoom.id = "public-room-1";
        webRoom.name = "Board room";
        webRoom.address = transport == roomsim::Transport::Mqtt ? info.mqttUrl : info.address;
        webRoom.publicKey = info.publicKey;
        webRoom.roomToken = info.roomToken;
        webRoom.encryptionInfo = info.encryptAlgorithm;
        webRoom.wanRelayAddress = info.mqttSessionToken;
        webRoom.wanRelayToken = info.controllerClientId;
        if (edit) edit(webRoom);
        web->SetRooms({webRoom});
        roomToken = info.roomToken;
        return true;
    }

    KRCSDK::IKRCSDK *StartSdk() {
        KRCSDK::IKRCSDK *sdk = KRCSDK::IKRCSDK::GetInstance();
        if (!sdk) return nullptr;
        if (sdk->RegisterSink(&sink) != KRCSDK::KRCSDKErrorSuccess) return nullptr;
        if (sdk->InitWebDomain(web->Domain()) != KRCSDK::KRCSDKErrorSuccess) return nullptr;
        return sdk;
    }

    kwebtest::TestPki pki;
    krc_test::TempDir home;
    ProgramSink sink;
    std::unique_ptr<fakeweb::FakeWeb> web;
    std::unique_ptr<roomsim::RoomSimulator> room;
    std::string roomToken;
    std::string error;
};

TEST_F(IntegratorProgram, PairsRestartsReconnectsAndUnpairsWithNoSecretInTheClear) {
    // Pair by activation code, written the way a person reads it out.
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    RoomSink roomSink;
    ConnectionSink connection;
    ASSERT_TRUE(PairByCode(worker, "K7QD 2M9X-PL41", roomSink, connection));
    ASSERT_FALSE(roomSink.results.empty());
    EXPECT_EQ(roomSink.results.back(), 0u);
    EXPECT_TRUE(connection.Reached(KRCSDK::ConnectionStatePairedAndConnected));
    worker->DeregisterSink(&roomSink);
    worker->GetPreMeetingService()->DeregisterSink(&connection);
    std::vector<KRCSDK::KaloRoomInfo> rooms;
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    const KRCSDK::KaloRoomInfo paired = rooms[0];
    EXPECT_EQ(paired.roomID, "public-room-1");
    EXPECT_FALSE(paired.roomName.empty()) << "the name the room reported";

    // Stop the SDK and start it again: the room comes back from the database, by the id and name it
    // had, and reconnects.
    KRCSDK::IKRCSDK::DestroyInstance();
    const int linksBefore = room->LinksSeen();
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_NE(rooms[0].worker, nullptr);
    EXPECT_EQ(rooms[0].roomID, paired.roomID);
    EXPECT_EQ(rooms[0].roomName, paired.roomName);
    EXPECT_EQ(rooms[0].displayName, paired.displayName);
    EXPECT_TRUE(rooms[0].canRetryToPair);
    worker = rooms[0].worker;
    bool canRetry = false;
    ASSERT_EQ(worker->CanRetryToPairLastRoom(canRetry), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(canRetry) << "the stored room's token is still valid";
    ConnectionSink again;
    worker->GetPreMeetingService()->RegisterSink(&again);
    ASSERT_EQ(worker->RetryToPairRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return again.Reached(KRCSDK::ConnectionStatePairedAndConnected); }, kProgramWait));
    EXPECT_GT(room->LinksSeen(), linksBefore);
    worker->GetPreMeetingService()->DeregisterSink(&again);
    // The room's other services as the program reaches them: one service each, answering from what the room reported.
    KRCSDK::ISettingService *settings = worker->GetSettingService();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(worker->GetSettingService(), settings);
    std::vector<KRCSDK::Device> microphones;
    EXPECT_TRUE(krctest::RunUntil(
        [&] { return settings->GetMicrophoneList(microphones) == KRCSDK::KRCSDKErrorSuccess && !microphones.empty(); },
        kProgramWait))
        << "the room's microphones";
    KRCSDK::IProAVService *proAV = worker->GetProAVService();
    ASSERT_NE(proAV, nullptr);
    EXPECT_EQ(worker->GetProAVService(), proAV);
    KRCSDK::ProAVUnassignedBehavior behavior;
    EXPECT_TRUE(krctest::RunUntil(
        [&] { return proAV->GetProAVUnassignedBehavior(behavior) == KRCSDK::KRCSDKErrorSuccess; }, kProgramWait))
        << "the room's pro-AV settings";

    // Unpair: the room is gone from the SDK and from the database.
    EXPECT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
    KRCSDK::IKRCSDK::DestroyInstance();
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(rooms.empty());
    KRCSDK::IKRCSDK::DestroyInstance();

    // Nothing the pairing handed out is readable in the SDK's files: logs, database, keys.
    const std::string files = ReadEverything(home.path());
    EXPECT_TRUE(std::filesystem::exists(sink.contentDir + "/third_krc_data.db"));
    EXPECT_NE(files.find("KRC_THIRDPARTY_SDK: QueryAllKaloRoomsServices Finish, result size:1 "),
              std::string::npos); // the log is there
    EXPECT_EQ(files.find("K7QD2M9XPL41"), std::string::npos);
    EXPECT_EQ(files.find(roomToken), std::string::npos);
    for (const std::string &token : web->IssuedTokens())
        EXPECT_FALSE(ShowsAnyPart(files, token));
}

// A pairing killed (SIGKILL) once the web service took the code and before the program heard the result, as the
// pairing's header says: the room is stored all the same, and the next start lists it, to pair again.
TEST_F(IntegratorProgram, APairingKilledBeforeItsResultIsStoredAndTheNextStartPairsItAgain) {
    // The room's connection information is answered late: the pairing has stored the room and waits for it.
    web->SetSwitch(fakeweb::path::kConnectionInfo, {fakeweb::Switch::Slow, 0, 5000});
    // The pairing runs in a program of its own, started afresh (a fork of this threaded one could inherit a lock some
    // other thread held, and hang before it asks).
    // Its environment is this one's, less GoogleTest's own settings (shards, output files), which are this run's.
    std::vector<std::string> variables = {"KRC_TEST_PAIRING_DOMAIN=" + web->Domain(),
                                          "KRC_TEST_PAIRING_CONTENT=" + sink.contentDir};
    for (char **variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "GTEST_", 6) != 0) variables.emplace_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=IntegratorPairingChild.PairsUntilKilled";
    char *argv[] = {program.data(), filter.data(), nullptr};
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data());
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);
    const auto asked = [&] { return !web->RequestsTo(fakeweb::path::kConnectionInfo).empty(); };
    krctest::RunUntil(asked, kProgramWait);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(asked()) << "the child's pairing did not reach the connection information; status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself: " << (WIFEXITED(status) ? WEXITSTATUS(status) : status);
    web->ClearSwitches();

    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    std::vector<KRCSDK::KaloRoomInfo> rooms;
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u) << "the room is stored though its pairing was never reported";
    EXPECT_EQ(rooms[0].roomID, "public-room-1");
    EXPECT_TRUE(rooms[0].canRetryToPair);
    ASSERT_NE(rooms[0].worker, nullptr);
    ConnectionSink connection;
    rooms[0].worker->GetPreMeetingService()->RegisterSink(&connection);
    EXPECT_EQ(rooms[0].roomName, "") << "the pairing never reached the room";
    ASSERT_EQ(rooms[0].worker->RetryToPairRoom(), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(
        krctest::RunUntil([&] { return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected); }, kProgramWait));
    rooms[0].worker->GetPreMeetingService()->DeregisterSink(&connection);
    const auto named = [&] {
        return sdk->QueryAllKaloRoomsServices(rooms) == KRCSDK::KRCSDKErrorSuccess && rooms.size() == 1 &&
               !rooms[0].roomName.empty();
    };
    ASSERT_TRUE(krctest::RunUntil(named, kProgramWait)) << "the name the room reported once reached";
    const std::string name = rooms[0].roomName;
    KRCSDK::IKRCSDK::DestroyInstance();
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].roomName, name) << "stored with the room";
}

// The child of the test above, started by it alone: it pairs the room the parent's fake web serves and waits there to
// be killed. Its exit status says how far it got when it was not.
TEST(IntegratorPairingChild, PairsUntilKilled) {
    const char *domain = std::getenv("KRC_TEST_PAIRING_DOMAIN");
    const char *content = std::getenv("KRC_TEST_PAIRING_CONTENT");
    if (!domain || !content) GTEST_SKIP() << "started by the killed-pairing test";
    ProgramSink sink;
    sink.contentDir = content;
    RoomSink heard;
    KRCSDK::IKRCSDK *sdk = KRCSDK::IKRCSDK::GetInstance();
    if (!sdk || sdk->RegisterSink(&sink) != KRCSDK::KRCSDKErrorSuccess ||
        sdk->InitWebDomain(domain) != KRCSDK::KRCSDKErrorSuccess)
        ::_exit(2);
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    if (!worker) ::_exit(2);
    worker->RegisterSink(&heard);
    if (worker->PairRoomWithActivationCode("K7QD2M9XPL41") != KRCSDK::KRCSDKErrorSuccess) ::_exit(3);
    krctest::RunUntil([&] { return !heard.results.empty(); }, std::chrono::seconds(30));
    ::_exit(heard.results.empty() ? 4 : 5); // 5: the result came before the kill
}

// The database held by another program (an exclusive lock of its own) while the program starts the SDK, and let go
// a while later: that start lists no room, and nothing waits on the lock; once it is let go the SDK reads the database
// while the program runs, the program hears so once, and the room is listed as after a start, by the id and name it
// had, and reconnects from its stored token.
TEST_F(IntegratorProgram, ADatabaseHeldAtTheStartIsReadOnceItIsLetGoAndItsRoomReconnectsInThatRun) {
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    RoomSink roomSink;
    ConnectionSink connection;
    ASSERT_TRUE(PairByCode(worker, "K7QD2M9XPL41", roomSink, connection));
    worker->DeregisterSink(&roomSink);
    worker->GetPreMeetingService()->DeregisterSink(&connection);
    std::vector<KRCSDK::KaloRoomInfo> rooms;
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    const KRCSDK::KaloRoomInfo paired = rooms[0];
    KRCSDK::IKRCSDK::DestroyInstance();

    krctest::LockingProcess locker(sink.contentDir + "/third_krc_data.db");
    ASSERT_TRUE(locker.held());
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(rooms.empty()) << "the database is held";
    EXPECT_EQ(sink.storedRoomsRead, 0);
    locker.Release();
    ASSERT_TRUE(krctest::RunUntil([&] { return sink.storedRoomsRead > 0; }, kProgramWait))
        << "the database read within 20 s of the lock going";
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].roomID, paired.roomID);
    EXPECT_EQ(rooms[0].roomName, paired.roomName);
    EXPECT_TRUE(rooms[0].canRetryToPair);
    ConnectionSink again;
    rooms[0].worker->GetPreMeetingService()->RegisterSink(&again);
    ASSERT_EQ(rooms[0].worker->RetryToPairRoom(), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(
        krctest::RunUntil([&] { return again.Reached(KRCSDK::ConnectionStatePairedAndConnected); }, kProgramWait));
    rooms[0].worker->GetPreMeetingService()->DeregisterSink(&again);
    EXPECT_EQ(sink.storedRoomsRead, 1) << "told once";
}

// An unpair made while the disk has no room left is reported as failed, and no later start lists the room: not while
// the disk stays full, nor once it has room again, when the start removes the room's row from the database.
TEST_F(IntegratorProgram, AnUnpairTheDiskWouldNotKeepIsNotUndoneByALaterStart) {
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    RoomSink roomSink;
    ConnectionSink connection;
    ASSERT_TRUE(PairByCode(worker, "K7QD2M9XPL41", roomSink, connection));
    worker->DeregisterSink(&roomSink);
    worker->GetPreMeetingService()->DeregisterSink(&connection);
    std::vector<KRCSDK::KaloRoomInfo> rooms;
    {
        krctest::NoRoomOnDisk full(0);
        EXPECT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorFailed) << "not reported as made";
        KRCSDK::IKRCSDK::DestroyInstance();
        sdk = StartSdk();
        ASSERT_NE(sdk, nullptr);
        ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
        EXPECT_TRUE(rooms.empty()) << "while the disk is full";
        KRCSDK::IKRCSDK::DestroyInstance();
    }
    for (const char *start : {"the first start with room on the disk", "the start after it"}) {
        SCOPED_TRACE(start);
        sdk = StartSdk();
        ASSERT_NE(sdk, nullptr);
        ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
        EXPECT_TRUE(rooms.empty());
        KRCSDK::IKRCSDK::DestroyInstance();
    }
    EXPECT_TRUE(std::filesystem::is_empty(sink.contentDir + "/unpaired")) << "the mark went with the row";
    FILE *count = ::popen(
        ("sqlite3 -readonly '" + sink.contentDir + "/third_krc_data.db' 'SELECT count(*) FROM ThirdRoomInfo;'").c_str(),
        "r");
    ASSERT_NE(count, nullptr);
    char line[32] = {};
    const bool read = std::fgets(line, sizeof line, count) != nullptr;
    EXPECT_EQ(::pclose(count), 0);
    EXPECT_TRUE(read);
    EXPECT_STREQ(line, "0\n") << "no row of the room in the database";
}

// A program that unpairs a stored room and pairs it again, and ends before the room is reached, leaves the room
// stored with the names it had: the new pairing's row is written with them, though that process never heard the room.
// The next process found the room without its name.
TEST_F(IntegratorProgram, ARoomPairedAgainInAFreshProcessKeepsItsNameUntilTheRoomIsReached) {
    // The first process pairs the room, which reports its names.
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    ConnectionSink connection;
    worker->GetPreMeetingService()->RegisterSink(&connection);
    ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected); }, kProgramWait));
    worker->GetPreMeetingService()->DeregisterSink(&connection);
    std::vector<KRCSDK::KaloRoomInfo> rooms;
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    const KRCSDK::KaloRoomInfo named = rooms[0];
    ASSERT_FALSE(named.roomName.empty());
    KRCSDK::IKRCSDK::DestroyInstance();

    // A fresh process unpairs the stored room and pairs it again; the room is not reached any more.
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].roomName, named.roomName);
    ASSERT_EQ(sdk->DestroyKaloRoomsService(rooms[0].worker), KRCSDK::KRCSDKErrorSuccess);
    room->Stop();
    worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    RoomSink roomSink;
    worker->RegisterSink(&roomSink);
    ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil([&] { return !roomSink.results.empty(); }, kProgramWait)) << "the room not reached";
    EXPECT_NE(roomSink.results.back(), 0u);
    worker->DeregisterSink(&roomSink);
    KRCSDK::IKRCSDK::DestroyInstance();

    // The next process finds the room by its public id, with its names, ready to retry.
    sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].roomID, named.roomID);
    EXPECT_EQ(rooms[0].roomName, named.roomName);
    EXPECT_EQ(rooms[0].displayName, named.displayName);
    EXPECT_TRUE(rooms[0].canRetryToPair);
}

// A room that restarts just after a pairing began, while the web trades the code, while its link connects, is
// verified or initialised, still ends that pairing with one result: paired (0), or the room's link failed (100) or was
// refused (101). A link that ended after it connected and before the room's init information left the pairing with
// no result at all, the connection state back at 2. The link connects some 50-100 ms after the pairing starts and is
// initialised a few milliseconds later, so the last row restarts the room at the moment it connects.
TEST_F(IntegratorProgram, APairingWhoseRoomRestartsEndsWithOneResult) {
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    struct Case {
        const char *when;
        int delayMs; // after the pairing began; -1: when the link has connected
    };
    const Case cases[] = {{"0 ms after", 0},   {"10 ms after", 10},  {"50 ms after", 50},
                          {"99 ms after", 99}, {"as it connects", -1}};
    constexpr int kRuns = 3;
    std::map<unsigned, int> outcomes;
    for (const Case &k : cases) {
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(::testing::Message() << "the room restarts " << k.when << " the pairing, run " << run);
            KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
            ASSERT_NE(worker, nullptr);
            RoomSink roomSink;
            ConnectionSink connection;
            worker->RegisterSink(&roomSink);
            worker->GetPreMeetingService()->RegisterSink(&connection);
            ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
            const auto restartAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(k.delayMs);
            ASSERT_TRUE(krctest::RunUntil(
                [&] {
                    return k.delayMs < 0 ? connection.Reached(KRCSDK::ConnectionStateEstablished)
                                         : std::chrono::steady_clock::now() >= restartAt;
                },
                kProgramWait));
            ASSERT_TRUE(room->Restart()) << room->error();
            ASSERT_TRUE(krctest::RunUntil([&] { return !roomSink.results.empty(); }, kProgramWait))
                << "no result; the connection states seen: " << ::testing::PrintToString(connection.states);
            // Settled: paired and connected, or the link that failed is gone.
            KRCSDK::ConnectionState state = KRCSDK::ConnectionStateNone;
            ASSERT_TRUE(krctest::RunUntil(
                [&] {
                    worker->GetPreMeetingService()->GetConnectionState(state);
                    return roomSink.results[0] == 0 ? state == KRCSDK::ConnectionStatePairedAndConnected
                                                    : state == KRCSDK::ConnectionStateDisconnected;
                },
                kProgramWait))
                << "result " << roomSink.results[0] << ", state " << state;
            EXPECT_EQ(roomSink.results.size(), 1u) << ::testing::PrintToString(roomSink.results);
            EXPECT_TRUE(roomSink.results[0] == 0 || roomSink.results[0] == 100 || roomSink.results[0] == 101)
                << roomSink.results[0];
            ++outcomes[roomSink.results[0]];
            worker->DeregisterSink(&roomSink);
            worker->GetPreMeetingService()->DeregisterSink(&connection);
            ASSERT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
        }
    }
    std::cout << "[ FIGURE   ] pairings whose room restarted, by result:";
    for (const auto &[result, count] : outcomes)
        std::cout << ' ' << result << ": " << count;
    std::cout << '\n';
}

// A P-256 public key as a Base64 DER SubjectPublicKeyInfo: it decodes, and seals no session key.
constexpr const char *kEcPublicKey =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE36g3e+07XlKC9ejq8tYw4vCDoTvXBGZCJ5P3hrLQPNJfeEDxNn"
    "OoeblpYRwzHzhgRnFYPaWs5zwohKOBZ5wWDg==";

// A handshake that fails inside the connect (a key algorithm the SDK does not speak, no room token, a public key that
// is not RSA) ends with the room disconnected and one pairing result: the program never hears the link established,
// reads it disconnected, and the meeting service says the room is not connected. Each had left the room established
// for good; the key algorithm then ended with no result at all. A room that the web describes soundly then pairs as
// ever, through established to paired and connected.
TEST_F(IntegratorProgram, AHandshakeThatFailsInsideTheConnectEndsDisconnected) {
    struct Case {
        const char *name;
        std::function<void(fakeweb::FakeRoom &)> edit;
        std::vector<unsigned> results; // the pairing results the program hears
        std::vector<int> states;       // the connection states it hears
    };
    const Case cases[] = {
        {"key algorithm RSA1024", [](fakeweb::FakeRoom &r) { r.encryptionInfo = "RSA1024"; }, {100}, {}},
        {"empty room token", [](fakeweb::FakeRoom &r) { r.roomToken.clear(); }, {101}, {}},
        {"public key not RSA", [](fakeweb::FakeRoom &r) { r.publicKey = kEcPublicKey; }, {101}, {}},
        {"sound room", {}, {0}, {KRCSDK::ConnectionStateEstablished, KRCSDK::ConnectionStatePairedAndConnected}},
    };
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp, c.edit)) << error;
        KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
        ASSERT_NE(worker, nullptr);
        RoomSink roomSink;
        ConnectionSink connection;
        worker->RegisterSink(&roomSink);
        worker->GetPreMeetingService()->RegisterSink(&connection);
        ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
        const bool paired = !c.results.empty() && c.results[0] == 0;
        // A failed handshake is over once the controller has closed the link it opened (the close and all the SDK
        // tells of it happen in one turn of the loop); a sound one once the room is paired.
        ASSERT_TRUE(krctest::RunUntil(
            [&] {
                return paired ? connection.Reached(KRCSDK::ConnectionStatePairedAndConnected)
                              : room->LinksSeen() >= 1 && room->OpenLinks() == 0;
            },
            kProgramWait))
            << "states " << ::testing::PrintToString(connection.states);
        ASSERT_TRUE(krctest::RunUntil([&] { return roomSink.results.size() >= c.results.size(); }, kProgramWait));
        EXPECT_EQ(roomSink.results, c.results);
        EXPECT_EQ(connection.states, c.states);
        KRCSDK::ConnectionState state = KRCSDK::ConnectionStateNone;
        ASSERT_EQ(worker->GetPreMeetingService()->GetConnectionState(state), KRCSDK::KRCSDKErrorSuccess);
        EXPECT_EQ(state, paired ? KRCSDK::ConnectionStatePairedAndConnected : KRCSDK::ConnectionStateDisconnected);
        KRCSDK::MeetingStatus status = KRCSDK::MeetingStatusNotInMeeting;
        EXPECT_EQ(worker->GetMeetingService()->GetMeetingStatus(status),
                  paired ? KRCSDK::KRCSDKErrorSuccess : KRCSDK::KRCSDKErrorNotConnected);
        worker->DeregisterSink(&roomSink);
        worker->GetPreMeetingService()->DeregisterSink(&connection);
        ASSERT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
    }
}

// A room that answers the init request without its snapshot ends the pairing with a result: the program hears the
// link established, then the pairing failed (101) and the room disconnected, and the link is closed. It had stayed
// established for good, with no result after the first 0.
TEST_F(IntegratorProgram, AnInitAnswerWithoutTheSnapshotEndsThePairingWithAResult) {
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    room->AddFault({roomsim::FaultKind::MissingSubMessage, pb::PTRequestProto::PT_INIT_CONNECT, -1, 1, 0});
    KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
    ASSERT_NE(worker, nullptr);
    RoomSink roomSink;
    ConnectionSink connection;
    worker->RegisterSink(&roomSink);
    worker->GetPreMeetingService()->RegisterSink(&connection);
    ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil([&] { return !roomSink.results.empty() && room->OpenLinks() == 0; }, kProgramWait))
        << "states " << ::testing::PrintToString(connection.states);
    EXPECT_EQ(roomSink.results, std::vector<unsigned>{101});
    EXPECT_EQ(connection.states,
              (std::vector<int>{KRCSDK::ConnectionStateEstablished, KRCSDK::ConnectionStateDisconnected}));
    worker->DeregisterSink(&roomSink);
    worker->GetPreMeetingService()->DeregisterSink(&connection);
    ASSERT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
}

// An integrator's program that pairs and unpairs one room over and over (a new internal id each time, as the room has
// no stored pair once it is unpaired): the SDK keeps nothing of a room it destroyed, so its memory stays flat. Each
// cycle had kept about 130 KB of the destroyed room's session.
TEST_F(IntegratorProgram, CreatePairDestroyCyclesOfOneRoomLeaveTheSdkFlat) {
    KRCSDK::IKRCSDK *sdk = StartSdk();
    ASSERT_NE(sdk, nullptr);
    constexpr int kCycles = 40;
    std::vector<size_t> heap;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE(cycle);
        KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
        ASSERT_NE(worker, nullptr);
        RoomSink roomSink;
        ConnectionSink connection;
        ASSERT_TRUE(PairByCode(worker, "K7QD2M9XPL41", roomSink, connection));
        ASSERT_TRUE(connection.Reached(KRCSDK::ConnectionStatePairedAndConnected));
        worker->DeregisterSink(&roomSink);
        worker->GetPreMeetingService()->DeregisterSink(&connection);
        ASSERT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
        std::vector<KRCSDK::KaloRoomInfo> rooms;
        ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(rooms.empty());
        // The room's link is gone and a few heartbeats have run; the fixtures' own records go before the count.
        ASSERT_TRUE(krctest::RunUntil([&] { return room->OpenLinks() == 0; }, kProgramWait));
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(160);
        krctest::RunUntil([&] { return std::chrono::steady_clock::now() > settle; }, kProgramWait);
        room->ClearRecords();
        web->ClearRequests();
        heap.push_back(krctest::LiveHeapBytes());
    }
    // The slope of the live heap over the later cycles: the first ones fill the SDK's bounded caches (the cipher
    // contexts of the room links' keys, the database's pages).
    constexpr int kFirst = 16;
    double meanX = 0, meanY = 0;
    for (int i = kFirst; i < kCycles; ++i) {
        meanX += i;
        meanY += static_cast<double>(heap[i]);
    }
    meanX /= kCycles - kFirst;
    meanY /= kCycles - kFirst;
    double covariance = 0, variance = 0;
    for (int i = kFirst; i < kCycles; ++i) {
        covariance += (i - meanX) * (static_cast<double>(heap[i]) - meanY);
        variance += (i - meanX) * (i - meanX);
    }
    const double slope = covariance / variance;
    std::cout << "[ FIGURE   ] " << kCycles << " create-pair-destroy cycles: live heap " << (heap[kFirst] >> 10)
              << " KiB after cycle " << kFirst << ", " << (heap.back() >> 10) << " KiB after the last, "
              << slope / 1024 << " KiB a cycle\n";
    RecordProperty("heap_bytes_per_cycle", static_cast<int>(slope));
    if (krctest::UnderAddressSanitizer()) return; // its own bookkeeping grows with every allocation
    EXPECT_LT(slope, 16 * 1024.0) << "a destroyed room's session is about 130 KB";
}

// The application edition keeps no database: pairing, reconnecting and leaving a room never ask one, so no run of
// it says the database is missing.
TEST_F(IntegratorProgram, ApplicationEditionPairsOverWANThroughTheBroker) {
    if (!StartRoom(roomsim::Transport::Mqtt)) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    KRCSDK::IKRCSDKForVelmora *sdk = KRCSDK::IKRCSDKForVelmora::GetInstance();
    ASSERT_NE(sdk, nullptr);
    AppRootSink root;
    root.logDir = sink.contentDir;
    ASSERT_EQ(sdk->RegisterSink(&root), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(sdk->InitWebDomain(web->Domain()), KRCSDK::KRCSDKErrorSuccess);
    const std::string accessToken = web->IssueToken("access", 3600);

    AppRoomSink roomSink;
    KRCSDK::IKRCRoomAppAPI *app = sdk->CreateRoomApp("public-room-1", &roomSink);
    ASSERT_NE(app, nullptr);
    ConnectionSink connection;
    app->GetPreMeetingService()->RegisterSink(&connection);
    ASSERT_EQ(app->OAuth_PairRoomOverWAN(accessToken), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil(
        [&] {
            return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected) ||
                   (!roomSink.wan.empty() && roomSink.wan.back() != 0);
        },
        kProgramWait));
    ASSERT_FALSE(roomSink.wan.empty());
    EXPECT_EQ(roomSink.wan.back(), 0);
    EXPECT_TRUE(connection.Reached(KRCSDK::ConnectionStatePairedAndConnected));
    app->GetPreMeetingService()->DeregisterSink(&connection);
    EXPECT_EQ(sdk->DestoryRoomApp("public-room-1"), KRCSDK::KRCSDKErrorSuccess);
    const int linksBefore = room->LinksSeen();

    // The operator pairs the same room again in the same run.
    AppRoomSink again;
    app = sdk->CreateRoomApp("public-room-1", &again);
    ASSERT_NE(app, nullptr);
    ConnectionSink reconnection;
    app->GetPreMeetingService()->RegisterSink(&reconnection);
    ASSERT_EQ(app->OAuth_PairRoomOverWAN(accessToken), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil(
        [&] {
            return reconnection.Reached(KRCSDK::ConnectionStatePairedAndConnected) ||
                   (!again.wan.empty() && again.wan.back() != 0);
        },
        kProgramWait));
    ASSERT_FALSE(again.wan.empty());
    EXPECT_EQ(again.wan.back(), 0);
    EXPECT_TRUE(reconnection.Reached(KRCSDK::ConnectionStatePairedAndConnected));
    EXPECT_GT(room->LinksSeen(), linksBefore);
    app->GetPreMeetingService()->DeregisterSink(&reconnection);
    EXPECT_EQ(sdk->DestoryRoomApp("public-room-1"), KRCSDK::KRCSDKErrorSuccess);
    KRCSDK::IKRCSDKForVelmora::DestroyInstance();

    const std::string files = ReadEverything(home.path());
    EXPECT_FALSE(ShowsAnyPart(files, accessToken));
    EXPECT_EQ(files.find(roomToken), std::string::npos);
    // This edition opens no controller database: each room change the controller hands to its data manager is
    // answered with the data manager's own line, and nothing is stored.
    EXPECT_GT(Occurrences(files, "Database not init!!"), 0u);
}

TEST_F(IntegratorProgram, ApplicationEditionListsRoomsAndPairsOverLAN) {
    KRCSDK::IKRCSDKForVelmora *sdk = KRCSDK::IKRCSDKForVelmora::GetInstance();
    ASSERT_NE(sdk, nullptr);
    AppRootSink root;
    root.logDir = sink.contentDir;
    ASSERT_EQ(sdk->RegisterSink(&root), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(sdk->InitWebDomain(web->Domain()), KRCSDK::KRCSDKErrorSuccess);
    const std::string accessToken = web->IssueToken("access", 3600);
    ASSERT_EQ(sdk->OAuth_ListKaloRooms(accessToken, 10), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil([&] { return !root.listings.empty(); }, kProgramWait));
    ASSERT_EQ(root.listings[0].size(), 1u);
    EXPECT_EQ(root.listings[0][0].roomID, "public-room-1");
    EXPECT_EQ(root.listings[0][0].roomName, "Board room");

    AppRoomSink roomSink;
    KRCSDK::IKRCRoomAppAPI *app = sdk->CreateRoomApp("public-room-1", &roomSink);
    ASSERT_NE(app, nullptr);
    ConnectionSink connection;
    app->GetPreMeetingService()->RegisterSink(&connection);
    ASSERT_EQ(app->OAuth_PairRoomOverLAN(accessToken), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(krctest::RunUntil(
        [&] {
            return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected) ||
                   (!roomSink.lan.empty() && roomSink.lan.back() != 0);
        },
        kProgramWait));
    ASSERT_FALSE(roomSink.lan.empty());
    EXPECT_EQ(roomSink.lan.back(), 0);
    EXPECT_TRUE(connection.Reached(KRCSDK::ConnectionStatePairedAndConnected));

    // The application unpairs: its sinks go first, then the room app.
    app->GetPreMeetingService()->DeregisterSink(&connection);
    EXPECT_EQ(app->CloseConnectionWithKaloPresence(), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(sdk->DestoryRoomApp("public-room-1"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(sdk->DestoryRoomApp("public-room-1"), KRCSDK::KRCSDKErrorInvalidParameter);
    KRCSDK::IKRCSDKForVelmora::DestroyInstance();

    const std::string files = ReadEverything(home.path());
    EXPECT_FALSE(ShowsAnyPart(files, accessToken));
    EXPECT_EQ(files.find(roomToken), std::string::npos);
}

// A paired room is signed out of its account on request, and a room that turns this controller
// away (removed in device management, or in an end-to-end encrypted meeting) reaches the program as
// a forced unpairing with its reason.
TEST_F(IntegratorProgram, RoomSignOutAndForcedUnpairingReachTheProgram) {
    struct Case {
        int kickOutReason;
        int unpairedReason;
        bool pairingStays;
    };
    for (const Case &c : {Case{21, KRCSDK::RoomUnpairedReason_RemovedOnKDM, false},
                          Case{20, KRCSDK::RoomUnpairedReason_KRInE2EMeeting, true}}) {
        SCOPED_TRACE(c.kickOutReason);
        ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
        KRCSDK::IKRCSDK *sdk = StartSdk();
        ASSERT_NE(sdk, nullptr);
        KRCSDK::IKaloRoomsService *worker = sdk->CreateKaloRoomsService("public-room-1");
        ASSERT_NE(worker, nullptr);
        RoomSink roomSink;
        ConnectionSink connection;
        worker->RegisterSink(&roomSink);
        KRCSDK::IPreMeetingService *preMeeting = worker->GetPreMeetingService();
        preMeeting->RegisterSink(&connection);
        ASSERT_EQ(worker->PairRoomWithActivationCode("K7QD2M9XPL41"), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(krctest::RunUntil([&] { return connection.Reached(KRCSDK::ConnectionStatePairedAndConnected); },
                                      kProgramWait));

        // Signed out with the account type the room reported at start.
        ASSERT_EQ(preMeeting->LogoutKaloRoomDevice(), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(
            krctest::RunUntil([&] { return room->CountPtRequests(pb::PTRequestProto::PT_LOGOUT) == 1; }, kProgramWait));
        for (const roomsim::Frame &frame : room->Requests()) {
            if (frame.IsPtRequest(pb::PTRequestProto::PT_LOGOUT)) {
                EXPECT_EQ(frame.envelope.pt_request().logout_out().login_type(),
                          pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL);
            }
        }

        room->KickOut(c.kickOutReason);
        ASSERT_TRUE(krctest::RunUntil([&] { return !roomSink.reasons.empty(); }, kProgramWait));
        EXPECT_EQ(roomSink.reasons, std::vector<int>{c.unpairedReason});
        // Either way the program hears the link is gone.
        ASSERT_TRUE(krctest::RunUntil([&] { return connection.states.back() == KRCSDK::ConnectionStateDisconnected; },
                                      kProgramWait));
        // Either way the room stays among the SDK's rooms until the program destroys it.
        std::vector<KRCSDK::KaloRoomInfo> rooms;
        ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
        EXPECT_EQ(rooms.size(), 1u);
        for (const auto &v : room->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
        // The program lets go of its sinks before they go.
        preMeeting->DeregisterSink(&connection);
        worker->DeregisterSink(&roomSink);
        if (c.pairingStays) {
            EXPECT_EQ(sdk->DestroyKaloRoomsService(worker), KRCSDK::KRCSDKErrorSuccess);
        } else {
            // The removed room's pairing left the database: a restart brings nothing back.
            KRCSDK::IKRCSDK::DestroyInstance();
            sdk = StartSdk();
            ASSERT_NE(sdk, nullptr);
            ASSERT_EQ(sdk->QueryAllKaloRoomsServices(rooms), KRCSDK::KRCSDKErrorSuccess);
            EXPECT_TRUE(rooms.empty());
        }
        KRCSDK::IKRCSDK::DestroyInstance();
    }
}

} // namespace
