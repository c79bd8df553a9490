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
//   kick [reason] [description...] | other-login [device type] | close | presence <0|1>
//   fault <name> [pt=<event>] [mt=<event>] [times=<n>] [value=<n>] | fault clear
//   garbage | oversize
// Fault names are those of FaultName ("drop", "delay", "error", ...).

#include <string>

#include "RoomSimulator.h"

namespace roomsim {

// Runs one command line; false with a reason in error for an unknown or malformed one.
bool RunCommand(RoomSimulator &sim, const std::string &line, std::string &error);

// One JSON object on one line describing an incoming frame that carries a request.
std::string RequestJson(const Frame &frame);

} // namespace roomsim
