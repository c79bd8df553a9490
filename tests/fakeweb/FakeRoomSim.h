#pragma once
// An account's room reached at a simulated room: krc-room-sim's connection info line (its first line) read into the
// room's address (or its broker's), key, token and relay texts.

#include <string>

#include "FakeWeb.h"

namespace fakeweb {

// Fills room's way in from the line and gives the simulated room's id; false when the line does not read.
bool ReachThroughRoomSim(const std::string &connectionInfoJson, FakeRoom &room, std::string &roomId);

} // namespace fakeweb
