#pragma once
// The line commands of krc-room-sim, and the JSON line it prints for each request it receives.
//
//   status <0..3>                          room call status (pushes PT_CALL_STATUS)
//   meeting start [id] [name...] | meeting end
//   participant add <id> <name...> | participant remove <id> | participants add <first id> <count>
//   participants add <count> (ids as the room gives them) | participants leave <count> (longest present)
//   participants notify (the participant count notice) | churn <joins> <leaves> <interval ms> <batches> | churn stop
//   participant host <id> | participant mute <id> <0|1> | participant hand <id> <0|1> | participant reid <id>
//   output ndi-resolution|ndi-framerate|ndi-count <n> | output ndi-premeeting <0|1>
//   output proav-namestrap <0|1> | output proav-unassigned <0 turn off|1 wallpaper> [wallpaper index]
//   output hwio <0|1> (service available) | output dante <device id> <state number>
//   output refuse <0|1> (refuse every NDI, HWIO and Dante assignment)
//   breakout open <rooms> [participants per room] (the main session's participants, spread over the rooms in turn
//   without a number) | breakout move <user id> <room number, 0 the main session> | breakout close
//   chat <user id> <text...> (that participant's message to everyone) | waiting add <count> (arrive in the waiting room)
//   webinar start <attendees> [panelists in the backstage] (a meeting marked a webinar, breakout rooms enabled)
//   kick [reason] [description...] | other-login [device type] | close | presence <0|1>
//   lose (stop hearing and answering, links left open, no FIN; over MQTT the room's client dies and the broker
//   reports the room offline) | restart (leave the meeting and start again with the same key, port and ids)
//   fault <name> [pt=<event>] [mt=<event>] [times=<n>] [value=<n>] | fault clear
//   garbage | oversize | outputs (prints OutputsJson on stdout; krc-room-sim only)
// Fault names are those of FaultName ("drop", "delay", "error", ...).

#include <string>

#include "RoomSimulator.h"

namespace roomsim {

// Runs one command line; false with a reason in error for an unknown or malformed one.
bool RunCommand(RoomSimulator &sim, const std::string &line, std::string &error);

// One JSON object on one line describing an incoming frame that carries a request.
std::string RequestJson(const Frame &frame);

// What the room's outputs carry now, as one JSON object on one line (krc-room-sim's "outputs" command prints it):
// {"outputs":{"ndi":[live sources],"ndiPersistent":[...],"hwio":[output channels],"dante":[connections]}}, a
// source {"index","type","sourceId"}, a channel {"device","channel","video","userGuid"}, a connection
// {"channel","resource","userId"} (types and resources by their schema numbers).
std::string OutputsJson(const RoomSimulator &sim);

} // namespace roomsim
