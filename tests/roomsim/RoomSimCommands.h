#pragma once
// The line commands of krc-room-sim (CommandHelp lists them; krc-room-sim prints the list for "help"), and the JSON
// line it prints for each request it receives.

#include <string>

#include "RoomSimulator.h"

namespace roomsim {

// The commands, one or a few a line, as krc-room-sim's "help" prints them.
const char *CommandHelp();

// Runs one command line; false with a reason in error for an unknown or malformed one.
bool RunCommand(RoomSimulator &sim, const std::string &line, std::string &error);

// One JSON object on one line describing an incoming frame that carries a request.
std::string RequestJson(const Frame &frame);

// What the room's outputs carry now, as one JSON object on one line (krc-room-sim's "outputs" command prints it):
// {"outputs":{"ndi":[live sources],"ndiPersistent":[...],"hwio":[output channels],"dante":[connections]}}, a
// source {"index","type","sourceId"}, a channel {"device","channel","video","userGuid"}, a connection
// {"channel","resource","userId"} (types and resources by their schema numbers).
std::string OutputsJson(const RoomSimulator &sim);

// The ids of the meeting's present participants in the order the room pages them, as one JSON object on one line
// (krc-room-sim's "participants list" command prints it): {"participants":[ids]}.
std::string ParticipantsJson(const RoomSimulator &sim);

} // namespace roomsim
