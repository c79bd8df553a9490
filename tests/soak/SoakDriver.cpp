// krc-soak-driver: the controller of scripts/soak.sh, an integrator's program on the shared KRCSdk and its public
// headers only. It serves the fake maker web in its own process (the account's rooms are the simulated rooms whose
// connection info lines it is given), pairs every room over the broker as the application edition does, keeps them
// paired (a room whose link ends is paired again), takes each room's participant helper once the room is paired (as the
// application does), and takes line commands on its standard input:
//
//   check <dir>   compare each room's participant list with <dir>/room-<n>.ids (the room's own ids, as
//                 krc-room-sim's "participants list" gives them), waiting up to --settle seconds for them to agree;
//                 prints "room <n>: equal|differs ..." and "lists equal <k> of <n>"
//   logs          prints "log bytes <total size of the SDK's log folder>"
//   quit          ends the program (also at the end of its input)
//
// Usage: krc-soak-driver --rooms-dir <dir> --rooms <n> [--repair-after <s>] [--settle <s>] [--log-dir <dir>]
// <dir>/room-<n>.json (n = 1..rooms) holds room n's connection info line. Prints "paired <n>" once every room is
// paired and connected, "room <n>: lost" / "room <n>: connected" as links go and come back. Exits 1 when a room is not
// paired at start, 2 on a bad command line, 3 when a check found a list that differs.

#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include "FakeRoomSim.h"
#include "FakeWeb.h"
#include "IKRCSDK.h"
#include "IKaloRoomsService.h"
#include "IMeetingService.h"
#include "IPreMeetingService.h"
#include "RecordingRoomSinks.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "TempDir.h"
#include "TestPki.h"

namespace {

// One room: its application object and what its sinks heard.
struct Room : KRCSDK::IKRCRoomAppSink, KRCSDK::IPreMeetingServiceSink {
    int number = 0;
    std::string id;
    KRCSDK::IKRCRoomAppAPI *app = nullptr;
    bool connected = false;
    bool everConnected = false;
    int lastWanResult = -1;
    guint repairTimer = 0;
    std::function<void(Room &)> onLost;

