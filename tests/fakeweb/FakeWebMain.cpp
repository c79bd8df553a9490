// krc-fake-web: serves the fake maker web API on 127.0.0.1 for the demo, with a CA made at start.
// Usage: krc-fake-web [--help] [--room-sim <connection info JSON of krc-room-sim>]... [port] [activation code].
// With --room-sim, the account's room of that id is reached at the simulator's address (or through
// its broker); given once per simulated room, for several rooms ("room-1", "room-2", "room-3").
// Each room's web controller link names a page it serves. Prints the web domain and the CA file to trust, then serves
// until interrupted.

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "FakeAppApi.h"
#include "FakeRoomSim.h"
#include "FakeWeb.h"
#include "TestPki.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
} // namespace

// Points the fake account's room of the simulator's id at the simulator; false with the reason when the
// connection info does not read or names no room of the account.
bool UseRoomSim(fakeweb::FakeWeb &web, const std::string &json, std::string &error) {
    std::vector<fakeweb::FakeRoom> rooms = web.Rooms();
    fakeweb::FakeRoom sim;
    std::string roomId;
    std::string why;
    if (!fakeweb::ReachThroughRoomSim(json, sim, roomId, &why)) return (error = "--room-sim: " + why), false;
    bool found = false;
    for (fakeweb::FakeRoom &room : rooms) {
        if (room.id != roomId) continue;
        found = true;
        sim.id = room.id;
        sim.name = room.name;
        sim.location = room.location;
        sim.supportsThirdParty = room.supportsThirdParty;
        room = sim;
    }
    if (!found) return (error = "--room-sim names no room of the account: " + roomId), false;
    web.SetRooms(rooms);
    return true;
}

namespace {
void PrintHelp(std::ostream &out) {
    out << "Usage: krc-fake-web [--help] [--room-sim <connection info>]... [port] [activation code]\n"
           "Serves the maker's web API, its token service and sign-in host over HTTPS on 127.0.0.1, with a\n"
           "certificate authority made at start; prints domain=<https://127.0.0.1:port>, ca=<file to trust> and\n"
           "activation=<code>, then serves until interrupted.\n"
           "  --help                 this text\n"
           "  --room-sim <json>      the account's room of the JSON's roomId is reached as the JSON says (a\n"
           "                         simulated room, or a room of your own); once per room\n"
           "  port                   the port to listen on (0 or none: any free one)\n"
           "  activation code        the code the sign-in takes (none: the built-in one)\n\n"
        << fakeweb::RoomSimMembersHelp();
}
} // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        PrintHelp(std::cout);
        return 0;
    }
    std::vector<std::string> roomSims;
    while (argc > 2 && std::string(argv[1]) == "--room-sim") {
        roomSims.push_back(argv[2]);
        argc -= 2;
        argv += 2;
    }
    kwebtest::TestPki pki;
    if (!pki.ok()) {
        std::cerr << "krc-fake-web: could not make the certificates\n";
        return 1;
    }
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    for (const std::string &roomSim : roomSims) {
        std::string error;
        if (!UseRoomSim(web, roomSim, error)) {
            std::cerr << "krc-fake-web: " << error << "\n";
            return 1;
        }
    }
    if (argc > 2) web.SetActivationCode(argv[2]);
    if (!web.Start(argc > 1 ? std::atoi(argv[1]) : 0)) {
        std::cerr << "krc-fake-web: did not start: " << web.StartError() << "\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Each room's web controller: the API links a page of this server, so that "Open Web KRC" has a page to open.
    for (const fakeweb::FakeRoom &room : web.Rooms()) {
        fakeweb::FakeRoomRecord record;
        record.controllerUrl = web.Domain() + "/web-controller/" + room.id;
        app.SetRoomRecord(room.id, record);
        const std::string page = "<!DOCTYPE html><html><head><title>Web KRC: " + room.name +
                                 "</title></head><body><h1>Web KRC</h1><p>" + room.name + "</p></body></html>";
        web.Route("GET", "/web-controller/" + room.id,
                  [page](const httplib::Request &, httplib::Response &res, fakeweb::FakeWeb::Context &) {
                      res.set_content(page, "text/html");
                  });
    }
    std::cout << "domain=" << web.Domain() << "\nca=" << pki.caFile() << "\nactivation=" << web.ActivationCode()
              << std::endl;
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    web.Stop();
    return 0;
}
