// krc-room-sim: a simulated room as a process, for the demo and manual checks. Loopback only.
//
//   krc-room-sim [--transport tcp|tls|mqtt] [--room-id ID] [--token TOKEN] [--handshake-token T]
//                [--controller-client-id ID] [--room-client-id ID] [--broker-port PORT] [--keepalive SECONDS]
//                [--in-meeting] [--dante] [--new-session-at-registration]
//
// Over MQTT the room starts a mosquitto broker of its own, or with --broker-port joins the broker another
// krc-room-sim started (the "port" of its connection info), as several rooms share their service's broker; each
// room then needs client ids of its own (--room-client-id, --controller-client-id). A room answers only its own
// controller's registration. --keepalive sets the keep-alive of the room's broker connection (5 to 65535 s, 10 by
// default): a room that hangs (stopped with SIGSTOP) is dropped by the broker after one and a half of it, and the
// broker hands its controller the room's will, the service's report that the room is offline.
// --new-session-at-registration (MQTT): each registration of the controller starts a new session, one while the link
// is open too: the room drops the link's keys and answers nothing until the controller's next verify and init.
//
// Prints its connection info as one JSON line, then one JSON line per request it receives, on
// stdout; reads line commands ("help" lists them) on stdin; acknowledgements and errors go to
// stderr. Ends on "quit" or at the end of its input.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "RoomSimCommands.h"
#include "RoomSimulator.h"

namespace {

int Usage() {
    std::cerr << "usage: krc-room-sim [--transport tcp|tls|mqtt] [--room-id ID] [--token TOKEN]\n"
                 "                    [--handshake-token T] [--controller-client-id ID] [--room-client-id ID]\n"
                 "                    [--broker-port PORT] [--keepalive SECONDS] [--in-meeting] [--dante]\n"
                 "                    [--new-session-at-registration]\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    roomsim::RoomSimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string &out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--transport" && value(v)) {
            if (v == "tcp")
                options.transport = roomsim::Transport::Tcp;
            else if (v == "tls")
                options.transport = roomsim::Transport::Tls;
            else if (v == "mqtt")
                options.transport = roomsim::Transport::Mqtt;
            else
                return Usage();
        } else if (arg == "--room-id" && value(options.roomId)) {
        } else if (arg == "--token" && value(options.roomToken)) {
        } else if (arg == "--handshake-token" && value(options.handShakeToken)) {
        } else if (arg == "--controller-client-id" && value(options.controllerClientId)) {
        } else if (arg == "--room-client-id" && value(options.roomClientId)) {
        } else if (arg == "--broker-port" && value(v)) {
            options.sharedBrokerPort = std::atoi(v.c_str());
            if (options.sharedBrokerPort <= 0 || options.sharedBrokerPort > 65535) return Usage();
        } else if (arg == "--keepalive" && value(v)) {
            options.mqttKeepAliveSeconds = std::atoi(v.c_str());
            if (options.mqttKeepAliveSeconds < 5 || options.mqttKeepAliveSeconds > 65535) return Usage();
        } else if (arg == "--new-session-at-registration") {
            options.newSessionAtRegistration = true;
        } else if (arg == "--in-meeting") {
            options.startInMeeting = true;
        } else if (arg == "--dante") {
            options.dante.supportsNetworkAudioBroadcast = true;
        } else {
            return Usage();
        }
    }

    roomsim::RoomSimulator sim(options);
    if (!sim.Start()) {
        std::cerr << "krc-room-sim: " << sim.error() << "\n";
        return 1;
    }
    // Other rooms may join this room's broker.
    if (options.transport == roomsim::Transport::Mqtt && options.sharedBrokerPort == 0) sim.ShareBroker();
    std::mutex out;
    {
        std::lock_guard<std::mutex> lock(out);
        std::cout << sim.connectionInfo().ToJson() << std::endl;
    }
    sim.SetRequestHook([&](const roomsim::Frame &frame) {
        if (!frame.IsPtRequest() && !frame.IsMeetingRequest()) return;
        std::lock_guard<std::mutex> lock(out);
        std::cout << roomsim::RequestJson(frame) << std::endl;
    });

    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "quit") break;
        if (line == "help") {
            std::cerr << roomsim::CommandHelp();
            continue;
        }
        if (line == "outputs" || line == "participants list") {
            const std::string json =
                line == "outputs" ? roomsim::OutputsJson(sim) : roomsim::ParticipantsJson(sim);
            std::lock_guard<std::mutex> lock(out);
            std::cout << json << std::endl;
            continue;
        }
        std::string error;
        if (roomsim::RunCommand(sim, line, error))
            std::cerr << "ok: " << line << "\n";
        else
            std::cerr << "error: " << error << "\n";
    }
    sim.Stop();
    return 0;
}