    void OAuth_OnPairRoomOverLANDone(int) override {}
    void OAuth_OnPairRoomOverWANDone(int result) override {
        lastWanResult = result;
        if (result != 0) Lost();
    }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override {
        std::cout << "room " << number << ": unpaired, reason " << int(reason) << std::endl;
    }
    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override {
        if (state == KRCSDK::ConnectionStatePairedAndConnected && !connected) {
            connected = true;
            // As the application takes its helpers once a room is paired: the participant helper follows the lists
            // (and logs what it tells) from then on, whenever and however often the lists are checked.
            if (KRCSDK::IMeetingService *meeting = app ? app->GetMeetingService() : nullptr)
                meeting->GetParticipantHelper();
            if (everConnected) std::cout << "room " << number << ": connected" << std::endl;
            everConnected = true;
        } else if (state == KRCSDK::ConnectionStateDisconnected && connected) {
            connected = false;
            std::cout << "room " << number << ": lost" << std::endl;
            Lost();
        }
    }
    void RoDoruRoomShutdownOS(bool) override {}
    void Lost() {
        if (onLost) onLost(*this);
    }
};

bool ReadFile(const std::string &path, std::string &out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool ParseJson(const std::string &text, Json::Value &out) {
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    return Json::parseFromStream(builder, in, &out, &errors) && out.isObject();
}

// The account's room for a simulated room's connection info (krc-room-sim's first line), through the broker.
bool WebRoomOf(const std::string &json, fakeweb::FakeRoom &room) {
    std::string roomId;
    if (!fakeweb::ReachThroughRoomSim(json, room, roomId) || roomId.empty() || room.address.rfind("mqtt://", 0) != 0)
        return false;
    room.id = roomId;
    room.name = "Soak " + roomId;
    return true;
}

// Runs the loop until done() holds, asking it every 250 ms at most (a question may cost the SDK work and lines).
void RunLoopUntil(const std::function<bool()> &done, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto nextAsk = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::chrono::steady_clock::now() >= nextAsk) {
            if (done()) return;
            nextAsk = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        }
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::set<int> ControllerIds(Room &room) {
    std::set<int> ids;
    KRCSDK::IMeetingService *meeting = room.app ? room.app->GetMeetingService() : nullptr;
    KRCSDK::IParticipantHelper *helper = meeting ? meeting->GetParticipantHelper() : nullptr;
    std::vector<KRCSDK::MeetingParticipant> list;
    if (helper && helper->GetParticipantsInMeeting(list, KRCSDK::ConfSessionListCurrent) == KRCSDK::KRCSDKErrorSuccess)
        for (const KRCSDK::MeetingParticipant &p : list)
            ids.insert(p.userID);
    return ids;
}

// The ids of a room's "participants list" line; false when the file is missing or does not read.
bool RoomIds(const std::string &path, std::set<int> &ids) {
    std::string text;
    Json::Value v;
    if (!ReadFile(path, text) || !ParseJson(text, v) || !v["participants"].isArray()) return false;
    for (const Json::Value &id : v["participants"])
        ids.insert(id.asInt());
    return true;
}

std::string Sample(const std::set<int> &ids) {
    std::string out;
    int shown = 0;
    for (int id : ids) {
        if (shown++ == 5) return out + " ...";
        out += " " + std::to_string(id);
    }
    return out;
}

class Driver {
public:
    int repairAfterSeconds = 5;
    int settleSeconds = 60;
    std::string logDir; // the SDK's log folder (a temporary one when empty)

    int Run(const std::string &roomsDir, int roomCount) {
        if (!pki.ok() || home.path().empty()) return Fail("no certificates or no temporary home");
        setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
        setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
        setenv("KRCSDK_TRUSTED_CA_FILE", pki.caFile().c_str(), 1);
        setenv("KRCSDK_DEVELOPMENT_DOMAIN", "localhost", 1);
        root.logDir = logDir.empty() ? home.File("logs") : logDir;
        std::filesystem::create_directories(root.logDir);

        std::vector<fakeweb::FakeRoom> webRooms;
        for (int n = 1; n <= roomCount; ++n) {
            std::string json;
            fakeweb::FakeRoom webRoom;
            const std::string path = roomsDir + "/room-" + std::to_string(n) + ".json";
            if (!ReadFile(path, json) || !WebRoomOf(json, webRoom))
                return Fail("no MQTT connection info in " + path);
            webRooms.push_back(webRoom);
        }
        web = std::make_unique<fakeweb::FakeWeb>(pki.certFile(), pki.keyFile());
        web->SetRooms(webRooms);
        if (!web->Start()) return Fail("the fake web did not start: " + web->StartError());
        accessToken = web->IssueToken("access", 7 * 24 * 3600);

        sdk = KRCSDK::IKRCSDKForVelmora::GetInstance();
        if (!sdk || sdk->RegisterSink(&root) != KRCSDK::KRCSDKErrorSuccess ||
            sdk->InitWebDomain(web->Domain()) != KRCSDK::KRCSDKErrorSuccess)
            return Fail("the SDK did not start");
        std::cout << "logs " << root.logDir << std::endl;
        for (int n = 1; n <= roomCount; ++n) {
            auto room = std::make_unique<Room>();
            room->number = n;
            room->id = webRooms[size_t(n - 1)].id;
            room->onLost = [this](Room &r) { ScheduleRepair(r); };
            rooms.push_back(std::move(room));
            if (!Open(*rooms.back())) return Fail("room " + std::to_string(n) + " could not be paired");
        }
        RunLoopUntil(
            [&] {
                return std::all_of(rooms.begin(), rooms.end(), [](const auto &r) { return r->connected; });
            },
            std::chrono::seconds(120));
        int paired = 0;
        for (const auto &r : rooms) {
            if (r->connected) ++paired;
            else
                std::cout << "room " << r->number << ": not paired (result " << r->lastWanResult << ")" << std::endl;
        }
        if (paired != roomCount) return Fail("only " + std::to_string(paired) + " rooms were paired within 120 s");
        std::cout << "paired " << paired << std::endl;

        loop = g_main_loop_new(nullptr, FALSE);
        g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), &Driver::OnInput, this);
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
        for (const auto &r : rooms)
            if (r->repairTimer) g_source_remove(r->repairTimer);
        KRCSDK::IKRCSDKForVelmora::DestroyInstance();
        web->Stop();
        return exitCode;
    }

private:
    int Fail(const std::string &why) {
        std::cout << "error: " << why << std::endl;
        if (sdk) KRCSDK::IKRCSDKForVelmora::DestroyInstance();
        return 1;
    }

    bool Open(Room &room) {
        room.app = sdk->CreateRoomApp(room.id, &room);
        if (!room.app) return false;
        room.app->GetPreMeetingService()->RegisterSink(&room);
        return room.app->OAuth_PairRoomOverWAN(accessToken) == KRCSDK::KRCSDKErrorSuccess;
    }

