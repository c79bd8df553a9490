#pragma once
// An account's room reached at a simulated room: krc-room-sim's connection info line (its first line) read into the
// room's address (or its broker's), key, token and relay texts.

#include <string>

#include "FakeWeb.h"

namespace fakeweb {

// Fills room's way in from the line and gives the simulated room's id; false when the line does not read, or lacks a
// member the controller needs to reach the room (then error, when given, names it).
bool ReachThroughRoomSim(const std::string &connectionInfoJson, FakeRoom &room, std::string &roomId,
                         std::string *error = nullptr);

// The members of the connection info line, what each is for and which are required: krc-fake-web's --help.
const char *RoomSimMembersHelp();

} // namespace fakeweb