    // As the application does after a lost link: a while later, the room is paired again from the start.
    void ScheduleRepair(Room &room) {
        if (room.repairTimer) return;
        struct Call {
            Driver *driver;
            Room *room;
        };
        room.repairTimer = g_timeout_add_seconds_full(
            G_PRIORITY_DEFAULT, guint(repairAfterSeconds),
            [](gpointer p) -> gboolean {
                auto *c = static_cast<Call *>(p);
                c->room->repairTimer = 0;
                c->driver->Repair(*c->room);
                return G_SOURCE_REMOVE;
            },
            new Call{this, &room}, [](gpointer p) { delete static_cast<Call *>(p); });
    }

    void Repair(Room &room) {
        if (room.connected) return;
        if (room.app) {
            room.app->GetPreMeetingService()->DeregisterSink(&room);
            sdk->DestoryRoomApp(room.id);
            room.app = nullptr;
        }
        if (!Open(room)) {
            std::cout << "room " << room.number << ": pairing again was refused" << std::endl;
            ScheduleRepair(room);
        }
    }

    static gboolean OnInput(gint, GIOCondition, gpointer p) {
        auto *self = static_cast<Driver *>(p);
        std::string line;
        if (!std::getline(std::cin, line) || line == "quit") {
            g_main_loop_quit(self->loop);
            return G_SOURCE_REMOVE;
        }
        if (line.rfind("check ", 0) == 0)
            self->Check(line.substr(6));
        else if (line == "logs")
            self->PrintLogBytes();
        else if (!line.empty())
            std::cout << "error: unknown command: " << line << std::endl;
        return G_SOURCE_CONTINUE;
    }

    void Check(const std::string &dir) {
        std::vector<std::set<int>> expected(rooms.size());
        for (size_t i = 0; i < rooms.size(); ++i)
            if (!RoomIds(dir + "/room-" + std::to_string(i + 1) + ".ids", expected[i])) {
                std::cout << "error: no participant ids of room " << i + 1 << " in " << dir << std::endl;
                exitCode = 3;
                return;
            }
        const auto allEqual = [&] {
            for (size_t i = 0; i < rooms.size(); ++i)
                if (ControllerIds(*rooms[i]) != expected[i]) return false;
            return true;
        };
        RunLoopUntil(allEqual, std::chrono::seconds(settleSeconds));
        size_t equal = 0;
        for (size_t i = 0; i < rooms.size(); ++i) {
            const std::set<int> have = ControllerIds(*rooms[i]);
            if (have == expected[i]) {
                ++equal;
                continue;
            }
            std::set<int> missing, extra;
            std::set_difference(expected[i].begin(), expected[i].end(), have.begin(), have.end(),
                                std::inserter(missing, missing.end()));
            std::set_difference(have.begin(), have.end(), expected[i].begin(), expected[i].end(),
                                std::inserter(extra, extra.end()));
            std::cout << "room " << i + 1 << ": differs: the room has " << expected[i].size() << ", the controller "
                      << have.size() << "; missing" << Sample(missing) << "; extra" << Sample(extra)
                      << (rooms[i]->connected ? "" : " (not connected)") << std::endl;
        }
        std::cout << "lists equal " << equal << " of " << rooms.size() << std::endl;
        if (equal != rooms.size()) exitCode = 3;
    }

    void PrintLogBytes() {
        sdk->ForceFlushLog();
        std::uintmax_t bytes = 0;
        std::error_code error;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(root.logDir, error))
            if (entry.is_regular_file(error)) bytes += entry.file_size(error);
        std::cout << "log bytes " << bytes << std::endl;
    }

    kwebtest::TestPki pki;
    krc_test::TempDir home;
    krctest::RecordingRootSink root;
    std::unique_ptr<fakeweb::FakeWeb> web;
    std::string accessToken;
    KRCSDK::IKRCSDKForVelmora *sdk = nullptr;
    std::vector<std::unique_ptr<Room>> rooms;
    GMainLoop *loop = nullptr;
    int exitCode = 0;
};

int Usage() {
    std::cerr << "usage: krc-soak-driver --rooms-dir <dir> --rooms <n> [--repair-after <s>] [--settle <s>] "
                 "[--log-dir <dir>]\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::string roomsDir;
    int roomCount = 0;
    Driver driver;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--rooms-dir")
            roomsDir = value;
        else if (arg == "--rooms")
            roomCount = std::atoi(value.c_str());
        else if (arg == "--repair-after")
            driver.repairAfterSeconds = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--log-dir")
            driver.logDir = value;
        else if (arg == "--settle")
            driver.settleSeconds = std::max(1, std::atoi(value.c_str()));
        else
            return Usage();
    }
    if (argc % 2 == 0 || roomsDir.empty() || roomCount < 1 || roomCount > 1000) return Usage();
    return driver.Run(roomsDir, roomCount);
}
